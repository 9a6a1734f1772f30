"""Lays out one town: streets, blocks, buildings, props, lamps, rooms and the map points.

Everything is in world units with the town's lower-left corner at (0, 0); the border walls
stand just outside [0, width] x [0, height]. The rooms behind the doors are templates of their
own (rooms.py).
"""

from params import THEMES
from rng import Rng
from walk import AGENT, WalkGrid, path_length

RING = 4  # width of the road round the town
STREET = 4  # width of an ordinary street
SIDEWALK = 1  # pavement round every block
# The end pointer shows the straight line to the end; the walk there may be at most this much
# longer, so no blockade hides a long way round.
MAX_DETOUR = 1.5
GUARD_EVERY = 2  # seconds between two guards of a barricade's gap
ROUTE_MONEY_AREA = 9  # the money on the way shows this far ahead (the side of its area)
ROUTE_AMBUSH_AREA = 7
WAY_POINT_GAP = 1.6  # units between two spawn points of a box on the way, a second of feed


class Obstacle:
    """A solid box: centre, full size and a quarter-turn flag (turned: size is swapped)."""

    def __init__(self, kind, cx, cy, w, h, sprite=None, turned=False):
        self.kind, self.cx, self.cy, self.w, self.h = kind, cx, cy, w, h
        self.sprite, self.turned = sprite, turned

    def extent(self):
        return (self.h, self.w) if self.turned else (self.w, self.h)

    def rect(self):
        ew, eh = self.extent()
        return (self.cx - ew / 2, self.cy - eh / 2, self.cx + ew / 2, self.cy + eh / 2)


class Room:
    """A building's door on the pavement in front of its lower front. The room behind it is a
    template of the room library (rooms.py) chosen when the game first runs the door; `kind`
    (home, shop or store) picks the door's picture and the rooms it may lead to."""

    def __init__(self, index, door, building):
        self.index, self.door, self.building = index, door, building
        self.kind = None


def overlaps(a, b, pad=0.0):
    return a[0] - pad < b[2] and b[0] - pad < a[2] and a[1] - pad < b[3] and b[1] - pad < a[3]


def dist(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5


def dist_to_line(p, points):
    """The distance from p to the polyline through points."""
    best = dist(p, points[0])
    for a, b in zip(points, points[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / max(dx * dx + dy * dy, 1e-9)
        t = min(1.0, max(0.0, t))
        best = min(best, dist(p, (a[0] + dx * t, a[1] + dy * t)))
    return best


def between(x, a, b):
    return min(a, b) <= x <= max(a, b)


def split_axis(lo, hi, target, widths, rng, min_block=7):
    """Blocks along one axis between lo and hi, separated by streets of the given widths
    (as many as fit). Returns (blocks, streets) as lists of (start, end)."""
    span = hi - lo
    n = max(1, int(round((span + STREET) / (target + STREET))))
    n = min(n, len(widths) + 1)
    street_ws = widths[: n - 1]
    room = span - sum(street_ws)
    sizes = [room // n] * n
    for i in range(room - sum(sizes)):
        sizes[i % n] += 1
    for i in range(n - 1):  # jitter neighbours, keeping the sum
        d = rng.randint(-2, 2)
        if sizes[i] + d >= min_block and sizes[i + 1] - d >= min_block:
            sizes[i] += d
            sizes[i + 1] -= d
    blocks, streets, at = [], [], lo
    for i, s in enumerate(sizes):
        blocks.append((at, at + s))
        at += s
        if i < n - 1:
            streets.append((at, at + street_ws[i]))
            at += street_ws[i]
    return blocks, streets


class Town:
    def __init__(self, p):
        self.p = p
        self.name = p["name"]
        self.W, self.H = p["size"]
        self.theme = THEMES[p["theme"]]
        self.stage = p["stage"]
        self.rng = Rng(p["seed"])
        self.water = self.theme["water"]
        self.TH = self.H - self.water  # top of the streets
        self.tiles = [["road"] * self.W for _ in range(self.H)]
        self.obstacles = []
        self.decor = []  # (kind, x, y, w, h, sprite, turned)
        self.lamp_groups = []  # (name, [(x, y)])
        self.refresh = []  # (id, x, y, trigger size)
        self.spawn_boxes = []  # (cx, cy, w, h, [(x, y)], seconds between two zombies)
        self.rooms = []
        self.blocks = []  # dicts: rect, kind, buildings
        self.segments = []  # street segments between crossings: dicts
        self.removed_segments = set()
        self.start = self.end = None
        self.route = []
        self.first_way = []
        self.gaps = []
        self.guards = 0
        self.way_boxes = 0  # spawn boxes lying along the way (after the guards)
        self.log = []

    # ---- layout -------------------------------------------------------------------------

    def build(self):
        self.lay_streets()
        self.fill_blocks()
        self.choose_start_end()
        # the way across before cars and barricades: doors go on the houses along it
        self.first_way = self.walk_grid().taut_path(self.start, self.end)
        self.place_rooms()
        self.place_street_cars()
        self.place_lamps()
        self.place_barricades()
        self.place_decor()
        self.grid = self.walk_grid()
        self.reach = self.grid.flood(*self.start)
        self.route = self.grid.taut_path(self.start, self.end)
        self.place_guards()
        self.place_spawn_boxes()
        self.place_refresh_points()
        self.furnish_rooms()
        return self

    def lots(self):
        """The building lots: house-block buildings of the houses' footprints that carry no
        door. Each becomes a house chosen when the map is made (houses.py)."""
        from houses import is_lot_size
        doors = {id(r.building) for r in self.rooms}
        return [b for blk in self.blocks if blk["kind"] == "houses" for b in blk["buildings"]
                if id(b) not in doors and is_lot_size(b.w, b.h)]

    def lay_streets(self):
        rng, th = self.rng, self.theme
        bw, bh = th["block"]
        main_v = 6 if self.W >= 70 else 5
        main_h = 8 if th["median"] else (6 if self.TH >= 48 else 5)
        vw = [STREET] * 12
        hw = [STREET] * 12
        self.xblocks, self.vstreets = split_axis(RING, self.W - RING, bw, vw, rng)
        self.yblocks, self.hstreets = split_axis(RING, self.TH - RING, bh, hw, rng)
        # widen one street per axis into an avenue, taking the room from its neighbours
        if self.vstreets:
            self.widen("v", rng.randint(0, len(self.vstreets) - 1), main_v)
        if self.hstreets:
            self.widen("h", (len(self.hstreets) - 1) // 2, main_h)
        self.main_h = (len(self.hstreets) - 1) // 2 if self.hstreets else None
        for y in range(self.TH, self.H):
            for x in range(self.W):
                self.tiles[y][x] = "water"
        if self.water:
            self.obstacles.append(Obstacle("water", self.W / 2, self.TH + self.water / 2 + 0.5,
                                           self.W, self.water + 1))

    def widen(self, axis, i, width):
        streets = self.vstreets if axis == "v" else self.hstreets
        blocks = self.xblocks if axis == "v" else self.yblocks
        a, b = streets[i]
        extra = width - (b - a)
        left, right = extra // 2, extra - extra // 2
        if blocks[i][1] - blocks[i][0] - left < 7 or blocks[i + 1][1] - blocks[i + 1][0] - right < 7:
            return
        blocks[i] = (blocks[i][0], blocks[i][1] - left)
        blocks[i + 1] = (blocks[i + 1][0] + right, blocks[i + 1][1])
        streets[i] = (a - left, b + right)

    def set_tiles(self, rect, kind):
        x0, y0, x1, y1 = (int(round(v)) for v in rect)
        for y in range(max(0, y0), min(self.H, y1)):
            for x in range(max(0, x0), min(self.W, x1)):
                self.tiles[y][x] = kind

    def fill_blocks(self):
        rng, th = self.rng, self.theme
        cells = {}
        for i, (xa, xb) in enumerate(self.xblocks):
            for j, (ya, yb) in enumerate(self.yblocks):
                cells[(i, j)] = (xa, ya, xb, yb)
        landmark = None
        nx, ny = len(self.xblocks), len(self.yblocks)
        if th["landmark"] and nx >= 3:
            i = rng.randint(1, nx - 2) if nx >= 4 else 1
            j = rng.randint(0, ny - 1)
            if i + 1 < nx:
                a, b = cells.pop((i, j)), cells.pop((i + 1, j))
                landmark = (a[0], a[1], b[2], b[3])
                self.removed_segments.add(("v", i, j))
        self.plan_lines({i, i + 1} if landmark else set())
        line_x = dict(self.lines)
        kinds = ["houses", "park", "plaza", "parking"]
        mix = list(zip(kinds, th["mix"]))
        order = sorted(cells)
        for key in order:
            rect = cells[key]
            kind = rng.weighted(mix)
            if key[0] in line_x:
                kind = "houses"
            if self.main_h is not None and key[1] == self.main_h + 1:
                kind = "houses"  # the fronts along the way have doors to go in by
            w, h = rect[2] - rect[0], rect[3] - rect[1]
            if kind == "plaza" and (w < 9 or h < 8):
                kind = "houses"
            self.blocks.append(dict(rect=rect, kind=kind, key=key, buildings=[],
                                    line=line_x.get(key[0])))
        if landmark:
            self.blocks.append(dict(rect=landmark, kind="landmark", key=None, buildings=[],
                                    line=None))
        for blk in self.blocks:
            getattr(self, "fill_" + blk["kind"])(blk)

    def roof(self, wide=False):
        roofs = ["roof_red", "roof_blue", "roof_green", "roof_grey", "roof_brown", "roof_purple"]
        if wide:
            roofs += ["roof_flat_grey", "roof_flat_blue", "roof_flat_brown"]
        return self.rng.choice(roofs)

    def fill_houses(self, blk):
        rng, density = self.rng, self.p["density"]
        x0, y0, x1, y1 = blk["rect"]
        self.set_tiles(blk["rect"], "sidewalk")
        ix0, iy0, ix1, iy1 = x0 + SIDEWALK, y0 + SIDEWALK, x1 - SIDEWALK, y1 - SIDEWALK
        ih = iy1 - iy0
        rows = [(iy0, iy1, "bottom")] if ih < 8 else [(iy0, iy0 + ih // 2, "bottom"),
                                                        (iy0 + ih // 2, iy1, "top")]
        for ra, rb, side in rows:
            self.set_tiles((ix0, ra, ix1, rb), "yard")
            x = ix0
            while x < ix1:
                w = rng.randint(3, 7)
                if ix1 - (x + w) < 3:
                    w = ix1 - x
                on_line = blk["line"] is not None and x <= blk["line"] <= x + w
                if rng.chance(density) or w >= 8 or on_line:
                    depth = rb - ra
                    # set the front back a little now and then so the street is not a flat wall
                    inset = 1 if depth >= 5 and rng.chance(0.3) and not on_line else 0
                    fa, fb = (ra + inset, rb) if side == "bottom" else (ra, rb - inset)
                    ob = Obstacle("building", x + w / 2, (fa + fb) / 2, w, fb - fa,
                                  self.roof(w >= 6))
                    ob.side = side
                    self.obstacles.append(ob)
                    blk["buildings"].append(ob)
                    self.set_tiles((x, fa, x + w, fb), "sidewalk")
                else:
                    self.yard_props(x, ra, x + w, rb)
                x += w

    def yard_props(self, x0, y0, x1, y1):
        if (x1 - x0) >= 3 and (y1 - y0) >= 3 and self.rng.chance(0.5):
            self.tree(x0 + (x1 - x0) / 2, y0 + (y1 - y0) / 2)

    def tree(self, x, y):
        kind = "tree_pine" if self.rng.chance(0.3) else "tree"
        self.obstacles.append(Obstacle("tree", x, y, 0.8, 0.8, kind))

    def fill_park(self, blk):
        rng = self.rng
        x0, y0, x1, y1 = blk["rect"]
        self.set_tiles(blk["rect"], "sidewalk")
        self.set_tiles((x0 + 1, y0 + 1, x1 - 1, y1 - 1), "grass")
        mx, my = (x0 + x1) // 2, (y0 + y1) // 2
        self.set_tiles((mx - 1, y0 + 1, mx + 1, y1 - 1), "path")
        self.set_tiles((x0 + 1, my - 1, x1 - 1, my + 1), "path")
        trees = []
        for y in range(y0 + 2, y1 - 1):
            for x in range(x0 + 2, x1 - 1):
                if abs(x + 0.5 - mx) < 2.5 or abs(y + 0.5 - my) < 2.5:
                    continue
                if rng.chance(0.14) and all(dist((x, y), t) >= 2.5 for t in trees):
                    trees.append((x, y))
                    self.tree(x + 0.5, y + 0.5)
        if x1 - x0 >= 10 and y1 - y0 >= 9:
            self.decor.append(("bench", mx - 2.5, my + 2.2, 1.6, 0.6, "bench", False))
            self.decor.append(("bench", mx + 2.5, my - 2.2, 1.6, 0.6, "bench", False))

    def fill_plaza(self, blk):
        x0, y0, x1, y1 = blk["rect"]
        self.set_tiles(blk["rect"], "sidewalk")
        self.set_tiles((x0 + 1, y0 + 1, x1 - 1, y1 - 1), "plaza")
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.obstacles.append(Obstacle("planter", cx, cy, 3, 3, "bush"))
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            px, py = cx + dx * ((x1 - x0) / 2 - 2), cy + dy * ((y1 - y0) / 2 - 2)
            self.obstacles.append(Obstacle("planter", px, py, 1, 1, "bush"))

    def fill_parking(self, blk):
        rng = self.rng
        x0, y0, x1, y1 = blk["rect"]
        self.set_tiles(blk["rect"], "sidewalk")
        self.set_tiles((x0 + 1, y0 + 1, x1 - 1, y1 - 1), "lot")
        crates = self.p["theme"] in ("port", "industrial", "military")
        # a row of stalls along the top and the bottom edge, the aisle between stays open
        for row_y in (y0 + 1 + 1.3, y1 - 1 - 1.3):
            x = x0 + 2.0
            while x + 1.2 <= x1 - 1.5:
                if rng.chance(0.55):
                    if crates:
                        # a dumpster lies across the stall: its picture is drawn lying
                        self.obstacles.append(Obstacle("container", x + 0.6, row_y, 2.4, 1.2,
                                                       "dumpster", turned=True))
                    else:
                        self.obstacles.append(Obstacle("car", x + 0.6, row_y, 1.2, 2.4,
                                                       self.car()))
                x += 1.8

    def car(self):
        return self.rng.choice(["car_red", "car_blue", "car_white", "car_wreck", "car_yellow"])

    def fill_landmark(self, blk):
        x0, y0, x1, y1 = blk["rect"]
        self.set_tiles(blk["rect"], "plaza")
        # the building with a forecourt towards the street below
        bx0, by0, bx1, by1 = x0 + 2, y0 + 4, x1 - 2, y1 - 1
        if by1 - by0 < 4:
            by0 = y0 + 2
        roof = {"school": "roof_flat_brown", "hospital": "roof_flat_blue",
                "police": "roof_flat_blue", "townhall": "roof_flat_brown"}.get(
                    self.theme["landmark"], "roof_flat_grey")
        ob = Obstacle("landmark", (bx0 + bx1) / 2, (by0 + by1) / 2, bx1 - bx0, by1 - by0, roof)
        ob.side = "bottom"
        self.obstacles.append(ob)
        blk["buildings"].append(ob)
        for px in (x0 + 1.5, x1 - 1.5):
            self.obstacles.append(Obstacle("planter", px, y0 + 1.5, 1, 1, "bush"))

    # ---- points -----------------------------------------------------------------------------

    def street_centres(self, axis):
        if axis == "h":
            return [RING / 2] + [(a + b) / 2 for a, b in self.hstreets] + [self.TH - RING / 2]
        return [RING / 2] + [(a + b) / 2 for a, b in self.vstreets] + [self.W - RING / 2]

    def choose_start_end(self):
        """Start and end lie at the two ends of the avenue, the one wide street across the
        town: the end pointer points down it, and the way is that road, through the gaps of
        the barricade lines across it."""
        if self.main_h is not None:
            a, b = self.hstreets[self.main_h]
            y = (a + b) / 2
            if self.theme["median"]:
                y -= 2  # the lane below the highway's median
        else:
            y = RING / 2
        self.start = (1.5, y)
        self.end = (self.W - 1.5, y)

    def near_points(self, p, radius):
        keep = [self.start, self.end] + [r.door for r in self.rooms]
        keep += [(r.door[0], r.door[1] - 3) for r in self.rooms]
        return any(dist(p, k) < radius for k in keep)

    def touches_points(self, rect, pad):
        keep = [self.start, self.end] + [r.door for r in self.rooms]
        keep += [(r.door[0], r.door[1] - 3) for r in self.rooms]
        return any(overlaps(rect, (k[0], k[1], k[0], k[1]), pad) for k in keep)

    def place_rooms(self):
        rng = self.rng
        cands = []
        for blk in self.blocks:
            for b in blk["buildings"]:
                x0, y0, x1, y1 = b.rect()
                if getattr(b, "side", "") != "bottom" or x1 - x0 < 4:
                    continue
                # the door faces the street below; the way out is three units below the door
                cands.append(b)
        rng.shuffle(cands)
        # only houses beside the way across (the landmark first): a door whose way out lies
        # on another street would lead a visitor off the way and past what lies on it
        way = self.first_way or [self.start]

        def beside(b):
            x0, y0, x1, y1 = b.rect()
            return dist_to_line(((x0 + x1) / 2, y0 - 3.6), way) < 2.5

        cands = [b for b in cands if beside(b)]
        cands.sort(key=lambda b: 0 if b.kind == "landmark" else 1)
        grid = self.walk_grid()
        for b in cands:
            if len(self.rooms) >= self.p["rooms"]:
                break
            x0, y0, x1, y1 = b.rect()
            door = (round((x0 + x1) / 2, 2), y0 - 0.6)
            if any(dist(door, r.door) < 12 for r in self.rooms):
                continue
            if not (grid.is_free(*door) and grid.clearance_ok(door[0], door[1] - 3, 0.5)):
                continue
            if any(-4 < door[0] - lx < 6 for _, lx in self.lines):
                continue  # clear of the barricade and the guards at its gaps
            if dist(door, self.start) < 8 or dist(door, self.end) < 8:
                continue
            self.rooms.append(Room(len(self.rooms) + 1, door, b))
        if len(self.rooms) < self.p["rooms"]:
            self.log.append("%s: only %d of %d rooms found a door" %
                            (self.name, len(self.rooms), self.p["rooms"]))

    def segments_of(self, axis):
        """Street segments between two crossings: (axis, rect, centre line)."""
        segs = []
        xs = [(0, RING)] + self.vstreets + [(self.W - RING, self.W)]
        ys = [(0, RING)] + self.hstreets + [(self.TH - RING, self.TH)]
        if axis == "h":
            for j, (ya, yb) in enumerate(ys):
                for i in range(len(xs) - 1):
                    a, b = xs[i][1], xs[i + 1][0]
                    segs.append(("h", (a, ya, b, yb), i, j))
        else:
            for i, (xa, xb) in enumerate(xs):
                for j in range(len(ys) - 1):
                    a, b = ys[j][1], ys[j + 1][0]
                    if 0 < i < len(xs) - 1 and ("v", i - 1, j) in self.removed_segments:
                        continue
                    segs.append(("v", (xa, a, xb, b), i, j))
        return segs

    def place_street_cars(self):
        rng = self.rng
        p_car = self.theme["cars"]
        for axis in ("h", "v"):
            for _, (x0, y0, x1, y1), i, j in self.segments_of(axis):
                length = (x1 - x0) if axis == "h" else (y1 - y0)
                width = (y1 - y0) if axis == "h" else (x1 - x0)
                if length < 8 or width < 4 or not rng.chance(p_car):
                    continue
                t = round(rng.uniform(3, length - 3), 1)
                side = rng.choice([-1, 1])
                if axis == "h":
                    cx, cy = x0 + t, (y0 + y1) / 2 + side * (width / 2 - 1)
                    ob = Obstacle("car", cx, cy, 1.2, 2.4, self.car(), turned=True)
                else:
                    cx, cy = (x0 + x1) / 2 + side * (width / 2 - 1), y0 + t
                    ob = Obstacle("car", cx, cy, 1.2, 2.4, self.car())
                if self.near_points((cx, cy), 4):
                    continue
                if any(abs(cx - lx) < 3.5 for _, lx in self.lines):
                    continue  # the gap in a barricade stays clear
                if axis == "h" and abs(cy - self.start[1]) < 4:
                    continue  # the avenue, the way across, stays clear
                self.obstacles.append(ob)
        if self.theme["median"] and self.main_h is not None:
            a, b = self.hstreets[self.main_h]
            cy = (a + b) / 2
            xs = [(0, RING)] + self.vstreets + [(self.W - RING, self.W)]
            for i in range(len(xs) - 1):
                sa, sb = xs[i][1] + 2, xs[i + 1][0] - 2
                if sb - sa >= 3:
                    self.obstacles.append(Obstacle("median", (sa + sb) / 2, cy, sb - sa, 0.6,
                                                   "fence_h"))

    def place_lamps(self):
        total = self.p["lamps"]
        groups = []
        # lamps stand on the pavement beside the interior streets, one group per street
        for axis, streets in (("h", self.hstreets), ("v", self.vstreets)):
            for k, (a, b) in enumerate(streets):
                groups.append((axis, k, a, b))
        if not groups:
            groups.append(("h", 0, 0, RING))
        self.rng.shuffle(groups)
        per = max(2, -(-total // len(groups)))
        left = total
        for axis, k, a, b in groups:
            if left <= 0:
                break
            n = min(per, left)
            span = self.W if axis == "h" else self.TH
            pts = []
            for m in range(n):
                t = span * (m + 0.5) / n
                side = (m % 2) * 2 - 1
                edge = (b + 0.5) if side > 0 else (a - 0.5)
                p = (t, edge) if axis == "h" else (edge, t)
                p = self.nudge_lamp(p, axis)
                if p and not self.near_points(p, 2):
                    pts.append(p)
            if pts:
                name = "LampGroup_%s%d" % (axis.upper(), k + 1)
                self.lamp_groups.append((name, pts))
                left -= len(pts)

    def place_decor(self):
        """Things to look at that nobody bumps into: manholes in the streets, bins on the
        pavement."""
        rng = self.rng
        for axis in ("h", "v"):
            for _, (x0, y0, x1, y1), i, j in self.segments_of(axis):
                if rng.chance(0.3):
                    t = rng.uniform(0.3, 0.7)
                    p = (round(x0 + (x1 - x0) * t, 1), (y0 + y1) / 2) if axis == "h" else (
                        (x0 + x1) / 2, round(y0 + (y1 - y0) * t, 1))
                    if not self.blocked(p, 1.0):
                        self.decor.append(("manhole", p[0], p[1], 0.9, 0.9, "manhole", False))
        for blk in self.blocks:
            if blk["kind"] != "houses" or not rng.chance(0.5):
                continue
            x0, y0, x1, y1 = blk["rect"]
            p = (round(rng.uniform(x0 + 1, x1 - 1), 1), y0 + 0.5)
            if not self.blocked(p, 0.6) and not self.near_points(p, 2):
                kind = rng.choice(["trash_bin", "barrel", "road_cone"])
                self.decor.append((kind, p[0], p[1], 0.5, 0.5, kind, False))

    def blocked(self, p, pad):
        box = (p[0] - pad, p[1] - pad, p[0] + pad, p[1] + pad)
        return any(overlaps(o.rect(), box) for o in self.obstacles)

    def nudge_lamp(self, p, axis):
        """Moves a lamp along its street until it stands on free pavement."""
        for step in (0, 1, -1, 2, -2, 3, -3, 4, -4):
            q = (p[0] + step, p[1]) if axis == "h" else (p[0], p[1] + step)
            x, y = int(q[0]), int(q[1])
            if not (0 <= x < self.W and 0 <= y < self.TH) or self.tiles[y][x] != "sidewalk":
                continue
            if any(overlaps(o.rect(), (q[0] - 0.3, q[1] - 0.3, q[0] + 0.3, q[1] + 0.3), 0.2)
                   for o in self.obstacles):
                continue
            return q
        return None

    def plan_lines(self, landmark_cols):
        """Picks the block columns that a barricade line will cross, spread over the middle of
        the town (a line k of n near k / (n + 1) of the way); their blocks are all houses with
        a building over the line, so the line can only be passed at its gaps."""
        rng = self.rng
        n = self.p["barricades"]
        cols = [i for i in range(len(self.xblocks)) if i not in landmark_cols]
        lines = []
        for k in range(n):
            want = self.W * (k + 1) / (n + 1)
            for i in sorted(cols, key=lambda i: abs(sum(self.xblocks[i]) / 2 - want)):
                xa, xb = self.xblocks[i]
                x = xa + (xb - xa) // 2 + rng.randint(-1, 1) + 0.5
                if any(abs(x - lx) < 10 for _, lx in lines) or not 10 <= x <= self.W - 8:
                    continue
                lines.append((i, x))
                cols.remove(i)
                break
        self.lines = sorted(lines)

    def place_barricades(self):
        """Closes every cross street of a planned line with a barricade that leaves one gap,
        two units wide, in the street itself: the line is a front to pass at its gaps, never
        a wall whose way round lies out of sight. Each line's gaps sit at one height in their
        streets, the next line's at another, so the way weaves a little."""
        if not self.lines:
            return
        base = self.walk_grid()
        reach = base.flood(*self.start)
        ys = [(0, RING)] + self.hstreets + [(self.TH - RING, self.TH)]
        done = 0
        self.gaps = []  # (x, y) of every gap, for the guards
        for n, (i, lx) in enumerate(self.lines):
            shift = (-1, 1, 0)[n % 3] * 0.8
            walls, gaps = [], []
            for ya, yb in ys:
                gy = (ya + yb) / 2 + shift
                if self.theme["median"] and (ya, yb) == self.hstreets[self.main_h]:
                    gy = (ya + yb) / 2 - 2  # in the lane, beside the median
                walls += self.barricade_across(lx, ya, yb, gy)
                gaps.append((lx, gy))
            trial = self.walk_grid(extra=walls)
            r2 = trial.flood(*self.start)
            covered = set()
            for w in walls:
                covered.update(c for c in base.cells_in(w.rect(), AGENT + 0.05) if c in reach)
            why = ""
            if trial.cell(*self.end) not in r2:
                why = "it cuts the way"
            elif len(r2) < len(reach) - len(covered) - 2:
                why = "it closes off a pocket"
            elif any(self.touches_points(w.rect(), 1.2) for w in walls):
                why = "a door or the start is too near"
            if why:
                self.log.append("%s: no barricade line at x = %s: %s" % (self.name, lx, why))
                continue
            base, reach = trial, r2
            self.obstacles.extend(walls)
            self.gaps += gaps
            done += 1
        if done < len(self.lines):
            self.log.append("%s: %d of %d barricade lines" % (self.name, done, len(self.lines)))

    GAP = 2.2  # the opening a barricade leaves in its street, units

    def barricade_across(self, x, y0, y1, gap_y):
        """A barricade across a horizontal street and its pavements at x, in two pieces with
        a gap of GAP round gap_y."""
        lo = y0 - (SIDEWALK if y0 > 0 else 0)
        hi = y1 + (SIDEWALK if y1 < self.TH else 0)
        g0, g1 = gap_y - self.GAP / 2, gap_y + self.GAP / 2
        pieces = []
        for a, b in ((lo, g0), (g1, hi)):
            if b - a < 0.5:
                continue
            if self.p["theme"] == "military":
                pieces.append(Obstacle("barricade", x, (a + b) / 2, b - a, 1, "sandbags",
                                       turned=True))
            else:
                pieces.append(Obstacle("barricade", x, (a + b) / 2, 1, b - a, "fence_v"))
        return pieces

    def walk_grid(self, extra=()):
        return WalkGrid(0, 0, self.W, self.TH, list(self.obstacles) + list(extra))

    def free_spot(self, p, radius):
        c = self.grid.cell(*p)
        return c in self.reach and self.grid.clearance_ok(p[0], p[1], radius)

    def place_guards(self):
        """A spawn box at every gap of a barricade line: its points stand in the gap and on the
        far side of it, so whoever comes through meets the guards face to face."""
        n = self.p["guard"]
        if not n:
            return
        w, h = 7, 6
        for gx, gy in self.gaps:
            cands = [(gx, gy)] + [(gx + dx, gy + dy) for dx in (1.4, 2.8, 1.4, 2.8, 4.2, 4.2)
                                  for dy in (-0.8, 0.8)][:2 * n]
            pts = []
            for q in cands:
                q = (round(q[0], 1), round(q[1], 1))
                if len(pts) < n and self.free_spot(q, 0.5) and all(dist(q, o) >= 1.2 for o in pts):
                    pts.append(q)
            if len(pts) >= 2:
                # the guards come one by one, so a gap holds up even a strong band a while
                self.spawn_boxes.append((gx + 1, gy, w, h, pts, GUARD_EVERY))
        self.guards = len(self.spawn_boxes)

    def place_spawn_boxes(self):
        self.place_way_boxes()
        self.place_other_boxes()

    def way_feed(self):
        """Seconds between two zombies of a box on the way: a trickle on the first stages
        (one at a time, however strong the band), nearly a crowd at once on the last."""
        return round(max(1.0, 3.0 - 0.13 * (self.stage - 1)), 1)

    def place_way_boxes(self):
        """Stretches of the way where zombies come out one after another while the hero is in
        them: a box lying along the way, its points in the order a walker meets them, so that
        whoever walks on meets the next one a little further ahead. They are spread evenly
        over the way, clear of the start, the end and the barricades' guards."""
        n, per = self.p["spawn"], self.p["points"]
        steps = self.route_steps()
        if not n or not steps:
            return
        length = max(8.0, WAY_POINT_GAP * self.way_feed() * per)
        half = int(length / 2 / 0.5)  # in half-unit steps
        placed = []
        for k in range(n):
            want = int(len(steps) * (0.1 + 0.82 * (k + 0.5) / n))
            for d in range(0, len(steps)):
                i = want + (d + 1) // 2 * (1 if d % 2 else -1)
                if not half <= i < len(steps) - half:
                    continue
                a, b = steps[i - half], steps[i + half - 1]
                c = steps[i]
                if dist(a, self.start) < 12 or dist(b, self.end) < 6:
                    continue
                # the guards hold the barricades' gaps: a box neither spans a line nor comes near
                if any(between(lx, a[0], b[0]) or min(abs(a[0] - lx), abs(b[0] - lx)) < 5
                       for _, lx in self.lines):
                    continue
                if any(dist(c, q) < length / 2 + 5 for q in placed):
                    continue
                pts = []
                for j in range(per):
                    t = i - half + int((j + 0.5) * 2 * half / per)
                    q = steps[min(max(t, 0), len(steps) - 1)]
                    q = (round(q[0], 1), round(q[1] + (0.9 if j % 2 else -0.9), 1))
                    if self.free_spot(q, 0.5) and not any(dist(q, r.door) < 2.5 for r in self.rooms):
                        pts.append(q)
                if len(pts) < max(2, per - 1):
                    continue
                xs = [q[0] for q in pts] + [a[0], b[0]]
                ys = [q[1] for q in pts] + [a[1], b[1]]
                cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
                w = max(xs) - min(xs) + 2
                h = max(ys) - min(ys) + 5
                self.spawn_boxes.append((round(cx, 1), round(cy, 1), round(w, 1), round(h, 1), pts,
                                         self.way_feed()))
                placed.append(c)
                break
        self.way_boxes = len(placed)
        if len(placed) < n:
            self.log.append("%s: %d of %d spawn boxes on the way" % (self.name, len(placed), n))

    def place_other_boxes(self):
        rng = self.rng
        cands = []
        xs, ys = self.street_centres("v"), self.street_centres("h")
        for x in xs:
            for y in ys:
                cands.append((x, y))
        for axis in ("h", "v"):
            for _, (x0, y0, x1, y1), i, j in self.segments_of(axis):
                cands.append(((x0 + x1) / 2, (y0 + y1) / 2))
        rng.shuffle(cands)
        min_start = 14 if self.stage else 10
        w, h = 8, 6
        for c in cands:
            # keep the whole box inside the town
            c = (min(max(c[0], w / 2), self.W - w / 2), min(max(c[1], h / 2), self.TH - h / 2))
            if len(self.spawn_boxes) >= self.spawn_total():
                break
            if dist(c, self.start) < min_start or dist(c, self.end) < 5:
                continue
            if not self.free_spot(c, 0.5):
                continue
            if any(abs(c[0] - b[0]) < (b[2] + w) / 2 + 2 and abs(c[1] - b[1]) < (b[3] + h) / 2 + 2
                   for b in self.spawn_boxes):
                continue
            if any(abs(c[0] - lx) < 4 for _, lx in self.lines):
                continue  # the guards at the line are enough there
            if any(dist(c, r.door) < 5 for r in self.rooms):
                continue
            pts = []
            for _ in range(60):
                if len(pts) >= self.p["points"]:
                    break
                q = (round(c[0] + rng.uniform(-w / 2 + 0.8, w / 2 - 0.8), 1),
                     round(c[1] + rng.uniform(-h / 2 + 0.8, h / 2 - 0.8), 1))
                if self.free_spot(q, 0.5) and all(dist(q, o) >= 1.6 for o in pts):
                    pts.append(q)
            if len(pts) >= 2:
                # early stages feed their boxes slowly: a wave rather than a crowd
                self.spawn_boxes.append((c[0], c[1], w, h, pts, round(2.6 - 0.1 * self.stage, 1)))
        if len(self.spawn_boxes) < self.spawn_total():
            self.log.append("%s: %d of %d spawn boxes" %
                            (self.name, len(self.spawn_boxes), self.spawn_total()))

    def spawn_total(self):
        """The spawn boxes of the map, its guards included: a line with fewer than five gaps
        makes up for the missing guards with ordinary boxes, so the count follows the stage."""
        return self.p["spawn"] + max(self.guards, 5 * len(self.lines))

    def refresh_ids(self):
        """The refresh table numbers of this map's points, by its stage."""
        rng, s = self.rng, self.stage
        d = max(0, s - 1) / 15.0
        supply_mix = [(1, 4 - 2 * d), (2, 2), (3, 1), (4, 3 - d), (5, 1), (6, 2), (7, 0.5 + d),
                      (8, 2 - d), (9, 0.5), (23, 2)]
        weapon_mix = [(10, max(0.0, 3 - 4 * d)), (11, 2), (12, 4 * d), (13, 2 - d), (14, 2 * d)]
        zombie_mix = [(17, 3), (18, 3 * d if s >= 4 else 0), (19, 2 * d if s >= 9 else 0)]
        if s == 0:
            supply_mix = [(1, 1), (4, 1), (6, 1), (8, 1)]
            weapon_mix = [(10, 1), (13, 1)]
        ids = []
        ids += [rng.weighted(supply_mix) for _ in range(self.p["supplies"])]
        ids += [rng.weighted(weapon_mix) for _ in range(self.p["weapons"])]
        surv = [15] * self.p["survivors"]
        if s >= 3 and surv:
            surv[-1] = 16
        ids += surv
        ids += [rng.weighted(zombie_mix) for _ in range(self.p["zombies"])]
        return ids

    def route_ids(self):
        """Points on the way itself, met by whoever walks it: money (refresh rows 32 to 35)
        worth about the map's `cash` in all, and packs of zombies that are always there
        (refresh rows 24 common, 25 elite, 26 boss), bigger and tougher stage by stage."""
        s = self.stage
        money = self.route_money(self.p["cash"])
        n = self.p["ambush"]
        packs = []
        for k in range(n):
            # the way grows harder towards its end: the bosses wait in its last part
            late = (k + 0.5) / n
            mix = [(24, 4), (25, (s - 3) * 0.5 if s >= 4 else 0),
                   (26, (s - 8) ** 2 * 0.5 if s >= 9 and late > 0.6 else 0)]
            packs.append([self.rng.weighted(mix) for _ in range(self.p["pack"])])
        return money, packs

    # what a money point on the way pays (each puts its money down at the first try): row 35 a
    # gold bar, row 33 a large note, row 32 a note or a large note (30 on the average)
    MONEY_ROWS = ((35, 200), (33, 50), (32, 30))

    def route_money(self, worth):
        """Refresh rows for the money on the way, worth about `worth` in all: two large notes
        (the first one early, so that even a short walk pays), then the largest rows that still
        fit, gold bars from stage 4."""
        rows, left = [33, 33], worth - 100
        for rid, value in self.MONEY_ROWS:
            if rid == 35 and self.stage < 4:
                continue
            while left >= value * 0.8:
                rows.append(rid)
                left -= value
        return rows

    def free_of_points(self, p, spacing=4.5, boxes=None):
        if any(dist(p, (x, y)) < spacing for _, x, y, _ in self.refresh):
            return False
        if any(abs(p[0] - b[0]) < b[2] / 2 + 1 and abs(p[1] - b[1]) < b[3] / 2 + 1
               for b in (self.spawn_boxes if boxes is None else boxes)):
            return False
        return not any(dist(p, r.door) < 2.5 for r in self.rooms)

    def route_steps(self):
        """The way across in half-unit steps."""
        steps = []
        for (ax, ay), (bx, by) in zip(self.route, self.route[1:]):
            n = max(1, int(dist((ax, ay), (bx, by)) / 0.5))
            steps += [(ax + (bx - ax) * k / n, ay + (by - ay) * k / n) for k in range(n)]
        return steps

    def place_route_points(self):
        """A survivor early on, money spread along the way from its first tenth on, the zombie
        packs over its last two thirds; each on the way itself, with an area wide enough that
        what it puts down shows on the way ahead before the walker gets there."""
        money, packs = self.route_ids()
        steps = self.route_steps()
        if not steps:
            return
        # a survivor waits early on the way (a companion for a lone hero)
        groups = [([15], ROUTE_MONEY_AREA)]
        spread = [0.18]
        groups += [([rid], ROUTE_MONEY_AREA) for rid in money]
        spread += [(0.1 + 0.82 * (k + 0.5) / len(money)) for k in range(len(money))]
        groups += [(pack, ROUTE_AMBUSH_AREA) for pack in packs]
        spread += [(0.3 + 0.62 * (k + 0.5) / len(packs)) for k in range(len(packs))]
        for (ids, area), want in zip(groups, spread):
            at = int(want * len(steps))
            for d in range(0, len(steps)):
                i = at + (d + 1) // 2 * (1 if d % 2 else -1)
                if not 0 <= i < len(steps):
                    continue
                p = (round(steps[i][0], 1), round(steps[i][1], 1))
                if dist(p, self.start) < 10 or dist(p, self.end) < 5:
                    continue
                # a pack may lie in an ordinary spawn box, not at a barricade's gap
                if not (self.free_spot(p, 0.5) and
                        self.free_of_points(p, 2.5 if len(ids) < 3 else 1.2,
                                            self.spawn_boxes[:self.guards])):
                    continue
                # the pack gathers round the spot, nearest places first
                ring = sorted(((dx * 1.4, dy * 1.4) for dx in range(-2, 3) for dy in range(-2, 3)),
                              key=lambda d: (d[0] ** 2 + d[1] ** 2, d))
                spots = [(round(p[0] + dx, 1), round(p[1] + dy, 1)) for dx, dy in ring]
                spots = [q for q in spots if self.free_spot(q, 0.5) and all(
                    dist(q, (x, y)) >= 1.2 for _, x, y, _ in self.refresh)]
                if len(spots) < len(ids):
                    continue
                for rid, q in zip(ids, spots):
                    self.refresh.append((rid, q[0], q[1], area))
                break
            else:
                self.log.append("%s: no room on the way for refresh points %s" % (self.name, ids))

    def place_refresh_points(self):
        self.place_route_points()
        rng = self.rng
        open_kinds = ("sidewalk", "yard", "grass", "path", "plaza", "lot")
        spots = []
        for y in range(self.TH):
            for x in range(self.W):
                p = (x + 0.5, y + 0.5)
                if self.free_spot(p, 1.0):
                    spots.append((p, self.tiles[y][x] in open_kinds))
        rng.shuffle(spots)
        for rid in self.refresh_ids():
            zombie = rid >= 17 and rid <= 19
            placed = False
            for want_open in ((False,) if zombie else (True, False)):
                for p, is_open in spots:
                    if is_open != want_open and not zombie:
                        continue
                    if dist(p, self.start) < (12 if zombie else 5) or dist(p, self.end) < 4:
                        continue
                    if not self.free_of_points(p):
                        continue
                    self.refresh.append((rid, p[0], p[1], 3))
                    placed = True
                    break
                if placed:
                    break
            if not placed:
                self.log.append("%s: no room for refresh point %d" % (self.name, rid))

    def furnish_rooms(self):
        """The kind of each door (its picture and the rooms behind it)."""
        for room in self.rooms:
            room.kind = self.rng.choice(["shop", "home", "store"])

    # ---- checks ----------------------------------------------------------------------------

    def check(self):
        """Problems of the finished layout (empty when fine)."""
        errs = []
        g = self.grid
        reach = self.reach
        if g.cell(*self.end) not in reach:
            errs.append("the end point cannot be reached")
        elif self.route_ratio() > MAX_DETOUR:
            errs.append("the way from start to end is %.1f units, %.2f times the straight %.1f "
                        "(at most %.1f): a blockade hides the way round" % (
                            self.route_length(), self.route_ratio(), self.straight(), MAX_DETOUR))
        for rid, x, y, _ in self.refresh:
            if g.cell(x, y) not in reach:
                errs.append("refresh point %d at (%s, %s) cannot be reached" % (rid, x, y))
        for b in self.spawn_boxes:
            for q in b[4]:
                if g.cell(*q) not in reach:
                    errs.append("spawn point %s cannot be reached" % (q,))
        for room in self.rooms:
            for p in (room.door, (room.door[0], room.door[1] - 3)):
                if g.cell(*p) not in reach:
                    errs.append("room %d: %s cannot be reached" % (room.index, p))
        return errs

    def route_length(self):
        return path_length(self.route)

    def straight(self):
        return dist(self.start, self.end)

    def route_ratio(self):
        return self.route_length() / max(self.straight(), 1e-6)


