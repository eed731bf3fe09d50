#!/usr/bin/env bash
# The gameplay and menu frames side by side with a peer, a 3-D brick-breaker packaged by Debian (briquolo):
# both run under one Xvfb with Mesa's llvmpipe, in interleaved rounds, at each screen size. For each run a
# 20 s window (or a count of frames, below): the frames shown (buffer swaps, counted by swap_counter.so
# preloaded) and the process's CPU time from /proc over the same window. Prints CPU and wall time per
# frame and our CPU per frame over the peer's.
#   play: our replay tool on a level with the autopilot against the peer's first level, ball served.
#   turn: as play, with the right button held and the mouse moving in every frame, so the camera turns
#         all the time, against the same frame of the peer.
#   menu: our game binary, with an empty save folder so that it stands on its first-start page (the new
#         player's name), against the peer's main menu, both full screen as they start.
# What is measured is the frame each section names, and nothing before it:
# - A level opens with the camera's flight to its place over the field (about 3.3 s of game time), a
#   frame drawn from scratch as a turning camera's is. In play and turn our window begins at frame FROM
#   (default 300), past the flight, as the peer's begins with its ball served.
# - Our replay tool's clock moves a fiftieth of a second each frame, so a build that shows frames faster
#   would play further into the level in a window of wall time, and draw a field the autopilot has
#   cleared more of. In play and turn our builds are therefore measured over the same frames instead:
#   FRAMES frames (default 1000). The peer's clock is the wall clock: it keeps the time window.
# - Our game opens on its splash pictures and its loading picture, about 9 s here before the menu stands.
#   The menu's window begins MENU_WAIT seconds (default 15) after the start.
#
#   bench/side_by_side/run.sh [ROUNDS]      (default 3)
# Environment: BUILD (our build folder, default build/), PACK and LEVEL (default 4 and 25, the busiest
# generated level), WINDOW (seconds, default 20), FRAMES, FROM, MENU_WAIT (above), SIZES (default
# "1280x1024 1024x768"), SECTIONS (default "play turn menu"), BEFORE (earlier build folders of ours,
# separated by spaces, each run in each round after ours and labelled by its folder's name, so that one
# run gives the figures before and after a change).
# Needs: briquolo, xvfb, xdotool, gcc (apt-get install briquolo xvfb xdotool gcc).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
rounds="${1:-3}"
build="${BUILD:-$root/build}"
pack="${PACK:-4}" level="${LEVEL:-25}" window="${WINDOW:-20}" frames="${FRAMES:-1000}"
from="${FROM:-300}" menu_wait="${MENU_WAIT:-15}"
sizes="${SIZES:-1280x1024 1024x768}"
sections="${SECTIONS:-play turn menu}"
peer=/usr/games/briquolo
read -r -a before <<<"${BEFORE:-}"
for tool in Xvfb xdotool gcc "$peer" "$build/replay" "$build/korvalinth2" \
    $(for b in "${before[@]}"; do echo "$b/replay $b/korvalinth2"; done); do
    command -v "$tool" >/dev/null || { echo "side_by_side: $tool is missing" >&2; exit 2; }
done

work="$(mktemp -d /tmp/side_by_side.XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
gcc -shared -fPIC -O2 -o "$work/swap_counter.so" "$root/bench/side_by_side/swap_counter.c" -ldl
# The turning camera's script: the autopilot plays, the right button is held from the first frame and the
# mouse moves in every frame, sweeping left and right and up and down over the field (a minute and more
# of frames).
awk 'BEGIN { print "0 autopilot on"; print "1 mouse down 1"
             for (f = 2; f < 200000; ++f)
                 printf "%d mouse move %d %d\n", f, (int(f / 120) % 2) ? -4 : 4, (int(f / 90) % 2) ? 2 : -2 }' \
    >"$work/turn.txt"
tick="$(getconf CLK_TCK)"

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
swaps() { [ -s "$1" ] && tr -d ' \n' < "$1" || echo 0; }

# Ends a program: the replay tool under X11 takes the end signal as a quit event, which it does not
# heed, so one still running after a few seconds is killed.
stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 30); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# A program that ended before its window: says so, with the end of what it printed.
ended_early() {
    echo "side_by_side: a program ended early; the end of its output:" >&2
    tail -n 20 "$1" >&2 || true
    return 1
}

# Waits until the program has shown `least` frames (up to 60 s), then measures the window, or with
# `count` the next `count` frames (up to 300 s). Prints "cpu_ms_per_frame wall_ms_per_frame frames".
measure() {
    local pid="$1" counter="$2" least="$3" count="${4:-0}"
    for _ in $(seq 600); do
        [ "$(swaps "$counter")" -ge "$least" ] && break
        kill -0 "$pid" 2>/dev/null || { ended_early "$log"; return 1; }
        sleep 0.1
    done
    local s0 c0 t0 s1 c1 t1
    s0="$(swaps "$counter")" c0="$(cpu_ticks "$pid")" t0="$(date +%s.%N)"
    if [ "$count" -gt 0 ]; then
        for _ in $(seq 6000); do
            [ "$(swaps "$counter")" -ge $((s0 + count)) ] && break
            kill -0 "$pid" 2>/dev/null || { ended_early "$log"; return 1; }
            sleep 0.05
        done
    else
        sleep "$window"
    fi
    s1="$(swaps "$counter")" c1="$(cpu_ticks "$pid")" t1="$(date +%s.%N)"
    awk -v f=$((s1 - s0)) -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" -v hz="$tick" \
        'BEGIN { if (f < 1) f = 1; printf "%.1f %.1f %d\n", 1000 * c / hz / f, 1000 * (t1 - t0) / f, f }'
}

# run_peer SECTION: the peer on its main menu, or through it into its first level with the ball served.
run_peer() {
    local counter="$work/peer.count" log="$work/peer.log"
    rm -f "$counter"
    rm -rf "$work/peer_home"
    mkdir -p "$work/peer_home"
    HOME="$work/peer_home" SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/swap_counter.so" SWAP_COUNT_FILE="$counter" \
        "$peer" >"$log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local win=""
    for _ in $(seq 100); do
        win="$(xdotool search --name BRIQUOLO 2>/dev/null | head -1)" && [ -n "$win" ] && break
        sleep 0.1
    done
    sleep 2
    if [ "$1" != menu ]; then
        # Menu: Play, then the starting level's Ok; a click serves the ball.
        for key in Return Down Down Return; do
            xdotool key --window "$win" "$key"
            sleep 0.5
        done
        sleep 2
        xdotool mousemove --window "$win" 300 300 click 1
    fi
    measure "$pid" "$counter" "$(($(swaps "$counter") + 20))"
    stop "$pid"
}

# run_ours SECTION [BUILD]: the replay tool on the level, or the game itself on its first-start page.
run_ours() {
    local build="${2:-$build}"
    local counter="$work/ours.count" log="$work/ours.log"
    rm -f "$counter"
    local pid
    if [ "$1" != menu ]; then
        local turn=()
        [ "$1" = turn ] && turn=(--script "$work/turn.txt")
        SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/swap_counter.so" SWAP_COUNT_FILE="$counter" \
            "$build/replay" --game "$build/game" --pack "$pack" --level "$level" --frames 1000000 --autopilot \
            "${turn[@]}" >"$log" 2>&1 &
        pid=$!
    else
        # A save folder of its own: no settings or players, and no lock shared with another copy.
        rm -rf "$work/save"
        mkdir -p "$work/save"
        (cd "$build/game" && XDG_DATA_HOME="$work/save" XDG_RUNTIME_DIR="$work/save" SDL_VIDEODRIVER=x11 \
            SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/swap_counter.so" SWAP_COUNT_FILE="$counter" \
            exec "$build/korvalinth2" >"$log" 2>&1) &
        pid=$!
        # Past the splash and loading pictures, whose frames cost twice the menu's CPU.
        sleep "$menu_wait"
    fi
    pids+=("$pid")
    # In play, past the camera's opening flight, then the same frames for every build.
    if [ "$1" != menu ]; then
        measure "$pid" "$counter" "$from" "$frames"
    else
        measure "$pid" "$counter" 60
    fi
    stop "$pid"
}

display=":$((100 + RANDOM % 100))"
for size in $sizes; do
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    sleep 1
    export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
    for section in $sections; do
        if [ "$section" = play ]; then
            echo "== $size, play: pack $pack level $level, $frames frames, against the peer's first level, ${window} s windows =="
        elif [ "$section" = turn ]; then
            echo "== $size, turn: as play with the camera turning all the time, $frames frames, peer ${window} s windows =="
        else
            echo "== $size, menu: our first-start page against the peer's main menu, ${window} s windows =="
        fi
        printf "%-6s %12s %12s %8s   %12s %12s %8s   %9s\n" round "ours cpu/f" "ours wall/f" frames \
            "peer cpu/f" "peer wall/f" frames "cpu ratio"
        results=()
        declare -A earlier=()
        # The pointer over no menu element of either program.
        xdotool mousemove 2 2
        for r in $(seq "$rounds"); do
            read -r ocpu owall oframes < <(run_ours "$section")
            read -r pcpu pwall pframes < <(run_peer "$section")
            ratio="$(awk -v a="$ocpu" -v b="$pcpu" 'BEGIN { printf "%.2f", a / b }')"
            printf "%-6s %10s ms %10s ms %8s   %10s ms %10s ms %8s   %9s\n" "$r" "$ocpu" "$owall" "$oframes" \
                "$pcpu" "$pwall" "$pframes" "$ratio"
            results+=("$ocpu $owall $pcpu $pwall $ratio")
            for b in "${before[@]}"; do
                read -r bcpu bwall bframes < <(run_ours "$section" "$b")
                ratio="$(awk -v a="$bcpu" -v b="$pcpu" 'BEGIN { printf "%.2f", a / b }')"
                printf "%-6s %10s ms %10s ms %8s   %36s   %9s\n" "$r, $(basename "$b")" "$bcpu" "$bwall" "$bframes" \
                    "" "$ratio"
                earlier[$b]+="$bcpu $bwall $pcpu $pwall $ratio"$'\n'
            done
        done
        median() { printf "%s\n" "${results[@]}" | awk -v c="$1" '{ print $c }' | sort -n |
            awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
        echo "median ($section): ours $(median 1) ms CPU and $(median 2) ms wall per frame; peer $(median 3) ms" \
            "CPU and $(median 4) ms wall; CPU ratio $(median 5)"
        for b in "${before[@]}"; do
            mapfile -t results < <(printf "%s" "${earlier[$b]}")
            echo "median ($section, $(basename "$b")): ours $(median 1) ms CPU and $(median 2) ms wall per frame;" \
                "CPU ratio $(median 5)"
        done
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
done
