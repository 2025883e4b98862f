"""The shop: the goods, the coins and their tray, the counter and shelf views,
and the cash desk with its drawer and two-digit display.

Goods files are named after the goods numbers' names (orange 0 ... rocket 18),
so a scene can list them in goods-number order.
"""
import math

from svgkit import OUTLINE, circle, ellipse, group, line, path, rect, svg, text, write

PPU = 100
GOODS = ["orange", "apple", "ball", "banana", "car", "crown", "cucumber", "dinosaur", "drum", "horse", "kettle",
         "lemon", "pineapple", "plane", "ship", "spagetti", "teddybear", "tomato", "rocket"]


def leaf(id, x, y, angle=-30, color="#5DAA5A"):
    return path(id, f"M {x} {y} q 18 -22 40 -8 q -16 24 -40 8 Z", color, sw=5,
                transform=f"rotate({angle} {x} {y})")


def goods(name):
    c = 80  # centre of a 160 x 160 picture
    g = {
        "orange": [circle("fruit", c, 88, 56, "#FF9F1C"), circle("shine", 60, 70, 10, "#FFFFFF", sw=0, opacity=0.5),
                   leaf("leaf", 84, 34)],
        "apple": [path("fruit", "M 80 46 C 110 26 146 50 138 96 C 132 132 104 146 80 134 C 56 146 28 132 22 96 "
                                "C 14 50 50 26 80 46 Z", "#E8484F"),
                  line("stem", 80, 46, 86, 22, sw=7), leaf("leaf", 88, 30),
                  circle("shine", 52, 74, 10, "#FFFFFF", sw=0, opacity=0.5)],
        "ball": [circle("ball", c, c, 62, "#FFFFFF"),
                 path("ball_red", "M 80 18 A 62 62 0 0 1 142 80 L 80 80 Z M 80 142 A 62 62 0 0 1 18 80 L 80 80 Z",
                      "#E8484F", sw=5),
                 path("ball_blue", "M 142 80 A 62 62 0 0 1 80 142 L 80 80 Z", "#4FA3E0", sw=5),
                 circle("ball_centre", c, c, 14, "#F5C542", sw=5)],
        "banana": [path("banana", "M 30 40 C 30 110 80 140 136 112 C 142 106 138 98 130 100 C 90 112 56 90 48 40 "
                                  "C 46 30 30 30 30 40 Z", "#FFD93B"),
                   path("banana_tip", "M 30 40 L 34 26 L 46 30", "none", sw=7)],
        "car": [path("car_body", "M 14 112 L 14 84 Q 16 70 40 68 L 56 68 L 76 40 Q 80 34 92 34 L 120 34 "
                                 "Q 130 34 136 44 L 146 68 L 146 112 Z", "#4FA3E0"),
                path("car_window", "M 64 68 L 82 44 L 118 44 L 130 68 Z", "#BFE7F7", sw=5),
                circle("wheel_back", 46, 116, 20, "#3A3A44"), circle("wheel_front", 116, 116, 20, "#3A3A44")],
        "crown": [path("crown", "M 20 124 L 14 50 L 50 84 L 80 34 L 110 84 L 146 50 L 140 124 Z", "#FFD23F"),
                  rect("crown_band", 20, 108, 120, 20, "#F2A81D", rx=4, sw=5),
                  circle("jewel_middle", 80, 88, 10, "#E8484F", sw=4), circle("jewel_left", 44, 102, 7, "#4FA3E0", sw=4),
                  circle("jewel_right", 116, 102, 7, "#5BBF4A", sw=4)],
        "cucumber": [path("cucumber", "M 34 126 C 16 108 40 60 90 32 C 120 16 146 28 136 52 C 120 90 72 136 34 126 Z",
                          "#5DAA5A"),
                     path("cucumber_dots", "M 64 96 l 2 2 M 90 70 l 2 2 M 112 50 l 2 2 M 80 104 l 2 2", "none",
                          stroke="#DFF5C8", sw=6)],
        "dinosaur": [path("dino_body", "M 20 120 Q 30 80 70 76 L 96 76 Q 100 40 120 28 Q 146 22 148 44 Q 146 56 126 56 "
                                       "L 120 90 Q 118 120 100 124 L 100 140 L 84 140 L 82 124 L 58 124 L 56 140 "
                                       "L 40 140 L 40 124 Q 26 126 20 120 Z", "#7BC86C"),
                     path("dino_spikes", "M 56 76 l 8 -16 l 8 16 M 76 76 l 8 -16 l 8 16", "#F5A623", sw=5),
                     circle("dino_eye", 128, 40, 5, OUTLINE, sw=0)],
        "drum": [ellipse("drum_top", c, 52, 56, 20, "#FFFFFF"),
                 path("drum_body", "M 24 52 L 24 116 Q 80 144 136 116 L 136 52 Q 80 80 24 52 Z", "#E8484F"),
                 path("drum_zigzag", "M 24 70 L 46 110 L 68 76 L 92 114 L 114 76 L 136 104", "none", stroke="#FFD23F",
                      sw=7),
                 line("stick_left", 40, 20, 74, 50, stroke="#C98B50", sw=8),
                 line("stick_right", 124, 18, 90, 48, stroke="#C98B50", sw=8)],
        "horse": [path("horse_body", "M 30 96 Q 30 70 60 70 L 104 70 L 112 36 Q 118 24 134 28 L 148 44 L 140 52 "
                                     "L 128 50 L 124 80 L 124 100 L 120 136 L 106 136 L 106 104 L 60 104 L 58 136 "
                                     "L 44 136 L 42 102 Q 30 102 30 96 Z", "#C98B50"),
                  path("horse_mane", "M 110 38 Q 96 50 100 70", "none", stroke="#7A4D28", sw=10),
                  path("horse_tail", "M 32 84 Q 14 96 18 120", "none", stroke="#7A4D28", sw=10),
                  circle("horse_eye", 128, 38, 4, OUTLINE, sw=0)],
        "kettle": [path("kettle_body", "M 34 130 Q 24 70 60 56 L 100 56 Q 136 70 126 130 Z", "#4FA3E0"),
                   path("kettle_spout", "M 122 96 Q 146 84 152 60 L 140 58 Q 134 78 118 84", "#4FA3E0", sw=6),
                   path("kettle_handle", "M 48 58 Q 80 10 112 58", "none", sw=10),
                   circle("kettle_knob", 80, 52, 9, "#F5C542", sw=5)],
        "lemon": [path("lemon", "M 14 84 Q 24 40 80 36 Q 136 40 146 84 Q 136 128 80 132 Q 24 128 14 84 Z", "#FFE14D"),
                  circle("shine", 56, 66, 9, "#FFFFFF", sw=0, opacity=0.55), leaf("leaf", 96, 40, -50)],
        "pineapple": [path("pineapple_leaves", "M 80 56 L 56 14 L 76 34 L 80 6 L 86 34 L 106 14 Z", "#5DAA5A"),
                      ellipse("pineapple_body", c, 102, 44, 52, "#F5B83D"),
                      path("pineapple_grid", "M 46 76 L 112 142 M 40 104 L 86 150 M 60 58 L 122 120 "
                                             "M 114 76 L 48 142 M 120 104 L 74 150 M 100 58 L 38 120", "none",
                           stroke="#C98234", sw=5)],
        "plane": [path("plane_body", "M 14 92 Q 14 76 34 76 L 128 76 Q 150 80 150 92 Q 150 104 128 106 L 34 106 "
                                     "Q 14 106 14 92 Z", "#FFFFFF"),
                  path("plane_wing", "M 70 92 L 96 40 L 112 40 L 104 92 Z", "#E8484F"),
                  path("plane_wing_low", "M 70 96 L 90 136 L 104 136 L 100 96 Z", "#E8484F"),
                  path("plane_tail", "M 16 80 L 12 50 L 26 50 L 40 78 Z", "#E8484F"),
                  path("plane_windows", "M 112 88 l 8 0 M 96 88 l 8 0 M 50 88 l 8 0", "none", stroke="#4FA3E0", sw=7)],
        "ship": [path("ship_hull", "M 14 96 L 146 96 L 124 132 L 34 132 Z", "#E8484F"),
                 rect("ship_cabin", 46, 66, 64, 30, "#FFFFFF", rx=4, sw=5),
                 rect("ship_funnel", 80, 34, 22, 34, "#F5C542", sw=5),
                 path("ship_water", "M 6 140 q 12 -10 24 0 q 12 10 24 0 q 12 -10 24 0 q 12 10 24 0 q 12 -10 24 0 "
                                    "q 12 10 24 0", "none", stroke="#4FA3E0", sw=7),
                 circle("porthole", 62, 81, 6, "#BFE7F7", sw=3)],
        "spagetti": [ellipse("plate", c, 112, 70, 26, "#FFFFFF"),
                     path("noodles", "M 30 106 Q 40 60 80 58 Q 120 60 130 106 Q 104 96 80 104 Q 56 96 30 106 Z",
                          "#FFD98A"),
                     path("noodle_lines", "M 44 94 Q 62 70 84 78 Q 104 86 118 92 M 56 84 Q 80 60 106 80", "none",
                          stroke="#E8B45A", sw=5),
                     circle("meatball", 80, 72, 14, "#B5562E", sw=5), circle("sauce", 64, 84, 8, "#E8484F", sw=0)],
        "teddybear": [circle("bear_ear_left", 42, 40, 18, "#C98B50"), circle("bear_ear_right", 118, 40, 18, "#C98B50"),
                      ellipse("bear_body", c, 118, 44, 36, "#C98B50"),
                      circle("bear_head", c, 66, 44, "#C98B50"),
                      ellipse("bear_muzzle", c, 80, 18, 13, "#F0D5B2", sw=4),
                      circle("bear_eye_left", 64, 58, 5, OUTLINE, sw=0), circle("bear_eye_right", 96, 58, 5, OUTLINE, sw=0),
                      path("bear_bow", "M 80 106 L 62 96 L 62 116 Z M 80 106 L 98 96 L 98 116 Z", "#E8484F", sw=4)],
        "tomato": [circle("fruit", c, 90, 56, "#F0483E"),
                   path("calyx", "M 80 40 L 66 30 L 72 46 L 54 46 L 72 54 L 80 66 L 88 54 L 106 46 L 88 46 L 94 30 Z",
                        "#5DAA5A", sw=4),
                   circle("shine", 58, 76, 9, "#FFFFFF", sw=0, opacity=0.5)],
        "rocket": [path("rocket_body", "M 80 10 Q 116 40 112 110 L 48 110 Q 44 40 80 10 Z", "#FFFFFF"),
                   path("rocket_nose", "M 80 10 Q 100 26 106 46 L 54 46 Q 60 26 80 10 Z", "#E8484F", sw=5),
                   circle("rocket_window", 80, 70, 14, "#4FA3E0", sw=5),
                   path("fin_left", "M 50 86 L 26 118 L 50 112 Z", "#E8484F", sw=5),
                   path("fin_right", "M 110 86 L 134 118 L 110 112 Z", "#E8484F", sw=5),
                   path("flame", "M 60 112 Q 80 160 100 112 Z", "#FFB43A", sw=5)],
    }[name]
    return svg(160, 160, group(name, *g), ppu=PPU)


# value: (face, rim, radius) - bigger coins for bigger values, colours told apart at a glance
COINS = {1: ("#D9A066", "#B5793E", 50), 2: ("#E3E7EE", "#A9B1BE", 54), 5: ("#E3E7EE", "#F2B62C", 58),
         10: ("#FFD23F", "#B9C2CF", 62)}


def coin(value):
    face, rim, r = COINS[value]
    parts = [circle("coin_rim", 70, 70, r, rim),
             circle("coin_face", 70, 70, r - 10, face, stroke=rim, sw=4),
             circle("coin_shine", 50, 46, 10, "#FFFFFF", sw=0, opacity=0.5),
             text("coin_value", 70, 70 + (20 if value < 10 else 17), str(value), 58 if value < 10 else 48, OUTLINE)]
    return svg(140, 140, group(f"coin_{value}", *parts), ppu=PPU)


def coin_tray():
    parts = [rect("tray_shadow", 10, 26, 580, 150, "#7A4D28", rx=40, sw=0, opacity=0.4),
             rect("tray", 10, 10, 580, 150, "#C98B50", rx=40),
             rect("tray_inner", 34, 30, 532, 110, "#A96F3A", rx=26, sw=4)]
    for i in range(4):
        parts.append(circle(f"tray_hollow_{i}", 100 + i * 133, 85, 52, "#8C5B2C", sw=0, opacity=0.55))
    return svg(600, 190, group("coin_tray", *parts), ppu=PPU)


def coin_placeholder():
    # A dark dashed ring round a light disc: it shows on the pale counter and wall alike.
    parts = [circle("place_fill", 70, 70, 60, "#FFF6D8", sw=0, opacity=0.8),
             circle("place_ring", 70, 70, 60, "none", stroke="#5A3A22", sw=9, stroke_dasharray="18 12")]
    return svg(140, 140, group("coin_placeholder", *parts), ppu=PPU)


def jar(id, x, y, color, lid="#F5C542"):
    """A sweet jar standing on a shelf at (x, y)."""
    return group(id, rect(f"{id}_glass", x - 34, y - 80, 68, 80, "#E6F6FB", rx=14, sw=5),
                 rect(f"{id}_sweets", x - 26, y - 46, 52, 40, color, rx=10, sw=0),
                 rect(f"{id}_lid", x - 30, y - 96, 60, 18, lid, rx=6, sw=5))


def parcel(id, x, y, w, h, color):
    return group(id, rect(f"{id}_box", x - w / 2, y - h, w, h, color, rx=6, sw=5),
                 line(f"{id}_ribbon", x, y - h, x, y, stroke="#FFFFFF", sw=6))


def awning(W, depth=110):
    parts = []
    for i in range(W // 100 + 1):
        x = i * 100
        col = "#E8484F" if i % 2 == 0 else "#FFFFFF"
        parts.append(path(f"awning_stripe_{i}", f"M {x} 0 L {x + 100} 0 L {x + 100} {depth} "
                                                f"A 50 30 0 0 1 {x} {depth} Z", col, sw=5))
    return group("awning", *parts)


def counter_view():
    """The shop from the customers' side: the back wall with its shelves and the floor. The counter
    (Shop/counter) is its own sprite so characters can stand behind it."""
    W, H = 2400, 1100
    top = 820
    parts = [rect("back_wall", 0, 0, W, H, "#FFF1D6", sw=0),
             group("wallpaper_dots", *[circle(f"dot_{i}_{j}", 60 + i * 120, 170 + j * 110 + (i % 2) * 55, 8,
                                              "#F9D7A8", sw=0) for i in range(20) for j in range(6)]),
             awning(W)]
    colors = ["#E8484F", "#5BBF4A", "#4FA3E0", "#F5A623", "#9B6FD6", "#FF8FA8"]
    for row, y in enumerate((380, 600)):
        parts.append(rect(f"back_shelf_{row}", 120, y, 2160, 30, "#C98B50", rx=6, sw=6))
        for k, x in enumerate(range(220, 2200, 260)):
            if (k + row) % 2 == 0:
                parts.append(jar(f"jar_{row}_{k}", x, y, colors[(k + row) % len(colors)]))
            else:
                parts.append(parcel(f"parcel_{row}_{k}", x, y, 90, 70 + 20 * (k % 2), colors[(k + 2 * row + 1) % 6]))
    parts += [rect("floor", 0, top, W, H - top, "#E0AA6A", sw=0), line("skirting", 0, top, W, top, sw=8)]
    return svg(W, H, group("shop_counter_view", *parts), ppu=PPU)


def counter():
    """The shop counter, 24 units long; the pivot is the middle of its top edge. Put at 2.5 units below the
    middle of the view, a character standing on the view's floor shows from the waist up behind it."""
    W, H = 2420, 320
    parts = [rect("counter_front", 0, 50, W, H - 50, "#C98B50", sw=8),
             rect("counter_top", 0, 4, W, 56, "#8C5B2C", rx=8, sw=8)]
    for i, x in enumerate(range(70, W, 460)):
        parts.append(rect(f"counter_panel_{i}", x, 86, 380, H - 116, "#B5793E", rx=16, sw=6))
    return svg(W, H, group("shop_counter", *parts), pivot=(W / 2, 4), ppu=PPU)


def plant():
    parts = [rect("plant_pot", 30, 90, 90, 110, "#D9534F", rx=10, sw=6),
             circle("plant_leaves_1", 54, 60, 40, "#5DAA5A", sw=5),
             circle("plant_leaves_2", 104, 50, 44, "#6CBF5A", sw=5)]
    return svg(160, 210, group("plant", *parts), pivot=(75, 200), ppu=PPU)


def shelf_view():
    """The shelves, close: three long boards where the goods stand (at y 3.0, 0.6 and -1.8 units from the centre)."""
    W, H = 2400, 1100
    parts = [rect("back_wall", 0, 0, W, H, "#FBE3C0", sw=0),
             rect("shelf_unit", 100, 40, 2200, 1040, "#E0AA6A", rx=20, sw=10),
             rect("shelf_back", 140, 70, 2120, 980, "#F3CD94", rx=10, sw=0)]
    for row, y in enumerate((250, 490, 730)):
        parts.append(rect(f"shelf_board_{row}", 120, y, 2160, 36, "#A96F3A", rx=6, sw=7))
    parts.append(rect("shelf_board_bottom", 120, 970, 2160, 40, "#A96F3A", rx=6, sw=7))
    return svg(W, H, group("shop_shelf_view", *parts), ppu=PPU)


def cash_desk():
    """The till: a body with the two-digit display window on top; the drawer is its own sprite below it."""
    w, h = 600, 460
    parts = [rect("till_body", 40, 120, 520, 240, "#4FA3E0", rx=30, sw=9),
             rect("display_housing", 170, 20, 260, 130, "#3D7FB8", rx=20, sw=8),
             rect("display", 200, 44, 200, 84, "#1E2A33", rx=10, sw=6),
             group("keys", *[rect(f"key_{r}_{c}", 90 + c * 90, 200 + r * 60, 70, 44, "#FFFFFF", rx=10, sw=5)
                             for r in range(2) for c in range(5)]),
             rect("drawer_slot", 30, 360, 540, 40, "#2F5F8A", rx=10, sw=8)]
    # The display window's middle is 3.15 units above the pivot; two digits fit 0.6 units apart.
    return svg(w, h, group("cash_desk", *parts), pivot=(300, 400), ppu=PPU)


def cash_drawer():
    w, h = 560, 150
    parts = [rect("drawer", 10, 10, 540, 130, "#3D7FB8", rx=16, sw=9),
             rect("drawer_inside", 40, 22, 480, 50, "#2A5A84", rx=8, sw=0),
             group("coin_pockets", *[rect(f"pocket_{i}", 52 + i * 118, 28, 100, 38, "#1E4466", rx=8, sw=0)
                                     for i in range(4)]),
             rect("drawer_handle", 220, 92, 120, 22, "#FFFFFF", rx=11, sw=6)]
    return svg(w, h, group("cash_drawer", *parts), pivot=(280, 10), ppu=PPU)


def display_digit(n):
    """Lit digits for the till's display."""
    style = 'font-family="DejaVu Sans Mono" font-weight="bold" font-size="84" text-anchor="middle"'
    return svg(60, 84, group(f"display_digit_{n}", f'<text id="digit" x="30" y="72" {style} fill="#7CFF8A">{n}</text>'),
               ppu=PPU)


def generate(svg_root, resources):
    g = svg_root / "Goods"
    for name in GOODS:
        write(g, name, goods(name))
    s = svg_root / "Shop"
    for v in COINS:
        write(s, f"coin_{v}", coin(v))
    write(s, "coin_tray", coin_tray())
    write(s, "coin_placeholder", coin_placeholder())
    write(s, "counter_view", counter_view())
    write(s, "counter", counter())
    write(s, "plant", plant())
    write(s, "shelf_view", shelf_view())
    write(s, "cash_desk", cash_desk())
    write(s, "cash_drawer", cash_drawer())
    for n in range(10):
        write(s, f"display_digit_{n}", display_digit(n))
