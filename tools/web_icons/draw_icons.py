#!/usr/bin/env python3
"""Draws the web app's icons: two playing cards on a blue square with a golden orbit around them.
web/icon-192.png and web/icon-512.png fill the square; web/icon-maskable-512.png and
web/apple-touch-icon.png (180 px) draw them smaller, inside the circle a home screen may cut the
icon to (the middle 80 %). Plain Python (zlib), no imaging library; the PNGs are committed, run
this again only to change them."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 512
SS = 2  # samples per pixel along each axis
# The orbit reaches 224 px from the middle of the 512 px square; a masked icon keeps only 205.
MASKED_SCALE = 0.82


def rounded_box(px, py, cx, cy, hw, hh, r, angle):
    """Signed distance (<0 inside) of a rotated rounded rectangle."""
    c, s = math.cos(angle), math.sin(angle)
    x, y = px - cx, py - cy
    x, y = c * x + s * y, -s * x + c * y
    qx, qy = abs(x) - hw + r, abs(y) - hh + r
    out = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return out + min(max(qx, qy), 0.0) - r, x, y


def shade(px, py, scale=1.0):
    v = py / SIZE
    # Background: a deep blue, lighter towards the top, always to the edges.
    col = (0.10 + 0.10 * (1 - v), 0.17 + 0.16 * (1 - v), 0.36 + 0.22 * (1 - v))
    # The picture, drawn `scale` times its size about the middle.
    px, py = SIZE / 2 + (px - SIZE / 2) / scale, SIZE / 2 + (py - SIZE / 2) / scale
    # The orbit behind the cards (upper half of the ellipse is drawn later, in front).
    def ring(front):
        ex, ey = (px - 256) / 215.0, (py - 268) / 70.0
        d = abs(math.hypot(ex, ey) - 1.0) * 70.0
        rot_front = py > 268
        return d < 9.0 and rot_front == front
    gold = (0.98, 0.78, 0.22)
    if ring(False):
        col = gold
    for cx, cy, ang, face in ((215, 262, -0.22, False), (300, 250, 0.16, True)):
        d, x, y = rounded_box(px, py, cx, cy, 92, 130, 22, ang)
        if d < 0:
            col = (0.97, 0.97, 0.95) if d < -7 else (0.80, 0.82, 0.86)
            if face and abs(x) / 50.0 + abs(y) / 72.0 < 1.0:
                col = (0.86, 0.13, 0.17)  # a red diamond
            if not face and abs(x) / 34.0 + abs(y + 8) / 48.0 < 1.0:
                col = (0.12, 0.12, 0.16)  # the back card shows a dark diamond
    if ring(True):
        col = gold
    return col


def render(size, scale=1.0):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0.0, 0.0, 0.0]
            for a in range(SS):
                for b in range(SS):
                    c = shade((i + (a + 0.5) / SS) * SIZE / size, (j + (b + 0.5) / SS) * SIZE / size, scale)
                    for k in range(3):
                        acc[k] += c[k]
            row += bytes(min(255, int(255 * x / (SS * SS) + 0.5)) for x in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "web")
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size, render(size)))
    (out / "icon-maskable-512.png").write_bytes(png(512, render(512, MASKED_SCALE)))
    (out / "apple-touch-icon.png").write_bytes(png(180, render(180, MASKED_SCALE)))


if __name__ == "__main__":
    main()
