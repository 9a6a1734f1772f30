# SPDX-License-Identifier: MIT
"""Templates and the first scene of the online services: the rewarded-video overlay, the ad
manager, the consent dialogs ("GamePermission") and the platform account strip. Called from
gen_ui.py."""

from uikit import button, component, image, label, node, stretch, text, ui, write_scene, write_template


def overlay_canvas(name, order, children):
    # A root canvas of its own, drawn over every panel and taking touches first.
    return node(name, [
        component("Canvas", renderMode=0, sortingOrder=order),
        component("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
        stretch(),
    ], children)


def reward_video():
    return overlay_canvas("RewardVideo", 1000, [
        node("Shade", [stretch(), image(color=[0, 0, 0, 0.85])]),
        ui("Box", size=(1500, 900), comps=[image("panel_dark", raycast=False)], children=[
            ui("Screen", pos=(0, 60), size=(1300, 600),
               comps=[image(color="#2a3b52"), component("Button")], children=[
                   label("Title", "广告视频播放中", pos=(0, 120), size=(1000, 100), font=64, color="#f2e6c8"),
                   label("Brand", "暮色镇 · 幸存者补给站", pos=(0, -40), size=(1000, 80), font=44,
                         color="#bcd0e8"),
               ]),
            label("Countdown", "5 秒", pos=(540, 360), size=(260, 80), font=44, color="#ffd27a"),
            label("Tip", "看完广告即可领取奖励，提前关闭没有奖励", pos=(-150, -330), size=(1000, 80),
                  font=38, color="#e8d8b0"),
            button("Close", "关闭广告", pos=(520, -330), size=(320, 100), sprite="btn_red"),
        ]),
    ])


def ad_manager():
    return node("AdMgr", [component("AdManager")], layer="Default")


def main():
    write_template("Sdk/RewardVideo", reward_video())
    write_template("Online/AdMgr", ad_manager())
