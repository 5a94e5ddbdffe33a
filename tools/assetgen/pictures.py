"""The game's pictures, drawn as palette indices: the planet and its three
debris pieces, meteor, ore, bomb, the three satellites, the shop's price
labels and the HUD plate behind the score."""
import math

from palette import (CLEAR, NIGHT, PLUM, RED, ORANGE, YELLOW, LIME, GREEN, TEAL, NAVY,
                     BLUE, SKY, CYAN, WHITE, SILVER, SLATE, STEEL)

# Letters used in the hand-drawn pictures below.
KEY = {".": CLEAR, "k": NIGHT, "p": PLUM, "r": RED, "o": ORANGE, "Y": YELLOW, "l": LIME,
       "G": GREEN, "t": TEAL, "n": NAVY, "b": BLUE, "c": SKY, "y": CYAN, "w": WHITE,
       "s": SILVER, "g": SLATE, "d": STEEL}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [CLEAR] * (width * height)

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.px[y * self.width + x]
        return CLEAR

    def put(self, x, y, v):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = v

    def blit(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                v = other.get(x, y)
                if v:
                    self.put(ox + x, oy + y, v)


def drawn(*rows):
    c = Canvas(max(len(r) for r in rows), len(rows))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            c.put(x, y, KEY[ch])
    return c


# Deterministic lattice noise, so that regenerating gives the same pictures.
def _hash(ix, iy, iz, seed):
    h = (ix * 374761393 + iy * 668265263 + iz * 2147483647 + seed * 144665) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _smooth(t):
    return t * t * (3 - 2 * t)


def noise3(x, y, z, seed):
    ix, iy, iz = math.floor(x), math.floor(y), math.floor(z)
    fx, fy, fz = _smooth(x - ix), _smooth(y - iy), _smooth(z - iz)

    def lerp(a, b, t):
        return a + (b - a) * t

    v = []
    for dz in (0, 1):
        for dy in (0, 1):
            a = _hash(ix, iy + dy, iz + dz, seed)
            b = _hash(ix + 1, iy + dy, iz + dz, seed)
            v.append(lerp(a, b, fx))
    return lerp(lerp(v[0], v[1], fy), lerp(v[2], v[3], fy), fz)


def fbm(x, y, z, seed, octaves=3):
    total, amp, norm = 0.0, 1.0, 0.0
    for _ in range(octaves):
        total += noise3(x, y, z, seed) * amp
        norm += amp
        x, y, z, amp = x * 2.03, y * 2.03, z * 2.03, amp * 0.5
    return total / norm


LIGHT = (-0.42, -0.4, 0.81)


def _lambert(nx, ny, nz):
    return nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]


# --- planet ------------------------------------------------------------------
PLANET = 24


def planet():
    """24 x 24 globe of radius 12: oceans, continents, polar ice, lit from the upper left."""
    c = Canvas(PLANET, PLANET)
    r = PLANET / 2
    for y in range(PLANET):
        for x in range(PLANET):
            nx, ny = (x + 0.5 - r) / r, (y + 0.5 - r) / r
            d2 = nx * nx + ny * ny
            if d2 > 1.0:
                continue
            nz = math.sqrt(1.0 - d2)
            lit = _lambert(nx, ny, nz)
            # Rotate the globe a little so that the continents are not centred.
            land = fbm(nx * 2.3 + 3.1, ny * 2.3 + 0.7, nz * 2.3 + 5.3, 7, octaves=2) > 0.5
            ice = abs(ny) > 0.82 - 0.08 * fbm(nx * 4, ny * 4, nz * 4, 3)
            if ice:
                v = WHITE if lit > 0.55 else SILVER if lit > 0.2 else SLATE
            elif land:
                v = LIME if lit > 0.86 else GREEN if lit > 0.32 else TEAL
            else:
                v = SKY if lit > 0.9 else BLUE if lit > 0.32 else NAVY
            c.put(x, y, v)
    # Atmosphere: the lit rim glows, the night rim fades into steel.
    for y in range(PLANET):
        for x in range(PLANET):
            if c.get(x, y) and any(not c.get(x + dx, y + dy)
                                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                nx, ny = (x + 0.5 - r) / r, (y + 0.5 - r) / r
                lit = _lambert(nx, ny, 0.25)
                if lit > 0.3:
                    c.put(x, y, CYAN)
                elif lit < -0.35:
                    c.put(x, y, STEEL)
    # Sun glint on the sea.
    for gx, gy in ((7, 6), (8, 6), (7, 7)):
        if c.get(gx, gy) in (SKY, BLUE):
            c.put(gx, gy, WHITE if (gx, gy) == (7, 6) else CYAN)
    return c


def _piece_of(x, y):
    """Which debris piece a planet pixel belongs to: 1 flies left, 2 right, 3 up."""
    r = PLANET / 2
    dx, dy = x + 0.5 - r, y + 0.5 - r
    ang = math.degrees(math.atan2(dy, dx))  # 0 = right, 90 = down
    dist = math.hypot(dx, dy)
    jag = (noise3(dist * 0.9, 0.5, 0.5, 11) - 0.5) * 24 + 7 * math.sin(dist * 1.9)
    a = (ang - jag) % 360
    if a < 95 or a >= 335:
        return 2
    if a < 215:
        return 1
    return 3


def planet_debris():
    """Three 24 x 24 pictures that put the planet back together at the start of the
    explosion; the cracks between them glow molten."""
    whole = planet()
    pieces = []
    for n in (1, 2, 3):
        c = Canvas(PLANET, PLANET)
        for y in range(PLANET):
            for x in range(PLANET):
                if not whole.get(x, y) or _piece_of(x, y) != n:
                    continue
                crack = any(whole.get(x + dx, y + dy) and _piece_of(x + dx, y + dy) != n
                            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                near = any(whole.get(x + dx, y + dy) and _piece_of(x + dx, y + dy) != n
                           for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                if crack:
                    v = YELLOW if (x + y) % 3 else ORANGE
                elif near and (x * 7 + y * 3) % 3 == 0:
                    v = ORANGE if (x + y) % 2 else RED
                else:
                    v = whole.get(x, y)
                c.put(x, y, v)
        pieces.append(c)
    return pieces


# --- meteor ------------------------------------------------------------------
def meteor():
    """A craggy 10 x 10 rock (radius 5), lit from the upper left, pitted by craters."""
    return drawn(
        "..gss.....",
        ".gsswsg...",
        "gssssggsg.",
        "gsdsgggggd",
        "ssdsggddgd",
        ".gggggdkgd",
        "gggsgggsdd",
        ".gdgggdddd",
        "..ddgddd..",
        "...dd.dd..",
    )


# --- small hand-drawn sprites --------------------------------------------------
def ore():
    # A cut gem: white glint, gold faces, orange and red on the shaded side.
    return drawn(
        "..w..",
        ".wYo.",
        "wYYoo",
        ".Yor.",
        "..r..",
    )


def bomb():
    return drawn(
        "...s...",
        ".s.g.s.",
        "..ggg..",
        "sggrggs",
        "..gdg..",
        ".s.g.s.",
        "...s...",
    )


def sat_laser():
    # Solar wings either side of a dish with a red emitter crystal.
    return drawn(
        "....r....",
        "...sws...",
        "..s.r.s..",
        "cbc.s.cbc",
        "bcbswsbcb",
        "cbc.g.cbc",
        "...sgs...",
        "....g....",
        "...g.g...",
    )


def sat_fire():
    # A squat turret with a flaming muzzle and two exhaust vents.
    return drawn(
        "...oYo...",
        "....o....",
        "...sgs...",
        "..sorsg..",
        ".sgrrrgs.",
        ".srrYrrg.",
        ".sgrrrgd.",
        "..sgggd..",
        ".o.....o.",
    )


def sat_bomb():
    # A round pod with antennae and a mine hanging from its open hatch.
    return drawn(
        ".s.....s.",
        "..s...s..",
        "..sssss..",
        ".swggggd.",
        ".sgpppgd.",
        ".sgpwpgd.",
        "..gdddd..",
        "...s.s...",
        "....r....",
    )


# Shop price labels: an ore gem and compact digits, all in the label colour 5.
_DIGITS = {
    "0": (".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."),
    "1": (".#..", "##..", ".#..", ".#..", ".#..", ".#..", "###."),
    "2": (".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"),
    "5": ("####", "#...", "###.", "...#", "...#", "#..#", ".##."),
}
_GEM = ("", "..#..", ".###.", "##.##", ".###.", "..#..")


def price_label(text):
    width = 5 + 2 + len(text) * 5 - 1
    c = Canvas(width, 7)
    for y, row in enumerate(_GEM):
        for x, ch in enumerate(row):
            if ch == "#":
                c.put(x, y, YELLOW)
    for i, d in enumerate(text):
        for y, row in enumerate(_DIGITS[d]):
            for x, ch in enumerate(row):
                if ch == "#":
                    c.put(7 + i * 5 + x, y, YELLOW)
    return c


# --- HUD plate -----------------------------------------------------------------
UI_W, UI_H, UI_TILE = 72, 24, 8

# One colour per pixel row of the plate, top to bottom; rows 7 to 16 are the
# steel window behind the score digits (text row 1 = pixel rows 8 to 15).
_PLATE_ROWS = [NAVY, NAVY, BLUE, NAVY, NAVY, SLATE, NIGHT] + [STEEL] * 10 + \
              [SILVER, NAVY, NAVY, NAVY, NIGHT, CYAN, CLEAR]


def ui_plate():
    """72 x 24 plate in the top-left corner, cut into 9 x 3 cells of 8 x 8 that use
    six distinct tiles: three for the repeated middle, three for the right edge."""
    c = Canvas(UI_W, UI_H)
    edge = UI_W - UI_TILE
    for y in range(UI_H):
        for x in range(UI_W):
            v = _PLATE_ROWS[y]
            # Steel studs along the top strip, one per cell.
            if y == 3 and x % 8 == 4:
                v = STEEL
            if x >= edge:
                lx, ly = x - edge, y
                if lx == 7:
                    v = CLEAR
                elif lx == 6:
                    v = NIGHT if ly < 22 else CLEAR
                elif 7 <= ly <= 16 and lx >= 3:
                    # Right end of the window: lit bevel, then plate.
                    v = SILVER if lx == 3 else NAVY
                elif ly == 6 and lx >= 3:
                    v = NAVY
                elif ly == 17 and lx >= 4:
                    v = NAVY
                # Chamfered lower-right corner.
                over = lx + (ly - 16) - 9
                if ly >= 16 and over >= 0:
                    v = NIGHT if over == 0 and v != CLEAR else CLEAR
                if ly == 22 and lx < 6 and over < 0:
                    v = CYAN
            c.put(x, y, v)
    return c
