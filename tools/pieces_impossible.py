"""Set pieces of the fourth free-ride page, the impossible ones: steel girders under deck tracks
high over chasms, timber scaffolds and rock pillars on the cliffs, tower cranes and a lit
skyline for the night city, lava and a smoking cone for the volcanic ridges, radio masts on the
storm summit, and the helicopter of the gorge.

Everything here is scenery: nothing has a collider (anything solid the rider touches is a crash),
and nothing stands in front of the track where it would hide the bike from the follow camera;
supports stand under the deck, the rest behind the track (z > 3) or far off.
"""
import math
import random

from course_pieces import piece
from scene_objects import TRACK_WIDTH, box_mesh, noise, obj, renderer

# Longest stretch one girder object covers: the renderer culls object by object.
CHUNK = 48.0
EDGE_Z = TRACK_WIDTH / 2 - 0.25


def _hex(color):
    """A colour from a course line, where '#' would start a comment: C8382A or #C8382A."""
    text = str(color).strip()
    if not text:
        raise ValueError("empty colour (write it without '#': color=C8382A)")
    return text if text.startswith("#") else "#" + text


def _tube(points, radius, color, segments=6):
    return renderer({"kind": "tube", "points": [[round(a, 3) for a in p] for p in points],
                     "radius": radius, "segments": segments}, color)


def _spans(level, start, end, keep_clear=0.8):
    """The stretches of track (no gap) between start and end, each at most CHUNK long."""
    out = []
    for pts in level.c.pieces:
        a, b = max(start, pts[0][0] + keep_clear), min(end, pts[-1][0] - keep_clear)
        while b - a > 1.0:
            out.append((a, min(b, a + CHUNK)))
            a += CHUNK
    return out


def _underside(level, x):
    return level.surface(x) - max(level.deck, 0.3) - 0.02


def _end(level, x, length):
    return level.c.length() if length is None else x + length


@piece("girders")
def girders(level, x, length=None, depth=2.2, bay=3.0, piers=30.0, color=None):
    """A steel truss under the deck on both edges (top and bottom chords and a zigzag web),
    standing on piers down to the ground every `piers` metres; `length` from here (else to
    the course's end)."""
    steel = _hex(color) if color else level.p.get("steel", "#6E6A68")
    out, k = [], 0
    for a, b in _spans(level, x, _end(level, x, length)):
        n = max(1, int(math.ceil((b - a) / bay)))
        xs = [a + (b - a) * i / n for i in range(n + 1)]
        tops = [(xi, _underside(level, xi)) for xi in xs]
        parts = []
        for z in (-EDGE_Z, EDGE_Z):
            parts.append(obj("Top", components=[_tube([(xi, y, z) for xi, y in tops], 0.11, steel)]))
            parts.append(obj("Bottom", components=[_tube([(xi, y - depth, z) for xi, y in tops], 0.11, steel)]))
            web = [(xi, y - (depth if i % 2 else 0.0), z) for i, (xi, y) in enumerate(tops)]
            parts.append(obj("Web", components=[_tube(web, 0.06, steel, 5)]))
        k += 1
        out.append(obj(f"Girder{k}", [0, 0, 0], children=parts))
    # Piers: a pair of columns with a cross brace, from the truss down to the ground.
    end = _end(level, x, length)
    px = x + piers / 2
    while px < end:
        if any(a + 2 <= px <= b - 2 for a, b in _spans(level, px - 3, px + 3, 0.0)):
            top = _underside(level, px) - depth
            ground = level.ground_y(px)
            if top - ground > 1.0:
                h = top - ground
                cols = [obj(f"Column{i}", [0, ground + h / 2, z], [renderer(box_mesh([0.55, h, 0.55]), steel)])
                        for i, z in enumerate((-EDGE_Z, EDGE_Z))]
                brace = []
                y = ground
                while y + 4.0 < top:
                    brace += [(0, y, -EDGE_Z), (0, y + 4.0, EDGE_Z), (0, y + 4.0, -EDGE_Z)]
                    y += 4.0
                if len(brace) >= 2:
                    cols.append(obj("Brace", components=[_tube(brace, 0.07, steel, 5)]))
                k += 1
                out.append(obj(f"Pier{k}", [px, 0, 0], children=cols))
        px += piers
    return [obj("Girders", [0, 0, 0], children=out)]


@piece("scaffolding")
def scaffolding(level, x, length=12.0, bay=2.0, color="#B08A5A", boards="#8A6A42"):
    """Timber scaffolding under the deck from here for `length` metres: poles on both edges
    down to the ground, ledgers every 2 m up, diagonal braces and a board at each lift. One
    object whose mesh is a group of all of it: a scaffold has hundreds of parts."""
    color, boards = _hex(color), _hex(boards)
    n = max(1, int(round(length / bay)))
    parts = []

    def tube(points, radius):
        parts.append({"mesh": {"kind": "tube", "points": [[round(a, 3) for a in p] for p in points],
                               "radius": radius, "segments": 5}, "position": [0, 0, 0], "slot": 0})

    for i in range(n + 1):
        px = x + length * i / n
        top = _underside(level, px)
        ground = level.ground_y(px)
        if top - ground < 0.5:
            continue
        for z in (-EDGE_Z, EDGE_Z):
            tube([(px, ground, z), (px, top, z)], 0.07)
    # Ledgers and boards bay by bay, every 2 m up, kept under the deck on both of the bay's poles.
    zig = []
    for i in range(n):
        xa, xb = x + length * i / n, x + length * (i + 1) / n
        roof = min(_underside(level, xa), _underside(level, xb)) - 0.3
        y = max(level.ground_y(xa), level.ground_y(xb)) + 2.0
        while y < roof:
            for z in (-EDGE_Z, EDGE_Z):
                tube([(xa, y, z), (xb, y, z)], 0.05)
            parts.append({"mesh": box_mesh([xb - xa, 0.06, 0.8]),
                          "position": [round((xa + xb) / 2, 3), round(y + 0.05, 3), round(EDGE_Z - 0.4, 3)], "slot": 1})
            y += 2.0
        zig.append((xa, level.ground_y(xa) + 0.2 if i % 2 else _underside(level, xa) - 0.2, EDGE_Z))
    if len(zig) >= 2:
        tube(zig, 0.045)
    # A group holds at most 512 parts.
    chunks = [parts[i:i + 500] for i in range(0, len(parts), 500)]
    return [obj(f"Scaffold{k + 1}" if len(chunks) > 1 else "Scaffold", [0, 0, 0], [
        {"type": "MeshRenderer", "mesh": {"kind": "group", "parts": chunk},
         "materials": [{"color": color}, {"color": boards}]}]) for k, chunk in enumerate(chunks)]


@piece("pillar")
def pillar(level, x, length=16.0, color=None):
    """A rock pillar under the deck from here for `length` metres, rising from the chasm floor
    with a rough, stepped outline: the cliff tops the track runs over."""
    rng = random.Random(int(x * 10) + level.n)
    rock = _hex(color) if color else level.p["side"][0]
    ground = level.floor
    left, right = x, x + length
    outline = [(left - 1.0, ground)]
    for i in range(7):
        t = i / 6
        outline.append((left - 1.0 + 0.8 * t + rng.uniform(-0.4, 0.4), ground + (_underside(level, left) - ground) * t))
    pts = []
    n = max(2, int(length / 2.0))
    for i in range(n + 1):
        px = left + length * i / n
        pts.append((px, _underside(level, px) + 0.3))
    outline += pts
    for i in range(7):
        t = 1 - i / 6
        outline.append((right + 1.0 - 0.8 * t + rng.uniform(-0.4, 0.4), ground + (_underside(level, right) - ground) * t))
    outline.append((right + 1.0, ground))
    mesh = {"kind": "extrude", "outline": [[round(a, 3), round(b, 3)] for a, b in outline], "depth": TRACK_WIDTH + 2.0}
    return [obj("Pillar", [0, 0, -(TRACK_WIDTH + 2.0) / 2], [renderer(mesh, material={
        "color": "#FFFFFF", "texture": noise([rock, level.p["side"][1]], 5, 31 + level.n), "tiling": [0.08, 0.08]})],
        rotation=[0, 0, 0])]


def _lattice(height, width, color, radius=0.09):
    """A square lattice mast `height` tall standing on its origin: four legs, a zigzag per face."""
    h, w = height, width / 2
    parts = []
    corners = [(-w, -w), (w, -w), (w, w), (-w, w)]
    for cx, cz in corners:
        parts.append(_tube([(cx, 0, cz), (cx, h, cz)], radius, color, 5))
    for i, ((ax, az), (bx, bz)) in enumerate(zip(corners, corners[1:] + corners[:1])):
        zig, y, side = [], 0.0, 0
        while y <= h:
            zig.append((ax, y, az) if side == 0 else (bx, y, bz))
            side ^= 1
            y += width
        if len(zig) >= 2:
            parts.append(_tube(zig, radius * 0.6, color, 4))
    return [obj(f"Lattice{i}", components=[c]) for i, c in enumerate(parts)]


def _warning_light(position, name="WarningLight"):
    return obj(name, position, [renderer({"kind": "sphere", "radius": 0.45}, material={
        "color": "#FF2A1A", "emission": "#FF2A1A"}), {"type": "Light", "lightType": "point", "color": "#FF4030",
                                                      "intensity": 1.2, "range": 10.0}])


@piece("crane")
def crane(level, x, z=28.0, height=42.0, jib=34.0, turn=0.0, color="#E8B020"):
    """A tower crane behind the track: lattice mast, cab, jib and counter-jib with its weights, a
    hanging hook and a red light on top. `turn` swings the jib (degrees about the mast)."""
    base = level.ground_y(x)
    color = _hex(color)
    children = _lattice(height, 2.0, color)
    top = obj("Slewing", [0, height, 0], rotation=[0, turn, 0], children=[
        obj("Cab", [1.4, 1.0, -1.6], [renderer(box_mesh([2.0, 2.0, 1.8]), material={
            "color": "#E8E4D8", "emission": "#403820"})]),
        obj("Jib", [0, 1.6, 0], components=[_tube(
            [(0, 0, 0), (jib, 0, 0), (jib, 1.6, 0), (0, 1.6, 0), (0, 0, 0)], 0.12, color, 5)]),
        obj("JibWeb", [0, 1.6, 0], components=[_tube(
            [(2.0 * i, 1.6 if i % 2 else 0.0, 0) for i in range(int(jib / 2.0) + 1)], 0.07, color, 4)]),
        obj("CounterJib", [0, 1.6, 0], components=[_tube([(0, 0, 0), (-jib * 0.35, 0, 0)], 0.14, color, 5)]),
        obj("Weights", [-jib * 0.3, 0.6, 0], [renderer(box_mesh([3.0, 2.2, 1.6]), "#8A8A86")]),
        obj("Peak", [0, 1.6, 0], components=[_tube(
            [(-jib * 0.35, 0, 0), (0, 6.0, 0), (jib * 0.9, 1.6, 0)], 0.05, "#2A2A2A", 4)]),
        obj("Cable", [jib * 0.6, 0, 0], components=[_tube([(0, 1.6, 0), (0, -height * 0.45, 0)], 0.03, "#202020", 4)]),
        obj("Hook", [jib * 0.6, -height * 0.45 - 0.6, 0], [renderer(box_mesh([0.8, 1.2, 0.8]), "#D84A20")]),
        _warning_light([0, 7.0, 0]),
        _warning_light([jib, 2.0, 0], "JibLight"),
    ])
    return [obj("Crane", [x, base, z], children=children + [top])]


@piece("skyline")
def skyline(level, x, length=None, z=70.0, depth=40.0, night=1.0, seed=0):
    """A city skyline behind the course: tower blocks of many heights in rows, their windows lit
    at night (a window grid drawn unlit), some with red lights on top."""
    rng = random.Random(level.n * 97 + int(seed))
    end = _end(level, x, length) + 80.0
    out = []
    k = 0
    ground = level.floor
    for row, (zr, lo, hi) in enumerate(((z, 18.0, 60.0), (z + depth, 30.0, 95.0))):
        px = x - 80.0
        while px < end:
            w = rng.uniform(10.0, 22.0)
            h = rng.uniform(lo, hi)
            d = rng.uniform(10.0, 18.0)
            k += 1
            wall = rng.choice(["#1A1C26", "#22202C", "#161A22"]) if night else rng.choice(
                ["#8A9098", "#A0A4A8", "#7A7E86"])
            # Floor after floor of windows: a band of light per storey, dimmer or brighter per block.
            lit = rng.choice(["#B8925A", "#D8B070", "#9AA8C0", "#C89A50"]) if night else "#5A6A7A"
            mat = {"color": "#FFFFFF", "texture": {"kind": "stripes", "size": 256, "count": max(2, int(h / 3.5)),
                                                   "colors": [lit, wall]}}
            if night:
                mat["shading"] = "unlit"
            children = [obj("Block", [0, h / 2, 0], [renderer(box_mesh([w, h, d]), material=mat)])]
            if h > 45 and rng.random() < 0.6:
                children.append(_warning_light([0, h + 0.6, 0]))
            out.append(obj(f"Tower{k}", [px + w / 2, ground, zr + rng.uniform(-4, 4)], children=children))
            px += w + rng.uniform(1.0, 6.0)
    return [obj("Skyline", [0, 0, 0], children=out)]


@piece("lava")
def lava(level, x, length=None, glow="#FF6A1A"):
    """Molten rock: a glowing pool in every pit from here on, lit from below, and a lava river
    along the ridge behind the near ground."""
    end = _end(level, x, length)
    hot = {"color": "#FFFFFF", "shading": "unlit", "texture": noise(["#FF3A0A", "#FFB030"], 9, 44),
           "tiling": [0.05, 0.05]}
    out = []
    for k, (xa, ya, xb, yb) in enumerate(level.c.gaps, start=1):
        if not (x <= xa <= end):
            continue
        bottom = min(ya, yb) - 6.0 + 0.05
        out.append(obj(f"LavaPool{k}", [(xa + xb) / 2, bottom, 0], [
            renderer(box_mesh([xb - xa + 1.0, 0.1, TRACK_WIDTH]), material=hot)], children=[
            obj("Glow", [0, 1.5, 0], [{"type": "Light", "lightType": "point", "color": glow,
                                       "intensity": 2.0, "range": 9.0}])]))
    # The river runs along the ridge just behind the near ground, a little under the road.
    pts, px = [], x - 80.0
    while px <= end + 80.0:
        pts.append((round(px, 3), round(level.surface(px) - 0.25, 3)))
        px += 3.0
    out.append(obj("LavaRiver", [0, 0, 31.0], [renderer(
        {"kind": "track", "points": pts, "width": 10.0, "thickness": 0.2}, material=hot)]))
    return [obj("Lava", [0, 0, 0], children=out)]


@piece("volcano")
def volcano(level, x, z=260.0, height=110.0, radius=150.0, color="#2A1C18"):
    """A volcano's cone far behind the course, its crater glowing, smoke rising from it."""
    base = level.floor
    color = _hex(color)
    profile = [[radius, 0], [radius * 0.7, height * 0.35], [radius * 0.35, height * 0.8],
               [radius * 0.16, height], [radius * 0.1, height * 0.96], [0.0, height * 0.96]]
    return [obj("Volcano", [x, base, z], children=[
        obj("Cone", [0, 0, 0], [renderer({"kind": "lathe", "profile": profile, "segments": 32}, color)]),
        obj("Crater", [0, height * 0.97, 0], [renderer({"kind": "cylinder", "radius": radius * 0.1,
                                                         "height": 0.5, "segments": 24}, material={
            "color": "#FF5A10", "shading": "unlit"})]),
        obj("Smoke", [0, height + 2.0, 0], [{"type": "ParticleSystem", "effect": {"preset": "exhaust_smoke"}}],
            scale=[30, 30, 30]),
    ])]


@piece("mast")
def mast(level, x, z=9.0, height=28.0, color="#C8C8C8"):
    """A guyed radio mast behind the track, red lights up its height."""
    base = level.ground_y(x)
    color = _hex(color)
    children = _lattice(height, 1.2, color, 0.06)
    for i, y in enumerate((height * 0.5, height + 0.4)):
        children.append(_warning_light([0, y, 0], f"Light{i}"))
    guys = [obj(f"Guy{i}", components=[_tube([(0, height * 0.9, 0), (dx, 0, dz)], 0.02, "#303030", 4)])
            for i, (dx, dz) in enumerate(((-10, 4), (10, 4), (0, 12)))]
    return [obj("Mast", [x, base, z], children=children + guys)]


def _helicopter(name, body_color, bay_children=(), components=()):
    """A heavy-lift helicopter, nose along +x, its cargo bay open on the camera's side."""
    glass = {"color": "#9ACCE8", "emission": "#203040"}
    rotor = {"color": "#202020"}
    spin = {"type": "Animation", "playAutomatically": True, "clip": "spin", "clips": {"spin": {
        "length": 0.3, "loop": True, "curves": [{"property": "rotation", "keys": [
            [0, [0, 0, 0]], [0.15, [0, 180, 0]], [0.3, [0, 360, 0]]]}]}}}
    tail_spin = {"type": "Animation", "playAutomatically": True, "clip": "spin", "clips": {"spin": {
        "length": 0.2, "loop": True, "curves": [{"property": "rotation", "keys": [
            [0, [0, 0, 0]], [0.1, [0, 0, 180]], [0.2, [0, 0, 360]]]}]}}}
    return obj(name, [0, 0, 0], list(components), children=[
        obj("Fuselage", [0, 0, 0], [renderer({"kind": "capsule", "radius": 1.6, "height": 9.0}, body_color)],
            rotation=[0, 0, 90]),
        obj("Cockpit", [3.6, 0.3, 0], [renderer({"kind": "sphere", "radius": 1.35}, material=glass)]),
        obj("TailBoom", [0, 0, 0], components=[_tube([(-4.0, 0.4, 0), (-10.5, 1.2, 0)], 0.45, body_color)]),
        obj("Fin", [-10.4, 2.0, 0], [renderer(box_mesh([1.4, 2.2, 0.15]), body_color)]),
        obj("TailRotor", [-10.6, 1.9, -0.3], [renderer(box_mesh([0.12, 2.6, 0.05]), material=rotor), tail_spin]),
        obj("Mast", [0, 1.9, 0], [renderer({"kind": "cylinder", "radius": 0.2, "height": 0.8}, "#303030")]),
        obj("Rotor", [0, 2.35, 0], [spin], children=[
            obj("BladeA", [0, 0, 0], [renderer(box_mesh([15.0, 0.06, 0.45]), material=rotor)]),
            obj("BladeB", [0, 0, 0], [renderer(box_mesh([0.45, 0.06, 15.0]), material=rotor)]),
        ]),
        obj("SkidLeft", [0, -1.9, -1.1], components=[_tube([(-2.4, 0, 0), (2.6, 0, 0), (3.0, 0.3, 0)], 0.08, "#303030")]),
        obj("SkidRight", [0, -1.9, 1.1], components=[_tube([(-2.4, 0, 0), (2.6, 0, 0), (3.0, 0.3, 0)], 0.08, "#303030")]),
        # The cargo sling under the fuselage, open to the camera's side.
        obj("Bay", [0, -3.4, 0], children=[
            obj("Floor", [0, -0.05, 0], [renderer(box_mesh([3.2, 0.1, 1.6]), "#3A3A3A")]),
            obj("Straps", [0, 0, 0], components=[_tube(
                [(-1.5, 0, -0.7), (0, 1.7, 0), (1.5, 0, -0.7)], 0.03, "#202020", 4)]),
            obj("StrapsFar", [0, 0, 0], components=[_tube(
                [(-1.5, 0, 0.7), (0, 1.7, 0), (1.5, 0, 0.7)], 0.03, "#202020", 4)]),
        ] + list(bay_children)),
        _warning_light([-10.6, 3.2, 0], "BeaconLight"),
    ])


BIKES = 8  # one display model per bike (tools/make_bikes.py)


@piece("heli_delivery")
def heli_delivery(level, x, height=7.0, z=2.0, color="#D84A20"):
    """The helicopter that brought the rider's bike: it hovers over the start with the chosen
    bike's model shown in its open bay (Level31StableBikeInHeli; the model is hidden again where
    the ride hands the bike over)."""
    y = level.surface(x) + height
    color = _hex(color)
    models = [{"name": f"Bike{i}", "template": f"Bike{i}", "modelOnly": True, "active": False,
               "position": [0, 0.0, 0]} for i in range(BIKES)]
    heli = _helicopter("DeliveryHelicopter", color, models, [
        _take_off(),
        {"type": "Level31StableBikeInHeli",
         "objectToOn": [f"/SetPieces/HeliDelivery/DeliveryHelicopter/Bay/Bike{i}" for i in range(BIKES)]}])
    return [obj("HeliDelivery", [x, y, z], children=[heli])]


@piece("crumbling_planks")
def crumbling_planks(level, x, plank=1.0, color="8A6A48"):
    """A bridge of loose planks over the gap that starts here: each plank is ground until a wheel
    touches it, then it comes loose (AddComponenetAfterCollision gives it a body of its own) and
    drops into the chasm. Ridden at pace the planks fall away behind the bike; a rider who stops
    on them goes down with them, and one who comes back from a checkpoint finds the gap open: it
    stays narrow enough to jump."""
    gap = next(((xa, ya, xb, yb) for xa, ya, xb, yb in level.c.gaps if abs(xa - x) < 0.5), None)
    if gap is None:
        raise ValueError(f"no gap starts at x = {x:.1f}")
    xa, ya, xb, yb = gap
    n = max(1, int(round((xb - xa) / plank)))
    wood = {"color": "#FFFFFF", "texture": noise([_hex(color), "#5A4430"], 4, 52), "tiling": [0.5, 0.5]}
    out = []
    slope = math.degrees(math.atan2(yb - ya, xb - xa))
    step = (xb - xa) / n
    for i in range(n):
        cx = xa + step * (i + 0.5)
        cy = ya + (yb - ya) * (i + 0.5) / n - 0.1
        out.append(obj(f"Plank{i + 1}", [cx, cy, 0], [
            renderer(box_mesh([step - 0.03, 0.2, TRACK_WIDTH - 0.6]), material=wood),
            {"type": "BoxCollider", "size": [round(step - 0.03, 3), 0.2, TRACK_WIDTH - 0.6]},
            {"type": "AddComponenetAfterCollision"},
        ], rotation=[0, 0, round(slope, 2)], tag="Ground"))
    return [obj("PlankBridge", [0, 0, 0], children=out)]


# ---------------------------------------------------------------------------------------------
# Level scripting: triggers across the road that start the page's animations. A trigger box
# reaches TRIGGER_TOP over the road, so a bike flying over whoops or off a lip still rides into
# it; it carries the tag "SketchFab", which the rider's own trigger passes through (it takes any
# tag it does not know for the ground), and sits on the layer the bike's ground rays ignore. The
# behaviours test the tag of what enters, not their own.
# ---------------------------------------------------------------------------------------------

TRIGGER_TOP = 5.0
PASS_THROUGH_TAG = "SketchFab"


def _road_trigger(name, level, x, behaviours, depth=1.0):
    box = {"type": "BoxCollider", "isTrigger": True, "size": [depth, TRIGGER_TOP + 0.2, TRACK_WIDTH],
           "center": [0, (TRIGGER_TOP - 0.2) / 2, 0]}
    return obj(name, [x, level.surface(x), 0], [box] + list(behaviours), tag=PASS_THROUGH_TAG,
               layer="Ignore Raycast")


def _path_of(*names):
    return "/" + "/".join(names)


@piece("heli_handover")
def heli_handover(level, x):
    """Where the delivery helicopter hands the bike over: riding through, the bike's model in its
    sling goes (OnHeree; it also gives back the controls, which are already there) and the
    helicopter flies off (PlayAnimation starts its take-off)."""
    heli = _path_of("SetPieces", "HeliDelivery", "DeliveryHelicopter")
    # Two objects: a used-up trigger switches its whole object off, which would cut the other
    # behaviour on it short.
    return [_road_trigger("HeliHandover", level, x, [{"type": "OnHeree"}]),
            _road_trigger("HeliTakeOff", level, x, [{"type": "PlayAnimation", "animatedObj": heli}])]


def _take_off(climb=35.0, away=-70.0, seconds=7.0):
    """The delivery helicopter's animator: switched off until the hand-over, then it climbs away."""
    return {"type": "Animator", "enabled": False, "controller": {
        "clips": {"takeOff": {"length": seconds, "curves": [{"property": "position", "interpolation": "smooth", "keys": [
            [0, [0, 0, 0]], [seconds * 0.35, [3.0, climb * 0.3, 4.0]], [seconds, [away, climb, 40.0]]]}]}},
        "layers": [{"name": "Base", "default": "TakeOff", "states": {"TakeOff": {"clip": "takeOff"}}}]}}


def _hoist_clip(height, seconds):
    return {"length": seconds, "curves": [{"path": "Load", "property": "position", "interpolation": "smooth",
                                           "keys": [[0, [0, 0.6, 0]], [seconds, [0, height, 0]]]}]}


@piece("hoist")
def hoist(level, x, z=3.6, height=8.0, ahead_trigger=-12.0):
    """A scaffold hoist beside the road: a gin pole with a pallet of boards at its foot, hauled up
    to the top (PlayAnimation) when the rider passes the trigger `ahead_trigger` metres from it.
    On level 32 the trigger stays armed: the next pass hauls the load again."""
    base = level.surface(x)
    pole_h = height + 2.0
    name = f"Hoist{round(x * 10):05d}"
    anim = {"type": "Animator", "enabled": False, "controller": {
        "clips": {"haul": _hoist_clip(height, 5.0)},
        "layers": [{"name": "Base", "default": "Haul", "states": {"Haul": {"clip": "haul"}}}]}}
    rig = obj(name, [x, base, z], [anim], children=[
        obj("Pole", [0, pole_h / 2, 0.6], [renderer({"kind": "cylinder", "radius": 0.1, "height": pole_h,
                                                     "segments": 8}, "#8A6A48")]),
        obj("Arm", [0, 0, 0], components=[_tube([(0, pole_h, 0.6), (0, pole_h, 0)], 0.07, "#8A6A48", 5)]),
        obj("Rope", [0, 0, 0], components=[_tube([(0, pole_h, 0), (0, 0.9, 0)], 0.02, "#D8C8A0", 4)]),
        obj("Load", [0, 0.6, 0], [renderer(box_mesh([1.4, 0.9, 1.0]), material={
            "color": "#FFFFFF", "texture": noise(["#A07A4A", "#6A4A2A"], 4, 61), "tiling": [1, 0.3]})]),
    ])
    trigger = _road_trigger(name + "Trigger", level, x + ahead_trigger, [
        {"type": "PlayAnimation", "animatedObj": _path_of("SetPieces", name)}])
    return [rig, trigger]


@piece("swing_beam")
def swing_beam(level, x, z=9.0, height=14.0, ahead_trigger=-14.0):
    """A steel beam hanging from a crane hook behind the road, out of sight until the rider passes
    the trigger: then it shows and swings (EnabeleAnimation). On level 32 the trigger stays armed."""
    base = level.surface(x)
    name = f"SwingBeam{round(x * 10):05d}"
    swing = {"length": 4.0, "loop": True, "curves": [{"property": "rotation", "interpolation": "smooth", "keys": [
        [0, [0, 0, -14]], [2.0, [0, 0, 14]], [4.0, [0, 0, -14]]]}]}
    anim = {"type": "Animator", "enabled": False, "controller": {
        "clips": {"swing": swing},
        "layers": [{"name": "Base", "default": "Swing", "states": {"Swing": {"clip": "swing"}}}]}}
    beam = obj(name, [x, base + height, z], [anim], active=False, children=[
        obj("Cable", [0, 0, 0], components=[_tube([(0, 0, 0), (0, -5.0, 0)], 0.03, "#202020", 4)]),
        obj("Beam", [0, -5.3, 0], [renderer(box_mesh([6.0, 0.5, 0.4]), "#D84A20")]),
    ])
    trigger = _road_trigger(name + "Trigger", level, x + ahead_trigger, [
        {"type": "EnabeleAnimation", "anim": _path_of("SetPieces", name)}])
    return [beam, trigger]


@piece("gondola")
def gondola(level, x, span=120.0, z=30.0, height=26.0, delay=1.5):
    """A cable car behind the road between two pylons: it sets off along its cable `delay` s after
    the rider passes the trigger here (EnabaleAnimationWithTime). On level 39, and after the ninth
    challenge, the trigger stays armed and the car runs again on every pass."""
    base_a, base_b = level.ground_y(x), level.ground_y(x + span)
    top_a, top_b = base_a + height, base_b + height
    name = f"Gondola{round(x * 10):05d}"
    run = {"length": 14.0, "curves": [{"path": "Car", "property": "position", "interpolation": "smooth", "keys": [
        [0, [0, top_a - 1.6, 0]], [14.0, [span, top_b - 1.6, 0]]]}]}
    anim = {"type": "Animator", "enabled": False, "controller": {
        "clips": {"run": run}, "layers": [{"name": "Base", "default": "Run", "states": {"Run": {"clip": "run"}}}]}}
    car = obj("Car", [0, top_a - 1.6, 0], children=[
        obj("Hanger", [0, 0.9, 0], components=[_tube([(0, 0.7, 0), (0, -0.6, 0)], 0.05, "#303030", 4)]),
        obj("Cabin", [0, -1.2, 0], [renderer(box_mesh([2.6, 2.0, 1.8]), "#D8202A")], children=[
            obj("Windows", [0, 0.3, -0.92], [renderer(box_mesh([2.2, 0.8, 0.04]), material={
                "color": "#9ACCE8", "emission": "#203040"})])]),
    ])
    children = [
        obj("PylonA", [0, base_a, 0], children=_lattice(height, 1.6, "#E8E8EC", 0.07)),
        obj("PylonB", [span, base_b, 0], children=_lattice(height, 1.6, "#E8E8EC", 0.07)),
        obj("Cable", [0, 0, 0], components=[_tube([(0, top_a, 0), (span / 2, (top_a + top_b) / 2 - 1.5, 0),
                                                   (span, top_b, 0)], 0.04, "#202020", 4)]),
        car,
    ]
    rig = obj(name, [x, 0, z], [anim], children=children)
    trigger = _road_trigger(name + "Trigger", level, x, [
        {"type": "EnabaleAnimationWithTime", "anim": _path_of("SetPieces", name), "timeToEnable": delay}])
    return [rig, trigger]


@piece("sky_bridge")
def sky_bridge(level, x, length=10.0):
    """A plank bridge over the trench that starts with the `drop D` line after this one, shorter
    than the trench so nothing holds it up once it goes: it falls when the bike touches it
    (Level8BridgeFalling). On level 34 it keeps its collider and carries the bike down to the
    trench floor; elsewhere it stops being solid and the bike drops through."""
    y = level.surface(x - 0.05)
    start = x + 0.35
    floor = level.surface(start + 0.2)
    if y - floor < 1.0:
        raise ValueError(f"no trench at x {x:.1f}: put the piece line just before a `drop D` line")
    if any(level.surface(start + d) > floor + 0.05 for d in (length * 0.5, length + 0.5)):
        raise ValueError(f"the trench at x {x:.1f} is shorter than the {length:.1f} m bridge and 0.5 m")
    wood = {"color": "#FFFFFF", "texture": noise(["#6B4A2B", "#9A7048"], 6, 71), "tiling": [1, 0.25]}
    rails = [obj(f"Rail{i}", [0, 0, 0], components=[_tube(
        [(-length / 2, 0.07, z), (0, -0.5, z), (length / 2, 0.07, z)], 0.03, "#C8B48A", 4)])
        for i, z in enumerate((-EDGE_Z, EDGE_Z))]
    deck = obj("Deck", [0, 0, 0], [
        renderer(box_mesh([length, 0.14, TRACK_WIDTH - 0.6]), material=wood),
        {"type": "BoxCollider", "size": [length, 0.14, TRACK_WIDTH - 0.6]},
        {"type": "Rigidbody", "mass": 300, "useGravity": False,
         "constraints": ["FreezePositionX", "FreezePositionZ", "FreezeRotation"]},
        {"type": "Level8BridgeFalling"},
    ], tag="Ground", children=rails)
    return [obj(f"SkyBridge{round(x * 10):05d}", [start + length / 2, y - 0.07, 0], children=[deck])]
