#!/usr/bin/env bash
# Installs what is missing (test tools included), builds, and runs every test
# headless through CTest.
#
#   tools/run-tests.sh              the normal build in build/
#   tools/run-tests.sh --sanitize   a separate build in build-sanitize/ with
#                                   AddressSanitizer, UndefinedBehaviorSanitizer
#                                   and leak detection; any report fails its test
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
build_dir=build
jobs=$(nproc)
if [[ "${1:-}" == "--sanitize" ]]; then
    build_dir=build-sanitize
    launcher=()
    command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_SANITIZE=ON \
        -DZEL_BUILD_BENCHMARKS=OFF "${launcher[@]}" > /dev/null
    cmake --build "$build_dir" -j"$(nproc)"
    # Leaks are reported at exit of every test binary and every player process;
    # the suppressions name one-time allocations inside system libraries only.
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:fast_unwind_on_malloc=0
    export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Instrumented code runs several times slower: one test at a time keeps
    # the media tests' waits (a file must open within 5 s) meaningful.
    jobs=1
else
    tools/build.sh -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCHMARKS=ON
fi
export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR="$runtime_dir"
cd "$build_dir"
# Tests that need a real X server start their own under xvfb-run.
ctest --output-on-failure -j"$jobs" --timeout 900
