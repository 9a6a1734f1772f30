"""The rooms behind the maps' doors: a small library of room templates Map/Room/<Kind>_<n>
(home, shop, store; five of each) and, for a door of a given kind on a map of a given stage,
the rooms it may lead to with their weights.

A room is made at its door's position (the template's origin is the door), so its floor lies
just above the door: the town is hidden while the hero is inside. Children, as the game reads
them: "PlayerInit" (where the hero arrives, 2.5 units above the exit), "OutRoom" (the exit on
the lower wall), "OutNpcComeBack" (the floor, which survivors may not leave), "RefreshPoints"
(room points: 20 supplies, 21 treasure, 22 ambush) and, in the dens, "SpawnBoxes".
"""

from emit import (DOORS, FLOORS, SORT_DECOR, TILE_KINDS, border_kind, box, nav_surface, node,
                  obstacle_node, sprite, tilemap)
from rng import Rng
from town import Obstacle
from walk import WalkGrid

FOLDER = "Map/Room/"
KINDS = ("home", "shop", "store")
SIZE = (14, 10)
RECT = (-SIZE[0] / 2, 1, SIZE[0] / 2, 1 + SIZE[1])  # the floor, in the door's frame
EXIT = (0, RECT[1] + 0.5)
ENTRY = (0, EXIT[1] + 2.5)
# A den's ambush box refills after this many seconds away from the room.
DEN_REFILL = 20

# Per variant: refresh point numbers, spawn points of the ambush box, and the weight by stage.
VARIANTS = {
    1: ([20], 0, lambda s: 4 if s else 0),
    2: ([20, 21], 0, lambda s: 3 if s else 1),
    3: ([20, 22], 0, lambda s: 3 if s >= 5 else 0),
    4: ([21, 22], 1, lambda s: 2 if s >= 8 else 0),
    5: ([20, 21, 22], 2, lambda s: 2 if s >= 12 else 0),
}
SPOTS = {20: (RECT[0] + 4, RECT[1] + 2.5), 21: (RECT[2] - 4, RECT[1] + 7),
         22: ((RECT[0] + RECT[2]) / 2, RECT[1] + 7.5)}
DEN = ((RECT[0] + RECT[2]) / 2, RECT[1] + 6.5, 8, 4)


def name(kind, n):
    return "%s_%d" % (kind.capitalize(), n)


def door_fields(kind, stage):
    """The FreshRoom fields of a door of `kind` on a map of `stage`."""
    return {"RoomList": [FOLDER + name(kind, n) for n in sorted(VARIANTS)],
            "QuanZhong": [VARIANTS[n][2](stage) for n in sorted(VARIANTS)]}


def furniture(kind, n):
    rng = Rng(hash_name(name(kind, n)))
    x0, y0, x1, y1 = RECT
    out = []
    x = x0 + 1
    while x + 3 <= x1 - 1:
        if rng.chance(0.7):
            out.append(Obstacle("shelf", x + 1.5, y1 - 0.6, 3, 1, "crate"))
        x += 4
    if kind == "shop":
        out.append(Obstacle("counter", x1 - 2, y0 + 5, 1, 4, "crate"))
    elif kind == "home":
        out.append(Obstacle("table", x0 + 4, y0 + 5.5, 2.4, 1.4, "bench"))
    else:
        out.append(Obstacle("crate", x0 + 2, y0 + 6.5, 1.2, 1.2, "crate"))
        out.append(Obstacle("crate", x1 - 2.5, y0 + 4, 1.2, 1.2, "crate"))
    return out


def hash_name(text):
    h = 1469598103934665603
    for ch in text.encode("utf-8"):
        h = ((h ^ ch) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def refresh_point(pics, rid, x, y):
    return node("RefreshPoint_%d" % rid, (x, y), layer="Trigger", components=[
        sprite(pics, "marker_refresh", 0.8, 0.8, order=2, layer=SORT_DECOR), box(3, 3, True),
        {"type": "DaoJuFresh", "fields": {"ID": rid, "IsRoom": True}}])


def spawn_box(pics, points):
    cx, cy, w, h = DEN
    pts = [(cx - 2.5, cy), (cx + 2.5, cy)][:points]
    kids = [node("SpawnPoint_%d" % (i + 1), (px - cx, py - cy), components=[
        sprite(pics, "marker_spawn", 0.7, 0.7, order=2, layer=SORT_DECOR)]) for i, (px, py) in enumerate(pts)]
    return node("SpawnBox_1", (cx, cy), layer="Trigger", components=[
        box(w, h, True), {"type": "ZombieInitBox", "fields": {
            "RefreshTime": 1, "RefreshAllTime": DEN_REFILL, "IsRoom": True}}], children=kids)


def room(pics, kind, n):
    ids, den, _ = VARIANTS[n]
    x0, y0, x1, y1 = RECT
    w, h = int(x1 - x0), int(y1 - y0)
    idx = {k: i for i, k in enumerate(TILE_KINDS)}
    cells = [idx[border_kind(x, y, w, h) or FLOORS[kind]] for y in range(-1, h + 1)
             for x in range(-1, w + 1)]
    walls = [node("Wall_S", ((x0 + x1) / 2, y0 - 0.5), layer="Wall", components=[box(w + 2, 1)]),
             node("Wall_N", ((x0 + x1) / 2, y1 + 0.5), layer="Wall", components=[box(w + 2, 1)]),
             node("Wall_W", (x0 - 0.5, (y0 + y1) / 2), layer="Wall", components=[box(1, h)]),
             node("Wall_E", (x1 + 0.5, (y0 + y1) / 2), layer="Wall", components=[box(1, h)])]
    stuff = furniture(kind, n)
    counts = {}
    for ob in stuff:
        counts[ob.kind] = counts.get(ob.kind, 0) + 1
        walls.append(obstacle_node(pics, "%s_%d" % (ob.kind.capitalize(), counts[ob.kind]), ob))
    kids = [node("Floor", (x0, y0), components=[tilemap(pics, -1, -1, w + 2, h + 2, cells)]),
            node("Walls", (0, 0), layer="Wall", children=walls),
            node("PlayerInit", ENTRY),
            node("OutRoom", EXIT, layer="Trigger", components=[
                sprite(pics, DOORS[kind], 2, 0.48, order=1, layer=SORT_DECOR), box(2, 0.8, True),
                {"type": "OutRoom", "fields": {}}]),
            node("OutNpcComeBack", ((x0 + x1) / 2, (y0 + y1) / 2), layer="Trigger", components=[
                box(w, h, True), {"type": "OutNpcComeBack", "fields": {}}]),
            node("RefreshPoints", (0, 0), children=[refresh_point(pics, rid, *SPOTS[rid]) for rid in ids])]
    if den:
        kids.append(node("SpawnBoxes", (0, 0), children=[spawn_box(pics, den)]))
    root = node(name(kind, n), (0, 0), components=[nav_surface(FOLDER + name(kind, n), RECT, stuff)],
                children=kids)
    return {"version": 1, "root": root}


def check():
    """Problems of the room layouts (empty when fine): every point and the exit reachable."""
    errs = []
    for kind in KINDS:
        for n, (ids, den, _) in sorted(VARIANTS.items()):
            g = WalkGrid(*RECT, furniture(kind, n))
            reach = g.flood(*ENTRY)
            for rid in ids:
                if g.cell(*SPOTS[rid]) not in reach:
                    errs.append("%s: refresh point %d cannot be reached" % (name(kind, n), rid))
            if g.cell(EXIT[0], EXIT[1] + 0.5) not in reach:
                errs.append("%s: the exit cannot be reached" % name(kind, n))
            if den:
                cx, cy, _, _ = DEN
                for px in (cx - 2.5, cx + 2.5)[:den]:
                    if g.cell(px, cy) not in reach:
                        errs.append("%s: a spawn point cannot be reached" % name(kind, n))
    return errs


def templates(pics):
    return {FOLDER + name(kind, n): room(pics, kind, n) for kind in KINDS for n in sorted(VARIANTS)}
