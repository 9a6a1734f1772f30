#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the test scene "TestScene": the small sample components the level does not use, side
by side. Same output every run.

  tools/level/gen_test_scene.py            write it
  tools/level/gen_test_scene.py --check    write nothing; exit 1 when it is out of date

- "Ground": a tile map that GridManager fills with a 10 x 10 block of grass;
- "NavMap": CustomMapProvider, the fixed walkable square with a square hole;
- "Walker": a figure whose path agent walks to the pointer while it is held (ClickToMove);
- "Canvas/Greeting": the green greeting of CreateTiemap;
- "Canvas/Arrow": ImageTest, turned from "Square" towards "Square1" like the exit arrow.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))

from uikit import component, image, node, stretch, text, ui, write_scene  # noqa: E402


def sprite(picture, size, order=0):
    return component("SpriteRenderer", sprite=picture, size=list(size), sortingOrder=order)


def placed(n, pos):
    n["transform"] = {"position": [pos[0], pos[1], 0]}
    return n


def objects():
    return [
        placed(node("Main Camera", [component("Camera", orthographicSize=12, backgroundColor="#1c2418")],
                    layer="Default", tag="MainCamera"), (0, 0)),
        placed(node("Ground", [component("Tilemap", cellSize=[1, 1], sortingLayer=-20),
                               component("GridManager", tilemap={"ref": "Ground"},
                                         tilebase="Sprite/Map/ground_grass")], layer="Default"), (-5, -5)),
        node("NavMap", [component("CustomMapProvider")], layer="Default"),
        placed(node("Walker", [sprite("Sprite/Map/marker_spawn", (0.8, 0.8), 5),
                               component("Rigidbody2D", bodyType="Dynamic", gravityScale=0, freezeRotation=True),
                               component("CircleCollider2D", radius=0.3),
                               component("NavAgent", maxSpeed=4, stoppingDistance=0),
                               component("ClickToMove")], layer="Default"), (-7.5, -7.5)),
        placed(node("Square", [sprite("Sprite/Map/crate", (1, 1), 2)], layer="Default"), (-8, 8)),
        placed(node("Square1", [sprite("Sprite/Map/barrel", (1, 1), 2)], layer="Default"), (8, 4)),
        node("Canvas", [component("Canvas", renderMode=0),
                        component("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080],
                                  matchWidthOrHeight=0.5), stretch()], [
            ui("Greeting", pos=(0, 440), size=(600, 100),
               comps=[text("", 64), component("CreateTiemap", TxtShow={"ref": "Canvas/Greeting"})]),
            ui("Arrow", pos=(-700, -380), size=(160, 160), comps=[
                image("exit_arrow"),
                component("ImageTest", Image={"ref": "Canvas/Arrow"}, Square={"ref": "Square"},
                          Square1={"ref": "Square1"})]),
        ]),
    ]


def main():
    write_scene("TestScene", objects())


if __name__ == "__main__":
    import uikit  # noqa: E402
    sys.exit(uikit.run(main, sys.argv[1:]))
