#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test (the layer checks
# among them); then runs the Qt-free tests again under AddressSanitizer with
# UndefinedBehaviorSanitizer, then under ThreadSanitizer, each in a build tree of its own that
# builds only those tests. As root (CI) it also installs the package, runs it and purges it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Every tree compiles through the compiler cache, which a CI machine keeps between runs in the
# user's cache folder; a run passes without it, only slower. Paths inside the clone are hashed
# relative to it, so a fresh clone of the same source finds the objects an earlier clone left (the
# sanitizer trees' debug information may then name that clone's folder).
export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
# Qt Test defines the build folder for QFINDTESTDATA, which no test uses; hashed, it would keep a
# fresh clone from every object of a program that links Qt Test.
export CCACHE_IGNOREOPTIONS="-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"

git ls-files '*.cpp' '*.hpp' '*.h' | xargs clang-format --dry-run --Werror

scripts/build.sh
# Every QML module and the QML tests must lint clean.
cmake --build build --target all_qmllint
jobs=$(nproc)
clean_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER)
"${clean_env[@]}" ctest --test-dir build --output-on-failure -j "$jobs"
# It changes the machine, so only where the tests run as root; it purges what it installed.
if [ "$(id -u)" -eq 0 ]; then "${clean_env[@]}" scripts/check-package-install.sh build; fi

cmake --preset asan >/dev/null
cmake --build --preset asan
"${clean_env[@]}" ctest --preset asan -j "$jobs"

cmake --preset tsan >/dev/null
cmake --build --preset tsan
"${clean_env[@]}" ctest --preset tsan -j "$jobs"
