"""The parameters of the 17 maps: one row per map, everything else follows from the seed.

Columns:
  size        (width, height) of the walkable town in world units (1 unit = 100 px)
  seed        seed of the layout
  theme       look and block mix (see THEMES)
  density     share of a building block's lots that carry a building (0..1)
  rooms       buildings beside the way with a door and a room (at most; as many as fit)
  lamps       street lamps (shown at night)
  supplies    refresh points for food, ammunition, money, medicine and roadside mixes
  weapons     refresh points for weapons
  survivors   refresh points for survivors
  zombies     refresh points for zombies
  spawn       zombie spawn boxes lying along the way (besides the guards at the barricades'
              gaps, and boxes elsewhere that make up five a barricade line)
  points      spawn points per box
  barricades  barricade lines: each closes every street across a block column, leaving a gap
              in each, with guards at the gaps
  guard       spawn points at each gap of a barricade line (its guards; 0: none)
  cash        money on the way across, in coins (what its points pay, notes at 30 on the
              average)
  ambush      packs of zombies on the way across (elites from stage 4, bosses from stage 9)
  pack        zombies in each pack
  stage       0 tutorial, 1..16 the stage number (difficulty)
"""

MAPS = [
    # name    size      seed  theme          dens rooms lamps sup wea sur zom spawn pts bar grd cash amb pk stage
    ('Map0', (68, 22), 1000, 'tutorial', 0.55, 1, 6, 7, 2, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0),
    ('Map1', (290, 36), 1101, 'residential', 0.7, 12, 14, 14, 3, 3, 2, 5, 3, 1, 2, 100, 2, 1, 1),
    ('Map2', (280, 36), 1202, 'park', 0.65, 12, 14, 14, 3, 3, 2, 6, 3, 1, 2, 200, 3, 2, 2),
    ('Map3', (275, 36), 1303, 'shops', 0.8, 11, 16, 14, 3, 3, 3, 6, 3, 1, 3, 300, 4, 2, 3),
    ('Map4', (255, 36), 1404, 'oldtown', 0.85, 11, 16, 13, 3, 3, 3, 6, 3, 2, 3, 400, 4, 2, 4),
    ('Map5', (250, 38), 1505, 'school', 0.7, 9, 16, 13, 3, 3, 3, 7, 4, 2, 3, 500, 4, 2, 5),
    ('Map6', (230, 38), 1606, 'hospital', 0.75, 12, 18, 13, 3, 3, 4, 7, 4, 2, 3, 600, 5, 2, 6),
    ('Map7', (210, 40), 1707, 'mall', 0.75, 8, 18, 12, 3, 3, 4, 7, 4, 2, 3, 700, 4, 3, 7),
    ('Map8', (195, 40), 1808, 'subway', 0.75, 8, 18, 12, 3, 3, 4, 7, 4, 2, 4, 800, 8, 3, 8),
    ('Map9', (180, 50), 1909, 'industrial', 0.7, 7, 18, 11, 3, 3, 5, 8, 4, 3, 4, 900, 8, 3, 9),
    ('Map10', (175, 52), 2010, 'port', 0.7, 6, 18, 11, 3, 3, 5, 8, 4, 3, 4, 1000, 9, 3, 10),
    ('Map11', (170, 52), 2111, 'gasstation', 0.7, 8, 20, 10, 3, 3, 5, 8, 5, 3, 4, 1100, 6, 4, 11),
    ('Map12', (165, 54), 2212, 'police', 0.8, 3, 20, 10, 3, 3, 6, 9, 5, 3, 4, 1200, 7, 4, 12),
    ('Map13', (160, 56), 2313, 'military', 0.75, 4, 20, 9, 3, 3, 6, 9, 5, 3, 5, 1300, 7, 5, 13),
    ('Map14', (160, 56), 2414, 'institute', 0.8, 6, 20, 9, 3, 3, 6, 10, 5, 3, 5, 1400, 8, 5, 14),
    ('Map15', (160, 58), 2515, 'highway', 0.7, 4, 22, 8, 3, 3, 7, 10, 5, 3, 5, 1500, 9, 6, 15),
    ('Map16', (190, 52), 2616, 'center', 0.85, 6, 24, 8, 3, 3, 7, 11, 6, 3, 6, 1900, 9, 8, 16),
]

FIELDS = ("name", "size", "seed", "theme", "density", "rooms", "lamps", "supplies", "weapons",
          "survivors", "zombies", "spawn", "points", "barricades", "guard", "cash", "ambush", "pack",
          "stage")


def rows():
    """Every map as a dict of the columns above."""
    return [dict(zip(FIELDS, row)) for row in MAPS]


# Block mix (houses, park, plaza, parking), the landmark (a big building over two blocks, or
# None), street cars per segment, water rows along the top edge, the highway median and the
# block size (width, height).
THEME_ROWS = [
    # theme  mix  landmark  cars  water  median  block
    ("tutorial", (6, 2, 1, 0), None, 0.2, 0, False, (14, 14)),
    ("residential", (8, 2, 1, 1), None, 0.35, 0, False, (13, 10)),
    ("park", (5, 5, 2, 0), None, 0.25, 0, False, (13, 10)),
    ("shops", (9, 1, 2, 1), None, 0.45, 0, False, (12, 10)),
    ("oldtown", (10, 1, 1, 0), None, 0.3, 0, False, (11, 9)),
    ("school", (7, 2, 1, 1), "school", 0.3, 0, False, (13, 10)),
    ("hospital", (7, 1, 2, 2), "hospital", 0.4, 0, False, (13, 10)),
    ("mall", (7, 1, 2, 3), "mall", 0.5, 0, False, (14, 10)),
    ("subway", (7, 1, 3, 1), "station", 0.4, 0, False, (13, 10)),
    ("industrial", (6, 0, 1, 3), "factory", 0.3, 0, False, (15, 11)),
    ("port", (5, 0, 1, 4), "warehouse", 0.3, 5, False, (15, 11)),
    ("gasstation", (7, 1, 1, 2), "gasstation", 0.6, 0, False, (13, 10)),
    ("police", (8, 1, 2, 1), "police", 0.5, 0, False, (13, 10)),
    ("military", (6, 0, 2, 3), "barracks", 0.4, 0, False, (14, 11)),
    ("institute", (7, 2, 2, 1), "institute", 0.35, 0, False, (13, 10)),
    ("highway", (6, 1, 1, 2), None, 0.8, 0, True, (14, 11)),
    ("center", (8, 1, 3, 1), "townhall", 0.5, 0, False, (12, 10)),
]

THEME_FIELDS = ("mix", "landmark", "cars", "water", "median", "block")
THEMES = {row[0]: dict(zip(THEME_FIELDS, row[1:])) for row in THEME_ROWS}
