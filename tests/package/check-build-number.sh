#!/usr/bin/env bash
# The build number the programs carry in their information file: the source's commit count where
# the source is a full git clone of its own, else none (the About page then shows a dash).
#   tests/package/check-build-number.sh SOURCE_DIR INFO_JSON
set -euo pipefail
source=$(realpath "$1") info=$2
carried=$(grep -o '"PlinkhavenBuild" *: *[0-9]*' "$info" | grep -o '[0-9]*$' || true)
expected=
if top=$(git -C "$source" rev-parse --show-toplevel 2>/dev/null) && [ "$(realpath "$top")" = "$source" ] &&
  [ "$(git -C "$source" rev-parse --is-shallow-repository)" = false ]; then
  expected=$(git -C "$source" rev-list --count HEAD)
fi
if [ "$carried" != "$expected" ]; then
  echo "FAIL: the build number is '${carried}', the source's is '${expected}' ($info)" >&2
  exit 1
fi
echo "build number: ${carried:-none}"
