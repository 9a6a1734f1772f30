"""docs/art.md: what each picture folder holds, how it is keyed, and the sizes."""

from collections import OrderedDict

UIP = "UITexture/UiPanel/"

ABOUT = OrderedDict([
    (UIP + "RoleImg", ("role portrait (head and shoulders), drawn over its quality frame", "role id 1000-1028")),
    (UIP + "RoleImgShow", ("role's large standing picture (draw panel detail view)", "role id")),
    (UIP + "HeroImg", ("hero head on a round dusk badge (roster cards, gift display, HUD head)", "hero id 10001-10005")),
    (UIP + "HeroFullImg", ("hero's large standing picture", "hero id")),
    (UIP + "RoleQuality", ("card frame behind a role portrait", "quality 1-4 (green, blue, purple, gold)")),
    (UIP + "TenUi/Light", ("glow behind a ten-draw role card (child 0)", "quality")),
    (UIP + "TenUi/Star", ("row of 1-4 stars of a role card (child 3)", "quality")),
    (UIP + "TenUi/Tag", ("ribbon behind the fragment count \"X{n}\" (IsChip/ChipBg, fragments card child 1)", "quality")),
    (UIP + "TenUi/Debris", ("fragments card picture, torn corners (also the gift display's \"Border\")", "quality")),
    (UIP + "TenUi/DebrisImg", ("fragment symbol (fragments card child 2, IsChip/ChipIcon)", "quality")),
    (UIP + "UIGameType/Image", ("checkpoint pictures: housing estate, park, shop street, old town", "1-4 = first..fourth; stage n shows n mod 4 (0 -> 4)")),
    (UIP + "UISceneLoading/Image", ("loading illustrations: night shop, rooftop food, the band on the road, street with ammunition", "1-4, same order as the captions")),
    (UIP + "UISceneLoading/TextImg", ("loading captions (PNG): 夜晚的丧尸更加凶猛 / 记得收集食物 / 招募幸存者组成小队 / 弹药由全队共享", "1-4, caption i belongs to illustration i")),
    (UIP + "UIGameSuspend", ("pause panel sound button", "Audio_Open, Audio_Close")),
    (UIP + "UIChangeHero", ("lock on hero 10001's card", "suoImage")),
    (UIP + "ChouKa", ("draw panel: \"Ten\" with a free draw (Ten_true 免费十连抽) or after a video (Ten_false 看视频十连抽); TextRole texts TextNotHave 尚未获得该角色, TextHave 集齐50个碎片即可获得 (PNG)", "names")),
    (UIP + "TenUI", ("ten-draw \"GoOnBtn\": tbn-Agint_true = no free draw left (看视频再来十次), tbn-Agint_false = one left (免费再来十次) (PNG; note the upper-case UI of this folder)", "names")),
    ("UITexture/Common", ("UI kit: panels (nine-slice, 32 px borders), buttons, icons, HUD dial, joystick, exit arrow, lamp glow, tutorial hand, screen backgrounds, title (PNG)", "names below")),
    ("Sprite/WuQi", ("weapon pictures as they lie on the ground (the weapon on its steel-blue shield token, 96 px) and held pictures <id>H (in-level scale)", "weapon id of WeaponData; <id>H")),
    ("Sprite/DaoJu", ("item pictures (ground sprite and HUD pop-up icon): the item on the token of its kind (HuiFuType): food a green plate, ammunition a violet hexagon, medicine a red cross, money a gold coin", "item id 1-19 of 道具配置表; weapons on the ground use Sprite/WuQi/<id>")),
    ("Sprite/Zombie", ("zombie standing figure at in-level scale", "zombie id 5001-5010")),
    ("Sprite/Hero/<id>", ("hero in-level parts: head, body, arm, hand (weapon hand), leg; where the figure has them back (cape, cloak, wings, pack) and hair (long hair or hood behind the body); figure (assembled still); carrot, the giant carrot hero 10002 sweeps with (held like a melee weapon, 64x120, grip at (32, 100))", "hero id")),
    ("Sprite/Role/<id>", ("survivor in-level parts, same set", "role id")),
    ("Sprite/Zombie/<id>", ("zombie in-level parts, same set", "zombie id")),
    ("Sprite/Map", ("map pieces seen from above: ground tiles (100 px = 1 unit), roofs, walls, doors, cars, trees, props, editor markers", "names")),
    ("Sprite/Common", ("in-level sprites: white HP bar (tint it), its back, shadow (YingZi), blood mark, bullet (flies right), muzzle flash, help bubble", "names")),
    ("Sprite/Level", ("level badge over a survivor (RoleManage.PicCommon)", "level1 .. level20")),
    ("Sprite/Effect", ("effects: hit1, hit2, die, heal, levelup, lantern_light (hero 10001 at night), sword_light (weapon 116), exp", "names")),
])


def _folder_key(folder):
    parts = folder.split("/")
    if len(parts) == 3 and parts[0] == "Sprite" and parts[2].isdigit():
        return "%s/%s/<id>" % (parts[0], parts[1])
    return folder


def _sizes(entries):
    sizes = sorted({(w, h) for _n, w, h in entries})
    text = ", ".join("%sx%s" % (w, h) for w, h in sizes[:4])
    return text + (", ..." if len(sizes) > 4 else "")


def render(entries, muzzles, figures, held_melee, held_gun):
    groups = OrderedDict()
    for folder, name, w, h in entries:
        groups.setdefault(_folder_key(folder), []).append((name, w, h))
    lines = [
        "# Art manifest",
        "",
        "Every picture here is written by `python3 tools/art/gen_art.py` (standard library only, same bytes on",
        "every run; `--check` reports what is out of date). Do not edit the pictures by hand: change the",
        "generator and run it again. Ids come from `assets/tables/*.csv`; a new id without a look in",
        "`tools/art/cast.py` (or `weapons.py`, `items.py`) stops the generator with a message.",
        "",
        "Style: flat cartoon with dark plum outlines, dusk palette (`tools/art/palette.py`). SVGs keep to",
        "what SDL2_image's SVG loader draws (paths, rects, circles, ellipses, polygons, lines, linear and",
        "radial gradients, opacity, transforms). Pictures with Chinese lettering are PNGs rendered with",
        "ImageMagick and the WenQuanYi Micro Hei font; all other text is left to the panels' text components.",
        "Sizes are the pictures' own (\"native\") sizes in pixels.",
        "",
        "| folder | what | keyed by | size | count |",
        "|---|---|---|---|---|",
    ]
    for folder, group in groups.items():
        what, key = ABOUT.get(folder, ("", "names"))
        count = len(group)
        if folder.endswith("<id>"):
            ids = {f.split("/")[2] for f, _n, _w, _h in entries if _folder_key(f) == folder}
            count = "%d ids, %d files" % (len(ids), count)
        lines.append("| `%s` | %s | %s | %s | %s |" % (folder, what, key, _sizes(group), count))
    common = [n for n, _w, _h in groups.get("UITexture/Common", [])]
    lines += ["", "`UITexture/Common` names: " + ", ".join("`%s`" % n for n in sorted(common)) + ".", ""]
    mapn = [n for n, _w, _h in groups.get("Sprite/Map", [])]
    lines += ["`Sprite/Map` names: " + ", ".join("`%s`" % n for n in sorted(mapn)) + ".", ""]
    lines += [
        "Notes on the kit: `dial_face` is the dial's back (night), `dial_day` the day share to show with a radial",
        "fill (\"DayTime/Bottom/Top\"), `dial_hand` the pointer, the same size as the face so it turns about the",
        "picture's centre. `exit_arrow` points right (0 degrees). `hp_bar` is white so the sprite colour tints it.",
        "`icon_melee` (\"Dao\") and `icon_ranged` (\"Qiang\") are the attack-type icons; `icon_gather` is \"BtnJiHe\".",
        "Panels `panel_*` are plain rounded rectangles for nine-slice use with 32-pixel borders.",
        "",
        "## In-level figures",
        "",
        "One world unit is 100 px; a figure stands about 100 px tall (hats a little more). Every hero, role",
        "and zombie folder holds the same parts, drawn facing the viewer; mirror them to face left.",
        "Each part has a pivot (where it joins); place it at the rig point below, measured in pixels from",
        "the feet point, x to the right, y down (so negative is up). Drawing order, back to front:",
        "back, hair, leg (left, then right), body, arm (left), head, weapon, arm (right), hand.",
        "",
        "| part | size | pivot in the picture | rig point |",
        "|---|---|---|---|",
    ]
    rig = {"head": "head (0, -66)", "hair": "head (0, -66)", "body": "neck (0, -50.4)", "body_wide": "neck (0, -50.4)", "back": "neck (0, -50.4)",
           "arm": "shoulders (-12.6, -45.6) and (12.6, -45.6)", "hand": "the arm's hand, 19 px from the shoulder along the arm",
           "leg": "hips (-4.5, -22.8) and (4.5, -22.8)"}
    for name, (w, h, px, py) in figures.PARTS.items():
        label = {"body_wide": "body (bulky zombie 5005)"}.get(name, name)
        lines.append("| %s | %dx%d | (%s, %s) | %s |" % (label, w, h, px, py, rig[name]))
    lines += [
        "",
        "The arm hangs straight down from its pivot; its hand is at (6, 24) of the arm picture. The weapon",
        "hand (`hand`) and the held weapon (`Sprite/WuQi/<id>H`, grip on the hand) go on the right arm. The bulky",
        "zombie 5005 has its shoulders 1.5 times as far out, (-18.9, -45.6) and (18.9, -45.6). Zombie 5007 drives",
        "a loader: its body picture (96x72, neck at (48, 4)) holds the machine, and its legs are hidden by it.",
        "`figure.svg` (100x120, feet at (50, 112)) is the whole figure standing, for places without animation.",
        "",
        "## Weapons",
        "",
        "`Sprite/WuQi/<id>.svg` is the weapon on the ground (96x96, on its shield token, melee tilted 45 degrees, guns -15",
        "degrees).",
        "`<id>H.svg` is the held picture at in-level scale, drawn in the hand's frame:",
        "",
        "- melee: %dx%d, grip at (%d, %d), blade pointing up;" % held_melee,
        "- guns: %dx%d, grip at (%d, %d), barrel pointing right; muzzles:" % held_gun,
        "",
        "| weapon | muzzle in the H picture |",
        "|---|---|",
    ]
    for wid in sorted(muzzles):
        lines.append("| %d | (%s, %s) |" % ((wid,) + muzzles[wid]))
    lines += [
        "",
        "## Not made here",
        "",
        "- `UITexture/UiPanel/AnimHero`: object templates (animated hero figures), not pictures; they are to be",
        "  assembled from `Sprite/Hero/<id>/` parts.",
        "- `UITexture/UiPanel/HeroNameFont/Font` and `UITexture/UiPanel/UIGameType/Font`: fonts, not pictures.",
        "- `UITexture/UiPanel/ChouKa/CustomColor`: a material (grey look), not a picture.",
        "",
    ]
    return "\n".join(lines)
