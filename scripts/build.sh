#!/usr/bin/env bash
# Configures and builds the program, its generated resources, tests and benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -G Ninja -DPLINKHAVEN_WERROR="$werror" >/dev/null
cmake --build build
