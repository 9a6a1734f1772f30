# SPDX-License-Identifier: MIT
"""Writes the survivor and zombie templates and their figures:

- "Role/Npc/<id>" for every role of the role table and "Spine/Role/<id>" (its figure),
- "Role/Zombie/<id>" for every zombie of the zombie table, "Role/Zombie/5001-0".."5001-4" (the
  five looks of the common zombie that spawn boxes choose from) and "Spine/Zombie/<id>",
- "Role/Xue", the blood mark a killed zombie leaves.

    python3 tools/level/gen_roles.py           # write
    python3 tools/level/gen_roles.py --check   # exit 1 when a written file is out of date

Standard library only; every run writes the same bytes. Figures are put together from the parts
in Sprite/Role/<id>/ and Sprite/Zombie/<id>/ (docs/art.md gives pivots, rig points and drawing
order). A survivor's figure also carries the common zombie's clips ("js_*"), tinted a sickly
green, because a fallen survivor rises and walks on as a zombie in its own figure.
`hot_template_fields()` lists the templates for the resource cache, `role_manage_fields()` the
role manager's skeleton list.
"""

import csv
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "common"))

from assets import json_text, write_or_check  # noqa: E402
from gen_heroes import (EFFECT_LAYER, FIGURE_ORDER, PARTS, PX, RES, ROOT, comp, keys, node, r4,  # noqa: E402
                        rigged_parts, sprite)

TABLES = os.path.join(ROOT, "assets", "tables")
QUALITY_COLOURS = {1: "#7ed957", 2: "#4aa8ff", 3: "#c07bff", 4: "#ffc83a"}
RISEN_TINT = "#a6c98e"
COMMON_LOOKS = (  # the five common zombies: tint and size
    ("#ffffff", 1.0), ("#c6d6ff", 0.96), ("#e6f0b0", 1.04), ("#ffc8c0", 0.98), ("#d8c8ff", 1.07),
)

LIMBS = ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r", "hair", "back", "hand")


def read_rows(table):
    with open(os.path.join(TABLES, table), encoding="utf-8-sig", newline="") as f:
        return [r for r in csv.DictReader(f) if r.get("ID", "").strip().isdigit()]


def rig_for(look):
    """Part table with the bulky (5005) and vehicle (5007) bodies of docs/art.md."""
    parts = dict(PARTS)
    if look.get("bulky"):
        parts["body"] = ((56, 50), (28, 4), (0, -50.4), "root")
        parts["arm_l"] = ((12, 30), (6, 5), (-18.9, -45.6), "body")
        parts["arm_r"] = ((12, 30), (6, 5), (18.9, -45.6), "body")
        parts["hand"] = ((10, 10), (5, 5), (18.9, -26.6), "arm_r")
    if look.get("vehicle"):
        parts["body"] = ((96, 72), (48, 4), (0, -50.4), "root")
    return parts


def figure_parts(folder, look):
    rig_table = rig_for(look)
    parts, order = rigged_parts(folder, rig_table)
    return parts, order, rig_table["hand"][2]


# --- clips ----------------------------------------------------------------------------------------

class Clips:
    def __init__(self, names):
        self.has = set(names)
        self.clips = {}

    def clip(self, name, duration):
        self.clips[name] = {"duration": duration, "parts": {}}
        return name

    def put(self, clip, part, channel, value):
        if part in self.has:
            self.clips[clip]["parts"].setdefault(part, {})[channel] = value

    def tint(self, clip, colour, duration):
        for part in LIMBS:
            self.put(clip, part, "color", keys((0, colour), (duration, colour)))


def human_clips(c, tint="#ffffff", prefix=""):
    """Standing, walking, one swing, the hit and the fall of a living figure."""
    stand = c.clip(prefix + "stand", 1.2)
    c.put(stand, "body", "position", keys((0, 0, 0), (0.6, 0, -0.012), (1.2, 0, 0)))
    c.put(stand, "head", "rotation", keys((0, 0), (0.6, 2), (1.2, 0)))
    c.put(stand, "arm_l", "rotation", keys((0, 0), (0.6, -3), (1.2, 0)))
    c.put(stand, "arm_r", "rotation", keys((0, 0), (0.6, 3), (1.2, 0)))
    walk = c.clip(prefix + "walk", 0.5)
    c.put(walk, "leg_l", "rotation", keys((0, 24), (0.25, -24), (0.5, 24)))
    c.put(walk, "leg_r", "rotation", keys((0, -24), (0.25, 24), (0.5, -24)))
    c.put(walk, "arm_l", "rotation", keys((0, -20), (0.25, 20), (0.5, -20)))
    c.put(walk, "arm_r", "rotation", keys((0, 20), (0.25, -20), (0.5, 20)))
    c.put(walk, "body", "position", keys((0, 0, 0), (0.125, 0, 0.025), (0.25, 0, 0), (0.375, 0, 0.025),
                                         (0.5, 0, 0)))
    c.put(walk, "back", "rotation", keys((0, 0), (0.25, -6), (0.5, 0)))
    for name, duration, reach in (("attack", 0.4, 150), ("attack1", 0.3, 140), ("attack2", 0.3, -120)):
        a = c.clip(name, duration)
        c.put(a, "arm_r", "rotation", keys((0, 0), (duration * 0.3, reach), (duration * 0.65, -40),
                                           (duration, 0)))
        c.put(a, "arm_l", "rotation", keys((0, 0), (duration * 0.3, -30), (duration, 0)))
        c.put(a, "body", "rotation", keys((0, 0), (duration * 0.3, 6), (duration * 0.65, -8), (duration, 0)))
        c.put(a, "head", "rotation", keys((0, 0), (duration * 0.65, -5), (duration, 0)))
    hit = c.clip(prefix + "hit", 0.3)
    c.put(hit, "body", "rotation", keys((0, 0), (0.08, -10), (0.2, 4), (0.3, 0)))
    c.put(hit, "head", "rotation", keys((0, 0), (0.08, -12), (0.3, 0)))
    for part in ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r"):
        c.put(hit, part, "color", keys((0, tint), (0.06, "#ff7a7a"), (0.3, tint)))
    fall(c, prefix + "die", tint)


def fall(c, name, tint="#ffffff", duration=0.8):
    die = c.clip(name, duration)
    c.put(die, "root", "rotation", keys((0, 0), (0.45, 90), (duration, 90)))
    c.put(die, "root", "position", keys((0, 0, 0), (0.45, 0.25, 0.05), (duration, 0.25, 0.05)))
    for part in LIMBS:
        c.put(die, part, "alpha", keys((0, 1), (0.45, 1), (duration, 0.65)))
        if tint != "#ffffff":
            c.put(die, part, "color", keys((0, tint), (duration, tint)))


def zombie_clips(c, names, tint="#ffffff", bite=0.6, speed=1.0):
    """The shamble, the lunge, the recoil and the fall of a zombie under the given clip names:
    (moving, standing, biting, hit, dying)."""
    moving, standing, biting, hurt, dying = names
    stand = c.clip(standing, 1.6)
    c.put(stand, "body", "rotation", keys((0, 0), (0.8, 4), (1.6, 0)))
    c.put(stand, "head", "rotation", keys((0, 6), (0.8, -4), (1.6, 6)))
    c.put(stand, "arm_l", "rotation", keys((0, -70), (0.8, -62), (1.6, -70)))
    c.put(stand, "arm_r", "rotation", keys((0, 70), (0.8, 62), (1.6, 70)))
    step = round(0.9 / speed, 3)
    walk = c.clip(moving, step)
    c.put(walk, "leg_l", "rotation", keys((0, 18), (step / 2, -18), (step, 18)))
    c.put(walk, "leg_r", "rotation", keys((0, -18), (step / 2, 18), (step, -18)))
    c.put(walk, "arm_l", "rotation", keys((0, -75), (step / 2, -60), (step, -75)))
    c.put(walk, "arm_r", "rotation", keys((0, 60), (step / 2, 75), (step, 60)))
    c.put(walk, "body", "rotation", keys((0, -5), (step / 2, 5), (step, -5)))
    c.put(walk, "head", "rotation", keys((0, 8), (step / 2, -8), (step, 8)))
    lunge = c.clip(biting, bite)
    c.put(lunge, "body", "rotation", keys((0, 0), (bite * 0.55, 16), (bite, 0)))
    c.put(lunge, "head", "rotation", keys((0, 0), (bite * 0.55, 14), (bite, 0)))
    c.put(lunge, "arm_l", "rotation", keys((0, -70), (bite * 0.55, -110), (bite, -70)))
    c.put(lunge, "arm_r", "rotation", keys((0, 70), (bite * 0.55, 110), (bite, 70)))
    c.put(lunge, "body", "position", keys((0, 0, 0), (bite * 0.55, -0.06, -0.02), (bite, 0, 0)))
    if hurt:
        hit = c.clip(hurt, 0.3)
        c.put(hit, "body", "rotation", keys((0, 0), (0.08, -12), (0.3, 0)))
        c.put(hit, "head", "rotation", keys((0, 0), (0.08, -15), (0.3, 0)))
        for part in ("body", "head", "arm_l", "arm_r", "leg_l", "leg_r"):
            c.put(hit, part, "color", keys((0, tint), (0.06, "#ff8a8a"), (0.3, tint)))
    fall(c, dying, tint)
    if tint != "#ffffff":
        for clip in (standing, moving, biting):
            c.tint(clip, tint, c.clips[clip]["duration"])


def survivor_skeleton(rid, look):
    parts, order, _ = figure_parts("Sprite/Role/%d" % rid, look)
    c = Clips([p["name"] for p in parts])
    human_clips(c)
    # The priest's blessing: both arms raised, a warm glow.
    skill = c.clip("skill", 0.8)
    c.put(skill, "arm_l", "rotation", keys((0, 0), (0.25, -160), (0.6, -160), (0.8, 0)))
    c.put(skill, "arm_r", "rotation", keys((0, 0), (0.25, 160), (0.6, 160), (0.8, 0)))
    for part in ("body", "head"):
        c.put(skill, part, "color", keys((0, "#ffffff"), (0.3, "#fff2a8"), (0.8, "#ffffff")))
    # Getting up as a zombie, greying on the way.
    rise = c.clip("js_die_2", 1.8)
    c.put(rise, "root", "rotation", keys((0, 90), (0.9, 90), (1.5, 0), (1.8, 0)))
    c.put(rise, "root", "position", keys((0, 0.25, 0.05), (0.9, 0.25, 0.05), (1.5, 0, 0), (1.8, 0, 0)))
    for part in LIMBS:
        c.put(rise, part, "alpha", keys((0, 0.65), (1.2, 1), (1.8, 1)))
        c.put(rise, part, "color", keys((0, "#ffffff"), (1.2, RISEN_TINT), (1.8, RISEN_TINT)))
    zombie_clips(c, ("js_walk", "js_stand", "js_attack", "js_hit", "js_die_1"), tint=RISEN_TINT, bite=0.6)
    return {"version": 1, "skeleton": True, "parts": parts, "animations": c.clips, "drawOrder": order}


def zombie_names(zid):
    if zid == 5001:
        return ("js_walk", "js_stand", "js_attack", "js_hit", "js_die_1")
    if zid == 5003:
        return ("run", "stand", "attack", None, "die")
    return ("walk", "stand", "attack", None, "die")


def zombie_skeleton(zid, look, row):
    parts, order, _ = figure_parts("Sprite/Zombie/%d" % zid, look)
    c = Clips([p["name"] for p in parts])
    bite = round(max(0.6, float(row["AttackYanChi"]) + 0.25), 2)
    speed = float(row["AttSpUpWhite"]) / 2.0
    zombie_clips(c, zombie_names(zid), bite=bite, speed=speed)
    return {"version": 1, "skeleton": True, "parts": parts, "animations": c.clips, "drawOrder": order}


# --- templates ------------------------------------------------------------------------------------

def hand_point(hand_x):
    return node("HandPoint", children=[
        # The bite lands in front of the figure (an unturned figure faces left).
        node("ZombieAttackArea", pos=(-0.35, 0), active=False),
        node("HumanWeaponPoint"),
        node("HumanYuanChengWeaponPoint", active=False),
    ], pos=(hand_x / PX, 26.6 / PX))


def hp_box(colour, badge):
    # The bar's left end sits on HPBox, so it shrinks towards that end as health goes; the
    # background and the badge keep their places over the figure.
    kids = [node("Back", [sprite("Sprite/Common/hp_bar_bg", EFFECT_LAYER, 0, size=(1.04, 1.3))],
                 pos=(0.5, 0))]
    if badge:
        # Outside the bar's squashed scale, left of the bar.
        kids.append(node("Level", [sprite("Sprite/Level/level1", EFFECT_LAYER, 2, size=(0.36, 0.36))],
                         pos=(-0.22, 0), scale=(r4(1 / 0.7), 10)))
    return node("HPBox", [sprite("Sprite/Common/hp_bar", EFFECT_LAYER, 1, color=colour, size=(1, 1),
                                 pivot=(0, 0.5))],
                pos=(-0.35, 1.2), scale=(0.7, 0.1), active=False, children=kids)


def body_node(skeleton, animation, hand_x, colour=None, scale=None):
    fields = dict(skeletonDataAsset=skeleton, animationName=animation, loop=True, sortingOrder=FIGURE_ORDER)
    if colour:
        fields["color"] = colour
    # The figure flashes white for a frame when the role takes a blow.
    return node("Body", [comp("SkeletonAnimation", **fields), comp("ModelHurtFlashEffect")],
                children=[hand_point(hand_x)], scale=scale)


def physics(stopping, attack_range, bite_range):
    return [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=0, freezeRotation=True),
        comp("CapsuleCollider2D", size=[0.5, 0.34], direction="Vertical", offset=[0, 0.17]),
        comp("BoxCollider2D", size=[0.56, 1.0], offset=[0, 0.5], isTrigger=True),
        comp("NavAgent", maxSpeed=0, stoppingDistance=stopping),
        comp("RoleControl", palyerAttackRange=attack_range, zombieAttackRange=bite_range,
             playerAttackLayer="Enemy"),
    ]


def vision(radius, active=True):
    return node("VisualField", [comp("CircleCollider2D", isTrigger=True, radius=radius), comp("VisualField")],
                layer="Trigger", active=active)


def survivor_template(rid, quality, hand_x):
    children = [
        node("YingZi", [sprite("Sprite/Common/shadow", -5, 0)], pos=(0, 0.02), children=[
            # The role's quality as a coloured ring round its feet.
            node("Quality", [sprite("Sprite/Common/quality_ring", -5, 1, color=QUALITY_COLOURS[quality],
                                    size=(0.8, 0.32))])]),
        body_node("Spine/Role/%d" % rid, "stand", hand_x),
        hp_box("#4dd959", badge=True),
        vision(1),
        node("Help", [sprite("Sprite/Common/help", EFFECT_LAYER, 3, size=(0.5, 0.5))], pos=(0, 1.45)),
    ]
    # A risen survivor bites like a common zombie: its stopping distance stays 1.5, so the bite
    # reaches a little further than a zombie's own.
    return node(str(rid), physics(1.5, 1.5, 1.2), children, layer="Npc", tag="Npc")


def zombie_template(name, zid, hand_x, colour=None, scale=None, big=False):
    children = [
        node("YingZi", [sprite("Sprite/Common/shadow", -5, 0, size=(0.9, 0.34) if big else None)],
             pos=(0, 0.02)),
        body_node("Spine/Zombie/%d" % zid, zombie_names(zid)[1], hand_x, colour, scale),
        hp_box("#e6403a", badge=False),
        # A zombie learns of its targets by being seen; its own sight stays off.
        vision(12, active=False),
    ]
    stopping = 1.0 if big else 0.9
    return node(name, physics(stopping, 1.5, 0.9 if big else 0.8), children, layer="Enemy", tag="Enemy")


def blood_mark():
    # Goes back to the role manager's pool 12 s after it is shown.
    return node("Xue", [sprite("Sprite/Common/blood", -10, 5, size=(0.9, 0.68)), comp("XueDisMiss")])


# --- lists for the scenes ---------------------------------------------------------------------

def role_ids():
    return [int(r["ID"]) for r in read_rows("RoleData.csv")]


def zombie_ids():
    return [int(r["ID"]) for r in read_rows("ZombieData.csv")]


def hot_template_lists():
    """Templates the resource cache must know by name: roles and zombies."""
    roles = ["Role/Npc/%d" % i for i in role_ids()]
    zombies = ["Role/Zombie/%d" % i for i in zombie_ids()] + ["Role/Zombie/5001-%d" % i for i in range(5)]
    return roles, zombies


def role_manage_fields():
    """The role manager's survivor skeletons and ranged weapon models."""
    import gen_weapons
    fields = {"roleSuiCongList": ["Spine/Role/%d" % i for i in role_ids()]}
    fields.update(gen_weapons.role_manage_fields())
    return fields


def hot_templates_fields():
    """Fields of the log-in scene's "hot_Templates": survivors, zombies and weapons by name."""
    import gen_weapons
    roles, zombies = hot_template_lists()
    return {"MoRi": roles, "DaoJuTemplates": gen_weapons.hot_template_list(), "ZombieTemplates": zombies}


def outputs():
    sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
    import cast  # noqa: E402
    files = {}
    for row in read_rows("RoleData.csv"):
        rid = int(row["ID"])
        look = cast.ROLES[rid]
        files["Spine/Role/%d" % rid] = survivor_skeleton(rid, look)
        hand_x = rig_for(look)["hand"][2][0]
        files["Role/Npc/%d" % rid] = {"version": 1, "root": survivor_template(rid, int(row["Quality"]), hand_x)}
    for row in read_rows("ZombieData.csv"):
        zid = int(row["ID"])
        look = cast.ZOMBIES[zid]
        files["Spine/Zombie/%d" % zid] = zombie_skeleton(zid, look, row)
        hand_x = rig_for(look)["hand"][2][0]
        big = bool(look.get("bulky") or look.get("vehicle") or look.get("big"))
        files["Role/Zombie/%d" % zid] = {"version": 1, "root": zombie_template(str(zid), zid, hand_x, big=big)}
        if zid == 5001:
            for i, (colour, size) in enumerate(COMMON_LOOKS):
                files["Role/Zombie/5001-%d" % i] = {"version": 1, "root": zombie_template(
                    "5001-%d" % i, zid, hand_x, colour=colour, scale=(size, size))}
    files["Role/Xue"] = {"version": 1, "root": blood_mark()}
    return {k: json_text(v) for k, v in files.items()}


def main(argv):
    return write_or_check(outputs(), RES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
