# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build tree
# gives velmora_<version>_<arch>.deb.

set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmora authors")
set(CPACK_PACKAGE_CONTACT "The Velmora authors <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find the one circle whose colour differs between two grids")
set(CPACK_PACKAGE_DESCRIPTION "Velmora shows two square grids of coloured circles side by side. \
Every circle on the right has the colour of its partner on the left except one, \
and the player clicks that one as fast as possible while a clock counts tenths of a second. \
One player plays against the clock; two players take turns and the faster one scores.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends come from the binary itself (dpkg-shlibdeps), so they follow the Qt the build linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin comes with libqt6gui6; a Wayland session without XWayland needs this one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
