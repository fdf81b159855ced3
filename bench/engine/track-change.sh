#!/usr/bin/env bash
# What a track change costs the UI thread, and how soon the next entry starts
# after the end of a file, measured inside engine_driver (track-change mode):
# a 1-second tone played to its end COUNT times, each time a new graph started
# from the graph's end notice. Both ways of opening, interleaved: in the
# background (the player's way) and waited in RenderFile (as it used to be).
# Sound goes to a fake sink that keeps time.
# Run by hand: bench/engine/track-change.sh [BUILD_DIR] [COUNT]   (default: build, 30)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
count=${2:-30}
driver=$build/bench/engine/engine_driver

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
export ZEL_BENCH_AUDIO_SINK="fakesink sync=true"

for kind in wav mp3; do
    file=$work/tone.$kind
    encoder="wavenc"
    [[ $kind == mp3 ]] && encoder="lamemp3enc target=bitrate bitrate=128 cbr=true"
    gst-launch-1.0 -q audiotestsrc num-buffers=100 samplesperbuffer=441 freq=440 volume=0.5 \
        ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! $encoder \
        ! filesink location="$file" > /dev/null
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in 1 2; do
    for kind in wav mp3; do
        for way in background waited; do
            echo "round $round, $kind, $way:"
            "$driver" track-change "$work/tone.$kind" "$count" "$way" | sed 's/^/  /'
        done
    done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
