"""The job summary view's background (see tools/make-art)."""
from artlib import Picture

# The strip is tiled across the view every 42 pixels, each copy overlapping the one before it by
# 10 pixels, so its last 10 columns repeat its first 10 and the seams do not show.
SUMMARY_SIZE = (52, 1600)
SUMMARY_PERIOD = 42
# A pale blue at the top fading to white within the first 400 rows, crossed by a soft vertical
# rib in every period; dark enough to be seen, light enough for text in blue and near-black.
SUMMARY_TOP = (214, 226, 246)
SUMMARY_FADE_ROWS = 400
SUMMARY_RIB_DEPTH = 10


def summary_pixel(x, y):
    fade = min(y, SUMMARY_FADE_ROWS)
    base = [c + (255 - c) * fade // SUMMARY_FADE_ROWS for c in SUMMARY_TOP]
    # The rib: darker in the middle of the period, none at its edges.
    phase = x % SUMMARY_PERIOD
    distance = abs(phase - SUMMARY_PERIOD // 2)
    shade = SUMMARY_RIB_DEPTH * max(0, 8 - distance) // 8
    return tuple(max(0, c - shade) for c in base)


PICTURES = [
    Picture("res/program/SummaryBackground.bmp", *SUMMARY_SIZE, summary_pixel),
]
