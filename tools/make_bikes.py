#!/usr/bin/env python3
"""Writes the eight player bike templates content/templates/Bike0.json ... Bike7.json and the
eight race opponents built from them, content/templates/AIBike0.json ... AIBike7.json.

All eight share one rig; they differ in paint, in tuning (bike 0 the softest, bike 7 the
fastest) and in their looks (tools/bike_looks.py: a trail bike, an enduro, a motocrosser, a
supermoto, a cafe racer, a chopper, an adventure bike and a sport bike, all on the same rig).
Run from the repository root after changing the rig, the tuning table or the looks:

    python3 tools/make_bikes.py

The root's children keep a fixed order: 0 Body, 1 FrontFork, 2 RearFork, 3 frontWheel,
4 rearWheel, 5 CrashCamTarget (the follow camera looks at it after a wreck), 6 Rider.

An opponent is its bike's rig and looks (bike 0 without its swappable parts) with the opponent's
behaviours: Motorcycle_Controller_AI and BodyTrigger_AI in place of the player's, no wheel
contact handlers, no rider crash handlers and no crash camera target (the opponent never
crashes). It is tagged "AI_Bike" and lives on the layers "AI_Motorcycle" and "AI_Ragdoll",
which never collide with the player's "Motorcycle" and "Ragdoll" (docs/physics.md).
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bike_looks as looks  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "templates")

# Paint and tuning per bike. speed is the wheels' spin cap (rad/s) and the front drive;
# the lean and assist strengths feed the controller's torques. `grounded` sets the lean-back
# torque on the ground (3 x grounded N m): it must stay just above the rig's weight moment about
# the rear axle (about 64 N m), so that lean back at a standstill lifts the front slowly
# instead of not at all (below 21) or flipping the bike over (above 24). tools/bike_feel checks it.
BIKES = [
    # frame colour, trim colour, rider suit, speed, grounded, in-air, wheelie, lean speed, grip
    dict(frame="#D23C2D", trim="#2B2B2B", suit="#2F5AA8", speed=84, grounded=22, air=140, wheelie=15, lean=2.0, grip=1.0),
    dict(frame="#2F7FD2", trim="#E8E8E8", suit="#C8372D", speed=86, grounded=22, air=145, wheelie=15, lean=2.0, grip=1.05),
    dict(frame="#3DA33A", trim="#1E1E1E", suit="#F2C230", speed=88, grounded=22, air=150, wheelie=15, lean=2.0, grip=1.1),
    dict(frame="#F2A21E", trim="#262626", suit="#1F1F1F", speed=90, grounded=22, air=150, wheelie=15, lean=2.2, grip=1.1),
    dict(frame="#8E3CC8", trim="#F0F0F0", suit="#3DD1C4", speed=92, grounded=22, air=155, wheelie=15, lean=2.2, grip=1.15),
    dict(frame="#1E1E1E", trim="#E23B3B", suit="#E8E8E8", speed=94, grounded=22, air=155, wheelie=16, lean=2.4, grip=1.15),
    dict(frame="#E8E8E8", trim="#2F7FD2", suit="#D23C2D", speed=96, grounded=22, air=160, wheelie=16, lean=2.4, grip=1.2),
    dict(frame="#F2D12E", trim="#101010", suit="#8E3CC8", speed=98, grounded=22, air=160, wheelie=16, lean=2.6, grip=1.2),
]

# ---- rig geometry (root frame, metres; the bike faces +x) ----
BODY_POS = [0.0, 0.70, 0.0]
FRONT_FORK_POS = [0.55, 0.50, 0.0]
REAR_FORK_POS = [-0.40, 0.44, 0.0]
WHEEL_RADIUS = 0.30
FRONT_WHEEL_POS = [0.72, WHEEL_RADIUS, 0.0]
REAR_WHEEL_POS = [-0.68, WHEEL_RADIUS, 0.0]
# The heavy front wheel keeps the nose down under throttle: its weight moment about the rear
# axle outweighs the frame's drag, which pulls backwards above the rear tyre at speed.
MASS = dict(body=2.0, front_fork=0.3, rear_fork=0.3, front_wheel=2.4, rear_wheel=0.8, hips=0.35, torso=0.5, head=0.2, arm=0.1, leg=0.2)
# The frame's solid colliders (size, centre in the body's frame). They set where the frame's
# mass sits and how hard it is to turn: two blocks over the axles give the frame the inertia of
# a dumbbell. The controller zeroes the frame's spin after every frame, so the frame's share of
# the rig's inertia damps pitching; with it the bike rises and falls slowly enough to ride.
BODY_COLLIDERS = [([0.3, 0.22, 0.3], [0.7, 0.0, 0.0]), ([0.3, 0.22, 0.3], [-0.7, 0.0, 0.0])]
# Suspension: travel of each fork along its spring, spring and damper.
FORK_TRAVEL = 0.06
FORK_SPRING = 900.0
FORK_DAMPER = 30.0

# Rider pose (root frame).
HIP = [-0.14, 1.00, 0.0]
SHOULDER = [0.00, 1.50, 0.0]
HEAD = [0.04, 1.76, 0.0]
HANDLEBAR = [0.42, 1.12]
FOOTPEG = [0.02, 0.55]
ARM_Z = 0.24
LEG_Z = 0.2
# Where the hips drive pulls the pelvis, relative to its riding spot (body frame).
LEAN_BACK = [-0.16, -0.08, 0.0]
LEAN_FORWARD = [0.12, 0.02, 0.0]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def rel_to_body(p):
    return [round(v, 4) for v in sub(p, BODY_POS)]


# ---- physics components ----
def rigidbody(mass, drag=0.0, angular_drag=0.05, max_angular=None, constraints=None, continuous=False):
    c = {"type": "Rigidbody", "mass": mass, "drag": drag, "angularDrag": angular_drag}
    if max_angular is not None:
        c["maxAngularVelocity"] = max_angular
    if constraints:
        c["constraints"] = constraints
    if continuous:
        c["collisionDetectionMode"] = "ContinuousDynamic"
    return c


def box(size, center=None, trigger=False, material=None):
    c = {"type": "BoxCollider", "size": size}
    if center:
        c["center"] = center
    if trigger:
        c["isTrigger"] = True
    if material:
        c["material"] = material
    return c


def sphere(radius, material=None):
    c = {"type": "SphereCollider", "radius": radius}
    if material:
        c["material"] = material
    return c


def capsule(radius, height, direction="Y"):
    return {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": direction}


def hinge(connected, anchor, axis=(0, 0, 1), limits=None):
    c = {"type": "HingeJoint", "connectedBody": connected, "anchor": list(anchor), "axis": list(axis)}
    if limits:
        c["useLimits"] = True
        c["limits"] = {"min": limits[0], "max": limits[1]}
    return c


def configurable(connected, anchor, linear=("Locked", "Locked", "Locked"), angular=("Locked", "Locked", "Locked"),
                 linear_limit=0.0, drive=None):
    c = {"type": "ConfigurableJoint", "connectedBody": connected, "anchor": list(anchor),
         "xMotion": linear[0], "yMotion": linear[1], "zMotion": linear[2],
         "angularXMotion": angular[0], "angularYMotion": angular[1], "angularZMotion": angular[2]}
    if linear_limit:
        c["linearLimit"] = linear_limit
    if drive:
        for axis in ("xDrive", "yDrive", "zDrive"):
            c[axis] = drive
    return c


PLANE = ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"]


# Where the headlamp sits on every bike's front (body frame), between the lamps of the looks.
HEADLAMP = [0.86, 0.24, 0.0]


def headlight():
    """The night levels' headlight, switched on by the level: a spot light along the road ahead,
    tipped down a little so the cone lands on the track a few metres in front of the wheel, and
    the glow of the lamp itself (a bright bead in a soft halo)."""
    return {
        "name": "FlashLight",
        "active": False,
        "position": HEADLAMP,
        # +z of the light turned to +x (ahead) and 9 degrees down.
        "rotation": [9, 90, 0],
        "components": [{"type": "Light", "lightType": "spot", "color": "#FFE2B0", "intensity": 3.2, "range": 24,
                        "spotAngle": 56}],
        "children": [
            {"name": "LampGlow", "components": [{"type": "MeshRenderer", "mesh": {"kind": "sphere", "radius": 0.055},
                                                  "material": {"color": "#FFF6DE", "shading": "unlit"}}]},
            {"name": "LampHalo", "components": [{"type": "MeshRenderer", "mesh": {"kind": "sphere", "radius": 0.16},
                                                  "material": {"color": "#FFE4A840", "shading": "transparent",
                                                               "emission": "#FFE9B8"}}]},
        ],
    }


def water_drips():
    """Rain levels: drops falling on the rider and running off the bike, switched on by the
    level when the rain starts."""
    return {
        "name": "WaterDripEffect",
        "active": False,
        "position": [0.0, 1.6, 0.0],
        "components": [{"type": "ParticleSystem", "effect": {"preset": "water_drips"}}],
    }


def body(b, style):
    paint = [{"color": b["frame"]}, {"color": b["trim"]}]
    children = [looks.assemble(looks.body_parts(looks.Frame(BODY_POS), style["kind"], style, b), paint)] + [
        {
            "name": "RiderTrigger",
            "layer": "Motorcycle",
            "position": rel_to_body([-0.05, 1.52, 0.0]),
            "components": [
                box([0.42, 0.52, 0.34], trigger=True),
                {"type": "BodyTrigger", "bonesCrackSound": "bonesCrack", "hitSound": "crash",
                 "oohCrowdSound": "crowdCheer"},
            ],
        },
        {
            "name": "Exhaust",
            "position": [-0.72, -0.12, -0.17],
            "rotation": [0, -90, 0],
            "components": [{"type": "ParticleSystem", "effect": {"preset": "exhaust_smoke", "playOnAwake": False}}],
        },
        {
            "name": "Fire",
            "active": False,
            "position": [-0.1, 0.1, 0.0],
            "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", "effect": {"preset": "explosion", "looping": True, "rate": 60}}],
        },
        headlight(),
        water_drips(),
    ]
    return {
        "name": "Body",
        "tag": "Player",
        "layer": "Motorcycle",
        "position": BODY_POS,
        "components": [
            rigidbody(MASS["body"], 1.0, 2.0, constraints=PLANE),
            *[box(size, center) for size, center in BODY_COLLIDERS],
            {"type": "AudioSource", "clip": "engine", "loop": True, "playOnAwake": True, "volume": 0.6, "pitch": 0.5},
        ],
        "children": children,
    }


def fork(name, pos, size, mass, parts):
    return {
        "name": name,
        "layer": "Motorcycle",
        "position": pos,
        "components": [
            rigidbody(mass, 0.0, 0.05, constraints=PLANE),
            box(size),
            configurable("../Body", [0.0, 0.0, 0.0], linear=("Locked", "Limited", "Locked"), linear_limit=FORK_TRAVEL,
                         drive={"positionSpring": FORK_SPRING, "positionDamper": FORK_DAMPER}),
        ],
        "children": [looks.assemble(parts)],
    }


def wheel(name, pos, fork_path, b, mass, parts):
    grip = {"dynamicFriction": b["grip"], "staticFriction": b["grip"], "frictionCombine": "Maximum"}
    return {
        "name": name,
        "tag": "tyre",
        "layer": "Motorcycle",
        "position": pos,
        "components": [
            rigidbody(mass, 0.0, 0.05, constraints=PLANE, continuous=True),
            sphere(WHEEL_RADIUS, material=grip),
            hinge(fork_path, [0, 0, 0]),
            {"type": "collide"},
        ],
        "children": [looks.assemble(parts)],
    }


def limb_frame(a, b, z):
    """Where a limb's body sits: between a and b, turned so its local +y points from b to a."""
    cx, cy = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    ux, uy = a[0] - b[0], a[1] - b[1]
    return looks.Frame([cx, cy, z], math.degrees(math.atan2(-ux, uy)))


def limb(name, a, b, z, radius, mass, parts, joint_to, grip_to=None, joint="configurable"):
    """A capsule from point a (joined to `joint_to`) to point b (held by `grip_to`), x-y in the
    root frame, at depth z. Its local +y axis points from b to a."""
    cx, cy = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    ux, uy = a[0] - b[0], a[1] - b[1]
    length = math.hypot(ux, uy)
    angle = math.degrees(math.atan2(-ux, uy))
    top = [0.0, round(length / 2, 4), 0.0]
    bottom = [0.0, round(-length / 2, 4), 0.0]
    components = [rigidbody(mass, 0.0, 0.5, constraints=PLANE), capsule(radius, length + 2 * radius)]
    if joint == "hinge":
        components.append(hinge(joint_to, top))
    else:
        components.append(configurable(joint_to, top, angular=("Locked", "Locked", "Free")))
    if grip_to:
        components.append(hinge(grip_to, bottom))
    components.append({"type": "player"})
    return {
        "name": name,
        "layer": "Ragdoll",
        "position": [round(cx, 4), round(cy, 4), z],
        "rotation": [0, 0, round(angle, 3)],
        "components": components,
        "children": [looks.assemble(parts)],
    }


def rider(b, style):
    kind = style["kind"]
    hips_anchor = [0.0, 0.0, 0.0]
    parts = [
        {
            "name": "Hips",
            "layer": "Ragdoll",
            "position": HIP,
            "components": [
                rigidbody(MASS["hips"], 0.0, 0.5, constraints=PLANE),
                box([0.26, 0.2, 0.32]),
                configurable("../../Body", hips_anchor, linear=("Free", "Free", "Locked"),
                             angular=("Locked", "Locked", "Locked"),
                             drive={"positionSpring": 600.0, "positionDamper": 25.0}),
                {"type": "player"},
            ],
            "children": [looks.assemble(looks.hips_parts(looks.Frame(HIP), kind, b))],
        },
        limb("Torso", HIP[:2], SHOULDER[:2], 0.0, 0.13, MASS["torso"],
             looks.torso_parts(limb_frame(HIP, SHOULDER, 0.0), kind, b, HIP, SHOULDER), "../Hips", joint="hinge"),
        {
            "name": "Head",
            "layer": "Ragdoll",
            "position": HEAD,
            "components": [
                rigidbody(MASS["head"], 0.0, 0.5, constraints=PLANE),
                sphere(0.13),
                configurable("../Torso", [0.0, -0.14, 0.0]),
                {"type": "player"},
            ],
            "children": [looks.assemble(looks.head_parts(looks.Frame(HEAD), kind, b))] + [
                {"name": "WaterDripEffect", "active": False, "position": [0, 0.2, 0], "rotation": [90, 0, 0],
                 "components": [{"type": "ParticleSystem", "effect": {"preset": "rain", "rate": 25}}]},
            ],
        },
    ]
    for side, z in (("Left", ARM_Z), ("Right", -ARM_Z)):
        arm = looks.arm_parts(limb_frame(SHOULDER, HANDLEBAR, z), kind, b, SHOULDER, HANDLEBAR, z)
        parts.append(limb(side + "Arm", SHOULDER[:2], HANDLEBAR, z, 0.05, MASS["arm"], arm, "../Torso", "../../Body"))
    for side, z in (("Left", LEG_Z), ("Right", -LEG_Z)):
        leg = looks.leg_parts(limb_frame(HIP, FOOTPEG, z), kind, b, HIP, FOOTPEG, z)
        parts.append(limb(side + "Leg", HIP[:2], FOOTPEG, z, 0.07, MASS["leg"], leg, "../Hips", "../../Body"))
    return {"name": "Rider", "children": parts}


def bike(index, b):
    hips_rest = [0.0, 0.0, 0.0]
    style = looks.STYLES[index]
    kind = style["kind"]
    return {
        "name": "Bike%d" % index,
        "tag": "Player",
        "components": [
            {
                "type": "Motorcycle_Controller",
                "forMobile": True,
                "body": "Body",
                "frontFork": "FrontFork",
                "rearFork": "RearFork",
                "frontWheel": "frontWheel",
                "rearWheel": "rearWheel",
                "speed": b["speed"],
                "groundedWeightFactor": b["grounded"],
                "inAirRotationSpeed": b["air"],
                "wheelieStrength": b["wheelie"],
                "leftHand": "Rider/LeftArm",
                "rightHand": "Rider/RightArm",
                "leftFoot": "Rider/LeftLeg",
                "rightFoot": "Rider/RightLeg",
                "hips": "Rider/Hips",
                "leanBackwardTargetPosition": LEAN_BACK,
                "leanForwardTargetPosition": LEAN_FORWARD,
                "leanNormalTargetPosition": hips_rest,
                "leanSpeed": b["lean"],
                "exhaust": "Body/Exhaust",
                "fireObject": "Body/Fire",
            }
        ],
        "children": [
            body(b, style),
            fork("FrontFork", FRONT_FORK_POS, [0.1, 0.42, 0.2], MASS["front_fork"],
                 looks.front_fork_parts(looks.Frame(FRONT_FORK_POS), kind, b)),
            fork("RearFork", REAR_FORK_POS, [0.56, 0.1, 0.2], MASS["rear_fork"],
                 looks.rear_fork_parts(looks.Frame(REAR_FORK_POS), kind, b)),
            wheel("frontWheel", FRONT_WHEEL_POS, "../FrontFork", b, MASS["front_wheel"],
                  looks.wheel_parts(looks.Frame(FRONT_WHEEL_POS), kind, True, b["trim"])),
            wheel("rearWheel", REAR_WHEEL_POS, "../RearFork", b, MASS["rear_wheel"],
                  looks.wheel_parts(looks.Frame(REAR_WHEEL_POS), kind, False, b["trim"])),
            # Follows the wreck (body and rider's torso) so the crash camera keeps both in view.
            {"name": "CrashCamTarget", "position": [0.0, 1.0, 0.0],
             "components": [{"type": "WreckFocus", "parts": ["../Body", "../Rider/Torso"], "lift": 0.2}]},
            rider(b, style),
            # Puffs of dust from the rear tyre; the dust moves itself to the contact patch.
            {"name": "RearWheelDust", "position": [REAR_WHEEL_POS[0], 0.0, 0.0], "components": [
                {"type": "ParticleSystem", "effect": {"preset": "wheel_dust"}},
                {"type": "WheelDust", "wheel": "../rearWheel", "wheelRadius": WHEEL_RADIUS}]},
        ],
    }


# ---- bike 0: the customisable parts ----
def custom_paintwork(parts):
    return looks.assemble(parts, first=[looks.body_texture(0)], name="Paintwork")


def custom_handles():
    """Handles/Handle0..4, one per handlebar variant. Each one's child 0 is the number plate that
    belongs to it; variants 1 and 4 carry their bar (with its clamp mount) on child 1."""
    frame = looks.Frame(BODY_POS)
    handles = []
    for k in range(5):
        plate = looks.assemble(looks.number_plate_parts(frame, k), first=[looks.plate_texture(0)],
                               name="NumberPlate%d" % k)
        bar_parts = looks.handlebar_parts(frame, k)
        if k in (1, 4):
            bar_parts += looks.handlebar_mount_parts(frame, k)
        bar = looks.assemble(bar_parts, first=[looks.handle_texture(0)], name="Bar")
        if k in (1, 4):
            handle = {"name": "Handle%d" % k, "children": [plate, bar]}
        else:
            handle = {"name": "Handle%d" % k, "components": bar["components"], "children": [plate]}
        handle["active"] = k == 0
        handles.append(handle)
    return {"name": "Handles", "children": handles}


def custom_exhausts():
    frame = looks.Frame(BODY_POS)
    out = []
    for k in range(5):
        e = looks.assemble(looks.exhaust_parts(frame, k), first=[looks.exhaust_texture(looks.EXHAUST_TINTS[k])],
                           name="Exhaust%d" % k)
        e["active"] = k == 0
        out.append(e)
    return {"name": "Exhausts", "children": out}


def custom_wheel(wheel_obj, front, trim):
    frame = looks.Frame(FRONT_WHEEL_POS if front else REAR_WHEEL_POS)
    rest = [p for p in looks.wheel_parts(frame, "trail", front, trim) if p["name"] != "Tyre"]
    wheel_obj["children"] = [looks.assemble(rest),
                             looks.assemble(looks.custom_tyre_parts(frame, front),
                                            first=[looks.RUBBER, looks.tread_texture(0)], name="Tyre")]


def modification_fields(prefix=""):
    """The `bikeModification_1` component of bike 0; `prefix` leads from its object to the bike."""
    handles = prefix + "Body/Handles/Handle%d"
    return {
        "type": "bikeModification_1",
        "BikeHandle": [handles % k for k in range(5)],
        "TextureHandle_Body": [looks.handle_texture(k) for k in range(5)],
        "BikeExhausts": [prefix + "Body/Exhausts/Exhaust%d" % k for k in range(5)],
        "TextureExhausts": looks.texture_slot(looks.EXHAUST_FINISH, [2, 2]),
        "BikeTyre_Front": prefix + "frontWheel/Tyre",
        "BikeTyre_Rear": prefix + "rearWheel/Tyre",
        "TextureTyre": [looks.tread_texture(k) for k in range(5)],
        "BikeBody": prefix + "Body/Paintwork",
        "TextureBody": [looks.body_texture(k) for k in range(5)],
        "NumberPlates": [(handles + "/NumberPlate%d") % (k, k) for k in range(5)],
        "NumberPlateTexture": [looks.plate_texture(k) for k in range(5)],
    }


def customisable(bike_obj, b):
    """Bike 0 with its stock parts as separate, swappable objects."""
    body_obj = bike_obj["children"][0]
    fixed, painted = looks.split_custom_body(looks.body_parts(looks.Frame(BODY_POS), "trail", looks.STYLES[0], b))
    body_obj["children"][0] = looks.assemble(fixed, [{"color": b["frame"]}, {"color": b["trim"]}])
    body_obj["children"] += [custom_paintwork(painted), custom_handles(), custom_exhausts()]
    custom_wheel(bike_obj["children"][3], True, b["trim"])
    custom_wheel(bike_obj["children"][4], False, b["trim"])
    bike_obj["components"].append(modification_fields())
    return bike_obj


# ---- the race opponents ----
AI_LAYERS = {"Motorcycle": "AI_Motorcycle", "Ragdoll": "AI_Ragdoll"}
# Behaviours of the player's rig the opponent leaves out: the wheel contact handlers and the
# rider's crash handlers report to the player's bike, and the opponent never crashes.
PLAYER_ONLY = {"collide", "player", "WreckFocus"}
AI_COMPONENT = {"Motorcycle_Controller": "Motorcycle_Controller_AI", "BodyTrigger": "BodyTrigger_AI"}
# The opponent's own pace, kept where no race sets one (the flip races 6 and 8, and the scripted
# rivals of free-ride levels 1 and 4 until their slow-down timers): whatever bike it rides.
OPPONENT_SPEED = 60


def opponent(index, b):
    """The opponent variant of bike `index`."""
    def convert(o):
        if o.get("layer") in AI_LAYERS:
            o["layer"] = AI_LAYERS[o["layer"]]
        if o.get("tag") == "Player":
            o["tag"] = "AI_Bike"
        comps = []
        for c in o.get("components", []):
            if c.get("type") in PLAYER_ONLY:
                continue
            if c.get("type") in AI_COMPONENT:
                c = dict(c, type=AI_COMPONENT[c["type"]])
            if c.get("type") == "Motorcycle_Controller_AI":
                c = dict(c, speed=OPPONENT_SPEED)
            comps.append(c)
        if "components" in o:
            o["components"] = comps
        kids = [convert(k) for k in o.get("children", []) if not (k.get("name") == "CrashCamTarget")]
        if "children" in o:
            o["children"] = kids
        return o

    ai = convert(bike(index, b))
    ai["name"] = "AIBike%d" % index
    return ai


def main(out=OUT):
    # The looks are drawn around the rig's wheels and grips.
    assert looks.WHEEL_RADIUS == WHEEL_RADIUS
    assert looks.FRONT_AXLE == FRONT_WHEEL_POS and looks.REAR_AXLE == REAR_WHEEL_POS
    assert looks.GRIP == HANDLEBAR
    os.makedirs(out, exist_ok=True)
    for i, b in enumerate(BIKES):
        path = os.path.join(out, "Bike%d.json" % i)
        with open(path, "w") as f:
            json.dump(customisable(bike(i, b), b) if i == 0 else bike(i, b), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))
        path = os.path.join(out, "AIBike%d.json" % i)
        with open(path, "w") as f:
            json.dump(opponent(i, b), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
