#!/usr/bin/env python3
"""Generates the 17 map templates assets/resources/Map/Map0.json .. Map16.json, the rooms behind
their doors (Map/Room/) and the houses of their building lots (Map/FangZi/).

  python3 tools/maps/gen_maps.py                 write the maps
  python3 tools/maps/gen_maps.py --check         fail when the written maps differ
  python3 tools/maps/gen_maps.py --preview DIR   also write DIR/MapN.svg pictures

The output depends only on params.py and this folder's code (its own seeded generator, no
clock, no set ordering), so every run writes the same bytes.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import houses  # noqa: E402
import rooms  # noqa: E402
from assets import report_stale, sync  # noqa: E402
from emit import ASSETS, Emitter, Pictures  # noqa: E402
from params import rows  # noqa: E402
from preview import render  # noqa: E402
from lesson import Lesson  # noqa: E402
from town import Town  # noqa: E402

OUT_DIR = os.path.join(ASSETS, "Map")


def scalar_list(v):
    return isinstance(v, list) and all(not isinstance(e, (list, dict)) for e in v)


def dump(v, indent=0, key=None, width=None):
    """JSON with one member per line, short lists inline and tile cells one row per line."""
    pad = " " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        w = v.get("width") if "cells" in v else None
        items = ['%s "%s": %s' % (pad, k, dump(e, indent + 1, k, w)) for k, e in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if key == "cells" and width:
            rows_ = [", ".join(str(c) for c in v[i:i + width]) for i in range(0, len(v), width)]
            return "[\n" + ",\n".join(pad + " " + r for r in rows_) + "\n" + pad + "]"
        if scalar_list(v):
            return "[" + ", ".join(dump(e) for e in v) + "]"
        if len(v) <= 8 and all(scalar_list(e) for e in v):  # a polygon: one line
            return "[" + ", ".join(dump(e) for e in v) + "]"
        if not v:
            return "[]"
        return "[\n" + ",\n".join(pad + " " + dump(e, indent + 1) for e in v) + "\n" + pad + "]"
    if isinstance(v, bool):
        return "true" if v else "false"
    if v is None:
        return "null"
    if isinstance(v, str):
        return '"' + v.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(v, float):
        return repr(round(v, 2))
    return str(v)


def build_all():
    pics = Pictures()
    out, towns, notes = [], [], []
    for p in rows():
        town = (Lesson if p["theme"] == "tutorial" else Town)(p).build()
        errs = town.check()
        if errs:
            raise SystemExit("%s: %s" % (p["name"], "; ".join(errs)))
        notes += town.log
        text = dump(Emitter(town, pics).template()) + "\n"
        out.append((town.name, text))
        towns.append(town)
    errs = rooms.check()
    if errs:
        raise SystemExit("rooms: " + "; ".join(errs))
    for resource, doc in sorted(list(rooms.templates(pics).items()) + list(houses.templates(pics).items())):
        out.append((resource[len("Map/"):], dump(doc) + "\n"))
    return out, towns, notes, pics


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true", help="compare with the written maps")
    ap.add_argument("--preview", metavar="DIR", help="write SVG previews into DIR")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    files, towns, notes, pics = build_all()
    stale = sync(dict(files), OUT_DIR, check=args.check, announce=False)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for town in towns:
            with open(os.path.join(args.preview, town.name + ".svg"), "w") as f:
                f.write(render(town))
    if not args.quiet:
        for town in towns:
            print("%-6s %dx%d  way %5.1f / straight %5.1f = %.2f  doors %d  lots %2d  lamps %2d  "
                  "refresh %2d  spawn %d (guards %d, on the way %d)" % (
                town.name, town.W, town.H, town.route_length(), town.straight(), town.route_ratio(),
                len(town.rooms), len(town.lots()),
                sum(len(p) for _, p in town.lamp_groups), len(town.refresh),
                len(town.spawn_boxes), town.guards, town.way_boxes))
        for n in notes:
            print("note:", n)
        if pics.missing:
            print("pictures not drawn yet (left empty or replaced):", ", ".join(
                sorted(pics.missing)))
    return report_stale(stale)


if __name__ == "__main__":
    sys.exit(main())
