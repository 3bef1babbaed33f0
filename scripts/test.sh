#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the Qt-free core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# The shared interface module and its tests must lint clean. (all_qmllint also holds the shell's
# placeholder views, which bind to an untyped state until the views replace them.)
cmake --build build --target plinkhaven_ui_qmllint ui_tests_qmllint
jobs=$(nproc)
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER \
  ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLINKHAVEN_SANITIZE=ON \
  -DPLINKHAVEN_BENCHMARKS=OFF >/dev/null
cmake --build build-asan --target corelib_tests
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER \
  ctest --test-dir build-asan -L corelib --output-on-failure -j "$jobs"
