#!/usr/bin/env python3
"""Draws the program icon (a grey clock case with a green four-digit display)
at 16, 32 and 48 pixels and writes it as src/clock/Vantora.ico.

The pictures are drawn here, from rectangles, so that nothing is copied from
elsewhere. Run it again after changing the drawing; the .ico is committed."""
import os
import struct
import sys

# Seven segments per digit: top, upper left, upper right, middle, lower left,
# lower right, bottom.
DIGITS = {
    "1": (0, 0, 1, 0, 0, 1, 0),
    "2": (1, 0, 1, 1, 1, 0, 1),
    "0": (1, 1, 1, 0, 1, 1, 1),
    "5": (1, 1, 0, 1, 0, 1, 1),
}

CASE = (0x80, 0x80, 0x80)
CASE_EDGE = (0x30, 0x30, 0x30)
CASE_LIGHT = (0xC8, 0xC8, 0xC8)
PANEL = (0x10, 0x18, 0x10)
LIT = (0x00, 0xFF, 0x00)
UNLIT = (0x10, 0x40, 0x10)


def draw(size):
    px = [[None] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                px[y][x] = colour

    s = size / 32.0

    def r(v):
        return int(round(v * s))

    # The case: a rounded-looking grey box with a light top edge and a dark outline.
    fill(r(1), r(6), r(31), r(27), CASE_EDGE)
    fill(r(2), r(7), r(30), r(26), CASE)
    fill(r(2), r(7), r(30), r(8) if size > 16 else r(7) + 1, CASE_LIGHT)
    # Two feet.
    fill(r(5), r(27), r(9), r(29), CASE_EDGE)
    fill(r(23), r(27), r(27), r(29), CASE_EDGE)
    # The display panel.
    fill(r(4), r(10), r(28), r(23), PANEL)
    # Four digits "12:05", colon between the pairs.
    left, top, bottom = 5.0, 11.0, 22.0
    width = 4.5
    gap = 1.0
    t = max(1, r(1))
    xs = [left, left + width + gap, left + 2 * (width + gap) + 1.5, left + 3 * (width + gap) + 1.5]
    for ch, x in zip("1205", xs):
        seg = DIGITS[ch]
        x0, x1 = r(x), r(x + width)
        y0, y1, ym = r(top), r(bottom), (r(top) + r(bottom)) // 2
        parts = [
            (x0, y0, x1, y0 + t),
            (x0, y0, x0 + t, ym + 1),
            (x1 - t, y0, x1, ym + 1),
            (x0, ym - t // 2, x1, ym - t // 2 + t),
            (x0, ym, x0 + t, y1),
            (x1 - t, ym, x1, y1),
            (x0, y1 - t, x1, y1),
        ]
        for lit, (a, b, c, d) in zip(seg, parts):
            if not lit:
                fill(a, b, c, d, UNLIT)
        for lit, (a, b, c, d) in zip(seg, parts):
            if lit:
                fill(a, b, c, d, LIT)
    cx = r(left + 2 * (width + gap) + 0.25)
    fill(cx, r(14), cx + t, r(14) + t, LIT)
    fill(cx, r(18), cx + t, r(18) + t, LIT)
    return px


def bmp_entry(size, px):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):
        row = b""
        for x in range(size):
            c = px[y][x]
            row += struct.pack("BBBB", c[2], c[1], c[0], 255) if c else b"\0\0\0\0"
        rows.append(row)
    mask_stride = ((size + 31) // 32) * 4
    mask = b""
    for y in range(size - 1, -1, -1):
        line = bytearray(mask_stride)
        for x in range(size):
            if px[y][x] is None:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    return header + b"".join(rows) + mask


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "clock", "Vantora.ico")
    sizes = [16, 32, 48]
    images = [bmp_entry(n, draw(n)) for n in sizes]
    data = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, img in zip(sizes, images):
        data += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    data += b"".join(images)
    with open(out, "wb") as f:
        f.write(data)
    print("make-icon: wrote", out)


if __name__ == "__main__":
    main()
