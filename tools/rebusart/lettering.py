"""Bold lettering for the about pictures, from the DejaVu fonts Debian
ships (fonts-dejavu-core), turned into hard-edged pixels of one colour."""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def font(size, face="DejaVuSans-Bold.ttf"):
    path = os.path.join(FONT_DIR, face)
    if not os.path.exists(path):
        sys.exit(f"{path} is missing: install fonts-dejavu-core")
    return ImageFont.truetype(path, size)


def size(text, typeface):
    x0, y0, x1, y1 = typeface.getbbox(text)
    return x1 - x0, y1 - y0


def letter(canvas, text, typeface, cx, cy, colour, spacing=0):
    """Draw text centred on (cx, cy), each letter's ink spacing pixels
    further on than the font puts it; pixels at least half covered are set."""
    advances = [typeface.getlength(ch) + spacing for ch in text]
    total = sum(advances[:-1]) + size(text[-1], typeface)[0]
    _, top, _, bottom = typeface.getbbox(text)
    mask = Image.new("L", (int(total) + 8, bottom + 8), 0)
    draw = ImageDraw.Draw(mask)
    x = 0.0
    for ch, advance in zip(text, advances):
        if ch != " ":
            draw.text((x - typeface.getbbox(ch)[0], 0), ch, font=typeface, fill=255)
        x += advance
    left = round(cx - total / 2)
    up = round(cy - (top + bottom) / 2)
    px = mask.load()
    for j in range(mask.height):
        for i in range(mask.width):
            if px[i, j] >= 128:
                canvas.put(left + i, up + j, colour)
