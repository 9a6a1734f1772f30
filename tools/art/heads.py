"""Cartoon heads in a local frame: face centred on (0, 0), about 46 wide.

Every head is drawn from a look (a dict, see cast.py); the same drawing serves the
portraits, the full figures and the in-level head part.
"""

from palette import INK, WHITE, DUSK_PINK, LAMP
from svg import circle, ellipse, path, poly, rect, line, group, tr, num, star_points

SW = 1.6  # outline width in head units
FACE_RX, FACE_RY = 23, 21.5


def shade(colour, k):
    """Darken (k < 1) or lighten (k > 1) a #rrggbb colour."""
    c = colour.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if k <= 1:
        rgb = [int(v * k) for v in rgb]
    else:
        rgb = [int(v + (255 - v) * (k - 1)) for v in rgb]
    return "#%02x%02x%02x" % tuple(max(0, min(255, v)) for v in rgb)


def o(fill, **kw):
    """Outlined fill."""
    kw.setdefault("stroke", INK)
    kw.setdefault("sw", SW)
    return dict(fill=fill, **kw)


# ---------------------------------------------------------------- hair

def hair_back(look):
    style, c = look.get("hair", "short"), look.get("hair_c", "#5a3b2e")
    out = []
    if style == "long":
        out.append(path("M-25,-6 C-31,14 -30,32 -22,40 L22,40 C30,32 31,14 25,-6 Z", **o(c)))
    elif style == "wavy":
        out.append(path("M-25,-6 C-34,10 -26,20 -32,32 C-26,42 -16,38 -12,42 L12,42 C16,38 26,42 32,32 "
                        "C26,20 34,10 25,-6 Z", **o(c)))
    elif style == "twin":
        for s in (-1, 1):
            out.append(path("M%s,-6 C%s,0 %s,22 %s,30 C%s,24 %s,6 %s,-10 Z" % (
                num(s * 20), num(s * 40), num(s * 38), num(s * 30), num(s * 28), num(s * 28), num(s * 22)), **o(c)))
    elif style == "pony":
        out.append(path("M14,-20 C34,-24 38,0 30,22 C28,10 24,0 16,-6 Z", **o(c)))
    elif style == "sidepony":
        out.append(path("M18,-14 C40,-18 42,8 34,26 C30,14 26,4 18,-2 Z", **o(c)))
    elif style == "bob":
        out.append(path("M-26,-8 C-30,8 -28,20 -21,23 L21,23 C28,20 30,8 26,-8 Z", **o(c)))
    elif style == "bun":
        out.append(circle(0, -24, 9, **o(c)))
    elif style == "messybun":
        out.append(circle(2, -25, 9, **o(c)))
        out.append(path("M-2,-33 L-6,-38 M6,-33 L10,-37", stroke=c, sw=2))
    elif style == "doublebun":
        for s in (-1, 1):
            out.append(circle(s * 15, -22, 8.5, **o(c)))
    elif style == "topknot":
        out.append(circle(0, -25, 6.5, **o(c)))
    elif style == "afro":
        out.append(circle(0, -8, 31, **o(c)))
    elif style == "longstraight":
        out.append(path("M-25,-6 L-27,32 C-20,36 -10,30 0,34 C10,30 20,36 27,32 L25,-6 Z", **o(c)))
    return out


def hair_front(look):
    style, c = look.get("hair", "short"), look.get("hair_c", "#5a3b2e")
    top = "M-24,2 C-26,-18 -12,-25 0,-25 C12,-25 26,-18 24,2 "
    if style in ("bald", "none") or look.get("head_type"):
        return []
    if style == "spiky":
        d = ("M-24,2 L-29,-10 L-21,-14 L-24,-26 L-12,-22 L-8,-34 L2,-25 L10,-34 L13,-22 L25,-26 L21,-14 "
             "L29,-10 L24,2 L18,-6 L10,-2 L4,-8 L-4,-2 L-10,-8 L-18,-4 Z")
        return [path(d, **o(c))]
    if style == "mohawk":
        return [path("M-5,-22 L-8,-40 L0,-34 L4,-42 L8,-32 L6,-22 Z", **o(c)),
                path("M-22,-6 C-24,-14 -20,-18 -16,-20 M22,-6 C24,-14 20,-18 16,-20", stroke=shade(c, 0.8), sw=2)]
    if style == "side":
        return [path(top + "L22,-4 C12,-14 -2,-14 -22,4 Z", **o(c))]
    if style == "slick":
        return [path(top + "L22,-8 C10,-12 -10,-12 -22,-8 Z", **o(c)),
                path("M-6,-24 C-8,-18 -10,-14 -14,-10", stroke=shade(c, 1.35), sw=1.5)]
    if style == "quiff":
        return [path("M-24,2 C-26,-14 -16,-22 -6,-24 C-4,-40 18,-44 26,-30 C18,-34 12,-30 14,-22 "
                     "C22,-18 26,-10 24,2 L20,-6 C10,-12 -6,-12 -20,-4 Z", **o(c))]
    if style == "messy":
        d = top + "L21,-2 L16,-8 L12,-2 L6,-10 L0,-4 L-6,-10 L-10,-2 L-16,-8 L-21,-2 Z"
        return [path(d, **o(c)), path("M-4,-25 L-8,-31 M4,-25 L6,-32", stroke=c, sw=2.2)]
    if style == "thin":
        return [path("M-24,2 C-26,-16 -16,-22 -10,-23 L-14,-8 L-22,-2 Z", **o(c)),
                path("M24,2 C26,-16 16,-22 10,-23 L14,-8 L22,-2 Z", **o(c))]
    if style == "afro":
        return [path("M-26,0 C-30,-14 -20,-28 0,-28 C20,-28 30,-14 26,0 C18,-8 -18,-8 -26,0 Z", **o(c))]
    if style == "buzz":
        return [path(top + "L22,-8 C10,-11 -10,-11 -22,-8 Z", fill=c, op=0.85)]
    # bangs for long, bob, twin, pony, bun, ... and "short"
    bangs = "L22,-4 Q14,-9 8,-5 Q2,-11 -4,-5 Q-12,-10 -22,-4 Z"
    out = [path(top + bangs, **o(c))]
    if style in ("long", "twin", "bob", "wavy", "longstraight", "sidepony", "pony", "doublebun", "bun", "messybun"):
        for s in (-1, 1):
            if style in ("pony", "bun", "messybun", "doublebun") and s == 1:
                continue
            out.append(path("M%s,-6 C%s,4 %s,12 %s,18 L%s,16 C%s,8 %s,0 %s,-4 Z" % (
                num(s * 25), num(s * 27), num(s * 26), num(s * 24), num(s * 20), num(s * 21),
                num(s * 21), num(s * 21)), **o(c)))
    return out


# ---------------------------------------------------------------- face

def eyes(look):
    kind = look.get("eyes", "normal")
    eye_c = look.get("eye_c", INK)
    out = []
    for s in (-1, 1):
        x = s * 9
        if kind == "happy":
            out.append(path("M%s,3 Q%s,-2 %s,3" % (num(x - 3.5), num(x), num(x + 3.5)), stroke=INK, sw=1.8))
        elif kind == "sleepy":
            out.append(ellipse(x, 3, 3, 2, fill=eye_c))
            out.append(path("M%s,1.5 L%s,1.5" % (num(x - 3.8), num(x + 3.8)), stroke=INK, sw=1.6))
        elif kind == "zombie":
            r = 4 if s < 0 else 3.2
            out.append(circle(x, 2, r, fill="#f4f1d8", stroke=INK, sw=1.2))
            out.append(circle(x + s * 0.8, 2.6, 1.2, fill="#6b1010"))
        elif kind == "glow":
            out.append(ellipse(x, 2, 4, 2.6, fill=look.get("glow_c", "#c57bff"), op=0.45))
            out.append(ellipse(x, 2, 2.4, 1.6, fill=look.get("glow_c", "#c57bff")))
            out.append(ellipse(x, 2, 1, 0.8, fill=WHITE))
        elif kind == "led":
            out.append(rect(x - 4, -1, 8, 5, rx=1.5, fill=look.get("glow_c", "#6ff0ff")))
            out.append(rect(x - 2.5, 0, 5, 2, rx=1, fill=WHITE, op=0.8))
        elif kind == "none":
            pass
        else:
            out.append(ellipse(x, 2.5, 2.8, 3.4, fill=eye_c))
            out.append(circle(x + 0.9, 1.2, 1.1, fill=WHITE))
            if kind == "lashes":
                out.append(path("M%s,-0.5 L%s,-2.5" % (num(x + s * 2.6), num(x + s * 4.6)), stroke=INK, sw=1.3))
    brow = look.get("brows", "normal")
    bc = look.get("brow_c", look.get("hair_c", INK))
    if look.get("head_type") or look.get("hat") in ("knight",):
        bc = INK
    for s in (-1, 1):
        x = s * 9
        if brow == "angry":
            out.append(line(x - s * 4, -5, x + s * 3, -3, stroke=INK, sw=1.8))
        elif brow == "worried":
            out.append(line(x - s * 4, -3, x + s * 3, -5.5, stroke=INK, sw=1.6))
        elif brow == "thick":
            out.append(line(x - 4, -5, x + 4, -5, stroke=bc if bc != "none" else INK, sw=2.6))
        elif brow == "none":
            pass
        else:
            out.append(path("M%s,-4.5 Q%s,-6.5 %s,-4.5" % (num(x - 3.5), num(x), num(x + 3.5)), stroke=INK, sw=1.3))
    return out


def mouth(look):
    kind = look.get("mouth", "smile")
    y = 11
    if kind == "smile":
        return [path("M-4,%s Q0,%s 4,%s" % (num(y), num(y + 4), num(y)), stroke=INK, sw=1.6)]
    if kind == "grin":
        return [path("M-5.5,%s L5.5,%s Q5,%s 0,%s Q-5,%s -5.5,%s Z" % (
            num(y - 1), num(y - 1), num(y + 6), num(y + 6), num(y + 6), num(y - 1)), **o("#7a2630", sw=1.2)),
            rect(-4.5, y - 1, 9, 2, fill=WHITE)]
    if kind == "open":
        return [ellipse(0, y + 1, 3, 3.6, **o("#7a2630", sw=1.2))]
    if kind == "flat":
        return [line(-3.5, y + 1, 3.5, y + 1, stroke=INK, sw=1.6)]
    if kind == "smirk":
        return [path("M-4,%s Q1,%s 5,%s" % (num(y + 1), num(y + 3), num(y - 1.5)), stroke=INK, sw=1.6)]
    if kind == "cat":
        return [path("M-4,%s Q-2,%s 0,%s Q2,%s 4,%s" % (num(y), num(y + 3), num(y), num(y + 3), num(y)), stroke=INK, sw=1.5)]
    if kind == "frown":
        return [path("M-4,%s Q0,%s 4,%s" % (num(y + 3), num(y - 1), num(y + 3)), stroke=INK, sw=1.6)]
    if kind == "tongue":
        return [path("M-4,%s Q0,%s 4,%s" % (num(y), num(y + 4), num(y)), stroke=INK, sw=1.6),
                path("M0.5,%s q1.5,4 4,1.5 L3.6,%s Z" % (num(y + 2.4), num(y + 1)), **o(DUSK_PINK, sw=1))]
    if kind == "zombie":
        return [path("M-7,%s L7,%s L6,%s L-6,%s Z" % (num(y - 1), num(y), num(y + 5), num(y + 4)), **o("#3b1518", sw=1.2)),
                poly([(-5, y - 0.6), (-3.5, y + 2), (-2, y - 0.4), (-0.5, y + 2.2), (1, y - 0.2), (2.5, y + 2), (4, y)], fill="#f4f1d8")]
    if kind == "wide":  # a huge drooling mouth
        return [path("M-10,%s Q0,%s 10,%s Q0,%s -10,%s Z" % (
            num(y - 3), num(y - 6), num(y - 3), num(y + 12), num(y - 3)), **o("#4a1420", sw=1.3)),
            poly([(-8, y - 3), (-6, y + 1), (-4, y - 3.6), (-1, y + 1), (1, y - 4), (4, y + 1), (6, y - 3.6), (8, y - 2)], fill="#f4f1d8")]
    if kind == "fangs":
        return [path("M-4,%s Q0,%s 4,%s" % (num(y), num(y + 3), num(y)), stroke=INK, sw=1.5),
                poly([(-3, y + 1), (-2, y + 4), (-1, y + 1.8)], fill=WHITE, stroke=INK, sw=0.6),
                poly([(3, y + 1), (2, y + 4), (1, y + 1.8)], fill=WHITE, stroke=INK, sw=0.6)]
    return []


# ---------------------------------------------------------------- hats and extras behind / in front

def behind_head(look):
    """Things drawn before the face: ears, hood back, wings of a hat."""
    out = []
    ex = look.get("extras", ())
    hat = look.get("hat")
    if "bunny_ears" in ex:
        c = look.get("hair_c", WHITE)
        for s in (-1, 1):
            out.append(group([ellipse(0, -16, 6.5, 17, **o(c)), ellipse(0, -14, 3, 12, fill="#f7a8c0")],
                             transform=tr(s * 10, -22, rot=s * 12)))
    if "cat_ears" in ex:
        c = look.get("hair_c")
        for s in (-1, 1):
            out.append(poly([(s * 8, -22), (s * 22, -34), (s * 22, -14)], **o(c)))
    if "horns" in ex:
        for s in (-1, 1):
            out.append(path("M%s,-18 C%s,-30 %s,-38 %s,-42 C%s,-34 %s,-26 %s,-14 Z" % (
                num(s * 8), num(s * 10), num(s * 16), num(s * 24), num(s * 20), num(s * 18), num(s * 16)), **o("#3a2340")))
    return out


def hat_items(look):
    hat = look.get("hat")
    c = look.get("hat_c", "#444")
    out = []
    if not hat or hat == "hood":
        if hat == "hood":
            out.append(path("M-27,10 C-28,-12 -16,-28 0,-28 C16,-28 28,-12 27,10 L22,10 C22,-8 12,-20 0,-20 "
                            "C-12,-20 -22,-8 -22,10 Z", **o(shade(c, 1.1))))
            if look.get("hood_trim"):
                out.append(path("M-20,-14 L-14,-20 L-8,-15 L-2,-21 L4,-15 L10,-20 L16,-14", stroke=look["hood_trim"], sw=1.6))
        return out
    if hat == "chef":
        out.append(rect(-17, -28, 34, 10, rx=2, **o(WHITE)))
        for x, y, r in ((-12, -34, 9), (0, -40, 11), (12, -34, 9)):
            out.append(circle(x, y, r, **o(WHITE)))
        out.append(rect(-15.2, -32, 30.4, 9, fill=WHITE))
        out.append(line(-16, -24, 16, -24, stroke="#d9d4cc", sw=1.2))
    elif hat == "cap":
        out.append(path("M-23,-6 C-24,-22 -12,-28 0,-28 C12,-28 24,-22 23,-6 Z", **o(c)))
        out.append(path("M-24,-6 L26,-6 C34,-6 36,-1 30,0 L-24,0 Z", **o(shade(c, 0.75))))
        if "badge" in look.get("extras", ()):
            out.append(poly(star_points(0, -16, 5, 2.3), **o(LAMP, sw=0.8)))
        if look.get("cap_logo"):
            out.append(circle(0, -17, 4, fill=look["cap_logo"]))
    elif hat == "straw":
        out.append(ellipse(0, -12, 36, 9, **o("#e8c46a")))
        out.append(path("M-19,-12 C-19,-30 19,-30 19,-12 Z", **o("#f0d27e")))
        out.append(path("M-19,-15 C-10,-18 10,-18 19,-15 L19,-12 C10,-14 -10,-14 -19,-12 Z", fill=look.get("band_c", "#d9453b")))
    elif hat == "tricorn":
        out.append(path("M-34,-12 C-20,-8 20,-8 34,-12 C30,-28 14,-40 0,-40 C-14,-40 -30,-28 -34,-12 Z", **o(c)))
        out.append(path("M-34,-12 C-20,-8 20,-8 34,-12", stroke=LAMP, sw=1.6))
        out.append(circle(0, -24, 4.5, fill=WHITE))
        out.append(rect(-2.5, -22, 5, 3, fill=WHITE))
        out.append(circle(-1.6, -24.5, 1, fill=INK))
        out.append(circle(1.6, -24.5, 1, fill=INK))
    elif hat == "helmet":
        out.append(path("M-27,-2 C-28,-24 -14,-32 0,-32 C14,-32 28,-24 27,-2 Z", **o(c)))
        out.append(path("M-29,-2 L29,-2 L27,3 L-27,3 Z", **o(shade(c, 0.75))))
        out.append(path("M-14,-26 C-10,-28 -4,-29 2,-29", stroke=shade(c, 1.3), sw=2))
        for x, y in ((-10, -14), (8, -20), (14, -8)):
            out.append(ellipse(x, y, 4, 2.5, fill=shade(c, 0.7)))
    elif hat == "beanie":
        out.append(path("M-24,-4 C-25,-26 -12,-30 0,-30 C12,-30 25,-26 24,-4 Z", **o(c)))
        out.append(rect(-25, -8, 50, 7, rx=3, **o(shade(c, 0.8))))
        out.append(circle(0, -32, 5, **o(look.get("pom_c", WHITE))))
    elif hat == "wizard":
        out.append(ellipse(0, -14, 32, 7, **o(c)))
        out.append(path("M-18,-15 C-14,-34 -4,-46 14,-56 C8,-44 10,-30 18,-15 Z", **o(c)))
        out.append(path("M-17,-19 C-6,-22 6,-22 17,-19 L18,-15 C6,-18 -6,-18 -18,-15 Z", fill=look.get("band_c", LAMP)))
        out.append(poly(star_points(2, -32, 4.5, 2), fill=LAMP))
    elif hat == "flight":
        out.append(group([rect(-12, -6, 24, 9, rx=3, **o(c)), rect(-12, 0, 24, 3, fill=LAMP),
                          path("M-4,-2 L0,-4 L4,-2", stroke=LAMP, sw=1.2)], transform=tr(6, -24, rot=-10)))
    elif hat == "knight":
        out.append(path("M-26,8 C-28,-20 -16,-30 0,-30 C16,-30 28,-20 26,8 L20,14 L20,-4 C14,-8 -14,-8 -20,-4 "
                        "L-20,14 Z", **o("#b9c2d0")))
        out.append(path("M0,-30 L0,-6", stroke="#8893a6", sw=2))
        out.append(path("M-2,-30 C-6,-44 8,-52 20,-46 C12,-44 8,-38 6,-30 Z", **o(look.get("plume_c", "#d9453b"))))
        out.append(path("M-20,-4 C-14,-8 14,-8 20,-4", stroke=LAMP, sw=1.6))
    elif hat == "headband":
        out.append(rect(-24, -10, 48, 5.5, rx=2, **o(c)))
        out.append(path("M22,-8 C30,-8 34,0 38,4 M22,-7 C28,-4 30,4 30,10", stroke=c, sw=2.6))
    elif hat == "towel":
        out.append(path("M-25,-4 C-24,-22 -12,-27 0,-27 C12,-27 24,-22 25,-4 L25,-2 L-25,-2 Z", **o(c)))
        out.append(path("M-24,-6 L24,-6", stroke=shade(c, 0.85), sw=1.4))
        out.append(path("M-22,-4 L-30,8 L-24,10 L-19,0 Z", **o(c)))
    elif hat == "cowboy":
        out.append(path("M-38,-12 C-30,-4 30,-4 38,-12 C34,-8 20,-6 0,-7 C-20,-6 -34,-8 -38,-12 Z", **o(c)))
        out.append(path("M-38,-12 C-26,-16 26,-16 38,-12 C30,-6 -30,-6 -38,-12 Z", **o(c)))
        out.append(path("M-18,-13 C-18,-32 -8,-36 0,-30 C8,-36 18,-32 18,-13 Z", **o(c)))
        out.append(path("M-18,-16 C-6,-19 6,-19 18,-16 L18,-13 C6,-16 -6,-16 -18,-13 Z", fill=look.get("band_c", "#3a2418")))
    elif hat == "beret":
        out.append(path("M-26,-8 C-30,-24 -6,-32 12,-28 C26,-24 30,-14 24,-8 Z", **o(c)))
        out.append(circle(2, -30, 2, fill=shade(c, 0.7)))
    elif hat == "bandana":
        out.append(path("M-24,-4 C-24,-24 -12,-28 0,-28 C12,-28 24,-24 24,-4 C12,-8 -12,-8 -24,-4 Z", **o(c)))
        out.append(path("M22,-8 L32,-12 L30,-2 Z", **o(c)))
        for x, y in ((-10, -18), (4, -22), (12, -14)):
            out.append(circle(x, y, 1.6, fill=WHITE))
    elif hat == "ornament":  # apsara crown of flowers
        out.append(path("M-16,-20 L-10,-30 L-4,-22 L0,-32 L4,-22 L10,-30 L16,-20 Z", **o(LAMP)))
        out.append(circle(0, -24, 2.5, fill="#d9453b"))
    return out


def extras_front(look):
    ex = look.get("extras", ())
    out = []
    if "blush" in ex:
        for s in (-1, 1):
            out.append(ellipse(s * 14, 8, 3.6, 2, fill=DUSK_PINK, op=0.55))
    if "freckles" in ex:
        for s in (-1, 1):
            for dx, dy in ((0, 0), (2.5, 1), (1, 2.5)):
                out.append(circle(s * (12 + dx), 6 + dy, 0.7, fill="#9a5a3a"))
    if "facepaint" in ex:
        for s in (-1, 1):
            out.append(path("M%s,6 L%s,9 M%s,10 L%s,13" % (num(s * 12), num(s * 19), num(s * 12), num(s * 19)),
                            stroke=look.get("paint_c", "#ffffff"), sw=1.8))
        out.append(path("M0,-10 L-2,-6 L0,-2 L2,-6 Z", fill=look.get("paint_c", WHITE)))
    if "scar" in ex:
        out.append(path("M-13,6 L-5,8 M-11,5 L-11,9 M-8,5.6 L-8,9.4", stroke="#9a3a3a", sw=1.1))
    if "stubble" in ex:
        out.append(path("M-14,12 C-10,22 10,22 14,12 C10,17 -10,17 -14,12 Z", fill=look.get("hair_c", INK), op=0.35))
    if "beard" in ex:
        c = look.get("beard_c", look.get("hair_c", INK))
        out.append(path("M-20,6 C-20,24 -8,30 0,30 C8,30 20,24 20,6 C14,14 8,14 4,12 L-4,12 C-8,14 -14,14 -20,6 Z", **o(c)))
        out.append(path("M-4,12.5 Q0,15.5 4,12.5", stroke=INK, sw=1.3))
    if "mustache" in ex:
        c = look.get("beard_c", look.get("hair_c", INK))
        out.append(path("M0,8 C-4,6 -10,7 -12,11 C-8,10 -4,11 0,10 C4,11 8,10 12,11 C10,7 4,6 0,8 Z", **o(c, sw=1)))
    if "glasses" in ex:
        for s in (-1, 1):
            out.append(circle(s * 9, 2.5, 5.6, fill=WHITE, fop=0.25, stroke=INK, sw=1.4))
        out.append(line(-3.4, 2, 3.4, 2, stroke=INK, sw=1.3))
    if "cracked_glasses" in ex:
        for s in (-1, 1):
            out.append(rect(s * 9 - 6, -2, 12, 9, rx=2, fill=WHITE, fop=0.2, stroke=INK, sw=1.4))
        out.append(line(-3, 1, 3, 1, stroke=INK, sw=1.3))
        out.append(path("M5,-1 L8,3 L6,6 M8,3 L12,4", stroke=INK, sw=0.8))
    if "sunglasses" in ex:
        for s in (-1, 1):
            out.append(path("M%s,-1 L%s,-1 L%s,5 Q%s,8 %s,5 Z" % (
                num(s * 3), num(s * 14), num(s * 13), num(s * 8.5), num(s * 4)), **o(INK, sw=1)))
            out.append(line(s * 6, 0.5, s * 9, 0.5, stroke="#8a8aa8", sw=1))
        out.append(line(-3, 0, 3, 0, stroke=INK, sw=1.4))
    if "eyepatch" in ex:
        out.append(line(-22, -8, 22, -14, stroke=INK, sw=1.4))
        out.append(ellipse(-9, 2.5, 5, 4.5, fill=INK))
    if "goggles" in ex:
        out.append(rect(-24, -13, 48, 4, fill="#5a3b2e"))
        for s in (-1, 1):
            out.append(circle(s * 8, -12, 5.5, **o("#c9a15a", sw=1.2)))
            out.append(circle(s * 8, -12, 3.5, fill="#7fd3e0"))
    if "headphones" in ex:
        c = look.get("phones_c", "#e3667a")
        out.append(path("M-24,2 C-26,-30 26,-30 24,2", stroke=INK, sw=3.4))
        out.append(path("M-24,2 C-26,-30 26,-30 24,2", stroke=c, sw=2))
        for s in (-1, 1):
            out.append(rect(s * 25 - 4, -4, 8, 12, rx=3, **o(c)))
    if "headset" in ex:
        out.append(path("M22,4 C20,12 14,16 6,15", stroke=INK, sw=1.4))
        out.append(circle(6, 15, 2, fill=INK))
        out.append(rect(20, -2, 6, 9, rx=2.5, **o("#f2f2f2", sw=1.2)))
    if "earring" in ex:
        out.append(circle(-23, 10, 2, fill="none", stroke=LAMP, sw=1.2))
    if "bow" in ex:
        c = look.get("bow_c", DUSK_PINK)
        out.append(group([poly([(0, 0), (-10, -6), (-10, 6)], **o(c)), poly([(0, 0), (10, -6), (10, 6)], **o(c)),
                          circle(0, 0, 2.8, **o(shade(c, 0.8)))], transform=tr(0, -25)))
    if "star_pin" in ex:
        out.append(poly(star_points(-16, -16, 5, 2.2), **o(LAMP, sw=0.9)))
    if "hairpin" in ex:
        out.append(line(-4, -30, 14, -20, stroke=LAMP, sw=1.8))
        out.append(circle(-4, -30, 2.4, fill="#d9453b"))
        out.append(path("M12,-19 L12,-13 M14,-20 L16,-14", stroke=LAMP, sw=1))
    if "flower" in ex:
        for i in range(5):
            import math
            a = math.radians(i * 72)
            out.append(circle(-18 + 3 * math.cos(a), -14 + 3 * math.sin(a), 2.4, fill="#f7a8c0"))
        out.append(circle(-18, -14, 1.6, fill=LAMP))
    if "gum" in ex:
        out.append(circle(6, 14, 5, **o("#ff9ecf", sw=1.1)))
        out.append(circle(4.5, 12.5, 1.3, fill=WHITE))
    if "wound" in ex:
        out.append(path("M10,-14 L16,-8 M12,-15 L11,-11 M15,-12 L13,-9", stroke="#7a1a1a", sw=1.4))
        out.append(ellipse(13, -11, 4, 3, fill="#7a1a1a", op=0.4))
    if "stitches" in ex:
        out.append(path("M-18,-6 L-8,-12", stroke=INK, sw=1.1))
        out.append(path("M-16,-10 L-14,-5 M-13,-11 L-11,-7 M-10,-13 L-8,-9", stroke=INK, sw=0.9))
    if "brain" in ex:
        out.append(path("M-16,-14 C-18,-26 -6,-32 2,-28 C10,-34 22,-24 16,-14 Z", **o("#f0a0b0")))
        out.append(path("M-10,-20 q3,-4 6,0 q3,4 6,0 q3,-4 5,1 M-8,-15 q4,-3 8,0", stroke="#c06078", sw=1.1))
    if "drool" in ex:
        out.append(path("M6,20 C6,26 8,28 8,32 C10,28 10,24 9,19 Z", **o("#a6e05a", sw=0.9)))
    if "bolt" in ex:
        for s in (-1, 1):
            out.append(rect(s * 24 - 3, 0, 6, 4, fill="#8a8a8a", stroke=INK, sw=1))
    if "flames" in ex:
        out.append(path("M-18,-14 C-22,-26 -14,-30 -12,-40 C-8,-30 -2,-34 0,-46 C4,-34 10,-32 12,-40 "
                        "C16,-30 24,-26 18,-14 Z", **o("#ff7a2a")))
        out.append(path("M-10,-16 C-12,-24 -6,-26 -4,-32 C0,-24 4,-28 6,-32 C8,-24 12,-22 10,-16 Z", fill=LAMP))
    if "antenna" in ex:
        out.append(line(0, -26, 0, -36, stroke=INK, sw=1.6))
        out.append(circle(0, -38, 3, **o("#ff5a5a", sw=1.2)))
    return out


def special_head(look):
    kind = look.get("head_type")
    if kind == "panda":
        return [circle(-18, -18, 8, **o(INK)), circle(18, -18, 8, **o(INK)),
                ellipse(0, 0, 25, 23, **o(WHITE)),
                group([ellipse(0, 0, 5.6, 7.4, fill=INK)], transform=tr(-9, 2, rot=25)),
                group([ellipse(0, 0, 5.6, 7.4, fill=INK)], transform=tr(9, 2, rot=-25)),
                circle(-8, 1, 1.8, fill=WHITE), circle(8, 1, 1.8, fill=WHITE),
                ellipse(0, 10, 3.6, 2.6, fill=INK),
                path("M-4,14 Q0,17 4,14", stroke=INK, sw=1.4)]
    if kind == "panda_meme":
        return [circle(-20, -17, 8.5, **o(INK)), circle(20, -17, 8.5, **o(INK)),
                ellipse(0, 0, 26, 24, **o(WHITE)),
                group([ellipse(0, 0, 6.5, 8, fill=INK)], transform=tr(-12, 0, rot=30)),
                group([ellipse(0, 0, 6.5, 8, fill=INK)], transform=tr(12, 0, rot=-30)),
                # the meme face pasted in the middle
                ellipse(0, 6, 11, 11, fill="#f3dcc4"),
                path("M-7,1 L-2,3 M7,1 L2,3", stroke=INK, sw=1.6),
                circle(-4.5, 4.5, 1.2, fill=INK), circle(4.5, 4.5, 1.2, fill=INK),
                path("M-5,10 Q0,15 5,10 Q0,12 -5,10 Z", **o("#7a2630", sw=1))]
    if kind == "robot":
        return [rect(-22, -22, 44, 42, rx=9, **o("#b9c2d0")),
                rect(-17, -10, 34, 16, rx=5, **o("#2d3550")),
                rect(-14, -6, 10, 6, rx=2, fill="#6ff0ff"), rect(4, -6, 10, 6, rx=2, fill="#6ff0ff"),
                rect(-8, 10, 16, 4, rx=1.5, fill="#8893a6"),
                line(-4, 10, -4, 14, stroke=INK, sw=0.8), line(0, 10, 0, 14, stroke=INK, sw=0.8),
                line(4, 10, 4, 14, stroke=INK, sw=0.8),
                rect(-26, -6, 5, 12, rx=2, **o("#8893a6")), rect(21, -6, 5, 12, rx=2, **o("#8893a6")),
                circle(-16, -17, 1.5, fill="#8893a6"), circle(16, -17, 1.5, fill="#8893a6")]
    if kind == "loader":  # the loader zombie's head is an ordinary zombie head
        return []
    return []


def head_back(look):
    """What hangs behind the body: long hair, tails, the back of a hood."""
    out = list(hair_back(look))
    if look.get("hat") == "hood":
        c = look.get("hat_c")
        out.append(path("M-30,20 C-34,-6 -22,-32 0,-32 C22,-32 34,-6 30,20 Z", **o(c)))
    return out


def head(look, layer="all"):
    """A head in head units: "back" (behind the body), "front" (the rest) or "all"."""
    if layer == "back":
        return head_back(look)
    skin = look.get("skin")
    out = head_back(look) if layer == "all" else []
    out += behind_head(look)
    if look.get("head_type") in ("panda", "panda_meme", "robot"):
        out += special_head(look)
        out += hat_items(look)
        out += extras_front(look)
        return out
    for s in (-1, 1):
        out.append(circle(s * 23, 3, 4.5, **o(skin)))
    jaw = look.get("jaw", "round")
    if jaw == "square":
        out.append(path("M-23,-4 C-23,-18 -12,-21.5 0,-21.5 C12,-21.5 23,-18 23,-4 L22,12 C20,20 12,21.5 0,21.5 "
                        "C-12,21.5 -20,20 -22,12 Z", **o(skin)))
    elif jaw == "small":
        out.append(ellipse(0, 0, 20, 19, **o(skin)))
    else:
        out.append(ellipse(0, 0, FACE_RX, FACE_RY, **o(skin)))
    out += eyes(look)
    out += mouth(look)
    out += hair_front(look)
    out += hat_items(look)
    out += extras_front(look)
    return out
