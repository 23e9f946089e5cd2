"""Pictures of the compare result view (see tools/make-art): the folder beside each path, and
the nine state pictures of the result list's middle column.

A state picture is 70 x 16 pixels on white and is painted whole (the list has no mask): the
left side's item in the first 16 columns, a sign between, the right side's item in the last 16.
An item that is missing on its side is a dashed outline; the newer side's file is green, the
older one grey; files whose sizes differ at the same time are orange with an unequal sign.
"""
from artlib import MAGENTA, Picture

WHITE = (255, 255, 255)
OUTLINE = (64, 64, 64)
PAPER = (250, 250, 250)
NEWER = (70, 180, 70)
OLDER = (190, 190, 190)
DIFFERS = (240, 150, 40)
FOLDER = (240, 200, 80)
FOLDER_DARK = (170, 130, 30)
MISSING = (160, 160, 160)
SIGN = (40, 60, 160)

# 16 x 16 items, top row first: "o" outline, "p" fill, "d" dark fill, "." background.
FILE_ROWS = [
    "................",
    "...ooooooooo....",
    "...oppppppppo...",
    "...opppppppppo..",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oppppppppppo.",
    "...oooooooooooo.",
    "................",
]
FOLDER_ROWS = [
    "................",
    "................",
    ".ooooo..........",
    ".odddo..........",
    ".oddddoooooooo..",
    ".oddddddddddddo.",
    ".oppppppppppppo.",
    ".oppppppppppppo.",
    ".oppppppppppppo.",
    ".oppppppppppppo.",
    ".oppppppppppppo.",
    ".oppppppppppppo.",
    ".oppppppppppppo.",
    ".oooooooooooooo.",
    "................",
    "................",
]

# 14 x 16 signs between the two items, top row first; "s" is the sign's colour.
SIGNS = {
    "same": [
        "..............",
        "..............",
        "..............",
        "..............",
        "..............",
        "..ssssssssss..",
        "..ssssssssss..",
        "..............",
        "..............",
        "..ssssssssss..",
        "..ssssssssss..",
        "..............",
        "..............",
        "..............",
        "..............",
        "..............",
    ],
    "greater": [
        "..............",
        "..............",
        "..ss..........",
        "..ssss........",
        "....ssss......",
        "......ssss....",
        "........ssss..",
        ".........sss..",
        "........ssss..",
        "......ssss....",
        "....ssss......",
        "..ssss........",
        "..ss..........",
        "..............",
        "..............",
        "..............",
    ],
    "unequal": [
        "..............",
        "..........ss..",
        ".........ss...",
        "........ss....",
        "........ss....",
        "..ssssssssss..",
        "..ssssssssss..",
        "......ss......",
        ".....ss.......",
        "..ssssssssss..",
        "..ssssssssss..",
        "...ss.........",
        "..ss..........",
        ".ss...........",
        "..............",
        "..............",
    ],
    "none": ["." * 14] * 16,
}
SIGNS["less"] = [row[::-1] for row in SIGNS["greater"]]

ITEM_LEFT = 8     # first column of the left item
SIGN_LEFT = 28    # first column of the sign
ITEM_RIGHT = 46   # first column of the right item


def item_pixel(rows, fill, x, y):
    """The item's colour at (x, y) of its 16 x 16 square, or None for the background."""
    cell = rows[y][x]
    if cell == "o":
        return OUTLINE
    if cell == "p":
        return fill
    if cell == "d":
        return FOLDER_DARK
    return None


def missing_pixel(rows, x, y):
    """A dashed outline of the item: every other outline pixel."""
    if rows[y][x] == "o" and (x + y) % 2 == 0:
        return MISSING
    return None


def state_picture(left, sign, right):
    """left and right: (rows, fill) of an item, or (rows, None) for a missing one."""
    def pixel(x, y):
        for first, item in ((ITEM_LEFT, left), (ITEM_RIGHT, right)):
            if first <= x < first + 16:
                rows, fill = item
                value = item_pixel(rows, fill, x - first, y) if fill else missing_pixel(rows, x - first, y)
                return value or WHITE
        if SIGN_LEFT <= x < SIGN_LEFT + 14 and SIGNS[sign][y][x - SIGN_LEFT] == "s":
            return SIGN
        return WHITE
    return pixel


def folder_pixel(x, y):
    """The folder beside a path, 16 x 16, on the transparent key colour."""
    return item_pixel(FOLDER_ROWS, FOLDER, x, y) or MAGENTA


def state(path, left, sign, right):
    return Picture(path, 70, 16, state_picture(left, sign, right))


PICTURES = [
    Picture("res/program/CompareFolder.bmp", 16, 16, folder_pixel),
    state("res/compareview/FolderRightOnly.bmp", (FOLDER_ROWS, None), "none", (FOLDER_ROWS, FOLDER)),
    state("res/compareview/FileLeftNewer.bmp", (FILE_ROWS, NEWER), "greater", (FILE_ROWS, OLDER)),
    state("res/compareview/FileLeftOnly.bmp", (FILE_ROWS, PAPER), "none", (FILE_ROWS, None)),
    state("res/compareview/FileRightOnly.bmp", (FILE_ROWS, None), "none", (FILE_ROWS, PAPER)),
    state("res/compareview/FileRightNewer.bmp", (FILE_ROWS, OLDER), "less", (FILE_ROWS, NEWER)),
    state("res/compareview/FileSame.bmp", (FILE_ROWS, PAPER), "same", (FILE_ROWS, PAPER)),
    state("res/compareview/FileSizesDiffer.bmp", (FILE_ROWS, DIFFERS), "unequal", (FILE_ROWS, DIFFERS)),
    state("res/compareview/FolderSame.bmp", (FOLDER_ROWS, FOLDER), "same", (FOLDER_ROWS, FOLDER)),
    state("res/compareview/FolderLeftOnly.bmp", (FOLDER_ROWS, FOLDER), "none", (FOLDER_ROWS, None)),
]
