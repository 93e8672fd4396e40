# The Debian package of the desktop program (cpack -G DEB). Its dependencies are worked
# out by dpkg-shlibdeps from the libraries the installed program links, so no build-only
# package is among them. The package has no maintainer scripts: removing it deletes only
# its own files under /usr and never the player's data folder.
set(HM_PACKAGE_MAINTAINER "Hallowmark maintainers <maintainers@hallowmark.invalid>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${HM_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Hallowmark")
set(CPACK_PACKAGE_CONTACT ${HM_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${HM_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION "You are the head coach of a college baseball program: \
recruit, set lineups, spend a budget, play or simulate the schedule and live a coaching \
career across decades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
