#!/usr/bin/env bash
# Several players started at the same moment, as a desktop does when the user
# opens five files at once: after each trial exactly one player must remain,
# and the settings file must hold every key once.
#
#   bench/shell/simultaneous-starts.sh [build-dir] [trials] [starts]
set -euo pipefail
build=${1:-build}
trials=${2:-20}
starts=${3:-5}
player=$(realpath "$build/zel_mediaplayer")

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Zel_MediaPlayer" "$home/runtime"; chmod 700 "$home/runtime"
printf '[Settings]\n1stRun=No\n' > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime"

failures=0
for trial in $(seq "$trials"); do
    pids=()
    for _ in $(seq "$starts"); do "$player" >/dev/null 2>&1 & pids+=($!); done
    # Wait until at most one is left, then give the survivor time to prove it stays.
    for _ in $(seq 600); do
        alive=0; for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
        (( alive <= 1 )) && break
        sleep 0.1
    done
    sleep 2
    alive=(); for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive+=("$p"); done
    dupes=$(grep -o '^[A-Za-z0-9_]*=' "$XDG_CONFIG_HOME/Zel_MediaPlayer/Zel_MediaPlayer.conf" |
            sort | uniq -d | tr '\n' ' ')
    # The exit statuses of the starts that ended tell a crash from a handover.
    statuses=()
    for p in "${pids[@]}"; do
        kill -0 "$p" 2>/dev/null && continue
        status=0; wait "$p" 2>/dev/null || status=$?
        statuses+=("$status")
    done
    echo "trial $trial: ${#alive[@]} running, ended with ${statuses[*]:-none}${dupes:+, repeated keys: $dupes}"
    [[ ${#alive[@]} -eq 1 && -z "$dupes" ]] || failures=$((failures + 1))
    for p in "${alive[@]}"; do kill -TERM "$p"; done
    for p in "${alive[@]}"; do wait "$p" 2>/dev/null || true; done
done
echo "$failures of $trials trials failed"
[[ $failures -eq 0 ]]
