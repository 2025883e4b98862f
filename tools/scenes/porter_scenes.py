#!/usr/bin/env python3
"""Writes the porter's puzzle (Porter), the intro cartoon (MyltScene) and
their animator controllers.

    tools/scenes/porter_scenes.py
"""
import json

from shop_scenes import CONTENT, RIG, sprite, write

BOX = "Sprite/Porter/box/"
COLOURS = ["black", "blue", "green", "red", "white", "yellow"]


def controller(name, params, states, transitions, default, talk=("Talk",)):
    """states: [(state, skeleton animation, length, loop, events)]; transitions: [(from, to, bool or None, on)]."""
    clips, layer_states = [], []
    for state, skel, length, loop, events in states:
        clip = {"name": state, "length": length, "loop": loop, "skeleton": skel}
        if events:
            clip["events"] = [{"time": t, "function": f} for t, f in events]
        clips.append(clip)
        layer_states.append({"name": state, "clip": state})
    trans = []
    for frm, to, param, on in transitions:
        t = {"from": frm, "to": to, "duration": 0.15, "has_exit_time": param is None}
        if param is not None:
            t["conditions"] = [{"parameter": param, "mode": "if" if on else "if_not"}]
        trans.append(t)
    clips.append({"name": "TalkMouth", "length": 0.6, "loop": True, "skeleton": "Talk"})
    talk_layer = {"name": "Talk", "weight": 1, "default": "Quiet",
                  "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "TalkMouth"}],
                  "transitions": [{"from": "Quiet", "to": "Talk", "duration": 0.05, "has_exit_time": False,
                                   "conditions": [{"parameter": t, "mode": "if"}]} for t in talk] +
                  [{"from": "Talk", "to": "Quiet", "duration": 0.1, "has_exit_time": False,
                    "conditions": [{"parameter": t, "mode": "if_not"} for t in talk]}]}
    doc = {"parameters": [{"name": p, "type": "bool", "default": False} for p in params], "clips": clips,
           "layers": [{"name": "Base Layer", "weight": 1, "default": default, "states": layer_states,
                       "transitions": trans}, talk_layer]}
    (CONTENT / "Resources/Animations" / f"{name}.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


def porter_raccoon_controller():
    # Runs in (its clip stops it), waits, takes the box, carries it off; the clips' events drive the story.
    controller("PorterRaccoon", ["Talk", "TakeBox", "Run", "GoWithBox"],
               [("Arrive", "Idle", 0.05, False, [(0, "StartRun")]),
                ("Idle", "Idle", 2.4, True, []),
                ("Run", "Run", 1.25, True, [(1.2, "StopWalk")]),
                ("TakeBox", "Take", 1.0, False, [(0.4, "f_HideTargetBox"), (0.95, "f_GoWithBox")]),
                ("GoWithBox", "Carry", 2.0, True, [(1.7, "f_LoadWarehouse")])],
               [("Arrive", "Idle", None, True), ("Idle", "Run", "Run", True), ("Run", "Idle", "Run", False),
                ("Idle", "TakeBox", "TakeBox", True), ("Run", "TakeBox", "TakeBox", True),
                ("TakeBox", "GoWithBox", "GoWithBox", True)], "Arrive")


def character(skin, order, controller_name):
    return [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin, "animation_name": "Idle",
             "sorting_layer_name": "Characters", "sorting_order": order},
            {"type": "Animator", "controller": "Animations/" + controller_name}]


def porter():
    s = 1.5  # the board's scale: cells 1.65 units apart
    board = (-1.6, -0.4)
    cell = 1.1 * s
    level_pos = [board[0] - 0.55 * s, board[1] - 1.1 * s, 0]
    free = (1, 2)  # the top right, by the way out
    cells = [(x, y) for y in range(3) for x in range(2) if (x, y) != free] + [free]
    objs = [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": "#D9C29A"}]},
        {"id": 2, "name": "Voice", "components": [{"type": "AudioSource", "play_on_awake": False}, {"type": "C_Audio"},
                                                  {"type": "VoiceLists", "murvi": ["prt-0", "", "", "prt-3"]}]},
        {"id": 3, "name": "Warehouse", "components": [sprite("Art/Warehouse/warehouse", "Background")]},
        {"id": 4, "name": "Board", "position": [board[0], board[1], 0], "scale": [s, s, 1],
         "components": [sprite("Art/Porter/board_2x3", "Default", 0)]},
        {"id": 5, "name": "Help", "tag": "buttonHelp", "position": [-7.4, 3.4, 0], "scale": [0.8, 0.8, 1],
         "components": [sprite("Art/Porter/button_help", "UI", 10), {"type": "BoxCollider2D", "size": [1.8, 1.8]},
                        {"type": "C_ButtonType"}]},
        {"id": 6, "name": "Sparkle", "position": [0, 0, -0.2],
         "components": [{"type": "ParticleSystem", "sprite": "Art/UI/star_full", "sorting_layer_name": "Foreground",
                         "sorting_order": 5, "start_lifetime": 1.0, "start_speed": [0.3, 0.9], "start_size": [0.25, 0.45],
                         "rate_over_time": 16, "shape_type": "Circle", "shape_radius": 0.6,
                         "color_over_lifetime_enabled": True, "size_over_lifetime_enabled": True,
                         "size_over_lifetime_start": 1, "size_over_lifetime_end": 0.2}]},
        {"id": 7, "name": "Pick-up Point", "position": [2.5, -2.7, 0]},
        {"id": 10, "name": "Level 2x2", "active": False},
        {"id": 11, "name": "Level 3x2", "active": False},
        {"id": 12, "name": "Level 4x2", "active": False},
        {"id": 13, "name": "Level 2x3", "active": False, "position": level_pos, "scale": [cell, cell, 1]},
        {"id": 14, "name": "Level 3x3", "active": False},
        {"id": 19, "name": "Goal", "parent": 13, "position": [free[0], free[1], 0.1], "scale": [0.92, 0.92, 1],
         "components": [sprite("Art/Porter/goal", "Default", 1)]},
    ]
    for i, (x, y) in enumerate(cells):
        o = {"id": 20 + i, "name": "Free Place" if (x, y) == free else f"Box {i + 1}", "parent": 13,
             "position": [x, y, 0], "components": [sprite(BOX + COLOURS[i % 6], "Default", 3), {"type": "BoxCollider2D", "size": [0.95, 0.95]},
                                                   {"type": "C_Element"}]}
        if (x, y) == free:
            o["tag"] = "empty"
            o["components"][0] = {"type": "SpriteRenderer", "sorting_layer_name": "Default", "sorting_order": 3}
        objs.append(o)
    objs += [
        {"id": 40, "name": "Raccoon", "position": [12.5, -4.6, 0], "rotation": [0, 180, 0], "scale": [1.3, 1.3, 1],
         "components": character("Raccoon", 10, "PorterRaccoon") +
         [{"type": "C_RaconPorterListener", "raconBox": {"ref": 41}, "anim": {"ref": 40}}]},
        {"id": 41, "name": "Box In Arms", "parent": 40, "active": False, "position": [0.55, 1.3, 0], "scale": [0.75, 0.75, 1],
         "components": [sprite(BOX + "red", "Characters", 30)]},
        {"id": 100, "name": "Scripts", "components": [{
            "type": "C_PorterController", "levels": [{"ref": 10 + i} for i in range(5)],
            "box2X3": [{"ref": 20 + i} for i in range(6)], "particleSystem": {"ref": 6},
            "pointDestination": {"ref": 7}, "slideTime": 1.5}]},
    ]
    write("Scenes/Porter.scene.json", {"objects": objs})


if __name__ == "__main__":
    porter_raccoon_controller()
    porter()
