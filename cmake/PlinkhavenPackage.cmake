# The Debian package that updates install: `cmake --build build --target package` writes
# build/plinkhaven_<version>_<arch>.deb. Only what the install rules name goes in.
set(PLINKHAVEN_PACKAGE_MAINTAINER "Plinkhaven developers" CACHE STRING "Maintainer field of the .deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plinkhaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PLINKHAVEN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mechanical keyboard sounds for typing anywhere on the desktop")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PLINKHAVEN_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The QML modules the windows import are loaded at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, \
qml6-module-qtquick-shapes, qml6-module-qtquick-window")
# FFmpeg too is opened at run time (for AAC files), by the major version of its headers.
pkg_check_modules(PLINKHAVEN_AVFORMAT QUIET libavformat)
string(REGEX MATCH "^[0-9]+" PLINKHAVEN_AVFORMAT_MAJOR "${PLINKHAVEN_AVFORMAT_VERSION}")
if(PLINKHAVEN_AVFORMAT_MAJOR)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libavformat${PLINKHAVEN_AVFORMAT_MAJOR}")
endif()
# libcurl is opened at run time too, by the name of its interface.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libcurl4")
include(CPack)
