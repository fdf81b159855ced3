#!/usr/bin/env bash
# Opening a 640x480 video until its first frame is drawn, and switching full
# screen on and off, through the player's own graph and picture path, under
# Xvfb with openbox (full screen is the window manager's to carry out).
#
#   bench/engine/first-frame.sh [BUILD_DIR] [RUNS]     (default: build, 20)
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-20}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
gst-launch-1.0 -q videotestsrc num-buffers=300 ! video/x-raw,width=640,height=480,framerate=30/1 \
    ! x264enc ! mp4mux ! filesink location="$scratch/film.mp4"
export ZEL_BENCH_AUDIO_SINK=fakesink QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "openbox --sm-disable & sleep 1; \
    '$build/bench/engine/engine_driver' first-frame '$scratch/film.mp4' $runs"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
