# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed familiar lives: the programs in bin, the voices module among the private
# libraries where the program looks for it from its own folder, the characters where the engine
# looks for them beside the program, the bus interface where D-Bus tools read it, the menu
# entry, the icons, the metainfo, the manual pages and the bash completions in their XDG and
# Debian places. The characters are a component of their own, packaged apart from the program
# (cmake/Package.cmake).

install(TARGETS familiar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT familiar)
install(TARGETS familiar-voices LIBRARY DESTINATION ${FAMILIAR_MODULE_DIR} COMPONENT familiar)
install(TARGETS acstool familiar-say RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT familiar)
install(FILES ${FAMILIAR_BUILD_CHARACTERS}/Genie.acs ${FAMILIAR_BUILD_CHARACTERS}/Robot.acs
        DESTINATION ${CMAKE_INSTALL_DATADIR}/familiar/characters COMPONENT familiar-characters)
install(FILES ${PROJECT_BINARY_DIR}/share/dbus-1/interfaces/org.familiar.Character.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/interfaces COMPONENT familiar)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${FAMILIAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT familiar)
install(FILES ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_DATADIR}/metainfo/${FAMILIAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT familiar)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(side IN LISTS FAMILIAR_ICON_SIDES)
  install(FILES ${PROJECT_BINARY_DIR}/${hicolor}/${side}x${side}/apps/${FAMILIAR_APP_ID}.png
          DESTINATION ${hicolor}/${side}x${side}/apps COMPONENT familiar)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/${hicolor}/scalable/apps/${FAMILIAR_APP_ID}.svg
        DESTINATION ${hicolor}/scalable/apps COMPONENT familiar)
install(FILES ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1/familiar.1.gz
              ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1/acstool.1.gz
              ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1/familiar-say.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT familiar)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completions/acstool
              ${PROJECT_SOURCE_DIR}/packaging/completions/familiar-say
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT familiar)
