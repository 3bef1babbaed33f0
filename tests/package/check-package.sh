#!/usr/bin/env bash
# Makes the .deb from a built tree as `--target package` does, unpacks it and checks what a desktop
# needs of it: the program, the launcher, the icon theme's sizes, the software-centre entry, the man
# page, Debian's copyright and changelog, the opt-in udev rule left inactive; then the validators
# and lintian (no error, no warning and no missing hardening).
#   tests/package/check-package.sh BUILD_DIR WORK_DIR APP_ID VERSION ARCH
set -euo pipefail
build=$1 work=$2 app_id=$3 version=$4 arch=$5
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

deb=$("$(dirname "$0")/../../scripts/make-package.sh" "$build" "$work/deb")
[ "$(basename "$deb")" = "plinkhaven_${version}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"
root=$work/root
dpkg-deb -x "$deb" "$root"
# The 3-D switch's plugin is opened at run time: installed where the program looks, with what it links.
switch3d=$root/usr/lib/plinkhaven/qml/Plinkhaven/Switch3D
[ -f "$switch3d/qmldir" ] && [ -f "$switch3d/libplinkhaven_switch3d.so" ] || fail "the 3-D switch's QML plugin is not installed"
dpkg-deb -f "$deb" Depends | grep -qw libqt6quick3d6 || fail "the package does not depend on what the 3-D switch links"
# Without Qt's Wayland platform a session without XWayland runs headless.
dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"

share=$root/usr/share
launcher=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
for file in "$root/usr/bin/plinkhaven" "$root/usr/libexec/plinkhaven-headless" "$launcher" "$metainfo" "$share/man/man1/plinkhaven.1.gz" \
  "$share/doc/plinkhaven/copyright" "$share/doc/plinkhaven/changelog.gz" \
  "$share/icons/hicolor/scalable/apps/$app_id.svg" "$share/plinkhaven/udev/70-plinkhaven-input.rules" \
  "$share/plinkhaven/help/input-access.html"; do
  [ -f "$file" ] || fail "missing ${file#"$root"}"
done
for side in 16 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${side}x${side}/apps/$app_id.png
  file -b "$icon" | grep -q "^PNG image data, $side x $side," || fail "${icon#"$root"}: $(file -b "$icon")"
done
# The rule is a file to copy, never a rule udev reads by itself.
active=$(find "$root" -path '*/udev/rules.d/*' -o -path '*/etc/*' | head -n 5)
[ -z "$active" ] || fail "installs into udev's or /etc's folders: $active"

# The launcher starts what the package installs and names the icon it installs.
grep -qx "Exec=plinkhaven" "$launcher" || fail "launcher Exec is not plinkhaven"
grep -qx "Icon=$app_id" "$launcher" || fail "launcher Icon is not $app_id"
grep -qx "SingleMainWindow=true" "$launcher" || fail "launcher lacks SingleMainWindow=true"
# desktop-file-utils 0.26 knows desktop-entry keys up to version 1.4; SingleMainWindow came in 1.5.
validation=$(desktop-file-validate "$launcher" 2>&1 |
  grep -v 'error: file contains key "SingleMainWindow" in group "Desktop Entry", but keys extending' |
  grep -E ': (error|warning|hint):' || true)
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
appstreamcli validate --no-net --no-color "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the software-centre entry has no release $version"
# Free software under the GPL; the measured head responses keep their own terms.
grep -qx '  <project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
  fail "the software-centre entry's project licence is not GPL-3.0-or-later"
copyright=$share/doc/plinkhaven/copyright
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not grant the GPL"
grep -qx 'License: MIT-KEMAR' "$copyright" || fail "the copyright file lacks the head responses' own terms"
! grep -qi proprietary "$copyright" "$metainfo" || fail "a licence file still says proprietary"
zcat "$share/doc/plinkhaven/changelog.gz" | head -n 1 | grep -q "^plinkhaven ($version) " ||
  fail "the changelog does not start with $version"
"$root/usr/bin/plinkhaven" --version | grep -qx "plinkhaven $version" || fail "the packaged program's --version"

# Errors and warnings fail; pedantic and informational tags are listed in the log only.
if ! lintian --fail-on error,warning --display-info --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1; then
  fail "lintian: $(grep -E '^[EW]:' "$work/lintian.log" || cat "$work/lintian.log")"
fi
grep -E '^[IP]:' "$work/lintian.log" || true
# The programs are built with the distribution's hardening: lintian says which part is missing.
hardening=$(grep -E ' hardening-' "$work/lintian.log" || true)
[ -z "$hardening" ] || fail "not hardened: $hardening"

((failures == 0)) || exit 1
echo "the package is well formed: $(basename "$deb")"
