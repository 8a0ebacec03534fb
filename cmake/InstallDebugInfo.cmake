# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the debug information of the program FILE as Debian keeps it, compressed, apart from
# the stripped program: lib/debug/.build-id/XX/REST.debug under the prefix, named by the file's
# build ID, where debuggers look for it. Run at install time, with READELF and OBJCOPY set.

execute_process(COMMAND ${READELF} -n ${FILE} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "${FILE} has no build ID")
endif()
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/debug/.build-id/${CMAKE_MATCH_1}")
set(debug "${folder}/${CMAKE_MATCH_2}.debug")
message(STATUS "Installing: ${debug}")
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug --compress-debug-sections ${FILE} ${debug}
                COMMAND_ERROR_IS_FATAL ANY)
# Data, not a program.
file(CHMOD ${debug} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${debug})
