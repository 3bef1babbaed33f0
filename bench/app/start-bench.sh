#!/usr/bin/env bash
# Builds the program and the measurement, then prints launch to the first window painted and to the
# first key heard, each against its baseline started the same way in the same run.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j3 --target plinkhaven start_bench >/dev/null
exec build/bench/start_bench build/bin/plinkhaven build/bench/plain_quick_window "${1:-5}"
