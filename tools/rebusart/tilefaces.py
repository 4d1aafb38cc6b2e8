"""The 50 face pictures of the tile set. Each is one thing a player names
at once, in its own shape and colours, so that two faces never look alike
even out of the corner of one's eye. A face draws its shapes on an empty
layer, which is then ringed in black; details that must stay thin go on
the top layer, which is not ringed."""

import math

from canvas import Canvas, EMPTY
from palette import (BLACK, BLUE, BROWN, CRIMSON, DARKGREEN, DARKGREY, GREEN, GREY, LIGHTGREY, LIME,
                     ORANGE, PURPLE, SKY, TAN, WHITE, YELLOW)
from tilebacks import SIZE, faceFrame

FACES = []


def face(fn):
    FACES.append(fn)
    return fn


def drawn(fn, width=SIZE, height=SIZE):
    """What a drawing function draws, ringed, on an empty ground."""
    shape, top = Canvas(width, height), Canvas(width, height)
    fn(shape, top)
    shape.outline(BLACK)
    shape.pasteOver(top)
    return shape


def faces():
    """[(name, canvas)] in face order 0 to 49."""
    out = []
    for fn in FACES:
        picture = faceFrame()
        picture.pasteOver(drawn(fn))
        out.append((fn.__name__, picture))
    return out


def starPoints(cx, cy, outer, inner, points, turn=-90):
    pts = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


@face
def rainbow(c, t):
    # Bands from the outside in; the innermost half disc stays empty.
    for r, colour in [(21, ORANGE), (18, YELLOW), (15, GREEN), (12, SKY), (9, PURPLE)]:
        c.pie((24 - r, 34 - r, 24 + r, 34 + r), 180, 360, colour)
    c.pie((18, 28, 30, 40), 180, 360, EMPTY)
    for x in (6, 42):
        c.disc(x, 35, 5, WHITE)
        c.disc(x + (4 if x < 24 else -4), 38, 4, WHITE)
        c.disc(x + (-3 if x < 24 else 3), 39, 3, WHITE)


@face
def heart(c, t):
    c.disc(16, 18, 10, CRIMSON)
    c.disc(32, 18, 10, CRIMSON)
    c.poly([(7, 22), (41, 22), (24, 42)], CRIMSON)
    t.ellipse((11, 13, 15, 18), WHITE)


@face
def car(c, t):
    c.poly([(13, 24), (17, 13), (32, 13), (38, 24)], CRIMSON)
    c.rect((4, 23, 44, 34), CRIMSON)
    c.poly([(16, 23), (19, 16), (24, 16), (24, 23)], SKY)
    c.poly([(26, 23), (26, 16), (31, 16), (34, 23)], SKY)
    c.disc(13, 35, 6, BLACK)
    c.disc(35, 35, 6, BLACK)
    t.disc(13, 35, 2, GREY)
    t.disc(35, 35, 2, GREY)
    t.rect((41, 25, 43, 27), YELLOW)
    t.line([(25, 25), (25, 32)], BLACK)


@face
def strawberry(c, t):
    c.ellipse((9, 12, 39, 32), ORANGE)
    c.poly([(10, 24), (38, 24), (24, 44)], ORANGE)
    c.poly([(12, 13), (19, 15), (24, 8), (29, 15), (36, 13), (31, 19), (17, 19)], GREEN)
    c.line([(24, 9), (24, 4)], GREEN, 2)
    for x, y in [(16, 22), (24, 22), (32, 22), (20, 28), (28, 28), (16, 33), (24, 34), (32, 33), (20, 39), (28, 39)]:
        t.rect((x, y, x + 1, y + 1), YELLOW)


@face
def carrot(c, t):
    c.poly([(6, 43), (28, 12), (38, 22)], ORANGE)
    c.disc(33, 17, 7, ORANGE)
    for a, b in [((17, 25), (21, 28)), ((13, 32), (16, 34)), ((23, 21), (27, 25)), ((10, 38), (12, 39))]:
        t.line([a, b], BROWN)
    c.line([(36, 12), (40, 3)], GREEN, 3)
    c.line([(38, 14), (46, 8)], GREEN, 3)
    c.line([(37, 13), (45, 3)], GREEN, 3)


@face
def flame(c, t):
    c.poly([(24, 3), (30, 13), (37, 21), (39, 31), (35, 40), (28, 44), (20, 44), (13, 40), (9, 31),
            (11, 22), (16, 15), (18, 22), (21, 14)], ORANGE)
    t.poly([(24, 17), (29, 25), (32, 32), (30, 39), (24, 42), (18, 39), (16, 32), (19, 26), (22, 28)], YELLOW)
    t.ellipse((21, 33, 27, 41), WHITE)


@face
def house(c, t):
    c.rect((31, 8, 35, 18), BROWN)
    c.rect((10, 22, 38, 43), TAN)
    c.poly([(5, 24), (24, 6), (43, 24)], ORANGE)
    t.rect((20, 31, 27, 43), BLUE, outline=BLACK)
    t.rect((12, 27, 17, 32), SKY, outline=BLACK)
    t.rect((30, 27, 35, 32), SKY, outline=BLACK)
    t.put(25, 37, YELLOW)


@face
def frog(c, t):
    c.ellipse((5, 16, 43, 42), GREEN)
    c.disc(14, 15, 8, GREEN)
    c.disc(34, 15, 8, GREEN)
    t.disc(14, 15, 5, WHITE)
    t.disc(34, 15, 5, WHITE)
    t.disc(15, 16, 2, BLACK)
    t.disc(33, 16, 2, BLACK)
    t.arc((11, 20, 37, 36), 20, 160, BLACK, 2)
    t.put(21, 24, BLACK)
    t.put(27, 24, BLACK)
    t.ellipse((8, 28, 13, 32), ORANGE)
    t.ellipse((35, 28, 40, 32), ORANGE)


@face
def tree(c, t):
    c.rect((20, 28, 28, 45), BROWN)
    c.disc(24, 16, 12, GREEN)
    c.disc(14, 25, 9, GREEN)
    c.disc(34, 25, 9, GREEN)
    c.disc(24, 28, 8, GREEN)
    for x, y in [(18, 12), (29, 18), (14, 26), (33, 27), (24, 24)]:
        t.arc((x - 4, y - 4, x + 4, y + 4), 200, 340, DARKGREEN)
    t.line([(24, 36), (24, 44)], TAN)


@face
def cactus(c, t):
    c.rect((19, 10, 29, 38), GREEN)
    c.disc(24, 10, 5, GREEN)
    c.rect((8, 16, 14, 28), GREEN)
    c.disc(11, 16, 3, GREEN)
    c.rect((8, 25, 22, 30), GREEN)
    c.rect((34, 12, 40, 24), GREEN)
    c.disc(37, 12, 3, GREEN)
    c.rect((26, 20, 40, 25), GREEN)
    c.poly([(12, 35), (36, 35), (32, 45), (16, 45)], BROWN)
    for x in (22, 26):
        t.line([(x, 9), (x, 34)], DARKGREEN)
    for x, y in [(20, 14), (28, 20), (20, 27), (28, 31), (10, 20), (38, 16)]:
        t.put(x, y, WHITE)


@face
def turtle(c, t):
    c.ellipse((37, 20, 46, 30), GREEN)
    c.rect((11, 27, 17, 36), GREEN)
    c.rect((30, 27, 36, 36), GREEN)
    c.poly([(8, 30), (3, 33), (9, 33)], GREEN)
    c.chord((6, 10, 42, 46), 180, 360, DARKGREEN)
    c.rect((5, 27, 43, 30), GREEN)
    t.poly([(18, 16), (30, 16), (34, 24), (14, 24)], None, outline=LIME)
    t.line([(14, 24), (9, 27)], LIME)
    t.line([(34, 24), (39, 27)], LIME)
    t.line([(18, 16), (15, 13)], LIME)
    t.line([(30, 16), (33, 13)], LIME)
    t.put(43, 24, BLACK)


@face
def pear(c, t):
    c.disc(24, 31, 13, LIME)
    c.disc(24, 17, 8, LIME)
    c.poly([(16, 18), (32, 18), (36, 27), (12, 27)], LIME)
    c.line([(24, 10), (26, 4)], BROWN, 2)
    c.ellipse((27, 4, 36, 9), DARKGREEN)
    t.ellipse((15, 26, 19, 34), WHITE)


@face
def snake(c, t):
    path = [(x, 27 + 10 * math.sin((x - 5) / 32 * 2 * math.pi)) for x in range(5, 36)]
    c.line(path, LIME, 7)
    c.ellipse((31, 21, 45, 32), LIME)
    for x, y in path[3::6]:
        t.disc(round(x), round(y), 1, DARKGREEN)
    t.disc(40, 25, 1, BLACK)
    t.line([(45, 28), (47, 27)], CRIMSON)
    t.line([(45, 28), (47, 30)], CRIMSON)


@face
def whale(c, t):
    # Flukes across, not upright like a fish's tail, and a spout.
    c.line([(31, 32), (36, 24), (38, 15)], BLUE, 7)
    c.poly([(38, 18), (28, 10), (31, 7), (38, 11), (45, 5), (45, 10), (40, 18)], BLUE)
    c.ellipse((2, 18, 40, 43), BLUE)
    c.line([(11, 17), (6, 7)], SKY, 2)
    c.line([(12, 17), (12, 4)], SKY, 2)
    c.line([(13, 17), (18, 7)], SKY, 2)
    t.chord((4, 22, 38, 42), 25, 155, SKY)
    t.disc(10, 28, 2, WHITE)
    t.put(10, 28, BLACK)
    t.arc((4, 22, 20, 36), 60, 120, BLACK)


@face
def bird(c, t):
    c.poly([(14, 25), (2, 18), (5, 32)], BLUE)
    c.ellipse((9, 18, 36, 38), BLUE)
    c.disc(33, 17, 8, BLUE)
    c.poly([(40, 14), (47, 18), (40, 21)], ORANGE)
    c.line([(20, 37), (19, 44)], BROWN, 2)
    c.line([(26, 37), (27, 44)], BROWN, 2)
    t.poly([(14, 24), (29, 25), (19, 33)], SKY)
    t.disc(35, 15, 2, WHITE)
    t.put(36, 15, BLACK)


@face
def fish(c, t):
    c.poly([(30, 25), (45, 12), (45, 38)], SKY)
    c.poly([(14, 16), (22, 7), (26, 16)], BLUE)
    c.ellipse((4, 13, 36, 37), SKY)
    t.disc(12, 22, 3, WHITE)
    t.disc(12, 22, 1, BLACK)
    for x in (20, 26):
        t.arc((x - 8, 16, x, 34), 300, 60, BLUE, 2)
    t.line([(4, 28), (8, 28)], BLACK)


@face
def drop(c, t):
    c.disc(24, 30, 13, SKY)
    c.poly([(12, 26), (24, 4), (36, 26)], SKY)
    t.ellipse((16, 26, 20, 36), WHITE)
    t.arc((15, 22, 33, 40), 20, 80, BLUE, 2)


@face
def snowflake(c, t):
    for k in range(3):
        a = math.radians(90 + k * 60)
        dx, dy = 19 * math.cos(a), 19 * math.sin(a)
        c.line([(24 - dx, 24 - dy), (24 + dx, 24 + dy)], SKY, 3)
    for k in range(6):
        a = math.radians(90 + k * 60)
        bx, by = 24 + 12 * math.cos(a), 24 + 12 * math.sin(a)
        for side in (-1, 1):
            b = a + side * math.radians(45)
            c.line([(bx, by), (bx + 7 * math.cos(b), by + 7 * math.sin(b))], SKY, 3)
    c.disc(24, 24, 4, WHITE)


@face
def gem(c, t):
    c.poly([(13, 10), (35, 10), (44, 20), (4, 20)], SKY)
    c.poly([(4, 20), (44, 20), (24, 44)], SKY)
    t.poly([(13, 10), (19, 20), (24, 10)], WHITE)
    t.poly([(24, 10), (29, 20), (35, 10)], WHITE)
    t.poly([(19, 20), (29, 20), (24, 43)], WHITE)
    t.poly([(35, 11), (43, 20), (29, 20)], BLUE)
    t.poly([(29, 21), (43, 21), (25, 42)], BLUE)
    t.line([(4, 20), (44, 20)], BLUE)


@face
def grapes(c, t):
    c.line([(24, 10), (27, 3)], BROWN, 3)
    c.ellipse((27, 3, 40, 11), GREEN)
    rows = [(13, [12, 21, 30, 39]), (21, [16, 25, 34]), (29, [12, 21, 30]), (36, [17, 26]), (42, [21])]
    for y, xs in rows:
        for x in xs:
            c.disc(x, y, 5, PURPLE, outline=BLACK)
            t.put(x - 2, y - 2, WHITE)


@face
def butterfly(c, t):
    c.ellipse((4, 6, 24, 27), PURPLE)
    c.ellipse((24, 6, 44, 27), PURPLE)
    c.ellipse((7, 24, 23, 41), PURPLE)
    c.ellipse((25, 24, 41, 41), PURPLE)
    c.rect((22, 10, 26, 40), BLACK)
    c.line([(23, 10), (17, 2)], BLACK)
    c.line([(25, 10), (31, 2)], BLACK)
    for x, y, r in [(13, 15, 4), (35, 15, 4), (15, 32, 3), (33, 32, 3)]:
        t.disc(x, y, r, YELLOW, outline=ORANGE)


@face
def umbrella(c, t):
    c.pie((3, 7, 45, 45), 180, 360, PURPLE)
    for x in (8, 19, 29, 40):
        c.disc(x, 27, 5, EMPTY)
    c.line([(24, 24), (24, 40)], BLACK, 2)
    c.arc((24, 36, 32, 44), 0, 180, BLACK, 2)
    c.line([(24, 3), (24, 7)], BLACK, 2)
    for x in (14, 24, 34):
        t.line([(24, 8), (x, 22)], WHITE)


@face
def banana(c, t):
    c.ellipse((4, 4, 44, 42), YELLOW)
    c.ellipse((4, -8, 44, 30), EMPTY)
    c.recolourWhere(lambda x, y, v: v == YELLOW and (x <= 7 or x >= 42), BROWN)
    t.arc((10, 4, 38, 37), 55, 125, TAN)


@face
def star(c, t):
    c.poly(starPoints(24, 26, 21, 9, 5), YELLOW)
    t.poly(starPoints(24, 26, 9, 4, 5), WHITE)


@face
def duck(c, t):
    c.poly([(9, 32), (4, 19), (16, 27)], YELLOW)
    c.ellipse((6, 22, 40, 43), YELLOW)
    c.disc(31, 15, 9, YELLOW)
    c.poly([(38, 13), (47, 17), (38, 21)], ORANGE)
    t.disc(33, 12, 2, BLACK)
    t.arc((12, 25, 30, 37), 20, 160, TAN, 2)


@face
def key(c, t):
    c.disc(13, 18, 10, GREY)
    c.disc(13, 18, 4, EMPTY)
    c.rect((20, 15, 44, 21), GREY)
    c.rect((36, 21, 39, 29), GREY)
    c.rect((41, 21, 44, 26), GREY)
    c.rect((30, 21, 33, 25), GREY)
    t.line([(22, 16), (43, 16)], WHITE)
    t.arc((5, 10, 21, 26), 160, 250, WHITE)


@face
def moon(c, t):
    c.disc(24, 24, 21, BLUE)
    t.disc(22, 25, 15, YELLOW)
    t.disc(30, 20, 13, BLUE)
    for x, y in [(34, 36), (39, 27), (12, 12), (31, 9)]:
        t.line([(x - 1, y), (x + 1, y)], WHITE)
        t.line([(x, y - 1), (x, y + 1)], WHITE)


@face
def lightning(c, t):
    c.poly([(27, 2), (10, 27), (21, 27), (15, 46), (38, 18), (26, 18), (34, 2)], YELLOW)


@face
def crown(c, t):
    c.poly([(5, 39), (5, 13), (15, 25), (24, 8), (33, 25), (43, 13), (43, 39)], YELLOW)
    for x, y in [(5, 11), (24, 6), (43, 11)]:
        c.disc(x, y, 3, YELLOW)
    t.rect((6, 31, 42, 38), ORANGE)
    for x, colour in [(13, CRIMSON), (24, SKY), (35, CRIMSON)]:
        t.disc(x, 34, 3, colour, outline=BLACK)


@face
def icecream(c, t):
    c.poly([(13, 24), (35, 24), (24, 46)], TAN)
    c.disc(24, 18, 11, WHITE)
    c.disc(24, 5, 4, CRIMSON)
    c.recolourWhere(lambda x, y, v: v == TAN and ((x + y) % 6 == 0 or (x - y) % 6 == 0), BROWN)
    t.arc((13, 18, 35, 32), 0, 180, LIGHTGREY)
    t.line([(24, 5), (26, 0)], BROWN)


@face
def cat(c, t):
    c.poly([(8, 24), (10, 4), (23, 15)], TAN)
    c.poly([(40, 24), (38, 4), (25, 15)], TAN)
    c.ellipse((6, 12, 42, 43), TAN)
    t.poly([(11, 17), (12, 8), (19, 14)], ORANGE)
    t.poly([(37, 17), (36, 8), (29, 14)], ORANGE)
    for x in (16, 32):
        t.ellipse((x - 4, 21, x + 4, 29), LIME, outline=BLACK)
        t.line([(x, 22), (x, 28)], BLACK, 2)
    t.poly([(21, 31), (27, 31), (24, 34)], CRIMSON)
    t.line([(24, 34), (24, 37)], BLACK)
    t.arc((18, 33, 24, 39), 0, 150, BLACK)
    t.arc((24, 33, 30, 39), 30, 180, BLACK)
    for dy in (-2, 2):
        t.line([(18, 34), (2, 33 + dy * 2)], BLACK)
        t.line([(30, 34), (46, 33 + dy * 2)], BLACK)


@face
def snail(c, t):
    c.poly([(4, 43), (8, 34), (38, 34), (44, 30), (44, 43)], LIME)
    c.line([(37, 32), (36, 18)], LIME, 2)
    c.line([(42, 32), (44, 19)], LIME, 2)
    c.disc(36, 17, 2, LIME)
    c.disc(44, 18, 2, LIME)
    c.disc(21, 24, 15, TAN)
    t.arc((10, 13, 32, 35), 0, 300, BROWN, 2)
    t.arc((15, 18, 29, 32), 180, 500, BROWN, 2)
    t.arc((19, 22, 25, 28), 0, 360, BROWN, 2)
    t.put(40, 38, BLACK)


@face
def mushroom(c, t):
    c.rect((17, 22, 31, 44), WHITE)
    c.chord((3, 5, 45, 40), 180, 360, CRIMSON)
    c.rect((3, 22, 45, 24), CRIMSON)
    for x, y, r in [(13, 15, 3), (24, 10, 3), (35, 15, 3), (19, 19, 2), (30, 19, 2), (7, 20, 1), (41, 20, 1)]:
        t.disc(x, y, r, WHITE)
    t.line([(17, 25), (31, 25)], TAN)


@face
def owl(c, t):
    c.poly([(10, 13), (11, 2), (20, 9)], BROWN)
    c.poly([(38, 13), (37, 2), (28, 9)], BROWN)
    c.ellipse((9, 6, 39, 45), BROWN)
    t.ellipse((15, 24, 33, 43), TAN)
    for x in (17, 31):
        t.disc(x, 17, 7, YELLOW, outline=BLACK)
        t.disc(x, 17, 3, BLACK)
    t.poly([(22, 21), (26, 21), (24, 27)], ORANGE)
    for x, y in [(20, 31), (28, 31), (24, 36), (20, 40), (28, 40)]:
        t.line([(x - 2, y), (x, y + 2), (x + 2, y)], BROWN)


@face
def guitar(c, t):
    c.rect((22, 3, 26, 24), BROWN)
    c.rect((20, 1, 28, 8), BROWN)
    c.disc(24, 36, 10, TAN)
    c.disc(24, 24, 8, TAN)
    c.rect((16, 26, 32, 33), TAN)
    t.disc(24, 28, 4, BLACK)
    t.rect((19, 38, 29, 40), BROWN)
    for x in (23, 25):
        t.line([(x, 2), (x, 39)], LIGHTGREY)


@face
def boot(c, t):
    c.poly([(13, 4), (29, 4), (29, 27), (40, 31), (44, 36), (44, 41), (9, 41), (11, 28)], BROWN)
    c.rect((8, 40, 45, 44), BLACK)
    t.rect((13, 4, 29, 8), TAN)
    for y in (13, 18, 23):
        t.line([(25, y), (31, y - 2)], TAN)
    t.arc((28, 27, 44, 41), 270, 360, TAN)


@face
def elephant(c, t):
    c.ellipse((12, 14, 44, 37), GREY)
    c.rect((16, 30, 22, 43), GREY)
    c.rect((34, 30, 40, 43), GREY)
    c.line([(44, 22), (47, 31)], GREY)
    c.disc(14, 20, 10, GREY)
    c.line([(8, 24), (5, 32), (5, 40), (8, 43)], GREY, 5)
    c.ellipse((14, 10, 30, 32), GREY)
    t.arc((14, 10, 30, 32), 30, 300, DARKGREY)
    t.disc(10, 17, 1, BLACK)
    t.line([(11, 27), (15, 31)], WHITE, 2)


@face
def mouse(c, t):
    c.arc((30, 18, 48, 42), 200, 90, DARKGREY, 2)
    c.ellipse((14, 20, 40, 40), WHITE)
    c.poly([(3, 33), (18, 21), (22, 39)], WHITE)
    c.disc(19, 17, 7, WHITE)
    t.disc(19, 17, 4, ORANGE)
    t.disc(3, 33, 2, ORANGE)
    t.disc(11, 28, 1, BLACK)
    t.line([(5, 32), (1, 29)], DARKGREY)
    t.line([(5, 34), (1, 37)], DARKGREY)


@face
def hammer(c, t):
    c.rect((21, 14, 27, 45), BROWN)
    c.poly([(6, 6), (36, 6), (42, 4), (42, 18), (36, 16), (6, 16)], DARKGREY)
    c.rect((4, 7, 8, 15), DARKGREY)
    t.line([(7, 8), (35, 8)], GREY)
    t.line([(23, 20), (23, 43)], TAN)


@face
def anchor(c, t):
    c.disc(24, 8, 6, DARKGREY)
    c.disc(24, 8, 3, EMPTY)
    c.rect((22, 13, 26, 42), DARKGREY)
    c.rect((12, 17, 36, 21), DARKGREY)
    c.arc((6, 16, 42, 44), 0, 180, DARKGREY, 5)
    c.poly([(2, 30), (8, 24), (11, 32)], DARKGREY)
    c.poly([(46, 30), (40, 24), (37, 32)], DARKGREY)
    t.line([(23, 14), (23, 40)], GREY)


@face
def scissors(c, t):
    c.line([(18, 29), (38, 3)], GREY, 5)
    c.line([(30, 29), (10, 3)], GREY, 5)
    for x in (14, 34):
        c.disc(x, 37, 8, CRIMSON)
        c.disc(x, 37, 4, EMPTY)
    c.disc(24, 22, 3, DARKGREY)
    t.line([(20, 26), (37, 4)], WHITE)


@face
def rocket(c, t):
    c.poly([(18, 33), (30, 33), (24, 47)], ORANGE)
    c.poly([(17, 23), (9, 37), (17, 33)], CRIMSON)
    c.poly([(31, 23), (39, 37), (31, 33)], CRIMSON)
    c.poly([(24, 2), (31, 12), (31, 34), (17, 34), (17, 12)], WHITE)
    t.poly([(24, 3), (30, 12), (18, 12)], CRIMSON)
    t.disc(24, 20, 4, SKY, outline=BLACK)
    t.poly([(21, 35), (27, 35), (24, 42)], YELLOW)
    t.line([(19, 14), (19, 31)], LIGHTGREY)


@face
def spider(c, t):
    c.line([(24, 2), (24, 14)], DARKGREY)
    for side in (-1, 1):
        for k, (ex, ey) in enumerate([(18, 12), (20, 22), (20, 34), (16, 44)]):
            kx, ky = 24 + side * (8 + k), 22 + k * 3 - 6
            c.line([(24, 26), (kx + side * 4, ky - 4), (24 + side * ex, ey)], BLACK, 2)
    c.disc(24, 29, 9, BLACK)
    c.disc(24, 18, 6, BLACK)
    t.rect((21, 16, 22, 17), WHITE)
    t.rect((26, 16, 27, 17), WHITE)
    t.poly([(24, 26), (27, 30), (24, 34), (21, 30)], CRIMSON)


@face
def note(c, t):
    c.ellipse((5, 33, 19, 43), BLACK)
    c.ellipse((27, 28, 41, 38), BLACK)
    c.rect((15, 10, 18, 38), BLACK)
    c.rect((37, 5, 40, 33), BLACK)
    c.poly([(15, 9), (40, 4), (40, 11), (15, 16)], BLACK)
    t.ellipse((8, 35, 11, 37), GREY)
    t.ellipse((30, 30, 33, 32), GREY)


@face
def penguin(c, t):
    c.ellipse((11, 38, 23, 46), ORANGE)
    c.ellipse((25, 38, 37, 46), ORANGE)
    c.ellipse((10, 3, 38, 44), BLACK)
    c.poly([(11, 20), (4, 34), (12, 32)], BLACK)
    c.poly([(37, 20), (44, 34), (36, 32)], BLACK)
    t.ellipse((15, 15, 33, 42), WHITE)
    t.disc(19, 12, 4, WHITE)
    t.disc(29, 12, 4, WHITE)
    t.disc(20, 12, 1, BLACK)
    t.disc(28, 12, 1, BLACK)
    t.poly([(21, 16), (27, 16), (24, 21)], ORANGE)


@face
def tophat(c, t):
    c.ellipse((3, 33, 45, 43), BLACK)
    c.rect((12, 7, 36, 38), BLACK)
    t.rect((12, 27, 36, 32), CRIMSON)
    t.line([(15, 9), (15, 25)], GREY)
    t.arc((5, 35, 43, 43), 20, 160, DARKGREY)


@face
def bicycle(c, t):
    for x in (11, 37):
        c.ellipse((x - 9, 21, x + 9, 39), None, outline=BLACK, width=3)
    frame = [(11, 30), (21, 30), (17, 17), (11, 30)]
    c.line(frame, CRIMSON, 2)
    c.line([(17, 17), (32, 17), (21, 30)], CRIMSON, 2)
    c.line([(32, 17), (37, 30)], CRIMSON, 2)
    c.line([(32, 17), (31, 10), (36, 10)], DARKGREY, 2)
    c.line([(14, 14), (20, 14)], BLACK, 3)
    t.disc(21, 30, 2, DARKGREY)


@face
def clock(c, t):
    c.poly([(9, 38), (5, 46), (12, 42)], DARKGREY)
    c.poly([(39, 38), (43, 46), (36, 42)], DARKGREY)
    c.disc(9, 9, 6, BLUE)
    c.disc(39, 9, 6, BLUE)
    c.disc(24, 26, 19, BLUE)
    t.disc(24, 26, 15, WHITE)
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 11 if k % 3 else 10
        t.line([(24 + r0 * math.cos(a), 26 + r0 * math.sin(a)), (24 + 13 * math.cos(a), 26 + 13 * math.sin(a))], BLACK)
    t.line([(24, 26), (24, 15)], BLACK, 2)
    t.line([(24, 26), (32, 30)], BLACK, 2)
    t.disc(24, 26, 1, CRIMSON)


@face
def boat(c, t):
    c.line([(24, 3), (24, 33)], BROWN, 2)
    c.poly([(26, 4), (26, 30), (43, 30)], WHITE)
    c.poly([(22, 9), (22, 30), (7, 30)], WHITE)
    c.poly([(24, 3), (30, 5), (24, 7)], CRIMSON)
    c.poly([(4, 32), (44, 32), (37, 41), (11, 41)], BROWN)
    for x in range(3, 46, 8):
        t.arc((x, 41, x + 8, 47), 180, 360, SKY, 2)
    t.line([(8, 35), (40, 35)], TAN)


@face
def snowman(c, t):
    c.line([(14, 27), (4, 20)], BROWN, 2)
    c.line([(34, 27), (44, 20)], BROWN, 2)
    c.disc(24, 35, 11, WHITE)
    c.disc(24, 17, 8, WHITE)
    c.rect((17, 2, 31, 10), BLACK)
    c.rect((13, 9, 35, 11), BLACK)
    t.rect((17, 23, 31, 25), CRIMSON)
    t.rect((27, 25, 30, 31), CRIMSON)
    t.disc(21, 15, 1, BLACK)
    t.disc(27, 15, 1, BLACK)
    t.poly([(24, 17), (33, 19), (24, 20)], ORANGE)
    for y in (30, 36, 42):
        t.rect((23, y, 24, y + 1), BLACK)
