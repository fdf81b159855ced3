#!/usr/bin/env bash
# Starts the real player with a 640x480 video again and again under Xvfb and
# checks that each start still plays a few seconds later (its CPU time keeps
# growing): a picture size that changes while the first frames are on their
# way must not stop the stream. Run by hand:
#   bench/engine/video-starts.sh [BUILD_DIR] [STARTS]     (default: build, 12)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
starts=${2:-12}

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$starts"
fi
export QT_QPA_PLATFORM=xcb
# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"
start_work_dir
"$here/../../tests/media/make-fixtures.sh" "$work/media" 15 > /dev/null
start_null_sink

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
stalled=0
for start in $(seq "$starts"); do
    XDG_CONFIG_HOME=$(fresh_store) "$build/zel_mediaplayer" "$work/media/clip-640x480.avi" \
        > /dev/null 2>&1 &
    pid=$!
    sleep 4
    before=$(ticks "$pid")
    sleep 3
    used=$(( $(ticks "$pid") - before ))
    echo "start $start: $used ticks of CPU between 4 s and 7 s"
    (( used >= 5 )) || stalled=$((stalled + 1))
    kill "$pid"
    wait "$pid" 2> /dev/null || true
done
echo "$stalled of $starts starts stopped playing"
[[ $stalled -eq 0 ]]
