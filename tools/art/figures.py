"""Composes heads, bodies and props into portraits, full figures and in-level parts."""

from palette import INK, LAMP, SHADOW
from heads import head, head_back, o
from bodies import torso, back_items, legs_full, leg_single, lower, arm_full, hand_only
from svg import Svg, circle, ellipse, path, rect, group, tr, num
import props

TALL_HATS = ("chef", "wizard", "knight")
HANGING = ("lantern", "briefcase", "handbag", "moneybag")  # carried below the hand

# In-level rig, in pixels from the feet point (x right, y down). One world unit is 100 px.
K = 0.6  # design units to in-level pixels
RIG = {
    "neck": (0, -50.4),
    "head": (0, -66),
    "shoulder_l": (-12.6, -45.6),
    "shoulder_r": (12.6, -45.6),
    "hip_l": (-4.5, -22.8),
    "hip_r": (4.5, -22.8),
}
ARM_LEN = 30  # design units from shoulder to wrist


def _prop(look, key="prop"):
    name = look.get(key, "none")
    if not name or name == "none":
        return []
    return props.draw(name)


def _torso_group(look, x, y, s=1.0):
    sx = s * (1.5 if look.get("bulky") else 1.0)
    return group(torso(look), transform="translate(%s %s) scale(%s %s)" % (num(x), num(y), num(sx), num(s)))


def _aura(svg, look, cx, cy, r):
    c = look.get("aura")
    if not c:
        return []
    g = svg.radial([(0, c, 0.55), (1, c, 0)])
    return [circle(cx, cy, r, fill=g)]


# ---------------------------------------------------------------- portrait (head and shoulders)

def bust(look, size=140, badge=False):
    """Head-and-shoulders picture on a transparent ground (badge: on a round dusk disc)."""
    svg = Svg(size, size, (0, 0, 100, 100))
    if badge:
        g = svg.linear([(0, "#f4a261"), (0.55, "#b0587a"), (1, "#3d2a52")])
        svg.add(circle(50, 50, 48, fill=g, stroke=INK, sw=3))
    svg.add(_aura(svg, look, 50, 55, 48))
    tall = look.get("hat") in TALL_HATS or "bunny_ears" in look.get("extras", ()) or "horns" in look.get("extras", ())
    hs, hy = (1.12, 52) if tall else (1.28, 46)
    if look.get("vehicle"):
        svg.add(rect(4, 74, 92, 40, rx=8, **o("#f2c14e", sw=2.5)))
        svg.add(rect(12, 60, 76, 20, rx=4, fill="#9fd3e0", fop=0.5, stroke=INK, sw=2.5))
    back = back_items(look)
    if back:
        svg.add(group(back, transform=tr(50, hy + 24, s=1.5)))
    svg.add(group(head(look, "back"), transform=tr(50, hy, s=hs)))
    svg.add(_torso_group(look, 50, hy + 24, 1.5))
    if not look.get("head_type"):
        svg.add(rect(45, hy + 14, 10, 12, fill=look["skin"], stroke=INK, sw=2))
    for key, x, flip in (("prop", 84, 1), ("prop2", 16, -1)):
        items = _prop(look, key)
        if items:
            rot = look.get(key + "_rot", look.get("prop_rot", 0)) * flip
            y = 62 if look.get(key) in HANGING else 90
            svg.add(group(items, transform=tr(x, y, rot=rot, s=0.95)))
            svg.add(group(hand_only(look, 0, 0, 6), transform=tr(x, y)))
    svg.add(group(head(look, "front"), transform=tr(50, hy, s=hs)))
    return svg


# ---------------------------------------------------------------- full figure

def _arm_pose(look, side):
    """Shoulder and wrist in full-figure design units for one side (-1 left of viewer, 1 right)."""
    bulk = 1.5 if look.get("bulky") else 1.0
    sx = 75 + side * 21 * bulk
    if look.get("arms") == "forward":
        return sx, 112, sx + side * 20, 118
    if side > 0 and look.get("prop", "none") != "none":
        return sx, 112, sx + 10, 132
    if side < 0 and look.get("prop2"):
        return sx, 112, sx - 10, 132
    return sx, 112, sx - side * -6, 140


def _vehicle_back():
    return [rect(14, 118, 122, 56, rx=10, **o("#f2c14e", sw=2.4)),
            rect(26, 96, 98, 34, rx=6, fill="#9fd3e0", fop=0.45, stroke=INK, sw=2.4)]


def _vehicle_front():
    out = [rect(10, 140, 130, 36, rx=6, **o("#e0a030", sw=2.4)),
           rect(20, 148, 110, 6, fill="#1d1a20", op=0.5)]
    for x in (34, 116):
        out.append(circle(x, 180, 14, **o("#2d2d3a", sw=2.4)))
        out.append(circle(x, 180, 6, fill="#8893a6"))
    out.append(path("M2,182 L148,182 L140,198 L10,198 Z", **o("#8893a6", sw=2.4)))
    for x in range(16, 140, 16):
        out.append(path("M%s,198 L%s,204 L%s,198" % (num(x), num(x + 4), num(x + 8)), **o("#c9d1dc", sw=1.4)))
    out.append(circle(24, 128, 5, fill=LAMP, stroke=INK, sw=1.4))
    out.append(circle(126, 128, 5, fill=LAMP, stroke=INK, sw=1.4))
    return out


def full_items(look, svg):
    """Items of the whole standing figure in a 150 x 200 design box, feet near y = 188."""
    out = []
    out.append(ellipse(75, 188, 40 if not look.get("vehicle") else 70, 8, fill=SHADOW, op=0.25))
    out += _aura(svg, look, 75, 120, 70)
    if look.get("vehicle"):
        out += _vehicle_back()
    back = back_items(look)
    if back:
        out.append(group(back, transform=tr(75, 104)))
    out.append(group(head(look, "back"), transform=tr(75, 78, s=1.55)))
    if not look.get("vehicle"):
        out.append(group(legs_full(look), transform=tr(75, 150)))
    out.append(_torso_group(look, 75, 104))
    poses = {side: _arm_pose(look, side) for side in (-1, 1)}
    for key, side in (("prop", 1), ("prop2", -1)):
        items = _prop(look, key)
        if items:
            x0, y0, x1, y1 = poses[side]
            rot = look.get(key + "_rot", look.get("prop_rot", 0)) * side
            out.append(group(items, transform=tr(x1 + (x1 - x0) * 0.12, y1 + (y1 - y0) * 0.12, rot=rot)))
    for side in (-1, 1):
        out += arm_full(look, *poses[side])
    if not look.get("head_type"):
        out.append(rect(70, 96, 10, 12, fill=look["skin"], stroke=INK, sw=1.6))
    out.append(group(head(look, "front"), transform=tr(75, 78, s=1.55)))
    if look.get("vehicle"):
        out += _vehicle_front()
    return out


def full(look, width, height):
    svg = Svg(width, height, (0, -4, 150, 208))
    svg.add(full_items(look, svg))
    return svg


# ---------------------------------------------------------------- in-level parts

PARTS = {
    # name: (width, height, pivot x, pivot y) in pixels; the pivot is where the part joins the rig
    "head": (72, 84, 36, 50),   # pivot: centre of the face
    "hair": (72, 84, 36, 50),   # behind the body: long hair, tails, a hood's back; same frame as the head
    "body": (40, 50, 20, 4),    # pivot: neck; a skirt or robe hangs below the hips
    "body_wide": (56, 50, 28, 4),
    "back": (80, 80, 40, 30),   # pivot: neck
    "arm": (12, 30, 6, 5),      # pivot: shoulder; the hand is at (6, 24)
    "hand": (10, 10, 5, 5),     # pivot: centre of the fist
    "leg": (14, 28, 7, 3),      # pivot: hip
}


def part(look, name):
    """One in-level part as an Svg."""
    if name == "body" and look.get("bulky"):
        w, h, px, py = PARTS["body_wide"]
    elif name == "body" and look.get("vehicle"):
        w, h, px, py = 96, 72, 48, 4
    else:
        w, h, px, py = PARTS[name]
    svg = Svg(w, h)
    if name in ("head", "hair"):
        svg.add(group(head(look, "front" if name == "head" else "back"), transform=tr(px, py, s=1.55 * K)))
    elif name == "body":
        if look.get("vehicle"):
            at = "translate(%s %s) scale(%s)" % (num(px - 75 * K), num(py), num(K))
            svg.add(group([group(_vehicle_back(), transform=tr(0, -104))], transform=at))
            svg.add(group(torso(look), transform=tr(px, py, s=K)))
            svg.add(group([group(_vehicle_front(), transform=tr(0, -104))], transform=at))
        else:
            svg.add(group(lower(look), transform=tr(px, py + 46 * K, s=K)))
            svg.add(_torso_group(look, px, py, K))
    elif name == "back":
        svg.add(group(back_items(look), transform=tr(px, py, s=K)))
    elif name == "arm":
        items = arm_full(look, 0, 0, 0, ARM_LEN - 3)
        svg.add(group(items, transform=tr(px, py, s=K)))
    elif name == "hand":
        svg.add(group(hand_only(look, 0, 0, 6.5), transform=tr(px, py, s=K)))
    elif name == "leg":
        svg.add(group(leg_single(look), transform=tr(px, py + 2 * K, s=K)))
    return svg


def part_names(look):
    names = ["head", "body", "arm", "hand", "leg"]
    if look.get("back"):
        names.append("back")
    if head_back(look):
        names.append("hair")
    return names


def figure(look, width=100, height=120):
    """The standing figure at in-level scale, feet at (50, 112): a still for places without animation."""
    svg = Svg(width, height)
    items = full_items(look, svg)
    svg.add(group(items, transform="translate(%s %s) scale(%s)" % (num(50 - 75 * K), num(112 - 188 * K), num(K))))
    return svg
