"""Set pieces that place the level's trigger behaviours (src/scripting): a trigger volume across
the road carrying one behaviour, and the objects it acts on (docs/triggers.md lists every
builder and its settings).

A volume is a thin box from just under the road to TRIGGER_TOP over it, on layer "Ignore
Raycast": the bike's body and wheels ride through it, the rider's trigger (about 1.3 m over the
road, and it takes any tag it does not know for the ground) passes over it, and the bike's
ground rays ignore it. Objects a piece makes are named after the behaviour and a number counted
per level, so two pieces of the same kind never share a path.
"""
from course_pieces import piece
from scene_objects import TRACK_WIDTH, box_mesh, obj, renderer, trigger_box

TRIGGER_TOP = 1.0
# Props stand beside the road on its far side, where the follow camera sees them past the bike.
FAR_SIDE = -(TRACK_WIDTH / 2 + 1.5)
ROOT = "/SetPieces"

# Members that act on the bike, the controls or the level and need no object of the piece.
PLAIN_MEMBERS = {
    "EnableControls", "DisableControls", "ShowControls", "HideControl", "EnableControlsOverride",
    "DisableControlsOverride", "EnableFireL4", "DisableFireL4", "EnableFireeeLevel33",
    "DisableFireLevel33", "SetWaitSizeBackTonrml", "UnChild", "OnHeree", "Level8BrakeTraining",
    "AfterTutorialSetRigidbody", "AfterTutorialSetRigidbodyDiabale", "EnableTutorials1stLevel",
    "TutorialInAirLevel3Enabled", "BrakeTutorialDisable", "disableGameObject", "disableTutorial",
}

# Members that set an animation going, by the field that names it and what that field holds:
# "animator" (the prop's animation), "object" (the prop, whose animation is used) or "pair" (a
# list of two animations).
ANIMATION_MEMBERS = {
    "EnableAnimLevel3": ("anim", "animator"),
    "EnabeleAnimation": ("anim", "animator"),
    "enableRaftAnim": ("anim", "animator"),
    "ANimatedLoggg": ("stoneJump", "animator"),
    "GenericAnimatorEnabler": ("animatedObj", "animator"),
    "EnablEAnimator": ("ObjectToAnimate", "object"),
    "PlayAnimation": ("animatedObj", "object"),
    "EnabaleAnimationWithTime": ("anim", "animator"),
    "EnableAnimationWithTime": ("anim", "animator"),
    "AnimaionEnablerForLevel22": ("anim", "pair"),
    "DisableAnimation": ("anim", "animator"),
}
# The delay field of the timed starters.
DELAY_FIELDS = {"EnabaleAnimationWithTime": "timeToEnable", "EnableAnimationWithTime": "timerrr"}

# Members that show, hide or destroy an object, by the field that names it.
OBJECT_MEMBERS = {
    "OnAnObject": "objectToOn",
    "OffAnObject": "objectToOn",
    "DISABLEGAMEOBJECTS": "objectToHide",
    "DisableGameObjectLevel29": "objectToHide",
    "EnabeleButtonsLevel11": "objss",
    "EnableControls": "colidessss",
}


def _colour(value):
    """A colour setting: "#RRGGBB", or RRGGBB as course lines write it (a # starts a comment)."""
    text = str(value)
    return text if text.startswith("#") else "#" + text


def _name(level, member):
    counts = level.__dict__.setdefault("_trigger_counts", {})
    counts[member] = counts.get(member, 0) + 1
    return f"{member}{counts[member]}"


def _volume(level, x, name, component, length=1.0, children=None):
    y = level.surface(x)
    box = trigger_box([length, TRIGGER_TOP + 0.2, TRACK_WIDTH], [0, (TRIGGER_TOP - 0.2) / 2, 0])
    return obj(name, [x, y, 0], [box, component], children=children, layer="Ignore Raycast")


# --- props with an animation ----------------------------------------------------------------
def _loop_clip(property_name, keys, length, loop=True):
    return {"length": length, "loop": loop,
            "curves": [{"property": property_name, "interpolation": "linear", "keys": keys}]}


PROP_MOTIONS = {
    # a windmill's sails turning about the axis across the road
    "windmill": lambda: _loop_clip("rotation", [[0, [0, 0, 0]], [1, [0, 0, -180]], [2, [0, 0, -360]]], 2.0),
    # a flag climbing its pole and staying up
    "flag": lambda: _loop_clip("position", [[0, [0, 0.6, 0]], [1.5, [0, 3.4, 0]]], 1.5, loop=False),
    # a boom barrier swinging up out of the way and staying up
    "barrier": lambda: _loop_clip("rotation", [[0, [0, 0, 0]], [1.0, [0, 0, 80]]], 1.0, loop=False),
    # a log or a raft rocking on the water
    "raft": lambda: _loop_clip("rotation", [[0, [0, 0, -6]], [1, [0, 0, 6]], [2, [0, 0, -6]]], 2.0),
}


def _controller(motion):
    return {"type": "Animator", "controller": {
        "clips": {"move": PROP_MOTIONS[motion]()},
        "layers": [{"name": "Base", "default": "Move", "states": {"Move": {"clip": "move"}}}]}}


def _animated_prop(level, x, name, motion, color):
    """A prop beside the road whose moving part (child "Moving") carries the animation."""
    y = level.surface(x)
    z = FAR_SIDE
    if motion == "windmill":
        post = obj("Post", [0, 2.0, 0], [renderer(box_mesh([0.3, 4.0, 0.3]), color="#8A7F6E")])
        sails = obj("Moving", [0, 4.0, 0.3], [_controller(motion)], children=[
            obj("SailA", [0, 0, 0], [renderer(box_mesh([3.6, 0.35, 0.05]), color=_colour(color))]),
            obj("SailB", [0, 0, 0], [renderer(box_mesh([0.35, 3.6, 0.05]), color=_colour(color))])])
        parts = [post, sails]
    elif motion == "flag":
        pole = obj("Pole", [0, 2.0, 0], [renderer(box_mesh([0.1, 4.0, 0.1]), color="#D8D8D8")])
        flag = obj("Moving", [0.55, 0.6, 0], [renderer(box_mesh([1.0, 0.6, 0.04]), color=_colour(color)), _controller(motion)])
        parts = [pole, flag]
    elif motion == "barrier":
        post = obj("Post", [0, 0.6, 0], [renderer(box_mesh([0.3, 1.2, 0.3]), color="#555555")])
        arm = obj("Moving", [0, 1.1, 0], [_controller(motion)], children=[
            obj("Arm", [1.6, 0, 0], [renderer(box_mesh([3.2, 0.15, 0.15]), color=_colour(color))])])
        parts = [post, arm]
    elif motion == "raft":
        raft = obj("Moving", [0, 0.2, 0], [renderer(box_mesh([2.4, 0.3, 1.6]), color=_colour(color)), _controller(motion)])
        parts = [raft]
    else:
        raise ValueError(f"unknown prop '{motion}' (known: {', '.join(sorted(PROP_MOTIONS))})")
    return obj(name, [x, y, z], children=parts)


@piece("trigger_animation")
def trigger_animation(level, x, member="EnableAnimLevel3", prop="windmill", at=0.0, delay=1.0,
                      color="#C8553D"):
    """A trigger that sets the animation of a prop beside the road going (`at` m after the
    trigger); `delay` for the timed members; a "pair" member gets two props."""
    if member not in ANIMATION_MEMBERS:
        raise ValueError(f"'{member}' is not an animation member (known: {', '.join(sorted(ANIMATION_MEMBERS))})")
    field, kind = ANIMATION_MEMBERS[member]
    name = _name(level, member)
    props = [_animated_prop(level, x + at, f"{name}Prop", prop, color)]
    if kind == "pair":
        props.append(_animated_prop(level, x + at + 5.0, f"{name}Prop2", prop, color))
    moving = [f"{ROOT}/{p['name']}/Moving" for p in props]
    component = {"type": member}
    component[field] = moving if kind == "pair" else moving[0]
    if member in DELAY_FIELDS:
        component[DELAY_FIELDS[member]] = delay
    return [_volume(level, x, name, component)] + props


# --- objects shown, hidden and destroyed ----------------------------------------------------
def _board(level, x, name, text_color, at):
    """A sign board beside the road."""
    y = level.surface(x + at)
    return obj(name, [x + at, y, FAR_SIDE], children=[
        obj("Post", [0, 1.0, 0], [renderer(box_mesh([0.15, 2.0, 0.15]), color="#6B5B45")]),
        obj("Board", [0, 2.2, 0], [renderer(box_mesh([1.8, 1.0, 0.08]), color=_colour(text_color))])])


@piece("trigger_object")
def trigger_object(level, x, member="OnAnObject", at=4.0, color="#F2C14E"):
    """A trigger that shows, hides or destroys a sign board standing `at` m after it (for
    EnableControls the board goes as the controls come back)."""
    if member not in OBJECT_MEMBERS:
        raise ValueError(f"'{member}' is not an object member (known: {', '.join(sorted(OBJECT_MEMBERS))})")
    name = _name(level, member)
    board = _board(level, x, f"{name}Board", color, at)
    component = {"type": member, OBJECT_MEMBERS[member]: f"{ROOT}/{board['name']}"}
    return [_volume(level, x, name, component), board]


@piece("trigger")
def trigger(level, x, member, length=1.0):
    """A trigger across the road with a behaviour that needs no object of its own piece."""
    if member not in PLAIN_MEMBERS:
        raise ValueError(f"'{member}' needs objects: use its own piece (plain members: {', '.join(sorted(PLAIN_MEMBERS))})")
    name = _name(level, member)
    return [_volume(level, x, name, {"type": member}, length=length)]


@piece("fire_stretch")
def fire_stretch(level, x, length=20.0, level33="no"):
    """The bike's fire trail on from here for `length` m (the player's and an opponent's; with
    level33=yes the player's only)."""
    on, off = ("EnableFireeeLevel33", "DisableFireLevel33") if level33 == "yes" else ("EnableFireL4", "DisableFireL4")
    return [_volume(level, x, _name(level, on), {"type": on}),
            _volume(level, x + length, _name(level, off), {"type": off})]


@piece("boats")
def boats(level, x, count=3.0, spacing=6.0, color="#8C5A3C"):
    """Boats moored beside the road; shown on levels 1-20, gone from level 21 on."""
    name = _name(level, "BoatsHiding")
    hulls = []
    for k in range(int(count)):
        bx = k * spacing
        hulls.append(obj(f"Boat{k + 1}", [bx, level.surface(x + bx) - 0.4, FAR_SIDE - 1.0], children=[
            obj("Hull", [0, 0, 0], [renderer(box_mesh([3.0, 0.6, 1.3]), color=_colour(color))]),
            obj("Mast", [0, 1.4, 0], [renderer(box_mesh([0.08, 2.4, 0.08]), color="#E8E2D0")])]))
    group = obj(f"{name}Boats", [x, 0, 0], children=hulls)
    return [obj(name, [x, level.surface(x), 0], [{"type": "BoatsHiding", "boats": f"{ROOT}/{group['name']}"}]), group]


@piece("destroyer")
def destroyer(level, x, after=6.0, color="#E07A5F"):
    """A balloon beside the road that is gone `after` s into the ride (Destroyer)."""
    name = _name(level, "Destroyer")
    y = level.surface(x)
    return [obj(name, [x, y + 4.0, FAR_SIDE], [
        renderer(box_mesh([0.8, 1.0, 0.8]), color=_colour(color)),
        {"type": "Destroyer", "isDestructable": True, "DestroyAfter": after}])]


@piece("spawner")
def spawner(level, x, template, height=0.0):
    """Spawns a copy of the template `template` (content/templates) here when the level starts."""
    name = _name(level, "instanssss")
    return [obj(name, [x, level.surface(x) + height, FAR_SIDE], [{"type": "instanssss", "ionss": f"@{template}"}])]


@piece("lift")
def lift(level, x, rise=4.0, run=0.0, seconds=4.0, arrive="OnHeree", length=8.0):
    """A platform on the road that carries the bike: the bike rides onto it (MakeChild, whose
    volume sits on the platform), the platform climbs `rise` m and moves `run` m along the line in
    `seconds` s, and at the end a second volume on the platform lets the bike go (`arrive`:
    OnHeree keeps it on the platform, UnChild takes it off). The road must be level for `length`
    m from x."""
    if arrive not in ("OnHeree", "UnChild"):
        raise ValueError("arrive is OnHeree or UnChild")
    name = _name(level, "MakeChild")
    y = level.surface(x)
    motion = {"type": "Animator", "enabled": False, "controller": {
        "clips": {"carry": _loop_clip("position", [[0, [x + length / 2, y - 0.15, 0]],
                                                   [seconds, [x + length / 2 + run, y - 0.15 + rise, 0]]],
                                      seconds, loop=False)},
        "layers": [{"name": "Base", "default": "Carry", "states": {"Carry": {"clip": "carry"}}}]}}
    box = trigger_box([1.0, TRIGGER_TOP + 0.2, TRACK_WIDTH], [0, (TRIGGER_TOP - 0.2) / 2 + 0.15, 0])
    board = obj(f"{name}Board", [-length / 2 + 0.8, 0, 0], [box, {"type": "MakeChild", "makeChildOf": f"{ROOT}/{name}"},
                                                           {"type": "EnablEAnimator", "ObjectToAnimate": f"{ROOT}/{name}"}],
                layer="Ignore Raycast")
    # The getting-off volume waits over the whole deck where it arrives: the carried bike, stopped
    # wherever it came to rest on the deck, is lifted into it, the rider's trigger first. Its tag
    # is one the rider's trigger passes over without a crash ("SketchFab"); the behaviour itself
    # tests the tag of what enters, not its own.
    arrival = trigger_box([length, TRIGGER_TOP + 0.2, TRACK_WIDTH], [0, (TRIGGER_TOP - 0.2) / 2, 0])
    off = obj(f"{name}{arrive}", [x + length / 2 + run, y + rise, 0], [arrival, {"type": arrive}],
              tag="SketchFab", layer="Ignore Raycast")
    deck = {"type": "BoxCollider", "size": [length, 0.3, TRACK_WIDTH]}
    body = {"type": "Rigidbody", "isKinematic": True}
    return [obj(name, [x + length / 2, y - 0.15, 0], [
        renderer(box_mesh([length, 0.3, TRACK_WIDTH]), color="#7D8491"), deck, body, motion],
        children=[board]), off]
