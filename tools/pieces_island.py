"""Scenery of the island courses (free-ride levels 11-20): the sea around the island, palms,
boats, a lighthouse, beach huts and parasols, piers, sea stacks, harbour lamps and the volcano,
and the props their palettes scatter (palms, boulders, shrubs, driftwood).

Scenery stands behind the track (z > 3) or out in the sea in front of it, and has no collider.
Every builder draws its random numbers from a generator seeded by the level and the place, so
moving one piece leaves the others where they were.

The sea lies at one height for the whole course, SEA_DEPTH below the course's lowest point (a
course can raise or lower it with `piece sea depth=...`); the pieces that float or stand in it
read that height from sea_level().
"""
import math
import random

from course_pieces import piece, prop
from scene_objects import TRACK_WIDTH, box_mesh, noise, obj, r3, renderer, trigger_box

# Set-piece objects stand under this scene object (make_levels.py), so a behaviour names them by
# a path below it.
SET_PIECES = "/SetPieces"
# A trigger across the road reaches this high: the bike's body and wheels ride through it, the
# rider's own trigger (about 1.3 m over the road) passes over.
TRIGGER_TOP = 1.0

# How far the sea lies below the lowest point of the riding line (metres).
SEA_DEPTH = 2.5
SEA_FALLBACK = ["#1E7AB0", "#2A90C0", "#166494"]


def _rng(level, x, salt=0):
    return random.Random(level.n * 7919 + int(round(x * 10)) * 13 + salt)


def r3_points(points):
    return [r3(p)[:2] for p in points]


def sea_level(level):
    depth = getattr(level, "island_sea_depth", SEA_DEPTH)
    return level.c.min_y() - depth


def _ground(level, x):
    """Height of the ground behind the track at x (the backdrop follows the riding line)."""
    return level.surface(x) - 0.06


def _span(level, x, to):
    """The stretch from x to `to` (the course's end when not given)."""
    end = level.c.length() if to is None else float(to)
    return x, max(x, end)


def _clear_of_gaps(level, x, margin=3.0):
    return not any(xa - margin < x < xb + margin for xa, _, xb, _ in level.c.gaps)


def _night(level):
    return bool(level.desc.get("night"))


def _numbered(level, stem):
    """stem1, stem2 ... counted per level, so two pieces of a kind never share a path."""
    counts = level.__dict__.setdefault("_island_counts", {})
    counts[stem] = counts.get(stem, 0) + 1
    return f"{stem}{counts[stem]}"


# ---------------------------------------------------------------------------------------------
# The sea
# ---------------------------------------------------------------------------------------------

@piece("sea")
def sea(level, x, depth=SEA_DEPTH):
    """The sea all round the island, from far behind the start to far past the finish; the
    distant hills stand in it as the neighbouring islands. Place it once, at the course's start."""
    level.island_sea_depth = float(depth)
    y = sea_level(level)
    colors = level.p.get("sea", SEA_FALLBACK)
    length = level.c.length()
    water = {"color": "#FFFFFF", "texture": noise(colors, 16, 30 + level.n), "tiling": [0.02, 0.02]}
    out = [obj("Sea", [length / 2, y, 90.0], [renderer({"kind": "plane", "size": [length + 900.0, 760.0]},
                                                        material=water)])]
    # Surf where the sea meets the island's back shore.
    foam = {"color": "#F4FAFF", "emission": "#303840"}
    out.append(obj("Surf", [length / 2, y + 0.05, 25.6], [renderer(box_mesh([length + 300.0, 0.08, 1.2]),
                                                                    material=foam)]))
    return [obj("IslandSea", [0, 0, 0], children=out)]


# ---------------------------------------------------------------------------------------------
# Palms
# ---------------------------------------------------------------------------------------------

def _part(mesh, position=(0, 0, 0), rotation=(0, 0, 0), slot=0):
    return {"mesh": mesh, "position": r3(position), "rotation": r3(rotation), "slot": slot}


def _palm(level, rng, height):
    """A palm as one mesh: a leaning, tapering trunk and a crown of drooping fronds with
    coconuts (a scene may hold a hundred of them, so each is a single object)."""
    lean = rng.uniform(-1.4, 1.4)
    trunk_pts, radii = [], []
    for i in range(6):
        t = i / 5
        trunk_pts.append(r3([lean * t * t, height * t, 0.3 * lean * t * t]))
        radii.append(round(0.24 - 0.1 * t, 3))
    bark = {"color": "#FFFFFF", "texture": {"kind": "stripes", "count": 14, "vertical": False,
                                            "colors": [level.p.get("trunk", "#7A5A3A"), "#A88A60"]}}
    parts = [_part({"kind": "tube", "points": trunk_pts, "radii": radii, "segments": 8}, slot=0)]
    top = trunk_pts[-1]
    count = rng.choice([6, 7, 8])
    for k in range(count):
        yaw = k * 360.0 / count + rng.uniform(-12, 12)
        droop = rng.uniform(18, 38)
        length = rng.uniform(2.0, 2.8) * height / 6.0
        # The frond leans down by `droop` and turns about the trunk by `yaw`; its middle sits
        # half its length out from the crown.
        reach = length / 2 * math.cos(math.radians(droop))
        centre = [top[0] + reach * math.cos(math.radians(yaw)), top[1] - length / 2 * math.sin(math.radians(droop)),
                  top[2] - reach * math.sin(math.radians(yaw))]
        parts.append(_part(box_mesh([length, 0.06, 0.5]), centre, (0, yaw, -droop), slot=1 + k % 3))
    for k in range(3):
        parts.append(_part({"kind": "sphere", "radius": 0.14},
                           (top[0] + 0.18 * math.cos(k * 2.1), top[1] - 0.2, top[2] + 0.18 * math.sin(k * 2.1)), slot=4))
    leaves = level.p["leaves"]
    materials = [bark] + [{"color": leaves[i % len(leaves)]} for i in range(3)] + [{"color": "#5A3E22"}]
    return [obj("Tree", [0, 0, 0], [{"type": "MeshRenderer", "mesh": {"kind": "group", "parts": parts},
                                     "materials": materials}])]


@piece("palm")
def palm(level, x, z=8.0, height=6.0):
    rng = _rng(level, x, 1)
    return [obj("Palm", [x, _ground(level, x), z], children=_palm(level, rng, height))]


@piece("palms")
def palms(level, x, to=None, every=9.0, near=6.0, far=22.0):
    """Palms along the back of the course from x to `to`, every `every` metres or so."""
    rng = _rng(level, x, 2)
    a, b = _span(level, x, to)
    out, k, px = [], 0, a
    while px < b:
        px += rng.uniform(0.6, 1.4) * every
        if px >= b or not _clear_of_gaps(level, px):
            continue
        k += 1
        z = rng.uniform(near, far)
        out.append(obj(f"Palm{k}", [px, _ground(level, px), z],
                       children=_palm(level, rng, rng.uniform(4.8, 7.5))))
    return [obj("Palms", [0, 0, 0], children=out)] if out else []


# ---------------------------------------------------------------------------------------------
# Boats
# ---------------------------------------------------------------------------------------------

HULLS = ("#F2F2EE", "#2E5A8A", "#C8442E", "#2E6A4A", "#E8C23A")


def _boat(level, rng, length, kind):
    """A boat seen side on: the hull's profile extruded across its beam, with a cabin and, on a
    sailing boat, a mast and sails."""
    h = length * 0.16
    hull = [[-length / 2, h], [length / 2 + 0.5, h * 1.25], [length / 2 - 0.3, -h * 0.3],
            [-length / 2 + 0.8, -h * 0.5], [-length / 2, -h * 0.1]]
    beam = max(1.4, length * 0.32)
    color = rng.choice(HULLS)
    out = [obj("Hull", [0, 0, -beam / 2], [renderer({"kind": "extrude", "outline": [r3(p)[:2] for p in hull],
                                                      "depth": round(beam, 3), "bevel": 0.05}, color)]),
           obj("Stripe", [0.2, h * 0.85, 0], [renderer(box_mesh([length * 0.98, h * 0.18, beam + 0.04]),
                                                        "#FFFFFF" if color != "#F2F2EE" else "#2E5A8A")])]
    if kind == "sail":
        mast = length * 1.1
        out.append(obj("Mast", [0.3, h + mast / 2, 0], [renderer({"kind": "cylinder", "radius": 0.06,
                                                                   "height": mast}, "#D8D8D0")]))
        sail = [[0.0, 0.0], [length * 0.42, 0.0], [0.0, mast * 0.9]]
        out.append(obj("Mainsail", [0.45, h + 0.5, -0.02], [renderer(
            {"kind": "extrude", "outline": [r3(p)[:2] for p in sail], "depth": 0.04}, "#F8F6EC")]))
        jib = [[0.0, 0.0], [-length * 0.34, 0.0], [0.0, mast * 0.75]]
        out.append(obj("Jib", [0.15, h + 0.4, -0.02], [renderer(
            {"kind": "extrude", "outline": [r3(p)[:2] for p in jib], "depth": 0.04}, "#E8E4D4")]))
    else:
        cabin = [length * 0.34, h * 1.6, beam * 0.7]
        out.append(obj("Cabin", [-length * 0.12, h + cabin[1] / 2, 0], [renderer(box_mesh(cabin), "#F4F0E6")]))
        out.append(obj("Windows", [-length * 0.12, h + cabin[1] * 0.62, -cabin[2] / 2 - 0.01], [renderer(
            box_mesh([cabin[0] * 0.8, cabin[1] * 0.25, 0.02]), material={"color": "#2A3A4A",
                                                                        "emission": "#FFD890" if _night(level) else "#101820"})]))
        out.append(obj("Mast", [length * 0.1, h + cabin[1] + 1.0, 0], [renderer(
            {"kind": "cylinder", "radius": 0.05, "height": 2.0}, "#D8D8D0")]))
        if _night(level):
            out.append(obj("MastLight", [length * 0.1, h + cabin[1] + 2.05, 0], [
                renderer({"kind": "sphere", "radius": 0.1}, material={"color": "#FFE0A0", "emission": "#FFC060"}),
                {"type": "Light", "lightType": "point", "color": "#FFC88A", "intensity": 1.2, "range": 10.0}]))
    return out


def boat_objects(level, x, z, length=None, kind=None, salt=0):
    """One boat floating on the sea at x, z (its name Boat)."""
    rng = _rng(level, x, 3 + salt)
    kind = kind or rng.choice(["sail", "motor"])
    length = length or rng.uniform(5.0, 9.0)
    return obj("Boat", [x, sea_level(level) + 0.15, z], rotation=[0, round(rng.uniform(-12, 12), 1), 0],
               children=_boat(level, rng, float(length), kind))


@piece("sea_boats")
def sea_boats(level, x, to=None, count=3.0, near=34.0, far=80.0):
    """Boats out on the sea behind the island between x and `to`."""
    rng = _rng(level, x, 4)
    a, b = _span(level, x, to)
    out = []
    for k in range(int(count)):
        bx = a + (b - a) * (k + rng.uniform(0.2, 0.8)) / max(1, int(count))
        boat = boat_objects(level, bx, rng.uniform(near, far), salt=k)
        boat["name"] = f"Boat{k + 1}"
        out.append(boat)
    if not out:
        return []
    # The boats sail only on the island page: BoatsHiding takes them away from level 21 on.
    name = _numbered(level, "SeaBoats")
    return [obj(name, [0, 0, 0], children=out),
            obj(f"{name}Hiding", [x, level.surface(x), 0], [{"type": "BoatsHiding", "boats": f"{SET_PIECES}/{name}"}])]


# ---------------------------------------------------------------------------------------------
# The ferry gate of level 11
# ---------------------------------------------------------------------------------------------

@piece("ferry_gate")
def ferry_gate(level, x, at=6.0):
    """Where the bike rolls off the ferry: riding into the trigger at x brings the riding buttons
    and the bike's road handling back (EnabeleButtonsLevel11), and the harbour's boom barrier
    `at` metres on goes. The boom has no collider: nothing here can stop the ride."""
    name = _numbered(level, "FerryGate")
    bx = x + at
    by = level.surface(bx)
    half = TRACK_WIDTH / 2
    boom = obj(f"{name}Boom", [bx, by, 0], children=[
        obj("Post", [0, 0.6, half + 0.35], [renderer(box_mesh([0.35, 1.2, 0.35]), "#3A3A3A")]),
        obj("Arm", [0, 1.05, 0], [renderer(box_mesh([0.26, 0.26, TRACK_WIDTH + 0.6]), material={
            "color": "#FFFFFF", "texture": {"kind": "stripes", "count": 8, "vertical": True,
                                            "colors": ["#D8302A", "#F4F4F0"]}})]),
        obj("Lamp", [0, 1.2, -half - 0.1], [renderer({"kind": "sphere", "radius": 0.09}, material={
            "color": "#FF3A2A", "emission": "#C01A10"})]),
    ])
    booth = obj(f"{name}Booth", [bx - 1.0, by, half + 1.6], children=[
        obj("Post", [0, 0.6, -1.2], [renderer({"kind": "cylinder", "radius": 0.18, "height": 1.2}, "#3A3A3A")]),
        obj("Cabin", [0, 1.3, 0], [renderer(box_mesh([1.6, 2.6, 1.6]), "#E8E4DA")]),
        obj("Window", [0, 1.7, -0.81], [renderer(box_mesh([1.1, 0.7, 0.02]), material={
            "color": "#3A4A5A", "emission": "#101820"})]),
        obj("Roof", [0, 2.7, 0], [renderer(box_mesh([2.0, 0.2, 2.0]), "#2E5A8A")]),
        obj("Board", [0, 3.2, -0.2], [renderer(box_mesh([1.9, 0.6, 0.06]), material={
            "color": "#FFFFFF", "texture": {"kind": "plate", "text": "FERRY", "colors": ["#2E5A8A", "#FFFFFF"]}})]),
    ])
    trigger = obj(name, [x, level.surface(x), 0], [
        trigger_box([1.0, TRIGGER_TOP + 0.2, TRACK_WIDTH], [0, (TRIGGER_TOP - 0.2) / 2, 0]),
        {"type": "EnabeleButtonsLevel11", "objss": f"{SET_PIECES}/{boom['name']}"}], layer="Ignore Raycast")
    return [trigger, boom, booth]


@piece("ferry")
def ferry(level, x, z=48.0, length=44.0):
    """The island ferry moored out on the sea, its bow at x: a blue hull, white cabins, the
    bridge and a red funnel."""
    sea_y = sea_level(level)
    deck = sea_y + 3.0
    beam = 9.0
    stern, bow = x - length, x
    white = {"color": "#F2F2EC"}
    hull = [[stern, deck], [bow, deck + 0.4], [bow - 3.0, sea_y - 1.2], [stern + 1.5, sea_y - 1.2],
            [stern, sea_y + 0.5]]
    top_x = stern + length * 0.45
    near = -beam / 2 - 0.03
    lit = _night(level) or level.p.get("stars", 0.0) > 0.1
    out = [obj("Hull", [0, 0, -beam / 2], [renderer({"kind": "extrude", "outline": r3_points(hull), "depth": beam,
                                                     "bevel": 0.1}, "#2E4A7A")]),
           obj("Stripe", [(stern + bow) / 2, deck - 0.7, near], [renderer(box_mesh([length - 1.0, 0.5, 0.04]),
                                                                           "#E8E4DA")]),
           obj("Cabins", [top_x, deck + 2.0, 0], [renderer(box_mesh([length * 0.55, 4.0, beam - 1.0]), material=white)]),
           obj("Windows", [top_x, deck + 2.6, near + 0.52], [renderer(box_mesh([length * 0.5, 0.8, 0.04]), material={
               "color": "#2A3A4A", "emission": "#FFD890" if lit else "#101820"})]),
           obj("Bridge", [top_x + length * 0.18, deck + 5.0, 0], [renderer(box_mesh([length * 0.14, 2.0, beam - 2.0]),
                                                                           material=white)]),
           obj("Funnel", [top_x - length * 0.12, deck + 6.2, 0], [renderer(
               {"kind": "cylinder", "radius": 1.1, "height": 4.4}, "#D8302A")]),
           obj("Name", [bow - length * 0.2, deck - 1.6, near], [renderer(box_mesh([7.0, 1.0, 0.04]), material={
               "color": "#FFFFFF", "texture": {"kind": "plate", "text": "ISLAND FERRY",
                                               "colors": ["#2E4A7A", "#FFFFFF"]}})])]
    return [obj("Ferry", [0, 0, z], children=out)]


# ---------------------------------------------------------------------------------------------
# Coast
# ---------------------------------------------------------------------------------------------

@piece("lighthouse")
def lighthouse(level, x, z=30.0, height=18.0):
    """A striped lighthouse on a rock at the shore; its lamp burns after dark and at dusk."""
    rng = _rng(level, x, 5)
    base = sea_level(level)
    ground = max(base + 1.5, _ground(level, x) - 1.0)
    # The rock it stands on rises from a metre under the sea to just over the tower's foot.
    rise = ground - base + 1.0
    out = [obj("Rock", [0, base - 1.0 - ground, 0], [renderer(
        {"kind": "lathe", "profile": r3_points([[5.5, 0.0], [4.8, 1.2], [3.2, rise + 0.4], [0.0, rise + 0.6]]),
         "segments": 9}, level.p["rock"])])]
    bands = 6
    for i in range(bands):
        y0, y1 = height * i / bands, height * (i + 1) / bands
        r0, r1 = 1.7 - 0.6 * i / bands, 1.7 - 0.6 * (i + 1) / bands
        out.append(obj(f"Band{i + 1}", [0, y0, 0], [renderer(
            {"kind": "lathe", "profile": [[r0, 0.0], [r1, y1 - y0], [0.0, y1 - y0]], "segments": 16},
            "#F4F2EC" if i % 2 == 0 else "#C8302A")]))
    out.append(obj("Gallery", [0, height + 0.15, 0], [renderer({"kind": "cylinder", "radius": 1.5, "height": 0.3},
                                                                "#2A2A2A")]))
    lit = _night(level) or level.p.get("stars", 0.0) > 0.1
    lamp = {"color": "#FFF4C0", "emission": "#FFE070" if lit else "#808060"}
    out.append(obj("LampRoom", [0, height + 1.0, 0], [renderer({"kind": "cylinder", "radius": 0.9, "height": 1.5},
                                                                material=lamp)]))
    out.append(obj("Cap", [0, height + 1.75, 0], [renderer(
        {"kind": "lathe", "profile": [[1.1, 0.0], [0.0, 1.0]], "segments": 16}, "#C8302A")]))
    if lit:
        out.append(obj("Beam", [0, height + 1.0, 0], [{"type": "Light", "lightType": "point", "color": "#FFE8A0",
                                                        "intensity": 2.0, "range": 40.0}]))
    return [obj("Lighthouse", [x, ground, z], rotation=[0, round(rng.uniform(0, 30), 1), 0], children=out)]


@piece("sea_stacks")
def sea_stacks(level, x, to=None, count=4.0, near=30.0, far=70.0):
    """Rock pillars standing out of the sea."""
    rng = _rng(level, x, 6)
    a, b = _span(level, x, to)
    base = sea_level(level)
    out = []
    for k in range(int(count)):
        sx = rng.uniform(a, b)
        h = rng.uniform(4.0, 14.0)
        w = rng.uniform(1.6, 3.6)
        profile = [[w * 1.3, -1.0], [w, h * 0.3], [w * 0.8, h * 0.75], [w * 0.45, h], [0.0, h + 0.3]]
        out.append(obj(f"Stack{k + 1}", [sx, base, rng.uniform(near, far)], [renderer(
            {"kind": "lathe", "profile": [r3(p)[:2] for p in profile], "segments": rng.choice([6, 7, 8])},
            level.p["rock"])], rotation=[0, round(rng.uniform(0, 60), 1), 0]))
    return [obj("SeaStacks", [0, 0, 0], children=out)]


@piece("hut")
def hut(level, x, z=12.0, width=4.0):
    """A beach hut on short stilts with a thatched roof."""
    rng = _rng(level, x, 7)
    depth, wall = 3.0, 2.2
    wood = rng.choice(["#C89A60", "#B07A48", "#D8B078", "#8AB8C8"])
    out = []
    for i, (px, pz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        out.append(obj(f"Stilt{i + 1}", [px * (width / 2 - 0.2), 0.3, pz * (depth / 2 - 0.2)], [
            renderer({"kind": "cylinder", "radius": 0.1, "height": 0.9}, "#6A4A30")]))
    out.append(obj("Walls", [0, 0.6 + wall / 2, 0], [renderer(box_mesh([width, wall, depth]), material={
        "color": "#FFFFFF", "texture": {"kind": "stripes", "count": 10, "vertical": True,
                                        "colors": [wood, "#8A6A44"]}})]))
    out.append(obj("Door", [0.6, 0.6 + 0.85, -depth / 2 - 0.02], [renderer(box_mesh([0.8, 1.7, 0.04]), "#4A3424")]))
    out.append(obj("Window", [-0.9, 0.6 + 1.3, -depth / 2 - 0.02], [renderer(box_mesh([0.8, 0.6, 0.04]), material={
        "color": "#3A4A5A", "emission": "#FFC870" if _night(level) else "#000000"})]))
    roof = [[-width / 2 - 0.5, 0.0], [width / 2 + 0.5, 0.0], [0.0, 1.6]]
    out.append(obj("Roof", [0, 0.6 + wall - 0.05, -depth / 2 - 0.4], [renderer(
        {"kind": "extrude", "outline": [r3(p)[:2] for p in roof], "depth": depth + 0.8}, "#C8A85A")]))
    return [obj("Hut", [x, _ground(level, x), z], rotation=[0, round(rng.uniform(-15, 15), 1), 0], children=out)]


@piece("parasols")
def parasols(level, x, to=None, every=7.0, z=7.0):
    """Beach parasols with towels under them, in a row along the back of the track."""
    rng = _rng(level, x, 8)
    a, b = _span(level, x, to)
    out, k, px = [], 0, a
    while px < b:
        px += rng.uniform(0.7, 1.3) * every
        if px >= b or not _clear_of_gaps(level, px):
            continue
        k += 1
        colors = rng.choice([["#E8443A", "#FFFFFF"], ["#2A7AD0", "#FFFFFF"], ["#F4C030", "#E8443A"],
                             ["#2AA86A", "#F8F0D0"]])
        canopy = {"color": "#FFFFFF", "texture": {"kind": "stripes", "count": 8, "vertical": True, "colors": colors}}
        pz = z + rng.uniform(-1.0, 3.0)
        out.append(obj(f"Parasol{k}", [px, _ground(level, px), pz], rotation=[round(rng.uniform(-8, 8), 1), 0, 0],
                       children=[
                           obj("Pole", [0, 1.1, 0], [renderer({"kind": "cylinder", "radius": 0.04, "height": 2.2},
                                                              "#E8E8E8")]),
                           obj("Canopy", [0, 2.0, 0], [renderer({"kind": "lathe", "profile": [[1.4, 0.0], [0.0, 0.55]],
                                                                  "segments": 12}, material=canopy)]),
                           obj("Towel", [0.9, 0.03, 0.5], [renderer(box_mesh([1.8, 0.04, 0.8]), colors[0])],
                               rotation=[0, round(rng.uniform(-30, 30), 1), 0])]))
    return [obj("Parasols", [0, 0, 0], children=out)] if out else []


@piece("pier")
def pier(level, x, length=30.0, z=25.0, boat=1.0):
    """A timber pier running from the back shore out to sea, a boat tied up at its end."""
    base = sea_level(level)
    deck_y = max(base + 1.4, min(_ground(level, x), base + 4.0))
    out = [obj("Deck", [0, deck_y, length / 2], [renderer(box_mesh([2.4, 0.2, length]), material={
        "color": "#FFFFFF", "texture": {"kind": "stripes", "count": 12, "vertical": False,
                                        "colors": ["#9A7A54", "#7A5C3C"]}})])]
    k = 0
    for pz in range(0, int(length) + 1, 5):
        for side in (-1, 1):
            k += 1
            h = deck_y - base + 1.5
            out.append(obj(f"Post{k}", [side * 1.1, base + h / 2 - 1.5, pz], [renderer(
                {"kind": "cylinder", "radius": 0.14, "height": h + 0.6}, "#5A422C")]))
    out = [obj("Pier", [x, 0, z], children=out)]
    if boat > 0:
        # The boat tied up at its end sails off the island page with the others.
        name = _numbered(level, "PierBoat")
        moored = boat_objects(level, x + 4.0, z + length - 3.0, kind="motor", salt=9)
        out += [obj(name, [0, 0, 0], children=[moored]),
                obj(f"{name}Hiding", [x, level.surface(x), 0], [{"type": "BoatsHiding", "boats": f"{SET_PIECES}/{name}"}])]
    return out


@piece("harbour_lamps")
def harbour_lamps(level, x, to=None, every=18.0, z=4.2):
    """Iron quay lamps along the back edge of the road, lit."""
    a, b = _span(level, x, to)
    out, k, px = [], 0, a
    while px < b:
        if _clear_of_gaps(level, px, 1.0):
            k += 1
            out.append(obj(f"QuayLamp{k}", [px, level.surface(px), z], children=[
                obj("Post", [0, 1.8, 0], [renderer({"kind": "cylinder", "radius": 0.07, "height": 3.6}, "#1E2428")]),
                obj("Lantern", [0, 3.75, 0], [renderer(box_mesh([0.35, 0.45, 0.35]), material={
                    "color": "#FFE6A8", "emission": "#FFC860"})]),
                obj("Glow", [0, 3.6, -0.6], [{"type": "Light", "lightType": "point", "color": "#FFC88A",
                                              "intensity": 1.4, "range": 12.0}]),
            ]))
        px += every
    return [obj("QuayLamps", [0, 0, 0], children=out)] if out else []


@piece("island_volcano")
def island_volcano(level, x, z=150.0, height=70.0):
    """The island's volcano far behind the course, its crater glowing."""
    base = sea_level(level)
    r = height * 1.4
    profile = [[r, 0.0], [r * 0.6, height * 0.45], [r * 0.28, height * 0.92], [r * 0.2, height], [0.0, height * 0.9]]
    out = [obj("Cone", [0, 0, 0], [renderer({"kind": "lathe", "profile": [r3(p)[:2] for p in profile], "segments": 24},
                                            material={"color": "#FFFFFF", "texture": noise(
                                                (level.p["rock"], "#2A2224", "#4A3A38"), 8, 60)})]),
           obj("Crater", [0, height * 0.97, 0], [renderer({"kind": "cylinder", "radius": r * 0.19, "height": 0.6},
                                                          material={"color": "#FF6A1E", "emission": "#FF4A10"})]),
           obj("Smoke", [0, height + 6.0, 0], [renderer({"kind": "sphere", "radius": r * 0.16}, "#6A5A5A")],
               scale=[1.6, 0.8, 1.2]),
           obj("Glow", [0, height + 2.0, -r * 0.2], [{"type": "Light", "lightType": "point", "color": "#FF7A3A",
                                                     "intensity": 2.5, "range": 60.0}])]
    return [obj("Volcano", [x, base - 1.0, z], children=out)]


@piece("lava_vents")
def lava_vents(level, x, to=None, count=4.0, near=8.0, far=20.0):
    """Glowing cracks in the black rock behind the track."""
    rng = _rng(level, x, 10)
    a, b = _span(level, x, to)
    out = []
    for k in range(int(count)):
        vx = rng.uniform(a, b)
        if not _clear_of_gaps(level, vx):
            continue
        out.append(obj(f"Vent{k + 1}", [vx, _ground(level, vx) + 0.02, rng.uniform(near, far)], [
            renderer(box_mesh([rng.uniform(1.5, 3.5), 0.06, rng.uniform(0.3, 0.7)]),
                     material={"color": "#FF7A2A", "emission": "#FF5A10"})],
            rotation=[0, round(rng.uniform(0, 180), 1), 0]))
    return [obj("LavaVents", [0, 0, 0], children=out)] if out else []


# ---------------------------------------------------------------------------------------------
# Props a palette scatters ("props": [["palm", 30], ["boulder", 40], ...])
# ---------------------------------------------------------------------------------------------

@prop("palm")
def palm_prop(level, scale, tint):
    return _palm(level, level.rng, 5.5 * scale)


@prop("boulder")
def boulder_prop(level, scale, tint):
    """A weathered boulder: a squat faceted lump, a little sunk into the ground."""
    rng = level.rng
    w, h = rng.uniform(0.7, 1.5) * scale, rng.uniform(0.6, 1.3) * scale
    profile = [[w, -0.3], [w * 1.05, h * 0.35], [w * 0.75, h * 0.8], [w * 0.3, h], [0.0, h * 1.02]]
    rock = {"color": "#FFFFFF", "texture": noise((level.p["rock"], level.p["side"][0]), 5, 70), "tiling": [0.5, 0.5]}
    return [obj("Boulder", [0, 0, 0], [renderer({"kind": "lathe", "profile": [r3(p)[:2] for p in profile],
                                                  "segments": rng.choice([5, 6, 7])}, material=rock)],
                rotation=[round(rng.uniform(-8, 8), 1), round(rng.uniform(0, 90), 1), 0],
                scale=r3([1.0, 1.0, rng.uniform(0.6, 1.0)]))]


@prop("shrub")
def shrub_prop(level, scale, tint):
    """A low clump of island scrub: three overlapping squashed domes."""
    rng = level.rng
    out = []
    for k in range(3):
        r = rng.uniform(0.5, 0.9) * scale
        out.append(obj(f"Clump{k + 1}", [rng.uniform(-0.7, 0.7), r * 0.45, rng.uniform(-0.5, 0.5)],
                       [renderer({"kind": "sphere", "radius": r}, rng.choice(level.p["leaves"]))],
                       scale=[1.0, 0.7, 1.0]))
    return out


@prop("driftwood")
def driftwood_prop(level, scale, tint):
    """A bleached log washed up on the sand."""
    rng = level.rng
    length = rng.uniform(1.6, 3.2) * scale
    return [obj("Log", [0, 0.14 * scale, 0], [renderer({"kind": "capsule", "radius": 0.14 * scale, "height": length},
                                                       "#B8A88E")],
                rotation=[0, round(rng.uniform(0, 180), 1), 90])]
