"""Writing the pictures as 8-bit indexed PNG in the start-up palette, and
enlarged sheets of them for a person to look at."""

import sys

from PIL import Image

import palette
from canvas import EMPTY


def finished(canvas, clearAllowed):
    """The picture with the empty ground turned into the see-through index
    (part pictures) or refused (tiles and about pictures)."""
    image = canvas.image.copy()
    px = image.load()
    for y in range(image.height):
        for x in range(image.width):
            v = px[x, y]
            if v == EMPTY and clearAllowed:
                px[x, y] = palette.CLEAR
            elif v > 15:
                sys.exit(f"picture {image.width}x{image.height}: pixel ({x},{y}) holds {v}, outside the 16 colours")
    return image


def writePng(canvas, path, clearAllowed=False):
    image = finished(canvas, clearAllowed)
    image.putpalette(palette.flat(withClear=clearAllowed))
    options = {"bits": 8, "optimize": False}
    if clearAllowed:
        # Only the see-through entry has alpha 0; tRNS lists alpha up to it.
        options["transparency"] = bytes([255] * palette.CLEAR + [0])
    image.save(path, "PNG", **options)
    checkPng(path, image)
    return image


def checkPng(path, image):
    """Refuse a file that an 8-bit indexed reader would see differently."""
    with open(path, "rb") as f:
        head = f.read(33)
    bitDepth, colourType = head[24], head[25]
    if (bitDepth, colourType) != (8, 3):
        sys.exit(f"{path}: written as depth {bitDepth}, colour type {colourType}; wanted 8-bit indexed")
    back = Image.open(path)
    if back.mode != "P" or list(back.getdata()) != list(image.getdata()):
        sys.exit(f"{path}: does not read back as the picture drawn")


def onGround(image, ground):
    """A copy with see-through pixels turned into the ground colour."""
    copy = image.copy()
    px = copy.load()
    for y in range(copy.height):
        for x in range(copy.width):
            if px[x, y] > 15:
                px[x, y] = ground
    return copy


def saveEnlarged(out, scale, path):
    out.putpalette(palette.flat())
    out = out.resize((out.width * scale, out.height * scale), Image.NEAREST)
    out.convert("RGB").save(path)


def sheet(images, columns, scale, path, gap=4, ground=palette.GREY):
    """An enlarged contact sheet of pictures of one size, in a grid."""
    w = max(i.width for i in images)
    h = max(i.height for i in images)
    rows = (len(images) + columns - 1) // columns
    out = Image.new("P", (columns * (w + gap) + gap, rows * (h + gap) + gap), ground)
    for n, image in enumerate(images):
        out.paste(onGround(image, ground), (gap + (n % columns) * (w + gap), gap + (n // columns) * (h + gap)))
    saveEnlarged(out, scale, path)


def flowSheet(images, width, scale, path, gap=6, ground=palette.GREY):
    """An enlarged contact sheet of pictures of any size, in rows of at
    most width pixels."""
    places, x, y, rowHeight = [], gap, gap, 0
    for image in images:
        if x > gap and x + image.width + gap > width:
            x, y, rowHeight = gap, y + rowHeight + gap, 0
        places.append((x, y))
        x += image.width + gap
        rowHeight = max(rowHeight, image.height)
    out = Image.new("P", (width, y + rowHeight + gap), ground)
    for image, place in zip(images, places):
        out.paste(onGround(image, ground), place)
    saveEnlarged(out, scale, path)
