"""Things the figures hold that are not weapons of the weapon table, in the grip frame.

The hand is at (0, 0). Raised props point up (-y); carried props hang below (+y).
"""


from palette import INK, WHITE, LAMP, DUSK_PINK
from heads import o, shade
from svg import circle, ellipse, path, poly, rect, line, group, tr, star_points
import weapons


def controller():
    return [path("M-14,-6 C-20,-6 -22,8 -16,10 C-12,11 -10,6 -6,6 L6,6 C10,6 12,11 16,10 C22,8 20,-6 14,-6 Z",
                 **o("#3a3f5c")),
            path("M-12,-1 L-8,-1 M-10,-3 L-10,1", stroke=WHITE, sw=1.4),
            circle(9, -2, 1.6, fill="#e3667a"), circle(12, 1, 1.6, fill="#7fb85e")]


def briefcase():
    return [path("M-5,0 L-5,-3 L5,-3 L5,0", stroke=INK, sw=2.2),
            rect(-14, 0, 28, 20, rx=3, **o("#6b4a2e")), line(-14, 8, 14, 8, stroke=shade("#6b4a2e", 0.7), sw=1.2),
            rect(-2, 6, 4, 4, fill=LAMP)]


def pitchfork():
    items = [rect(-2.2, -52, 4.4, 66, rx=2, **o(weapons.WOOD))]
    items.append(path("M-10,-52 L10,-52 M-10,-52 L-10,-70 M0,-52 L0,-72 M10,-52 L10,-70", stroke=INK, sw=3.6))
    items.append(path("M-10,-52 L10,-52 M-10,-52 L-10,-70 M0,-52 L0,-72 M10,-52 L10,-70", stroke="#9aa3b3", sw=2))
    return items


def scissors():
    return [circle(-4, 6, 4.2, fill="none", stroke=INK, sw=3.4), circle(-4, 6, 4.2, fill="none", stroke="#d9453b", sw=2),
            circle(5, 6, 4.2, fill="none", stroke=INK, sw=3.4), circle(5, 6, 4.2, fill="none", stroke="#d9453b", sw=2),
            path("M-2,2 L6,-26 L4,-26 Z", **o(weapons.STEEL, sw=1.2)), path("M3,2 L-5,-26 L-3,-26 Z", **o(weapons.STEEL, sw=1.2)),
            circle(0.5, -2, 1.4, fill=INK)]


def laptop():
    return [group([rect(-16, -22, 32, 20, rx=2, **o("#4a505e")), rect(-13, -19, 26, 14, fill="#6ff0ff"),
                   path("M-10,-16 L-2,-16 M-10,-12 L4,-12 M-10,-8 L-4,-8", stroke="#2d3550", sw=1.2),
                   path("M-18,-2 L18,-2 L20,3 L-20,3 Z", **o("#8893a6"))], transform=tr(0, 4))]


def handbag():
    return [path("M-7,0 C-7,-8 7,-8 7,0", stroke=INK, sw=2),
            path("M-12,0 L12,0 L14,16 L-14,16 Z", **o("#d9453b")), rect(-3, 4, 6, 3, fill=LAMP)]


def baton():
    return [rect(-2.6, -40, 5.2, 50, rx=2.5, **o("#2d2d3a")), rect(-3.4, -2, 6.8, 12, rx=2, **o("#4a4a5a")),
            line(2.6, -6, 8, -6, stroke=INK, sw=2.4)]


def bat():
    return [path("M-2.4,10 L-2.4,-6 L-6,-52 C-6,-60 6,-60 6,-52 L2.4,-6 L2.4,10 Z", **o("#d9a86a")),
            rect(-3, 4, 6, 6, rx=1, fill="#3a2a2a"),
            path("M-4,-46 L4,-44", stroke=DUSK_PINK, sw=1.4)]


def bamboo():
    items = [rect(-3, -56, 6, 70, rx=3, **o("#7fb85e"))]
    for y in (-40, -22, -4):
        items.append(line(-3, y, 3, y, stroke="#3f6b2e", sw=1.6))
    items.append(path("M3,-30 C10,-36 14,-34 16,-40 C10,-40 6,-38 3,-34 Z", **o("#5aa34a", sw=1.1)))
    return items


def teddy():
    return [circle(-7, -12, 4, **o("#c98f64")), circle(7, -12, 4, **o("#c98f64")),
            circle(0, -6, 8, **o("#c98f64")), ellipse(0, 8, 9, 9, **o("#c98f64")),
            ellipse(0, -3, 3.2, 2.4, fill="#f0d2b0"), circle(-3, -8, 1.1, fill=INK), circle(3, -8, 1.1, fill=INK),
            poly([(0, 0), (-5, -3), (-5, 3)], fill=DUSK_PINK), poly([(0, 0), (5, -3), (5, 3)], fill=DUSK_PINK)]


def hook():
    return [rect(-5, -4, 10, 10, rx=2, **o("#6b4a2e")),
            path("M0,-4 L0,-14 C0,-24 12,-24 12,-16 C12,-10 6,-10 6,-14", stroke=INK, sw=4.2),
            path("M0,-4 L0,-14 C0,-24 12,-24 12,-16 C12,-10 6,-10 6,-14", stroke=weapons.STEEL, sw=2.4)]


def phone():
    return [rect(-6, -18, 12, 22, rx=2.5, **o("#3a3f5c")), rect(-4.5, -15.5, 9, 15, fill="#f7a8c0"),
            circle(0, 1.5, 1, fill=WHITE)]


def mic():
    return [rect(-2.2, -16, 4.4, 22, rx=2, **o("#3a3f5c")), circle(0, -20, 6, **o("#c9d1dc")),
            path("M-4,-22 L4,-22 M-5,-19 L5,-19", stroke="#8893a6", sw=1), poly(star_points(10, -26, 4, 1.8), fill=LAMP)]


def dagger():
    return [rect(-2.4, -4, 4.8, 12, rx=2, **o("#5a3b2e")), rect(-7, -7, 14, 3.4, rx=1.5, **o(LAMP)),
            path("M-3,-7 L-3,-24 L0,-32 L3,-24 L3,-7 Z", **o(weapons.STEEL))]


def heart_wand():
    return [rect(-1.8, -34, 3.6, 44, rx=1.8, **o("#3a2340")),
            path("M0,-34 C-4,-40 -14,-40 -14,-48 C-14,-56 -4,-56 0,-50 C4,-56 14,-56 14,-48 C14,-40 4,-40 0,-34 Z",
                 **o("#ff5fa2"))]


def moneybag():
    return [path("M-4,-2 L4,-2 L6,4 L-6,4 Z", **o("#c9a15a")),
            path("M-6,4 C-18,10 -18,28 0,28 C18,28 18,10 6,4 Z", **o("#e8c46a")),
            path("M-3,12 L3,12 M-3,16 L3,16 M0,10 L0,22 M-4,10 L0,14 L4,10", stroke="#9a5f12", sw=1.4)]


def cross():
    return [rect(-2.6, -32, 5.2, 40, rx=1, **o(LAMP)), rect(-10, -24, 20, 5.2, rx=1, **o(LAMP))]


def lantern():
    return [path("M0,-2 L0,6", stroke=INK, sw=1.6),
            circle(0, 22, 18, fill=LAMP, op=0.25),
            rect(-8, 6, 16, 4, rx=1.5, **o("#3a4a4a")),
            rect(-7, 10, 14, 18, rx=3, **o("#ffe8a0")),
            path("M-3,28 L-3,10 M3,28 L3,10", stroke="#3a4a4a", sw=1.2),
            rect(-8, 27, 16, 4, rx=1.5, **o("#3a4a4a")),
            ellipse(0, 19, 3, 4.5, fill="#ff9a3a")]


def carrot():
    return [path("M-8,-6 C-8,-30 -2,-56 0,-62 C2,-56 8,-30 8,-6 Z", **o("#ff8a2a")),
            path("M-6,-20 L-1,-19 M2,-32 L6,-31 M-5,-40 L-1,-40", stroke="#c05a10", sw=1.3),
            path("M-2,-4 C-8,4 -10,10 -8,14 M0,-4 L0,12 M2,-4 C8,4 10,10 8,14", stroke="#5aa34a", sw=3)]


def pipa():
    return [group([ellipse(0, 10, 14, 18, **o("#c98f4a")), rect(-2.5, -30, 5, 26, rx=2, **o("#7a4e2a")),
                   rect(-4, -36, 8, 7, rx=2, **o("#7a4e2a")), circle(0, 14, 3.5, fill="#5a3b2e"),
                   line(-1.5, -30, -3, 24, stroke=WHITE, sw=0.6), line(1.5, -30, 3, 24, stroke=WHITE, sw=0.6)],
                  transform=tr(0, 0, rot=-20))]


def fireball():
    return [circle(0, -14, 16, fill="#ff7a2a", op=0.3),
            path("M0,-34 C6,-24 14,-22 12,-10 C10,-2 -10,-2 -12,-10 C-14,-20 -4,-22 0,-34 Z", **o("#ff7a2a")),
            path("M0,-24 C4,-18 8,-16 6,-10 C4,-6 -4,-6 -6,-10 C-8,-16 -2,-18 0,-24 Z", fill=LAMP)]


def fire_staff():
    return [rect(-2.2, -52, 4.4, 64, rx=2, **o("#5a3b2e")), circle(0, -54, 6, **o("#d9453b")),
            path("M0,-74 C5,-66 10,-64 8,-56 C6,-50 -6,-50 -8,-56 C-10,-64 -4,-66 0,-74 Z", **o("#ff7a2a", sw=1.2)),
            path("M0,-68 C3,-63 5,-61 4,-57 C2,-54 -2,-54 -4,-57 C-5,-61 -2,-63 0,-68 Z", fill=LAMP)]


def syringe():
    return [rect(-4, -30, 8, 30, rx=2, fill="#d6f2ff", stroke=INK, sw=1.6),
            rect(-3, -18, 6, 17, fill="#7fe07a"), rect(-7, -1, 14, 3, rx=1, **o("#8893a6")),
            rect(-1.5, 2, 3, 10, fill="#8893a6", stroke=INK, sw=1),
            line(0, -30, 0, -42, stroke=INK, sw=1.4), path("M-2,-10 L2,-10 M-2,-22 L2,-22", stroke=INK, sw=0.8)]


def abacus():
    items = [rect(-16, -10, 32, 22, rx=2, **o("#7a4e2a")), rect(-13, -7, 26, 16, fill="#f3e2c0")]
    for y in (-3, 1, 5):
        items.append(line(-13, y, 13, y, stroke="#7a4e2a", sw=0.8))
        for x in (-9, -5, 3, 8):
            items.append(circle(x, y, 1.6, fill="#d9453b"))
    return items


def banknote():
    return [group([rect(-14, -8, 28, 16, rx=2, **o("#e3667a")), circle(0, 0, 4, fill="#f7c0c8"),
                   rect(-11, -5, 4, 10, fill="#f7c0c8")], transform=tr(0, -6, rot=-15))]


PROPS = {
    "controller": controller, "briefcase": briefcase, "pitchfork": pitchfork, "scissors": scissors,
    "laptop": laptop, "handbag": handbag, "baton": baton, "bat": bat, "bamboo": bamboo, "teddy": teddy,
    "hook": hook, "phone": phone, "mic": mic, "dagger": dagger, "heart_wand": heart_wand,
    "moneybag": moneybag, "cross": cross, "lantern": lantern, "carrot": carrot, "pipa": pipa,
    "fireball": fireball, "fire_staff": fire_staff, "syringe": syringe, "abacus": abacus,
    "banknote": banknote,
}


def draw(name):
    """Items of a prop: a name above, or "w<id>" for a weapon of the weapon table."""
    if name.startswith("w"):
        items, _bbox, _m = weapons.draw(int(name[1:]))
        return items
    return PROPS[name]()
