#!/usr/bin/env python3
"""Writes the GIF seeds of nibdump's fuzz target into seeds/nibdump/: small animations
with each disposal, transparent indices, tables of their own, rectangles off the
origin and interlaced images, each followed by four bytes after its trailer that pick
the run's form (see nibdumpfuzz.cpp)."""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds", "nibdump")


def table(colours):
    """A colour table padded to a power of two, and its size field."""
    size = 1
    while (1 << size) < len(colours):
        size += 1
    colours = colours + [(0, 0, 0)] * ((1 << size) - len(colours))
    return b"".join(bytes(colour) for colour in colours), size - 1


def lzw(indices):
    """Literal codes of 9 bits, a clear code before every 254, in sub-blocks."""
    codes = [256]
    for i, index in enumerate(indices):
        if i and i % 254 == 0:
            codes.append(256)
        codes.append(index)
    codes.append(257)
    bits, count, packed = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += 9
        while count >= 8:
            packed.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        packed.append(bits & 0xFF)
    data = b"\x08"
    for at in range(0, len(packed), 255):
        block = bytes(packed[at:at + 255])
        data += bytes((len(block),)) + block
    return data + b"\x00"


def interlaced(rows):
    order = list(range(0, len(rows), 8)) + list(range(4, len(rows), 8)) + \
        list(range(2, len(rows), 4)) + list(range(1, len(rows), 2))
    return [rows[y] for y in order]


def gif(width, height, colours, images, loops=None):
    data = b"GIF89a" + struct.pack("<HH", width, height)
    if colours:
        colourtable, field = table(colours)
        data += bytes((0xF0 | field, 0, 0)) + colourtable
    else:
        data += b"\x70\x00\x00"
    if loops is not None:
        data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", loops) + b"\x00"
    for image in images:
        left, top, rows = image["left"], image["top"], image["rows"]
        transparent = image.get("transparent")
        data += b"\x21\xf9\x04" + bytes((image.get("disposal", 0) << 2 | (transparent is not None),))
        data += struct.pack("<H", image.get("delay", 10)) + bytes((transparent or 0, 0))
        packedfield, local = 0, b""
        if image.get("colours"):
            local, field = table(image["colours"])
            packedfield = 0x80 | field
        if image.get("interlaced"):
            packedfield |= 0x40
            rows = interlaced(rows)
        data += b"," + struct.pack("<HHHH", left, top, len(image["rows"][0]), len(rows))
        data += bytes((packedfield,)) + local
        data += lzw([index for row in rows for index in row])
    return data + b";"


def main():
    colours = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
    whole = [[(x + y) % 5 for x in range(11)] for y in range(9)]
    patch = [[(x * y) % 3 for x in range(4)] for y in range(5)]
    seeds = {
        "still.gif": (gif(11, 9, colours, [{"left": 0, "top": 0, "rows": whole}]), 0x00),
        "stillinterlaced.gif": (gif(11, 9, colours, [
            {"left": 0, "top": 0, "rows": whole, "interlaced": True}]), 0x02),
        "disposals.gif": (gif(11, 9, colours, [
            {"left": 0, "top": 0, "rows": whole, "disposal": 1},
            {"left": 3, "top": 2, "rows": patch, "disposal": 2, "transparent": 0},
            {"left": 8, "top": 6, "rows": patch, "disposal": 3,
             "colours": [(10, 20, 30), (40, 50, 60), (70, 80, 90)]},
            {"left": 1, "top": 1, "rows": patch, "interlaced": True}], loops=0), 0x00),
        "disposalsasindices.gif": (gif(11, 9, colours, [
            {"left": 0, "top": 0, "rows": whole, "disposal": 2, "transparent": 4},
            {"left": 2, "top": 3, "rows": patch, "disposal": 3}], loops=3), 0x41),
        "localonly.gif": (gif(4, 5, [], [
            {"left": 0, "top": 0, "rows": patch, "colours": colours}]), 0x03),
    }
    for name, (data, form) in seeds.items():
        with open(os.path.join(here, name), "wb") as out:
            out.write(data + bytes((0x00, 0x35, 0x07, form)))


main()
