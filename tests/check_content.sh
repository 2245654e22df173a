#!/usr/bin/env bash
# The shipped content passes the checker; copies with one broken file each fail with a message
# that names the file, the object or line, and the field.
set -euo pipefail
game="$1"
content="$2"
"$game" --check-content --content-dir "$content"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# expect_failure NAME WANT...: the checker refuses $tmp/content and names every WANT.
expect_failure() {
  local name="$1"; shift
  local out
  if out="$(timeout 60 "$game" --check-content --content-dir "$tmp/content" 2>&1)"; then
    echo "$name: a broken content copy passed the check"; exit 1
  fi
  for want in "$@"; do
    grep -qF -- "$want" <<<"$out" || { echo "$name: message lacks $want: $out"; exit 1; }
  done
}
fresh_copy() { rm -rf "$tmp/content"; cp -r "$content" "$tmp/content"; }

fresh_copy
cat > "$tmp/content/templates/BrokenProbe.json" <<'JSON'
{ "name": "Broken", "components": [ { "type": "Rigidbody", "mass": "heavy" } ] }
JSON
expect_failure "a broken template" "templates/BrokenProbe.json" "'Broken'" "Rigidbody.mass"

fresh_copy
sed -i 's/"rate": 24/"rate": 1e39/' "$tmp/content/particles/presets.json"
expect_failure "broken particle presets" "particles/presets.json" "'exhaust_smoke'" "'rate'"

fresh_copy
printf '0.5 press Throttle\n1 press lean_back\n' > "$tmp/content/autopilot/level01.txt"
expect_failure "an unknown button" "autopilot/level01.txt: line 2: unknown button 'lean_back'"

fresh_copy
mkfifo "$tmp/content/scenes/pipe.json"
expect_failure "a pipe" "scenes/pipe.json" "not a regular file"

fresh_copy
course="$tmp/content/courses/level01.course"
line="$(grep -n -m1 '^kicker ' "$course" | cut -d: -f1)"
sed -i "${line}s/^kicker \([0-9.]*\) .*/kicker \1 fourteen/" "$course"
expect_failure "a course shape with a word for a number" "courses/level01.course" "line $line" "'fourteen' is not a number"

fresh_copy
line="$(grep -n -m1 '^stars: ' "$course" | cut -d: -f1)"
sed -i "${line}s/^stars: .*/stars: many/" "$course"
expect_failure "a course header of the wrong kind" "courses/level01.course" "line $line" "stars" "not a whole number"

fresh_copy
echo "echo bridge 8" >> "$tmp/content/courses/race03.course"
expect_failure "an unknown course shape" "courses/race03.course" "unknown shape or place 'echo'"

fresh_copy
echo "notes" > "$tmp/content/NOTES.txt"
expect_failure "a file of no known kind" "NOTES.txt" "not a kind of content file"
echo "content check ok"
