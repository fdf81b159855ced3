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
for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/bench/desktop/desktop_timing" 2> /dev/null
done | awk '{ v[$1] = v[$1] " " $2; print }
    END { for (k in v) { n = split(v[k], a, " "); asort(a); print "median", k, a[int((n + 1) / 2)] } }'
