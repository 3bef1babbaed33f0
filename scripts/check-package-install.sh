#!/usr/bin/env bash
# Installs the .deb made from a built tree with apt-get, as a user would, and checks the installed
# program: launcher, icons and icon cache, man page, `--asset-audit` from /usr/bin. Then purges it
# and checks that nothing of it is left outside home folders. Changes this machine while it runs,
# so it needs root, and leaves alone a Plinkhaven that was installed before.
#   scripts/check-package-install.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
[ "$(id -u)" -eq 0 ] || { echo "check-package-install: needs root" >&2; exit 1; }
if dpkg-query -W -f='${Status}' plinkhaven 2>/dev/null | grep -q "install ok installed"; then
  echo "check-package-install: SKIPPED, a Plinkhaven package is already installed here" >&2
  exit 0
fi
app_id=$(sed -n 's/^PLINKHAVEN_APP_ID:STRING=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
apt_options=(-y -qq --no-install-recommends -o DPkg::Lock::Timeout=300)
installed=0
cleanup() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get remove --purge "${apt_options[@]}" plinkhaven >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

deb=$(scripts/make-package.sh "$build" "$work/deb")
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "$deb" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  exit 1
}
dpkg-query -L plinkhaven | sort >"$work/files"

[ "$(command -v plinkhaven)" = /usr/bin/plinkhaven ] || fail "plinkhaven is not /usr/bin/plinkhaven on PATH"
[ -f "/usr/share/applications/$app_id.desktop" ] || fail "no launcher in /usr/share/applications"
for side in 16 24 32 48 64 128 256 512; do
  [ -f "/usr/share/icons/hicolor/${side}x${side}/apps/$app_id.png" ] || fail "no ${side}x${side} icon"
done
# Where the icon theme keeps a cache, the theme's trigger has added our icon to it.
cache=/usr/share/icons/hicolor/icon-theme.cache
if [ -f "$cache" ] && ! grep -qaF "$app_id" "$cache"; then fail "$cache does not list $app_id"; fi
[ "$(man -w plinkhaven 2>/dev/null)" = /usr/share/man/man1/plinkhaven.1.gz ] || fail "man cannot find plinkhaven(1)"
[ ! -e /etc/udev/rules.d/70-plinkhaven-input.rules ] || fail "the udev rule was made active"

# As a user without a display, bus or sound server: the audit decodes the whole library.
audit_home=$work/home
mkdir -p "$audit_home/runtime"
chmod 700 "$audit_home/runtime"
if env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u PULSE_SERVER \
  HOME="$audit_home" XDG_RUNTIME_DIR="$audit_home/runtime" plinkhaven --asset-audit >"$work/audit.json"; then
  grep -q '"failures": \[\]' "$work/audit.json" || fail "the audit lists failures: $(cat "$work/audit.json")"
else
  fail "plinkhaven --asset-audit from /usr/bin failed: $(cat "$work/audit.json")"
fi

# Without a display the installed program becomes the headless one from /usr/libexec, and ends
# on SIGTERM with 0.
headless_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM
  PULSE_SERVER="unix:$work/no-sound-server" HOME="$audit_home" XDG_RUNTIME_DIR="$audit_home/runtime")
"${headless_env[@]}" plinkhaven >"$work/headless.log" 2>&1 &
headless=$!
running=
for _ in $(seq 50); do
  running=$(readlink "/proc/$headless/exe" || true)
  [ "$running" = /usr/libexec/plinkhaven-headless ] && break
  sleep 0.1
done
[ "$running" = /usr/libexec/plinkhaven-headless ] || fail "without a display plinkhaven runs ${running:-nothing}"
sleep 1
kill -TERM "$headless" 2>/dev/null || true
status=0
wait "$headless" || status=$?
[ "$status" -eq 0 ] || fail "the headless program ended with $status on SIGTERM: $(cat "$work/headless.log")"

DEBIAN_FRONTEND=noninteractive apt-get remove --purge "${apt_options[@]}" plinkhaven >"$work/remove.log" 2>&1 || {
  cat "$work/remove.log" >&2
  exit 1
}
installed=0
dpkg-query -W plinkhaven >/dev/null 2>&1 && fail "dpkg still knows plinkhaven after the purge"
# Folders shared with other packages stay; every file and every folder of our own goes.
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then fail "left behind: $path"; fi
done <"$work/files"
left=$(find /usr /etc /var/lib /opt -xdev \( -iname '*plinkhaven*' -o -name "$app_id*" \) 2>/dev/null | head -n 10)
[ -z "$left" ] || fail "left behind: $left"
if [ -f "$cache" ] && grep -qaF "$app_id" "$cache"; then fail "$cache still lists $app_id"; fi

((failures == 0)) || exit 1
echo "check-package-install: installed, ran and purged $(basename "$deb") cleanly"
