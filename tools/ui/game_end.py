# SPDX-License-Identifier: MIT
"""The level-end panel "Ui/UIGameEnd/UIGameEnd": the victory screen "GameSuccessGo" and the
defeat screen "GameFailGo". Called from gen_ui.py.

Each screen's "Bg" starts out of sight (the victory's at scale 0, the defeat's above the screen)
with its "Text", "Image" and "GetMoneyNum" (and the victory's "GetCJNum") hidden, and the
buttons at scale 0: the panel's animations bring them in.
"""

from uikit import component, image, node, stretch, text, ui, write_template

PICS = "UITexture/UiPanel/UIGameEnd/"
GOLD = "#ffd36a"
CREAM = "#fff3d6"
DARK = "#3a2a1a"


def hidden(n):
    n["active"] = False
    return n


def scaled(n, factor):
    n["transform"] = {"scale": [factor, factor, 1]}
    return n


def dim():
    # Takes every touch: nothing of the level is pressed behind the screen.
    return node("Mask", [stretch(), image(color=[0, 0, 0, 0.65])])


def money_line(pos):
    """"GetMoneyNum": the money to be paid, behind a coin."""
    return hidden(ui("GetMoneyNum", pos=pos, size=(360, 100), comps=[text("0", 76, GOLD, align=3)], children=[
        ui("Icon", pos=(-230, 0), size=(90, 90), comps=[image("icon_money", raycast=False)]),
    ]))


def end_button(name, caption, pos, sprite, video=False, width=340):
    kids = [node("Text", [stretch(), text(caption, 44)])]
    if video:  # a rewarded video: the camera icon before the caption
        kids = [ui("Icon", pos=(-width / 2 + 52, 0), size=(64, 64), comps=[image("icon_video", raycast=False)]),
                ui("Text", pos=(30, 0), size=(width - 90, 100), comps=[text(caption, 42)])]
    return scaled(ui(name, pos=pos, size=(width, 110), comps=[image(sprite), component("Button")], children=kids), 0)


def victory():
    bg = scaled(ui("Bg", pos=(0, 80), size=(1000, 720), comps=[image("panel_night")], children=[
        hidden(ui("Text", pos=(0, 270), size=(800, 100), comps=[text("成功抵达终点！", 64, GOLD)])),
        hidden(ui("Image", pos=(0, 90), size=(240, 240), comps=[image(PICS + "victory", raycast=False)])),
        money_line((40, -100)),
        hidden(ui("GetCJNum", pos=(0, -230), size=(800, 70), comps=[text("十连抽机会0次", 46, CREAM)])),
    ]), 0)
    return node("GameSuccessGo", [stretch()], [
        dim(), bg,
        end_button("Submit_Btn", "领取", (-240, -400), "btn_orange"),
        end_button("AD_Btn", "三倍领取", (240, -400), "btn_green", video=True),
    ])


def defeat():
    # "Bg" comes to rest at (0, 356): a banner across the top half that stays on the screen.
    bg = ui("Bg", pos=(0, 1200), size=(1100, 320), comps=[image("panel_night")], children=[
        hidden(ui("Text", pos=(0, 95), size=(800, 90), comps=[text("你倒下了……", 60, "#ff9a8a")])),
        hidden(ui("Image", pos=(-380, -30), size=(190, 190), comps=[image(PICS + "defeat", raycast=False)])),
        ui("Hint", pos=(80, 10), size=(520, 60), comps=[text("带回一半金币", 40, CREAM)]),
        money_line((120, -85)),
    ])
    return hidden(node("GameFailGo", [stretch()], [
        dim(), bg,
        end_button("Resurrection_Btn", "复活", (0, 20), "btn_purple", video=True, width=420),
        end_button("AD_Btn", "三倍领取", (-240, -190), "btn_green", video=True),
        end_button("Submit_Btn", "领取", (240, -190), "btn_orange"),
    ]))


def panel():
    return node("UIGameEnd", [stretch()], [victory(), defeat()])


def write_all():
    write_template("Ui/UIGameEnd/UIGameEnd", panel())
