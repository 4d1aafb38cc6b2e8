"""Outlined, shaded cartoon shapes built from simple parts.

A Mask is a set of pixels made from ellipses, rectangles, polygons and
thick lines; painting it gives a dark outline, a lit upper-left rim and a
shaded lower-right rim, which is how the animals and props are drawn.
"""


class Mask:
    def __init__(self):
        self.points = set()

    def ellipse(self, cx, cy, rx, ry):
        for j in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for i in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((i - cx) / rx) ** 2 + ((j - cy) / ry) ** 2 <= 1.0:
                    self.points.add((i, j))
        return self

    def rect(self, x, y, w, h):
        for j in range(y, y + h):
            for i in range(x, x + w):
                self.points.add((i, j))
        return self

    def poly(self, pts):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        for j in range(int(min(ys)), int(max(ys)) + 1):
            for i in range(int(min(xs)), int(max(xs)) + 1):
                if self._insidePoly(i + 0.5, j + 0.5, pts):
                    self.points.add((i, j))
        return self

    def line(self, x0, y0, x1, y1, width):
        steps = int(max(abs(x1 - x0), abs(y1 - y0), 1) * 2)
        r = width / 2
        for s in range(steps + 1):
            cx = x0 + (x1 - x0) * s / steps
            cy = y0 + (y1 - y0) * s / steps
            self.ellipse(cx, cy, r, r)
        return self

    def cut(self, other):
        self.points -= other.points
        return self

    @staticmethod
    def _insidePoly(x, y, pts):
        inside = False
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return inside


def paint(cv, mask, ox, oy, colours, outline="black", clip=None, rim=1):
    """colours: (shadow, body, light). clip limits drawing to (x, y, w, h)."""
    shadow, body, light = colours
    pts = mask.points

    def put(i, j, colour):
        x, y = ox + i, oy + j
        if clip and not (clip[0] <= x < clip[0] + clip[2] and clip[1] <= y < clip[1] + clip[3]):
            return
        cv.put(x, y, colour)

    for i, j in pts:
        if (i - rim, j) not in pts or (i, j - rim) not in pts:
            colour = light
        elif (i + rim, j) not in pts or (i, j + rim) not in pts:
            colour = shadow
        else:
            colour = body
        put(i, j, colour)
    if outline:
        for i, j in pts:
            for n in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1)):
                if n not in pts:
                    put(n[0], n[1], outline)


def dots(cv, ox, oy, points, colour):
    for i, j in points:
        cv.put(ox + i, oy + j, colour)
