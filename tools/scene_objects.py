"""Small builders of scene-file objects shared by the level tools and the set-piece builders
(course_pieces.py): named objects, mesh renderers, boxes, trigger boxes, the track's collider and
mesh. Every position is rounded to millimetres so the written files stay stable."""

# The riding track's width across z; the bike rides in the z = 0 plane.
TRACK_WIDTH = 6.0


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
