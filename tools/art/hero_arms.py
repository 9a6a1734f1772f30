"""What the heroes fight with beyond their figures: hero 10002's giant carrot, swung in a sweep.

The carrot is drawn like a held melee weapon (docs/art.md): pointing up, the hand on its grip at
(32, 100) of the 64x120 picture, the leaves below the hand.
"""

from palette import INK, WHITE
from svg import Svg, ellipse, line, path

CARROT = "#f08a3a"
CARROT_DARK = "#c4622a"
LEAF = "#5aa34a"
LEAF_DARK = "#3f7a34"

CARROT_SIZE = (64, 120)
CARROT_GRIP = (32, 100)


def carrot():
    w, h = CARROT_SIZE
    svg = Svg(w, h)
    # Leaves below the hand.
    for dx, lean in ((-9, -16), (0, 0), (9, 16)):
        svg.add(path("M32,100 Q%s,%s %s,%s Q%s,%s 32,100 Z" % (
            32 + dx + lean * 0.2, 108, 32 + dx + lean * 0.5, 118, 32 + dx * 0.4, 110),
            fill=LEAF if dx else LEAF_DARK, stroke=INK, sw=1.6))
    # The root, thick at the hand and tapering to its tip.
    svg.add(path("M20,96 C16,70 24,30 32,6 C40,30 48,70 44,96 Q32,102 20,96 Z",
                 fill=CARROT, stroke=INK, sw=2))
    svg.add(path("M36,94 C40,70 36,36 32,10", stroke=CARROT_DARK, sw=3, op=0.5))
    for y, half in ((80, 9), (62, 7), (44, 5), (28, 3.5)):
        svg.add(line(32 - half, y, 32 - half * 0.2, y + 3, stroke=CARROT_DARK, sw=1.6))
        svg.add(line(32 + half * 0.3, y - 8, 32 + half, y - 5, stroke=CARROT_DARK, sw=1.6))
    svg.add(ellipse(27, 60, 2.2, 14, fill=WHITE, op=0.35))
    return svg


def write(out):
    out.svg("Sprite/Hero/10002", "carrot", carrot())
