#!/usr/bin/env bash
# Start-up time and memory of the player, measured from outside under Xvfb.
#
#   bench/shell/startup.sh [build-dir] [runs]      (default: build, 20 runs)
#
# For each run: a fresh settings store, the player started with no file, and the
# time from the process start until a top-level window titled exactly
# "Zel_Player" is mapped. The watcher (build/bench/startup_watch) learns that
# from the X server's MapNotify event: no polling process competes with the
# player for the processors. Two kinds of run:
#   first start  - empty store: timed to the main window (the first-run
#                  message box follows it);
#   second start - 1stRun already "No": timed to the main window itself.
#   fresh cache  - 1stRun "No" and an empty XDG_CACHE_HOME: GStreamer has no
#                  plugin registry yet and scans every plugin (in the player's
#                  background start); timed to the main window.
#   MP3, second  - as the second start, with an MP3 on the command line.
#   MP3, fresh   - as the fresh cache, with an MP3 on the command line: the
#                  panel shows before the file waits for GStreamer's start.
#   10k M3U      - 1stRun "No" and a 10 000-entry M3U of 5-second WAVs (links to one) on the
#                  command line; the watcher pings the window as a window
#                  manager does for 20 s from its map: the time to the first
#                  answer and the longest wait for one (the largest stall of
#                  the player's event loop) are reported as well.
# Resident memory (VmRSS) is read from /proc 2 s after the window appeared.
# Each line gives the median, the spread (min, quartiles, max) and the largest
# VmRSS of its runs.
set -euo pipefail
build=${1:-build}
runs=${2:-20}
source "$(dirname "$0")/../lib/startup-watch.sh"

measure() {  # $1 = store contents ("" for empty), $2 = "fresh" for an empty cache, then watcher
    # options and the player's arguments after "--" -> "ms rss_kb [first_answer_ms longest_wait_ms]"
    local home cache
    home=$(new_player_home)
    [[ -n "$1" ]] && printf '%b' "$1" > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    cache=$warm_cache
    [[ "${2:-}" == fresh ]] && cache="$home/cache"
    shift 2
    local options=() arguments=()
    while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
    (($#)) && shift
    arguments=("$@")
    watch_player_in "$home" "$cache" --rss-after 2 "${options[@]}" "Zel_Player" -- "$player" \
        "${arguments[@]}"
    rm -rf "$home"
}

report() {  # $1 = label, then "ms rss_kb" lines on stdin
    sort -g | awk -v label="$1" '
        function at(q,   i) { i = 1 + q * (NR - 1); return ms[int(i)] + (i - int(i)) * (ms[int(i) + 1] - ms[int(i)]) }
        { ms[NR] = $1; rss[NR] = $2 }
        END { max = 0; for (i = 1; i <= NR; i++) if (rss[i] > max) max = rss[i];
              printf "%-13s runs %d  median %.0f ms  min %.0f  q1 %.0f  q3 %.0f  max %.0f ms  VmRSS max %.1f MB\n",
                     label, NR, at(0.5), ms[1], at(0.25), at(0.75), ms[NR], max / 1024 }'
}

measure "[Settings]\n1stRun=No\n" "" > /dev/null  # warm the caches once
for _ in $(seq "$runs"); do measure "" ""; done | report "first start"
for _ in $(seq "$runs"); do measure "[Settings]\n1stRun=No\n" ""; done | report "second start"
for _ in $(seq "$runs"); do measure "[Settings]\n1stRun=No\n" fresh; done | report "fresh cache"

lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
gst-launch-1.0 -q audiotestsrc num-buffers=200 ! lamemp3enc ! id3v2mux \
    ! filesink location="$lists/tone.mp3" > /dev/null
for _ in $(seq "$runs"); do
    measure "[Settings]\n1stRun=No\n" "" -- "$lists/tone.mp3"
done | report "MP3, second"
for _ in $(seq "$runs"); do
    measure "[Settings]\n1stRun=No\n" fresh -- "$lists/tone.mp3"
done | report "MP3, fresh"

make_tone_lists "$lists" 10000
big=$lists/list10000.m3u
pings=$(for _ in $(seq "$((runs < 5 ? runs : 5))"); do
    measure "[Settings]\n1stRun=No\n" "" --ping 20 -- "$big"
done)
report "10k M3U" <<< "$pings"
sort -g -k3 <<< "$pings" | awk '{ first[NR] = $3; if ($4 > longest) longest = $4 }
    END { printf "%-13s first answer to a ping: median %.0f ms; longest wait for an answer: %.0f ms\n",
                 "10k M3U", first[int((NR + 1) / 2)], longest }'
