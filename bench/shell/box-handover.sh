#!/usr/bin/env bash
# How long a newer start takes to close a player that waits on its
# play-error box, against the same handover from a player without a box.
#
#   bench/shell/box-handover.sh [build-dir] [runs]      (default: build, 5)
#
# The time runs from the newer start until the earlier player has exited.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
player=$(realpath "$build/zel_mediaplayer")

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
command -v xdotool > /dev/null || { echo "needs xdotool" >&2; exit 1; }

now_ms() { date +%s%3N; }

handover() {  # $1 = "box" or "plain" -> milliseconds until the earlier player ended
    local home first second started
    home=$(mktemp -d)
    mkdir -p "$home/config/Zel_MediaPlayer" "$home/runtime"
    chmod 700 "$home/runtime"
    printf '[Settings]\n1stRun=No\n' > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    head -c 65536 /dev/urandom > "$home/broken.mp3"
    export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"
    if [[ $1 == box ]]; then
        "$player" "$home/broken.mp3" > /dev/null 2>&1 &
    else
        "$player" > /dev/null 2>&1 &
    fi
    first=$!
    xdotool search --sync --onlyvisible --name '^Zel_Player$' > /dev/null
    sleep 1  # the box (or the window) settles
    started=$(now_ms)
    "$player" > /dev/null 2>&1 &
    second=$!
    while kill -0 "$first" 2> /dev/null; do sleep 0.01; done
    echo $(( $(now_ms) - started ))
    wait "$first" 2> /dev/null || true
    kill -TERM "$second" 2> /dev/null || true
    wait "$second" 2> /dev/null || true
    rm -rf "$home"
}

for kind in box plain; do
    results=()
    for _ in $(seq "$runs"); do results+=("$(handover "$kind")"); done
    printf '%s\n' "${results[@]}" | sort -g | awk -v kind="$kind" '
        { ms[NR] = $1 } END { printf "%-6s runs %d  median %d ms  min %d  max %d ms\n",
                                     kind, NR, ms[int((NR + 1) / 2)], ms[1], ms[NR] }'
done
