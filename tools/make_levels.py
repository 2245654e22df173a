#!/usr/bin/env python3
"""Writes the free-ride courses content/scenes/level01.json ... level10.json and the race
courses content/scenes/race01.json ... race08.json (described in tools/race_courses.py).

Every course is described below in a few lines: the riding line as a list of shapes (flat runs,
hills, kickers, gaps, steps, whoops ...), where the checkpoints, the finish and the set-piece
places sit along it, and a colour palette. This tool turns each description into a full level
scene: the level configuration object, the camera rig, the track pieces with their colliders,
pits under the gaps, checkpoint gates, the finish with its fireworks and finish view, sky and
light, sounds, and the scenery around the course. Run it from anywhere after changing a course:

    python3 tools/make_levels.py            # writes the free-ride and race scenes
    python3 tools/make_levels.py --summary  # also prints each course's layout

The level runs left to right along +x with y up; the bike rides in the z = 0 plane on a track
TRACK_WIDTH wide. Scenery only stands behind the track (z > 3) so it never hides the bike from
the follow camera (only the gates span the track, on thin posts at its edges), and none of it has
a collider: anything solid the rider touches is a crash.
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from race_courses import RACES  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes")

TRACK_WIDTH = 6.0
# The widest gap a course may ask the rider to jump (edge to edge, metres).
MAX_GAP = 10.0
# Markers stand this far above the riding surface: the bike drops onto its wheels.
MARK_LIFT = 0.25
# Gates (start, checkpoints, finish) span the track: a thin post on the road's near and far edge,
# each with an arm reaching over the road, and the banner over the riding line between the arms'
# ends, this high over the road and facing the follow camera (a banner square across the
# track would show a side-on camera only its edge). The near post stands GATE_HALF ahead of the
# gate's x and the far post as far behind, so the bike rides through between them.
GATE_POST_Z = TRACK_WIDTH / 2 - 0.15
GATE_POST_RADIUS = 0.07
GATE_BANNER_Y = 3.1
GATE_HALF = 2.75
# The finish gate is narrower: the bike stops a few metres past the line, and the finish view
# looks at it from the near side past the gate; a near post further ahead would stand in front
# of the stopped bike.
FINISH_GATE_HALF = 1.75
SAMPLE = 0.75  # spacing of the points of curved shapes (metres)


# The thunder clips a storm's flash picks from (the game's sound recipes).
THUNDER_CLIPS = ["thunder", "thunder2", "thunder3"]


# ---------------------------------------------------------------------------------------------
# Colour palettes
# ---------------------------------------------------------------------------------------------

PALETTES = {
    # Bright spring day: blue sky, green meadows, sandy dirt.
    "meadow": dict(
        sky=("#3F7FD8", "#CFE6F7", "#7E9A6A"), sun=0.035, stars=0.0, clouds=0.45,
        ambient=("#98B6DC", "#6E7E6C", "#40392A"), light=("#FFF3D6", 1.0, (48, -35, 0)),
        fog=("#C9DEEE", 0.0035),
        surface=("#B08A57", "#8F6D42"), side=("#6E5233", "#4F3A24"), grass=("#548C34", "#386A24"),
        hills=("#5E9446", "#7FA4B8"), trunk="#6B4A2B", leaves=("#3F7F2E", "#569A36", "#2F6B28"),
        rock="#7A746A", accent="#E8C23A", flag="#F08A24"),
    # Hot desert afternoon: orange rock, pale sand, hazy sky.
    "canyon": dict(
        sky=("#4F86C6", "#F4D9A8", "#C98A52"), sun=0.04, stars=0.0, clouds=0.15,
        ambient=("#D0B898", "#906848", "#5A3822"), light=("#FFE2B0", 1.05, (40, -30, 0)),
        fog=("#E8CCA0", 0.0045),
        surface=("#C89868", "#B08050"), side=("#8A4A2E", "#6E3620"), grass=("#B08458", "#987046"),
        hills=("#A0603E", "#C49A7A"), trunk="#5C4A2E", leaves=("#5E7A3A", "#6E8A40", "#4E6A30"),
        rock="#96583A", accent="#2E6FB8", flag="#2E6FB8",
        props=(("cactus", 45), ("rock", 45), ("tree", 10))),
    # Moonlit hills: deep blue night, silver grass.
    "moonlight": dict(
        sky=("#070B22", "#24305C", "#101426"), sun=0.012, stars=0.9, clouds=0.1,
        ambient=("#3A4A80", "#26304E", "#10131E"), light=("#A8B8FF", 0.55, (55, 25, 0)),
        fog=("#1A2244", 0.006),
        surface=("#6A6E86", "#545870"), side=("#3A3C52", "#2A2B3C"), grass=("#355A58", "#2A4A4A"),
        hills=("#1E2E48", "#2A3A60"), trunk="#3A3030", leaves=("#1F4A44", "#285A50", "#173C38"),
        rock="#5A5C70", accent="#F4E27A", flag="#F4E27A"),
    # Autumn ridge: low golden sun, red and orange trees.
    "autumn": dict(
        sky=("#5C8FCF", "#F6D6A2", "#9A7A52"), sun=0.03, stars=0.0, clouds=0.35,
        ambient=("#E0C8A8", "#9C7A5A", "#4A3424"), light=("#FFD8A0", 1.1, (32, -40, 0)),
        fog=("#E9CFA8", 0.004),
        surface=("#8A6240", "#6E4C30"), side=("#5A3E28", "#42301E"), grass=("#A48A3A", "#8A7230"),
        hills=("#A0562A", "#B9906A"), trunk="#4A3220", leaves=("#D2581E", "#E8A02A", "#B8301E"),
        rock="#7A6E62", accent="#3A7A3A", flag="#C0302A",
        props=(("tree", 70), ("pine", 15), ("rock", 15))),
    # Glacier pass: white snow, icy blue shadows.
    "glacier": dict(
        sky=("#5B9BE0", "#E6F4FF", "#B8CCDC"), sun=0.03, stars=0.0, clouds=0.3,
        ambient=("#AFC4DE", "#8498B0", "#56606E"), light=("#FFFFFF", 0.95, (42, -25, 0)),
        fog=("#D4E2EE", 0.005),
        surface=("#A9BDD0", "#90A6BC"), side=("#6F88A2", "#566E88"), grass=("#E2EAF1", "#C8D6E2"),
        hills=("#B8CADC", "#98B0C8"), trunk="#4A3A30", leaves=("#2E5A4A", "#3A6A56", "#244A3E"),
        rock="#9EC4E0", accent="#E2403A", flag="#E2403A",
        props=(("pine", 60), ("rock", 40))),
    # Storm quarry: grey rain light, wet mud, slate.
    "storm": dict(
        sky=("#3A4350", "#7E8894", "#3E4248"), sun=0.0, stars=0.0, clouds=0.95,
        ambient=("#7E8A98", "#5A6068", "#2E3034"), light=("#C8D0DC", 0.7, (60, -20, 0)),
        fog=("#6E7884", 0.009),
        surface=("#5E5246", "#4A4036"), side=("#4A4A50", "#38383E"), grass=("#4E6A3E", "#3E5832"),
        hills=("#4A5660", "#5E6A76"), trunk="#3A3028", leaves=("#34543A", "#3E6044", "#2A4630"),
        rock="#5A5E66", accent="#F2C230", flag="#F2C230",
        props=(("rock", 55), ("pine", 35), ("crate", 10))),
    # Sunset harbour: purple and orange sky, dark timber and rust.
    "sunset": dict(
        sky=("#3A2A6A", "#F49A5A", "#6A3A4A"), sun=0.05, stars=0.15, clouds=0.4,
        ambient=("#C89AA8", "#9A6460", "#3A2430"), light=("#FFB27A", 1.05, (18, -50, 0)),
        fog=("#D08A70", 0.0045),
        surface=("#7A5A48", "#60463A"), side=("#4A3430", "#362624"), grass=("#6A7A3A", "#566630"),
        hills=("#5A3A5A", "#8A5A6A"), trunk="#3A2620", leaves=("#4A5A2A", "#5A6A30", "#3A4A22"),
        rock="#6A5A5A", accent="#2AB8C8", flag="#2AB8C8",
        props=(("container", 45), ("crate", 30), ("tree", 25))),
    # Midnight works: black sky, sodium lamps, steel and concrete.
    "midnight": dict(
        sky=("#020308", "#141A2C", "#08090E"), sun=0.0, stars=0.6, clouds=0.2,
        ambient=("#2A3048", "#1C2030", "#0A0B10"), light=("#8A9AD0", 0.45, (60, 30, 0)),
        fog=("#0E1220", 0.008),
        surface=("#5A5A60", "#48484E"), side=("#34343A", "#26262C"), grass=("#2E3A34", "#24302A"),
        hills=("#141824", "#1C2232"), trunk="#2A2624", leaves=("#1E2E2A", "#243630", "#182622"),
        rock="#4A4C54", accent="#FF8A1E", flag="#FF8A1E",
        props=(("chimney", 20), ("tank", 30), ("container", 35), ("crate", 15))),
    # Red rock mesa: strong noon sun, deep red stone, blue sky.
    "mesa": dict(
        sky=("#2E6ACB", "#BFDCF4", "#B06A48"), sun=0.04, stars=0.0, clouds=0.2,
        ambient=("#E0BCA0", "#9A6248", "#4E2A1C"), light=("#FFF0D0", 1.1, (58, -28, 0)),
        fog=("#E0B090", 0.004),
        surface=("#B8704A", "#9C5A38"), side=("#7A3422", "#5E2618"), grass=("#B08458", "#966E48"),
        hills=("#9A3E24", "#C07A5A"), trunk="#4A3A2A", leaves=("#6A7A3A", "#7A8A40", "#5A6A30"),
        rock="#9A4A30", accent="#F2F2F2", flag="#1E6AC8",
        props=(("rock", 50), ("cactus", 40), ("tree", 10))),
    # Thunder peak: dark storm over black rock, electric accents.
    "thunder": dict(
        sky=("#1A1E2A", "#4A5466", "#1E2026"), sun=0.0, stars=0.0, clouds=1.0,
        ambient=("#5A6478", "#3A404C", "#1A1C22"), light=("#B8C4E0", 0.6, (65, 15, 0)),
        fog=("#3A4250", 0.01),
        surface=("#4A4640", "#3A3632"), side=("#2E2E34", "#222228"), grass=("#3A4A3A", "#2E3C30"),
        hills=("#262C36", "#343C4A"), trunk="#2A2420", leaves=("#243A2E", "#2C4436", "#1C2E24"),
        rock="#44464E", accent="#7AE0FF", flag="#7AE0FF",
        props=(("rock", 50), ("pine", 50))),
}


# ---------------------------------------------------------------------------------------------
# The riding line
# ---------------------------------------------------------------------------------------------

def smooth_step(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


class Course:
    """Builds the riding line from shapes, left to right. A gap ends the current track piece."""

    def __init__(self, y0=0.0):
        # The line starts well behind the start marker so the camera never sees its end.
        self.pieces = [[(-40.0, y0), (0.0, y0)]]
        self.gaps = []         # (x_left, y_left, x_right, y_right)
        self.checkpoints = []  # x
        self.finish = None
        self.marks = []        # (name, x)
        self.signs = []        # (x, text) warning signs before hazards
        self.zones = []        # (behaviour, x) bike-state zones

    @property
    def x(self):
        return self.pieces[-1][-1][0]

    @property
    def y(self):
        return self.pieces[-1][-1][1]

    def point(self, x, y):
        last = self.pieces[-1][-1]
        if abs(x - last[0]) < 1e-6 and abs(y - last[1]) < 1e-6:
            return
        self.pieces[-1].append((round(x, 3), round(y, 3)))

    def curve(self, length, fn):
        """Adds y0 + fn(t) for t in (0, 1], sampled along x."""
        x0, y0 = self.x, self.y
        n = max(2, int(math.ceil(length / SAMPLE)))
        for i in range(1, n + 1):
            t = i / n
            self.point(x0 + length * t, y0 + fn(t))

    # --- shapes ---------------------------------------------------------------------------
    def flat(self, length):
        self.point(self.x + length, self.y)

    def line(self, length, dy):
        self.point(self.x + length, self.y + dy)

    def slope(self, length, dy):
        """A smooth climb (or descent) by dy that starts and ends level."""
        self.curve(length, lambda t: dy * smooth_step(t))

    def hill(self, length, height):
        """A rounded hump (or, with a negative height, a hollow) that starts and ends level."""
        self.curve(length, lambda t: height * 0.5 * (1 - math.cos(2 * math.pi * t)))

    def bumps(self, count, length, height):
        """A row of whoops."""
        for _ in range(count):
            self.hill(length, height)

    def kicker(self, length, angle):
        """A jump ramp: level at its foot, bending up to `angle` degrees at the lip."""
        a = math.radians(angle)
        r = length / math.sin(a)
        self.curve(length, lambda t: r - math.sqrt(max(0.0, r * r - (length * t) ** 2)))

    def landing(self, length, angle):
        """A landing slope: `angle` degrees down at its top, easing to level at its foot."""
        a = math.radians(angle)
        r = length / math.sin(a)
        drop = r - math.sqrt(r * r - length * length)
        self.curve(length, lambda t: -drop + (r - math.sqrt(max(0.0, r * r - (length * (1 - t)) ** 2))))

    def step(self, rise, run):
        """A ledge up (a 45-degree face the wheels can climb) or down (a sheer drop), then a run."""
        face = max(0.3, rise) if rise > 0 else 0.3
        self.point(self.x + face, self.y + rise)
        self.flat(run)

    def drop(self, height):
        """A sheer drop-off of `height`."""
        self.point(self.x + 0.3, self.y - height)

    def stairs(self, count, rise, run):
        for _ in range(count):
            self.step(rise, run)

    def table(self, up, top, down, height):
        """A table-top: straight up, a level top, straight down."""
        self.line(up, height)
        self.flat(top)
        self.line(down, -height)

    def seesaw(self, length, height):
        """A plank propped in the middle: a straight climb to a sharp crest, then straight down."""
        self.line(length / 2, height)
        self.line(length / 2, -height)

    def gap(self, width, dy=0.0):
        """The track breaks off; it goes on `width` further, `dy` higher (lower when negative)."""
        if width > MAX_GAP:
            raise ValueError(f"gap of {width} m is wider than the {MAX_GAP} m limit")
        x0, y0 = self.x, self.y
        self.gaps.append((x0, y0, x0 + width, y0 + dy))
        self.pieces.append([(round(x0 + width, 3), round(y0 + dy, 3))])

    def jump(self, ramp, angle, width, dy, land, land_angle):
        """Kicker, gap, landing slope."""
        self.kicker(ramp, angle)
        self.gap(width, dy)
        if land > 0:
            self.landing(land, land_angle)

    # --- places ---------------------------------------------------------------------------
    def checkpoint(self, run=14.0):
        """A level run with a checkpoint gate in its middle (the respawn point)."""
        self.checkpoints.append(self.x + run / 2)
        self.flat(run)

    def finish_line(self, run=10.0, runout=45.0):
        self.finish = self.x + run
        self.flat(run + runout)

    def mark(self, name, ahead=0.0):
        """A set-piece place: an empty named object on the line."""
        self.marks.append((name, self.x + ahead))

    def zone(self, behaviour, ahead=0.0):
        """A bike-state zone (a behaviour of src/riding/zones) across the road here."""
        self.zones.append((behaviour, self.x + ahead))

    def sign(self, text="!", early=10.0):
        """A warning sign `early` metres before the hazard that follows."""
        self.signs.append((self.x - early, text))

    # --- reading the line -----------------------------------------------------------------
    def height_at(self, x):
        """Riding-surface height at x; over a gap, the straight line between its edges."""
        for piece in self.pieces:
            if piece[0][0] <= x <= piece[-1][0]:
                for (xa, ya), (xb, yb) in zip(piece, piece[1:]):
                    if xa <= x <= xb:
                        return ya if xb - xa < 1e-9 else ya + (yb - ya) * (x - xa) / (xb - xa)
                return piece[-1][1]
        for (xa, ya, xb, yb) in self.gaps:
            if xa <= x <= xb:
                return ya + (yb - ya) * (x - xa) / (xb - xa)
        return self.pieces[0][0][1] if x < self.pieces[0][0][0] else self.pieces[-1][-1][1]

    def min_y(self):
        return min(y for piece in self.pieces for _, y in piece)

    def max_y(self):
        return max(y for piece in self.pieces for _, y in piece)

    def length(self):
        return self.pieces[-1][-1][0]


def build_course(steps, y0=0.0):
    c = Course(y0)
    for step in steps:
        kind, args = step[0], step[1:]
        getattr(c, kind)(*args)
    return c


# ---------------------------------------------------------------------------------------------
# Scene objects
# ---------------------------------------------------------------------------------------------


def r3(v):
    return [round(float(a), 3) for a in v]


def obj(name, position=None, components=None, children=None, **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = r3(position)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, color=None, material=None, materials=None):
    c = {"type": "MeshRenderer", "mesh": mesh}
    if materials is not None:
        c["materials"] = materials
    else:
        c["material"] = material if material is not None else {"color": color}
    return c


def box_mesh(size):
    return {"kind": "box", "size": r3(size)}


def noise(colors, cells=8, seed=1):
    return {"kind": "noise", "cells": cells, "seed": seed, "colors": list(colors)}


def trigger_box(size, center):
    return {"type": "BoxCollider", "isTrigger": True, "size": r3(size), "center": r3(center)}


def track_collider(points, floor):
    """Static triangle mesh: the riding surface plus the faces at both ends of the piece."""
    h = TRACK_WIDTH / 2
    verts, tris = [], []
    for x, y in points:
        verts += [[x, y, -h], [x, y, h]]
    for i in range(len(points) - 1):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        tris += [a, b, c, c, b, d]
    for x, y in (points[0], points[-1]):
        base = len(verts)
        verts += [[x, y, -h], [x, y, h], [x, floor, -h], [x, floor, h]]
        tris += [base, base + 1, base + 2, base + 2, base + 1, base + 3]
    return {"type": "MeshCollider", "mesh": {"vertices": [r3(v) for v in verts], "triangles": tris}}


def track_mesh(points, floor, width=TRACK_WIDTH):
    return {"kind": "track", "points": [r3(p)[:2] for p in points], "width": width, "floor": round(floor, 3)}


def sky_material(p):
    top, horizon, bottom = p["sky"]
    return {"shading": "sky", "sky": {"top": top, "horizon": horizon, "bottom": bottom,
                                      "sunSize": p["sun"], "stars": p["stars"], "clouds": p["clouds"]}}


def sound(name, clip, loop=False, play=False, volume=1.0, pitch=None):
    c = {"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": play, "volume": volume}
    if pitch is not None:
        c["pitch"] = pitch
    return obj(name, components=[c])


def plate(text, background, ink):
    return {"kind": "plate", "text": text, "colors": [background, ink]}


# ---------------------------------------------------------------------------------------------
# Building one level
# ---------------------------------------------------------------------------------------------

class LevelBuilder:
    def __init__(self, number, desc):
        self.n = number
        self.desc = desc
        self.p = PALETTES[desc["palette"]]
        self.c = build_course(desc["course"], desc.get("y0", 0.0))
        self.rng = random.Random(1000 + number)
        self.floor = self.c.min_y() - 14.0
        self.start_x = desc.get("start", 6.0)

    def surface(self, x):
        return self.c.height_at(x)

    # --- the course -------------------------------------------------------------------------
    def track_objects(self):
        p = self.p
        top = {"color": "#FFFFFF", "texture": noise(p["surface"], 10, 3 + self.n), "tiling": [0.25, 0.5]}
        sides = {"color": "#FFFFFF", "texture": noise(p["side"], 6, 7 + self.n), "tiling": [0.08, 0.08]}
        pieces = []
        for i, pts in enumerate(self.c.pieces, start=1):
            pieces.append(obj(f"Track{i:02d}", [0, 0, 0], [
                renderer(track_mesh(pts, self.floor), materials=[top, sides]),
                track_collider(pts, self.floor),
                {"type": "GroundDust", "color": self.dust_color()},
            ], tag="Ground"))
        pits = []
        for i, (xa, ya, xb, yb) in enumerate(self.c.gaps, start=1):
            bottom = min(ya, yb) - 6.0
            pts = [(xa - 0.5, bottom), (xb + 0.5, bottom)]
            kill_top = min(ya, yb) - 2.5
            pits.append(obj(f"Pit{i:02d}", [0, 0, 0], [
                renderer(track_mesh(pts, self.floor), materials=[
                    {"color": "#FFFFFF", "texture": noise(p["side"], 6, 11)}, {"color": p["side"][1]}]),
                track_collider(pts, self.floor),
            ], tag="Ground", children=[
                # Falling into the pit is a crash even when the bike lands on its wheels.
                obj("PitFall", [(xa + xb) / 2, (bottom + kill_top) / 2, 0], [
                    trigger_box([xb - xa + 1.0, kill_top - bottom, TRACK_WIDTH], [0, 0, 0])],
                    tag="Ground", layer="Ignore Raycast"),
            ]))
        # Far below everything: nothing falls forever.
        length = self.c.length()
        net = obj("SafetyNet", [length / 2, self.floor - 1.0, 0],
                  [{"type": "BoxCollider", "size": [length + 200, 2, 40]}], tag="Ground")
        return [obj("Course", [0, 0, 0], children=pieces + pits + [net])]

    def dust_color(self):
        """What the rear tyre kicks up from the riding surface. The puffs are not lit, so they
        take the surface colour as the level's sky light and sun show it, a little paler."""
        def rgb(hex_color):
            return [int(hex_color[i:i + 2], 16) / 255 for i in (1, 3, 5)]
        light, intensity, (elevation, _, _) = self.p["light"]
        sun = intensity * math.sin(math.radians(elevation))
        lit = [min(1.0, a * (s + l * sun)) for a, s, l in zip(rgb(self.p["surface"][0]), rgb(self.p["ambient"][0]), rgb(light))]
        return "#" + "".join(f"{round(255 * (c + (1 - c) * 0.3)):02X}" for c in lit)

    # --- markers, checkpoints, finish -------------------------------------------------------
    def start_marker(self):
        x = self.start_x
        return obj("StartPoint", [x, self.surface(x) + MARK_LIFT, 0])

    def gate(self, x, y, banner, tint, background, ink, pole_color, half=GATE_HALF):
        """A gate across the track at x for a gate object standing at height y (see GATE_POST_Z).
        The banner's material colour tints its printed face (background and ink)."""
        banner_y = self.surface(x) - y + GATE_BANNER_Y
        top = banner_y + 0.45
        out = []
        for side, sign in (("Left", -1.0), ("Right", 1.0)):
            dx, dz = sign * half, -sign * GATE_POST_Z
            # Each post stands on the road under it and reaches the banner's top.
            bottom = self.surface(x + dx) - y - 0.05
            out.append(obj("Post" + side, [dx, (bottom + top) / 2, dz], [renderer(
                {"kind": "cylinder", "radius": GATE_POST_RADIUS, "height": top - bottom}, pole_color)]))
            out.append(obj("Arm" + side, [dx, top - 0.06, dz / 2], [renderer(
                box_mesh([0.1, 0.12, GATE_POST_Z]), pole_color)]))
        out.append(obj("Banner", [0, banner_y, 0], [renderer(box_mesh([2 * half, 0.9, 0.08]), material={
            "color": tint, "texture": plate(banner, background, ink)})]))
        return out

    @staticmethod
    def gate_posts_x(x, half=GATE_HALF):
        """Where along the course the gate at x puts its two posts (far, near)."""
        return x - half, x + half

    def checkpoint_objects(self):
        out = []
        for k, x in enumerate(self.c.checkpoints, start=1):
            y = self.surface(x) + MARK_LIFT
            # The banner is painted the checkpoint colour; it turns green once passed.
            children = self.gate(x, y, f"CHECKPOINT {k}", self.p["flag"], "#FFFFFF", "#1A1A1A", "#D8D8D8")
            out.append(obj(f"Checkpoint{k}", [x, y, 0], [
                trigger_box([1.0, 6.0, TRACK_WIDTH + 1.0], [0, 2.75, 0]),
                {"type": "Checkpoint", "cp": k, "objectToChangeColor": f"/Checkpoint{k}/Banner"},
            ], children=children, tag="Checkpoint", layer="Ignore Raycast"))
        return out

    def finish_objects(self):
        x = self.c.finish
        y = self.surface(x) + MARK_LIFT
        p = self.p
        fireworks = obj("Fireworks", [0, 0, 0], children=[
            obj("FireworksBurst", [0, 5.5, 3.0], [
                {"type": "ParticleSystem", "effect": {"preset": "fireworks"}}], active=False)])
        # Where the camera settles after the finish: in front of the line, taking in the gate, the
        # fireworks and the rider coming to a stop a few metres past it.
        # The rig's offset holder moves here; the lens sits on the holder without an offset of its own.
        view = obj("FinishView", [2.5, 2.4, -10.5], rotation=[6, 0, 0])
        arch = self.gate(x, y, "FINISH", "#FFFFFF", "#111111", "#FFFFFF", p["accent"], half=FINISH_GATE_HALF)
        # The finish line: chequered across the road at the gate's x, inside the road's edges.
        chequer = obj("Chequer", [0, 0.015 - MARK_LIFT, 0], [renderer(box_mesh([1.2, 0.02, TRACK_WIDTH - 0.5]), material={
            "color": "#FFFFFF", "texture": {"kind": "checker", "size": 128, "cells": 8,
                                            "colors": ["#FFFFFF", "#151515"]}})])
        return [obj("Finish", [x, y, 0], [trigger_box([1.0, 6.0, TRACK_WIDTH + 1.0], [0, 2.75, 0])],
                    children=[fireworks, view] + arch + [chequer], tag="Complete", layer="Ignore Raycast")]

    def start_gate(self):
        x = self.start_x + 3.0
        y = self.surface(x)
        return [obj("StartGate", [x, y, 0], children=self.gate(x, y, "START", self.p["accent"], "#FFFFFF", "#111111",
                                                               "#EEEEEE"))]

    def set_piece_places(self):
        places = [obj(name, [x, self.surface(x) + MARK_LIFT, 0]) for name, x in self.c.marks]
        return [obj("SetPiecePlaces", [0, 0, 0], children=places)] if places else []

    # --- bike-state zones -------------------------------------------------------------------
    # A thin trigger box across the road from just under it to ZONE_TOP over it: the bike's body
    # rides through, the rider's trigger (which takes an unknown tag for the ground) passes over
    # it, and the bike's ground rays ignore it.
    ZONE_TOP = 1.0

    def zone_objects(self):
        out = []
        for k, (behaviour, x) in enumerate(self.c.zones, start=1):
            for xa, _, xb, _ in self.c.gaps:
                assert not (xa - 0.5 <= x <= xb + 0.5), f"level {self.n}: zone {behaviour} at {x:.1f} over a gap"
            y = self.surface(x)
            out.append(obj(f"Zone{k}{behaviour}", [x, y, 0], [
                trigger_box([1.0, self.ZONE_TOP + 0.2, TRACK_WIDTH], [0, (self.ZONE_TOP - 0.2) / 2, 0]),
                {"type": behaviour},
            ], layer="Ignore Raycast"))
        return [obj("BikeZones", [0, 0, 0], children=out)] if out else []

    # --- tutorials --------------------------------------------------------------------------
    # The first level's step tutorial: each trigger (tag "tutorial", named for the rider's trigger
    # rule) opens the next control not yet taught; the throttle and the brake are taught near the
    # start, the balance before the first hill, the jump before the kicker.
    STEP_TRIGGERS = {
        1: [("ThrottleStep", "brake", "TutorialThrottle", 0.0),
            ("BrakeStep", "brake", "TutorialThrottle", 8.0),
            ("BalanceStep", "tilt", "TutorialBalance", 0.0),
            ("JumpStep", "jump", "TutorialJump", 0.0)],
    }

    def tutorial_trigger(self, holder, trigger_name, x, components=(), tag="tutorial"):
        y = self.surface(x) + MARK_LIFT
        return obj(holder, [x, y, 0], children=[
            obj(trigger_name, [0, 0, 0], [trigger_box([1.0, 6.0, TRACK_WIDTH + 1.0], [0, 2.75, 0])] + list(components),
                tag=tag, layer="Ignore Raycast")])

    def step_tutorial(self):
        marks = dict(self.c.marks)
        # Only a course that carries the marks (the race courses share the numbers).
        steps = [self.tutorial_trigger(holder, name, marks[mark] + ahead)
                 for holder, name, mark, ahead in self.STEP_TRIGGERS.get(self.n, []) if mark in marks]
        return [obj("StepTutorial", [0, 0, 0], children=steps)] if steps else []

    # The held-button trainings: level 2 stops the ride whenever the throttle is let go between
    # its start and end triggers; level 7 does the same with the brake down the steep quay.
    TRAININGS = {
        2: [("ThrottleTrainingStart", [{"type": "EnableTutorials3rdLevel"}, {"type": "hideGameObject"}]),
            ("ThrottleTrainingEnd", [{"type": "disableTutorial"}])],
    }

    def trainings(self):
        marks = dict(self.c.marks)
        zones = [self.tutorial_trigger(mark, "Trigger", marks[mark], components, tag="Untagged")
                 for mark, components in self.TRAININGS.get(self.n, []) if mark in marks]
        return [obj("Training", [0, 0, 0], children=zones)] if zones else []

    # --- level configuration ----------------------------------------------------------------
    def level_manager(self):
        s = self.desc
        lm = {
            "type": "LevelManager",
            "bikePositions": "/StartPoint",
            "completeObject": "/Finish",
            "canvasIntantiate": "@LevelCanvas",
            "mainCamera": "/Main Camera",
            "cam": "/Main Camera/Offset/Camera",
            "checkPoints": [f"/Checkpoint{k}" for k in range(1, len(self.c.checkpoints) + 1)],
            "levelTimer": s["timer"],
            "starsTime": s["stars"],
            "isRainLevel": s.get("rain", False),
            "isNightLevel": s.get("night", False),
        }
        for field, child in (("CompleteSound", "CompleteSound"), ("FailedSound", "FailedSound"),
                             ("chechkpointsound", "chechkpointsound"), ("buttonsound", "buttonsound"),
                             ("gamePlayeAudio", "gamePlayeAudio"), ("CoinSound", "CoinSound"),
                             ("FireWorkSound", "FireWorkSound"), ("GoodJobSound", "GoodJobSound"),
                             ("RainSound", "RainSound"), ("ThunderSound", "ThunderSound")):
            lm[field] = f"/Sounds/{child}"
        if s.get("rain"):
            lm["lightningEffect"] = "/LightningFlash"
            lm["thunderSounds"] = THUNDER_CLIPS
        return obj("LevelManager", [self.start_x, self.surface(self.start_x), 0], [lm])

    def sounds(self):
        # The rain loop waits switched off; a rain level switches it on when the rain starts.
        rain_source = {"type": "AudioSource", "clip": "rain", "loop": True, "playOnAwake": True, "volume": 0.6,
                       "enabled": False}
        return obj("Sounds", children=[
            sound("CompleteSound", "levelComplete"),
            sound("FailedSound", "levelFailed"),
            sound("chechkpointsound", "checkpoint"),
            sound("buttonsound", "click"),
            sound("gamePlayeAudio", "levelMusic", loop=True, play=True, volume=0.45),
            sound("CoinSound", "coin"),
            sound("FireWorkSound", "fireworks"),
            sound("GoodJobSound", "crowdCheer"),
            obj("RainSound", components=[rain_source]),
            sound("ThunderSound", THUNDER_CLIPS[0], volume=0.9),
        ])

    def camera(self):
        x = self.start_x
        # Where the follow camera settles: 7.5 m out and 1.5 m above the bike body (0.7 m up).
        return {"template": "CameraRig", "name": "Main Camera", "position": r3([x, self.surface(x) + 2.2, -7.5])}

    def lighting(self):
        p = self.p
        color, intensity, rotation = p["light"]
        sky, equator, ground = p["ambient"]
        fog_color, fog_density = p["fog"]
        out = [
            obj("Directional Light", rotation=list(rotation), components=[
                {"type": "Light", "lightType": "directional", "color": color, "intensity": intensity}]),
            obj("RenderSettings", components=[{
                "type": "RenderSettings", "skybox": sky_material(p),
                "ambientSkyColor": sky, "ambientEquatorColor": equator, "ambientGroundColor": ground,
                "fog": True, "fogMode": "exponentialSquared", "fogColor": fog_color, "fogDensity": fog_density}]),
        ]
        out += self.lightning_flash()
        return out

    # --- rain and lightning -----------------------------------------------------------------
    def lightning_flash(self):
        """Rain levels: the flash the storm shows for a moment, hidden until then. While shown it
        lights the course from high above, turns the sky to the storm's lit sky and lifts the
        ambient light, flickering through two strikes (LightningFlash)."""
        if not self.desc.get("rain"):
            return []
        return [obj("LightningFlash", [self.c.length() / 2, 60, -20], rotation=[62, 20, 0], components=[
            {"type": "Light", "lightType": "directional", "color": "#E4EAFF", "intensity": 1.9},
            {"type": "LightningFlash", "sky": "SkyLightning", "ambientBoost": 2.0, "peakIntensity": 1.9}],
            active=False)]

    def rain_objects(self):
        """Rain levels: the rain over the course, two curtains that follow the camera along the
        course (near drops in front of and around the track, a wide thinner veil behind it). The
        level's rain switch (RainOnOff) finds them as the first two children of "TB"."""
        if not self.desc.get("rain"):
            return []
        y = self.surface(self.start_x)
        return [obj("TB", [0, 0, 0], children=[
            obj("Rain", [self.start_x, y + 12, -1.0], components=[
                {"type": "ParticleSystem", "effect": {"preset": "rain"}},
                {"type": "RainCurtain", "ahead": 6.0, "height": 11.0}]),
            obj("RainFar", [self.start_x, y + 14, 22.0], components=[
                {"type": "ParticleSystem", "effect": {"preset": "rain_far"}},
                {"type": "RainCurtain", "ahead": 18.0, "height": 14.0}]),
        ])]

    # --- scenery ----------------------------------------------------------------------------
    def backdrop(self):
        """Ground behind the track, following it (and dipping into the pits), then far hills."""
        p = self.p
        xs = []
        x = -90.0
        end = self.c.length() + 60.0
        while x <= end:
            xs.append(x)
            x += 1.5
        gap_spans = [(xa, xb, min(ya, yb) - 6.0) for xa, ya, xb, yb in self.c.gaps]

        def ground(x):
            for xa, xb, bottom in gap_spans:
                if xa + 0.6 < x < xb - 0.6:
                    return bottom
            return self.surface(x) - 0.06

        near = [(x, ground(x)) for x in xs]
        grass = {"color": "#FFFFFF", "texture": noise(p["grass"], 12, 5 + self.n), "tiling": [0.1, 0.1]}
        earth = {"color": "#FFFFFF", "texture": noise(p["side"], 6, 9 + self.n), "tiling": [0.08, 0.08]}
        objects = [obj("BackGround", [0, 0, 3.0 + 11.0], [renderer(track_mesh(near, self.floor, 22.0),
                                                                  materials=[grass, earth])])]
        # Two rows of hills further back, lighter with distance.
        base = self.c.min_y() - 4.0
        for row, (z, width, lo, hi, color, step) in enumerate((
                (70.0, 50.0, 1.0, 7.0, p["hills"][0], 30.0),
                (170.0, 80.0, 6.0, 20.0, p["hills"][1], 55.0))):
            pts, x = [], -200.0
            heights = []
            while x <= self.c.length() + 250.0:
                heights.append((x, base + self.rng.uniform(lo, hi)))
                x += step
            for (xa, ya), (xb, yb) in zip(heights, heights[1:]):
                for i in range(6):
                    t = i / 6
                    pts.append((xa + (xb - xa) * t, ya + (yb - ya) * smooth_step(t)))
            pts.append(heights[-1])
            objects.append(obj(f"Hills{row + 1}", [0, 0, z], [
                renderer(track_mesh(pts, base - 40.0, width), material={"color": color})]))
        # The valley floor in front of the ridge the track runs on: the camera looks along the
        # course, and without it the view past the track's near face ends in bare fog.
        valley, x = [], -200.0
        while x <= self.c.length() + 250.0:
            valley.append((x, self.floor + 1.5 + 1.2 * math.sin(x / 23.0 + self.n) + 0.8 * math.sin(x / 9.0)))
            x += 6.0
        objects.append(obj("Valley", [0, 0, -(TRACK_WIDTH / 2 + 60.0)], [
            renderer(track_mesh(valley, self.floor - 20.0, 120.0), materials=[grass, earth])]))
        return objects

    # One prop of each kind, standing on the ground at its origin. `scale` sizes it, `tint` is
    # the palette colour picked for it.
    def prop(self, kind, scale, tint):
        p, rng = self.p, self.rng
        if kind == "tree":
            return [obj("Trunk", [0, 1.1 * scale, 0], [renderer({"kind": "cylinder", "radius": 0.22 * scale,
                                                                 "height": 2.2 * scale}, p["trunk"])]),
                    obj("Crown", [0, 2.9 * scale, 0], [renderer({"kind": "sphere", "radius": 1.4 * scale}, tint)])]
        if kind == "pine":
            return [obj("Trunk", [0, 0.8 * scale, 0], [renderer({"kind": "cylinder", "radius": 0.18 * scale,
                                                                 "height": 1.6 * scale}, p["trunk"])]),
                    obj("Lower", [0, 2.2 * scale, 0], [renderer({"kind": "capsule", "radius": 1.0 * scale,
                                                                 "height": 2.6 * scale}, tint)]),
                    obj("Upper", [0, 3.8 * scale, 0], [renderer({"kind": "capsule", "radius": 0.6 * scale,
                                                                 "height": 1.8 * scale}, tint)])]
        if kind == "cactus":
            h = 2.4 * scale
            return [obj("Stem", [0, h / 2, 0], [renderer({"kind": "capsule", "radius": 0.28 * scale, "height": h}, tint)]),
                    obj("ArmLeft", [-0.5 * scale, h * 0.55, 0], [renderer({"kind": "capsule", "radius": 0.18 * scale,
                                                                           "height": 1.1 * scale}, tint)]),
                    obj("ArmRight", [0.5 * scale, h * 0.7, 0], [renderer({"kind": "capsule", "radius": 0.18 * scale,
                                                                          "height": 0.9 * scale}, tint)])]
        if kind == "container":
            size = [6.0, 2.6, 2.4]
            color = rng.choice(["#8A4A3A", "#3E5A7A", "#4A6A4A", "#A08040", "#6A6A6A"])
            stack = [obj("Box", [0, 1.3, 0], [renderer(box_mesh(size), color)])]
            if rng.random() < 0.4:
                stack.append(obj("Top", [rng.uniform(-1, 1), 3.9, 0], [renderer(box_mesh(size), rng.choice(
                    ["#8A4A3A", "#3E5A7A", "#A08040"]))]))
            return stack
        if kind == "chimney":
            h = rng.uniform(10.0, 18.0)
            return [obj("Stack", [0, h / 2, 0], [renderer({"kind": "cylinder", "radius": 0.8, "height": h}, "#4A4A50")]),
                    obj("Band", [0, h - 1.0, 0], [renderer({"kind": "cylinder", "radius": 0.85, "height": 0.5}, material={
                        "color": "#C83C28", "emission": "#601808"})])]
        if kind == "tank":
            r = rng.uniform(1.8, 3.0)
            return [obj("Tank", [0, r, 0], [renderer({"kind": "cylinder", "radius": r, "height": 2 * r}, "#6A6E78")])]
        if kind == "crate":
            a = rng.uniform(0.8, 1.3)
            return [obj("Crate", [0, a / 2, 0], [renderer(box_mesh([a, a, a]), material={
                "color": "#FFFFFF", "texture": noise(("#9A7040", "#7A5430"), 4, 21)})], rotation=[0, rng.uniform(0, 40), 0])]
        # rock
        size = [rng.uniform(1.0, 2.6) * scale, rng.uniform(0.6, 1.6) * scale, rng.uniform(1.0, 2.2) * scale]
        return [obj("Stone", [0, size[1] * 0.35, 0], [renderer(box_mesh(size), p["rock"])],
                    rotation=[rng.uniform(-12, 12), rng.uniform(0, 90), rng.uniform(-15, 15)])]

    def scenery(self):
        """Props scattered behind the track, in the kinds and mix of the level's palette."""
        p = self.p
        kinds = p.get("props", (("tree", 45), ("pine", 35), ("rock", 20)))
        total = sum(w for _, w in kinds)
        out = []
        x = -30.0
        end = self.c.length() + 40.0
        i = 0
        while x < end:
            x += self.rng.uniform(5.0, 12.0)
            if any(xa - 3 < x < xb + 3 for xa, _, xb, _ in self.c.gaps):
                continue
            pick = self.rng.uniform(0, total)
            for kind, w in kinds:
                pick -= w
                if pick <= 0:
                    break
            # Big props stand further back, where they frame the course instead of hiding it.
            z = self.rng.uniform(14.0, 24.0) if kind in ("container", "chimney", "tank") else self.rng.uniform(6.0, 22.0)
            i += 1
            tint = self.rng.choice(p["leaves"])
            scale = self.rng.uniform(0.8, 1.4)
            name = f"{kind.capitalize()}{i}"
            out.append(obj(name, [x, self.surface(x), z], children=self.prop(kind, scale, tint)))
        return [obj("Scenery", [0, 0, 0], children=out)]

    def warning_signs(self):
        out = []
        for k, (x, text) in enumerate(self.c.signs, start=1):
            y = self.surface(x)
            out.append(obj(f"Sign{k}", [x, y, TRACK_WIDTH / 2 + 0.8], children=[
                obj("Post", [0, 0.8, 0], [renderer({"kind": "cylinder", "radius": 0.06, "height": 1.6}, "#5A5A5A")]),
                obj("Board", [0, 1.8, 0], [renderer(box_mesh([1.3, 0.8, 0.06]), material={
                    "color": "#FFFFFF", "texture": plate(text, self.p["accent"], "#111111")})]),
            ]))
        return [obj("Signs", [0, 0, 0], children=out)] if out else []

    def lamps(self):
        """Night levels: lamp posts along the back edge, lighting the line."""
        if not self.desc.get("night"):
            return []
        out = []
        x = self.start_x
        k = 0
        while x < self.c.length():
            if not any(xa - 1 < x < xb + 1 for xa, _, xb, _ in self.c.gaps):
                k += 1
                y = self.surface(x)
                out.append(obj(f"Lamp{k}", [x, y, TRACK_WIDTH / 2 + 0.6], children=[
                    obj("Post", [0, 2.5, 0], [renderer({"kind": "cylinder", "radius": 0.08, "height": 5.0}, "#3A3A40")]),
                    obj("Head", [0, 5.0, -0.4], [renderer(box_mesh([0.5, 0.18, 0.9]), material={
                        "color": "#FFE2A0", "emission": "#FFC870"})]),
                    obj("Glow", [0, 4.8, -0.9], [{"type": "Light", "lightType": "point", "color": "#FFC88A",
                                                  "intensity": 1.6, "range": 14.0}]),
                ]))
            x += 28.0
        return [obj("Lamps", [0, 0, 0], children=out)]

    # --- the whole scene --------------------------------------------------------------------
    def scene(self):
        s = self.desc
        objects = [self.level_manager(), self.camera()]
        objects += self.lighting()
        objects.append(self.sounds())
        objects.append(self.start_marker())
        objects += self.track_objects()
        objects += self.checkpoint_objects()
        objects += self.finish_objects()
        objects += self.start_gate()
        objects += self.set_piece_places()
        objects += self.zone_objects()
        objects += self.step_tutorial()
        objects += self.trainings()
        objects += self.warning_signs()
        objects += self.lamps()
        objects += self.rain_objects()
        objects += self.backdrop()
        objects += self.scenery()
        return {
            "comment": f"Free-ride level {self.n}: {s['name']}. Written by tools/make_levels.py; edit the course there.",
            "objects": objects,
        }

    def check(self):
        c = self.c
        cps = c.checkpoints
        assert len(cps) == 3, f"level {self.n}: needs three checkpoints"
        assert c.finish is not None, f"level {self.n}: no finish"
        assert self.start_x < cps[0] < cps[1] < cps[2] < c.finish, f"level {self.n}: checkpoints out of order"
        for xa, _, xb, _ in c.gaps:
            assert xb - xa <= MAX_GAP, f"level {self.n}: gap at {xa} too wide"
            for x in cps + [c.finish, self.start_x]:
                assert not (xa - 1 <= x <= xb + 1), f"level {self.n}: a marker stands over a gap"
            for x in cps + [c.finish, self.start_x + 3.0]:
                for post in self.gate_posts_x(x, FINISH_GATE_HALF if x == c.finish else GATE_HALF):
                    assert not (xa - 0.5 <= post <= xb + 0.5), f"level {self.n}: a gate post at {post:.1f} over a gap"

    def summary(self):
        c = self.c
        gaps = ", ".join(f"{xb - xa:.1f}m@{xa:.0f}" for xa, _, xb, _ in c.gaps) or "none"
        return (f"level {self.n:2d} {self.desc['name']:<18} finish {c.finish:6.1f} m  height {c.min_y():6.1f}..{c.max_y():5.1f}"
                f"  checkpoints {', '.join(f'{x:.0f}' for x in c.checkpoints)}  gaps {gaps}")


# ---------------------------------------------------------------------------------------------
# The ten courses
# ---------------------------------------------------------------------------------------------
#
# Shapes (see Course): flat(L), line(L, dy), slope(L, dy), hill(L, h), bumps(n, L, h),
# kicker(L, angle), landing(L, angle), step(rise, run), stairs(n, rise, run),
# table(up, top, down, h), seesaw(L, h), gap(width, dy); places: checkpoint(run),
# finish_line(run, runout), mark(name), sign(text), zone(behaviour, ahead).

LEVELS = {
    # Gentle rolling meadows and one small jump: holding the throttle gets you home.
    1: dict(name="Meadow Run", palette="meadow", stars=45, timer=90, course=[
        ("flat", 14),
        ("mark", "TutorialThrottle"),
        ("flat", 16),
        ("mark", "TutorialBalance"),
        ("hill", 36, 1.0),
        ("flat", 10),
        ("hill", 44, 1.8),
        ("flat", 12),
        ("checkpoint",),
        ("slope", 40, 3.0),
        ("flat", 20),
        ("hill", 40, 1.5),
        ("slope", 40, -2.5),
        ("flat", 16),
        ("hill", 36, 1.2),
        ("flat", 10),
        ("checkpoint",),
        ("flat", 12), ("sign", "JUMP"), ("flat", 4),
        ("mark", "TutorialJump"),
        ("flat", 6),
        ("kicker", 6, 14), ("flat", 1.5), ("landing", 9, 12),
        ("flat", 20),
        ("hill", 48, 2.2),
        ("flat", 12),
        ("slope", 36, 2.0),
        ("flat", 10),
        ("checkpoint",),
        ("hill", 40, 1.4),
        ("slope", 40, -3.0),
        ("flat", 16),
        ("hill", 36, 1.0),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Desert washes: the first gaps, a table-top, a ledge to drop off and one to jump onto.
    2: dict(name="Dusty Canyon", palette="canyon", stars=50, timer=90, course=[
        ("flat", 12),
        ("mark", "ThrottleTrainingStart"),
        ("flat", 18),
        ("hill", 40, 2.5),
        ("flat", 12), ("sign", "GAP"), ("flat", 10),
        ("jump", 6, 18, 4, 0, 8, 15),
        ("flat", 8),
        ("mark", "ThrottleTrainingEnd"),
        ("flat", 12),
        ("checkpoint",),
        ("slope", 30, 4),
        ("table", 8, 14, 8, 2.5),
        ("flat", 10),
        ("slope", 30, -4),
        ("flat", 14),
        ("hill", 30, 2.0), ("hill", 30, 2.0),
        ("flat", 12),
        ("checkpoint",),
        ("flat", 10), ("sign", "DROP"), ("flat", 6),
        ("drop", 2.5),
        ("flat", 20),
        ("jump", 7, 20, 6, -1, 9, 18),
        ("flat", 20),
        ("hill", 44, 3),
        ("flat", 12),
        ("checkpoint",),
        ("slope", 30, 3),
        ("flat", 8),
        ("kicker", 6, 16), ("gap", 5, 0.5), ("flat", 4),
        ("slope", 40, -3.5),
        ("flat", 14),
        ("bumps", 3, 12, 1.2),
        ("flat", 10),
        ("drop", 1.8),
        ("flat", 16),
        ("finish_line",),
    ]),
    # Night ride: whoops, the first step-ups, a double jump and a long dark descent.
    3: dict(name="Moonlight Hills", palette="moonlight", night=True, stars=60, timer=90, course=[
        ("flat", 30),
        ("bumps", 6, 8, 0.7),
        ("flat", 16),
        ("step", 0.8, 12), ("step", 0.8, 12), ("step", 1.0, 14),
        ("checkpoint",),
        ("slope", 30, -2.6),
        ("flat", 10),
        ("sign", "DOUBLE"),
        ("mark", "TutorialInAir"),
        ("jump", 6, 20, 5, -0.5, 7, 16), ("flat", 3), ("jump", 6, 20, 5, -0.5, 8, 16),
        ("flat", 20),
        ("checkpoint",),
        ("hill", 40, 3),
        ("bumps", 5, 7, 0.8),
        ("flat", 12),
        ("slope", 60, -6),
        ("jump", 7, 22, 7, -1, 10, 20),
        ("flat", 20),
        ("checkpoint",),
        ("step", 1.2, 10), ("drop", 1.2), ("flat", 10), ("step", 1.4, 10), ("drop", 1.4),
        ("flat", 10),
        ("hill", 40, 2),
        ("flat", 8),
        ("bumps", 4, 9, 0.8),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Up and over the ridge: stairs up and down, see-saw crests, a steep climb and the leap
    # down the far side.
    4: dict(name="Autumn Ridge", palette="autumn", stars=65, timer=98, course=[
        ("flat", 30),
        ("hill", 40, 2),
        ("stairs", 4, 0.7, 4),
        ("flat", 10),
        ("stairs", 4, -0.7, 3),
        ("flat", 16),
        ("checkpoint",),
        ("seesaw", 16, 2.5),
        ("flat", 8),
        ("seesaw", 20, 3.2),
        ("flat", 10),
        ("bumps", 3, 9, 0.9),
        ("flat", 12),
        ("slope", 40, 8),
        ("flat", 16),
        ("checkpoint",),
        ("flat", 6),
        ("sign", "CLIFF"),
        ("jump", 6, 12, 7, -3, 12, 25),
        ("slope", 40, -5),
        ("flat", 12),
        ("bumps", 4, 10, 1.0),
        ("flat", 10),
        ("stairs", 3, 0.8, 5),
        ("flat", 8),
        ("jump", 6, 16, 6, 0, 8, 15),
        ("flat", 12),
        ("checkpoint",),
        ("table", 10, 12, 10, 3),
        ("flat", 10),
        ("drop", 2),
        ("flat", 10),
        ("seesaw", 14, 2.2),
        ("flat", 6),
        ("hill", 44, 2.5),
        ("flat", 8),
        ("drop", 1.5),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Icy climbs, crevasses in a row and a long downhill run into the biggest jump yet.
    5: dict(name="Glacier Pass", palette="glacier", stars=70, timer=105, course=[
        ("flat", 30),
        ("slope", 30, 6),
        ("flat", 10),
        ("sign", "GAP"),
        ("jump", 6, 16, 7, -1, 10, 18),
        ("flat", 16),
        ("checkpoint",),
        ("slope", 26, 7),
        ("flat", 10),
        ("drop", 2), ("flat", 8), ("drop", 2), ("flat", 8),
        ("zone", "AnimationSpeedUp"),
        ("slope", 60, -8),
        ("jump", 7, 18, 8, -2, 12, 20),
        ("zone", "StablePoint", 2), ("zone", "AnimationSpeedDownBreak", 8),
        ("flat", 16),
        ("jump", 5, 14, 5, 0, 6, 12), ("flat", 4),
        ("jump", 5, 14, 5, 0, 6, 12), ("flat", 4),
        ("jump", 5, 14, 5, 0, 6, 12),
        ("flat", 14),
        ("checkpoint",),
        ("hill", 30, 3.5),
        ("flat", 8),
        ("step", 1.2, 10), ("step", 1.4, 10),
        ("jump", 6, 18, 6, -2.6, 10, 22),
        ("flat", 16),
        ("jump", 6, 16, 7, 0, 8, 14),
        ("flat", 12),
        ("slope", 30, -3),
        ("flat", 10),
        ("jump", 5, 14, 6, 0.5, 6, 10),
        ("flat", 12),
        ("slope", 24, 6),
        ("flat", 10),
        ("drop", 2.5), ("flat", 12),
        ("checkpoint",),
        ("seesaw", 18, 3),
        ("flat", 8),
        ("slope", 40, 5),
        ("flat", 6),
        ("sign", "BIG AIR"),
        ("jump", 6, 14, 8, -5, 12, 25),
        ("flat", 10),
        ("bumps", 3, 10, 1.0),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Rain over the quarry: terraces to climb, ledges to drop, mud whoops and two gap jumps.
    6: dict(name="Storm Quarry", palette="storm", rain=True, stars=80, timer=120, course=[
        ("flat", 30),
        ("mark", "RainStart"),
        ("bumps", 5, 9, 0.9),
        ("flat", 12),
        ("step", 1.0, 12), ("step", 1.0, 12), ("step", 1.2, 14),
        ("checkpoint",),
        ("drop", 3), ("flat", 16),
        ("jump", 7, 20, 7, 0, 8, 16),
        ("flat", 14),
        ("mark", "ThunderTrigger"),
        ("slope", 30, 5),
        ("flat", 10),
        ("drop", 4),
        ("flat", 18),
        ("step", 1.2, 8), ("step", 1.2, 8), ("drop", 2.4),
        ("flat", 14),
        ("checkpoint",),
        ("bumps", 6, 8, 1.0),
        ("flat", 10),
        ("table", 10, 14, 10, 3.5),
        ("flat", 10),
        ("kicker", 6, 22), ("gap", 8, 1), ("flat", 6),
        ("slope", 30, -4),
        ("flat", 14),
        ("seesaw", 18, 3),
        ("flat", 10),
        ("checkpoint",),
        ("stairs", 3, 1.0, 6),
        ("flat", 8),
        ("drop", 3),
        ("flat", 10),
        ("bumps", 4, 8, 1.0),
        ("flat", 8),
        ("jump", 6, 18, 7, -2, 10, 20),
        ("flat", 10),
        ("hill", 40, 2.5),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Harbour at sunset: crate stacks, a steep quay to brake down, pier gaps and containers.
    7: dict(name="Sunset Docks", palette="sunset", stars=80, timer=120, course=[
        ("flat", 30),
        ("hill", 40, 2.5),
        ("flat", 14),
        ("mark", "PunchPlace1"),
        ("flat", 20),
        ("stairs", 3, 0.9, 5),
        ("flat", 8),
        ("drop", 2.7),
        ("flat", 16),
        ("checkpoint",),
        ("sign", "BRAKE"),
        ("mark", "BrakeTrainingStart"),
        ("slope", 50, -6),
        ("flat", 8),
        ("mark", "BrakeTrainingEnd"),
        ("flat", 20),
        ("table", 6, 10, 6, 2.2), ("flat", 6), ("table", 6, 10, 6, 2.8),
        ("flat", 14),
        ("checkpoint",),
        ("sign", "PIER"),
        ("jump", 7, 22, 9, -1, 10, 18),
        ("flat", 14),
        ("mark", "PunchPlace2"),
        ("flat", 20),
        ("seesaw", 18, 3),
        ("bumps", 4, 8, 0.9),
        ("flat", 10),
        ("step", 1.3, 6), ("step", 1.3, 6), ("step", 1.3, 10),
        ("drop", 3.9),
        ("flat", 16),
        ("jump", 6, 18, 8, 0, 8, 16),
        ("flat", 12),
        ("sign", "CONTAINERS"),
        ("step", 2.4, 12), ("drop", 1.2), ("step", 1.6, 10), ("drop", 2.8),
        ("flat", 14),
        ("stairs", 4, -0.9, 3),
        ("flat", 16),
        ("checkpoint",),
        ("slope", 30, 5),
        ("table", 8, 12, 8, 2),
        ("flat", 6),
        ("jump", 6, 18, 8, -5, 12, 25),
        ("flat", 10),
        ("bumps", 5, 8, 1.0),
        ("flat", 8),
        ("seesaw", 16, 2.6),
        ("flat", 16),
        ("jump", 6, 16, 6, 0, 6, 12),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Night in the steel works: stairs and loading ramps, a boost into a long gap, a bridge
    # span and a see-saw over the slag pit.
    8: dict(name="Midnight Works", palette="midnight", night=True, stars=85, timer=128, course=[
        ("flat", 30),
        ("stairs", 4, 0.8, 4),
        ("flat", 6),
        ("drop", 3.2),
        ("flat", 16),
        ("hill", 30, 2),
        ("flat", 10),
        ("table", 8, 8, 8, 2.5), ("flat", 4), ("table", 8, 8, 8, 2.5),
        ("flat", 12),
        ("checkpoint",),
        ("mark", "BridgePlace"),
        ("flat", 30),
        ("mark", "BoostPlace"),
        ("flat", 30),
        ("sign", "LONG GAP"),
        ("jump", 8, 20, 10, -2, 12, 20),
        ("flat", 16),
        ("bumps", 5, 8, 1.0),
        ("step", 1.2, 8), ("step", 1.2, 8),
        ("drop", 2.4),
        ("flat", 14),
        ("checkpoint",),
        ("seesaw", 18, 3.5),
        ("flat", 10),
        ("stairs", 4, -0.8, 3),
        ("flat", 10),
        ("jump", 6, 20, 8, 1, 6, 10),
        ("flat", 10),
        ("step", 1.5, 8), ("drop", 3),
        ("flat", 14),
        ("stairs", 3, 1.0, 4),
        ("flat", 6),
        ("table", 8, 10, 8, 3),
        ("drop", 3),
        ("flat", 14),
        ("checkpoint",),
        ("slope", 30, 6),
        ("flat", 6),
        ("jump", 6, 16, 9, -4, 12, 25),
        ("flat", 10),
        ("bumps", 4, 9, 1.1),
        ("flat", 10),
        ("seesaw", 18, 3), ("flat", 4), ("seesaw", 18, 3),
        ("flat", 10),
        ("hill", 40, 2.5),
        ("flat", 10),
        ("finish_line",),
    ]),
    # Mesa tops: big step-ups, sheer drops and the widest gaps, with levelling zones on the
    # high ground.
    9: dict(name="Red Rock Mesa", palette="mesa", stars=95, timer=143, course=[
        ("flat", 30),
        ("slope", 30, 5), ("flat", 20),
        ("mark", "StableZone1"),
        ("kicker", 6, 16), ("gap", 9, -1), ("flat", 24),
        ("drop", 5),
        ("flat", 20),
        ("checkpoint",),
        ("step", 1.5, 10), ("step", 1.8, 12),
        ("slope", 30, 4),
        ("flat", 10),
        ("sign", "GAP"),
        ("jump", 7, 18, 10, -3, 12, 22),
        ("flat", 14),
        ("table", 10, 10, 10, 3), ("flat", 4), ("table", 10, 10, 10, 3),
        ("flat", 12),
        ("checkpoint",),
        ("bumps", 5, 9, 1.1),
        ("table", 10, 16, 10, 4),
        ("mark", "StableZone2"),
        ("drop", 4),
        ("flat", 16),
        ("step", 2.0, 10), ("step", 2.0, 12),
        ("kicker", 6, 14), ("gap", 9, -2), ("flat", 10),
        ("drop", 4),
        ("flat", 16),
        ("checkpoint",),
        ("seesaw", 20, 4),
        ("flat", 10),
        ("bumps", 5, 8, 1.1),
        ("flat", 10),
        ("step", 1.6, 6), ("step", 1.6, 6), ("step", 1.6, 12),
        ("drop", 4.8),
        ("flat", 16),
        ("slope", 40, 7),
        ("flat", 8),
        ("sign", "BIG DROP"),
        ("jump", 6, 14, 10, -6, 14, 28),
        ("flat", 10),
        ("bumps", 4, 9, 1.1),
        ("flat", 16),
        ("stairs", 3, 1.2, 5),
        ("flat", 6),
        ("jump", 6, 16, 9, -3.6, 10, 22),
        ("flat", 10),
        ("finish_line",),
    ]),
    # The summit in a thunderstorm: everything at once, with little room to recover.
    10: dict(name="Thunder Peak", palette="thunder", rain=True, stars=105, timer=158, course=[
        ("flat", 30),
        ("bumps", 6, 7, 0.9),
        ("step", 1.2, 8), ("step", 1.4, 8), ("step", 1.6, 10),
        ("jump", 6, 20, 8, -2, 10, 20),
        ("flat", 12),
        ("checkpoint",),
        ("slope", 30, 7),
        ("flat", 8),
        ("drop", 3), ("flat", 8), ("drop", 3), ("flat", 8),
        ("mark", "SeeSawTrigger"),
        ("flat", 4),
        ("mark", "SeeSawPlace"),
        ("seesaw", 22, 3.5),
        ("flat", 20),
        ("kicker", 7, 24), ("gap", 9, 0), ("flat", 6),
        ("slope", 40, -6),
        ("bumps", 5, 8, 1.1),
        ("flat", 10),
        ("checkpoint",),
        ("table", 10, 10, 10, 4),
        ("flat", 8),
        ("sign", "STAIRS"),
        ("stairs", 4, 1.0, 5),
        ("flat", 4),
        ("jump", 6, 18, 10, -3, 12, 22),
        ("flat", 12),
        ("seesaw", 16, 3), ("flat", 4), ("seesaw", 16, 3),
        ("flat", 10),
        ("step", 1.8, 8), ("drop", 3.6), ("flat", 12),
        ("checkpoint",),
        ("slope", 50, -6),
        ("jump", 7, 20, 10, -1, 10, 18),
        ("flat", 8),
        ("bumps", 4, 8, 1.2),
        ("flat", 24),
        ("jump", 6, 22, 9, 2, 6, 12),
        ("flat", 8),
        ("table", 8, 8, 8, 3),
        ("flat", 6),
        ("stairs", 3, 1.4, 5),
        ("drop", 4.2),
        ("flat", 16),
        ("bumps", 5, 7, 1.0),
        ("flat", 12),
        ("slope", 30, 8),
        ("flat", 10),
        ("finish_line",),
    ]),
}


# ---------------------------------------------------------------------------------------------
# The race courses
# ---------------------------------------------------------------------------------------------

# The flips a flip race (races 6 and 8) needs when its description names none ("flips").
FLIP_RACE_TARGETS = {6: 1, 8: 2}
# The opponents a race scene brings: one per bike, index = bike index (tools/make_bikes.py).
OPPONENTS = [f"@AIBike{i}" for i in range(8)]


class RaceBuilder(LevelBuilder):
    """A race level: the free-ride course pieces plus the race's own configuration. The race UI
    (three-two-one intro, won and lost banners, the opponent's bar with its checkpoint marks,
    the flip race's notice, counter and objective, the bike requirement notice) is part of the
    level canvas every level instantiates; the race scene switches it on through isAiLevel,
    brings the opponent templates and the race coordinator (AI_Manager). The opponent starts
    2 m ahead of the start marker, so a course keeps its first metres flat."""

    def __init__(self, number, desc):
        desc = dict(desc)
        # Race 2 is the night race: the level code gives it the night sky; lamps light its line.
        desc.setdefault("night", number == 2)
        super().__init__(number, desc)
        # Keeps the race courses' scenery apart from the free-ride level of the same number.
        self.rng = random.Random(5000 + number)

    def level_manager(self):
        lm = super().level_manager()
        config = lm["components"][0]
        config["isAiLevel"] = True
        config["targetFlips"] = self.desc.get("flips", FLIP_RACE_TARGETS.get(self.n, 0))
        config["ai_bikes"] = OPPONENTS
        return lm

    def race_coordinator(self):
        return obj("AI_Manager", components=[{"type": "AI_Manager"}])

    def scene(self):
        out = super().scene()
        out["comment"] = (f"Race level {self.n}: {self.desc['name']}. Written by tools/make_levels.py from "
                          "tools/race_courses.py; edit the course there.")
        out["objects"].insert(1, self.race_coordinator())
        return out

    def check(self):
        c = self.c
        cps = c.checkpoints
        assert 1 <= len(cps) <= 5, f"race {self.n}: needs one to five checkpoints"
        assert c.finish is not None, f"race {self.n}: no finish"
        assert all(a < b for a, b in zip([self.start_x] + cps, cps + [c.finish])), \
            f"race {self.n}: checkpoints out of order"
        spawn = self.start_x + 2.0
        assert abs(self.surface(spawn) - self.surface(self.start_x)) < 0.05, \
            f"race {self.n}: the opponent's start, 2 m past the start marker, is not level with it"
        for xa, _, xb, _ in c.gaps:
            assert xb - xa <= MAX_GAP, f"race {self.n}: gap at {xa} too wide"
            for x in cps + [c.finish, self.start_x, spawn]:
                assert not (xa - 1 <= x <= xb + 1), f"race {self.n}: a marker stands over a gap"

    def summary(self):
        return "race" + super().summary()[len("level"):]


def write(builder, name, summary):
    builder.check()
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        json.dump(builder.scene(), f, indent=1)
        f.write("\n")
    if summary:
        print(builder.summary())


def main(argv):
    summary = "--summary" in argv
    for n, desc in sorted(LEVELS.items()):
        write(LevelBuilder(n, desc), f"level{n:02d}.json", summary)
    for n, desc in sorted(RACES.items()):
        write(RaceBuilder(n, desc), f"race{n:02d}.json", summary)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
