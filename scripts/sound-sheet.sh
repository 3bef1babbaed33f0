#!/usr/bin/env bash
# Draws one spectrogram sheet per switch profile of a generated sound library: the press and
# release of an alpha key, of space and of enter, 300 ms each, side by side.
#   scripts/sound-sheet.sh [LIBRARY] OUTDIR     (LIBRARY defaults to build/share/plinkhaven/Original)
set -euo pipefail
if (($# == 1)); then
  library="$(dirname "$0")/../build/share/plinkhaven/Original"
  out="$1"
elif (($# == 2)); then
  library="$1"
  out="$2"
else
  echo "usage: $0 [LIBRARY] OUTDIR" >&2
  exit 2
fi
command -v sox >/dev/null || { echo "$0: sox is needed (scripts/install-deps.sh)" >&2; exit 1; }
[ -d "$library/Sounds" ] || { echo "$0: no sound library at $library" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for dir in "$library"/Sounds/*/; do
  profile="$(basename "$dir")"
  [ -f "$dir/alpha_down_01.wav" ] || continue
  parts=()
  for group in alpha_down alpha_up space_down space_up enter_down enter_up; do
    file="$dir/${group}_01.wav"
    [ -f "$file" ] || continue
    part="$work/${#parts[@]}.wav"
    sox -V1 "$file" "$part" pad 0 0.3 trim 0 0.3
    parts+=("$part")
  done
  sox "${parts[@]}" "$work/sheet.wav"
  sox "$work/sheet.wav" -n spectrogram -x 1200 -y 400 -z 90 \
    -t "$profile: alpha press, release | space press, release | enter press, release" -o "$out/$profile.png"
  rm -f "$work"/*.wav
done
echo "sheets in $out"
