# SPDX-License-Identifier: MIT
"""Templates of the front end: the launch panel with its gift items, the lobby with its squad
slot, the mode and stage selection with its list items, the hero roster, the panels' animated
hero figures and the fonts that mark a selected name. Same output every run; called from
gen_ui.py (write_all).

Canvas pixels of the 1920 x 1080 reference; the smallest text is 30 px, which stays legible at
1280 x 720 (20 px on screen).
"""

import json
import os
import re

import uikit
from uikit import component, image, node, stretch, text, ui, write_template

UIP = "UITexture/UiPanel/"
HEROES = (10001, 10002, 10003, 10004, 10005)
# The squad slots of the lobby: as many as the squad can hold.
SQUAD_SLOTS = 5

LIGHT = "#fff3d6"
WARM = "#ffe08a"
INK = "#3a2a1a"
TITLE = "#5a3a1a"
MUTED = "#c9b8d9"

UPPER_LEFT, UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 0, 1, 3, 4, 5

TOP_LEFT = {"anchor": (0, 1)}
TOP_RIGHT = {"anchor": (1, 1)}
BOTTOM = {"anchor": (0.5, 0)}
BOTTOM_RIGHT = {"anchor": (1, 0)}


def ref(path):
    return {"ref": path}


def words(name, value, pos=(0, 0), size=(400, 60), font=40, color=LIGHT, align=MIDDLE_CENTER, bold=False,
          active=True, **kw):
    t = text(value, font, color, align)
    if bold:
        t["fields"]["fontStyle"] = 1
    return ui(name, pos, size, [t], active=active, **kw)


def fill_text(value, font=40, color=LIGHT, align=MIDDLE_CENTER):
    return node("Text", [stretch(), text(value, font, color, align)])


def button(name, caption, pos=(0, 0), size=(320, 100), sprite="btn_orange", font=42, active=True, **kw):
    return ui(name, pos, size, [image(sprite), component("Button")], [fill_text(caption, font)],
              active=active, **kw)


def icon_button(name, sprite, pos, size=(110, 110), children=(), **kw):
    return ui(name, pos, size, [image(sprite), component("Button")], children, **kw)


def dim(name="Mask"):
    # Takes every touch so nothing below a pop-up is pressed by mistake.
    return node(name, [stretch(), image(color=[0, 0, 0, 0.6])])


def scroll_text(base, name, value, size, font=34, color=INK):
    """A vertical scroll view "<base>/Scroll" whose content is one long text, the object `name`
    (references in a template run from its root, hence the base path)."""
    w, h = size
    return ui("Scroll", size=size, comps=[component("ScrollRect", content=ref(base + "/Scroll/Viewport/Content"),
                                                    viewport=ref(base + "/Scroll/Viewport"), horizontal=False,
                                                    movementType=2)], children=[
        node("Viewport", [stretch(), image(color=[1, 1, 1, 0.01]), component("Mask", showMaskGraphic=False)], [
            ui("Content", pos=(0, 0), size=(0, h), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
               comps=[component("VerticalLayoutGroup", padding=[20, 20, 6, 6], childAlignment=UPPER_CENTER,
                                childControlWidth=False, childControlHeight=True, childForceExpandWidth=False,
                                childForceExpandHeight=False),
                      component("ContentSizeFitter", verticalFit=2)],
               children=[ui(name, size=(w - 40, h), comps=[text(value, font, color, UPPER_LEFT)])]),
        ]),
    ])


# ---------------------------------------------------------------- launch panel

AGREEMENT = """欢迎来到《暮色小镇》！本协议是你与《暮色小镇》运营方之间关于使用本游戏的约定，请在开始游戏前仔细阅读。

一、账号与设备
本游戏以你的设备识别你的进度，游戏进度保存在本机。卸载游戏或清除数据会使本机进度丢失，请谨慎操作。

二、兑换码与奖励
运营方通过活动发放的兑换码仅限本人使用，每个兑换码只能兑换一次。通过兑换码、广告视频或关卡获得的金钱、角色、英雄与十连抽次数仅在本游戏内使用，不能兑换为现金。

三、文明游戏
请勿使用外挂、修改器或任何破坏游戏公平的手段，请勿利用漏洞获取奖励。发现此类行为时，运营方有权收回相应奖励。

四、广告视频
观看激励视频可以获得十连抽、复活、三倍奖励或解锁英雄。视频由广告合作方提供，观看与否完全由你决定。

五、适龄提示
本游戏含有卡通风格的丧尸与战斗画面，适合十二周岁以上的玩家。请合理安排游戏时间，注意休息。

六、协议的变更
运营方可能根据游戏的更新修改本协议，修改后的协议将在游戏内公布。继续游戏即表示你接受修改后的协议。"""

PRIVACY = """《暮色小镇》重视你的隐私。本政策说明我们收集哪些信息、为什么收集以及如何保护。

一、我们收集的信息
1. 设备信息：设备识别码、机型、系统版本、系统语言、联网方式与网卡地址，用于区分不同设备并改进游戏的兼容性。
2. 游戏统计：你拥有的英雄与角色、关卡结果（模式、关卡、队伍人数、剩余物资、击杀数与天数）以及观看广告视频的次数，用于平衡关卡难度与活动奖励。
3. 兑换信息：你输入的兑换码与设备识别码，用于发放并核对兑换奖励。

二、我们不收集的信息
我们不收集你的姓名、电话、通讯录、位置与照片，也不读取你设备上的其他文件。

三、信息的保存与保护
统计信息保存在游戏服务器上，仅用于游戏运营，不会出售给任何第三方。每次请求都带有签名，防止被他人伪造或篡改。

四、广告合作方
激励视频由广告合作方播放，合作方可能按其自身的隐私政策处理广告相关的信息。

五、你的权利
你可以随时卸载游戏以停止一切信息收集，也可以通过游戏内公告中的联系方式要求我们删除与你的设备相关的统计信息。

六、政策的变更
本政策更新时，我们会在游戏内公告中告知。"""

NOTICE_TITLE = "暮色小镇公告"
NOTICE_DEFAULT = """亲爱的幸存者：

欢迎来到暮色小镇！白天搜集食物与弹药，夜晚丧尸会变得更加凶猛，记得在天黑前找好落脚点。

每天登录可以免费获得两次十连抽；带着五名以上的伙伴通关，还能额外获得一次。

祝你带领小队平安穿过小镇！"""


def link(name, caption, pos):
    return ui(name, pos, (260, 60), [image(color=[0, 0, 0, 0.01]), component("Button")],
              [fill_text(caption, 32, WARM)], **BOTTOM)


def agreement_box(name, title, body):
    return node(name, [stretch()], [
        dim(),
        ui("Box", size=(1300, 900), comps=[image(UIP + "UiLogin/box_agreement")], children=[
            words("Title", title, pos=(0, 380), size=(800, 80), font=50, color=TITLE, bold=True),
            scroll_text(name + "/Box", "Text", body, (1120, 640), 34),
            button(name + "Close", "我知道了", pos=(0, -370), size=(300, 96), sprite="btn_green"),
        ]),
    ])


def login_panel():
    return node("UILogin", [stretch()], [
        node("Background", [stretch(), image("bg_login")]),
        ui("Logo", pos=(0, -250), size=(840, 240), comps=[image("title_logo", raycast=False)], anchor=(0.5, 1)),
        words("Version", "当前版本：V1.0", pos=(-230, 50), size=(380, 50), font=30, color=MUTED,
              align=MIDDLE_RIGHT, **BOTTOM_RIGHT),
        ui("Audio", pos=(-90, -90), size=(110, 110),
           comps=[image(UIP + "UIGameSuspend/Audio_Open"), component("Toggle", isOn=False, graphic=ref("Audio/Checkmark"))],
           children=[node("Checkmark", [stretch(), image(UIP + "UIGameSuspend/Audio_Close", raycast=False)])],
           **TOP_RIGHT),
        ui("UISlider", pos=(0, 250), size=(900, 40), comps=[component("Slider", value=0.3, interactable=False,
                                                                        fillRect=ref("UISlider/Fill Area/Fill"))], children=[
            node("Background", [stretch(), image("bar_bg", raycast=False)]),
            ui("Fill Area", size=(-16, -12), anchor=(0, 0), anchor_max=(1, 1), children=[
                ui("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(0.3, 1), comps=[image("bar_fill", raycast=False)]),
            ]),
            words("Label", "正在加载资源……", pos=(0, 50), size=(600, 50), font=30),
        ], **BOTTOM),
        node("TextBox", [stretch()], [
            button("StartGame", "开始游戏", pos=(0, 250), size=(460, 140), sprite="btn_orange", font=56, **BOTTOM),
            icon_button("Affiche", "icon_notice", pos=(-300, -260), size=(120, 120),
                        children=[words("Text", "公告", pos=(0, -84), size=(160, 50), font=32)], **TOP_RIGHT),
            icon_button("Giftbag", "icon_gift", pos=(-140, -260), size=(120, 120),
                        children=[words("Text", "礼包", pos=(0, -84), size=(160, 50), font=32)], **TOP_RIGHT),
        ]),
        words("AgreeHint", "进入游戏即表示同意", pos=(-330, 120), size=(320, 60), font=30, color=LIGHT, **BOTTOM),
        link("AgrBtn", "《用户协议》", (-60, 120)),
        link("PriBtn", "《隐私政策》", (200, 120)),
        # The platform account strip (GameLogin) moves in here: above the screen, below the pop-ups.
        node("PlatformStrip", [stretch()]),
        node("UINotice", [stretch()], [
            dim(),
            ui("Box", size=(1240, 860), comps=[image(UIP + "UiLogin/box_notice")], children=[
                words("NoticeTitle", NOTICE_TITLE, pos=(0, 360), size=(900, 80), font=50, color=TITLE, bold=True),
                scroll_text("UINotice/Box", "TxtNeiRong", NOTICE_DEFAULT, (1080, 560), 36),
                button("BtnOKNotice", "知道了", pos=(0, -350), size=(300, 96), sprite="btn_green"),
            ]),
        ]),
        node("UILiBao", [stretch(), image(color=[0, 0, 0, 0.6])], [
            ui("Bg", size=(1040, 600), comps=[image(UIP + "UiLogin/box_libao")], children=[
                words("Title", "兑换礼包", pos=(0, 220), size=(600, 80), font=50, color=TITLE, bold=True),
                words("Hint", "输入活动中获得的兑换码，领取专属奖励", pos=(0, 120), size=(900, 60), font=32, color=INK),
                ui("InputField", pos=(0, 10), size=(760, 100),
                   comps=[image("input_bg"), component("InputField", characterLimit=32,
                                                    textComponent=ref("UILiBao/Bg/InputField/Text"))],
                   children=[
                       ui("Text", size=(-60, -20), anchor=(0, 0), anchor_max=(1, 1), comps=[text("", 40, INK, MIDDLE_LEFT)]),
                       ui("TipImage", size=(-60, -20), anchor=(0, 0), anchor_max=(1, 1),
                          comps=[text("请输入兑换码", 38, "#9a8a7a", MIDDLE_LEFT)]),
                   ]),
                button("BtnOKLiBao", "兑换", pos=(0, -180), size=(320, 100), sprite="btn_orange"),
                words("Close", "点击空白处关闭", pos=(0, -350), size=(600, 50), font=30, color=LIGHT),
            ]),
        ]),
        node("UIDuiHuan", [stretch()], [
            dim(),
            ui("Bg", size=(1500, 620), comps=[image(UIP + "UiLogin/box_duihuan")], children=[
                words("Title", "恭喜获得", pos=(0, 230), size=(600, 90), font=56, color=WARM, bold=True),
                ui("Box", pos=(0, 20), size=(1360, 260),
                   comps=[component("HorizontalLayoutGroup", spacing=24, childAlignment=MIDDLE_CENTER,
                                    childForceExpandWidth=False, childForceExpandHeight=False)]),
                button("BtnOKDuiHuan", "确定", pos=(0, -220), size=(320, 100), sprite="btn_green"),
            ]),
        ]),
        node("UICommon", [stretch()], [
            dim(),
            ui("Box", size=(900, 520), comps=[image(UIP + "UiLogin/box_common")], children=[
                words("Title", "提示", pos=(0, 190), size=(600, 70), font=46, color=TITLE),
                words("Text", "", pos=(0, 30), size=(780, 220), font=40, color=INK),
                button("Button", "确定", pos=(0, -170)),
            ]),
        ]),
        agreement_box("YongHu", "用户协议", AGREEMENT),
        agreement_box("YinSi", "隐私政策", PRIVACY),
    ])


def gift_cell(name, children, size=(200, 250)):
    # A cell of the gift row: the row's layout group places it by its preferred size.
    return ui(name, size=size, comps=[component("LayoutElement", preferredWidth=size[0], preferredHeight=size[1])],
              children=children)


def gift_role_item():
    return gift_cell("Item", [
        ui("Light", pos=(0, 20), size=(240, 240), comps=[image(UIP + "TenUi/Light/1", raycast=False)]),
        ui("Border", pos=(0, 20), size=(150, 150), comps=[image(UIP + "TenUi/Debris/1", raycast=False)], children=[
            ui("Hero", size=(140, 140), comps=[image(UIP + "RoleImg/1000", raycast=False)]),
        ]),
        ui("Start", pos=(0, -80), size=(160, 40), comps=[image(UIP + "TenUi/Star/1", raycast=False)]),
        ui("IsChip", pos=(0, 0), size=(200, 250), active=False, children=[
            ui("ChipBg", pos=(40, -30), size=(84, 34), comps=[image(UIP + "TenUi/Tag/1", raycast=False)], children=[
                node("Text", [stretch(), text("X1", 30, LIGHT)]),
            ]),
            ui("ChipIcon", pos=(-60, 75), size=(48, 48), comps=[image(UIP + "TenUi/DebrisImg/1", raycast=False)]),
        ]),
    ])


def gift_hero_item():
    return gift_cell("HeroItem", [
        ui("Border", pos=(0, 10), size=(180, 230), comps=[image("card_frame", raycast=False)], children=[
            ui("Hero", pos=(0, 20), size=(140, 140), comps=[image(UIP + "HeroImg/10003", raycast=False)]),
            ui("HeroName", pos=(0, -85), size=(170, 50), comps=[image("panel_dark", raycast=False)], children=[
                node("Text", [stretch(), text("皇家骑士", 30, LIGHT)]),
            ]),
        ]),
    ])


def gift_amount_item(name, sprite, size, caption):
    return gift_cell(name, [
        ui("Icon", pos=(0, 30), size=size, comps=[image(sprite, raycast=False)]),
        words("Caption", caption, pos=(0, -58), size=(200, 44), font=30, color=MUTED),
        words("Text", "0", pos=(0, -100), size=(200, 50), font=40, color=WARM, bold=True),
    ])


def gift_ad_over_item():
    return gift_cell("AdOver", [
        ui("Icon", pos=(0, 30), size=(150, 120), comps=[image(UIP + "UiLogin/ad_over", raycast=False)]),
        words("Text", "已永久去除广告", pos=(0, -80), size=(260, 50), font=32, color=WARM, bold=True),
    ], size=(260, 250))


# ---------------------------------------------------------------- lobby

def lobby_panel():
    slots = [ui(str(i), pos=(-360 + i * 180, 0), size=(150, 150), comps=[image("slot_empty", raycast=False)])
             for i in range(SQUAD_SLOTS)]
    return node("UILobby", [stretch()], [
        node("Background", [stretch(), image("bg_lobby")]),
        icon_button("BackBtn", "btn_back", pos=(90, -90), **TOP_LEFT),
        ui("Logo", pos=(0, -110), size=(560, 160), comps=[image("title_logo", raycast=False)], anchor=(0.5, 1)),
        ui("HeroStage", pos=(-500, 10), size=(640, 720), comps=[image(UIP + "UiLobby/hero_stage", raycast=False)], children=[
            ui("Pedestal", pos=(0, -150), size=(420, 110), comps=[image(UIP + "UiLobby/pedestal", raycast=False)]),
            ui("ImgHeroBg", pos=(0, -10), size=(520, 560)),
            ui("NamePlate", pos=(0, -290), size=(420, 80), comps=[image(UIP + "UiLobby/name_plate", raycast=False)], children=[
                ui("HeroName", size=(400, 70), comps=[text("皇家骑士", 44, WARM)]),
            ]),
        ]),
        button("ChangHero", "更换英雄", pos=(-500, -430), size=(340, 110), sprite="btn_blue"),
        ui("SquadBox", pos=(380, 110), size=(1120, 330), comps=[image(UIP + "UiLobby/squad_box", raycast=False)], children=[
            words("Title", "我的小队", pos=(0, 115), size=(600, 70), font=44, color=WARM, bold=True),
            ui("BangShouListBg", pos=(0, -30), size=(1060, 170), children=slots),
        ]),
        button("ChangeArrayBtn", "招募编队", pos=(120, -250), size=(380, 120), sprite="btn_purple", font=46),
        button("Player", "开始游戏", pos=(600, -250), size=(440, 140), sprite="btn_orange", font=56),
    ])


def lobby_slot_item():
    return ui("Hero", size=(150, 150), comps=[image(UIP + "RoleQuality/1", raycast=False)], children=[
        ui("Icon", size=(140, 140), comps=[image(UIP + "RoleImg/1000", raycast=False)]),
    ])


# ---------------------------------------------------------------- mode and stage selection

def mode_tab(name, caption, pos, on=False, note=None):
    """A tab of "ModList"; the references run from the panel's root."""
    children = [
        node("Checkmark", [stretch(), image("tab_on", raycast=False)]),
        fill_text(caption, 40, LIGHT),
    ]
    if note:
        children.append(words("Note", note, pos=(0, -62), size=(300, 40), font=30, color=MUTED))
    return ui(name, pos=pos, size=(300, 110), comps=[
        image("tab_off"),
        component("Toggle", isOn=on, graphic=ref("ModList/%s/Checkmark" % name), group=ref("ModList")),
    ], children=children)


def game_type_panel():
    tabs = [
        mode_tab("Mod1", "新手教程", (0, 270), on=True),
        mode_tab("Mod2", "闯关模式", (0, 110)),
        mode_tab("Mod3", "无尽模式", (0, -50)),
        mode_tab("Mod4", "防守模式", (0, -210), note="敬请期待"),
    ]
    return node("UIGameType", [stretch()], [
        dim(),
        ui("Frame", size=(1760, 980), comps=[image(UIP + "UIGameType/frame")], children=[
            words("Title", "选择模式", pos=(0, 420), size=(600, 90), font=56, color=WARM, bold=True),
        ]),
        ui("ModList", pos=(-660, -10), size=(320, 720), comps=[component("ToggleGroup", allowSwitchOff=False)],
           children=tabs),
        ui("CheckPointList", pos=(170, 20), size=(1300, 760), children=[
            ui("Bg", size=(1300, 760), comps=[image(UIP + "UIGameType/list_bg", raycast=False)], children=[
                ui("ScrollView", size=(1260, 720), comps=[
                    image(color=[0, 0, 0, 0.01]),
                    component("ScrollRect", content=ref("CheckPointList/Bg/ScrollView/Viewport/Content"),
                              viewport=ref("CheckPointList/Bg/ScrollView/Viewport"), horizontal=False, movementType=2),
                ], children=[
                    node("Viewport", [stretch(), image(color=[1, 1, 1, 0.01]), component("Mask", showMaskGraphic=False)], [
                        ui("Content", size=(0, 720), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), comps=[
                            component("ToggleGroup", allowSwitchOff=True),
                            component("GridLayoutGroup", cellSize=[280, 320], spacing=[30, 30],
                                      padding=[25, 25, 25, 25], constraint=1, constraintCount=4),
                            component("ContentSizeFitter", verticalFit=2),
                        ]),
                    ]),
                ]),
            ]),
        ]),
        button("StartGame", "开始游戏", pos=(470, -435), size=(400, 120), sprite="btn_orange", font=50),
        icon_button("Close", "btn_close", pos=(840, 450), size=(100, 100)),
    ])


def stage_item():
    return ui("Item", size=(280, 320), comps=[
        image(color=[1, 1, 1, 0.01]),
        component("Toggle", isOn=False, graphic=ref("Checkmark"), targetGraphic=ref("Background")),
    ], children=[
        ui("Background", size=(280, 320), comps=[image(UIP + "UIGameType/stage_card", raycast=False, material="Grey")]),
        ui("Image", pos=(0, 30), size=(240, 200), comps=[image(UIP + "UIGameType/Image/1", raycast=False)]),
        ui("IdBadge", pos=(-105, 125), size=(72, 72), comps=[image("btn_round_orange", raycast=False)], children=[
            ui("Id", size=(72, 72), comps=[text("1", 38, LIGHT)]),
        ]),
        ui("NamePlate", pos=(0, -110), size=(250, 56), comps=[image(UIP + "UIGameType/name_plate", raycast=False)],
           children=[ui("Name", size=(240, 52), comps=[text("废弃小区", 34, LIGHT)])]),
        node("Checkmark", [stretch(), image(UIP + "UIGameType/stage_select", raycast=False)]),
        ui("Lock", size=(280, 320), comps=[image(color=[0.05, 0.03, 0.1, 0.5], raycast=False)], children=[
            ui("LockIcon", pos=(0, 40), size=(96, 96), comps=[image("icon_lock", raycast=False)]),
            words("LockText", "通关上一关解锁", pos=(0, -30), size=(260, 50), font=30, color=LIGHT),
        ]),
    ])


def special_item(name, title, lines, picture):
    """The one item of the tutorial or the endless tab: on from the start, like a chosen stage."""
    return ui(name, size=(280, 320), comps=[
        image(color=[1, 1, 1, 0.01]),
        component("Toggle", isOn=True, graphic=ref("Checkmark"), targetGraphic=ref("Background")),
    ], children=[
        ui("Background", size=(280, 320), comps=[image(UIP + "UIGameType/stage_card", raycast=False)]),
        ui("Image", pos=(0, 70), size=(240, 150), comps=[image(picture, raycast=False, preserveAspect=True)]),
        ui("NamePlate", pos=(0, -40), size=(250, 56), comps=[image(UIP + "UIGameType/name_plate", raycast=False)],
           children=[ui("Name", size=(240, 52), comps=[text(title, 34, "#ffd36b")])]),
        # Two lines inside the card's rim, with room to spare on every side.
        ui("Describe", pos=(0, -104), size=(220, 64), comps=[text(lines, 26, LIGHT)]),
        node("Checkmark", [stretch(), image(UIP + "UIGameType/stage_select", raycast=False)]),
    ])


# ---------------------------------------------------------------- hero roster

def attribute_row(label, icon, value_name, minus, plus, y):
    return ui(label + "Row", pos=(0, y), size=(880, 80), comps=[image(UIP + "UIChangeHero/attr_row", raycast=False)],
              children=[
                  ui("Icon", pos=(-380, 0), size=(60, 60), comps=[image(icon, raycast=False)]),
                  words("Label", label, pos=(-270, 0), size=(140, 60), font=36, color=MUTED),
                  ui(value_name, pos=(-40, 0), size=(260, 60), comps=[text("0", 40, LIGHT, MIDDLE_LEFT)]),
                  icon_button(minus, "btn_minus", pos=(270, 0), size=(70, 70)),
                  icon_button(plus, "btn_plus", pos=(370, 0), size=(70, 70)),
              ])


def punch(kind, vec, duration):
    return component("TweenAnimation", animationType=kind, endValueV3=vec, duration=duration, autoPlay=False,
                     vibrato=10, elasticity=1)


def change_hero_panel():
    cu = UIP + "UIChangeHero/"
    return node("UIChangeHero", [stretch()], [
        node("Background", [stretch(), image("bg_lobby")]),
        icon_button("BackBtn", "btn_back", pos=(90, -90), **TOP_LEFT),
        words("Title", "英雄", pos=(0, -85), size=(400, 90), font=56, color=WARM, bold=True, anchor=(0.5, 1)),
        ui("Money", pos=(-230, -85), size=(360, 90), comps=[image(cu + "money_box", raycast=False)], children=[
            ui("Icon", pos=(-130, 0), size=(64, 64), comps=[image("icon_money", raycast=False)]),
            ui("MoneyNumber", pos=(30, 0), size=(240, 70), comps=[
                text("0", 44, WARM, MIDDLE_LEFT), punch("PunchPosition", [18, 0, 0], 0.5)]),
        ], **TOP_RIGHT),
        ui("HeroStage", pos=(-530, 60), size=(600, 580), comps=[image(cu + "hero_stage", raycast=False)], children=[
            ui("Pedestal", pos=(0, -140), size=(420, 110), comps=[image(UIP + "UiLobby/pedestal", raycast=False)]),
            ui("HeroPoint", pos=(0, 0), size=(520, 420)),
            ui("NamePlate", pos=(0, -240), size=(420, 76), comps=[image(UIP + "UiLobby/name_plate", raycast=False)],
               children=[ui("HeroName", size=(400, 70), comps=[text("皇家骑士", 44, WARM)])]),
        ]),
        ui("InfoBox", pos=(370, 110), size=(1000, 480), comps=[image(cu + "info_box", raycast=False)], children=[
            # "Lv" and "Skill:" are the roster's own words; a Chinese caption says what each is.
            words("LevelCaption", "等级", pos=(-435, 180), size=(90, 60), font=34, color=MUTED),
            ui("TxtLevelNumber", pos=(-305, 180), size=(160, 70), comps=[
                text("Lv0", 48, WARM, MIDDLE_LEFT), punch("PunchScale", [0.4, 0.4, 0], 0.4)]),
            ui("LevelBar", pos=(-15, 180), size=(380, 36), comps=[image("bar_bg", raycast=False)], children=[
                ui("LevelValue", size=(-12, -10), anchor=(0, 0), anchor_max=(1, 1),
                   comps=[image("bar_fill", raycast=False, type=3, fillMethod=0, fillOrigin=0, fillAmount=0)]),
            ]),
            words("SkillCaption", "属性点", pos=(262, 180), size=(120, 60), font=32, color=MUTED),
            ui("TxtSkillNumber", pos=(415, 180), size=(160, 60), comps=[text("Skill:0", 38, LIGHT, MIDDLE_LEFT)]),
            attribute_row("生命", "icon_hp", "TxtHpValue", "BtnHpReduce", "BtnHpAdd", 85),
            attribute_row("攻击", "icon_melee", "TxtAttackValue", "BtnAttReduce", "BtnAttAdd", -5),
            attribute_row("攻速", cu + "icon_speed", "TxtAttackSpeedValue", "BtnAttSpReduce", "BtnAttSpAdd", -95),
            ui("TxtNeiRong", pos=(0, -185), size=(880, 90), comps=[text("", 30, LIGHT, UPPER_LEFT)]),
        ]),
        button("BtnQiangHua", "强化", pos=(200, -205), size=(300, 100), sprite="btn_orange", font=46),
        ui("HuaFeiBox", pos=(520, -205), size=(280, 90), comps=[image(cu + "cost_box", raycast=False)], children=[
            ui("Icon", pos=(-90, 0), size=(60, 60), comps=[image("icon_money", raycast=False)]),
            ui("Text", pos=(40, 0), size=(170, 70), comps=[text("100", 40, WARM, MIDDLE_LEFT)]),
        ]),
        ui("DownBg", pos=(0, 150), size=(1800, 270), comps=[image(cu + "down_bg", raycast=False)], children=[
            hero_card(),
            ui("Scroll View", size=(1440, 250), comps=[
                image(color=[0, 0, 0, 0.01]),
                component("ScrollRect", content=ref("DownBg/Scroll View/Viewport/Content"),
                          viewport=ref("DownBg/Scroll View/Viewport"), vertical=False, movementType=2),
            ], children=[
                node("Viewport", [stretch(), image(color=[1, 1, 1, 0.01]), component("Mask", showMaskGraphic=False)], [
                    ui("Content", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5), comps=[
                        component("ToggleGroup", allowSwitchOff=False),
                        component("HorizontalLayoutGroup", spacing=30, padding=[20, 20, 5, 5],
                                  childAlignment=MIDDLE_LEFT, childForceExpandWidth=False,
                                  childForceExpandHeight=False),
                        component("ContentSizeFitter", horizontalFit=2),
                    ]),
                ]),
            ]),
            icon_button("Button_left", "btn_left", pos=(-830, 0), size=(100, 100)),
            icon_button("Button_right", "btn_right", pos=(830, 0), size=(100, 100)),
        ], **BOTTOM),
    ])


def hero_card():
    """The card template "DownBg/Item" of the roster (references from the panel's root)."""
    cu = UIP + "UIChangeHero/"
    return ui("Item", size=(320, 240), comps=[
        image(color=[1, 1, 1, 0.01]),
        component("LayoutElement", preferredWidth=320, preferredHeight=240),
        component("Toggle", isOn=False, graphic=ref("DownBg/Item/Select"), targetGraphic=ref("DownBg/Item/Bg")),
    ], children=[
        ui("Bg", size=(300, 230), comps=[image(cu + "hero_card", raycast=False)], children=[
            ui("ImageHero", pos=(0, 25), size=(140, 140), comps=[image(UIP + "HeroImg/10003", raycast=False)]),
            ui("ImageSuo", pos=(100, 75), size=(64, 64), active=False,
               comps=[image(cu + "suoImage", raycast=False)]),
            ui("AdBtn", size=(300, 230), active=False,
               comps=[image(color=[0.05, 0.03, 0.1, 0.55]), component("Button")], children=[
                   ui("image", pos=(0, 35), size=(96, 96), comps=[image("icon_video", raycast=False)]),
                   words("Text", "看视频解锁", pos=(0, -30), size=(280, 50), font=30, color=LIGHT),
               ]),
        ]),
        node("Select", [stretch(), image(cu + "card_select", raycast=False)]),
        ui("NamePlate", pos=(0, -80), size=(280, 52), comps=[image(cu + "name_plate", raycast=False)], children=[
            ui("HeroName", size=(270, 50), comps=[text("皇家骑士", 34, LIGHT)]),
        ]),
    ])


# ---------------------------------------------------------------- figures and fonts

def res(*parts):
    return os.path.join(uikit.ROOT, "assets", "resources", *parts)


def svg_size(resource):
    with open(res( resource + ".svg"), encoding="utf-8") as f:
        head = f.read(400)
    m = re.search(r'width="([0-9.]+)" height="([0-9.]+)"', head)
    return float(m.group(1)), float(m.group(2))


def write_json(resource, data):
    # Through uikit, so --check compares instead of writing.
    uikit._put(res(resource + ".json"), data)


def panel_figure(hero_id):
    """The level figure of a hero with the panels' sharp parts, drawn at the in-level sizes."""
    with open(res("Spine", "Hero", "%d.json" % hero_id), encoding="utf-8") as f:
        data = json.load(f)
    for part in data["parts"]:
        sprite = part.get("sprite")
        if not sprite:
            continue
        if "size" not in part:
            w, h = svg_size(sprite)
            part["size"] = [round(w / 100.0, 4), round(h / 100.0, 4)]
        part["sprite"] = sprite.replace("Sprite/Hero/", "Sprite/HeroUI/")
    return data


def anim_hero(hero_id):
    return node(str(hero_id), [
        # The feet 130 px below the middle of the place the figure is put in.
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0],
                                             "sizeDelta": [0, 0], "anchoredPosition": [0, -130]}},
        component("UIHeroFigure", skeletonDataAsset="Spine/HeroUI/%d" % hero_id, animationName="stand",
                  pixelsPerUnit=360),
    ])


FONTS = {
    # The selected item's name, then the others.
    UIP + "UIGameType/Font": [("1", 1, "#ffd36b"), ("2", 0, "#fff3d6")],
    # The second marks the selected hero card, the third the others.
    UIP + "HeroNameFont/Font": [("1", 0, "#ffffff"), ("2", 1, "#ffd36b"), ("3", 0, "#c9b8d9")],
}


def write_all():
    write_template("Ui/UiLogin/UILogin", login_panel())
    write_template("Ui/UiLogin/Item", gift_role_item())
    write_template("Ui/UiLogin/HeroItem", gift_hero_item())
    write_template("Ui/UiLogin/Money", gift_amount_item("Money", "icon_money", (110, 110), "金钱"))
    write_template("Ui/UiLogin/Ten", gift_amount_item("Ten", UIP + "UiLogin/ten_ticket", (150, 110), "十连抽"))
    write_template("Ui/UiLogin/AdOver", gift_ad_over_item())
    write_template("Ui/UiLobby/UILobby", lobby_panel())
    write_template("Ui/UiLobby/Hero", lobby_slot_item())
    write_template("Ui/UIGameType/UIGameType", game_type_panel())
    write_template("Ui/UIGameType/Item", stage_item())
    write_template("Ui/UIGameType/Wujin", special_item(
        "Wujin", "无尽模式", "地图接连不断\n丧尸越来越强", UIP + "UIGameType/Image/4"))
    write_template("Ui/UIGameType/JIaoChen", special_item(
        "JIaoChen", "新手教学", "学会行走、招募\n伙伴与战斗", UIP + "UIGameType/Image/1"))
    write_template("Ui/UiChangeHero/UIChangeHero", change_hero_panel())
    for hid in HEROES:
        write_json("Spine/HeroUI/%d" % hid, panel_figure(hid))
        write_template(UIP + "AnimHero/%d" % hid, anim_hero(hid))
    for folder, fonts in FONTS.items():
        for name, style, colour in fonts:
            write_json(folder + "/" + name, {"version": 1, "font": "", "fontStyle": style, "color": colour})
