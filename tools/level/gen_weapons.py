# SPDX-License-Identifier: MIT
"""Writes the weapon templates of the level:

- "Weapon/101": the held melee weapon (every melee weapon; its picture is chosen by the id),
- "Weapon/<id>": one held gun per ranged weapon of the weapon table,
- "Weapon/Bullet", "Weapon/WeaponDaoJu" (an item on the ground), "Weapon/GuangjianLight" (the
  glow of weapon 116) and "Weapon/PaoWuXian" (a thrown bottle on its arc).

    python3 tools/level/gen_weapons.py           # write
    python3 tools/level/gen_weapons.py --check   # exit 1 when a written file is out of date

Standard library only; every run writes the same bytes. Held pictures are Sprite/WuQi/<id>H
(docs/art.md): melee weapons 64x100 with the grip at (32, 80), guns 100x48 with the grip at
(28, 30). A survivor's gun is aimed by turning it so that its barrel, which the template draws
pointing left, lies on the aim; the muzzle is the gun's first child and its flash the third.
"""

import csv
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "common"))

from assets import json_text, write_or_check  # noqa: E402

from gen_heroes import EFFECT_LAYER, HELD_ORDER, PX, RES, ROOT, comp, node, particles, r4, sprite  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import figures  # noqa: E402
import weapons  # noqa: E402

GUN_GRIP = (28, 30)
GUN_SIZE = (100, 48)
MELEE_GRIP = (32, 80)
MELEE_SIZE = (64, 100)
# The swing: blade up to blade down in front of the figure and back again. The test arms at half
# of one way, when the blade points forward.
SWING_SECONDS = 0.3
HIT_RADIUS = 0.7


def weapon_rows():
    with open(os.path.join(ROOT, "assets", "tables", "WeaponData.csv"), encoding="utf-8-sig", newline="") as f:
        return [r for r in csv.DictReader(f) if r.get("ID", "").strip().isdigit()]


def ranged_ids():
    return [int(r["ID"]) for r in weapon_rows() if r["AttackType"].strip() == "1"]


def melee_model():
    centre = (0, (MELEE_GRIP[1] - MELEE_SIZE[1] / 2) / PX)
    return node("101", [
        comp("WeaponAttack", layerMask="Enemy", weaponAtt=10,
             checkPoints=[{"ref": "checkPoints0"}, {"ref": "checkPoints1"}]),
        comp("TweenAnimation", animationType="LocalRotate", endValueV3=[0, 0, 180], duration=SWING_SECONDS,
             easeType="OutQuad", loops=2, loopType="Yoyo", autoPlay=False),
    ], children=[
        node("checkPoints0", pos=(0, HIT_RADIUS)),
        node("checkPoints1", pos=(0, 0)),
        node("Picture", [sprite("Sprite/WuQi/100H", order=HELD_ORDER)], pos=centre),
    ])


def gun_model(wid):
    _, _, muzzle = weapons.draw(wid)
    mx = GUN_GRIP[0] + muzzle * figures.K
    my = GUN_GRIP[1] - 8 * figures.K
    # Mirrored: the barrel points left of the grip.
    picture = ((GUN_GRIP[0] - GUN_SIZE[0] / 2) / PX, (GUN_GRIP[1] - GUN_SIZE[1] / 2) / PX)
    at = (r4((GUN_GRIP[0] - mx) / PX), r4((GUN_GRIP[1] - my) / PX))
    flash_sprite = sprite("Sprite/Common/muzzle_flash", EFFECT_LAYER, 0)
    flash_sprite["fields"]["flipX"] = True
    held = sprite("Sprite/WuQi/%dH" % wid, order=HELD_ORDER)
    held["fields"]["flipX"] = True
    return node(str(wid), [
        comp("WeaponAttack", type=1, layerMask="Enemy", checkPoints=[{"ref": "Muzzle"}, {"ref": "Muzzle"}]),
    ], children=[
        node("Muzzle", pos=at),
        node("Picture", [held], pos=(r4(picture[0]), r4(picture[1]))),
        node("MuzzleFlash", [flash_sprite, particles("#fff2a0", "#ff8a3000", burst=8, speed=3, life=0.25,
                                                     size=0.08, spread=50)],
             pos=(r4(at[0] - 0.2), at[1]), active=False),
    ])


def bullet():
    # The picture flies to the right; the bullet flies along its own up direction.
    return node("Bullet", [
        comp("Rigidbody2D", bodyType="Dynamic", gravityScale=0, freezeRotation=True),
        comp("CircleCollider2D", isTrigger=True, radius=0.12),
        comp("BulletCtr", BulletMoveSpeed=20),
    ], children=[node("Picture", [sprite("Sprite/Common/bullet", EFFECT_LAYER, 4)], rot=90)], layer="Weapon")


def ground_item():
    return node("WeaponDaoJu", [
        comp("BoxCollider2D", isTrigger=True, size=[0.9, 0.9]),
        comp("Weapon", id=100),
    ], children=[
        node("Glow", [sprite("UITexture/Common/lamp_glow", -10, 4, color="#fff3c0", size=(1.3, 1.3))]),
        # The token bobs a little above the ground: a thing to pick up, unlike the still barricades.
        node("Picture", [sprite("Sprite/WuQi/100", -10, 6, size=(0.9, 0.9)),
                         comp("TweenAnimation", animationType="LocalMoveY", endValueFloat=0.08, duration=0.8,
                              easeType="InOutSine", loops=-1, loopType="Yoyo", isRelative=True)]),
    ], layer="Item", tag="Weapon")


def sword_light():
    return node("GuangjianLight", [sprite("Sprite/Effect/sword_light", EFFECT_LAYER, 0, color="#bfe6ff",
                                          size=(2.4, 2.4))])


def thrown_bottle():
    return node("PaoWuXian", [
        comp("PaoWuXian", starPos=[0, 0, 0], enPos=[6, 0, 0]),
        sprite("Sprite/Common/thrown_bottle", EFFECT_LAYER, 4),
    ])


def hot_template_list():
    """Templates the resource cache must know by name."""
    return (["Weapon/101"] + ["Weapon/%d" % i for i in ranged_ids()] +
            ["Weapon/WeaponDaoJu", "Weapon/GuangjianLight", "Weapon/PaoWuXian"])


def role_manage_fields():
    return {"YuanChengWeaPonList": ["Weapon/%d" % i for i in ranged_ids()]}


def outputs():
    files = {"Weapon/101": melee_model(), "Weapon/Bullet": bullet(), "Weapon/WeaponDaoJu": ground_item(),
             "Weapon/GuangjianLight": sword_light(), "Weapon/PaoWuXian": thrown_bottle()}
    for wid in ranged_ids():
        files["Weapon/%d" % wid] = gun_model(wid)
    return {k: json_text({"version": 1, "root": v}) for k, v in files.items()}


def main(argv):
    return write_or_check(outputs(), RES, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
