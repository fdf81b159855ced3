#!/usr/bin/env bash
# Gapless joins between files of different sample rates and channel counts,
# heard through a private PulseAudio null sink: the longest quiet stretch of
# each join (a tone of 441 Hz on both sides). Usage: format-join.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'XDG_RUNTIME_DIR=$work/run pulseaudio --kill 2> /dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
unset PULSE_SERVER
pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=nullsink norewinds=1" --load=module-native-protocol-unix
for _ in $(seq 50); do [ -S "$work/run/pulse/native" ] && break; sleep 0.1; done
tone() {  # RATE CHANNELS FILE: two seconds
    gst-launch-1.0 -q audiotestsrc num-buffers=200 samplesperbuffer=$(($1 / 100)) freq=441 \
        volume=0.5 ! "audio/x-raw,format=S16LE,rate=$1,channels=$2" ! wavenc \
        ! filesink location="$3"
}
tone 22050 1 "$work/22050-mono.wav"
tone 48000 2 "$work/48000-stereo.wav"
tone 44100 2 "$work/44100-stereo.wav"
for pair in "22050-mono 48000-stereo" "48000-stereo 22050-mono" "44100-stereo 48000-stereo" \
    "44100-stereo 44100-stereo"; do
    set -- $pair
    printf '%s -> %s: ' "$1" "$2"
    "$build/bench/engine/format_join" "$work/$1.wav" "$work/$2.wav"
done
