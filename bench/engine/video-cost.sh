#!/usr/bin/env bash
# What a video costs in the real player against gst-play-1.0 drawing with the
# plain X11 sink, at 640x480 and at 1280x720 (30 fps MPEG-4 with MP3 sound):
#   1. CPU of the whole process over SECONDS of steady playing (from 2 s after
#      the start on), zel_mediaplayer and gst-play-1.0 in turn, ROUNDS
#      interleaved rounds, medians
#   2. frames shown, from the video sink's statistics (engine_driver plays the
#      file through the player's own graph and picture path to its end)
# Run by hand on a quiet machine (the load average is printed with the figures):
#   bench/engine/video-cost.sh [BUILD_DIR]     (default: build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
driver=$build/bench/engine/engine_driver
seconds=10
rounds=5
clip_seconds=15

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$0" "$build"
fi
export QT_QPA_PLATFORM=xcb

if ! gst-inspect-1.0 ximagesink > /dev/null 2>&1; then
    echo "gst-play-1.0 needs ximagesink: apt-get install gstreamer1.0-x" >&2
    exit 1
fi

# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"

start_work_dir

echo "Generating ${clip_seconds}-second clips..."
"$here/make-video-clip.sh" "$work/clip-640x480.avi" 640 480 "$clip_seconds" 1500000
"$here/make-video-clip.sh" "$work/clip-1280x720.avi" 1280 720 "$clip_seconds" 4000000

start_null_sink

# A run that used no CPU at all did not play (it ended at once): it is run
# again, up to twice.
measure_valid() {
    local used
    for _ in 1 2 3; do
        used=$(measure "$@")
        [[ "$used" != "0.00" ]] && break
        echo "  (a run of $1 that did not play, run again)" >&2
    done
    echo "$used"
}

load() { cut -d' ' -f1-3 /proc/loadavg; }

compare() {  # LABEL FILE
    local label=$1 file=$2
    local ours=() gst=()
    for ((round = 0; round < rounds; round++)); do
        ours+=("$(measure_valid "$player" "$file")")
        gst+=("$(measure_valid gst-play-1.0 --no-interactive --videosink=ximagesink "$file")")
    done
    local o g
    o=$(median "${ours[@]}")
    g=$(median "${gst[@]}")
    echo "$label, ${seconds} s (median of $rounds): zel_mediaplayer $o s CPU (${ours[*]})," \
        "gst-play-1.0 --videosink=ximagesink $g s CPU (${gst[*]}), ratio $(ratio "$o" "$g")" \
        "(limit 1.00)"
}

frames() {  # LABEL FILE: frames the player's picture path showed of the file's
    local label=$1 file=$2 total=$((clip_seconds * 30)) line rendered
    line=$("$driver" play "$file" $((clip_seconds + 5)) 2> /dev/null | grep '^play ')
    rendered=$(sed -E 's/.* ([0-9]+) rendered.*/\1/' <<< "$line")
    echo "$label frames: $line; shown $(awk -v r="$rendered" -v t="$total" \
        'BEGIN { printf "%.1f", 100 * r / t }') % of $total (limit 98 %)"
}

echo "Load average before: $(load)"
compare "640x480 30 fps" "$work/clip-640x480.avi"
compare "1280x720 30 fps" "$work/clip-1280x720.avi"
frames "640x480 30 fps" "$work/clip-640x480.avi"
frames "1280x720 30 fps" "$work/clip-1280x720.avi"
echo "Load average after: $(load)"
