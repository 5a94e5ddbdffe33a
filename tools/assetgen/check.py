#!/usr/bin/env python3
"""Reads the generated assets back and checks what the game and the converters
rely on: palette, sprite names and sizes, the HUD tile map, the font against
every text the game prints, and the sound format.

Usage: python3 tools/assetgen/check.py [assets-dir]"""
import json
import os
import re
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import aseprite  # noqa: E402
import palette  # noqa: E402
from pngfile import read_png_rgba  # noqa: E402

SPRITES = {  # name: (min w, max w, min h, max h)
    "earth": (22, 26, 22, 26), "earth_deb_1": (1, 26, 1, 26), "earth_deb_2": (1, 26, 1, 26),
    "earth_deb_3": (1, 26, 1, 26), "meteor": (9, 11, 9, 11), "ore": (3, 5, 3, 5),
    "sat_laser": (7, 9, 7, 9), "sat_fire": (7, 9, 7, 9), "sat_bomb": (7, 9, 7, 9),
    "bomb": (5, 7, 5, 7), "50": (1, 24, 1, 7), "100": (1, 24, 1, 7), "200": (1, 24, 1, 7),
}
SOUNDS = ("nasa", "big_explosion", "menu", "explosion", "coin")

failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)


def text_palette(path):
    # The converter's rules: colour 0 first, comment lines skipped, "#"/"0x" dropped.
    colors = [0]
    with open(path) as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for line in lines:
        line = line.rstrip("\r")
        if line.startswith("--"):
            continue
        line = line[1:] if line.startswith("#") else line
        line = line[2:] if line.startswith("0x") else line
        m = re.match(r"\s*(?:0[xX])?([0-9a-fA-F]*)", line)
        colors.append(int(m.group(1), 16) if m.group(1) else 0)
    return colors


def slices_of(path):
    doc = aseprite.read_aseprite(path)
    expect(doc["depth"] == 8, path + ": not indexed")
    expect(doc["palette"] == palette.COLORS, path + ": palette differs")
    expect(doc["durations"] == [100], path + ": frames")
    w, out = doc["width"], {}
    for name, x, y, sw, sh in doc["slices"]:
        out[name] = (sw, sh, [doc["canvas"][(y + j) * w + x + i] for j in range(sh) for i in range(sw)])
    return out


def main(root):
    pal = text_palette(os.path.join(root, "palette", "orvane"))
    expect(pal == palette.COLORS, "palette file gives %d colours, not the shipped 17" % len(pal))

    sprites = {}
    sprite_dir = os.path.join(root, "sprites")
    for f in sorted(os.listdir(sprite_dir)):
        for name, s in slices_of(os.path.join(sprite_dir, f)).items():
            expect(name not in sprites, "sprite %s twice" % name)
            sprites[name] = s
    for name, (w0, w1, h0, h1) in SPRITES.items():
        if name not in sprites:
            failures.append("no sprite " + name)
            continue
        w, h, px = sprites[name]
        expect(w0 <= w <= w1 and h0 <= h <= h1, "%s is %d x %d" % (name, w, h))
        expect(any(px), name + " is empty")
        if name.isdigit():
            expect(set(px) <= {0, palette.YELLOW}, name + " uses colours other than 5")

    ui = aseprite.read_aseprite(os.path.join(root, "tilemaps", "ui.aseprite"))
    expect((ui["width"], ui["height"], ui["grid"]) == (72, 24, (8, 8)), "ui size or grid")
    tiles = []
    for ty in range(3):
        for tx in range(9):
            t = tuple(ui["canvas"][(ty * 8 + j) * 72 + tx * 8 + i] for j in range(8) for i in range(8))
            expect(any(t), "ui cell %d,%d is empty" % (tx, ty))
            if t not in tiles:
                tiles.append(t)
    expect(len(tiles) == 6, "ui has %d distinct tiles, not 6" % len(tiles))
    expect(palette.STEEL in ui["canvas"], "ui has no pixel of index 16")
    backdrop = [ui["canvas"][y * 72 + x] for y in range(8, 16) for x in range(64)]
    expect(len(set(backdrop)) == 1 and backdrop[0] != 0, "ui rows 8-15 are no even backdrop")

    with open(os.path.join(root, "fonts", "russian.json"), encoding="utf-8") as f:
        desc = json.load(f)
    chars = desc["characters"]
    expect(len(chars) == 161 and len(set(chars)) == 161, "font has %d characters" % len(chars))
    expect(desc["tileSize"] == 8, "font tile size")
    w, h, rows = read_png_rgba(os.path.join(root, "fonts", desc["bitmap"]))
    expect(w % 8 == 0 and h % 8 == 0, "font sheet size")
    cells = []
    for cy in range(h // 8):
        for cx in range(w // 8):
            px = [rows[cy * 8 + j][cx * 8 + i] for j in range(8) for i in range(8)]
            expect(all(p in ((0, 0, 0, 0), palette.rgb(palette.WHITE) + (255,)) for p in px),
                   "font cell %d,%d has other colours" % (cx, cy))
            cells.append(any(p[3] for p in px))
    glyph_cells = [i for i, on in enumerate(cells) if on]
    expect(glyph_cells == list(range(len(chars))), "font glyph cells do not match the characters")
    header = open(os.path.join(root, "..", "tests", "support", "GameTexts.hpp"), encoding="utf-8").read()
    texts = re.findall(r'u"((?:[^"\\]|\\.)*)"', header)
    expect(len(texts) > 20, "GameTexts.hpp holds %d texts" % len(texts))
    missing = sorted({c for t in texts for c in t if c not in " \n" and c not in chars})
    expect(not missing, "font lacks " + "".join(missing))

    for name in SOUNDS:
        with wave.open(os.path.join(root, "audio", name + ".wav")) as wv:
            expect((wv.getnchannels(), wv.getframerate(), wv.getsampwidth()) == (1, 44100, 2),
                   name + ".wav is not mono 44.1 kHz 16-bit")

    for f in failures:
        print("FAIL:", f)
    print("%d sprites, %d ui tiles, %d glyphs, %d texts: %s" %
          (len(sprites), len(tiles), len(chars), len(texts), "ok" if not failures else "FAILED"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")))
