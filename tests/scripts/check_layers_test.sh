#!/usr/bin/env bash
# scripts/check-layers passes on the tree as it is, and fails on a copy of its sources given one
# include against the order: upward, between peers, or from a folder with no row.
# Usage: check_layers_test.sh SOURCE_DIR
set -uo pipefail
src=$1
checker=$src/scripts/check-layers
failures=0

if ! "$checker" "$src"; then
    echo "FAIL: the tree itself breaks the order"
    failures=1
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d ! -name '.*' -exec test ! -e '{}/CMakeCache.txt' ';' -print |
     while read -r top; do find "$top" \( -name '*.h' -o -name '*.cpp' \) -print; done |
     tar cf - -T -) | tar xf - -C "$copy"
if ! "$checker" "$copy" 2>/dev/null; then
    echo "FAIL: the copy of the sources breaks the order"
    failures=1
fi

# file that gets the include | the include | whether the order allows it
probes='
game/omni.h                  scene/game_scene.h          no
engine/core/scene.h          engine/render/camera.h      no
engine/render/camera.h       engine/ui/ui_text.h         no
content/world.h              game/omni.h                 no
bike/bike_control.h          traffic/waypoints.h         no
traffic/traffic_setup.h      bike/bike_control.h         no
race/race_grid.h             route/waypoint.h            no
route/waypoint.h             race/race_grid.h            no
scene/game_scene.h           app/session.h               no
utilities/utilities.h        race/race_grid.h            no
engine/ui/ui_text.h          engine/render/camera.h      yes
route/waypoint.h             bike/bike_control.h         yes
scene/game_scene.h           route/waypoint.h            yes
app/session.h                scene/game_scene.h          yes
tests/support/picture.h      app/session.h               yes
newfolder/probe.h            engine/core/math.h          no
'
while read -r file include allowed; do
    [ -n "$file" ] || continue
    mkdir -p "$copy/$(dirname "$file")"
    [ -e "$copy/$file" ] && cp "$copy/$file" "$copy/$file.kept"
    echo "#include \"$include\"" >>"$copy/$file"
    if "$checker" "$copy" 2>"$copy/said"; then passed=yes; else passed=no; fi
    if [ "$passed" != "$allowed" ]; then
        echo "FAIL: $file including $include: the checker said $passed, the order says $allowed"
        failures=1
    elif [ "$passed" = no ] && ! grep -q "$file" "$copy/said"; then
        echo "FAIL: $file including $include failed without naming $file"
        failures=1
    fi
    if [ -e "$copy/$file.kept" ]; then mv "$copy/$file.kept" "$copy/$file"; else rm "$copy/$file"; fi
done <<<"$probes"
rmdir "$copy/newfolder" 2>/dev/null || true
exit $failures
