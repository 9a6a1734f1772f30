# SPDX-License-Identifier: MIT
"""Small builders for UI object nodes of templates and scenes (canvas pixels, 1920 x 1080)."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMMON = "UITexture/Common/"
MIDDLE_CENTER = 4


def node(name, components=(), children=(), active=True, layer="UI", tag=None):
    n = {"name": name, "layer": layer}
    if tag:
        n["tag"] = tag
    if not active:
        n["active"] = False
    n["components"] = list(components)
    n["children"] = list(children)
    return n


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def stretch():
    """Fills the parent rectangle."""
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite=None, color=None, raycast=True, **extra):
    f = {"raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite if "/" in sprite else COMMON + sprite
    if color:
        f["color"] = color
    f.update(extra)
    return {"type": "Image", "fields": f}


def text(value, size=40, color="#ffffff", align=MIDDLE_CENTER, raycast=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": align, "raycastTarget": raycast}}


def component(kind, **fields):
    return {"type": kind, "fields": fields}


def ui(name, pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, **rect_args):
    return node(name, [rect(pos, size, **rect_args)] + list(comps), children, active)


def label(name, value, pos=(0, 0), size=(400, 60), font=40, color="#ffffff", **kw):
    return ui(name, pos, size, [text(value, font, color)], **kw)


def button(name, caption, pos=(0, 0), size=(320, 100), sprite="btn_orange", font=40):
    return ui(name, pos, size, [image(sprite), component("Button")],
              [node("Text", [stretch(), text(caption, font)])])


# With CHECK set (the generators' --check), nothing is written: files whose committed text
# differs from what would be written are listed in STALE instead.
CHECK = False
STALE = []


def _put(path, doc):
    text = json.dumps(doc, ensure_ascii=False, indent=1) + "\n"
    if CHECK:
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            STALE.append(os.path.relpath(path, ROOT))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_template(resource, root):
    _put(os.path.join(ROOT, "assets", "resources", resource + ".json"), {"version": 1, "root": root})


def write_scene(name, objects):
    _put(os.path.join(ROOT, "assets", "scenes", name + ".json"), {"version": 1, "objects": objects})


def run(main, argv):
    """Runs a generator's main; with --check in argv writes nothing and returns 1 when a
    committed file is out of date."""
    global CHECK
    CHECK = "--check" in argv
    main()
    if CHECK and STALE:
        print("out of date: " + ", ".join(STALE))
        return 1
    return 0


def asset_names(folder, ext=".svg"):
    """Resource names of every picture in a folder of assets/resources, in name order."""
    d = os.path.join(ROOT, "assets", "resources", folder)
    if not os.path.isdir(d):
        return []
    names = [f[: -len(ext)] for f in os.listdir(d) if f.endswith(ext)]
    key = lambda n: (0, int(n)) if n.isdigit() else (1, n)
    return [folder + "/" + n for n in sorted(names, key=key)]
