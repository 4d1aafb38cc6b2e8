"""The part pictures that rebus layouts place by name: some of the tile
faces (drawn without their tile, on a see-through ground) and the things
only rebuses need. They are drawn small, in the faces' style, and the
layouts enlarge them."""

import math

import tilefaces
from canvas import Canvas, EMPTY
from palette import (BLACK, BLUE, BROWN, CRIMSON, DARKGREEN, DARKGREY, GREEN, GREY, LIGHTGREY, LIME,
                     ORANGE, SKY, TAN, WHITE, YELLOW)
from tilefaces import drawn

# Faces a rebus can use as they are.
FROM_FACES = ["star", "fish", "flame", "cat", "house", "boat", "key", "pear", "owl", "car", "whale", "elephant",
              "lightning", "snowflake", "drop"]

PARTS = []


def part(width=49, height=49):
    def register(fn):
        PARTS.append((fn.__name__, width, height, fn))
        return fn
    return register


def pictures():
    """[(name, canvas)] of every part picture."""
    out = []
    byName = {fn.__name__: fn for fn in tilefaces.FACES}
    for name in FROM_FACES:
        out.append((name, drawn(byName[name])))
    for name, width, height, fn in PARTS:
        out.append((name, drawn(fn, width, height)))
    return out


@part(49, 33)
def eye(c, t):
    c.chord((2, -14, 46, 30), 20, 160, WHITE)
    c.chord((2, 4, 46, 48), 200, 340, WHITE)
    t.disc(24, 16, 9, SKY, outline=BLUE)
    t.disc(24, 16, 4, BLACK)
    t.disc(21, 13, 1, WHITE)
    for x, dx in [(10, -3), (17, -1), (24, 0), (31, 1), (38, 3)]:
        c.line([(x, 6 if x in (17, 24, 31) else 8), (x + dx, 1)], BLACK, 2)


@part()
def dog(c, t):
    c.ellipse((2, 8, 14, 34), BROWN)
    c.ellipse((34, 8, 46, 34), BROWN)
    c.ellipse((10, 6, 38, 44), WHITE)
    t.ellipse((12, 8, 23, 22), TAN)
    t.disc(18, 19, 2, BLACK)
    t.disc(30, 19, 2, BLACK)
    t.ellipse((16, 27, 32, 40), LIGHTGREY)
    t.ellipse((20, 26, 28, 31), BLACK)
    t.line([(24, 31), (24, 35)], BLACK)
    t.ellipse((21, 35, 27, 42), ORANGE, outline=CRIMSON)


@part(64, 36)
def cloud(c, t):
    for x, y, r in [(14, 24, 10), (26, 17, 12), (40, 15, 11), (51, 23, 10), (32, 26, 9)]:
        c.disc(x, y, r, WHITE)
    t.arc((18, 18, 48, 34), 30, 150, LIGHTGREY)


@part()
def cup(c, t):
    c.ellipse((2, 36, 46, 45), WHITE)
    c.arc((30, 14, 46, 32), 270, 90, WHITE, 4)
    c.chord((6, 2, 38, 42), 0, 180, WHITE)
    c.rect((6, 20, 38, 22), WHITE)
    t.ellipse((6, 18, 38, 25), BROWN, outline=BLACK)
    t.rect((8, 28, 36, 30), CRIMSON)
    t.arc((5, 37, 43, 44), 20, 160, LIGHTGREY)
    for x in (15, 23, 31):
        t.line([(x, 14), (x - 2, 10), (x, 6), (x - 2, 2)], GREY)


@part()
def cake(c, t):
    c.rect((4, 22, 44, 44), TAN)
    c.ellipse((4, 17, 44, 27), WHITE)
    for x in range(6, 44, 8):
        c.ellipse((x, 22, x + 5, 31), WHITE)
    for x in (14, 24, 34):
        c.rect((x - 1, 8, x + 1, 19), SKY)
        c.ellipse((x - 2, 2, x + 2, 8), YELLOW)
    t.rect((5, 35, 43, 37), CRIMSON)
    for x in (10, 20, 30, 40):
        t.disc(x, 20, 2, CRIMSON)


@part()
def piece(c, t):
    c.rect((8, 12, 36, 40), ORANGE)
    c.disc(22, 8, 6, ORANGE)
    c.disc(41, 26, 6, ORANGE)
    c.disc(8, 26, 5, EMPTY)
    c.disc(22, 41, 5, EMPTY)
    t.line([(11, 15), (18, 15)], YELLOW, 2)
    t.line([(11, 15), (11, 20)], YELLOW, 2)


def oval(cx, cy, length, width, angle):
    """The outline of an ellipse turned by angle degrees, as polygon points."""
    a = math.radians(angle)
    pts = []
    for k in range(24):
        u = 2 * math.pi * k / 24
        x, y = length / 2 * math.cos(u), width / 2 * math.sin(u)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return pts


@part(100, 49)
def flyingclock(c, t):
    # Feathers fanned out from behind the clock, the lowest drawn first.
    feathers = [(22, 150), (27, 167), (31, 184), (34, 200)]
    for flip in (False, True):
        for length, angle in feathers:
            a = math.radians(angle)
            pts = oval(36 + length / 2 * math.cos(a), 20 + length / 2 * math.sin(a), length, 10, angle)
            if flip:
                pts = [(99 - x, y) for x, y in pts]
            t.poly(pts, WHITE, outline=BLACK)
    clock = drawn(tilefaces.clock)
    t.pasteOver(clock, 25, 0)


@part(60, 49)
def brokenheart(c, t):
    whole = Canvas(60, 49)
    whole.disc(20, 17, 12, CRIMSON)
    whole.disc(40, 17, 12, CRIMSON)
    whole.poly([(9, 22), (51, 22), (30, 46)], CRIMSON)
    crack = [(30, 5), (26, 14), (33, 22), (27, 31), (32, 39), (30, 48)]

    def crackX(y):
        for (x0, y0), (x1, y1) in zip(crack, crack[1:]):
            if y0 <= y <= y1:
                return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
        return 30

    for y in range(49):
        for x in range(60):
            v = whole.get(x, y)
            if v == EMPTY:
                continue
            edge = crackX(y)
            if abs(x - edge) < 1:
                continue
            c.put(x - 3 if x < edge else x + 3, y + (1 if x < edge else -1), v)
    t.ellipse((10, 10, 14, 16), WHITE)
    t.ellipse((39, 8, 43, 14), WHITE)


@part(100, 120)
def bluemoon(c, t):
    c.disc(60, 60, 56, BLUE)
    c.disc(88, 48, 48, EMPTY)


@part(70, 34)
def bat(c, t):
    wing = [(35, 10), (48, 4), (60, 2), (68, 10), (66, 22), (60, 18), (56, 26), (50, 20), (44, 28), (35, 20)]
    c.poly(wing, BLACK)
    c.poly([(70 - x, y) for x, y in wing], BLACK)
    c.ellipse((29, 8, 41, 28), BLACK)
    c.poly([(30, 9), (31, 2), (34, 8)], BLACK)
    c.poly([(40, 9), (39, 2), (36, 8)], BLACK)
    t.put(33, 13, YELLOW)
    t.put(37, 13, YELLOW)
    t.line([(33, 18), (37, 18)], WHITE)


@part()
def icecube(c, t):
    # Clear ice: pale faces, bright edges and a glint.
    c.poly([(5, 15), (16, 5), (44, 5), (33, 15)], WHITE)
    c.poly([(33, 15), (44, 5), (44, 33), (33, 44)], BLUE)
    c.rect((5, 15, 33, 44), SKY)
    t.rect((8, 18, 30, 41), None, outline=WHITE)
    t.line([(36, 14), (36, 38)], SKY)
    t.line([(12, 11), (38, 8)], SKY)
    for x, y in [(12, 23), (26, 36)]:
        t.line([(x - 3, y), (x + 3, y)], WHITE)
        t.line([(x, y - 3), (x, y + 3)], WHITE)
    t.disc(20, 30, 2, WHITE)
    t.put(40, 22, WHITE)


@part(60, 49)
def fin(c, t):
    c.poly([(14, 34), (22, 16), (32, 4), (36, 2), (36, 16), (42, 34)], GREY)
    c.rect((1, 32, 58, 46), BLUE)
    for x in range(0, 60, 12):
        t.arc((x, 28, x + 12, 38), 180, 360, SKY, 2)
    t.line([(32, 6), (24, 30)], LIGHTGREY)


@part(60, 49)
def holly(c, t):
    def leaf(points):
        c.poly(points, DARKGREEN)

    leaf([(28, 26), (24, 18), (18, 20), (16, 12), (10, 12), (8, 6), (2, 6), (6, 14), (4, 20), (12, 22), (12, 30),
          (20, 28)])
    leaf([(32, 26), (36, 18), (42, 20), (44, 12), (50, 12), (52, 6), (58, 6), (54, 14), (56, 20), (48, 22),
          (48, 30), (40, 28)])
    for x, y in [(23, 32), (37, 32), (30, 41)]:
        t.disc(x, y, 5, CRIMSON, outline=BLACK)
        t.put(x - 2, y - 2, WHITE)
    t.line([(26, 24), (8, 9)], GREEN)
    t.line([(34, 24), (52, 9)], GREEN)


@part(70, 49)
def logs(c, t):
    for x, y in [(5, 26), (35, 26), (20, 3)]:
        c.rect((x + 10, y, x + 36, y + 20), BROWN)
        c.ellipse((x, y, x + 20, y + 20), TAN)
        t.ellipse((x + 4, y + 4, x + 16, y + 16), None, outline=BROWN)
        t.ellipse((x + 8, y + 8, x + 12, y + 12), None, outline=BROWN)
        t.line([(x + 22, y + 7), (x + 34, y + 7)], BLACK)
        t.line([(x + 18, y + 14), (x + 30, y + 14)], BLACK)


@part(80, 60)
def castle(c, t):
    c.rect((14, 24, 66, 58), GREY)
    for x0 in (2, 60):
        c.rect((x0, 12, x0 + 18, 58), GREY)
        for k in range(3):
            c.rect((x0 + k * 7, 6, x0 + k * 7 + 4, 12), GREY)
    for k in range(5):
        c.rect((22 + k * 8, 18, 26 + k * 8, 24), GREY)
    c.poly([(40, 0), (40, 12), (50, 6)], CRIMSON)
    c.line([(40, 0), (40, 18)], BLACK)
    t.chord((32, 36, 48, 62), 180, 360, BROWN)
    t.rect((32, 49, 48, 58), BROWN)
    t.line([(40, 38), (40, 58)], BLACK)
    for x0 in (8, 66):
        t.rect((x0, 22, x0 + 5, 30), BLACK)
    for y in (34, 44):
        t.line([(15, y), (65, y)], DARKGREY)


@part()
def bell(c, t):
    c.disc(24, 44, 4, DARKGREY)
    c.poly([(6, 42), (10, 34), (12, 16), (18, 8), (30, 8), (36, 16), (38, 34), (42, 42)], YELLOW)
    c.disc(24, 5, 3, YELLOW)
    t.line([(16, 14), (15, 34)], WHITE, 2)
    t.line([(8, 40), (40, 40)], ORANGE)


@part(70, 40)
def pan(c, t):
    c.rect((38, 16, 68, 22), BROWN)
    c.disc(22, 19, 19, DARKGREY)
    t.disc(22, 19, 15, BLACK)
    t.arc((10, 8, 34, 30), 200, 260, GREY, 2)
    t.disc(63, 19, 1, BLACK)


@part(80, 56)
def cow(c, t):
    c.line([(8, 18), (3, 34)], WHITE, 2)
    for x in (14, 24, 46, 56):
        c.rect((x, 36, x + 5, 52), WHITE)
        c.rect((x, 50, x + 5, 53), BLACK)
    c.ellipse((8, 12, 64, 42), WHITE)
    c.ellipse((56, 6, 76, 30), WHITE)
    c.poly([(58, 8), (54, 0), (62, 6)], TAN)
    c.poly([(72, 8), (77, 0), (70, 6)], TAN)
    c.ellipse((62, 22, 79, 34), ORANGE)
    t.ellipse((16, 16, 30, 28), BLACK)
    t.ellipse((38, 24, 50, 36), BLACK)
    t.ellipse((44, 14, 52, 20), BLACK)
    t.disc(64, 16, 1, BLACK)
    t.disc(67, 28, 1, BLACK)
    t.disc(74, 28, 1, BLACK)
    t.ellipse((28, 38, 38, 45), ORANGE)


@part(40, 56)
def foot(c, t):
    c.ellipse((6, 14, 34, 48), TAN)
    c.ellipse((10, 32, 30, 55), TAN)
    for x, y, r in [(11, 8, 6), (21, 5, 4), (28, 6, 3), (33, 10, 3), (36, 15, 2)]:
        t.disc(x, y, r, TAN, outline=BLACK)
    t.arc((12, 22, 28, 44), 100, 220, BROWN)


@part()
def ball(c, t):
    c.disc(24, 24, 20, WHITE)
    centre = [(24 + 7 * math.cos(math.radians(-90 + k * 72)), 24 + 7 * math.sin(math.radians(-90 + k * 72)))
              for k in range(5)]
    t.poly(centre, BLACK)
    for k in range(5):
        a = math.radians(-90 + k * 72)
        x, y = 24 + 17 * math.cos(a), 24 + 17 * math.sin(a)
        t.line([(24 + 7 * math.cos(a), 24 + 7 * math.sin(a)), (x, y)], BLACK)
        t.poly([(x + 5 * math.cos(a + math.radians(d)), y + 5 * math.sin(a + math.radians(d))) for d in (-90, -20, 60, 130, 200)],
               BLACK)


@part(420, 280)
def triangle(c, t):
    c.poly([(210, 2), (417, 277), (2, 277)], ORANGE)
    c.poly([(210, 34), (386, 266), (34, 266)], EMPTY)


@part(170, 110)
def box(c, t):
    # An open carton: front, side, top opening and the flaps folded out.
    c.poly([(10, 30), (2, 8), (40, 8), (48, 30)], TAN)
    c.poly([(120, 30), (150, 2), (168, 18), (150, 30)], TAN)
    c.poly([(10, 30), (120, 30), (150, 18), (150, 80), (120, 108), (10, 108)], BROWN)
    c.rect((10, 30, 120, 108), TAN)
    c.poly([(120, 30), (150, 18), (150, 80), (120, 108)], BROWN)
    t.poly([(10, 30), (40, 18), (150, 18), (120, 30)], BLACK)
    t.line([(10, 30), (120, 30)], BLACK)
    t.line([(120, 30), (120, 108)], BLACK)
    t.line([(12, 62), (118, 62)], BROWN)


@part(193, 193)
def crossgrid(c, t):
    # Four by four squares of a crossword: the second row and the second
    # column are open for letters, the rest are black.
    for row in range(4):
        for col in range(4):
            box = (col * 48, row * 48, col * 48 + 48, row * 48 + 48)
            c.rect(box, WHITE if 1 in (row, col) else BLACK, outline=BLACK, width=2)


@part()
def can(c, t):
    c.rect((9, 8, 39, 42), GREY)
    c.ellipse((9, 36, 39, 46), GREY)
    c.ellipse((9, 3, 39, 13), LIGHTGREY)
    t.rect((10, 16, 38, 34), CRIMSON)
    t.arc((9, 3, 39, 13), 0, 360, DARKGREY)
    t.ellipse((13, 5, 35, 11), None, outline=GREY)
    t.line([(13, 14), (13, 40)], WHITE, 2)
    t.ellipse((17, 20, 33, 30), WHITE, outline=BLACK)


@part(120, 49)
def waves(c, t):
    c.rect((1, 14, 118, 47), BLUE)
    for row, y in enumerate((12, 24, 36)):
        for x in range(-12 + (row % 2) * 10, 120, 20):
            c.chord((x, y - 6, x + 20, y + 8), 180, 360, SKY if row == 0 else BLUE)
            t.arc((x, y - 6, x + 20, y + 8), 200, 340, WHITE if row == 0 else SKY, 2)


@part()
def bee(c, t):
    c.ellipse((4, 6, 24, 22), WHITE)
    c.ellipse((20, 4, 38, 20), WHITE)
    c.poly([(40, 30), (47, 33), (40, 36)], BLACK)
    c.ellipse((6, 18, 42, 44), YELLOW)
    c.disc(10, 30, 7, BLACK)
    c.line([(7, 25), (2, 16)], BLACK)
    c.line([(11, 24), (9, 14)], BLACK)
    for x in (19, 29):
        t.rect((x, 19, x + 4, 43), BLACK)
    t.disc(9, 29, 1, WHITE)
    t.arc((4, 6, 24, 22), 200, 340, LIGHTGREY)


@part(110, 30)
def arrow(c, t):
    c.rect((14, 13, 88, 17), BROWN)
    c.poly([(86, 4), (108, 15), (86, 26), (91, 15)], DARKGREY)
    for dx in (0, 10):
        c.poly([(2 + dx, 4), (14 + dx, 4), (22 + dx, 13), (10 + dx, 13)], CRIMSON)
        c.poly([(2 + dx, 26), (14 + dx, 26), (22 + dx, 17), (10 + dx, 17)], CRIMSON)
    t.line([(90, 12), (100, 14)], GREY)


@part(120, 30)
def sword(c, t):
    c.poly([(38, 11), (108, 11), (118, 15), (108, 19), (38, 19)], LIGHTGREY)
    c.rect((30, 2, 37, 28), YELLOW)
    c.rect((8, 11, 30, 19), BROWN)
    c.disc(6, 15, 5, YELLOW)
    t.line([(40, 15), (110, 15)], WHITE)
    for x in (12, 18, 24):
        t.line([(x, 12), (x + 3, 18)], TAN)


@part(170, 60)
def hedge(c, t):
    c.rect((3, 24, 157, 58), GREEN)
    for x in range(14, 150, 22):
        c.disc(x, 24, 13, GREEN)
    for k, (x, y) in enumerate([(12, 30), (34, 40), (56, 28), (78, 44), (100, 30), (122, 42), (144, 30), (146, 48),
                                (24, 50), (68, 52), (112, 54), (150, 20), (40, 20), (90, 18), (128, 22)]):
        t.arc((x - 5, y - 4, x + 5, y + 4), 200, 340, DARKGREEN, 2)
        t.put(x + 3 - (k % 3) * 3, y + 5, LIME)


@part()
def fly(c, t):
    c.ellipse((4, 4, 24, 24), LIGHTGREY)
    c.ellipse((24, 4, 44, 24), LIGHTGREY)
    for side in (-1, 1):
        for y in (28, 34, 40):
            c.line([(24, y), (24 + side * 14, y + 4), (24 + side * 18, y + 9)], BLACK)
    c.ellipse((16, 20, 32, 46), BLACK)
    c.disc(24, 17, 7, BLACK)
    t.disc(20, 15, 3, CRIMSON)
    t.disc(28, 15, 3, CRIMSON)
    t.line([(8, 10), (20, 18)], WHITE)
    t.line([(40, 10), (28, 18)], WHITE)
    t.line([(19, 26), (19, 40)], DARKGREY)


@part(120, 30)
def pen(c, t):
    c.poly([(92, 8), (112, 13), (118, 15), (112, 17), (92, 22)], YELLOW)
    c.rect((14, 7, 92, 23), BLUE)
    c.disc(14, 15, 8, BLUE)
    c.rect((22, 4, 58, 8), YELLOW)
    t.line([(104, 15), (117, 15)], BLACK)
    t.disc(103, 15, 1, BLACK)
    t.line([(20, 11), (90, 11)], SKY)
    t.rect((84, 7, 88, 23), YELLOW)
