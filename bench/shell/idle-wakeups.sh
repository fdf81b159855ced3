#!/usr/bin/env bash
# Wake-ups of the idle player: nothing playing, the main window and the docked
# playlist window shown, for 20 s. Run by hand:
#   bench/shell/idle-wakeups.sh [BUILD_DIR]     (default: build)
# Reports the context switches of every thread over the 20 s (from
# /proc/PID/task/*/status) and, where strace is installed, the poll calls of
# the main thread over another 20 s.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
player=$build/zel_mediaplayer
seconds=20

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
export QT_QPA_PLATFORM=xcb
command -v xdotool > /dev/null || { echo "xdotool is needed (tools/install-deps.sh --tests)"; exit 1; }

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/Zel_MediaPlayer"
printf '[Settings]\n1stRun=No\nDockingPlayList=True\nWinPosLeft=9000\nWinPosTop=6000\n' \
    > "$XDG_CONFIG_HOME/Zel_MediaPlayer/Zel_MediaPlayer.conf"
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2> /dev/null && wait "$pid" 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$player" > /dev/null 2>&1 &
pid=$!
main=
for _ in $(seq 100); do
    main=$(xdotool search --onlyvisible --name '^Zel_Player$' 2> /dev/null | head -1) || true
    [[ -n "$main" ]] && break
    sleep 0.2
done
[[ -n "$main" ]] || { echo "the main window did not appear"; exit 1; }
# The playlist button (the seventh picture of the row) shows the docked playlist.
xdotool mousemove --window "$main" 310 68 click 1
sleep 3
shown=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | wc -l)
echo "Windows shown by the player: $shown (main window and playlist)"
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

switches() {  # TASK_DIR -> voluntary + involuntary context switches
    awk '/ctxt_switches/ { n += $2 } END { print n }' "$1/status"
}
declare -A before
for task in /proc/"$pid"/task/*; do before[$task]=$(switches "$task"); done
sleep "$seconds"
echo "Idle for $seconds s, context switches per thread:"
for task in /proc/"$pid"/task/*; do
    name=$(cat "$task/comm")
    n=$(($(switches "$task") - ${before[$task]:-0}))
    printf '  %-20s %6d  (%s/s)\n' "$name" "$n" "$(awk -v n="$n" -v s="$seconds" 'BEGIN { printf "%.2f", n / s }')"
done

if command -v strace > /dev/null; then
    out=$work/strace.txt
    timeout -s INT "$seconds" strace -c -e trace=poll,ppoll -p "$pid" -o "$out" 2> /dev/null || true
    calls=$(awk '$NF ~ /^p?poll$/ { n += $4 } END { print n + 0 }' "$out")
    echo "Main thread poll calls over $seconds s: $calls"
fi
