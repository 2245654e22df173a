"""Set pieces of the standing-stones courses (free-ride levels 21-30): moorland scenery
(standing stones, stone circles, dolmens, trilithons, cairns, heather, the ferns and broad trees
of the wooded glens, lochs) and the two riding pieces the glens and the old tracks carry: the
ley-line boost strip and the glen updraft.

Scenery stands behind the track (z > 3) and has no collider. Every builder draws its own
random numbers from a generator seeded by the level and the place, so moving one piece leaves
the others where they were.
"""
import math
import random

from course_pieces import piece
from scene_objects import TRACK_WIDTH, box_mesh, noise, obj, renderer, trigger_box

STONE_GREYS = ("#8A8A82", "#77776F", "#6A6B66", "#9A968A")
LICHEN = ("#8E9A6A", "#A8A878")


def _rng(level, x, salt=0):
    return random.Random(level.n * 100003 + int(round(x * 10)) * 7 + salt)


def _stone_material(level, seed):
    rock = level.p.get("rock", STONE_GREYS[0])
    return {"color": "#FFFFFF", "texture": noise((rock, STONE_GREYS[seed % len(STONE_GREYS)], LICHEN[seed % 2]),
                                                 5, 40 + seed % 7), "tiling": [0.4, 0.4]}


def _menhir(level, rng, height, seed):
    """One rough standing stone: a faceted slab, a little wider at the shoulder than at its foot."""
    w = height * rng.uniform(0.2, 0.3)
    profile = [[0.0, -0.3], [w * 0.9, -0.3], [w, height * 0.25], [w * 0.92, height * 0.7],
               [w * 0.55, height * 0.95], [0.0, height]]
    mesh = {"kind": "lathe", "profile": [[round(r, 3), round(y, 3)] for r, y in profile],
            "segments": rng.choice([5, 6, 7])}
    return obj("Stone", [0, 0, 0], [renderer(mesh, material=_stone_material(level, seed))],
               rotation=[round(rng.uniform(-7, 7), 2), round(rng.uniform(0, 360), 1), round(rng.uniform(-7, 7), 2)],
               scale=[1.0, 1.0, round(rng.uniform(0.45, 0.7), 3)])


def _slab(level, name, position, size, seed, rotation=(0, 0, 0)):
    return obj(name, position, [renderer(box_mesh(size), material=_stone_material(level, seed))],
               rotation=[round(a, 2) for a in rotation])


def _ground(level, x):
    return level.surface(x)


@piece("standing_stone")
def standing_stone(level, x, z=8.0, height=3.2):
    rng = _rng(level, x, 1)
    return [obj("StandingStone", [x, _ground(level, x) - 0.1, z], children=[_menhir(level, rng, height, int(x))])]


@piece("stone_row")
def stone_row(level, x, to=None, z=9.0, every=16.0, height=2.6):
    """An avenue of standing stones along the course from x to `to`, leaning this way and that."""
    rng = _rng(level, x, 2)
    end = x + 120.0 if to is None else to
    out, k, at = [], 0, x
    while at <= end:
        if not any(xa - 2 < at < xb + 2 for xa, _, xb, _ in level.c.gaps):
            k += 1
            h = height * rng.uniform(0.7, 1.35)
            out.append(obj(f"RowStone{k}", [at, _ground(level, at) - 0.1, z + rng.uniform(-1.0, 1.0)],
                           children=[_menhir(level, rng, h, k)]))
        at += every * rng.uniform(0.8, 1.2)
    return [obj("StoneRow", [0, 0, 0], children=out)]


@piece("stone_circle")
def stone_circle(level, x, z=17.0, radius=7.0, count=13, height=3.4):
    """A ring of standing stones on the moor behind the course, an altar stone at its middle.
    Each stone stands on the ground beside the road at its own place along it."""
    rng = _rng(level, x, 3)
    y = _ground(level, x) - 0.3
    stones = []
    for k in range(int(count)):
        if rng.random() < 0.12:
            continue  # a fallen gap in the ring
        a = 2 * math.pi * k / count + rng.uniform(-0.08, 0.08)
        h = height * rng.uniform(0.75, 1.2)
        dx, dz = radius * math.cos(a), radius * math.sin(a)
        stone = _menhir(level, rng, h, k)
        stone["position"] = [round(dx, 3), round(_ground(level, x + dx) - 0.3 - y, 3), round(dz, 3)]
        stone["name"] = f"RingStone{k + 1}"
        stones.append(stone)
    stones.append(_slab(level, "AltarStone", [0, 0.35, 0], [3.2, 0.7, 1.6], 3, (0, rng.uniform(0, 90), 2)))
    return [obj("StoneCircle", [x, y, z], children=stones)]


@piece("dolmen")
def dolmen(level, x, z=9.0, size=1.0):
    """Three uprights under a tilted capstone."""
    rng = _rng(level, x, 4)
    s = size
    parts = [
        _slab(level, "UprightBack", [0, 0.9 * s, 0.9 * s], [2.4 * s, 2.0 * s, 0.45 * s], 1, (0, rng.uniform(-6, 6), 3)),
        _slab(level, "UprightLeft", [-1.2 * s, 0.85 * s, 0], [0.45 * s, 1.9 * s, 1.8 * s], 2, (2, 0, -4)),
        _slab(level, "UprightRight", [1.2 * s, 0.8 * s, 0], [0.45 * s, 1.8 * s, 1.7 * s], 3, (-3, 0, 3)),
        _slab(level, "Capstone", [0, 1.95 * s, 0.2 * s], [3.6 * s, 0.5 * s, 2.8 * s], 0, (4, rng.uniform(-10, 10), -6)),
    ]
    return [obj("Dolmen", [x, _ground(level, x) - 0.1, z], children=parts)]


@piece("trilithon")
def trilithon(level, x, z=12.0, size=1.0):
    """Two great uprights and the lintel laid across them."""
    s = size
    parts = [
        _slab(level, "UprightLeft", [-1.3 * s, 2.4 * s, 0], [1.2 * s, 4.8 * s, 0.9 * s], 1, (0, 0, 1.5)),
        _slab(level, "UprightRight", [1.3 * s, 2.4 * s, 0], [1.2 * s, 4.8 * s, 0.9 * s], 2, (0, 0, -1)),
        _slab(level, "Lintel", [0, 5.1 * s, 0], [4.2 * s, 0.7 * s, 1.0 * s], 0, (0, 0, 1)),
    ]
    return [obj("Trilithon", [x, _ground(level, x) - 0.1, z], children=parts)]


@piece("cairn")
def cairn(level, x, z=7.0, size=1.0):
    """A heap of rounded stones, highest in its middle."""
    rng = _rng(level, x, 5)
    parts = []
    for k in range(9):
        r = size * rng.uniform(0.35, 0.6) * (1.2 if k < 4 else 0.9)
        ring = 0 if k >= 7 else (0.9 if k < 4 else 0.45)
        a = rng.uniform(0, 2 * math.pi)
        y = r * 0.6 + (0.0 if k < 4 else 0.55 if k < 7 else 1.1) * size
        parts.append(obj(f"CairnStone{k + 1}", [ring * size * math.cos(a), y, ring * size * math.sin(a)],
                         [renderer({"kind": "sphere", "radius": round(r, 3)}, material=_stone_material(level, k))],
                         scale=[1.0, 0.7, 1.0]))
    return [obj("Cairn", [x, _ground(level, x) - 0.1, z], children=parts)]


@piece("heather")
def heather(level, x, to=None, z_from=4.0, z_to=12.0, every=3.0):
    """Low tufts of heather and bracken in a strip behind the course. The tufts of each stretch
    of the strip are one mesh: a moor carries hundreds of them."""
    rng = _rng(level, x, 6)
    end = x + 100.0 if to is None else to
    colors = level.p.get("heather", ["#7A4A7A", "#8A5A8A", "#6A7A3A"])
    materials = [{"color": c} for c in colors]
    out, parts, at = [], [], x
    origin = x

    def close_stretch():
        if parts:
            out.append(obj(f"Tufts{len(out) + 1}", [origin, 0, 0], [
                {"type": "MeshRenderer", "mesh": {"kind": "group", "parts": list(parts)}, "materials": materials}]))
            parts.clear()

    while at <= end:
        if at - origin > 60.0:
            close_stretch()
            origin = at
        if not any(xa - 1 < at < xb + 1 for xa, _, xb, _ in level.c.gaps):
            r = rng.uniform(0.35, 0.8)
            # A ball sunk most of the way into the ground reads as a low, round tuft.
            parts.append({"mesh": {"kind": "sphere", "radius": round(r, 3)},
                          "position": [round(at - origin, 3), round(_ground(level, at) - 0.6 * r, 3),
                                       round(rng.uniform(z_from, z_to), 3)],
                          "slot": rng.randrange(len(colors))})
        at += every * rng.uniform(0.5, 1.5)
    close_stretch()
    return [obj("Heather", [0, 0, 0], children=out)]


def _dome(a, b, segments=9):
    """A lathe profile of an ellipsoid `a` wide and `b` high (half-axes), top to bottom."""
    steps = 6
    pts = [[round(a * math.sin(math.pi * k / steps), 3), round(b * math.cos(math.pi * k / steps), 3)]
           for k in range(steps + 1)]
    return {"kind": "lathe", "profile": pts, "segments": segments}


@piece("glen_trees")
def glen_trees(level, x, to=None, z_from=6.0, z_to=20.0, every=6.0):
    """The wooded glen: broad-crowned trees hung with creepers and ferns at their feet. Each tree
    is one mesh (a glen carries a couple of hundred of them)."""
    rng = _rng(level, x, 7)
    end = x + 100.0 if to is None else to
    leaves = level.p["leaves"]
    materials = [{"color": level.p["trunk"]}] + [{"color": c} for c in leaves]
    out, k, at = [], 0, x
    while at <= end:
        if not any(xa - 2 < at < xb + 2 for xa, _, xb, _ in level.c.gaps):
            k += 1
            s = rng.uniform(0.9, 1.6)
            h = 4.5 * s
            parts = [{"mesh": {"kind": "cylinder", "radius": round(0.28 * s, 3), "height": round(h, 3)},
                      "position": [0, round(h / 2, 3), 0], "slot": 0}]
            for _ in range(3):
                r = rng.uniform(1.3, 1.9) * s
                parts.append({"mesh": _dome(1.2 * r, 0.7 * r),
                              "position": [round(rng.uniform(-1.2, 1.2) * s, 3), round(h + rng.uniform(-0.3, 0.8) * s, 3),
                                           round(rng.uniform(-0.8, 0.8) * s, 3)],
                              "slot": 1 + rng.randrange(len(leaves))})
            for _ in range(2):
                length = rng.uniform(1.5, 3.0) * s
                parts.append({"mesh": {"kind": "cylinder", "radius": 0.05, "height": round(length, 3)},
                              "position": [round(rng.uniform(-1.5, 1.5) * s, 3), round(h - length / 2, 3),
                                           round(rng.uniform(-1, 1) * s, 3)], "slot": 1})
            for _ in range(3):
                r = rng.uniform(0.5, 0.9)
                parts.append({"mesh": _dome(1.4 * r, 0.45 * r, 7),
                              "position": [round(rng.uniform(-1.8, 1.8), 3), 0.25, round(rng.uniform(-1.5, 1.5), 3)],
                              "slot": 1 + rng.randrange(len(leaves))})
            out.append(obj(f"GlenTree{k}", [at, _ground(level, at) - 0.1, rng.uniform(z_from, z_to)], [
                {"type": "MeshRenderer", "mesh": {"kind": "group", "parts": parts}, "materials": materials}]))
        at += every * rng.uniform(0.6, 1.4)
    return [obj("GlenTrees", [0, 0, 0], children=out)]


@piece("loch")
def loch(level, x, to=None, z=40.0, depth=26.0):
    """Still water lying behind the course, below the moor."""
    end = x + 200.0 if to is None else to
    y = level.c.min_y() - 3.2
    color = level.p.get("water", "#3A5A6A")
    return [obj("Loch", [(x + end) / 2, y, z], [renderer(box_mesh([end - x, 0.2, depth]), material={
        "color": color})])]


# --- riding pieces -------------------------------------------------------------------------

@piece("ley_boost")
def ley_boost(level, x, length=2.0):
    """A strip of old carved stones across the road that speeds the bike up ("boost" zone: the
    bike keeps part of the boost after leaving it)."""
    y = level.surface(x)
    glow = {"color": "#9AE0FF", "emission": "#3A9AD0"}
    runes = [obj(f"Rune{k + 1}", [0, 0.03, (k - 1.5) * 1.4], [renderer(box_mesh([length * 0.8, 0.04, 0.9]),
                                                                      material=glow)]) for k in range(4)]
    return [obj("LeyBoost", [x, y, 0], [trigger_box([length, 6.0, TRACK_WIDTH + 1.0], [0, 2.75, 0])],
                children=runes, tag="boost", layer="Ignore Raycast")]


@piece("glen_updraft")
def glen_updraft(level, x, width=1.5, height=5.0):
    """A gust rising from a waterfall's spray in the glen: while the rider is inside it lifts
    the bike ("flyJungle" zone). The falls pour down behind the road into the chasm below."""
    y = level.surface(x)
    water = {"color": "#CFE8F0", "emission": "#2A4A58"}
    drop = y - (level.c.min_y() - 8.0)
    top = 8.0
    falls = [
        obj("Falls", [0, (top - drop) / 2, 4.6], [renderer(box_mesh([width + 1.0, top + drop, 0.3]), material=water)]),
        obj("Crag", [0, top + 1.0, 5.4], [renderer(box_mesh([width + 5.0, 2.6, 3.0]), material=_stone_material(level, 2))],
            rotation=[0, 0, 4]),
        obj("Spray", [0, -1.0, 3.6], [{"type": "ParticleSystem", "effect": {"preset": "water_splash"}}]),
    ]
    return [obj("GlenUpdraft", [x, y, 0], [trigger_box([width, height, TRACK_WIDTH], [0, height / 2 + 0.6, 0])],
                tag="flyJungle", layer="Ignore Raycast"),
            obj("GlenFalls", [x, y, 0], children=falls)]


@piece("rocking_stones")
def rocking_stones(level, x, at=22.0, z=6.0):
    """Two great rocking stones beside the road, `at` metres past the trigger at x, that begin to
    rock on their footings when the rider comes by (AnimaionEnablerForLevel22 switches both
    animations on). The trigger is a thin volume over the road like a bike-state zone's: the
    bike rides through it, the rider's own trigger passes over it."""
    rng = _rng(level, x, 8)
    parts = []
    for k, (dx, dz, tilt, period) in enumerate(((0.0, z, 7.0, 1.7), (9.0, z + 3.0, -6.0, 2.1))):
        sx = x + at + dx
        base = [sx - x, level.surface(sx) - level.surface(x) - 0.1, dz]
        rock = {"length": period, "loop": True, "curves": [{
            "property": "rotation", "interpolation": "smooth",
            "keys": [[0, [0, 0, 0]], [period / 4, [0, 0, tilt]], [3 * period / 4, [0, 0, -tilt]], [period, [0, 0, 0]]]}]}
        boulder = {"kind": "lathe", "segments": 7, "profile": [
            [0.0, 0.0], [0.9, 0.05], [1.7, 0.9], [1.9, 1.9], [1.5, 2.9], [0.8, 3.4], [0.0, 3.5]]}
        parts.append(obj(f"RockingStone{k + 1}", [base[0], base[1] + 0.3, base[2]], [
            {"type": "Animator", "enabled": False,
             "controller": {"clips": {"rock": rock}, "states": {"Rock": {"clip": "rock"}}}},
        ], children=[obj("Boulder", [0, 0, 0], [renderer(boulder, material=_stone_material(level, k + 1))],
                         rotation=[0, round(rng.uniform(0, 60), 1), 0], scale=[1.0, 1.0, 0.75])]))
        parts.append(_slab(level, f"Footing{k + 1}", [base[0], base[1], base[2]], [2.6, 0.6, 2.2], k,
                           (0, rng.uniform(0, 40), 0)))
    return [obj("RockingStones", [x, level.surface(x), 0], [
        trigger_box([1.0, 1.2, TRACK_WIDTH], [0, 0.4, 0]),
        {"type": "AnimaionEnablerForLevel22", "anim": ["RockingStone1", "RockingStone2"]},
    ], children=parts, layer="Ignore Raycast")]
