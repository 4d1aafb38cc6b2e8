"""Animals, the exit hut and the trap props, drawn from outlined shapes.

Each routine draws on a scratch canvas whose top-left is (0, 0); the tile
sheet deals the cells out (see TileSheet.cells). Animals face right and
keep their backs at the top of their cells so the hero can stand on them.
"""

import math

import scenery as S
import terrain as T
from shapes import Mask, dots, paint

ELEPHANT = ("elephant0", "elephant1", "elephant2")
ELEPHANT_FAR = ("elephant0", "elephant0", "elephant1")
GIRAFFE = ("giraffe0", "giraffe1", "giraffe2")
HIPPO = ("hippo0", "hippo1", "hippo2")
LION = ("lion0", "lion1", "lion2")
SNAKE = ("snake0", "snake1", "snake2")
WOOD = ("wood0", "wood1", "wood2")


def elephant(cv):
    paint(cv, Mask().rect(7, 20, 6, 12), 0, 0, ELEPHANT_FAR)
    paint(cv, Mask().rect(29, 20, 6, 12), 0, 0, ELEPHANT_FAR)
    cv.line(2, 8, 0, 18, "elephant0")
    body = Mask().ellipse(20, 13, 19, 12)
    paint(cv, body, 0, 0, ELEPHANT)
    paint(cv, Mask().rect(12, 22, 7, 10), 0, 0, ELEPHANT)
    paint(cv, Mask().rect(33, 22, 7, 10), 0, 0, ELEPHANT)
    trunk = Mask().line(43, 12, 45, 22, 5).line(45, 22, 44, 29, 4).line(44, 29, 46, 31, 3)
    paint(cv, trunk, 0, 0, ELEPHANT)
    paint(cv, Mask().ellipse(38, 10, 8, 8), 0, 0, ELEPHANT)
    paint(cv, Mask().ellipse(32, 13, 5, 8), 0, 0, ("elephant0", "elephant1", "elephant3"))
    paint(cv, Mask().line(41, 18, 46, 20, 2), 0, 0, ("boneShade", "bone", "bone"))
    dots(cv, 0, 0, [(40, 8), (41, 8)], "black")
    dots(cv, 0, 0, [(14, 31), (16, 31), (35, 31), (37, 31)], "elephant3")


def giraffe(cv):
    for lx in (6, 18):
        paint(cv, Mask().rect(lx, 26, 3, 21), 0, 0, ("giraffe0", "giraffe0", "giraffe1"))
    cv.line(3, 19, 1, 28, "giraffe0")
    paint(cv, Mask().line(18, 22, 24, 8, 6), 0, 0, GIRAFFE)
    paint(cv, Mask().ellipse(13, 22, 11, 6), 0, 0, GIRAFFE)
    for lx in (9, 21):
        paint(cv, Mask().rect(lx, 26, 3, 21), 0, 0, GIRAFFE)
    head = Mask().ellipse(25, 6, 4, 3).line(25, 6, 30, 8, 4)
    paint(cv, head, 0, 0, GIRAFFE)
    for hx in (23, 26):
        cv.line(hx, 1, hx, 3, "giraffe0")
        cv.put(hx, 1, "black")
    dots(cv, 0, 0, [(26, 5)], "black")
    dots(cv, 0, 0, [(21, 5), (20, 6)], "giraffe0")
    patches = [(6, 20), (11, 19), (16, 20), (8, 24), (13, 24), (18, 24), (21, 14), (22, 18), (19, 21)]
    for px, py in patches:
        dots(cv, 0, 0, [(px, py), (px + 1, py), (px, py + 1), (px + 1, py + 1), (px + 2, py)], "giraffe0")
    for lx in (6, 9, 18, 21):
        cv.fill(lx, 46, 3, 2, "black")


def hippo(cv):
    T.water(cv, 0, 0, seed=42)
    T.water(cv, 16, 0, seed=43)
    paint(cv, Mask().ellipse(12, 10, 12, 9), 0, 0, HIPPO)
    paint(cv, Mask().ellipse(25, 8, 7, 6), 0, 0, HIPPO)
    for ex in (21, 25):
        paint(cv, Mask().ellipse(ex, 2.5, 1.5, 1.5), 0, 0, HIPPO)
    dots(cv, 0, 0, [(24, 5), (25, 5)], "black")
    dots(cv, 0, 0, [(29, 7), (31, 7)], "hippo0")
    submerge(cv, 32, 10)


def crocodile(cv):
    T.water(cv, 0, 0, seed=135)
    T.water(cv, 16, 0, seed=136)
    body = Mask().ellipse(14, 6, 14, 4).line(26, 6, 31, 7, 4)
    paint(cv, body, 0, 0, ("snake0", "snake1", "snake2"))
    for sx in range(3, 24, 3):
        dots(cv, 0, 0, [(sx, 2), (sx + 1, 1)], "snake0")
    dots(cv, 0, 0, [(24, 3), (25, 3)], "yellow")
    dots(cv, 0, 0, [(25, 3)], "black")
    dots(cv, 0, 0, [(27, 8), (29, 8), (31, 8)], "white")
    submerge(cv, 32, 8)


def submerge(cv, w, top):
    """Lay the water back over an animal's lower part."""
    for j in range(top, 16):
        for i in range(w):
            colour = "foam" if j == top and (i // 3) % 2 else ("water2" if j < top + 3 else "water1")
            cv.put(i, j, colour)


def lion(cv):
    cv.line(1, 12, 0, 6, "lion0")
    dots(cv, 0, 0, [(0, 5), (1, 5), (0, 4)], "earth1")
    paint(cv, Mask().ellipse(12, 10, 11, 5), 0, 0, LION)
    paint(cv, Mask().rect(18, 12, 12, 3), 0, 0, LION)
    paint(cv, Mask().ellipse(24, 7, 7, 7), 0, 0, ("earth1", "lion0", "lion1"))
    paint(cv, Mask().ellipse(26, 8, 4, 4), 0, 0, LION)
    dots(cv, 0, 0, [(27, 7)], "black")
    dots(cv, 0, 0, [(30, 9), (29, 10)], "earth0")


def wildebeest(cv):
    """The bull at the head of the stampede, charging right out of the dust."""
    S.puffs(cv, 0, 0, 16, 16, [(0, 8, 7), (2, 3, 4), (1, 13, 4)], ("dust0", "dust1", "dust2"))
    beast = ("smoke0", "smoke1", "smoke2")
    for lx in (3, 8):
        cv.line(lx, 10, lx - 2, 15, "smoke0")
        cv.line(lx + 1, 10, lx + 3, 15, "smoke0")
    paint(cv, Mask().ellipse(6, 8, 6, 4).ellipse(9, 6, 3, 3), 0, 0, beast)
    paint(cv, Mask().line(11, 6, 14, 11, 4), 0, 0, beast)
    for hx, tip in ((11, 9), (14, 15)):
        cv.line(hx, 5, hx - 1, 2, "bone")
        cv.line(hx - 1, 2, tip - 10 if tip < 12 else 15, 1, "bone")
    dots(cv, 0, 0, [(13, 7)], "flagRed")
    cv.line(10, 10, 12, 13, "rock5")


def hut(cv):
    wall = Mask().rect(3, 14, 26, 18)
    paint(cv, wall, 0, 0, ("mud0", "mud1", "mud1"))
    door = Mask().ellipse(16, 22, 5, 5).rect(11, 22, 11, 10)
    paint(cv, door, 0, 0, ("black", "smoke0", "smoke1"), outline="wood0")
    roof = Mask().poly([(16, 0), (31, 16), (0, 16)])
    paint(cv, roof, 0, 0, ("thatch0", "thatch1", "thatch2"))
    for k in range(2, 16, 3):
        cv.line(16, 1, 16 - k, 15, "thatch0")
        cv.line(16, 1, 16 + k, 15, "thatch0")
    cv.fill(0, 16, 32, 1, "thatch0")


def flag(cv):
    cv.fill(4, 2, 2, 28, "rock4")
    cv.fill(5, 2, 1, 28, "rock2")
    cv.disc(4.5, 1.5, 1.5, "yellow")
    paint(cv, Mask().poly([(6, 3), (15, 7), (6, 12)]), 0, 0, ("fire0", "flagRed", "flagRedLit"))
    paint(cv, Mask().rect(1, 29, 9, 3), 0, 0, ("rock1", "rock3", "rock5"))


def warningSign(cv):
    paint(cv, Mask().rect(7, 9, 2, 7), 0, 0, WOOD)
    sign = Mask().poly([(8, 0), (15, 11), (0, 11)])
    paint(cv, sign, 0, 0, ("gold1", "yellow", "gold3"))
    cv.fill(7, 3, 2, 4, "black")
    cv.fill(7, 8, 2, 1, "black")


def log(cv, snake):
    """The snake's hollow log; with snake, the snake's tail pours out of it."""
    paint(cv, Mask().rect(0, 6, 11, 10), 0, 0, WOOD)
    for j in (8, 11, 14):
        cv.line(1, j, 9, j, "wood0")
    paint(cv, Mask().ellipse(11, 11, 4, 5), 0, 0, ("wood1", "wood2", "wood3"))
    cv.disc(11, 11, 2.6, "black")
    if snake:
        paint(cv, Mask().line(11, 12, 15, 11, 4), 0, 0, SNAKE)
        dots(cv, 0, 0, [(13, 10), (15, 10)], "snake0")


def snakeBody(cv):
    body = Mask()
    for i in range(16):
        body.ellipse(i, 11 - 1.5 * math.sin(i * 0.4), 2, 2)
    paint(cv, body, 0, 0, SNAKE)
    for i in range(1, 16, 3):
        dots(cv, 0, 0, [(i, 9 - (i % 2))], "snake0")
        dots(cv, 0, 0, [(i, 13)], "snakeBelly")


def snakeHead(cv):
    neck = Mask().line(0, 11, 4, 10, 4).line(4, 10, 5, 6, 4)
    paint(cv, neck, 0, 0, SNAKE)
    head = Mask().ellipse(9, 7, 7, 7)
    paint(cv, head, 0, 0, SNAKE)
    mouth = Mask().ellipse(10, 7, 5, 4)
    paint(cv, mouth, 0, 0, ("black", "black", "hippoMouth"), outline=None)
    cv.fill(7, 5, 7, 4, "black")
    dots(cv, 0, 0, [(6, 3), (13, 3), (6, 11), (13, 11)], "white")
    dots(cv, 0, 0, [(4, 1), (5, 1)], "yellow")
    dots(cv, 0, 0, [(5, 1)], "black")
