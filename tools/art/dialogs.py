"""Pictures of the program's own controls and dialogs (see tools/make-art)."""
from artlib import MAGENTA, Picture

# The browse button's folder, 16 x 16, one letter a pixel, top row first.
BROWSE_PALETTE = {"a": MAGENTA, "b": (0, 0, 0), "c": (0, 200, 255)}
BROWSE_ROWS = [
    "aaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaa",
    "abbbbbbaaaaaaaaa",
    "abcccccaaaaaaaaa",
    "abccccbbbbbbbbba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abccccccccccccba",
    "abbbbbbbbbbbbbba",
    "aaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaa",
]

# The About box's picture: the maker's blue fading to white from left to right, crossed by a
# band of the full blue.
ABOUT_SIZE = (460, 132)
ABOUT_BLUE = (30, 90, 150)
ABOUT_BAND_ROWS = range(27, 32)


def browse_pixel(x, y):
    return BROWSE_PALETTE[BROWSE_ROWS[y][x]]


def about_pixel(x, y):
    if y in ABOUT_BAND_ROWS:
        return ABOUT_BLUE
    width = ABOUT_SIZE[0]
    return tuple(c + (255 - c) * x // (width - 1) for c in ABOUT_BLUE)


PICTURES = [
    Picture("res/controls/Browse.bmp", 16, 16, browse_pixel),
    Picture("res/program/About.bmp", *ABOUT_SIZE, about_pixel),
]
