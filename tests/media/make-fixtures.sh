#!/usr/bin/env bash
# Writes the test media into OUTDIR with GStreamer's own encoders (nothing
# binary lives in the repository). Usage: make-fixtures.sh OUTDIR [SECONDS]
# SECONDS (default 3, whole seconds) is the length of every clip.
#
# Files written (every clip SECONDS long; videos show videotestsrc's SMPTE
# colour bars at 30 frames per second with a 440 Hz tone):
#   tone.wav            PCM WAV, 44.1 kHz stereo
#   tone.mp3            MP3 128 kbit/s with a Xing header and an ID3v2 tag
#   tone-noxing.mp3     MP3 128 kbit/s, ID3v2 tag, no Xing header
#   tone.wma            WMA version 2 in ASF
#   tune.mid            Standard MIDI File (format 0, a few piano notes)
#   clip.mpg            MPEG-1 program stream (MPEG-1 video, MP2 audio), 320x240
#   clip.avi            AVI, MPEG-4 part 2 video + MP3 audio, 320x240
#   clip.divx           the same file as clip.avi
#   clip.wmv            ASF, WMV version 2 video + WMA audio, 320x240
#   clip.asf            the same file as clip.wmv
#   clip-640x480.avi    AVI, MPEG-4 part 2 video + MP3 audio, 640x480
#   clip-resize.m1v     MPEG-1 video alone, square pixels: 320x240 for the first
#                       half, then a new sequence at 480x240 (the size changes
#                       while it plays)
#   tone-half.mp3       the first half of tone.mp3's bytes: plays, but ends early
# Unplayable files:
#   empty.mp3           zero bytes
#   random.mp3          4096 pseudo-random bytes (fixed seed)
#   truncated.mp3       the first bytes of tone.mp3: its tag and a piece of the first frame
#   missing.mp3         never written: a path that does not exist
set -euo pipefail

out=${1:?usage: make-fixtures.sh OUTDIR [SECONDS]}
seconds=${2:-3}
mkdir -p "$out"
cd "$out"
rm -f missing.mp3

# An encoder that crashes now and then (the MPEG-1 multiplexer does on a loaded
# machine) gets two more tries; without gst-launch's fault handler a crash
# ends the run instead of leaving it spinning.
launch() {
    local try
    for try in 1 2 3; do
        gst-launch-1.0 -q --no-fault "$@" > /dev/null && return 0
        echo "make-fixtures: gst-launch failed (try $try)" >&2
    done
    return 1
}

# Exact lengths: audio in buffers of 441 samples at 44.1 kHz (100 per second),
# video in frames at 30 per second.
audio_buffers=$((seconds * 100))
video_frames=$((seconds * 30))
tone="audiotestsrc num-buffers=$audio_buffers samplesperbuffer=441 freq=440 volume=0.5
      ! audio/x-raw,rate=44100,channels=2 ! audioconvert"
bars() {  # WIDTH HEIGHT
    echo "videotestsrc num-buffers=$video_frames pattern=smpte
          ! video/x-raw,width=$1,height=$2,framerate=30/1 ! videoconvert"
}

# shellcheck disable=SC2086  # the pipeline descriptions are split on purpose
{
launch $tone ! wavenc ! filesink location=tone.wav
launch $tone ! lamemp3enc target=bitrate bitrate=128 cbr=true ! xingmux ! id3v2mux \
    ! filesink location=tone.mp3
launch $tone ! lamemp3enc target=bitrate bitrate=128 cbr=true ! id3v2mux \
    ! filesink location=tone-noxing.mp3
launch $tone ! avenc_wmav2 bitrate=128000 ! asfmux ! filesink location=tone.wma

launch $(bars 320 240) ! mpeg2enc format=0 ! mplex name=mux format=0 ! filesink location=clip.mpg \
    $tone ! avenc_mp2 bitrate=192000 ! mux.
launch $(bars 320 240) ! avenc_mpeg4 bitrate=800000 ! avimux name=mux ! filesink location=clip.avi \
    $tone ! lamemp3enc target=bitrate bitrate=128 cbr=true ! mux.
launch $(bars 640 480) ! avenc_mpeg4 bitrate=1500000 ! avimux name=mux \
    ! filesink location=clip-640x480.avi \
    $tone ! lamemp3enc target=bitrate bitrate=128 cbr=true ! mux.
# The video encoder stamps its frames from 1000 hours on and asfmux takes the
# stamps as they come: the sound starts at the same offset, or the demuxer
# drops every video frame.
launch $(bars 320 240) ! avenc_wmv2 bitrate=800000 ! asfmux name=mux ! filesink location=clip.wmv \
    ${tone/audiotestsrc/audiotestsrc timestamp-offset=3600000000000000} ! avenc_wmav2 bitrate=128000 \
    ! mux.
}
# Two elementary streams one after the other make one stream whose second
# sequence header brings the new size.
half_frames=$((video_frames / 2))
for size in 320x240 480x240; do
    launch videotestsrc num-buffers=$half_frames pattern=smpte \
        ! "video/x-raw,width=${size%x*},height=${size#*x},framerate=30/1" ! videoconvert \
        ! mpeg2enc format=0 ! filesink location="resize-$size.m1v"
done
cat resize-320x240.m1v resize-480x240.m1v > clip-resize.m1v
rm resize-320x240.m1v resize-480x240.m1v
cp clip.avi clip.divx
cp clip.wmv clip.asf

# A format 0 Standard MIDI File: 480 ticks per quarter note at 120 beats per
# minute (960 ticks per second); one note per half second, the last note-off
# and the end of the track at exactly SECONDS.
bytes() { printf '%b' "$@"; }
hex16() { printf '\\x%02x\\x%02x' $(($1 >> 8 & 255)) $(($1 & 255)); }
hex32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) \
    $(($1 >> 8 & 255)) $(($1 & 255)); }
varlen() {  # MIDI variable-length quantity, up to 21 bits
    local v=$1
    if ((v >= 16384)); then
        printf '\\x%02x\\x%02x\\x%02x' $((v >> 14 & 127 | 128)) $((v >> 7 & 127 | 128)) $((v & 127))
    elif ((v >= 128)); then
        printf '\\x%02x\\x%02x' $((v >> 7 & 127 | 128)) $((v & 127))
    else
        printf '\\x%02x' "$v"
    fi
}
track='\x00\xff\x51\x03\x07\xa1\x20'   # tempo: 500000 microseconds per quarter note
track+='\x00\xc0\x00'                  # program change: acoustic grand piano
notes=(60 64 67 72 67 64)
for ((i = 0; i < seconds * 2; i++)); do
    note=$(printf '\\x%02x' "${notes[i % ${#notes[@]}]}")
    track+="\\x00\\x90${note}\\x64$(varlen 480)\\x80${note}\\x40"
done
track+='\x00\xff\x2f\x00'             # end of track
track_length=$(bytes "$track" | wc -c)
{
    bytes 'MThd' "$(hex32 6)" "$(hex16 0)" "$(hex16 1)" "$(hex16 480)"
    bytes 'MTrk' "$(hex32 "$track_length")" "$track"
} > tune.mid

# Unplayable files.
: > empty.mp3
RANDOM=4242
random=''
for ((i = 0; i < 4096; i++)); do random+=$(printf '\\x%02x' $((RANDOM & 255))); done
bytes "$random" > random.mp3
id3_size=$(( ($(od -An -tu1 -j6 -N1 tone.mp3) << 21) | ($(od -An -tu1 -j7 -N1 tone.mp3) << 14) \
    | ($(od -An -tu1 -j8 -N1 tone.mp3) << 7) | $(od -An -tu1 -j9 -N1 tone.mp3) ))
head -c $((10 + id3_size + 200)) tone.mp3 > truncated.mp3
head -c $(($(wc -c < tone.mp3) / 2)) tone.mp3 > tone-half.mp3
