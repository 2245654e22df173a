"""The looks of the player bikes and their rider: meshes made in code, hung on the rig's bodies.

Nothing here touches the physics. Each part's shape is drawn in the root frame of the bike
(metres, the bike faces +x, y up, the camera side is -z) around an anchor point and placed on
whichever body carries it, so it moves with that body in a ride. The parts of one body are then
put together into one looks-only child ("Looks": a MeshRenderer with a mesh group, one material
slot per paint), so a whole bike and rider is a handful of renderers and a few dozen batches
however many parts it has.

Used by make_bikes.py.
"""
import json
import math

WHEEL_RADIUS = 0.30

# Materials shared by all bikes. The renderer has no specular light, so bright metal is a light
# grey with a little glow of its own.
CHROME = {"color": "#8F96A0", "emission": "#1C1F24"}
ALLOY = {"color": "#7D828A"}
RUBBER = {"color": "#1B1B1C"}
BLACK = {"color": "#262628"}
ENGINE_GREY = {"color": "#5C6068"}
DARK_METAL = {"color": "#3A3C40"}
LENS = {"color": "#F4F1DC", "emission": "#8A8570"}
TAIL_LAMP = {"color": "#C8201A", "emission": "#70140F"}
GLASS = {"color": "#2A3A4C80", "shading": "transparent"}
VISOR = {"color": "#1A2330", "emission": "#0C1620"}
GOGGLE_LENS = {"color": "#D98A2B", "emission": "#3A2208"}
SPRING = {"color": "#D8B020"}

# One line per bike: the kind of machine, and its paint. Numbers go on the plates.
STYLES = [
    dict(kind="trail", number="1"),
    dict(kind="enduro", number="24"),
    dict(kind="motocross", number="7"),
    dict(kind="supermoto", number="33"),
    dict(kind="cafe", number="59"),
    dict(kind="chopper", number="13"),
    dict(kind="adventure", number="88"),
    dict(kind="sport", number="46"),
]

OFFROAD = {"trail", "enduro", "motocross", "adventure"}


def paint(color, emission=None):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    return m


def r4(v):
    return round(v, 4)


class Frame:
    """A body of the rig: its rest position in the root frame and its turn about z (degrees)."""

    def __init__(self, origin, angle=0.0):
        self.origin = origin
        self.angle = angle

    def local(self, p):
        a = math.radians(-self.angle)
        x, y = p[0] - self.origin[0], p[1] - self.origin[1]
        return [r4(x * math.cos(a) - y * math.sin(a)), r4(x * math.sin(a) + y * math.cos(a)), r4(p[2] - self.origin[2])]


def part(frame, name, anchor, mesh, material, rotation=None):
    """A looks-only child of `frame`'s body at root point `anchor`, turned back to the root's axes
    (so the mesh's numbers are root-frame offsets from the anchor) and then by `rotation`."""
    if rotation and frame.angle:
        raise ValueError("a part on a turned body cannot be turned again: " + name)
    o = {"name": name, "position": frame.local(anchor)}
    turn = rotation or ([0, 0, r4(-frame.angle)] if frame.angle else None)
    if turn:
        o["rotation"] = turn
    materials = material if isinstance(material, list) else [material]
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "materials": materials}]
    return o


def assemble(parts, first=(), name="Looks"):
    """The parts of one body as one child: a mesh group with a slot per distinct material. The
    `first` materials take the first slots (so code can repaint the frame colour or the suit by
    slot), when some part uses them."""
    materials, keys, group = [], [], []
    used = {json.dumps(m, sort_keys=True) for p in parts for m in p["components"][0]["materials"]}
    for m in first:
        key = json.dumps(m, sort_keys=True)
        if key in used and key not in keys:
            keys.append(key)
            materials.append(m)
    for p in parts:
        renderer = p["components"][0]
        slots = []
        for m in renderer["materials"]:
            key = json.dumps(m, sort_keys=True)
            if key not in keys:
                keys.append(key)
                materials.append(m)
            slots.append(keys.index(key))
        entry = {"mesh": renderer["mesh"], "position": p["position"]}
        if "rotation" in p:
            entry["rotation"] = p["rotation"]
        entry["slot"] = slots[0] if len(slots) == 1 else slots
        group.append(entry)
    return {"name": name, "components": [{"type": "MeshRenderer", "mesh": {"kind": "group", "parts": group},
                                          "materials": materials}]}


def rel(points, anchor):
    return [[r4(p[i] - anchor[i]) for i in range(len(p))] for p in points]


def tube(points, radius, anchor, radii=None, segments=8):
    m = {"kind": "tube", "points": rel(points, anchor), "radius": radius, "segments": segments}
    if radii:
        m["radii"] = radii
    return m


def extrude(outline, depth, anchor, bevel=0.0, taper=1.0):
    m = {"kind": "extrude", "outline": rel(outline, anchor), "depth": depth}
    if bevel:
        m["bevel"] = bevel
    if taper != 1.0:
        m["taper"] = taper
    return m


def lathe(profile, segments=16):
    return {"kind": "lathe", "profile": [[r4(r), r4(y)] for r, y in profile], "segments": segments}


def box(size):
    return {"kind": "box", "size": size}


def sphere(radius, segments=12):
    return {"kind": "sphere", "radius": radius, "segments": segments}


def lerp(a, b, t):
    return [a[i] + (b[i] - a[i]) * t for i in range(len(a))]


def arc(center, radius, start_deg, end_deg, steps):
    out = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        out.append([center[0] + radius * math.cos(a), center[1] + radius * math.sin(a)])
    return out


def band(center, inner, outer, start_deg, end_deg, steps):
    """An arc-shaped outline (a fender seen from the side)."""
    return arc(center, outer, start_deg, end_deg, steps) + arc(center, inner, end_deg, start_deg, steps)


def plate_material(number, background="#F2F2F2", ink="#141414"):
    return {"color": "#FFFFFF",
            "texture": {"kind": "plate", "text": number, "width": 128, "height": 96, "colors": [background, ink]}}


def number_plates(frame, name, center, size, number, background, ink, both_sides=True, facing="side"):
    """Number plates: quads just proud of a board, on the camera side and (mirrored) the other."""
    out = []
    mat = plate_material(number, background, ink)
    if facing == "side":
        out.append(part(frame, name, [center[0], center[1], center[2]], {"kind": "quad", "size": size}, mat))
        if both_sides:
            out.append(part(frame, name + "Far", [center[0], center[1], -center[2]], {"kind": "quad", "size": size},
                            mat, rotation=[0, 180, 0]))
    else:  # facing forward (+x)
        out.append(part(frame, name, center, {"kind": "quad", "size": size}, mat, rotation=[0, -90, 0]))
    return out


# ---- geometry every bike shares (root frame; make_bikes.py checks it matches the rig) ----
FRONT_AXLE = [0.72, WHEEL_RADIUS, 0.0]
REAR_AXLE = [-0.68, WHEEL_RADIUS, 0.0]
HEAD_TOP = [0.47, 1.02, 0.0]  # the top of the steering head; the fork runs from here to the axle
FORK_DIR = [HEAD_TOP[0] - FRONT_AXLE[0], HEAD_TOP[1] - FRONT_AXLE[1], 0.0]
PIVOT = [-0.10, 0.50, 0.0]  # swingarm pivot
GRIP = [0.42, 1.12]  # where the hands hold the bars (the rider's rig)


def on_fork(t, z=0.0):
    return [FRONT_AXLE[0] + FORK_DIR[0] * t, FRONT_AXLE[1] + FORK_DIR[1] * t, z]


def wheel_parts(frame, kind, front, trim):
    """Tyre, rim and brake disc or sprocket, on the wheel's own body (they spin with it)."""
    knobbly = kind in OFFROAD
    if kind == "chopper":
        width = 0.12 if front else 0.19
    elif kind in ("sport", "supermoto"):
        width = 0.12 if front else 0.16
    elif kind == "cafe":
        width = 0.10 if front else 0.12
    else:
        width = 0.10 if front else 0.125
    lugs = 16 if knobbly else 0
    tyre = {"kind": "tyre", "radius": WHEEL_RADIUS, "width": width, "lugs": lugs, "segments": 18}
    rim_r = 0.205 if knobbly else 0.222
    if kind in ("sport", "chopper"):  # cast wheels
        rim = {"kind": "rim", "radius": rim_r, "width": r4(width * 0.75), "spokes": 5 if kind == "sport" else 9,
               "spokeWidth": 0.03 if kind == "sport" else 0.014, "segments": 16}
        rim_mats = [paint(trim) if kind == "sport" else CHROME, paint(trim) if kind == "sport" else CHROME]
    else:
        rim = {"kind": "rim", "radius": rim_r, "width": r4(width * 0.75), "spokes": 16, "spokeWidth": 0.004,
               "segments": 16}
        band_paint = {"motocross": BLACK, "enduro": BLACK, "supermoto": paint("#C9A227", "#2A2008")}.get(kind, ALLOY)
        rim_mats = [band_paint, CHROME]
    axle = FRONT_AXLE if front else REAR_AXLE
    parts = [
        part(frame, "Tyre", axle, tyre, RUBBER, rotation=[90, 0, 0]),
        part(frame, "Rim", axle, rim, rim_mats, rotation=[90, 0, 0]),
    ]
    if front:
        disc = lathe([[0.13, 0.003], [0.13, -0.003], [0.075, -0.003], [0.075, 0.003], [0.13, 0.003]], 16)
        parts.append(part(frame, "BrakeDisc", [axle[0], axle[1], -r4(width / 2 + 0.012)], disc, ALLOY, rotation=[90, 0, 0]))
    else:
        sprocket = lathe([[0.11, 0.004], [0.11, -0.004], [0.06, -0.004], [0.06, 0.004], [0.11, 0.004]], 16)
        parts.append(part(frame, "Sprocket", [axle[0], axle[1], r4(width / 2 + 0.012)], sprocket, DARK_METAL,
                          rotation=[90, 0, 0]))
    return parts


def front_fork_parts(frame, kind, b):
    """The fork's lower legs (they slide with the suspension) and a fender that follows the wheel."""
    spread = 0.095 if kind != "chopper" else 0.085
    lower = paint("#C9A227", "#2A2008") if kind in ("motocross", "sport") else (CHROME if kind == "chopper" else DARK_METAL)
    parts = []
    for side, z in (("Near", -spread), ("Far", spread)):
        bottom, top = on_fork(-0.03, z), on_fork(0.46 if kind != "chopper" else 0.36, z)
        parts.append(part(frame, "ForkLeg" + side, bottom, tube([bottom, top], 0.03, bottom, segments=10), lower))
    if kind in ("supermoto", "sport", "cafe", "chopper"):
        c = FRONT_AXLE
        parts.append(part(frame, "Fender", c, extrude(band(c, 0.335, 0.355, 20, 150, 8), 0.13, c, bevel=0.008),
                          paint(b["frame"]) if kind != "chopper" else CHROME))
    return parts


def rear_fork_parts(frame, kind, b):
    """The swingarm: two arms from the pivot to the rear axle."""
    parts = []
    tyre_w = 0.19 if kind == "chopper" else 0.16
    z = r4(tyre_w / 2 + 0.035)
    arm_color = CHROME if kind == "chopper" else (ALLOY if kind in ("motocross", "enduro", "supermoto", "sport") else BLACK)
    for side, zz in (("Near", -z), ("Far", z)):
        a, c = [PIVOT[0], PIVOT[1], zz], [REAR_AXLE[0] - 0.03, REAR_AXLE[1], zz]
        outline = [[a[0], a[1] + 0.04], [c[0], c[1] + 0.025], [c[0] - 0.03, c[1]], [c[0], c[1] - 0.025],
                   [a[0], a[1] - 0.045], [a[0] + 0.03, a[1]]]
        parts.append(part(frame, "Swingarm" + side, a, extrude(outline, 0.03, a, bevel=0.008), arm_color))
    chain = [[PIVOT[0] + 0.06, PIVOT[1] + 0.01], [REAR_AXLE[0], REAR_AXLE[1] + 0.11], [REAR_AXLE[0] - 0.02, REAR_AXLE[1] + 0.1],
             [REAR_AXLE[0], REAR_AXLE[1] + 0.085], [PIVOT[0] + 0.06, PIVOT[1] - 0.03]]
    cz = r4(tyre_w / 2 + 0.012)
    parts.append(part(frame, "Chain", [PIVOT[0], PIVOT[1], cz], extrude(chain, 0.012, [PIVOT[0], PIVOT[1], cz]), DARK_METAL))
    return parts


def body_parts(frame, kind, style, b):
    """Everything fixed to the frame: fork tops, bars, frame tubes, engine, tank, seat, exhaust."""
    frame_paint, trim = paint(b["frame"]), paint(b["trim"])
    number = style["number"]
    parts = []
    offroad = kind in OFFROAD

    # Fork tops, the triple clamps and the bars.
    spread = 0.095 if kind != "chopper" else 0.085
    top_t = 1.0
    low_t = 0.36 if kind != "chopper" else 0.26
    for side, z in (("Near", -spread), ("Far", spread)):
        a, c = on_fork(low_t, z), on_fork(top_t + 0.03, z)
        parts.append(part(frame, "Stanchion" + side, a, tube([a, c], 0.022, a, segments=10), CHROME))
    clamp = on_fork(0.86)
    parts.append(part(frame, "LowerClamp", clamp, extrude([[clamp[0] - 0.05, clamp[1] - 0.02], [clamp[0] + 0.05, clamp[1] - 0.02],
                                                            [clamp[0] + 0.04, clamp[1] + 0.02], [clamp[0] - 0.04, clamp[1] + 0.02]],
                                                           0.25, clamp, bevel=0.01), ALLOY if offroad else BLACK))
    top = on_fork(1.0)
    parts.append(part(frame, "TopClamp", top, extrude([[top[0] - 0.05, top[1] - 0.015], [top[0] + 0.05, top[1] - 0.015],
                                                       [top[0] + 0.04, top[1] + 0.015], [top[0] - 0.04, top[1] + 0.015]],
                                                      0.25, top, bevel=0.01), ALLOY if offroad else BLACK))
    bar_y0 = top[1] + 0.03
    if kind in ("sport", "cafe"):  # clip-ons: low, forward, swept back to the grips
        bar = [[GRIP[0] - 0.02, GRIP[1] - 0.01, -0.33], [top[0] - 0.01, GRIP[1] - 0.02, -0.13], [top[0] - 0.01, GRIP[1] - 0.02, 0.13],
               [GRIP[0] - 0.02, GRIP[1] - 0.01, 0.33]]
    elif kind == "chopper":  # tall bars rising to the grips
        bar = [[GRIP[0] - 0.06, GRIP[1] + 0.02, -0.34], [GRIP[0] - 0.01, GRIP[1] + 0.14, -0.27], [top[0], bar_y0, -0.08],
               [top[0], bar_y0, 0.08], [GRIP[0] - 0.01, GRIP[1] + 0.14, 0.27], [GRIP[0] - 0.06, GRIP[1] + 0.02, 0.34]]
    else:  # wide braced off-road or upright bars
        bar = [[GRIP[0] - 0.02, GRIP[1] + 0.02, -0.36], [GRIP[0] + 0.01, GRIP[1] + 0.03, -0.26], [top[0] + 0.01, bar_y0, -0.10],
               [top[0] + 0.01, bar_y0, 0.10], [GRIP[0] + 0.01, GRIP[1] + 0.03, 0.26], [GRIP[0] - 0.02, GRIP[1] + 0.02, 0.36]]
    parts.append(part(frame, "Handlebar", top, tube(bar, 0.012, top, segments=8), CHROME if kind in ("chopper", "cafe") else BLACK))
    if kind in ("enduro", "adventure"):  # hand guards over the grips
        for side, i in (("Near", 0), ("Far", -1)):
            g = bar[i]
            inward = 1 if i == 0 else -1
            guard = [[g[0] + 0.02, g[1] - 0.02], [g[0] + 0.1, g[1] + 0.0], [g[0] + 0.09, g[1] + 0.05], [g[0] + 0.02, g[1] + 0.04]]
            ga = [g[0] + 0.05, g[1] + 0.01, g[2] + 0.05 * inward]
            parts.append(part(frame, "HandGuard" + side, ga, extrude(guard, 0.11, ga, bevel=0.012), trim))
    for side, i in (("Near", 0), ("Far", -1)):
        g = bar[i]
        inward = 1 if i == 0 else -1
        grip = [[g[0], g[1], g[2] + 0.005 * inward], [g[0], g[1], g[2] + 0.1 * inward]]
        parts.append(part(frame, "Grip" + side, g, tube(grip, 0.018, g, segments=8), RUBBER))
        lever = [[g[0] + 0.015, g[1] + 0.005, g[2] + 0.1 * inward], [g[0] + 0.07, g[1] - 0.015, g[2] + 0.03 * inward]]
        parts.append(part(frame, "Lever" + side, g, tube(lever, 0.006, g, segments=6), ALLOY))

    # Frame tubes: the steering head, backbone, down tube round the engine, seat rails.
    head = [on_fork(0.8), on_fork(1.02)]
    parts.append(part(frame, "SteeringHead", head[0], tube(head, 0.034, head[0], segments=10), frame_paint if not offroad else trim))
    rail = frame_paint if kind in ("cafe", "chopper", "adventure") else (ALLOY if kind in ("motocross", "supermoto", "sport") else trim)
    for side, z in (("Near", -0.07), ("Far", 0.07)):
        spine = [[0.44, 0.97, z * 0.4], [0.12, 0.86, z], [-0.12, 0.78, z], [PIVOT[0] - 0.02, PIVOT[1] + 0.02, z]]
        parts.append(part(frame, "Spar" + side, spine[0], tube(spine, 0.024, spine[0], segments=8), rail))
        seat_rail = [[-0.1, 0.8, z], [-0.38, 0.84, z], [-0.62, 0.9, z * 0.8]]
        parts.append(part(frame, "SeatRail" + side, seat_rail[0], tube(seat_rail, 0.014, seat_rail[0], segments=6), rail))
    down = [[0.46, 0.9, 0.0], [0.33, 0.52, 0.0], [0.2, 0.3, 0.0], [-0.06, 0.3, 0.0], [PIVOT[0], PIVOT[1] - 0.04, 0.0]]
    parts.append(part(frame, "DownTube", down[0], tube(down, 0.022, down[0], segments=8), rail))

    # Engine: crankcase, cylinder with cooling fins (air-cooled kinds), covers.
    case = [[-0.1, 0.32], [0.22, 0.3], [0.28, 0.4], [0.22, 0.52], [0.02, 0.56], [-0.1, 0.5]]
    ca = [0.06, 0.42, 0.0]
    engine_mat = ENGINE_GREY if kind not in ("chopper", "cafe") else ALLOY
    parts.append(part(frame, "Crankcase", ca, extrude([[x, y] for x, y in case], 0.2, ca, bevel=0.02), engine_mat))
    cyl_base, cyl_top = [0.12, 0.52], [0.24, 0.72]
    if kind == "chopper":  # a V-twin: two cylinders splayed fore and aft
        cyls = [([0.02, 0.52], [-0.08, 0.76]), ([0.14, 0.52], [0.26, 0.76])]
    else:
        cyls = [(cyl_base, cyl_top)]
    for n, (cb, ct) in enumerate(cyls):
        dx, dy = ct[0] - cb[0], ct[1] - cb[1]
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        nx, ny = -uy, ux
        w = 0.075
        outline = [[cb[0] + nx * w, cb[1] + ny * w], [cb[0] - nx * w, cb[1] - ny * w], [ct[0] - nx * w * 0.85, ct[1] - ny * w * 0.85],
                   [ct[0] + nx * w * 0.85, ct[1] + ny * w * 0.85]]
        anchor = [cb[0], cb[1], 0.0]
        parts.append(part(frame, "Cylinder%d" % n if len(cyls) > 1 else "Cylinder", anchor,
                          extrude(outline, 0.15, anchor, bevel=0.012), engine_mat))
        if kind in ("trail", "cafe", "chopper", "adventure"):  # cooling fins
            for f in range(3):
                t = 0.35 + 0.22 * f
                fc = [cb[0] + dx * t, cb[1] + dy * t, 0.0]
                fin = [[fc[0] + nx * 0.095, fc[1] + ny * 0.095], [fc[0] - nx * 0.095, fc[1] - ny * 0.095],
                       [fc[0] - nx * 0.095 + ux * 0.012, fc[1] - ny * 0.095 + uy * 0.012],
                       [fc[0] + nx * 0.095 + ux * 0.012, fc[1] + ny * 0.095 + uy * 0.012]]
                parts.append(part(frame, "Fin%d%d" % (n, f), fc, extrude(fin, 0.19, fc, bevel=0.004), engine_mat))
    cover = lathe([[0, 0.025], [0.07, 0.022], [0.085, 0.0], [0.085, -0.02], [0, -0.02]], 16)
    parts.append(part(frame, "ClutchCover", [0.12, 0.4, -0.11], cover, ALLOY, rotation=[-90, 0, 0]))
    parts.append(part(frame, "Footpegs", [0.02, 0.53, 0.0], box([0.05, 0.02, 0.34]), DARK_METAL))
    if kind in ("motocross", "enduro", "supermoto"):  # radiators either side of the frame
        for side, z in (("Near", -0.12), ("Far", 0.12)):
            rad = [0.34, 0.74, z]
            parts.append(part(frame, "Radiator" + side, rad, extrude([[0.28, 0.6], [0.4, 0.62], [0.41, 0.86], [0.3, 0.88]], 0.04, rad,
                                                                      bevel=0.006), DARK_METAL))

    # Rear shock: body and spring, from the swingarm up to the frame.
    shock = [[-0.26, 0.47, 0.0], [-0.16, 0.8, 0.0]]
    parts.append(part(frame, "ShockBody", shock[0], tube(shock, 0.018, shock[0], segments=8), ALLOY))
    spring_pts = lerp(shock[0], shock[1], 0.15), lerp(shock[0], shock[1], 0.8)
    parts.append(part(frame, "ShockSpring", spring_pts[0], tube(list(spring_pts), 0.032, spring_pts[0], segments=8),
                      SPRING if kind not in ("chopper", "cafe") else CHROME))

    parts += tank_and_seat(frame, kind, b, frame_paint, trim)
    parts += exhaust(frame, kind)
    parts += lamps_and_plates(frame, kind, b, number)
    return parts


def tank_and_seat(frame, kind, b, frame_paint, trim):
    parts = []
    a = [0.2, 0.94, 0.0]
    if kind in ("motocross", "enduro", "supermoto", "trail"):
        tank = [[0.02, 0.86], [0.42, 0.9], [0.46, 0.98], [0.3, 1.06], [0.06, 1.04], [-0.06, 0.94]]
        parts.append(part(frame, "Tank", a, extrude(tank, 0.26, a, bevel=0.04, taper=0.7), frame_paint))
        # Shrouds: the panels that sweep from the tank down round the radiators.
        for side, z in (("Near", -0.14), ("Far", 0.14)):
            sa = [0.32, 0.86, z]
            shroud = [[0.2, 0.96], [0.46, 0.98], [0.5, 0.84], [0.42, 0.66], [0.3, 0.72]]
            parts.append(part(frame, "Shroud" + side, sa, extrude(shroud, 0.02, sa, bevel=0.006), frame_paint))
        seat_line = [[-0.72, 0.98], [-0.2, 0.93], [0.1, 1.02], [0.16, 0.98], [-0.1, 0.88], [-0.7, 0.93]]
        parts.append(part(frame, "Seat", [-0.2, 0.95, 0.0], extrude(seat_line, 0.2, [-0.2, 0.95, 0.0], bevel=0.03), trim))
        tail = [[-0.86, 1.0], [-0.6, 0.97], [-0.12, 0.86], [-0.14, 0.74], [-0.5, 0.8], [-0.78, 0.93]]
        parts.append(part(frame, "Tail", [-0.45, 0.88, 0.0], extrude(tail, 0.22, [-0.45, 0.88, 0.0], bevel=0.02, taper=0.6),
                          frame_paint))
        if kind in ("motocross", "enduro", "trail"):  # a high front fender under the clamp
            fc = on_fork(0.8)
            fender = [[fc[0] - 0.18, fc[1] - 0.04], [fc[0] + 0.1, fc[1] - 0.05], [fc[0] + 0.4, fc[1] - 0.12], [fc[0] + 0.4, fc[1] - 0.09],
                      [fc[0] + 0.08, fc[1] - 0.01], [fc[0] - 0.16, fc[1] - 0.01]]
            parts.append(part(frame, "FrontFender", fc, extrude(fender, 0.15, fc, bevel=0.015), frame_paint))
    elif kind == "adventure":
        tank = [[-0.02, 0.84], [0.44, 0.88], [0.5, 1.0], [0.34, 1.1], [0.06, 1.08], [-0.08, 0.96]]
        parts.append(part(frame, "Tank", a, extrude(tank, 0.38, a, bevel=0.05, taper=0.6), frame_paint))
        seat_line = [[-0.64, 0.98], [-0.3, 0.96], [-0.02, 1.0], [0.04, 0.96], [-0.1, 0.88], [-0.62, 0.92]]
        parts.append(part(frame, "Seat", [-0.3, 0.94, 0.0], extrude(seat_line, 0.26, [-0.3, 0.94, 0.0], bevel=0.035), trim))
        parts.append(part(frame, "TopBox", [-0.78, 1.1, 0.0], extrude([[-0.92, 0.98], [-0.62, 0.98], [-0.64, 1.22], [-0.9, 1.22]], 0.34,
                                                                       [-0.78, 1.1, 0.0], bevel=0.03), BLACK))
        for side, z in (("Near", -0.2), ("Far", 0.2)):
            pa = [-0.6, 0.78, z]
            parts.append(part(frame, "Pannier" + side, pa, extrude([[-0.84, 0.6], [-0.36, 0.6], [-0.36, 0.94], [-0.8, 0.94]], 0.12, pa,
                                                                     bevel=0.02), paint("#3B3D40")))
        bars = [[0.38, 0.9, -0.2], [0.42, 0.62, -0.22], [0.3, 0.38, -0.16]]
        parts.append(part(frame, "CrashBarNear", bars[0], tube(bars, 0.014, bars[0], segments=6), BLACK))
        farbars = [[p[0], p[1], -p[2]] for p in bars]
        parts.append(part(frame, "CrashBarFar", farbars[0], tube(farbars, 0.014, farbars[0], segments=6), BLACK))
        skid = [[-0.08, 0.28], [0.26, 0.26], [0.34, 0.36], [-0.06, 0.34]]
        parts.append(part(frame, "SkidPlate", [0.1, 0.3, 0.0], extrude(skid, 0.22, [0.1, 0.3, 0.0], bevel=0.01), ALLOY))
        screen = [[0.56, 1.02], [0.62, 1.06], [0.58, 1.3], [0.5, 1.3], [0.52, 1.1]]
        parts.append(part(frame, "Windscreen", [0.56, 1.15, 0.0], extrude(screen, 0.3, [0.56, 1.15, 0.0], bevel=0.01), GLASS))
        fc = on_fork(0.8)
        fender = [[fc[0] - 0.14, fc[1] - 0.06], [fc[0] + 0.08, fc[1] - 0.06], [fc[0] + 0.34, fc[1] - 0.14], [fc[0] + 0.34, fc[1] - 0.11],
                  [fc[0] + 0.06, fc[1] - 0.02], [fc[0] - 0.12, fc[1] - 0.02]]
        parts.append(part(frame, "FrontFender", fc, extrude(fender, 0.16, fc, bevel=0.015), frame_paint))
    elif kind == "cafe":
        tank = [[-0.06, 0.88], [0.42, 0.9], [0.46, 0.98], [0.36, 1.06], [0.04, 1.06], [-0.1, 0.98]]
        parts.append(part(frame, "Tank", a, extrude(tank, 0.3, a, bevel=0.06, taper=0.75), frame_paint))
        stripe = [[0.0, 1.0], [0.4, 1.0], [0.38, 1.03], [0.02, 1.03]]
        parts.append(part(frame, "TankStripe", [0.2, 1.0, 0.0], extrude(stripe, 0.302, [0.2, 1.0, 0.0], taper=1.0), trim))
        seat_line = [[-0.5, 0.93], [-0.14, 0.92], [-0.08, 0.96], [-0.12, 0.88], [-0.5, 0.86]]
        parts.append(part(frame, "Seat", [-0.3, 0.9, 0.0], extrude(seat_line, 0.22, [-0.3, 0.9, 0.0], bevel=0.03), paint("#3A2618")))
        hump = [[-0.74, 0.88], [-0.5, 0.86], [-0.5, 1.0], [-0.62, 1.0], [-0.74, 0.94]]
        parts.append(part(frame, "SeatHump", [-0.62, 0.92, 0.0], extrude(hump, 0.22, [-0.62, 0.92, 0.0], bevel=0.04), frame_paint))
    elif kind == "chopper":
        tank = [[0.04, 0.9], [0.4, 0.94], [0.44, 1.0], [0.3, 1.06], [0.1, 1.04]]
        parts.append(part(frame, "Tank", a, extrude(tank, 0.26, a, bevel=0.06, taper=0.6), frame_paint))
        seat_line = [[-0.42, 0.86], [-0.18, 0.84], [0.02, 0.94], [0.0, 0.86], [-0.2, 0.78], [-0.44, 0.8]]
        parts.append(part(frame, "Seat", [-0.2, 0.84, 0.0], extrude(seat_line, 0.3, [-0.2, 0.84, 0.0], bevel=0.04, taper=0.7),
                          paint("#2A1C14")))
        fender = band(REAR_AXLE, 0.34, 0.37, 30, 165, 8)
        parts.append(part(frame, "RearFender", REAR_AXLE, extrude(fender, 0.22, REAR_AXLE, bevel=0.012), frame_paint))
        sissy = [[-0.5, 0.84, -0.1], [-0.56, 1.2, -0.1], [-0.6, 1.28, 0.0], [-0.56, 1.2, 0.1], [-0.5, 0.84, 0.1]]
        parts.append(part(frame, "SissyBar", sissy[0], tube(sissy, 0.013, sissy[0], segments=6), CHROME))
    else:  # sport: a full fairing, a windscreen, a tail unit
        tank = [[0.0, 0.88], [0.38, 0.92], [0.4, 1.02], [0.22, 1.08], [0.02, 1.02]]
        parts.append(part(frame, "Tank", a, extrude(tank, 0.3, a, bevel=0.05, taper=0.7), frame_paint))
        fairing = [[0.3, 0.42], [0.62, 0.52], [0.72, 0.78], [0.7, 1.02], [0.6, 1.16], [0.5, 1.08], [0.44, 0.92], [0.26, 0.7], [0.12, 0.4]]
        parts.append(part(frame, "Fairing", [0.45, 0.75, 0.0], extrude(fairing, 0.36, [0.45, 0.75, 0.0], bevel=0.06, taper=0.6),
                          frame_paint))
        side_stripe = [[0.16, 0.46], [0.58, 0.6], [0.6, 0.66], [0.18, 0.52]]
        parts.append(part(frame, "FairingStripe", [0.38, 0.56, 0.0], extrude(side_stripe, 0.37, [0.38, 0.56, 0.0], taper=0.6), trim))
        screen = [[0.6, 1.16], [0.52, 1.22], [0.5, 1.1], [0.56, 1.06]]
        parts.append(part(frame, "Windscreen", [0.55, 1.14, 0.0], extrude(screen, 0.26, [0.55, 1.14, 0.0], bevel=0.01), GLASS))
        belly = [[0.12, 0.34], [0.3, 0.3], [0.36, 0.44], [0.1, 0.42]]
        parts.append(part(frame, "BellyPan", [0.22, 0.36, 0.0], extrude(belly, 0.3, [0.22, 0.36, 0.0], bevel=0.02), frame_paint))
        seat_line = [[-0.4, 0.95], [-0.1, 0.92], [0.0, 0.97], [-0.06, 0.88], [-0.4, 0.88]]
        parts.append(part(frame, "Seat", [-0.2, 0.92, 0.0], extrude(seat_line, 0.22, [-0.2, 0.92, 0.0], bevel=0.025), BLACK))
        tail = [[-0.86, 1.04], [-0.4, 0.96], [-0.1, 0.88], [-0.16, 0.8], [-0.5, 0.84], [-0.84, 0.98]]
        parts.append(part(frame, "Tail", [-0.5, 0.92, 0.0], extrude(tail, 0.22, [-0.5, 0.92, 0.0], bevel=0.025, taper=0.5), frame_paint))
    return parts


def exhaust(frame, kind):
    parts = []
    z = -0.15  # the camera side
    if kind in ("motocross", "enduro", "trail", "supermoto"):
        header = [[0.26, 0.72, -0.04], [0.38, 0.62, -0.1], [0.3, 0.42, -0.13], [0.1, 0.44, -0.15], [-0.12, 0.72, -0.16],
                  [-0.3, 0.82, -0.16]]
        silencer = [[-0.28, 0.82, z], [-0.3, 0.83, z], [-0.66, 0.92, z], [-0.7, 0.93, z]]
        parts.append(part(frame, "Header", header[0], tube(header, 0.02, header[0], segments=8), CHROME if kind == "trail" else ALLOY))
        parts.append(part(frame, "Silencer", silencer[0],
                          tube(silencer, 0.03, silencer[0], radii=[0.03, 0.045, 0.045, 0.03], segments=10),
                          ALLOY if kind != "motocross" else DARK_METAL))
    elif kind == "adventure":
        header = [[0.26, 0.72, -0.04], [0.38, 0.6, -0.1], [0.28, 0.36, -0.12], [-0.1, 0.4, -0.16], [-0.3, 0.7, -0.17]]
        silencer = [[-0.3, 0.7, -0.17], [-0.33, 0.72, -0.17], [-0.6, 0.84, -0.17], [-0.63, 0.85, -0.17]]
        parts.append(part(frame, "Header", header[0], tube(header, 0.021, header[0], segments=8), CHROME))
        parts.append(part(frame, "Silencer", silencer[0], tube(silencer, 0.03, silencer[0], radii=[0.03, 0.05, 0.05, 0.035], segments=10),
                          DARK_METAL))
    elif kind == "chopper":
        for n, (lift, cyl) in enumerate(((0.0, [0.26, 0.74]), (0.07, [-0.08, 0.74]))):
            pipe = [[cyl[0], cyl[1], -0.04], [cyl[0] + 0.04 if n == 0 else cyl[0] - 0.02, cyl[1] - 0.12, -0.15],
                    [0.0, 0.34 + lift, -0.17], [-0.9, 0.36 + lift, -0.17]]
            parts.append(part(frame, "Pipe%d" % n, pipe[0], tube(pipe, 0.022, pipe[0], segments=8), CHROME))
    elif kind == "cafe":
        header = [[0.26, 0.72, -0.04], [0.36, 0.56, -0.12], [0.22, 0.34, -0.15], [-0.1, 0.36, -0.16]]
        meg = [[-0.1, 0.36, -0.16], [-0.56, 0.5, -0.16], [-0.58, 0.505, -0.16], [-0.6, 0.51, -0.16]]
        parts.append(part(frame, "Header", header[0], tube(header, 0.02, header[0], segments=8), CHROME))
        parts.append(part(frame, "Megaphone", meg[0], tube(meg, 0.02, meg[0], radii=[0.022, 0.05, 0.05, 0.03], segments=10), CHROME))
    else:  # sport: a short stubby can under the tail
        header = [[0.26, 0.72, -0.04], [0.36, 0.5, -0.08], [0.2, 0.3, -0.08], [-0.1, 0.36, -0.12], [-0.3, 0.6, -0.14]]
        can = [[-0.3, 0.6, -0.14], [-0.32, 0.62, -0.14], [-0.54, 0.76, -0.14], [-0.56, 0.77, -0.14]]
        parts.append(part(frame, "Header", header[0], tube(header, 0.02, header[0], segments=8), ALLOY))
        parts.append(part(frame, "Silencer", can[0], tube(can, 0.03, can[0], radii=[0.03, 0.05, 0.05, 0.03], segments=10), DARK_METAL))
    return parts


def lamps_and_plates(frame, kind, b, number):
    parts = []
    offroad_plate = kind in ("motocross", "enduro", "supermoto", "trail")
    plate_bg = {"motocross": "#F2F2F2", "enduro": "#F2F2F2", "trail": "#F2D12E", "supermoto": "#1A1A1A"}.get(kind, "#F2F2F2")
    plate_ink = "#F2F2F2" if plate_bg == "#1A1A1A" else "#141414"
    if offroad_plate:
        # Side number boards under the seat, and the front plate (with a lamp on the trail and enduro).
        parts += number_plates(frame, "SideNumber", [-0.42, 0.82, -0.118], [0.2, 0.14], number, plate_bg, plate_ink)
        fp = on_fork(0.95)
        front = [fp[0] + 0.07, fp[1] - 0.02, 0.0]
        board = [[front[0] - 0.01, front[1] - 0.14], [front[0] + 0.03, front[1] - 0.12], [front[0] + 0.02, front[1] + 0.1],
                 [front[0] - 0.02, front[1] + 0.08]]
        parts.append(part(frame, "FrontBoard", front, extrude(board, 0.22, front, bevel=0.01), paint(plate_bg)))
        parts += number_plates(frame, "FrontNumber", [front[0] + 0.03, front[1] - 0.01, 0.0], [0.17, 0.13], number, plate_bg,
                               plate_ink, facing="forward")
        if kind in ("enduro", "trail"):
            parts.append(part(frame, "Headlight", [front[0] + 0.035, front[1] - 0.02, 0.0],
                              lathe([[0.0, 0.012], [0.045, 0.01], [0.05, 0.0], [0.0, -0.004]], 12), LENS, rotation=[0, 0, -90]))
    else:
        lamp = on_fork(0.9) if kind != "sport" else [0.7, 0.9, 0.0]
        c = [lamp[0] + 0.07, lamp[1], 0.0]
        if kind != "sport":
            parts.append(part(frame, "HeadlightShell", c, lathe([[0.0, 0.0], [0.07, 0.01], [0.08, 0.05], [0.0, 0.06]], 16),
                              CHROME if kind in ("cafe", "chopper") else BLACK, rotation=[0, 0, 90]))
            parts.append(part(frame, "Headlight", [c[0] + 0.002, c[1], 0.0], lathe([[0.0, 0.012], [0.07, 0.0], [0.0, -0.002]], 16),
                              LENS, rotation=[0, 0, -90]))
        else:
            for side, z in (("Near", -0.06), ("Far", 0.06)):
                parts.append(part(frame, "Headlight" + side, [0.722, 0.88, z], box([0.012, 0.045, 0.07]), LENS))
        if kind in ("adventure", "cafe"):  # a number on the side of the tail or top box
            where = [-0.77, 1.1, -0.172] if kind == "adventure" else [-0.62, 0.94, -0.112]
            parts += number_plates(frame, "SideNumber", where, [0.14, 0.1], number, "#F2F2F2", "#141414")
        if kind == "sport":
            parts += number_plates(frame, "SideNumber", [-0.52, 0.92, -0.106], [0.16, 0.1], number, b["trim"], "#F2F2F2")
    tail = {"sport": [-0.86, 1.0], "adventure": [-0.93, 1.02], "chopper": [-0.92, 0.6], "cafe": [-0.75, 0.9]}.get(kind,
                                                                                                                 [-0.86, 0.98])
    parts.append(part(frame, "TailLight", [tail[0], tail[1], 0.0], box([0.03, 0.03, 0.08]), TAIL_LAMP))
    return parts


# ---- the rider ----
def rider_colors(kind, b):
    offroad = kind in OFFROAD
    return dict(
        jersey=paint(b["suit"]),
        pants=paint({"chopper": "#34465F", "cafe": "#34465F"}.get(kind, "#2A2C30")) if kind not in ("sport", "supermoto")
        else paint(b["suit"]),  # one-piece leathers on the road racers, jeans on the chopper and cafe racer
        helmet=paint(b["frame"]),
        helmet_trim=paint(b["trim"]),
        glove=paint("#1E1E20"),
        boot=paint("#E8E8E8") if kind == "motocross" else paint("#202022"),
        offroad=offroad,
    )


def hips_parts(frame, kind, b):
    c = rider_colors(kind, b)
    h = frame.origin
    outline = [[h[0] - 0.14, h[1] - 0.06], [h[0] + 0.12, h[1] - 0.08], [h[0] + 0.14, h[1] + 0.04], [h[0] - 0.1, h[1] + 0.1]]
    return [part(frame, "Pants", h, extrude(outline, 0.32, h, bevel=0.06), c["pants"])]


def torso_parts(frame, kind, b, hip, shoulder):
    c = rider_colors(kind, b)
    anchor = [(hip[0] + shoulder[0]) / 2, (hip[1] + shoulder[1]) / 2, 0.0]
    # Side view of the upper body: back, shoulders, chest, belly.
    outline = [[hip[0] - 0.12, hip[1] + 0.02], [hip[0] - 0.1, hip[1] + 0.26], [shoulder[0] - 0.12, shoulder[1] - 0.02],
               [shoulder[0] - 0.08, shoulder[1] + 0.07], [shoulder[0] + 0.0, shoulder[1] + 0.1], [shoulder[0] + 0.08, shoulder[1] + 0.05],
               [shoulder[0] + 0.11, shoulder[1] - 0.1], [hip[0] + 0.17, hip[1] + 0.2], [hip[0] + 0.12, hip[1] + 0.05]]
    parts = [part(frame, "Jersey", anchor, extrude(outline, 0.36, anchor, bevel=0.08, taper=0.75), c["jersey"])]
    neck = [[shoulder[0] + 0.01, shoulder[1] + 0.06, 0.0], [shoulder[0] + 0.03, shoulder[1] + 0.16, 0.0]]
    parts.append(part(frame, "Neck", neck[0], tube(neck, 0.05, neck[0], segments=8), c["pants"] if c["offroad"] else c["jersey"]))
    return parts


def head_parts(frame, kind, b):
    c = rider_colors(kind, b)
    h = frame.origin
    parts = [part(frame, "Helmet", h, lathe([[0.0, 0.15], [0.07, 0.135], [0.12, 0.09], [0.145, 0.02], [0.145, -0.05],
                                             [0.13, -0.11], [0.0, -0.13]], 16), c["helmet"])]
    if c["offroad"]:
        # Off-road helmet: a chin bar, a peak and goggles over the eye port.
        parts.append(part(frame, "ChinBar", [h[0] + 0.11, h[1] - 0.08, 0.0],
                          extrude([[h[0] + 0.04, h[1] - 0.13], [h[0] + 0.2, h[1] - 0.1], [h[0] + 0.19, h[1] - 0.04], [h[0] + 0.08, h[1] - 0.04]],
                                  0.2, [h[0] + 0.11, h[1] - 0.08, 0.0], bevel=0.03, taper=0.7), c["helmet_trim"]))
        parts.append(part(frame, "Peak", [h[0] + 0.14, h[1] + 0.09, 0.0],
                          extrude([[h[0] + 0.06, h[1] + 0.09], [h[0] + 0.25, h[1] + 0.06], [h[0] + 0.24, h[1] + 0.08], [h[0] + 0.06, h[1] + 0.12]],
                                  0.22, [h[0] + 0.14, h[1] + 0.09, 0.0], bevel=0.008), c["helmet"]))
        parts.append(part(frame, "Goggles", [h[0] + 0.13, h[1] + 0.015, 0.0],
                          extrude([[h[0] + 0.1, h[1] - 0.02], [h[0] + 0.16, h[1] - 0.015], [h[0] + 0.16, h[1] + 0.04], [h[0] + 0.1, h[1] + 0.045]],
                                  0.2, [h[0] + 0.13, h[1] + 0.015, 0.0], bevel=0.015), GOGGLE_LENS))
        strap = [[h[0] + 0.1, h[1] + 0.01, -0.11], [h[0], h[1] + 0.02, -0.163], [h[0] - 0.11, h[1] + 0.03, -0.128],
                 [h[0] - 0.163, h[1] + 0.035, 0.0], [h[0] - 0.11, h[1] + 0.03, 0.128], [h[0], h[1] + 0.02, 0.163],
                 [h[0] + 0.1, h[1] + 0.01, 0.11]]
        parts.append(part(frame, "GoggleStrap", strap[0], tube(strap, 0.012, strap[0], segments=6), BLACK))
    else:
        # Full-face road helmet: the visor wraps the front.
        parts.append(part(frame, "Visor", [h[0] + 0.11, h[1] + 0.0, 0.0],
                          extrude([[h[0] + 0.08, h[1] - 0.05], [h[0] + 0.15, h[1] - 0.04], [h[0] + 0.16, h[1] + 0.03], [h[0] + 0.1, h[1] + 0.07],
                                   [h[0] + 0.06, h[1] + 0.05]], 0.22, [h[0] + 0.11, h[1], 0.0], bevel=0.03), VISOR))
    return parts


def arm_parts(frame, kind, b, shoulder, grip, z):
    """Upper and lower arm with the elbow bent out and down, and the glove round the grip."""
    c = rider_colors(kind, b)
    elbow = [shoulder[0] + (grip[0] - shoulder[0]) * 0.48 - 0.02, shoulder[1] + (grip[1] - shoulder[1]) * 0.52 - 0.05,
             z * 1.18]
    wrist = [grip[0] - 0.035, grip[1] + 0.02, z * 1.25]
    s = [shoulder[0], shoulder[1], z * 0.85]
    parts = [part(frame, "Sleeve", s, tube([s, elbow, wrist], 0.05, s, radii=[0.055, 0.046, 0.038], segments=8), c["jersey"]),
             part(frame, "Shoulder", [s[0] - 0.01, s[1] + 0.015, s[2] * 0.95], sphere(0.068, 10), c["jersey"])]
    g = [grip[0], grip[1] + 0.005, z * 1.3]
    parts.append(part(frame, "Glove", g, tube([[g[0] - 0.05, g[1] + 0.015, g[2]], [g[0] + 0.02, g[1], g[2]]], 0.03, g,
                                              radii=[0.036, 0.032], segments=8), c["glove"]))
    return parts


def leg_parts(frame, kind, b, hip, peg, z):
    """Thigh and shin bent at a forward knee, and a boot on the peg."""
    c = rider_colors(kind, b)
    knee = [hip[0] + 0.3, (hip[1] + peg[1]) / 2 + 0.12, z * 1.1]
    ankle = [peg[0] - 0.03, peg[1] + 0.06, z * 1.05]
    h = [hip[0], hip[1], z * 0.8]
    parts = [part(frame, "Trousers", h, tube([h, knee, ankle], 0.07, h, radii=[0.08, 0.06, 0.05], segments=8), c["pants"])]
    if c["offroad"]:
        parts.append(part(frame, "KneeGuard", knee, sphere(0.062, 10), c["helmet_trim"]))
    boot_top = 0.22 if c["offroad"] else 0.14
    a = [peg[0], peg[1], z * 1.05]
    boot = [[peg[0] - 0.08, peg[1] - 0.03], [peg[0] + 0.13, peg[1] - 0.03], [peg[0] + 0.13, peg[1] + 0.02], [peg[0] + 0.02, peg[1] + 0.06],
            [peg[0] + 0.0, peg[1] + boot_top], [peg[0] - 0.08, peg[1] + boot_top]]
    parts.append(part(frame, "Boot", a, extrude(boot, 0.1, a, bevel=0.02), c["boot"]))
    return parts


# ---- bike 0's customisable parts ----
# Bike 0 (the trail bike) is the one the garage customises: its handlebars and exhausts come as five
# whole meshes each (exactly one shows), and its paint, handlebar paint, tyre treads and plate
# designs as five textures each, set on fixed material slots by the game. Variant 0 is stock.
# make_bikes.py hangs the parts on bike 0 and the `bikeModification_1` fields that find them.

def _solid(color):
    return {"kind": "solid", "size": 4, "colors": [color]}


def texture_slot(texture, tiling=None, color="#FFFFFF"):
    """A material whose picture the game swaps: white, so the picture shows in its own colours."""
    m = {"color": color, "texture": texture}
    if tiling:
        m["tiling"] = tiling
    return m


# Paint schemes of the body (tank, shrouds, tail, front fender); the handlebar's painted parts
# take the scheme's main colour. The textures tile per metre of panel.
BODY_SCHEMES = [
    # name, body texture, tiling, handlebar colour
    ("STOCK RED", _solid("#D23C2D"), None, "#D23C2D"),
    ("OCEAN STRIPE", {"kind": "stripes", "size": 64, "count": 4, "colors": ["#2F7FD2", "#F2F2F2"]}, [1, 3], "#2F7FD2"),
    ("CHEQUER", {"kind": "checker", "size": 64, "cells": 4, "colors": ["#F2D12E", "#161616"]}, [3, 3], "#F2D12E"),
    ("CAMO", {"kind": "noise", "size": 64, "cells": 6, "seed": 11, "colors": ["#4E6B2E", "#1F2A14"]}, [2, 2], "#4E6B2E"),
    ("SUNSET", {"kind": "stripes", "size": 64, "count": 6, "vertical": True, "colors": ["#F2761E", "#6A2C9A"]},
     [2, 1], "#F2761E"),
]

# Tyre treads: the tread is a band round the crown and shoulders of the tyre (slot 1).
TREADS = [
    ("STOCK TRAIL", {"kind": "tread", "size": 64}, [1, 5]),
    ("BLOCK", {"kind": "checker", "size": 64, "cells": 6, "colors": ["#3C3C40", "#0C0C0E"]}, [1, 4]),
    ("ROAD RIB", {"kind": "stripes", "size": 64, "count": 5, "vertical": True, "colors": ["#45454C", "#0A0A0B"]}, [1, 1]),
    ("RED LINE", {"kind": "stripes", "size": 64, "count": 3, "vertical": True, "colors": ["#141416", "#C8281E"]}, [1, 1]),
    ("SNOW SPIKE", {"kind": "noise", "size": 64, "cells": 10, "seed": 5, "colors": ["#E8ECF0", "#1A1A1C"]}, [1, 6]),
]

# Number plate designs: number and colours.
PLATES = [
    ("STOCK", "1", "#F2D12E", "#141414"),
    ("PRO 77", "77", "#141414", "#F2F2F2"),
    ("RF RED", "RF", "#C8281E", "#F2F2F2"),
    ("BLUE 09", "09", "#1F5FCC", "#F2D12E"),
    ("GREEN 3", "3", "#2FA84A", "#FFFFFF"),
]

# The one finish of every exhaust: brushed metal, tinted per exhaust by its slot colour.
EXHAUST_FINISH = {"kind": "noise", "size": 64, "cells": 24, "seed": 7, "colors": ["#FFFFFF", "#A9ADB4"]}


def body_texture(k):
    _, tex, tiling, _ = BODY_SCHEMES[k]
    return texture_slot(tex, tiling)


def handle_texture(k):
    return texture_slot(_solid(BODY_SCHEMES[k][3]))


def tread_texture(k):
    _, tex, tiling = TREADS[k]
    return texture_slot(tex, tiling)


def plate_texture(k):
    _, text, background, ink = PLATES[k]
    return texture_slot({"kind": "plate", "text": text, "width": 128, "height": 96, "colors": [background, ink]})


def exhaust_texture(color):
    return texture_slot(EXHAUST_FINISH, [2, 2], color)


HANDLE_NAMES = ["STOCK", "HIGH-RISE", "CLIP-ON", "DRAG BAR", "FAT BAR"]
EXHAUST_NAMES = ["STOCK", "SLIM", "TWIN", "BIG CAN", "MEGAPHONE"]
BODY_NAMES = [s[0] for s in BODY_SCHEMES]
TREAD_NAMES = [t[0] for t in TREADS]
PLATE_NAMES = [p[0] for p in PLATES]

# Parts of the stock trail bike that the customisable parts replace, and the ones painted by scheme.
REPLACED = {"Handlebar", "GripNear", "GripFar", "LeverNear", "LeverFar", "Header", "Silencer", "SideNumber",
            "SideNumberFar", "FrontBoard", "FrontNumber", "Headlight"}
PAINTED = {"Tank", "ShroudNear", "ShroudFar", "Tail", "FrontFender"}


def split_custom_body(parts):
    """The stock body parts of bike 0 as (fixed looks, paintwork); the replaced ones are left out."""
    fixed = [p for p in parts if p["name"] not in REPLACED | PAINTED]
    painted = [p for p in parts if p["name"] in PAINTED]
    for p in painted:
        p["components"][0]["materials"] = [body_texture(0)]
    return fixed, painted


def _grips(frame, ends):
    """Rubber grips and alloy levers at the two bar ends (near end first)."""
    parts = []
    for side, g, inward in (("Near", ends[0], 1), ("Far", ends[1], -1)):
        grip = [[g[0], g[1], g[2] + 0.005 * inward], [g[0], g[1], g[2] + 0.1 * inward]]
        parts.append(part(frame, "Grip" + side, g, tube(grip, 0.019, g, segments=8), RUBBER))
        lever = [[g[0] + 0.015, g[1] + 0.005, g[2] + 0.1 * inward], [g[0] + 0.08, g[1] - 0.02, g[2] + 0.02 * inward]]
        parts.append(part(frame, "Lever" + side, g, tube(lever, 0.006, g, segments=6), ALLOY))
    return parts


def _mirror(points):
    return [[p[0], p[1], -p[2]] for p in reversed(points)]


def handlebar_parts(frame, k):
    """Handlebar variant k; its painted parts use slot material handle_texture(0)."""
    paint_slot = handle_texture(0)
    top = on_fork(1.0)
    y0 = top[1] + 0.03
    g = GRIP
    parts = []
    if k == 0:  # stock: a wide braced trail bar with a painted crossbar pad
        half = [[g[0] - 0.02, g[1] + 0.02, -0.36], [g[0] + 0.01, g[1] + 0.03, -0.26], [top[0] + 0.01, y0, -0.10]]
        bar = half + _mirror(half)
        parts.append(part(frame, "Bar", top, tube(bar, 0.012, top, segments=8), BLACK))
        pad = [[top[0] + 0.01, g[1] + 0.02, -0.13], [top[0] + 0.01, g[1] + 0.02, 0.13]]
        parts.append(part(frame, "CrossPad", top, tube(pad, 0.026, top, segments=10), paint_slot))
        ends = [bar[0], bar[-1]]
    elif k == 1:  # high-rise: tall risers up from the clamp, a brace across the top, down to the grips
        half = [[g[0] - 0.03, g[1] + 0.01, -0.35], [g[0] - 0.02, g[1] + 0.06, -0.33], [top[0] - 0.02, 1.40, -0.26],
                [top[0], 1.44, -0.16], [top[0] + 0.01, 1.40, -0.08], [top[0] + 0.01, y0, -0.06]]
        bar = half + _mirror(half)
        parts.append(part(frame, "Bar", top, tube(bar, 0.013, top, segments=8), paint_slot))
        brace = [[top[0], 1.36, -0.1], [top[0], 1.36, 0.1]]
        parts.append(part(frame, "Brace", top, tube(brace, 0.01, top, segments=6), CHROME))
        ends = [bar[0], bar[-1]]
    elif k == 2:  # clip-ons: two short bars clamped to the fork legs under the top clamp
        ends = []
        for side, z in (("Near", -1), ("Far", 1)):
            mount = on_fork(0.93, 0.095 * z)
            clip = [[mount[0], mount[1], mount[2]], [mount[0] - 0.02, mount[1] + 0.05, 0.2 * z],
                    [g[0] - 0.04, g[1] - 0.01, 0.33 * z]]
            parts.append(part(frame, "Clip" + side, mount, tube(clip, 0.013, mount, segments=8), BLACK))
            parts.append(part(frame, "Clamp" + side, mount, lathe([[0.0, 0.035], [0.034, 0.035], [0.034, -0.035],
                                                                   [0.0, -0.035]], 12), paint_slot))
            ends.append(clip[-1])
        ends = [ends[0], ends[1]]
    elif k == 3:  # drag bar: dead straight and flat on big painted risers
        bar = [[g[0] - 0.01, g[1] - 0.02, -0.38], [g[0] + 0.01, g[1] - 0.02, 0.38]]
        parts.append(part(frame, "Bar", top, tube(bar, 0.013, top, segments=8), CHROME))
        for side, z in (("Near", -0.07), ("Far", 0.07)):
            riser = [[top[0], y0 - 0.01], [top[0] + 0.05, y0 - 0.01], [g[0] + 0.04, g[1] - 0.0], [g[0] - 0.02, g[1] - 0.0]]
            ra = [top[0], y0, z]
            parts.append(part(frame, "Riser" + side, ra, extrude(riser, 0.04, ra, bevel=0.008), paint_slot))
        ends = [bar[0], bar[-1]]
    else:  # fat bar: a tapered oversize bar with big painted hand guards
        half = [[g[0] - 0.02, g[1] + 0.025, -0.37], [g[0] + 0.02, g[1] + 0.05, -0.24], [top[0] + 0.02, y0 + 0.02, -0.09]]
        bar = half + _mirror(half)
        parts.append(part(frame, "Bar", top, tube(bar, 0.017, top, segments=10), ALLOY))
        for side, e, inward in (("Near", bar[0], 1), ("Far", bar[-1], -1)):
            guard = [[e[0] - 0.01, e[1] - 0.03], [e[0] + 0.13, e[1] - 0.01], [e[0] + 0.14, e[1] + 0.07], [e[0] + 0.03, e[1] + 0.08]]
            ga = [e[0] + 0.06, e[1] + 0.02, e[2] + 0.06 * inward]
            parts.append(part(frame, "HandGuard" + side, ga, extrude(guard, 0.14, ga, bevel=0.015), paint_slot))
        ends = [bar[0], bar[-1]]
    return parts + _grips(frame, ends)


def handlebar_mount_parts(frame, k):
    """The clamp block that variants 1 and 4 sit in (their child 0 is the plate, child 1 the bar)."""
    top = on_fork(1.0)
    block = [[top[0] - 0.04, top[1] + 0.01], [top[0] + 0.04, top[1] + 0.01], [top[0] + 0.035, top[1] + 0.06],
             [top[0] - 0.035, top[1] + 0.06]]
    return [part(frame, "Mount", top, extrude(block, 0.16 if k == 1 else 0.2, top, bevel=0.01), DARK_METAL)]


# Where each handlebar carries its number plate: centre (root frame), size and board outline.
PLATE_MOUNTS = [
    ([0.62, 0.98], [0.17, 0.13]),   # stock: the tall front board of a trail bike
    ([0.56, 1.22], [0.15, 0.11]),   # high-rise: up between the risers
    ([0.66, 0.84], [0.14, 0.10]),   # clip-on: a small racing plate low on the fork
    ([0.60, 1.02], [0.19, 0.11]),   # drag bar: a wide plate under the bar
    ([0.63, 0.96], [0.19, 0.15]),   # fat bar: a big enduro board with a lamp
]


def number_plate_parts(frame, k):
    """The plate that belongs to handlebar k: a board and the design quad facing forward (slot 0)."""
    (cx, cy), (w, h) = PLATE_MOUNTS[k]
    c = [cx, cy, 0.0]
    board = [[cx - 0.02, cy - h / 2 - 0.02], [cx + 0.02, cy - h / 2 - 0.015], [cx + 0.02, cy + h / 2 + 0.015],
             [cx - 0.02, cy + h / 2 + 0.02]]
    parts = [part(frame, "Plate", [cx + 0.021, cy, 0.0], {"kind": "quad", "size": [w, h]}, plate_texture(0),
                  rotation=[0, -90, 0]),
             part(frame, "Board", c, extrude(board, r4(w + 0.04), c, bevel=0.01), BLACK)]
    if k in (0, 4):
        parts.append(part(frame, "Headlight", [cx + 0.026, cy - h / 2 + 0.02, 0.0],
                          lathe([[0.0, 0.012], [0.04, 0.01], [0.045, 0.0], [0.0, -0.004]], 12), LENS, rotation=[0, 0, -90]))
    return parts


# Exhaust colours (slot 0 carries the shared brushed finish, tinted).
EXHAUST_TINTS = ["#A8ADB5", "#D8DCE2", "#6F84B8", "#3A3C42", "#D0A23A"]


def exhaust_parts(frame, k):
    """Exhaust variant k: header and silencer, the silencer in slot 0."""
    can = exhaust_texture(EXHAUST_TINTS[k])
    z = -0.15
    header = [[0.26, 0.72, -0.04], [0.38, 0.62, -0.1], [0.3, 0.42, -0.13], [0.1, 0.44, -0.15], [-0.12, 0.72, -0.16],
              [-0.3, 0.82, -0.16]]
    parts = []
    if k == 0:  # stock: a mid-size round silencer under the seat
        parts.append(part(frame, "Header", header[0], tube(header, 0.02, header[0], segments=8), CHROME))
        s = [[-0.28, 0.82, z], [-0.3, 0.83, z], [-0.66, 0.92, z], [-0.7, 0.93, z]]
        parts.append(part(frame, "Silencer", s[0], tube(s, 0.03, s[0], radii=[0.03, 0.045, 0.045, 0.03], segments=10), can))
    elif k == 1:  # slim: a long pencil-thin pipe right up past the tail
        parts.append(part(frame, "Header", header[0], tube(header, 0.018, header[0], segments=8), CHROME))
        s = [[-0.28, 0.82, z], [-0.3, 0.83, z], [-0.86, 0.98, z], [-0.9, 0.99, z]]
        parts.append(part(frame, "Silencer", s[0], tube(s, 0.024, s[0], radii=[0.022, 0.028, 0.028, 0.02], segments=10), can))
        tip = [[-0.9, 0.99, z], [-0.94, 1.0, z]]
        parts.append(part(frame, "Tip", tip[0], tube(tip, 0.014, tip[0], segments=8), DARK_METAL))
    elif k == 2:  # twin: two stacked cans, one over the other
        parts.append(part(frame, "Header", header[0], tube(header, 0.02, header[0], segments=8), CHROME))
        for n, (dy, dz) in enumerate(((0.06, -0.01), (-0.05, -0.03))):
            s = [[-0.28, 0.82 + dy * 0.3, z + dz], [-0.32, 0.83 + dy, z + dz], [-0.64, 0.9 + dy, z + dz],
                 [-0.68, 0.91 + dy, z + dz]]
            parts.append(part(frame, "Silencer%d" % n, s[0],
                              tube(s, 0.03, s[0], radii=[0.022, 0.036, 0.036, 0.026], segments=10), can))
            cap = [[-0.68, 0.91 + dy, z + dz], [-0.7, 0.913 + dy, z + dz]]
            parts.append(part(frame, "Cap%d" % n, cap[0], tube(cap, 0.028, cap[0], segments=10), CHROME))
    elif k == 3:  # big can: a short fat oval can with a carbon sleeve and a chrome end
        parts.append(part(frame, "Header", header[0], tube(header, 0.022, header[0], segments=8), ALLOY))
        s = [[-0.28, 0.8, z - 0.02], [-0.32, 0.81, z - 0.03], [-0.58, 0.88, z - 0.03], [-0.62, 0.89, z - 0.03]]
        parts.append(part(frame, "Silencer", s[0], tube(s, 0.07, s[0], radii=[0.04, 0.075, 0.075, 0.06], segments=14), can))
        end = [[-0.62, 0.89, z - 0.03], [-0.66, 0.9, z - 0.03]]
        parts.append(part(frame, "EndCap", end[0], tube(end, 0.05, end[0], radii=[0.058, 0.03], segments=14), CHROME))
    else:  # megaphone: low under the engine, flaring into a cone by the swingarm
        low = [[0.26, 0.72, -0.04], [0.38, 0.56, -0.1], [0.28, 0.32, -0.14], [-0.1, 0.34, -0.17], [-0.2, 0.38, -0.18]]
        parts.append(part(frame, "Header", low[0], tube(low, 0.021, low[0], segments=8), CHROME))
        s = [[-0.2, 0.38, -0.18], [-0.24, 0.39, -0.18], [-0.62, 0.5, -0.18], [-0.64, 0.505, -0.18]]
        parts.append(part(frame, "Silencer", s[0], tube(s, 0.03, s[0], radii=[0.024, 0.04, 0.068, 0.06], segments=14), can))
    return parts


def custom_tyre_parts(frame, front):
    """Bike 0's tyre: a plain carcass (slot 0) under a tread band round its crown (slot 1)."""
    axle = FRONT_AXLE if front else REAR_AXLE
    width = 0.10 if front else 0.125
    carcass = {"kind": "tyre", "radius": r4(WHEEL_RADIUS - 0.004), "width": width, "lugs": 0, "segments": 18}
    ring_r, tube_r = WHEEL_RADIUS - 0.036, 0.04 if front else 0.045
    steps = 24
    ring = [[axle[0] + ring_r * math.cos(2 * math.pi * i / steps), axle[1] + ring_r * math.sin(2 * math.pi * i / steps), 0.0]
            for i in range(steps + 1)]
    return [part(frame, "Carcass", axle, carcass, RUBBER, rotation=[90, 0, 0]),
            part(frame, "Tread", axle, tube(ring, tube_r, axle, segments=12), tread_texture(0))]
