"""Reads the generated asset files back and renders them at 4x on the game's
background, to look at, and checks the font against the game's texts."""
import math
import os
import sys

import aseprite
import glyphs
import palette
from pngfile import read_png_rgba, write_png

SCALE = 4


def render(path_out, width, height, get, bg=palette.NIGHT):
    rows = []
    for y in range(height * SCALE):
        row = []
        for x in range(width * SCALE):
            v = get(x // SCALE, y // SCALE)
            row.append(palette.rgb(bg if not v else v))
        rows.append(row)
    write_png(path_out, width * SCALE, height * SCALE, rows, alpha=False)


def preview_aseprite(path, out_dir):
    doc = aseprite.read_aseprite(path)
    assert doc["depth"] == 8 and doc["palette"] == palette.COLORS, path
    w, h, canvas = doc["width"], doc["height"], doc["canvas"]
    name = os.path.splitext(os.path.basename(path))[0]
    render(os.path.join(out_dir, name + ".png"), w, h, lambda x, y: canvas[y * w + x])
    return doc


def main(root, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for sub in ("sprites", "tilemaps"):
        for f in sorted(os.listdir(os.path.join(root, sub))):
            doc = preview_aseprite(os.path.join(root, sub, f), out_dir)
            print(f, doc["width"], "x", doc["height"], "grid", doc["grid"], "slices",
                  [(s[0], s[3], s[4]) for s in doc["slices"]])
    w, h, rows = read_png_rgba(os.path.join(root, "fonts", "russian.png"))
    render(os.path.join(out_dir, "font.png"), w, h,
           lambda x, y: palette.WHITE if rows[y][x][3] else 0)
    mockup(root, os.path.join(out_dir, "mockup.png"))



def _slices(root):
    out = {}
    for f in sorted(os.listdir(os.path.join(root, "sprites"))):
        doc = aseprite.read_aseprite(os.path.join(root, "sprites", f))
        w = doc["width"]
        for name, x, y, sw, sh in doc["slices"]:
            out[name] = (sw, sh, [doc["canvas"][(y + j) * w + x + i] for j in range(sh) for i in range(sw)])
    return out


def mockup(root, path_out):
    """A still of a game in progress on the 256 x 320 screen, to judge the pictures together."""
    W, H = 256, 320
    fb = [palette.NIGHT] * (W * H)
    spr = _slices(root)

    def draw(name, cx, cy, cmap=None, centred=True):
        sw, sh, px = spr[name]
        x0, y0 = (cx - sw // 2, cy - sh // 2) if centred else (cx, cy)
        for j in range(sh):
            for i in range(sw):
                v = px[j * sw + i]
                if v and 0 <= x0 + i < W and 0 <= y0 + j < H:
                    fb[(y0 + j) * W + x0 + i] = (cmap or {}).get(v, v)

    def disc(cx, cy, r, col):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    fb[y * W + x] = col

    def text(col, row, t, colour):
        for i, c in enumerate(t):
            if c == " ":
                continue
            for y, line in enumerate(glyphs.bitmap(c)):
                for x, on in enumerate(line):
                    if on:
                        fb[(row * 8 + y) * W + (col + i) * 8 + x] = colour

    for k in range(0, 360, 12):  # an orbit of dots
        fb[int(160 + 40 * math.sin(math.radians(k))) * W + int(128 + 40 * math.cos(math.radians(k)))] = palette.STEEL
    draw("earth", 128, 160)
    for x, y in ((60, 90), (200, 230), (170, 70)):
        draw("meteor", x, y)
    for x, y in ((80, 150), (84, 156), (77, 158)):
        draw("ore", x, y)
    draw("sat_laser", 168, 160)
    draw("sat_fire", 100, 131)
    draw("sat_bomb", 128, 210)
    draw("bomb", 150, 200)
    for i, (name, price, ok) in enumerate((("sat_laser", "50", True), ("sat_fire", "100", True),
                                             ("sat_bomb", "200", False))):
        cx, cy = 102 + 26 * i, 300
        disc(cx, cy, 10, palette.NAVY if ok else palette.STEEL)
        draw(name, cx, cy)
        sw = spr[price][0]
        draw(price, cx - sw // 2, cy + 13, {5: 5 if ok else 16}, centred=False)
    ui = aseprite.read_aseprite(os.path.join(root, "tilemaps", "ui.aseprite"))
    for y in range(ui["height"]):
        for x in range(ui["width"]):
            if ui["canvas"][y * ui["width"] + x]:
                fb[y * W + x] = ui["canvas"][y * ui["width"] + x]
    text(3, 1, "200", palette.YELLOW)
    text(0, 30, "NASA: Выживание планеты в ваших", palette.WHITE)
    text(0, 31, "руках!", palette.WHITE)
    render(path_out, W, H, lambda x, y: fb[y * W + x])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets", sys.argv[2] if len(sys.argv) > 2 else "/tmp/assetpreview")
