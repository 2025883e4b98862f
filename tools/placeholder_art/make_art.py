#!/usr/bin/env python3
"""Draws the placeholder art of content/Resources (simple shapes, no dependencies).

Run from the repository root: tools/placeholder_art/make_art.py
The pictures are committed; run again only to change them.
"""
import math
import struct
import zlib
from pathlib import Path

OUT = Path("content/Resources")


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x + 0.5, y + 0.5))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def disc(cx, cy, r, x, y):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def sun(x, y):
    d = math.hypot(x - 64, y - 64)
    if d <= 40:
        return (255, 214, 40, 255)
    a = math.atan2(y - 64, x - 64)
    if d <= 60 and math.cos(a * 8) > 0.6:
        return (255, 170, 20, 255)
    return (0, 0, 0, 0)


def box(x, y):
    inside = 8 <= x < 120 and 8 <= y < 120
    if not inside:
        return (0, 0, 0, 0)
    if x < 16 or x >= 112 or y < 16 or y >= 112 or abs(x - y) < 5 or abs(x + y - 128) < 5:
        return (120, 72, 30, 255)
    return (196, 132, 68, 255)


def mascot(x, y):
    # A round friendly face: ears, head, eyes, nose.
    for ex in (36, 92):
        if disc(ex, 30, 18, x, y):
            return (150, 110, 200, 255)
    if disc(64, 70, 52, x, y):
        for ex in (46, 82):
            if disc(ex, 60, 9, x, y):
                return (255, 255, 255, 255) if not disc(ex + 2, 62, 4, x, y) else (30, 30, 40, 255)
        if disc(64, 82, 7, x, y):
            return (230, 90, 120, 255)
        if 94 <= y <= 98 and abs(x - 64) < 16:
            return (90, 50, 110, 255)
        return (186, 150, 230, 255)
    return (0, 0, 0, 0)


def nointernet(x, y):
    # A grey cloud with a red bar across it.
    cloud = disc(44, 70, 24, x, y) or disc(70, 56, 30, x, y) or disc(94, 72, 22, x, y) or (
        44 <= x <= 94 and 70 <= y <= 94)
    if abs((x - 20) - (y - 20)) < 6 and 20 <= x <= 108:
        return (220, 40, 40, 255)
    return (170, 176, 186, 255) if cloud else (0, 0, 0, 0)


def white(x, y):
    return (255, 255, 255, 255)


def main():
    png(OUT / "Sprites/Sun.png", 128, 128, sun)
    png(OUT / "Sprites/Box.png", 128, 128, box)
    png(OUT / "Sprites/Lumox.png", 128, 128, mascot)
    png(OUT / "Sprites/White.png", 8, 8, white)
    png(OUT / "Nointernet.png", 128, 128, nointernet)


if __name__ == "__main__":
    main()
