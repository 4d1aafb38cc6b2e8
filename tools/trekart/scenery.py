"""Procedural objects of the tile sheet: clouds, trees, ledges, switches,
trap props, smoke and dust. Each routine takes the top-left pixel of its
first cell; multi-cell objects span consecutive cells of one sheet row.
"""

import math
import random

import terrain as T

N = 16


def puffs(cv, x, y, w, h, circles, colours, clip=None):
    """Draw overlapping discs, each lit from the upper left.

    circles: (cx, cy, r) relative to (x, y); colours: (shadow, body, light).
    """
    shadow, body, light = colours
    clip = clip or (x, y, w, h)
    for cx, cy, r in circles:
        cv.disc(x + cx + 1, y + cy + 1, r, shadow, clip)
    for cx, cy, r in circles:
        cv.disc(x + cx, y + cy, r, body, clip)
    for cx, cy, r in circles:
        cv.disc(x + cx - r * 0.3, y + cy - r * 0.35, r * 0.45, light, clip)


def cloud(cv, x, y, cells, colours=("cloudDark", "cloudShade", "cloud")):
    """A cloud whose top is at the top of its cells, so the hero can stand on it.

    cells is 1 (a small cloud) or 3 (left end, a middle that repeats, right end).
    """
    if cells == 1:
        circles = [(4, 6, 4), (9, 5, 5), (12, 8, 3.5), (7, 9, 4)]
        puffs(cv, x, y, N, N, circles, colours)
        return
    middle = [(3, 6, 5), (11, 5, 5), (7, 9, 5), (-1, 9, 5), (15, 9, 5), (16, 6, 5), (-3, 5, 5)]
    left = [(9, 6, 5), (13, 5, 5), (5, 9, 4), (13, 9, 5), (18, 6, 5), (16, 9, 5)]
    right = [(16 - cx, cy, r) for cx, cy, r in left]
    for k, circles in enumerate((left, middle, right)):
        puffs(cv, x + N * k, y, N, N, circles, colours)


def stormCloud(cv, x, y):
    cloud(cv, x, y, 3, colours=("smoke1", "smoke2", "smoke3"))
    rng = random.Random(63)
    for k in range(3):
        for _ in range(3):
            i, j = rng.randint(2, 13), rng.randint(12, 14)
            cv.put(x + N * k + i, y + j, "water1")


def lightning(cv, x, y):
    points = [(9, 0), (5, 6), (9, 7), (4, 15)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        cv.line(x + x0, y + y0, x + x1, y + y1, "yellow")
        cv.line(x + x0 + 1, y + y0, x + x1 + 1, y + y1, "white")
        cv.line(x + x0 + 2, y + y0, x + x1 + 2, y + y1, "yellow")


def acaciaCrown(cv, x, y):
    """The flat umbrella crown of an acacia: left end, repeating middle, right end."""
    rng = random.Random(54)
    for k in range(3):
        cx = x + N * k
        for i in range(N):
            top = 1 + int(1.2 + math.sin((i + 2) * math.pi / 8) * 1.2)
            bottom = 9 + (i % 4 == 1)
            if k == 0:
                top = max(top, 9 - i)
                bottom = min(bottom, 4 + i // 2)
            if k == 2:
                top = max(top, i - 6)
                bottom = min(bottom, 4 + (15 - i) // 2)
            for j in range(top, bottom + 1):
                shade = j - top
                colour = "leaf3" if shade == 0 else ("leaf2" if shade < 3 else "leaf1")
                if rng.random() < 0.18:
                    colour = "leaf0" if shade > 2 else "leaf1"
                cv.put(cx + i, y + j, colour)
            cv.put(cx + i, y + bottom + 1, "leaf0")


def bark(cv, x, y, j, left, right):
    for i in range(left, right + 1):
        colour = "wood1"
        if i == left:
            colour = "wood2"
        elif i == right:
            colour = "wood0"
        elif (i + j) % 5 == 0:
            colour = "wood0"
        cv.put(x + i, y + j, colour)


def trunk(cv, x, y, part):
    for j in range(N):
        left, right = 6, 9
        if part == "fork":
            bark(cv, x, y, j, 6, 9) if j > 8 else None
            if j <= 9:
                spread = (9 - j) // 1
                bark(cv, x, y, j, 6 - spread // 2 - 1, 7 - spread // 2)
                bark(cv, x, y, j, 8 + spread // 2, 9 + spread // 2 + 1)
            continue
        if part == "foot" and j > 11:
            left, right = 6 - (j - 11), 9 + (j - 11)
        bark(cv, x, y, j, left, right)
    if part == "foot":
        for i in (2, 4, 11, 13):
            cv.put(x + i, y + 15, "grass2")
            cv.put(x + i, y + 14, "grass3")


def branch(cv, x, y):
    """A trunk cell with a branch to the right, and the branch's end cell."""
    trunk(cv, x, y, "plain")
    for i in range(8, N + 13):
        j = 3 + (i - 8) // 6 if i < N else 2
        for d in range(3):
            cv.put(x + i, y + j + d, "wood2" if d == 0 else ("wood1" if d == 1 else "wood0"))
    leaves = [(N + 12, 3, 3.5), (N + 14, 5, 2.5), (N + 9, 2, 2.5)]
    puffs(cv, x, y, 2 * N, N, leaves, ("leaf0", "leaf1", "leaf2"))
    cv.fill(x + N, y, 12, 2, "sky")


def plank(cv, x, y):
    """Three plank cells: a board at the top of the cell with the end ones held by ropes."""
    for i in range(3 * N):
        cv.put(x + i, y, "wood3")
        for j in (1, 2, 3):
            cv.put(x + i, y + j, "wood1" if (i * 7 + j * 3) % 11 == 0 else "wood2")
        cv.put(x + i, y + 4, "wood0")
    for i in (0, 3 * N - 1):
        for j in range(5):
            cv.put(x + i, y + j, "wood0")
    for i in range(6, 3 * N, 8):
        cv.put(x + i, y + 2, "rock2")
        cv.put(x + i, y + 1, "wood0")
    for i in (4, 3 * N - 5):
        for j in range(5, 12):
            cv.put(x + i, y + j, "wood0" if j % 2 else "wood1")


def stoneSlab(cv, x, y):
    for i in range(1, N - 1):
        cv.put(x + i, y, "rock6")
        cv.put(x + i, y + 1, "rock5")
        for j in (2, 3, 4):
            cv.put(x + i, y + j, "rock4" if (i + j) % 6 else "rock3")
        cv.put(x + i, y + 5, "rock2")
        cv.put(x + i, y + 6, "rock1")
    for j in range(7):
        cv.put(x, y + j, "rock1")
        cv.put(x + N - 1, y + j, "rock1")
    for i in range(3, N - 3):
        cv.put(x + i, y + 7, "rock1" if i % 3 else "rock0")


def switch(cv, x, y, hue, up):
    """A lever on a coloured box: up points at the sky, down lies to the right."""
    dark, body, light = hue + "0", hue + "1", hue + "2"
    cv.fill(x + 2, y + 10, 12, 6, body)
    for i in range(2, 14):
        cv.put(x + i, y + 10, light)
        cv.put(x + i, y + 15, dark)
    for j in range(10, 16):
        cv.put(x + 2, y + j, light if j < 15 else dark)
        cv.put(x + 13, y + j, dark)
    cv.fill(x + 6, y + 12, 4, 2, dark)
    end = (8, 2) if up else (14, 8)
    cv.line(x + 8, y + 11, x + end[0], y + end[1], "rock1")
    cv.line(x + 7, y + 11, x + end[0] - 1, y + end[1], "rock4")
    cv.disc(x + end[0] - 0.5, y + end[1] - 0.5, 2, "flagRed")
    cv.put(x + end[0] - 1, y + end[1] - 1, "flagRedLit")


def boulder(cv, x, y):
    puffs(cv, x, y, N, N, [(7.5, 8.5, 7)], ("rock1", "rock3", "rock5"))
    for i, j in ((5, 10), (6, 11), (7, 11), (10, 6), (11, 7)):
        cv.put(x + i, y + j, "rock2")


def spikes(cv, x, y):
    for k, base in enumerate((1, 5, 9, 13)):
        tip = 2 + (k % 2) * 2
        for j in range(tip, N):
            half = (j - tip) // 5
            for i in range(base - half, base + half + 1):
                cv.put(x + i, y + j, "rock5" if i <= base else "rock2")
        cv.put(x + base, y + tip, "white")
    cv.fill(x, y + 14, N, 2, "earth1")
    for i in range(0, N, 2):
        cv.put(x + i, y + 13, "grass2")


def smoke(cv, x, y):
    """A 2 x 2 cell cloud of black smoke with embers in it."""
    circles = [(9, 14, 8), (20, 11, 8), (14, 22, 9), (5, 24, 6), (26, 23, 6), (16, 5, 5), (24, 4, 4)]
    puffs(cv, x, y, 2 * N, 2 * N, circles, ("smoke0", "smoke1", "smoke2"))
    T.embers(cv, x + 4, y + 6, 24, 22, seed=140, count=9)


def dust(cv, x, y, cells, seed):
    """Billowing dust over a row of cells."""
    rng = random.Random(seed)
    circles = []
    for k in range(cells * 3):
        circles.append((k * 5.5 + rng.uniform(-1, 1), rng.uniform(6, 10), rng.uniform(5, 7)))
    puffs(cv, x, y, cells * N, N, circles, ("dust0", "dust1", "dust2"))
    for k in range(cells):
        cx = x + k * N
        if k % 2:
            # a pair of curved horns
            for hx, dx in ((4, -1), (11, 1)):
                cv.line(cx + hx, y + 6, cx + hx + dx, y + 2, "bone")
                cv.line(cx + hx + dx, y + 2, cx + hx + 3 * dx, y + 1, "bone")
            cv.fill(cx + 5, y + 5, 6, 3, "smoke1")
            cv.put(cx + 6, y + 6, "flagRed")
            cv.put(cx + 9, y + 6, "flagRed")
        else:
            for i in (2, 6, 10, 13):
                lean = 1 if i % 4 else -1
                cv.line(cx + i, y + 10, cx + i + lean, y + 14, "smoke0")
                cv.put(cx + i + lean, y + 15, "black")


def lilies(cv, x, y):
    """Water lilies floating on a water surface cell."""
    for cx, w in ((4, 6), (12, 5)):
        for i in range(w):
            cv.put(x + cx - w // 2 + i, y + 3, "grass1")
            cv.put(x + cx - w // 2 + i, y + 4, "grass0")
        cv.put(x + cx, y + 3, "water2")
    cv.put(x + 4, y + 2, "pink")
    cv.put(x + 3, y + 2, "white")
    cv.put(x + 5, y + 2, "white")


def birds(cv, x, y):
    for bx, by in ((3, 5), (10, 9)):
        for dx, dy in ((-2, -1), (-1, 0), (0, 1), (1, 0), (2, -1)):
            cv.put(x + bx + dx, y + by + dy, "smoke1")


def bush(cv, x, y):
    puffs(cv, x, y, N, N, [(5, 10, 5), (11, 10, 4.5), (8, 7, 4.5)], ("leaf0", "leaf1", "leaf2"))
    for i, j in ((6, 8), (11, 11), (4, 12)):
        cv.put(x + i, y + j, "flagRed")


def tallGrass(cv, x, y, seed, height=11):
    rng = random.Random(seed)
    for i in range(0, N, 2):
        h = rng.randint(height - 5, height)
        lean = rng.choice([-1, 0, 1])
        for k in range(h):
            px = x + i + (lean if k > h * 0.6 else 0)
            cv.put(px, y + N - 1 - k, "grass3" if k > h - 3 else ("grass2" if k > 2 else "grass1"))


def sapling(cv, x, y):
    for j in range(8, N):
        cv.put(x + 8, y + j, "wood1")
    cv.line(x + 8, y + 10, x + 5, y + 7, "wood1")
    cv.line(x + 8, y + 9, x + 11, y + 6, "wood1")
    puffs(cv, x, y, N, N, [(4, 6, 3), (8, 5, 3.5), (12, 6, 3)], ("leaf0", "leaf1", "leaf2"))
    cv.fill(x + 7, y + 15, 3, 1, "grass2")
