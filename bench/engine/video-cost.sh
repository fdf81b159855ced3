#!/usr/bin/env bash
# What a video costs in the real player against gst-play-1.0 drawing with the
# plain X11 sink, at 640x480 and at 1280x720 (30 fps MPEG-4 with MP3 sound):
#   1. CPU of the whole process over SECONDS of steady playing (from 2 s after
#      the start on), and its resident memory at the end of that time,
#      zel_mediaplayer and gst-play-1.0 in turn, ROUNDS interleaved rounds,
#      medians
#   2. frames shown, from the video sink's statistics (engine_driver plays the
#      file through the player's own graph and picture path to its end)
# The screen is 1280x1024 (a 720p window with its frame is wider than that),
# with openbox framing the windows where it is installed.
# Run by hand on a quiet machine (the load average is printed with the figures):
#   bench/engine/video-cost.sh [BUILD_DIR]     (default: build)
#   SCREEN=1920x1200 bench/engine/video-cost.sh  (another screen)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
driver=$build/bench/engine/engine_driver
seconds=10
rounds=5
clip_seconds=15

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 ${SCREEN:-1280x1024}x24" "$0" "$build"
fi
export QT_QPA_PLATFORM=xcb
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
if command -v openbox > /dev/null && command -v xprop > /dev/null && ! wm_running; then
    openbox > /dev/null 2>&1 &
    for _ in $(seq 50); do wm_running && break; sleep 0.1; done
fi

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

# COMMAND... -> "CPU-SECONDS RSS-MB": the CPU it used over $seconds of steady
# playing from 2 s after its start on, and its resident memory then.
measure_with_memory() {
    XDG_CONFIG_HOME=$(fresh_store) "$@" > /dev/null 2>&1 &
    local pid=$! before after rss
    sleep 2
    before=$(cpu_seconds "$pid")
    sleep "$seconds"
    after=$(cpu_seconds "$pid")
    rss=$(awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status")
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    awk -v a="$after" -v b="$before" -v m="$rss" 'BEGIN { printf "%.2f %s", a - b, m }'
}

# A run that used no CPU at all did not play (it ended at once): it is run
# again, up to twice.
measure_valid() {
    local used
    for _ in 1 2 3; do
        used=$(measure_with_memory "$@")
        [[ "${used% *}" != "0.00" ]] && break
        echo "  (a run of $1 that did not play, run again)" >&2
    done
    echo "$used"
}

load() { cut -d' ' -f1-3 /proc/loadavg; }

compare() {  # LABEL FILE
    local label=$1 file=$2
    local ours=() gst=() ourMemory=() gstMemory=() run
    for ((round = 0; round < rounds; round++)); do
        run=$(measure_valid "$player" "$file")
        ours+=("${run% *}") ourMemory+=("${run#* }")
        run=$(measure_valid gst-play-1.0 --no-interactive --videosink=ximagesink "$file")
        gst+=("${run% *}") gstMemory+=("${run#* }")
    done
    local o g om gm
    o=$(median "${ours[@]}")
    g=$(median "${gst[@]}")
    om=$(median "${ourMemory[@]}")
    gm=$(median "${gstMemory[@]}")
    echo "$label, ${seconds} s (median of $rounds): zel_mediaplayer $o s CPU (${ours[*]})," \
        "gst-play-1.0 --videosink=ximagesink $g s CPU (${gst[*]}), ratio $(ratio "$o" "$g")" \
        "(limit 1.00)"
    echo "$label resident memory: zel_mediaplayer $om MB (${ourMemory[*]})," \
        "gst-play-1.0 $gm MB (${gstMemory[*]}), ratio $(ratio "$om" "$gm")"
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
