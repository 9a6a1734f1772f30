"""Turns a laid-out town into an object template (JSON), as the engine reads it."""

import os
import sys

from town import RING
from walk import AGENT

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "common"))

from assets import node_head  # noqa: E402
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "resources"))
SPRITE_DIR = "Sprite/Map/"

# Draw order: ground first, then everything standing on it, lamp light above the figures.
SORT_GROUND = -20
SORT_DECOR = -10
SORT_SOLID = 0
SORT_LIGHT = 20

# Ground tile kinds, in palette order, and their pictures.
TILES = [
    ("road", "ground_asphalt"), ("road_crack", "ground_asphalt_crack"),
    ("road_line_h", "ground_asphalt_line_h"), ("road_line_v", "ground_asphalt_line_v"),
    ("crosswalk_v", "ground_asphalt_crosswalk"), ("sidewalk", "ground_sidewalk"),
    ("curb", "ground_curb_h"), ("yard", "ground_grass"), ("grass", "ground_grass"),
    ("path", "ground_dirt"), ("plaza", "ground_floor_tile"), ("lot", "ground_asphalt"),
    ("water", "ground_water"), ("wall_h", "wall_h"), ("wall_v", "wall_v"),
    ("wall_corner", "wall_corner"), ("floor_wood", "ground_floor_wood"),
    ("floor_tile", "ground_floor_tile"),
]
TILE_KINDS = [k for k, _ in TILES]
LAMP_GLOW = "UITexture/Common/lamp_glow"
DOORS = {"home": "door_wood", "shop": "door_shop", "store": "door_metal"}
FLOORS = {"home": "floor_wood", "shop": "floor_tile", "store": "floor_tile"}


class Pictures:
    """Resolves picture names against the drawn art; records what is missing (left empty)."""

    def __init__(self):
        self.missing = set()
        self.cache = {}

    def get(self, name):
        if name is None:
            return None
        if name not in self.cache:
            res = name if "/" in name else SPRITE_DIR + name
            base = os.path.join(ASSETS, res)
            found = os.path.exists(base + ".svg") or os.path.exists(base + ".png")
            if not found:
                self.missing.add(name)
            self.cache[name] = res if found else None
        return self.cache[name]


def r2(v):
    v = round(float(v), 2)
    return int(v) if v == int(v) else v


def node(name, pos=None, layer=None, tag=None, active=True, rot=0, components=(), children=()):
    n = node_head(name, tag, layer, active)
    if pos is not None or rot:
        t = {"position": [r2(pos[0]), r2(pos[1]), 0] if pos else [0, 0, 0]}
        if rot:
            t["rotation"] = [0, 0, rot]
        n["transform"] = t
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def sprite(pics, name, w, h, order=SORT_SOLID, layer=0, color=None, light=False):
    f = {"sprite": pics.get(name), "size": [r2(w), r2(h)], "sortingLayer": layer,
         "sortingOrder": order}
    if color:
        f["color"] = color
    if light:
        # Added to the night's light where it falls, so it lights the street under it.
        f["isLight"] = True
    return {"type": "SpriteRenderer", "fields": f}


def box(w, h, trigger=False):
    return {"type": "BoxCollider2D", "fields": {"size": [r2(w), r2(h)], "isTrigger": trigger}}


def zombie_init_box(stage, room, every=1):
    """The spawn box's filling: a zombie every `every` seconds; a new run after 30 s less one
    per stage of presence (a room: of absence)."""
    return {"type": "ZombieInitBox", "fields": {"RefreshTime": every, "RefreshAllTime": 30 - stage,
                                                "IsRoom": room}}


def tilemap(pics, x0, y0, w, h, cells, order=SORT_GROUND):
    palette = [pics.get(pic) for _, pic in TILES]
    return {"type": "Tilemap", "fields": {
        "sortingLayer": order, "sortingOrder": 0, "cellSize": [1, 1], "palette": palette,
        "origin": [x0, y0], "width": w, "height": h, "cells": cells}}


def poly(rect):
    x0, y0, x1, y1 = (r2(v) for v in rect)
    return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]


def nav_surface(key, area, obstacles):
    return {"type": "NavMeshSurface", "fields": {
        "key": key, "walkable": [poly(area)], "obstacles": [poly(o.rect()) for o in obstacles],
        "agentRadius": AGENT}}


def border_kind(x, y, w, h):
    """The wall tile of the ring of cells round a w x h area, or None inside it."""
    side = x < 0 or x >= w
    cap = y < 0 or y >= h
    if side and cap:
        return "wall_corner"
    if side:
        return "wall_v"
    if cap:
        return "wall_h"
    return None


def barricade_pieces(pics, ob):
    """A barricade is a heap of junk (crates and barrels) or a row of sandbags, one picture per
    piece along it; the one collider holds the whole line."""
    along_x = ob.w >= ob.h
    length = max(ob.w, ob.h)
    n = max(2, int(round(length / 1.0)))
    pieces = []
    for k in range(n):
        t = -length / 2 + (k + 0.5) * length / n
        pos = (t, 0) if along_x else (0, t)
        if ob.sprite == "sandbags":
            comp = sprite(pics, "sandbags", length / n + 0.1, 0.7)
        else:
            pic = ("crate", "barrel", "crate", "road_cone")[(k * 7 + int(ob.cx * 10)) % 4]
            comp = sprite(pics, pic, 0.95, 0.95)
        pieces.append(node("Piece_%d" % (k + 1), pos, components=[comp]))
    return pieces


def obstacle_node(pics, name, ob, layer="Wall"):
    w, h = ob.w, ob.h
    comps = [box(w, h)]
    if ob.kind == "barricade":
        return node(name, (ob.cx, ob.cy), layer=layer, rot=90 if ob.turned else 0,
                    components=comps, children=barricade_pieces(pics, ob))
    if ob.sprite:
        sw, sh = w, h
        if ob.kind == "tree":
            sw = sh = 1.8  # the crown spreads beyond the trunk
        comps.insert(0, sprite(pics, ob.sprite, sw, sh))
    return node(name, (ob.cx, ob.cy), layer=layer, rot=90 if ob.turned else 0, components=comps)


class Emitter:
    def __init__(self, town, pics):
        self.t, self.pics = town, pics

    def ground(self):
        t = self.t
        idx = {k: i for i, k in enumerate(TILE_KINDS)}
        kinds = self.ground_kinds()
        W, H = t.W + 2, t.H + 2
        cells = []
        for y in range(-1, t.H + 1):
            for x in range(-1, t.W + 1):
                cells.append(idx[border_kind(x, y, t.W, t.H) or kinds[y][x]])
        return node("Ground", (0, 0), components=[tilemap(self.pics, -1, -1, W, H, cells)])

    def ground_kinds(self):
        """Road markings: a centre line along each street, zebra stripes before crossings."""
        t = self.t
        kinds = [row[:] for row in t.tiles]
        vs = [(0, RING)] + t.vstreets + [(t.W - RING, t.W)]
        hs = [(0, RING)] + t.hstreets + [(t.TH - RING, t.TH)]
        in_v = [False] * t.W
        in_h = [False] * t.H
        for a, b in vs:
            for x in range(a, b):
                in_v[x] = True
        for a, b in hs:
            for y in range(a, min(b, t.H)):
                in_h[y] = True
        for a, b in hs[1:-1]:
            if b - a >= 4:
                mid = (a + b) // 2
                for x in range(t.W):
                    if kinds[mid][x] == "road" and not in_v[x]:
                        kinds[mid][x] = "road_line_h"
        for a, b in vs[1:-1]:
            if b - a >= 4:
                mid = (a + b) // 2
                for y in range(t.TH):
                    if kinds[y][mid] == "road" and not in_h[y]:
                        kinds[y][mid] = "road_line_v"
        # a crack here and there, and the kerb where a pavement meets the street below
        for y in range(t.TH):
            for x in range(t.W):
                if kinds[y][x] == "road" and (x * 7919 + y * 104729 + t.p["seed"]) % 23 == 0:
                    kinds[y][x] = "road_crack"
                if kinds[y][x] == "sidewalk" and y > 0 and t.tiles[y - 1][x] == "road":
                    kinds[y][x] = "curb"
        # zebra crossings on the side streets just outside each interior crossing
        for a, b in vs[1:-1]:
            for ha, hb in hs:
                for y in (ha - 1, hb):
                    if 0 <= y < t.TH:
                        for x in range(a, b):
                            if kinds[y][x] in ("road", "road_crack"):
                                kinds[y][x] = "crosswalk_v"
        return kinds

    def obstacles(self):
        t = self.t
        groups = {}
        names = {"building": "Building", "landmark": "Landmark", "tree": "Tree", "car": "Car",
                 "container": "Container", "fountain": "Fountain", "planter": "Planter",
                 "barricade": "Barricade", "median": "Median", "water": "Water"}
        folder = {"building": "Buildings", "landmark": "Buildings", "tree": "Trees",
                  "car": "Vehicles", "container": "Vehicles", "fountain": "Props",
                  "planter": "Props", "barricade": "Barricades", "median": "Barricades",
                  "water": "Border"}
        counts = {}
        lots = {id(b) for b in t.lots()}
        for ob in t.obstacles:
            if id(ob) in lots:
                continue
            counts[ob.kind] = counts.get(ob.kind, 0) + 1
            name = "%s_%d" % (names[ob.kind], counts[ob.kind])
            groups.setdefault(folder[ob.kind], []).append(obstacle_node(self.pics, name, ob))
        border = groups.setdefault("Border", [])
        W, H = t.W, t.H
        for name, cx, cy, w, h in (("Wall_S", W / 2, -0.5, W + 2, 1),
                                   ("Wall_N", W / 2, H + 0.5, W + 2, 1),
                                   ("Wall_W", -0.5, H / 2, 1, H), ("Wall_E", W + 0.5, H / 2, 1, H)):
            border.insert(0, node(name, (cx, cy), layer="Wall", components=[box(w, h)]))
        children = []
        for key in ("Border", "Buildings", "Trees", "Vehicles", "Props", "Barricades"):
            if key in groups:
                children.append(node(key, (0, 0), layer="Wall", children=groups[key]))
        children.append(self.house_lots())
        children.append(self.lamps())
        return node("ZhangAiWu", (0, 0), layer="Wall", children=children)

    def house_lots(self):
        """Lots whose house is chosen by weight when the map is made (FreshFangZi); the marker
        shows the lot while the map is laid out."""
        import houses
        kids = []
        for k, b in enumerate(self.t.lots()):
            kids.append(node("FangZi_%d" % (k + 1), (b.cx, b.cy), layer="Wall", components=[
                sprite(self.pics, "marker_lot", b.w, b.h, order=2, layer=SORT_DECOR),
                {"type": "FreshFangZi", "fields": houses.lot_fields(self.t.stage, b.w, b.h)}]))
        return node("FangZi", (0, 0), layer="Wall", children=kids)

    def lamps(self):
        groups = []
        for name, pts in self.t.lamp_groups:
            lamps = []
            for k, (x, y) in enumerate(pts):
                lamps.append(node("Lamp_%d" % (k + 1), (x, y), active=False, components=[
                    sprite(self.pics, LAMP_GLOW, 5, 5, order=0, layer=SORT_LIGHT,
                           color=[1, 1, 1, 0.9], light=True)]))
            groups.append(node(name, (0, 0), children=lamps))
        return node("dengguang", (0, 0), children=groups)

    def decor(self):
        kids = []
        counts = {}
        for name, pts in self.t.lamp_groups:
            for x, y in pts:
                counts["LampPost"] = counts.get("LampPost", 0) + 1
                kids.append(node("LampPost_%d" % counts["LampPost"], (x, y), components=[
                    sprite(self.pics, "street_lamp", 0.5, 0.5, order=1, layer=SORT_DECOR)]))
        for kind, x, y, w, h, spr, turned in self.t.decor:
            label = "".join(w.capitalize() for w in kind.split("_"))
            counts[label] = counts.get(label, 0) + 1
            kids.append(node("%s_%d" % (label, counts[label]), (x, y), rot=90 if turned else 0,
                             components=[sprite(self.pics, spr, w, h, order=0,
                                                layer=SORT_DECOR)]))
        return node("Decor", (0, 0), children=kids)

    def refresh_point(self, rid, x, y, size):
        # the hero must stand inside to make a map point refresh: a size x size area
        # its marker picture only shows where it is while the map is laid out
        return node("RefreshPoint_%d" % rid, (x, y), layer="Trigger", components=[
            sprite(self.pics, "marker_refresh", 0.8, 0.8, order=2, layer=SORT_DECOR),
            box(size, size, True), {"type": "DaoJuFresh", "fields": {"ID": rid, "IsRoom": False}}])

    def refresh_points(self):
        return node("RefreshPoints", (0, 0),
                    children=[self.refresh_point(*r) for r in self.t.refresh])

    def spawn_box(self, k, b, room=False):
        cx, cy, w, h, pts = b[:5]
        every = b[5] if len(b) > 5 else 1
        points = [node("SpawnPoint_%d" % (i + 1), (px - cx, py - cy), components=[
            sprite(self.pics, "marker_spawn", 0.7, 0.7, order=2, layer=SORT_DECOR)])
            for i, (px, py) in enumerate(pts)]
        return node("SpawnBox_%d" % k, (cx, cy), layer="Trigger", components=[
            box(w, h, True), zombie_init_box(self.t.stage, room, every)], children=points)

    def spawn_boxes(self):
        return node("SpawnBoxes", (0, 0), children=[self.spawn_box(k + 1, b) for k, b in
                                                    enumerate(self.t.spawn_boxes)])

    def room(self, room):
        """A door on the pavement with its picture on the front wall: a click on it, or the hero
        walking into it, enters a room of the library chosen by weight (FreshRoom)."""
        import rooms
        picture = node("Picture", (0, 0.75), components=[
            sprite(self.pics, DOORS[room.kind], 1.4, 0.34, order=1)])
        return node("Door_%d" % room.index, room.door, layer="Trigger", components=[
            box(1.6, 1.2, True), {"type": "FreshRoom", "fields": rooms.door_fields(room.kind, self.t.stage)}],
            children=[picture])

    def rooms(self):
        return node("Rooms", (0, 0), children=[self.room(r) for r in self.t.rooms])

    def end_point(self):
        return node("EndPoint", self.t.end, layer="Trigger", components=[
            sprite(self.pics, "end_point", 2.6, 2.6, order=0, layer=SORT_DECOR),
            box(3, 3, True), {"type": "PlayerEndPoint", "fields": {}}])

    def template(self):
        t = self.t
        nav = nav_surface(t.name, (0, 0, t.W, t.TH), t.obstacles)
        root = node(t.name, (0, 0), components=[nav], children=[
            self.ground(), self.decor(), self.obstacles(), self.refresh_points(),
            self.spawn_boxes(), self.rooms(), self.end_point(),
            node("PlayerInitPoint", t.start), node("PlayerEndPoint", t.end)])
        return {"version": 1, "root": root}
