"""Torsos, arms, legs and things worn on the back, in body units.

Torso frame: the neck point is (0, 0); the torso is 50 wide and 48 tall, hips at y = 48.
"""

from palette import INK, WHITE, LAMP
from heads import o, shade
from svg import circle, ellipse, path, poly, rect, line, group, tr, num, star_points

TORSO = ("M-9,0 L9,0 C18,1 24,4 25,12 L24,46 C24,48 22,48 20,48 L-20,48 C-22,48 -24,48 -24,46 "
         "L-25,12 C-24,4 -18,1 -9,0 Z")


def torso(look):
    top = look.get("top", "#5b6fa8")
    acc = look.get("top2", WHITE)
    style = look.get("torso", "tshirt")
    skin = look.get("skin")
    out = [path(TORSO, **o(top))]
    strap = look.get("back") == "backpack"
    if style == "tshirt":
        out.append(path("M-8,0 Q0,7 8,0", stroke=INK, sw=1.3, fill=skin))
        if look.get("emblem"):
            out.append(circle(0, 22, 6, fill=acc))
    elif style == "hoodie":
        out.append(path("M-14,1 C-12,10 12,10 14,1 C8,4 -8,4 -14,1 Z", **o(shade(top, 0.8))))
        out.append(line(-4, 6, -5, 18, stroke=acc, sw=1.4))
        out.append(line(4, 6, 5, 18, stroke=acc, sw=1.4))
        out.append(path("M-12,34 L12,34 L14,44 L-14,44 Z", **o(shade(top, 0.85), sw=1.2)))
    elif style == "shirt_tie":
        out.append(path("M-8,0 L0,8 L8,0", **o(WHITE, sw=1.2)))
        out.append(poly([(0, 7), (-3, 11), (0, 32), (3, 11)], **o(acc, sw=1.1)))
    elif style == "suit":
        out.append(path("M-8,0 L0,30 L8,0 Z", fill=WHITE, stroke=INK, sw=1.2))
        out.append(poly([(0, 6), (-2.6, 10), (0, 28), (2.6, 10)], **o(acc, sw=1)))
        out.append(path("M-9,0 L-3,20 L-10,14 Z M9,0 L3,20 L10,14 Z", **o(shade(top, 0.8), sw=1.1)))
        out.append(circle(0, 36, 1.6, fill=INK))
    elif style == "vest":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(rect(-24, 18, 48, 6, fill=acc))
        out.append(rect(-24, 32, 48, 6, fill=acc))
    elif style == "uniform":
        out.append(path("M-8,0 L0,7 L8,0", **o(shade(top, 1.3), sw=1.2)))
        for y in (12, 22, 32):
            out.append(circle(0, y, 1.6, fill=LAMP))
        out.append(rect(-19, 12, 10, 8, rx=1, **o(shade(top, 0.85), sw=1)))
        out.append(poly(star_points(13, 16, 5, 2.2), **o(LAMP, sw=0.8)))
        out.append(rect(-24, 40, 48, 5, fill=INK))
    elif style == "chef":
        out.append(path("M-8,0 L0,6 L8,0", **o(WHITE, sw=1.2)))
        for y in (14, 24, 34):
            out.append(circle(-6, y, 1.5, fill=INK))
            out.append(circle(6, y, 1.5, fill=INK))
        out.append(path("M-8,0 L-4,4 L4,4 L8,0", fill=acc))
    elif style == "apron":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(path("M-12,10 L12,10 L16,48 L-16,48 Z", **o(acc, sw=1.2)))
        out.append(line(-12, 10, -16, 2, stroke=acc, sw=1.6))
        out.append(line(12, 10, 16, 2, stroke=acc, sw=1.6))
    elif style == "robe":
        out.append(path("M-8,0 Q0,7 8,0", fill=WHITE, stroke=INK, sw=1.2))
        out.append(rect(-3, 0, 6, 4, fill=WHITE))
        out.append(line(0, 8, 0, 48, stroke=shade(top, 0.7), sw=1.2))
        out.append(rect(-4, 16, 8, 2.5, fill=LAMP))
        out.append(rect(-1.25, 12, 2.5, 12, fill=LAMP))
    elif style == "armor":
        out.append(path("M-18,6 C-10,2 10,2 18,6 L16,34 C10,40 -10,40 -16,34 Z", **o("#c9d1dc")))
        out.append(path("M0,10 L0,32 M-8,18 L8,18", stroke=acc, sw=3))
        out.append(rect(-24, 40, 48, 6, fill="#6b4a2e", stroke=INK, sw=1))
        out.append(rect(-3, 40, 6, 6, fill=LAMP))
    elif style == "camo":
        for x, y, rx, ry in ((-12, 14, 6, 3.5), (8, 24, 7, 4), (-6, 34, 6, 3), (14, 10, 4, 3)):
            out.append(ellipse(x, y, rx, ry, fill=acc))
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(rect(-24, 40, 48, 5, fill="#4a3a22"))
        out.append(rect(-3, 40, 6, 5, fill=LAMP))
        out.append(line(-20, 4, 20, 40, stroke="#4a3a22", sw=3))
    elif style == "scarf":
        out.append(path("M-9,0 L-2,24 L-10,20 Z M9,0 L2,24 L10,20 Z", **o(shade(top, 0.8), sw=1.1)))
        out.append(path("M-9,0 C-4,6 4,6 9,0 L6,6 L12,14 L4,10 L0,8 Z", **o(acc, sw=1.1)))
        out.append(path("M-18,12 L-10,12 M10,12 L18,12", stroke=LAMP, sw=1.6))
    elif style == "dress":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(path("M-24,30 L24,30", stroke=acc, sw=3))
        out.append(circle(0, 12, 3, fill=acc))
        out.append(path("M-8,0 C-4,4 4,4 8,0", stroke=acc, sw=2))
    elif style == "idol":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(poly(star_points(0, 18, 8, 3.6), **o(LAMP, sw=1)))
        out.append(path("M-24,34 L24,34", stroke=acc, sw=3))
    elif style == "tank":
        out.append(path("M-25,12 C-24,4 -18,1 -9,0 L-12,12 Z M25,12 C24,4 18,1 9,0 L12,12 Z", fill=skin))
        out.append(path("M-12,12 L-9,0 M12,12 L9,0", stroke=INK, sw=1.2))
        out.append(path("M-12,8 Q0,16 12,8", stroke=INK, sw=1.2, fill=skin))
        out.append(rect(-24, 40, 48, 5, fill="#5a3b2e"))
        out.append(line(-20, 6, 18, 40, stroke="#5a3b2e", sw=2.4))
    elif style == "kimono":
        out.append(path("M-9,0 L9,26 M9,0 L-4,14", stroke=acc, sw=3))
        out.append(path("M-9,0 L9,26", stroke=INK, sw=0.8))
        out.append(rect(-24, 28, 48, 8, fill=acc, stroke=INK, sw=1))
        out.append(path("M-6,0 L0,6 L6,0", fill=skin))
    elif style == "plaid":
        for x in (-14, -4, 6, 16):
            out.append(line(x, 3, x, 46, stroke=acc, sw=1.6, op=0.7))
        for y in (12, 24, 36):
            out.append(line(-24, y, 24, y, stroke=acc, sw=1.6, op=0.7))
        out.append(path("M-8,0 L0,7 L8,0", **o(shade(top, 1.3), sw=1.1)))
    elif style == "overalls":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(path("M-14,20 L14,20 L16,48 L-16,48 Z", **o(acc, sw=1.2)))
        out.append(line(-13, 20, -16, 2, stroke=acc, sw=3))
        out.append(line(13, 20, 16, 2, stroke=acc, sw=3))
        for s in (-1, 1):
            out.append(circle(s * 12, 22, 1.6, fill=LAMP))
        out.append(rect(-6, 26, 12, 8, rx=1, **o(shade(acc, 0.85), sw=1)))
    elif style == "corset":
        out.append(path("M-12,8 Q0,14 12,8 L14,12 Q0,18 -14,12 Z", fill=skin))
        out.append(path("M-14,14 L14,14 L12,44 L-12,44 Z", **o(acc, sw=1.2)))
        out.append(path("M-4,18 L4,22 M4,18 L-4,22 M-4,26 L4,30 M4,26 L-4,30 M-4,34 L4,38 M4,34 L-4,38",
                        stroke=LAMP, sw=1))
        out.append(path("M-12,8 L-9,0 M12,8 L9,0", stroke=INK, sw=1))
    elif style == "labcoat":
        out.append(path("M-8,0 L0,20 L8,0 Z", fill=acc, stroke=INK, sw=1.1))
        out.append(path("M-9,0 L-1,26 M9,0 L1,26", stroke=INK, sw=1.2))
        out.append(rect(10, 22, 9, 8, rx=1, fill=WHITE, stroke=INK, sw=1))
        out.append(line(12, 20, 12, 25, stroke="#4a7fc1", sw=1.4))
        out.append(path("M-18,40 C-14,44 -10,38 -6,44", stroke="#7a1a1a", sw=1.6))
    elif style == "metal":
        out.append(rect(-16, 8, 32, 24, rx=4, **o("#8893a6")))
        out.append(circle(0, 20, 6, **o("#6ff0ff", sw=1.2)))
        for x, y in ((-20, 6), (20, 6), (-20, 42), (20, 42)):
            out.append(circle(x, y, 1.6, fill="#5a6478"))
        out.append(rect(-22, 38, 44, 6, rx=2, fill="#5a6478"))
    elif style == "torn":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(path("M-24,40 L-18,46 L-12,38 L-4,47 L2,39 L10,47 L16,40 L24,46 L24,48 L-24,48 Z", fill=skin))
        out.append(path("M8,14 L14,20 L10,24 Z", fill=skin, stroke=INK, sw=0.9))
        out.append(path("M-14,22 L-8,26 M-16,28 L-10,30", stroke="#7a1a1a", sw=1.4))
    elif style == "bandolier":
        out.append(path("M-8,0 L0,7 L8,0", **o(shade(top, 1.25), sw=1.2)))
        out.append(line(-20, 4, 20, 42, stroke="#6b4a2e", sw=5))
        for i in range(5):
            out.append(rect(-17 + i * 8, 6 + i * 7.6, 3, 6, fill=LAMP, stroke=INK, sw=0.6))
        out.append(rect(-24, 40, 48, 5, fill="#3a2418"))
    elif style == "apsara":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(path("M-25,12 C-10,24 10,24 25,12", stroke=acc, sw=3))
        out.append(rect(-24, 30, 48, 6, fill=LAMP, stroke=INK, sw=0.9))
        out.append(circle(0, 33, 3, fill="#3fa7a0"))
    elif style == "mage":
        out.append(path("M-8,0 L0,7 L8,0", **o(shade(top, 1.3), sw=1.2)))
        out.append(path("M0,14 C-6,20 -4,28 0,30 C4,28 6,20 0,14 Z", **o("#ff7a2a", sw=1)))
        out.append(rect(-24, 36, 48, 5, fill=acc))
    elif style == "tribal":
        out.append(path("M-8,0 Q0,7 8,0", fill=skin, stroke=INK, sw=1.2))
        out.append(path("M-24,20 L-18,14 L-12,20 L-6,14 L0,20 L6,14 L12,20 L18,14 L24,20", stroke=acc, sw=2.4))
        out.append(line(0, 8, 0, 48, stroke=shade(top, 0.7), sw=1.2))
        out.append(rect(-24, 36, 48, 5, fill="#5a3b2e"))
        out.append(circle(0, 38.5, 3, fill=acc, stroke=INK, sw=1))
    elif style == "priest":
        out.append(rect(-4, 0, 8, 4, fill=WHITE, stroke=INK, sw=1))
        out.append(line(0, 6, 0, 48, stroke=shade(top, 1.4), sw=1))
    elif style == "panda":
        out.append(path("M-25,12 C-24,4 -18,1 -9,0 L-10,18 L-24,24 Z M25,12 C24,4 18,1 9,0 L10,18 L24,24 Z", fill=INK))
        out.append(ellipse(0, 28, 14, 14, fill=WHITE, op=0.6))
    elif style == "muscle":
        out.append(path("M-8,0 Q0,6 8,0", stroke=INK, sw=1.3, fill=skin))
        out.append(path("M-18,8 L-12,4 L-12,20 Z M18,8 L12,4 L12,20 Z", fill=skin))
        out.append(path("M-10,18 Q-5,22 0,18 Q5,22 10,18", stroke=INK, sw=1.2))
        out.append(path("M-7,28 L7,28 M-7,34 L7,34", stroke=INK, sw=1))
        out.append(path("M-24,40 L-16,46 L-8,39 L0,47 L8,39 L16,46 L24,40 L24,48 L-24,48 Z", fill=shade(top, 0.8)))
    elif style == "strawvest":
        out.append(path("M-9,0 L-6,48 L6,48 L9,0 Z", fill=skin))
        out.append(path("M-9,0 L-6,48 M9,0 L6,48", stroke=INK, sw=1.2))
        out.append(path("M-4,16 C-2,18 2,18 4,16 M-4,26 L4,26", stroke=shade(skin, 0.8), sw=1.1))
        out.append(rect(-24, 42, 48, 5, fill=LAMP))
    elif style == "sailor":  # striped pirate shirt
        for y in (10, 18, 26, 34):
            out.append(line(-24, y, 24, y, stroke=acc, sw=3))
        out.append(path("M-9,0 L0,10 L9,0 Z", fill=skin, stroke=INK, sw=1.1))
        out.append(rect(-24, 40, 48, 6, fill="#d9453b", stroke=INK, sw=1))
    if strap:
        c = shade(look.get("pack_c", "#e39a3a"), 0.8)
        for s in (-1, 1):
            out.append(path("M%s,2 L%s,40" % (num(s * 14), num(s * 16)), stroke=INK, sw=5))
            out.append(path("M%s,2 L%s,40" % (num(s * 14), num(s * 16)), stroke=c, sw=3))
    return out


def back_items(look):
    """Things behind the torso: cape, backpack, wings, cannon, in torso units."""
    out = []
    back = look.get("back")
    if back == "cape":
        c = look.get("cape_c", "#2f5a9e")
        out.append(path("M-22,4 C-34,30 -34,60 -30,76 L30,76 C34,60 34,30 22,4 Z", **o(c)))
    elif back == "backpack":
        c = look.get("pack_c", "#e39a3a")
        out.append(rect(-30, -14, 60, 60, rx=12, **o(c)))
        out.append(rect(-30, -22, 60, 16, rx=8, **o(shade(c, 0.85))))
        out.append(rect(-12, 30, 24, 12, rx=3, **o(shade(c, 0.8))))
        out.append(path("M-30,6 L30,6", stroke=shade(c, 0.7), sw=2))
        out.append(circle(20, -14, 5, **o("#d9453b", sw=1)))
    elif back == "wings":
        c = look.get("wing_c", "#5a2f6e")
        for s in (-1, 1):
            out.append(path("M%s,10 C%s,-10 %s,-20 %s,-22 C%s,-12 %s,-8 %s,0 C%s,0 %s,4 %s,10 C%s,10 %s,16 %s,24 Z" % (
                num(s * 12), num(s * 30), num(s * 44), num(s * 56), num(s * 52), num(s * 54), num(s * 50),
                num(s * 46), num(s * 44), num(s * 44), num(s * 36), num(s * 30), num(s * 14)), **o(c)))
    elif back == "cannon":
        out.append(group([rect(-7, -44, 14, 60, rx=3, **o("#5a6478")), rect(-9, -48, 18, 8, rx=2, **o("#3a4050")),
                          circle(0, -44, 4, fill=INK)], transform=tr(18, 6, rot=28)))
    elif back == "sash":
        c = look.get("sash_c", "#3fa7a0")
        out.append(path("M-24,10 C-44,-10 -40,-40 -20,-40 C-34,-30 -30,-12 -14,4 Z", **o(c)))
        out.append(path("M24,10 C46,20 48,44 34,60 C40,40 34,26 14,14 Z", **o(c)))
    elif back == "tail":
        out.append(path("M6,44 C20,56 34,50 36,36", stroke=INK, sw=3.4))
        out.append(path("M6,44 C20,56 34,50 36,36", stroke="#5a2f6e", sw=2))
        out.append(path("M36,36 L32,30 L40,30 Z", **o("#5a2f6e", sw=1)))
    elif back == "hood_cloak":
        c = look.get("hat_c", "#2f4a4a")
        out.append(path("M-24,2 C-32,30 -30,56 -26,70 L26,70 C30,56 32,30 24,2 Z", **o(c)))
    return out


def leg_single(look):
    """One leg from the hip (0, -2) down to the shoe at (0, 35), in torso units."""
    bottom = look.get("bottom", "pants")
    bc = look.get("bottom_c", "#3a3f5c")
    shoe = look.get("shoe_c", "#3a2a2a")
    skin = look.get("skin")
    out = []
    if bottom == "pants":
        out.append(rect(-6, -2, 12, 36, rx=3, **o(bc)))
    elif bottom == "shorts":
        out.append(rect(-5, 10, 10, 24, rx=3, **o(skin)))
        out.append(rect(-6.5, -2, 13, 16, rx=3, **o(bc)))
    elif bottom == "skirt":
        out.append(rect(-4.5, 0, 9, 34, rx=3, **o(look.get("sock_c", skin))))
    elif bottom == "robe":
        out.append(rect(-5, 0, 10, 34, rx=3, **o(shade(bc, 0.8))))
    elif bottom == "metal":
        out.append(rect(-6, -2, 12, 36, rx=3, **o("#8893a6")))
        out.append(rect(-6, 14, 12, 4, fill="#5a6478"))
    elif bottom == "boots":
        out.append(rect(-6, -2, 12, 36, rx=3, **o(bc)))
        out.append(rect(-6.5, 20, 13, 14, rx=3, **o(shoe)))
    out.append(ellipse(1, 35, 8, 4.6, **o(shoe)))
    return out


def lower(look):
    """A skirt or robe hanging from the hips (y = 0), in torso units; empty for trousers."""
    bottom = look.get("bottom", "pants")
    bc = look.get("bottom_c", "#3a3f5c")
    if bottom == "skirt":
        return [path("M-20,-4 L20,-4 L27,16 Q0,21 -27,16 Z", **o(bc))]
    if bottom == "robe":
        return [path("M-24,-4 L24,-4 L28,28 Q0,32 -28,28 Z", **o(bc)),
                line(0, -2, 0, 28, stroke=shade(bc, 0.7), sw=1.2)]
    return []


def legs_full(look):
    """Both legs and any skirt, hips at y = 0, in torso units."""
    out = []
    for s in (-1, 1):
        items = leg_single(look)
        out.append(group(items, transform=tr(s * 7.5, 0, sx=s, sy=1) if s < 0 else tr(s * 7.5, 0)))
    out += lower(look)
    return out


def arm_full(look, x0, y0, x1, y1):
    """A sleeve from the shoulder to the wrist, and the hand, in torso units."""
    sleeve = look.get("sleeve_c", look.get("top", "#5b6fa8"))
    skin = look.get("hand_c", look.get("skin"))
    return [line(x0, y0, x1, y1, stroke=INK, sw=12.4),
            line(x0, y0, x1, y1, stroke=sleeve, sw=9.2),
            circle(x1 + (x1 - x0) * 0.12, y1 + (y1 - y0) * 0.12, 5.4, **o(skin))]


def hand_only(look, x, y, r=5.4):
    return [circle(x, y, r, **o(look.get("hand_c", look.get("skin"))))]
