"""Pictures of the launch panel, lobby and hero roster: sharp copies of the heroes' figure parts
for the panels' animated figures, the gift display's ten-draw ticket and ads-removed badge, and
the lobby's hero pedestal."""

import cast
import figures
from heads import o as _o
from palette import INK, WHITE, RED, GOLD, CREAM, PLUM, PLUM_LIGHT, LAMP, VIOLET, NIGHT, AMBER
from svg import Svg, circle, ellipse, path, poly, rect, line, star_points

UIP = "UITexture/UiPanel"
# The panels draw a hero about four times the size it has in a level.
PANEL_SCALE = 4


def o(fill, **kw):
    kw.setdefault("sw", 3)
    return _o(fill, **kw)


def panel_part(look, name):
    svg = figures.part(look, name)
    svg.width *= PANEL_SCALE
    svg.height *= PANEL_SCALE
    return svg


def ten_ticket(w=150, h=110):
    """A draw ticket with a big star: ten-draws given by a gift code."""
    svg = Svg(w, h)
    g = svg.linear([(0, "#b48ae0"), (1, "#5e3a8c")])
    notch = "M10,8 L%d,8 L%d,%d C%d,%d %d,%d %d,%d L%d,%d L10,%d L10,%d C18,%d 18,%d 10,%d Z" % (
        w - 10, w - 10, h / 2 - 12, w - 18, h / 2 - 8, w - 18, h / 2 + 8, w - 10, h / 2 + 12,
        w - 10, h - 8, h - 8, h / 2 + 12, h / 2 + 8, h / 2 - 8, h / 2 - 12)
    svg.add(path(notch, fill=g, stroke=INK, sw=4))
    svg.add(rect(20, 16, w - 40, h - 32, rx=8, fill="none", stroke=CREAM, sw=2.5, op=0.7))
    svg.add(poly(star_points(w / 2, h / 2 + 2, 32, 14), **o(GOLD, sw=3)))
    svg.add(poly(star_points(w / 2 - 4, h / 2 - 2, 13, 6), fill="#fff0c2", op=0.8))
    return svg


def ad_over(w=150, h=120):
    """A video sign crossed out: ads are removed for this player."""
    svg = Svg(w, h)
    svg.add(rect(16, 22, 86, 72, rx=14, **o(PLUM_LIGHT, sw=4)))
    svg.add(poly([(102, 46), (136, 28), (136, 88), (102, 70)], **o(PLUM_LIGHT, sw=4)))
    svg.add(poly([(46, 40), (78, 58), (46, 76)], fill=CREAM))
    svg.add(circle(75, 60, 50, fill="none", stroke=INK, sw=12))
    svg.add(circle(75, 60, 50, fill="none", stroke=RED, sw=7))
    svg.add(line(40, 95, 110, 25, stroke=INK, sw=12), line(40, 95, 110, 25, stroke=RED, sw=7))
    return svg


def pedestal(w=420, h=110):
    """The lit disc the lobby's hero stands on."""
    svg = Svg(w, h)
    glow = svg.radial([(0, LAMP, 0.55), (0.6, VIOLET, 0.25), (1, VIOLET, 0)])
    svg.add(ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, fill=glow))
    svg.add(ellipse(w / 2, h / 2 + 6, w / 2 - 40, h / 2 - 26, fill=PLUM, stroke=INK, sw=4))
    svg.add(ellipse(w / 2, h / 2, w / 2 - 40, h / 2 - 30, fill=PLUM_LIGHT, stroke=INK, sw=3))
    svg.add(ellipse(w / 2, h / 2 - 4, w / 2 - 80, h / 2 - 42, fill=WHITE, op=0.12))
    return svg


def panel(kind, w, h, rx=26):
    """A rounded panel drawn at the size it is shown, so its border keeps its width."""
    svg = Svg(w, h)
    if kind == "dark":
        svg.add(rect(3, 3, w - 6, h - 6, rx=rx, fill=PLUM, stroke=INK, sw=5))
        svg.add(rect(11, 11, w - 22, h - 22, rx=rx - 6, fill="none", stroke=PLUM_LIGHT, sw=3))
    elif kind == "light":
        svg.add(rect(3, 3, w - 6, h - 6, rx=rx, fill=CREAM, stroke=INK, sw=5))
        svg.add(rect(11, 11, w - 22, h - 22, rx=rx - 6, fill="none", stroke="#e8c99a", sw=3))
    elif kind == "night":
        svg.add(rect(3, 3, w - 6, h - 6, rx=rx, fill=NIGHT, stroke=INK, sw=5, op=0.94))
        svg.add(rect(11, 11, w - 22, h - 22, rx=rx - 6, fill="none", stroke=VIOLET, sw=2.5, op=0.85))
    elif kind == "plate":
        svg.add(rect(2, 2, w - 4, h - 4, rx=h / 2 - 2, fill=INK, stroke=PLUM_LIGHT, sw=3, op=0.92))
    return svg


def card(w, h, rim=AMBER):
    """A stage or hero card: dark plum with a rim and studs in the corners (amber, or another
    colour where amber would read as the chosen card's frame)."""
    svg = Svg(w, h)
    g = svg.linear([(0, PLUM_LIGHT), (1, PLUM)])
    svg.add(rect(3, 3, w - 6, h - 6, rx=16, fill=g, stroke=INK, sw=4))
    svg.add(rect(10, 10, w - 20, h - 20, rx=11, fill="none", stroke=rim, sw=3, op=0.9))
    for x, y in ((12, 12), (w - 12, 12), (12, h - 12), (w - 12, h - 12)):
        svg.add(circle(x, y, 5, fill=rim, stroke=INK, sw=1.5))
    return svg


def select_frame(w, h):
    """The glowing rim over the chosen card."""
    svg = Svg(w, h)
    svg.add(rect(4, 4, w - 8, h - 8, rx=18, fill="none", stroke=LAMP, sw=8, op=0.45))
    svg.add(rect(7, 7, w - 14, h - 14, rx=16, fill="none", stroke=LAMP, sw=4))
    svg.add(rect(12, 12, w - 24, h - 24, rx=12, fill=LAMP, op=0.08))
    return svg


def icon_speed(size=64):
    """A winged boot: attack speed."""
    svg = Svg(size, size, (0, 0, 64, 64))
    svg.add(path("M18,10 L34,10 L34,36 L50,42 C56,44 56,54 50,54 L16,54 C12,54 12,50 14,46 Z", **o(AMBER)))
    svg.add(path("M14,46 L54,46", stroke=INK, sw=3))
    svg.add(path("M34,18 C44,12 54,14 60,10 C56,20 46,24 34,26 Z", **o(CREAM, sw=2.5)))
    svg.add(path("M4,22 L14,22 M2,32 L12,32 M6,42 L12,42", stroke=CREAM, sw=3.5))
    return svg


PANELS = {
    # folder: {name: (kind, width, height)}
    "UiLogin": {"box_notice": ("light", 1240, 860), "box_libao": ("light", 1040, 600),
                "box_duihuan": ("night", 1500, 620), "box_common": ("light", 900, 520),
                "box_agreement": ("light", 1300, 900)},
    "UiLobby": {"hero_stage": ("dark", 640, 720), "squad_box": ("night", 1120, 330),
                "name_plate": ("plate", 420, 80)},
    "UIGameType": {"frame": ("night", 1760, 980), "list_bg": ("dark", 1300, 760), "name_plate": ("plate", 250, 56),
                   "tab_note": ("plate", 220, 44)},
    "UIChangeHero": {"hero_stage": ("dark", 600, 580), "info_box": ("night", 1000, 480),
                     "down_bg": ("night", 1800, 270), "attr_row": ("plate", 880, 80), "name_plate": ("plate", 280, 52),
                     "money_box": ("plate", 360, 90), "cost_box": ("plate", 280, 90)},
}


def write(out, hero_ids):
    for hid in hero_ids:
        look = cast.HEROES[hid]
        for name in figures.part_names(look):
            out.svg("Sprite/HeroUI/%d" % hid, name, panel_part(look, name))
    out.svg(UIP + "/UiLogin", "ten_ticket", ten_ticket())
    out.svg(UIP + "/UiLogin", "ad_over", ad_over())
    out.svg(UIP + "/UiLobby", "pedestal", pedestal())
    for folder in sorted(PANELS):
        for name, (kind, w, h) in sorted(PANELS[folder].items()):
            out.svg(UIP + "/" + folder, name, panel(kind, w, h))
    # A stage card that is not chosen has a violet rim: only the chosen one wears gold.
    out.svg(UIP + "/UIGameType", "stage_card", card(280, 320, rim=VIOLET))
    out.svg(UIP + "/UIGameType", "stage_select", select_frame(280, 320))
    out.svg(UIP + "/UIChangeHero", "hero_card", card(300, 230))
    out.svg(UIP + "/UIChangeHero", "card_select", select_frame(320, 240))
    out.svg(UIP + "/UIChangeHero", "icon_speed", icon_speed())
