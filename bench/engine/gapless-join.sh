#!/usr/bin/env bash
# How the player joins playlist entries that continue one another, heard
# through a PulseAudio null sink (its monitor recorded with parec):
#   1. for WAV, FLAC, Ogg Vorbis and MP3: a .zel of two 3-second files that
#      continue one 441 Hz tone; join_gap reports the longest quiet stretch,
#      the samples missing or repeated at the join and the largest step
#      between samples there (a click). MP3s come from the lame program when
#      it is installed (its LAME tag tells the encoder's delay and padding,
#      which GStreamer trims); otherwise from lamemp3enc, which writes no tag.
#   2. CPU over 10 s while a list of 2-second MP3s plays (a join every 2 s):
#      the player against gst-play-1.0 --gapless on the same files, five
#      alternating rounds, medians.
#   3. engine_driver joins: one graph through 300 joins of 1-second WAVs
#      (fake sink, as fast as it goes): resident memory after 10 and 300.
# Run by hand: bench/engine/gapless-join.sh [BUILD_DIR]   (default: build)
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

tone() {  # SECONDS ENCODER... FILE: a 441 Hz tone, 100 samples a period
    local length=$1 file=${*: -1}
    local encoder=("${@:2:$#-2}")
    gst-launch-1.0 -q audiotestsrc num-buffers=$((length * 100)) samplesperbuffer=441 freq=441 \
        volume=0.5 ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! "${encoder[@]}" \
        ! filesink location="$file" > /dev/null
}

mp3_tone() {  # SECONDS FILE
    if command -v lame > /dev/null; then
        tone "$1" wavenc "$2.wav"
        lame --quiet -b 128 "$2.wav" "$2"
    else
        tone "$1" lamemp3enc target=bitrate bitrate=128 cbr=true "$2"
    fi
}

make_pair() {  # KIND: two 3-second files in $work/KIND and a .zel naming them
    local kind=$1 folder=$work/$1
    mkdir -p "$folder"
    for part in 1 2; do
        case $kind in
            wav) tone 3 wavenc "$folder/part$part.wav" ;;
            flac) tone 3 flacenc "$folder/part$part.flac" ;;
            ogg) tone 3 audioconvert ! vorbisenc ! oggmux "$folder/part$part.ogg" ;;
            mp3) mp3_tone 3 "$folder/part$part.mp3" ;;
        esac
        printf 'part%s.%s;%s/\r\n' "$part" "$kind" "$folder"
    done > "$folder/list.zel"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
command -v lame > /dev/null && echo "MP3s by lame $(lame --version | head -1 | awk '{ print $4 }') (LAME tag)" \
    || echo "MP3s by lamemp3enc (no LAME tag: nothing to trim)"

for kind in wav flac ogg mp3; do
    make_pair "$kind"
    parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw \
        > "$work/$kind.raw" &
    recorder=$!
    XDG_CONFIG_HOME=$(fresh_store) "$player" "$work/$kind/list.zel" > /dev/null 2>&1 &
    played=$!
    sleep 9
    kill "$played" "$recorder" 2> /dev/null || true
    wait "$played" "$recorder" 2> /dev/null || true
    echo "$kind:"
    "$build/bench/engine/join_gap" "$work/$kind.raw" 132300 100 | sed 's/^/  /'
done

list=$work/mp3s/list.zel
mkdir -p "$work/mp3s"
files=()
for part in 1 2 3 4 5 6 7 8; do
    mp3_tone 2 "$work/mp3s/part$part.mp3"
    files+=("$work/mp3s/part$part.mp3")
    printf 'part%s.mp3;%s/\r\n' "$part" "$work/mp3s"
done > "$list"
ours=()
gst=()
for _ in 1 2 3 4 5; do
    ours+=("$(measure "$player" "$list")")
    gst+=("$(measure gst-play-1.0 --no-interactive --gapless "${files[@]}")")
done
o=$(median "${ours[@]}")
g=$(median "${gst[@]}")
echo "MP3 list, a join every 2 s, for ${seconds} s (median of 5): zel_mediaplayer $o s CPU" \
    "(${ours[*]}), gst-play-1.0 --gapless $g s CPU (${gst[*]}), ratio $(ratio "$o" "$g")"

for part in 1 2 3; do tone 1 wavenc "$work/join$part.wav"; done
ZEL_BENCH_AUDIO_SINK="fakesink sync=false" "$build/bench/engine/engine_driver" joins 300 \
    "$work/join1.wav" "$work/join2.wav" "$work/join3.wav"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
