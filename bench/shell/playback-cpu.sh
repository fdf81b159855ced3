#!/usr/bin/env bash
# CPU of the whole player while it plays, against gst-play-1.0 on the same
# file in the same run, and the idle player's wake-ups. Run by hand:
#   bench/shell/playback-cpu.sh [BUILD_DIR]     (default: build)
#   1. an MP3 playing, the main panel shown (the 250 ms tick running)
#   2. a 640x480 30 fps video playing in the video window, the tick running
#   3. the idle player (no file) for 20 s: context switches of its main thread
# CPU time is utime + stime from /proc/PID/stat over SECONDS of steady playing
# (from 2 s after the start on); five alternating rounds, medians. An MP3
# costs about 0.15 s of CPU in 10 s, counted in steps of 0.01 s: single rounds
# vary by half, so a figure needs its five rounds.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
seconds=10

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
export QT_QPA_PLATFORM=xcb

# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"

start_work_dir

echo "Generating 15-second media..."
"$here/../../tests/media/make-fixtures.sh" "$work/media" 15 > /dev/null
media=$work/media

start_null_sink


compare() {  # LABEL LIMIT FILE
    local label=$1 limit=$2 file=$3
    local ours=() gst=()
    for _ in 1 2 3 4 5; do
        ours+=("$(measure "$player" "$file")")
        gst+=("$(measure gst-play-1.0 --no-interactive "$file")")
    done
    local o g
    o=$(median "${ours[@]}")
    g=$(median "${gst[@]}")
    echo "$label for ${seconds} s (median of 5): zel_mediaplayer $o s CPU (${ours[*]})," \
        "gst-play-1.0 $g s CPU (${gst[*]}), ratio $(ratio "$o" "$g") (limit $limit)"
}

compare "MP3, main panel shown" 1.2 "$media/tone.mp3"
compare "640x480 30 fps video in the video window" 1.5 "$media/clip-640x480.avi"

# The idle player: its main thread's context switches over 20 s.
XDG_CONFIG_HOME=$(fresh_store) "$player" > /dev/null 2>&1 &
pid=$!
sleep 3
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$pid/task/$pid/status"; }
before=$(switches)
sleep 20
after=$(switches)
kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
echo "Idle player, no file, 20 s: $((after - before)) context switches of the main thread"
