#!/usr/bin/env bash
# Configures and builds the whole project into build/. Extra arguments go to
# CMake's configure step (e.g. -DZEL_BUILD_TESTS=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
# A compiler cache, where the machine has one, keeps rebuilds of several work
# trees cheap; the build is the same without it.
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" > /dev/null
cmake --build build -j"$(nproc)"
