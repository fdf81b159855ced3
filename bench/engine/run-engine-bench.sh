#!/usr/bin/env bash
# Measures the engine's GStreamer graph by hand (not part of ctest):
#   1. RenderFile + Run of an MP3 until the pipeline plays (median of 30)
#   2. CPU time while an MP3 plays for 10 s: engine_driver vs gst-play-1.0
#   3. CPU time while a 640x480 and a 1280x720 30 fps video play for 10 s,
#      picture shown under Xvfb: engine_driver vs gst-play-1.0
#   4. resident memory (VmRSS) over opening and closing 200 files in a row
# CPU time is utime + stime of the process from /proc/PID/stat over SECONDS of
# steady playing (from 2 s after the start on), for both players alike.
# Usage: bench/engine/run-engine-bench.sh [BUILD_DIR]   (default: build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
driver=$build/bench/engine/engine_driver
seconds=10

# Everything runs under one X server, so both players draw the same way.
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
export QT_QPA_PLATFORM=xcb

# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"

start_work_dir

echo "Generating 15-second media..."
"$here/../../tests/media/make-fixtures.sh" "$work/media" 15
media=$work/media
"$here/make-video-clip.sh" "$media/clip-1280x720.avi" 1280 720 15 4000000

start_null_sink

median3() { printf '%s\n' "$@" | sort -g | sed -n 2p; }

compare() {  # LABEL LIMIT FILE [gst-play options...]: three alternating rounds, medians
    local label=$1 limit=$2 file=$3
    shift 3
    local engine=() gst=()
    for _ in 1 2 3; do
        engine+=("$(measure "$driver" play "$file" 30)")
        gst+=("$(measure gst-play-1.0 --no-interactive "$@" "$file")")
    done
    local e g
    e=$(median3 "${engine[@]}")
    g=$(median3 "${gst[@]}")
    echo "$label for ${seconds} s (median of 3): engine_driver $e s CPU (${engine[*]})," \
        "gst-play-1.0 $g s CPU (${gst[*]}), ratio $(ratio "$e" "$g") (limit $limit)"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

echo
"$driver" open-run "$media/tone.mp3" 30

compare "MP3" 1.2 "$media/tone.mp3"

# gst-play-1.0 draws with ximagesink, the plain X11 sink (Debian package
# gstreamer1.0-x; Xvfb's XVideo adaptor makes xvimagesink crash).
if ! gst-inspect-1.0 ximagesink > /dev/null 2>&1; then
    echo "gst-play-1.0 needs ximagesink: apt-get install gstreamer1.0-x" >&2
    exit 1
fi
compare "640x480 video" 1.5 "$media/clip-640x480.avi" --videosink=ximagesink
compare "1280x720 video" 1.0 "$media/clip-1280x720.avi" --videosink=ximagesink

files=()
for name in tone.wav tone.mp3 tone-noxing.mp3 tone.wma tune.mid clip.mpg clip.avi clip.wmv \
    clip-640x480.avi; do
    files+=("$media/$name")
done
"$driver" churn 200 "${files[@]}"
echo "(limit: growth within 5120 kB)"
