#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the level HUD template "Ui/UIGame/GameUI" and the level scene "TileMapScene".
Same output every run.

  tools/level/gen_level_scene.py            write them
  tools/level/gen_level_scene.py --check    write nothing; exit 1 when a file is out of date

The scene holds the camera, the global 2D light, the role manager object and the level's own
canvas "GameCanvas" (drawn under the main manager's persistent "Canvas", so panels stay on top)
with the on-screen joystick and a copy of the HUD template.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))

from uikit import (ROOT, asset_names, component, image, node, stretch, text, ui,  # noqa: E402
                   write_scene, write_template)
import novice  # noqa: E402

HUD = "Ui/UIGame/GameUI"
HERO_HEADS = "UITexture/UiPanel/HeroImg/"
MIDDLE_LEFT = 3

# Seconds of one day and one night; the dial shows the day's share of the whole cycle.
DAY_SECONDS = 150
NIGHT_SECONDS = 40

TOP_LEFT = {"anchor": (0, 1)}
TOP_RIGHT = {"anchor": (1, 1)}
BOTTOM_LEFT = {"anchor": (0, 0)}
BOTTOM_RIGHT = {"anchor": (1, 0)}

LIGHT_TEXT = "#fff3d6"
WARM_TEXT = "#ffe08a"


def scaled(n, factor):
    n["transform"] = {"scale": [factor, factor, 1]}
    return n


# The HUD's pictures take the touches that land on them (they are no tap on the map); the icons
# and texts drawn on a picture leave them to it.


def counter(name, icon, pos, number="0"):
    """A dark pill with an icon and the number "<name>/<name>Number"."""
    return ui(name, pos=pos, size=(230, 72), comps=[image("panel_dark")], children=[
        ui("Icon", pos=(-78, 0), size=(60, 60), comps=[image(icon, raycast=False)]),
        ui(name + "Number", pos=(30, 0), size=(140, 64),
           comps=[text(number, 42, LIGHT_TEXT, align=MIDDLE_LEFT)]),
    ], **TOP_LEFT)


def caption(value, pos, width):
    """A button's caption on a dark pill, readable over any street."""
    return ui("Caption", pos=pos, size=(width, 50), comps=[image("panel_dark")],
              children=[node("Text", [stretch(), text(value, 32, LIGHT_TEXT)])])


def head():
    return ui("HeadIcon", pos=(120, -112), size=(150, 150),
              comps=[image(HERO_HEADS + "10001")], children=[
        ui("PeoPleBg", pos=(0, -98), size=(150, 56), comps=[image("panel_dark")]),
        ui("PeoPleIcon", pos=(-42, -98), size=(46, 46), comps=[image("icon_people", raycast=False)]),
        ui("PeoPleNumber", pos=(26, -98), size=(80, 56), comps=[text("1", 40, LIGHT_TEXT, align=MIDDLE_LEFT)]),
    ], **TOP_LEFT)


def zombie_label(name, icon, pos):
    """An endless-mode strength label: a pill with an icon and its text; hidden until shown."""
    return ui(name, pos=pos, size=(176, 60), active=False, comps=[image("panel_night")],
              children=[
                  ui("Icon", pos=(-54, 0), size=(48, 48), comps=[image(icon, raycast=False)]),
                  ui("Text", pos=(24, 0), size=(110, 56), comps=[text("+0%", 36, "#ff9a8a", align=MIDDLE_LEFT)]),
              ])


def day_time():
    day_share = DAY_SECONDS / (DAY_SECONDS + NIGHT_SECONDS)
    return ui("DayTime", pos=(-250, -150), size=(360, 260), children=[
        ui("Bottom", pos=(0, 20), size=(176, 176), comps=[image("dial_face")], children=[
            # The day's share of the dial, clockwise from the top like the pointer.
            ui("Top", size=(176, 176), comps=[image("dial_day", raycast=False, type=3, fillMethod=4,
                                                     fillOrigin=2, fillClockwise=True,
                                                     fillAmount=round(day_share, 6))]),
            ui("Pointer", size=(176, 176), comps=[image("dial_hand", raycast=False)]),
        ]),
        ui("DayBg", pos=(0, -100), size=(200, 58), comps=[image("panel_dark")]),
        ui("DayText", pos=(0, -100), size=(200, 58), comps=[text("第1天", 40, WARM_TEXT)]),
        ui("Pause", pos=(180, 70), size=(96, 96), comps=[image("btn_pause"), component("Button")]),
        zombie_label("ImgZomBieHp", "icon_zombie_hp", (-94, -172)),
        zombie_label("ImgZomBieAttack", "icon_zombie_attack", (94, -172)),
    ], **TOP_RIGHT)


def attack_type():
    # "Dao" sits in the front slot, "Qiang" in the back one at 0.7; a switch swaps them.
    return ui("AttackType", pos=(-180, 200), size=(250, 250),
              comps=[image("btn_round_purple", color=[1, 1, 1, 0.55])], children=[
        scaled(ui("Qiang", pos=(52, 52), size=(120, 120), comps=[image("icon_ranged", raycast=False)]), 0.7),
        ui("Dao", pos=(-28, -28), size=(120, 120), comps=[image("icon_melee", raycast=False)]),
        caption("切换武器", (0, -150), 190),
    ], **BOTTOM_RIGHT)


def gather():
    return ui("BtnJiHe", pos=(-470, 160), size=(170, 170), comps=[image("btn_round_green")], children=[
        ui("Icon", size=(110, 110), comps=[image("icon_gather", raycast=False)]),
        caption("按住集合", (0, -112), 190),
    ], **BOTTOM_RIGHT)


def exit_arrow(in_scene=False):
    # Shown by the hero controller on a map; its UIArrow turns "Arrow" towards the end point and
    # keeps itself on the screen. The level scene points it at "ZhongDian" from the camera.
    refs = {"target": {"ref": "ZhongDian"}, "Self": {"ref": "Main Camera"}} if in_scene else {}
    # Its rectangle holds the label too, so the label stays on the screen with the arrow.
    return ui("UIArrow", pos=(840, 0), size=(120, 160), active=False, comps=[component("UIArrow", **refs)],
              children=[
                  ui("Arrow", pos=(0, 22), size=(96, 96), comps=[image("exit_arrow")]),
                  ui("ZhongDianText", pos=(0, -55), size=(100, 44), comps=[image("panel_dark")],
                     children=[node("Text", [stretch(), text("终点", 30, WARM_TEXT)])]),
              ])


def hud(in_scene=False):
    return node("GameUI", [stretch(), component("GameUI", DayTimeLerp=DAY_SECONDS, NightTimeLerp=NIGHT_SECONDS,
                                                ColorNumber=0.156, ForMatHp="+{0}%", stringDay="第{0}天")], [
        head(),
        counter("DanYao", "icon_ammo", (360, -76)),
        counter("Food", "icon_food", (610, -76)),
        counter("Money", "icon_money", (860, -76)),
        day_time(),
        attack_type(),
        gather(),
        exit_arrow(in_scene),
    ])


def joystick():
    # The hero controller sets its target and speed.
    return ui("New Joystick", pos=(250, 250), size=(280, 280),
              comps=[image("joystick_base", color=[1, 1, 1, 0.8]), component("Joystick", radius=100)],
              children=[ui("Thumb", size=(120, 120), comps=[image("joystick_thumb", raycast=False)])],
              **BOTTOM_LEFT)


def game_canvas():
    return node("GameCanvas", [
        component("Canvas", renderMode=0, sortingOrder=-1),
        component("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
        stretch(),
    ], [joystick(), hud(in_scene=True), novice.level_pointer()])


def map_list():
    maps = os.path.join(ROOT, "assets", "resources", "Map")
    return ["Map/Map%d" % i for i in range(17) if os.path.exists(os.path.join(maps, "Map%d.json" % i))]


def existing(resource, ext=".json"):
    """The resource name when its file is there, else None (the field stays empty)."""
    return resource if os.path.exists(os.path.join(ROOT, "assets", "resources", resource + ext)) else None


def role_manage():
    # The maps by index, the level badges, weapon and item pictures and the five pooled effects.
    from gen_heroes import role_manage_fields
    from gen_roles import role_manage_fields as role_and_weapon_fields
    fields = role_manage_fields()
    fields.update(role_and_weapon_fields())
    return node("RoleManage", [component("RoleManage", **fields)], layer="Default")


def level_scene():
    return [
        # A figure is about one unit tall: 5 units of half height draw it some 70 px tall at 1280x720
        # and show 17.8 by 10 units, the hero's sight (7) across and most of it up and down. Only
        # screen conversions read the view (taps, pointers, pop-ups), never the rules.
        node("Main Camera", [component("Camera", orthographicSize=5, backgroundColor="#1c2418")],
             layer="Default", tag="MainCamera"),
        node("Global Light 2D", [component("Light2D", lightType=4, color=[1, 1, 1, 1], intensity=1)],
             layer="Default"),
        role_manage(),
        # What the exit arrow points at: it stays on the current map's end point.
        node("ZhongDian", [component("ZhongDianFollow")], layer="Default"),
        game_canvas(),
    ]


def main():
    write_template(HUD, hud())
    write_scene("TileMapScene", level_scene())


if __name__ == "__main__":
    import uikit  # noqa: E402
    sys.exit(uikit.run(main, sys.argv[1:]))
