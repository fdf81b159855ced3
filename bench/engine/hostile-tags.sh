#!/usr/bin/env bash
# Files whose tags claim sizes that do not fit them (APE footer 0xFFFFFFFF,
# the same before an ID3v1 tag, an appended ID3v2 tag larger than the file, a
# Lyrics3 size of 999999), carried by an MP3, a WavPack file and the start of
# a Monkey's Audio file, played by the real player three ways: on the command
# line, over the remote control's OpenUri while another file plays, and as the
# middle entry of a list (the entry after it must play). Prints one line per
# case: whether the player lived through it and what played next.
# Run by hand under X and a private session bus:
#   xvfb-run -a dbus-run-session bench/engine/hostile-tags.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
seconds=10
# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"
start_work_dir
start_null_sink
command -v openbox > /dev/null && { openbox > /dev/null 2>&1 & sleep 1; }

tone() {  # SECONDS ENCODER FILE
    gst-launch-1.0 -q audiotestsrc num-buffers=$(($1 * 100)) samplesperbuffer=441 freq=441 \
        volume=0.5 ! audio/x-raw,rate=44100,channels=2 ! audioconvert ! $2 \
        ! filesink location="$3" > /dev/null
}
tone 2 wavenc "$work/first.wav"
tone 2 wavenc "$work/after.wav"
tone 2 "lamemp3enc ! id3v2mux" "$work/carrier.mp3"
tone 2 wavpackenc "$work/carrier.wv"
python3 - "$work" << 'PY'
import struct, sys
work = sys.argv[1]
def ape(size): return b'APETAGEX' + struct.pack('<IIII', 2000, size, 0, 0) + b'\0' * 8
tags = {
    'ape': ape(0xFFFFFFFF),
    'ape-id3v1': ape(0xFFFFFFFF) + b'TAG' + b' ' * 125,
    'id3v2-footer': b'3DI\x04\x00\x10\x7f\x7f\x7f\x7f',
    'lyrics3': b'LYRICSBEGIN999999LYRICS200',
}
carriers = {
    'mp3': open(f'{work}/carrier.mp3', 'rb').read(),
    'wv': open(f'{work}/carrier.wv', 'rb').read(),
    'ape': b'MAC ' + struct.pack('<I', 3990) + b'\0' * 4000,
}
for c, body in carriers.items():
    for t, tag in tags.items():
        open(f'{work}/{t}.{c}', 'wb').write(body + tag)
PY

alive() { kill -0 "$1" 2> /dev/null; }
url() { playerctl -p zel_player metadata xesam:url 2> /dev/null || true; }
stop() { kill -TERM "$1" 2> /dev/null; wait "$1" 2> /dev/null || true; }

for carrier in mp3 wv ape; do
    for tag in ape ape-id3v1 id3v2-footer lyrics3; do
        file=$work/$tag.$carrier
        XDG_CONFIG_HOME=$(fresh_store) "$player" "$file" > /dev/null 2>&1 &
        pid=$!
        sleep 3
        line="$tag.$carrier: command line $(alive $pid && echo alive || echo DEAD)"
        stop $pid

        XDG_CONFIG_HOME=$(fresh_store) "$player" "$work/first.wav" > /dev/null 2>&1 &
        pid=$!
        for _ in $(seq 50); do [[ -n "$(url)" ]] && break; sleep 0.2; done
        playerctl -p zel_player open "file://$file" > /dev/null 2>&1 || true
        sleep 2
        line+=", OpenUri $(alive $pid && echo alive || echo DEAD)"
        stop $pid

        printf '%s\n%s\n%s\n' "$work/first.wav" "$file" "$work/after.wav" > "$work/list.m3u"
        XDG_CONFIG_HOME=$(fresh_store) "$player" "$work/list.m3u" > /dev/null 2>&1 &
        pid=$!
        next=no
        for _ in $(seq 75); do
            [[ "$(url)" == *after.wav ]] && { next=yes; break; }
            alive $pid || break
            sleep 0.2
        done
        line+=", in a list $(alive $pid && echo alive || echo DEAD), next entry played: $next"
        stop $pid
        echo "$line"
    done
done
