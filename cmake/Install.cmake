# SPDX-License-Identifier: GPL-3.0-or-later
# Where an installed familiar lives: the programs in bin, the voices module among the private
# libraries where the program looks for it from its own folder, the characters where the engine
# looks for them beside the program, the bus interface where D-Bus tools read it, the menu entry
# and the icon in their XDG places.

install(TARGETS familiar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS familiar-voices LIBRARY DESTINATION ${FAMILIAR_MODULE_DIR})
if(TARGET acstool)
  install(TARGETS acstool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS familiar-say RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FAMILIAR_BUILD_CHARACTERS}/Genie.acs ${FAMILIAR_BUILD_CHARACTERS}/Robot.acs
        DESTINATION ${CMAKE_INSTALL_DATADIR}/familiar/characters)
install(FILES ${PROJECT_BINARY_DIR}/share/dbus-1/interfaces/org.familiar.Character.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/interfaces)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/familiar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/MAINICON.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME familiar.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME familiar)
set(CPACK_PACKAGE_CONTACT "familiar developers <familiar@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "An animated assistant character on the desktop")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
