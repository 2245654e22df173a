#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: windowed when a display exists,
# otherwise the headless autopilot demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DRF_BUILD_TESTS=OFF -DRF_BUILD_BENCH=OFF
exec "$root/build/ridgeflip" "$@"
