"""Dusk palette shared by every picture."""

INK = "#2a1a2e"  # outlines
INK_SOFT = "#4a3452"
NIGHT = "#1d1530"
PLUM = "#3d2a52"
PLUM_LIGHT = "#5b4173"
VIOLET = "#7a5a9e"
DUSK_PINK = "#e3667a"
SUNSET = "#f08a4b"
AMBER = "#ffb35c"
LAMP = "#ffd36b"
CREAM = "#fff3d6"
TEAL = "#3fa7a0"
TEAL_DARK = "#2a6f6f"
SKY_TOP = "#2b2148"
SKY_MID = "#8a4f7d"
SKY_LOW = "#f4a261"
WHITE = "#ffffff"
RED = "#d9453b"
BLUE = "#4a7fc1"
GREEN = "#5aa34a"
GOLD = "#f2c14e"
GREY = "#8c8796"
SHADOW = "#000000"

# skin tones
SKIN = "#f6d2b4"
SKIN_WARM = "#eab58f"
SKIN_TAN = "#c98f64"
SKIN_PALE = "#fbe3d2"

# zombie skins
Z_GREEN = "#8fb36a"
Z_GREY = "#9aa39a"
Z_BLUE = "#7d9aa8"

# quality colours 1..4: green, blue, purple, gold
QUALITY = {
    1: ("#7fb85e", "#3f6b2e", "#d6f2c2"),
    2: ("#4f93d9", "#27507f", "#cfe5fb"),
    3: ("#a263d9", "#5a2f85", "#ead6fb"),
    4: ("#f2b33d", "#9a5f12", "#fff0c2"),
}
