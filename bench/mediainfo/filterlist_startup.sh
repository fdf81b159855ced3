#!/usr/bin/env bash
# Times Zel_FilterList from its start until its window is mapped on the X
# display (the list is filled before the window is shown), under its own Xvfb.
# The watcher (build/bench/startup_watch) learns of the map from the X
# server's MapNotify event, so nothing polls while the tool starts; the tool
# runs exactly as a user starts it, without arguments or hooks.
#
#   bench/mediainfo/filterlist_startup.sh [BUILD_DIR] [RUNS]   (default: build, 20)
set -euo pipefail
build=${1:-build}
runs=${2:-20}
tool=$(realpath "$build/Zel_FilterList")
source "$(dirname "$0")/../lib/startup-watch.sh"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

"$watch" --rss-after 0 FilterList -- "$tool" > /dev/null  # warm the caches once
times=()
for ((i = 0; i < runs; i++)); do
    line=$("$watch" --rss-after 0 FilterList -- "$tool")
    times+=("${line%% *}")
done
printf '%s\n' "${times[@]}" | sort -g | awk -v runs="$runs" '
    function at(q,   i) { i = 1 + q * (NR - 1); return ms[int(i)] + (i - int(i)) * (ms[int(i) + 1] - ms[int(i)]) }
    { ms[NR] = $1 }
    END { printf "Zel_FilterList start to window mapped, %d runs: median %.0f ms, min %.0f, q1 %.0f, q3 %.0f, max %.0f ms\n",
                 runs, at(0.5), ms[1], at(0.25), at(0.75), ms[NR] }'
