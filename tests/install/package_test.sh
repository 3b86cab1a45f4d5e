#!/usr/bin/env bash
# The Debian package (scripts/package, lintian-clean of errors when lintian is there) names no
# place of this build; unpacked into a scratch root it runs its --version and a headless quick
# race as an ordinary user with an empty home; dpkg installs it into another scratch root and
# removes it again without leaving a file behind.
# Exit 77 (skipped) without Debian's packaging tools.
# usage: package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/setup installs it"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$src/scripts/package" "$build" "$tmp/out" 2> >(grep -v '^running with root privileges' >&2))
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package's dependencies lack SDL: $(dpkg-deb -f "$deb" Depends)"

dpkg-deb -x "$deb" "$tmp/root"
# Another machine has neither this build nor its sources: the program must not know their places.
for place in "$src" "$build"; do
  ! grep -qaF "$(cd "$place" && pwd)/" "$tmp/root/usr/games/rovanta" || fail "the packaged program names $place"
done
mkdir "$tmp/home"
# The player is an ordinary user: when the tests run as root, the game runs as nobody.
as_player=()
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$tmp"
  chown nobody "$tmp/home"
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run() { "${as_player[@]}" env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$tmp/root/usr/games/rovanta" "$@"; }
[[ $(run --version) == "rovanta $(dpkg-deb -f "$deb" Version)" ]] || fail "--version does not say the package's version"
run --headless --quick-race 0,2 --autopilot --seed 2 --seconds 30 --report "$tmp/home/report.json" 2>"$tmp/log" ||
  { cat "$tmp/log" >&2; fail "the unpacked game's quick race failed"; }
grep -q '"gameSeconds": 30' "$tmp/home/report.json" || fail "the race did not run its 30 s: $(cat "$tmp/home/report.json")"
[ -f "$tmp/home/.local/share/rovanta/progress.db" ] || fail "no progress under the home's ~/.local/share"

# dpkg's own install and removal, into a root of its own (dependencies are the system's business).
db=$tmp/dpkg-root/var/lib/dpkg
mkdir -p "$db/info" "$db/updates" "$db/triggers"
touch "$db/status"
dpkg_root() { dpkg --root="$tmp/dpkg-root" --force-not-root --force-script-chrootless "$@"; }
dpkg_root --force-depends -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg cannot install it"; }
[ -x "$tmp/dpkg-root/usr/games/rovanta" ] || fail "dpkg installed no program"
dpkg_root -r rovanta >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; fail "dpkg cannot remove it"; }
left=$(cd "$tmp/dpkg-root" && find . -path ./var/lib/dpkg -prune -o -type f -print)
[ -z "$left" ] || fail "removing the package left: $left"
echo "the package built, ran unpacked, installed and removed cleanly"
