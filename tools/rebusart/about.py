"""The about box's two pictures: the game's title and the maker's logo."""

from canvas import Canvas, EMPTY
from lettering import font, letter
from palette import (BLACK, BLUE, CRIMSON, GREEN, LIGHTGREY, ORANGE, PURPLE, SKY, TAN, WHITE,
                     YELLOW)

TITLE = "Tessellarix"


def title():
    """200 x 60: the name in bold letters over a strip of tiles, some face up."""
    c = Canvas(200, 60, BLUE)
    for x in range(-60, 260, 10):
        c.line([(x, 0), (x + 60, 60)], PURPLE)
        c.line([(x, 60), (x + 60, 0)], PURPLE)
    words = Canvas(200, 60)
    letter(words, TITLE, font(30), 99, 21, YELLOW)
    shadow = Canvas(200, 60)
    shadow.pasteOver(words, 2, 2)
    shadow.recolourWhere(lambda x, y, v: v != EMPTY, CRIMSON)
    shadow.pasteOver(words)
    shadow.outline(BLACK)
    c.pasteOver(shadow)
    # A row of little tiles: backs, with a few turned over.
    colours = [None, CRIMSON, None, None, GREEN, None, YELLOW, None, None, SKY, None, ORANGE, None]
    for k, face in enumerate(colours):
        x = 4 + k * 15
        c.rect((x, 44, x + 12, 56), SKY if face is None else LIGHTGREY, outline=BLACK)
        c.line([(x + 1, 45), (x + 11, 45)], WHITE)
        c.line([(x + 1, 45), (x + 1, 55)], WHITE)
        if face is None:
            c.rect((x + 3, 47, x + 9, 53), BLUE)
            c.line([(x + 3, 47), (x + 9, 53)], SKY)
            c.line([(x + 3, 53), (x + 9, 47)], SKY)
        else:
            c.disc(x + 6, 50, 3, face, outline=BLACK)
    return c


def logo():
    """100 x 100: Quarnel Publishing's Q around an open book."""
    c = Canvas(100, 100, CRIMSON)
    for k in range(3):
        c.rect((k, k, 99 - k, 99 - k), None, outline=ORANGE if k < 2 else BLACK)
    mark = Canvas(100, 100)
    mark.disc(50, 40, 31, WHITE)
    mark.disc(50, 40, 22, EMPTY)
    mark.poly([(58, 56), (67, 50), (82, 68), (73, 74)], WHITE)
    mark.outline(BLACK)
    c.pasteOver(mark)
    book = Canvas(100, 100)
    book.poly([(36, 34), (49, 37), (49, 52), (36, 49)], YELLOW)
    book.poly([(64, 34), (51, 37), (51, 52), (64, 49)], YELLOW)
    book.outline(BLACK)
    for y in (40, 44):
        book.line([(39, y - 2), (47, y)], TAN)
        book.line([(61, y - 2), (53, y)], TAN)
    c.pasteOver(book)
    words = Canvas(100, 100)
    letter(words, "QUARNEL", font(14), 50, 85, WHITE, spacing=1)
    words.outline(BLACK)
    c.pasteOver(words)
    return c
