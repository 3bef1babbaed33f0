#!/usr/bin/env bash
# Installs every Debian 12 package the build, the program and the tests need.
# Idempotent: installs only what is missing, so a ready machine pays one dpkg query.
set -euo pipefail

packages=(
  # build, tests, benchmarks
  build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev strace clang-format git
  ccache
  # core
  nlohmann-json3-dev
  # sound
  libsndfile1-dev libsoxr-dev libpulse-dev
  libmysofa-dev libmysofa1
  libavformat-dev libavcodec-dev libavutil-dev libmp3lame-dev libpipewire-0.3-dev
  # input
  libevdev-dev libudev-dev libxi-dev libx11-dev libxtst-dev
  # views and session services
  qt6-base-dev qt6-declarative-dev qt6-quick3d-dev qt6-svg-dev qt6-tools-dev
  # Quick 3D's CMake package needs the shader tools' one, which Debian does not pull in
  qt6-shadertools-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-qtquick-window qml6-module-quick3d qml6-module-quick3d-helpers
  qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models
  libgl-dev libatspi2.0-dev libglib2.0-dev
  # a compositor that starts or stops while the overlays show
  libxcb-xfixes0-dev
  # updates, and the .deb they install (dpkg-shlibdeps reads each file's type with `file`)
  libcurl4-openssl-dev libssl-dev file
  # the package's checks: Debian's package checker and the software-centre entry's validator
  lintian appstream
  # headless test services: display, sound server, session bus, key injection, measuring
  xvfb xauth xdotool pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus sox locales
  # a busy machine for the quit tests
  stress-ng
  # tray host and window manager for the shell tests and screenshots, the autostart entry's
  # validator, a fixed font
  trayer openbox desktop-file-utils fonts-dejavu-core
  # recordings of a real buckling-spring keyboard, measured (never copied) by the sound tests
  bucklespring-data
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
