#!/usr/bin/env python3
"""Regenerates the game's asset sources under assets/: the text palette, the
indexed Aseprite sprites and HUD tile map, the "russian" font sheet with its
description, and the synthesised WAV sounds.

Usage: python3 tools/assetgen/assetgen.py [assets-dir]"""
import os
import sys

import aseprite
import font
import palette
import pictures
import sounds

HERE = os.path.dirname(os.path.abspath(__file__))


def write_palette(path):
    # The palette converter always starts the ROM palette with black at index 0,
    # the transparent index, and appends the file's colours behind it.
    lines = ["-- Orvane palette: index 0 (0x000000, transparent) is implied",
             "-- and comes first; these lines are indices 1 to 16."]
    for i, c in enumerate(palette.COLORS[1:], start=1):
        lines.append("#%06X" % c)
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def sheet(path, entries, gap=2, grid=(16, 16)):
    """entries: (slice name, Canvas). Lays the pictures out in one row, each under
    a slice of its name, on one layer of one frame."""
    width = sum(c.width for _, c in entries) + gap * (len(entries) - 1)
    height = max(c.height for _, c in entries)
    board = pictures.Canvas(width, height)
    slices, x = [], 0
    for name, c in entries:
        board.blit(c, x, 0)
        slices.append((name, x, 0, c.width, c.height))
        x += c.width + gap
    aseprite.write_aseprite(path, width, height, palette.COLORS, [("sprites", board.px)],
                            slices=slices, grid=grid)


def main(root):
    for sub in ("palette", "sprites", "tilemaps", "fonts", "audio"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)

    write_palette(os.path.join(root, "palette", "orvane"))

    debris = pictures.planet_debris()
    sheet(os.path.join(root, "sprites", "planet.aseprite"),
          [("earth", pictures.planet())] +
          [("earth_deb_%d" % (i + 1), d) for i, d in enumerate(debris)])
    sheet(os.path.join(root, "sprites", "space.aseprite"),
          [("meteor", pictures.meteor()), ("ore", pictures.ore()), ("bomb", pictures.bomb())])
    sheet(os.path.join(root, "sprites", "satellites.aseprite"),
          [("sat_laser", pictures.sat_laser()), ("sat_fire", pictures.sat_fire()),
           ("sat_bomb", pictures.sat_bomb())])
    sheet(os.path.join(root, "sprites", "prices.aseprite"),
          [(p, pictures.price_label(p)) for p in ("50", "100", "200")])

    plate = pictures.ui_plate()
    aseprite.write_aseprite(os.path.join(root, "tilemaps", "ui.aseprite"), plate.width,
                            plate.height, palette.COLORS, [("plate", plate.px)],
                            grid=(pictures.UI_TILE, pictures.UI_TILE))

    font.write(os.path.join(root, "fonts"))
    sounds.write_all(os.path.join(root, "audio"))


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
