#!/usr/bin/env bash
# Builds the program and the measurement, then prints key-to-sound latency (median, p90, max, slow
# and in a burst), CPU, wake-ups and memory on a private PulseAudio and a private PipeWire, against
# a plain sample player measured in the same run. PREVIOUS=<path of an older build's
# bin/plinkhaven> measures that build beside this one; SERVERS=pulseaudio or SERVERS=pipewire
# measures on one server only. The row of the first key after a profile switch opens the popover at
# a tray icon and needs trayer (scripts/install-deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j3 --target plinkhaven typing_latency >/dev/null
exec build/bench/typing_latency build/bin/plinkhaven "${1:-60}" ${PREVIOUS:+"$PREVIOUS"}
