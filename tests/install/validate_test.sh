#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass their validators, and every screenshot the
# metainfo names is one of packaging/screenshots/. Exit 77 (skipped) without the validators.
# usage: validate_test.sh PACKAGING_DIR
set -euo pipefail
dir=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/setup installs it"; exit 77; }
done
desktop-file-validate "$dir/com.rovanta.game.desktop"
# No network: the screenshots' addresses are checked against the committed files below instead.
appstreamcli validate --no-net --pedantic "$dir/com.rovanta.game.metainfo.xml"
names=$(sed -n 's#.*<image>https://[^<]*/screenshots/\([^<]*\)</image>.*#\1#p' "$dir/com.rovanta.game.metainfo.xml")
[ -n "$names" ] || { echo "FAIL: the metainfo shows no screenshot" >&2; exit 1; }
for name in $names; do
  [ -f "$dir/screenshots/$name" ] || { echo "FAIL: screenshot $name is not in packaging/screenshots" >&2; exit 1; }
done
