#!/usr/bin/env bash
# The silence at a track change between two video files, heard through a
# PulseAudio null sink: a .zel of two 3-second 640x480 clips whose sound
# continues one 441 Hz tone is played by the real player under Xvfb (openbox
# framing the windows where it is installed), the null sink's monitor is
# recorded with parec, and join_gap reports the longest quiet stretch between
# the first sound and the end of the second file. The clips carry PCM sound,
# so the files hold no silence of their own at their edges (an MP3's encoder
# delay would add its own). gst-play-1.0 playing the same two files (one
# playbin taken to READY and given the next file) runs in turn with the
# player as the reference; REFERENCE names a second player build to run in
# turn as well (the same build before a change). RUNS rounds, medians, the
# load average with each run.
# Run by hand:
#   bench/engine/video-change.sh [BUILD_DIR] [RUNS]      (default: build, 10)
#   REFERENCE=/path/to/zel_mediaplayer bench/engine/video-change.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
runs=${2:-10}
player=$build/zel_mediaplayer
part_seconds=3

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs"
fi
export QT_QPA_PLATFORM=xcb
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; }
if command -v openbox > /dev/null && command -v xprop > /dev/null && ! wm_running; then
    openbox > /dev/null 2>&1 &
    for _ in $(seq 50); do wm_running && break; sleep 0.1; done
fi

# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"
start_work_dir
start_null_sink

clip() {  # FILE: 640x480 MPEG-4 at 30 fps with 16-bit PCM of the tone
    gst-launch-1.0 -q \
        videotestsrc num-buffers=$((part_seconds * 30)) pattern=smpte \
        ! video/x-raw,width=640,height=480,framerate=30/1 ! videoconvert \
        ! avenc_mpeg4 bitrate=1500000 ! avimux name=mux ! filesink location="$1" \
        audiotestsrc num-buffers=$((part_seconds * 100)) samplesperbuffer=441 freq=441 \
        volume=0.5 ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! mux. > /dev/null
}
clip "$work/part1.avi"
clip "$work/part2.avi"
printf 'part1.avi;%s/\r\npart2.avi;%s/\r\n' "$work" "$work" > "$work/list.zel"

load() { cut -d' ' -f1 /proc/loadavg; }

# COMMAND... -> the longest quiet stretch in ms of its playing of both parts,
# and the load average at its start.
silence() {
    local at recorded
    at=$(load)
    recorded=$work/recording.raw
    parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw > "$recorded" &
    local recorder=$!
    XDG_CONFIG_HOME=$(fresh_store) "$@" > /dev/null 2>&1 &
    local played=$!
    sleep $((2 * part_seconds + 4))
    kill "$played" "$recorder" 2> /dev/null || true
    wait "$played" "$recorder" 2> /dev/null || true
    local quiet
    quiet=$("$build/bench/engine/join_gap" "$recorded" $((part_seconds * 44100)) 100 \
        | sed -nE 's/^longest quiet stretch: [0-9]+ samples \(([0-9.]+) ms\).*/\1/p')
    echo "${quiet:-n/a} $at"
}

names=(zel_mediaplayer gst-play-1.0)
commands=("$player $work/list.zel"
    "gst-play-1.0 --no-interactive --videosink=ximagesink $work/part1.avi $work/part2.avi")
if [[ -n "${REFERENCE:-}" ]]; then
    names+=(reference)
    commands+=("$REFERENCE $work/list.zel")
fi
declare -A figures loads
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 1; round <= runs; round++)); do
    for i in "${!names[@]}"; do
        # shellcheck disable=SC2086  # each command is split into its words
        read -r quiet at <<< "$(silence ${commands[$i]})"
        figures[$i]+="$quiet "
        loads[$i]+="$at "
        echo "round $round ${names[$i]}: $quiet ms (load $at)"
    done
done
for i in "${!names[@]}"; do
    # shellcheck disable=SC2086
    echo "${names[$i]}: median $(median ${figures[$i]}) ms of silence at the change" \
        "(runs: ${figures[$i]}; load: ${loads[$i]})"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
