"""An SVG picture of a laid-out town, for looking at a map without the game."""

from walk import path_length

PX = 10  # pixels per unit

TILE_COLOURS = {
    "road": "#4b4650", "road_line_h": "#4b4650", "road_line_v": "#4b4650",
    "crosswalk_h": "#6d6772", "crosswalk_v": "#6d6772", "sidewalk": "#a9a1a8", "yard": "#7d9a5c",
    "grass": "#6f9a4e", "path": "#c9b48f", "plaza": "#c7bba6", "lot": "#5d5862",
    "water": "#3a6f9a", "wall": "#2a1a2e", "floor": "#b08a64", "road_crack": "#4b4650",
    "curb": "#a9a1a8",
}
OB_COLOURS = {
    "building": None, "landmark": "#8e6fb0", "tree": "#2f6b32", "car": "#c94a3d",
    "container": "#c9813d", "fountain": "#7fb6d9", "planter": "#4f8a3c",
    "barricade": "#f2c14e", "median": "#e0d8cc", "water": "#3a6f9a", "shelf": "#6b4a2e",
    "counter": "#6b4a2e", "table": "#8a5a3a", "crate": "#a07040",
}
ROOFS = {"roof_red": "#b5523f", "roof_blue": "#4f6f9e", "roof_green": "#5e8a5a",
         "roof_grey": "#7a7480", "roof_brown": "#8a6243", "roof_purple": "#7a5a8e"}


def refresh_colour(rid):
    if rid <= 3 or rid == 20:
        return "#f08a4b"  # food
    if rid <= 5:
        return "#d9c84a"  # ammunition
    if rid <= 7 or rid in (29, 32, 33, 34):
        return "#f2c14e"  # money
    if rid <= 9:
        return "#e3667a"  # medicine
    if rid <= 14 or rid == 21:
        return "#4fa7e0"  # weapons
    if rid <= 16:
        return "#5fd36b"  # survivors
    if rid <= 19 or rid == 22 or 24 <= rid <= 26:
        return "#b040b0"  # zombies
    return "#ffffff"


class Svg:
    def __init__(self, w, h, oy):
        self.w, self.h, self.oy = w, h, oy
        self.out = []

    def X(self, x):
        return round((x + 2) * PX, 1)

    def Y(self, y):
        return round((self.oy - y) * PX, 1)

    def rect(self, x0, y0, x1, y1, fill, stroke=None, extra=""):
        s = ' stroke="%s"' % stroke if stroke else ""
        self.out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s %s/>' % (
            self.X(x0), self.Y(y1), round((x1 - x0) * PX, 1), round((y1 - y0) * PX, 1), fill,
            s, extra))

    def circle(self, x, y, r, fill, extra=""):
        self.out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (
            self.X(x), self.Y(y), round(r * PX, 1), fill, extra))

    def text(self, x, y, s, size=10, fill="#ffffff", anchor="middle"):
        self.out.append('<text x="%s" y="%s" font-size="%d" font-family="DejaVu Sans" '
                        'fill="%s" text-anchor="%s">%s</text>' % (
                            self.X(x), self.Y(y) + size * 0.35, size, fill, anchor, s))

    def line(self, pts, stroke, width=2, extra=""):
        d = " ".join("%s,%s" % (self.X(x), self.Y(y)) for x, y in pts)
        self.out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" %s/>'
                        % (d, stroke, width, extra))


def draw_obstacle(svg, ob, dx=0.0):
    x0, y0, x1, y1 = ob.rect()
    if ob.kind == "building":
        fill = ROOFS.get(ob.sprite, "#7a7480")
    else:
        fill = OB_COLOURS.get(ob.kind, "#888888")
    if ob.kind == "tree":
        svg.circle(ob.cx + dx, ob.cy, 0.9, fill)
        return
    svg.rect(x0 + dx, y0, x1 + dx, y1, fill, "#2a1a2e", 'stroke-width="1"')


def draw_refresh(svg, rid, x, y, size=3, dx=0.0):
    half = size / 2
    svg.rect(x - half + dx, y - half, x + half + dx, y + half, "none", refresh_colour(rid),
             'stroke-width="1" stroke-dasharray="3,2"')
    svg.circle(x + dx, y, 0.7, refresh_colour(rid), 'stroke="#000" stroke-width="1"')
    svg.text(x + dx, y, str(rid), 8, "#000000")


def draw_spawn(svg, b, dx=0.0):
    cx, cy, w, h, pts = b[:5]
    svg.rect(cx - w / 2 + dx, cy - h / 2, cx + w / 2 + dx, cy + h / 2, "none",
             "#ff3030", 'stroke-width="2" stroke-dasharray="6,3"')
    for px, py in pts:
        svg.circle(px + dx, py, 0.35, "#ff3030")


def render(town):
    t = town
    rooms_h = 0  # the rooms are templates of their own (rooms.py)
    oy = t.H + 2
    svg = Svg(t.W + 4, t.H + 4 + rooms_h + 4, oy)
    width, height = (t.W + 4) * PX, (t.H + 4 + rooms_h + 6) * PX
    svg.out.append('<rect x="0" y="0" width="%d" height="%d" fill="#1d1530"/>' % (width, height))
    svg.rect(-1, -1, t.W + 1, t.H + 1, TILE_COLOURS["wall"])
    svg.rect(0, 0, t.W, t.TH, TILE_COLOURS["road"])
    from emit import Emitter
    kinds = Emitter(t, None).ground_kinds()
    # tiles as few rectangles as possible: runs along x, grown upwards while they match
    done = [[False] * t.W for _ in range(t.H)]
    for y in range(t.H):
        for x in range(t.W):
            k = kinds[y][x]
            if done[y][x]:
                continue
            x2 = x
            while x2 < t.W and kinds[y][x2] == k and not done[y][x2]:
                x2 += 1
            y2 = y + 1
            while y2 < t.H and all(kinds[y2][i] == k and not done[y2][i] for i in range(x, x2)):
                y2 += 1
            for yy in range(y, y2):
                for xx in range(x, x2):
                    done[yy][xx] = True
            if k not in ("road", "road_crack", "road_line_h", "road_line_v"):
                svg.rect(x, y, x2, y2, TILE_COLOURS[k])
    for y in range(t.H):
        for x in range(t.W):
            if kinds[y][x] == "road_line_h":
                svg.line([(x + 0.1, y + 0.5), (x + 0.6, y + 0.5)], "#e8e0c0", 1)
            elif kinds[y][x] == "road_line_v":
                svg.line([(x + 0.5, y + 0.1), (x + 0.5, y + 0.6)], "#e8e0c0", 1)
            elif kinds[y][x] == "crosswalk_v":
                svg.rect(x + 0.2, y + 0.1, x + 0.8, y + 0.9, "#d8d0d8")
    lots = {id(b) for b in t.lots()}
    for ob in t.obstacles:
        draw_obstacle(svg, ob)
        if id(ob) in lots:  # a lot: its house is chosen when the map is made
            x0, y0, x1, y1 = ob.rect()
            svg.rect(x0 + 0.3, y0 + 0.3, x1 - 0.3, y1 - 0.3, "none", "#a263d9",
                     'stroke-width="2" stroke-dasharray="4,3"')
    for _, pts in t.lamp_groups:
        for x, y in pts:
            svg.circle(x, y, 2.5, "none", 'stroke="#ffd36b" stroke-width="1"')
            svg.circle(x, y, 0.3, "#ffd36b")
    for b in t.spawn_boxes:
        draw_spawn(svg, b)
    for r in t.refresh:
        draw_refresh(svg, *r)
    for room in t.rooms:
        x, y = room.door
        svg.rect(x - 0.7, y - 0.5, x + 0.7, y + 0.5, "#8a4b2a", "#ffffff", 'stroke-width="1"')
        svg.text(x, y - 1.6, "R%d" % room.index, 9, "#ffffff")
    if t.route:
        svg.line(t.route, "#5fe0ff", 2, 'stroke-opacity="0.7" stroke-dasharray="5,4"')
    sx, sy = t.start
    svg.circle(sx, sy, 1.0, "#3fd36b", 'stroke="#ffffff" stroke-width="2"')
    svg.text(sx, sy, "S", 11, "#000000")
    ex, ey = t.end
    svg.rect(ex - 1.5, ey - 1.5, ex + 1.5, ey + 1.5, "#202020", "#ffffff",
             'stroke-width="2"')
    svg.text(ex, ey, "E", 11, "#ffffff")
    title = "%s  %dx%d  theme %s  stage %d  route %.0f units (%.0f s at 4 u/s)" % (
        t.name, t.W, t.H, t.p["theme"], t.stage, path_length(t.route), path_length(t.route) / 4)
    svg.text(0, t.H + 1.3, title, 12, "#ffffff", "start")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" shape-rendering="crispEdges">\n' % (width, height)
            + "\n".join(svg.out) + "\n</svg>\n")
