#!/usr/bin/env bash
# The player started with a 10 000- and a 100 000-entry M3U on its command
# line, under Xvfb, pinged as a window manager pings it for 20 s from its map
# (build/bench/startup_watch): the time to the window, the first answer to a
# ping, the longest wait for an answer (the largest stall of the event loop)
# and the resident memory 2 s after the map, with the memory per entry added.
# The entries are symbolic links to one 5-second WAV.
#
#   bench/playlist/big-list-start.sh [build-dir] [runs]      (default: build, 3 runs)
set -euo pipefail
build=${1:-build}
runs=${2:-3}
source "$(dirname "$0")/../lib/startup-watch.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_tone_lists "$work" 0 10000 100000

measure() {  # $1 = playlist -> "ms rss_kb first_answer_ms longest_wait_ms"
    local home
    home=$(new_player_home)
    printf '[Settings]\n1stRun=No\n' > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    watch_player_in "$home" "$warm_cache" --rss-after 2 --ping 20 "Zel_Player" -- "$player" "$1"
    rm -rf "$home"
}

declare -A rss
for n in 0 10000 100000; do
    for _ in $(seq "$runs"); do measure "$work/list$n.m3u"; done > "$work/result$n"
    rss[$n]=$(sort -g -k2 "$work/result$n" | awk '{ v[NR] = $2 } END { print v[int((NR + 1) / 2)] }')
    sort -g "$work/result$n" | awk -v n="$n" '{ ms[NR] = $1; first[NR] = $3; if ($4 > longest) longest = $4 }
        END { printf "%6d entries: window %.0f ms (median), first ping answer %.0f ms, longest wait %.0f ms\n",
                     n, ms[int((NR + 1) / 2)], first[int((NR + 1) / 2)], longest }'
done
for n in 10000 100000; do
    awk -v n="$n" -v a="${rss[$n]}" -v b="${rss[0]}" \
        'BEGIN { printf "%6d entries: VmRSS %.1f MB, %.0f bytes per entry over a one-entry list\n", n, a / 1024, (a - b) * 1024 / n }'
done
