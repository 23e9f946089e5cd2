"""Pictures of the job wizard (see tools/make-art)."""
from artlib import MAGENTA, Picture

# The sheet's corner picture: the maker's blue fading to white from left to right, with a
# thin band of the full blue along its foot.
CORNER_SIZE = (150, 50)
CORNER_BLUE = (33, 93, 198)


def corner_pixel(x, y):
    if y >= CORNER_SIZE[1] - 3:
        return CORNER_BLUE
    width = CORNER_SIZE[0]
    return tuple(c + (255 - c) * x // (width - 1) for c in CORNER_BLUE)


# The options page's picture: two arrows, one pointing right over one pointing left, on
# magenta (shown transparent).
OPTIONS_SIZE = (32, 32)
ARROW_RIGHT = (33, 93, 198)
ARROW_LEFT = (66, 142, 255)


def arrow(x, y, top, pointing_right):
    # A shaft 4 pixels high and a head 12 pixels high, 6 pixels long.
    mid = top + 6
    tip = 29 if pointing_right else 2
    along = tip - x if pointing_right else x - tip
    if along < 0 or along > 27:
        return False
    if along <= 6:
        return abs(y - mid) <= along
    return abs(y - mid) <= 2


def options_pixel(x, y):
    if arrow(x, y, 2, True):
        return ARROW_RIGHT
    if arrow(x, y, 17, False):
        return ARROW_LEFT
    return MAGENTA


PICTURES = [
    Picture("res/jobedit/WizardImage.bmp", *CORNER_SIZE, corner_pixel),
    Picture("res/jobedit/WizardOptions.bmp", *OPTIONS_SIZE, options_pixel),
]
