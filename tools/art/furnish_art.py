"""Pictures of the map's furnishings and the level end: the roof of a burnt-out house, the
yard pieces the houses carry (a garden bed, solar panels, a water tank), and the level end's
victory and defeat emblems."""

from heads import o as _o, shade
from palette import GOLD, INK, LAMP, RED, SUNSET, WHITE
from svg import Svg, circle, ellipse, line, path, poly, rect, star_points


def o(fill, **kw):
    kw.setdefault("sw", 2.5)
    return _o(fill, **kw)


def ruin_roof(w=300, h=240):
    """A gabled roof after a fire: charred tiles, a hole with bare rafters, soot."""
    svg = Svg(w, h)
    svg.add(rect(8, 12, w - 8, h - 8, rx=6, fill="#000", op=0.25))
    svg.add(rect(4, 4, w - 12, h / 2 - 4, fill="#5a4e52", stroke=INK, sw=3))
    svg.add(rect(4, h / 2, w - 12, h / 2 - 12, fill="#433a40", stroke=INK, sw=3))
    for y in range(24, int(h / 2) - 4, 20):
        svg.add(line(8, y, w - 12, y, stroke="#4a4046", sw=2))
    # the hole: dark inside with the rafters across
    svg.add(path("M70,60 L120,40 L170,70 L160,150 L100,170 L60,130 Z", fill="#1e161c", stroke=INK, sw=3))
    for x in (85, 110, 135, 155):
        svg.add(line(x, 48, x - 6, 166, stroke="#6a4a32", sw=7))
    svg.add(rect(0, h / 2 - 5, w - 4, 10, rx=3, **o("#2e2628")))
    # soot and scorch marks
    for cx, cy, r in ((220, 60, 26), (240, 170, 30), (60, 190, 22)):
        svg.add(circle(cx, cy, r, fill="#000", op=0.3))
    svg.add(path("M200,150 L230,140 L250,160 L235,185 L205,180 Z", fill="#2a2226", stroke=INK, sw=2))
    return svg


def garden_bed(w=120, h=48):
    svg = Svg(w, h)
    svg.add(rect(3, 3, w - 6, h - 6, rx=6, **o("#7a5232")))
    svg.add(rect(9, 9, w - 18, h - 18, rx=4, fill="#5a3c24"))
    for k, x in enumerate(range(20, w - 12, 20)):
        c = ("#e3667a", "#ffd36b", "#f08a4b")[k % 3]
        svg.add(circle(x, h / 2, 8, **o("#5aa34a", sw=2)), circle(x, h / 2, 3.5, fill=c))
    return svg


def solar_panels(w=120, h=80):
    svg = Svg(w, h)
    svg.add(rect(4, 4, w - 8, h - 8, rx=3, **o("#2e4a7a")))
    for x in range(4 + (w - 8) // 3, w - 6, (w - 8) // 3):
        svg.add(line(x, 6, x, h - 6, stroke="#9fb8e0", sw=2))
    svg.add(line(6, h / 2, w - 6, h / 2, stroke="#9fb8e0", sw=2))
    return svg


def water_tank(size=72):
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c + 3, c + 4, c - 6, fill="#000", op=0.25))
    svg.add(circle(c, c, c - 6, **o("#8c8796", sw=3)))
    svg.add(circle(c, c, c - 16, stroke=shade("#8c8796", 0.7), sw=3))
    svg.add(circle(c, c, 6, **o("#6e6a7a", sw=2)))
    return svg


def victory_emblem(size=240):
    """A gold trophy under a ring of stars."""
    svg = Svg(size, size)
    c = size / 2
    svg.add(circle(c, c, c - 8, fill=SUNSET, op=0.35))
    svg.add(path("M70,60 L170,60 L160,130 Q150,160 120,164 Q90,160 80,130 Z", **o(GOLD, sw=4)))
    svg.add(path("M70,70 Q36,72 44,104 Q52,126 82,124", stroke=INK, sw=8),
            path("M70,70 Q36,72 44,104 Q52,126 82,124", stroke=GOLD, sw=4))
    svg.add(path("M170,70 Q204,72 196,104 Q188,126 158,124", stroke=INK, sw=8),
            path("M170,70 Q204,72 196,104 Q188,126 158,124", stroke=GOLD, sw=4))
    svg.add(rect(108, 164, 24, 22, **o(shade(GOLD, 0.8), sw=3)), rect(84, 184, 72, 20, rx=4, **o("#8a5a3a", sw=3)))
    svg.add(poly(star_points(120, 104, 22, 10), **o(WHITE, sw=2)))
    for x, y in ((40, 40), (200, 44), (30, 170), (210, 176)):
        svg.add(poly(star_points(x, y, 12, 5), **o(LAMP, sw=2)))
    return svg


def defeat_emblem(size=240):
    """A cracked heart over a dark stain."""
    svg = Svg(size, size)
    c = size / 2
    svg.add(ellipse(c, c + 40, 90, 36, fill="#000", op=0.3))
    heart = "M120,196 L44,116 Q18,84 44,58 Q76,34 120,76 Q164,34 196,58 Q222,84 196,116 Z"
    svg.add(path(heart, **o(RED, sw=5)))
    svg.add(path("M120,76 L104,108 L128,128 L110,160 L120,196", stroke=INK, sw=6))
    svg.add(ellipse(78, 78, 14, 8, fill=WHITE, op=0.5))
    return svg


def write(out):
    out.svg("Sprite/Map", "roof_ruin", ruin_roof())
    out.svg("Sprite/Map", "garden_bed", garden_bed())
    out.svg("Sprite/Map", "solar_panels", solar_panels())
    out.svg("Sprite/Map", "water_tank", water_tank())
    out.svg("UITexture/UiPanel/UIGameEnd", "victory", victory_emblem())
    out.svg("UITexture/UiPanel/UIGameEnd", "defeat", defeat_emblem())
