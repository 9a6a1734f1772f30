"""The tutorial map (Map0): one road from the start to the end, and on it a lesson a station at
a time, each told by a sign painted on the road just before what it is about: walking, money,
a survivor waiting to be recruited, the gather button, a gun to pick up and the attack-type
switch, ammunition, food and the hunger clock, a small group of zombies, the end point.

What a station puts down lies on the road from a refresh point that always gives it (refresh
rows 27 to 31), with an area wide enough that it shows on the road ahead before the hero
reaches it. The houses and the park beside the road come from the town's own builders.
"""

from town import Obstacle, Room, Town

ROAD = (9, 14)  # the road across, bottom and top
CROSS = (33, 37)  # a side street
LANE = 11.5  # where the hero walks
UP, DOWN = 13.0, 10.0  # the signs lie in the road's upper or lower half, beside the walker
SIGN_SIZE = (6, 1.5)  # as tools/art/signs.py draws them

# (sign, its x and y, the refresh row of what it is about, where that lies, the area's size)
STATIONS = [
    ("walk", 7, UP, None, None, 0),
    ("money", 14, DOWN, 29, 18.5, 9),
    ("recruit", 21, UP, 27, 26, 9),
    ("gather", 30, DOWN, None, None, 0),
    ("weapon", 37, UP, 28, 40, 7),
    ("ammo", 44, DOWN, 31, 43, 5),
    ("food", 49, UP, 30, 52, 5),
    ("fight", 55, DOWN, None, None, 0),
    ("end", 63.5, UP, None, None, 0),
]
FIGHT = (60, 3)  # the zombies' box: its centre x and how many come


class Lesson(Town):
    def build(self):
        self.W, self.H = self.p["size"]
        self.TH = self.H
        self.hstreets, self.vstreets = [ROAD], [CROSS]
        self.xblocks = [(3, CROSS[0]), (CROSS[1], self.W - 3)]
        self.yblocks = [(0, ROAD[0]), (ROAD[1], self.H)]
        self.main_h = 0
        self.lines = []
        left_low, right_low = (3, 0, CROSS[0], ROAD[0]), (CROSS[1], 0, self.W - 3, ROAD[0])
        left_up, right_up = (3, ROAD[1], CROSS[0], self.H), (CROSS[1], ROAD[1], self.W - 3, self.H)
        for rect, kind in ((left_low, "park"), (right_low, "houses"), (left_up, "houses"),
                           (right_up, "houses")):
            blk = dict(rect=rect, kind=kind, key=None, buildings=[], line=None)
            self.blocks.append(blk)
            getattr(self, "fill_" + kind)(blk)
        self.start, self.end = (1.5, LANE), (self.W - 1.5, LANE)
        self.first_way = []
        self.place_door()
        self.place_lamps()
        self.obstacles.append(Obstacle("car", CROSS[0] + 1, 4, 1.2, 2.4, "car_blue"))
        self.obstacles.append(Obstacle("car", CROSS[1] - 1, 18.5, 1.2, 2.4, "car_wreck"))
        self.grid = self.walk_grid()
        self.reach = self.grid.flood(*self.start)
        self.route = self.grid.taut_path(self.start, self.end)
        self.place_stations()
        self.furnish_rooms()
        return self

    def place_door(self):
        """One house by the road has a door (its room holds a little more to find)."""
        for blk in self.blocks:
            if blk["rect"][1] != ROAD[1]:
                continue
            for b in sorted(blk["buildings"], key=lambda b: b.cx):
                x0, y0, x1, y1 = b.rect()
                if x1 - x0 >= 4 and 9 <= b.cx <= 13:
                    self.rooms.append(Room(1, (round(b.cx, 2), y0 - 0.6), b))
                    return
        for blk in self.blocks:  # no house there: the first wide one above the road
            if blk["rect"][1] == ROAD[1]:
                for b in blk["buildings"]:
                    if b.rect()[2] - b.rect()[0] >= 4:
                        self.rooms.append(Room(1, (round(b.cx, 2), b.rect()[1] - 0.6), b))
                        return

    def place_stations(self):
        for name, x, y, rid, at, area in STATIONS:
            self.decor.append(("sign_" + name, x, y, SIGN_SIZE[0], SIGN_SIZE[1],
                               "Sprite/Sign/sign_" + name, False))
            if rid is not None:
                self.refresh.append((rid, at, LANE, area))
        cx, n = FIGHT
        pts = [(round(cx - 1.2 + 1.2 * k, 1), round(LANE + (0.9 if k % 2 else -0.9), 1))
               for k in range(n)]
        self.spawn_boxes.append((cx, LANE, 6, 6, pts, 1.5))
        # supplies in the park below the road, for whoever looks round
        self.refresh.append((1, 8.5, 4.5, 3))
        self.refresh.append((8, 22.5, 4.5, 3))
