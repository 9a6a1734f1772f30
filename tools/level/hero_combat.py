# SPDX-License-Identifier: MIT
"""The fighting parts of the hero templates and the HUD's pop-ups of gains, for gen_heroes.py:

- every hero's melee attacker on "Body/HandPoint" (`HeroAttackCtr`, striking the "Enemy" layer)
  with the box collider a sweep switches on;
- hero 10002's swing "HandPoint/HumanWeaponPoint/Shan": a giant carrot swept across the aim by
  its tween, with the two check points of its hit line;
- hero 10005's weapons: the held melee weapon 289 (a swinging `WeaponAttack` like "Weapon/101")
  and the gun 209 (a ranged `WeaponAttack`), held at the hand so they turn about the grip;
- "UI/DaoJuIcon", the rising icon of an item's gain ("+n"), and "UI/UIAddExpend", the rising
  "EXP+n" over a survivor.

Standard library only; the same bytes every run (gen_heroes.py writes and checks them).
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui"))

import uikit  # noqa: E402

MIDDLE_LEFT = 3
PX = 100.0

# Hero 10002's sweep: the carrot turns from 70 degrees above the aim to 70 below it in one
# attack interval (the tween's duration is set from the interval at the first sweep).
SWEEP_HALF_ANGLE = 70
CARROT_SCALE = 1.3
CARROT_SIZE = (64, 120)
CARROT_GRIP = (32, 100)
HIT_LINE = (0.2, 1.45)  # the check points along the carrot, units from the hand

GUN_GRIP = (28, 30)
GUN_SIZE = (100, 48)
GUN_209_MUZZLE = (46.6, 25.2)
FLASH_BEYOND_MUZZLE = 0.12


def _find(nodes, name):
    for n in nodes:
        if n["name"] == name:
            return n
    raise KeyError(name)


def _carrot_swing(h, shan):
    """Hero 10002's "Shan": tween, carrot picture, hit line; keeps its attack effect child."""
    effect = _find(shan["children"], "10002AttackEffect")
    effect["transform"] = {"position": [0.9, 0, 0]}
    grip_to_centre = (CARROT_GRIP[1] - CARROT_SIZE[1] / 2) / PX * CARROT_SCALE
    carrot = h.sprite("Sprite/Hero/10002/carrot", order=h.HELD_ORDER)
    shan["transform"] = {"rotation": [0, 0, SWEEP_HALF_ANGLE]}
    shan["components"] = [h.comp("TweenAnimation", animationType="LocalRotate",
                                 endValueV3=[0, 0, -SWEEP_HALF_ANGLE], duration=0.8, easeType="OutQuad",
                                 loops=1, autoPlay=False)]
    # The carrot points along the swing's +x axis, the hand on its grip.
    shan["children"] = [
        h.node("Carrot", [carrot], pos=(h.r4(grip_to_centre), 0), rot=-90, scale=(CARROT_SCALE, CARROT_SCALE)),
        h.node("checkPoints0", pos=(HIT_LINE[0], 0)),
        h.node("checkPoints1", pos=(HIT_LINE[1], 0)),
        effect,
    ]


def _gun_hero_weapons(h, melee_holder, ranged_holder):
    import gen_weapons
    sword = gen_weapons.melee_model()
    sword["name"] = "289"
    # References in a template are paths from its root, here the hero's.
    at = "Body/HandPoint/HumanWeaponPoint/289/"
    sword["components"][0]["fields"]["checkPoints"] = [{"ref": at + "checkPoints0"}, {"ref": at + "checkPoints1"}]
    _find(sword["children"], "Picture")["components"][0]["fields"]["sprite"] = "Sprite/WuQi/289H"
    melee_holder["children"] = [sword]

    gun = _find(ranged_holder["children"], "209")
    flash = _find(gun["children"], "10005AttackEffect")
    picture = ((GUN_SIZE[0] / 2 - GUN_GRIP[0]) / PX, (GUN_GRIP[1] - GUN_SIZE[1] / 2) / PX)
    muzzle = ((GUN_209_MUZZLE[0] - GUN_GRIP[0]) / PX + FLASH_BEYOND_MUZZLE, (GUN_GRIP[1] - GUN_209_MUZZLE[1]) / PX)
    flash["transform"] = {"position": [h.r4(muzzle[0]), h.r4(muzzle[1]), 0]}
    held = gun["components"][0]
    gun.pop("transform", None)
    # Only two children: the hero's own muzzle flash is 10005AttackEffect, so the weapon shows none.
    gun["components"] = [h.comp("WeaponAttack", type=1, layerMask="Enemy")]
    gun["children"] = [h.node("Picture", [held], pos=(h.r4(picture[0]), h.r4(picture[1]))), flash]


def furnish(hero, root):
    """Adds the fighting parts to the template root of `hero` (gen_heroes.hero_template)."""
    import gen_heroes as h
    body = _find(root["children"], "Body")
    hand = _find(body["children"], "HandPoint")
    hand["layer"] = "Trigger"
    sweep_box = h.comp("BoxCollider2D", isTrigger=True, size=[1.6, 1.6])
    sweep_box["enabled"] = False
    hand["components"] = [h.comp("HeroAttackCtr", layerMask="Enemy"), sweep_box]
    melee = _find(hand["children"], "HumanWeaponPoint")
    ranged = _find(hand["children"], "HumanYuanChengWeaponPoint")
    if hero == 10002:
        _carrot_swing(h, _find(melee["children"], "Shan"))
    if hero == 10005:
        _gun_hero_weapons(h, melee, ranged)
    return root


def gain_icon():
    """"UI/DaoJuIcon": the item's picture (its native size, set when shown) and "+n"."""
    return uikit.ui("DaoJuIcon", size=(220, 96), comps=[uikit.component("UIDaoJuIcon")], children=[
        uikit.ui("Bg", size=(220, 96), comps=[uikit.image("panel_dark", color=[1, 1, 1, 0.8], raycast=False)]),
        uikit.ui("Image", pos=(-52, 0), size=(64, 64), comps=[uikit.image(raycast=False)]),
        uikit.ui("Text", pos=(48, 0), size=(110, 80), comps=[uikit.text("+0", 52, "#ffe08a", align=MIDDLE_LEFT)]),
    ])


def experience_text():
    """"UI/UIAddExpend": "EXP+n" over a survivor that gained experience."""
    return uikit.ui("UIAddExpend", size=(220, 60), children=[
        uikit.ui("Bg", size=(200, 56), comps=[uikit.image("panel_dark", color=[1, 1, 1, 0.7], raycast=False)]),
        uikit.ui("Text", size=(200, 56), comps=[uikit.text("EXP+0", 36, "#9cf5a0")]),
    ])


def templates():
    """Resource name -> template."""
    return {name: {"version": 1, "root": root}
            for name, root in (("UI/DaoJuIcon", gain_icon()), ("UI/UIAddExpend", experience_text()))}
