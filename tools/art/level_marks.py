"""In-level marks of the survivors and zombies: the quality ring round a survivor's feet (white,
tinted by the renderer with the quality's colour) and the thrown bottle that flies on an arc."""

from palette import INK, WHITE
from svg import Svg, ellipse, path, rect


def quality_ring(w=80, h=32):
    svg = Svg(w, h)
    svg.add(ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, stroke=INK, sw=5, op=0.6))
    svg.add(ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, stroke=WHITE, sw=3))
    return svg


def thrown_bottle(w=24, h=40):
    svg = Svg(w, h)
    svg.add(rect(9, 2, 6, 10, rx=1.5, fill="#6a8a4a", stroke=INK, sw=1.6))
    svg.add(path("M8,12 L16,12 L20,20 L20,36 Q20,38 18,38 L6,38 Q4,38 4,36 L4,20 Z",
                 fill="#7fb85e", stroke=INK, sw=1.8))
    svg.add(rect(6, 22, 12, 8, rx=1, fill="#f2e6c8", stroke=INK, sw=1.2))
    svg.add(path("M9,3 Q12,-3 15,3", stroke="#ff8a3a", sw=2.5))
    return svg


def write(out):
    out.svg("Sprite/Common", "quality_ring", quality_ring())
    out.svg("Sprite/Common", "thrown_bottle", thrown_bottle())
