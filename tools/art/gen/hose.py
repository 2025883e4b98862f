"""The hose valve game's pictures: the street between the burning house (left)
and the fire station's hydrant (right), the valve wheel on its pipe, the hose
strip and its nozzle, the timers' plates, the bar's frame and fill, the
turning arrow and the flames.

Writes tools/art/svg/Hose/*.svg.
"""
import math

from svgkit import circle, group, path, rect, svg, write

PPU = 100
W, H, FLOOR = 2800, 1300, 1000  # 28 x 13 units, the street's edge 3.5 units below the middle


def flame(id, cx, base, s):
    return group(id,
                 path(id + "_out", f"M {cx - 40 * s} {base} Q {cx - 60 * s} {base - 70 * s} {cx} {base - 150 * s} "
                                   f"Q {cx + 60 * s} {base - 70 * s} {cx + 40 * s} {base} Z", "#F26B2A", sw=4),
                 path(id + "_in", f"M {cx - 20 * s} {base} Q {cx - 30 * s} {base - 40 * s} {cx} {base - 90 * s} "
                                  f"Q {cx + 30 * s} {base - 40 * s} {cx + 20 * s} {base} Z", "#FFD34D", sw=0))


def street():
    parts = [rect("sky", 0, 0, W, FLOOR, "#BFE3F7", sw=0),
             rect("street", 0, FLOOR, W, H - FLOOR, "#9A9CA6", sw=0),
             rect("kerb", 0, FLOOR - 10, W, 24, "#6F7280", sw=0)]
    # The burning house near the left edge (x -7.6 to -3.4): wholly in 4:3's left half view
    # (-7.6 to -0.4), and its door side and flames in 4:3's single view (from -5.7).
    hx = 640  # the house's left wall
    parts += [rect("house", hx, 380, 420, 620, "#E7B46A", rx=8),
              path("roof", f"M {hx - 30} 390 L {hx + 210} 170 L {hx + 450} 390 Z", "#B2473B"),
              rect("door", hx + 290, 790, 90, 210, "#7A4A2A", rx=10)]
    for i, (x, y) in enumerate([(50, 470), (210, 470), (50, 650), (210, 650)]):
        parts.append(rect(f"window_{i}", hx + x, y, 110, 110, "#FFE38A", rx=6))
    parts += [flame("fire_roof", hx + 210, 250, 1.2), flame("fire_w0", hx + 105, 480, 0.8),
              flame("fire_w3", hx + 265, 660, 0.8)]
    parts += [path("smoke", f"M {hx + 180} 160 Q {hx + 140} 90 {hx + 200} 60 Q {hx + 260} 20 {hx + 300} 70 "
                            f"Q {hx + 360} 60 {hx + 350} 120", "#D8D8DE", sw=4)]
    # The fire station behind the valve on the right.
    parts += [rect("station", 2050, 360, 620, 640, "#D94B3B", rx=8),
              rect("station_band", 2050, 360, 620, 70, "#A8372B", sw=0),
              rect("garage", 2120, 560, 480, 440, "#F2E9DC", rx=12)]
    for i in range(5):
        parts.append(rect(f"garage_line_{i}", 2140, 600 + i * 80, 440, 10, "#D3C7B5", sw=0))
    for i in range(4):
        parts.append(rect(f"lamp_{i}", 1200 + i * 250, 560, 16, 440, "#5A5F6E", sw=0))
    return svg(W, H, group("hose_street", *parts), pivot=(W / 2, H / 2), ppu=PPU)


def wheel():
    r = 170
    w = h = 2 * r + 20
    c = w / 2
    spokes = [path(f"spoke_{i}", f"M {c} {c} L {c + (r - 20) * math.sin(math.radians(a)):.1f} "
                                 f"{c - (r - 20) * math.cos(math.radians(a)):.1f}", "none", stroke="#8E1E1E", sw=22)
              for i, a in enumerate(range(0, 360, 60))]
    return svg(w, h, group("valve_wheel", circle("rim", c, c, r, "none", stroke="#C62828", sw=34), *spokes,
                           circle("hub", c, c, 38, "#F2C94C"),
                           circle("grip", c, c - r, 22, "#F2C94C")), pivot=(c, c), ppu=PPU)


def pipe():
    w, h = 200, 520
    return svg(w, h, group("valve_pipe", rect("column", 50, 60, 100, 460, "#C9CED6", rx=14),
                           rect("flange", 20, 40, 160, 50, "#A7AEB8", rx=10),
                           rect("foot", 10, 470, 180, 50, "#A7AEB8", rx=10)), pivot=(w / 2, 65), ppu=PPU)


def hose_strip():
    w, h = 80, 40
    return svg(w, h, group("hose", rect("tube", 0, 4, w, h - 8, "#E0A21B", sw=0),
                           rect("band", 30, 4, 12, h - 8, "#B57F0E", sw=0)), ppu=PPU)


def nozzle():
    """Pointing left, its pivot at the back where the hose joins."""
    w, h = 140, 70
    return svg(w, h, group("nozzle", path("cone", "M 130 15 L 40 25 L 40 45 L 130 55 Z", "#D9A441"),
                           rect("tip", 8, 20, 36, 30, "#8E8E96", rx=6)), pivot=(120, h / 2), ppu=PPU)


def timer_plate():
    w, h = 260, 110
    return svg(w, h, rect("plate", 6, 6, w - 12, h - 12, "#FFF6E0", rx=26), pivot=(w / 2, h / 2), ppu=PPU)


def bar_frame():
    w, h = 520, 80
    return svg(w, h, rect("frame", 6, 6, w - 12, h - 12, "#FFFFFF", rx=34), pivot=(w / 2, h / 2), ppu=PPU)


def bar_fill():
    w, h = 480, 48
    return svg(w, h, rect("fill", 0, 0, w, h, "#3AA0E8", rx=22, sw=0), pivot=(0, h / 2), ppu=PPU)


def arrow():
    """A quarter-circle arrow turning clockwise around the sprite's centre."""
    w = h = 520
    c, r = w / 2, 230
    a0, a1 = math.radians(-30), math.radians(40)

    def at(a, rr):
        return c + rr * math.sin(a), c - rr * math.cos(a)
    x0, y0 = at(a0, r)
    x1, y1 = at(a1, r)
    hx, hy = at(a1 + 0.22, r)
    ix, iy = at(a1, r - 34)
    ox, oy = at(a1, r + 34)
    body = path("arc", f"M {x0:.1f} {y0:.1f} A {r} {r} 0 0 1 {x1:.1f} {y1:.1f}", "none", stroke="#2E7D32", sw=26)
    head = path("head", f"M {ix:.1f} {iy:.1f} L {hx:.1f} {hy:.1f} L {ox:.1f} {oy:.1f} Z", "#43A047", sw=6)
    return svg(w, h, group("arrow", body, head), pivot=(c, c), ppu=PPU)


def drop():
    w = h = 40
    return svg(w, h, circle("drop", 20, 20, 14, "#7CC8F5", sw=3), pivot=(20, 20), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "Hose"
    for name, content in (("street", street()), ("valve_wheel", wheel()), ("valve_pipe", pipe()),
                          ("hose", hose_strip()), ("nozzle", nozzle()), ("timer_plate", timer_plate()),
                          ("bar_frame", bar_frame()), ("bar_fill", bar_fill()), ("arrow", arrow()),
                          ("drop", drop())):
        write(folder, name, content)
