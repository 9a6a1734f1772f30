# SPDX-License-Identifier: MIT
"""Templates and pictures of the novice tour: the guidance object, the three overlays (lobby,
draw panel, ten-draw) with their holes, bubbles and pointing hands, and the level's pointer
toward the end point (placed on the HUD by tools/level/gen_level_scene.py). Same output every
run; called from gen_ui.py (write_all).

Every hole is placed over the control it points at by reading that control's rectangle out of
the panel's own template tree (front.py, collection.py), so a panel that moves a control moves
the hole with it the next time the generators run. The canvas is always 16:9 (windows are
letterboxed, the scaler's reference is 1920 x 1080), so canvas units place the holes at every
screen size.
"""

import os

import collection
import front
import uikit
from uikit import ROOT, component, image, node, stretch, text, ui, write_template

UIP = "UITexture/UiPanel/"
NOVICE = UIP + "Novice/"
HAND = "UITexture/Common/guide_hand"
GUIDE_FACE = UIP + "HeroImg/10003"  # the royal knight shows the new player round

CANVAS = (1920, 1080)
MASK_SHADE = [0.03, 0.02, 0.06]
INK = "#3a2a1a"
MIDDLE_LEFT = 3

# The hand picture (guide_hand, 80 x 80) points up with its fingertip at (30, 8): the pivot sits
# on the fingertip, so a hand's position is the point it touches.
HAND_SIZE = 120
HAND_PIVOT = (30 / 80, 1 - 8 / 80)

# Room left round a control inside its hole.
MARGIN = 12


# ---------------------------------------------------------------- where the controls are

def _rect_of(n):
    for c in n.get("components", []):
        if c["type"] == "RectTransform":
            return c["fields"]
    return None


def _place(parent, fields):
    """The rectangle (x0, y0, x1, y1) of a child in canvas units, as RectTransform works it out."""
    px0, py0, px1, py1 = parent
    pw, ph = px1 - px0, py1 - py0
    amin, amax = fields["anchorMin"], fields["anchorMax"]
    pivot, size_delta, pos = fields["pivot"], fields["sizeDelta"], fields["anchoredPosition"]
    w = (amax[0] - amin[0]) * pw + size_delta[0]
    h = (amax[1] - amin[1]) * ph + size_delta[1]
    ax = px0 + (amin[0] + (amax[0] - amin[0]) * pivot[0]) * pw + pos[0]
    ay = py0 + (amin[1] + (amax[1] - amin[1]) * pivot[1]) * ph + pos[1]
    x0, y0 = ax - pivot[0] * w, ay - pivot[1] * h
    return (x0, y0, x0 + w, y0 + h)


def control_rect(tree, path):
    """The canvas rectangle (centre origin) of the node at `path` ("A/B") below a panel root."""
    w, h = CANVAS
    r = _place((-w / 2, -h / 2, w / 2, h / 2), _rect_of(tree))
    n = tree
    for part in path.split("/"):
        n = next(c for c in n["children"] if c["name"] == part)
        fields = _rect_of(n)
        if fields:
            r = _place(r, fields)
    return r


def role_list_card(index):
    """The rectangle of the draw panel's index-th role card, as its grid lays the cards out."""
    lx0, _, lx1, ly1 = control_rect(collection.draw_panel(), "ImgHasBangShouBg")
    columns, card, gap = collection.GRID_COLUMNS, collection.CARD, collection.GRID_SPACING
    top_padding = 24
    grid = columns * card + (columns - 1) * gap
    x0 = lx0 + (lx1 - lx0 - grid) / 2 + (index % columns) * (card + gap)
    y1 = ly1 - top_padding - (index // columns) * (card + gap)
    return (x0, y1 - card, x0 + card, y1)


def union(*rects):
    return (min(r[0] for r in rects), min(r[1] for r in rects),
            max(r[2] for r in rects), max(r[3] for r in rects))


def grow(r, by=MARGIN):
    return (r[0] - by, r[1] - by, r[2] + by, r[3] + by)


def centre(r):
    return ((r[0] + r[2]) / 2, (r[1] + r[3]) / 2)


def target(name, r, pivot=(0.5, 0.5), children=()):
    """An invisible rectangle over `r`: the hole is opened over it."""
    x0, y0, x1, y1 = r
    w, h = x1 - x0, y1 - y0
    pos = (x0 + pivot[0] * w, y0 + pivot[1] * h)
    return ui(name, pos=pos, size=(w, h), pivot=pivot, children=children)


# ---------------------------------------------------------------- pictures on the overlays

def hand(name, tip, anchor=None):
    """The pointing hand with its fingertip at `tip`, from the centre of the parent (or from
    the parent's point `anchor`)."""
    kw = {"pivot": HAND_PIVOT}
    if anchor:
        kw["anchor"] = anchor
    return ui(name, pos=tip, size=(HAND_SIZE, HAND_SIZE), comps=[image(HAND, raycast=False)], **kw)


def bubble(name, words, pos, width=760, lines=2):
    """A speech bubble from the guide: the knight's face on the left, the words on the right."""
    h = 70 + 46 * lines
    return ui(name, pos=pos, size=(width, h), comps=[image(NOVICE + "bubble", raycast=False)], children=[
        ui("Face", pos=(-width / 2 + 20, 0), size=(130, 130), pivot=(0, 0.5),
           comps=[image(GUIDE_FACE, raycast=False)]),
        ui("Words", pos=(75, 0), size=(width - 210, h - 30),
           comps=[text(words, 34, INK, align=MIDDLE_LEFT)]),
    ])


def overlay(name, controller, mask_children, darkness=0.72):
    """The overlay root takes presses over the whole screen; its "Mask" darkens all but the hole
    and swallows every press outside it."""
    return node(name, [stretch(), image(color=[0, 0, 0, 0]), component(controller)], [
        node("Mask", [stretch(), component("MaskBg", color=MASK_SHADE + [darkness])], mask_children),
    ])


def step(name, children):
    return node(name, [stretch()], children, active=False)


# ---------------------------------------------------------------- the three overlays

def lobby_overlay():
    button = control_rect(front.lobby_panel(), "ChangeArrayBtn")
    bx, by = centre(button)
    return overlay("UILobby_Nov", "UILobby_Nov", [
        target("Target", grow(button)),
        bubble("Bubble", "欢迎来到暮色小镇！先去招募角色，组一支小队陪你闯关吧。", (bx - 60, by + 250)),
        hand("Shou", (bx + 90, by - 25)),
    ])


def draw_panel_overlay():
    panel = collection.draw_panel()
    role_list = control_rect(panel, "ImgHasBangShouBg")
    detail = control_rect(panel, "ImgHeroBgYesAndNo")
    ten = control_rect(panel, "ImgHeroBgYesAndNo/Ten")
    squad = control_rect(panel, "List")
    slot = control_rect(panel, "List/Slot1")
    first, second = role_list_card(0), role_list_card(1)

    # Step 3: the first two cards and the first slot share one hole. Its pivot is its bottom
    # edge, set so that the slot's centre is at local y 80, where the hand's slide ends.
    drag = grow(union(first, second, slot))
    drag = (drag[0], slot[1] + (slot[3] - slot[1]) / 2 - 80, drag[2], drag[3])
    drag_bottom_mid = ((drag[0] + drag[2]) / 2, drag[1])
    hand_x = (max(second[0], slot[0]) + min(second[2], slot[2])) / 2  # over both card and slot
    drag_hand = hand("Shou", (hand_x - drag_bottom_mid[0], centre(second)[1] - drag[1]), anchor=(0.5, 0))

    below = (380, -455)  # under the detail view, over the (darkened) squad row
    return overlay("UIChouKa_Nov", "UIChouKa_Nov", [
        step("Step_1", [
            target("Target_1", grow(role_list, 0)),
            target("Target_2", grow(detail, 0)),
            bubble("Bubble", "这里是全部角色，已拥有的排在前面；选中的角色在右边查看属性与碎片。点击亮处继续。",
                   below, width=1040),
            hand("Shou", centre(first)),
        ]),
        step("Step_2", [
            target("Target_3", grow(ten)),
            bubble("Bubble", "每天有两次免费十连抽。点击这里，招募你的第一批角色！", below, width=1040, lines=1),
            hand("Shou", (ten[2] - 50, ten[1] + 20)),
        ]),
        step("Step_3", [
            target("Target_4", drag, pivot=(0.5, 0), children=[drag_hand]),
            bubble("Bubble", "按住一个角色，把它拖进下面的格子里，它就会跟你一起出战。", (280, -60), width=800),
        ]),
        step("Step_4", [
            target("Target_5", grow(squad)),
            bubble("Bubble", "小队组好了！出战时队员会跟着你一起战斗。点击亮处完成引导。",
                   (centre(squad)[0] + 80, squad[3] + 170), width=800),
        ]),
    ])


def ten_draw_overlay():
    ok = control_rect(collection.ten_panel(), "OkBtn")
    ox, oy = centre(ok)
    return overlay("TenUI_Nov", "TenUI_Nov", [
        target("Target_5", grow(ok)),
        bubble("Bubble", "恭喜获得新角色！点击“确定”回到招募界面。", (ox + 620, oy + 10), width=760, lines=1),
        hand("Shou", (ok[2] - 50, oy + 8)),
    ], darkness=0.45)  # the new roles stay in sight


def guidance():
    return node("NoviceGuidance", [component("NoviceGuidance", Panels=[
        "Ui/Novice/UILobby_Nov", "Ui/Novice/UIChouKa_Nov", "Ui/Novice/TenUI_Nov"])], layer="Default")


# ---------------------------------------------------------------- the level's end-point pointer

def level_pointer():
    """The level canvas's pointer toward the map's end point, drawn over the HUD; UIGuidManager
    shows it at the screen's edge while the end point is off screen. The arrow's picture points
    down when not turned. It takes no touches: a tap on it reaches the control or the map below
    (and walks the hero toward the end)."""
    return node("UIGuidManager", [stretch(), component("UIGuidManager", checkTime=1)], [
        ui("Arrow", size=(110, 110), active=False, comps=[image(NOVICE + "pointer", raycast=False)], children=[
            ui("ZhongDian", pos=(0, 6), size=(90, 44), comps=[text("终点", 30, "#3a2a1a")]),
        ]),
    ])


# ---------------------------------------------------------------- pictures

def bubble_svg():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120" viewBox="0 0 240 120">'
            '<rect x="4" y="4" width="232" height="112" rx="26" fill="#fff3d6" stroke="#2a1a2e" '
            'stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="12" y="12" width="216" height="96" rx="20" fill="none" stroke="#ffd36b" '
            'stroke-width="3" stroke-linejoin="round"/></svg>\n')


def pointer_svg():
    # A round badge with its point downwards; the label sits on the badge.
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="110" height="110" viewBox="0 0 110 110">'
            '<path d="M55,108 L34,78 A38,38 0 1 1 76,78 Z" fill="#ffd36b" stroke="#2a1a2e" '
            'stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="55" cy="48" r="30" fill="#fff3d6" stroke="#e89a3a" stroke-width="3"/></svg>\n')


def write_picture(resource, svg):
    path = os.path.join(ROOT, "assets", "resources", resource + ".svg")
    if uikit.CHECK:
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != svg:
            uikit.STALE.append(os.path.relpath(path, ROOT))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg)


def write_all():
    write_picture(NOVICE + "bubble", bubble_svg())
    write_picture(NOVICE + "pointer", pointer_svg())
    write_template("Ui/Novice/NoviceGuidance", guidance())
    write_template("Ui/Novice/UILobby_Nov", lobby_overlay())
    write_template("Ui/Novice/UIChouKa_Nov", draw_panel_overlay())
    write_template("Ui/Novice/TenUI_Nov", ten_draw_overlay())
