"""The screen frame: 320 x 200, a sunset over the savanna around the black
view window (columns 16..303, rows 16..143), the title in the strip below
it and a wooden bar at rows 175..194 for the game's buttons."""

import math

from canvas import Canvas
from pixelgrid import CLEAR
from shapes import Mask, paint

WIDTH, HEIGHT = 320, 200
VIEW = (16, 16, 288, 128)
BAR_TOP, BAR_BOTTOM = 175, 194
HORIZON = 171
SCALE = 3

SILHOUETTE = ("silhouette", "silhouette", "silhouette1")


def sky(cv):
    steps = 13
    for y in range(HORIZON):
        band = min(steps - 1, y * steps // HORIZON)
        # Dither the boundary rows between bands so the gradient has no hard steps.
        if y % (HORIZON // steps) == 0 and band > 0 and y % 2:
            band -= 1
        for x in range(WIDTH):
            colour = f"dusk{band}"
            if (x + y) % 2 and y * steps % HORIZON < HORIZON // 3 and band > 0:
                colour = f"dusk{band - 1}"
            cv.put(x, y, colour)
    cv.disc(254, HORIZON - 4, 13, "dusk12")
    cv.disc(254, HORIZON - 4, 10, "sun")
    for x, y in ((5, 4), (41, 9), (77, 3), (118, 10), (150, 5), (197, 8), (231, 2), (270, 11),
                 (309, 6), (4, 40), (312, 28), (8, 70)):
        cv.put(x, y, "white" if x % 2 else "gold4")


def acacia(mask, x, base, height, crown):
    mask.line(x, base, x, base - height, 2)
    mask.line(x, base - height + 4, x - crown // 3, base - height - 1, 1.5)
    mask.line(x, base - height + 4, x + crown // 3, base - height - 1, 1.5)
    mask.ellipse(x, base - height - 2, crown // 2, 3)


def giraffe(mask, x, base):
    mask.ellipse(x, base - 11, 5, 2.5)
    for lx in (-4, -2, 3, 5):
        mask.line(x + lx, base - 10, x + lx, base, 1.2)
    mask.line(x + 4, base - 12, x + 8, base - 20, 2)
    mask.line(x + 8, base - 21, x + 11, base - 20, 1.8)
    mask.line(x + 7, base - 22, x + 7, base - 24, 1)
    mask.line(x - 5, base - 12, x - 6, base - 7, 1)


def elephant(mask, x, base):
    mask.ellipse(x, base - 8, 8, 5)
    mask.ellipse(x + 8, base - 10, 4, 4)
    mask.line(x + 11, base - 9, x + 13, base - 2, 2)
    for lx in (-6, -2, 3, 6):
        mask.rect(x + lx, base - 5, 3, 5)


def landscape(cv):
    ground = Mask()
    for x in range(WIDTH):
        top = HORIZON - 2 + round(2 * math.sin(x / 23.0))
        ground.rect(x, top, 1, BAR_TOP - top)
    acacia(ground, 20, HORIZON, 17, 30)
    acacia(ground, 303, HORIZON, 15, 26)
    acacia(ground, 238, HORIZON, 10, 18)
    giraffe(ground, 62, HORIZON)
    giraffe(ground, 80, HORIZON + 1)
    elephant(ground, 279, HORIZON)
    paint(cv, ground, 0, 0, SILHOUETTE, outline=None, rim=1)
    for x in range(0, WIDTH, 3):
        height = 2 + (x * 7) % 4
        cv.line(x, HORIZON + 3, x + (1 if x % 2 else -1), HORIZON + 3 - height, "silhouette")


def viewBorder(cv):
    x, y, w, h = VIEW
    for ring, (lit, dim) in enumerate((("gold3", "gold0"), ("gold2", "gold1"), ("gold4", "gold0"))):
        r = 3 - ring
        cv.fill(x - r, y - r, w + 2 * r, 1, lit)
        cv.fill(x - r, y - r, 1, h + 2 * r, lit)
        cv.fill(x - r, y + h - 1 + r, w + 2 * r, 1, dim)
        cv.fill(x + w - 1 + r, y - r, 1, h + 2 * r, dim)
    cv.fill(x - 4, y - 4, w + 8, 1, "ink")
    cv.fill(x - 4, y + h + 3, w + 8, 1, "ink")
    cv.fill(x - 4, y - 4, 1, h + 8, "ink")
    cv.fill(x + w + 3, y - 4, 1, h + 8, "ink")
    cv.fill(x, y, w, h, "black")


def buttonBar(cv):
    cv.fill(0, BAR_TOP - 2, WIDTH, HEIGHT - BAR_TOP + 2, "wood1")
    cv.fill(0, BAR_TOP - 2, WIDTH, 1, "wood3")
    cv.fill(0, BAR_TOP - 1, WIDTH, 1, "wood2")
    for y in range(BAR_TOP, HEIGHT, 4):
        for x in range((y * 13) % 29, WIDTH, 29):
            cv.fill(x, y, 9, 1, "wood0")
    cv.fill(0, BAR_BOTTOM + 2, WIDTH, 1, "wood0")


def title(cv, letters, text="TREKVELD"):
    glyphs = [letters[ch] for ch in text]
    gap = 4
    width = sum(len(g[0]) * SCALE for g in glyphs) + gap * (len(glyphs) - 1)
    x = (WIDTH - width) // 2
    top = 149
    shades = ["gold4", "gold3", "gold3", "gold2", "gold2", "gold2", "gold1"]
    mask = Mask()
    cells = []
    for glyph in glyphs:
        for j, row in enumerate(glyph):
            for i, colour in enumerate(row):
                if colour != CLEAR:
                    for dj in range(SCALE):
                        for di in range(SCALE):
                            px, py = x + i * SCALE + di, top + j * SCALE + dj
                            mask.points.add((px, py))
                            cells.append((px, py, j * SCALE + dj))
        x += len(glyph[0]) * SCALE + gap
    shadow = Mask()
    shadow.points = {(px + 2, py + 2) for px, py in mask.points}
    paint(cv, shadow, 0, 0, ("silhouette", "silhouette", "silhouette"), outline="silhouette")
    height = 7 * SCALE
    for px, py, row in cells:
        cv.put(px, py, shades[min(len(shades) - 1, row * len(shades) // height)])
    for px, py in mask.points:
        for n in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
            if n not in mask.points:
                cv.put(n[0], n[1], "ink")


def build(palette, letters):
    cv = Canvas(WIDTH, HEIGHT, palette, 0)
    sky(cv)
    landscape(cv)
    buttonBar(cv)
    viewBorder(cv)
    title(cv, letters)
    return cv.image
