"""The medical check-up chain's pictures: the dress-up room and the costume
sets laid out there (the coat and hat of each costume on a hanger); the
clinic with its couch and stool, the thermometer cases, the three
thermometers, their trays, the drop spots, the pill and the glass; the eye
chart board, its circle and the answer buttons.

Writes tools/art/svg/Checkups/*.svg.
"""
from characters import COSTUME_LOOK, COSTUMES, star_d
from svgkit import circle, group, line, path, rect, svg, write

PPU = 100


# Both rooms: 26 x 13 units, the floor's edge 2.8 units below the middle.
W, H, FLOOR = 2600, 1300, 930


def walls(wall, band, floor, skirting):
    """The wall with a band of colour (y, height), the floor and its skirting."""
    return [rect("wall", 0, 0, W, H, wall, sw=0), rect("band", 0, band[0], W, band[1], band[2], sw=0),
            rect("floor", 0, FLOOR, W, H - FLOOR, floor, sw=0), rect("skirting", 0, FLOOR - 20, W, 30, skirting, sw=0)]


def room():
    w, h = W, H
    # The frieze below the top 110 px the scene's view leaves out, so it shows whole, not as a sliver.
    parts = walls("#F3E6D3", (110, 90, "#E7D3B8"), "#C99A6B", "#A97B50")
    for i in range(0, w, 160):
        parts.append(line(f"board_{i}", i, 940, i - 60, h, stroke="#B88A5C", sw=4))
    # A wardrobe on the left and a mirror on the right, away from the sets.
    parts += [rect("wardrobe", 120, 300, 420, 640, "#B07A4F", rx=18),
              line("wardrobe_split", 330, 310, 330, 930, sw=5),
              circle("knob_l", 305, 620, 12, "#F2C94C", sw=3), circle("knob_r", 355, 620, 12, "#F2C94C", sw=3),
              rect("mirror_frame", 2080, 260, 340, 560, "#D9A15E", rx=160),
              rect("mirror", 2110, 290, 280, 500, "#CFE8F3", rx=140, sw=3),
              path("shine", "M 2170 380 Q 2200 330 2250 320", "none", stroke="#FFFFFF", sw=14),
              rect("rug", 800, 1020, 1000, 170, "#E58FA8", rx=80)]
    return svg(w, h, group("dress_room", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def costume_set(name):
    """A hanger with the coat and the hat above it: what the child taps."""
    w, h = 240, 300
    col, trim = COSTUME_LOOK[name]
    cx = w / 2
    parts = [path("hook", f"M {cx} 96 L {cx} 78 Q {cx} 62 {cx + 14} 62", "none", sw=6),
             path("hanger", f"M {cx} 96 L {cx - 90} 130 L {cx + 90} 130 Z", "#8C6B4A", sw=5),
             path("coat", f"M {cx - 82} 126 L {cx + 82} 126 L {cx + 96} 286 L {cx - 96} 286 Z", col),
             ]
    if name == "doctor":
        parts += [rect("cross_v", cx - 10, 170, 20, 60, trim, sw=0), rect("cross_h", cx - 30, 190, 60, 20, trim, sw=0)]
    elif name == "firefighter":
        parts += [rect("stripe_1", cx - 90, 200, 180, 18, trim, sw=3), rect("stripe_2", cx - 94, 250, 188, 18, trim, sw=3)]
    elif name == "astronomer":
        parts += [path(f"star_{i}", star_d(cx + x, y, 16, 5), trim, sw=2)
                  for i, (x, y) in enumerate([(-40, 170), (36, 200), (-10, 250)])]
    else:
        parts += [rect("vest_band", cx - 92, 220, 184, 16, trim, sw=3), circle("button", cx, 170, 9, trim, sw=3)]
    # The hat, small, on the hook's left.
    if name == "doctor":
        hat = [path("cap", "M 20 70 C 20 10 110 10 110 70 Z", "#FFFFFF"),
               rect("cap_cross_v", 58, 24, 14, 34, trim, sw=0), rect("cap_cross_h", 48, 34, 34, 14, trim, sw=0)]
    elif name == "firefighter":
        hat = [path("helmet", "M 14 72 C 14 6 120 6 120 72 Z", col), path("brim", "M 4 74 L 130 74", "none", sw=10)]
    elif name == "astronomer":
        hat = [path("cone", "M 20 80 L 64 4 L 108 80 Z", col), path("hat_star", star_d(64, 52, 14, 5), trim, sw=2)]
    else:
        hat = [path("cap", "M 20 70 C 20 14 110 14 110 70 Z", col), path("visor", "M 40 72 Q 70 92 100 72 Z", "#22325C")]
    parts.append(group("hat", *hat))
    return svg(w, h, group(f"set_{name}", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def dress_up(folder):
    write(folder, "dress_room", room())
    for n in COSTUMES:
        write(folder, f"set_{n}", costume_set(n))


# ---------------------------------------------------------------- thermometers

def clinic():
    w, h = W, H
    parts = walls("#DDEFF2", (560, 370, "#C6E3E8"), "#B9C7D6", "#8FA3B8")
    for i in range(0, w, 130):
        parts.append(line(f"tile_{i}", i, 560, i, 910, stroke="#B3D4DA", sw=3))
    parts += [rect("cabinet", 2150, 420, 300, 500, "#FFFFFF", rx=16),
              rect("cabinet_cross_v", 2280, 500, 40, 120, "#E8484F", sw=0),
              rect("cabinet_cross_h", 2240, 540, 120, 40, "#E8484F", sw=0),
              rect("chart", 250, 160, 260, 340, "#FFFFFF", rx=12),
              rect("window", 900, 140, 420, 320, "#BFE3F7", rx=14),
              line("window_bar", 1110, 140, 1110, 460, sw=8)]
    for i in range(5):
        parts.append(line(f"chart_line_{i}", 290, 220 + i * 55, 470 - i * 25, 220 + i * 55, sw=10))
    return svg(w, h, group("clinic", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def couch():
    w, h = 520, 220
    parts = [rect("legs_l", 40, 150, 30, 70, "#8FA3B8"), rect("legs_r", 450, 150, 30, 70, "#8FA3B8"),
             rect("bed", 10, 80, 500, 90, "#7FB7D9", rx=24), rect("pillow", 20, 50, 140, 60, "#FFFFFF", rx=26)]
    return svg(w, h, group("couch", *parts), pivot=(w / 2, h), ppu=PPU)


def stool():
    w, h = 200, 150
    parts = [rect("leg_a", 40, 40, 20, 110, "#8FA3B8"), rect("leg_b", 140, 40, 20, 110, "#8FA3B8"),
             rect("seat", 10, 20, 180, 36, "#E8484F", rx=16)]
    return svg(w, h, group("stool", *parts), pivot=(w / 2, h), ppu=PPU)


def case(color):
    w, h = 260, 170
    parts = [path("handle", "M 90 40 L 90 14 L 170 14 L 170 40", "none", sw=10),
             rect("box", 10, 36, 240, 124, color, rx=22),
             rect("cross_v", 116, 62, 28, 72, "#FFFFFF", sw=0), rect("cross_h", 94, 84, 72, 28, "#FFFFFF", sw=0)]
    return svg(w, h, group("case", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def classic():
    w, h = 70, 300
    parts = [rect("tube", 22, 10, 26, 250, "#FFFFFF", rx=13), circle("bulb", 35, 262, 28, "#E8484F")]
    for i in range(8):
        parts.append(line(f"tick_{i}", 50, 40 + i * 26, 60, 40 + i * 26, sw=3))
    return svg(w, h, group("classic", *parts), pivot=(35, 262), ppu=PPU)


def column():
    # The mercury above the bulb, scaled along x by the scene (the thermometer lies turned).
    w, h = 200, 14
    return svg(w, h, rect("column", 0, 0, w, h, "#E8484F", sw=0), pivot=(0, h / 2), ppu=PPU)


def mouth_thermometer():
    w, h = 300, 80
    parts = [rect("body", 40, 10, 250, 60, "#6FCF97", rx=30), rect("tip", 4, 30, 60, 20, "#D9D9D9", rx=10),
             rect("screen", 120, 20, 130, 40, "#E9F7EF", rx=8, sw=4)]
    return svg(w, h, group("mouth_thermometer", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def laser():
    w, h = 260, 220
    parts = [path("grip", "M 150 110 L 200 110 L 230 210 L 180 210 Z", "#3D4A9E"),
             rect("body", 20, 40, 220, 80, "#5B6BC8", rx=30),
             rect("screen", 110, 54, 100, 40, "#E9F7EF", rx=8, sw=4),
             circle("lens", 28, 80, 18, "#E8484F", sw=4)]
    return svg(w, h, group("laser", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def beam():
    w, h = 300, 60
    return svg(w, h, path("beam", f"M 0 30 L {w} 4 L {w} 56 Z", "#FF5A5A", sw=0, opacity=0.6),
               pivot=(w, h / 2), ppu=PPU)


def holder():
    w, h = 200, 60
    return svg(w, h, rect("tray", 6, 10, 188, 40, "#FFFFFF", rx=20), pivot=(w / 2, h / 2), ppu=PPU)


def spot():
    w, h = 120, 120
    parts = [circle("disc", 60, 60, 50, "#FFFFFF", sw=0, opacity=0.55),
             circle("ring", 60, 60, 50, "none", stroke="#3A2A3F", sw=8, stroke_dasharray="16 12")]
    return svg(w, h, group("spot", *parts), pivot=(60, 60), ppu=PPU)


def pill():
    w, h = 140, 80
    parts = [rect("pill", 10, 16, 120, 48, "#F2C94C", rx=24), path("half", "M 70 16 L 106 16 A 24 24 0 0 1 106 64 L 70 64 Z",
                                                                   "#FF8FA8", sw=6)]
    return svg(w, h, group("pill", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def glass():
    w, h = 120, 170
    parts = [path("glass", "M 14 10 L 106 10 L 94 160 L 26 160 Z", "#E6F4FA"),
             path("water", "M 22 60 L 98 60 L 94 156 L 26 156 Z", "#7FC8F0", sw=0)]
    return svg(w, h, group("glass", *parts), pivot=(w / 2, h / 2), ppu=PPU)


# ---------------------------------------------------------------- height rulers

def ruler(colour, mark):
    """A measuring rod 0.9 x 7 units standing on its foot, read from the floor in centimetres
    (the height scene's track: 40 a unit): a tick every 5 cm, longer every 10 and 50."""
    w, h = 90, 700
    parts = [rect("rod", 4, 4, w - 8, h - 8, colour, rx=12)]
    for cm in range(5, 270, 5):
        y = h - cm * 2.5
        length = 44 if cm % 50 == 0 else (28 if cm % 10 == 0 else 16)
        parts.append(line(f"tick_{cm}", 4, y, 4 + length, y, stroke=mark, sw=4 if cm % 50 == 0 else 2))
    return svg(w, h, group("ruler", *parts), pivot=(w / 2, h), ppu=PPU)


def ruler_head(colour):
    """The sliding head: a tab with a pointer on its left and room for the number."""
    w, h = 200, 90
    parts = [path("tab", f"M 4 45 L 34 8 L {w - 6} 8 L {w - 6} 82 L 34 82 Z", colour),
             rect("window", 48, 18, 138, 54, "#FFFFFF", rx=10, sw=3)]
    return svg(w, h, group("ruler_head", *parts), pivot=(4, h / 2), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "Checkups"
    dress_up(folder)
    generate_oculist(folder)
    generate_weight(folder)
    for name, content in (("clinic", clinic()), ("couch", couch()), ("stool", stool()),
                          ("case_blue", case("#5B8DEF")), ("case_green", case("#3BAA7A")),
                          ("classic", classic()), ("classic_column", column()),
                          ("mouth_thermometer", mouth_thermometer()), ("laser", laser()), ("laser_beam", beam()),
                          ("holder", holder()), ("spot", spot()), ("pill", pill()), ("glass", glass()),
                          ("ruler_wood", ruler("#F2C27A", "#5A3A1A")), ("ruler_blue", ruler("#8EC5FF", "#1E3A6A")),
                          ("ruler_head_wood", ruler_head("#E0703A")), ("ruler_head_blue", ruler_head("#3A6AE0"))):
        write(folder, name, content)


# ---------------------------------------------------------------- eye charts

def eye_chart():
    w, h = 280, 430
    parts = [rect("board", 8, 8, w - 16, h - 16, "#FFFFFF", rx=18),
             rect("header", 8, 8, w - 16, 40, "#5B8DEF", rx=18)]
    return svg(w, h, group("eye_chart", *parts), pivot=(w / 2, h - 190), ppu=PPU)


def eye_circle():
    w = h = 540
    return svg(w, h, circle("ring", w / 2, h / 2, 250, "none", stroke="#E8484F", sw=36), pivot=(w / 2, h / 2), ppu=PPU)


def answer_button():
    w = h = 120
    return svg(w, h, rect("button", 6, 6, w - 12, h - 12, "#FFF6E0", rx=24), pivot=(w / 2, h / 2), ppu=PPU)


def generate_oculist(folder):
    write(folder, "eye_chart", eye_chart())
    write(folder, "eye_circle", eye_circle())
    write(folder, "answer_button", answer_button())


# ---------------------------------------------------------------- weight

def floor_scale(body, top):
    """A bathroom scale seen from the front: 2.2 units wide, its pivot at the bottom middle."""
    w, h = 240, 70
    return svg(w, h, group("scale", rect("base", 10, 20, w - 20, h - 26, body, rx=20),
                           rect("top", 20, 10, w - 40, 22, top, rx=10)), pivot=(w / 2, h - 6), ppu=PPU)


def weight_console():
    """The stand with the display; the start button sits below the display."""
    w, h = 300, 330
    return svg(w, h, group("console", rect("board", 10, 10, w - 20, h - 20, "#E9EEF5", rx=30),
                           rect("window", 40, 40, w - 80, 110, "#2F3A4A", rx=14)), pivot=(w / 2, h / 2), ppu=PPU)


def start_button():
    w = h = 130
    return svg(w, h, group("start_button", circle("ring", w / 2, h / 2, 58, "#2E9E5B"),
                           path("play", "M 52 38 L 94 65 L 52 92 Z", "#FFFFFF", sw=4)), pivot=(w / 2, h / 2), ppu=PPU)


def generate_weight(folder):
    for name, content in (("scale_grey", floor_scale("#B7BDC8", "#DCE1E8")),
                          ("scale_blue", floor_scale("#5B8DEF", "#A9C6FA")),
                          ("scale_pink", floor_scale("#E58FA8", "#F6C7D4")),
                          ("weight_console", weight_console()), ("start_button", start_button())):
        write(folder, name, content)
