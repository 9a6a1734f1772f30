"""Panel pictures: quality frames, ten-draw pieces, the pause icons and the common kit."""

import math

from palette import (INK, WHITE, LAMP, PLUM, PLUM_LIGHT, NIGHT, SUNSET, AMBER, CREAM, TEAL, QUALITY, GOLD, RED,
                     GREEN, VIOLET)
from heads import o as _o, shade
from svg import Svg, circle, ellipse, path, poly, rect, line, group, tr, num, star_points
import items as item_art
import weapons


def o(fill, **kw):
    kw.setdefault("sw", 3)
    return _o(fill, **kw)


# ---------------------------------------------------------------- quality pieces, keyed by quality 1..4

def quality_frame(q, w=150, h=150):
    """Card picture behind a role's portrait."""
    mid, dark, light = QUALITY[q]
    svg = Svg(w, h)
    g = svg.linear([(0, shade(mid, 1.25)), (1, dark)])
    svg.add(rect(3, 3, w - 6, h - 6, rx=16, fill=g, stroke=INK, sw=4))
    svg.add(rect(10, 10, w - 20, h - 20, rx=11, fill="none", stroke=light, sw=2.5, op=0.8))
    inner = svg.radial([(0, light, 0.55), (1, light, 0)], cy=40, r=60)
    svg.add(rect(12, 12, w - 24, h - 24, rx=10, fill=inner))
    for x, y in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        svg.add(poly([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)], fill=light, stroke=INK, sw=1.5))
    svg.add(rect(w / 2 - 14, h - 14, 28, 8, rx=4, fill=light, stroke=INK, sw=1.5))
    return svg


def light(q, size=240):
    """Glow behind a role card of the ten-draw."""
    mid, dark, pale = QUALITY[q]
    svg = Svg(size, size, (0, 0, 240, 240))
    rays = []
    n = 8 + 2 * q
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = a0 + math.radians(360.0 / n / 2.2)
        rays.append(poly([(120, 120), (120 + 118 * math.cos(a0), 120 + 118 * math.sin(a0)),
                          (120 + 118 * math.cos(a1), 120 + 118 * math.sin(a1))], fill=pale, op=0.35))
    g = svg.radial([(0, pale, 0.95), (0.45, mid, 0.6), (1, mid, 0)])
    svg.add(rays, circle(120, 120, 118, fill=g))
    return svg


def stars(q, w=160, h=40):
    """One to four stars in a row, for the quality of a role card."""
    svg = Svg(w, h)
    gap = 34
    x0 = w / 2 - (q - 1) * gap / 2
    for i in range(q):
        svg.add(poly(star_points(x0 + i * gap, h / 2 + 1, 16, 7), fill=GOLD, stroke=INK, sw=2.5))
        svg.add(poly(star_points(x0 + i * gap - 2, h / 2 - 1, 7, 3), fill="#fff0c2", op=0.8))
    return svg


def tag(q, w=84, h=34):
    """Ribbon under the fragment count ("X5") of a fragments card."""
    mid, dark, pale = QUALITY[q]
    svg = Svg(w, h)
    svg.add(path("M4,4 L%s,4 L%s,%s L%s,%s L4,%s L12,%s Z" % (
        num(w - 4), num(w - 12), num(h / 2), num(w - 4), num(h - 4), num(h - 4), num(h / 2)), **o(mid, sw=2.5)))
    svg.add(line(12, 9, w - 14, 9, stroke=pale, sw=2, op=0.7))
    return svg


def debris_frame(q, w=150, h=150):
    """Card picture of a fragments card: a frame with torn corners."""
    mid, dark, pale = QUALITY[q]
    svg = Svg(w, h)
    g = svg.linear([(0, shade(mid, 1.2)), (1, dark)])
    d = ("M20,4 L60,4 L68,12 L78,4 L%s,4 L%s,20 L%s,62 L%s,72 L%s,82 L%s,%s L%s,%s L84,%s L74,%s L64,%s L4,%s "
         "L4,90 L12,80 L4,70 L4,20 Z") % (
        num(w - 4), num(w - 4), num(w - 4), num(w - 12), num(w - 4), num(w - 4), num(h - 4), num(w - 20),
        num(h - 4), num(h - 4), num(h - 12), num(h - 4), num(h - 4))
    svg.add(path(d, fill=g, stroke=INK, sw=4))
    svg.add(rect(14, 14, w - 28, h - 28, rx=8, fill="none", stroke=pale, sw=2.5, op=0.7))
    svg.add(path("M20,40 L40,20 M%s,%s L%s,%s" % (num(w - 40), num(h - 20), num(w - 20), num(h - 40)),
                 stroke=pale, sw=2, op=0.6))
    return svg


def debris_img(q, size=48):
    """The fragment symbol: a shard of the quality's colour."""
    mid, dark, pale = QUALITY[q]
    svg = Svg(size, size, (0, 0, 48, 48))
    svg.add(poly([(24, 3), (42, 16), (36, 44), (14, 40), (6, 18)], **o(mid, sw=2.5)))
    svg.add(poly([(24, 3), (28, 24), (6, 18)], fill=pale, op=0.6))
    svg.add(poly([(28, 24), (36, 44), (14, 40)], fill=dark, op=0.5))
    svg.add(line(28, 24, 42, 16, stroke=INK, sw=1.5))
    return svg


# ---------------------------------------------------------------- buttons and panels

BUTTON_COLOURS = {
    "orange": SUNSET, "green": "#5aa34a", "blue": "#4a7fc1", "red": "#d9453b", "purple": "#8a5ab8",
    "grey": "#8c8796", "yellow": "#f2c14e",
}


def button(colour, w=200, h=72):
    c = BUTTON_COLOURS[colour]
    svg = Svg(w, h)
    svg.add(rect(3, 7, w - 6, h - 9, rx=(h - 9) / 2.4, fill=shade(c, 0.6), stroke=INK, sw=3))
    g = svg.linear([(0, shade(c, 1.25)), (1, c)])
    svg.add(rect(3, 3, w - 6, h - 13, rx=(h - 13) / 2.4, fill=g, stroke=INK, sw=3))
    svg.add(rect(14, 8, w - 28, (h - 13) * 0.3, rx=(h - 13) * 0.15, fill=WHITE, op=0.3))
    return svg


def round_button(colour, size=80):
    c = BUTTON_COLOURS[colour]
    svg = Svg(size, size, (0, 0, 80, 80))
    svg.add(circle(40, 43, 35, fill=shade(c, 0.6), stroke=INK, sw=3))
    g = svg.linear([(0, shade(c, 1.25)), (1, c)])
    svg.add(circle(40, 39, 35, fill=g, stroke=INK, sw=3))
    svg.add(ellipse(40, 20, 20, 8, fill=WHITE, op=0.3))
    return svg


def icon_button(colour, icon_items, size=64):
    svg = Svg(size, size, (0, 0, 64, 64))
    c = BUTTON_COLOURS[colour]
    svg.add(rect(3, 6, 58, 55, rx=14, fill=shade(c, 0.6), stroke=INK, sw=3))
    g = svg.linear([(0, shade(c, 1.25)), (1, c)])
    svg.add(rect(3, 3, 58, 52, rx=14, fill=g, stroke=INK, sw=3))
    svg.add(icon_items)
    return svg


def panel(kind, size=160):
    """Plain rounded panel for nine-slice use: 32-pixel borders, flat middle."""
    svg = Svg(size, size)
    if kind == "dark":
        svg.add(rect(3, 3, size - 6, size - 6, rx=24, fill=PLUM, stroke=INK, sw=4))
        svg.add(rect(10, 10, size - 20, size - 20, rx=18, fill="none", stroke=PLUM_LIGHT, sw=3))
    elif kind == "light":
        svg.add(rect(3, 3, size - 6, size - 6, rx=24, fill=CREAM, stroke=INK, sw=4))
        svg.add(rect(10, 10, size - 20, size - 20, rx=18, fill="none", stroke="#e8c99a", sw=3))
    elif kind == "night":
        svg.add(rect(3, 3, size - 6, size - 6, rx=24, fill=NIGHT, stroke=INK, sw=4, op=0.92))
        svg.add(rect(10, 10, size - 20, size - 20, rx=18, fill="none", stroke=VIOLET, sw=2, op=0.8))
    elif kind == "dim":
        svg.add(rect(0, 0, size, size, fill=NIGHT, op=0.7))
    return svg


def card_frame(w=150, h=180):
    svg = Svg(w, h)
    svg.add(rect(3, 3, w - 6, h - 6, rx=14, fill=CREAM, stroke=INK, sw=4))
    svg.add(rect(10, 10, w - 20, h - 20, rx=9, fill="none", stroke=AMBER, sw=3))
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        svg.add(circle(x, y, 5, fill=AMBER, stroke=INK, sw=1.5))
    return svg


def slot(size=96):
    svg = Svg(size, size, (0, 0, 96, 96))
    svg.add(rect(4, 4, 88, 88, rx=14, fill=NIGHT, fop=0.55, stroke=PLUM_LIGHT, sw=3))
    svg.add(path("M48,34 L48,62 M34,48 L62,48", stroke=PLUM_LIGHT, sw=5))
    return svg


def tab(on, w=160, h=64):
    svg = Svg(w, h)
    c = SUNSET if on else PLUM_LIGHT
    svg.add(path("M4,%s L4,18 Q4,4 18,4 L%s,4 Q%s,4 %s,18 L%s,%s Z" % (
        num(h - 2), num(w - 18), num(w - 4), num(w - 4), num(w - 4), num(h - 2)), fill=c, stroke=INK, sw=3))
    svg.add(rect(14, 10, w - 28, 10, rx=5, fill=WHITE, op=0.25 if on else 0.12))
    return svg


def bar(kind, w=240, h=28):
    svg = Svg(w, h)
    if kind == "bg":
        svg.add(rect(2, 2, w - 4, h - 4, rx=(h - 4) / 2, fill=NIGHT, stroke=INK, sw=3))
    else:
        g = svg.linear([(0, "#ffe08a"), (1, SUNSET)])
        svg.add(rect(2, 2, w - 4, h - 4, rx=(h - 4) / 2, fill=g, stroke=INK, sw=2))
        svg.add(rect(10, 6, w - 20, 5, rx=2.5, fill=WHITE, op=0.4))
    return svg


def input_bg(w=400, h=64):
    svg = Svg(w, h)
    svg.add(rect(3, 3, w - 6, h - 6, rx=14, fill="#fffaf0", stroke=INK, sw=3))
    svg.add(rect(9, 9, w - 18, 8, rx=4, fill="#e8dcc8", op=0.6))
    return svg


# ---------------------------------------------------------------- icons (48 x 48 unless said)

def _icon(size, items, view=48):
    svg = Svg(size, size, (0, 0, view, view))
    svg.add(items)
    return svg


def icon_item(item_id, size=48):
    """A counter icon drawn from an item picture."""
    return _icon(size, item_art.ITEMS[item_id](), view=64)


def icon_hp(size=48):
    return _icon(size, [path("M24,42 C10,32 4,24 4,16 C4,8 10,4 16,4 C20,4 22,6 24,9 C26,6 28,4 32,4 C38,4 44,8 44,16 "
                             "C44,24 38,32 24,42 Z", **o("#e3445a", sw=2.6)),
                        ellipse(14, 14, 5, 3.5, fill=WHITE, op=0.5)])


def icon_people(size=48):
    return _icon(size, [circle(32, 15, 7, **o("#b9c2d0", sw=2.2)), path("M20,42 C20,30 26,25 32,25 C38,25 44,30 44,42 Z", **o("#b9c2d0", sw=2.2)),
                        circle(18, 17, 8, **o(SUNSET, sw=2.4)), path("M4,44 C4,32 10,27 18,27 C26,27 32,32 32,44 Z", **o(SUNSET, sw=2.4))])


def icon_melee(size=72):
    items, _b, _m = weapons.draw(113)
    return _icon(size, [circle(36, 36, 33, fill=PLUM, stroke=INK, sw=3),
                        group(items, transform=tr(30, 50, rot=40, s=0.95))], view=72)


def icon_ranged(size=72):
    items, _b, _m = weapons.draw(123)
    return _icon(size, [circle(36, 36, 33, fill=PLUM, stroke=INK, sw=3),
                        group(items, transform=tr(20, 46, rot=-20, s=1.55))], view=72)


def icon_zombie_hp(size=48):
    return _icon(size, [circle(22, 24, 18, **o("#8fb36a", sw=2.4)), circle(16, 21, 4, fill="#f4f1d8"), circle(28, 21, 3.2, fill="#f4f1d8"),
                        circle(16, 22, 1.5, fill="#6b1010"), circle(28, 22, 1.3, fill="#6b1010"),
                        path("M14,32 L30,32", stroke=INK, sw=2.2),
                        path("M38,44 C32,40 28,36 28,32 C28,29 30,27 33,27 C35,27 37,28 38,30 C39,28 41,27 43,27 C46,27 48,29 48,32 "
                             "C48,36 44,40 38,44 Z", **o("#e3445a", sw=1.8))])


def icon_zombie_attack(size=48):
    return _icon(size, [circle(22, 24, 18, **o("#8fb36a", sw=2.4)), circle(16, 21, 4, fill="#f4f1d8"), circle(28, 21, 3.2, fill="#f4f1d8"),
                        circle(16, 22, 1.5, fill="#6b1010"), circle(28, 22, 1.3, fill="#6b1010"),
                        path("M14,32 L30,32", stroke=INK, sw=2.2),
                        path("M34,46 L40,30 L36,30 L42,18 L46,18 L42,28 L47,28 Z", **o(LAMP, sw=1.8))])


def icon_gather(size=96):
    """The gather button: arrows closing in on a flag."""
    items = [circle(48, 48, 44, fill=TEAL, stroke=INK, sw=3.5), circle(48, 48, 36, fill="none", stroke=WHITE, sw=2, op=0.4),
             line(48, 30, 48, 62, stroke=INK, sw=3), poly([(49, 30), (64, 36), (49, 42)], **o(SUNSET, sw=2))]
    for a in (0, 90, 180, 270):
        items.append(group([poly([(0, -8), (10, 0), (0, 8)], **o(CREAM, sw=2))], transform=tr(48, 48, rot=a) + " translate(-34 0)"))
    return _icon(size, items, view=96)


def icon_video(size=48):
    return _icon(size, [rect(4, 10, 30, 28, rx=6, **o(RED, sw=2.4)), poly([(34, 20), (44, 13), (44, 35), (34, 28)], **o(RED, sw=2.4)),
                        poly([(14, 17), (26, 24), (14, 31)], fill=WHITE)])


def icon_lock(size=48):
    return _icon(size, [path("M15,22 L15,15 C15,6 33,6 33,15 L33,22", stroke=INK, sw=7),
                        path("M15,22 L15,15 C15,6 33,6 33,15 L33,22", stroke="#b9c2d0", sw=4),
                        rect(9, 21, 30, 23, rx=5, **o(GOLD, sw=2.6)), circle(24, 30, 3.4, fill=INK), rect(22.5, 31, 3, 7, fill=INK)])


def icon_check(size=40):
    return _icon(size, [circle(20, 20, 17, **o(GREEN, sw=2.6)), path("M11,20 L18,27 L30,13", stroke=WHITE, sw=4.4)], view=40)


def icon_notice(size=64):
    return _icon(size, [rect(12, 8, 40, 48, rx=5, **o(CREAM, sw=3)), path("M20,20 L44,20 M20,30 L44,30 M20,40 L36,40", stroke=INK_MUTED, sw=3),
                        circle(48, 12, 8, **o(RED, sw=2)), rect(46.5, 7, 3, 6, fill=WHITE), rect(46.5, 15, 3, 2.5, fill=WHITE)], view=64)


INK_MUTED = "#8a6a5a"


def icon_gift(size=64):
    return _icon(size, [rect(8, 26, 48, 32, rx=4, **o(RED, sw=3)), rect(5, 18, 54, 12, rx=3, **o("#e85a4f", sw=3)),
                        rect(28, 18, 8, 40, fill=GOLD, stroke=INK, sw=2),
                        path("M32,18 C24,4 12,8 18,16 C20,18 26,18 32,18 C38,18 44,18 46,16 C52,8 40,4 32,18 Z", **o(GOLD, sw=2.4))], view=64)


def icon_sun(size=48):
    items = [circle(24, 24, 10, **o(LAMP, sw=2.4))]
    for i in range(8):
        a = math.radians(i * 45)
        items.append(line(24 + 14 * math.cos(a), 24 + 14 * math.sin(a), 24 + 20 * math.cos(a), 24 + 20 * math.sin(a), stroke=SUNSET, sw=3))
    return _icon(size, items)


def icon_moon(size=48):
    return _icon(size, [path("M30,6 C18,8 10,16 10,26 C10,36 18,44 28,44 C36,44 42,40 44,34 C30,36 20,24 30,6 Z", **o("#f3e7b0", sw=2.4)),
                        circle(22, 30, 3, fill="#d9c88a"), circle(28, 38, 2, fill="#d9c88a"), poly(star_points(40, 12, 4, 1.6), fill=WHITE)])


def icon_coin(size=48):
    return _icon(size, [circle(24, 26, 18, fill="#c9933a", stroke=INK, sw=2.6), circle(24, 23, 18, **o(GOLD, sw=2.6)),
                        circle(24, 23, 12, fill="none", stroke="#fff0c2", sw=2),
                        path("M19,16 L24,22 L29,16 M24,22 L24,31 M19,24 L29,24 M19,28 L29,28", stroke="#9a5f12", sw=2.2)])


def icon_arrow(direction, size=64):
    """Scroll buttons: a fat arrow on a round plate."""
    pts = [(40, 14), (20, 32), (40, 50)] if direction == "left" else [(24, 14), (44, 32), (24, 50)]
    return _icon(size, [circle(32, 32, 28, fill=PLUM, stroke=INK, sw=3), poly(pts, **o(CREAM, sw=3))], view=64)


# ---------------------------------------------------------------- HUD pieces

def dial_face(size=128):
    """Back of the day/night dial: the night colour, with the hour ticks."""
    svg = Svg(size, size, (0, 0, 128, 128))
    g = svg.radial([(0, "#4a3a7a"), (1, NIGHT)])
    svg.add(circle(64, 64, 60, fill=g, stroke=INK, sw=4))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 44 if i % 3 else 40
        svg.add(line(64 + r0 * math.cos(a), 64 + r0 * math.sin(a), 64 + 52 * math.cos(a), 64 + 52 * math.sin(a),
                     stroke=CREAM, sw=3 if i % 3 == 0 else 1.6, op=0.7))
    svg.add(group(icon_moon_items(), transform=tr(64, 88, s=0.5) + " translate(-24 -24)"))
    return svg


def icon_moon_items():
    return [path("M30,6 C18,8 10,16 10,26 C10,36 18,44 28,44 C36,44 42,40 44,34 C30,36 20,24 30,6 Z", **o("#f3e7b0", sw=2.4))]


def dial_day(size=128):
    """Day share of the dial, drawn full: the HUD shows it with a radial fill."""
    svg = Svg(size, size, (0, 0, 128, 128))
    g = svg.radial([(0, "#ffe08a"), (0.7, AMBER), (1, SUNSET)])
    svg.add(circle(64, 64, 56, fill=g))
    svg.add(circle(64, 64, 56, fill="none", stroke="#ffe8b0", sw=2, op=0.7))
    items = [circle(0, 0, 9, **o(LAMP, sw=2))]
    for i in range(8):
        a = math.radians(i * 45)
        items.append(line(13 * math.cos(a), 13 * math.sin(a), 18 * math.cos(a), 18 * math.sin(a), stroke=WHITE, sw=2.6))
    svg.add(group(items, transform=tr(64, 36)))
    return svg


def dial_hand(size=128):
    """The dial's pointer, same size as the face: it turns about the picture's centre."""
    svg = Svg(size, size, (0, 0, 128, 128))
    svg.add(path("M64,10 L71,60 L64,70 L57,60 Z", **o(CREAM, sw=3)))
    svg.add(circle(64, 64, 9, **o(RED, sw=3)))
    svg.add(circle(64, 64, 3, fill=INK))
    return svg


def lamp_glow(size=256):
    svg = Svg(size, size, (0, 0, 256, 256))
    g = svg.radial([(0, "#fff2c0", 0.95), (0.35, LAMP, 0.6), (1, AMBER, 0)])
    svg.add(circle(128, 128, 128, fill=g))
    return svg


def joystick_base(size=200):
    svg = Svg(size, size, (0, 0, 200, 200))
    svg.add(circle(100, 100, 94, fill=NIGHT, fop=0.45, stroke=CREAM, sw=4, op=0.85))
    svg.add(circle(100, 100, 70, fill="none", stroke=CREAM, sw=2, op=0.35))
    for a in (0, 90, 180, 270):
        svg.add(group([poly([(0, -10), (12, 0), (0, 10)], fill=CREAM, op=0.7)], transform=tr(100, 100, rot=a) + " translate(78 0)"))
    return svg


def joystick_thumb(size=96):
    svg = Svg(size, size, (0, 0, 96, 96))
    g = svg.radial([(0, "#fff3d6"), (1, AMBER)], cx=40, cy=36)
    svg.add(circle(48, 50, 42, fill=shade(SUNSET, 0.6), stroke=INK, sw=3))
    svg.add(circle(48, 46, 42, fill=g, stroke=INK, sw=3))
    svg.add(ellipse(40, 30, 16, 8, fill=WHITE, op=0.45))
    return svg


def exit_arrow(size=80):
    """Points right; the HUD turns it towards the map's exit."""
    svg = Svg(size, size, (0, 0, 80, 80))
    svg.add(path("M8,28 L44,28 L44,12 L74,40 L44,68 L44,52 L8,52 Z", **o(LAMP, sw=4)))
    svg.add(path("M14,34 L48,34", stroke=WHITE, sw=4, op=0.6))
    return svg


def pause_button(size=64):
    return icon_button("purple", [rect(20, 16, 8, 26, rx=2, fill=CREAM, stroke=INK, sw=2),
                                  rect(36, 16, 8, 26, rx=2, fill=CREAM, stroke=INK, sw=2)], size)


def close_button(size=64):
    return icon_button("red", [path("M20,16 L44,40 M44,16 L20,40", stroke=INK, sw=9), path("M20,16 L44,40 M44,16 L20,40", stroke=CREAM, sw=5)], size)


def back_button(size=64):
    return icon_button("orange", [path("M36,14 L20,29 L36,44", stroke=INK, sw=9), path("M36,14 L20,29 L36,44", stroke=CREAM, sw=5)], size)


def plus_button(size=48):
    return icon_button("green", [path("M32,16 L32,42 M19,29 L45,29", stroke=INK, sw=9), path("M32,16 L32,42 M19,29 L45,29", stroke=CREAM, sw=5)], size)


def minus_button(size=48):
    return icon_button("grey", [path("M19,29 L45,29", stroke=INK, sw=9), path("M19,29 L45,29", stroke=CREAM, sw=5)], size)


def guide_hand(size=80):
    svg = Svg(size, size, (0, 0, 80, 80))
    svg.add(path("M30,8 C34,8 36,11 36,14 L36,34 L52,36 C60,37 64,42 62,50 L58,66 C56,72 50,76 44,76 L34,76 "
                 "C28,76 24,72 20,66 L12,50 C10,46 12,42 16,42 C20,42 22,46 24,48 L24,14 C24,11 26,8 30,8 Z", **o(WHITE, sw=3)))
    svg.add(path("M36,44 L36,56 M46,46 L46,58", stroke="#c9c0d0", sw=2))
    return svg


def guide_ring(size=160):
    svg = Svg(size, size, (0, 0, 160, 160))
    svg.add(circle(80, 80, 70, fill="none", stroke=LAMP, sw=6))
    svg.add(circle(80, 80, 60, fill="none", stroke=WHITE, sw=2, op=0.6))
    return svg


# ---------------------------------------------------------------- pause panel and the hero roster's lock

def audio(on, size=100):
    svg = Svg(size, size, (0, 0, 100, 100))
    base = "#5aa34a" if on else "#8c8796"
    svg.add(circle(50, 53, 44, fill=shade(base, 0.6), stroke=INK, sw=3.5))
    g = svg.linear([(0, shade(base, 1.25)), (1, base)])
    svg.add(circle(50, 49, 44, fill=g, stroke=INK, sw=3.5))
    svg.add(path("M24,40 L36,40 L52,26 L52,72 L36,58 L24,58 Z", **o(CREAM, sw=3)))
    if on:
        svg.add(path("M60,38 C66,44 66,54 60,60", stroke=CREAM, sw=5))
        svg.add(path("M68,30 C78,40 78,58 68,68", stroke=CREAM, sw=5))
    else:
        svg.add(path("M60,38 L78,58 M78,38 L60,58", stroke=INK, sw=9))
        svg.add(path("M60,38 L78,58 M78,38 L60,58", stroke="#e3445a", sw=5))
    return svg


def lock(size=64):
    return icon_lock(size)
