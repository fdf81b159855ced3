#!/usr/bin/env bash
# How soon balance, volume, equalizer and ReplayGain changes are heard through a
# private PulseAudio null sink (its monitor recorded), for a WAV and a FLAC.
# Usage: [KINDS=...] [FORMATS=...] sound-change.sh [BUILD_DIR] [COUNT]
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
# A WAV is decoded in buffers of 40 ms, a FLAC in buffers of about 100 ms.
for format in ${FORMATS:-wav flac}; do
    encoder=wavenc
    [ "$format" = flac ] && encoder=flacenc
    gst-launch-1.0 -q audiotestsrc num-buffers=2000 freq=1000 volume=0.5 \
        ! audio/x-raw,rate=48000,channels=2 ! "$encoder" ! filesink location="$work/tone.$format"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for format in ${FORMATS:-wav flac}; do
    for kind in ${KINDS:-balance volume eq replaygain}; do
        printf '%s, ' "$format"
        QT_QPA_PLATFORM=offscreen "$build/bench/engine/sound_change" "$kind" "$work/tone.$format" \
            "$count" | tail -1
    done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
