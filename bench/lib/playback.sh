# Shared by the scripts that time a player while it plays (sourced, not run).
# The caller calls start_work_dir first and sets $seconds (how long a measure
# lasts).

# A scratch folder in $work, with the runtime folder the players and the
# sound server use; it goes away with the script (stop_work).
start_work_dir() {
    work=$(mktemp -d)
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    trap stop_work EXIT
}

# A player the script left running, the sound server and the scratch folder go.
stop_work() {
    local running
    running=$(jobs -p)
    [[ -n "$running" ]] && kill $running 2> /dev/null
    pulseaudio --kill 2> /dev/null || true
    rm -rf "$work"
}

# A real sound path on a machine without a sound card: a PulseAudio null sink.
start_null_sink() {
    if pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=nullsink norewinds=1" \
        --load=module-native-protocol-unix 2> /dev/null; then
        echo "Sound: PulseAudio null sink"
    else
        echo "Sound: no PulseAudio; the automatic sinks fall back to a fake sink"
    fi
}

# A settings store that skips the first-run notice, new for each player run.
fresh_store() {
    local config=$work/config-$RANDOM$RANDOM
    mkdir -p "$config/Zel_MediaPlayer"
    printf '[Settings]\n1stRun=No\n' > "$config/Zel_MediaPlayer/Zel_MediaPlayer.conf"
    echo "$config"
}

cpu_seconds() {  # PID -> user + system CPU seconds so far
    awk -v tick="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / tick }' "/proc/$1/stat"
}

# COMMAND... -> the CPU seconds it used over $seconds of steady playing, from
# 2 s after its start on.
measure() {
    XDG_CONFIG_HOME=$(fresh_store) "$@" > /dev/null 2>&1 &
    local pid=$!
    sleep 2
    local before used
    before=$(cpu_seconds "$pid")
    sleep "$seconds"
    used=$(awk -v a="$(cpu_seconds "$pid")" -v b="$before" 'BEGIN { printf "%.2f", a - b }')
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    echo "$used"
}

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
