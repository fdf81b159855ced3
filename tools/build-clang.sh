#!/usr/bin/env bash
# Builds the whole project with clang (clang 14 on Debian 12) into build-clang/,
# every warning an error: the code stays clean for a second compiler. Extra
# arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests --clang
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCHMARKS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" \
    > /dev/null
cmake --build build-clang -j"$(nproc)"
