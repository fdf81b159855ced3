#!/usr/bin/env bash
# Builds the libFuzzer targets of the MPEG audio header, length and ID3v1 readers and of
# the playlist readers with
# clang (address and undefined-behaviour sanitizers) and runs each of them.
#
#   tools/fuzz.sh [SECONDS]     # default 60 seconds per target
#
# Build directory: $ZEL_FUZZ_BUILD_DIR, default build-fuzz/ in the repository.
# Seeds are generated MP3 files (GStreamer) and crafted headers and tags.
# Exits non-zero when a target finds anything; the input that broke it is
# left in <build dir>/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${ZEL_FUZZ_BUILD_DIR:-$PWD/build-fuzz}
tools/install-deps.sh --fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEL_BUILD_FUZZERS=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" -j2 --target fuzz_ReadMpegInfo fuzz_ReadId3Tag fuzz_ReadMpegAudioLength \
    fuzz_PlaylistReaders fuzz_PlsPlaylist fuzz_XspfPlaylist fuzz_CueSheet

seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds/mp3" "$seeds/mpeg" "$seeds/id3" "$seeds/playlist" "$build/artifacts"

# Real files from GStreamer's encoders: constant and variable bit rates, the
# MPEG 1 and MPEG 2 sampling rates, Xing headers, ID3 version 1 and 2 tags.
encode() {  # encode NAME CAPS ENCODER-SETTINGS MUXERS
    gst-launch-1.0 -q audiotestsrc num-buffers=30 ! "audio/x-raw,$2" ! lamemp3enc $3 ! $4 \
        ! filesink location="$seeds/mp3/$1.mp3"
}
tags='taginject tags="title=Seed,artist=Fuzz,album=Corpus,genre=Rock,comment=Great"'
encode cbr128 "rate=44100,channels=2" "target=bitrate cbr=true bitrate=128" \
    "xingmux ! $tags ! id3mux write-v1=true"
encode vbr44 "rate=44100,channels=2" "target=quality quality=4" "xingmux ! $tags ! id3v2mux"
encode mono22 "rate=22050,channels=1" "target=bitrate cbr=true bitrate=32" \
    "$tags ! id3mux write-v1=true write-v2=false"
encode vbr16 "rate=16000,channels=1" "target=quality quality=6" "xingmux"
encode cbr48 "rate=48000,channels=2" "target=bitrate cbr=true bitrate=320" "identity"

# Crafted headers and tags at the edges the readers care about.
python3 - "$seeds/mp3" <<'PY'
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
PY

# The MPEG reader's input ends in two bytes that extend the file (sparse) by
# that many 64 KiB blocks: most seeds keep their length, a few reach 256 MiB+.
for f in "$seeds/mp3"/*; do
    name=$(basename "$f")
    { cat "$f"; printf '\x00\x00'; } > "$seeds/mpeg/$name"
    cp "$f" "$seeds/id3/$name"
done
{ cat "$seeds/mp3/xing_9187"; printf '\x10\x00'; } > "$seeds/mpeg/xing_9187_256MiB"
{ cat "$seeds/mp3/cbr_header"; printf '\xff\xff'; } > "$seeds/mpeg/cbr_4GiB"

# Playlists: native lines (names with ";", older folders), M3U from other
# players (comments, relative paths, URLs), Latin-1, a byte order mark, CR-only lines.
python3 - "$seeds/playlist" <<'PY'
import os, sys
out = sys.argv[1]
def put(name, data):
    open(os.path.join(out, name), "wb").write(data)
put("native", b"b.mp3;/home/me/Music/\r\nA.mp3;/home/me/Music/\r\n")
put("native_semicolons", "a;b é.mp3;/Müsik;1/\r\nold.mp3;C:\\Music\\\r\n;/x/\r\nnone\r\n".encode())
put("native_latin1", b"caf\xe9.mp3;/m/\r\n\xef\xbb\xbfbom.mp3;/m/\r")
put("m3u_extended", b"#EXTM3U\n#EXTINF:123,Artist - Title\n01 intro.mp3\n../up/02.mp3\n"
    b"http://radio.example/live\nfile:///home/me/My%20Music/04%C3%A9.mp3\nfile://localhost/srv/5.mp3\n")
put("m3u_crlf", b"\xef\xbb\xbf/a/1.mp3\r\n/a/2.mp3\r/a/3.mp3\n\n   \n/folder/\n")
put("empty", b"")
PY

# PLS, XSPF and CUE: one ordinary file of each.
mkdir -p "$seeds/pls" "$seeds/xspf" "$seeds/cue"
cat > "$seeds/pls/list.pls" <<'SEED'
[playlist]
File1=a.mp3
Title1=A
File2=file:///m/b%20c.mp3
NumberOfEntries=2
Version=2
SEED
cat > "$seeds/xspf/list.xspf" <<'SEED'
<?xml version="1.0"?><playlist xmlns="http://xspf.org/ns/0/"><trackList>
<track><location>file:///a.mp3</location></track><track><location>b/c.ogg</location></track>
</trackList></playlist>
SEED
cat > "$seeds/cue/album.cue" <<'SEED'
PERFORMER "B"
TITLE "A"
FILE "a.flac" WAVE
  TRACK 01 AUDIO
    TITLE "x"
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    INDEX 00 01:00:00
    INDEX 01 01:02:03
SEED

status=0
run() {  # run TARGET SEEDS MAX-LEN
    local corpus=$build/corpus/$1
    mkdir -p "$corpus"
    echo "== $1: ${seconds}s"
    if ! (cd "$build" && "./fuzz/$1" "$corpus" "$2" -max_total_time="$seconds" -max_len="$3" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/artifacts/$1-" 2>&1 | tail -n 25); then
        status=1
    fi
    if compgen -G "$build/artifacts/$1-*" > /dev/null; then
        echo "!! $1 found something: $build/artifacts/"
        status=1
    fi
}
rm -f "$build"/artifacts/*
run fuzz_ReadMpegInfo "$seeds/mpeg" 16384
run fuzz_ReadMpegAudioLength "$seeds/mpeg" 16384
run fuzz_ReadId3Tag "$seeds/id3" 8200
run fuzz_PlaylistReaders "$seeds/playlist" 8200
run fuzz_PlsPlaylist "$seeds/pls" 8200
run fuzz_XspfPlaylist "$seeds/xspf" 8200
run fuzz_CueSheet "$seeds/cue" 8200
[[ $status -eq 0 ]] && echo "All fuzz targets ran clean."
exit $status
