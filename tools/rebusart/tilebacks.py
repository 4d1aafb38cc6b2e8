"""The three looks of a tile lying face down, and the frame every face
picture sits in."""

from canvas import Canvas
from palette import BLACK, BLUE, DARKGREY, LIGHTGREY, PURPLE, SKY, WHITE, YELLOW, ORANGE, GREY

SIZE = 49


def bevel(c, light, dark, width):
    """Raised edge: light on the top and left, dark on the bottom and right."""
    last = SIZE - 1
    for k in range(width):
        c.line([(k, k), (last - k, k)], light)
        c.line([(k, k), (k, last - k)], light)
        c.line([(k, last - k), (last - k, last - k)], dark)
        c.line([(last - k, k), (last - k, last - k)], dark)


def lattice(c, field, bars, shift):
    """The diamond lattice of the back, moved by shift pixels."""
    c.rect((3, 3, SIZE - 4, SIZE - 4), field)
    for x in range(-SIZE, 2 * SIZE, 12):
        c.line([(x + shift, 3), (x + shift + SIZE, 3 + SIZE)], bars)
        c.line([(x + shift, 3 + SIZE), (x + shift + SIZE, 3)], bars)


def emblem(c, ring, centre, shift):
    """The round seal in the middle, the same on every tile of the set."""
    m = 24 + shift
    c.disc(m, m, 11, centre, outline=ring, width=2)
    star = [(m, m - 7), (m + 2, m - 2), (m + 7, m), (m + 2, m + 2),
            (m, m + 7), (m - 2, m + 2), (m - 7, m), (m - 2, m - 2)]
    c.poly(star, ring)


def back():
    c = Canvas(SIZE, SIZE)
    lattice(c, BLUE, SKY, 0)
    emblem(c, YELLOW, BLUE, 0)
    bevel(c, WHITE, DARKGREY, 3)
    return c


def pressedBack():
    # Sunken: the bevel turned round, the lattice darker and moved down
    # and right, as if pushed into the table.
    c = Canvas(SIZE, SIZE)
    lattice(c, PURPLE, BLUE, 1)
    emblem(c, GREY, PURPLE, 1)
    bevel(c, DARKGREY, LIGHTGREY, 3)
    c.line([(3, 3), (SIZE - 4, 3)], BLACK)
    c.line([(3, 3), (3, SIZE - 4)], BLACK)
    return c


def cursorBack():
    # The keyboard cursor: a bright frame that no face or back carries.
    c = back()
    for k in range(3, 7):
        colour = YELLOW if k != 5 else ORANGE
        c.rect((k, k, SIZE - 1 - k, SIZE - 1 - k), None, outline=colour)
    c.line([(7, 7), (SIZE - 8, 7)], BLACK)
    c.line([(7, 7), (7, SIZE - 8)], BLACK)
    emblem(c, ORANGE, YELLOW, 0)
    return c


def faceFrame():
    """The ground every face is drawn on: a light raised tile."""
    c = Canvas(SIZE, SIZE, LIGHTGREY)
    bevel(c, WHITE, GREY, 2)
    return c
