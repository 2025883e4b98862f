#!/usr/bin/env python3
"""Writes the porter's puzzle (Porter), the intro cartoon (MyltScene) and
their animator controllers.

    tools/scenes/porter_scenes.py
"""
import json

from shop_scenes import A4_3, BANNER_BLOCKER, CONTENT, RIG, aspect_position, aspect_scale, per_aspect, sprite, write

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
    params = [p if isinstance(p, tuple) else (p, False) for p in params]
    doc = {"parameters": [{"name": p, "type": "bool", "default": on} for p, on in params], "clips": clips,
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
                        {"type": "C_ButtonType"}, aspect_position([-7.4, 3.4, 0], [(A4_3, [-6.3, 3.4, 0])])]},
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
            "pointDestination": {"ref": 7}, "slideTime": 1.5, "hintDelay": 7}]},
    ]
    objs.append(BANNER_BLOCKER)
    write("Scenes/Porter.scene.json", {"objects": objs})


def mylt_controllers():
    joy = [("*", "Joy", "Joy", True)]
    controller("MyltTeacher", ["Go", "Talk"], [("Idle", "Idle", 2.4, True, []), ("Walk", "Walk", 0.6, True, [])],
               [("Idle", "Walk", "Go", True), ("Walk", "Idle", "Go", False)], "Idle")
    # Telling a joke: paws out and the mouth going.
    controller("MyltHeroine", ["GetJoke", "Joy", "Talk"],
               [("Idle", "Idle", 2.4, True, []), ("Joke", "Show", 1.0, True, []), ("Joy", "Joy", 1.0, True, [])],
               [("Idle", "Joke", "GetJoke", True), ("Joke", "Idle", "GetJoke", False)] + joy, "Idle",
               talk=("Talk", "GetJoke"))
    controller("MyltPig", ["Stop", "Laugh", "LaughHard", "Joy", "Talk"],
               [("Walk", "Walk", 0.6, True, []), ("Idle", "Idle", 2.4, True, []), ("Laugh", "Laugh", 1.0, True, []),
                ("LaughHard", "Laugh", 0.5, True, []), ("Joy", "Joy", 1.0, True, [])],
               [("Walk", "Idle", "Stop", True), ("Idle", "Laugh", "Laugh", True), ("Laugh", "Idle", "Laugh", False),
                ("Idle", "LaughHard", "LaughHard", True), ("LaughHard", "Idle", "LaughHard", False)] + joy, "Walk")
    # Sits down as the scene opens: its clip calls SetState.
    controller("MyltRaccoon", ["Sit", "Joy", "Talk"],
               [("SitDown", "Idle", 0.3, False, [(0.1, "SetState")]), ("Idle", "Idle", 2.4, True, []),
                ("Sit", "Sit", 1.0, True, []), ("Joy", "Joy", 1.0, True, [])],
               [("SitDown", "Sit", "Sit", True), ("Sit", "Idle", "Sit", False)] + joy, "SitDown")
    controller("MyltCat", [("Talk", True), "Joy"], [("Idle", "Idle", 2.4, True, []), ("Joy", "Joy", 1.0, True, [])],
               joy, "Idle")
    controller("MyltGiraffe", [("Play", True), "Joy", "Talk"],
               [("Idle", "Idle", 2.4, True, []), ("Play", "Wave", 1.0, True, []), ("Joy", "Joy", 1.0, True, [])],
               [("Idle", "Play", "Play", True), ("Play", "Idle", "Play", False)] + joy, "Idle")
    controller("MyltDog", ["Joy", "Talk"], [("Idle", "Idle", 2.4, True, []), ("Joy", "Joy", 1.0, True, [])], joy, "Idle")


# The cartoon's rows are wider than a 4:3 screen: there they stand closer and
# the cast is drawn smaller. At 16:9 they keep inside the sides of 16:10
# (8.64 units from the middle), which takes 16:9's places.
NARROW_SCALE = 5 / 6
FLOOR = -4.3


def on_floor(x, scale=1):
    """A cast member's place on the floor: x is one for every screen or (16:9, 4:3); the components
    that move it in and shrink it at 4:3, and its 16:9 position."""
    comps = []
    if isinstance(x, tuple):
        comps.append(per_aspect(x, lambda v: [v, FLOOR, 0]))
        x = x[0]
    narrow = round(scale * NARROW_SCALE, 3)
    comps.append(aspect_scale([scale, scale, 1], [(A4_3, [narrow, narrow, 1])]))
    return comps, [x, FLOOR, 0]


def actor(oid, name, parent, skin, x, controller_name, listener=None, face_left=False, scale=1.2, order=10, extra=()):
    comps, position = on_floor(x, scale)
    comps += character(skin, order, controller_name)
    if listener:
        comps.append(dict({"type": listener, "anim": {"ref": oid}}, **(listener_fields.get(listener, {}))))
    comps += list(extra)
    o = {"id": oid, "name": name, "parent": parent, "position": position, "scale": [scale, scale, 1], "components": comps}
    if face_left:
        o["rotation"] = [0, 180, 0]
    return o


listener_fields = {}


def figure(oid, name, parent, skin, x, face_left=False, scale=1.2, order=8):
    """A character that only stands and breathes."""
    comps, position = on_floor(x, scale)
    o = {"id": oid, "name": name, "parent": parent, "position": position, "scale": [scale, scale, 1],
         "components": comps + [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                 "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": order}]}
    if face_left:
        o["rotation"] = [0, 180, 0]
    return o


def mylt():
    teacher = {"type": "C_MadamOrvelListener", "checker": {"ref": 100}}
    own = lambda clip=None: {"type": "AudioSource", "play_on_awake": False, **({"clip": clip} if clip else {})}
    chair, chair_at = on_floor((-7.5, -6.0))  # the raccoon's
    objs = [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": "#F6E2C0"}]},
        {"id": 2, "name": "Dark", "position": [0, 0, -1], "scale": [300, 160, 1],
         "components": [sprite("Sprites/White", "UI", 100, color=[0, 0, 0, 0]),
                        {"type": "C_Zatemnenie", "msr_spriterend": {"ref": 2}, "alfa": 2, "ms_BoxColl": {"ref": 3}}]},
        {"id": 3, "name": "Tap Blocker", "position": [0, 0, -2],
         "components": [{"type": "BoxCollider", "size": [20, 11, 1], "enabled": False}]},
        {"id": 4, "name": "Voice", "components": [
            {"type": "AudioSource", "play_on_awake": False}, {"type": "C_Audio"},
            {"type": "VoiceLists", "orveleSpeek": ["myl-0", "myl-1", "myl-2", "myl-3", "", "", "myl-6", "myl-7", "myl-8"],
             "yaHochy": ["myl-pig-want", "myl-tovka-want"], "davayteIgrat": ["", "myl-pig-play", "myl-tovka-play"]}]},
        # Location 1: the school hall. The pig walks in to the heroine and they joke until the teacher comes.
        {"id": 10, "name": "Location 1", "components": []},
        {"id": 11, "name": "Hall", "parent": 10, "components": [sprite("Art/School/hall", "Background")]},
        {"id": 12, "name": "Chair", "parent": 10, "position": chair_at,
         "components": chair + [sprite("Art/School/chair", "Characters", 2)]},
        actor(13, "Raccoon", 10, "Raccoon", (-7.5, -6.0), "MyltRaccoon", "C_RaconListener"),
        actor(14, "Giraffe", 10, "Giraffe", (-5.4, -4.35), "MyltGiraffe", "C_GirafeListener"),
        actor(15, "MiniPig", 10, "MiniPig", -13, "MyltPig", "C_MiniPiggListener", order=14,
              extra=[own("Sounds/NonLanguage/cheer"), {"type": "Rigidbody2D", "body_type": "Dynamic", "gravity_scale": 0,
                                                       "freeze_rotation": True},
                     {"type": "BoxCollider2D", "size": [1.2, 2.0], "offset": [0, 1.0]}]),
        # The smaller pig of 4:3 stops where its collider's front meets the stop.
        {"id": 16, "name": "Pig Stop", "parent": 10, "position": [-1.6, -3.3, 0],
         "components": [per_aspect((-1.6, -1.8), lambda v: [v, -3.3, 0]), {"type": "BoxCollider2D", "size": [0.3, 2.0]}]},
        actor(17, "Tovka", 10, "Tovka", (-0.7, -0.85), "MyltHeroine", "C_TovkaListener", face_left=True, extra=[own()]),
        actor(18, "Cat", 10, "Cat", (1.6, 1.1), "MyltCat", "C_CatListener", face_left=True),
        actor(19, "Dog", 10, "Dog", (3.5, 2.9), "MyltDog", "C_DogListener", face_left=True),
        # She walks in for a fixed time: 9.1 units, from off the screen to her place.
        actor(20, "Madam Orvel", 10, "Orvel", (15.4, 14.35), "MyltTeacher", face_left=True, scale=1.35, order=20,
              extra=[teacher]),
        # Location 2: in front of the shop, the teacher tells where the day goes.
        {"id": 30, "name": "Location 2", "active": False, "components": []},
        {"id": 31, "name": "Shop Front", "parent": 30, "components": [sprite("Art/Shop/shop_front", "Background")]},
        actor(32, "Madam Orvel", 30, "Orvel", 4.9, "MyltTeacher", face_left=True, scale=1.35, order=20, extra=[teacher]),
        figure(33, "Tovka", 30, "Tovka", (-0.25, 0.1)), figure(34, "MiniPig", 30, "MiniPig", (-2.05, -1.45)),
        figure(35, "Cat", 30, "Cat", (-3.85, -3.0)), figure(36, "Dog", 30, "Dog", (-5.65, -4.55)),
        figure(37, "Raccoon", 30, "Raccoon", (1.55, 1.65)), figure(38, "Giraffe", 30, "Giraffe", (-7.45, -6.0), order=6),
        # Location 3: inside the shop, everybody cheers and is sent off to play.
        {"id": 50, "name": "Location 3", "active": False, "components": []},
        {"id": 51, "name": "Shop", "parent": 50, "components": [sprite("Art/Shop/counter_view", "Background")]},
        actor(52, "Madam Orvel", 50, "Orvel", (5.2, 5.0), "MyltTeacher", face_left=True, scale=1.35, order=20,
              extra=[teacher]),
        actor(53, "Tovka", 50, "Tovka", (-0.6, -0.7), "MyltHeroine", "C_TovkaListener", extra=[own()]),
        actor(54, "MiniPig", 50, "MiniPig", (-2.6, -2.45), "MyltPig", "C_MiniPiggListener",
              extra=[own("Sounds/NonLanguage/cheer")]),
        actor(55, "Cat", 50, "Cat", (1.5, 1.05), "MyltCat", "C_CatListener"),
        actor(56, "Dog", 50, "Dog", (-4.6, -4.2), "MyltDog", "C_DogListener"),
        actor(57, "Giraffe", 50, "Giraffe", (-6.8, -5.95), "MyltGiraffe", "C_GirafeListener"),
        {"id": 100, "name": "Scripts", "components": [
            {"type": "C_CheckLokations", "locations": [{"ref": 10}, {"ref": 30}, {"ref": 50}]},
            {"type": "C_MyltController", "loc1": {"ref": 10}, "loc2": {"ref": 30}, "loc3": {"ref": 50},
             "mc_Zatemnenie": {"ref": 2}, "tovkaAudioSourceLoc1": {"ref": 17}, "miniPigAudioSourceLoc1": {"ref": 15},
             "tovkaAudioSourceLoc3": {"ref": 53}, "miniPigAudioSourceLoc3": {"ref": 54}}]},
    ]
    for o in objs:  # the pig of location 3 is there already: it does not walk in
        if o["id"] == 54:
            for c in o["components"]:
                if c["type"] == "C_MiniPiggListener":
                    c["stay"] = "EMPTY"
    objs.append(BANNER_BLOCKER)
    write("Scenes/MyltScene.scene.json", {"objects": objs})


if __name__ == "__main__":
    porter_raccoon_controller()
    porter()
    mylt_controllers()
    mylt()
