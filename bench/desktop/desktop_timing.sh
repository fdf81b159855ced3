#!/usr/bin/env bash
# Runs the desktop dialog timing RUNS times (fresh process each) and prints
# every run and the median of each figure.
# Usage: bench/desktop/desktop_timing.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
out=$(for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/bench/desktop/desktop_timing" 2> /dev/null
done)
echo "$out"
for key in $(echo "$out" | awk '{ print $1 }' | sort -u); do
    echo "$out" | awk -v k="$key" '$1 == k { print $2 }' | sort -n |
        awk -v k="$key" '{ v[NR] = $1 } END { print "median", k, v[int((NR + 1) / 2)] }'
done
