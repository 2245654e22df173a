#!/usr/bin/env python3
"""Writes content/templates/Showroom.json: the bike garage behind the main menu's panels.

Run from the repository root after changing the layout:

    python3 tools/make_showroom.py

The menu scene places the template at the world origin, unturned, as
{"name": "Garage", "template": "Showroom"}; the menu logic binds these paths:

    Camera            the menu's camera (tag MainCamera): garagecamer (off at start),
                      SmoothFollow_BikeCustom (off) and the idle sway animator (on)
    Stands/Target     the turntable's centre, the point the orbit circles
    Stands/Stand0..7  one stand per bike, all on the turntable, each with its display model
                      as child "Model" (only one stand is shown at a time)

The camera's home view (where the garage logic puts it when the garage is left) is fixed by
the game: position HOME_POSITION, angles HOME_ANGLES. The turntable sits on that view's
forward ray, ORBIT_DISTANCE in front of the camera, so the home view and the orbit (which
starts at yaw -44.281, pitch 15.505) both frame the bike. The room is laid out in its own
frame: origin on the floor under the turntable's centre, +z straight away from the home view,
+x to its right.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_bikes import modification_fields  # noqa: E402  (bike 0's parts, as in the levels)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates", "Showroom.json")

HOME_POSITION = (12.45419, 9.569578, 1.407037)
HOME_ANGLES = (15.505, -46.514, 0.0)
ORBIT_DISTANCE = 3.6   # camera to turntable centre: bike and rider take a third of the width, under three fifths of the height
TARGET_HEIGHT = 0.9    # the orbit's centre above the deck: the middle of bike and rider
DECK_HEIGHT = 0.3      # the turntable's top above the floor: high enough that the lowest orbit
                       # (pitch -20) stays above the floor
BIKE_YAW = 15.0        # the bike's heading in the room frame: front to the right, turned toward the camera
FIELD_OF_VIEW = 50.0
BIKE_COUNT = 8

ROOM_HALF_WIDTH = 7.0   # x
ROOM_BACK = 7.0         # z of the back wall
ROOM_FRONT = -5.5       # z of the wall behind the home view
ROOM_HEIGHT = 4.6


def r(v, digits=4):
    return round(v, digits)


def vec(*v):
    return [r(x) for x in v]


def forward(pitch, yaw):
    """Where a camera with these angles looks (y up, +z forward at yaw 0)."""
    p, y = math.radians(pitch), math.radians(yaw)
    return (math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p))


ROOM_YAW = HOME_ANGLES[1]
_f = forward(HOME_ANGLES[0], HOME_ANGLES[1])
TARGET = tuple(HOME_POSITION[i] + ORBIT_DISTANCE * _f[i] for i in range(3))
FLOOR_Y = TARGET[1] - TARGET_HEIGHT - DECK_HEIGHT
ROOM_ORIGIN = (TARGET[0], FLOOR_Y, TARGET[2])


# ---- materials ----

def mat(color, texture=None, tiling=None, emission=None, shading=None):
    m = {"color": color}
    if shading:
        m["shading"] = shading
    if texture:
        m["texture"] = texture
    if tiling:
        m["tiling"] = tiling
    if emission:
        m["emission"] = emission
    return m


CONCRETE = mat("#FFFFFF", {"kind": "noise", "cells": 24, "seed": 11, "colors": ["#3B3E44", "#4C5058"]}, [3, 3])
FLOOR_TILES = mat("#FFFFFF", {"kind": "checker", "cells": 2, "colors": ["#3A3D43", "#34373C"]}, [7, 6])
WALL_PANELS = mat("#FFFFFF", {"kind": "stripes", "count": 24, "vertical": True, "colors": ["#5E636B", "#545860"]}, [2, 1])
WAINSCOT = mat("#7A2A24")
CEILING = mat("#34363C")
STEEL = mat("#8A9099")
DARK_STEEL = mat("#3A3E45")
DECK = mat("#FFFFFF", {"kind": "noise", "cells": 32, "seed": 5, "colors": ["#4A4E56", "#565B64"]})
GLOW_ORANGE = mat("#FF6A10", emission="#7A2C00")
GLOW_WHITE = mat("#FFF4DE", emission="#FFF0D0")
HAZARD = mat("#FFFFFF", {"kind": "stripes", "count": 16, "vertical": True, "colors": ["#F2C230", "#1E1E1E"]}, [6, 1])
RUBBER = mat("#FFFFFF", {"kind": "tread", "width": 64, "height": 256})
RUBBER_TOP = mat("#1C1C1E")
HUB = mat("#0E0E10")
PEGBOARD = mat("#FFFFFF", {"kind": "checker", "cells": 48, "colors": ["#B48E58", "#8C6A3C"]})
WOOD = mat("#FFFFFF", {"kind": "stripes", "count": 12, "colors": ["#8A5A32", "#7A4E2A"]})
TOOLBOX_RED = mat("#FFFFFF", {"kind": "stripes", "count": 5, "colors": ["#C8302A", "#8E1E1A"]})
CHROME = mat("#C9CED6")
HANDLE_COLORS = ["#D23C2D", "#F2C230", "#2F7FD2", "#3DA33A"]
BARREL_BLUE = mat("#FFFFFF", {"kind": "stripes", "count": 3, "colors": ["#2C5FA8", "#1F4680"]})
BARREL_RED = mat("#FFFFFF", {"kind": "stripes", "count": 3, "colors": ["#B8322A", "#8A241E"]})
CRATE = mat("#FFFFFF", {"kind": "stripes", "count": 6, "colors": ["#A87A46", "#94683A"]})
ROLLER = mat("#FFFFFF", {"kind": "stripes", "count": 22, "colors": ["#9AA0A8", "#7E848C"]})
HAZARD_POST = mat("#FFFFFF", {"kind": "stripes", "count": 10, "colors": ["#F2C230", "#1E1E1E"]})
CHEQUERED = mat("#FFFFFF", {"kind": "checker", "cells": 8, "colors": ["#F4F4F4", "#141414"]})
POSTER_A = mat("#FFFFFF", {"kind": "plate", "text": "MX", "width": 128, "height": 176, "colors": ["#D23C2D", "#FFFFFF"]})
POSTER_B = mat("#FFFFFF", {"kind": "plate", "text": "TRIAL", "width": 128, "height": 176,
                           "colors": ["#2F7FD2", "#F2C230"]})
GOLD = mat("#E8B630", emission="#2A1E00")
SILVER = mat("#C8CCD2")
SHADOW = mat("#00000070", shading="transparent")


# ---- shapes ----

def part(name, mesh, material, position, rotation=None, scale=None, children=None):
    o = {"name": name, "position": vec(*position)}
    if rotation:
        o["rotation"] = vec(*rotation)
    if scale:
        o["scale"] = vec(*scale)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "material": material}]
    if children:
        o["children"] = children
    return o


def box(name, size, material, position, rotation=None):
    return part(name, {"kind": "box", "size": vec(*size)}, material, position, rotation)


def cylinder(name, radius, height, material, position, rotation=None, segments=24, scale=None):
    mesh = {"kind": "cylinder", "radius": r(radius), "height": r(height), "segments": segments}
    return part(name, mesh, material, position, rotation, scale)


def group(name, children, position=(0, 0, 0), rotation=None):
    o = {"name": name, "position": vec(*position)}
    if rotation:
        o["rotation"] = vec(*rotation)
    o["children"] = children
    return o


# ---- the room ----

def shell():
    width = 2 * ROOM_HALF_WIDTH
    depth = ROOM_BACK - ROOM_FRONT
    mid_z = (ROOM_BACK + ROOM_FRONT) / 2
    h = ROOM_HEIGHT
    return group("Shell", [
        part("Floor", {"kind": "plane", "size": vec(width, depth)}, FLOOR_TILES, (0, 0, mid_z)),
        box("BackWall", (width, h, 0.2), WALL_PANELS, (0, h / 2, ROOM_BACK + 0.1)),
        box("FrontWall", (width, h, 0.2), WALL_PANELS, (0, h / 2, ROOM_FRONT - 0.1)),
        box("LeftWall", (0.2, h, depth), WALL_PANELS, (-ROOM_HALF_WIDTH - 0.1, h / 2, mid_z)),
        box("RightWall", (0.2, h, depth), WALL_PANELS, (ROOM_HALF_WIDTH + 0.1, h / 2, mid_z)),
        box("BackWainscot", (width, 0.9, 0.06), WAINSCOT, (0, 0.45, ROOM_BACK - 0.03)),
        box("LeftWainscot", (0.06, 0.9, depth), WAINSCOT, (-ROOM_HALF_WIDTH + 0.03, 0.45, mid_z)),
        box("RightWainscot", (0.06, 0.9, depth), WAINSCOT, (ROOM_HALF_WIDTH - 0.03, 0.45, mid_z)),
        box("FrontWainscot", (width, 0.9, 0.06), WAINSCOT, (0, 0.45, ROOM_FRONT + 0.03)),
        box("Ceiling", (width, 0.2, depth), CEILING, (0, h + 0.1, mid_z)),
        box("HazardStripe", (width - 0.4, 0.01, 0.18), HAZARD, (0, 0.005, ROOM_BACK - 0.9)),
        box("LightStripLeft", (0.25, 0.05, depth - 2), GLOW_WHITE, (-3.5, h - 0.03, mid_z)),
        box("LightStripRight", (0.25, 0.05, depth - 2), GLOW_WHITE, (3.5, h - 0.03, mid_z)),
    ])


def turntable():
    bike_rotation = (0, BIKE_YAW, 0)
    return group("Turntable", [
        cylinder("Base", 1.38, DECK_HEIGHT - 0.06, DARK_STEEL, (0, (DECK_HEIGHT - 0.06) / 2, 0), segments=48),
        cylinder("GlowRing", 1.42, 0.03, GLOW_ORANGE, (0, DECK_HEIGHT - 0.045, 0), segments=48),
        cylinder("Deck", 1.32, 0.06, DECK, (0, DECK_HEIGHT - 0.03, 0), segments=48),
        cylinder("Step", 1.6, 0.04, STEEL, (0, 0.02, 0), segments=48),
        # No shadows in the renderer: a soft dark patch grounds the bike.
        cylinder("ContactShadow", 1.0, 0.004, SHADOW, (0, DECK_HEIGHT + 0.003, 0), bike_rotation, 32,
                 scale=(1.15, 1, 0.42)),
    ])


def tyre_stack(name, position, count, yaw=0):
    tyres = []
    for i in range(count):
        tyres.append(cylinder(f"Tyre{i}", 0.34, 0.23, RUBBER, (0, 0.115 + i * 0.235, 0), (0, yaw + i * 17, 0)))
    top = 0.115 + (count - 1) * 0.235 + 0.116
    tyres.append(cylinder("Hole", 0.19, 0.004, HUB, (0, top, 0)))
    return group(name, tyres, position)


def tool_wall():
    z = ROOM_BACK - 0.05
    parts = [
        box("Pegboard", (3.4, 1.5, 0.04), PEGBOARD, (0, 1.85, z - 0.02)),
        box("Frame", (3.5, 0.06, 0.06), STEEL, (0, 2.62, z - 0.04)),
    ]
    # Spanners by size, a hammer and screwdrivers hanging on the board.
    for i in range(6):
        length = 0.22 + 0.04 * i
        parts.append(box(f"Spanner{i}", (0.035, length, 0.015), CHROME, (-1.45 + 0.11 * i, 2.2 - length / 2, z - 0.06)))
    parts.append(box("HammerHandle", (0.04, 0.34, 0.03), WOOD, (-0.55, 2.05, z - 0.06)))
    parts.append(box("HammerHead", (0.16, 0.05, 0.05), DARK_STEEL, (-0.55, 2.23, z - 0.07)))
    for i, color in enumerate(HANDLE_COLORS):
        x = -0.15 + 0.12 * i
        parts.append(cylinder(f"Screwdriver{i}", 0.018, 0.12, mat(color), (x, 2.22, z - 0.06)))
        parts.append(cylinder(f"Shaft{i}", 0.006, 0.16, CHROME, (x, 2.08, z - 0.06)))
    parts.append(cylinder("WireCoil", 0.16, 0.05, mat("#2E2E30"), (0.75, 2.05, z - 0.06), (90, 0, 0)))
    parts.append(cylinder("TapeRoll", 0.07, 0.05, mat("#F2C230"), (1.15, 1.55, z - 0.06), (90, 0, 0)))
    # The bench under the board and the tool chest beside it.
    parts += [
        box("BenchTop", (2.4, 0.07, 0.7), WOOD, (-0.3, 0.92, z - 0.4)),
        box("BenchLegL", (0.07, 0.88, 0.6), DARK_STEEL, (-1.42, 0.44, z - 0.4)),
        box("BenchLegR", (0.07, 0.88, 0.6), DARK_STEEL, (0.82, 0.44, z - 0.4)),
        box("BenchShelf", (2.2, 0.04, 0.55), DARK_STEEL, (-0.3, 0.25, z - 0.4)),
        box("Vice", (0.16, 0.14, 0.22), mat("#2F5AA8"), (-1.15, 1.02, z - 0.35)),
        box("Toolbox", (0.45, 0.18, 0.22), mat("#C8302A"), (0.35, 1.045, z - 0.45)),
        box("ToolChest", (0.95, 1.05, 0.55), TOOLBOX_RED, (1.55, 0.525, z - 0.35)),
        box("ChestTop", (0.97, 0.04, 0.57), DARK_STEEL, (1.55, 1.07, z - 0.35)),
    ]
    return group("ToolWall", parts, (3.2, 0, 0))


def barrels():
    return group("Barrels", [
        cylinder("Barrel0", 0.3, 0.9, BARREL_BLUE, (0, 0.45, 0)),
        cylinder("Barrel1", 0.3, 0.9, BARREL_RED, (0.64, 0.45, 0.15)),
        cylinder("Barrel2", 0.3, 0.9, BARREL_BLUE, (0.3, 0.45, -0.52)),
        cylinder("Lid1", 0.27, 0.012, DARK_STEEL, (0.64, 0.906, 0.15)),
    ], (ROOM_HALF_WIDTH - 0.7, 0, 2.6))


def crates():
    return group("Crates", [
        box("Crate0", (0.8, 0.8, 0.8), CRATE, (0, 0.4, 0), (0, 8, 0)),
        box("Crate1", (0.8, 0.8, 0.8), CRATE, (0.9, 0.4, 0.1), (0, -5, 0)),
        box("Crate2", (0.7, 0.7, 0.7), CRATE, (0.45, 1.15, 0.05), (0, 20, 0)),
    ], (-ROOM_HALF_WIDTH + 0.7, 0, -1.5))


def ramp():
    # A wooden loading ramp leaning against the left wall.
    return group("Ramp", [
        box("Board", (0.9, 0.05, 2.2), WOOD, (0, 0.55, 0), (-28, 0, 0)),
    ], (-ROOM_HALF_WIDTH + 0.8, 0, 1.8), (0, 90, 0))


def extinguisher():
    return group("Extinguisher", [
        cylinder("Bottle", 0.09, 0.5, mat("#D0281F"), (0, 0.25, 0)),
        cylinder("Valve", 0.03, 0.08, DARK_STEEL, (0, 0.54, 0)),
    ], (-2.2, 0, ROOM_BACK - 0.2))


def roller_door():
    # The way out, on the wall behind the home view.
    z = ROOM_FRONT + 0.05
    return group("RollerDoor", [
        box("Door", (4.2, 3.3, 0.08), ROLLER, (0, 1.65, z + 0.04)),
        box("Header", (4.6, 0.35, 0.3), DARK_STEEL, (0, 3.45, z + 0.15)),
        box("PostLeft", (0.2, 3.3, 0.2), HAZARD_POST, (-2.2, 1.65, z + 0.1)),
        box("PostRight", (0.2, 3.3, 0.2), HAZARD_POST, (2.2, 1.65, z + 0.1)),
        box("Handle", (0.5, 0.05, 0.06), CHROME, (0, 0.35, z + 0.1)),
    ])


def parts_shelf():
    z = ROOM_FRONT + 0.3
    parts = []
    for side in (-1, 1):
        parts.append(box(f"Upright{'L' if side < 0 else 'R'}", (0.05, 2.2, 0.45), DARK_STEEL, (side * 0.9, 1.1, z)))
    for i, y in enumerate((0.35, 1.05, 1.75)):
        parts.append(box(f"Shelf{i}", (1.85, 0.04, 0.45), STEEL, (0, y, z)))
    for i, (x, color) in enumerate(((-0.55, "#D23C2D"), (0.0, "#F2F2F2"), (0.55, "#2F7FD2"))):
        parts.append(part(f"Helmet{i}", {"kind": "sphere", "radius": 0.17}, mat(color), (x, 1.94, z)))
    for i in range(4):
        parts.append(cylinder(f"OilCan{i}", 0.08, 0.24, mat("#E0A020" if i % 2 else "#3DA33A"),
                          (-0.6 + 0.2 * i, 1.19, z)))
    parts.append(box("PartsBox0", (0.5, 0.3, 0.35), CRATE, (0.45, 1.22, z)))
    parts.append(box("PartsBox1", (0.7, 0.35, 0.38), mat("#2F5AA8"), (-0.45, 0.545, z)))
    parts.append(box("PartsBox2", (0.6, 0.3, 0.38), mat("#C8302A"), (0.4, 0.52, z)))
    return group("PartsShelf", parts, (4.1, 0, 0))


def wall_wheels():
    # Spare wheels hung on the left wall, and two posters.
    x = -ROOM_HALF_WIDTH + 0.2
    parts = []
    for i, z in enumerate((-2.6, -1.8)):
        parts.append(cylinder(f"Wheel{i}", 0.33, 0.2, RUBBER, (x, 2.1, z), (0, 0, 90)))
        parts.append(cylinder(f"Rim{i}", 0.2, 0.21, mat("#B8BEC6"), (x, 2.1, z), (0, 0, 90)))
    parts.append(box("Hook", (0.1, 0.04, 1.2), DARK_STEEL, (x - 0.05, 2.45, -2.2)))
    parts.append(box("PosterA", (0.03, 1.1, 0.8), POSTER_A, (-ROOM_HALF_WIDTH + 0.02, 2.3, 3.6)))
    parts.append(box("PosterB", (0.03, 1.1, 0.8), POSTER_B, (-ROOM_HALF_WIDTH + 0.02, 2.3, 4.6)))
    return group("WallWheels", parts)


def finish_flag():
    x = ROOM_HALF_WIDTH - 0.03
    return group("FinishFlag", [
        box("Flag", (0.03, 1.2, 2.2), CHEQUERED, (x, 2.7, -1.2)),
        box("Pole", (0.06, 0.06, 2.5), CHROME, (x - 0.03, 3.33, -1.2)),
    ])


def beams():
    depth = ROOM_BACK - ROOM_FRONT
    mid_z = (ROOM_BACK + ROOM_FRONT) / 2
    parts = [box(f"Beam{i}", (2 * ROOM_HALF_WIDTH, 0.3, 0.2), DARK_STEEL, (0, ROOM_HEIGHT - 0.15, z))
             for i, z in enumerate((-3.0, 0.0, 3.0, 6.0))]
    parts.append(box("Purlin", (0.2, 0.2, depth), DARK_STEEL, (0, ROOM_HEIGHT - 0.1, mid_z)))
    return group("Beams", parts)


def trophy_shelf():
    # Wins on a shelf between the tyres and the sign.
    z = ROOM_BACK - 0.18
    parts = [box("Board", (1.6, 0.05, 0.3), WOOD, (0, 1.75, z)),
             box("BracketL", (0.04, 0.2, 0.25), DARK_STEEL, (-0.65, 1.63, z)),
             box("BracketR", (0.04, 0.2, 0.25), DARK_STEEL, (0.65, 1.63, z))]
    for i, (x, height, color) in enumerate(((-0.5, 0.34, GOLD), (0.0, 0.46, GOLD), (0.5, 0.3, SILVER))):
        parts.append(box(f"Plinth{i}", (0.14, 0.08, 0.14), mat("#2A2A2E"), (x, 1.815, z)))
        parts.append(cylinder(f"Stem{i}", 0.025, height - 0.16, color, (x, 1.855 + (height - 0.16) / 2, z)))
        parts.append(part(f"Cup{i}", {"kind": "sphere", "radius": 0.09}, color, (x, 1.855 + height - 0.1, z)))
    return group("TrophyShelf", parts, (-3.2, 0, 0))


def floor_wear():
    # Oil stains and a drain: a workshop floor that gets used.
    stain = mat("#1A120A48", shading="transparent")
    return group("FloorWear", [
        cylinder("Stain0", 0.5, 0.002, stain, (2.6, 0.002, 3.4), (0, 20, 0), 20, scale=(1.4, 1, 0.8)),
        cylinder("Stain1", 0.3, 0.002, stain, (3.3, 0.002, 2.9), None, 16),
        cylinder("Stain2", 0.45, 0.002, stain, (-3.4, 0.002, -2.2), (0, -35, 0), 20, scale=(1.2, 1, 0.7)),
        box("Drain", (1.6, 0.01, 0.25), mat("#FFFFFF", {"kind": "stripes", "count": 24, "vertical": True,
                                                         "colors": ["#202226", "#4A4E55"]}), (-1.8, 0.005, 3.8)),
    ])


def ceiling_lamp():
    return group("Lamp", [
        cylinder("Housing", 0.35, 0.25, DARK_STEEL, (0, ROOM_HEIGHT - 0.125, 0)),
        cylinder("Lens", 0.3, 0.02, GLOW_WHITE, (0, ROOM_HEIGHT - 0.26, 0)),
        cylinder("Cable", 0.015, 0.2, DARK_STEEL, (0, ROOM_HEIGHT + 0.05, 0)),
    ])


def room():
    children = [
        shell(),
        turntable(),
        tyre_stack("TyresA", (-5.6, 0, 5.9), 5, 0),
        tyre_stack("TyresB", (-4.85, 0, 6.15), 4, 40),
        tyre_stack("TyresC", (-5.8, 0, 5.05), 3, 75),
        tyre_stack("TyresD", (4.9, 0, -4.6), 4, 10),
        tool_wall(),
        barrels(),
        crates(),
        ramp(),
        extinguisher(),
        ceiling_lamp(),
        roller_door(),
        parts_shelf(),
        wall_wheels(),
        finish_flag(),
        beams(),
        trophy_shelf(),
        floor_wear(),
    ]
    return group("Room", children, ROOM_ORIGIN, (0, ROOM_YAW, 0))


# ---- lights ----

def room_point(x, y, z):
    """A point in the room frame, in the template's frame."""
    a = math.radians(ROOM_YAW)
    c, s = math.cos(a), math.sin(a)
    return (ROOM_ORIGIN[0] + c * x + s * z, ROOM_ORIGIN[1] + y, ROOM_ORIGIN[2] - s * x + c * z)


def lights():
    def light(name, position, rotation, **fields):
        o = {"name": name, "position": vec(*position)}
        if rotation:
            o["rotation"] = vec(*rotation)
        o["components"] = [dict({"type": "Light"}, **fields)]
        return o

    key = light("Key", (0, 0, 0), (48, ROOM_YAW + 35, 0), lightType="directional", color="#FFD9AE", intensity=0.85)
    key["components"].append({"type": "lightIntensity"})  # dimmed on low-end devices, like every sun

    return group("Lights", [
        # Warm key from above the camera's left shoulder.
        key,
        # The showroom spot straight down on the turntable.
        light("TurntableSpot", room_point(0, ROOM_HEIGHT - 0.3, 0), (90, 0, 0), lightType="spot",
              color="#FFF1DC", intensity=2.4, range=7.5, spotAngle=75),
        # Warm work light over the bench, cool rim from the tyre corner.
        light("BenchLight", room_point(2.8, 2.8, 5.6), None, lightType="point", color="#FFB870",
              intensity=1.6, range=5.5),
        light("RimLight", room_point(-3.6, 2.6, 3.6), None, lightType="point", color="#7FA8FF",
              intensity=1.4, range=6.0),
        {"name": "Ambience", "components": [{
            "type": "RenderSettings",
            "ambientSkyColor": "#7A7670",
            "ambientEquatorColor": "#5A544C",
            "ambientGroundColor": "#2A2623",
        }]},
    ])


# ---- stands and camera ----

# Close-up points of bike 0's customisable parts, in the bike's frame (+x forward, +z to its
# left): where the part sits, and a heading that puts the close-up camera (behind the point along
# its heading, on the bike's right, the side the home view sees) at a good angle. The low parts'
# points sit below them, so that the part shows above the customisation view's variant card.
CLOSE_UPS = [
    ("HandlePosition", (0.42, 1.12, 0.0), -40),
    ("BodyPosition", (0.0, 0.8, 0.0), 0),
    ("TyrePosition", (0.72, 0.16, 0.0), -20),
    ("ExautsPosition", (-0.45, 0.44, -0.17), 25),
    ("NumberPlatePosition", (0.62, 0.95, 0.0), -90),
]


def customisable_stand():
    """Bike 0's stand carries the part switcher: the display model keeps only its looks, so the
    switcher sits one level up and reaches the parts through "Model/"."""
    return {"components": [modification_fields("Model/")]}


def stands():
    children = [{"name": "Target", "position": vec(0, TARGET_HEIGHT, 0)}]
    for i in range(BIKE_COUNT):
        stand = {
            "name": f"Stand{i}",
            "active": i == 5,  # the main menu shows bike 5
            "children": [{"name": "Model", "template": f"Bike{i}", "modelOnly": True}],
        }
        if i == 0:  # only bike 0 is customisable
            stand["children"].append(group("CloseUps", [
                {"name": name, "position": vec(*at), "rotation": vec(0, yaw, 0)} for name, at, yaw in CLOSE_UPS]))
            stand.update(customisable_stand())
        children.append(stand)
    return group("Stands", children, (TARGET[0], FLOOR_Y + DECK_HEIGHT, TARGET[2]), (0, ROOM_YAW + BIKE_YAW, 0))


def sway_clip():
    """The idle view while the main menu shows: a slow drift around the home view, starting and
    ending on it so that switching the animator on after the home placement does not jump."""
    px, py, pz = HOME_POSITION
    ax, ay, az = HOME_ANGLES
    a = math.radians(ROOM_YAW)
    right = (math.cos(a), 0.0, -math.sin(a))
    side = 0.35

    def shifted(k, up):
        return vec(px + right[0] * side * k, py + up, pz + right[2] * side * k)

    return {
        "length": 16, "loop": True,
        "curves": [
            {"property": "position", "interpolation": "smooth", "keys": [
                [0, vec(px, py, pz)], [4, shifted(1, 0.06)], [8, vec(px, py, pz)],
                [12, shifted(-1, -0.04)], [16, vec(px, py, pz)]]},
            {"property": "rotation", "interpolation": "smooth", "keys": [
                [0, vec(ax, ay, az)], [4, vec(ax + 0.4, ay - 2.2, az)], [8, vec(ax, ay, az)],
                [12, vec(ax - 0.3, ay + 2.2, az)], [16, vec(ax, ay, az)]]},
        ],
    }


def camera():
    return {
        "name": "Camera",
        "tag": "MainCamera",
        "position": vec(*HOME_POSITION),
        "rotation": vec(*HOME_ANGLES),
        "components": [
            {"type": "Camera", "clearFlags": "color", "backgroundColor": "#15161A",
             "fieldOfView": FIELD_OF_VIEW, "nearClipPlane": 0.1, "farClipPlane": 60},
            {"type": "garagecamer", "target": "../Stands/Target", "distance": ORBIT_DISTANCE,
             "enabled": False},
            {"type": "SmoothFollow_BikeCustom", "distance": 1.9, "height": 0.65, "enabled": False},
            {"type": "Animator", "controller": {"default": "Sway", "states": {"Sway": {"clip": sway_clip()}}}},
        ],
    }


def showroom():
    return {
        "name": "Showroom",
        "comment": "Generated by tools/make_showroom.py; edit that and run it.",
        "children": [camera(), stands(), room(), lights()],
    }


def main():
    with open(OUT, "w") as f:
        json.dump(showroom(), f, indent=1)
        f.write("\n")
    print(f"wrote {os.path.relpath(OUT, ROOT)}")


if __name__ == "__main__":
    main()
