#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/ (run by
# hand when a reader's format grows; the seeds are committed). Every seed is
# made here: MP3s from GStreamer's encoder over a test tone, and crafted
# headers, tags and playlists at the edges the readers care about.
#
#   fuzz/make-seeds.sh
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mp3"
rm -rf corpus/ReadMpegInfo corpus/ReadMpegAudioLength corpus/ReadId3Tag corpus/PlaylistReaders
mkdir -p corpus/ReadMpegInfo corpus/ReadMpegAudioLength corpus/ReadId3Tag corpus/PlaylistReaders

# Real files from GStreamer's encoders: constant and variable bit rates, the
# MPEG 1 and MPEG 2 sampling rates, Xing headers, ID3 version 1 and 2 tags.
encode() {  # encode NAME CAPS ENCODER-SETTINGS MUXERS
    gst-launch-1.0 -q audiotestsrc num-buffers=10 ! "audio/x-raw,$2" ! lamemp3enc $3 ! $4 \
        ! filesink location="$work/mp3/$1.mp3"
}
tags='taginject tags="title=Seed,artist=Fuzz,album=Corpus,genre=Rock,comment=Great"'
encode cbr128 "rate=44100,channels=2" "target=bitrate cbr=true bitrate=128" \
    "xingmux ! $tags ! id3mux write-v1=true"
encode vbr44 "rate=44100,channels=2" "target=quality quality=4" "xingmux ! $tags ! id3v2mux"
encode mono22 "rate=22050,channels=1" "target=bitrate cbr=true bitrate=32" \
    "$tags ! id3mux write-v1=true write-v2=false"
encode vbr16 "rate=16000,channels=1" "target=quality quality=6" "xingmux"
encode cbr48 "rate=48000,channels=2" "target=bitrate cbr=true bitrate=320" "identity"

python3 - "$work/mp3" <<'PY'
import os, sys
out = sys.argv[1]
def put(name, data):
    open(os.path.join(out, name), "wb").write(data)
def window(at, data, size=4096):
    w = bytearray(size); w[at:at + len(data)] = data; return bytes(w[:size])
def xing(count, at=0, header=b"\xff\xfb\x90\x64"):
    w = bytearray(window(at, header)); w[at + 36:at + 40] = b"Xing"
    w[at + 45:at + 48] = count.to_bytes(3, "big"); return bytes(w[:4096])
def tag(marker=b"TAG", genre=17):
    return marker + b"Title".ljust(30, b"\0") + b"Artist".ljust(30, b" ") + b"Album".ljust(30, b"\0") \
        + b"1999" + b"Great".ljust(28, b"\0") + b"\0\x05" + bytes([genre])
put("cbr_header", b"\xff\xfb\x90\x64" + bytes(200))
put("xing_9187", xing(9187))
put("xing_57", xing(57))
put("xing_window_end", xing(9187, at=4048)[:4096])
put("header_4092nd", window(4091, b"\xff\xfb\x90\x64"))
put("header_4093rd", window(4092, b"\xff\xfb\x90\x64"))
put("mpeg2_free_format", b"\xff\xf3\x00\x00" + bytes(100))
put("reserved_frequency", b"\xff\xfb\x9c\xc3" + bytes(100))
put("false_syncs", b"\xff\xf0\xff\xf1\xff\xf8\xff\xe7\xff\xf2\x10\x40" + bytes(64))
put("tag_only", tag())
put("tag_lower_case", bytes(300) + tag(b"tag"))
put("tag_genre_255", bytes(4096) + tag(genre=255))
put("short_127", tag()[:127])
put("empty", b"")
frames = (b"\xff\xfb\x90\x64" + bytes(413)) * 3
put("id3v2_utf16_then_frames", b"ID3\x03\x00\x00\x00\x00\x07\x5e" + b"\x01\xff\xfe" * 330 + frames)
# Tags after the audio that other programs write: APEv2 with its footer, Lyrics3v2.
ape_footer = b"APETAGEX" + (2000).to_bytes(4, "little") + (64).to_bytes(4, "little") \
    + (1).to_bytes(4, "little") + bytes(12)
put("ape_footer_then_tag", frames + bytes(32) + ape_footer + tag())
put("lyrics3v2", frames + b"LYRICSBEGIN" + b"IND0000210" + b"000021LYRICS200" + tag())
PY

# The MPEG readers' input ends in two bytes that extend the file (sparse) by
# that many 64 KiB blocks: most seeds keep their length, a few reach 256 MiB+.
for f in "$work/mp3"/*; do
    name=$(basename "$f")
    for target in ReadMpegInfo ReadMpegAudioLength; do
        { cat "$f"; printf '\x00\x00'; } > "corpus/$target/$name"
    done
    cp "$f" "corpus/ReadId3Tag/$name"
done
for target in ReadMpegInfo ReadMpegAudioLength; do
    { cat "$work/mp3/xing_9187"; printf '\x10\x00'; } > "corpus/$target/xing_9187_256MiB"
    { cat "$work/mp3/cbr_header"; printf '\xff\xff'; } > "corpus/$target/cbr_4GiB"
done

# Playlists: native lines (names with ";", older folders, escaped names), M3U
# from other players (comments, relative paths, URLs), Latin-1, byte order
# marks at the start and inside names, CR-only lines.
python3 - corpus/PlaylistReaders <<'PY'
import os, sys
out = sys.argv[1]
def put(name, data):
    open(os.path.join(out, name), "wb").write(data)
put("native", b"b.mp3;/home/me/Music/\r\nA.mp3;/home/me/Music/\r\n")
put("native_semicolons", "a;b é.mp3;/Müsik;1/\r\nold.mp3;C:\\Music\\\r\n;/x/\r\nnone\r\n".encode())
put("native_latin1", b"caf\xe9.mp3;/m/\r\n\xef\xbb\xbfbom.mp3;/m/\r")
put("native_escaped", b"#Zel_Player escaped names\r\nnew\\nline.mp3;/m/\r\ncaf\\xE9.mp3;/a\\\\b/\r\n")
put("native_bom_names", b"\xef\xbb\xbf\xef\xbb\xbfbom.mp3;/m/\r\nx\xef\xbb\xbf.mp3;/m\xef\xbb\xbf/\r\n")
put("m3u_extended", b"#EXTM3U\n#EXTINF:123,Artist - Title\n01 intro.mp3\n../up/02.mp3\n"
    b"http://radio.example/live\nfile:///home/me/My%20Music/04%C3%A9.mp3\nfile://localhost/srv/5.mp3\n")
put("m3u_crlf", b"\xef\xbb\xbf/a/1.mp3\r\n/a/2.mp3\r/a/3.mp3\n\n   \n/folder/\n")
put("empty", b"")
PY
du -sh corpus
