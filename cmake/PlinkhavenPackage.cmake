# The Debian package that updates install: `cmake --build build --target package` writes
# build/plinkhaven_<version>_<arch>.deb. Only what the install rules name goes in; resources/ adds
# the launcher, icons, software-centre entry, man page, copyright and changelog.
set(PLINKHAVEN_PACKAGE_CONTACT "Plinkhaven developers <plinkhaven@northvale.com>" CACHE STRING
  "Maintainer of the .deb and contact in its copyright file: name <address>")
set(PLINKHAVEN_HOMEPAGE "https://northvale.com/plinkhaven" CACHE STRING
  "Home page; released screenshots are under <home page>/screenshots/<version>/")
# The day PROJECT_VERSION is released, for the changelog, the man page and the software centre.
set(PLINKHAVEN_RELEASE_DATE 2026-12-17)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plinkhaven)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PLINKHAVEN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mechanical keyboard sounds for typing anywhere on the desktop")
# One line each as the control file shows it: Debian wants them under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Plinkhaven makes typing anywhere on the desktop sound like a mechanical"
  "keyboard. Every key press and release, and every mouse button, plays a switch"
  "sound from one of 22 switch profiles, shaped by a tone control and placed in"
  "space where the key sits on the keyboard."
  ""
  "It lives in the system tray, only listens (it never grabs a device or stores"
  "what you type) and stays silent while the screen is locked or a password"
  "field has the focus.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PLINKHAVEN_HOMEPAGE}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PLINKHAVEN_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries the program and its QML plugins link are added by dpkg-shlibdeps on those files alone.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_PLINKHAVEN_EXECUTABLE ${CMAKE_BINARY_DIR}/bin/plinkhaven)
set(CPACK_PLINKHAVEN_PLUGINS
    ${CMAKE_BINARY_DIR}/${PLINKHAVEN_QML_PLUGIN_DIR}/Plinkhaven/Switch3D/libplinkhaven_switch3d.so)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PlinkhavenPackageDepends.cmake)
# The QML modules the windows import are loaded at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, \
qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-quick3d")
# FFmpeg too is opened at run time (for AAC files), by the major version of its headers.
pkg_check_modules(PLINKHAVEN_AVFORMAT QUIET libavformat)
string(REGEX MATCH "^[0-9]+" PLINKHAVEN_AVFORMAT_MAJOR "${PLINKHAVEN_AVFORMAT_VERSION}")
if(PLINKHAVEN_AVFORMAT_MAJOR)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libavformat${PLINKHAVEN_AVFORMAT_MAJOR}")
endif()
# libcurl is opened at run time too, by the name of its interface.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libcurl4")
# Qt's Wayland platform, for a Wayland session without XWayland; the program falls back without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
