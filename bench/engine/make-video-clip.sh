#!/usr/bin/env bash
# Writes a benchmark clip: AVI, MPEG-4 part 2 video of videotestsrc's colour
# bars at 30 fps with a 440 Hz MP3 tone, the size and length asked for.
# Usage: make-video-clip.sh OUTFILE WIDTH HEIGHT SECONDS [VIDEO_BITRATE]
set -euo pipefail

out=${1:?usage: make-video-clip.sh OUTFILE WIDTH HEIGHT SECONDS [VIDEO_BITRATE]}
width=${2:?} height=${3:?} seconds=${4:?} bitrate=${5:-1500000}

# shellcheck disable=SC2086  # the pipeline is split into words on purpose
gst-launch-1.0 -q \
    videotestsrc num-buffers=$((seconds * 30)) pattern=smpte \
    ! video/x-raw,width="$width",height="$height",framerate=30/1 ! videoconvert \
    ! avenc_mpeg4 bitrate="$bitrate" ! avimux name=mux ! filesink location="$out" \
    audiotestsrc num-buffers=$((seconds * 100)) samplesperbuffer=441 freq=440 volume=0.5 \
    ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=128 cbr=true ! mux. > /dev/null
