#!/usr/bin/env bash
# Installs what is missing (test tools included), builds, and runs every test
# headless through CTest.
#
#   tools/run-tests.sh [CTEST ARGS...]              the normal build in build/
#   tools/run-tests.sh --sanitize [CTEST ARGS...]   a separate build in build-sanitize/ with
#                                                   AddressSanitizer, UndefinedBehaviorSanitizer
#                                                   and leak detection; any report fails its test
#   tools/run-tests.sh --thread [CTEST ARGS...]     a separate build in build-thread/ with
#                                                   ThreadSanitizer, over the engine, playlist,
#                                                   shell and remote-control tests
#   tools/run-tests.sh --sanitize --clang ...       the same with clang 14 in build-sanitize-clang/,
#                                                   every warning an error
#
# CTEST ARGS narrow the run, e.g. -L unit (the tests that need no real media)
# or -R Playlist. ZEL_TEST_JOBS sets how many tests run at once (default: one
# per core; one at a time under the sanitizers, see below). ZEL_BUILD_TARGETS
# (sanitizer builds) builds only those targets, e.g. "zel_unit_tests".
set -euo pipefail
cd "$(dirname "$0")/.."
mode=normal
case "${1:-}" in
    --sanitize | --thread)
        mode=${1#--}
        shift
        ;;
esac
compiler=()
suffix=
if [[ "${1:-}" == "--clang" && $mode != normal ]]; then
    compiler=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
    suffix=-clang
    shift
    tools/install-deps.sh --tests --clang
else
    tools/install-deps.sh --tests
fi
build_dir=build
jobs=$(nproc)
selection=()
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
targets=()
for target in ${ZEL_BUILD_TARGETS:-}; do targets+=(--target "$target"); done
if [[ $mode == sanitize ]]; then
    build_dir=build-sanitize$suffix
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_SANITIZE=ON \
        -DZEL_BUILD_BENCHMARKS=OFF "${compiler[@]}" "${launcher[@]}" > /dev/null
    cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
    # Leaks are reported at exit of every test binary and every player process;
    # the suppressions name one-time allocations inside system libraries only.
    export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:fast_unwind_on_malloc=0
    export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Instrumented code runs several times slower: one test at a time keeps
    # the media tests' waits (a file must open within 5 s) meaningful.
    jobs=1
elif [[ $mode == thread ]]; then
    build_dir=build-thread$suffix
    # die_after_fork=0: the tests fork (a writer killed mid-write) and GLib
    # spawns helpers; such a child only closes descriptors and calls exec
    # or _exit, which is safe after a fork of a threaded process. QProcess's
    # children share the parent's memory until exec and bypass the run-time's
    # fork bookkeeping (tools/tsan/DirectClone.cpp, linked into every
    # executable of this build). ignore_noninstrumented_modules=1: the calls
    # Qt, GLib and GStreamer make themselves are not checked, as their own
    # locks are out of sight (see tools/tsan.supp). Set before the build: it
    # runs the instrumented icon tool.
    export TSAN_OPTIONS="die_after_fork=0:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp"
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_THREAD_SANITIZE=ON \
        -DZEL_BUILD_BENCHMARKS=OFF "${compiler[@]}" "${launcher[@]}" > /dev/null
    cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
    jobs=1
    # The subsystems whose threads meet: the engine and its graph, the
    # playlist walk, the shell around them and the remote control.
    selection=(-L 'engine|playlist|shell|mpris')
else
    tools/build.sh -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCHMARKS=ON
fi
jobs=${ZEL_TEST_JOBS:-$jobs}
export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR="$runtime_dir"
cd "$build_dir"
# Tests that need a real X server start their own under xvfb-run.
ctest --output-on-failure -j"$jobs" --timeout 900 "${selection[@]}" "$@"
