"""What every picture description of tools/art/ shares: the picture record and the colours the
program's controls treat specially."""
from collections import namedtuple

MAGENTA = (255, 0, 255)  # shown transparent by the controls that draw these pictures

# path: where the picture lands below the output folder, the path the resource scripts name.
# pixel(x, y): (r, g, b) for a 24-bit picture, (r, g, b, a) for a 32-bit one with alpha.
Picture = namedtuple("Picture", "path width height pixel bits", defaults=(24,))
