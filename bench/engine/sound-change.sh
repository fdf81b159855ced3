#!/usr/bin/env bash
# How soon balance and volume changes are heard through a private PulseAudio
# null sink (its monitor recorded). Usage: sound-change.sh [BUILD_DIR] [COUNT]
set -euo pipefail
build=$(realpath "${1:-build}")
count=${2:-10}
work=$(mktemp -d)
trap 'XDG_RUNTIME_DIR=$work/run pulseaudio --kill 2> /dev/null || true; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
unset PULSE_SERVER
pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
    --load="module-null-sink sink_name=nullsink norewinds=1" --load=module-native-protocol-unix
for _ in $(seq 50); do [ -S "$work/run/pulse/native" ] && break; sleep 0.1; done
gst-launch-1.0 -q audiotestsrc num-buffers=2000 freq=1000 volume=0.5 \
    ! audio/x-raw,rate=48000,channels=2 ! wavenc ! filesink location="$work/tone.wav"
for kind in ${KINDS:-balance volume}; do
    QT_QPA_PLATFORM=offscreen "$build/bench/engine/sound_change" "$kind" "$work/tone.wav" "$count" \
        | tail -1
done
