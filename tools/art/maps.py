"""Map pieces seen from above: ground tiles (100 x 100, one world unit), roofs, walls, props."""

import random

from palette import INK, WHITE, LAMP, SUNSET
from heads import o as _o, shade
from svg import Svg, circle, ellipse, path, poly, rect, line, num, star_points


def o(fill, **kw):
    kw.setdefault("sw", 2.5)
    return _o(fill, **kw)


ASPHALT = "#4a4656"
SIDEWALK = "#b8aca0"
GRASS = "#6f9a4e"
DIRT = "#9a7a52"


def _speckle(rng, n, colour, w=100, h=100, r=(0.8, 2.2), op=0.35):
    return [circle(rng.uniform(2, w - 2), rng.uniform(2, h - 2), rng.uniform(*r), fill=colour, op=op) for _ in range(n)]


def tile(kind):
    rng = random.Random("tile-" + kind)
    svg = Svg(100, 100)
    if kind.startswith("asphalt"):
        svg.add(rect(0, 0, 100, 100, fill=ASPHALT))
        svg.add(_speckle(rng, 18, "#5e5a6c"), _speckle(rng, 10, "#3a3644"))
        if kind == "asphalt_line_h":
            svg.add(rect(8, 47, 34, 6, fill=LAMP), rect(58, 47, 34, 6, fill=LAMP))
        elif kind == "asphalt_line_v":
            svg.add(rect(47, 8, 6, 34, fill=LAMP), rect(47, 58, 6, 34, fill=LAMP))
        elif kind == "asphalt_crosswalk":
            for x in (6, 30, 54, 78):
                svg.add(rect(x, 4, 16, 92, fill="#e8e4dc", op=0.9))
        elif kind == "asphalt_crack":
            svg.add(path("M10,20 L30,34 L28,50 L46,62 L70,60 L86,84", stroke="#2e2a38", sw=2.4))
            svg.add(path("M30,34 L40,28 M46,62 L50,74", stroke="#2e2a38", sw=1.6))
    elif kind == "sidewalk":
        svg.add(rect(0, 0, 100, 100, fill=SIDEWALK))
        for y in (0, 50):
            svg.add(line(0, y + 0.5, 100, y + 0.5, stroke="#9a8e84", sw=2))
        for x, y in ((0, 0), (50, 0), (25, 50), (75, 50)):
            svg.add(line(x + 0.5, y, x + 0.5, y + 50, stroke="#9a8e84", sw=2))
        svg.add(_speckle(rng, 10, "#8a7e74", op=0.3))
    elif kind == "curb_h":
        svg.add(rect(0, 0, 100, 100, fill=SIDEWALK), rect(0, 80, 100, 20, fill="#d8d0c4"), line(0, 80, 100, 80, stroke="#6a6070", sw=2))
    elif kind == "grass":
        svg.add(rect(0, 0, 100, 100, fill=GRASS))
        svg.add(_speckle(rng, 14, "#5a8440", r=(2, 5), op=0.5))
        for _ in range(9):
            x, y = rng.uniform(8, 92), rng.uniform(8, 92)
            svg.add(path("M%s,%s l-3,-6 M%s,%s l0,-7 M%s,%s l3,-6" % (num(x), num(y), num(x), num(y), num(x), num(y)),
                         stroke="#8cbc62", sw=1.6))
    elif kind == "dirt":
        svg.add(rect(0, 0, 100, 100, fill=DIRT))
        svg.add(_speckle(rng, 20, "#7a5e3e", r=(1.5, 4), op=0.45), _speckle(rng, 8, "#b89a70", r=(1, 3), op=0.5))
    elif kind == "floor_wood":
        svg.add(rect(0, 0, 100, 100, fill="#b88a5a"))
        for i, y in enumerate((0, 25, 50, 75)):
            svg.add(line(0, y + 0.5, 100, y + 0.5, stroke="#8a603a", sw=2))
            x = 30 if i % 2 else 70
            svg.add(line(x, y, x, y + 25, stroke="#8a603a", sw=2))
        svg.add(_speckle(rng, 6, "#9a6e44", op=0.4))
    elif kind == "floor_tile":
        for i in range(4):
            for j in range(4):
                c = "#e8e0d0" if (i + j) % 2 == 0 else "#a8b4c0"
                svg.add(rect(i * 25, j * 25, 25, 25, fill=c))
    elif kind == "water":
        svg.add(rect(0, 0, 100, 100, fill="#3f7fa0"))
        for y in (20, 50, 80):
            svg.add(path("M10,%s q10,-6 20,0 t20,0" % num(y), stroke="#7fc0e0", sw=2.4, op=0.7))
            svg.add(path("M55,%s q10,-6 20,0" % num(y + 12), stroke="#7fc0e0", sw=2.4, op=0.7))
    return svg


ROOF_COLOURS = {"red": "#c0503e", "blue": "#4a6fa8", "green": "#4f8a5a", "brown": "#8a5a3a", "grey": "#6e6a7a",
                "purple": "#7a5a9e"}


def roof(colour, w=300, h=240):
    """A gabled house roof seen from above, ridge along the middle."""
    c = ROOF_COLOURS[colour]
    svg = Svg(w, h)
    svg.add(rect(8, 12, w - 8, h - 8, rx=6, fill="#000", op=0.25))
    svg.add(rect(4, 4, w - 12, h / 2 - 4, fill=shade(c, 1.15), stroke=INK, sw=3))
    svg.add(rect(4, h / 2, w - 12, h / 2 - 12, fill=shade(c, 0.8), stroke=INK, sw=3))
    for y in range(24, int(h / 2) - 4, 20):
        svg.add(line(8, y, w - 12, y, stroke=shade(c, 0.9), sw=2))
    for y in range(int(h / 2) + 20, h - 12, 20):
        svg.add(line(8, y, w - 12, y, stroke=shade(c, 0.65), sw=2))
    svg.add(rect(0, h / 2 - 5, w - 4, 10, rx=3, **o(shade(c, 0.6))))
    svg.add(rect(w * 0.7, 22, 30, 34, fill="#8a7a7a", stroke=INK, sw=2.5))
    svg.add(rect(w * 0.7 + 5, 27, 20, 10, fill="#2a2230"))
    return svg


def flat_roof(colour, w=300, h=300):
    """A shop's flat roof with a parapet, an air unit and a skylight."""
    c = ROOF_COLOURS[colour]
    svg = Svg(w, h)
    svg.add(rect(8, 12, w - 8, h - 8, rx=6, fill="#000", op=0.25))
    svg.add(rect(4, 4, w - 12, h - 12, rx=4, **o(shade(c, 0.7), sw=3)))
    svg.add(rect(16, 16, w - 36, h - 36, fill=shade(c, 1.2), stroke=shade(c, 0.5), sw=2))
    svg.add(rect(40, 40, 60, 44, rx=4, **o("#b9c2d0")), circle(70, 62, 16, **o("#8893a6")), line(58, 62, 82, 62, stroke=INK, sw=2),
            line(70, 50, 70, 74, stroke=INK, sw=2))
    svg.add(rect(w - 120, h - 110, 70, 60, rx=3, fill="#9fd3e0", stroke=INK, sw=2.5), line(w - 85, h - 110, w - 85, h - 50, stroke=INK, sw=2))
    return svg


def wall(kind):
    if kind == "h":
        svg = Svg(100, 24)
        svg.add(rect(0, 0, 100, 24, fill="#9a5a4a"))
        for y, off in ((0, 0), (12, 12.5)):
            for x in range(-1, 5):
                svg.add(rect(x * 25 + off + 1, y + 1, 23, 10, rx=1, fill="#b86a52"))
        svg.add(line(0, 1, 100, 1, stroke=INK, sw=2), line(0, 23, 100, 23, stroke=INK, sw=2))
        return svg
    if kind == "v":
        svg = Svg(24, 100)
        svg.add(rect(0, 0, 24, 100, fill="#9a5a4a"))
        for x, off in ((0, 0), (12, 12.5)):
            for y in range(-1, 5):
                svg.add(rect(x + 1, y * 25 + off + 1, 10, 23, rx=1, fill="#b86a52"))
        svg.add(line(1, 0, 1, 100, stroke=INK, sw=2), line(23, 0, 23, 100, stroke=INK, sw=2))
        return svg
    svg = Svg(24, 24)
    svg.add(rect(1, 1, 22, 22, rx=2, **o("#8a4a3a", sw=2)))
    return svg


def door(kind):
    svg = Svg(100, 24)
    if kind == "wood":
        svg.add(rect(2, 2, 96, 20, rx=2, **o("#8a5a32")))
        for x in (20, 40, 60, 80):
            svg.add(line(x, 4, x, 20, stroke="#6a4222", sw=1.6))
        svg.add(circle(84, 12, 3, fill=LAMP, stroke=INK, sw=1))
    elif kind == "shop":
        svg.add(rect(2, 2, 96, 20, rx=2, **o("#5a6478")))
        svg.add(rect(6, 5, 42, 14, fill="#9fd3e0", op=0.85), rect(52, 5, 42, 14, fill="#9fd3e0", op=0.85))
    elif kind == "metal":
        svg.add(rect(2, 2, 96, 20, rx=2, **o("#7d8799")))
        for x in range(8, 96, 10):
            svg.add(line(x, 4, x, 20, stroke="#5a6478", sw=2))
    return svg


def crate(size=64):
    svg = Svg(size, size, (0, 0, 64, 64))
    svg.add(rect(6, 8, 56, 56, fill="#000", op=0.25))
    svg.add(rect(3, 3, 56, 56, rx=3, **o("#c08a4a", sw=3)))
    svg.add(rect(9, 9, 44, 44, fill="none", stroke="#8a5a2a", sw=3))
    svg.add(line(9, 9, 53, 53, stroke="#8a5a2a", sw=4), line(53, 9, 9, 53, stroke="#8a5a2a", sw=4))
    return svg


def barrel(size=56):
    svg = Svg(size, size, (0, 0, 56, 56))
    svg.add(circle(30, 31, 24, fill="#000", op=0.25))
    svg.add(circle(27, 27, 24, **o("#4a7fc1", sw=3)))
    svg.add(circle(27, 27, 17, fill="none", stroke="#2f5a8e", sw=3))
    svg.add(circle(20, 20, 4, fill="#2f5a8e"))
    return svg


def trash_bin(size=48):
    svg = Svg(size, size, (0, 0, 48, 48))
    svg.add(circle(26, 26, 20, fill="#000", op=0.25))
    svg.add(circle(24, 24, 20, **o("#4f8a5a", sw=3)))
    svg.add(rect(14, 20, 20, 8, rx=3, fill="#2f5a3a"))
    return svg


def dumpster(w=120, h=72):
    svg = Svg(w, h)
    svg.add(rect(6, 8, w - 6, h - 6, rx=4, fill="#000", op=0.25))
    svg.add(rect(3, 3, w - 8, h - 10, rx=4, **o("#3f7a6a", sw=3)))
    svg.add(line(w / 2, 6, w / 2, h - 10, stroke=INK, sw=2.5))
    for x in (14, w / 2 + 10):
        svg.add(rect(x, 12, 30, 6, rx=2, fill="#2a5a4a"))
    return svg


def car(colour, w=100, h=180):
    """A car from above, its nose pointing up."""
    svg = Svg(w, h)
    body = {"red": "#d9453b", "blue": "#4a7fc1", "yellow": "#f2c14e", "white": "#e8e4dc", "wreck": "#5a4a44"}[colour]
    svg.add(rect(10, 12, w - 12, h - 12, rx=24, fill="#000", op=0.25))
    for x, y in ((4, 30), (w - 16, 30), (4, h - 58), (w - 16, h - 58)):
        svg.add(rect(x, y, 12, 28, rx=4, fill="#1d1a20"))
    svg.add(rect(8, 4, w - 16, h - 8, rx=24, **o(body, sw=3)))
    glass = "#2d3550" if colour != "wreck" else "#1d1a20"
    svg.add(path("M18,52 Q%s,38 %s,52 L%s,74 L22,74 Z" % (num(w / 2), num(w - 18), num(w - 22)), fill=glass, stroke=INK, sw=2))
    svg.add(rect(20, 76, w - 40, 50, rx=6, fill=shade(body, 1.15), stroke=INK, sw=2))
    svg.add(path("M22,128 L%s,128 L%s,146 Q%s,154 18,146 Z" % (num(w - 22), num(w - 18), num(w / 2)), fill=glass, stroke=INK, sw=2))
    svg.add(rect(14, 8, 16, 8, rx=3, fill=LAMP), rect(w - 30, 8, 16, 8, rx=3, fill=LAMP))
    svg.add(rect(14, h - 16, 16, 7, rx=3, fill="#d9453b"), rect(w - 30, h - 16, 16, 7, rx=3, fill="#d9453b"))
    if colour == "yellow":
        svg.add(rect(w / 2 - 16, 92, 32, 12, rx=3, **o(WHITE, sw=1.6)), line(w / 2 - 10, 98, w / 2 + 10, 98, stroke=INK, sw=2))
    if colour == "wreck":
        svg.add(ellipse(w / 2, 100, 30, 40, fill="#2a2020", op=0.6), path("M30,60 L44,80 L36,96 M70,110 L58,130", stroke="#1d1a20", sw=3))
        svg.add(ellipse(w / 2 + 6, 40, 14, 10, fill=SUNSET, op=0.6))
    return svg


def tree(size=140, kind="round"):
    svg = Svg(size, size, (0, 0, 140, 140))
    svg.add(circle(76, 78, 58, fill="#000", op=0.25))
    if kind == "round":
        for x, y, r in ((50, 56, 34), (88, 54, 32), (70, 88, 36), (44, 88, 26), (96, 88, 26)):
            svg.add(circle(x, y, r, **o("#4f7a3e", sw=3)))
        for x, y, r in ((50, 56, 34), (88, 54, 32), (70, 88, 36), (44, 88, 26), (96, 88, 26)):
            svg.add(circle(x, y, r - 1.5, fill="#4f7a3e"))
        for x, y, r in ((46, 48, 14), (84, 46, 12), (66, 80, 14)):
            svg.add(circle(x, y, r, fill="#78a85a"))
    else:  # a dusk-tinted pine from above
        for r, c in ((58, "#3a6a4a"), (42, "#4a7a5a"), (26, "#5a8a6a")):
            svg.add(poly(star_points(70, 70, r, r * 0.62, 8, -90), **o(c, sw=2.5)))
        svg.add(circle(70, 70, 6, fill="#6a4a2a"))
    return svg


def bush(size=64):
    svg = Svg(size, size, (0, 0, 64, 64))
    svg.add(ellipse(34, 38, 28, 22, fill="#000", op=0.25))
    for x, y, r in ((22, 30, 16), (40, 26, 16), (32, 42, 16)):
        svg.add(circle(x, y, r, **o("#5a8a44", sw=2.5)))
    for x, y, r in ((22, 30, 16), (40, 26, 16), (32, 42, 16)):
        svg.add(circle(x, y, r - 1.2, fill="#5a8a44"))
    svg.add(circle(20, 24, 5, fill="#8cbc62"), circle(40, 20, 4, fill="#8cbc62"), circle(44, 40, 3, fill="#e3667a"))
    return svg


def street_lamp(size=40):
    """Top of a lamp post: it sits under the lamp glow of the night."""
    svg = Svg(size, size, (0, 0, 40, 40))
    svg.add(circle(22, 22, 14, fill="#000", op=0.25))
    svg.add(circle(20, 20, 13, **o("#4a4656", sw=2.5)))
    svg.add(circle(20, 20, 7, **o(LAMP, sw=2)))
    return svg


def fence(kind):
    if kind == "h":
        svg = Svg(100, 20)
        svg.add(rect(0, 7, 100, 6, **o("#b08a5a", sw=2)))
        for x in (6, 50, 94):
            svg.add(rect(x - 5, 3, 10, 14, rx=2, **o("#8a6a3a", sw=2)))
        return svg
    svg = Svg(20, 100)
    svg.add(rect(7, 0, 6, 100, **o("#b08a5a", sw=2)))
    for y in (6, 50, 94):
        svg.add(rect(3, y - 5, 14, 10, rx=2, **o("#8a6a3a", sw=2)))
    return svg


def bench(w=90, h=40):
    svg = Svg(w, h)
    svg.add(rect(6, 8, w - 8, h - 8, rx=3, fill="#000", op=0.25))
    svg.add(rect(3, 3, w - 8, h - 10, rx=3, **o("#b07a45", sw=2.5)))
    for y in (12, 20):
        svg.add(line(6, y, w - 8, y, stroke="#7a4e2a", sw=2))
    return svg


def road_cone(size=32):
    """A traffic cone on its square foot, seen a little from the side so it reads as a cone and
    not as something round to pick up."""
    svg = Svg(size, size, (0, 0, 32, 32))
    svg.add(rect(5, 24, 24, 6, rx=1.5, fill="#000", op=0.25))
    svg.add(rect(3, 21, 26, 7, rx=2, **o("#3a3640", sw=2)))
    svg.add(path("M16,3 L24,23 L8,23 Z", **o(SUNSET, sw=2)))
    svg.add(path("M12.6,11.5 L19.4,11.5 L21,15.5 L11,15.5 Z", fill=WHITE))
    return svg


def sandbags(w=100, h=40):
    svg = Svg(w, h)
    for i in range(4):
        svg.add(ellipse(14 + i * 24, 22, 14, 12, **o("#c9b080", sw=2.2)))
        svg.add(line(8 + i * 24, 22, 20 + i * 24, 22, stroke="#a08a5a", sw=1.6))
    return svg


def manhole(size=48):
    svg = Svg(size, size, (0, 0, 48, 48))
    svg.add(circle(24, 24, 20, **o("#5a5666", sw=2.5)))
    for d in (-8, 0, 8):
        svg.add(line(12, 24 + d, 36, 24 + d, stroke="#3a3644", sw=2))
    return svg


def end_point(size=160):
    """The map's end: a chequered safe zone with an arrow."""
    svg = Svg(size, size, (0, 0, 160, 160))
    svg.add(circle(80, 80, 76, fill="#7fb85e", fop=0.35, stroke=WHITE, sw=4))
    for i in range(6):
        for j in range(6):
            if (i + j) % 2 == 0:
                x, y = 38 + i * 14, 38 + j * 14
                svg.add(rect(x, y, 14, 14, fill=WHITE, op=0.55))
    svg.add(rect(38, 38, 84, 84, fill="none", stroke=INK, sw=2.5))
    svg.add(path("M80,20 L96,36 L86,36 L86,50 L74,50 L74,36 L64,36 Z", **o(LAMP, sw=2.5)))
    return svg


def marker(kind, size=64):
    """Editor markers for refresh points and spawn boxes (hidden in play)."""
    svg = Svg(size, size, (0, 0, 64, 64))
    c = {"refresh": "#3fa7a0", "spawn": "#d9453b", "lot": "#a263d9", "room": "#f2c14e"}[kind]
    svg.add(circle(32, 32, 28, fill=c, fop=0.35, stroke=c, sw=3))
    svg.add(path("M32,14 L32,50 M14,32 L50,32", stroke=c, sw=4))
    return svg


TILES = ("asphalt", "asphalt_line_h", "asphalt_line_v", "asphalt_crosswalk", "asphalt_crack", "sidewalk",
         "curb_h", "grass", "dirt", "floor_wood", "floor_tile", "water")
