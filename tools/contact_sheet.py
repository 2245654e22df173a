#!/usr/bin/env python3
"""The contact sheet of the free-ride courses: docs/courses.png, a thumbnail of every course
(content/courses/levelNN.course) with its number and name.

Each thumbnail is the game's own window under Xvfb, a few seconds into the course's autopilot
ride (content/autopilot/levelNN.txt; a course without one shows its bike at the start):

    python3 tools/contact_sheet.py [--build build] [--out docs/courses.png] [--frame 480]
                                   [--jobs 4] [--levels 1,2,3] [--keep DIR] [--content DIR]

It needs the built game and build/tools/picture_sheet, and xvfb-run. Run it again when courses
are added or changed.
"""
import argparse
import concurrent.futures
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
COURSE_FILE = re.compile(r"level(\d{2})\.course")
SCREEN = "-screen 0 1280x720x24"
ATTEMPTS = 3  # xvfb-run -a can lose a race for a display number to a parallel run


def courses(content):
    """(number, name) of every free-ride course, in order."""
    out = []
    for path in sorted((content / "courses").iterdir()):
        m = COURSE_FILE.fullmatch(path.name)
        if not m:
            continue
        name = ""
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.startswith("name:"):
                name = line.split(":", 1)[1].strip()
                break
        out.append((int(m.group(1)), name))
    return out


def screenshot(game, content, level, picture, frame, scratch):
    """Rides `level` in a window under Xvfb and writes its picture at `frame`; the error text or ''."""
    command = ["xvfb-run", "-a", "-s", SCREEN, str(game), "--level", str(level), "--screenshot", str(picture),
               "--screenshot-frame", str(frame), "--data-dir", str(scratch / f"data{level:02d}"), "--seed", "1",
               "--silent", "--content-dir", str(content)]
    script = content / "autopilot" / f"level{level:02d}.txt"
    if script.is_file():
        command[5:5] = ["--input", str(script)]
    error = ""
    for _ in range(ATTEMPTS):
        run = subprocess.run(command, capture_output=True, text=True, timeout=600)
        if run.returncode == 0 and picture.is_file():
            return ""
        error = (run.stderr or run.stdout).strip().splitlines()[-1:] or [f"exit code {run.returncode}"]
        error = error[0]
    return error


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"), help="the build folder (build)")
    parser.add_argument("--out", default=str(ROOT / "docs" / "courses.png"), help="the sheet (docs/courses.png)")
    parser.add_argument("--frame", type=int, default=480, help="frames into the ride for each picture (480)")
    parser.add_argument("--jobs", type=int, default=4, help="windows at once (4)")
    parser.add_argument("--columns", type=int, default=8, help="thumbnails per row (8)")
    parser.add_argument("--width", type=int, default=240, help="thumbnail width in pixels (240)")
    parser.add_argument("--levels", help="only these courses, e.g. 1,2,3")
    parser.add_argument("--keep", help="keep the full-size pictures in this folder")
    parser.add_argument("--content", default=str(ROOT / "content"), help="the content folder (content)")
    args = parser.parse_args()

    build = pathlib.Path(args.build)
    game, sheet_tool = build / "ridgeflip", build / "tools" / "picture_sheet"
    for tool in (game, sheet_tool):
        if not tool.is_file():
            sys.exit(f"contact_sheet: {tool} is missing; build the game first")
    content = pathlib.Path(args.content).resolve()
    chosen = courses(content)
    if args.levels:
        wanted = {int(n) for n in args.levels.split(",") if n.strip()}
        chosen = [c for c in chosen if c[0] in wanted]
    if not chosen:
        sys.exit("contact_sheet: no course files")

    with tempfile.TemporaryDirectory(prefix="rf-contact-sheet-") as tmp:
        scratch = pathlib.Path(tmp)
        pictures = pathlib.Path(args.keep) if args.keep else scratch
        pictures.mkdir(parents=True, exist_ok=True)
        jobs = {}
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for level, _ in chosen:
                picture = pictures / f"level{level:02d}.png"
                picture.unlink(missing_ok=True)
                jobs[level] = pool.submit(screenshot, game, content, level, picture, args.frame, scratch)
        failed = 0
        tiles = []
        for level, name in chosen:
            error = jobs[level].result()
            if error:
                failed += 1
                print(f"level {level}: no picture: {error}", file=sys.stderr)
            tiles += [str(pictures / f"level{level:02d}.png"), f"{level}  {name}"]
        run = subprocess.run([str(sheet_tool), args.out, str(args.columns), str(args.width)] + tiles)
        if run.returncode != 0:
            sys.exit(run.returncode)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
