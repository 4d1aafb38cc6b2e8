"""Small drawing helpers over a Pillow indexed picture."""

import random

from PIL import Image


class Canvas:
    def __init__(self, width, height, palette, background=0):
        self.image = Image.new("P", (width, height), background)
        self.pixels = self.image.load()
        self.palette = palette
        self.width, self.height = width, height

    def c(self, name):
        return self.palette[name]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[x, y] = self.c(colour) if isinstance(colour, str) else colour

    def get(self, x, y):
        return self.pixels[x, y]

    def fill(self, x, y, w, h, colour):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.put(i, j, colour)

    def speckle(self, x, y, w, h, colours, seed):
        """Fill with colours picked by weight: [(name, weight), ...]."""
        rng = random.Random(seed)
        names = [n for n, _ in colours]
        weights = [wt for _, wt in colours]
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.put(i, j, rng.choices(names, weights)[0])

    def disc(self, cx, cy, r, colour, clip=None):
        for j in range(int(cy - r) - 1, int(cy + r) + 2):
            for i in range(int(cx - r) - 1, int(cx + r) + 2):
                if (i - cx) ** 2 + (j - cy) ** 2 <= r * r and self.inside(i, j, clip):
                    self.put(i, j, colour)

    def line(self, x0, y0, x1, y1, colour, clip=None):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            i = round(x0 + (x1 - x0) * s / steps)
            j = round(y0 + (y1 - y0) * s / steps)
            if self.inside(i, j, clip):
                self.put(i, j, colour)

    @staticmethod
    def inside(i, j, clip):
        if clip is None:
            return True
        x, y, w, h = clip
        return x <= i < x + w and y <= j < y + h

    def recolour(self, x, y, w, h, mapping):
        """Replace colours by name inside a rectangle: {old: new}."""
        table = {self.c(a): self.c(b) for a, b in mapping.items()}
        for j in range(y, y + h):
            for i in range(x, x + w):
                v = self.pixels[i, j]
                if v in table:
                    self.pixels[i, j] = table[v]
