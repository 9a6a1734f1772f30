"""Item pictures, one per item id of the item table, drawn in a 64 x 64 box."""

import math

from palette import INK, WHITE, LAMP, GOLD
from heads import o as _o
from svg import Svg, circle, ellipse, path, poly, rect, line, group, tr, num, star_points


def o(fill, **kw):
    kw.setdefault("sw", 2.2)
    return _o(fill, **kw)


def fruit():
    return [circle(26, 38, 15, **o("#d9453b")), path("M26,24 C26,18 28,14 31,12", stroke="#5a3b2e", sw=2.4),
            path("M28,20 C34,12 42,14 44,18 C38,22 32,22 28,20 Z", **o("#7fb85e")),
            path("M36,50 C52,52 58,36 54,24 C50,36 44,42 34,44 Z", **o("#f2c14e")),
            ellipse(20, 32, 3.5, 5, fill=WHITE, op=0.45)]


def snacks():
    return [path("M16,10 L48,10 L46,16 L50,54 L14,54 L18,16 Z", **o("#f08a4b")),
            path("M16,10 L48,10 L46,16 L18,16 Z", **o("#d9453b")),
            circle(32, 34, 9, **o("#f2c14e", sw=1.6)), path("M27,34 Q32,28 37,34 Q32,40 27,34 Z", fill="#d98a2a")]


def juice():
    return [path("M18,18 L46,18 L42,56 L22,56 Z", fill="#fff3d6", fop=0.6, stroke=INK, sw=2.2),
            path("M19.5,28 L44.5,28 L42,54 L22,54 Z", fill="#ffa02a"),
            line(36, 6, 30, 40, stroke="#e3667a", sw=3.4), circle(44, 20, 7, **o("#ffb35c", sw=1.8)),
            path("M44,14 L44,26 M38,20 L50,20", stroke="#fff0c2", sw=1.2)]


def chocolate():
    items = [rect(14, 12, 36, 42, rx=3, **o("#6b3a1e")), path("M14,36 L50,36 L50,54 L14,54 Z", **o("#d9453b", sw=2))]
    for x in (14, 26, 38):
        for y in (12, 24):
            items.append(rect(x + 2, y + 2, 8, 8, rx=1.5, fill="#8a4e2a"))
    items.append(rect(18, 41, 28, 6, rx=1, fill=LAMP))
    return items


def doughnut():
    return [circle(32, 34, 20, **o("#d9a86a")),
            path("M14,30 C16,18 48,16 50,30 C50,40 44,36 40,40 C36,44 30,38 24,42 C18,44 14,38 14,30 Z", **o("#ff7aa8", sw=1.6)),
            circle(32, 32, 6.5, **o("#8a7a9a", sw=2)),
            path("M20,28 L23,26 M40,24 L43,26 M28,20 L31,21 M38,36 L40,38 M22,36 L24,34", stroke=WHITE, sw=2)]


def drumstick():
    return [path("M40,38 L50,50", stroke=INK, sw=7), path("M40,38 L50,50", stroke="#fff3d6", sw=4.4),
            circle(52, 50, 4, **o("#fff3d6", sw=1.6)), circle(48, 54, 4, **o("#fff3d6", sw=1.6)),
            path("M12,24 C12,10 30,6 38,14 C46,22 44,40 38,42 C30,46 12,40 12,24 Z", **o("#c8742a")),
            path("M18,20 C20,14 26,12 30,13", stroke="#f0b060", sw=2.4)]


def burger():
    return [path("M12,30 C12,12 52,12 52,30 Z", **o("#e8a04a")),
            rect(10, 30, 44, 5, rx=2, **o("#7fb85e", sw=1.6)), rect(12, 35, 40, 7, rx=3, **o("#6b3a1e", sw=1.8)),
            path("M10,42 L54,42 L50,46 L14,46 Z", **o(LAMP, sw=1.6)),
            path("M12,46 L52,46 C52,54 12,54 12,46 Z", **o("#e8a04a")),
            path("M22,20 L24,19 M32,17 L34,18 M40,21 L42,20", stroke="#fff3d6", sw=1.8)]


def duck():
    return [ellipse(32, 48, 26, 6, **o("#fff3d6")),
            path("M10,40 C8,26 22,18 34,20 C46,18 58,26 54,40 Z", **o("#b8561e")),
            path("M16,30 C22,24 30,24 34,25", stroke="#e88a4a", sw=2.4),
            path("M50,30 L58,22 L60,26 L54,34", **o("#f0d0a0", sw=1.6)), ellipse(26, 34, 6, 3, fill="#8a3a12", op=0.5)]


def pills():
    return [group([rect(-8, -18, 16, 36, rx=8, **o(WHITE)), path("M-8,0 L8,0 L8,10 C8,22 -8,22 -8,10 Z", **o("#d9453b"))],
                  transform=tr(24, 34, rot=-30)),
            group([rect(-7, -15, 14, 30, rx=7, **o(WHITE)), path("M-7,0 L7,0 L7,8 C7,18 -7,18 -7,8 Z", **o("#4f93d9"))],
                  transform=tr(44, 36, rot=25))]


def bottle():
    return [rect(24, 6, 16, 8, rx=2, **o("#d9453b")), rect(26, 13, 12, 5, fill="#fff3d6", stroke=INK, sw=1.6),
            path("M20,18 L44,18 C48,18 50,22 50,26 L50,54 C50,57 48,58 46,58 L18,58 C16,58 14,57 14,54 L14,26 "
                 "C14,22 16,18 20,18 Z", **o("#a0d8e8")),
            rect(18, 32, 28, 18, rx=2, **o(WHITE, sw=1.6)), rect(29.5, 34, 5, 14, fill="#d9453b"),
            rect(25, 38.5, 14, 5, fill="#d9453b")]


def medkit():
    return [path("M24,16 L24,10 L40,10 L40,16", stroke=INK, sw=3.2, fill="none"),
            rect(8, 16, 48, 38, rx=5, **o(WHITE)), rect(8, 16, 48, 8, rx=4, **o("#e6e0d8", sw=1.6)),
            rect(27, 28, 10, 22, rx=1.5, fill="#d9453b"), rect(21, 34, 22, 10, rx=1.5, fill="#d9453b")]


def bullet(x, y, s=1.0, rot=0):
    return group([rect(-4, -4, 8, 16, rx=1, **o("#d9a040", sw=1.6)), path("M-4,-4 C-4,-14 4,-14 4,-4 Z", **o("#b87333", sw=1.6)),
                  rect(-4, 9, 8, 3, fill="#9a6a20")], transform=tr(x, y, rot=rot, s=s))


def ammo():
    return [bullet(22, 34, 1.3, -12), bullet(34, 30, 1.3), bullet(46, 34, 1.3, 12)]


def ammo_box():
    return [rect(8, 24, 48, 30, rx=3, **o("#5a6a3a")), rect(8, 18, 48, 9, rx=2, **o("#4a5632")),
            rect(26, 30, 12, 8, rx=1, fill=LAMP, stroke=INK, sw=1.4),
            bullet(20, 12, 0.9), bullet(30, 10, 0.9), bullet(40, 12, 0.9),
            path("M14,46 L50,46", stroke="#3a4426", sw=2)]


def ammo_bag():
    return [path("M12,26 C8,26 6,30 6,36 L6,50 C6,54 10,56 14,56 L50,56 C54,56 58,54 58,50 L58,36 C58,30 56,26 52,26 Z",
                 **o("#6b7a48")),
            path("M20,26 C20,14 44,14 44,26", stroke=INK, sw=4.4), path("M20,26 C20,14 44,14 44,26", stroke="#4a5632", sw=2.6),
            rect(18, 34, 28, 12, rx=2, fill="#4a5632", stroke=INK, sw=1.6),
            bullet(24, 28, 0.7), bullet(32, 27, 0.7), bullet(40, 28, 0.7), poly(star_points(32, 48, 4, 1.8), fill=LAMP)]


def popcorn():
    items = []
    for x, y in ((20, 18), (30, 12), (40, 16), (26, 22), (36, 22), (46, 22), (16, 24)):
        items.append(circle(x, y, 7, **o("#fff3d6", sw=1.6)))
    items.append(path("M12,24 L52,24 L46,58 L18,58 Z", **o(WHITE)))
    for x in (20, 30, 40):
        items.append(path("M%s,24 L%s,24 L%s,58 L%s,58 Z" % (num(x - 3), num(x + 3), num(x + 2), num(x - 2)), fill="#d9453b"))
    items.append(path("M12,24 L52,24 L46,58 L18,58 Z", fill="none", stroke=INK, sw=2.2))
    return items


def bun():
    return [ellipse(32, 50, 24, 5, fill="#d9c0a0", op=0.6),
            path("M8,46 C6,28 20,16 32,16 C44,16 58,28 56,46 C50,50 14,50 8,46 Z", **o("#fbf3e4")),
            path("M32,17 C30,22 26,24 22,26 M32,17 C33,22 36,25 40,26 M32,17 L32,26", stroke="#d9c0a0", sw=1.8),
            circle(32, 18, 2.4, fill="#d9c0a0")]


def small_note():
    return [group([rect(-22, -12, 44, 24, rx=2.5, **o("#7fb85e")), rect(-18, -8, 36, 16, rx=1.5, fill="none", stroke="#3f6b2e", sw=1.4),
                   circle(0, 0, 5.5, **o("#d6f2c2", sw=1.2)), path("M-2,-2 L0,1 L2,-2 M0,1 L0,4 M-2,2 L2,2", stroke="#3f6b2e", sw=1)],
                  transform=tr(32, 34, rot=-10))]


def big_note():
    return [group([rect(-24, -13, 48, 26, rx=2.5, **o("#c94a60"))], transform=tr(30, 28, rot=8)),
            group([rect(-24, -13, 48, 26, rx=2.5, **o("#e3667a")), rect(-20, -9, 40, 18, rx=1.5, fill="none", stroke="#9a2a40", sw=1.4),
                   circle(-8, 0, 6, **o("#f7c0c8", sw=1.2)), rect(4, -4, 12, 3, fill="#9a2a40"), rect(4, 2, 8, 3, fill="#9a2a40")],
                  transform=tr(34, 38, rot=-8))]


def gold_bar():
    return [path("M8,46 L16,24 L48,24 L56,46 Z", **o(GOLD)), path("M16,24 L48,24 L44,30 L20,30 Z", fill="#fff0c2"),
            path("M8,46 L56,46 L54,52 L10,52 Z", **o("#c9933a")),
            path("M22,36 L42,36", stroke="#c9933a", sw=2), poly(star_points(50, 16, 6, 2.4), fill=WHITE)]


ITEMS = {
    1: fruit, 2: snacks, 3: juice, 4: chocolate, 5: doughnut, 6: drumstick, 7: burger, 8: duck,
    9: pills, 10: bottle, 11: medkit, 12: ammo, 13: ammo_box, 14: ammo_bag, 15: popcorn, 16: bun,
    17: small_note, 18: big_note, 19: gold_bar,
}


# On the ground an item lies on a token of its kind, so a player tells food, ammunition, medicine
# and money apart before touching them, and none of them from a barricade's crates, barrels and
# cones (solid, dark-edged, square or round): a white sticker edge, a pale face and a rim in the
# kind's colour, each kind with its own outline. The kind is what the item restores, the item
# table's HuiFuType.
FOOD, AMMO, MEDICINE, MONEY = 1, 2, 3, 4
WEAPON = "weapon"  # a weapon on the ground (its picture is Sprite/WuQi/<id>)
TOKENS = {
    FOOD: ("#4caf50", "#f3fbe6"),      # a round green plate
    AMMO: ("#8a6cd1", "#f1ecfb"),      # a violet hexagon, like a nut
    MEDICINE: ("#e0464e", "#fff4f2"),  # a red cross-shaped badge
    MONEY: ("#e8a91c", "#fff7d6"),     # a gold coin with a milled edge
    WEAPON: ("#4a78b5", "#eef3fb"),    # a steel-blue shield
}
SHIELD = [(-0.86, -0.9), (0.86, -0.9), (0.86, 0.08), (0.62, 0.56), (0, 0.98), (-0.62, 0.56), (-0.86, 0.08)]
TOKEN_EDGE = 3.2  # the white sticker edge beyond the rim


def _shape(kind, r, **style):
    """The token's outline of radius about r around (32, 32), drawn with a style."""
    if kind == AMMO:
        return poly([(32 + r * math.cos(math.radians(30 + 60 * i)), 32 + r * math.sin(math.radians(30 + 60 * i)))
                     for i in range(6)], **style)
    if kind == MONEY:
        teeth = 24
        return poly([(32 + (r if i % 2 == 0 else r - 2.2) * math.cos(math.pi * i / teeth),
                      32 + (r if i % 2 == 0 else r - 2.2) * math.sin(math.pi * i / teeth)) for i in range(2 * teeth)],
                    **style)
    if kind == MEDICINE:
        a, b = r * 0.92, r * 0.5  # arm length and half width
        corners = [(-b, -a), (b, -a), (b, -b), (a, -b), (a, b), (b, b), (b, a), (-b, a), (-b, b), (-a, b), (-a, -b),
                   (-b, -b)]
        return poly([(32 + x, 32 + y) for x, y in corners], **style)
    if kind == WEAPON:
        return poly([(32 + x * r, 32 + y * r) for x, y in SHIELD], **style)
    return circle(32, 32, r, **style)


def token(kind):
    rim, face = TOKENS[kind]
    r = 31 - TOKEN_EDGE
    return [_shape(kind, r + TOKEN_EDGE - 0.6, fill=WHITE, stroke=INK, sw=1.6),
            _shape(kind, r - 1.6, fill=face, stroke=rim, sw=4.4)]


def picture(item_id, kind=None, size=64):
    """The item's own picture, on the token of its kind when one is given."""
    svg = Svg(size, size, (0, 0, 64, 64))
    if kind in TOKENS:
        svg.add(token(kind))
        svg.add(group(ITEMS[item_id](), transform="translate(32 33) scale(0.66) translate(-32 -32)"))
    else:
        svg.add(ITEMS[item_id]())
    return svg
