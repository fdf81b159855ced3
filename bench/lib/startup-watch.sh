# Shared by the scripts that time a program's start under Xvfb with
# build/bench/startup_watch (sourced, not run). The caller sets $build (the
# build folder) and sources this at its top level: without a display it runs
# the calling script again, with the same arguments, under an Xvfb of its own.
# Sets $watch (the watcher), $player (the player in $build) and $warm_cache.

watch=$(realpath "$build/bench/startup_watch")
[[ -x "$watch" ]] || { echo "no $watch: build the benches (needs libxcb1-dev)" >&2; exit 1; }
player=$(realpath "$build/zel_mediaplayer")

if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
# The user's cache folder: GStreamer's plugin registry is already made there.
warm_cache=${XDG_CACHE_HOME:-$HOME/.cache}

# A home of the player's own for one run: -> its folder, with config/
# (the settings folder Zel_MediaPlayer/ in it, the store empty), a private
# runtime/, data/ (no kept playlist) and cache/. The caller removes it.
new_player_home() {
    local home
    home=$(mktemp -d)
    mkdir -p "$home/config/Zel_MediaPlayer" "$home/runtime" "$home/data" "$home/cache"
    chmod 700 "$home/runtime"
    echo "$home"
}

# HOME CACHE WATCHER-ARGUMENTS...: the watcher on the player's start with the
# settings, runtime and data folders of HOME and the cache folder CACHE ->
# what the watcher prints ("ms rss_kb [first_answer_ms longest_wait_ms]").
watch_player_in() {
    local home=$1 cache=$2
    shift 2
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$cache" "$watch" "$@"
}

# FOLDER COUNT...: a 5-second WAV (FOLDER/music/t000000.wav) and for each
# COUNT an M3U FOLDER/listCOUNT.m3u of COUNT entries (at least one), each a
# symbolic link to that WAV with its own name.
make_tone_lists() {
    local folder=$1
    shift
    mkdir -p "$folder/music"
    gst-launch-1.0 -q audiotestsrc num-buffers=500 samplesperbuffer=441 freq=441 volume=0.3 \
        ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc \
        ! filesink location="$folder/music/t000000.wav" > /dev/null
    python3 - "$folder" "$@" << 'PY'
import os, sys
folder, counts = sys.argv[1], [int(n) for n in sys.argv[2:]]
for i in range(1, max(counts + [1])):
    os.symlink(f"{folder}/music/t000000.wav", f"{folder}/music/t{i:06d}.wav")
for n in counts:
    with open(f"{folder}/list{n}.m3u", "w") as f:
        f.write("#EXTM3U\n")
        for i in range(max(n, 1)):
            f.write(f"#EXTINF:5,Artist {i} - Title {i}\n{folder}/music/t{i:06d}.wav\n")
PY
}
