#!/usr/bin/env bash
# Start-up time with something other than a regular file in the settings
# file's place, against a normal store, measured from outside under Xvfb.
#
#   bench/shell/bad-store-starts.sh [build-dir] [runs]     (default: build, 10)
#
# Kinds, run in turn so that load affects them alike: a normal store, a FIFO,
# a folder and a symbolic link to /dev/null. Each run times the start until
# the first top-level window titled "Zel_Player" maps (the main window, or the
# message saying the settings cannot be used), with build/bench/startup_watch.
set -euo pipefail
build=${1:-build}
runs=${2:-10}
source "$(dirname "$0")/../lib/startup-watch.sh"

kinds=(normal fifo folder devnull-link)

measure() {  # $1 = kind -> milliseconds to the first window
    local home store
    home=$(new_player_home)
    store=$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf
    case $1 in
        normal) printf '[Settings]\n1stRun=No\n' > "$store" ;;
        fifo) mkfifo "$store" ;;
        folder) mkdir "$store" ;;
        devnull-link) ln -s /dev/null "$store" ;;
    esac
    watch_player_in "$home" "$warm_cache" --rss-after 0 "Zel_Player" -- "$player" |
        awk '{ print $1 }'
    # Nothing but the settings folder may have changed.
    [[ $1 != devnull-link || -c /dev/null ]] || echo "/dev/null is no longer a device" >&2
    rm -rf "$home"
}

declare -A times
for _ in $(seq "$runs"); do
    for kind in "${kinds[@]}"; do times[$kind]+="$(measure "$kind") "; done
done
for kind in "${kinds[@]}"; do
    printf '%s\n' ${times[$kind]} | sort -g | awk -v kind="$kind" '
        { ms[NR] = $1 }
        END { m = (NR % 2) ? ms[(NR + 1) / 2] : (ms[NR / 2] + ms[NR / 2 + 1]) / 2;
              printf "%-13s runs %d  median %.0f ms  min %.0f  max %.0f ms\n", kind, NR, m, ms[1], ms[NR] }'
done
