#!/usr/bin/env bash
# The hostile user's checks on the real player, each run in a scratch home
# under its own session bus, X server and PulseAudio null sink:
#   fifo     a .zel whose first entry is a FIFO: the window within 8 s, and
#            the player ends on one SIGTERM;
#   missing  a .zel of three missing files: ends on one SIGTERM 5 s after the start;
#   openuri  200 unplayable OpenUri calls: at most one more visible window,
#            RSS under +30 MB, and the player ends on SIGTERM;
#   burst    300 PlayPause calls sent at once to a playing player: still
#            playing, its position advancing (repeated $trials times).
#
#   bench/shell/hostile-signoff.sh [build-dir] [trials]   (default: build, 10)
#
# Run it as an ordinary user (as root some refusals cannot be seen).
set -uo pipefail
build=${1:-build}
trials=${2:-10}
player=$(realpath "$build/zel_mediaplayer")

if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${DISPLAY:-}" ]]; then
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
# shellcheck source=../lib/playback.sh
source "$(dirname "$0")/../lib/playback.sh"
start_work_dir
start_null_sink
bus_name=org.mpris.MediaPlayer2.zel_player
gst-launch-1.0 -q audiotestsrc num-buffers=2700 samplesperbuffer=1024 freq=440 volume=0.3 \
    ! audio/x-raw,rate=44100,channels=2 ! wavenc ! filesink location="$work/tone.wav"
head -c 65536 /dev/urandom > "$work/broken.mp3"

now_ms() { date +%s%3N; }
start_player() {  # ARGS... -> $pid
    XDG_CONFIG_HOME=$(fresh_store) XDG_CACHE_HOME=$work/cache "$player" "$@" > /dev/null 2>&1 &
    pid=$!
}
ends_within() {  # SECONDS -> true when $pid has ended by then
    local deadline=$(($(now_ms) + $1 * 1000))
    while kill -0 "$pid" 2> /dev/null; do
        (($(now_ms) > deadline)) && return 1
        sleep 0.05
    done
    wait "$pid" 2> /dev/null
    return 0
}
stop_player() { kill -KILL "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; }
visible_windows() { xdotool search --onlyvisible --pid "$pid" 2> /dev/null | wc -l; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
property() {  # NAME -> gdbus's answer ("(<'Playing'>,)")
    gdbus call --session --dest "$bus_name" --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" 2> /dev/null
}
call() {
    gdbus call --session --dest "$bus_name" --object-path /org/mpris/MediaPlayer2 \
        --method "org.mpris.MediaPlayer2.Player.$1" "${@:2}" > /dev/null 2>&1
}
wait_playing() {
    for _ in $(seq 100); do
        [[ $(property PlaybackStatus) == *Playing* ]] && return 0
        sleep 0.1
    done
    return 1
}
position() { property Position | grep -o '[0-9]\+' | tail -1; }
report() { printf '%-8s %-4s %s\n' "$1" "$2" "$3"; }

check_fifo() {
    mkfifo "$work/pipe.mp3"
    printf 'pipe.mp3;%s/\r\ntone.wav;%s/\r\n' "$work" "$work" > "$work/fifo.zel"
    local started=$(now_ms) shown=-1
    start_player "$work/fifo.zel"
    if timeout 8 xdotool search --sync --onlyvisible --name '^Zel_Player$' > /dev/null; then
        shown=$(($(now_ms) - started))
    fi
    kill -TERM "$pid"
    if ((shown >= 0)) && ends_within 5; then
        report fifo pass "window after $shown ms, ended on one SIGTERM"
    else
        report fifo FAIL "window after $shown ms (-1: never)"
        stop_player
    fi
}

check_missing() {
    printf 'a.mp3;%s/gone/\r\nb.mp3;%s/gone/\r\nc.mp3;%s/gone/\r\n' "$work" "$work" "$work" \
        > "$work/missing.zel"
    start_player "$work/missing.zel"
    sleep 5
    kill -TERM "$pid"
    if ends_within 5; then
        report missing pass "ended on one SIGTERM"
    else
        report missing FAIL "still running 5 s after SIGTERM"
        stop_player
    fi
}

check_openuri() {
    start_player "$work/tone.wav"
    wait_playing || { report openuri FAIL "never played"; stop_player; return; }
    sleep 1
    local windows_before rss_before windows_after rss_after
    windows_before=$(visible_windows)
    rss_before=$(rss_kb)
    for _ in $(seq "${ZEL_OPENURI_CALLS:-200}"); do call OpenUri "file://$work/broken.mp3"; done
    sleep 2
    windows_after=$(visible_windows)
    rss_after=$(rss_kb)
    kill -TERM "$pid"
    local ended=no
    ends_within 10 && ended=yes
    local grown=$(((rss_after - rss_before) / 1024))
    local verdict=FAIL
    ((windows_after <= windows_before + 1 && grown < 30)) && [[ $ended == yes ]] && verdict=pass
    report openuri "$verdict" "windows $windows_before -> $windows_after, RSS +$grown MB, ended: $ended"
    [[ $ended == yes ]] || stop_player
}

check_burst() {
    local kept=0
    for trial in $(seq "$trials"); do
        start_player "$work/tone.wav"
        if ! wait_playing; then
            stop_player
            continue
        fi
        sleep 1
        for _ in $(seq 300); do call PlayPause & done
        wait $(jobs -p | grep -vx "$pid") 2> /dev/null
        sleep 1
        local status first second
        status=$(property PlaybackStatus)
        first=$(position)
        sleep 2
        second=$(position)
        if [[ $status == *Playing* ]] && ((second > first)); then kept=$((kept + 1)); fi
        local alive=running
        kill -0 "$pid" 2> /dev/null || alive="ended (status $(wait "$pid"; echo $?))"
        echo "  trial $trial: $status, position $first -> $second, player $alive"
        stop_player
    done
    local verdict=FAIL
    ((kept == trials)) && verdict=pass
    report burst "$verdict" "kept playing in $kept of $trials trials"
}

echo "user $(id -un), load $(cut -d' ' -f1-3 /proc/loadavg)"
for check in ${ZEL_CHECKS:-fifo missing openuri burst}; do "check_$check"; done
