#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) and runs each from its seeds in fuzz/corpus/<target>/.
#
#   tools/fuzz.sh [-j JOBS] [SECONDS] [TARGET...]
#       SECONDS  per target, default 60
#       JOBS     targets run at once, default 1 (one core each)
#       TARGET   names from fuzz/CMakeLists.txt (e.g. PlaylistReaders); default all
#
# Build directory: $ZEL_FUZZ_BUILD_DIR, default build-fuzz/ in the repository.
# What a run learns stays in <build dir>/corpus/<target>/ for the next run;
# the committed seeds are never written. Exits non-zero when a target finds
# anything; the input that broke it is left in <build dir>/artifacts/ and
# each target's output in <build dir>/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=1
if [[ "${1:-}" == "-j" ]]; then
    jobs=$2
    shift 2
fi
seconds=${1:-60}
[[ $# -gt 0 ]] && shift
build=${ZEL_FUZZ_BUILD_DIR:-$PWD/build-fuzz}
tools/install-deps.sh --fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEL_BUILD_FUZZERS=ON -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCHMARKS=OFF > /dev/null

declare -A max_len
while read -r name len; do max_len[$name]=$len; done < "$build/fuzz/targets.txt"
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && mapfile -t targets < <(cut -d' ' -f1 "$build/fuzz/targets.txt")
for t in "${targets[@]}"; do
    [[ -n "${max_len[$t]:-}" ]] || { echo "No fuzz target $t" >&2; exit 2; }
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/artifacts" "$build/logs"
run() {  # run TARGET: exit status 0 when the target ran clean
    local t=$1 corpus=$build/corpus/$1 seeds=$PWD/fuzz/corpus/$1
    mkdir -p "$corpus" "$seeds"
    rm -f "$build/artifacts/$t-"*
    (cd "$build" && "./fuzz/fuzz_$t" "$corpus" "$seeds" -max_total_time="$seconds" \
        -max_len="${max_len[$t]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$t-") > "$build/logs/$t.log" 2>&1 || return 1
    ! compgen -G "$build/artifacts/$t-*" > /dev/null
}

declare -A pid
status=0
report() {  # report TARGET: waits for it and prints its end
    local t=$1 result=clean
    wait "${pid[$t]}" || { result="FOUND SOMETHING (see $build/artifacts/, $build/logs/$t.log)"; status=1; }
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$t.log" | tail -n 1)
    echo "== $t: ${seconds}s, ${runs:-?} executions, $result"
    [[ $result == clean ]] || tail -n 40 "$build/logs/$t.log"
}
running=()
for t in "${targets[@]}"; do
    if [[ ${#running[@]} -ge $jobs ]]; then
        report "${running[0]}"
        running=("${running[@]:1}")
    fi
    run "$t" &
    pid[$t]=$!
    running+=("$t")
done
for t in "${running[@]}"; do report "$t"; done
[[ $status -eq 0 ]] && echo "All fuzz targets ran clean."
exit $status
