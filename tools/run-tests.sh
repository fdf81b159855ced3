#!/usr/bin/env bash
# Installs what is missing (test tools included), builds, and runs every test
# headless through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
tools/build.sh
export QT_QPA_PLATFORM=offscreen
runtime_dir=$(mktemp -d)
trap 'rm -rf "$runtime_dir"' EXIT
chmod 700 "$runtime_dir"
export XDG_RUNTIME_DIR="$runtime_dir"
cd build
# Tests that need a real X server start their own under xvfb-run.
ctest --output-on-failure -j"$(nproc)" --timeout 600
