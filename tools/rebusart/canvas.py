"""Drawing on an indexed picture: shapes in palette indices, a layer of
shapes over an empty ground, and the dark outline that makes a shape read
at a glance."""

from PIL import Image, ImageDraw

from palette import BLACK

EMPTY = 255


class Canvas:
    def __init__(self, width, height, ground=EMPTY):
        self.image = Image.new("P", (width, height), ground)
        self.draw = ImageDraw.Draw(self.image)
        self.px = self.image.load()
        self.width, self.height = width, height

    # Boxes are (x0, y0, x1, y1) with both corners inside, as ImageDraw has them.
    def rect(self, box, fill, outline=None, width=1):
        self.draw.rectangle(box, fill=fill, outline=outline, width=width)

    def ellipse(self, box, fill, outline=None, width=1):
        self.draw.ellipse(box, fill=fill, outline=outline, width=width)

    def disc(self, cx, cy, r, fill, outline=None, width=1):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def poly(self, points, fill, outline=None):
        self.draw.polygon(points, fill=fill, outline=outline)

    def line(self, points, fill, width=1):
        self.draw.line(points, fill=fill, width=width, joint="curve")

    def arc(self, box, start, end, fill, width=1):
        self.draw.arc(box, start, end, fill=fill, width=width)

    def pie(self, box, start, end, fill, outline=None):
        self.draw.pieslice(box, start, end, fill=fill, outline=outline)

    def chord(self, box, start, end, fill, outline=None):
        self.draw.chord(box, start, end, fill=fill, outline=outline)

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[x, y] = colour

    def get(self, x, y):
        return self.px[x, y]

    def recolourWhere(self, test, colour):
        """Paint every pixel for which test(x, y, value) holds."""
        for y in range(self.height):
            for x in range(self.width):
                if test(x, y, self.px[x, y]):
                    self.px[x, y] = colour

    def outline(self, colour=BLACK):
        """Ring every drawn shape with one pixel of colour on the empty ground
        around it (four-neighbour), so that it stands off any background."""
        ring = []
        for y in range(self.height):
            for x in range(self.width):
                if self.px[x, y] != EMPTY:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    i, j = x + dx, y + dy
                    if 0 <= i < self.width and 0 <= j < self.height and self.px[i, j] not in (EMPTY, colour):
                        ring.append((x, y))
                        break
        for x, y in ring:
            self.px[x, y] = colour

    def pasteOver(self, other, x=0, y=0):
        """Copy the drawn (non-empty) pixels of another canvas onto this one."""
        for j in range(other.height):
            for i in range(other.width):
                v = other.px[i, j]
                if v != EMPTY:
                    self.put(x + i, y + j, v)

