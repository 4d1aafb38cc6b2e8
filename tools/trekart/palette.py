"""The shared colour table, read from assets/trekveld/palette.txt."""

import sys


class Palette:
    def __init__(self, path):
        self.rgb = [(0, 0, 0)] * 256
        self.index = {}
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.split("#", 1)[0].strip()
                if not line:
                    continue
                fields = line.split()
                if len(fields) != 5:
                    sys.exit(f"{path}:{number}: expected 'index name r g b'")
                i, name = int(fields[0]), fields[1]
                rgb = tuple(int(v) for v in fields[2:])
                if not 0 <= i < 256 or any(not 0 <= v < 256 for v in rgb):
                    sys.exit(f"{path}:{number}: value out of range")
                if name in self.index:
                    sys.exit(f"{path}:{number}: colour {name} named twice")
                self.rgb[i] = rgb
                self.index[name] = i

    def __getitem__(self, name):
        try:
            return self.index[name]
        except KeyError:
            sys.exit(f"unknown colour '{name}'")

    def flat(self):
        """768 bytes as Pillow's putpalette wants them."""
        return [c for rgb in self.rgb for c in rgb]
