"""The main window's toolbar pictures (see tools/make-art): eight 32 x 32 images side by side in
the order of the toolbar's buttons: New, Edit, Delete, Compare, Synchronize, Stop, Main Window,
View Reports. Bitmap 160 has an alpha channel; 163 (normal) and 164 (hot) are 24-bit on magenta,
which the program replaces with the button-face colour. Each glyph is a short list of shapes in
a 32 x 32 square, painted in order and smoothed by sampling each pixel 4 x 4 times."""
import math
from functools import lru_cache

from artlib import MAGENTA, Picture

SIDE = 32
ORDER = ["new", "edit", "delete", "compare", "sync", "stop", "home", "reports"]
SAMPLES = 4

# Colours. Outlines are dark grey rather than black, so nothing reads as a mask colour.
INK = (52, 56, 64)
PAPER = (252, 252, 248)
FOLD = (214, 218, 226)
GREEN = (46, 160, 67)
RED = (206, 46, 46)
BLUE = (40, 110, 200)
ORANGE = (238, 150, 40)
WHITE = (255, 255, 255)
ROOF = (186, 62, 44)
WALL = (244, 226, 186)
DOOR = (120, 78, 44)
# Edges of the 24-bit images are smoothed against a neutral face colour.
FACE = (212, 208, 200)


# ---- shapes: each answers whether a point (in glyph units) is inside ----

def polygon(*points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return inside


def rect(x1, y1, x2, y2):
    return lambda x, y: x1 <= x <= x2 and y1 <= y <= y2


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def _segment_distance(x, y, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x1 + t * dx), y - (y1 + t * dy))


def line(x1, y1, x2, y2, width):
    return lambda x, y: _segment_distance(x, y, x1, y1, x2, y2) <= width / 2


def outline(width, *points):
    """The border of a closed polygon."""
    edges = list(zip(points, points[1:] + points[:1]))
    return lambda x, y: any(_segment_distance(x, y, *a, *b) <= width / 2 for a, b in edges)


def arc(cx, cy, radius, width, start, end):
    """A ring from angle start to end in degrees, counter-clockwise on screen (y down)."""
    def inside(x, y):
        if abs(math.hypot(x - cx, y - cy) - radius) > width / 2:
            return False
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (angle - start) % 360 <= (end - start) % 360
    return inside


def arrow_head(cx, cy, radius, angle, size, clockwise):
    """A triangle at the end of an arc, pointing along it."""
    a = math.radians(angle)
    px, py = cx + radius * math.cos(a), cy - radius * math.sin(a)
    # The tangent, in the direction of travel.
    tx, ty = (math.sin(a), math.cos(a)) if clockwise else (-math.sin(a), -math.cos(a))
    nx, ny = math.cos(a), -math.sin(a)
    return polygon((px + tx * size, py + ty * size), (px + nx * size, py + ny * size),
                   (px - nx * size, py - ny * size))


def page(x1, y1, x2, y2, fold=6):
    """A sheet of paper with its top right corner folded."""
    body = [(x1, y1), (x2 - fold, y1), (x2, y1 + fold), (x2, y2), (x1, y2)]
    return [
        (polygon(*body), PAPER),
        (polygon((x2 - fold, y1), (x2 - fold, y1 + fold), (x2, y1 + fold)), FOLD),
        (outline(1.4, *body), INK),
    ]


# ---- the glyphs: (shape, colour) layers ----

GLYPHS = {
    "new": page(6, 3, 24, 29) + [
        (circle(23, 23, 7.5), GREEN),
        (rect(22, 18, 24, 28), WHITE),
        (rect(18, 22, 28, 24), WHITE),
    ],
    "edit": page(6, 3, 24, 29) + [
        (rect(9, 11, 19, 12.2), FOLD),
        (rect(9, 15, 17, 16.2), FOLD),
        (line(13, 25, 26, 10, 5.5), ORANGE),
        (line(24, 12.3, 27.6, 8.2, 5.5), RED),
        (polygon((9.5, 29), (10.6, 23.2), (15.4, 27.4)), INK),
    ],
    "delete": [
        (line(8, 8, 24, 24, 6.5), RED),
        (line(24, 8, 8, 24, 6.5), RED),
    ],
    "compare": page(2, 5, 14, 27, fold=4) + page(18, 5, 30, 27, fold=4) + [
        (rect(4.5, 12, 11.5, 13.2), BLUE),
        (rect(4.5, 16, 11.5, 17.2), BLUE),
        (rect(4.5, 20, 9.5, 21.2), BLUE),
        (rect(20.5, 12, 27.5, 13.2), BLUE),
        (rect(20.5, 16, 25.5, 17.2), BLUE),
        (rect(20.5, 20, 27.5, 21.2), BLUE),
    ],
    "sync": [
        (arc(16, 16, 10, 4, 30, 160), GREEN),
        (arrow_head(16, 16, 10, 165, 5, clockwise=False), GREEN),
        (arc(16, 16, 10, 4, 210, 340), BLUE),
        (arrow_head(16, 16, 10, 345, 5, clockwise=False), BLUE),
    ],
    "stop": [
        (polygon(*[(16 + 13.5 * math.cos(math.radians(22.5 + 45 * i)),
                    16 - 13.5 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]), RED),
        (rect(8.5, 14, 23.5, 18), WHITE),
    ],
    "home": [
        (rect(8, 15, 24, 28), WALL),
        (outline(1.4, (8, 15), (24, 15), (24, 28), (8, 28)), INK),
        (rect(14, 20, 18.5, 28), DOOR),
        (polygon((16, 3), (2.5, 16.5), (29.5, 16.5)), ROOF),
        (rect(21, 5, 24, 11), ROOF),
    ],
    "reports": page(6, 3, 26, 29) + [
        (rect(10, 10, 18, 11.4), INK),
        (rect(10, 20, 13, 26), BLUE),
        (rect(15, 16, 18, 26), GREEN),
        (rect(20, 13, 23, 26), ORANGE),
    ],
}


@lru_cache(maxsize=None)
def coverage_image(name):
    """Per pixel of the glyph: the colour painted and its opacity (0 to 1)."""
    layers = GLYPHS[name]
    image = []
    for py in range(SIDE):
        row = []
        for px in range(SIDE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SAMPLES * SAMPLES
            row.append(((r / a, g / a, b / a), a / n) if a else ((0, 0, 0), 0.0))
        image.append(row)
    return image


def glyph_at(x, y):
    name = ORDER[x // SIDE]
    return coverage_image(name)[y][x % SIDE]


def muted(colour):
    """The normal face of a classic toolbar image: a little greyer than the hot one."""
    grey = sum(colour) / 3
    return tuple(int(round(c * 0.75 + grey * 0.25)) for c in colour)


def alpha_pixel(x, y):
    colour, opacity = glyph_at(x, y)
    return tuple(int(round(c)) for c in colour) + (int(round(opacity * 255)),)


def classic_pixel(hot):
    def pixel(x, y):
        colour, opacity = glyph_at(x, y)
        if opacity == 0:
            return MAGENTA
        if not hot:
            colour = muted(colour)
        return tuple(int(round(c * opacity + f * (1 - opacity))) for c, f in zip(colour, FACE))
    return pixel


WIDTH = SIDE * len(ORDER)

PICTURES = [
    Picture("res/program/Toolbar32.bmp", WIDTH, SIDE, alpha_pixel, 32),
    Picture("res/program/Toolbar24.bmp", WIDTH, SIDE, classic_pixel(False), 24),
    Picture("res/program/Toolbar24Hot.bmp", WIDTH, SIDE, classic_pixel(True), 24),
]
