#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player (optionally with a file).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# The player alone: the test libraries are installed only by the test command.
tools/build.sh -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCHMARKS=OFF
exec build/zel_mediaplayer "$@"
