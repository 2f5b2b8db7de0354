#!/usr/bin/env python3
"""Writes the PNG seeds of nibdump's fuzz target into seeds/nibdump/: small pictures of
each colour type and depth, interlaced or not, each followed by four bytes after its
end that pick the run's form (see nibdumpfuzz.cpp)."""
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds", "nibdump")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def adam7(width, height, bits, rows):
    """The rows' pixels in the seven passes, each row packed again."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    out = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            pixels = [pixel(rows[y], x, bits) for x in range(x0, width, dx)]
            if pixels:
                out += b"\0" + pack(pixels, bits)
    return out


def pixel(row, x, bits):
    if bits >= 8:
        return row[x * bits // 8:(x + 1) * bits // 8]
    bit = x * bits
    return (row[bit // 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1)


def pack(pixels, bits):
    if bits >= 8:
        return b"".join(p if isinstance(p, bytes) else bytes((p,)) for p in pixels)
    out = bytearray((len(pixels) * bits + 7) // 8)
    for x, value in enumerate(pixels):
        bit = x * bits
        out[bit // 8] |= value << (8 - bits - bit % 8)
    return bytes(out)


def png(width, height, depth, colourtype, rows, palette=None, interlaced=False, trns=None):
    samples = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colourtype]
    bits = depth * samples
    header = struct.pack(">IIBBBBB", width, height, depth, colourtype, 0, 0, 1 if interlaced else 0)
    data = adam7(width, height, bits, rows) if interlaced else b"".join(b"\0" + r for r in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if palette:
        out += chunk(b"PLTE", palette)
    if trns:
        out += chunk(b"tRNS", trns)
    return out + chunk(b"IDAT", zlib.compress(data)) + chunk(b"IEND", b"")


def main():
    width, height = 11, 9
    seeds = {}
    for depth in (1, 2, 4, 8):
        rows = [pack([(x * 3 + y) % (1 << depth) for x in range(width)], depth) for y in range(height)]
        palette = bytes(range(3 * (1 << depth))) if depth < 8 else bytes(i % 256 for i in range(768))
        seeds["palette%d.png" % depth] = (png(width, height, depth, 3, rows, palette), 0x00)
        seeds["grey%d.png" % depth] = (png(width, height, depth, 0, rows, interlaced=True), 0x40)
    rgb = [b"".join(bytes(((x % 3) * 120, (y % 2) * 200, 50)) for x in range(width)) for y in range(height)]
    rgba = [b"".join(bytes(((x % 3) * 120, (y % 2) * 200, 50, 255 if x % 4 else 0)) for x in range(width))
            for y in range(height)]
    rgb16 = [b"".join(struct.pack(">HHH", (x % 3) * 30000, (y % 2) * 60000, 999) for x in range(width))
             for y in range(height)]
    grey16 = [b"".join(struct.pack(">H", x * 6000) for x in range(width)) for y in range(height)]
    greyalpha = [b"".join(bytes((x * 20, 255 if y % 3 else 0)) for x in range(width)) for y in range(height)]
    seeds["rgb.png"] = (png(width, height, 8, 2, rgb), 0x02)
    seeds["rgbtrns.png"] = (png(width, height, 8, 2, rgb, trns=b"\0\0\0\0\0\x32"), 0x00)
    seeds["rgbainterlaced.png"] = (png(width, height, 8, 6, rgba, interlaced=True), 0x01)
    seeds["rgb16.png"] = (png(width, height, 16, 2, rgb16), 0x41)
    seeds["grey16.png"] = (png(width, height, 16, 0, grey16), 0xC0)
    seeds["greyalpha.png"] = (png(width, height, 8, 4, greyalpha), 0xC1)
    for name, (data, form) in seeds.items():
        with open(os.path.join(here, name), "wb") as out:
            out.write(data + bytes((0x00, 0x05, 0x07, form)))


main()
