#!/usr/bin/env bash
# Draws Plinkhaven's windows on a private X server with a window manager and a tray and saves them
# as PNGs: welcome.png, settings.png, popover.png, tray-menu.png, the update windows
# (updates-progress.png, updates-found.png, updates-failed.png), the 3-D switch (switch-model.png, and
# switch-model-profiles.png: three profiles at the notch's and the playground's sizes, OpenGL; the
# same as still pictures without a GPU: switch-picture.png, switch-picture-2x.png), the playground
# with OpenGL (playground-keyboard-gl.png), welcome-focus.png and welcome-1-focus.png (keyboard focus), popover-more-menu.png, the
# popover and the tray menu at a scale factor of 2 (popover-2x.png, tray-menu-2x.png), the
# visualizer over the desktop
# (overlay-desktop.png), the welcome and settings windows on a 1024 x 600 screen
# (welcome-1024x600.png, settings-1024x600.png), and what the QML tests draw (the visualizer-*.png sheets among them):
# components.png, welcome-0/1/1-granted/2.png, picker-open.png and the popover's states
# (popover-default.png, popover-paused.png, popover-return-menu.png, popover-favorites-menu.png),
# and the settings pages (settings-general.png, settings-general-secure.png, settings-sound.png,
# settings-sound-custom.png, settings-visualizer.png and its -combo, -off and -random states; each
# page with the keyboard focus on its first control, settings-<page>-focus.png; a tab under the
# pointer, settings-hover.png, and a tooltip, settings-tooltip.png), the
# notch tab (notch-collapsed.png, notch-expanded.png, OpenGL), the theme picker (theme-grid-keyboard.png,
# theme-grid-combo.png) and the bezel (bezel.png).
# Needs a build; starts its own Xvfb, openbox and trayer and uses no session bus, sound server or
# settings of yours.
#   scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]   (defaults: build, BUILD_DIR/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/screenshots}")
program=$build/tests/plinkhaven-fixture
grab=$build/tests/plinkhaven-screengrab
for tool in "$program" "$grab" "$build/tests/plinkhaven-update-shots"; do
  [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || { echo "timed out waiting for: $*" >&2; return 1; }
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 10 test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$work/home/runtime"
chmod 700 "$work/home/runtime"
export HOME="$work/home" XDG_STATE_HOME="$work/home/state" XDG_CONFIG_HOME="$work/home/config" \
  XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/home/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-bus" \
  PULSE_SERVER="unix:$work/no-sound-server"

# The window manager draws the title bars, so a window that opens partly off screen shows it.
openbox >/dev/null 2>&1 &
pids+=($!)
wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
pids+=($!)
# Not onboarded: the program opens on its welcome window.
(cd "$work" && exec "$program") &
pids+=($!)
log="$XDG_STATE_HOME/plinkhaven/plinkhaven.log"
wait_for 15 grep -q "system tray found" "$log"
wait_for 10 xdotool search --onlyvisible --name "^Welcome to Plinkhaven$"
shot() {
  sleep 1  # let the window draw its first frames
  "$grab" "$out/$1.png" 2>/dev/null
  echo "$out/$1.png"
}
shot welcome
# Keyboard use: Tab shows the focus ring (on the first page the primary button is the only
# control); Return presses it, and the next page's primary button has the focus, Back before it.
xdotool key Tab
shot welcome-focus
xdotool key Return Tab Tab
shot welcome-1-focus

xdotool key ctrl+comma
wait_for 10 xdotool search --onlyvisible --name "^Plinkhaven$"
shot settings

xdotool key ctrl+1
shot popover  # over the dark settings window
# The footer's "…" menu, the last control in Tab order.
xdotool key shift+Tab space
shot popover-more-menu
xdotool key Escape
xdotool key ctrl+1  # the popover has the focus: the same key closes it

# The tray icon sits at the right end of trayer's panel.
width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
xdotool mousemove $((width - 12)) 12 click 3
shot tray-menu
xdotool key Escape

# The shared components sheet (tests/ui/common/tst_ComponentsSheet.qml, and its 2x twin), the
# welcome pages, the open profile picker and the popover's states, drawn by the QML tests on this
# display.
qml_shots=()
for name in components welcome-0 welcome-1 welcome-1-granted welcome-2 picker-open popover-default \
  popover-paused popover-return-menu popover-favorites-menu; do
  qml_shots+=("$out/$name.png")
done
# The settings window's frame, controls, Extras and About pages.
for name in settings-about settings-about-min settings-about-updates settings-extras settings-banners \
  settings-controls; do
  qml_shots+=("$out/$name.png")
done
# The playground page in its five states (tests/ui/playground/tst_PlaygroundShots.qml).
for name in playground-keyboard playground-keyboard-held playground-mouse playground-return-none \
  playground-loading; do
  qml_shots+=("$out/$name.png")
done
# The General, Sound and Visualizer pages.
for name in settings-general settings-general-secure settings-sound settings-sound-custom \
  settings-visualizer settings-visualizer-combo settings-visualizer-off settings-visualizer-random; do
  qml_shots+=("$out/$name.png")
done
# Each page with the keyboard focus ring on its first control, a tab under the pointer, a tooltip.
for name in settings-playground-focus settings-sound-focus settings-visualizer-focus settings-extras-focus \
  settings-general-focus settings-about-focus settings-hover settings-tooltip; do
  qml_shots+=("$out/$name.png")
done
# The Sound page's keyboard editor: held and customised keys, the key panel on Q and on the space
# bar, the "Additional keys" menu, and the panel beside Q where it fits neither above nor below.
for name in settings-keyboard settings-key-popover settings-key-popover-space settings-key-additional \
  settings-key-popover-beside; do
  qml_shots+=("$out/$name.png")
done
# The notch tab, closed and open (tests/ui/overlays/tst_Notch.qml), and the switch's still pictures.
for name in notch-collapsed notch-expanded switch-picture switch-picture-2x; do
  qml_shots+=("$out/$name.png")
done
# The Visualizer page's theme picker in both modes, and the bezel's glow of two keys held far apart.
for name in theme-grid-keyboard theme-grid-combo bezel; do
  qml_shots+=("$out/$name.png")
done
# The tests draw the sheets; they also run on their own in the suite, so here one that fails under
# load gets a second try, and what failed is shown.
draw_with_tests() {
  if ! "$@" --repeat until-pass:2 --output-on-failure >"$work/drawing-tests.log" 2>&1; then
    grep -E 'FAIL|Failed|\*\*\*' "$work/drawing-tests.log" >&2 || tail -n 40 "$work/drawing-tests.log" >&2
    return 1
  fi
}
# The QML tests save what they draw in the build's sheets folder, emptied before them. Under ctest
# they ran in this same run (PLINKHAVEN_SHEETS_DRAWN): their pictures are taken as they are.
if [ -z "${PLINKHAVEN_SHEETS_DRAWN:-}" ]; then
  draw_with_tests ctest --test-dir "$build" -R '^qml\.' -j "$(nproc)"
fi
cp "$build/tests/sheets/"*.png "$out/"
# One QML test file drawn again with OpenGL on this display, into $1.
draw_with_gl() {
  local try
  for try in 1 2; do
    PLINKHAVEN_SCREENSHOTS="$1" QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl \
      "$build/tests/ui_qml_tests" -input "tests/ui/$2" >"$work/drawing-tests.log" 2>&1 && return 0
  done
  grep -E 'FAIL|\*\*\*' "$work/drawing-tests.log" >&2 || tail -n 40 "$work/drawing-tests.log" >&2
  return 1
}
# The notch again with OpenGL, so that its open tab shows the 3-D switch rather than the flat badge.
draw_with_gl "$out" overlays/tst_Notch.qml
# The playground with OpenGL too, for its 3-D switch; kept beside the software drawing.
mkdir -p "$work/gl"
draw_with_gl "$work/gl" playground/tst_PlaygroundShots.qml
cp "$work/gl/playground-keyboard.png" "$out/playground-keyboard-gl.png"
qml_shots+=("$out/playground-keyboard-gl.png")
printf '%s\n' "${qml_shots[@]}"

# The update windows in the program's style and palette, on this display.
"$build/tests/plinkhaven-update-shots" "$out" 2>/dev/null

# The 3-D switch, drawn with OpenGL on its test's own X server (the QML tests draw in software).
PLINKHAVEN_SCREENSHOTS="$out" draw_with_tests ctest --test-dir "$build" -R '^ModelViewGl\.(Draws|EachProfile)'
printf '%s\n' "$out/switch-model.png" "$out/switch-model-profiles.png"

"$grab" --varied "$out/welcome.png" "$out/settings.png" "$out/popover.png" "$out/tray-menu.png" \
  "${qml_shots[@]}" "$out/updates-progress.png" "$out/updates-found.png" "$out/updates-failed.png" \
  "$out/switch-model.png" "$out/switch-model-profiles.png"

# The visualizer on this X server, without a compositor: the fixture program again, with the
# visualizer on and pinned "bottom-center", grabbed just after its key replay (Ctrl+4) began.
program_pid=${pids[3]}
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
cat >"$work/fixture-store/settings.json" <<'JSON'
{"schemaVersion": 1, "onboardingComplete": true, "showVisualizer": true, "pin": "bottom-center"}
JSON
(cd "$work" && exec "$program") &
pids+=($!)
wait_for 15 xdotool search --onlyvisible --name "^Plinkhaven$"
sleep 1  # let the settings window draw and take the focus
xdotool key ctrl+4
sleep 0.6
"$grab" "$out/overlay-desktop.png" 2>/dev/null
echo "$out/overlay-desktop.png"
"$grab" --varied "$out/overlay-desktop.png" "$out/visualizer-keyboard.png" "$out/visualizer-themes.png" \
  "$out/visualizer-keystrokes-row.png" "$out/visualizer-keystrokes-column.png" "$out/visualizer-combo.png"


# At a scale factor of 2, on a second X server twice the size: the popover and the tray menu.
program_pid=${pids[${#pids[@]}-1]}
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset 3>"$work/display2x" 2>/dev/null &
pids+=($!)
wait_for 10 test -s "$work/display2x"
export DISPLAY=":$(head -n1 "$work/display2x")"
openbox >/dev/null 2>&1 &
pids+=($!)
wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
trayer --edge top --align right --widthtype request --height 48 >/dev/null 2>&1 &
pids+=($!)
rm -f "$log"
(cd "$work" && QT_SCALE_FACTOR=2 exec "$program") &
pids+=($!)
wait_for 15 grep -q "system tray found" "$log"
wait_for 15 xdotool search --onlyvisible --name "^Plinkhaven$"
sleep 1
# Clicks the icon at the right end of trayer's panel with button $1 and waits for the window it
# opens (the popover, or the menu) to show.
click_icon() {
  local before
  before=$(xdotool search --onlyvisible --class plinkhaven | wc -l)
  xdotool mousemove $((2560 - 24)) 24 click "$1"
  wait_for 10 bash -c "(( \$(xdotool search --onlyvisible --class plinkhaven | wc -l) > $before ))"
}
click_icon 1
shot popover-2x
xdotool key Escape
sleep 0.5  # past the moment in which a click on the icon counts as the one that closed it
click_icon 3
shot tray-menu-2x
xdotool key Escape
"$grab" --varied "$out/welcome-focus.png" "$out/welcome-1-focus.png" "$out/popover-more-menu.png" \
  "$out/popover-2x.png" "$out/tray-menu-2x.png"

# A netbook's 1024 x 600 screen under a 24 px panel: the welcome window, then the settings window
# over it, each whole on screen with its title bar.
program_pid=${pids[${#pids[@]}-1]}
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp -noreset 3>"$work/display-small" 2>/dev/null &
pids+=($!)
wait_for 10 test -s "$work/display-small"
export DISPLAY=":$(head -n1 "$work/display-small")"
openbox >/dev/null 2>&1 &
pids+=($!)
wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
pids+=($!)
rm -f "$log" "$work/fixture-store/settings.json"
(cd "$work" && exec "$program") &
pids+=($!)
wait_for 15 grep -q "system tray found" "$log"
wait_for 10 xdotool search --onlyvisible --name "^Welcome to Plinkhaven$"
shot welcome-1024x600
xdotool key ctrl+comma
wait_for 10 xdotool search --onlyvisible --name "^Plinkhaven$"
shot settings-1024x600
"$grab" --varied "$out/welcome-1024x600.png" "$out/settings-1024x600.png"
