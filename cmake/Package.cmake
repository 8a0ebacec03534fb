# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages CPack makes from the install (packaging/build-deb makes them from a clean
# tree): familiar, the programs stripped, the voices module and the desktop's files;
# familiar-dbgsym, their debug information; and familiar-characters, the two characters, the same
# on every architecture. Each package is an install component with its Debian files in a second
# one; a plain `cmake --install` leaves out these and the debug information.

set(FAMILIAR_MAINTAINER "familiar developers <familiar-dev@lists.example.org>"
    CACHE STRING "The packages' maintainer: a name and an address")

# The Debian revision and the date of the release come from the Debian changelog, whose newest
# entry must be of this version.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_top
     REGEX "^familiar \\(" LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^familiar \\(${PROJECT_VERSION}-([0-9]+)\\)")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not of ${PROJECT_VERSION}-N: "
                      "${changelog_top}")
endif()
set(FAMILIAR_DEBIAN_REVISION ${CMAKE_MATCH_1})

# A stripped install (the packages', or cmake --install --strip) also drops the compiler's name
# from each program, as Debian's own packages do.
foreach(target IN ITEMS familiar familiar-voices acstool familiar-say)
  if(target STREQUAL "familiar-voices")
    set(folder ${FAMILIAR_MODULE_DIR})
  else()
    set(folder ${CMAKE_INSTALL_BINDIR})
  endif()
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
                  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:${target}>\"
                    COMMAND_ERROR_IS_FATAL ANY)
                endif()"
          COMPONENT familiar)
  install(CODE "set(FILE \"$<TARGET_FILE:${target}>\")
                set(READELF \"${CMAKE_READELF}\")
                set(OBJCOPY \"${CMAKE_OBJCOPY}\")
                include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDebugInfo.cmake\")"
          COMPONENT familiar-dbgsym EXCLUDE_FROM_ALL)
endforeach()

foreach(package IN ITEMS familiar familiar-characters familiar-dbgsym)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
                ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
          COMPONENT ${package}-debian EXCLUDE_FROM_ALL)
endforeach()
foreach(package IN ITEMS familiar familiar-characters familiar-dbgsym)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides/${package}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          COMPONENT ${package}-debian EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME familiar)
set(CPACK_PACKAGE_VENDOR "familiar developers")
set(CPACK_PACKAGE_CONTACT ${FAMILIAR_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_FAMILIAR_CONFIGURED_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagePrefix.cmake)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${FAMILIAR_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FAMILIAR_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL familiar familiar-debian familiar-characters familiar-characters-debian
    familiar-dbgsym familiar-dbgsym-debian)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
# CPack names a component's and a group's settings in capitals.
set(program FAMILIAR)
set(characters FAMILIAR-CHARACTERS)
set(debug FAMILIAR-DBGSYM)
foreach(group IN ITEMS ${program} ${characters} ${debug})
  set(CPACK_COMPONENT_${group}_GROUP ${group})
  set(CPACK_COMPONENT_${group}-DEBIAN_GROUP ${group})
endforeach()

set(CPACK_DEBIAN_${program}_PACKAGE_NAME familiar)
set(CPACK_DEBIAN_${program}_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_${program}_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_${program}_PACKAGE_DEPENDS
    "familiar-characters (= ${PROJECT_VERSION}-${FAMILIAR_DEBIAN_REVISION})")
# Qt's own dialogs in the user's language; a session bus for familiar-say and other programs.
set(CPACK_DEBIAN_${program}_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, default-dbus-session-bus | dbus-session-bus")
set(CPACK_DEBIAN_${program}_DESCRIPTION "animated assistant character for the desktop
familiar puts an animated assistant character on the desktop and lets you
drive it from a small window: play any of its animations, send it to a place
on the screen, choose the voice it speaks in, have it read aloud what you type
and open another character file. It rests, blinks and fidgets on its own and
shows a word balloon while it speaks, with the voices of espeak-ng and flite.

Other programs can have the character speak, play, move and stop over the
D-Bus session bus, with familiar-say from a script. acstool packs, unpacks,
inspects and checks character files, lists the voices and speaks text into a
WAV file.")

set(CPACK_DEBIAN_${characters}_PACKAGE_NAME familiar-characters)
set(CPACK_DEBIAN_${characters}_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_${characters}_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_${characters}_DESCRIPTION "characters Genie and Robot for familiar
The two characters that ship with familiar, drawn by its own generator: Genie,
a blue genie in a turban rising from a wisp of smoke, the default, and Robot,
who glides on a hover base. Each is a character file with every frame at its
size and again at twice it for dense screens.")

set(CPACK_DEBIAN_${debug}_PACKAGE_NAME familiar-dbgsym)
set(CPACK_DEBIAN_${debug}_PACKAGE_SECTION debug)
set(CPACK_DEBIAN_${debug}_PACKAGE_DEPENDS
    "familiar (= ${PROJECT_VERSION}-${FAMILIAR_DEBIAN_REVISION})")
set(CPACK_DEBIAN_${debug}_DESCRIPTION "debug symbols for familiar
The debug information of familiar's programs and of its voices module, which
gdb and other debuggers find by each file's build ID.")

include(CPack)
