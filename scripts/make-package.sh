#!/usr/bin/env bash
# Makes the .deb from a built tree as `cmake --build BUILD_DIR --target package` does, into OUT_DIR,
# and prints its path; on failure prints cpack's output instead.
#   scripts/make-package.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2
mkdir -p "$out"
if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1); then
  echo "$log" >&2
  exit 1
fi
debs=("$out"/plinkhaven_*.deb)
[ -f "${debs[0]}" ] || { echo "cpack made no package in $out:" >&2; echo "$log" >&2; exit 1; }
echo "${debs[0]}"
