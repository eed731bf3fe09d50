#!/usr/bin/env bash
# The resident size of one long session: the replay tool plays a pack's levels in one process, each for
# a while with the autopilot and then left by a next-level capsule, while the process's resident size is
# sampled; it prints the size at each tenth of the run. A session that holds flat ends where its first
# levels did.
#
#   bench/long_session/run.sh [PACK [LEVELS [FRAMES_PER_LEVEL]]]    (default 1, 25, 400)
# Environment: BUILD (our build folder, default build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD:-$root/build}"
pack="${1:-1}" levels="${2:-25}" per_level="${3:-400}"
[ -x "$build/replay" ] || { echo "long_session: $build/replay is missing" >&2; exit 2; }

args=()
for ((i = 0; i < levels; i++)); do
    args+=(--bonus "$((200 + i * per_level)):19")
done
frames=$((200 + levels * per_level + 200))
log="$(mktemp /tmp/long_session.XXXXXX)"
trap 'rm -f "$log"' EXIT
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER=dummy \
    "$build/replay" --pack "$pack" --level 1 --frames "$frames" --autopilot "${args[@]}" >"$log" 2>&1 &
pid=$!
samples=()
while kill -0 "$pid" 2>/dev/null; do
    rss="$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$rss" ] && samples+=("$rss")
    sleep 0.5
done
wait "$pid" || { cat "$log" >&2; exit 1; }
n=${#samples[@]}
[ "$n" -gt 0 ] || { echo "long_session: no samples" >&2; exit 1; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
echo "pack $pack, $levels levels of $per_level frames in one process, $n samples of the resident size"
line=""
for tenth in 1 2 3 4 5 6 7 8 9 10; do
    line+=" $(mb "${samples[$((tenth * (n - 1) / 10))]}")"
done
max=0
for s in "${samples[@]}"; do ((s > max)) && max=$s; done
echo "MB at each tenth of the run:$line; highest $(mb "$max")"
