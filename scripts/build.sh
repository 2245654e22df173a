#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1) with the given CMake options.
set -euo pipefail
dir="${1:-build}"; shift || true
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
