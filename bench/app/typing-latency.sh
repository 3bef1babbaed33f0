#!/usr/bin/env bash
# Builds the program and the measurement, then prints key-to-sound latency (median, p90, first key
# after a long idle) and CPU against a plain sample player measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j3 --target plinkhaven typing_latency >/dev/null
exec build/bench/typing_latency build/bin/plinkhaven "${1:-60}"
