#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the common panel templates and the four scenes. Same output every run.

  tools/ui/gen_ui.py            write them
  tools/ui/gen_ui.py --check    write nothing; exit 1 when a written file is out of date
"""

import os
import sys

import collection
import front
import game_end
import novice
from uikit import (button, component, image, label, node, stretch, text, ui, write_scene,
                   write_template, asset_names)

SOUNDS = [line.split()[0] for line in open(
    __import__("os").path.join(__import__("os").path.dirname(__file__), "..", "sounds", "clips.txt"),
    encoding="utf-8") if line.strip() and not line.startswith("#")]


def dim_background():
    # Takes every touch so nothing below a pop-up is pressed by mistake.
    return node("Mask", [stretch(), image(color=[0, 0, 0, 0.6])])


def fitted_text(value, size, color, smallest):
    """A text that always fits its box: a long one is drawn smaller, down to `smallest`, and
    what still does not fit is cut at the bottom."""
    t = text(value, size, color)
    t["fields"].update(resizeTextForBestFit=True, resizeTextMinSize=smallest,
                       resizeTextMaxSize=size, verticalOverflow=0)
    return t


def tips_panel():
    return node("UITipsPanel", [stretch()], [
        dim_background(),
        ui("Box", size=(900, 520), comps=[image("panel_light")], children=[
            label("Title", "提示", pos=(0, 190), size=(600, 70), font=46, color="#5a3a1a"),
            ui("Text", pos=(0, 30), size=(780, 220), comps=[fitted_text("", 40, "#3a2a1a", 26)]),
            button("Button", "确定", pos=(0, -170)),
        ]),
    ])


def loading_panel():
    return node("UISceneLoading", [stretch()], [
        node("Background", [stretch(), image(color="#140c1c")]),
        ui("Box", size=(1280, 720), pos=(0, 60), comps=[image("panel_dark", raycast=False)], children=[
            ui("Image", size=(1200, 640), comps=[image(raycast=False)]),
        ]),
        ui("TextImg", pos=(0, -380), size=(1200, 110), comps=[image(raycast=False)]),
        label("Loading", "加载中……", pos=(760, -480), size=(300, 60), font=36, color="#e8d8b0"),
    ])


def pause_panel():
    return node("UIGameSuspend", [stretch()], [
        dim_background(),
        ui("Box", size=(760, 640), comps=[image("panel_night")], children=[
            label("Title", "游戏暂停", pos=(0, 240), size=(500, 80), font=54, color="#f2e6c8"),
            button("Continue_Btn", "继续游戏", pos=(0, 90), sprite="btn_green"),
            ui("Audio_Btn", pos=(0, -40), size=(120, 120),
               comps=[image("UITexture/UiPanel/UIGameSuspend/Audio_Open"), component("Button")]),
            button("LoginOut_Btn", "返回大厅", pos=(0, -190), sprite="btn_red"),
        ]),
    ])


def level_templates():
    # Survivors, zombies and weapons, written by tools/level/gen_roles.py and gen_weapons.py.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "level"))
    from gen_roles import hot_templates_fields
    return hot_templates_fields()


def camera(background="#141018"):
    return node("Main Camera", [component("Camera", orthographicSize=5.4, backgroundColor=background)],
                layer="Default", tag="MainCamera")


# Above every other canvas (the panels' own, the platform's strip and feed, the video overlay).
QUIT_CANVAS_ORDER = 5000


def root_canvas():
    return node("Canvas", [
        component("Canvas", renderMode=0),
        component("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
        stretch(),
    ])


def quit_canvas():
    # The back key's hint: a canvas of its own drawn over everything, on a dark plate so that it
    # reads over any panel; it fades as a whole and never takes a touch.
    return node("QuitCanvas", [
        component("Canvas", renderMode=0, sortingOrder=QUIT_CANVAS_ORDER),
        component("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
        stretch(),
    ], [
        ui("QuitText", pos=(0, -470), size=(640, 76),
           comps=[component("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False),
                  image(color=[0.08, 0.06, 0.1, 0.8], raycast=False)],
           children=[node("Text", [stretch(), text("再按一次返回键退出游戏", 42, [1, 0.95, 0.85, 1])])]),
    ])


def login_scene():
    return [
        camera(),
        node("hot_Audio", [component("hot_Audio", MoRiAudio=["Audio/" + s for s in SOUNDS])], layer="Default"),
        node("hot_Sprite", [component("hot_Sprite", WuQiSprite=asset_names("Sprite/WuQi"),
                                      DauJuSprite=asset_names("Sprite/DaoJu"))], layer="Default"),
        node("hot_Templates", [component("hot_Templates", **level_templates())], layer="Default"),
        node("StartMgr", [component("StartMgr", IsDelectAllKey=False, NoviceGuidance="Ui/Novice/NoviceGuidance",
                                     AdMgrGo="Online/AdMgr", QuitText={"ref": "StartMgr/QuitCanvas/QuitText"})],
             [root_canvas(), quit_canvas()], layer="Default"),
    ] + __import__("online").login_scene_objects()


def main():
    write_template("Ui/UITipsPanel/UITipsPanel", tips_panel())
    write_template("Ui/UISceneLoading/UISceneLoading", loading_panel())
    write_template("Ui/UIGameSuspend/UIGameSuspend", pause_panel())
    write_scene("LoginScene", login_scene())
    write_scene("LobbyScene", [camera(), node("SceneCtr", [component("SceneCtr")], layer="Default")])
    collection.write_all()  # the draw panel, the ten-draw and their cards
    front.write_all()  # the launch panel, the lobby, the mode selection and the hero roster
    game_end.write_all()  # the level end: victory and defeat
    novice.write_all()  # the novice tour's overlays and the level's end-point pointer
    # The level scene is written by tools/level/gen_level_scene.py.
    __import__("online").main()


if __name__ == "__main__":
    import sys
    import uikit
    sys.exit(uikit.run(main, sys.argv[1:]))
