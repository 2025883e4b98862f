"""The rest of the shop story: the warehouse, the porter's puzzle, the toy
shelves, the tax inspector's counting machine, lunch, and the selection
clouds with their activity icons."""
from svgkit import OUTLINE, circle, ellipse, group, line, path, rect, svg, write

PPU = 100
BG_W, BG_H = 2400, 1100
WOOD, WOOD_DARK = "#C98B50", "#8C5B2C"
CARDBOARD, CARDBOARD_DARK, TAPE = "#D49A5A", "#B5793E", "#F5DDAA"


# ---------------------------------------------------------------- warehouse

def warehouse():
    """Inside the warehouse: a tall room, a rolling door on the left, racks along the back."""
    g = 860
    parts = [rect("wall", 0, 0, BG_W, g, "#DCD3C4", sw=0),
             group("wall_panels", *[line(f"panel_seam_{i}", x, 0, x, g, stroke="#C9BFAE", sw=6)
                                    for i, x in enumerate(range(200, BG_W, 200))]),
             rect("floor", 0, g, BG_W, BG_H - g, "#B8B2A6", sw=0),
             line("floor_line", 0, g, BG_W, g, sw=8),
             group("rolling_door", rect("door_frame", 60, 260, 420, 600, "#8E8E9A", sw=8),
                   *[line(f"door_slat_{i}", 64, y, 476, y, stroke="#6D6D78", sw=5) for i, y in
                     enumerate(range(300, 860, 40))]),
             group("lamp", line("lamp_cord", 1200, 0, 1200, 90, sw=5),
                   path("lamp_shade", "M 1140 130 L 1170 90 L 1230 90 L 1260 130 Z", "#F5C542", sw=6),
                   ellipse("lamp_light", 1200, 136, 40, 10, "#FFF6B0", sw=0))]
    return svg(BG_W, BG_H, group("warehouse", *parts), ppu=PPU)


def rack():
    """A rack of three shelves; the goods stand on its boards at 0.6, 2.4 and 4.2 units above its feet."""
    w, h = 700, 560
    parts = [rect("post_left", 20, 10, 30, 540, "#4F7CC9", sw=6), rect("post_right", 650, 10, 30, 540, "#4F7CC9", sw=6)]
    for i, y in enumerate((130, 310, 490)):
        parts.append(rect(f"board_{i}", 10, y, 680, 30, "#F5A623", rx=4, sw=6))
    return svg(w, h, group("rack", *parts), pivot=(w / 2, 550), ppu=PPU)


def box(open_):
    w, h = 200, 170 if not open_ else 200
    top = 30 if open_ else 10
    parts = [rect("box_body", 10, top + 20, 180, 140, CARDBOARD, rx=6)]
    if open_:
        parts += [path("flap_left", f"M 10 {top + 20} L -0 {top - 10} L 60 {top - 20} L 90 {top + 20} Z", CARDBOARD_DARK),
                  path("flap_right", f"M 190 {top + 20} L 200 {top - 10} L 140 {top - 20} L 110 {top + 20} Z",
                       CARDBOARD_DARK)]
    else:
        parts += [rect("tape", 84, top + 20, 32, 60, TAPE, sw=4), line("lid_seam", 10, top + 50, 190, top + 50, sw=5)]
    return svg(w + 10, h + 10, group("box_open" if open_ else "box", *parts), pivot=(105, h), ppu=PPU)


def basket(part):
    """The mini pig's basket in two layers, so goods dropped in show between them."""
    w, h = 320, 260
    if part == "back":
        parts = [path("handle", "M 50 120 Q 160 -10 270 120", "none", stroke=OUTLINE, sw=22),
                 path("handle_wicker", "M 50 120 Q 160 -10 270 120", "none", stroke="#D9A066", sw=12),
                 ellipse("basket_inside", 160, 126, 140, 30, "#8C5B2C")]
    else:
        parts = [path("basket_front", "M 20 126 Q 160 160 300 126 L 270 250 L 50 250 Z", "#D9A066", sw=8)]
        for i, y in enumerate((170, 210)):
            parts.append(path(f"weave_{i}", f"M {30 + i * 8} {y} Q 160 {y + 24} {290 - i * 8} {y}", "none",
                              stroke="#B5793E", sw=6))
    return svg(w, h, group(f"basket_{part}", *parts), pivot=(w / 2, 250), ppu=PPU)


def wagon():
    w, h = 520, 300
    parts = [line("wagon_handle", 470, 130, 510, 30, sw=12),
             rect("wagon_bed", 20, 110, 460, 120, "#E8484F", rx=16),
             rect("wagon_rim", 10, 100, 480, 24, "#C73A40", rx=10, sw=6),
             circle("wheel_back", 110, 250, 40, "#3A3A44", sw=6), circle("wheel_back_hub", 110, 250, 14, "#D8D8E0", sw=4),
             circle("wheel_front", 390, 250, 40, "#3A3A44", sw=6),
             circle("wheel_front_hub", 390, 250, 14, "#D8D8E0", sw=4)]
    return svg(w, h, group("wagon", *parts), pivot=(250, 290), ppu=PPU)


# ---------------------------------------------------------------- porter

BOX_COLOURS = {"black": ("#4A4A58", "#2E2E38"), "blue": ("#4FA3E0", "#2F78B0"), "green": ("#5BBF4A", "#3F8F33"),
               "red": ("#E8484F", "#B32E35"), "white": ("#F4F4F8", "#C9CAD4"), "yellow": ("#FFD23F", "#D9A321")}


def porter_box(face, edge):
    """A 1-unit box for the sliding puzzle (cells are 1.1 units apart)."""
    parts = [rect("box_side", 6, 10, 88, 86, edge, rx=10),
             rect("box_face", 6, 4, 88, 80, face, rx=10),
             path("box_cross", "M 20 18 L 80 70 M 80 18 L 20 70", "none", stroke=edge, sw=8),
             rect("box_shine", 14, 10, 30, 8, "#FFFFFF", rx=4, sw=0, opacity=0.5)]
    return svg(100, 100, group("porter_box", *parts), ppu=PPU)


def board_cells(columns, rows, cell=110):
    """The puzzle's frame and floor with columns x rows cells 1.1 units apart; the parts and the size."""
    w, h = columns * cell + 60, rows * cell + 60
    parts = [rect("board_frame", 4, 4, w - 8, h - 8, WOOD, rx=24, sw=8),
             rect("board_floor", 26, 26, w - 52, h - 52, "#E8D5B5", rx=10, sw=0)]
    for r in range(rows):
        for c in range(columns):
            parts.append(rect(f"cell_{r}_{c}", 30 + c * cell + 4, 30 + r * cell + 4, cell - 8, cell - 8, "#F7EBD6", rx=10,
                              stroke="#D4BE98", sw=4))
    return parts, w, h


def porter_board(n=3):
    """The puzzle's floor: n x n cells, with the way out on the right of the top row."""
    cell = 110
    parts, size, _ = board_cells(n, n, cell)
    parts.append(path("way_out", f"M {size - 20} {30 + cell / 2 - 26} L {size + 30} {30 + cell / 2} "
                                 f"L {size - 20} {30 + cell / 2 + 26} Z", "#5BBF4A", sw=6))
    return svg(size + 40, size, group("porter_board", *parts), ppu=PPU)


def porter_grid_board(columns, rows):
    """A board of columns x rows cells around its middle, without a way out."""
    parts, w, h = board_cells(columns, rows)
    return svg(w, h, group("porter_board", *parts), ppu=PPU)


def porter_goal():
    """The place the wanted box must reach: a glowing green frame of one cell."""
    parts = [rect("goal_glow", 4, 4, 102, 102, "#8BE07A", rx=16, sw=0, opacity=0.45),
             rect("goal_frame", 10, 10, 90, 90, "none", rx=12, stroke="#3F9F33", sw=8, **{"stroke-dasharray": "18 10"})]
    return svg(110, 110, group("porter_goal", *parts), ppu=PPU)


def help_button():
    parts = [circle("button_shadow", 90, 96, 82, "#C27C0E", sw=0), circle("button_face", 90, 86, 80, "#F5A623"),
             path("bulb", "M 90 36 C 56 36 50 76 70 96 L 70 112 L 110 112 L 110 96 C 130 76 124 36 90 36 Z", "#FFF3A8",
                  sw=6),
             rect("bulb_base", 72, 114, 36, 20, "#B9C2CF", rx=6, sw=5)]
    return svg(180, 180, group("button_help", *parts), ppu=PPU)


# ---------------------------------------------------------------- toy shelves

def toy_shelves():
    """A toy shop's wall of shelves: the goods' faded places stand on boards at 2.9, 0.5 and -1.9 units."""
    parts = [rect("wall", 0, 0, BG_W, BG_H, "#D8ECFF", sw=0),
             group("wall_stars", *[path(f"star_{i}", f"M {x} {y} l 10 22 l 24 2 l -18 16 l 6 24 l -22 -12 l -22 12 "
                                                     f"l 6 -24 l -18 -16 l 24 -2 Z", "#FFFFFF", sw=0, opacity=0.7)
                                   for i, (x, y) in enumerate([(180, 80), (700, 60), (1300, 90), (1900, 70), (2250, 100)])]),
             rect("shelf_unit", 160, 150, 2080, 900, "#FFE3B3", rx=20, stroke=WOOD_DARK, sw=10)]
    for i, y in enumerate((240, 480, 720)):
        parts.append(rect(f"shelf_board_{i}", 140, y + 20, 2120, 34, WOOD, rx=6, sw=7))
    parts.append(rect("floor", 0, 1050, BG_W, 50, "#B5793E", sw=0))
    return svg(BG_W, BG_H, group("toy_shelves", *parts), ppu=PPU)


def goods_panel():
    w, h = 1400, 230
    parts = [rect("panel_shadow", 10, 24, w - 20, h - 30, "#2F78B0", rx=40, sw=0, opacity=0.4),
             rect("panel", 10, 10, w - 20, h - 30, "#FFFFFF", rx=40, stroke="#4FA3E0", sw=10)]
    for i in range(4):
        parts.append(circle(f"place_{i}", 200 + i * 333, 100, 80, "#EAF4FD", sw=0))
    return svg(w, h, group("goods_panel", *parts), ppu=PPU)


# ---------------------------------------------------------------- tax inspector

def counting_machine():
    """The tax counting machine: coins go into the slot on top, the count shows in the window
    (two display digits fit side by side 0.6 units apart, 2.75 units above the pivot)."""
    w, h = 520, 520
    parts = [rect("machine_body", 30, 100, 460, 400, "#9B6FD6", rx=40, sw=9),
             rect("coin_slot_plate", 170, 60, 180, 60, "#6F47A8", rx=16, sw=7),
             rect("coin_slot", 200, 80, 120, 16, OUTLINE, rx=8, sw=0),
             rect("display", 140, 160, 240, 130, "#1E2A33", rx=14, sw=7),
             circle("lamp", 420, 180, 26, "#E3E7EE", sw=6),
             rect("coin_cup", 150, 380, 220, 80, "#6F47A8", rx=20, sw=7),
             group("bolts", *[circle(f"bolt_{i}", x, y, 8, "#C9B6EE", sw=3) for i, (x, y) in
                              enumerate([(70, 140), (450, 140), (70, 460), (450, 460)])])]
    return svg(w, h, group("counting_machine", *parts), pivot=(260, 500), ppu=PPU)


def lamp(on):
    col = "#5BBF4A" if on else "#E8484F"
    parts = [circle("lamp_glow", 40, 40, 36, col, sw=0, opacity=0.35), circle("lamp", 40, 40, 24, col, sw=6)]
    return svg(80, 80, group("lamp_on" if on else "lamp_off", *parts), ppu=PPU)


def tax_office():
    g = 800
    parts = [rect("wall", 0, 0, BG_W, g, "#E9E3F5", sw=0),
             rect("floor", 0, g, BG_W, BG_H - g, "#C9B6A0", sw=0),
             line("skirting", 0, g, BG_W, g, stroke="#8E7E6A", sw=14),
             rect("window", 1700, 140, 500, 360, "#BFE7F7", rx=12, sw=10),
             line("window_bar", 1950, 140, 1950, 500, sw=8),
             rect("picture_frame", 300, 160, 300, 220, WOOD, rx=8, sw=8),
             path("picture_hills", "M 320 360 Q 400 260 480 330 Q 540 280 580 360 Z", "#7BC86C", sw=0),
             circle("picture_sun", 530, 220, 26, "#FFD23F", sw=0),
             rect("desk", 700, 620, 1000, 60, WOOD_DARK, rx=10, sw=8),
             rect("desk_front", 740, 680, 920, 240, WOOD, rx=6, sw=8),
             group("papers", rect("paper_1", 760, 590, 140, 34, "#FFFFFF", rx=4, sw=5),
                   rect("paper_2", 780, 560, 140, 34, "#FFFFFF", rx=4, sw=5))]
    return svg(BG_W, BG_H, group("tax_office", *parts), ppu=PPU)


# ---------------------------------------------------------------- lunch

CAKES = {"cake_strawberry": ("#F7B1C1", "#E8484F"), "cake_chocolate": ("#8C5B2C", "#F5DDAA"),
         "cake_lemon": ("#FFE14D", "#FFFFFF"), "cake_blueberry": ("#A9B6F0", "#4F5FC9"),
         "cake_mint": ("#A8E6C8", "#8C5B2C")}


def cake(sponge, topping):
    parts = [ellipse("plate", 80, 128, 70, 18, "#FFFFFF"),
             path("cake_body", "M 26 124 L 26 70 Q 80 48 134 70 L 134 124 Q 80 140 26 124 Z", sponge),
             path("cake_cream", "M 26 74 Q 40 90 53 76 Q 66 92 80 76 Q 94 92 107 76 Q 120 92 134 74", "none",
                  stroke="#FFFFFF", sw=12),
             path("cake_layer", "M 28 100 Q 80 116 132 100", "none", stroke=topping, sw=6),
             circle("topping", 80, 50, 14, topping, sw=5)]
    return svg(160, 160, group("cake", *parts), pivot=(80, 146), ppu=PPU)


def lunch_room():
    g = 780
    parts = [rect("wall", 0, 0, BG_W, g, "#FFF4D6", sw=0),
             group("wall_tiles", *[rect(f"tile_{i}", x, g - 220, 100, 100, "#FFFFFF" if i % 2 else "#CFE9F7", sw=0)
                                   for i, x in enumerate(range(0, BG_W, 100))]),
             rect("floor", 0, g, BG_W, BG_H - g, "#E6C79A", sw=0),
             line("floor_edge", 0, g, BG_W, g, stroke="#C9A27A", sw=10),
             rect("hatch", 900, 160, 600, 260, "#C98B50", rx=16, sw=8),
             rect("hatch_opening", 930, 190, 540, 150, "#8C5B2C", rx=8, sw=0),
             rect("hatch_counter", 890, 340, 620, 40, "#E0AA6A", rx=8, sw=6),
             group("pots", ellipse("pot_1", 1050, 320, 60, 22, "#B9C2CF", sw=6),
                   ellipse("pot_2", 1350, 320, 60, 22, "#B9C2CF", sw=6))]
    return svg(BG_W, BG_H, group("lunch_room", *parts), ppu=PPU)


def lunch_table():
    """A child's table; the plate's place is 1.5 units above the pivot."""
    w, h = 360, 230
    parts = [rect("table_top", 10, 60, 340, 34, "#4FA3E0", rx=12, sw=7),
             rect("table_cloth", 30, 94, 300, 36, "#FFFFFF", sw=5),
             rect("table_leg_left", 50, 130, 24, 90, "#8E8E9A", sw=6),
             rect("table_leg_right", 286, 130, 24, 90, "#8E8E9A", sw=6),
             ellipse("plate_place", 180, 62, 60, 12, "#FFFFFF", sw=5)]
    return svg(w, h, group("lunch_table", *parts), pivot=(180, 220), ppu=PPU)


def back_table():
    """The long wooden table along the back wall, unlike the children's own: the
    children behind it show from the chest up; pivot on the floor under the middle."""
    w, h = 1000, 125
    parts = [rect("back_table_leg_left", 60, 50, 20, 71, "#A9A9B4", sw=5),
             rect("back_table_leg_right", 920, 50, 20, 71, "#A9A9B4", sw=5),
             rect("back_table_apron", 24, 26, 952, 28, "#EFD3A8", sw=5),
             rect("back_table_top", 6, 4, 988, 26, "#D29A5E", rx=10, sw=6)]
    return svg(w, h, group("back_table", *parts), pivot=(w / 2, 121), ppu=PPU)


def cake_panel():
    w, h = 1200, 220
    parts = [rect("panel", 10, 10, w - 20, h - 20, "#FFE3EE", rx=50, stroke="#E85D8A", sw=10)]
    return svg(w, h, group("cake_panel", *parts), ppu=PPU)


# ---------------------------------------------------------------- selection

ACTIVITIES = ["shop", "action_shop", "warehouse", "porter", "toy_shelves", "tax_inspector", "cash_desk", "lunch"]


def activity_icon(name):
    """Activity pictures for the selection clouds (2 units across)."""
    c = {
        "shop": [rect("wall", 40, 90, 120, 90, "#FFF1D6", sw=7), rect("door", 84, 120, 32, 60, "#B9713A", sw=6),
                 path("awning", "M 28 60 L 172 60 L 172 96 Q 154 110 136 96 Q 118 110 100 96 Q 82 110 64 96 "
                                "Q 46 110 28 96 Z", "#E8484F", sw=7)],
        "action_shop": [rect("wall", 40, 90, 120, 90, "#FFF1D6", sw=7), rect("door", 84, 120, 32, 60, "#B9713A", sw=6),
                        path("awning", "M 28 60 L 172 60 L 172 96 Q 154 110 136 96 Q 118 110 100 96 Q 82 110 64 96 "
                                       "Q 46 110 28 96 Z", "#9B6FD6", sw=7),
                        path("star", "M 150 10 l 9 20 l 22 2 l -16 15 l 5 22 l -20 -11 l -20 11 l 5 -22 l -16 -15 "
                                     "l 22 -2 Z", "#FFD23F", sw=5)],
        "warehouse": [rect("box_1", 24, 110, 76, 70, CARDBOARD, rx=4, sw=7), rect("box_2", 100, 110, 76, 70,
                                                                                   CARDBOARD_DARK, rx=4, sw=7),
                      rect("box_3", 62, 40, 76, 70, "#E0AA6A", rx=4, sw=7),
                      line("tape", 100, 40, 100, 76, stroke=TAPE, sw=10)],
        "porter": [rect("board", 20, 20, 160, 160, "#E8D5B5", rx=16, sw=7),
                   rect("box_red", 34, 34, 60, 60, "#E8484F", rx=8, sw=6), rect("box_blue", 106, 34, 60, 60, "#4FA3E0",
                                                                                rx=8, sw=6),
                   rect("box_yellow", 34, 106, 60, 60, "#FFD23F", rx=8, sw=6),
                   path("arrow", "M 112 136 L 160 136 M 146 120 L 162 136 L 146 152", "none", stroke="#5BBF4A", sw=9)],
        "toy_shelves": [rect("shelf", 20, 30, 160, 150, "#FFE3B3", rx=10, stroke=WOOD_DARK, sw=7),
                        line("board", 20, 104, 180, 104, stroke=WOOD, sw=10),
                        circle("ball", 60, 78, 22, "#E8484F", sw=5), rect("cube", 110, 58, 42, 42, "#4FA3E0", rx=6, sw=5),
                        path("boat", "M 40 140 L 100 140 L 90 160 L 50 160 Z", "#F5A623", sw=5),
                        circle("bear", 140, 146, 20, WOOD, sw=5)],
        "tax_inspector": [path("paper", "M 80 20 L 170 20 L 170 150 L 80 150 Z", "#FFFFFF", sw=7),
                          path("tick", "M 104 100 L 118 114 L 148 80", "none", stroke="#4CAF50", sw=10),
                          ellipse("coin_3", 62, 164, 40, 16, "#E9B53A", sw=6), ellipse("coin_2", 62, 146, 40, 16,
                                                                                        "#F2C84B", sw=6),
                          ellipse("coin_1", 62, 128, 40, 16, "#FFD95C", sw=6)],
        "cash_desk": [rect("till", 30, 80, 140, 90, "#4FA3E0", rx=14, sw=7), rect("display", 64, 40, 72, 44, "#1E2A33",
                                                                                   rx=8, sw=6),
                      rect("drawer", 24, 164, 152, 24, "#2F78B0", rx=6, sw=6),
                      circle("coin", 160, 50, 24, "#FFD23F", sw=6)],
        "lunch": [ellipse("plate", 100, 150, 80, 22, "#FFFFFF", sw=7),
                  path("cake", "M 50 146 L 50 90 Q 100 66 150 90 L 150 146 Q 100 162 50 146 Z", "#F7B1C1", sw=7),
                  path("cream", "M 50 94 Q 64 110 77 96 Q 90 112 100 96 Q 112 112 124 96 Q 138 112 150 94", "none",
                       stroke="#FFFFFF", sw=10),
                  circle("cherry", 100, 62, 16, "#E8484F", sw=6)],
    }[name]
    return svg(200, 200, group(f"activity_{name}", *c), ppu=PPU)


def selection_cloud():
    """A large cloud holding an activity picture; the picture sits at its centre."""
    import math
    w, h = 460, 380
    cx, cy, rx, ry, n = 230, 190, 180, 140, 12
    d = ""
    for i in range(n):
        a0, a1 = 2 * math.pi * i / n, 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        x0, y0 = cx + rx * math.cos(a0), cy + ry * math.sin(a0)
        x1, y1 = cx + rx * math.cos(a1), cy + ry * math.sin(a1)
        bx, by = cx + (rx + 44) * math.cos(am), cy + (ry + 44) * math.sin(am)
        d += (f"M {x0:.1f} {y0:.1f} " if i == 0 else "") + f"Q {bx:.1f} {by:.1f} {x1:.1f} {y1:.1f} "
    parts = [path("cloud_shadow", d + "Z", "#C7D3E6", sw=0, transform="translate(0 10)"),
             path("cloud", d + "Z", "#FFFFFF", sw=8),
             ellipse("cloud_inner", cx, cy, rx - 20, ry - 20, "#F2F7FF", sw=0)]
    return svg(w, h, group("selection_cloud", *parts), ppu=PPU)


def generate(svg_root, resources):
    wh = svg_root / "Warehouse"
    write(wh, "warehouse", warehouse())
    write(wh, "rack", rack())
    write(wh, "box", box(False))
    write(wh, "box_open", box(True))
    write(wh, "basket_back", basket("back"))
    write(wh, "basket_front", basket("front"))
    write(wh, "wagon", wagon())
    po = svg_root / "Porter"
    write(po, "board", porter_board())
    write(po, "button_help", help_button())
    write(po, "board_2x3", porter_grid_board(2, 3))
    write(po, "goal", porter_goal())
    # The box colours load as a folder by the colour's name.
    boxes = svg_root / "_resources" / "Sprite" / "Porter" / "box"
    for name, (face, edge) in BOX_COLOURS.items():
        write(boxes, name, porter_box(face, edge))
    ts = svg_root / "ToyShelves"
    write(ts, "toy_shelves", toy_shelves())
    write(ts, "goods_panel", goods_panel())
    tx = svg_root / "TaxInspector"
    write(tx, "counting_machine", counting_machine())
    write(tx, "lamp_on", lamp(True))
    write(tx, "lamp_off", lamp(False))
    write(tx, "tax_office", tax_office())
    lu = svg_root / "Lunch"
    write(lu, "lunch_room", lunch_room())
    write(lu, "table", lunch_table())
    write(lu, "cake_panel", cake_panel())
    write(lu, "back_table", back_table())
    for name, (sponge, top) in CAKES.items():
        write(lu, name, cake(sponge, top))
    se = svg_root / "Selection"
    write(se, "selection_cloud", selection_cloud())
    for a in ACTIVITIES:
        write(se, f"activity_{a}", activity_icon(a))
