#!/usr/bin/env python3
"""Writes the toy shelves, before-lunch and lunch scenes and the lunch
characters' animator controllers. Positions follow docs/art.md's notes.

    tools/scenes/toys_scenes.py
"""
import json

from shop_scenes import A4_3, BANNER_BLOCKER, CONTENT, GOODS, RIG, aspect_position, sprite, write

CAKES = [  # (picture, animation index: 1 eats with "Eat2" from the biscuit slot, bites)
    ("strawberry", 0, 2), ("chocolate", 0, 2), ("lemon", 1, 2), ("mint", 1, 2), ("blueberry", 0, 2)]
# The rig's held food (slots food_cake and food_biscuit): the cakes in name order.
HELD = sorted(name for name, _, _ in CAKES)
# Lunch characters in C_Enums::Pers order: Puma, Cat, Dog, Raccoon, Lumox.
EATERS = ["Puma", "Cat", "Dog", "Raccoon", "Lumox"]
CHAR_SCALE = 0.8
# The children who eat on their own behind the long back table: (skin, x, facing left, animator speed).
# They sit in the gaps between the lunch characters and at the sides, smaller and drawn behind them.
BACK_KIDS = [("Bear", -8.7, False, 0.9), ("Bunny", -7.5, True, 1.1), ("Mouse", -2.7, False, 1.0),
             ("Fox", 2.1, True, 0.85), ("Lamb", 7.6, True, 1.15)]
BACK_SCALE = 0.55
# Where the children whose seats a 4:3 screen's sides would cut sit there: behind Puma's table and
# the dog's. The bear's seat is wholly off it.
BACK_SEATS_4_3 = {"Bunny": -4.35, "Lamb": 5.6}
BACK_MEAL = 30.0  # seconds of bites before the cake is eaten up (at animator speed 1): most of the serving


def camera(objs, colour):
    objs.append({"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": colour}]})


def voice(objs, sounds=None):
    c = {"type": "C_Audio"}
    if sounds:
        c["ml_Sounds"] = sounds
    objs.append({"id": 6, "name": "Voice", "components": [{"type": "AudioSource", "play_on_awake": False}, c]})


def rig(skin, order, controller_name, idle="Idle"):
    return [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin, "animation_name": idle,
             "sorting_layer_name": "Characters", "sorting_order": order},
            {"type": "Animator", "controller": "Animations/" + controller_name}]


def item(oid, name, parent, x, y, picture, extra=()):
    """A panel picture: drawn over the scene, picked by a 2D collider."""
    return {"id": oid, "name": name, "parent": parent, "position": [x, y, 0],
            "components": [sprite(picture, "UI", 20),
                           {"type": "BoxCollider2D", "size": [1.6, 1.6]},
                           {"type": "Rigidbody2D", "body_type": "Kinematic"},
                           {"type": "C_ItemSet"}] + list(extra)}


def controller(name, params, clips, base, talk=None, default="Idle"):
    """clips: [(clip, skeleton animation, length, loop, events)], an event a time ("Chew") or (time, function);
    base: [(bool, state, clip, from)]."""
    doc = {"parameters": [{"name": p, "type": "bool", "default": False} for p in params], "clips": []}
    doc["clips"].append({"name": "Idle", "length": 2.4, "loop": True, "skeleton": "Idle"})
    for clip, skel, length, loop, events in clips:
        c = {"name": clip, "length": length, "loop": loop, "skeleton": skel}
        if events:
            c["events"] = [{"time": e[0], "function": e[1]} if isinstance(e, tuple) else {"time": e, "function": "Chew"}
                           for e in events]
        doc["clips"].append(c)
    states = [{"name": "Idle", "clip": "Idle"}]
    trans = []
    for b, state, clip, src in base:
        for n, c in ((src, src), (state, clip)):
            if n not in [s["name"] for s in states]:
                states.append({"name": n, "clip": c})
        trans.append({"from": src, "to": state, "duration": 0.15, "has_exit_time": False,
                      "conditions": [{"parameter": b, "mode": "if"}]})
        trans.append({"from": state, "to": src, "duration": 0.15, "has_exit_time": False,
                      "conditions": [{"parameter": b, "mode": "if_not"}]})
    layers = [{"name": "Base Layer", "weight": 1, "default": default, "states": states, "transitions": trans}]
    if talk:
        doc["clips"].append({"name": "Talk", "length": 0.6, "loop": True, "skeleton": "Talk"})
        layers.append({"name": "Talk", "weight": 1, "default": "Quiet",
                       "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "Talk"}],
                       "transitions": [{"from": "Quiet", "to": "Talk", "duration": 0.05, "has_exit_time": False,
                                        "conditions": [{"parameter": talk, "mode": "if"}]},
                                       {"from": "Talk", "to": "Quiet", "duration": 0.1, "has_exit_time": False,
                                        "conditions": [{"parameter": talk, "mode": "if_not"}]}]})
    doc["layers"] = layers
    path = CONTENT / "Resources/Animations" / f"{name}.controller.json"
    path.write_text(json.dumps(doc, indent=1) + "\n")


def controllers():
    # One bite is one pass of an eating clip; its own events mark the bite's moments,
    # the lunch characters add theirs (food in the paws, paws empty) at run time.
    controller("LunchEater", ["Run", "Sit", "Eat", "Eat2"],
               [("Run", "Run", 0.4, True, None), ("Sit", "Sit", 1.0, True, None),
                ("eat_cake2", "Eat", 5.0, True, [0.4, 1.2, 2.0, 2.8, 3.6, 4.4]),
                ("eat_cake_3", "Eat", 3.72, True, [0.3, 1.2, 2.1, 3.0])],
               [("Run", "Run", "Run", "Idle"), ("Sit", "Sit", "Sit", "Idle"),
                ("Eat", "Eat", "eat_cake2", "Sit"), ("Eat2", "Eat2", "eat_cake_3", "Sit")])
    controller("StoryTalker", ["Go", "Talk"], [("Walk", "Walk", 0.6, True, None)], [("Go", "Walk", "Walk", "Idle")],
               talk="Talk")
    controller("LunchKid", ["Joy"], [("Joy", "Joy", 0.6, True, None)], [("Joy", "Joy", "Joy", "Idle")])
    # The children at the back: seated, they eat one long meal of bites; at its end the
    # clip calls HideCake (C_SetEatBoolParametr), which puts the cake away and clears "Eat".
    controller("LunchBackKid", ["Eat"],
               [("Sit", "Sit", 1.0, True, None), ("eat_alone", "Eat", BACK_MEAL, True, [(BACK_MEAL, "HideCake")])],
               [("Eat", "Eat", "eat_alone", "Sit")], default="Sit")


def set_toys():
    objs = []
    camera(objs, "#D6ECFF")
    # A 4:3 screen is too narrow for the five columns and Nimsa: it looks at
    # the columns' middle and Nimsa comes closer.
    objs[-1]["components"].append(aspect_position([0, 0, -10], [(A4_3, [-0.9, 0, -10])]))
    voice(objs)
    objs.append({"id": 10, "name": "Shelves", "components": [sprite("Art/ToyShelves/toy_shelves", "Background")]})
    # Goods originals, kept inactive; the shelf copies them.
    objs.append({"id": 900, "name": "Goods Originals", "active": False, "components": []})
    for g, name in enumerate(GOODS):
        objs.append({"id": 901 + g, "name": name, "parent": 900,
                     "components": [sprite("Art/Goods/" + name, "Default", 5),
                                    {"type": "BoxCollider", "size": [1.5, 1.5, 1]}]})
    objs.append({"id": 20, "name": "Shelf Goods", "components": []})
    places = []
    for row, top in enumerate([2.9, 0.5, -1.9]):
        for col in range(5):
            i = row * 5 + col
            objs.append({"id": 200 + i, "name": f"Place {i + 1}", "position": [-7.4 + col * 2.8, top + 0.8, 0],
                         "components": []})
            places.append({"ref": 200 + i})
    objs.append({"id": 30, "name": "Nimsa", "position": [7.7, -5.3, 0], "rotation": [0, 180, 0], "scale": [1.2, 1.2, 1],
                 "components": rig("Nimsa", 10, "StoryTalker")
                 + [aspect_position([7.7, -5.3, 0], [(A4_3, [5.2, -5.3, 0])])]})
    # The panel waits below the screen and rises to its place.
    objs.append({"id": 40, "name": "Panel Place", "position": [-1.0, -4.1, 0], "components": []})
    objs.append({"id": 41, "name": "Goods Panel", "parent": 40, "position": [0, -3.0, -1], "scale": [0.85, 0.85, 1],
                 "components": [sprite("Art/ToyShelves/goods_panel", "UI", 10)]})
    for k in range(4):
        objs.append(item(50 + k, f"Panel Goods {k + 1}", 41, round(-5.0 + 3.32 * k, 2), 0.12, "Art/Goods/apple"))
    objs.append({"id": 100, "name": "Scripts", "components": [
        {"type": "C_GoodsSet", "ml_GoodsPref": [{"ref": 901 + g} for g in range(len(GOODS))],
         "ml_GoodsPos": places, "ms_goodsparent": {"ref": 20}, "toysPanel": {"ref": 41}},
        {"type": "C_SetToys", "nextLevel": "Lunch", "panel": {"ref": 41}, "panelShown": [0, 0, -1],
         "c_goodsController": {"ref": 100, "component": "C_GoodsSet"}, "ms_Nimsa": {"ref": 30, "component": "Animator"}}]})
    objs.append(BANNER_BLOCKER)
    write("Scenes/SetToysOnShelves.scene.json", {"objects": objs})


def lunch_layout():
    """Seats: (seat x, floor y); the back row of three, the front row of two."""
    return [(-6.0, -2.3), (-1.2, -2.3), (3.6, -2.3), (-3.6, -5.0), (1.2, -5.0)]


def lunch():
    objs = []
    camera(objs, "#FFF4D6")
    voice(objs)
    objs.append({"id": 10, "name": "Room", "components": [sprite("Art/Lunch/lunch_room", "Background")]})
    seats = lunch_layout()
    pers = []
    for k, (skin, (cx, fy)) in enumerate(zip(EATERS, seats)):
        base = 300 + k * 10
        row_order = 0 if fy > -3 else 40  # the front row covers the back one
        root_y = fy + 1.3 * CHAR_SCALE
        objs += [
            {"id": base, "name": f"{skin} Chair", "position": [cx, fy, 0], "scale": [CHAR_SCALE, CHAR_SCALE, 1],
             "components": [sprite("Art/School/chair", "Characters", row_order)]},
            {"id": base + 1, "name": f"{skin} Table", "position": [cx + 1.9, fy, 0], "scale": [0.6, 0.6, 1],
             "components": [sprite("Art/Lunch/table", "Characters", row_order + 20)]},
            # Where the character's run ends (table x - 2, table y - 0.8) is its seat.
            {"id": base + 2, "name": f"{skin} Table Spot", "position": [cx + 2, root_y + 0.8, 0], "components": []},
            {"id": base + 3, "name": f"{skin} Plate", "position": [cx + 1.9, fy + 0.96, 0], "scale": [0.75, 0.75, 1],
             "components": [sprite("Art/Lunch/cake_lemon", "Characters", row_order + 22, color=[1, 1, 1, 0]),
                            {"type": "BoxCollider", "size": [2.4, 2.4, 1], "center": [0, 0.8, 0]},
                            {"type": "C_DropObjType", "persType": skin}]},
            {"id": base + 4, "name": skin, "position": [-12 - 2 * k, root_y, 0],
             "scale": [CHAR_SCALE, CHAR_SCALE, 1],
             "components": rig(skin, row_order + 10, "LunchEater") + [{
                 "type": "C_PersLunchController", "skeletonAnimator": {"ref": base + 4, "component": "SkeletonAnimation"},
                 "cakeSlots": ["food_cake"], "bisquitsSlots": ["food_biscuit"], "persType": skin,
                 "table": {"ref": base + 2}, "panel": {"ref": base + 5, "component": "ThoughtCloud"},
                 "spriteInPanel": {"ref": base + 6, "component": "SpriteRenderer"},
                 "spriteInTable": {"ref": base + 3, "component": "SpriteRenderer"},
                 "anim": {"ref": base + 4, "component": "Animator"}}]},
            {"id": base + 5, "name": f"{skin} Cloud", "active": False, "position": [cx + 0.2, root_y + 2.4, -0.5],
             "scale": [0.8, 0.8, 1],
             "components": [sprite("Art/UI/thought_cloud", "Foreground", row_order),
                            {"type": "ThoughtCloud", "thoughtRenderer": {"ref": base + 6, "component": "SpriteRenderer"},
                             "toHide": [{"ref": base + 5, "component": "SpriteRenderer"},
                                        {"ref": base + 6, "component": "SpriteRenderer"}]}]},
            {"id": base + 6, "name": f"{skin} Wanted Cake", "parent": base + 5, "position": [1.1, 1.1, 0],
             "scale": [0.9, 0.9, 1], "components": [sprite("Art/Lunch/cake_lemon", "Foreground", row_order + 1)]},
        ]
        pers.append({"ref": base + 4, "component": "C_PersLunchController"})
    back_kids(objs)
    objs.append({"id": 400, "name": "Cakes", "components": []})
    cakes = []
    for k, (name, anim, bites) in enumerate(CAKES):
        objs.append({"id": 401 + k, "name": f"Cake {name}", "parent": 400,
                     "components": [sprite("Art/Lunch/cake_" + name, "Default", 0, enabled=False),
                                    {"type": "C_Cake", "sprite": {"ref": 401 + k, "component": "SpriteRenderer"},
                                     "indexAnimation": anim, "indexInSlot": HELD.index(name), "countEatIterations": bites}]})
        cakes.append({"ref": 401 + k, "component": "C_Cake"})
    # The panel waits above the screen and drops to its place.
    objs.append({"id": 40, "name": "Panel Place", "position": [0, 4.25, 0], "components": []})
    objs.append({"id": 41, "name": "Cake Panel", "parent": 40, "position": [0, 2.5, -1], "scale": [0.9, 0.9, 1],
                 "components": [sprite("Art/Lunch/cake_panel", "UI", 10)]})
    items = []
    for k in range(5):
        objs.append(item(50 + k, f"Panel Cake {k + 1}", 41, -4.4 + 2.2 * k, -0.75, "Art/Lunch/cake_lemon",
                         [{"type": "C_ItemIndex"}]))
        items.append({"ref": 50 + k, "component": "C_ItemSet"})
    objs.append({"id": 100, "name": "Scripts", "components": [
        {"type": "C_SetCakes"},
        {"type": "LunchSceneController", "nextLevel": "Game2", "panel": {"ref": 41}, "panelShown": [0, 0, -1],
         "panelHidden": [0, 2.5, -1], "pers": pers, "elementsInPanel": items, "cakes": cakes}]})
    objs.append(BANNER_BLOCKER)
    write("Scenes/Lunch.scene.json", {"objects": objs})


def back_kids(objs, moved=None):
    """Five children at the long back table who eat on their own, each with a small cake in the paw;
    no colliders and no clouds: nothing for the child to do with them. moved: {skin: x} for a scene
    whose own characters stand where one would sit (there, on every screen)."""
    objs.append({"id": 600, "name": "Back Table", "position": [0, -2.3, 0], "scale": [2.2, 1, 1],
                 "components": [sprite("Art/Lunch/back_table", "Background", 20)]})
    kids = []
    for k, (skin, x, left, speed) in enumerate(BACK_KIDS):
        narrow = BACK_SEATS_4_3.get(skin) if skin not in (moved or {}) else None
        x = (moved or {}).get(skin, x)
        base = 610 + k * 10
        seat = [aspect_position([x, -1.55, 0], [(A4_3, [narrow, -1.55, 0])])] if narrow is not None else []
        objs.append({"id": base, "name": f"Back {skin}", "position": [x, -1.55, 0],
                     "rotation": [0, 180 if left else 0, 0], "scale": [BACK_SCALE, BACK_SCALE, 1],
                     "components": seat + [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                     "animation_name": "Sit", "sorting_layer_name": "Background",
                                     "sorting_order": 10},
                                    {"type": "Animator", "controller": "Animations/LunchBackKid", "speed": speed},
                                    {"type": "C_SetEatBoolParametr", "cake": {"ref": base + 1}}]})
        cake = CAKES[k % len(CAKES)][0]
        objs.append({"id": base + 1, "name": f"Back {skin} Cake", "scale": [0.35, 0.35, 1],
                     "components": [sprite("Art/Lunch/cake_" + cake, "Background", 30),
                                    {"type": "BoneFollower",
                                     "skeleton_animation": {"ref": base, "component": "SkeletonAnimation"},
                                     "bone_name": "hand_r"}]})
        kids.append({"ref": base, "component": "Animator"})
    objs.append({"id": 601, "name": "Back Kids", "components": [{"type": "C_AsynchronState", "Kids": kids}]})


def before_lunch():
    objs = []
    camera(objs, "#FFF4D6")
    sounds = ["Sounds/NonLanguage/Button - Click"] * 14 + ["Sounds/NonLanguage/lunch-room"]
    voice(objs, sounds)
    objs.append({"id": 10, "name": "Room", "components": [sprite("Art/Lunch/lunch_room", "Background")]})
    seats = lunch_layout()
    kids = []
    for k, (skin, (cx, fy)) in enumerate(zip(EATERS, seats)):
        base = 300 + k * 10
        row_order = 0 if fy > -3 else 40
        objs.append({"id": base + 1, "name": f"{skin} Table", "position": [cx + 1.9, fy, 0], "scale": [0.6, 0.6, 1],
                     "components": [sprite("Art/Lunch/table", "Characters", row_order + 20)]})
        # Some children play with their backs turned; they turn round to cheer.
        comps = rig(skin, row_order + 10, "LunchKid")
        if skin in ("Lumox", "Puma"):
            comps.append({"type": "AudioSource", "play_on_awake": False})
        objs.append({"id": base + 4, "name": skin, "position": [cx, fy, 0], "scale": [CHAR_SCALE, CHAR_SCALE, 1],
                     "rotation": [0, 180 if k % 2 else 0, 0], "components": comps})
        kids.append({"ref": base + 4, "component": "Animator"})
    back_kids(objs, {"Lamb": 9.1})  # already at their meal when the mother calls the others; clear of her stop
    objs += [
        {"id": 20, "name": "Room Noise", "components": [{"type": "AudioSource", "play_on_awake": False}]},
        {"id": 30, "name": "Giraffe Mother", "position": [12, -5.2, 0], "rotation": [0, 180, 0], "scale": [1.3, 1.3, 1],
         "components": rig("Giraffe", 60, "StoryTalker")},
        # At 4:3 she stops in front of the dog's table, clear of the screen's side.
        {"id": 31, "name": "Mother Stops", "position": [7.4, -5.2, 0],
         "components": [aspect_position([7.4, -5.2, 0], [(A4_3, [5.8, -5.2, 0])])]},
        {"id": 100, "name": "Scripts", "components": [{
            "type": "BeforeLunchController", "persAnimators": kids,
            "girafeMamaAnimator": {"ref": 30, "component": "Animator"}, "posMamaEnd": {"ref": 31},
            "allAudio": {"ref": 20, "component": "AudioSource"},
            "lumoxAudio": {"ref": 344, "component": "AudioSource"}, "pumaAudio": {"ref": 304, "component": "AudioSource"},
            "mamaLineKeys": ["bl-mama"], "cheerKeys": ["bl-yay-1", "bl-yay-2"]}]},
    ]
    objs.append(BANNER_BLOCKER)
    write("Scenes/BeforeLunch.scene.json", {"objects": objs})


if __name__ == "__main__":
    controllers()
    set_toys()
    before_lunch()
    lunch()
