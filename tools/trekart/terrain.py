"""Procedural ground, rock, water, fire and sky pictures for the tile sheet.

Every routine draws one 16 x 16 cell with its top-left at (x, y). Texture
noise is seeded so the sheet rebuilds pixel for pixel; edges that meet a
neighbouring cell keep a fixed profile so rows of cells tile seamlessly.
"""

import math
import random

N = 16


def sky(cv, x, y):
    cv.fill(x, y, N, N, "sky")


def earth(cv, x, y, seed, top=0, stones=0):
    cv.speckle(x, y + top, N, N - top,
               [("earth2", 14), ("earth1", 4), ("earth3", 3), ("earth0", 1)], seed)
    rng = random.Random(seed * 7 + 1)
    for _ in range(stones):
        sx, sy = rng.randint(x + 1, x + 11), rng.randint(y + top + 1, y + 12)
        pebble(cv, sx, sy, rng.randint(2, 3))


def pebble(cv, sx, sy, r):
    for j in range(r + 1):
        for i in range(r * 2):
            cv.put(sx + i, sy + j, "rock3")
    for i in range(1, r * 2 - 1):
        cv.put(sx + i, sy, "rock5")
    for i in range(r * 2):
        cv.put(sx + i, sy + r, "rock1")
    cv.put(sx + r * 2 - 1, sy + 1, "rock2")


GREEN = ("grass3", "grass2", "grass1", "grass0")
DRY = ("dry3", "dry2", "dry1", "dry0")


def grassBand(cv, x, y, seed, colours=GREEN, ends=(False, False), flowers=False):
    """The grass cover of a ground cell; blades poke into the sky at the top."""
    rng = random.Random(seed)
    tip, light, mid, dark = colours
    for i in range(N):
        top = rng.choice([0, 0, 1, 1, 2])
        if ends[0]:
            top = max(top, 4 - i)
        if ends[1]:
            top = max(top, i - 11)
        for j in range(top):
            cv.put(x + i, y + j, "sky")
        cv.put(x + i, y + top, tip)
        for j in range(top + 1, 4):
            cv.put(x + i, y + j, light)
        cv.put(x + i, y + 4, mid)
        cv.put(x + i, y + 5, mid if i % 3 else dark)
        drip = rng.choice([0, 1, 1, 2, 3])
        for j in range(6, 6 + drip):
            cv.put(x + i, y + j, dark)
    if flowers:
        for i in range(1, N - 2, 5):
            fx = x + i + rng.randint(0, 1)
            petal = rng.choice(["yellow", "white", "pink"])
            for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
                cv.put(fx + dx, y + 1 + dy, petal)
            cv.put(fx, y + 1, "gold2" if petal != "yellow" else "fire1")
            cv.put(fx, y + 3, "grass0")


def ground(cv, x, y, seed, colours=GREEN, ends=(False, False), flowers=False, stones=0):
    earth(cv, x, y, seed, top=4, stones=stones)
    grassBand(cv, x, y, seed + 100, colours, ends, flowers)
    if ends[0]:
        edge(cv, x, y + 5, "left")
    if ends[1]:
        edge(cv, x, y + 5, "right")


def edge(cv, x, y, side, rows=None):
    """Darken the outer columns where earth meets open air."""
    rows = rows if rows is not None else N - (y % N)
    outer, inner = (x, x + 1) if side == "left" else (x + N - 1, x + N - 2)
    for j in range(y, y + rows):
        cv.put(outer, j, "earth0")
        if j % 3:
            cv.put(inner, j, "earth1")


def ramp(cv, x, y, seed, rising):
    """A grassy slope from one bottom corner to the opposite top corner."""
    rng = random.Random(seed)
    for i in range(N):
        col = i if rising == "right" else N - 1 - i
        surface = N - 1 - i
        for j in range(N):
            if j < surface - 1:
                colour = "sky"
            elif j < surface:
                colour = "grass3" if rng.random() < 0.4 else "sky"
            elif j == surface:
                colour = "grass3"
            elif j <= surface + 2:
                colour = "grass2"
            elif j == surface + 3:
                colour = "grass1"
            elif j == surface + 4:
                colour = "grass0"
            else:
                colour = rng.choices(["earth2", "earth1", "earth3"], [14, 4, 3])[0]
            cv.put(x + col, y + j, colour)


def flames(cv, x, y, w, h, seed, base=None):
    """Tongues of fire rising from the bottom of a rectangle."""
    rng = random.Random(seed)
    heights = []
    for i in range(w):
        wave = 0.5 + 0.5 * math.sin(i * 1.3 + seed)
        heights.append(int(h * (0.45 + 0.5 * wave * rng.uniform(0.6, 1.0))))
    for i, height in enumerate(heights):
        for k in range(height):
            level = k / max(height, 1)
            if level < 0.35:
                colour = "fire3"
            elif level < 0.6:
                colour = "fire2"
            elif level < 0.85:
                colour = "fire1"
            else:
                colour = "fire0"
            cv.put(x + i, y + h - 1 - k, colour)
    if base:
        for i in range(w):
            cv.put(x + i, y + h - 1, base)


def embers(cv, x, y, w, h, seed, count=5):
    rng = random.Random(seed)
    for _ in range(count):
        cv.put(rng.randint(x, x + w - 1), rng.randint(y, y + h - 1),
               rng.choice(["fire2", "fire3", "fire1"]))


def charred(cv, x, y, seed):
    """Earth blackened by fire: earth colours pushed towards soot."""
    cv.speckle(x, y, N, N, [("earth1", 6), ("earth0", 6), ("smoke1", 3), ("fire0", 1)], seed)


def pitInside(cv, x, y, seed, w=N):
    cv.speckle(x, y, w, N, [("smoke0", 20), ("earth0", 3), ("black", 6)], seed)


def rock(cv, x, y, seed, top=False, left=False, right=False):
    """Stacked blocks with light from the upper left."""
    blocks = [(0, 0, 7, 8), (7, 0, 9, 8), (0, 8, 11, 8), (11, 8, 5, 8)]
    for bx, by, bw, bh in blocks:
        cv.speckle(x + bx, y + by, bw, bh, [("rock3", 10), ("rock4", 3), ("rock2", 2)],
                   seed + bx + by)
        for i in range(bw):
            cv.put(x + bx + i, y + by, "rock5")
            cv.put(x + bx + i, y + by + bh - 1, "rock1")
        for j in range(bh):
            cv.put(x + bx, y + by + j, "rock5" if j < bh - 1 else "rock1")
            cv.put(x + bx + bw - 1, y + by + j, "rock1")
    if top:
        for i in range(N):
            cv.put(x + i, y, "rock6")
            cv.put(x + i, y + 1, "rock5")
        for i in range(0, N, 4):
            cv.put(x + i + 1, y, "grass2")
            cv.put(x + i + 2, y, "grass1")
    if left:
        roundCorner(cv, x, y, "left")
    if right:
        roundCorner(cv, x, y, "right")


def roundCorner(cv, x, y, side):
    cut = [4, 2, 1, 1]
    for j, n in enumerate(cut):
        for i in range(n):
            cv.put(x + i if side == "left" else x + N - 1 - i, y + j, "sky")
        cv.put(x + n if side == "left" else x + N - 1 - n, y + j, "rock6")
    for j in range(4, N):
        cv.put(x if side == "left" else x + N - 1, y + j, "rock1" if side == "right" else "rock5")


def water(cv, x, y, seed, surface=True):
    rng = random.Random(seed)
    top = 3 if surface else 0
    cv.fill(x, y, N, top, "sky")
    for j in range(top, N):
        depth = (j - top) / (N - top)
        base = "water2" if (surface and depth < 0.3) else ("water1" if depth < 0.75 or not surface else "water1")
        if not surface:
            base = "water1" if j < 8 else "water0"
        for i in range(N):
            cv.put(x + i, y + j, base)
    if surface:
        for i in range(N):
            wave = (i // 4) % 2
            cv.put(x + i, y + top - wave, "foam" if i % 4 != 3 else "water2")
            if wave:
                cv.put(x + i, y + top, "water2")
    for _ in range(4):
        hx, hy = rng.randint(x, x + 12), rng.randint(y + top + 3, y + N - 2)
        for i in range(3):
            cv.put(hx + i, hy, "water2" if not surface or hy > y + 8 else "foam")


def quicksand(cv, x, y, seed, surface=True):
    cv.speckle(x, y, N, N, [("sand1", 10), ("sand2", 4), ("sand0", 3)], seed)
    for k in range(3):
        cx, cy = x + 4 + 5 * (k % 2) + k, y + 5 + 4 * k
        for a in range(0, 300, 25):
            r = 1.5 + a / 120
            cv.put(round(cx + r * math.cos(math.radians(a))),
                   round(cy + 0.6 * r * math.sin(math.radians(a))), "sand0")
    if surface:
        for i in range(N):
            cv.put(x + i, y, "sand2" if i % 5 else "sand0")
            cv.put(x + i, y + 1, "sand1")
