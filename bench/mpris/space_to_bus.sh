#!/usr/bin/env bash
# Time from the Space key on the real player's panel to the PlaybackStatus
# change on the session bus (MPRIS), under a private session bus and Xvfb.
#
#   bench/mpris/space_to_bus.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-20}
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/bench/mpris/space_to_bus" "$(realpath "$build/zel_mediaplayer")" "$rounds"
