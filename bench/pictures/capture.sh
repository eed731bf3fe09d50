#!/usr/bin/env bash
# Writes a fixed set of screenshots of a build into a folder, for bench/picture_diff to compare before and
# after a change: play frames of nine levels with the autopilot, the camera turned by the mouse, the zoom,
# the weapons, the pause menu, a level's end and the next level's start, the help pages, the editor and
# every menu page. Every run is on the replay tool's fixed clock, so one build writes the same pictures
# every time.
#   bench/pictures/capture.sh OUTPUT_FOLDER        (BUILD: our build folder, default build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD:-$root/build}"
out="$1"
scripts="$root/bench/pictures/scripts"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p "$out"/play "$out"/camera "$out"/menu "$out"/flow
replay="$build/replay"

shots() {  # shots PREFIX FRAME...
    local prefix="$1"
    shift
    for f in "$@"; do printf -- '--shot %s:%s_%04d.png ' "$f" "$prefix" "$f"; done
}

pids=()
run() {  # run LOGNAME ARGS...: in the background, a few at a time
    local name="$1"
    shift
    "$replay" "$@" >"$out/$name.log" 2>&1 &
    pids+=("$!")
    if ((${#pids[@]} >= ${JOBS:-4})); then
        wait "${pids[0]}"
        pids=("${pids[@]:1}")
    fi
}

# Play frames: five shots of each of nine levels, the first before the opening sweep ends.
for pl in 1:1 1:3 2:10 3:5 4:11 4:12 4:17 4:23 4:25; do
    pack="${pl%%:*}" level="${pl##*:}"
    run "play_${pack}_${level}" --pack "$pack" --level "$level" --frames 701 --autopilot \
        $(shots "$out/play/p${pack}l${level}" 40 180 340 520 700)
done
# The camera: turned by the mouse, zoomed.
run mouse_look --pack 4 --level 25 --frames 241 --script "$scripts/mouse_look.txt" \
    $(shots "$out/camera/look" 62 80 100 130 160 200 240)
run zoom --pack 2 --level 10 --frames 301 --script "$scripts/zoom.txt" \
    $(shots "$out/camera/zoom" 60 100 130 210 250 300)
# The weapons, each given at frame 90 and fired.
for kind in 0 4 5 27 2 15; do
    run "weapon_$kind" --pack 1 --level 3 --frames 321 --script "$scripts/weapons.txt" --bonus "90:$kind" \
        $(shots "$out/play/weapon${kind}" 110 150 230 320)
done
# The pause menu over play, and back.
run pause --pack 1 --level 1 --frames 301 --script "$scripts/pause.txt" \
    $(shots "$out/flow/pause" 152 200 260 300)
# A level's end and the next one's start: the next-level bonus ends level 1.
run next_level --pack 1 --level 1 --frames 700 --autopilot --bonus 100:19 \
    $(shots "$out/flow/next" 110 200 300 400 500 600 699)
# The help pages and the first start.
run help --menu --script "$root/bench/replay/scripts/help_pages.txt" --frames 662 \
    $(shots "$out/menu/help" 40 120 200 280 360 440 520 600)
run first_start --menu --reached 0 --frames 120 $(shots "$out/menu/first_start" 119)
# The editor on pack 1.
run editor --editor --frames 60 $(shots "$out/flow/editor" 1 59)
wait "${pids[@]}"

SDL_VIDEODRIVER=offscreen "$build/menu_pages" "$out/menu/pages" >"$out/menu_pages.log" 2>&1
echo "capture: $(find "$out" -name '*.png' | wc -l) pictures in $out"
