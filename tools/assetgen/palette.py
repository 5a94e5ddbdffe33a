"""The game's 17-colour palette (index 0 is the transparent black) and names
for its indices, so that the pictures read as words rather than numbers."""

COLORS = [
    0x000000, 0x1A1C2C, 0x5D275D, 0xB13E53, 0xEF7D57, 0xFFCD75, 0xA7F070,
    0x38B764, 0x257179, 0x29366F, 0x3B5DC9, 0x41A6F6, 0x73EFF7, 0xF4F4F4,
    0x94B0C2, 0x566C86, 0x333C57,
]

CLEAR = 0
NIGHT = 1      # darkest navy, the scene background
PLUM = 2
RED = 3
ORANGE = 4
YELLOW = 5
LIME = 6
GREEN = 7
TEAL = 8
NAVY = 9
BLUE = 10
SKY = 11
CYAN = 12
WHITE = 13
SILVER = 14
SLATE = 15
STEEL = 16     # the colour the HUD and the shop flash or dim with


def rgb(index):
    c = COLORS[index]
    return (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF
