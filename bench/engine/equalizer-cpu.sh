#!/usr/bin/env bash
# The player's CPU while it plays an MP3 through a null sink: the equalizer
# off, on (the Rock preset), and ReplayGain off against its default (track),
# five alternating rounds of 10 s each, medians. Usage: equalizer-cpu.sh [BUILD_DIR]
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
gst-launch-1.0 -q audiotestsrc num-buffers=$((40 * 100)) samplesperbuffer=441 wave=pink-noise \
    ! audio/x-raw,rate=44100,channels=2 ! lamemp3enc target=bitrate bitrate=192 \
    ! filesink location="$work/noise.mp3" > /dev/null

# A store with these extra lines, for one run.
store() {
    local config
    config=$(fresh_store)
    printf '%s\n' "$@" >> "$config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    echo "$config"
}
run() {  # LINES...: CPU seconds over $seconds
    XDG_CONFIG_HOME=$(store "$@") "$player" "$work/noise.mp3" > /dev/null 2>&1 &
    local pid=$!
    sleep 2
    local before
    before=$(cpu_seconds "$pid")
    sleep "$seconds"
    awk -v a="$(cpu_seconds "$pid")" -v b="$before" 'BEGIN { printf "%.2f", a - b }'
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
}
off=() on=() plain=() gain=()
for _ in 1 2 3 4 5; do
    off+=("$(run EqualizerEnabled=False ReplayGainMode=Off)")
    on+=("$(run EqualizerEnabled=True 'EqualizerBands=5;4;3;1;-1;-1;1;3;4;5' EqualizerPreamp=-2 ReplayGainMode=Off)")
    gain+=("$(run EqualizerEnabled=False ReplayGainMode=Track ReplayGainFallback=-6)")
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "equalizer off: $(median "${off[@]}") s CPU in ${seconds} s (${off[*]})"
echo "equalizer on:  $(median "${on[@]}") s (${on[*]}), $(ratio "$(median "${on[@]}")" "$(median "${off[@]}")")x"
echo "ReplayGain -6 dB: $(median "${gain[@]}") s (${gain[*]}), $(ratio "$(median "${gain[@]}")" "$(median "${off[@]}")")x"
