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
player=$(realpath "$build/zel_mediaplayer")
watch=$(realpath "$build/bench/startup_watch")
[[ -x "$watch" ]] || { echo "no $watch: build the benches (needs libxcb1-dev)" >&2; exit 1; }
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/music"
gst-launch-1.0 -q audiotestsrc num-buffers=500 samplesperbuffer=441 freq=441 volume=0.3 \
    ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc \
    ! filesink location="$work/music/t000000.wav" > /dev/null
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
for i in range(1, 100000):
    os.symlink(f"{work}/music/t000000.wav", f"{work}/music/t{i:06d}.wav")
for n in (0, 10000, 100000):
    with open(f"{work}/list{n}.m3u", "w") as f:
        f.write("#EXTM3U\n")
        for i in range(max(n, 1)):
            f.write(f"#EXTINF:5,Artist {i} - Title {i}\n{work}/music/t{i:06d}.wav\n")
PY

measure() {  # $1 = playlist -> "ms rss_kb first_answer_ms longest_wait_ms"
    local home
    home=$(mktemp -d)
    mkdir -p "$home/config/Zel_MediaPlayer" "$home/runtime" "$home/data"
    chmod 700 "$home/runtime"
    printf '[Settings]\n1stRun=No\n' > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_HOME="$home/data" \
        "$watch" --rss-after 2 --ping 20 "Zel_Player" -- "$player" "$1"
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
