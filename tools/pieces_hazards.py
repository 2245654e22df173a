"""Hazards and set pieces: explosives, lightning, the see-saw, moving props, props that give way
under the bike, water and surfaces that change their grip. docs/hazards.md lists every piece with
its settings; course files place them with `piece NAME key=value ...`.

Each builder gets the level being built and the place x along the riding line and returns scene
objects in world coordinates. Names carry the place (whole decimetres) so a course can use a
piece more than once. The rider's trigger (about 1 m over the road) crashes the bike on anything
it does not know, so every trigger the bike rides through here stays below TRIGGER_TOP or carries
a tag the rider knows; anything solid stays under the rider or off the road.
"""
import math

from course_pieces import piece
from scene_objects import TRACK_WIDTH, box_mesh, noise, obj, r3, renderer, trigger_box

EXPLOSION = "@Explosion"
# Hazard triggers across the road reach this high: the bike's body and wheels ride through, the
# rider's trigger passes over.
TRIGGER_TOP = 0.9
ROAD_EDGE = TRACK_WIDTH / 2


def tag_of(x):
    return f"{round(x * 10):05d}"


def road_trigger(depth=1.0, top=TRIGGER_TOP, width=TRACK_WIDTH):
    return trigger_box([depth, top + 0.2, width], [0, (top - 0.2) / 2, 0])


def wood(seed, dark="#6B4A2B", light="#9A7048"):
    return {"color": "#FFFFFF", "texture": noise([dark, light], 6, seed), "tiling": [1, 0.25]}


def plate_material(text, background, ink):
    return {"color": "#FFFFFF", "texture": {"kind": "plate", "text": text, "colors": [background, ink]}}


def group(parts, materials):
    return {"type": "MeshRenderer", "mesh": {"kind": "group", "parts": parts}, "materials": materials}


def part(mesh, position=(0, 0, 0), rotation=(0, 0, 0), slot=0):
    return {"mesh": mesh, "position": r3(position), "rotation": r3(rotation), "slot": slot}


def number(settings, key, default):
    value = settings.pop(key, default)
    if not isinstance(value, float) and not isinstance(value, int):
        raise ValueError(f"{key}= must be a number, not '{value}'")
    return float(value)


def no_more(settings):
    if settings:
        raise ValueError(f"unknown setting{'s' if len(settings) > 1 else ''} {', '.join(sorted(settings))}")


def dynamite_bundle():
    """Four red sticks tied side by side, lying across the road: a bump a wheel rolls over."""
    parts = []
    for k in range(4):
        parts.append(part({"kind": "cylinder", "radius": 0.075, "height": 1.3, "segments": 14},
                          (-0.225 + 0.15 * k, 0.075, 0), (90, 0, 0), 0))
    for z in (-0.45, 0.45):
        parts.append(part(box_mesh([0.64, 0.16, 0.06]), (0, 0.075, z), (0, 0, 0), 1))
    parts.append(part(box_mesh([0.4, 0.14, 0.02]), (0, 0.08, -0.66), (0, 0, 0), 2))
    return group(parts, [{"color": "#C21F1A"}, {"color": "#3A2C22"}, plate_material("TNT", "#F2E6C8", "#A01010")])


# ---------------------------------------------------------------------------------------------
# Explosives
# ---------------------------------------------------------------------------------------------

@piece("tnt_crate")
def tnt_crate(level, x, **settings):
    """Dynamite across the road on a short fuse: a wheel resting on it sets it off after 1.2 s,
    one rolling off it 0.2 s after leaving. The blast fills a fireball (its death collider) for a
    moment: a rider who stops on the charge crashes, one who rides over it at pace is clear."""
    blast_width = number(settings, "blast", 2.0)
    no_more(settings)
    y = level.surface(x)
    name = f"TNTCrate{tag_of(x)}"
    blast = obj(f"{name}Blast", [x, y, 0], [
        trigger_box([blast_width, 3.0, TRACK_WIDTH], [0, 1.5, 0]),
        {"type": "EffectLifetime", "seconds": 0.8},
    ], layer="Ignore Raycast", active=False)
    crate = obj(name, [x, y, 0], [
        road_trigger(1.8),
        {"type": "TNTBombExplode", "explosion": EXPLOSION, "deathCollider": f"../{name}Blast"},
    ], children=[
        obj("Charge", [0, 0, 0], [dynamite_bundle(), {"type": "BoxCollider", "size": [0.6, 0.14, 1.3],
                                                      "center": [0, 0.07, 0]}], tag="Ground"),
    ], layer="Ignore Raycast")
    return [crate, blast]


@piece("mine")
def mine(level, x, **settings):
    """Pressure mines on the road: every wheel that reaches one sets off a blast (no once-only
    guard; the mine is gone a quarter second later). Harmless to the rider, loud and bright.
    `count` mines `spacing` metres apart."""
    count = int(number(settings, "count", 1))
    spacing = number(settings, "spacing", 6.0)
    no_more(settings)
    out = []
    for k in range(count):
        mx = x + k * spacing
        y = level.surface(mx)
        out.append(obj(f"Mine{tag_of(mx)}", [mx, y, 0], [
            trigger_box([0.9, 0.6, 1.6], [0, 0.2, 0]),
            {"type": "Bombbb", "tnt": ".", "explosion": EXPLOSION},
            group([part({"kind": "cylinder", "radius": 0.32, "height": 0.08, "segments": 20}, (0, 0.02, 0)),
                   part({"kind": "cylinder", "radius": 0.1, "height": 0.06, "segments": 12}, (0, 0.08, 0), slot=1)],
                  [{"color": "#4B5233"}, {"color": "#D02A1E", "emission": "#701008"}]),
        ], layer="Ignore Raycast"))
    return out


@piece("tnt_barricade")
def tnt_barricade(level, x, **settings):
    """A plank barricade across the road with a charge at its foot. Riding into the trigger at x
    blows the charge and the barricade goes a moment later, `distance` metres ahead of the bike:
    the road opens just in time."""
    distance = number(settings, "distance", 7.0)
    no_more(settings)
    y = level.surface(x)
    wx = x + distance
    wy = level.surface(wx)
    name = f"Barricade{tag_of(x)}"
    planks = []
    for k in range(5):
        planks.append(part(box_mesh([0.12, 0.3, TRACK_WIDTH - 0.4]), (0, 0.25 + k * 0.36, 0), (0, 0, 0), 0))
    for z in (-ROAD_EDGE + 0.5, ROAD_EDGE - 0.5):
        planks.append(part(box_mesh([0.18, 2.0, 0.18]), (-0.15, 1.0, z), (0, 0, 0), 1))
    planks.append(part(box_mesh([0.02, 0.5, 1.6]), (-0.08, 1.05, 0), (0, 0, 0), 2))
    wall = obj("Wall", [distance, wy - y, 0], [
        group(planks, [wood(41), wood(42, "#4A3320", "#6B4A2B"), plate_material("DANGER", "#F2C12E", "#1A1A1A")]),
        {"type": "BoxCollider", "size": [0.3, 2.0, TRACK_WIDTH - 0.4], "center": [0, 1.0, 0]},
    ], tag="Ground")
    charge = obj("Charge", [distance - 0.45, wy - y, 1.4], [
        renderer(box_mesh([0.5, 0.4, 0.5]), material=plate_material("TNT", "#B81D16", "#F5E9C9"))])
    return [obj(name, [x, y, 0], [
        road_trigger(1.0),
        {"type": "EnabelTNT", "tnt": "Charge", "objectToDes": "Wall", "explosion": EXPLOSION},
    ], children=[wall, charge], layer="Ignore Raycast")]


# ---------------------------------------------------------------------------------------------
# Lightning
# ---------------------------------------------------------------------------------------------

def zigzag(top, bottom, seed):
    import random
    rng = random.Random(seed)
    pts = [top]
    n = 9
    for i in range(1, n):
        t = i / n
        pts.append([top[0] + (bottom[0] - top[0]) * t + rng.uniform(-1.6, 1.6), top[1] + (bottom[1] - top[1]) * t,
                    top[2] + (bottom[2] - top[2]) * t + rng.uniform(-0.8, 0.8)])
    pts.append(bottom)
    return [r3(p) for p in pts]


@piece("lightning_strike")
def lightning_strike(level, x, **settings):
    """A bolt that strikes beside the road when the bike rides into the trigger at x: a flash
    lights the course, the level's sounds drop away under the thunder and come back after four
    seconds. Once per run. `side` (metres along the road) and `z` place the strike."""
    side = number(settings, "side", 8.0)
    z = number(settings, "z", 9.0)
    no_more(settings)
    y = level.surface(x)
    ground = level.surface(x + side) - y
    bolt_points = zigzag([side - 3.0, ground + 34.0, z + 6.0], [side, ground, z], round(x))
    bolt = obj("Bolt", [0, 0, 0], children=[
        obj("Channel", [0, 0, 0], [renderer({"kind": "tube", "points": bolt_points, "radius": 0.12, "segments": 6},
                                            material={"color": "#F4F8FF", "shading": "unlit"})]),
        obj("Glow", [0, 0, 0], [renderer({"kind": "tube", "points": bolt_points, "radius": 0.45, "segments": 6},
                                         material={"color": "#8FB4FF60", "shading": "transparent"})]),
        obj("StrikeLight", [side, ground + 4.0, z - 3.0], [
            {"type": "Light", "lightType": "point", "color": "#CFE0FF", "intensity": 5, "range": 40}]),
        obj("Scorch", [side, ground + 0.02, z], [
            renderer({"kind": "cylinder", "radius": 1.4, "height": 0.02, "segments": 20},
                     material={"color": "#FFF2C0", "shading": "unlit"})]),
    ])
    return [obj(f"LightningStrike{tag_of(x)}", [x, y, 0], [
        road_trigger(1.0),
        {"type": "ThunderLightning", "thunderLight": "Bolt"},
    ], children=[bolt], layer="Ignore Raycast")]


# ---------------------------------------------------------------------------------------------
# The see-saw
# ---------------------------------------------------------------------------------------------

@piece("seesaw")
def seesaw(level, x, **settings):
    """A see-saw plank over the course's `seesaw L H` crest starting at x (give the shape's
    `length` and `height`). It rests on the climb; when the rider reaches its switch (`switch`
    metres before the crest, tag "animatorEnabler1"; levels 10 and 23 and challenge 14 start it)
    it tips onto the descent a moment later, flinging three coins, and a last stack of crates
    appears. Once down it stays down and the world gets heavier (gravity 15) until the next
    respawn or control reset."""
    length = number(settings, "length", 22.0)
    height = number(settings, "height", 3.5)
    switch = number(settings, "switch", 4.0)
    no_more(settings)
    half = length / 2
    crest_x = x + half
    crest_y = level.surface(crest_x)
    angle = math.degrees(math.atan2(height, half))
    plank_len = length * 0.98

    def plank_mesh():
        return group([part(box_mesh([plank_len, 0.16, 1.5]), (0, 0.1, 0)),
                      part(box_mesh([plank_len, 0.05, 0.08]), (0, 0.2, -0.7), slot=1),
                      part(box_mesh([plank_len, 0.05, 0.08]), (0, 0.2, 0.7), slot=1)],
                     [wood(71, "#7A5230", "#A8784A"), {"color": "#D9A93A"}])

    name = f"SeeSaw{tag_of(x)}"
    tip = {"length": 0.55, "curves": [{"property": "rotation", "interpolation": "smooth",
                                       "keys": [[0, [0, 0, angle]], [0.45, [0, 0, -angle]]]}],
           "events": [{"time": 0.55, "method": "HideSeeSaw"}]}
    plank = obj("Plank", [crest_x - x, crest_y - level.surface(x), 0], [
        plank_mesh(),
        {"type": "Animator", "enabled": False, "controller": {"clips": {"tip": tip}, "states": {"Tip": {"clip": "tip"}}}},
        {"type": "OnOrOffScript", "seeSaw": ".", "finalObs": "../PlankDown"},
    ], rotation=[0, 0, round(angle, 3)])
    plank_down = obj("PlankDown", [crest_x - x, crest_y - level.surface(x), 0], [plank_mesh()],
                     rotation=[0, 0, round(-angle, 3)], active=False)
    pivot = obj("Pivot", [crest_x - x, crest_y - level.surface(x) - 0.35, 0], [
        renderer({"kind": "cylinder", "radius": 0.3, "height": 1.9, "segments": 16}, "#505050")],
        rotation=[90, 0, 0])
    # The coins burst from behind the road's far edge: they fly off in a random spin and must
    # never reach the riding line, where one would knock the rider off.
    coins = []
    for k in range(3):
        coins.append(obj(f"Coin{k + 1}", [0.6 + 0.7 * k, 0.5, ROAD_EDGE + 0.8 + 0.1 * k], [
            renderer({"kind": "cylinder", "radius": 0.28, "height": 0.06, "segments": 20},
                     material={"color": "#FFD23A", "emission": "#5A3C00"}),
            {"type": "Rigidbody", "mass": 1.0},
            {"type": "SphereCollider", "radius": 0.28},
            {"type": "AddForceOnCoins", "force": 600},
            {"type": "EffectLifetime", "seconds": 6.0},
        ], rotation=[0, 10.0 * k, 0], active=False))
    crates = []
    for k, (dx, dy) in enumerate(((0, 0.45), (0.95, 0.45), (0.45, 1.35))):
        crates.append(part(box_mesh([0.9, 0.9, 0.9]), (dx, dy, 0)))
    end_x = x + length
    final = obj("LastCrates", [end_x + 2.0 - x, level.surface(end_x + 2.0) - level.surface(x), ROAD_EDGE + 1.2],
                [group(crates, [wood(73)])], active=False)
    sx = crest_x - switch
    switch_obj = obj(f"{name}Switch", [sx, level.surface(sx), 0], [
        trigger_box([0.8, 3.0, TRACK_WIDTH], [0, 1.5, 0]),
        {"type": "Animator", "enabled": False, "controller": {
            "clips": {"blink": {"length": 0.5, "loop": True, "curves": [
                {"path": "Lamp", "property": "scale", "keys": [[0, [1, 1, 1]], [0.25, [1.6, 1.6, 1.6]],
                                                             [0.5, [1, 1, 1]]]}]}},
            "states": {"Blink": {"clip": "blink"}}}},
    ], children=[
        obj("Post", [0, 1.1, ROAD_EDGE + 0.4], [renderer({"kind": "cylinder", "radius": 0.06, "height": 2.2},
                                                        "#2E2E2E")]),
        obj("Lamp", [0, 2.3, ROAD_EDGE + 0.4], [renderer({"kind": "sphere", "radius": 0.16},
                                                        material={"color": "#FF5A1E", "emission": "#FF5A1E"})]),
    ], tag="animatorEnabler1", layer="Ignore Raycast")
    rig = obj(name, [x, level.surface(x), 0], [
        {"type": "EnableSeeSaw", "seeSaw": "Plank", "flyObjects": ["Coins/Coin1", "Coins/Coin2", "Coins/Coin3"],
         "FinalObstacle": "LastCrates"},
    ], children=[plank, plank_down, pivot, obj("Coins", [0, 0, 0], children=coins), final])
    return [rig, switch_obj]


# ---------------------------------------------------------------------------------------------
# Moving props (scenery behind the road unless said otherwise)
# ---------------------------------------------------------------------------------------------

@piece("ferris_wheel")
def ferris_wheel(level, x, **settings):
    """A turning big wheel behind the road: the wheel spins (KunaiRotation about z, `speed` degrees
    a second) and its eight cars hang level (LockRotation)."""
    z = number(settings, "z", 26.0)
    radius = number(settings, "radius", 8.0)
    speed = number(settings, "speed", 10.0)
    no_more(settings)
    y = level.surface(x)
    hub_y = radius + 2.5
    spokes = [part({"kind": "cylinder", "radius": 0.08, "height": radius * 2, "segments": 6}, (0, 0, side),
                   (0, 0, k * 45.0)) for k in range(4) for side in (-0.5, 0.5)]
    rim = {"kind": "tube", "radius": 0.14, "segments": 6, "points": [
        r3([radius * math.cos(math.radians(a)), radius * math.sin(math.radians(a)), 0]) for a in range(0, 361, 15)]}
    spokes.append(part(rim, (0, 0, 0.5), slot=1))
    spokes.append(part(rim, (0, 0, -0.5), slot=1))
    spokes.append(part({"kind": "cylinder", "radius": 0.5, "height": 1.4, "segments": 14}, (0, 0, 0), (90, 0, 0), 1))
    cars = []
    colors = ["#E23B3B", "#2F7FE0", "#F2C12E", "#3BB273"]
    for k in range(8):
        a = math.radians(k * 45.0)
        cars.append(obj(f"Car{k + 1}", [radius * math.cos(a), radius * math.sin(a), 0], [
            {"type": "LockRotation"},
        ], children=[obj("Body", [0, -1.0, 0], [
            group([part(box_mesh([1.3, 0.9, 1.1]), (0, 0, 0)),
                   part(box_mesh([1.4, 0.1, 1.2]), (0, 0.75, 0), slot=1),
                   part({"kind": "cylinder", "radius": 0.04, "height": 0.9}, (0, 0.45, 0), slot=1)],
                  [{"color": colors[k % 4]}, {"color": "#DADADA"}])])]))
    wheel = obj("Wheel", [0, hub_y, 0], [
        group(spokes, [{"color": "#E8E8E8"}, {"color": "#C0392B"}]),
        {"type": "KunaiRotation", "zSpeed": speed},
    ], children=cars)
    legs = []
    for side in (-1, 1):
        for zz in (-1.2, 1.2):
            legs.append(part({"kind": "tube", "radius": 0.2, "segments": 8,
                              "points": [[side * radius * 0.45, 0, zz * 1.6], [0, hub_y, zz * 0.7]]}))
    base = obj("Frame", [0, 0, 0], [group(legs, [{"color": "#9A9A9A"}])])
    return [obj(f"FerrisWheel{tag_of(x)}", [x, y - 0.5, z], children=[base, wheel])]


@piece("kunai")
def kunai(level, x, **settings):
    """A spinning four-bladed star on a post (KunaiRotation). Behind the road by default; with
    `z=0` and `height` it hangs over the road, and with `solid=1` its blades are solid (a rider
    who touches them crashes)."""
    z = number(settings, "z", ROAD_EDGE + 2.5)
    height = number(settings, "height", 3.0)
    speed = number(settings, "speed", 240.0)
    solid = number(settings, "solid", 0.0) > 0
    no_more(settings)
    y = level.surface(x)
    blades = []
    for k in range(4):
        a = k * 90.0
        blades.append(part({"kind": "extrude", "depth": 0.06, "outline": [[0.15, -0.12], [1.1, 0], [0.15, 0.12]]},
                           (0, 0, 0), (0, 0, a)))
    blades.append(part({"kind": "cylinder", "radius": 0.2, "height": 0.12, "segments": 16}, (0, 0, 0), (90, 0, 0), 1))
    comps = [group(blades, [{"color": "#C9D1D9"}, {"color": "#3A3A3A"}]),
             {"type": "KunaiRotation", "zSpeed": speed}]
    if solid:
        comps.append({"type": "BoxCollider", "size": [2.2, 0.25, 0.1]})
    star = obj("Star", [0, height, 0], comps)
    post = obj("Post", [0, height / 2, 0.2], [renderer({"kind": "cylinder", "radius": 0.08, "height": height},
                                                       "#3A3A3A")])
    return [obj(f"Kunai{tag_of(x)}", [x, y, z], children=[post, star])]


@piece("balloon")
def balloon(level, x, **settings):
    """A hot-air balloon high over the scenery that drifts off in a random direction
    (Random_movement, 2.5 m/s)."""
    z = number(settings, "z", 45.0)
    height = number(settings, "height", 22.0)
    no_more(settings)
    y = level.surface(x)
    envelope = {"kind": "lathe", "segments": 24, "profile": [
        [0.0, 0.0], [1.2, 0.4], [3.0, 2.6], [3.6, 4.6], [3.2, 6.6], [2.0, 7.9], [0.0, 8.4]]}
    stripes = {"kind": "lathe", "segments": 24, "profile": [[3.05, 2.7], [3.65, 4.6], [3.25, 6.5]]}
    parts_ = [part(envelope, (0, 1.6, 0)), part(stripes, (0, 1.6, 0), slot=1),
              part(box_mesh([1.0, 0.8, 1.0]), (0, -0.1, 0), slot=2)]
    for dx, dz in ((-0.4, -0.4), (0.4, -0.4), (-0.4, 0.4), (0.4, 0.4)):
        parts_.append(part({"kind": "tube", "radius": 0.03, "points": [[dx, 0.3, dz], [dx * 2.2, 1.9, dz * 2.2]]},
                           slot=2))
    return [obj(f"Balloon{tag_of(x)}", [x, y + height, z], [
        group(parts_, [{"color": "#E84A3C"}, {"color": "#F6D155"}, {"color": "#7A5230"}]),
        {"type": "Random_movement"},
    ])]


@piece("searchlight")
def searchlight(level, x, **settings):
    """A searchlight tower beside the road whose lamp follows the rider (LookAtPlayer) with a
    spot light. Best at night."""
    z = number(settings, "z", ROAD_EDGE + 3.0)
    height = number(settings, "height", 7.0)
    no_more(settings)
    y = level.surface(x)
    frame = []
    for dx, dz in ((-0.6, -0.6), (0.6, -0.6), (-0.6, 0.6), (0.6, 0.6)):
        frame.append(part({"kind": "tube", "radius": 0.06, "points": [[dx * 1.6, 0, dz * 1.6], [dx, height, dz]]}))
    frame.append(part(box_mesh([1.8, 0.12, 1.8]), (0, height, 0), slot=1))
    head = obj("Lamp", [0, height + 0.6, 0], [
        group([part({"kind": "cylinder", "radius": 0.35, "height": 0.7, "segments": 16}, (0, 0, 0), (90, 0, 0)),
               part({"kind": "cylinder", "radius": 0.3, "height": 0.02, "segments": 16}, (0, 0, 0.36), (90, 0, 0), 1)],
              [{"color": "#2C2C2C"}, {"color": "#FFF6D0", "emission": "#FFF6D0"}]),
        {"type": "Light", "lightType": "spot", "color": "#FFF3D0", "intensity": 6, "range": 30, "spotAngle": 24},
        {"type": "LookAtPlayer"},
    ])
    return [obj(f"Searchlight{tag_of(x)}", [x, y, z], [group(frame, [{"color": "#6E6E6E"}, {"color": "#4A4A4A"}])],
                children=[head])]


@piece("turntable")
def turntable(level, x, **settings):
    """A round platform beside the road that turns slowly (RotatePlatform, 5 degrees a second)
    carrying a billboard."""
    z = number(settings, "z", ROAD_EDGE + 6.0)
    text = settings.pop("text", "RIDGEFLIP")
    no_more(settings)
    y = level.surface(x)
    top = obj("Platform", [0, 0.5, 0], [
        group([part({"kind": "cylinder", "radius": 3.0, "height": 0.3, "segments": 32}),
               part(box_mesh([0.2, 3.0, 0.2]), (-1.6, 1.6, 0), slot=1),
               part(box_mesh([0.2, 3.0, 0.2]), (1.6, 1.6, 0), slot=1)],
              [{"color": "#8A8F96"}, {"color": "#44474C"}]),
        {"type": "RotatePlatform"},
    ], children=[obj("Board", [0, 3.4, 0], [renderer(box_mesh([4.4, 1.4, 0.15]),
                                                     material=plate_material(str(text), "#1F3A5F", "#FFFFFF"))])])
    base = obj("Base", [0, 0.2, 0], [renderer({"kind": "cylinder", "radius": 3.2, "height": 0.4, "segments": 32},
                                              "#55595E")])
    return [obj(f"Turntable{tag_of(x)}", [x, y, z], children=[base, top])]


# ---------------------------------------------------------------------------------------------
# Props that give way under the bike. Each covers a trench of the course: put the piece line just
# before a `drop D` line and climb out after the trench (`flat L`, then `slope L D`). The cover
# spans the trench at road level from the drop to where the climb comes within COVER_CLEARANCE of
# it, so it rests on nothing; the bike rides onto it, it gives way and the bike drops into the
# trench and rides out.
# ---------------------------------------------------------------------------------------------

COVER_CLEARANCE = 0.22


def cover_span(level, x, to_floor=False):
    """The road height before the trench at x and where the cover starts and how long it is:
    across the trench, or with `to_floor` only over its floor (up to the foot of the climb)."""
    y = level.surface(x - 0.05)
    px = x
    while level.surface(px) > y - COVER_CLEARANCE:
        px += 0.05
        if px > x + 1.0:
            raise ValueError(f"no trench at x {x:.1f}: put the piece line just before a `drop D` line")
    start = px
    floor = min(level.surface(start + 0.5), level.surface(start + 1.0))
    top = floor + 0.05 if to_floor else y - COVER_CLEARANCE
    while level.surface(px) > top and px < start + 1.0:  # down the drop's face
        px += 0.05
    while level.surface(px) <= top and px < start + 60.0:
        px += 0.05
    length = px - 0.05 - start
    if length < 4.0:
        raise ValueError(f"the trench at x {x:.1f} is {length:.1f} m long; a cover needs at least 4 m")
    return y, start - x, round(length, 2)


def posts(length, color="#5A3D24"):
    out = []
    for k in range(int(length // 3) + 1):
        px = min(k * 3.0, length)
        for z in (-ROAD_EDGE - 0.2, ROAD_EDGE + 0.2):
            out.append(part({"kind": "cylinder", "radius": 0.08, "height": 1.2}, (px, 0.3, z)))
    for z in (-ROAD_EDGE - 0.2, ROAD_EDGE + 0.2):
        out.append(part({"kind": "tube", "radius": 0.03, "points": [[0, 0.85, z], [length / 2, 0.6, z],
                                                                    [length, 0.85, z]]}, slot=1))
    return group(out, [{"color": color}, {"color": "#C8B48A"}])


@piece("falling_bridge")
def falling_bridge(level, x, **settings):
    """A plank bridge over the trench's floor that falls when the bike touches it
    (Level8BridgeFalling): the bike drops into the trench with it. On level 34 the bridge keeps its
    collider and carries the bike down to the floor, where it rides off onto the climb."""
    no_more(settings)
    y, offset, length = cover_span(level, x, to_floor=True)
    planks = [part(box_mesh([0.48, 0.14, TRACK_WIDTH - 0.6]), (0.25 + 0.5 * k, -0.07, 0), slot=k % 2)
              for k in range(int(length * 2))]
    deck = obj("Deck", [0, 0, 0], [
        group(planks, [wood(81), wood(82, "#5A3D24", "#8A6238")]),
        {"type": "BoxCollider", "size": [length, 0.14, TRACK_WIDTH - 0.6], "center": [length / 2, -0.07, 0]},
        {"type": "Rigidbody", "mass": 300, "useGravity": False,
         "constraints": ["FreezePositionX", "FreezePositionZ", "FreezeRotation"]},
        {"type": "Level8BridgeFalling"},
    ], tag="Ground")
    return [obj(f"FallingBridge{tag_of(x)}", [x + offset, y, 0], [posts(length)], children=[deck])]


@piece("loose_boards")
def loose_boards(level, x, **settings):
    """Boards laid over a hollow that give way when the bike touches them
    (AddRigidBodyAfterCollision): they stop being solid and fall, and the warning lamp on the
    post (the boards' grandparent's animation) starts flashing."""
    no_more(settings)
    y, offset, length = cover_span(level, x)
    boards = obj("Boards", [0, 0, 0], children=[obj("Board", [0, 0, 0], [
        group([part(box_mesh([length / 3 - 0.05, 0.1, TRACK_WIDTH - 0.8]), (length / 6 + length / 3 * k, -0.05, 0),
                    (0, 0, (-1.5 + k * 1.5)), k % 2) for k in range(3)],
              [wood(91, "#7B6A55", "#A89478"), wood(92, "#6A5A48", "#938066")]),
        {"type": "BoxCollider", "size": [length, 0.1, TRACK_WIDTH - 0.8], "center": [length / 2, -0.05, 0]},
        {"type": "AddRigidBodyAfterCollision"},
    ], tag="Ground")])
    blink = {"length": 0.6, "loop": True, "curves": [
        {"path": "Lamp", "property": "scale", "keys": [[0, [1, 1, 1]], [0.3, [1.8, 1.8, 1.8]], [0.6, [1, 1, 1]]]}]}
    return [obj(f"LooseBoards{tag_of(x)}", [x + offset, y, 0], [
        posts(length, "#3F3F3F"),
        {"type": "Animator", "enabled": False, "controller": {"clips": {"blink": blink},
                                                              "states": {"Blink": {"clip": "blink"}}}},
    ], children=[
        boards,
        obj("LampPost", [-0.5, 1.2, ROAD_EDGE + 0.6], [
            renderer({"kind": "cylinder", "radius": 0.06, "height": 2.4}, "#2E2E2E")]),
        obj("Lamp", [-0.5, 2.5, ROAD_EDGE + 0.6], [
            renderer({"kind": "sphere", "radius": 0.15}, material={"color": "#FFB21E", "emission": "#FFB21E"})]),
    ])]


@piece("tarp_cover")
def tarp_cover(level, x, **settings):
    """A tarpaulin stretched over a hollow: solid until the bike touches it, then it lets the bike
    through (DisableColliderss switches its box collider off)."""
    no_more(settings)
    y, offset, length = cover_span(level, x)
    return [obj(f"TarpCover{tag_of(x)}", [x + offset, y, 0], [posts(length, "#3C4A3A")],
                children=[tarp_object(length)])]


def tarp_object(length):
    return obj("Tarp", [0, 0, 0], [
        group([part(box_mesh([length, 0.03, TRACK_WIDTH - 0.4]), (length / 2, -0.015, 0))],
              [{"color": "#FFFFFF", "texture": noise(["#3E6B3A", "#557F48"], 5, 93)}]),
        {"type": "BoxCollider", "size": [length, 0.1, TRACK_WIDTH - 0.4], "center": [length / 2, -0.05, 0]},
        {"type": "DisableColliderss"},
    ], tag="Ground")


@piece("glass_floor")
def glass_floor(level, x, **settings):
    """A glass pane over a hollow (a mesh collider): it carries the bike for the first touch only
    (RemoveMeshColliderMirror switches the collider off) and the bike drops through."""
    no_more(settings)
    y, offset, length = cover_span(level, x)
    h = (TRACK_WIDTH - 0.4) / 2
    verts = [[0, 0, -h], [length, 0, -h], [0, 0, h], [length, 0, h]]
    return [obj(f"GlassFloor{tag_of(x)}", [x + offset, y, 0], [posts(length, "#8A9AA8")], children=[
        obj("Pane", [0, 0, 0], [
            group([part(box_mesh([length, 0.04, 2 * h]), (length / 2, -0.02, 0))],
                  [{"color": "#BFE3F27A", "shading": "transparent"}]),
            {"type": "MeshCollider", "mesh": {"vertices": verts, "triangles": [0, 2, 1, 1, 2, 3]}},
            {"type": "RemoveMeshColliderMirror"},
        ], tag="Ground")])]


@piece("loose_crates")
def loose_crates(level, x, **settings):
    """Small crates on the road that the bike knocks flying: each becomes a loose body when hit
    (AddComponenetAfterCollision). Low enough to ride over."""
    count = int(number(settings, "count", 3))
    spacing = number(settings, "spacing", 1.2)
    size = number(settings, "size", 0.3)
    no_more(settings)
    out = []
    for k in range(count):
        cx = x + k * spacing
        out.append(obj(f"Crate{tag_of(cx)}", [cx, level.surface(cx) + size / 2, 0.6 * ((k % 3) - 1)], [
            renderer(box_mesh([size, size, size]), material=wood(101 + k)),
            {"type": "BoxCollider", "size": [size, size, size]},
            {"type": "AddComponenetAfterCollision"},
        ], tag="Ground"))
    return out


@piece("crane_drop")
def crane_drop(level, x, **settings):
    """A crane beside the road holding a load of breakable crates `lead` metres ahead of its
    trigger. When the rider passes the trigger (tag "animatorEnabler") the hook comes down; each
    crate it reaches (EnabelAnimator's trigger) becomes a loose body and drops onto the road's far
    edge, in front of the rider but clear of the riding line."""
    lead = number(settings, "lead", 7.0)
    no_more(settings)
    y = level.surface(x)
    hy = level.surface(x + lead) - y
    z = ROAD_EDGE - 0.5
    mast = group([part(box_mesh([0.5, 9.0, 0.5]), (lead + 1.2, hy + 4.5, ROAD_EDGE + 2.5)),
                  part(box_mesh([2.0, 0.4, 0.4]), (lead + 0.4, hy + 9.0, ROAD_EDGE + 2.5)),
                  part(box_mesh([0.4, 0.4, 3.3]), (lead - 0.4, hy + 9.0, ROAD_EDGE + 0.95))] +
                 [part({"kind": "tube", "radius": 0.02, "points": [[lead + dx, hy + 9.0, z], [lead + dx, hy + 6.0 + dy, z]]},
                       slot=1) for dx, dy in ((-0.4, 0.3), (0.4, 0.3), (0, -0.5))],
                 [{"color": "#E0A526"}, {"color": "#2A2A2A"}])
    hook_down = {"length": 1.0, "curves": [{"path": "Hook", "property": "position", "interpolation": "smooth",
                                            "keys": [[0, [lead, hy + 8.6, z]], [0.8, [lead, hy + 5.0, z]]]}]}
    hook = obj("Hook", [lead, hy + 8.6, z], [
        renderer(box_mesh([0.5, 0.3, 0.5]), "#2A2A2A"),
        {"type": "Rigidbody", "isKinematic": True},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.0, 1.2]},
        {"type": "EnabelAnimator", "anim": ".."},
    ])
    crates = []
    for k, (dx, dy) in enumerate(((-0.4, 0), (0.4, 0), (0, -0.75))):
        crates.append(obj(f"Crate{k + 1}", [lead + dx, hy + 6.0 + dy, z], [
            renderer(box_mesh([0.7, 0.7, 0.7]), material=wood(111 + k)),
            {"type": "BoxCollider", "size": [0.7, 0.7, 0.7]},
        ], tag="Breakable"))
    return [obj(f"CraneDrop{tag_of(x)}", [x, y, 0], [
        mast,
        trigger_box([1.0, 3.0, TRACK_WIDTH], [0, 1.5, 0]),
        {"type": "Animator", "controller": {"clips": {"lower": hook_down}, "states": {"Lower": {"clip": "lower"}}}},
    ], children=[hook] + crates, tag="animatorEnabler", layer="Ignore Raycast")]


# ---------------------------------------------------------------------------------------------
# Water and grip
# ---------------------------------------------------------------------------------------------

@piece("water_ford")
def water_ford(level, x, **settings):
    """Water standing in a dip of the road (the water line is at height 0, so the dip must go
    below it): riding in makes one splash where the bike enters (waterTrigger, the level's splash
    template). `length` is how far along the road to look for the dip."""
    length = number(settings, "length", 16.0)
    no_more(settings)
    xs = [x + length * t / 40 for t in range(41)]
    wet = [px for px in xs if level.surface(px) < -0.05]
    if not wet:
        raise ValueError(f"no dip below the water line (height 0) between x {x:.1f} and {x + length:.1f}")
    xa, xb = wet[0] - 0.6, wet[-1] + 0.6
    bottom = min(level.surface(px) for px in wet)
    mid = (xa + xb) / 2
    # The surface spans the road and the ground behind it (the near side of the road is a bank).
    water = obj(f"WaterFord{tag_of(x)}", [mid, 0, 0], [
        group([part(box_mesh([xb - xa, 0.04, TRACK_WIDTH + 4.0]), (0, -0.02, 2.0 - 0.05))],
              [{"color": "#6BB4E890", "shading": "transparent"}]),
        trigger_box([xb - xa, 0.05 - bottom, TRACK_WIDTH], [0, (bottom + 0.05) / 2, 0]),
        {"type": "waterTrigger"},
    ], layer="Ignore Raycast")
    return [water]


@piece("grip_mat")
def grip_mat(level, x, **settings):
    """A rubber mat laid over the road from x for `length` metres (any shape: it follows the road).
    Once the bike rides onto it (ChangeMaterialwhenCollide) it grips like glue (`friction`), so a
    steep climb becomes ridable. (The tyres take the grippier of the two surfaces, so a mat can
    add grip but never take it away.)"""
    length = number(settings, "length", 10.0)
    friction = number(settings, "friction", 2.5)
    no_more(settings)
    y = level.surface(x)
    h = TRACK_WIDTH / 2 - 0.5
    n = max(2, int(math.ceil(length / 0.5)))
    xs = [length * i / n for i in range(n + 1)]
    verts, tris = [], []
    for i, dx in enumerate(xs):
        dy = level.surface(x + dx) - y + 0.02
        verts += [[round(dx, 3), round(dy, 3), -h], [round(dx, 3), round(dy, 3), h]]
        if i:
            a0, b0, c0, d0 = 2 * i - 2, 2 * i - 1, 2 * i, 2 * i + 1
            tris += [a0, b0, c0, c0, b0, d0]
    profile = [[v[0], v[1]] for v in verts[::2]]
    return [obj(f"GripMat{tag_of(x)}", [x, y, 0], [
        renderer({"kind": "track", "points": profile, "width": 2 * h, "floor": round(min(p[1] for p in profile) - 0.04, 3)},
                 materials=[{"color": "#FFFFFF", "texture": noise(["#262626", "#3A3A3A"], 12, 121)},
                            {"color": "#E8B92A"}]),
        {"type": "MeshCollider", "mesh": {"vertices": verts, "triangles": tris}},
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, TRIGGER_TOP + 0.2, TRACK_WIDTH],
         "center": [0.5, (TRIGGER_TOP - 0.2) / 2, 0]},
        {"type": "ChangeMaterialwhenCollide", "mat": {"staticFriction": friction, "dynamicFriction": friction,
                                                      "frictionCombine": "Maximum"}},
    ], tag="Ground", layer="Ignore Raycast")]
