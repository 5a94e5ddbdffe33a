"""Writes the "russian" font: a PNG sheet of 8 x 8 glyph cells (ink in the
palette's white, transparent elsewhere) and the JSON description naming it."""
import json
import os

import glyphs
import palette
from pngfile import write_png

COLUMNS = 16
CELL = 8


def sheet_rows(chars):
    rows_of_cells = (len(chars) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows_of_cells * CELL
    ink = palette.rgb(palette.WHITE) + (255,)
    rows = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for i, c in enumerate(chars):
        bx, by = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        for y, line in enumerate(glyphs.bitmap(c)):
            for x, on in enumerate(line):
                if on:
                    rows[by + y][bx + x] = ink
    return width, height, rows


def write(font_dir, name="russian"):
    chars = glyphs.CHARACTERS
    width, height, rows = sheet_rows(chars)
    write_png(os.path.join(font_dir, name + ".png"), width, height, rows)
    desc = {"bitmap": name + ".png", "tileSize": CELL, "characters": chars}
    with open(os.path.join(font_dir, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(desc, f, ensure_ascii=False, indent=2)
        f.write("\n")
