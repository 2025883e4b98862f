"""The bus trip's art: the ticket booth with its counter, the four vehicles'
route maps with their stop buttons and destination icons, the ticket, the
inside of each vehicle (windows cut out so the street behind shows), the
street seen through them, the seats, the steering wheels, the stop sign and
what the runners outside carry on their sticks.

Writes tools/art/svg/BusTrip/*.svg. The scene writer reads VEHICLES and
STOPS from here, so maps, icons and voice keys stay one table.
"""
import math

from svgkit import OUTLINE, circle, ellipse, group, line, path, rect, svg, text, write

PPU = 100
VEHICLES = ["bus", "train", "plane", "boat"]
# Each vehicle's stops in route order: (icon, x, y) in units from the map's middle.
STOPS = {
    "bus": [("park", -3.3, -1.2), ("school", -1.6, 0.9), ("zoo", 0.2, -1.0), ("shop", 1.9, 0.9), ("beach", 3.4, -1.1)],
    "train": [("farm", -3.3, 1.0), ("mountain", -1.6, -1.0), ("lake", 0.2, 1.0), ("castle", 1.9, -1.0),
              ("park", 3.4, 0.9)],
    "plane": [("castle", -3.3, -1.0), ("mountain", -1.6, 1.0), ("island", 0.2, -0.9), ("snow", 1.9, 1.0),
              ("beach", 3.4, -1.0)],
    "boat": [("lighthouse", -3.3, 1.0), ("island", -1.6, -1.0), ("beach", 0.2, 1.0), ("farm", 1.9, -1.0),
             ("lake", 3.4, 1.0)],
}
ICONS = sorted({icon for stops in STOPS.values() for icon, _, _ in stops})
LOOK = {"bus": ("#F2C94C", "#D9A521"), "train": ("#E8484F", "#B5323A"), "plane": ("#8EC5FF", "#5B8DEF"),
        "boat": ("#4FB0A5", "#2F7F76")}
THINGS = ["balloon", "flag", "flower", "kite"]
W, H = 2600, 1300  # the backgrounds: 26 x 13 units


# ---------------------------------------------------------------- the booth

def booth_view():
    parts = [rect("wall", 0, 0, W, H, "#CFE3F2", sw=0), rect("tiles", 0, 820, W, 480, "#B9C7D6", sw=0),
             rect("floor", 0, 1010, W, 290, "#9AA7B8", sw=0)]
    for i in range(0, W, 130):
        parts.append(line(f"tile_{i}", i, 820, i, 1010, stroke="#A7B5C5", sw=4))
    # The booth itself: a kiosk with its window and the word on its roof.
    parts += [rect("kiosk", 1400, 160, 1000, 860, "#5B8DEF", rx=30),
              rect("window", 1480, 300, 840, 520, "#EAF4FB", rx=24),
              rect("roof", 1360, 110, 1080, 120, "#E8484F", rx=30),
              # Over the window's left part, so the word stays whole inside 4:3's half width of 7.2.
              text("word", 1740, 195, "TICKETS", 70, "#FFFFFF"),
              rect("timetable", 180, 220, 520, 360, "#FFFFFF", rx=20)]
    for k in range(5):
        parts.append(rect(f"row_{k}", 220, 270 + 60 * k, 440, 26, "#D7E3EE", rx=10, sw=0))
    parts += [circle("clock", 1000, 260, 90, "#FFFFFF"), line("hand_h", 1000, 260, 1000, 200, sw=10),
              line("hand_m", 1000, 260, 1050, 280, sw=8)]
    return svg(W, H, group("booth_view", *parts), pivot=(W / 2, H / 2), ppu=PPU)


def booth_counter():
    w, h = 1100, 300
    parts = [rect("top", 10, 10, w - 20, 60, "#F2EDE4", rx=16),
             rect("front", 40, 60, w - 80, h - 70, "#3F6FCF", rx=10),
             rect("slot", w / 2 - 220, 20, 440, 30, "#C9D3DD", rx=12, sw=3)]
    return svg(w, h, group("booth_counter", *parts), pivot=(w / 2, 10), ppu=PPU)


def ticket():
    """White, so the scene tints it with the sale's colour."""
    w, h = 200, 120
    d = (f"M 10 10 L {w - 10} 10 L {w - 10} 45 Q {w - 30} 60 {w - 10} 75 L {w - 10} {h - 10} L 10 {h - 10} "
         f"L 10 75 Q 30 60 10 45 Z")
    parts = [path("paper", d, "#FFFFFF"), line("perforation", 60, 20, 60, h - 20, stroke="#9A9A9A", sw=4),
             rect("line_1", 80, 38, 90, 12, "#C8C8C8", rx=6, sw=0), rect("line_2", 80, 70, 70, 12, "#C8C8C8", rx=6, sw=0)]
    return svg(w, h, group("ticket", *parts), pivot=(w / 2, h / 2), ppu=PPU)


# ---------------------------------------------------------------- maps and stops

def vehicle_glyph(kind, x, y, s):
    """A small side view of the vehicle for the map's corner."""
    col, dark = LOOK[kind]
    if kind == "bus":
        return group("glyph", rect("body", x - 60 * s, y - 30 * s, 120 * s, 55 * s, col, rx=10 * s),
                     rect("win", x - 48 * s, y - 22 * s, 96 * s, 20 * s, "#EAF4FB", rx=4 * s, sw=3),
                     circle("w1", x - 32 * s, y + 28 * s, 12 * s, "#3A3A3A"),
                     circle("w2", x + 32 * s, y + 28 * s, 12 * s, "#3A3A3A"))
    if kind == "train":
        return group("glyph", rect("body", x - 60 * s, y - 34 * s, 90 * s, 60 * s, col, rx=8 * s),
                     rect("cab", x + 26 * s, y - 50 * s, 34 * s, 76 * s, dark, rx=6 * s),
                     rect("chimney", x - 50 * s, y - 58 * s, 18 * s, 26 * s, "#3A3A3A", sw=3),
                     circle("w1", x - 36 * s, y + 30 * s, 12 * s, "#3A3A3A"),
                     circle("w2", x + 4 * s, y + 30 * s, 12 * s, "#3A3A3A"),
                     circle("w3", x + 40 * s, y + 30 * s, 12 * s, "#3A3A3A"))
    if kind == "plane":
        return group("glyph", ellipse("body", x, y, 70 * s, 18 * s, col),
                     path("wing", f"M {x - 10 * s} {y} L {x + 18 * s} {y + 46 * s} L {x + 34 * s} {y + 46 * s} "
                                  f"L {x + 22 * s} {y} Z", dark),
                     path("tail", f"M {x - 62 * s} {y - 4 * s} L {x - 76 * s} {y - 40 * s} L {x - 56 * s} "
                                  f"{y - 40 * s} L {x - 40 * s} {y - 8 * s} Z", dark))
    return group("glyph", path("hull", f"M {x - 70 * s} {y} L {x + 70 * s} {y} L {x + 46 * s} {y + 34 * s} "
                                       f"L {x - 46 * s} {y + 34 * s} Z", col),
                 rect("cabin", x - 30 * s, y - 36 * s, 60 * s, 36 * s, "#FFFFFF", rx=6 * s),
                 rect("funnel", x + 4 * s, y - 64 * s, 20 * s, 30 * s, dark, sw=3))


def route_map(kind):
    """9 x 4.6 units: a paper map with the route's road; the stop buttons lie on top."""
    w, h = 900, 460
    col, dark = LOOK[kind]
    ground = {"bus": "#CDE9B8", "train": "#D8E8C0", "plane": "#CFE6F7", "boat": "#BFE3F0"}[kind]
    pts = [(w / 2 + x * 100, h / 2 - y * 100) for _, x, y in STOPS[kind]]
    d = f"M {pts[0][0]:.0f} {pts[0][1]:.0f} " + " ".join(
        f"Q {(a[0] + b[0]) / 2:.0f} {(a[1] + b[1]) / 2 + (40 if i % 2 else -40):.0f} {b[0]:.0f} {b[1]:.0f}"
        for i, (a, b) in enumerate(zip(pts, pts[1:])))
    road = "#9A8F80" if kind in ("bus", "train") else "#FFFFFF"
    parts = [rect("paper", 8, 8, w - 16, h - 16, "#FFF8E8", rx=28, sw=8),
             rect("land", 30, 30, w - 60, h - 60, ground, rx=20, sw=0),
             path("road", d, "none", stroke=road, sw=26),
             path("road_line", d, "none", stroke=dark, sw=6, stroke_dasharray="18 16"),
             vehicle_glyph(kind, 110, 70, 0.6)]
    return svg(w, h, group("map_" + kind, *parts), pivot=(w / 2, h / 2), ppu=PPU)


def stop_button():
    w = h = 150
    return svg(w, h, circle("ring", w / 2, h / 2, 66, "#FFFFFF", sw=8), pivot=(w / 2, h / 2), ppu=PPU)


def icon(name):
    """A destination picture, 1.2 units across."""
    w = h = 120
    c = w / 2
    if name == "park":
        parts = [rect("trunk", c - 8, 66, 16, 40, "#8B5E3C", sw=4), circle("crown", c, 50, 34, "#5DBB63"),
                 circle("crown_2", c - 24, 64, 20, "#5DBB63"), circle("crown_3", c + 24, 64, 20, "#5DBB63")]
    elif name == "school":
        parts = [rect("house", 22, 50, 76, 56, "#F2C94C"), path("roof", "M 14 54 L 60 18 L 106 54 Z", "#E8484F"),
                 rect("door", 50, 78, 20, 28, "#8B5E3C", sw=4), circle("bell", 60, 40, 7, "#FFFFFF", sw=3)]
    elif name == "zoo":
        parts = [rect("neck", 54, 40, 16, 56, "#F4C35A", sw=4), ellipse("head", 62, 34, 22, 14, "#F4C35A"),
                 circle("spot", 60, 62, 5, "#B8742B", sw=0), circle("spot_2", 64, 80, 5, "#B8742B", sw=0),
                 circle("eye", 68, 30, 3, OUTLINE, sw=0), rect("fence", 16, 94, 88, 12, "#8B5E3C", sw=4)]
    elif name == "shop":
        parts = [rect("front", 20, 46, 80, 60, "#FFFFFF"), path("awning", "M 14 46 L 24 24 L 96 24 L 106 46 Z",
                                                                  "#4FB0A5"),
                 rect("window", 30, 58, 28, 24, "#CFE8F3", sw=4), rect("door", 66, 60, 22, 46, "#8B5E3C", sw=4)]
    elif name == "beach":
        parts = [rect("sea", 10, 70, 100, 40, "#5BB6E8", rx=10, sw=4), circle("sun", 88, 30, 16, "#F2C94C"),
                 line("pole", 40, 34, 40, 96, sw=6), path("umbrella", "M 10 40 Q 40 6 70 40 Z", "#E8484F")]
    elif name == "farm":
        parts = [rect("barn", 24, 48, 72, 58, "#C0392B"), path("roof", "M 16 52 L 60 20 L 104 52 Z", "#8B2E22"),
                 rect("door", 46, 74, 28, 32, "#FFFFFF", sw=4), line("x1", 46, 74, 74, 106, sw=4),
                 line("x2", 74, 74, 46, 106, sw=4)]
    elif name == "mountain":
        parts = [path("peak", "M 8 104 L 48 30 L 70 62 L 84 44 L 112 104 Z", "#8E9BB0"),
                 path("snow", "M 38 48 L 48 30 L 58 48 L 52 44 L 46 50 Z", "#FFFFFF", sw=3)]
    elif name == "lake":
        parts = [ellipse("water", c, 78, 50, 24, "#5BB6E8"), path("reed", "M 20 74 L 24 40", "none", sw=5),
                 path("reed_2", "M 100 74 L 96 44", "none", sw=5), ellipse("duck", 62, 72, 14, 8, "#F2C94C", sw=4)]
    elif name == "castle":
        parts = [rect("keep", 34, 44, 52, 62, "#B9B2C8"), rect("tower_l", 16, 30, 22, 76, "#A69DBA"),
                 rect("tower_r", 82, 30, 22, 76, "#A69DBA"), rect("gate", 50, 74, 20, 32, "#6D5A4A", rx=10, sw=4),
                 path("flag", "M 60 44 L 60 16 L 80 24 L 60 30", "#E8484F", sw=4)]
    elif name == "island":
        parts = [ellipse("sea", c, 92, 54, 18, "#5BB6E8"), ellipse("sand", c, 84, 34, 12, "#F4D58D"),
                 path("palm", "M 60 84 Q 64 56 56 36", "none", stroke="#8B5E3C", sw=7),
                 path("leaf", "M 56 36 Q 30 26 20 44 M 56 36 Q 82 24 96 42 M 56 36 Q 58 16 76 14", "none",
                      stroke="#3E9B4F", sw=8)]
    elif name == "snow":
        parts = [circle("ball_low", c, 82, 24, "#FFFFFF"), circle("ball_high", c, 44, 16, "#FFFFFF"),
                 path("nose", "M 60 44 L 78 48 L 60 50 Z", "#F39B4C", sw=3), circle("eye", 54, 40, 3, OUTLINE, sw=0),
                 path("hat", "M 46 30 L 74 30 L 70 14 L 50 14 Z", "#3A3A3A", sw=3)]
    else:  # lighthouse
        parts = [path("tower", "M 46 104 L 52 30 L 68 30 L 74 104 Z", "#FFFFFF"),
                 rect("band", 49, 56, 22, 12, "#E8484F", sw=3), rect("band_2", 47, 82, 26, 12, "#E8484F", sw=3),
                 rect("lamp", 48, 14, 24, 18, "#F2C94C", sw=4), ellipse("sea", c, 106, 56, 8, "#5BB6E8", sw=3)]
    return svg(w, h, group("icon_" + name, *parts), pivot=(c, h / 2), ppu=PPU)


# ---------------------------------------------------------------- the ride

def street():
    """What passes the windows: sky, hills, the pavement the runners use."""
    parts = [rect("sky", 0, 0, W, H, "#BFE4FA", sw=0),
             path("hills", f"M 0 620 Q 400 480 800 600 T 1600 580 T {W} 590 L {W} {H} L 0 {H} Z", "#8FCF7A", sw=0),
             rect("pavement", 0, 700, W, 600, "#D9D2C4", sw=0), rect("kerb", 0, 690, W, 20, "#B8AE9C", sw=0)]
    for k, x in enumerate(range(120, W, 420)):
        parts += [rect(f"house_{k}", x, 420, 220, 280, ["#F2B8A0", "#F7DC8C", "#B7D7F0", "#C9E7B8"][k % 4], rx=8),
                  path(f"roof_{k}", f"M {x - 20} 424 L {x + 110} 330 L {x + 240} 424 Z", "#C0574A"),
                  rect(f"window_{k}", x + 40, 480, 50, 50, "#FFFFFF", sw=4),
                  rect(f"window_b_{k}", x + 130, 480, 50, 50, "#FFFFFF", sw=4)]
    for k, x in enumerate(range(300, W, 520)):
        parts += [circle(f"cloud_{k}", x, 140, 50, "#FFFFFF", sw=0), circle(f"cloud_b_{k}", x + 60, 150, 40,
                                                                            "#FFFFFF", sw=0)]
    return svg(W, H, group("street", *parts), pivot=(W / 2, H / 2), ppu=PPU)


# The windows of the inside views, (x, y, w, h) in px; the street shows through.
WINDOWS = [(260 + 520 * k, 240, 420, 340) for k in range(5)]


def inside(kind):
    col, dark = LOOK[kind]
    outer = f"M 0 0 L {W} 0 L {W} {H} L 0 {H} Z "
    holes = " ".join(f"M {x} {y} L {x} {y + h} L {x + w} {y + h} L {x + w} {y} Z" for x, y, w, h in WINDOWS)
    if kind == "plane":
        holes = " ".join(f"M {x + w / 2} {y} A {w / 2 - 60} {h / 2} 0 1 0 {x + w / 2} {y + h} "
                         f"A {w / 2 - 60} {h / 2} 0 1 0 {x + w / 2} {y} Z" for x, y, w, h in WINDOWS)
    elif kind == "boat":
        holes = " ".join(f"M {x + w / 2 + 150} {y + h / 2} A 150 150 0 1 0 {x + w / 2 - 150} {y + h / 2} "
                         f"A 150 150 0 1 0 {x + w / 2 + 150} {y + h / 2} Z" for x, y, w, h in WINDOWS)
    wall = path("wall", outer + holes, col, sw=0, fill_rule="evenodd")
    parts = [wall, rect("band", 0, 640, W, 40, dark, sw=0), rect("floor", 0, 960, W, 340, "#8A8F99", sw=0),
             rect("floor_line", 0, 955, W, 14, "#6B7079", sw=0)]
    for x, y, w, h in WINDOWS:
        if kind in ("bus", "train"):
            parts.append(rect(f"frame_{x}", x, y, w, h, "none", rx=12, sw=14))
    # Handrails along the ceiling.
    parts += [line("rail", 0, 120, W, 120, stroke="#C9CED6", sw=14)]
    for k in range(8):
        parts.append(line(f"strap_{k}", 200 + 320 * k, 120, 200 + 320 * k, 190, stroke="#C9CED6", sw=8))
    if kind == "boat":
        parts += [path(f"rope_{k}", f"M {100 + 640 * k} 700 Q {420 + 640 * k} 780 {740 + 640 * k} 700", "none",
                       stroke="#E9D6A8", sw=14) for k in range(4)]
    # The door at the right end, where the passengers come in.
    parts += [rect("door", 2330, 260, 240, 700, "#D9E6F0", rx=10), line("door_split", 2450, 260, 2450, 960, sw=6)]
    return svg(W, H, group("inside_" + kind, *parts), pivot=(W / 2, H / 2), ppu=PPU)


def seat():
    """Light grey: the scene tints each seat with its ticket colour."""
    w, h = 200, 240
    parts = [rect("back", 30, 10, 140, 150, "#F4F4F4", rx=30), rect("cushion", 16, 140, 168, 50, "#FFFFFF", rx=20),
             rect("leg", 90, 190, 20, 46, "#6B7079", sw=4)]
    return svg(w, h, group("seat", *parts), pivot=(w / 2, h - 4), ppu=PPU)


def driver_seat():
    w, h = 200, 240
    parts = [rect("back", 30, 10, 140, 150, "#5A5F6A", rx=30), rect("cushion", 16, 140, 168, 50, "#6E7480", rx=20),
             rect("leg", 90, 190, 20, 46, "#3F444D", sw=4)]
    return svg(w, h, group("driver_seat", *parts), pivot=(w / 2, h - 4), ppu=PPU)


def wheel(kind):
    w = h = 160
    c = w / 2
    if kind == "boat":
        parts = [circle("rim", c, c, 52, "none", stroke="#8B5E3C", sw=16)]
        for k in range(8):
            a = k * math.pi / 4
            parts.append(line(f"spoke_{k}", c, c, c + 74 * math.cos(a), c + 74 * math.sin(a), stroke="#8B5E3C",
                              sw=12))
        parts.append(circle("hub", c, c, 14, "#D9A15E"))
    elif kind == "plane":
        parts = [path("yoke", f"M 20 60 L 20 100 Q 20 120 40 120 L 120 120 Q 140 120 140 100 L 140 60",
                      "none", stroke="#3A3A3A", sw=18), rect("column", c - 10, 110, 20, 46, "#3A3A3A", sw=0)]
    else:
        parts = [circle("rim", c, c, 64, "none", stroke="#3A3A3A", sw=18),
                 line("spoke_h", c - 60, c, c + 60, c, stroke="#3A3A3A", sw=12),
                 line("spoke_v", c, c, c, c + 60, stroke="#3A3A3A", sw=12), circle("hub", c, c, 16, "#8E9BB0")]
    return svg(w, h, group("wheel_" + kind, *parts), pivot=(c, c), ppu=PPU)


def sign_board():
    """The board on a stick the sign carrier holds up; the stop's icon goes on it."""
    w, h = 200, 330
    parts = [rect("stick", 90, 150, 20, 176, "#8B5E3C", sw=4), rect("board", 10, 10, 180, 170, "#FFFFFF", rx=24),
             rect("rim", 22, 22, 156, 146, "none", rx=18, stroke="#5B8DEF", sw=8)]
    return svg(w, h, group("sign_board", *parts), pivot=(w / 2, h - 10), ppu=PPU)


def thing(name):
    w, h = 120, 200
    stick = line("stick", 60, 96, 60, 196, stroke="#8B5E3C", sw=8)
    if name == "balloon":
        top = [path("string", "M 60 96 Q 50 110 60 130", "none", sw=3), ellipse("balloon", 60, 54, 40, 48, "#E8484F")]
        stick = None
    elif name == "flag":
        top = [path("cloth", "M 60 20 L 112 40 L 60 60 Z", "#5B8DEF"), line("pole", 60, 10, 60, 100, sw=8)]
    elif name == "flower":
        top = [circle(f"petal_{k}", 60 + 26 * math.cos(k * math.pi / 3), 56 + 26 * math.sin(k * math.pi / 3), 18,
                      "#F6B3C6") for k in range(6)] + [circle("middle", 60, 56, 16, "#F2C94C")]
    else:
        top = [path("kite", "M 60 6 L 104 50 L 60 100 L 16 50 Z", "#F2C94C"),
               line("cross_a", 60, 6, 60, 100, sw=4), line("cross_b", 16, 50, 104, 50, sw=4)]
    return svg(w, h, group("thing_" + name, *top, stick), pivot=(60, 190), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "BusTrip"
    write(folder, "booth_view", booth_view())
    write(folder, "booth_counter", booth_counter())
    write(folder, "ticket", ticket())
    write(folder, "stop_button", stop_button())
    write(folder, "street", street())
    write(folder, "seat", seat())
    write(folder, "driver_seat", driver_seat())
    write(folder, "sign_board", sign_board())
    for kind in VEHICLES:
        write(folder, "map_" + kind, route_map(kind))
        write(folder, "inside_" + kind, inside(kind))
        if kind != "train":  # the train's driver sits out of sight: no wheel
            write(folder, "wheel_" + kind, wheel(kind))
    for name in ICONS:
        write(folder, "icon_" + name, icon(name))
    for name in THINGS:
        write(folder, "thing_" + name, thing(name))
