"""Small in-level sprites: HP bar, shadow, blood, bullet, the help bubble, level badges, effects."""


from palette import INK, WHITE, LAMP, AMBER, SUNSET, CREAM, QUALITY, GOLD, RED
from heads import o as _o
from svg import Svg, circle, ellipse, path, poly, rect, group, tr, num, star_points
import digits


def o(fill, **kw):
    kw.setdefault("sw", 2)
    return _o(fill, **kw)


def hp_bar(w=100, h=12):
    """White, so the renderer's colour tints it (green for the band, red for zombies)."""
    svg = Svg(w, h)
    svg.add(rect(0, 0, w, h, rx=3, fill=WHITE))
    svg.add(rect(2, 2, w - 4, 3, rx=1.5, fill="#e8e8e8"))
    return svg


def hp_bar_bg(w=104, h=16):
    svg = Svg(w, h)
    svg.add(rect(1, 1, w - 2, h - 2, rx=4, fill="#1d1530", stroke=INK, sw=2))
    return svg


def shadow(w=64, h=24):
    svg = Svg(w, h)
    g = svg.radial([(0, "#000000", 0.45), (1, "#000000", 0)])
    svg.add(ellipse(w / 2, h / 2, w / 2, h / 2, fill=g))
    return svg


def blood(w=80, h=60):
    svg = Svg(w, h)
    svg.add(path("M40,12 C52,10 62,18 60,28 C70,30 72,42 62,46 C56,54 40,52 34,48 C22,52 12,46 16,36 C8,30 14,18 24,20 "
                 "C26,14 32,12 40,12 Z", fill="#8a1a22", op=0.85))
    for x, y, r in ((10, 14, 3), (68, 12, 2.5), (72, 52, 3.5), (8, 50, 2)):
        svg.add(circle(x, y, r, fill="#8a1a22", op=0.85))
    svg.add(ellipse(36, 28, 8, 5, fill="#b8303a", op=0.7))
    return svg


def bullet(w=24, h=10):
    """Flies to the right."""
    svg = Svg(w, h)
    svg.add(rect(0, 3, 12, 4, rx=2, fill=LAMP, op=0.5))
    svg.add(path("M8,2 L18,2 C22,2 23,5 23,5 C23,5 22,8 18,8 L8,8 Z", fill="#ffd36b", stroke="#9a5f12", sw=1.2))
    return svg


def muzzle_flash(w=40, h=30):
    """Points right, drawn from the muzzle at its left edge."""
    svg = Svg(w, h)
    svg.add(poly([(0, 15), (14, 2), (16, 10), (38, 15), (16, 20), (14, 28)], fill=LAMP, stroke=SUNSET, sw=2))
    svg.add(poly([(2, 15), (14, 8), (26, 15), (14, 22)], fill=WHITE))
    return svg


def help_bubble(size=40):
    """Over a waiting survivor: a call for help."""
    svg = Svg(size, size, (0, 0, 40, 40))
    svg.add(path("M6,4 L34,4 Q38,4 38,8 L38,26 Q38,30 34,30 L24,30 L18,38 L16,30 L6,30 Q2,30 2,26 L2,8 Q2,4 6,4 Z",
                 **o(WHITE, sw=2.5)))
    svg.add(rect(17, 9, 6, 12, rx=2.5, fill=RED), circle(20, 25, 2.8, fill=RED))
    return svg


def level_badge(level, size=36):
    """"level{n}": a shield with the number, coloured by rank."""
    q = 1 if level < 4 else 2 if level < 8 else 3 if level < 12 else 4
    mid, dark, pale = QUALITY[q]
    svg = Svg(size, size, (0, 0, 36, 36))
    svg.add(path("M18,2 L32,7 L31,20 C30,27 24,32 18,34 C12,32 6,27 5,20 L4,7 Z", **o(mid, sw=2.4)))
    svg.add(path("M18,5 L29,9 L28,19", stroke=pale, sw=1.6, op=0.7))
    text = str(level)
    hgt = 16 if len(text) == 1 else 14
    svg.add(digits.number(text, 18 - digits.width(text, hgt) / 2, 10, hgt, WHITE, outline=INK, weight=2.4))
    return svg


def effect(kind, size=96):
    svg = Svg(size, size, (0, 0, 96, 96))
    if kind == "hit1":  # a white-yellow burst
        svg.add(poly(star_points(48, 48, 40, 16, 8), fill=LAMP, stroke=SUNSET, sw=3))
        svg.add(poly(star_points(48, 48, 22, 10, 8, -67.5), fill=WHITE))
    elif kind == "hit2":  # slashes
        g = svg.radial([(0, WHITE, 0.8), (1, WHITE, 0)])
        svg.add(circle(48, 48, 40, fill=g))
        for d in (-14, 0, 14):
            svg.add(path("M%s,%s L%s,%s" % (num(18 + d), num(78 + d * 0.2), num(78 + d), num(18 + d * 0.2)), stroke=INK, sw=8))
            svg.add(path("M%s,%s L%s,%s" % (num(18 + d), num(78 + d * 0.2), num(78 + d), num(18 + d * 0.2)), stroke=WHITE, sw=4))
    elif kind == "die":  # a puff of grave dust
        for x, y, r in ((30, 56, 20), (52, 46, 24), (70, 60, 18), (44, 70, 18)):
            svg.add(circle(x, y, r, fill="#a89ab8", op=0.75, stroke=INK, sw=2))
        svg.add(circle(48, 40, 14, **o(CREAM, sw=2.5)), rect(42, 48, 12, 8, rx=2, **o(CREAM, sw=2)))
        svg.add(circle(43, 39, 3.5, fill=INK), circle(53, 39, 3.5, fill=INK))
    elif kind == "heal":
        g = svg.radial([(0, "#7fe07a", 0.6), (1, "#7fe07a", 0)])
        svg.add(circle(48, 48, 46, fill=g))
        for x, y, s in ((48, 40, 1.0), (24, 60, 0.6), (72, 62, 0.7), (66, 22, 0.5)):
            svg.add(group([rect(-5, -14, 10, 28, rx=2, **o("#5ad06a")), rect(-14, -5, 28, 10, rx=2, **o("#5ad06a")),
                           rect(-3, -12, 6, 24, fill="#5ad06a"), rect(-12, -3, 24, 6, fill="#5ad06a")],
                          transform=tr(x, y, s=s)))
    elif kind == "levelup":
        g = svg.radial([(0, GOLD, 0.0), (0.7, GOLD, 0.5), (1, GOLD, 0)])
        svg.add(circle(48, 52, 44, fill=g))
        svg.add(path("M48,10 L70,36 L56,36 L56,70 L40,70 L40,36 L26,36 Z", **o(LAMP, sw=3)))
        svg.add(poly(star_points(20, 24, 7, 3), fill=WHITE), poly(star_points(78, 70, 6, 2.5), fill=WHITE))
    elif kind == "lantern_light":  # the night lamp of hero 10001
        g = svg.radial([(0, "#fff2c0", 0.9), (0.4, LAMP, 0.5), (1, AMBER, 0)])
        svg.add(circle(48, 48, 48, fill=g))
    elif kind == "sword_light":  # weapon 116 at night
        g = svg.radial([(0, "#d9fbff", 0.9), (0.45, "#6ff0ff", 0.45), (1, "#47c6e0", 0)])
        svg.add(circle(48, 48, 48, fill=g))
    elif kind == "exp":
        svg.add(poly(star_points(48, 48, 30, 13), **o(GOLD, sw=3)))
    return svg


EFFECTS = ("hit1", "hit2", "die", "heal", "levelup", "lantern_light", "sword_light", "exp")
