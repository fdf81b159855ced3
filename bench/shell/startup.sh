#!/usr/bin/env bash
# Start-up time and memory of the player, measured from outside under Xvfb.
#
#   bench/shell/startup.sh [build-dir] [runs]
#
# For each run: a fresh settings store, the player started with no file, and the
# time from the process start until a window captioned "Zel_Player" is mapped
# (polled with xwininfo every few milliseconds). Two kinds of run:
#   empty store  - the first-run message box is the first window; it is timed to
#                  that box (the main window follows once it is answered);
#   after first  - 1stRun already "No": timed to the main window itself.
# Resident memory (VmRSS) is read from /proc 2 s after the window appeared.
set -euo pipefail
build=${1:-build}
runs=${2:-15}
player=$(realpath "$build/zel_mediaplayer")

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

measure() {  # $1 = store contents ("" for empty), $2 = window name to wait for
    local home; home=$(mktemp -d)
    mkdir -p "$home/config/Zel_MediaPlayer" "$home/runtime"; chmod 700 "$home/runtime"
    [[ -n "$1" ]] && printf '%b' "$1" > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    local start end pid
    start=$(date +%s%N)
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" "$player" >/dev/null 2>&1 &
    pid=$!
    until xwininfo -root -tree 2>/dev/null | grep -q "\"$2\""; do sleep 0.002; done
    end=$(date +%s%N)
    sleep 2
    local rss; rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "$(( (end - start) / 1000000 )) $rss"
}

report() {  # $1 = label, then "ms rss" lines on stdin
    sort -n | awk -v label="$1" '{ ms[NR] = $1; rss[NR] = $2 }
        END { m = (NR % 2) ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2;
              max = 0; for (i = 1; i <= NR; i++) if (rss[i] > max) max = rss[i];
              printf "%-12s runs %d  median %.0f ms  min %d ms  max %d ms  VmRSS max %.1f MB\n",
                     label, NR, m, ms[1], ms[NR], max / 1024 }'
}

measure "[Settings]\n1stRun=No\n" "Zel_Player" >/dev/null  # warm the caches once
for _ in $(seq "$runs"); do measure "" "Zel_Player"; done | report "empty store"
for _ in $(seq "$runs"); do measure "[Settings]\n1stRun=No\n" "Zel_Player"; done | report "after first"
