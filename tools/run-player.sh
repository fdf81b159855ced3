#!/usr/bin/env bash
# Installs what is missing, builds, and starts the player (optionally with a file).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
exec build/zel_mediaplayer "$@"
