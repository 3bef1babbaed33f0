#!/usr/bin/env bash
# Configures and builds the program, its generated resources, tests and benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
ci=()
if [ "${CI:-}" = "true" ]; then
  # Warnings fail CI; debug info, a third of the compile time, is of no use there.
  ci=(-DPLINKHAVEN_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
fi
cmake -S . -B build -G Ninja "${ci[@]}" >/dev/null
cmake --build build
