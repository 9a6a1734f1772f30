# SPDX-License-Identifier: MIT
"""Writes the five hero templates "Role/Player/10001".."10005", their figures "Spine/Hero/<id>"
and the effect templates of the role manager ("Effect/Die", "Effect/Hit1", "Effect/Hit2",
"Effect/AddHp", "Effect/LevelUp"), with the fighting parts and pop-ups of hero_combat.py.

    python3 tools/level/gen_heroes.py           # write
    python3 tools/level/gen_heroes.py --check   # exit 1 when a written file is out of date

Standard library only; every run writes the same bytes. The figures are put together from the
parts in Sprite/Hero/<id>/ with the pivots, rig points and drawing order of docs/art.md.
`role_manage_fields()` gives the fields of the level scene's "RoleManage" object.
"""

import os
import sys

import hero_combat

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "assets", "resources")
sys.path.insert(0, os.path.join(ROOT, "tools", "common"))

from assets import json_text, node_head, write_or_check  # noqa: E402
HEROES = (10001, 10002, 10003, 10004, 10005)
PX = 100.0  # pixels per world unit

# Sorting: ground -20, map decor -10, shadows -5, figures and map objects 0, lamps 20.
FIGURE_ORDER = 10
HELD_ORDER = 11
EFFECT_LAYER = 5

# Parts of docs/art.md: size, pivot in the picture (pixels, y down), rig point (pixels from the
# feet, y down) and the parent part.
PARTS = {
    "back": ((80, 80), (40, 30), (0, -50.4), "body"),
    "hair": ((72, 84), (36, 50), (0, -66), "body"),
    "leg_l": ((14, 28), (7, 3), (-4.5, -22.8), "root"),
    "leg_r": ((14, 28), (7, 3), (4.5, -22.8), "root"),
    "body": ((40, 50), (20, 4), (0, -50.4), "root"),
    "arm_l": ((12, 30), (6, 5), (-12.6, -45.6), "body"),
    "head": ((72, 84), (36, 50), (0, -66), "body"),
    "arm_r": ((12, 30), (6, 5), (12.6, -45.6), "body"),
    "hand": ((10, 10), (5, 5), (12.6, -26.6), "arm_r"),
}
DRAW_ORDER = ("back", "hair", "leg_l", "leg_r", "body", "arm_l", "head", "arm_r", "hand")
PICTURE = {"leg_l": "leg", "leg_r": "leg", "arm_l": "arm", "arm_r": "arm"}
HAND_POINT = (12.6 / PX, 26.6 / PX)  # the right hand, in units from the feet


def r4(v):
    return round(v, 4)


def rigged_parts(folder, parts):
    """The parts of a figure whose pictures are in folder, placed by the part table parts, and
    their drawing order."""
    have = set(os.path.splitext(f)[0] for f in os.listdir(os.path.join(RES, folder)))
    rig = {"root": (0.0, 0.0)}
    out = [{"name": "root"}]
    for name in ("body", "back", "hair", "leg_l", "leg_r", "arm_l", "head", "arm_r", "hand"):
        (w, h), (px, py), (rx, ry), parent = parts[name]
        picture = PICTURE.get(name, name)
        if picture not in have:
            continue
        rig[name] = (rx, ry)
        prx, pry = rig[parent]
        out.append({
            "name": name, "parent": parent, "sprite": "%s/%s" % (folder, picture),
            "position": [r4((rx - prx) / PX), r4(-(ry - pry) / PX)],
            "pivot": [r4(px / w), r4(1 - py / h)],
        })
    return out, [n for n in DRAW_ORDER if n in rig]


def hero_parts(hero):
    return rigged_parts("Sprite/Hero/%d" % hero, PARTS)


def keys(*pairs):
    return [list(p) for p in pairs]


def hero_clips(hero, names):
    has = set(names)
    clips = {}

    def put(clip, part, channel, value):
        if part in has:
            clips[clip]["parts"].setdefault(part, {})[channel] = value

    clips["stand"] = {"duration": 1.2, "parts": {}}
    put("stand", "body", "position", keys((0, 0, 0), (0.6, 0, -0.012), (1.2, 0, 0)))
    put("stand", "head", "rotation", keys((0, 0), (0.6, 2), (1.2, 0)))
    put("stand", "arm_l", "rotation", keys((0, 0), (0.6, -3), (1.2, 0)))
    put("stand", "arm_r", "rotation", keys((0, 0), (0.6, 3), (1.2, 0)))

    clips["walk"] = {"duration": 0.5, "parts": {}}
    put("walk", "leg_l", "rotation", keys((0, 24), (0.25, -24), (0.5, 24)))
    put("walk", "leg_r", "rotation", keys((0, -24), (0.25, 24), (0.5, -24)))
    put("walk", "arm_l", "rotation", keys((0, -20), (0.25, 20), (0.5, -20)))
    put("walk", "arm_r", "rotation", keys((0, 20), (0.25, -20), (0.5, 20)))
    put("walk", "body", "position", keys((0, 0, 0), (0.125, 0, 0.025), (0.25, 0, 0), (0.375, 0, 0.025),
                                         (0.5, 0, 0)))
    put("walk", "back", "rotation", keys((0, 0), (0.25, -6), (0.5, 0)))

    clips["attack"] = {"duration": 0.4, "parts": {}}
    put("attack", "arm_r", "rotation", keys((0, 0), (0.12, 150), (0.26, -40), (0.4, 0)))
    put("attack", "arm_l", "rotation", keys((0, 0), (0.12, -30), (0.4, 0)))
    put("attack", "body", "rotation", keys((0, 0), (0.12, 6), (0.26, -8), (0.4, 0)))
    put("attack", "head", "rotation", keys((0, 0), (0.26, -5), (0.4, 0)))

    red = "#ff7a7a"
    clips["hit"] = {"duration": 0.3, "parts": {}}
    put("hit", "body", "rotation", keys((0, 0), (0.08, -10), (0.2, 4), (0.3, 0)))
    put("hit", "head", "rotation", keys((0, 0), (0.08, -12), (0.3, 0)))
    for part in ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r"):
        put("hit", part, "color", keys((0, "#ffffff"), (0.06, red), (0.3, "#ffffff")))

    # The fall; hero 10004's clip carries the name "dle".
    death = "dle" if hero == 10004 else "die"
    clips[death] = {"duration": 0.8, "parts": {}}
    put(death, "root", "rotation", keys((0, 0), (0.45, 90), (0.8, 90)))
    put(death, "root", "position", keys((0, 0, 0), (0.45, 0.25, 0.05), (0.8, 0.25, 0.05)))
    for part in ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r", "hair", "back"):
        put(death, part, "alpha", keys((0, 1), (0.45, 1), (0.8, 0.65)))
    return clips


def skeleton(hero):
    parts, order = hero_parts(hero)
    clips = hero_clips(hero, [p["name"] for p in parts])
    return {"version": 1, "skeleton": True, "parts": parts, "animations": clips, "drawOrder": order}


# --- object nodes ---------------------------------------------------------------------------------

def node(name, components=(), children=(), pos=None, rot=None, scale=None, active=True, layer=None,
         tag=None):
    n = node_head(name, tag, layer, active)
    t = {}
    if pos is not None:
        t["position"] = [r4(pos[0]), r4(pos[1]), 0]
    if rot is not None:
        t["rotation"] = [0, 0, rot]
    if scale is not None:
        t["scale"] = [scale[0], scale[1], 1]
    if t:
        n["transform"] = t
    n["components"] = list(components)
    n["children"] = list(children)
    return n


def comp(kind, **fields):
    return {"type": kind, "fields": fields}


def sprite(name, layer=0, order=0, color=None, size=None, pivot=None, light=False):
    f = {"sprite": name, "sortingLayer": layer, "sortingOrder": order}
    if color:
        f["color"] = color
    if size:
        f["size"] = list(size)
    if pivot:
        f["pivot"] = list(pivot)
    if light:
        f["isLight"] = True
    return comp("SpriteRenderer", **f)


def particles(color, end_color, burst=10, speed=1.5, life=0.6, size=0.12, looping=False, rate=0,
              layer=EFFECT_LAYER, order=1, spread=360, gravity=0.0, sprite_name=None):
    f = {"sortingLayer": layer, "sortingOrder": order, "duration": life, "looping": looping,
         "playOnAwake": True, "startLifetime": life, "startSpeed": speed, "startSize": size,
         "endSize": size * 0.3, "startColor": color, "endColor": end_color, "rateOverTime": rate,
         "burstCount": burst, "maxParticles": 60, "spreadAngle": spread, "shapeRadius": 0.15,
         "gravityModifier": gravity}
    if sprite_name:
        f["sprite"] = sprite_name
    return comp("ParticleSystem", **f)


def held(hero):
    """Children of the two weapon holders."""
    melee, ranged = [], []
    # Melee pictures are 64x100 with the grip at (32, 80); guns 100x48, grip at (28, 30).
    melee_offset = (0, (80 - 50) / PX)
    if hero == 10003:
        melee.append(node("115", [sprite("Sprite/WuQi/115H", order=HELD_ORDER)], pos=melee_offset, rot=-25))
    if hero == 10002:
        melee.append(node("Shan", [], children=[
            node("10002AttackEffect", [sprite("Sprite/Effect/hit2", EFFECT_LAYER, 0, size=(1.4, 1.4)),
                                       particles("#ffd6e6", "#ff7aa800", burst=12, speed=2.5)],
                 pos=(0.5, 0.1), active=False)]))
    if hero == 10005:
        melee.append(node("289", [sprite("Sprite/WuQi/289H", order=HELD_ORDER)], pos=melee_offset, rot=-20))
        gun_offset = ((50 - 28) / PX, (30 - 24) / PX)
        muzzle = ((46.6 - 50) / PX + 0.12, (24 - 25.2) / PX)
        ranged.append(node("209", [sprite("Sprite/WuQi/209H", order=HELD_ORDER)], pos=gun_offset, children=[
            node("10005AttackEffect", [sprite("Sprite/Common/muzzle_flash", EFFECT_LAYER, 0),
                                       particles("#fff2a0", "#ff8a3000", burst=8, speed=3, life=0.25,
                                                 size=0.08, spread=50)],
                 pos=muzzle, active=False)]))
    return melee, ranged


def hand_point(hero):
    melee, ranged = held(hero)
    children = [
        node("ZombieAttackArea"),
        node("HumanWeaponPoint", children=melee),
        # The gun hero starts in melee mode: its gun holder is hidden.
        node("HumanYuanChengWeaponPoint", children=ranged, active=hero != 10005),
    ]
    if hero in (10001, 10003):
        if hero == 10001:
            lamp = node("EffectDeng", [sprite("Sprite/Effect/lantern_light", EFFECT_LAYER, 0, size=(1.6, 1.6),
                                                 light=True)],
                        active=False)
        else:
            lamp = node("EffectDeng", [particles("#f4f0e8", "#c9d1dc00", burst=0, rate=14, speed=0.6,
                                                 life=0.5, size=0.14, looping=True, spread=60,
                                                 layer=-5, order=0)],
                        pos=(-0.2, -0.2), active=False)
        children.append(lamp)
        children.append(node("AttackEffect", [sprite("Sprite/Effect/hit1", EFFECT_LAYER, 0, size=(1.2, 1.2))],
                             pos=(0.45, 0.1), active=False))
    return node("HandPoint", children=children, pos=HAND_POINT)


def hero_template(hero):
    root_children = [
        node("YingZi", [sprite("Sprite/Common/shadow", -5, 0)], pos=(0, 0.02)),
        node("Body", [comp("SkeletonAnimation", skeletonDataAsset="Spine/Hero/%d" % hero,
                           animationName="stand", loop=True, sortingOrder=FIGURE_ORDER)],
             children=[hand_point(hero)]),
        # The bar's left end sits on HPBox, so it shrinks towards that end as health goes.
        node("HPBox", [sprite("Sprite/Common/hp_bar", EFFECT_LAYER, 1, color="#4dd959", size=(1, 1),
                              pivot=(0, 0.5))],
             pos=(-0.35, 1.2), scale=(0.7, 0.1), children=[
                 node("Back", [sprite("Sprite/Common/hp_bar_bg", EFFECT_LAYER, 0, size=(1.04, 1.3))],
                      pos=(0.5, 0))]),
        # The sight circle; its radius is set when the hero starts. Not tagged "Player": places
        # that count the hero's colliders count only the two on the root.
        node("VisualField", [comp("CircleCollider2D", isTrigger=True, radius=7), comp("VisualField")],
             layer="Trigger"),
    ]
    if hero == 10004:
        root_children.append(node("DayEffectAddHpJiNeng", [
            sprite("Sprite/Effect/heal", EFFECT_LAYER, 0, size=(1.6, 1.6)),
            particles("#9cf5a0", "#3fd06a00", burst=16, speed=1.2, life=0.9, gravity=-0.05)],
            pos=(0, 0.5), active=False))
        root_children.append(node("NightEffectAddHpJiNeng", [
            sprite("Sprite/Effect/heal", EFFECT_LAYER, 0, color="#a8c8ff", size=(1.6, 1.6)),
            particles("#b8d4ff", "#5a7fe000", burst=16, speed=1.2, life=0.9, gravity=-0.05)],
            pos=(0, 0.5), active=False))
    components = [
        # heavy beside the band: pressing survivors give way to the hero, not it to them
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=0, freezeRotation=True, mass=8),
        # The two "Player" colliders: the feet (solid, walls hold) and the body (a trigger).
        comp("CapsuleCollider2D", size=[0.56, 0.34], direction="Horizontal", offset=[0, 0.14]),
        comp("BoxCollider2D", size=[0.56, 1.0], offset=[0, 0.5], isTrigger=True),
        comp("NavAgent", maxSpeed=0, stoppingDistance=1.5),
        comp("PlayerCtr"),
    ]
    return node("Player%d" % hero, components, root_children, layer="Player", tag="Player")


# --- effects --------------------------------------------------------------------------------------

EFFECTS = {
    "Effect/Die": ("Die", "Sprite/Effect/die", ("#6a5a6e", "#2a1a2e00"), 1.4),
    "Effect/Hit1": ("Hit1", "Sprite/Effect/hit1", ("#ff5a4a", "#8a101000"), 1.0),
    "Effect/Hit2": ("Hit2", "Sprite/Effect/hit2", ("#9ef06a", "#3a8a1000"), 1.0),
    "Effect/AddHp": ("AddHp", "Sprite/Effect/heal", ("#9cf5a0", "#3fd06a00"), 1.3),
    "Effect/LevelUp": ("LevelUp", "Sprite/Effect/levelup", ("#ffe680", "#ffb02000"), 1.3),
}


def effect_template(name, picture, colors, size):
    return node(name, [sprite(picture, EFFECT_LAYER, 2, size=(size, size))], children=[
        node("Particles", [particles(colors[0], colors[1], burst=12, speed=1.8, life=0.6, order=3,
                                     gravity=-0.05 if "heal" in picture or "levelup" in picture else 0.05)])])


def role_manage_fields():
    """Fields of the level scene's "RoleManage" object (component type "RoleManage")."""
    weapons = sorted(int(os.path.splitext(f)[0]) for f in os.listdir(os.path.join(RES, "Sprite", "WuQi"))
                     if f.endswith(".svg") and not f[:-4].endswith("H"))
    items = sorted(int(os.path.splitext(f)[0]) for f in os.listdir(os.path.join(RES, "Sprite", "DaoJu"))
                   if f.endswith(".svg"))
    levels = sorted(int(f[5:-4]) for f in os.listdir(os.path.join(RES, "Sprite", "Level"))
                    if f.startswith("level") and f.endswith(".svg"))
    return {
        "SceneList": ["Map/Map%d" % i for i in range(17)],
        "PicCommon": ["Sprite/Level/level%d" % i for i in levels],
        "WeaponDaoJuSpriteList": ["Sprite/DaoJu/%d" % i for i in items] + ["Sprite/WuQi/%d" % i for i in weapons],
        "WeaPonSpriteList": ["Sprite/WuQi/%d" % i for i in weapons],
        "bl_Die": "Effect/Die",
        "EffectHit1": "Effect/Hit1",
        "EffcetHit2": "Effect/Hit2",
        "mAddHpEffect": "Effect/AddHp",
        "AddLv": "Effect/LevelUp",
    }


def outputs():
    files = {}
    for hero in HEROES:
        files["Spine/Hero/%d" % hero] = skeleton(hero)
        files["Role/Player/%d" % hero] = {"version": 1, "root": hero_combat.furnish(hero, hero_template(hero))}
    for resource, (name, picture, colors, size) in EFFECTS.items():
        files[resource] = {"version": 1, "root": effect_template(name, picture, colors, size)}
    files.update(hero_combat.templates())
    return {k: json_text(v) for k, v in files.items()}


def main(argv):
    return write_or_check(outputs(), RES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
