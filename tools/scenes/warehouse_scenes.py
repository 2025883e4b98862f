#!/usr/bin/env python3
"""Writes the warehouse scene and its actors' animator controllers.

    tools/scenes/warehouse_scenes.py

Four locations, one active at a time: the shop's back room (1), the
warehouse door where the order is read (2), the shelves (3) and the shop
again, where the basket is handed over (4). Every actor has a kinematic body
and a trigger: "touching" is a trigger enter. The floor in the warehouse
picture is at y -3.1; feet stand at -4.6.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from shop_scenes import A4_3, CONTENT, GOODS, RIG, aspect_position, common, controller, sprite, write  # noqa: E402

FEET = -4.6
START_POS = (-8.4, 3.9)  # the top-left shelf slot; rows 0, 1.3 and 2.8 below, slots 2 apart
BASKET_SLOTS = [-0.9, -0.3, 0.3, 0.9]


def controllers():
    specs = {
        "WarehouseKeeper": ([("Walk", "Walk", "Walk", "Walk", 0.6, True),
                             ("TalkBack", "TalkBack", "Wave", "Wave", 1.0, True),
                             ("TakePaper", "TakePaper", "Take", "Take", 1.0, False),
                             ("GivePaper", "GivePaper", "Show", "Show", 1.0, True)], ["Talk", "TalkBack"], []),
        "WarehousePig": ([("Push", "Push", "Carry", "Carry", 0.6, True),
                          ("ShowList", "ShowList", "Show", "Show", 1.0, True)], ["Talk"], ["Stop"]),
        "WarehouseGiraffe": ([("Play", "Paper", "Thought", "Thought", 2.0, True)], ["Talk"], []),
        "WarehouseRaccoon": ([("Walk", "Walk", "Walk", "Walk", 0.6, True)], ["Talk"], []),
    }
    for name, (base, talk, extra) in specs.items():
        controller(name, base, talk)
        # Bools that both pick a pose and open the talk layer stand once; extra ones pick no pose.
        path = CONTENT / "Resources/Animations" / f"{name}.controller.json"
        doc = json.loads(path.read_text())
        params = doc["parameters"] + [{"name": e, "type": "bool", "default": False} for e in extra]
        doc["parameters"] = [p for i, p in enumerate(params) if p["name"] not in [q["name"] for q in params[:i]]]
        path.write_text(json.dumps(doc, indent=1) + "\n")


# The camera and the back room's layout per screen shape. The seven shelf
# columns and the wagon with the giraffe need 17 units: the camera looks a
# little left of the middle on 16:9 screens (16:10 is 17.3 units wide) and
# more at 4:3 (14.4), where the shelf, the wagon's stop, the giraffe and the
# shopkeeper of location 4 move in; 18:9 and wider keep the middle.
A16_9 = [16, 9]
CAMERA_X = [(A16_9, -0.6), (A4_3, -1.1)]
NARROW_DX = 0.8  # how far the shelf moves right at 4:3
NARROW_STOP = 2.9  # the wagon's stop at 4:3 (4.6 elsewhere)


def placed(o, narrow_x):
    """Gives object o an x position for 4:3, its own for the other shapes; first among its
    components, so the others find it moved when they wake."""
    x, y, z = o["position"]
    o["components"].insert(0, aspect_position([x, y, z], [(A4_3, [narrow_x, y, z])]))
    return o


def body(size, offset):
    return [{"type": "BoxCollider2D", "size": size, "offset": offset, "is_trigger": True},
            {"type": "Rigidbody2D", "body_type": "Kinematic"}]


def actor(oid, name, parent, skin, ctrl, kind, x, facing_left, tag=None, scale=1.0, extra=None, order=20):
    comp = {"type": kind, "locChecker": {"ref": 100, "component": "C_CheckLokations"},
            "anim": {"ref": oid, "component": "Animator"}}
    comp.update(extra or {})
    o = {"id": oid, "name": name, "parent": parent, "position": [x, FEET, 0],
         "rotation": [0, 180 if facing_left else 0, 0], "scale": [scale, scale, 1],
         "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                         "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": order},
                        {"type": "Animator", "controller": "Animations/" + ctrl},
                        {"type": "Dummy"}] + body([1.2, 2.4], [0, 1.2]) + [comp]}
    if tag:
        o["tag"] = tag
    return o


def wagon(oid, parent, x, facing_left, slots_from, extra=None, full=False):
    """The wagon and the basket on it; slots_from: ids of the four basket slots, shown when full."""
    comp = {"type": "C_Wagon", "locChecker": {"ref": 100, "component": "C_CheckLokations"}}
    comp.update(extra or {})
    objs = [{"id": oid, "name": "Wagon", "parent": parent, "position": [x, FEET, 0],
             "rotation": [0, 180 if facing_left else 0, 0], "scale": [0.8, 0.8, 1],
             "components": [sprite("Art/Warehouse/wagon", "Characters", 40, flip_x=True)] +
             body([5.0, 2.0], [0, 1.0]) + [comp]},
            {"id": oid + 1, "name": "Basket Back", "parent": oid, "position": [0, 1.9, 0],
             "components": [sprite("Art/Warehouse/basket_back", "Characters", 41)]},
            {"id": oid + 2, "name": "Basket Front", "parent": oid, "position": [0, 1.9, 0],
             "components": [sprite("Art/Warehouse/basket_front", "Characters", 46)]}]
    if slots_from is not None:
        for i, sx in enumerate(BASKET_SLOTS):
            objs.append({"id": slots_from + i, "name": f"Basket Slot {i + 1}", "parent": oid,
                         "position": [sx, 3.45, 0], "scale": [0.75, 0.75, 1],
                         "components": [sprite("Art/Goods/apple", "Characters", 43 + (i % 2), enabled=full)]})
    return objs


def warehouse():
    objs = []
    common(objs)
    objs = [o for o in objs if o["id"] not in (4, 5)]  # no menu button or shop hand here
    objs[1]["components"][0]["color"] = [0, 0, 0, 0]  # the transition fade opens the scene
    objs[0]["components"][0]["background_color"] = "#DCD3C4"
    objs[0]["components"].append(aspect_position([0, 0, -10], [(a, [x, 0, -10]) for a, x in CAMERA_X]))
    voice = next(o for o in objs if o["id"] == 6)
    voice["components"][1]["ml_Murvi"] = []

    # Location 1: the shop's back room.
    objs += [
        {"id": 10, "name": "Location 1", "components": []},
        {"id": 11, "name": "Shop Wall", "parent": 10, "components": [sprite("Art/Shop/counter_view", "Background")]},
        actor(12, "Tovka", 10, "Tovka", "WarehouseKeeper", "C_TovkaWarehouseListener", -2.0, True, tag="tovka",
              scale=1.2),
        {"id": 13, "name": "Paper In Paw", "parent": 12, "position": [0.7, 1.0, -0.1], "scale": [0.5, 0.5, 1],
         "components": [sprite("Art/Warehouse/order_list", "Characters", 30)]},
    ]

    # Location 2: the warehouse door; the order on the board, the pig and its wagon.
    objs += [
        {"id": 20, "name": "Location 2", "active": False, "components": []},
        {"id": 21, "name": "Warehouse", "parent": 20, "components": [sprite("Art/Warehouse/warehouse", "Background")]},
        {"id": 22, "name": "Order Board", "parent": 20, "position": [1.2, 2.6, 0], "scale": [0.62, 0.9, 1],
         "components": [sprite("Art/ToyShelves/goods_panel", "Default", 0)]},
        actor(23, "Tovka", 20, "Tovka", "WarehouseKeeper", "C_TovkaWarehouseListener", 11.0, False, tag="tovka",
              scale=1.2, extra={"listBig": {"ref": 24}}),
        {"id": 24, "name": "Big List", "parent": 23, "active": False, "position": [0.1, 3.5, -0.1], "scale": [0.8, 0.8, 1],
         "components": [sprite("Art/Warehouse/order_list", "Characters", 60)]},
        actor(25, "Mini Pig", 20, "MiniPig", "WarehousePig", "C_MiniPigWarehouseListener", -2.6, False,
              tag="miniPig"),
    ]
    objs += wagon(26, 20, -6.8, True, None)
    placed(objs[-3], -6.2)
    for i, x in enumerate([-3.1, -1.03, 1.03, 3.1]):
        objs.append({"id": 30 + i, "name": f"Order Place {i + 1}", "parent": 20, "position": [1.2 + x, 2.7, 0],
                     "components": []})
    objs.append({"id": 39, "name": "Ordered Goods", "parent": 20, "components": []})
    for g, name in enumerate(GOODS):
        objs.append({"id": 40 + g, "name": name, "parent": 39, "active": False, "scale": [0.85, 0.85, 1],
                     "components": [sprite("Art/Goods/" + name, "Default", 5)]})

    # Location 3: the shelves, the giraffe, the raccoon; the wagon comes in from the left.
    stop_x = 4.6  # where the wagon stops against the giraffe
    objs += [
        {"id": 60, "name": "Location 3", "active": False, "components": []},
        {"id": 61, "name": "Warehouse", "parent": 60, "components": [sprite("Art/Warehouse/warehouse", "Background")]},
        placed({"id": 62, "name": "Shelves", "parent": 60, "position": [START_POS[0] + 6, START_POS[1] - 7.1, 0],
                "components": [sprite("Art/Warehouse/shelves", "Background", 1)]}, START_POS[0] + 6 + NARROW_DX),
        placed({"id": 63, "name": "Shelf Start", "parent": 60, "position": [START_POS[0], START_POS[1], 0],
                "components": []}, START_POS[0] + NARROW_DX),
        {"id": 64, "name": "Goods Item", "parent": 60, "position": [0, 20, 0], "scale": [0.8, 0.8, 1],
         "components": [sprite("Art/Goods/apple", "Default", -30), {"type": "BoxCollider", "size": [1.5, 1.5, 1]},
                        {"type": "C_Item"}]},
        actor(65, "Mini Pig", 60, "MiniPig", "WarehousePig", "C_MiniPigWarehouseListener", -12.0, False,
              tag="miniPig", extra={"panelCloud": {"ref": 66}, "porterStandPoint": {"ref": 90}}),
        {"id": 66, "name": "Wanted Goods Cloud", "parent": 65, "active": False, "position": [0.3, 2.3, 0],
         "scale": [0.85, 0.85, 1], "components": [sprite("Art/UI/thought_cloud", "Foreground", 0)]},
        {"id": 67, "name": "Wanted Goods", "parent": 66, "position": [1.1, 1.8, 0],
         "components": [sprite("Art/Goods/apple", "Foreground", 1)]},
        placed(actor(68, "Giraffe", 60, "Giraffe", "WarehouseGiraffe", "C_GirafeWarehouseListener", 7.2, True,
                     tag="girafe", extra={"boxCollider": {"ref": 68, "component": "BoxCollider2D"}}),
               NARROW_STOP + 7.2 - stop_x),
        actor(69, "Raccoon", 60, "Raccoon", "WarehouseRaccoon", "C_RaconWarehouseListener", 12.5, True,
              extra={"murviKeys": ["mvw-1", "mvw-2"]}),
    ]
    objs += wagon(70, 60, -8.6, False, 74, extra={"porterStandPoint": {"ref": 91}})
    objs += [
        {"id": 80, "name": "Basket Centre", "parent": 70, "position": [0, 3.0, 0], "components": []},
        {"id": 81, "name": "Drop Marker", "parent": 70, "position": [0, 3.0, -0.2], "scale": [1.4, 1.4, 1],
         "components": [sprite("Art/UI/tap_ring", "Foreground", 20, enabled=False)]},
        placed({"id": 90, "name": "Pig Stand", "parent": 60, "position": [stop_x - 2.9, FEET, 0], "components": []},
               NARROW_STOP - 2.9),
        placed({"id": 91, "name": "Wagon Stand", "parent": 60, "position": [stop_x - 0.2, FEET, 0], "components": []},
               NARROW_STOP - 0.2),
    ]

    # Location 4: back in the shop; the basket goes to the shopkeeper.
    objs += [
        {"id": 110, "name": "Location 4", "active": False, "components": []},
        {"id": 111, "name": "Shop Wall", "parent": 110, "components": [sprite("Art/Shop/counter_view", "Background")]},
        placed(actor(112, "Tovka", 110, "Tovka", "WarehouseKeeper", "C_TovkaWarehouseListener", 6.0, True,
                     tag="tovka", scale=1.2), 5.0),
        actor(113, "Mini Pig", 110, "MiniPig", "WarehousePig", "C_MiniPigWarehouseListener", -14.8, False,
              tag="miniPig"),
    ]
    objs += wagon(114, 110, -10.8, False, 118, full=True)

    actions = [("C_WarehouseController", 100, "CheckPorterScene"),
               ("C_WarehouseController", 100, "CheckActivationRacon"),
               ("C_MiniPigWarehouseListener", 65, "CheckPorterScene"),
               ("C_MiniPigWarehouseListener", 65, "CheckActivationRacon"),
               ("C_Wagon", 70, "CheckPorterScene"),
               ("C_GirafeWarehouseListener", 68, "CheckActivationRacon"),
               ("C_GirafeWarehouseListener", 68, "CheckPorterScene")]
    objs.append({"id": 100, "name": "Scripts", "components": [
        {"type": "C_CheckLokations", "locations": [{"ref": 10}, {"ref": 20}, {"ref": 60}, {"ref": 110}]},
        {"type": "C_WarehouseController", "nextLevel": "Lunch", "Tovka": {"ref": 12, "component": "C_TovkaWarehouseListener"},
         "needGoodSpriteOnPanel": {"ref": 67, "component": "SpriteRenderer"}, "Panel": {"ref": 66},
         "loc1": {"ref": 10}, "loc2": {"ref": 20}, "loc3": {"ref": 60}, "loc4": {"ref": 110},
         "goods": [{"ref": 40 + g} for g in range(len(GOODS))],
         "positionsGoods": [{"ref": 30 + i, "component": "Transform"} for i in range(4)],
         "mc_Zatemnenie": {"ref": 2, "component": "C_Zatemnenie"},
         "Puma": {"ref": 65, "component": "C_MiniPigWarehouseListener"}, "goodExample": {"ref": 64},
         "startPos": {"ref": 63, "component": "Transform"},
         "pointsInBacketLoc3": [{"ref": 74 + i} for i in range(4)], "pointCenterBacket": {"ref": 80},
         "pointCenterBacketSprite": {"ref": 81, "component": "SpriteRenderer"},
         "m_sprites": ["Art/Goods/" + g for g in GOODS],
         "pointsInBacketLoc4": [{"ref": 118 + i} for i in range(4)]},
        {"type": "StartActions", "methods": [{"target": {"ref": t}, "component": c, "method": m}
                                             for c, t, m in actions]}]})
    write("Scenes/Warehouse.scene.json", {"objects": objs})


if __name__ == "__main__":
    controllers()
    warehouse()
