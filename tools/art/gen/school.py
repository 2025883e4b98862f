"""The classroom of the school guessing game: the room, the board's two
faces (the chalk side the mascot draws on and the white side that shows the
item), the board's easel and the pupils' desks.

Writes tools/art/svg/Classroom/*.svg.
"""
from svgkit import circle, group, line, path, rect, svg, write

PPU = 100
W, H, FLOOR = 2600, 1300, 900


def room():
    parts = [rect("wall", 0, 0, W, H, "#F4E3C1", sw=0), rect("wall_band", 0, 560, W, 26, "#E2C89A", sw=0),
             rect("floor", 0, FLOOR, W, H - FLOOR, "#C99A6B", sw=0),
             rect("skirting", 0, FLOOR - 20, W, 30, "#A97B50", sw=0)]
    for i in range(0, W, 170):
        parts.append(line(f"plank_{i}", i, FLOOR + 10, i - 80, H, stroke="#B88A5C", sw=4))
    for k, x in enumerate((160, 2140)):
        parts += [rect(f"window_{k}", x, 150, 300, 340, "#BFE7F7", rx=10, sw=8),
                  line(f"window_{k}_bar_v", x + 150, 150, x + 150, 490, sw=6),
                  line(f"window_{k}_bar_h", x, 320, x + 300, 320, sw=6)]
    # An alphabet strip and a clock high on the wall, below the top 110 px the scenes' views
    # leave out (they show 10.8 of the picture's 13 units), the strip clear of 4:3's home button.
    for k, c in enumerate(("#E8484F", "#F2C94C", "#5DAA5A", "#5B8DEF", "#B08FE3", "#E8484F", "#F2C94C")):
        parts.append(rect(f"card_{k}", 860 + k * 90, 150, 70, 70, c, rx=8, sw=4))
    parts += [circle("clock", 1880, 210, 60, "#FFFFFF"), line("clock_hour", 1880, 210, 1880, 175, sw=6),
              line("clock_minute", 1880, 210, 1910, 218, sw=6)]
    return svg(W, H, group("classroom", *parts), pivot=(W / 2, H / 2), ppu=PPU)


def board_face(name, surface, extra=()):
    w, h = 520, 380
    parts = [rect(f"{name}_frame", 6, 6, w - 12, h - 12, "#A8643E", rx=18, sw=6),
             rect(f"{name}_surface", 30, 30, w - 60, h - 60, surface, rx=8, sw=4), *extra]
    return svg(w, h, group(name, *parts), pivot=(w / 2, h / 2), ppu=PPU)


def board_back():
    scribbles = [path("chalk_1", "M 80 110 q 40 -40 80 0 t 80 0", "none", stroke="#E9F2E4", sw=6, opacity=0.7),
                 path("chalk_2", "M 300 260 l 60 -60 m -60 0 l 60 60", "none", stroke="#E9F2E4", sw=6, opacity=0.6),
                 path("chalk_3", "M 110 270 a 40 40 0 1 0 80 0 a 40 40 0 1 0 -80 0", "none", stroke="#E9F2E4", sw=6,
                      opacity=0.6),
                 rect("chalk_piece", 380, 318, 60, 14, "#FFFFFF", rx=6, sw=3)]
    return board_face("board_back", "#2F5D4A", scribbles)


def board_front():
    return board_face("board_front", "#FFFFFF")


def easel():
    w, h = 560, 700
    parts = [line("easel_leg_l", 120, 40, 40, 690, stroke="#8C5B2C", sw=26),
             line("easel_leg_r", 440, 40, 520, 690, stroke="#8C5B2C", sw=26),
             line("easel_leg_back", 280, 20, 280, 650, stroke="#6E4522", sw=22),
             rect("easel_shelf", 60, 470, 440, 30, "#A8643E", rx=8)]
    return svg(w, h, group("easel", *parts), pivot=(w / 2, h - 10), ppu=PPU)


def desk():
    w, h = 460, 260
    parts = [rect("desk_top", 10, 10, w - 20, 50, "#D9A15E", rx=10),
             rect("desk_front", 40, 56, w - 80, 190, "#C98B50", rx=6),
             rect("desk_book", 90, 0, 120, 18, "#5B8DEF", rx=4, sw=4),
             rect("desk_pencil", 260, 2, 110, 12, "#F2C94C", rx=4, sw=3)]
    return svg(w, h, group("desk", *parts), pivot=(w / 2, h - 10), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "Classroom"
    for name, content in (("classroom", room()), ("board_back", board_back()), ("board_front", board_front()),
                          ("easel", easel()), ("desk", desk())):
        write(folder, name, content)
