"""The houses of the building lots: every house fits its lot's footprint exactly, so the map's
paths (built with the lot as an obstacle) hold whichever house the lot becomes. A lot lists one
house of each style with weights by stage; the game picks one when the map is made.

Houses are templates Map/FangZi/<Style>_<w>x<h>: the roof picture over the whole footprint,
one solid box collider of the same size (layer "Wall") and a few pieces on the roof.
"""

from emit import box, node, r2, sprite

FOLDER = "Map/FangZi/"
# Lots are the house-block buildings of these footprints (others stay plain buildings).
WIDTHS = (3, 4, 5, 6, 7)
DEPTHS = (4, 5, 6)
STYLES = ("Cottage", "Townhouse", "Flat", "Ruin")
WARM = ("roof_red", "roof_brown", "roof_purple")
COOL = ("roof_blue", "roof_green", "roof_grey")
FLAT = ("roof_flat_grey", "roof_flat_blue", "roof_flat_brown")


def is_lot_size(w, h):
    return w in WIDTHS and h in DEPTHS


def footprints():
    return [(w, h) for w in WIDTHS for h in DEPTHS]


def name(style, w, h):
    return "%s_%dx%d" % (style, w, h)


def weights(stage):
    """Cottage, townhouse, flat roof, ruin: ruins grow commoner in the later stages, and the
    tutorial has none."""
    return [4, 3, 2, 0 if stage == 0 else 1 + stage // 4]


def lot_fields(stage, w, h):
    return {"FangZiList": [FOLDER + name(s, w, h) for s in STYLES], "QuanZhong": weights(stage)}


def pieces(pics, style, w, h):
    """What stands on the roof, kept inside the footprint."""
    k = (w * 7 + h * 3) % 3
    if style == "Flat":
        return [node("Tank", (-w / 2 + 0.7, h / 2 - 0.7), components=[
                    sprite(pics, "water_tank", 0.9, 0.9, order=1)]),
                node("Panels", (w / 2 - 1.1, -h / 2 + 0.9), components=[
                    sprite(pics, "solar_panels", min(1.6, w - 1.6), 1.0, order=1)])] if w >= 4 else []
    if style == "Ruin":
        spots = [(-w / 2 + 0.6, -h / 2 + 0.6), (w / 2 - 0.6, h / 2 - 0.7), (w / 2 - 0.7, -h / 2 + 0.7)]
        return [node("Debris_%d" % (i + 1), p, rot=(i * 37 + k * 11) % 90, components=[
                    sprite(pics, ("crate", "barrel", "crate")[(i + k) % 3], 0.8, 0.8, order=1)])
                for i, p in enumerate(spots[: 2 + (w >= 5)])]
    if style == "Cottage" and w >= 5:
        return [node("Garden", (0, -h / 2 + 0.35), components=[
                    sprite(pics, "garden_bed", min(2.4, w - 1.2), 0.5, order=1)])]
    return []


def roof(style, w, h):
    k = (w * 7 + h * 3) % 3
    return {"Cottage": WARM, "Townhouse": COOL, "Flat": FLAT}.get(style, ("roof_ruin",))[k % 3 if style != "Ruin" else 0]


def house(pics, style, w, h):
    n = name(style, w, h)
    return {"version": 1, "root": node(n, (0, 0), layer="Wall", components=[
        sprite(pics, roof(style, w, h), r2(w), r2(h)), box(w, h)], children=pieces(pics, style, w, h))}


def templates(pics):
    """Every house template by resource name."""
    out = {}
    for w, h in footprints():
        for style in STYLES:
            out[FOLDER + name(style, w, h)] = house(pics, style, w, h)
    return out
