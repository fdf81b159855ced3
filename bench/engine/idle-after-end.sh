#!/usr/bin/env bash
# What the player costs once a file has ended and it rests at the end: the
# context switches of each of its threads and its CPU time over SECONDS, and
# the sound server's streams (a playing stream must be gone or corked).
# Run by hand: bench/engine/idle-after-end.sh [BUILD_DIR] [FILE]
#   (default: build, a 3-second MP3 tone)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
seconds=10

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "${2:-}"
fi
export QT_QPA_PLATFORM=xcb

# shellcheck source=../lib/playback.sh
source "$here/../lib/playback.sh"
start_work_dir

file=${2:-}
if [[ -z "$file" ]]; then
    file=$work/tone.mp3
    gst-launch-1.0 -q audiotestsrc num-buffers=300 samplesperbuffer=441 freq=440 volume=0.5 \
        ! audio/x-raw,rate=44100,channels=2 ! audioconvert \
        ! lamemp3enc target=bitrate bitrate=128 cbr=true ! filesink location="$file" > /dev/null
fi

start_null_sink

XDG_CONFIG_HOME=$(fresh_store) "$player" "$file" > /dev/null 2>&1 &
pid=$!

# The file ends: wait until the sound server's stream is no longer playing.
playing() { pactl list sink-inputs 2> /dev/null | grep -q 'Corked: no'; }
for _ in $(seq 100); do playing && break; sleep 0.1; done
for _ in $(seq 300); do playing || break; sleep 0.1; done
sleep 2  # the player settles at the end

switches() {  # -> "thread-id name switches" per thread
    for task in /proc/"$pid"/task/*; do
        printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ < "$task/comm")" \
            "$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")"
    done
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

before=$(switches)
cpu_before=$(cpu_ticks)
sleep "$seconds"
after=$(switches)
cpu_after=$(cpu_ticks)

echo "Load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Sound server streams after the end:"
pactl list sink-inputs | grep -E 'Sink Input|Corked|application.name' || echo "  (none)"
echo "Context switches over ${seconds} s, per thread:"
join <(sort <<< "$before") <(sort <<< "$after") |
    awk '{ d = $5 - $3; total += d; printf "  %-8s %-20s %d\n", $1, $2, d }
         END { printf "  total %d\n", total }'
echo "CPU over ${seconds} s: $((cpu_after - cpu_before)) ticks of 1/$(getconf CLK_TCK) s"
