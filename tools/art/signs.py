"""The tutorial map's signs: lessons painted on the road, each a dark panel with a round badge
(one character naming the lesson) and two lines of text. PNGs, since SDL2_image's SVG loader
draws no text; the map generator (tools/maps/lesson.py) lays them by name at SIGN_UNITS.
"""

from textpng import FONT, _run

DIR = "Sprite/Sign"
SIGN_UNITS = (6, 1.5)  # the size a sign is drawn at in the world, units
PX = 100  # pixels per unit of the picture

# name: (badge, badge colour, first line, second line)
SIGNS = {
    "walk": ("走", "#4fa7e0", "拖动摇杆、WASD 或方向键行走", "点击地图，英雄会自己走过去"),
    "money": ("钱", "#f2c14e", "路上的金钱要捡起来", "过关后可用来「强化」英雄"),
    "recruit": ("招", "#5fd36b", "前面有等待救援的幸存者", "走近他，他就会加入队伍"),
    "gather": ("集", "#8a5ab8", "按住「按住集合」按钮", "队友会聚到你的身边"),
    "weapon": ("枪", "#e07a3a", "队友走过武器会自动捡起", "点「切换武器」改用远程射击"),
    "ammo": ("弹", "#d9c84a", "射击会消耗弹药", "弹药全队共用，记得补充"),
    "food": ("食", "#f08a4b", "每过12秒，每人吃掉1份食物", "食物吃光就会挨饿掉血"),
    "fight": ("战", "#d9453b", "前方有丧尸！", "停下不动，英雄和队友会自动攻击"),
    "end": ("终", "#ffd36b", "终点就在前方", "走进终点，完成教学"),
}


def sign(badge, colour, first, second):
    w, h = int(SIGN_UNITS[0] * PX), int(SIGN_UNITS[1] * PX)
    r = h // 2 - 18
    cx, cy = 18 + r, h // 2
    tx = cx + r + 22
    draw = ["-size", "%dx%d" % (w, h), "xc:none",
            "-fill", "#16222ee0", "-stroke", "#fff3d6", "-strokewidth", "6",
            "-draw", "roundrectangle 5,5 %d,%d 26,26" % (w - 6, h - 6),
            "-fill", colour, "-stroke", "#2a1a2e", "-strokewidth", "5",
            "-draw", "circle %d,%d %d,%d" % (cx, cy, cx + r, cy),
            "-stroke", "none", "-font", FONT,
            "-fill", "#2a1a2e", "-pointsize", str(int(r * 1.25)), "-gravity", "northwest",
            "-annotate", "+%d+%d" % (cx - int(r * 0.62), cy - int(r * 0.78)), badge]
    size = min(52, int((w - tx - 30) / max(len(first), len(second), 1)))
    for k, text in enumerate((first, second)):
        y = 22 + k * (h - 44) // 2 + ((h - 44) // 2 - size) // 2
        draw += ["-fill", "#fff3d6" if k == 0 else "#ffd36b", "-pointsize", str(size),
                 "-annotate", "+%d+%d" % (tx, y), text]
    return _run(draw), w, h


def write(out):
    for name in sorted(SIGNS):
        data, w, h = sign(*SIGNS[name])
        out.png(DIR, "sign_" + name, data, w, h)
