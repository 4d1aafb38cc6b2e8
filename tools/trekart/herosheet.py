"""The hero sheet: 307 x 34, Wumpo's 16 x 16 images on colour 0.

Images sit in two rows (top rows 1 and 18) at the columns the game cuts
them from; walking frames are assembled from head, torso and legs so the
six steps stay the same figure.
"""

from canvas import Canvas
from pixelgrid import blit

WIDTH, HEIGHT = 307, 34
UPPER, LOWER = 1, 18

# (torso, legs) of the six walking frames, facing right.
WALK = [("torsoFore", "legsWide"), ("torsoMid", "legsMid"), ("torsoMid", "legsTogether"),
        ("torsoBack", "legsWide"), ("torsoMid", "legsMid"), ("torsoMid", "legsTogether")]

# picture name, mirrored, column, row
LAYOUT = (
    [(f"walk{k}", False, 1 + 17 * k, UPPER) for k in range(6)]
    + [(f"walk{k}", True, 1 + 17 * k, LOWER) for k in range(6)]
    + [("stand0", False, 103, UPPER), ("stand1", False, 120, UPPER), ("stand2", False, 137, UPPER),
       ("fall0", False, 171, UPPER), ("fall1", False, 188, UPPER),
       ("jumpRight", False, 205, UPPER), ("jumpRight", True, 222, UPPER),
       ("eyes0", False, 239, UPPER), ("eyes1", False, 256, UPPER),
       ("smallEyes0", False, 273, UPPER), ("smallEyes1", False, 290, UPPER),
       ("skeleton0", False, 103, LOWER), ("skeleton1", False, 120, LOWER),
       ("flames0", False, 137, LOWER), ("flames1", False, 154, LOWER), ("flames2", False, 171, LOWER),
       ("face0", False, 188, LOWER), ("face1", False, 205, LOWER)]
)


def walkFrame(grids, k):
    torso, legs = WALK[k]
    return grids["headRight"] + grids[torso] + grids[legs]


def build(palette, grids):
    cv = Canvas(WIDTH, HEIGHT, palette, 0)
    for name, mirror, x, y in LAYOUT:
        picture = walkFrame(grids, int(name[4:])) if name.startswith("walk") else grids[name]
        if len(picture) != 16 or len(picture[0]) != 16:
            raise SystemExit(f"hero image {name} is not 16 x 16")
        blit(cv.pixels, picture, x, y, mirror)
    return cv.image
