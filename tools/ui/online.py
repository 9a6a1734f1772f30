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
                   label("Brand", "暮色小镇 · 幸存者补给站", pos=(0, -40), size=(1000, 80), font=44,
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


USER_AGREEMENT = (
    "欢迎来到《暮色小镇》！在开始游戏之前，请阅读并同意本用户协议。\n"
    "1. 本游戏仅供个人娱乐，请合理安排游戏时间，适度游戏益脑，沉迷游戏伤身。\n"
    "2. 游戏进度保存在本设备上；兑换码奖励每台设备只能领取一次。\n"
    "3. 观看激励视频可获得游戏内奖励，提前关闭视频不发放奖励。\n"
    "4. 请勿利用漏洞或外挂破坏游戏公平。")

PRIVACY_POLICY = (
    "我们重视你的隐私。为提供游戏服务，我们会在你同意后收集：\n"
    "· 设备信息（设备标识、系统版本、机型、屏幕尺寸、语言、网络类型），用于统计与排查问题；\n"
    "· 游戏数据（持有的英雄与角色、关卡结果、激励视频请求），用于改进游戏。\n"
    "这些信息只发送到游戏服务器，不会出现在日志中，也不会提供给第三方。\n"
    "不同意将无法进入游戏。")


def consent_dialog(name, title, body):
    return node(name, [stretch()], [
        node("Mask", [stretch(), image(color=[0, 0, 0, 0.6])]),
        ui("Box", size=(1300, 860), comps=[image("panel_light")], children=[
            label("Title", title, pos=(0, 340), size=(800, 90), font=54, color="#5a3a1a"),
            ui("Text", pos=(0, 30), size=(1120, 500),
               comps=[text(body, 36, "#3a2a1a", align=0)]),
            button("No", "不同意", pos=(-260, -320), sprite="btn_grey"),
            button("Yes", "同意", pos=(260, -320), sprite="btn_green"),
        ]),
    ])


def permission_scene():
    return [
        node("Main Camera", [component("Camera", orthographicSize=5.4, backgroundColor="#141018")],
             layer="Default", tag="MainCamera"),
        node("Canvas", [
            component("Canvas", renderMode=0),
            component("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
            stretch(),
        ], [
            node("Background", [stretch(), image("bg_login", raycast=False)]),
            node("UIPermissionPanel", [stretch(), component("UIPermissionPanel")], [
                # The privacy policy waits under the user agreement, which the player reads first.
                consent_dialog("YinSi", "隐私政策", PRIVACY_POLICY),
                consent_dialog("YongHu", "用户协议", USER_AGREEMENT),
            ]),
        ]),
    ]


def small_button(name, caption, y):
    return button(name, caption, pos=(0, y), size=(230, 64), sprite="btn_blue", font=28)


def login_scene_objects():
    """The platform account strip of the log-in scene: one button that opens six."""
    names = [("BtnLogin", "登录"), ("BtnChecklogin", "登录状态"), ("BtnGetInfo", "玩家资料"),
             ("BtnOut", "退出登录"), ("BtnOpenDongTai", "打开动态"), ("BtnCloseDongTai", "关闭动态")]
    refs = {n: {"ref": "GameLogin/Strip/Buttons/" + n} for n, _ in names}
    return _login_strip(names, refs)


def _login_strip(names, refs):
    root = overlay_canvas("GameLogin", 50, [
        ui("Strip", pos=(140, 40), size=(250, 520), anchor=(0, 0), pivot=(0.5, 0), children=[
            ui("Toggle", pos=(0, 0), size=(230, 64), anchor=(0.5, 0), pivot=(0.5, 0),
               comps=[image("btn_purple"), component("Button")],
               children=[node("Text", [stretch(), text("平台账号", 28)])]),
            ui("Buttons", pos=(0, 80), size=(250, 430), anchor=(0.5, 0), pivot=(0.5, 0), active=False,
               children=[small_button(n, c, 180 - 70 * i) for i, (n, c) in enumerate(names)]),
        ]),
    ])
    root["components"].append(component("GameLogin", StripToggle={"ref": "GameLogin/Strip/Toggle"},
                                         StripButtons={"ref": "GameLogin/Strip/Buttons"}, **refs))
    root["layer"] = "UI"
    return [root]


def platform_feed():
    posts = "【公告】新的幸存者已抵达营地\n【攻略】夜晚丧尸更强，记得备足弹药\n【活动】连续登录领取十连抽"
    return overlay_canvas("PlatformFeed", 45, [
        node("Shade", [stretch(), image(color=[0, 0, 0, 0.6])]),
        ui("Box", size=(1300, 800), comps=[image("panel_night")], children=[
            label("Title", "社区动态", pos=(0, 320), size=(800, 90), font=54, color="#f2e6c8"),
            label("Orientation", "横屏", pos=(520, 320), size=(160, 60), font=30, color="#bcd0e8"),
            ui("Posts", pos=(0, 20), size=(1100, 420), comps=[text(posts, 38, "#e8d8b0", align=0)]),
            button("Close", "关闭", pos=(0, -300), sprite="btn_red"),
        ]),
    ])


def main():
    write_template("Sdk/RewardVideo", reward_video())
    write_template("Sdk/PlatformFeed", platform_feed())
    write_template("Online/AdMgr", ad_manager())
    write_scene("GamePermission", permission_scene())
