#!/usr/bin/env bash
# Time from a desktop PlayPause call (MPRIS over D-Bus) to the audible change
# of the real player, under a private session bus and Xvfb, sound through a
# PulseAudio null sink.
#
#   bench/mpris/playpause_latency.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-10}
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/mpris/playpause_latency" "$(realpath "$build/zel_mediaplayer")" "$rounds"
