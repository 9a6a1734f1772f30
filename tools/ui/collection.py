# SPDX-License-Identifier: MIT
"""Templates of the role collection: the draw panel with its role card and squad slots, the
ten-draw panel with its three result cards, and the odds box. Called from gen_ui.py."""

from uikit import button, component, image, label, node, stretch, text, ui, write_template

UIP = "UITexture/UiPanel/"
CHOUKA = UIP + "ChouKa/"
MIDDLE_LEFT = 3
UPPER_LEFT = 0

CREAM = "#f6ead0"
GOLD = "#ffd36a"
DARK = "#3a2a1a"

SQUAD_SLOTS = 5
UPPER_CENTER = 1  # text alignment: top middle
CARD = 150          # role card on the list
GRID_COLUMNS = 5
GRID_SPACING = 24


def tween_pop():
    """The little bounce a control gives when the ten-draw shows it again."""
    return component("TweenAnimation", animationType="PunchScale", endValueV3=[0.18, 0.18, 0],
                     duration=0.45, vibrato=6, elasticity=0.6, autoPlay=False)


def scaled(n, factor):
    n["transform"] = {"scale": [factor, factor, 1]}
    return n


def role_card():
    """"Ui/UiChouka/Role": the quality frame (own picture), child 1 the role's picture."""
    root = ui("Role", size=(CARD, CARD), comps=[
        image(UIP + "RoleQuality/1"),
        component("Toggle", graphic={"ref": "Checkmark"}, isOn=False),
        component("CanvasGroup"),
    ], children=[
        ui("Checkmark", size=(CARD + 18, CARD + 18),
           comps=[image("card_frame", color=GOLD, raycast=False)]),
        scaled(ui("Icon", pos=(0, 9), size=(140, 140), comps=[image(UIP + "RoleImg/1000", raycast=False)]), 0.88),
        ui("RoleNumBg", pos=(46, 50), size=(64, 40),
           comps=[image("panel_dark", color=[1, 1, 1, 0.85], raycast=False)]),
        ui("TxtHeroNumber", pos=(46, 50), size=(64, 40), comps=[text("X1", 28, GOLD)]),
        # The fragment counter on its own dark strip below the portrait: the strip is the
        # counter's first picture, so it shows and hides with it.
        ui("TxtSuiPianNumber", pos=(0, -57), size=(CARD - 14, 30),
           comps=[image(None, color=[0.13, 0.08, 0.17, 0.85], raycast=False), text("0/50", 26, "#ffffff")]),
    ])
    root["tag"] = "Role"
    return root


def stat(name, caption, value, y, icon=None):
    """A caption and its value on one line of a detail view."""
    kids = [label(name + "Label", caption, pos=(120, y), size=(140, 50), font=32, color="#c8b89a")]
    kids.append(ui(name, pos=(290, y), size=(200, 50), comps=[text(value, 36, CREAM, align=MIDDLE_LEFT)]))
    if icon:
        kids.append(ui(name + "Icon", pos=(30, y), size=(44, 44), comps=[image(icon, raycast=False)]))
    return kids


def hero_picture():
    # Placed by the code at its anchored position, from the top of the view.
    return ui("HeroImg", pos=(-10, -115), size=(300, 400),
              comps=[image(UIP + "RoleImgShow/1000", raycast=False)], anchor=(0.3, 1), pivot=(0.5, 1))


def ten_button(y):
    return [
        ui("Ten", pos=(-150, y), size=(260, 84), comps=[image(CHOUKA + "Ten_true"), component("Button")]),
        label("FreeLabel", "今日免费", pos=(-200, y - 70), size=(160, 44), font=28, color="#c8b89a"),
        ui("FreeofchargeNum", pos=(-90, y - 70), size=(80, 44), comps=[text("2", 32, GOLD)]),
    ]


def purchase(y):
    return [
        label("PriceLabel", "碎片单价", pos=(120, y + 70), size=(160, 44), font=28, color="#c8b89a"),
        ui("PriceIcon", pos=(205, y + 70), size=(40, 40), comps=[image("icon_money", raycast=False)]),
        ui("PriceNum", pos=(290, y + 70), size=(120, 44), comps=[text("10", 32, GOLD, align=MIDDLE_LEFT)]),
        button("Purchase", "购买碎片", pos=(220, y), size=(260, 84), sprite="btn_green", font=34),
    ]


def detail_view(name, kind):
    """One of the three detail views; each holds only the children its kind is filled with."""
    kids = [hero_picture(),
            ui("RoleName", pos=(210, 330), size=(320, 60), comps=[text("宅男", 44, CREAM)])]
    if kind != "no":
        kids += stat("HPNum", "生命", "110", 250)
        kids += stat("AtkNum", "攻击", "6", 190)
        kids += stat("AsNum", "攻速", "0.9/s", 130)
        kids.append(ui("Capacity", pos=(210, 10), size=(330, 170),
                       comps=[text("", 26, "#e6d8bc", align=UPPER_LEFT)]))
    if kind != "full":
        kids += stat("DebrisNum", "碎片", "0/50", -110, icon=UIP + "TenUi/DebrisImg/1")
        kids += purchase(-260)
    if kind == "no":
        kids.append(ui("TextRole", pos=(-150, -150), size=(360, 48),
                       comps=[image(CHOUKA + "TextNotHave", raycast=False)]))
        kids.append(label("NoCopyHint", "收集碎片或十连抽获得", pos=(210, 200), size=(330, 50),
                          font=28, color="#c8b89a"))
    if kind == "full":
        kids.append(label("FullHint", "已拥有8个，再次获得将转化为钞票", pos=(210, -120),
                          size=(330, 100), font=28, color=GOLD))
    kids += ten_button(-280)
    return ui(name, pos=(520, 40), size=(780, 820), comps=[image("panel_night", raycast=False)],
              children=kids)


def role_list():
    width = GRID_COLUMNS * CARD + (GRID_COLUMNS - 1) * GRID_SPACING
    content = ui("Content", size=(0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), comps=[
        component("GridLayoutGroup", cellSize=[CARD, CARD], spacing=[GRID_SPACING, GRID_SPACING],
                  constraint=1, constraintCount=GRID_COLUMNS, childAlignment=1,
                  padding={"left": 0, "right": 0, "top": 24, "bottom": 24}),
        component("ContentSizeFitter", verticalFit=2),
        component("ToggleGroup", allowSwitchOff=False),
    ])
    content["tag"] = "StartGrid"
    viewport = node("Viewport", [stretch(), image(color=[0, 0, 0, 0.01]), component("Mask", showMaskGraphic=False)],
                    [content])
    return ui("ImgHasBangShouBg", pos=(-420, 70), size=(width + 80, 700),
              comps=[image("panel_dark"),
                     component("ScrollRect", content={"ref": "ImgHasBangShouBg/Viewport/Content"},
                               viewport={"ref": "ImgHasBangShouBg/Viewport"},
                               horizontal=False, vertical=True, movementType=2)],
              children=[viewport])


def squad_list():
    slots = []
    for i in range(SQUAD_SLOTS):
        slot = ui("Slot%d" % (i + 1), pos=(-260 + 130 * i, 0), size=(112, 112), comps=[image("slot_empty")])
        slot["tag"] = "Grid"
        slots.append(slot)
    return ui("List", pos=(-300, -440), size=(640, 130), comps=[component("ToggleGroup", allowSwitchOff=True)],
              children=slots)


def draw_panel():
    return node("UIChouKa", [stretch()], [
        node("Background", [stretch(), image("bg_lobby")]),
        ui("TopBar", pos=(0, 490), size=(1920, 100), comps=[image("panel_dark", raycast=False)], children=[
            label("Title", "角色招募", pos=(0, 0), size=(500, 80), font=52, color=CREAM),
            ui("MoneyBg", pos=(520, 0), size=(300, 70), comps=[image("panel_dim", raycast=False)], children=[
                ui("MoneyIcon", pos=(-110, 0), size=(56, 56), comps=[image("icon_money", raycast=False)]),
                ui("MoneyNumber", pos=(30, 0), size=(200, 60), comps=[text("0", 40, GOLD, align=MIDDLE_LEFT)]),
            ]),
            button("OddsBtn", "概率", pos=(-760, 0), size=(180, 76), sprite="btn_purple", font=36),
            button("Confirm", "返回", pos=(840, 0), size=(180, 76), sprite="btn_red", font=36),
        ]),
        role_list(),
        label("SquadLabel", "出战小队：按住角色拖到格子里，拖出格子放回", pos=(-300, -345),
              size=(900, 44), font=30, color=CREAM),
        squad_list(),
        detail_view("ImgHeroBgNo", "no"),
        detail_view("ImgHeroBgYesAndNo", "owned"),
        detail_view("ImgHeroBgHaveHore", "full"),
    ])


def ten_panel():
    slots = []
    for i in range(10):
        x = -600 + 300 * (i % 5)
        y = 170 if i < 5 else -150
        slots.append(ui("Slot%d" % i, pos=(x, y), size=(240, 240),
                        comps=[image("slot_empty", color=[1, 1, 1, 0.35], raycast=False)]))
    return node("TenUI", [stretch()], [
        node("Mask", [stretch(), image(color=[0.05, 0.03, 0.08, 0.92])]),
        label("Title", "十连抽", pos=(0, 430), size=(600, 90), font=60, color=GOLD),
        ui("List", pos=(0, 10), size=(1500, 560), children=slots),
        ui("ChoukaNum", pos=(0, -335), size=(600, 56), comps=[text("今日免费次数：0", 36, CREAM), tween_pop()]),
        ui("GoOnBtn", pos=(230, -440), size=(260, 84),
           comps=[image(UIP + "TenUI/tbn-Agint_false"), component("Button"), tween_pop()]),
        ui("OkBtn", pos=(-230, -440), size=(260, 84), comps=[image("btn_orange"), component("Button"), tween_pop()],
           children=[node("Text", [stretch(), text("确定", 40)])]),
    ])


def role_result():
    """"RoleNum": child 0 light, 1 frame, 2 role picture, 3 stars."""
    return ui("RoleNum", size=(240, 240), comps=[component("CanvasGroup")], children=[
        ui("Light", size=(240, 240), comps=[image(UIP + "TenUi/Light/1", raycast=False)]),
        ui("Frame", size=(150, 150), comps=[image(UIP + "RoleQuality/1", raycast=False)]),
        ui("RolePic", size=(140, 140), comps=[image(UIP + "RoleImg/1000", raycast=False)]),
        ui("Star", pos=(0, -100), size=(160, 40), comps=[image(UIP + "TenUi/Star/1", raycast=False)]),
    ])


def debris_result():
    """"RoleDebris": own picture by quality; child 0 role picture, 1 tag, 2 fragment, 3 count."""
    return ui("RoleDebris", size=(150, 150), comps=[image(UIP + "TenUi/Debris/1", raycast=False)], children=[
        ui("RolePic", size=(140, 140), comps=[image(UIP + "RoleImg/1000", raycast=False)]),
        ui("Tag", pos=(34, -62), size=(84, 34), comps=[image(UIP + "TenUi/Tag/1", raycast=False)]),
        ui("DebrisIcon", pos=(-52, 52), size=(48, 48), comps=[image(UIP + "TenUi/DebrisImg/1", raycast=False)]),
        ui("Count", pos=(34, -62), size=(84, 34), comps=[text("X1", 26, "#ffffff")]),
        label("DebrisWord", "碎片", pos=(0, -100), size=(150, 40), font=28, color=CREAM),
    ])


def money_result():
    """"Money": child 0 the amount."""
    return ui("Money", size=(150, 150), comps=[image("panel_light", raycast=False)], children=[
        ui("Amount", pos=(0, -36), size=(150, 50), comps=[text("0", 36, DARK)]),
        ui("Icon", pos=(0, 22), size=(72, 72), comps=[image("icon_money", raycast=False)]),
        label("MoneyWord", "已转化为钞票", pos=(0, -100), size=(220, 40), font=26, color=GOLD),
    ])


def odds_box():
    return node("UIChoukaOdds", [stretch()], [
        node("Mask", [stretch(), image(color=[0, 0, 0, 0.6])]),
        ui("Box", size=(1040, 780), comps=[image("panel_light")], children=[
            label("Title", "抽卡概率", pos=(0, 320), size=(600, 70), font=50, color="#5a3a1a"),
            label("Header", "每张卡片的概率", pos=(0, 240), size=(800, 50), font=34, color="#7a5a3a"),
            # A table: a column per text, each line a quality, under a header of its own.
            # (Texts hang from the top of their columns, so the rows start under the headers.)
            ui("OddsList", pos=(0, 40), size=(860, 330), children=[
                label("QualityHeader", "品质", pos=(-250, 135), size=(260, 50), font=32, color="#7a5a3a"),
                label("RoleHeader", "整卡", pos=(40, 135), size=(240, 50), font=32, color="#7a5a3a"),
                label("DebrisHeader", "碎片", pos=(290, 135), size=(240, 50), font=32, color="#7a5a3a"),
                ui("QualityColumn", pos=(-250, -45), size=(260, 270), comps=[text("", 38, DARK, align=UPPER_CENTER)]),
                ui("RoleColumn", pos=(40, -45), size=(240, 270), comps=[text("", 38, DARK, align=UPPER_CENTER)]),
                ui("DebrisColumn", pos=(290, -45), size=(240, 270), comps=[text("", 38, DARK, align=UPPER_CENTER)]),
            ]),
            ui("PityText", pos=(0, -200), size=(900, 140), comps=[text("", 28, "#6a4a2a")]),
            button("CloseBtn", "关闭", pos=(0, -320)),
        ]),
    ])


def write_all():
    write_template("Ui/UiChouka/UIChouKa", draw_panel())
    write_template("Ui/UiChouka/Role", role_card())
    write_template("Ui/UiChouka/UIChoukaOdds", odds_box())
    write_template("Ui/UiChouka/TenUi/TenUI", ten_panel())
    write_template("Ui/UiChouka/TenUi/RoleNum", role_result())
    write_template("Ui/UiChouka/TenUi/RoleDebris", debris_result())
    write_template("Ui/UiChouka/TenUi/Money", money_result())
