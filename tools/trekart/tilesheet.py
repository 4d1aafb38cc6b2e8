"""The tile sheet: 320 x 176, tiles of 16 x 16 numbered down the left half
(0..119, ten a row) and then down the right half (120..239).

Each entry of TILES says what a tile shows and what it is for; the same
table writes assets/trekveld/TILES.md, so the document cannot drift from
the picture.
"""

import math
import random

import animals as A
import scenery as S
import terrain as T
from canvas import Canvas

WIDTH, HEIGHT = 320, 176
N = 16

# Cell kinds and trigger names as the level file knows them.
EMPTY, LEDGE, RAMP_R, RAMP_L, SOLID = "0 Empty", "1 Ledge", "2 RampRight", "3 RampLeft", "4 Solid"


def tileOrigin(t):
    if t < 120:
        return 16 * (t % 10), 16 * (t // 10)
    if t < 240:
        return 160 + 16 * ((t - 120) % 10), 16 * ((t - 120) // 10)
    return 0, 0


# number: (what it shows, kind, trigger or use)
TILES = {
    0: ("sky", EMPTY, "background everywhere; spare tiles show it too"),
    1: ("grass on earth", SOLID, "ground surface"),
    2: ("grass with flowers on earth", SOLID, "ground surface"),
    3: ("earth", SOLID, "ground fill; a trap 5 cell showing tile 3 does nothing"),
    4: ("earth with stones", SOLID, "ground fill"),
    5: ("grass on earth, left end", SOLID, "ground surface with open air to the left"),
    6: ("grass on earth, right end", SOLID, "ground surface with open air to the right"),
    7: ("earth, left face", SOLID, "under tile 5"),
    8: ("earth, right face", SOLID, "under tile 6"),
    9: ("grass tufts on sky", EMPTY, "decoration on top of ground"),
    10: ("dry grass ground on fire", "-", "trap 5 picture: drawn over tile 13"),
    11: ("flames over the pit", "-", "trap 5 picture: drawn over tile 14"),
    12: ("dry grass ground on fire", "-", "trap 5 picture: drawn over tile 15"),
    13: ("dry grass on earth, left of a fire pit", SOLID, "trap 5 burns it into tile 10"),
    14: ("dry grass covering a hole", EMPTY, "trigger 5 (fire pit): the hero falls in; becomes tile 11"),
    15: ("dry grass on earth, right of a fire pit", SOLID, "trap 5 burns it into tile 12"),
    16: ("grass slope rising to the right", RAMP_R, "ramp up towards the right"),
    17: ("grass slope rising to the left", RAMP_L, "ramp up towards the left"),
    18: ("bush on sky", EMPTY, "decoration; vegetation for green switches"),
    19: ("tall grass on sky", EMPTY, "decoration; vegetation for green switches"),
    20: ("burning earth, left wall of the pit", "-", "trap 5 picture: drawn over tile 23"),
    21: ("fire inside the pit", "-", "burning version of tile 24"),
    22: ("burning earth, right wall of the pit", "-", "trap 5 picture: drawn over tile 25"),
    23: ("earth, left wall of a pit", SOLID, "under tile 13; trap 5 burns it into tile 20"),
    24: ("inside of a pit, dark", EMPTY, "under tile 14 (where the burning hero lands)"),
    25: ("earth, right wall of a pit", SOLID, "under tile 15; trap 5 burns it into tile 22"),
    26: ("rock, top left corner", SOLID, "rock outcrop"),
    27: ("rock, top", SOLID, "rock outcrop"),
    28: ("rock, top right corner", SOLID, "rock outcrop"),
    29: ("rock", SOLID, "rock fill"),
    30: ("blue switch, down", EMPTY, "trigger 2 (SwitchDown); exchanges clouds and animals"),
    31: ("blue switch, up", EMPTY, "trigger 1 (SwitchUp); up picture = down + 1"),
    32: ("green switch, down", EMPTY, "trigger 2 (SwitchDown); exchanges vegetation"),
    33: ("green switch, up", EMPTY, "trigger 1 (SwitchUp); up picture = down + 1"),
    34: ("boulder on sky", SOLID, "trap 3: exchanged onto the hero (face mishap)"),
    35: ("spikes on sky", EMPTY, "trap 7 walking right: exchanged in (skeleton mishap)"),
    36: ("hole in the grass", EMPTY, "trap 8: exchanged for ground (small-eyes mishap)"),
    37: ("dark shaft", EMPTY, "below tile 36"),
    38: ("quicksand, surface", EMPTY, "trigger 6: the hero falls in (eyes mishap)"),
    39: ("quicksand", EMPTY, "below tile 38"),
    40: ("water, surface", EMPTY, "trigger 6: the hero falls in (eyes mishap)"),
    41: ("deep water", EMPTY, "below tile 40"),
    42: ("hippo's back in water", LEDGE, "animal to stand on (blue switches)"),
    43: ("hippo's head in water", LEDGE, "animal to stand on, right of tile 42"),
    44: ("plank, left end", LEDGE, "ledge"),
    45: ("plank", LEDGE, "ledge, repeats"),
    46: ("plank, right end", LEDGE, "ledge"),
    47: ("stone slab", LEDGE, "ledge on its own"),
    48: ("water lilies on the water surface", EMPTY, "trigger 6 like tile 40"),
    49: ("sky with birds", EMPTY, "background"),
    50: ("cloud, left end", LEDGE, "cloud to stand on (blue switches)"),
    51: ("cloud", LEDGE, "cloud middle, repeats"),
    52: ("cloud, right end", LEDGE, "cloud"),
    53: ("small cloud", LEDGE, "cloud on its own"),
    54: ("acacia crown, left end", LEDGE, "tree top to stand on (green switches)"),
    55: ("acacia crown", LEDGE, "tree top middle, repeats"),
    56: ("acacia crown, right end", LEDGE, "tree top"),
    57: ("acacia trunk fork", EMPTY, "under the crown"),
    58: ("acacia trunk", EMPTY, "repeats upwards"),
    59: ("acacia trunk foot", EMPTY, "on top of ground"),
    60: ("branch", LEDGE, "right of tile 61"),
    61: ("trunk with a branch to the right", EMPTY, "in a trunk column"),
    62: ("young acacia on sky", EMPTY, "vegetation: sapling that a green switch can grow"),
    63: ("storm cloud, left end", LEDGE, "dark cloud"),
    64: ("storm cloud", LEDGE, "dark cloud middle, repeats"),
    65: ("storm cloud, right end", LEDGE, "dark cloud"),
    66: ("lightning bolt on sky", EMPTY, "under a storm cloud; trap 7 walking right (skeleton)"),
    70: ("elephant, rump and back", SOLID, "animal to stand on; 3 x 2 with 71, 72, 80, 81, 82"),
    71: ("elephant, back", SOLID, "elephant"),
    72: ("elephant, head and ear", SOLID, "elephant"),
    80: ("elephant, hind legs", SOLID, "elephant"),
    81: ("elephant, belly", SOLID, "elephant"),
    82: ("elephant, front legs and trunk", SOLID, "elephant"),
    90: ("stampede dust with hooves", "-", "trap 4 picture: drawn at the trap cell (tile 98 - 8)"),
    91: ("stampede dust with horns", "-", "trap 4 picture (98 - 7)"),
    92: ("stampede dust with hooves", "-", "trap 4 picture (98 - 6)"),
    93: ("stampede dust with horns", "-", "trap 4 picture (98 - 5)"),
    94: ("stampede dust with hooves", "-", "trap 4 picture (98 - 4)"),
    97: ("wildebeest leading the stampede", "-", "trap 4 picture: always drawn five cells right of the trap"),
    98: ("warning sign on sky", EMPTY, "trap 4 (trigger 4): put this two cells left of the trap cell"),
    100: ("hollow log on sky", EMPTY, "trap 7 walking left: put this two cells left of the trap cell"),
    101: ("grass tuft on sky", EMPTY, "one cell left of the trap cell (100 + 1)"),
    102: ("log with a snake coming out", "-", "trap 7 picture: replaces tile 100"),
    103: ("snake's body", "-", "trap 7 picture: one cell left of the trap cell"),
    104: ("snake's open jaws", "-", "trap 7 picture: at the trap cell"),
    120: ("hut roof, left", EMPTY, "exit hut, 2 x 2 with 121, 130, 131"),
    121: ("hut roof, right", EMPTY, "exit hut"),
    130: ("hut wall with door, left", EMPTY, "trigger 9 or 10 (exit)"),
    131: ("hut wall with door, right", EMPTY, "trigger 9 or 10 (exit)"),
    122: ("flag on a pole", EMPTY, "exit flag, above tile 132"),
    132: ("flag pole", EMPTY, "trigger 9 or 10 (exit)"),
    123: ("sky above the giraffe's back", EMPTY, "giraffe, 2 x 3 with 124, 133, 134, 143, 144"),
    124: ("giraffe's head", LEDGE, "animal to stand on"),
    133: ("giraffe's back", LEDGE, "animal to stand on"),
    134: ("giraffe's neck and chest", SOLID, "giraffe"),
    143: ("giraffe's hind legs", EMPTY, "giraffe"),
    144: ("giraffe's front legs", EMPTY, "giraffe"),
    140: ("smoke, upper left", "-", "trap 5 walking right: drawn above the trap cell"),
    141: ("smoke, upper right", "-", "trap 5 walking right: above and right of the trap cell"),
    148: ("smoke, lower left", "-", "trap 5 walking right: at the trap cell"),
    149: ("smoke, lower right", "-", "trap 5 walking right: right of the trap cell"),
    125: ("lion, hindquarters", SOLID, "animal, 2 x 1 with 126"),
    126: ("lion, head and mane", SOLID, "animal"),
    135: ("crocodile, tail", LEDGE, "animal in water to stand on, 2 x 1 with 136"),
    136: ("crocodile, head", LEDGE, "animal in water"),
}


class TileSheet:
    def __init__(self, palette):
        self.cv = Canvas(WIDTH, HEIGHT, palette, palette["sky"])

    def at(self, t):
        return tileOrigin(t)

    def cells(self, layout, draw):
        """Draw a picture on a scratch sky canvas and deal its cells out to
        tiles that need not be neighbours in the sheet.

        layout: rows of tile numbers, one per cell of the picture.
        """
        scratch = Canvas(N * len(layout[0]), N * len(layout), self.cv.palette,
                         self.cv.c("sky"))
        draw(scratch)
        for r, row in enumerate(layout):
            for c, t in enumerate(row):
                x, y = self.at(t)
                for j in range(N):
                    for i in range(N):
                        self.cv.pixels[x + i, y + j] = scratch.pixels[c * N + i, r * N + j]

    def build(self):
        cv, at = self.cv, self.at
        for t in range(240):
            if tileOrigin(t)[1] < HEIGHT:
                T.sky(cv, *at(t))
        T.ground(cv, *at(1), seed=1)
        T.ground(cv, *at(2), seed=2, flowers=True)
        T.earth(cv, *at(3), seed=3)
        T.earth(cv, *at(4), seed=4, stones=3)
        T.ground(cv, *at(5), seed=5, ends=(True, False))
        T.ground(cv, *at(6), seed=6, ends=(False, True))
        T.earth(cv, *at(7), seed=7)
        T.edge(cv, *at(7), "left", N)
        T.earth(cv, *at(8), seed=8)
        T.edge(cv, *at(8), "right", N)
        self.firePit()
        T.ramp(cv, *at(16), seed=16, rising="right")
        T.ramp(cv, *at(17), seed=17, rising="left")
        for t, left, top, right in ((26, True, True, False), (27, False, True, False),
                                    (28, False, True, True), (29, False, False, False)):
            T.rock(cv, *at(t), seed=t, top=top, left=left, right=right)
        T.quicksand(cv, *at(38), seed=38)
        T.quicksand(cv, *at(39), seed=39, surface=False)
        T.water(cv, *at(40), seed=40)
        T.water(cv, *at(41), seed=41, surface=False)
        T.water(cv, *at(48), seed=48)
        x, y = at(36)
        T.ground(cv, x, y, seed=36)
        T.pitInside(cv, x + 4, y + 1, seed=36, w=8)
        for j in range(N):
            cv.put(x + 3, y + j, "earth0")
            cv.put(x + 12, y + j, "earth0")
        x, y = at(37)
        T.pitInside(cv, x, y, seed=37)
        S.tallGrass(cv, *at(9), seed=9, height=6)
        S.tallGrass(cv, *at(101), seed=101, height=7)
        self.scenery()
        return cv.image

    def scenery(self):
        cv, at = self.cv, self.at
        S.bush(cv, *at(18))
        S.tallGrass(cv, *at(19), seed=19)
        S.switch(cv, *at(30), "blueSw", up=False)
        S.switch(cv, *at(31), "blueSw", up=True)
        S.switch(cv, *at(32), "greenSw", up=False)
        S.switch(cv, *at(33), "greenSw", up=True)
        S.boulder(cv, *at(34))
        S.spikes(cv, *at(35))
        S.plank(cv, *at(44))
        S.stoneSlab(cv, *at(47))
        S.lilies(cv, *at(48))
        S.birds(cv, *at(49))
        S.cloud(cv, *at(50), 3)
        S.cloud(cv, *at(53), 1)
        S.acaciaCrown(cv, *at(54))
        S.trunk(cv, *at(57), "fork")
        S.trunk(cv, *at(58), "plain")
        S.trunk(cv, *at(59), "foot")
        self.cells([[61, 60]], lambda c: S.branch(c, 0, 0))
        S.sapling(cv, *at(62))
        S.stormCloud(cv, *at(63))
        S.lightning(cv, *at(66))
        self.cells([[90, 91, 92, 93, 94]], lambda c: S.dust(c, 0, 0, 5, seed=90))
        self.cells([[140, 141], [148, 149]], lambda c: S.smoke(c, 0, 0))
        self.cells([[70, 71, 72], [80, 81, 82]], A.elephant)
        self.cells([[123, 124], [133, 134], [143, 144]], A.giraffe)
        self.cells([[42, 43]], A.hippo)
        self.cells([[135, 136]], A.crocodile)
        self.cells([[125, 126]], A.lion)
        self.cells([[97]], A.wildebeest)
        self.cells([[120, 121], [130, 131]], A.hut)
        self.cells([[122], [132]], A.flag)
        self.cells([[98]], A.warningSign)
        self.cells([[100]], lambda c: A.log(c, snake=False))
        self.cells([[102]], lambda c: A.log(c, snake=True))
        self.cells([[103]], A.snakeBody)
        self.cells([[104]], A.snakeHead)

    def firePit(self):
        cv, at = self.cv, self.at
        T.ground(cv, *at(13), seed=13, colours=T.DRY)
        T.ground(cv, *at(15), seed=15, colours=T.DRY)
        x, y = at(14)
        T.pitInside(cv, x, y, seed=14)
        T.grassBand(cv, x, y, seed=114, colours=T.DRY)
        for i in range(0, N, 3):
            cv.line(x + i, y + 5, x + i + 1, y + 8, "dry1")
        T.earth(cv, *at(23), seed=23)
        T.edge(cv, *at(23), "right", N)
        T.pitInside(cv, *at(24), seed=24)
        T.earth(cv, *at(25), seed=25)
        T.edge(cv, *at(25), "left", N)
        # Burning versions sit three numbers lower than what they replace.
        for burnt, source, side in ((10, 13, "left"), (12, 15, "right")):
            x, y = at(burnt)
            T.charred(cv, x, y, seed=burnt)
            T.flames(cv, x, y, N, 12, seed=burnt)
            T.embers(cv, x, y + 10, N, 6, seed=burnt)
        x, y = at(11)
        T.flames(cv, x, y, N, N, seed=11)
        for burnt, side in ((20, "right"), (22, "left")):
            x, y = at(burnt)
            T.charred(cv, x, y, seed=burnt)
            fx = x + 8 if side == "right" else x
            T.flames(cv, fx, y, 8, N, seed=burnt)
            T.embers(cv, x, y, N, N, seed=burnt + 1, count=8)
        x, y = at(21)
        T.pitInside(cv, x, y, seed=21)
        T.flames(cv, x, y, N, N, seed=21)


def writeTileList(path):
    lines = [
        "# Trekveld tile sheet",
        "",
        "Built by `tools/trekart/trekart.py`; the picture is `tiles.gif` (320 x 176),",
        "`tiles_3x.png` is a preview. Tile t sits at (16 x (t mod 10), 16 x (t / 10))",
        "for t < 120 and at (160 + 16 x ((t - 120) mod 10), 16 x ((t - 120) / 10)) for",
        "120 <= t < 240. Tiles 110..119 and 230..239 lie below the sheet.",
        "",
        "Kind is the value meant for the `kind` layer, trigger/use says what to put",
        "in the `trigger` layer or where the tile belongs. A `-` kind marks a",
        "picture the game draws itself when a trap fires; a level does not place it.",
        "",
        "Rules the numbers follow:",
        "",
        "- a switch's up picture is its down picture + 1 (30/31 blue, 32/33 green);",
        "- trap 5 falling: every burning picture is the tile it replaces - 3",
        "  (13 -> 10, 14 -> 11, 15 -> 12, 23 -> 20, 25 -> 22): lay the fire pit out as",
        "  13 14 15 over 23 24 25 with trigger 5 on tile 14;",
        "- trap 5 walking right draws 140, 141 above 148, 149 (smoke);",
        "- trap 4 draws A - 8 .. A - 4 and 97, where A is the tile two cells left of",
        "  the trap cell: put tile 98 there to get the stampede 90..94 and 97;",
        "- trap 7 walking left draws A + 2, A + 3, A + 4 over the cells from two left",
        "  of the trap cell: put tile 100 there (and 101 next to it) to get the snake.",
        "",
        "| Tile | Shows | Kind | Trigger / use |",
        "|---:|---|---|---|",
    ]
    for t in sorted(TILES):
        shows, kind, use = TILES[t]
        lines.append(f"| {t} | {shows} | {kind} | {use} |")
    spare = [t for t in range(240) if t not in TILES and tileOrigin(t)[1] < HEIGHT]
    lines += ["", "Spare tiles (they show sky): " + ", ".join(str(t) for t in spare) + "."]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
