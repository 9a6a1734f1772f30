"""Wide pictures of the town at dusk: loading illustrations, checkpoint pictures, backgrounds."""

import random

from palette import INK, WHITE, LAMP, AMBER, SUNSET, NIGHT, SKY_TOP, SKY_MID, SKY_LOW
from heads import o, shade
from svg import Svg, circle, ellipse, path, poly, rect, line, group, tr, num
import figures
import cast
import items as item_art


def sky(svg, w, h, night=False):
    if night:
        g = svg.linear([(0, "#120c24"), (0.6, "#2b2148"), (1, "#5b3a6a")])
    else:
        g = svg.linear([(0, SKY_TOP), (0.45, SKY_MID), (0.8, SKY_LOW), (1, "#ffd08a")])
    return [rect(0, 0, w, h, fill=g)]


def sun(svg, x, y, r):
    g = svg.radial([(0, "#fff0c2", 1), (0.5, "#ffc070", 0.9), (1, "#ff9a5a", 0)])
    return [circle(x, y, r * 2.2, fill=g), circle(x, y, r, fill="#ffe6a8")]


def moon(svg, x, y, r):
    g = svg.radial([(0, "#fff8e0", 0.5), (1, "#fff8e0", 0)])
    return [circle(x, y, r * 2.4, fill=g), circle(x, y, r, fill="#f8f0d0"), circle(x - r * 0.3, y + r * 0.2, r * 0.18, fill="#e0d4a8"),
            circle(x + r * 0.35, y - r * 0.3, r * 0.12, fill="#e0d4a8")]


def night_stars(rng, w, h, n):
    return [circle(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.8, 2), fill=WHITE, op=rng.uniform(0.4, 0.9)) for _ in range(n)]


def clouds(rng, w, y0, y1, n, colour="#f7b8a0", op=0.55):
    out = []
    for _ in range(n):
        x, y, s = rng.uniform(0, w), rng.uniform(y0, y1), rng.uniform(0.6, 1.4)
        out.append(group([ellipse(0, 0, 60, 12, fill=colour), ellipse(-22, -8, 28, 12, fill=colour), ellipse(16, -10, 32, 14, fill=colour)],
                         transform=tr(x, y, s=s), op=op))
    return out


def skyline(rng, w, base, colour, hmin, hmax, lit=0.25, win=LAMP):
    out = []
    x = -10
    while x < w:
        bw = rng.uniform(50, 110)
        bh = rng.uniform(hmin, hmax)
        out.append(rect(x, base - bh, bw + 1, bh + 2, fill=colour))
        if rng.random() < 0.3:
            out.append(rect(x + bw * 0.3, base - bh - 14, 6, 14, fill=colour))
        cols = max(1, int(bw // 22))
        rows = max(1, int(bh // 28))
        for i in range(cols):
            for j in range(rows):
                if rng.random() < lit:
                    out.append(rect(x + 8 + i * 22, base - bh + 10 + j * 28, 9, 12, fill=win, op=0.85))
        x += bw + rng.uniform(0, 12)
    return out


def house(x, base, w, h, wall, roof_c, lit=True):
    out = [rect(x, base - h, w, h, **o(wall, sw=3)),
           poly([(x - 10, base - h), (x + w / 2, base - h - w * 0.45), (x + w + 10, base - h)], **o(roof_c, sw=3)),
           rect(x + w / 2 - 12, base - 44, 24, 44, **o("#5a3b2e", sw=2.5))]
    wc = LAMP if lit else "#3a3650"
    for wx in (x + 12, x + w - 34):
        out.append(rect(wx, base - h + 18, 22, 20, **o(wc, sw=2.5)))
        out.append(line(wx + 11, base - h + 18, wx + 11, base - h + 38, stroke=INK, sw=1.6))
    return out


def street(svg, w, y, h):
    out = [rect(0, y, w, h, fill="#4a4656"), rect(0, y - 14, w, 14, fill="#8a7e8a"), line(0, y, w, y, stroke=INK, sw=2)]
    for x in range(20, int(w), 90):
        out.append(rect(x, y + h / 2 - 3, 50, 6, fill=LAMP, op=0.8))
    return out


def lamp_post(svg, x, base, hgt, on=True):
    out = []
    if on:
        g = svg.radial([(0, "#fff2c0", 0.8), (0.4, LAMP, 0.35), (1, AMBER, 0)])
        out.append(circle(x + 18, base - hgt + 6, 70, fill=g))
    out += [rect(x - 3, base - hgt, 6, hgt, fill="#2a2638"), path("M%s,%s q0,-14 18,-14" % (num(x), num(base - hgt)), stroke="#2a2638", sw=5),
            rect(x + 12, base - hgt - 16, 14, 8, rx=2, fill="#2a2638"),
            ellipse(x + 19, base - hgt - 6, 6, 4, fill=LAMP if on else "#5a5666")]
    return out


def zombie_silhouette(x, base, s=1.0, colour="#2a1f38", flip=1):
    """A shambling zombie, arms out, as a dark shape."""
    return [group([circle(0, -78, 13, fill=colour), path("M-12,-64 L12,-64 L14,-30 L-14,-30 Z", fill=colour),
                   path("M-8,-30 L-12,0 L-4,0 L0,-24 L4,0 L12,0 L8,-30 Z", fill=colour),
                   path("M10,-60 L40,-56 L40,-50 L10,-50 Z", fill=colour), path("M-10,-60 L22,-66 L24,-60 L-8,-52 Z", fill=colour)],
                  transform=tr(x, base, sx=s * flip, sy=s))]


def person_silhouette(x, base, s=1.0, colour="#2a1f38"):
    return [group([circle(0, -80, 14, fill=colour), path("M-14,-64 L14,-64 L16,-30 L-16,-30 Z", fill=colour),
                   path("M-9,-30 L-10,0 L-2,0 L0,-22 L2,0 L10,0 L9,-30 Z", fill=colour),
                   path("M14,-62 L24,-36 L18,-34 L10,-54 Z", fill=colour), path("M-14,-62 L-24,-36 L-18,-34 L-10,-54 Z", fill=colour)],
                  transform=tr(x, base, s=s))]


def figure_at(look, x, base, s):
    """A coloured figure of the cast, feet at (x, base), s x the in-level size."""
    svg = Svg(1, 1)
    items = figures.full_items(look, svg)
    return [group(items, transform="translate(%s %s) scale(%s)" % (num(x - 75 * figures.K * s), num(base - 188 * figures.K * s),
                                                                    num(figures.K * s)))], svg.defs


def _with_defs(svg, pair):
    items, defs = pair
    svg.defs.extend(defs)
    return items


# ---------------------------------------------------------------- loading illustrations (960 x 540)

def loading(n, w=960, h=540):
    rng = random.Random("loading-%d" % n)
    svg = Svg(w, h)
    if n == 4:  # a street at dusk, lamps coming on: the band shares its ammunition

        svg.add(sky(svg, w, h), sun(svg, 700, 300, 60), clouds(rng, w, 60, 220, 5))
        svg.add(skyline(rng, w, 360, "#5a3a6a", 80, 200, 0.15))
        svg.add(skyline(rng, w, 380, "#3d2a52", 60, 140, 0.3))
        for i, (wall, roof_c) in enumerate((("#c9a08a", "#8a3a3a"), ("#a8b0c8", "#3a4a7a"), ("#d8b890", "#6a4a8a"), ("#b8c8a0", "#4a6a3a"))):
            svg.add(house(40 + i * 240, 420, 150, 110, wall, roof_c, lit=i % 2 == 0))
        svg.add(street(svg, w, 434, 106))
        for x in (200, 520, 840):
            svg.add(lamp_post(svg, x, 434, 170))
        for x, s, f in ((60, 0.8, 1), (860, 0.9, -1)):
            svg.add(zombie_silhouette(x, 500, s, flip=f))
        for x, y, iid, s in ((400, 420, 13, 1.6), (500, 440, 12, 1.3), (560, 416, 14, 1.6)):
            svg.add(group(item_art.ITEMS[iid](), transform=tr(x, y, s=s)))
        svg.add(_with_defs(svg, figure_at(cast.HEROES[10005], 330, 530, 2.3)))
        svg.add(_with_defs(svg, figure_at(cast.ROLES[1024], 720, 530, 2.3)))
    elif n == 3:  # the band on the road towards the setting sun: recruit survivors
        svg.add(sky(svg, w, h), sun(svg, 480, 250, 70), clouds(rng, w, 50, 200, 4))
        svg.add(skyline(rng, w, 300, "#6a4a7a", 40, 120, 0.1))
        svg.add(poly([(0, 300), (w, 300), (w, h), (0, h)], fill="#5a4a6a"))
        svg.add(poly([(440, 300), (520, 300), (820, h), (140, h)], fill="#4a4656"))
        svg.add(poly([(476, 300), (484, 300), (500, h), (460, h)], fill=LAMP, op=0.7))
        for x, base in ((200, 330), (760, 330)):
            svg.add(lamp_post(svg, x, base, 90, on=False))
        for rid, x, s in ((1024, 300, 2.1), (1020, 640, 2.0), (1011, 420, 1.8)):
            svg.add(_with_defs(svg, figure_at(cast.ROLES[rid], x, 520 - (s - 1.8) * 20, s)))
        svg.add(_with_defs(svg, figure_at(cast.HEROES[10003], 520, 530, 2.4)))
    elif n == 1:  # the corner shop at night, still lit: zombies are fiercer at night
        svg.add(sky(svg, w, h, night=True), night_stars(rng, w, 280, 40), moon(svg, 160, 110, 40))
        svg.add(skyline(rng, w, 330, "#241a3a", 100, 220, 0.12, win="#8a7ab0"))
        svg.add(rect(300, 180, 380, 250, **o("#6a5a7a", sw=4)))
        svg.add(rect(290, 170, 400, 40, rx=6, **o("#d9453b", sw=4)))
        for x in range(310, 680, 40):
            svg.add(rect(x, 170, 20, 40, fill=WHITE, op=0.4))
        g = svg.radial([(0, "#fff2c0", 0.9), (1, LAMP, 0.2)])
        svg.add(rect(330, 240, 320, 150, fill=g, stroke=INK, sw=3), line(490, 240, 490, 390, stroke=INK, sw=3))
        for x, y in ((350, 300), (390, 290), (560, 300), (600, 310)):
            svg.add(rect(x, y, 28, 40, rx=3, fill=shade(SUNSET, 0.9), op=0.8))
        svg.add(poly([(330, 390), (650, 390), (760, 540), (220, 540)], fill=LAMP, op=0.2))
        svg.add(rect(0, 430, w, 110, fill="#2a2638"))
        for x, s, f in ((120, 1.2, 1), (230, 1.0, 1), (760, 1.3, -1), (870, 1.0, -1)):
            svg.add(zombie_silhouette(x, 530, s, colour="#140e22", flip=f))
    else:  # food stored on a rooftop above the town: remember to gather food
        svg.add(sky(svg, w, h), sun(svg, 820, 200, 50), clouds(rng, w, 40, 180, 5))
        svg.add(skyline(rng, w, 330, "#6a4a7a", 60, 160, 0.2))
        svg.add(skyline(rng, w, 370, "#4a3460", 40, 120, 0.35))
        svg.add(rect(0, 380, w, 160, fill="#6e6a7a"), rect(0, 370, w, 16, fill="#8a8696", stroke=INK, sw=3))
        for x, y, iid, s in ((140, 400, 8, 2.0), (260, 420, 7, 2.0), (380, 396, 16, 1.8), (520, 420, 6, 2.2), (660, 400, 3, 1.8),
                             (200, 450, 1, 1.6), (460, 452, 15, 1.6), (600, 456, 2, 1.6)):
            svg.add(group(item_art.ITEMS[iid](), transform=tr(x, y, s=s)))
        svg.add(_with_defs(svg, figure_at(cast.ROLES[1021], 830, 530, 2.2)))
    return svg


# ---------------------------------------------------------------- checkpoint pictures (240 x 140), by stage number mod 4

def checkpoint(n, w=240, h=140):
    rng = random.Random("checkpoint-%d" % n)
    svg = Svg(w, h)
    if n == 1:  # housing estate
        svg.add(sky(svg, w, h), sun(svg, 190, 60, 16))
        svg.add(skyline(rng, w, 100, "#4a3460", 40, 80, 0.3))
        svg.add(house(20, 122, 80, 50, "#c9a08a", "#8a3a3a"), house(140, 122, 80, 50, "#a8b0c8", "#3a4a7a", lit=False))
        svg.add(rect(0, 122, w, 18, fill="#4a4656"))
    elif n == 2:  # park
        svg.add(sky(svg, w, h), sun(svg, 50, 56, 14))
        svg.add(rect(0, 96, w, 44, fill="#5a7a4a"))
        for x, r in ((40, 22), (190, 26), (110, 16)):
            svg.add(rect(x - 3, 80, 6, 30, fill="#5a3b2e"), circle(x, 72, r, **o("#4f7a3e", sw=2.5)))
        svg.add(ellipse(120, 118, 34, 9, **o("#7fc0e0", sw=2.5)), rect(116, 98, 8, 18, fill="#b9c2d0"))
    elif n == 3:  # shop street
        svg.add(sky(svg, w, h, night=True), night_stars(rng, w, 60, 12), moon(svg, 200, 30, 12))
        for i, c in enumerate(("#d9453b", "#4a7fc1", "#5aa34a")):
            x = 10 + i * 78
            svg.add(rect(x, 50, 70, 72, **o("#6a5a7a", sw=2.5)), rect(x - 2, 46, 74, 14, rx=3, **o(c, sw=2.5)),
                    rect(x + 8, 70, 54, 36, fill=LAMP, op=0.85, stroke=INK, sw=2))
        svg.add(rect(0, 122, w, 18, fill="#2a2638"))
    else:  # old town
        svg.add(sky(svg, w, h), sun(svg, 120, 90, 22))
        svg.add(poly([(10, 110), (40, 60), (70, 110)], **o("#7a4a4a", sw=2.5)), rect(20, 104, 40, 20, fill="#c9a08a", stroke=INK, sw=2))
        svg.add(poly([(150, 70), (200, 40), (250, 70)], **o("#4a3a5a", sw=2.5)), rect(160, 66, 80, 56, fill="#b8a890", stroke=INK, sw=2))
        svg.add(poly([(80, 120), (120, 84), (160, 120)], **o("#6a4a3a", sw=2.5)))
        svg.add(rect(0, 122, w, 18, fill="#7a6a5a"))
        for x in range(0, w, 20):
            svg.add(line(x, 122, x + 10, 140, stroke="#5a4a3a", sw=1.5))
    svg.add(rect(1.5, 1.5, w - 3, h - 3, rx=10, fill="none", stroke=INK, sw=3))
    return svg


# ---------------------------------------------------------------- screen backgrounds (1280 x 720)

def background(kind, w=1280, h=720):
    rng = random.Random("bg-" + kind)
    svg = Svg(w, h)
    if kind == "login":
        svg.add(sky(svg, w, h), sun(svg, 640, 470, 110), clouds(rng, w, 80, 320, 7))
        svg.add(skyline(rng, w, 560, "#5a3a6a", 120, 300, 0.15))
        svg.add(skyline(rng, w, 600, "#3d2a52", 80, 200, 0.3))
        svg.add(rect(0, 600, w, 120, fill="#2a1f38"))
        for x in (160, 480, 800, 1120):
            svg.add(lamp_post(svg, x, 620, 200))
    elif kind == "lobby":
        svg.add(sky(svg, w, h), clouds(rng, w, 60, 260, 6))
        svg.add(skyline(rng, w, 480, "#6a4a7a", 100, 260, 0.12))
        svg.add(skyline(rng, w, 520, "#4a3460", 60, 180, 0.3))
        svg.add(rect(0, 520, w, 200, fill="#3d2a52"), rect(0, 520, w, 12, fill="#5b4173"))
        svg.add(ellipse(640, 640, 360, 40, fill=NIGHT, op=0.35))
    elif kind == "level_end":
        svg.add(sky(svg, w, h, night=True), night_stars(rng, w, h * 0.6, 60), moon(svg, 1040, 140, 50))
        svg.add(skyline(rng, w, 620, "#1d1530", 100, 260, 0.18, win="#8a7ab0"))
    return svg
