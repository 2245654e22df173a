"""Reads the course files content/courses/levelNN.course and raceNN.course.

A course file is a short text a designer edits: a header of `key: value` lines (the course's
name, palette, times and weather) and then the riding line, one shape or place per line, left
to right, in the words of Course in make_levels.py:

    # Gentle rolling meadows and one small jump.
    name: Meadow Run
    palette: meadow
    stars: 45
    timer: 90

    flat 14
    hill 36 1.0
    checkpoint
    sign JUMP
    kicker 6 14
    piece tnt_crate ahead=4
    finish_line

Words are separated by spaces; a text with spaces goes in double quotes. `#` starts a comment.
A `piece NAME key=value ...` line places a set piece written by a builder of course_pieces.py.
Every mistake is reported as `file:line: what is wrong`.
"""
import inspect
import os
import shlex

# Header keys and how their values read. autopilot-* keys are read by tools/record_autopilot.
HEADER = {
    "name": str,
    "palette": str,
    "stars": int,
    "timer": int,
    "night": bool,
    "rain": bool,
    "flips": int,
    "start": float,
    "y0": float,
    "autopilot-flip": None,
    "autopilot-note": None,
}
REQUIRED = ("name", "palette", "stars", "timer")


class CourseError(Exception):
    pass


def _number(token):
    try:
        return int(token)
    except ValueError:
        pass
    try:
        return float(token)
    except ValueError:
        return token


def _boolean(text):
    if text in ("yes", "true"):
        return True
    if text in ("no", "false"):
        return False
    raise ValueError("expected yes or no")


def _check_step(where, course_class, kind, args):
    """The shape must be a method of Course taking these arguments."""
    if kind.startswith("_") or kind in ("point", "curve") or not callable(getattr(course_class, kind, None)):
        raise CourseError(f"{where}: unknown shape or place '{kind}'")
    if kind == "piece":
        if not args or not isinstance(args[0], str):
            raise CourseError(f"{where}: piece needs a name")
        for a in args[1:]:
            if not (isinstance(a, str) and "=" in a):
                raise CourseError(f"{where}: piece settings are key=value, not '{a}'")
        return
    try:
        inspect.signature(getattr(course_class, kind)).bind(None, *args)
    except TypeError:
        params = list(inspect.signature(getattr(course_class, kind)).parameters)[1:]
        raise CourseError(f"{where}: {kind} takes {' '.join(params) or 'nothing'}")


def read_course(path, course_class):
    """The course description of one file: the header keys, `course` (the steps as tuples) and
    `lines` (each step's file:line, for messages)."""
    shown = os.path.relpath(path)
    desc = {"course": [], "lines": [], "file": shown, "autopilot-flip": []}
    with open(path, encoding="utf-8") as f:
        text = f.read().splitlines()
    for number, raw in enumerate(text, start=1):
        where = f"{shown}:{number}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        head, sep, value = line.partition(":")
        if sep and " " not in head.strip():
            key, value = head.strip(), value.strip()
            if key not in HEADER:
                raise CourseError(f"{where}: unknown header key '{key}'")
            if desc["course"]:
                raise CourseError(f"{where}: header key '{key}' after the riding line began")
            kind = HEADER[key]
            try:
                if key == "autopilot-flip":
                    x, direction = value.split()
                    if direction not in ("back", "front"):
                        raise ValueError("direction is back or front")
                    desc[key].append((float(x), direction))
                elif kind is None:
                    desc[key] = value
                elif kind is bool:
                    desc[key] = _boolean(value)
                else:
                    desc[key] = kind(value)
            except ValueError as e:
                raise CourseError(f"{where}: bad value for '{key}': {e}")
            continue
        try:
            words = shlex.split(line, comments=True)
        except ValueError as e:
            raise CourseError(f"{where}: {e}")
        kind, args = words[0], [_number(w) for w in words[1:]]
        if kind == "piece":
            args = words[1:]
        _check_step(where, course_class, kind, args)
        desc["course"].append(tuple([kind] + args))
        desc["lines"].append(where)
    for key in REQUIRED:
        if key not in desc:
            raise CourseError(f"{shown}: missing header key '{key}'")
    if not desc["course"]:
        raise CourseError(f"{shown}: no riding line")
    return desc


def read_courses(folder, prefix, course_class):
    """Every `<prefix>NN.course` of the folder by its number."""
    out = {}
    for name in sorted(os.listdir(folder)):
        if name.startswith(prefix) and name.endswith(".course"):
            digits = name[len(prefix):-len(".course")]
            if digits.isdigit():
                out[int(digits)] = read_course(os.path.join(folder, name), course_class)
    return out
