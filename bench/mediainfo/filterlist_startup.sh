#!/usr/bin/env bash
# Times Zel_FilterList from its start until its window is shown on the X
# display (the list is filled before the window is shown). Runs under its own
# Xvfb and polls with xwininfo for the mapped window, so the tool runs exactly
# as a user starts it, without arguments or hooks.
#
#   bench/mediainfo/filterlist_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
tool=$(realpath "$build/Zel_FilterList")

display=90
while [[ -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset 2> /dev/null &
xvfb=$!
trap 'kill $xvfb 2> /dev/null || true' EXIT
for ((i = 0; i < 500; i++)); do
    DISPLAY=":$display" xwininfo -root > /dev/null 2>&1 && break
    sleep 0.01
done
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
chmod 700 "$runtime"

shown() { xwininfo -name FilterList 2> /dev/null | grep -q IsViewable; }

times=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$tool" &
    pid=$!
    waited=0
    until shown; do
        ((++waited < 5000)) || { echo "the window did not appear" >&2; exit 1; }
        sleep 0.002
    done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    times+=($(((end - start) / 1000000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "Zel_FilterList start to window shown, $runs runs (ms): ${times[*]}"
echo "median ${sorted[$((runs / 2))]} ms, min ${sorted[0]} ms, max ${sorted[$((runs - 1))]} ms"
rm -rf "$runtime"
