#!/usr/bin/env python3
"""Writes the shop scenes (Loc1, Loc2, Kassa) and the shop characters'
animator controllers. Positions follow docs/art.md's notes on the sprites.

    tools/scenes/shop_scenes.py
"""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
CONTENT = ROOT / "content"
GOODS = ["orange", "apple", "ball", "banana", "car", "crown", "cucumber", "dinosaur", "drum", "horse", "kettle",
         "lemon", "pineapple", "plane", "ship", "spagetti", "teddybear", "tomato", "rocket"]
RIG = "Art/Characters/Rig"
DARK_DIGIT = [0.25, 0.42, 0.25, 1]


def write(rel, doc):
    path = CONTENT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    lines = ",\n".join("    " + json.dumps(o, ensure_ascii=False) for o in doc["objects"])
    path.write_text('{\n  "objects": [\n' + lines + "\n  ]\n}\n", encoding="utf-8")


def controller(name, base, talk):
    """base: [(bool, state, clip, skeleton animation, length, loop)]; talk: bools that open the talk layer."""
    params = [{"name": b, "type": "bool", "default": False} for b, *_ in base] + \
             [{"name": t, "type": "bool", "default": False} for t in talk]
    clips = [{"name": "Idle", "length": 2.4, "loop": True, "skeleton": "Idle"},
             {"name": "Talk", "length": 0.6, "loop": True, "skeleton": "Talk"}]
    states = [{"name": "Idle", "clip": "Idle"}]
    trans = []
    seen = set()
    for b, state, clip, skel, length, loop in base:
        if clip not in seen:
            clips.append({"name": clip, "length": length, "loop": loop, "skeleton": skel})
            seen.add(clip)
        if state not in [s["name"] for s in states]:
            states.append({"name": state, "clip": clip})
        trans.append({"from": "Idle", "to": state, "duration": 0.15, "has_exit_time": False,
                      "conditions": [{"parameter": b, "mode": "if"}]})
        trans.append({"from": state, "to": "Idle", "duration": 0.15, "has_exit_time": False,
                      "conditions": [{"parameter": b, "mode": "if_not"}]})
    talk_layer = {"name": "Talk", "weight": 1, "default": "Quiet", "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "Talk"}],
                  "transitions": [{"from": "Quiet", "to": "Talk", "duration": 0.05, "has_exit_time": False,
                                   "conditions": [{"parameter": t, "mode": "if"}]} for t in talk] +
                  [{"from": "Talk", "to": "Quiet", "duration": 0.1, "has_exit_time": False,
                    "conditions": [{"parameter": t, "mode": "if_not"} for t in talk]}]}
    doc = {"parameters": params, "clips": clips,
           "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle", "states": states, "transitions": trans},
                      talk_layer]}
    path = CONTENT / "Resources/Animations" / f"{name}.controller.json"
    path.write_text(json.dumps(doc, indent=1) + "\n")


def controllers():
    controller("ShopCustomer", [("comein", "Walk", "Walk", "Walk", 0.6, True),
                                ("showInTable", "Show", "Show", "Show", 1.0, True),
                                ("takeCandie", "TakeItem", "take_item", "Take", 1.0, False),
                                ("TakeCandie", "TakeItem", "take_item", "Take", 1.0, False),
                                ("moveSholders", "Shrug", "Shrug", "Shrug", 0.8, False)], ["speak"])
    controller("ShopKeeper", [("think", "Thought", "Thought", "Thought", 2.0, True),
                              ("laugh", "Laugh", "Laugh", "Laugh", 1.0, True),
                              ("takePlat", "TakePlat", "take_plat", "Carry", 3.0, False),
                              ("takeTable", "TakeTable", "take_table", "Carry", 2.5, False),
                              ("TakeCandie", "Show", "Show", "Show", 1.0, True)], ["Talk", "sayNimsa"])
    controller("ShopAssistant", [("move", "Walk", "Walk", "Walk", 0.6, True),
                                 ("brosok", "Throw", "catch_throw", "catch_throw", 2.2, False),
                                 ("pechal", "No", "No", "No", 1.0, True)], ["Talk"])
    controller("ShopSpeaker", [("Walk", "Walk", "Walk", "Walk", 0.6, True)], ["Speak"])
    # The action shop's last table cat pulses once all three are painted ("scale").
    pulse = [[0, 0.8], [0.35, 1.0], [0.7, 0.8]]
    doc = {"parameters": [{"name": "scale", "type": "bool", "default": False}],
           "clips": [{"name": "pulse", "length": 0.7, "loop": True,
                      "curves": [{"path": "", "property": "scale.x", "keys": pulse},
                                 {"path": "", "property": "scale.y", "keys": pulse}]}],
           "layers": [{"name": "Base Layer", "weight": 1, "default": "Still",
                       "states": [{"name": "Still"}, {"name": "Pulse", "clip": "pulse"}],
                       "transitions": [{"from": "Still", "to": "Pulse", "duration": 0, "has_exit_time": False,
                                        "conditions": [{"parameter": "scale", "mode": "if"}]},
                                       {"from": "Pulse", "to": "Still", "duration": 0, "has_exit_time": False,
                                        "conditions": [{"parameter": "scale", "mode": "if_not"}]}]}]}
    (CONTENT / "Resources/Animations/TableCat.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


# The screen shapes the game adapts to (the stored aspect's names).
A4_3, A18_9, A19_5_9 = [4, 3], [18, 9], [19.5, 9]


def aspect_position(default, per_aspect):
    """Places an object per stored aspect: `per_aspect` maps an aspect to a
    position; the others take `default` (16:9 and the shapes near it)."""
    return {"type": "AspectPosition", "_default": default,
            "aspectsPositions": [{"aspect": a, "position": p} for a, p in per_aspect]}


def aspect_scale(default, per_aspect):
    """Scales an object per stored aspect, as aspect_position places it."""
    return {"type": "AspectScale", "_default": default,
            "scales": [{"aspect": a, "position": p} for a, p in per_aspect]}


def left_edge(x43, y, z=0.0, default=None):
    """A control at the screen's left edge: 4:3 screens are narrower (half a
    width of 7.2 units against 8.64 on 16:10), 18:9 and wider ones wider."""
    d = default if default is not None else [-8.0, y, z]
    return aspect_position(d, [(A4_3, [x43, y, z]), (A18_9, [-9.0, y, z]), (A19_5_9, [-9.6, y, z])])


def per_aspect(values, place):
    """AspectPosition from values given as (16:9 and near it, 4:3); `place` makes a position of one."""
    default, narrow = values
    return aspect_position(place(default), [(A4_3, place(narrow))])


# The shelf of the shop's back room, (16:9, 4:3): the columns clear the home
# button at the top left, and Nimsa with her cloud keeps the right side free of
# goods. Columns: (first x, step, the second row's offset behind).
SHELF_COLUMNS = [(-6.6, 2.5, 0.9), (-5.0, 1.8, 0.6)]
SHELF_NIMSA = (7.2, 6.2)
SHELF_CLOUD = (7.9, 6.5)  # the mirrored cloud's tail: it reaches 2.94 to the left and 0.66 to the right


def sprite(path, layer="Default", order=0, **kw):
    c = {"type": "SpriteRenderer", "sprite": path, "sorting_layer_name": layer, "sorting_order": order}
    c.update(kw)
    return c


def character(skin, order, controller_name, flip=False):
    return [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin, "animation_name": "Idle",
             "sorting_layer_name": "Characters", "sorting_order": order},
            {"type": "Animator", "controller": "Animations/" + controller_name}]


def voice_sounds(clips):
    """The voice player's ml_Sounds: effects at the positions the scene code
    plays ({position: clip name}), nothing at the others."""
    out = [None] * (max(clips) + 1)
    for position, name in clips.items():
        out[position] = "Sounds/NonLanguage/" + name
    return out


def coin_tray(objs, coin_type, tray, place, placeholder, parent=None):
    """The coin payment step's objects (ids 50 to 61): the tray at `tray` with
    its four coins (the scene's `coin_type`), the place it rises to and the
    placeholder the coins are dragged onto."""
    def obj(oid, name, position, components, **extra):
        o = {"id": oid, "name": name}
        if parent is not None:
            o["parent"] = parent
        o.update(extra)
        o["position"] = position
        o["components"] = components
        return o
    objs.append(obj(50, "Coin Tray", tray, [
        sprite("Art/Shop/coin_tray", "Foreground", 20),
        {"type": "CoinsParent", "coins": [{"ref": 51 + i * 2, "component": coin_type} for i in range(4)],
         "myFinalPosition": {"ref": 60}, "finalPositionSprite": {"ref": 61, "component": "SpriteRenderer"},
         "_coins": ["zvc-1", "zvc-2", "zvc-5", "zvc-10"], "_otherCoins": ["zvm-1", "zvm-2", "zvm-5"]}]))
    for i, (value, other) in enumerate([(1, 0), (2, 1), (5, 2), (10, 2)]):
        cid = 51 + i * 2
        objs += [
            {"id": cid, "name": f"Coin {value}", "parent": 50, "position": [0, 0, -0.1],
             "components": [sprite(f"Art/Shop/coin_{value}", "Foreground", 31997),
                            {"type": "CircleCollider2D", "radius": 0.6},
                            {"type": "Rigidbody2D", "body_type": "Kinematic"},
                            {"type": coin_type, "amountClipIndex": i, "otherAmountClipIndex": other,
                             "positions": [{"ref": cid + 1}], "parent": {"ref": 50, "component": "CoinsParent"},
                             "spriteRenderer": {"ref": cid, "component": "SpriteRenderer"},
                             "collider": {"ref": cid, "component": "CircleCollider2D"}}]},
            {"id": cid + 1, "name": f"Slot {value}", "parent": 50, "position": [-2.1 + 1.4 * i, 0.1, 0], "components": []},
        ]
    objs += [
        obj(60, "Tray Place", place, []),
        obj(61, "Coin Placeholder", placeholder, [sprite("Art/Shop/coin_placeholder", "Foreground", 10),
                                                  {"type": "BoxCollider2D", "size": [0.9, 0.9], "is_trigger": True}],
            layer=16),
    ]


def common(objs, sounds=None):
    """Camera, black cover and menu button; gives the ids used. The hint
    finger is no scene object: the finger pool makes it when a hint shows.
    `sounds` fills the voice player's ml_Sounds (see voice_sounds)."""
    voice = {"type": "C_Audio"}
    if sounds:
        voice["ml_Sounds"] = voice_sounds(sounds)
    objs += [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": "#F6E2C0"}]},
        {"id": 2, "name": "Dark", "position": [0, 0, -1], "scale": [300, 160, 1],
         "components": [sprite("Sprites/White", "UI", 100, color=[0, 0, 0, 1]),
                        {"type": "C_Zatemnenie", "msr_spriterend": {"ref": 2, "component": "SpriteRenderer"},
                         "alfa": 2, "ms_BoxColl": {"ref": 3, "component": "BoxCollider"}}]},
        {"id": 3, "name": "Tap Blocker", "position": [0, 0, -2],
         "components": [{"type": "BoxCollider", "size": [20, 11, 1], "enabled": False}]},
        {"id": 4, "name": "Menu Button", "tag": "but_menu", "position": [-8.0, 4.4, -3], "scale": [0.8, 0.8, 1],
         "components": [sprite("Art/UI/button_home", "UI", 50), {"type": "BoxCollider", "size": [1.3, 1.3, 1]},
                        left_edge(-6.4, 4.4, -3)]},
        {"id": 6, "name": "Voice", "components": [{"type": "AudioSource", "play_on_awake": False}, voice]},
    ]
    objs.append(BANNER_BLOCKER)


# Where a banner shows, a box over it takes the taps; nearer the camera than
# the play objects, so the pointer's nearest hit is the box.
BANNER_BLOCKER = {"id": 990, "name": "Banner Blocker", "position": [0, 0, -5],
                  "components": [{"type": "BoxCollider2D", "size": [0, 0]},
                                 {"type": "BannerPannelCollider", "margin": 0.2}]}


def home_to_hub(objs):
    """Binds common()'s home button to the back button's action: the
    activity's way out to the hub."""
    home = next(o for o in objs if o["id"] == 4)
    home["components"] += [{"type": "ButtonBackClick"},
                           {"type": "ClickAction",
                            "methods": [{"target": {"ref": 4}, "component": "ButtonBackClick", "method": "Action"}]}]


def loc2():
    objs = []
    common(objs)
    # Goods originals, kept inactive; the shelf copies them.
    objs.append({"id": 900, "name": "Goods Originals", "active": False, "components": []})
    for g, name in enumerate(GOODS):
        objs.append({"id": 901 + g, "name": name, "parent": 900, "tag": "goods",
                     "components": [sprite("Art/Goods/" + name, "Default", 5),
                                    {"type": "BoxCollider", "size": [1.5, 1.5, 1]},
                                    {"type": "C_Part", "m_ID": g}]})

    # The counter.
    objs += [
        {"id": 10, "name": "Store", "active": False, "components": []},  # the code opens it unless the introduction plays
        {"id": 11, "name": "Counter View", "parent": 10, "components": [sprite("Art/Shop/counter_view", "Background")]},
        {"id": 12, "name": "Counter", "parent": 10, "position": [0, -2.5, 0],
         "components": [sprite("Art/Shop/counter", "Characters", 10)]},
        {"id": 13, "name": "Plant", "parent": 10, "position": [7.6, -2.5, 0],
         "components": [sprite("Art/Shop/plant", "Characters", 12)]},
        # Behind the counter, which hides her from the waist down.
        {"id": 20, "name": "Tovka", "parent": 10, "position": [3.2, -3.6, 0], "scale": [1.25, 1.25, 1],
         "components": character("Tovka", 2, "ShopKeeper") + [
             {"type": "C_Tovka", "mc_Loc2": {"ref": 100, "component": "C_Loc2"}},
             # Off until the after-sale talk: then the shopkeeper looks up while thinking.
             {"type": "SceletonUtilityEyeConstraintExt", "enabled": False, "eyes": [{"ref": 25}, {"ref": 26}],
              "target": {"ref": 27}, "radius": 0.09, "speed": 0.6}]},
        # The eye bones' stand-ins: they follow the rig until the constraint drives them.
        {"id": 25, "name": "Tovka Eye L", "parent": 20, "position": [-0.26, 1.88, 0],
         "components": [{"type": "UtilityBone", "skeleton_animation": {"ref": 20, "component": "SkeletonAnimation"},
                         "bone_name": "eye_l"}]},
        {"id": 26, "name": "Tovka Eye R", "parent": 20, "position": [0.26, 1.88, 0],
         "components": [{"type": "UtilityBone", "skeleton_animation": {"ref": 20, "component": "SkeletonAnimation"},
                         "bone_name": "eye_r"}]},
        {"id": 27, "name": "Tovka Looks Up", "parent": 10, "position": [1.6, 3.4, 0], "components": []},
        {"id": 21, "name": "Tovka Cloud", "parent": 10, "active": False, "position": [3.9, 1.0, 0],
         "components": [sprite("Art/UI/thought_cloud", "Foreground", 0),
                        {"type": "ThoughtCloud", "thoughtRenderer": {"ref": 22, "component": "SpriteRenderer"},
                         "toHide": [{"ref": 21, "component": "SpriteRenderer"},
                                    {"ref": 22, "component": "SpriteRenderer"}]}]},
        {"id": 22, "name": "Wanted Coin", "parent": 21, "position": [1.1, 1.8, 0], "scale": [0.9, 0.9, 1],
         "components": [sprite("Art/Shop/coin_1", "Foreground", 1)]},
        {"id": 30, "name": "Customers", "parent": 10, "components": []},
    ]
    skins = [("Giraffe", "jiraf"), ("Cat", "kot"), ("Raccoon", "zayac")]
    for i, (skin, tag) in enumerate(skins):
        cid = 31 + i * 3
        objs += [
            {"id": cid, "name": skin, "parent": 30, "position": [-13, -5.9, 0], "scale": [1.45, 1.45, 1],
             "components": character(skin, 20, "ShopCustomer") +
             [{"type": "C_Charester", "m_NameChar": tag, "msr_Goods": {"ref": cid + 1, "component": "SpriteRenderer"}}]},
            {"id": cid + 1, "name": "Goods In Hands", "parent": cid, "position": [0.55, 1.25, 0], "scale": [0.55, 0.55, 1],
             "components": [sprite("Art/Goods/apple", "Characters", 30, enabled=False)]},
        ]
    objs += [
        {"id": 40, "name": "Order Cloud", "parent": 10, "active": False, "position": [-3.3, 0.4, 0],
         "components": [sprite("Art/UI/thought_cloud", "Foreground", 0),
                        {"type": "ThoughtCloud", "thoughtRenderer": {"ref": 41, "component": "SpriteRenderer"},
                         "toHide": [{"ref": 40, "component": "SpriteRenderer"},
                                    {"ref": 41, "component": "SpriteRenderer"}]}]},
        {"id": 41, "name": "Ordered Goods", "parent": 40, "position": [1.1, 1.8, 0],
         "components": [sprite("Art/Goods/apple", "Foreground", 1)]},
        {"id": 42, "name": "Counter Place", "parent": 10, "position": [-4.2, -5.9, 0], "components": []},
        # By the table of candy cats: the last customer takes one from there.
        {"id": 43, "name": "Candy Place", "parent": 10, "position": [3.4, -5.9, 0], "components": []},
        {"id": 44, "name": "Exit", "parent": 10, "position": [-13, -5.9, 0], "components": []},
    ]
    # The coin tray below the screen; it rises onto the counter to be paid from.
    coin_tray(objs, "Loc2Coin", [1.5, -8.5, -0.5], [1.5, -4.4, -0.5], [-1.2, -1.6, -0.2], parent=10)

    # The warehouse shelf.
    objs += [
        {"id": 70, "name": "Warehouse", "active": False, "components": []},
        {"id": 71, "name": "Shelf View", "parent": 70, "components": [sprite("Art/Shop/shelf_view", "Background")]},
        {"id": 72, "name": "Shelf Goods", "parent": 70, "components": []},
        {"id": 73, "name": "Shelf Goods Behind", "parent": 70, "components": []},
        {"id": 74, "name": "Shelf", "parent": 70,
         "components": [{"type": "C_Goods", "ml_GoodsPref": [{"ref": 901 + g} for g in range(len(GOODS))],
                         "ml_GoodsPos": [{"ref": 200 + i} for i in range(15)],
                         "ml_GoodsPos2": [{"ref": 220 + i} for i in range(15)],
                         "ms_goodsparent": {"ref": 72}, "ms_goodsparent2": {"ref": 73}}]},
        {"id": 80, "name": "Nimsa", "parent": 70, "position": [SHELF_NIMSA[0], -4.3, 0], "rotation": [0, 180, 0],
         "scale": [1.3, 1.3, 1],
         "components": character("Nimsa", 10, "ShopAssistant") +
         [per_aspect(SHELF_NIMSA, lambda x: [x, -4.3, 0]), {"type": "C_Nimsa", "mc_Loc2": {"ref": 100, "component": "C_Loc2"},
           "msr_Goods": {"ref": 81, "component": "SpriteRenderer"}, "msr_Goods2": {"ref": 82, "component": "SpriteRenderer"}}]},
        {"id": 81, "name": "Goods In Paw", "parent": 80, "position": [0.6, 1.3, 0], "scale": [0.5, 0.5, 1],
         "components": [sprite("Art/Goods/apple", "Characters", 20, enabled=False)]},
        {"id": 82, "name": "Goods Thrown", "parent": 80, "position": [0.9, 2.3, 0], "scale": [0.5, 0.5, 1],
         "components": [sprite("Art/Goods/apple", "Characters", 20, enabled=False)]},
        # Mirrored, its tail over Nimsa's head on the right of the shelves.
        {"id": 83, "name": "Nimsa Cloud", "parent": 70, "active": False, "position": [SHELF_CLOUD[0], -0.2, 0],
         "components": [sprite("Art/UI/thought_cloud", "Foreground", 0, flip_x=True),
                        per_aspect(SHELF_CLOUD, lambda x: [x, -0.2, 0]),
                        {"type": "ThoughtCloud", "thoughtRenderer": {"ref": 84, "component": "SpriteRenderer"},
                         "toHide": [{"ref": 83, "component": "SpriteRenderer"},
                                    {"ref": 84, "component": "SpriteRenderer"}]}]},
        {"id": 84, "name": "Asked Goods", "parent": 83, "position": [-1.1, 1.8, 0],
         "components": [sprite("Art/Goods/apple", "Foreground", 1)]},
        {"id": 85, "name": "Nimsa Walk Line", "parent": 70, "position": [0, -4.3, 0], "components": []},
        {"id": 86, "name": "Catch Point", "parent": 70, "position": [9.5, -2.0, 0], "components": []},
    ]
    for row, y in enumerate([3.85, 1.45, -0.95]):
        for col in range(5):
            i = row * 5 + col
            front = [(first + col * step, y, 0) for first, step, _ in SHELF_COLUMNS]
            behind = [(first + col * step + back, y + 0.1, 0) for first, step, back in SHELF_COLUMNS]
            objs.append({"id": 200 + i, "name": f"Place {i + 1}", "parent": 70, "position": list(front[0]),
                         "components": [per_aspect(front, list)]})
            objs.append({"id": 220 + i, "name": f"Place Behind {i + 1}", "parent": 70, "position": list(behind[0]),
                         "components": [per_aspect(behind, list)]})

    # The action shop's introduction: the giraffe mother, the plate and the table.
    objs += [
        {"id": 300, "name": "Introduction", "components": []},
        {"id": 301, "name": "Counter View", "parent": 300, "components": [sprite("Art/Shop/counter_view", "Background")]},
        {"id": 302, "name": "Counter", "parent": 300, "position": [0, -2.5, 0], "components": [sprite("Art/Shop/counter", "Characters", 10)]},
        {"id": 303, "name": "Tovka", "parent": 300, "position": [3.2, -3.6, 0], "scale": [1.25, 1.25, 1],
         "components": character("Tovka", 2, "ShopKeeper") + [{"type": "C_Tovka", "mc_Loc2": {"ref": 100, "component": "C_Loc2"}}]},
        {"id": 304, "name": "Giraffe Mother", "parent": 300, "position": [-13, -5.9, 0], "scale": [1.6, 1.6, 1],
         "components": character("Giraffe", 20, "ShopSpeaker")},
        {"id": 305, "name": "Plate", "parent": 300, "active": False, "position": [0.5, -2.3, 0],
         "components": [sprite("Art/Lunch/cake_lemon",
                               "Characters", 15)]},
        {"id": 306, "name": "Table", "parent": 300, "active": False, "position": [-0.6, -5.2, 0], "scale": [0.8, 0.8, 1],
         "components": [sprite("Art/Lunch/table", "Characters", 14)]},
        # The action shop's table in the shop view, with a cat picture per customer.
        {"id": 310, "name": "Cat Table", "parent": 10, "position": [6.2, -5.6, 0], "scale": [0.7, 0.7, 1],
         "components": [sprite("Art/Lunch/table", "Characters", 24)]},
        {"id": 311, "name": "Plate", "parent": 10, "position": [6.2, -4.5, 0], "scale": [0.6, 0.6, 1], "components": []},
    ]
    for i in range(3):
        objs += [
            {"id": 320 + i, "name": f"Cat {i + 1}", "parent": 310, "position": [-1.3 + 1.3 * i, 2.8, 0], "scale": [0.8, 0.8, 1],
             "components": [sprite("Art/Portraits/Cat", "Characters", 26, enabled=False)] +
             ([{"type": "Animator", "controller": "Animations/TableCat"}] if i == 2 else [])},
            {"id": 330 + i, "name": f"Cat {i + 1} Uncoloured", "parent": 310, "position": [-1.3 + 1.3 * i, 2.8, 0],
             "scale": [0.8, 0.8, 1], "components": [sprite("Art/Portraits/Cat", "Characters", 25, color=[0.35, 0.35, 0.35, 0.6])]},
        ]

    objs.append({"id": 100, "name": "Scripts", "components": [{
        "type": "C_Loc2", "nextLevelAfterShop": 2, "nextLevelAfterActionShop": 4,
        "ml_TovkaLoc3": {"ref": 20}, "ml_NimsaLoc4": {"ref": 80}, "ml_CharList": {"ref": 30},
        "ml_AnimatorChar_Lumox": [{"ref": 31 + i * 3, "component": "Animator"} for i in range(3)],
        "ml_Char_Lumox": [{"ref": 31 + i * 3, "component": "C_Charester"} for i in range(3)],
        "ml_AnimatorTovkaLoc3": {"ref": 20, "component": "Animator"}, "ml_Nimsa": {"ref": 80, "component": "Animator"},
        "girafeMama": {"ref": 304}, "girafeAnimation": {"ref": 304, "component": "Animator"},
        "tovkaAnimationLoc2": {"ref": 303, "component": "Animator"}, "plat": {"ref": 305}, "table": {"ref": 306},
        "mc_Dark": {"ref": 2, "component": "C_Zatemnenie"}, "mc_Goods": {"ref": 74, "component": "C_Goods"},
        "skeletonEyes": {"ref": 20, "component": "SceletonUtilityEyeConstraintExt"},
        "eyes": [{"ref": 25, "component": "UtilityBone"}, {"ref": 26, "component": "UtilityBone"}],
        "ms_Store": {"ref": 10}, "ms_Warehouse": {"ref": 70}, "ms_Introduction": {"ref": 300},
        "ms_DestCharPos": {"ref": 42}, "ms_DestCharPos2": {"ref": 43}, "ms_DestCharPosBack": {"ref": 44},
        "ms_Goods": {"ref": 41, "component": "SpriteRenderer"},
        "tableActionCats": [{"ref": 320 + i, "component": "SpriteRenderer"} for i in range(3)],
        "tableActionNotPaintedCats": [{"ref": 330 + i, "component": "SpriteRenderer"} for i in range(3)],
        "redCatAnimation": {"ref": 322, "component": "Animator"},
        "ml_GoodsSprite": ["Art/Goods/" + g for g in GOODS],
        "platLoc3": {"ref": 311}, "tableLoc3": {"ref": 310},
        "ms_NimsaDestPos": {"ref": 85}, "msr_NimsaRenderer": [{"ref": 81, "component": "SpriteRenderer"},
                                                              {"ref": 82, "component": "SpriteRenderer"}],
        "msr_NimsaGoodsPos": {"ref": 86}, "coinsParent": {"ref": 50, "component": "CoinsParent"},
        "lumoxsCloud": {"ref": 21, "component": "ThoughtCloud"}, "lumox": {"ref": 20},
        "pumaCloud": {"ref": 83, "component": "ThoughtCloud"}, "orderCloud": {"ref": 40, "component": "ThoughtCloud"}}]})
    write("Scenes/Loc2.scene.json", {"objects": objs})


def loc1():
    objs = []
    common(objs)
    objs = [o for o in objs if o["id"] not in (5, 6)]  # no hint: nothing to tap here
    objs[0]["components"][0]["background_color"] = "#8FD3F4"
    objs[1]["components"][0]["color"] = [0, 0, 0, 0]  # clear: this place opens without a fade
    objs += [
        {"id": 10, "name": "Shop Front", "components": []},
        {"id": 11, "name": "Street", "parent": 10, "components": [sprite("Art/Shop/shop_front", "Background")]},
        {"id": 20, "name": "Nimsa", "parent": 10, "position": [-2.6, -3.9, 0], "scale": [1.2, 1.2, 1],
         "components": character("Nimsa", 10, "ShopSpeaker") + [{"type": "C_Char", "mc_Loca1": {"ref": 100, "component": "C_Loc1"},
                                                                 "ma_Animator": {"ref": 20, "component": "Animator"}}]},
        {"id": 21, "name": "Tovka", "parent": 10, "position": [2.4, -3.9, 0], "rotation": [0, 180, 0], "scale": [1.2, 1.2, 1],
         "components": character("Tovka", 10, "ShopSpeaker") + [{"type": "C_Char", "mc_Loca1": {"ref": 100, "component": "C_Loc1"},
                                                                 "ma_Animator": {"ref": 21, "component": "Animator"}}]},
        {"id": 100, "name": "Scripts", "components": [{
            "type": "C_Loc1", "mc_Zatemnenie": {"ref": 2, "component": "C_Zatemnenie"},
            "ml_Lumox": [{"ref": 20}, {"ref": 21}], "ms_Loc1": {"ref": 10}, "ms_Loc2": {"ref": 10},
            "ms_AnimatorKoza_lumox": {"ref": 21, "component": "Animator"}}]},
    ]
    write("Scenes/Loc1.scene.json", {"objects": objs})


def kassa():
    objs = []
    common(objs, {7: "cash-drawer"})  # the drawer's click as it opens
    objs[1]["components"][0]["color"] = [0, 0, 0, 0]
    digits = ["Art/Shop/display_digit_%d" % d for d in range(10)]
    objs += [
        {"id": 10, "name": "Shop Wall", "components": [sprite("Art/Shop/counter_view", "Background")]},
        {"id": 11, "name": "Cash Desk", "position": [2.0, -1.6, 0], "components": [sprite("Art/Shop/cash_desk", "Default", 10)]},
        {"id": 12, "name": "Units", "position": [2.3, 1.55, 0], "components": [sprite(digits[0], "Default", 12)]},
        {"id": 13, "name": "Tens", "position": [1.7, 1.55, 0], "components": [sprite(digits[0], "Default", 12)]},
        {"id": 14, "name": "Drawer", "position": [2.0, -1.6, 0],
         "components": [sprite("Art/Shop/cash_drawer", "Default", 14), {"type": "C_Kassa", "moneyPos": {"ref": 15}}]},
        {"id": 15, "name": "Drop Point", "parent": 14, "position": [0, -0.75, 0], "components": []},
        {"id": 16, "name": "Drawer Open", "position": [2.0, -2.6, 0], "components": []},
        {"id": 17, "name": "Drawer Closed", "position": [2.0, -1.6, 0], "components": []},
        {"id": 20, "name": "Tovka", "position": [-2.4, -5.0, 0], "scale": [1.2, 1.2, 1], "components": character("Tovka", 5, "ShopSpeaker")},
        {"id": 21, "name": "Amount Cloud", "position": [-1.9, -1.7, 0], "components": [sprite("Art/UI/thought_cloud", "Foreground", 0)]},
        # The display's pale digits, darkened to read on the white cloud.
        {"id": 22, "name": "Amount Units", "parent": 21, "position": [1.45, 1.8, 0],
         "components": [sprite(digits[1], "Foreground", 2, color=DARK_DIGIT)]},
        {"id": 23, "name": "Amount Tens", "parent": 21, "position": [0.85, 1.8, 0],
         "components": [sprite(digits[1], "Foreground", 2, color=DARK_DIGIT)]},
    ]
    for i, value in enumerate([1, 2, 5, 10]):
        y = 3.0 - 1.75 * i
        objs += [
            {"id": 30 + i, "name": f"Slot {value}", "position": [-7.4, y, 0],
             "components": [sprite(f"Art/Shop/coin_{value}", "Default", 20),
                            aspect_position([-7.4, y, 0], [(A4_3, [-6.3, y, 0])])]},
            {"id": 40 + i, "name": f"Coin {value}", "tag": "money", "position": [-7.4, y, -0.5],
             "components": [sprite(f"Art/Shop/coin_{value}", "Foreground", 30, enabled=False),
                            {"type": "BoxCollider", "size": [1.4, 1.4, 1]}, {"type": "C_Part", "m_ID": value},
                            aspect_position([-7.4, y, -0.5], [(A4_3, [-6.3, y, -0.5])])]},
        ]
    objs.append({"id": 100, "name": "Scripts", "components": [{
        "type": "C_KassaScene", "monetColliders": [{"ref": 40 + i, "component": "BoxCollider"} for i in range(4)],
        "msr_num0": {"ref": 22, "component": "SpriteRenderer"}, "msr_num1": {"ref": 23, "component": "SpriteRenderer"},
        "ml_KasaNum": [{"ref": 12, "component": "SpriteRenderer"}, {"ref": 13, "component": "SpriteRenderer"}],
        "ml_SpriteNum": digits, "mc_Kassa": {"ref": 14, "component": "C_Kassa"},
        "m_CoinsErr": "Sounds/NonLanguage/bzzz4", "ml_moneyPos": [{"ref": 30 + i} for i in range(4)],
        "ms_KasaOpen": {"ref": 16}, "ms_KasaClose": {"ref": 17},
        "coins": [{"ref": 40 + i, "component": "C_Part"} for i in range(4)],
        "voiseIds": [7, 8, 9, 10, 27, 28], "voiseKeys": ["zvk-7", "zvk-8", "zvk-9", "zvk-10", "zvk-27", "zvk-28"],
        "coinKeys": ["num-%d" % n for n in range(1, 11)]}]})
    write("Scenes/Kassa.scene.json", {"objects": objs})


if __name__ == "__main__":
    kassa()
    controllers()
    loc1()
    loc2()
