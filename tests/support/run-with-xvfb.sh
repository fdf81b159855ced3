#!/usr/bin/env bash
# Runs a command with an X server of its own:
#
#   run-with-xvfb.sh SCREEN COMMAND [ARGS...]      e.g. 1280x1024x24
#
# Xvfb picks a free display itself (-displayfd) and says which once it
# answers, so tests that run at once never share one (xvfb-run -a chooses the
# number before its server starts, and two runs could choose the same).
set -euo pipefail
screen=$1
shift
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$folder/display" 2> "$folder/log" &
server=$!
trap 'kill "$server" 2> /dev/null; wait "$server" 2> /dev/null; rm -rf "$folder"' EXIT
# The number is written, with a line end, once the server takes connections.
for _ in $(seq 300); do
    [[ $(wc -l < "$folder/display") -ge 1 ]] && break
    kill -0 "$server" 2> /dev/null || { cat "$folder/log" >&2; exit 1; }
    sleep 0.1
done
number=$(head -n 1 "$folder/display")
[[ -n $number ]] || { echo "Xvfb did not say its display" >&2; exit 1; }
DISPLAY=:$number "$@"
