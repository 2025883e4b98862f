"""The firefighters' pictures: the street, the burning houses with their
windows, the flames and their glow, the trampoline, the ladder, the hose's
nozzle and its water drops, the toys' shadow, two toys of their own and the
plate behind the star row.

Writes tools/art/svg/Firefighters/*.svg. The houses' window places are the
table the scene writer reads (HOUSES), so the toys sit in the windows.
"""
from svgkit import OUTLINE, circle, ellipse, group, line, path, rect, svg, write

PPU = 100
GROUND_Y = -3.3  # world height of the pavement's edge, where feet stand
# A house: its left and right edge and roof top (world units), its window
# columns (world x) and rows (world y of a window's middle); `balcony` is
# the column whose top window is an open door with a ledge (the trampoline
# game's dropper stands there).
HOUSES = {
    "house_catch": {"left": -7.8, "right": -0.4, "top": 4.2, "columns": [-6.5, -4.3, -1.8], "rows": [-0.5, 2.0],
                    "balcony": 2},
    "house_save": {"left": -6.6, "right": 5.4, "top": 4.4, "columns": [-4.6, -1.4, 1.8], "rows": [-0.3, 2.5],
                   "balcony": None},
}
BALCONY_FLOOR = 0.75  # world height of the ledge's top, over the upper row's bottom


def street():
    w, h, ground = 2600, 1300, 650 - GROUND_Y * PPU
    parts = [rect("sky", 0, 0, w, ground, "#BFE3F5", sw=0),
             rect("sky_low", 0, ground - 260, w, 260, "#DCEFF2", sw=0),
             ellipse("cloud_a", 520, 170, 160, 50, "#FFFFFF", sw=0),
             ellipse("cloud_b", 1900, 120, 200, 56, "#FFFFFF", sw=0),
             rect("far_houses", 0, ground - 220, w, 220, "#A9C6B8", sw=0)]
    for i, x in enumerate(range(60, w, 300)):
        parts.append(rect(f"far_house_{i}", x, ground - 320 + (i % 3) * 40, 220, 320, "#9AB9AA", sw=0))
    parts += [rect("pavement", 0, ground, w, 90, "#C9C2B6", sw=0),
              line("kerb", 0, ground + 90, w, ground + 90, stroke="#8D857A", sw=8),
              rect("road", 0, ground + 94, w, h - ground - 94, "#6F6A72", sw=0)]
    for i, x in enumerate(range(40, w, 260)):
        parts.append(rect(f"road_mark_{i}", x, ground + 200, 140, 18, "#F3F0E6", sw=0))
    return svg(w, h, group("street", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def window(id, x, y, w, h, lit=True):
    glass = "#FFD27A" if lit else "#9FD3EA"
    return group(id, rect(id + "_frame", x - 8, y - 8, w + 16, h + 16, "#F7F1E3", rx=6),
                 rect(id + "_glass", x, y, w, h, glass, sw=4),
                 line(id + "_bar_v", x + w / 2, y, x + w / 2, y + h, sw=5),
                 line(id + "_bar_h", x, y + h / 2, x + w, y + h / 2, sw=5),
                 rect(id + "_sill", x - 14, y + h + 6, w + 28, 14, "#E5DCCB", rx=4))


def house(name):
    d = HOUSES[name]
    wu, top = d["right"] - d["left"], d["top"]
    roof = 120
    w, h = wu * PPU, (top - GROUND_Y) * PPU + roof
    px = lambda x: (x - d["left"]) * PPU  # noqa: E731
    py = lambda y: h - (y - GROUND_Y) * PPU  # noqa: E731
    wall_top = py(top)
    parts = [path("roof", f"M -4 {wall_top + 4} L {w * 0.12} {wall_top - roof + 10} L {w * 0.88} {wall_top - roof + 10} "
                          f"L {w + 4} {wall_top + 4} Z", "#8E4A3A"),
             rect("wall", 6, wall_top, w - 12, h - wall_top - 3, "#E0875A"),
             rect("band", 6, py(d["rows"][1] - 1.3) - 12, w - 12, 24, "#C96F48", sw=0)]
    for i in range(0, int(w), 60):
        parts.append(line(f"brick_{i}", i + 30, wall_top + 40, i + 30, wall_top + 64, stroke="#CF7550", sw=4))
    for r, y in enumerate(d["rows"]):
        for c, x in enumerate(d["columns"]):
            if r == 1 and c == d["balcony"]:
                # An open door onto a ledge.
                parts += [rect(f"door_{c}", px(x) - 75, py(y + 1.0), 150, (1.25 - BALCONY_FLOOR + 0.75) * PPU, "#5A3A3A", rx=8),
                          rect(f"ledge_{c}", px(x) - 115, py(y - 1.0 + BALCONY_FLOOR) - 6, 230, 26, "#B9A58C", rx=4),
                          *[line(f"rail_{c}_{k}", px(x) - 105 + k * 30, py(y - 1.0 + BALCONY_FLOOR) - 6,
                                 px(x) - 105 + k * 30, py(y - 1.0 + BALCONY_FLOOR) - 66, sw=5) for k in range(8)],
                          line(f"rail_top_{c}", px(x) - 110, py(y - 1.0 + BALCONY_FLOOR) - 66, px(x) + 110,
                               py(y - 1.0 + BALCONY_FLOOR) - 66, sw=7)]
                continue
            parts.append(window(f"window_{r}_{c}", px(x) - 60, py(y) - 70, 120, 140))
            parts.append(path(f"soot_{r}_{c}", f"M {px(x) - 50} {py(y) - 80} Q {px(x)} {py(y) - 150} "
                                               f"{px(x) + 50} {py(y) - 80}", "#5B4A48", sw=0, opacity=0.35))
    door_x = px((d["columns"][0] + d["columns"][1]) / 2)
    parts.append(rect("front_door", door_x - 55, h - 180, 110, 177, "#6B4A3A", rx=10))
    parts.append(circle("door_knob", door_x + 34, h - 90, 8, "#F2C94C", sw=3))
    return svg(w, h, group(name, *parts), pivot=(w / 2, h), ppu=PPU)


def flame():
    w, h = 100, 130
    outer = "M 50 128 C 8 124 2 80 22 52 C 28 72 36 70 36 60 C 34 36 46 18 58 2 C 60 30 84 40 86 70 " \
            "C 92 60 92 52 90 44 C 104 72 98 124 50 128 Z"
    inner = "M 50 124 C 28 120 26 94 38 78 C 42 88 48 86 48 78 C 50 66 56 58 60 48 C 64 66 76 80 72 100 " \
            "C 70 116 62 124 50 124 Z"
    return svg(w, h, group("flame", path("flame_outer", outer, "#FF7A2A", stroke="#C2410C", sw=4),
                           path("flame_inner", inner, "#FFD23F", sw=0)), pivot=(w / 2, h - 4), ppu=PPU)


def glow():
    w = h = 200
    defs = ('<radialGradient id="glow_fill"><stop offset="0" stop-color="#FFB347" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#FF7A2A" stop-opacity="0"/></radialGradient>')
    return svg(w, h, circle("glow", 100, 100, 98, "url(#glow_fill)", sw=0), pivot=(100, 100), ppu=PPU, defs=defs)


def trampoline():
    w, h = 280, 110
    parts = [line("leg_l", 40, 50, 24, 104, sw=10), line("leg_r", 240, 50, 256, 104, sw=10),
             line("leg_ml", 100, 56, 96, 104, sw=8), line("leg_mr", 180, 56, 184, 104, sw=8),
             ellipse("frame", 140, 44, 136, 30, "#E8484F", sw=6),
             ellipse("mat", 140, 42, 112, 20, "#3A6AE0", sw=4),
             ellipse("mat_shine", 112, 36, 40, 6, "#7FA2F0", sw=0)]
    return svg(w, h, group("trampoline", *parts), pivot=(w / 2, 40), ppu=PPU)


def ladder():
    w, h = 120, 620
    parts = [line("rail_l", 22, 10, 22, 590, stroke="#8E8E99", sw=14), line("rail_r", 98, 10, 98, 590, stroke="#8E8E99",
                                                                            sw=14)]
    parts += [line(f"rung_{i}", 22, 40 + i * 56, 98, 40 + i * 56, stroke="#C0C0CC", sw=10) for i in range(10)]
    parts += [rect("base", 4, 584, 112, 18, "#E8484F", rx=6), circle("wheel_l", 22, 606, 12, "#3A3A44", sw=4),
              circle("wheel_r", 98, 606, 12, "#3A3A44", sw=4)]
    return svg(w, h, group("ladder", *parts), pivot=(w / 2, h - 2), ppu=PPU)


def nozzle():
    w, h = 130, 44
    parts = [rect("hose_end", 0, 12, 70, 22, "#B23A2A", rx=8), rect("nozzle", 64, 8, 56, 28, "#D8B04A", rx=6),
             rect("tip", 114, 14, 14, 16, "#8D857A", rx=3)]
    return svg(w, h, group("nozzle", *parts), pivot=(10, h / 2), ppu=PPU)


def drop():
    return svg(40, 40, path("drop", "M 20 2 C 30 16 36 24 36 28 C 36 36 28 39 20 39 C 12 39 4 36 4 28 C 4 24 10 16 20 2 Z",
                            "#5BB8F0", stroke="#2E7FB8", sw=3), pivot=(20, 24), ppu=PPU)


def shadow():
    return svg(120, 40, ellipse("shadow", 60, 20, 58, 18, "#000000", sw=0, opacity=0.3), pivot=(60, 20), ppu=PPU)


def teddy():
    w, h = 140, 160
    fur, light = "#B07A4F", "#E8CFAF"
    parts = [circle("ear_l", 38, 30, 20, fur), circle("ear_r", 102, 30, 20, fur),
             ellipse("body", 70, 118, 44, 40, fur), ellipse("belly", 70, 122, 26, 24, light, sw=0),
             circle("head", 70, 60, 40, fur), ellipse("muzzle", 70, 72, 18, 13, light, sw=3),
             circle("eye_l", 56, 54, 5, OUTLINE, sw=0), circle("eye_r", 84, 54, 5, OUTLINE, sw=0),
             circle("nose", 70, 68, 6, OUTLINE, sw=0), circle("paw_l", 30, 120, 14, fur), circle("paw_r", 110, 120, 14, fur),
             circle("foot_l", 48, 150, 14, fur), circle("foot_r", 92, 150, 14, fur)]
    return svg(w, h, group("teddy", *parts), pivot=(w / 2, h / 2), ppu=PPU * 1.1)


def duck():
    w, h = 150, 130
    parts = [ellipse("body", 80, 90, 62, 36, "#FFD23F"), circle("head", 46, 44, 30, "#FFD23F"),
             path("beak", "M 14 46 L -2 52 L 16 58 Z", "#F08A24", sw=3), circle("eye", 40, 38, 5, OUTLINE, sw=0),
             path("wing", "M 74 84 Q 100 70 120 90 Q 100 104 74 96 Z", "#F2C230", sw=4)]
    return svg(w, h, group("duck", *parts), pivot=(w / 2, h / 2), ppu=PPU * 1.1)


def star_plate():
    w, h = 560, 120
    return svg(w, h, rect("plate", 4, 4, w - 8, h - 8, "#FFF7E6", rx=56, stroke="#E0A84A", sw=6, opacity=0.9),
               pivot=(w / 2, h / 2), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "Firefighters"
    for name, content in (("street", street()), ("house_catch", house("house_catch")),
                          ("house_save", house("house_save")), ("flame", flame()), ("glow", glow()),
                          ("trampoline", trampoline()), ("ladder", ladder()), ("nozzle", nozzle()), ("drop", drop()),
                          ("shadow", shadow()), ("teddy", teddy()), ("duck", duck()), ("star_plate", star_plate())):
        write(folder, name, content)
