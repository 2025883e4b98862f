"""The town: the main menu's view of the town, the car park with its cars and
the school, and the school hall.

Backgrounds are 24 x 11 units (2400 x 1100 px at 100 px per unit): wide
enough for a 19.5:9 screen and tall enough for 4:3 at the cameras' 5.4 size.
"""
from svgkit import OUTLINE, circle, ellipse, group, line, path, rect, svg, write

PPU = 100
BG_W, BG_H = 2400, 1100


def sky(id="sky", top="#8FD3F4", bottom="#D9F1FB"):
    defs = (f'<linearGradient id="{id}_gradient" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return defs, rect(id, 0, 0, BG_W, BG_H, f"url(#{id}_gradient)", sw=0)


def cloud(id, x, y, s=1.0):
    return path(id, f"M {x} {y} q {-10 * s} {-40 * s} {30 * s} {-44 * s} q {20 * s} {-36 * s} {60 * s} {-16 * s} "
                    f"q {40 * s} {-20 * s} {60 * s} {20 * s} q {40 * s} {4 * s} {30 * s} {40 * s} Z",
                "#FFFFFF", sw=0, opacity=0.95)


def tree(id, x, ground, s=1.0, color="#5DAA5A"):
    return group(id,
                 rect(f"{id}_trunk", x - 12 * s, ground - 90 * s, 24 * s, 90 * s, "#8C5B2C", rx=6, sw=5),
                 circle(f"{id}_crown", x, ground - 130 * s, 62 * s, color, sw=5),
                 circle(f"{id}_crown_light", x - 18 * s, ground - 150 * s, 22 * s, "#FFFFFF", sw=0, opacity=0.18))


def house(id, x, ground, w, h, wall, roof, door="#8C5B2C"):
    parts = [rect(f"{id}_wall", x, ground - h, w, h, wall, sw=6),
             path(f"{id}_roof", f"M {x - 20} {ground - h} L {x + w / 2} {ground - h - w * 0.45} L {x + w + 20} {ground - h} Z",
                  roof),
             rect(f"{id}_door", x + w / 2 - 22, ground - 80, 44, 80, door, rx=6, sw=5),
             rect(f"{id}_window_left", x + 18, ground - h + 30, 40, 40, "#BFE7F7", rx=4, sw=5),
             rect(f"{id}_window_right", x + w - 58, ground - h + 30, 40, 40, "#BFE7F7", rx=4, sw=5)]
    return group(id, *parts)


def school(id, x, ground, w=700, h=420):
    """The school: a red-roofed building with a clock on its gable, a big door and rows of windows."""
    parts = [rect(f"{id}_wall", x, ground - h, w, h, "#FFE3B3", sw=8),
             path(f"{id}_roof", f"M {x - 30} {ground - h} L {x + w / 2} {ground - h - 190} L {x + w + 30} {ground - h} Z",
                  "#D9534F", sw=8),
             circle(f"{id}_clock", x + w / 2, ground - h - 80, 46, "#FFFFFF", sw=6),
             path(f"{id}_clock_hands", f"M {x + w / 2} {ground - h - 80} l 0 -30 M {x + w / 2} {ground - h - 80} l 22 10",
                  "none", sw=6),
             rect(f"{id}_door", x + w / 2 - 70, ground - h * 0.45, 140, h * 0.45, "#8C5B2C", rx=14, sw=7),
             line(f"{id}_door_split", x + w / 2, ground - h * 0.45 + 4, x + w / 2, ground, sw=5),
             rect(f"{id}_steps", x + w / 2 - 100, ground - 16, 200, 16, "#C9C3B8", sw=5)]
    gap = (w - 80 - 4 * 110) / 3
    for row, wy in enumerate((ground - h + 40, ground - h + 40 + (h - 40) / 2)):
        for col in range(4):
            wx = x + 40 + col * (110 + gap)
            if row == 1 and col in (1, 2):
                continue
            parts.append(rect(f"{id}_window_{row}_{col}", wx, wy, 110, 100, "#BFE7F7", rx=8, sw=6))
            parts.append(line(f"{id}_window_{row}_{col}_bar", wx + 55, wy, wx + 55, wy + 100, sw=4))
    return group(id, *parts)


def main_menu():
    defs, s = sky()
    g = 860
    parts = [s, cloud("cloud_left", 260, 220, 1.4), cloud("cloud_middle", 1100, 160, 1.1), cloud("cloud_right", 1900, 250, 1.6),
             path("far_hills", f"M 0 {g - 120} Q 400 {g - 330} 800 {g - 140} Q 1200 {g - 320} 1600 {g - 130} "
                               f"Q 2000 {g - 300} 2400 {g - 150} L 2400 {BG_H} L 0 {BG_H} Z", "#A8DB8F", sw=0),
             house("house_blue", 200, g, 220, 180, "#CFE3FF", "#4F7CC9"),
             school("school", 560, g, 560, 330),
             house("shop", 1300, g, 300, 200, "#FFF1D6", "#E8484F"),
             house("house_yellow", 1750, g, 220, 170, "#FFF0A8", "#9B6FD6"),
             house("house_pink", 2100, g, 200, 160, "#FFD0DC", "#5DAA5A"),
             tree("tree_1", 120, g, 1.0), tree("tree_2", 470, g, 0.9, "#6CBF5A"), tree("tree_3", 1200, g, 0.8),
             tree("tree_4", 1660, g, 1.0, "#6CBF5A"), tree("tree_5", 2350, g, 0.9),
             rect("grass", 0, g, BG_W, BG_H - g, "#7BC86C", sw=0),
             path("road", f"M 0 {g + 90} L {BG_W} {g + 90} L {BG_W} {g + 170} L 0 {g + 170} Z", "#9A9AA6", sw=0),
             path("road_lines", " ".join(f"M {x} {g + 130} l 80 0" for x in range(40, BG_W, 200)), "none",
                  stroke="#FFFFFF", sw=10)]
    # Shop awning stripes over the shop's door.
    parts.insert(-3, group("shop_awning", *[rect(f"awning_stripe_{i}", 1290 + i * 40, g - 200, 40, 36,
                                                 "#E8484F" if i % 2 == 0 else "#FFFFFF", sw=4) for i in range(8)]))
    return svg(BG_W, BG_H, group("town", *parts), ppu=PPU, defs=defs)


def car_park():
    defs, s = sky()
    g = 700
    parts = [s, cloud("cloud_left", 200, 200, 1.2), cloud("cloud_right", 1500, 150, 1.5),
             path("hills", f"M 0 {g - 60} Q 600 {g - 260} 1200 {g - 80} Q 1800 {g - 240} 2400 {g - 70} "
                           f"L 2400 {g} L 0 {g} Z", "#A8DB8F", sw=0),
             tree("tree_1", 140, g, 1.0), tree("tree_2", 380, g, 0.8, "#6CBF5A"), tree("tree_3", 2260, g, 1.1),
             rect("pavement", 0, g - 10, BG_W, 40, "#D8D2C6", sw=0),
             rect("asphalt", 0, g + 30, BG_W, BG_H - g - 30, "#8E8E9A", sw=0)]
    for i, x in enumerate(range(300, 2200, 420)):
        parts.append(path(f"bay_line_{i}", f"M {x} {g + 60} L {x - 60} {BG_H - 40}", "none", stroke="#FFFFFF", sw=14))
    parts.append(rect("kerb", 0, g + 24, BG_W, 12, "#B8B2A6", sw=0))
    return svg(BG_W, BG_H, group("car_park", *parts), ppu=PPU, defs=defs)


def school_building():
    w, h = 900, 700
    return svg(w, h, school("school", 100, h - 10, 700, 450), pivot=(w / 2, h - 10), ppu=PPU)


CARS = {"car_red": "#E8484F", "car_blue": "#4FA3E0", "car_yellow": "#F5C542"}


def car(color):
    """A round little car seen from the side, facing right; the wheels are their own sprite."""
    w, h = 380, 220
    # The windows are holes in the body with a tinted pane, so the child
    # sitting behind the body shows through them.
    back, front = "M 116 90 L 150 44 L 206 44 L 206 90 Z", "M 222 44 L 262 44 Q 272 44 280 56 L 304 90 L 222 90 Z"
    parts = [path("car_body", "M 20 170 L 20 120 Q 24 96 60 92 L 100 92 L 140 36 Q 150 24 170 24 L 260 24 "
                              "Q 280 24 292 40 L 326 92 Q 362 96 364 130 L 364 170 Z " + back + " " + front, color, sw=8,
                  fill_rule="evenodd"),
             path("window_back", back, "#BFE7F7", sw=6, fill_opacity=0.4),
             path("window_front", front, "#BFE7F7", sw=6, fill_opacity=0.4),
             rect("door_handle", 190, 108, 30, 8, OUTLINE, rx=4, sw=0),
             ellipse("headlight", 352, 124, 10, 14, "#FFF3A8", sw=5),
             rect("bumper", 14, 160, 358, 18, "#C9C3B8", rx=9, sw=6),
             ellipse("wheel_arch_back", 96, 172, 50, 40, OUTLINE, sw=0),
             ellipse("wheel_arch_front", 290, 172, 50, 40, OUTLINE, sw=0)]
    # Wheels drawn in, at the places where the spinning wheel sprite goes when a scene turns them:
    # (-0.94, 0.42) and (1.0, 0.42) units from the pivot.
    for name, x in (("wheel_back", 96), ("wheel_front", 290)):
        parts.append(group(name, circle(f"{name}_tyre", x, 172, 44, "#3A3A44", sw=6),
                           circle(f"{name}_hub", x, 172, 20, "#D8D8E0", sw=5)))
    return svg(w, h, group("car", *parts), pivot=(w / 2, h - 6), ppu=PPU)


def wheel():
    parts = [circle("tyre", 50, 50, 44, "#3A3A44", sw=6), circle("hub", 50, 50, 20, "#D8D8E0", sw=5),
             path("spokes", "M 50 32 L 50 68 M 32 50 L 68 50", "none", stroke="#8E8E9A", sw=6)]
    return svg(100, 100, group("wheel", *parts), ppu=PPU)


def hall():
    """Inside the school: a wall with windows and a board, a wooden floor."""
    g = 760
    parts = [rect("wall", 0, 0, BG_W, g, "#FBE9C8", sw=0),
             rect("wall_stripe", 0, g - 180, BG_W, 180, "#F3D19C", sw=0),
             line("wall_rail", 0, g - 180, BG_W, g - 180, stroke="#C98B50", sw=12),
             rect("floor", 0, g, BG_W, BG_H - g, "#D49A5A", sw=0)]
    for i, x in enumerate(range(0, BG_W, 160)):
        parts.append(line(f"floor_board_{i}", x, g, x - 120, BG_H, stroke="#B9793E", sw=5))
    for i, x in enumerate((150, 1850)):
        parts += [rect(f"window_{i}", x, 140, 400, 340, "#BFE7F7", rx=12, sw=10),
                  line(f"window_{i}_bar_v", x + 200, 140, x + 200, 480, sw=8),
                  line(f"window_{i}_bar_h", x, 310, x + 400, 310, sw=8),
                  cloud(f"window_{i}_cloud", x + 80, 260, 0.8)]
    parts += [rect("board_frame", 760, 110, 880, 440, "#A8713A", rx=14, sw=8),
              rect("board", 786, 136, 828, 388, "#3E7A5A", rx=6, sw=0),
              path("board_sums", "M 860 260 l 40 0 M 880 240 l 0 40 M 960 230 l 0 60 M 1020 250 l 40 0 M 1020 270 l 40 0",
                   "none", stroke="#FFFFFF", sw=8),
              circle("board_sun", 1440, 260, 50, "none", stroke="#FFE27A", sw=8),
              path("board_house", "M 1180 420 l 80 -70 l 80 70 Z M 1200 420 l 0 70 l 120 0 l 0 -70", "none",
                   stroke="#FFFFFF", sw=8),
              rect("chalk_tray", 780, 540, 840, 20, "#8C5B2C", rx=6, sw=6)]
    return svg(BG_W, BG_H, group("school_hall", *parts), ppu=PPU)


def chair():
    parts = [rect("chair_back", 30, 10, 140, 110, "#E8484F", rx=20, sw=7),
             rect("chair_seat", 20, 130, 160, 34, "#D9383F", rx=10, sw=7),
             rect("chair_leg_left", 34, 164, 18, 90, "#8E8E9A", sw=6),
             rect("chair_leg_right", 148, 164, 18, 90, "#8E8E9A", sw=6)]
    return svg(200, 260, group("chair", *parts), pivot=(100, 256), ppu=PPU)


def desk():
    parts = [rect("desk_top", 10, 20, 380, 36, "#E0AA6A", rx=10, sw=7),
             rect("desk_front", 30, 56, 340, 110, "#C98B4C", rx=6, sw=7),
             rect("desk_leg_left", 40, 166, 22, 80, "#8E8E9A", sw=6),
             rect("desk_leg_right", 338, 166, 22, 80, "#8E8E9A", sw=6)]
    return svg(400, 250, group("desk", *parts), pivot=(200, 246), ppu=PPU)


def shop_front():
    """The shop from the street (the morning shop, the intro cartoon): a wide front with a striped awning,
    shop windows with goods and a door in the middle; the pavement's top is 3.3 units below the middle."""
    defs, s = sky()
    g = 880
    x0, x1 = 380, 2020
    parts = [s, cloud("cloud_left", 160, 180, 1.2), cloud("cloud_right", 2100, 140, 1.3),
             tree("tree_left", 200, g, 1.3), tree("tree_right", 2220, g, 1.2, "#6CBF5A"),
             rect("shop_wall", x0, 260, x1 - x0, g - 260, "#FFF1D6", sw=8),
             rect("shop_sign_board", 900, 120, 600, 130, "#F5C542", rx=24, sw=8),
             path("sign_basket", "M 1120 170 L 1280 170 L 1260 230 L 1140 230 Z M 1150 170 Q 1200 110 1250 170",
                  "#E8484F", sw=7),
             group("awning", *[path(f"awning_stripe_{i}", f"M {x0 - 30 + i * 120} 260 l 120 0 l 0 70 "
                                                          f"a 60 30 0 0 1 -120 0 Z",
                                    "#E8484F" if i % 2 == 0 else "#FFFFFF", sw=6)
                               for i in range((x1 - x0 + 60) // 120)]),
             rect("door", 1120, g - 330, 160, 330, "#8C5B2C", rx=14, sw=8),
             circle("door_knob", 1250, g - 170, 10, "#F5C542", sw=4),
             rect("step", 1090, g - 16, 220, 16, "#C9C3B8", sw=5)]
    for i, wx in enumerate((470, 1400)):
        parts += [rect(f"shop_window_{i}", wx, 430, 530, 330, "#BFE7F7", rx=16, sw=8),
                  rect(f"shop_window_{i}_sill", wx - 10, 756, 550, 24, "#C98B50", rx=6, sw=6)]
        for k in range(4):
            cx = wx + 70 + k * 130
            parts.append(circle(f"window_{i}_goods_{k}", cx, 700, 40, ["#FF9F1C", "#E8484F", "#5BBF4A", "#FFD93B"][k],
                                sw=5))
    parts += [rect("pavement", 0, g, BG_W, 60, "#D8D2C6", sw=0), rect("kerb", 0, g + 60, BG_W, 14, "#B8B2A6", sw=0),
              rect("road", 0, g + 74, BG_W, BG_H - g - 74, "#9A9AA6", sw=0)]
    return svg(BG_W, BG_H, group("shop_front", *parts), ppu=PPU, defs=defs)


def generate(svg_root, resources):
    write(svg_root / "Shop", "shop_front", shop_front())
    write(svg_root / "MainMenu", "town", main_menu())
    p = svg_root / "Parking"
    write(p, "car_park", car_park())
    write(p, "school_building", school_building())
    for name, color in CARS.items():
        write(p, name, car(color))
    write(p, "wheel", wheel())
    s = svg_root / "School"
    write(s, "hall", hall())
    write(s, "chair", chair())
    write(s, "desk", desk())
