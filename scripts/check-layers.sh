#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own:
#   core (common, settings) <- audio, input <- app <- ui, overlays
# and when the Qt-free core includes a Qt header. The shell that puts the running program together
# sits above all of them. Run by ctest; prints every offending line.
set -euo pipefail
cd "$(dirname "$0")/.."

# Layers each folder of src/ may include from, besides its own.
declare -A allowed=(
  [common]="common"
  [settings]="common settings"
  [audio]="common settings audio"
  [input]="common settings input"
  [app]="common settings audio input app"
)
# Files of the shell, which may include every layer.
top='^app/(AppDelegate|RunApplication|StatusPopover)\.cpp:'

status=0
for layer in "${!allowed[@]}"; do
  [ -d "src/$layer" ] || continue
  pattern=$(printf '%s|' ${allowed[$layer]})
  while IFS= read -r line; do
    echo "layers: src/$line (the $layer layer may include only: ${allowed[$layer]})"
    status=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z]+/' "src/$layer" \
             --include='*.cpp' --include='*.hpp' --include='*.in' |
           sed 's|^src/||' | grep -vE "#[[:space:]]*include[[:space:]]*\"(${pattern%|})/" | grep -vE "$top" || true)
done

for core in common settings; do
  while IFS= read -r line; do
    echo "layers: $line (the $core layer is Qt-free)"
    status=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "src/$core" || true)
done
exit $status
