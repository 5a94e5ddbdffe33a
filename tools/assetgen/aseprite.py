"""Writer (and a small checking reader) of indexed Aseprite files: one layer per
picture plane, compressed cels, the palette chunk and named slices."""
import struct
import zlib

HEADER_MAGIC = 0xA5E0
FRAME_MAGIC = 0xF1FA


def _string(text):
    b = text.encode("utf-8")
    return struct.pack("<H", len(b)) + b


def _chunk(kind, payload):
    return struct.pack("<IH", len(payload) + 6, kind) + payload


def color_profile_chunk():
    # sRGB, no fixed gamma: what the editor writes for a new sprite.
    return _chunk(0x2007, struct.pack("<HHi", 1, 0, 0) + bytes(8))


def palette_chunk(colors):
    body = struct.pack("<iii", len(colors), 0, len(colors) - 1) + bytes(8)
    for c in colors:
        body += struct.pack("<HBBBB", 0, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255)
    return _chunk(0x2019, body)


def layer_chunk(name, visible=True):
    flags = (1 if visible else 0) | 2
    body = struct.pack("<HHHHHHB", flags, 0, 0, 0, 0, 0, 255) + bytes(3) + _string(name)
    return _chunk(0x2004, body)


def cel_chunk(layer_index, x, y, width, height, pixels):
    assert len(pixels) == width * height
    body = struct.pack("<HhhBH", layer_index, x, y, 255, 2) + bytes(7)
    body += struct.pack("<HH", width, height) + zlib.compress(bytes(pixels), 9)
    return _chunk(0x2005, body)


def slice_chunk(name, x, y, width, height):
    body = struct.pack("<iii", 1, 0, 0) + _string(name)
    body += struct.pack("<iiiii", 0, x, y, width, height)
    return _chunk(0x2022, body)


def _crop(canvas, width, height):
    """Bounding box of the non-zero pixels, as the editor stores cels."""
    xs = [i % width for i, v in enumerate(canvas) if v]
    ys = [i // width for i, v in enumerate(canvas) if v]
    if not xs:
        return None
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    data = [canvas[(y0 + j) * width + x0 + i] for j in range(h) for i in range(w)]
    return x0, y0, w, h, data


def write_aseprite(path, width, height, colors, layers, slices=(), grid=(16, 16), duration=100):
    """layers: list of (name, canvas) bottom first, canvas = width*height indices.
    slices: list of (name, x, y, w, h). One frame."""
    chunks = [color_profile_chunk(), palette_chunk(colors)]
    for name, _ in layers:
        chunks.append(layer_chunk(name))
    for i, (_, canvas) in enumerate(layers):
        assert len(canvas) == width * height
        cropped = _crop(canvas, width, height)
        if cropped:
            x, y, w, h, data = cropped
            chunks.append(cel_chunk(i, x, y, w, h, data))
    for s in slices:
        chunks.append(slice_chunk(*s))
    frame_body = b"".join(chunks)
    frame = struct.pack("<IHHHHI", 16 + len(frame_body), FRAME_MAGIC, len(chunks), duration, 0,
                        len(chunks)) + frame_body
    header = struct.pack("<IHHHHHIHIIB3xHBBhhHH", 128 + len(frame), HEADER_MAGIC, 1, width, height,
                         8, 1, duration, 0, 0, 0, len(colors), 1, 1, 0, 0, grid[0], grid[1])
    header += bytes(128 - len(header))
    assert len(header) == 128
    with open(path, "wb") as f:
        f.write(header + frame)


def read_aseprite(path):
    """Independent reading of what write_aseprite wrote, for the checks:
    returns dict(width, height, depth, grid, palette, layers, canvas, slices, durations)."""
    with open(path, "rb") as f:
        data = f.read()
    (size, magic, frames, width, height, depth) = struct.unpack_from("<IHHHHH", data, 0)
    assert magic == HEADER_MAGIC and size == len(data), "bad header"
    assert struct.unpack_from("<II", data, 20) == (0, 0), "reserved DWORDs"
    grid = struct.unpack_from("<HH", data, 40)
    pos = 128
    out = {"width": width, "height": height, "depth": depth, "grid": grid, "palette": [],
           "layers": [], "slices": [], "durations": [], "canvas": [0] * (width * height)}
    for f in range(frames):
        fsize, fmagic, _, duration, _, nchunks = struct.unpack_from("<IHHHHI", data, pos)
        assert fmagic == FRAME_MAGIC, "bad frame magic"
        out["durations"].append(duration)
        cpos, end = pos + 16, pos + fsize
        for _ in range(nchunks):
            csize, ctype = struct.unpack_from("<IH", data, cpos)
            body = data[cpos + 6:cpos + csize]
            if ctype == 0x2019:
                n, first, last = struct.unpack_from("<iii", body, 0)
                p = 20
                for _ in range(first, last + 1):
                    flags, r, g, b, a = struct.unpack_from("<HBBBB", body, p)
                    out["palette"].append((r << 16) | (g << 8) | b)
                    p += 6
            elif ctype == 0x2004:
                flags = struct.unpack_from("<H", body, 0)[0]
                n = struct.unpack_from("<H", body, 16)[0]
                out["layers"].append((body[18:18 + n].decode("utf-8"), bool(flags & 1)))
            elif ctype == 0x2005 and f == 0:
                li, x, y, _, ctyp = struct.unpack_from("<HhhBH", body, 0)
                assert ctyp == 2
                w, h = struct.unpack_from("<HH", body, 16)
                px = zlib.decompress(body[20:])
                assert len(px) == w * h
                if out["layers"][li][1]:
                    for j in range(h):
                        for i in range(w):
                            out["canvas"][(y + j) * width + x + i] = px[j * w + i]
            elif ctype == 0x2022:
                nkeys, flags, _ = struct.unpack_from("<iii", body, 0)
                n = struct.unpack_from("<H", body, 12)[0]
                name = body[14:14 + n].decode("utf-8")
                p = 14 + n
                for _ in range(nkeys):
                    _, x, y, w, h = struct.unpack_from("<iiiii", body, p)
                    p += 20
                    out["slices"].append((name, x, y, w, h))
            cpos += csize
        assert cpos == end, "frame size mismatch"
        pos = end
    assert pos == len(data)
    return out
