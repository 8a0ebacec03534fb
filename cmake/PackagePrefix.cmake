# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack: the packages install under /usr, and the program finds its voices module and
# its characters by paths fixed when the tree was configured, so a tree configured for another
# prefix makes no packages.
if(NOT CPACK_FAMILIAR_CONFIGURED_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The packages are for /usr, but this tree was configured for "
                      "${CPACK_FAMILIAR_CONFIGURED_PREFIX}: configure a tree with "
                      "-DCMAKE_INSTALL_PREFIX=/usr, as packaging/build-deb does")
endif()
