#!/usr/bin/env bash
# The include check must refuse a tree in which riding includes a level header, and a folder
# that has no row in its table; and accept the same tree without them.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/level" "$tree/src/riding" "$tree/src/state"
echo '#pragma once' > "$tree/src/level/GameManager.h"
echo '#pragma once' > "$tree/src/state/SharedStatics.h"
printf '#include "state/SharedStatics.h"\n' > "$tree/src/riding/Bike.cpp"
python3 "$check" "$tree/src" || { echo "a clean tree was refused"; exit 1; }
printf '#include "level/GameManager.h"\n' >> "$tree/src/riding/Bike.cpp"
if python3 "$check" "$tree/src"; then echo "riding including level went unnoticed"; exit 1; fi
sed -i '$d' "$tree/src/riding/Bike.cpp"
mkdir -p "$tree/src/newthing"
if python3 "$check" "$tree/src"; then echo "a folder without a row went unnoticed"; exit 1; fi
echo "include check refuses both"
