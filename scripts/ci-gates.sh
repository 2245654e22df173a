#!/usr/bin/env bash
# Checks that need no build: the code is formatted with .clang-format, and the generated content
# (bike templates, free-ride courses) is what its generators write today.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh" clang-format python3

echo "== format =="
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp')
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "some files are not formatted: run clang-format -i on them"; exit 1
fi

echo "== generated content =="
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -r tools content "$tmp/"
for generator in tools/make_*.py; do python3 "$tmp/$generator" >/dev/null; done
if ! diff -r content "$tmp/content" >"$tmp/drift.txt"; then
  head -n 40 "$tmp/drift.txt"
  echo "content/ differs from what tools/make_*.py write: edit the generator and run it"; exit 1
fi
echo "gates ok"
