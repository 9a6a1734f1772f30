#!/usr/bin/env python3
"""Writes every picture of Dusktown under assets/resources/ and the manifest docs/art.md.

    python3 tools/art/gen_art.py            # write what changed
    python3 tools/art/gen_art.py --check    # exit 1 when a picture is missing or out of date

Standard library only; the same input gives the same bytes. SVG pictures keep to what
SDL2_image's SVG loader draws; the few pictures with Chinese lettering are PNGs made with
ImageMagick (skipped with a warning where it is not installed, keeping the PNGs on disk).
"""

import argparse
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep tools/art free of __pycache__
sys.path.insert(0, HERE)

import cast  # noqa: E402
import figures  # noqa: E402
import front_art  # noqa: E402
import furnish_art  # noqa: E402
import hero_arms  # noqa: E402
import items  # noqa: E402
import level_marks  # noqa: E402
import maps  # noqa: E402
import scenes  # noqa: E402
import textpng  # noqa: E402
import ui  # noqa: E402
import weapons  # noqa: E402
import world  # noqa: E402
import manifest  # noqa: E402
from svg import Svg, group, tr, num  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLES = os.path.join(REPO, "assets", "tables")

UIP = "UITexture/UiPanel"
COMMON = "UITexture/Common"

LOADING_TIPS = ("夜晚的丧尸更加凶猛", "记得收集食物", "招募幸存者组成小队", "弹药由全队共享")


class Writer:
    """Writes files below the resource root when their bytes changed and keeps the manifest."""

    def __init__(self, root, check=False):
        self.root = root
        self.check = check
        self.stale = []
        self.written = 0
        self.entries = []  # (folder, name, width, height)

    def _put(self, rel, data):
        full = os.path.join(self.root, rel)
        old = None
        if os.path.exists(full):
            with open(full, "rb") as f:
                old = f.read()
        if old == data:
            return
        if self.check:
            self.stale.append(rel)
            return
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        self.written += 1

    def svg(self, folder, name, picture):
        self._put("%s/%s.svg" % (folder, name), picture.text().encode("utf-8"))
        self.entries.append((folder, name, picture.width, picture.height))

    def png(self, folder, name, data, w, h):
        rel = "%s/%s.png" % (folder, name)
        if data is False:
            if not os.path.exists(os.path.join(self.root, rel)):
                print("warning: ImageMagick or the font is missing; %s not made" % rel, file=sys.stderr)
                if self.check:
                    self.stale.append(rel)
        else:
            self._put(rel, data)
        self.entries.append((folder, name, w, h))


def read_rows(table):
    """Rows of a configuration table as dicts keyed by its header."""
    with open(os.path.join(TABLES, table), encoding="utf-8-sig", newline="") as f:
        return [row for row in csv.DictReader(f) if any(v.strip() for v in row.values() if v)]


def read_ids(table):
    """Ids in the first column of a configuration table, in table order."""
    rows = read_rows(table)
    key = next(iter(rows[0])) if rows else None
    return [int(r[key]) for r in rows]


def need(looks, ids, what):
    missing = [i for i in ids if i not in looks]
    if missing:
        sys.exit("no look for %s %s: add them to tools/art/cast.py" % (what, missing))


# ---------------------------------------------------------------- groups of pictures

def portraits(out, hero_ids, role_ids):
    for rid in role_ids:
        look = cast.ROLES[rid]
        out.svg(UIP + "/RoleImg", str(rid), figures.bust(look, 140))
        out.svg(UIP + "/RoleImgShow", str(rid), figures.full(look, 300, 400))
    for hid in hero_ids:
        look = cast.HEROES[hid]
        out.svg(UIP + "/HeroImg", str(hid), figures.bust(look, 140, badge=True))
        out.svg(UIP + "/HeroFullImg", str(hid), figures.full(look, 360, 480))


def quality_pieces(out):
    for q in (1, 2, 3, 4):
        out.svg(UIP + "/RoleQuality", str(q), ui.quality_frame(q))
        out.svg(UIP + "/TenUi/Light", str(q), ui.light(q))
        out.svg(UIP + "/TenUi/Star", str(q), ui.stars(q))
        out.svg(UIP + "/TenUi/Tag", str(q), ui.tag(q))
        out.svg(UIP + "/TenUi/Debris", str(q), ui.debris_frame(q))
        out.svg(UIP + "/TenUi/DebrisImg", str(q), ui.debris_img(q))


def panel_pictures(out):
    for n in (1, 2, 3, 4):
        out.svg(UIP + "/UIGameType/Image", str(n), scenes.checkpoint(n))
        out.svg(UIP + "/UISceneLoading/Image", str(n), scenes.loading(n))
        out.png(UIP + "/UISceneLoading/TextImg", str(n), textpng.caption(LOADING_TIPS[n - 1], 720, 72, 44), 720, 72)
    out.svg(UIP + "/UIGameSuspend", "Audio_Open", ui.audio(True))
    out.svg(UIP + "/UIGameSuspend", "Audio_Close", ui.audio(False))
    out.svg(UIP + "/UIChangeHero", "suoImage", ui.lock(64))
    texts = (
        (UIP + "/ChouKa", "Ten_true", "免费十连抽", False, "#f08a4b", "#98522a"),
        (UIP + "/ChouKa", "Ten_false", "看视频十连抽", True, "#8a5ab8", "#52346e"),
        (UIP + "/TenUI", "tbn-Agint_true", "看视频再来十次", True, "#8a5ab8", "#52346e"),
        (UIP + "/TenUI", "tbn-Agint_false", "免费再来十次", False, "#f08a4b", "#98522a"),
    )
    for folder, name, text, video, c, dark in texts:
        out.png(folder, name, textpng.button(text, 260, 84, 30, c, dark, video=video), 260, 84)
    for name, text in (("TextNotHave", "尚未获得该角色"), ("TextHave", "集齐50个碎片即可获得")):
        out.png(UIP + "/ChouKa", name, textpng.caption(text, 360, 48, 28), 360, 48)
    out.png(COMMON, "title_logo", textpng.caption("暮色小镇", 560, 160, 120, fill="#ffd36b"), 560, 160)


def common_kit(out):
    for kind in ("dark", "light", "night", "dim"):
        out.svg(COMMON, "panel_" + kind, ui.panel(kind))
    for colour in ("orange", "green", "blue", "red", "purple", "grey", "yellow"):
        out.svg(COMMON, "btn_" + colour, ui.button(colour))
    for colour in ("orange", "purple", "green"):
        out.svg(COMMON, "btn_round_" + colour, ui.round_button(colour))
    pieces = {
        "btn_close": ui.close_button(), "btn_back": ui.back_button(), "btn_pause": ui.pause_button(),
        "btn_plus": ui.plus_button(), "btn_minus": ui.minus_button(),
        "btn_left": ui.icon_arrow("left"), "btn_right": ui.icon_arrow("right"),
        "card_frame": ui.card_frame(), "slot_empty": ui.slot(),
        "tab_on": ui.tab(True), "tab_off": ui.tab(False),
        "bar_bg": ui.bar("bg"), "bar_fill": ui.bar("fill"), "input_bg": ui.input_bg(),
        "icon_melee": ui.icon_melee(), "icon_ranged": ui.icon_ranged(),
        "icon_food": ui.icon_item(6), "icon_ammo": ui.icon_item(13), "icon_money": ui.icon_coin(),
        "icon_hp": ui.icon_hp(), "icon_people": ui.icon_people(),
        "icon_zombie_hp": ui.icon_zombie_hp(), "icon_zombie_attack": ui.icon_zombie_attack(),
        "icon_gather": ui.icon_gather(), "icon_video": ui.icon_video(), "icon_lock": ui.icon_lock(),
        "icon_check": ui.icon_check(), "icon_notice": ui.icon_notice(), "icon_gift": ui.icon_gift(),
        "icon_sun": ui.icon_sun(), "icon_moon": ui.icon_moon(),
        "dial_face": ui.dial_face(), "dial_day": ui.dial_day(), "dial_hand": ui.dial_hand(),
        "lamp_glow": ui.lamp_glow(), "joystick_base": ui.joystick_base(), "joystick_thumb": ui.joystick_thumb(),
        "exit_arrow": ui.exit_arrow(), "guide_hand": ui.guide_hand(), "guide_ring": ui.guide_ring(),
        "bg_login": scenes.background("login"), "bg_lobby": scenes.background("lobby"),
        "bg_level_end": scenes.background("level_end"),
    }
    for name in sorted(pieces):
        out.svg(COMMON, name, pieces[name])


def weapon_icon(weapon_id, size=96):
    """The weapon as it lies on the ground: its picture on the weapons' token."""
    svg = Svg(size, size, (0, 0, 64, 64))
    svg.add(items.token(items.WEAPON))
    svg.add(group(weapon_art(weapon_id, 64), transform="translate(32 30) scale(0.8) translate(-32 -32)"))
    return svg


def weapon_art(weapon_id, size):
    """The weapon's picture filling a square of the given size (melee tilted 45 degrees, guns -15)."""
    art, (x0, y0, x1, y1), muzzle = weapons.draw(weapon_id)
    rot = 45 if muzzle is None else -15
    import math
    a = math.radians(rot)
    corners = [(x, y) for x in (x0, x1) for y in (y0, y1)]
    rx = [x * math.cos(a) - y * math.sin(a) for x, y in corners]
    ry = [x * math.sin(a) + y * math.cos(a) for x, y in corners]
    span = max(max(rx) - min(rx), max(ry) - min(ry))
    s = (size - 12) / span
    cx, cy = (max(rx) + min(rx)) / 2, (max(ry) + min(ry)) / 2
    return [group(art, transform="translate(%s %s) scale(%s) rotate(%s)" % (
        num(size / 2 - cx * s), num(size / 2 - cy * s), num(s), num(rot)))]


HELD_MELEE = (64, 100, 32, 80)  # width, height, grip x, grip y
HELD_GUN = (100, 48, 28, 30)


def weapon_held(weapon_id):
    art, _bbox, muzzle = weapons.draw(weapon_id)
    w, h, gx, gy = HELD_MELEE if muzzle is None else HELD_GUN
    svg = Svg(w, h)
    svg.add(group(art, transform=tr(gx, gy, s=figures.K)))
    return svg, muzzle


def weapon_pictures(out, weapon_ids):
    muzzles = {}
    for wid in weapon_ids:
        out.svg("Sprite/WuQi", str(wid), weapon_icon(wid))
        held, muzzle = weapon_held(wid)
        out.svg("Sprite/WuQi", "%dH" % wid, held)
        if muzzle is not None:
            muzzles[wid] = (round(HELD_GUN[2] + muzzle * figures.K, 1), round(HELD_GUN[3] - 8 * figures.K, 1))
    return muzzles


def item_pictures(out, item_rows):
    for row in item_rows:
        out.svg("Sprite/DaoJu", row["BianHao"], items.picture(int(row["BianHao"]), int(row["HuiFuType"])))


def figure_parts(out, folder, look):
    for name in figures.part_names(look):
        out.svg(folder, name, figures.part(look, name))
    out.svg(folder, "figure", figures.figure(look))


def in_level(out, hero_ids, role_ids, zombie_ids):
    for hid in hero_ids:
        figure_parts(out, "Sprite/Hero/%d" % hid, cast.HEROES[hid])
    for rid in role_ids:
        figure_parts(out, "Sprite/Role/%d" % rid, cast.ROLES[rid])
    for zid in zombie_ids:
        look = cast.ZOMBIES[zid]
        out.svg("Sprite/Zombie", str(zid), figures.figure(look))
        figure_parts(out, "Sprite/Zombie/%d" % zid, look)


def map_pieces(out):
    for kind in maps.TILES:
        out.svg("Sprite/Map", "ground_" + kind, maps.tile(kind))
    for colour in sorted(maps.ROOF_COLOURS):
        out.svg("Sprite/Map", "roof_" + colour, maps.roof(colour))
    for colour in ("grey", "blue", "brown"):
        out.svg("Sprite/Map", "roof_flat_" + colour, maps.flat_roof(colour))
    for kind in ("h", "v", "corner"):
        out.svg("Sprite/Map", "wall_" + kind, maps.wall(kind))
    for kind in ("wood", "shop", "metal"):
        out.svg("Sprite/Map", "door_" + kind, maps.door(kind))
    for colour in ("red", "blue", "yellow", "white", "wreck"):
        out.svg("Sprite/Map", "car_" + colour, maps.car(colour))
    for kind in ("h", "v"):
        out.svg("Sprite/Map", "fence_" + kind, maps.fence(kind))
    for kind in ("refresh", "spawn", "lot", "room"):
        out.svg("Sprite/Map", "marker_" + kind, maps.marker(kind))
    pieces = {
        "crate": maps.crate(), "barrel": maps.barrel(), "trash_bin": maps.trash_bin(), "dumpster": maps.dumpster(),
        "tree": maps.tree(), "tree_pine": maps.tree(kind="pine"), "bush": maps.bush(), "street_lamp": maps.street_lamp(),
        "bench": maps.bench(), "road_cone": maps.road_cone(), "sandbags": maps.sandbags(), "manhole": maps.manhole(),
        "end_point": maps.end_point(),
    }
    for name in sorted(pieces):
        out.svg("Sprite/Map", name, pieces[name])


def world_pieces(out, max_level):
    pieces = {
        "hp_bar": world.hp_bar(), "hp_bar_bg": world.hp_bar_bg(), "shadow": world.shadow(), "blood": world.blood(),
        "bullet": world.bullet(), "muzzle_flash": world.muzzle_flash(), "help": world.help_bubble(),
    }
    for name in sorted(pieces):
        out.svg("Sprite/Common", name, pieces[name])
    for level in range(1, max_level + 1):
        out.svg("Sprite/Level", "level%d" % level, world.level_badge(level))
    for kind in world.EFFECTS:
        out.svg("Sprite/Effect", kind, world.effect(kind))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(REPO, "assets", "resources"), help="resource root to write into")
    parser.add_argument("--docs", default=os.path.join(REPO, "docs", "art.md"), help="manifest to write")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when anything is out of date")
    args = parser.parse_args(argv)

    hero_ids = read_ids("HeroData.csv")
    role_rows = read_rows("RoleData.csv")
    role_ids = [int(r["ID"]) for r in role_rows]
    zombie_ids = read_ids("ZombieData.csv")
    weapon_ids = read_ids("WeaponData.csv")
    item_rows = read_rows("道具配置表.csv")
    item_ids = [int(r["BianHao"]) for r in item_rows]
    need(cast.HEROES, hero_ids, "heroes")
    need(cast.ROLES, role_ids, "roles")
    need(cast.ZOMBIES, zombie_ids, "zombies")
    need(weapons.MELEE, [w for w in weapon_ids if w not in weapons.RANGED], "weapons")
    need(items.ITEMS, item_ids, "items")
    # a survivor can pass its level cap in one jump of several levels, so badges go a little beyond it
    max_level = max(int(r["LvUp"]) for r in role_rows) + 8

    out = Writer(args.root, check=args.check)
    portraits(out, hero_ids, role_ids)
    quality_pieces(out)
    panel_pictures(out)
    common_kit(out)
    muzzles = weapon_pictures(out, weapon_ids)
    item_pictures(out, item_rows)
    in_level(out, hero_ids, role_ids, zombie_ids)
    map_pieces(out)
    world_pieces(out, max_level)
    level_marks.write(out)
    hero_arms.write(out)
    front_art.write(out, hero_ids)
    furnish_art.write(out)  # houses, rooms and the level end

    doc = manifest.render(out.entries, muzzles, figures, HELD_MELEE, HELD_GUN).encode("utf-8")
    old = open(args.docs, "rb").read() if os.path.exists(args.docs) else None
    if old != doc:
        if args.check:
            out.stale.append(os.path.relpath(args.docs, REPO))
        else:
            with open(args.docs, "wb") as f:
                f.write(doc)
            out.written += 1
    if args.check:
        for rel in out.stale:
            print("out of date: " + rel)
        return 1 if out.stale else 0
    print("%d pictures, %d files written" % (len(out.entries), out.written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
