"""Weapons, drawn in a grip frame: the hand holds (0, 0).

Melee weapons point up (towards -y). Guns point right (towards +x) with the barrel's
axis on y = -8 and the muzzle at the returned `muzzle` x.
Each drawing returns (items, bbox) with bbox = (x0, y0, x1, y1) in the same frame.
"""

from palette import INK, WHITE, LAMP
from heads import o, shade
from svg import circle, ellipse, path, rect, line, num

WOOD = "#b07a45"
WOOD_DARK = "#7a4e2a"
STEEL = "#c9d1dc"
STEEL_DARK = "#7d8799"
GUNMETAL = "#3d4250"
SW = 1.6


def _handle(length=14, c=WOOD_DARK, w=5):
    return rect(-w / 2, -4, w, length, rx=2, **o(c))


def blade(length, width, c=STEEL, tip="point"):
    """A straight blade from y = -6 up to -length."""
    h = width / 2
    if tip == "point":
        d = "M-%s,-6 L-%s,-%s L0,-%s L%s,-%s L%s,-6 Z" % (
            num(h), num(h), num(length - width), num(length), num(h), num(length - width), num(h))
    else:
        d = "M-%s,-6 L-%s,-%s L%s,-%s L%s,-6 Z" % (num(h), num(h), num(length), num(h), num(length), num(h))
    return path(d, **o(c))


def knife():
    return [_handle(12, "#3a2a2a"), rect(-6, -7, 12, 3, rx=1, **o(STEEL_DARK)),
            path("M-3.5,-7 L-3.5,-24 C-2,-30 2,-34 3.5,-34 L3.5,-7 Z", **o(STEEL)),
            line(-1, -10, -1, -26, stroke=WHITE, sw=1, op=0.7)], (-7, -35, 7, 9)


def duster():
    items = [rect(-2.5, -30, 5, 40, rx=2, **o(WOOD))]
    for i, c in enumerate(("#e3667a", "#f2c14e", "#3fa7a0", "#a263d9", "#f08a4b")):
        x = -10 + i * 5
        items.append(ellipse(x, -40 + abs(x) * 0.3, 5, 12, **o(c, sw=1.2)))
    items.append(rect(-4, -31, 8, 5, rx=1.5, **o("#d9453b", sw=1.2)))
    return items, (-16, -53, 16, 11)


def broom():
    items = [rect(-2.5, -44, 5, 56, rx=2, **o(WOOD))]
    items.append(path("M-5,-44 L5,-44 L14,-70 L-14,-70 Z", **o("#e8c46a")))
    for x in (-8, -3, 2, 7):
        items.append(line(x * 0.6, -46, x, -68, stroke="#b8943a", sw=1))
    items.append(rect(-6, -48, 12, 5, rx=1.5, **o("#d9453b", sw=1.2)))
    return items, (-15, -71, 15, 13)


def golf():
    return [rect(-2.5, -6, 5, 14, rx=2, **o("#3a3f5c")),
            rect(-1.3, -64, 2.6, 60, fill=STEEL, stroke=INK, sw=1.1),
            path("M-1,-64 L-1,-70 L12,-70 C16,-70 16,-63 12,-63 Z", **o(STEEL_DARK))], (-4, -71, 16, 9)


def stick():
    return [rect(-3.5, -52, 7, 62, rx=3.5, **o(WOOD)),
            path("M-1,-46 L-1,-36 M1,-20 L1,-12", stroke=WOOD_DARK, sw=1)], (-5, -53, 5, 11)


def hammer():
    return [rect(-2.5, -34, 5, 44, rx=2, **o(WOOD)),
            rect(-12, -44, 24, 11, rx=2, **o(STEEL_DARK)),
            path("M-12,-44 L-18,-41 L-18,-36 L-12,-33 Z", **o(STEEL))], (-19, -45, 13, 11)


def wood_sword():
    return [_handle(12, WOOD_DARK), rect(-9, -8, 18, 4, rx=2, **o(WOOD_DARK)),
            blade(50, 8, "#d9a86a"), line(0, -10, 0, -40, stroke=WOOD_DARK, sw=1)], (-10, -51, 10, 9)


def pan():
    return [rect(-2.5, -20, 5, 28, rx=2.5, **o("#3a2a2a")),
            circle(0, -36, 16, **o("#4a4f5e")), circle(0, -36, 12, fill="#2d313c"),
            path("M-8,-42 Q-6,-46 -2,-47", stroke=WHITE, sw=1.4, op=0.6)], (-17, -53, 17, 9)


def iron_bar():
    return [rect(-3, -60, 6, 70, rx=2, **o("#8a93a3")), rect(-4, -2, 8, 10, rx=2, **o("#3a3f5c")),
            line(-1, -54, -1, -8, stroke=WHITE, sw=1, op=0.5)], (-5, -61, 5, 9)


def crowbar():
    return [path("M-2.5,8 L-2.5,-52 C-2.5,-62 6,-66 12,-60 L10,-57 C6,-60 2.5,-58 2.5,-52 L2.5,8 Z", **o("#d9453b")),
            line(-1, 4, -1, -48, stroke=WHITE, sw=0.9, op=0.5)], (-4, -65, 13, 9)


def spiked():
    items = [path("M-3,8 L-3,-20 L-8,-56 C-8,-64 8,-64 8,-56 L3,-20 L3,8 Z", **o(WOOD))]
    for x, y in ((-7, -50), (7, -46), (-6, -38), (6, -32), (-5, -26), (5, -56)):
        s = 1 if x > 0 else -1
        items.append(line(x, y, x + s * 7, y - 2, stroke=INK, sw=3.4))
        items.append(line(x, y, x + s * 7, y - 2, stroke=STEEL, sw=1.6))
    return items, (-14, -64, 14, 9)


def shovel():
    return [rect(-2.5, -40, 5, 50, rx=2, **o(WOOD)),
            path("M-10,-40 L10,-40 L10,-58 C10,-66 0,-72 0,-72 C0,-72 -10,-66 -10,-58 Z", **o(STEEL_DARK)),
            rect(-5, 4, 10, 5, rx=2, **o("#3a3a3a"))], (-11, -73, 11, 10)


def fire_axe():
    return [rect(-2.5, -52, 5, 62, rx=2, **o(WOOD)),
            path("M2,-56 L18,-62 C22,-50 22,-40 18,-34 L2,-42 Z", **o("#d9453b")),
            path("M18,-62 C22,-50 22,-40 18,-34", stroke=STEEL, sw=2.4),
            path("M-2,-54 L-10,-50 L-2,-46 Z", **o(STEEL_DARK))], (-11, -63, 21, 11)


def chopper():
    return [_handle(14, "#3a2a2a"), rect(-5, -8, 10, 3, fill=STEEL_DARK, stroke=INK, sw=1.2),
            path("M-4,-8 L-4,-46 C-2,-50 14,-54 14,-46 L12,-8 Z", **o(STEEL)),
            circle(7, -42, 2, fill=INK)], (-5, -53, 15, 11)


def katana():
    return [rect(-2.6, -4, 5.2, 18, rx=2, **o("#2d2440")),
            path("M-2.6,0 L2.6,4 M-2.6,6 L2.6,10", stroke=LAMP, sw=0.9),
            ellipse(0, -6, 7, 2.6, **o(LAMP, sw=1.2)),
            path("M-2.4,-8 L-2.4,-66 C-1,-74 2.4,-78 2.4,-78 L2.4,-8 Z", **o(STEEL)),
            line(0.8, -12, 0.8, -70, stroke=WHITE, sw=0.8, op=0.8)], (-8, -79, 8, 15)


def sword():
    return [_handle(13, "#5a3b2e"), circle(0, 10, 3.2, **o(LAMP, sw=1.1)),
            rect(-12, -9, 24, 4.5, rx=2, **o(LAMP)),
            blade(62, 8, STEEL), line(0, -12, 0, -50, stroke=STEEL_DARK, sw=1)], (-13, -63, 13, 14)


def light_sword():
    return [rect(-3, -8, 6, 18, rx=2, **o("#5a6478")),
            rect(-10, -60, 20, 56, rx=10, fill="#9ff3ff", op=0.35),
            rect(-3.8, -58, 7.6, 52, rx=3.8, **o("#d9fbff", stroke="#47c6e0", sw=1.6)),
            rect(-5, -10, 10, 4, rx=1, **o(STEEL_DARK))], (-11, -61, 11, 11)


def great_sword():
    return [_handle(18, "#3a2a2a"), rect(-16, -10, 32, 6, rx=2, **o("#6b4a2e")),
            path("M-8,-8 L-8,-68 L0,-82 L8,-68 L8,-8 Z", **o(STEEL)),
            line(0, -12, 0, -70, stroke=STEEL_DARK, sw=1.6)], (-17, -83, 17, 15)


def lightning():
    return [_handle(13, "#2d3550"), rect(-11, -9, 22, 4.5, rx=2, **o("#4a7fc1")),
            path("M-5,-8 L-5,-26 L3,-30 L-5,-46 L3,-50 L-3,-68 L7,-48 L-1,-44 L7,-30 L-1,-26 L5,-8 Z", **o("#ffe45c")),
            path("M-2,-12 L-2,-24 L4,-28", stroke=WHITE, sw=1, op=0.8)], (-12, -69, 12, 10)


def giant_hammer():
    return [rect(-3, -44, 6, 56, rx=2.5, **o(WOOD)),
            rect(-20, -68, 40, 26, rx=4, **o(STEEL_DARK)),
            rect(-22, -70, 6, 30, rx=2, **o(GUNMETAL)), rect(16, -70, 6, 30, rx=2, **o(GUNMETAL)),
            line(-12, -60, 12, -60, stroke=WHITE, sw=1.4, op=0.4)], (-23, -71, 23, 13)


def rainbow():
    items = [_handle(13, "#5a3b2e"), rect(-11, -9, 22, 4.5, rx=2, **o(WHITE))]
    cols = ("#e3667a", "#f08a4b", "#f2c14e", "#7fb85e", "#4f93d9", "#a263d9")
    for i, c in enumerate(cols):
        y0 = -8 - i * 9
        items.append(rect(-4, y0 - 9, 8, 9, fill=c))
    items.append(path("M-4,-62 L0,-70 L4,-62 Z", fill=cols[-1]))
    items.append(path("M-4,-8 L-4,-62 L0,-70 L4,-62 L4,-8 Z", fill="none", stroke=INK, sw=SW))
    return items, (-12, -71, 12, 10)


def own_blade():  # 288: an ornate broad dao
    return [rect(-2.6, -4, 5.2, 16, rx=2, **o("#7a1a1a")), circle(0, 13, 3, **o(LAMP, sw=1)),
            ellipse(0, -6, 8, 3, **o(LAMP, sw=1.2)),
            path("M-3,-8 L-3,-60 C-3,-68 6,-74 10,-72 C8,-62 9,-30 5,-8 Z", **o("#e4e9f0")),
            path("M-3,-8 L-3,-60", stroke=LAMP, sw=1.6)], (-9, -75, 11, 17)


def army_knife():  # 289
    return [rect(-3, -4, 6, 16, rx=2, **o("#3a4a2e")), path("M-3,0 L3,0 M-3,5 L3,5", stroke=INK, sw=0.8),
            rect(-8, -8, 16, 4, rx=1.5, **o(GUNMETAL)),
            path("M-3.5,-8 L-3.5,-40 L0,-46 L3.5,-38 L3.5,-8 Z", **o(STEEL)),
            path("M3.5,-30 L1,-27 L3.5,-24 L1,-21 L3.5,-18", stroke=INK, sw=0.8)], (-9, -47, 9, 13)


# ---------------------------------------------------------------- guns (barrel axis y = -8)

def _grip(c=GUNMETAL, x=0):
    return path("M%s,-6 L%s,-6 L%s,6 L%s,6 Z" % (num(x - 4), num(x + 4), num(x + 2), num(x - 6)), **o(c))


def toy_gun():
    items = [_grip("#f08a4b"), rect(-8, -14, 34, 11, rx=5, **o("#7fb85e")),
             rect(24, -12, 8, 7, rx=2, **o("#f2c14e")), circle(4, -18, 5, **o("#4f93d9")),
             path("M2,-3 L2,2 L6,2", stroke=INK, sw=1.2)]
    return items, (-9, -24, 33, 7), 32


def pistol():
    items = [_grip(), rect(-6, -13, 32, 9, rx=2, **o(GUNMETAL)), rect(-6, -13, 32, 3, fill="#5a6478"),
             path("M2,-4 Q4,2 8,-4", stroke=INK, sw=1.2)]
    return items, (-7, -14, 27, 7), 26


def revolver():
    items = [path("M-4,-6 L4,-6 L2,8 L-8,8 Z", **o(WOOD)), rect(-6, -13, 10, 10, rx=2, **o(STEEL_DARK)),
             rect(2, -14, 8, 12, rx=3, **o("#8a93a3")), rect(9, -11, 26, 5, rx=1.5, **o(STEEL_DARK)),
             path("M4,-2 Q6,3 10,-2", stroke=INK, sw=1.2)]
    return items, (-9, -15, 36, 9), 35


def uzi():
    items = [rect(-2, -6, 7, 22, rx=1.5, **o(GUNMETAL)), rect(-10, -15, 36, 12, rx=2, **o("#4a505e")),
             rect(26, -11, 8, 4, fill=GUNMETAL, stroke=INK, sw=1), rect(-18, -13, 9, 5, rx=1, **o(GUNMETAL))]
    return items, (-19, -16, 35, 17), 34


def rifle_m4():
    items = [_grip(), rect(-30, -14, 18, 10, rx=2, **o(GUNMETAL)), rect(-14, -15, 46, 12, rx=2, **o("#3a3f4a")),
             rect(32, -11, 24, 5, fill=GUNMETAL, stroke=INK, sw=1.2), rect(4, -4, 8, 14, rx=1.5, **o(GUNMETAL)),
             rect(-6, -20, 16, 5, rx=1.5, **o(GUNMETAL)), line(56, -12, 56, -4, stroke=INK, sw=1.6)]
    return items, (-31, -21, 57, 11), 56


def rifle_ak():
    items = [path("M-4,-6 L4,-6 L2,6 L-6,6 Z", **o(WOOD_DARK)),
             path("M-12,-12 L-36,-8 L-36,2 L-12,-4 Z", **o(WOOD)),
             rect(-12, -15, 40, 11, rx=2, **o("#4a505e")), rect(16, -14, 14, 9, rx=2, **o(WOOD)),
             rect(28, -11, 26, 4, fill=GUNMETAL, stroke=INK, sw=1.2),
             path("M6,-4 C6,6 10,12 16,14 L20,10 C16,8 13,4 13,-4 Z", **o("#6b4a2e"))]
    return items, (-37, -16, 55, 15), 54


def shotgun(c=WOOD, metal=GUNMETAL):
    items = [path("M-4,-6 L4,-6 L2,6 L-6,6 Z", **o(c)),
             path("M-8,-12 L-34,-8 L-34,2 L-8,-4 Z", **o(c)),
             rect(-10, -15, 24, 10, rx=2, **o(metal)), rect(12, -14, 44, 5, rx=1.5, **o(metal)),
             rect(14, -9, 32, 5, rx=1.5, **o(shade(metal, 1.3))), rect(22, -10, 14, 7, rx=2, **o(c))]
    return items, (-35, -16, 57, 7), 56


def sniper():
    items = [_grip(), path("M-10,-12 L-40,-10 L-40,2 L-10,-4 Z", **o("#5a6a3a")),
             rect(-12, -14, 40, 10, rx=2, **o("#3a4a2e")), rect(28, -11, 52, 4, fill=GUNMETAL, stroke=INK, sw=1.2),
             rect(-4, -24, 28, 7, rx=3, **o(GUNMETAL)), circle(24, -20.5, 4, **o("#7fd3e0", sw=1.2)),
             line(50, -7, 44, 6, stroke=INK, sw=1.4), line(50, -7, 56, 6, stroke=INK, sw=1.4)]
    return items, (-41, -25, 81, 8), 80


def gatling():
    items = [rect(-6, -4, 8, 14, rx=2, **o(GUNMETAL)), rect(-20, -20, 30, 24, rx=5, **o("#5a6478"))]
    for dy in (-16, -10, -4):
        items.append(rect(10, dy - 1, 46, 5, rx=1.5, **o(STEEL_DARK)))
    items += [rect(20, -18, 5, 22, rx=1, **o(GUNMETAL)), rect(44, -18, 5, 22, rx=1, **o(GUNMETAL)),
              rect(-16, -26, 14, 7, rx=2, **o(LAMP))]
    return items, (-21, -27, 57, 11), 56


def five_gun():  # 207: a five-barrel hand cannon
    items = [path("M-4,-6 L4,-6 L2,8 L-8,8 Z", **o(WOOD_DARK)), path("M-6,-14 L-26,-10 L-26,-2 L-6,-4 Z", **o(WOOD))]
    for i in range(5):
        y = -18 + i * 3
        items.append(rect(-6, y, 46 - abs(i - 2) * 3, 4, rx=1.5, **o("#c9933a", sw=1.1)))
    items += [rect(-8, -19, 8, 17, rx=2, **o(WOOD)), rect(14, -20, 4, 19, fill=LAMP, stroke=INK, sw=1)]
    return items, (-27, -21, 41, 9), 40


def master_pistol():  # 209
    items = [path("M-4,-6 L4,-6 L2,7 L-7,7 Z", **o("#7a1a1a")), rect(-7, -14, 38, 10, rx=2, **o("#f2c14e")),
             rect(-7, -14, 38, 3, fill="#fff0c2"), circle(6, -9, 2.4, fill="#d9453b"),
             path("M2,-4 Q4,2 8,-4", stroke=INK, sw=1.2)]
    return items, (-8, -15, 32, 8), 31


def soldier_shotgun():  # 290
    items, bbox, muzzle = shotgun("#4a5a32", "#2d3228")
    items.append(rect(-4, -18, 10, 4, rx=1, **o("#2d3228", sw=1)))
    return items, (bbox[0], -19, bbox[2], bbox[3]), muzzle


MELEE = {
    100: knife, 101: duster, 102: broom, 103: golf, 104: stick, 105: hammer, 106: wood_sword, 107: pan,
    108: iron_bar, 109: crowbar, 110: spiked, 111: shovel, 112: fire_axe, 113: chopper, 114: katana,
    115: sword, 116: light_sword, 117: great_sword, 118: lightning, 119: giant_hammer, 120: rainbow,
    288: own_blade, 289: army_knife,
}
RANGED = {
    121: toy_gun, 122: pistol, 123: revolver, 124: uzi, 125: rifle_m4, 126: rifle_ak, 127: shotgun,
    128: sniper, 129: gatling, 207: five_gun, 209: master_pistol, 290: soldier_shotgun,
}


def draw(weapon_id):
    """(items, bbox, muzzle or None) of a weapon id in its grip frame."""
    if weapon_id in MELEE:
        items, bbox = MELEE[weapon_id]()
        return items, bbox, None
    items, bbox, muzzle = RANGED[weapon_id]()
    return items, bbox, muzzle
