#!/usr/bin/env bash
# How the player goes from one track of a CUE sheet to the next inside one
# file, heard through a PulseAudio null sink (its monitor recorded with
# parec): a WAV of one 441 Hz tone of 6 s and a sheet of two 3-second tracks
# over it. join_gap reports, for each of three runs, the longest quiet
# stretch, the samples missing or repeated at the track change and the
# largest step between samples there (a click).
# Run by hand: bench/engine/cue-join.sh [BUILD_DIR]   (default: build)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
seconds=10
export QT_QPA_PLATFORM=offscreen

# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"

start_work_dir
start_null_sink
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

gst-launch-1.0 -q audiotestsrc num-buffers=600 samplesperbuffer=441 freq=441 volume=0.5 \
    ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc \
    ! filesink location="$work/album.wav" > /dev/null
printf 'FILE "album.wav" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n' > "$work/album.cue"
printf '  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n' >> "$work/album.cue"

for run in 1 2 3; do
    parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw \
        > "$work/run$run.raw" &
    recorder=$!
    XDG_CONFIG_HOME=$(fresh_store) "$player" "$work/album.cue" > /dev/null 2>&1 &
    played=$!
    sleep 8
    kill "$played" "$recorder" 2> /dev/null || true
    wait "$played" "$recorder" 2> /dev/null || true
    echo "run $run:"
    "$build/bench/engine/join_gap" "$work/run$run.raw" 132300 100 | sed 's/^/  /'
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
