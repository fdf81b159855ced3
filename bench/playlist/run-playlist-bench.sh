#!/usr/bin/env bash
# The playlist's figures, all in one run:
#   1. bench_playlist: load (.zel and M3U) until painted, save, scan, memory;
#   2. the folder scan against `find DIR -type f` on the same tree (farm-bench
#      when the machine has it, else a plain loop), filter off and on;
#   3. the real player's resident memory under Xvfb, started with a playlist of
#      10 000 entries against one with no entry.
#
#   bench/playlist/run-playlist-bench.sh [build-dir]
set -euo pipefail
build=$(realpath "${1:-build}")
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== 1. load, save, scan (Google Benchmark)"
QT_QPA_PLATFORM=offscreen "$build/bench/playlist/bench_playlist" \
    --benchmark_filter='Load|Save|Scan' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
QT_QPA_PLATFORM=offscreen "$build/bench/playlist/bench_playlist" --benchmark_filter=Resident

echo "== 2. ScanDirectoryTree against find, 10 000 files in 100 folders"
tree=$work/tree
for f in $(seq 0 99); do
    d="$tree/$((f / 10))/Album $f"; mkdir -p "$d"
    for i in $(seq 0 99); do : > "$d/$i track.$([[ $((i % 2)) -eq 1 ]] && echo mp3 || echo ogg)"; done
done
driver=$build/bench/playlist/playlist_scan_driver
if command -v farm-bench > /dev/null; then
    farm-bench --vs "find '$tree' -type f" -- "'$driver' '$tree'"
    farm-bench --vs "find '$tree' -type f" -- "'$driver' '$tree' .Mp3.Wav"
else
    time (for _ in $(seq 20); do find "$tree" -type f > /dev/null; done)
    time (for _ in $(seq 20); do "$driver" "$tree" > /dev/null; done)
    time (for _ in $(seq 20); do "$driver" "$tree" .Mp3.Wav > /dev/null; done)
fi

echo "== 3. the player's resident memory with 10 000 entries"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
with open(f"{work}/big.zel", "w", newline="") as f:
    for i in range(10000):
        f.write(f"{i:05d} - Artist Name - A Song Title Of Usual Length.mp3;/music/Artist {i // 100}/Album/\r\n")
open(f"{work}/empty.zel", "w").close()
PY
rss_with() {  # $1 = playlist; prints VmRSS in KiB once the playlist is loaded and shown
    local home=$work/home; rm -rf "$home"; mkdir -p "$home/config/Zel_MediaPlayer" "$home/run"
    chmod 700 "$home/run"
    printf '[Settings]\n1stRun=No\nLastPlaylistLoaded=%s\n' "$1" > "$home/config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb \
        "$build/zel_mediaplayer" > /dev/null 2>&1 &
    local pid=$!
    until [[ -S $home/run/Zel_Player ]]; do sleep 0.05; done
    sleep 2
    awk '/VmRSS/ {print $2}' "/proc/$pid/status"
    kill -TERM "$pid"; wait "$pid" 2> /dev/null || true
}
for run in 1 2 3; do
    empty=$(rss_with "$work/empty.zel"); full=$(rss_with "$work/big.zel")
    echo "run $run: empty list ${empty} KiB, 10 000 entries ${full} KiB, difference $(( (full - empty) / 1024 )) MiB"
done
