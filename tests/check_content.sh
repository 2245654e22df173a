#!/usr/bin/env bash
# The shipped content passes the checker; a copy with one broken field fails with a message
# that names the file, the object and the field.
set -euo pipefail
game="$1"
content="$2"
"$game" --check-content --content-dir "$content"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -r "$content" "$tmp/content"
cat > "$tmp/content/templates/BrokenProbe.json" <<'JSON'
{ "name": "Broken", "components": [ { "type": "Rigidbody", "mass": "heavy" } ] }
JSON
if out="$("$game" --check-content --content-dir "$tmp/content" 2>&1)"; then
  echo "a broken content copy passed the check"; exit 1
fi
for want in "templates/BrokenProbe.json" "'Broken'" "Rigidbody.mass"; do
  grep -qF -- "$want" <<<"$out" || { echo "message lacks $want: $out"; exit 1; }
done
echo "content check ok"
