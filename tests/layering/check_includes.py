#!/usr/bin/env python3
"""Fails when a folder of src/ includes a folder it may not.

A subsystem builds only on the folders below it; the engine (platform) includes no game
folder. When code needs something from above, it inverts the dependency (an interface, a
callback or a struct the upper folder fills) instead of adding an edge here.

Usage: check_includes.py SRC_DIR   (exit 0 when every include follows the table)
"""
import os
import re
import sys

# Folder -> the other folders its files may include ("*": any).
ALLOWED = {
    "platform": set(),
    "state": {"platform"},
    "riding": {"state", "platform"},
    "camera": {"state", "platform"},
    "ads": {"state", "platform"},
    "ai": {"riding", "state", "platform"},
    "garage": {"camera", "ads", "state", "platform"},
    "level": {"riding", "camera", "ai", "ads", "state", "platform"},
    "scripting": {"level", "riding", "camera", "ai", "state", "platform"},
    "menu": {"garage", "ads", "state", "platform"},
    "ghost": {"level", "riding", "camera", "state", "platform"},
    "game": {"*"},
    "app": {"*"},
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")


def violations(src):
    found = []
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for folder in folders:
        if folder not in ALLOWED:
            found.append(f"src/{folder}/: a folder without a row in the table of allowed includes")
            continue
        allowed = ALLOWED[folder]
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    target = match.group(1)
                    top = target.split("/", 1)[0]
                    # Only includes that name a file under src/ by its folder count; a path
                    # relative to the including file (e.g. "sim/BulletCore.h") does not.
                    if "/" not in target or top not in folders or not os.path.isfile(os.path.join(src, target)):
                        continue
                    if top == folder or "*" in allowed or top in allowed:
                        continue
                    line = text.count("\n", 0, match.start()) + 1
                    rel = os.path.relpath(path, os.path.dirname(src))
                    found.append(f"{rel}:{line}: {folder} includes {target} ({folder} may include: "
                                 f"{', '.join(sorted(allowed)) or 'no game folder'})")
    return found


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print(__doc__)
        return 2
    found = violations(os.path.abspath(sys.argv[1]))
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} include(s) against the folder layering")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
