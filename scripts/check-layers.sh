#!/usr/bin/env bash
# What the compiler cannot hold of the layers (each layer's target sees only its own include root
# and those of the layers it links; tests/layers proves an upward include fails to compile):
#   - no include climbs out of its folder with "..", which would walk around the include roots;
#   - the Qt-free core (common, settings, the audio engine) compiles without any Qt or platform
#     header, directly or through another header. Read from the compiler's own dependency lists,
#     so a macro include or a header reached through a third-party one counts too.
#   scripts/check-layers.sh [BUILD_DIR]     (BUILD_DIR defaults to build/; it must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
status=0

while IFS= read -r line; do
  echo "layers: $line (an include never climbs out of its folder)"
  status=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]*\.\./' src || true)

[ -f "$build/build.ninja" ] || { echo "layers: no build in $build: build first" >&2; exit 1; }
# Objects of the core targets, and the headers that say Qt or a platform service.
core='^src/(common/CMakeFiles/plinkhaven_common|settings/CMakeFiles/plinkhaven_settings|audio/CMakeFiles/plinkhaven_(audio|diagnostics))\.dir/'
platform='/qt6/|/Qt[A-Za-z]+/|/pulse/|/pipewire-0\.3/|/spa-0\.2/|/X11/|/xcb/|/libudev\.h|/libevdev|/linux/input\.h|/AL/|/alsa/|/glib-2\.0/|/gio|/at-spi|/dbus-1\.0/|/curl/|/systemd/'
objects=0
while IFS=$'\t' read -r object header; do
  if [ "$header" = "-" ]; then
    objects=$((objects + 1))
    continue
  fi
  echo "layers: ${object%.o} includes $header (the core is Qt- and platform-free)"
  status=1
done < <(ninja -C "$build" -t deps | awk -v core="$core" -v platform="$platform" '
  /^[^ ].*: #deps/ { object = $1; sub(/:$/, "", object); inCore = (object ~ core); if (inCore) print object "\t-"; next }
  inCore && NF == 1 && $1 ~ platform { print object "\t" $1 }')
if [ "$objects" -eq 0 ]; then
  echo "layers: no object of the core in $build's dependency lists: build first" >&2
  exit 1
fi
exit $status
