#!/usr/bin/env python3
"""Writes the free-ride courses content/scenes/levelNN.json and the race courses
content/scenes/raceNN.json from their course files content/courses/levelNN.course and
raceNN.course (the format is described in course_files.py).

A course file says in a few lines what the course is: the riding line as a list of shapes (flat
runs, hills, kickers, gaps, steps, whoops ...), where the checkpoints, the finish, the set pieces
and the bike-state zones sit along it, and its palette (content/courses/palettes/). This tool
turns each description into a full level scene: the level configuration object, the camera rig,
the track pieces with their colliders, pits under the gaps, checkpoint gates, the finish with its
fireworks and finish view, sky and light, sounds, and the scenery around the course. Run it from
anywhere after changing a course (CI fails when a scene differs from what this tool writes):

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
from course_files import CourseError, read_courses  # noqa: E402
from course_pieces import PIECES, PROPS  # noqa: E402
from scene_objects import (TRACK_WIDTH, box_mesh, noise, obj, r3, renderer, track_collider,  # noqa: E402
                           track_mesh, trigger_box)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "scenes")
COURSES = os.path.join(ROOT, "content", "courses")
PALETTE_DIR = os.path.join(COURSES, "palettes")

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
# How far below a deck track's lowest point the ground lies.
DECK_HEIGHT = 30.0


# The thunder clips a storm's flash picks from (the game's sound recipes).
THUNDER_CLIPS = ["thunder", "thunder2", "thunder3"]


# ---------------------------------------------------------------------------------------------
# Colour palettes
# ---------------------------------------------------------------------------------------------

def read_palettes():
    """The colour palettes by name: content/courses/palettes/<name>.json."""
    out = {}
    for name in sorted(os.listdir(PALETTE_DIR)):
        if name.endswith(".json"):
            with open(os.path.join(PALETTE_DIR, name), encoding="utf-8") as f:
                out[name[:-len(".json")]] = json.load(f)
    return out


PALETTES = read_palettes()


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
        self.set_pieces = []   # (name, x, settings, file:line) pieces of course_pieces.py
        self.where = ""        # file:line of the step being built, for messages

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

    def piece(self, name, *settings):
        """A set piece (a builder of course_pieces.py) here; `ahead=` moves it along the line."""
        if name not in PIECES:
            raise ValueError(f"unknown piece '{name}' (known: {', '.join(sorted(PIECES)) or 'none'})")
        values = {}
        for item in settings:
            key, _, value = item.partition("=")
            try:
                values[key] = float(value)
            except ValueError:
                values[key] = value
        x = self.x + values.pop("ahead", 0.0)
        self.set_pieces.append((name, x, values, self.where))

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


def build_course(steps, y0=0.0, lines=None):
    c = Course(y0)
    for i, step in enumerate(steps):
        kind, args = step[0], step[1:]
        c.where = lines[i] if lines else f"step {i + 1}"
        try:
            getattr(c, kind)(*args)
        except (ValueError, TypeError, AssertionError) as e:
            raise CourseError(f"{c.where}: {kind}: {e}")
    return c


# ---------------------------------------------------------------------------------------------
# Scene objects
# ---------------------------------------------------------------------------------------------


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
        if desc["palette"] not in PALETTES:
            raise CourseError(f"{desc.get('file', number)}: no palette '{desc['palette']}' in content/courses/palettes")
        self.c = build_course(desc["course"], desc.get("y0", 0.0), desc.get("lines"))
        self.rng = random.Random(1000 + number)
        # A palette with a "deck" draws the track as a slab that thick, high over the ground.
        self.deck = self.p.get("deck", 0.0)
        self.floor = self.c.min_y() - (DECK_HEIGHT if self.deck else 14.0)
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
                renderer(self.track_look(pts), materials=[top, sides]),
                track_collider(pts, self.floor),
                {"type": "GroundDust", "color": self.dust_color()},
            ], tag="Ground"))
        pits = []
        for i, (xa, ya, xb, yb) in enumerate(self.c.gaps, start=1):
            bottom = min(ya, yb) - 6.0
            pts = [(xa - 0.5, bottom), (xb + 0.5, bottom)]
            kill_top = min(ya, yb) - 2.5
            pit_look = [] if self.deck else [renderer(track_mesh(pts, self.floor), materials=[
                {"color": "#FFFFFF", "texture": noise(p["side"], 6, 11)}, {"color": p["side"][1]}])]
            pits.append(obj(f"Pit{i:02d}", [0, 0, 0], pit_look + [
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

    def track_look(self, pts):
        """The track's mesh: solid down to the floor, or a deck slab over the drop."""
        mesh = track_mesh(pts, self.floor)
        if self.deck:
            del mesh["floor"]
            mesh["thickness"] = self.deck
        return mesh

    def ground_y(self, x):
        """The ground behind the track: the track's own ridge, or far below a deck."""
        if self.deck:
            return self.floor + 1.0 + 0.8 * math.sin(x / 17.0 + self.n)
        return self.surface(x) - 0.06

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

    def set_piece_objects(self):
        """The `piece` lines of the course, each built by its builder in course_pieces.py as
        builder(level, x, **settings) -> scene objects."""
        out = []
        for name, x, settings, where in self.c.set_pieces:
            try:
                out += PIECES[name](self, x, **settings)
            except (ValueError, TypeError, KeyError, AssertionError) as e:
                raise CourseError(f"{where}: piece {name}: {e}")
        return [obj("SetPieces", [0, 0, 0], children=out)] if out else []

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
        7: [("BrakeTrainingStart", [{"type": "BrakeTutorialEnable"}]),
            ("BrakeTrainingEnd", [{"type": "BrakeTutorialDisable"}])],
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
                if xa + 0.6 < x < xb - 0.6 and not self.deck:
                    return bottom
            return self.ground_y(x)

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
        if kind in PROPS:
            return PROPS[kind](self, scale, tint)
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
            out.append(obj(name, [x, self.ground_y(x) + 0.06, z], children=self.prop(kind, scale, tint)))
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
        objects += self.set_piece_objects()
        objects += self.zone_objects()
        objects += self.step_tutorial()
        objects += self.trainings()
        objects += self.warning_signs()
        objects += self.lamps()
        objects += self.rain_objects()
        objects += self.backdrop()
        objects += self.scenery()
        return {
            "comment": (f"Free-ride level {self.n}: {s['name']}. Written by tools/make_levels.py from "
                        f"content/courses/level{self.n:02d}.course; edit the course there."),
            "objects": objects,
        }

    def check(self):
        c = self.c
        cps = c.checkpoints
        # The HUD shows three checkpoint marks up to level 20 and five from level 21 on.
        want = 3 if self.n <= 20 else 5
        assert len(cps) == want, f"level {self.n}: needs {want} checkpoints"
        assert c.finish is not None, f"level {self.n}: no finish"
        assert all(a < b for a, b in zip([self.start_x] + cps, cps + [c.finish])), \
            f"level {self.n}: checkpoints out of order"
        for xa, _, xb, _ in c.gaps:
            assert xb - xa <= MAX_GAP + 1e-6, f"level {self.n}: gap at {xa} too wide"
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
                          f"content/courses/race{self.n:02d}.course; edit the course there.")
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
    try:
        for n, desc in sorted(read_courses(COURSES, "level", Course).items()):
            write(LevelBuilder(n, desc), f"level{n:02d}.json", summary)
        for n, desc in sorted(read_courses(COURSES, "race", Course).items()):
            write(RaceBuilder(n, desc), f"race{n:02d}.json", summary)
    except CourseError as e:
        print(f"course error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
