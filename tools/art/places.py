"""Mock-ups of the day's places for the contact sheet: each background with its
props and characters at the positions docs/art.md gives, so the notes and the
sprites' pivots are checked by eye (and the scenes have a starting layout).

Each entry is a list of scene objects for a 16:9 view (camera size 5.4).
"""
import math

from shop import GOODS  # tools/art/gen is on the path (contact_sheet.py)

CLOCK_ANGLES = [-110, -55, 0, 55, 110]
CLOCK_ICONS = ["start_of_day", "shop", "lunch", "warehouse", "end_of_day"]


def sprite(name, x, y, scale=1.0, order=0, rot=0, color=None, flip=False, layer="Default"):
    c = {"type": "SpriteRenderer", "sprite": name, "sorting_layer_name": layer, "sorting_order": order}
    if color:
        c["color"] = color
    if flip:
        c["flip_x"] = True
    o = {"name": name, "position": [round(x, 3), round(y, 3), 0], "components": [c]}
    if scale != 1:
        o["scale"] = [scale, scale, 1]
    if rot:
        o["rotation"] = [0, 0, rot]
    return o


def char(skin, x, y, anim="Idle", order=0, flip=False, scale=1.0):
    o = {"name": skin, "position": [x, y, 0],
         "components": [{"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": skin,
                         "animation_name": anim, "sorting_layer_name": "Characters", "sorting_order": order}]}
    if flip:
        o["rotation"] = [0, 180, 0]
    if scale != 1:
        o["scale"] = [scale, scale, 1]
    return o


def bg(name):
    return sprite(name, 0, 0, layer="Background")


def main_menu():
    return [bg("Art/MainMenu/town"), sprite("Sprites/Sun", -7.6, 4.1, 1.3, layer="Background", order=1),
            char("Lumox", -2.2, -3.9, "Joy"), char("Raccoon", 1.0, -3.9, "Wave"), char("Puma", 3.8, -3.9),
            sprite("Art/UI/button_play", 0, 1.0, 1.6, layer="UI"),
            sprite("Art/UI/button_language", 8.5, 4.4, 0.8, layer="UI"),
            sprite("Art/UI/button_pause", 6.9, 4.4, 0.8, layer="UI")]


def clock():
    objs = [sprite("Art/Clock/clock_face", 0, 0)]
    for i, (a, icon) in enumerate(zip(CLOCK_ANGLES, CLOCK_ICONS)):
        x, y = 2.7 * math.sin(math.radians(a)), 2.7 * math.cos(math.radians(a))
        if i == 1:
            objs.append(sprite("Art/Clock/slot_glow", x, y, 1.1, order=1))
        objs.append(sprite(f"Art/Clock/icon_{icon}", x, y, order=2))
        if i == 3:
            objs.append(sprite("Art/UI/lock", x + 0.6, y - 0.6, 0.6, order=3))
    objs += [sprite("Art/Clock/clock_hand", 0, 0, order=4, rot=55),
             sprite("Art/UI/digit_1", -0.3, -1.9, 0.8, order=3), sprite("Art/UI/digit_2", 0.3, -1.9, 0.8, order=3)]
    for i in range(3):
        objs.append(sprite("Art/UI/star_full" if i < 2 else "Art/UI/star_empty", -8.2 + i * 1.4, 4.2, 0.9, layer="UI"))
    objs += [sprite("Art/UI/button_rewarded_video", 6.6, -3.8, 1.0, layer="UI"),
             sprite("Art/UI/button_back", -8.6, -4.4, 0.8, layer="UI"),
             sprite("Art/UI/finger", -2.3 + 0.15, 0.9 - 0.1, 1.0, layer="UI", order=5)]
    return objs


def parking():
    return [bg("Art/Parking/car_park"), sprite("Art/Parking/school_building", 5.6, -1.55, 0.85, order=1),
            sprite("Art/Parking/car_red", -7.2, -3.9, order=2), sprite("Art/Parking/car_blue", -3.0, -4.1, order=2),
            sprite("Art/Parking/car_yellow", 1.2, -4.3, order=2),
            char("Raccoon", 3.2, -2.4, "Walk", scale=0.8), char("Puma", 1.8, -2.5, "Walk", scale=0.8)]


def school():
    objs = [bg("Art/School/hall"), char("Orvel", 6.0, -3.6, "Talk")]
    for i, (x, skin, pose) in enumerate([(-6.5, "Lumox", "Sit"), (-3.5, "Raccoon", "Sit"), (-0.5, "Cat", "SitCorn")]):
        if pose == "Sit":
            objs.append(sprite("Art/School/chair", x, -4.6, order=0, layer="Characters"))
            objs.append(char(skin, x, -4.6 + 1.3, pose, order=1))
        else:
            objs.append(char(skin, x, -4.4, pose, order=1))
    objs.append(sprite("Art/UI/thought_cloud", 6.3, -0.6, 0.8, layer="Foreground"))
    objs.append(sprite("Art/Selection/activity_shop", 6.3 + 1.1 * 0.8, -0.6 + 1.8 * 0.8, 0.5, layer="Foreground",
                       order=1))
    return objs


def shop_front():
    return [bg("Art/Shop/shop_front"), char("Tovka", -1.5, -3.7, "Talk"), char("MiniPig", 1.5, -3.7, "Laugh", flip=True),
            char("Orvel", 6.5, -3.7, "Walk", flip=True)]


def shop_counter():
    objs = [bg("Art/Shop/counter_view"), char("Nimsa", -7.0, -2.7), char("Tovka", -3.6, -2.7, "Talk"),
            sprite("Art/Shop/counter", 0, -2.5, layer="Foreground"),
            sprite("Art/Shop/plant", 8.3, -2.5, layer="Foreground", order=1),
            char("Giraffe", 3.6, -2.7, "Idle", flip=True)]
    objs += [sprite("Art/UI/thought_cloud", -2.2, 0.6, 0.8, layer="Foreground", order=2),
             sprite("Art/Goods/banana", -2.2 + 0.9, 0.6 + 1.45, 0.6, layer="Foreground", order=3),
             sprite("Art/Shop/coin_tray", 0, -4.2, layer="Foreground", order=2)]
    for i, v in enumerate((1, 2, 5, 10)):
        objs.append(sprite(f"Art/Shop/coin_{v}", -2.0 + i * 1.33, -4.15, layer="Foreground", order=3))
    objs.append(sprite("Art/Shop/coin_placeholder", 1.0, -1.8, layer="Foreground", order=3))
    objs.append(sprite("Art/UI/finger", -0.6, -4.3, layer="UI"))
    return objs


def shop_shelves():
    objs = [bg("Art/Shop/shelf_view")]
    rows = [GOODS[0:7], GOODS[7:13], GOODS[13:19]]
    for r, (top, row) in enumerate(zip((3.0, 0.6, -1.8), rows)):
        for i, g in enumerate(row):
            objs.append(sprite(f"Art/Goods/{g}", -8.0 + i * 2.65 + (r % 2) * 1.3, top + 0.78, order=1))
    return objs


def cash_desk():
    objs = [sprite("Art/Shop/counter_view", 0, 0, layer="Background"),
            sprite("Art/Shop/cash_drawer", 0, -1.4, order=0), sprite("Art/Shop/cash_desk", 0, -1.4, order=1),
            sprite("Art/Shop/display_digit_0", -0.3, -1.4 + 3.15, order=2),
            sprite("Art/Shop/display_digit_7", 0.3, -1.4 + 3.15, order=2),
            sprite("Art/Shop/coin_tray", 0, -4.4, order=2)]
    for i, v in enumerate((1, 2, 5, 10)):
        objs.append(sprite(f"Art/Shop/coin_{v}", -2.0 + i * 1.33, -4.35, order=3))
    objs.append(char("Tovka", -6.5, -4.8, "Talk"))
    return objs


def warehouse():
    objs = [bg("Art/Warehouse/warehouse")]
    for rx in (-1.5, 5.0):
        objs.append(sprite("Art/Warehouse/rack", rx, -3.1, order=0))
        for k, top in enumerate((0.6, 2.4, 4.2)):
            for j in (-1.8, 0, 1.8):
                if (k + int(j)) % 2 == 0:
                    objs.append(sprite("Art/Warehouse/box", rx + j, -3.1 + top, 0.8, order=1))
                else:
                    objs.append(sprite(f"Art/Goods/{GOODS[(k * 3 + int(j + 2) + int(rx)) % 19]}", rx + j,
                                       -3.1 + top + 0.6, 0.7, order=1))
    objs += [sprite("Art/Warehouse/basket_back", -5.6, -4.2, 0.8, layer="Characters", order=2),
             sprite("Art/Goods/apple", -5.9, -3.9, 0.6, layer="Characters", order=3),
             sprite("Art/Goods/ball", -5.3, -3.8, 0.6, layer="Characters", order=3),
             sprite("Art/Warehouse/basket_front", -5.6, -4.2, 0.8, layer="Characters", order=4),
             char("MiniPig", -7.6, -4.4), char("Raccoon", 1.8, -4.6, "Walk"), char("Giraffe", 8.0, -4.6, "Talk"),
             sprite("Art/Warehouse/wagon", 4.4, -4.9, 0.9, layer="Characters", order=5),
             sprite("Art/Warehouse/box_open", 4.2, -3.8, 0.7, layer="Characters", order=4)]
    return objs


def porter():
    objs = [bg("Art/Warehouse/warehouse"), sprite("Art/Porter/board", 0.4, 0.2, 2.0, order=1)]
    colours = ["red", "blue", None, "green", "yellow", "white", "black", "blue", "red"]
    for i, c in enumerate(colours):
        if not c:
            continue
        r, col = divmod(i, 3)
        objs.append(sprite(f"Sprite/Porter/box/{c}", 0.4 - 0.4 + (col - 1) * 2.2, 0.2 - (r - 1) * 2.2, 2.0, order=2))
    objs += [sprite("Art/Porter/button_help", 7.6, -3.6, 1.0, layer="UI"), char("Raccoon", -7.0, -4.6, "Thought")]
    return objs


def toy_shelves():
    objs = [bg("Art/ToyShelves/toy_shelves")]
    for r, top in enumerate((2.9, 0.5, -1.9)):
        for i in range(5):
            g = GOODS[(r * 5 + i + 2) % 19]
            faded = (r + i) % 3 == 0
            objs.append(sprite(f"Art/Goods/{g}", -7.0 + i * 3.5, top + 0.75, 1.0, order=1,
                               color=[1, 1, 1, 0.3] if faded else None))
    objs.append(sprite("Art/ToyShelves/goods_panel", 0, -4.3, layer="Foreground"))
    for i, g in enumerate(("horse", "plane", "drum", "ship")):
        objs.append(sprite(f"Art/Goods/{g}", -5.0 + i * 3.33, -4.3 + 0.15, 1.0, layer="Foreground", order=1))
    return objs


def tax():
    objs = [bg("Art/TaxInspector/tax_office"), sprite("Art/TaxInspector/counting_machine", 1.5, -4.0, order=1),
            sprite("Art/Shop/display_digit_1", 1.2, -4.0 + 2.75, order=2),
            sprite("Art/Shop/display_digit_5", 1.8, -4.0 + 2.75, order=2),
            sprite("Art/TaxInspector/lamp_on", 3.1, -4.0 + 3.2, 0.9, order=2),
            char("Inspector", -3.5, -4.4, "Talk"), char("Lumox", 6.5, -4.4),
            sprite("Art/Shop/coin_tray", -6.0, -4.5, 0.8, layer="Foreground")]
    for i, v in enumerate((1, 2, 5, 10)):
        objs.append(sprite(f"Art/Shop/coin_{v}", -7.6 + i * 1.07, -4.45, 0.8, layer="Foreground", order=1))
    return objs


def lunch():
    objs = [bg("Art/Lunch/lunch_room")]
    for i, skin in enumerate(("Lumox", "Raccoon", "Puma", "Cat", "Dog")):
        x = -7.2 + i * 3.6
        objs.append(char(skin, x, -3.0, "Eat" if i == 1 else "Idle", order=0, scale=0.9))
        objs.append(sprite("Art/Lunch/table", x, -3.9, layer="Characters", order=5))
    objs += [sprite("Art/Lunch/cake_chocolate", -3.6, -3.9 + 1.55, 0.8, layer="Characters", order=6),
             sprite("Art/UI/thought_cloud", 0.4, 0.4, 0.8, layer="Foreground"),
             sprite("Art/Lunch/cake_lemon", 0.4 + 0.9, 0.4 + 1.45, 0.7, layer="Foreground", order=1),
             sprite("Art/Lunch/cake_panel", 0, -4.6, layer="Foreground")]
    for i, c in enumerate(("cake_strawberry", "cake_lemon", "cake_blueberry", "cake_mint", "cake_chocolate")):
        objs.append(sprite(f"Art/Lunch/{c}", -4.4 + i * 2.2, -5.2, 0.9, layer="Foreground", order=1))
    return objs


def selection():
    objs = [bg("Art/School/hall"), char("Orvel", -7.2, -4.4, "Talk")]
    for i, a in enumerate(("shop", "warehouse", "toy_shelves", "tax_inspector")):
        x = -3.6 + i * 3.9
        grey = [0.6, 0.6, 0.6, 1] if i > 1 else None
        objs.append(sprite("Art/Selection/selection_cloud", x, 1.0, 0.85, order=1, color=grey))
        objs.append(sprite(f"Art/Selection/activity_{a}", x, 1.0, 0.9, order=2, color=grey))
    objs.append(sprite("Art/UI/finger", -3.2, 0.6, layer="UI"))
    return objs


PLACES = {"MainMenu": main_menu, "Clock": clock, "Parking": parking, "School": school, "ShopFront": shop_front,
          "Shop": shop_counter,
          "Shelves": shop_shelves, "Kassa": cash_desk, "Warehouse": warehouse, "Porter": porter,
          "ToyShelves": toy_shelves, "TaxInspector": tax, "Lunch": lunch, "Selection": selection}


def scene(objects, background="#9FD8F5"):
    objs = [{"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": background}]}]
    for i, o in enumerate(objects):
        objs.append({"id": 10 + i, **o})
    return {"objects": objs}
