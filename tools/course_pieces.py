"""The set pieces a course file places with `piece NAME key=value ...`.

A builder is a function registered under its name with @piece("name"). It gets the level being
built (make_levels.LevelBuilder: `surface(x)`, the palette `p`, the course `c`, the level number
`n`) and the place x along the line, plus the line's settings as keyword arguments (numbers
already read as floats), and returns the scene objects of the piece. The builders live in the
pieces_*.py modules beside this one, one module per family of pieces; each is imported below.
"""
import importlib
import os

PIECES = {}
# Scenery kinds a palette's "props" may scatter besides the tool's own: builder(level, scale,
# tint) -> the prop's parts, standing on the ground at its origin.
PROPS = {}


def piece(name):
    def register(builder):
        if name in PIECES:
            raise ValueError(f"piece '{name}' registered twice")
        PIECES[name] = builder
        return builder
    return register


def prop(name):
    def register(builder):
        if name in PROPS:
            raise ValueError(f"prop '{name}' registered twice")
        PROPS[name] = builder
        return builder
    return register


def _load_families():
    here = os.path.dirname(os.path.abspath(__file__))
    for file in sorted(os.listdir(here)):
        if file.startswith("pieces_") and file.endswith(".py"):
            importlib.import_module(file[:-len(".py")])


_load_families()
