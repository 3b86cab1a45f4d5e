#!/usr/bin/env bash
# The game installed into a scratch prefix, then moved elsewhere (so it can only find its data
# from its own place), plays a whole quick race there as a new player: an empty home and no
# setting of ours in the environment. Its settings and progress go under the home's XDG
# folders, nothing into the installed tree.
# usage: installed_game_test.sh BUILD_DIR WITH_MAN_PAGE(0|1)
set -euo pipefail
build=$1 with_man=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
p=$tmp/moved

for f in bin/rovanta share/rovanta/config.ini share/rovanta/tracks/track{0,1,2}.txt \
         share/applications/com.rovanta.game.desktop share/metainfo/com.rovanta.game.metainfo.xml; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
[ -x "$p/bin/rovanta" ] || fail "bin/rovanta is not executable"
if compgen -G "$build/voices/*.wav" >/dev/null; then
  [ -f "$p/share/rovanta/voices/intro.wav" ] || fail "the spoken announcements are not installed"
fi
if [ "$with_man" = 1 ]; then
  grep -q 'quick\\-race' "$p/share/man/man6/rovanta.6" || fail "the man page lacks the options of --help"
fi
# Each icon is a PNG of the size its folder names (the width and height at bytes 16 to 23).
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$p/share/icons/hicolor/${size}x${size}/apps/com.rovanta.game.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  read -r -a header <<<"$(od -An -tu1 -N24 "$icon" | tr "\n" " ")"
  [ "${header[1]}${header[2]}${header[3]}" = 807871 ] || fail "the ${size}x${size} icon is not a PNG"
  w=$(( header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19] ))
  h=$(( header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23] ))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

home=$tmp/home
mkdir "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" "$p/bin/rovanta" "$@"; }

version=$(run --version)
[[ $version =~ ^rovanta\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version said: $version"

# A line the config reader names in the log when it reads a file: which files are read shows.
echo "a line the game reports" >>"$p/share/rovanta/config.ini"
mkdir -p "$home/.config/rovanta"
echo "a line the game reports" >"$home/.config/rovanta/config.ini"
find "$p" | sort >"$tmp/before"

run --headless --quick-race 0,2 --autopilot --seed 3 --log --report "$tmp/report.json" 2>"$tmp/log" ||
  { tail -20 "$tmp/log" >&2; fail "the installed game's quick race failed"; }
grep -qF "$p/share/rovanta/config.ini:" "$tmp/log" || fail "the installed data beside the program was not read"
grep -qF "$home/.config/rovanta/config.ini:" "$tmp/log" || fail "the player's config under ~/.config was not read"
grep -q '"finishPlace": [1-8],' "$tmp/report.json" || fail "the player did not finish: $(cat "$tmp/report.json")"
[ -f "$home/.local/share/rovanta/progress.db" ] || fail "no progress under ~/.local/share/rovanta"
find "$p" | sort | diff "$tmp/before" - >&2 || fail "the game wrote into its installed tree"
echo "the installed game raced from $p"
