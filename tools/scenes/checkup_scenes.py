#!/usr/bin/env python3
"""Writes the medical check-up chain's scenes (DressMe) and the costume set
assets. Everything a child taps stays inside x = +-6.4, so it is on screen
from 4:3 (half a width of 7.2 units) to the wide phones.

    tools/scenes/checkup_scenes.py
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "art" / "gen"))
from characters import COSTUMES  # noqa: E402
from shop_scenes import CONTENT, common, home_to_hub, sprite, write  # noqa: E402

RIG = "Art/Characters/Rig"
CONTROLLER = "Art/Characters/Character"


def mascot(oid, name, position, skin="Lumox", scale=1.5, order=5, dressed=None):
    """A character on the shared rig that can wear the costumes (DummyDress)."""
    comps = [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin, "animation_name": "Idle",
              "sorting_layer_name": "Characters", "sorting_order": order},
             {"type": "Animator", "controller": CONTROLLER},
             {"type": "SlotAttachmentChanger",
              "defaultAttachments": {"elements": [{"slot": "outfit", "attachment": ""},
                                                  {"slot": "hat", "attachment": "hat"}]},
              "elements": [{"elements": [{"slot": "outfit", "attachment": f"costume_{n}"},
                                         {"slot": "hat", "attachment": f"costume_{n}"}]} for n in COSTUMES]},
             {"type": "DummyDress", "speed": 4, "changer": {"ref": oid, "component": "SlotAttachmentChanger"},
              **(dressed or {})}]
    return {"id": oid, "name": name, "position": position, "scale": [scale, scale, 1], "components": comps}


def costume_sets():
    for i, n in enumerate(COSTUMES):
        path = CONTENT / "Resources" / "Checkups" / f"Set_{n}.asset.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps({"type": "ScriptableSet", "dedSprite": f"Art/Checkups/set_{n}",
                                    "elementIndex": i}, indent=1) + "\n")


def dress_me():
    objs = []
    common(objs)
    # No black cover: the scene loader's fade brings the room in.
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#F3E6D3"
    objs += [
        {"id": 10, "name": "Room", "components": [sprite("Art/Checkups/dress_room", "Background", 0)]},
        mascot(20, "Lumox", [-11.0, -4.3, 0]),
        {"id": 21, "name": "Lumox Start", "position": [-11.0, -4.3, 0], "components": []},
        {"id": 22, "name": "Lumox Waits", "position": [-4.2, -4.3, 0], "components": []},
        {"id": 23, "name": "Lumox Leaves", "position": [11.5, -4.3, 0], "components": []},
        # The cloud over the mascot's head shows the set it asks for.
        {"id": 30, "name": "Lumox Cloud", "position": [-2.4, 1.1, 0], "scale": [1.1, 1.1, 1],
         "components": [sprite("Art/UI/thought_cloud", "Foreground", 0),
                        {"type": "ThoughtCloud", "thoughtRenderer": {"ref": 31, "component": "SpriteRenderer"},
                         "toHide": [{"ref": 30, "component": "SpriteRenderer"},
                                    {"ref": 31, "component": "SpriteRenderer"}]}]},
        {"id": 31, "name": "Wanted Set", "parent": 30, "position": [1.1, 1.8, 0], "scale": [0.55, 0.55, 1],
         "components": [sprite("Art/Checkups/set_doctor", "Foreground", 1)]},
    ]
    # Three sets on the floor to the right: the wanted one and two others.
    places = [[0.9, -2.6, 0], [3.2, -2.2, 0], [5.5, -2.6, 0]]
    for i, p in enumerate(places):
        objs.append({"id": 40 + i, "name": f"Set {i + 1}", "position": p, "scale": [0.85, 0.85, 1],
                     "components": [sprite("Art/Checkups/set_doctor", "Foreground", 5),
                                    {"type": "BoxCollider2D", "size": [2.4, 3.0]},
                                    {"type": "Rigidbody2D", "body_type": "Kinematic"},
                                    {"type": "DressObject", "sprite": {"ref": 40 + i, "component": "SpriteRenderer"}}]})
    objs.append({"id": 5, "name": "Dress Me", "components": [{
        "type": "DressMeMaster", "lumox": {"ref": 20, "component": "DummyDress"},
        "lumoxsCloud": {"ref": 30, "component": "ThoughtCloud"},
        "cloudPicture": {"ref": 31, "component": "SpriteRenderer"},
        "initialPosition": {"ref": 21}, "waitPosition": {"ref": 22}, "finalPosition": {"ref": 23},
        "dressObjectPositionOffset": [0, 2.0, 0],
        "scriptableSets": [f"Checkups/Set_{n}" for n in COSTUMES],
        "dressObjects": [{"ref": 40 + i, "component": "DressObject"} for i in range(len(places))],
        "_skinClipsNew": [f"zvadd-{120 + i}" for i in range(len(COSTUMES))]}]})
    home_to_hub(objs)
    write("Scenes/DressMe.scene.json", {"objects": objs})


def patient(oid, skin):
    """A patient on the shared rig with its five drop spots (children ids oid+1..)."""
    spots = [("Classic Spot", [0.55, 0.8, 0], "ThermometerPosition", {"kind": "Classic"}),
             ("Mouth Spot", [0.0, 1.3, 0], "ThermometerPosition", {"kind": "Mouth"}),
             ("Laser Spot", [0.0, 1.95, 0], "ThermometerPosition", {"kind": "Laser"}),
             ("Pill Spot", [0.0, 1.3, 0], "TemperaturePosition", {}),
             ("Glass Spot", [0.0, 1.3, 0], "TemperaturePosition", {})]
    objs = [{"id": oid, "name": f"Patient {skin}", "position": [-11.0, -4.3, 0], "scale": [1.3, 1.3, 1],
             "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                             "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": 4},
                            {"type": "Animator", "controller": CONTROLLER},
                            {"type": "ThermometerDummy", "speed": 4,
                             **{k: {"ref": oid + 1 + i, "component": c}
                                for i, (k, c) in enumerate([("classic", "ThermometerPosition"),
                                                            ("mouth", "ThermometerPosition"),
                                                            ("laser", "ThermometerPosition"),
                                                            ("pill", "TemperaturePosition"),
                                                            ("glass", "TemperaturePosition")])}}]}]
    for i, (name, pos, kind, extra) in enumerate(spots):
        sid = oid + 1 + i
        comp = {"type": kind, "collider": {"ref": sid, "component": "BoxCollider2D"}, **extra}
        if kind == "ThermometerPosition":
            comp["thermometerPoint"] = {"ref": sid + 10}
            objs.append({"id": sid + 10, "name": name + " Point", "parent": sid, "components": []})
        objs.append({"id": sid, "name": name, "parent": oid, "position": pos, "scale": [0.5, 0.5, 1],
                     "components": [sprite("Art/Checkups/spot", "Characters", 20),
                                    {"type": "BoxCollider2D", "size": [1.6, 1.6], "is_trigger": True}, comp]})
    return objs


# The holders are drawn at 0.8 (1.6 wide), so two stand side by side between the stool and the mascot.
TRAY_SCALE = 0.8


def tray(oid, name, x, thing, thing_components, thing_rotation=0.0, thing_scale=0.7, children=()):
    """A holder sliding up from below the screen with one object on it (drawn at its own size)."""
    objs = [{"id": oid, "name": name, "position": [x, -8.0, 0], "scale": [TRAY_SCALE, TRAY_SCALE, 1],
             "components": [sprite("Art/Checkups/holder", "Foreground", 10), {"type": "TemperatureContainer"}]},
            {"id": oid + 1, "name": thing, "parent": oid, "position": [0, 0.35 / TRAY_SCALE, 0],
             "rotation": [0, 0, thing_rotation], "scale": [thing_scale / TRAY_SCALE, thing_scale / TRAY_SCALE, 1],
             "components": thing_components}]
    objs += list(children)
    return objs


# The home button on a screen-space canvas: it stays in its corner while the camera closes in.
CANVAS_HOME = [
    {"id": 8, "name": "Back", "components": [{"type": "ButtonBackClick"}]},
    {"id": 40, "name": "Canvas", "rect": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0.5, 0.5],
                                          "size_delta": [0, 0], "anchored_position": [0, 0]},
     "components": [{"type": "Canvas", "render_mode": "ScreenSpaceOverlay", "sorting_order": 10},
                    {"type": "CanvasScaler", "ui_scale_mode": "ScaleWithScreenSize", "reference_resolution": [1920, 1080],
                     "match_width_or_height": 1}, {"type": "GraphicRaycaster"}]},
    {"id": 41, "name": "Back Button", "parent": 40, "rect": {"anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0.5, 0.5],
                                                              "size_delta": [150, 150], "anchored_position": [110, -110]},
     "components": [{"type": "Image", "preserve_aspect": True, "sprite": "Art/UI/button_home"},
                    {"type": "Button", "on_click": [{"target": {"ref": 8}, "method": "Action", "component": "ButtonBackClick"}]}]},
]


def clinic_scene():
    """Camera, voice player, the home button on the canvas and the clinic behind."""
    objs = []
    common(objs)
    objs[:] = [o for o in objs if o["id"] not in (2, 3, 4)] + [dict(o) for o in CANVAS_HOME]
    objs[0]["components"][0]["background_color"] = "#DDEFF2"
    objs.append({"id": 10, "name": "Clinic", "components": [sprite("Art/Checkups/clinic", "Background", 0)]})
    return objs


def temperature():
    objs = clinic_scene()
    objs += [
        # The couch (x -7.0 to -1.8), the stool clear of it and of the patient lying on it
        # (-1.83 to -0.02), the trays right of the stool (0.06 to 4.1: the classic thermometer reaches
        # 1.44 left of its tray), then the mascot (4.1 to 5.9), all inside 4:3's close view (-3.97 to 5.97).
        {"id": 11, "name": "Couch", "position": [-4.4, -4.8, 0], "components": [sprite("Art/Checkups/couch", "Background", 2)]},
        {"id": 12, "name": "Stool", "position": [-0.9, -4.8, 0], "components": [sprite("Art/Checkups/stool", "Characters", 1)]},
        # Lumox, the doctor, faces the patient; the reading comes to the paw it raises (its right hand's bone).
        mascot(20, "Lumox", [5.0, -4.6, 0], scale=-1.3, order=6, dressed={"skinIndex": 0}),
        {"id": 21, "name": "Lumox Hand", "position": [4.4, -3.8, 0],
         "components": [{"type": "BoneFollower", "skeleton_animation": {"ref": 20, "component": "SkeletonAnimation"},
                         "bone_name": "hand_r", "follow_rotation": False}]},
        {"id": 30, "name": "Patient Door", "position": [-11.0, -4.6, 0], "components": []},
        {"id": 31, "name": "Before The Stool", "position": [-0.9, -4.6, 0], "components": []},
        {"id": 32, "name": "On The Stool", "position": [-0.9, -3.55, 0], "components": []},
        {"id": 33, "name": "On The Couch", "position": [-2.3, -3.3, 0], "components": []},
        {"id": 37, "name": "Lying Mouth", "position": [-4.25, -3.05, 0], "components": []},
        {"id": 34, "name": "Shown", "position": [0, -4.1, 0], "components": []},
        {"id": 35, "name": "Hidden", "position": [0, -8.0, 0], "components": []},
        {"id": 36, "name": "Pill Shown", "position": [0, -4.1, 0], "components": []},
        {"id": 7, "name": "Whoosh", "components": [{"type": "AudioSource", "play_on_awake": False,
                                                    "clip": "Sounds/NonLanguage/Whoosh"}]},
    ]
    mascot_obj = next(o for o in objs if o["id"] == 20)
    mascot_obj["scale"] = [-1.3, 1.3, 1]
    skins = ["Cat", "Dog", "Bunny"]
    for i, skin in enumerate(skins):
        objs += patient(100 + i * 20, skin)
    # Two cases: one with the classic and the mouth thermometer, one with the laser and a mouth one.
    kinds = {"classic": ("ClassicThermometer", "Art/Checkups/classic", 90.0, 0.55),
             "mouth": ("MouthThermometer", "Art/Checkups/mouth_thermometer", 0.0, 0.6),
             "laser": ("LaserThermometer", "Art/Checkups/laser", 0.0, 0.55)}
    cases = [("Blue Case", "case_blue", 1.5, ["classic", "mouth"]), ("Green Case", "case_green", 3.2, ["laser", "mouth"])]
    holder_ids = {}
    oid = 300
    for ci, (_, _, _, content) in enumerate(cases):
        for hi, kind in enumerate(content):
            comp_type, art, rot, scale = kinds[kind]
            t = {"type": comp_type, "linkedContainer": {"ref": oid, "component": "TemperatureContainer"},
                 "collider": {"ref": oid + 1, "component": "BoxCollider2D"}}
            children = []
            if kind == "classic":
                t["line"] = {"ref": oid + 2, "component": "SpriteRenderer"}
                t["lineScaler"] = 1.0
                children.append({"id": oid + 2, "name": "Column", "parent": oid + 1, "position": [0, -1.0, 0],
                                 "rotation": [0, 0, 90], "scale": [0.0, 1, 1],
                                 "components": [sprite("Art/Checkups/classic_column", "Foreground", 13)]})
            else:
                t["textMesh"] = {"ref": oid + 2, "component": "TextRenderer"}
                pos = [0.35, 0.0, 0] if kind == "mouth" else [0.3, 0.4, 0]
                children.append({"id": oid + 2, "name": "Display", "parent": oid + 1, "position": pos,
                                 "components": [{"type": "TextRenderer", "text": "", "font_size": 64, "character_size": 0.05,
                                                 "color": "#3A2A3F", "sorting_layer_name": "Foreground", "sorting_order": 14}]})
                if kind == "laser":
                    t["light"] = {"ref": oid + 3, "component": "SpriteRenderer"}
                    children.append({"id": oid + 3, "name": "Beam", "parent": oid + 1, "position": [-1.0, 0.0, 0],
                                     "components": [sprite("Art/Checkups/laser_beam", "Foreground", 11, enabled=False)]})
            comps = [sprite(art, "Foreground", 12), {"type": "BoxCollider2D", "size": [2.2, 2.2], "is_trigger": True}, t]
            x = 1.5 + hi * 1.7
            objs += tray(oid, f"{kind.title()} Tray {ci + 1}", x, f"{kind.title()} Thermometer {ci + 1}", comps, rot, scale,
                         children)
            holder_ids.setdefault(ci, []).append(oid)
            oid += 10
    for ci, (name, art, x, _) in enumerate(cases):
        cid = 400 + ci
        objs.append({"id": cid, "name": name, "position": [x, -8.0, 0], "scale": [0.6, 0.6, 1],
                     "components": [sprite(f"Art/Checkups/{art}", "Foreground", 10),
                                    {"type": "BoxCollider2D", "size": [2.6, 1.7]},
                                    {"type": "ThermometerSelectorContainer",
                                     "containers": [{"ref": h, "component": "TemperatureContainer"} for h in holder_ids[ci]]}]})
    finishers = []
    for fi, (name, art, state) in enumerate([("Pill", "pill", "Lie"), ("Glass", "glass", "Lie")]):
        fid = 500 + fi * 10
        objs += tray(fid, f"{name} Tray", 1.5 + fi * 1.7, name,
                     [sprite(f"Art/Checkups/{art}", "Foreground", 12), {"type": "BoxCollider2D", "size": [1.6, 1.6], "is_trigger": True},
                      {"type": "TemperatureFinisher", "stateName": state, "linkedContainer": {"ref": fid, "component": "TemperatureContainer"},
                       "collider": {"ref": fid + 1, "component": "BoxCollider2D"}}], 0.0, 0.8)
        finishers.append(fid + 1)
    objs.append({"id": 5, "name": "Temperature", "components": [{
        "type": "TemperatureMaster", "lumox": {"ref": 20, "component": "DummyDress"},
        "lumoxsHand": {"ref": 21}, "patients": [{"ref": 100 + i * 20, "component": "ThermometerDummy"} for i in range(len(skins))],
        "initialPatientPosition": {"ref": 30}, "firstPatientTarget": {"ref": 31}, "secondPatientTarget": {"ref": 32},
        "lyingPatientTarget": {"ref": 33}, "lyingMouth": {"ref": 37}, "patientFirstTargetTime": 2.0, "patientSecondTargetTime": 0.4,
        "containers": [{"ref": 400 + i, "component": "ThermometerSelectorContainer"} for i in range(len(cases))],
        "onScreenContainersPosition": {"ref": 34}, "offScreenContainersPosition": {"ref": 35},
        "onScreenPillPosition": {"ref": 36},
        "pill": {"ref": finishers[0], "component": "TemperatureFinisher"},
        "glass": {"ref": finishers[1], "component": "TemperatureFinisher"},
        "minTemperature": 36.2, "maxTemperature": 38.4, "temperatureThreshold": 37.3,
        "camera": {"ref": 1, "component": "Camera"}, "closeViewPosition": [1.0, -1.5, -10], "closeViewTime": 1.0,
        "whooshSource": {"ref": 7, "component": "AudioSource"}}]})
    write("Scenes/Temperature.scene.json", {"objects": objs})


OCULIST_SYMBOLS = ["apple", "ball", "car", "banana", "horse", "rocket", "drum", "crown", "kettle", "lemon"]
# Symbols per row, their size and the row's height on the chart, top row first.
OCULIST_ROWS = [(2, 0.55, 0.8), (3, 0.42, 0.17), (3, 0.3, -0.35), (4, 0.25, -0.78), (5, 0.2, -1.15)]


# The charts hang low (their middle at y -0.6), so the close view (2.2 either side of
# 0.5 below the chart) takes in the mascot's head and body standing on the floor at the
# chart's left: 2.05 from its middle, inside 4:3's 2.93; the answers and the finger on the right.
OCULIST_CHART_Y = -0.6
OCULIST_LUMOX_BESIDE = -2.05


def oculist():
    objs = clinic_scene()
    objs += [
        # Between the first two charts; it walks beside the chart that is chosen.
        mascot(20, "Lumox", [OCULIST_LUMOX_BESIDE, -4.6, 0], scale=1.3, order=6, dressed={"skinIndex": 0}),
        {"id": 21, "name": "Circle", "position": [0, -20, 0], "components": [sprite("Art/Checkups/eye_circle", "Foreground", 20)]},
        # The answer panel rides with the camera: beside the chart in the close view, below the screen before;
        # close to the chart, so the hint finger on an answer (it reaches 1.4 to the tap's right) stays
        # inside 4:3's close view (2.93 either side of the chart).
        {"id": 22, "name": "Answer Panel", "parent": 1, "position": [0, -9.0, 10], "components": []},
        {"id": 23, "name": "Answer Panel Shown", "parent": 1, "position": [1.45, 0.0, 10], "components": []},
        {"id": 7, "name": "Button Click", "components": [{"type": "AudioSource", "play_on_awake": False,
                                                         "clip": "Sounds/NonLanguage/Button - Click"}]},
    ]
    for i in range(5):
        bid = 30 + i * 2
        objs += [{"id": bid, "name": f"Answer {i + 1}", "parent": 22, "position": [0, 1.5 - i * 0.75, 0], "scale": [0.6, 0.6, 1],
                  "components": [sprite("Art/Checkups/answer_button", "Foreground", 30), {"type": "BoxCollider2D", "size": [1.2, 1.2]},
                                 {"type": "OculistClickableObject", "image": {"ref": bid + 1, "component": "SpriteRenderer"}}]},
                 {"id": bid + 1, "name": f"Answer {i + 1} Picture", "parent": bid, "scale": [0.6, 0.6, 1],
                  "components": [sprite("Art/Goods/apple", "Foreground", 31)]}]
    tables = []
    k = 0
    for ti, x in enumerate([-4.0, 0.0, 4.0]):
        tid = 100 + ti * 40
        tables.append(tid)
        rows = []
        oid = tid + 1
        for ri, (n, size, y) in enumerate(OCULIST_ROWS):
            row = []
            for j in range(n):
                name = OCULIST_SYMBOLS[(k + j) % len(OCULIST_SYMBOLS)]
                sx = (j - (n - 1) / 2) * (size * 1.9 + 0.05)
                objs.append({"id": oid, "name": f"Chart {ti + 1} Row {ri + 1} {name}", "parent": tid, "position": [sx, y, -0.1],
                             "scale": [size / 1.6 * 1.6, size / 1.6 * 1.6, 1],
                             "components": [sprite(f"Art/Goods/{name}", "Foreground", 5),
                                            {"type": "OculistObject", "linkedSprite": f"Art/Goods/{name}",
                                             "audioID": OCULIST_SYMBOLS.index(name)}]})
                row.append({"ref": oid, "component": "OculistObject"})
                oid += 1
            k += n
            rows.append({"arr": row})
        objs.append({"id": tid, "name": f"Chart {ti + 1}", "position": [x, OCULIST_CHART_Y, 0], "scale": [0.85, 0.85, 1],
                     "components": [sprite("Art/Checkups/eye_chart", "Foreground", 2), {"type": "BoxCollider2D", "size": [2.6, 4.1]},
                                    {"type": "OculistTable", "rows": rows, "renderer": {"ref": tid, "component": "SpriteRenderer"},
                                     "spriteRenderer": {"ref": tid, "component": "SpriteRenderer"},
                                     "secondColor": [1.0, 0.85, 0.55, 1]}]})
    objs += [
        {"id": 50, "name": "Skip", "components": [{"type": "OculistHelper", "table": {"ref": tables[1], "component": "OculistTable"},
                                                  "skipButton": {"ref": 51, "component": "OculistSkipButton"}}]},
        # Waits just past the right edge and slides in to its show point.
        {"id": 51, "name": "Skip Button", "parent": 40, "rect": {"anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [0.5, 0.5],
                                                                  "size_delta": [150, 150], "anchored_position": [110, 110]},
         "components": [{"type": "Image", "preserve_aspect": True, "sprite": "Art/UI/button_skip"},
                        {"type": "Button", "on_click": [{"target": {"ref": 51}, "method": "SkipTest", "component": "OculistSkipButton"}]},
                        {"type": "OculistSkipButton", "myTransform": {"ref": 51},
                         "showPoint": {"ref": 52}, "helper": {"ref": 50, "component": "OculistHelper"}}]},
        {"id": 52, "name": "Skip Show Point", "parent": 40, "rect": {"anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [0.5, 0.5],
                                                                      "size_delta": [150, 150], "anchored_position": [-110, 110]},
         "components": []},
        {"id": 5, "name": "Oculist", "components": [{
            "type": "OculistMaster", "lumox": {"ref": 20, "component": "DummyDress"}, "circle": {"ref": 21},
            "tables": [{"ref": t, "component": "OculistTable"} for t in tables],
            "clickableObjectsParent": {"ref": 22}, "clickableParentNextPos": {"ref": 23},
            "_symbolPanelHidePosition": [0, -20, 0], "lumoxBesideChart": [OCULIST_LUMOX_BESIDE, 0, 0],
            "clickableObjects": [{"ref": 30 + i * 2, "component": "OculistClickableObject"} for i in range(5)],
            "camera": {"ref": 1, "component": "Camera"}, "buttonSource": {"ref": 7, "component": "AudioSource"},
            "_objects": [f"ocu-{n}" for n in OCULIST_SYMBOLS]}]},
    ]
    write("Scenes/Oculist.scene.json", {"objects": objs})


HEARING_WORDS = OCULIST_SYMBOLS + ["plane", "ship"]


# The close view (half the camera's size, 2.7 high either side) is centred low
# enough to take in the mascot beside the board, both inside 4:3's 3.6 either side.
HEARING_CLOSE_VIEW = [0.5, -1.5]
HEARING_BOARD = [-0.75, -0.95]  # the middle of the pictures


def hearing_test():
    objs = clinic_scene()
    bx, by = HEARING_BOARD
    objs += [
        mascot(20, "Lumox", [2.7, -4.6, 0], scale=-1.3, order=6, dressed={"skinIndex": 0}),
        {"id": 7, "name": "Right Answer", "components": [{"type": "AudioSource", "play_on_awake": False,
                                                         "clip": "Sounds/NonLanguage/Star"}]},
        # A board low on the wall: 4.1 x 3.7 (the chart art's pivot sits 1.9 of its 4.3 above its foot).
        {"id": 11, "name": "Board", "position": [bx, -1.02, 0.1], "scale": [1.46, 0.86, 1],
         "components": [sprite("Art/Checkups/eye_chart", "Foreground", 1)]},
    ]
    next(o for o in objs if o["id"] == 20)["scale"] = [-1.3, 1.3, 1]
    patients = []
    for i, skin in enumerate(["Cat", "Dog", "Bunny"]):
        pid = 60 + i
        patients.append({"ref": pid})
        objs.append({"id": pid, "name": f"Patient {skin}", "position": [-5.4, -4.6, 0], "scale": [1.3, 1.3, 1],
                     "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                     "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": 4},
                                    {"type": "Animator", "controller": CONTROLLER}]})
    slots = []
    for i in range(6):
        hid = 70 + i * 2
        x = bx + (i % 3 - 1) * 1.25
        y = by + (0.65 if i < 3 else -0.65)
        slots.append({"ref": hid, "component": "HearingObject"})
        objs += [{"id": hid, "name": f"Picture {i + 1}", "position": [x, y, 0], "scale": [0.95, 0.95, 1],
                  "components": [sprite("Art/Checkups/answer_button", "Foreground", 5),
                                 {"type": "BoxCollider2D", "size": [1.2, 1.2]},
                                 {"type": "HearingObject", "spriteRenderer": {"ref": hid + 1, "component": "SpriteRenderer"}}]},
                 {"id": hid + 1, "name": f"Picture {i + 1} Image", "parent": hid, "scale": [0.6, 0.6, 1],
                  "components": [sprite("Art/Goods/apple", "Foreground", 6)]}]
    objs.append({"id": 5, "name": "Hearing Test", "components": [{
        "type": "HearingTestController", "lumox": {"ref": 20, "component": "DummyDress"}, "dummies": patients,
        "hearingObjects": slots, "audioSource": {"ref": 7, "component": "AudioSource"},
        "objectSprites": [f"Art/Goods/{n}" for n in HEARING_WORDS], "_objects": [f"ocu-{n}" for n in HEARING_WORDS],
        "fingerScale": [0.8, 0.8, 1], "camera": {"ref": 1, "component": "Camera"}, "cameraPosition": HEARING_CLOSE_VIEW + [-10]}]})
    write("Scenes/HearingTest.scene.json", {"objects": objs})


# The ruler reads centimetres from the floor, 40 to a unit (its head's track runs
# from 40 at y -3.6 to 260 at y 1.9; the patients stand on y -4.6).
CM_PER_UNIT = 40
# The top of the drawn head above a rig character's feet, in rig units at scale 1
# (head bone 1.28, the head sprite's centre 0.575 over it, half its 1.55 height,
# less the clear rows above the art: 33 px of 200 a unit, the cat's 29).
HEAD_TOP = {"Cat": 2.485, "Dog": 2.465, "Bunny": 2.465}
# Each patient's height, the voice key (by its index in _height) that says it, and
# its scale: the crown of its head 0.3 cm above the height (the idle's breath and nod
# lift it by up to 5 cm more), so the ruler's head at the top of the head reads the height.
HEIGHT_PATIENTS = [(skin, cm, voice, round((cm + 0.3) / CM_PER_UNIT / HEAD_TOP[skin], 4))
                   for skin, cm, voice in [("Cat", 95, 1), ("Dog", 120, 2), ("Bunny", 110, 3)]]
RULERS = ["wood", "blue"]


def height():
    objs = []
    common(objs)
    objs[:] = [o for o in objs if o["id"] not in (2, 3, 4)] + [dict(o) for o in CANVAS_HOME]
    objs[0]["components"][0]["background_color"] = "#DDEFF2"
    objs += [
        {"id": 10, "name": "Clinic", "components": [sprite("Art/Checkups/clinic", "Background", 0)]},
        mascot(20, "Lumox", [-5.6, -4.6, 0], scale=1.3, order=6, dressed={"skinIndex": 0}),
        {"id": 7, "name": "Whoosh", "components": [{"type": "AudioSource", "play_on_awake": False,
                                                   "clip": "Sounds/NonLanguage/Whoosh"}]},
        {"id": 9, "name": "Drag Sound", "components": [{"type": "AudioSource", "play_on_awake": False,
                                                       "clip": "Sounds/NonLanguage/Button - Click"}]},
        {"id": 21, "name": "Patient Start", "position": [10.8, -4.6, 0], "components": []},
        {"id": 22, "name": "Patient Measured", "position": [1.3, -4.6, 0], "components": []},
        # The rod stands on the floor; the chosen one slides in over the first.
        {"id": 30, "name": "Ruler Stand", "position": [0.0, -4.6, 0], "components": []},
        {"id": 31, "name": "Initial Ruler", "parent": 30, "components": [sprite("Art/Checkups/ruler_wood", "Foreground", 1)]},
        {"id": 32, "name": "Selected Ruler", "parent": 30,
         "components": [sprite("Art/Checkups/ruler_wood", "Foreground", 2, color="#FFFFFF00")]},
        # The head's track, in centimetres from the floor at y -4.6.
        {"id": 33, "name": "Track Bottom", "position": [0.4, -3.6, 0], "components": []},
        {"id": 34, "name": "Track Top", "position": [0.4, 1.9, 0], "components": []},
        # The hint finger on the head's tab, swiping it up (its own animator).
        {"id": 37, "name": "Height Finger", "position": [1.2, 0, 0], "scale": [0.8, 0.8, 1],
         "components": [sprite("Art/UI/finger", "UI", 50, color="#FFFFFF00"),
                        {"type": "Animator", "controller": "Animations/HeightFinger"},
                        {"type": "HeightFinger", "anim": {"ref": 37, "component": "Animator"}}]},
        {"id": 35, "name": "Ruler Head", "position": [0.4, -3.6, 0],
         "components": [sprite("Art/Checkups/ruler_head_wood", "Foreground", 8),
                        {"type": "BoxCollider2D", "size": [2.4, 1.4], "offset": [1.0, 0]},
                        {"type": "MovingRuler", "firstPosition": {"ref": 33}, "secondPosition": {"ref": 34},
                         "firstValue": (-3.6 + 4.6) * CM_PER_UNIT, "secondValue": (1.9 + 4.6) * CM_PER_UNIT,
                         "inputCamera": {"ref": 1, "component": "Camera"},
                         "text": {"ref": 36, "component": "TextRenderer"}, "source": {"ref": 9, "component": "AudioSource"},
                         "renderer": {"ref": 35, "component": "SpriteRenderer"}}]},
        {"id": 36, "name": "Ruler Value", "parent": 35, "position": [1.13, 0, 0],
         "components": [{"type": "TextRenderer", "text": "40", "font_size": 72, "character_size": 0.08,
                         "color": "#3A2A5A", "sorting_layer_name": "Foreground", "sorting_order": 9}]},
        # The panel waits off the right edge and slides in to x 4.6 (inside 4:3's half width of 7.2).
        {"id": 50, "name": "Rulers Panel", "position": [13.5, -2.6, 0], "components": []},
    ]
    buttons = []
    for i, kind in enumerate(RULERS):
        bid = 51 + i
        buttons.append(bid)
        objs.append({"id": bid, "name": f"Ruler {kind}", "parent": 50, "position": [-0.9 + 1.8 * i, 0, 0],
                     "scale": [0.7, 0.7, 1],
                     "components": [sprite(f"Art/Checkups/ruler_{kind}", "Foreground", 3),
                                    {"type": "BoxCollider2D", "size": [1.6, 7.0], "offset": [0, 3.5]},
                                    {"type": "RulerButton", "image": {"ref": bid, "component": "SpriteRenderer"},
                                     "handleSprite": f"Art/Checkups/ruler_head_{kind}"}]})
    patients = []
    for i, (skin, tall, voice, size) in enumerate(HEIGHT_PATIENTS):
        pid = 60 + i
        patients.append({"ref": pid, "component": "HeightDummy"})
        objs.append({"id": pid, "name": f"Patient {skin}", "position": [10.8, -4.6, 0], "scale": [size, size, 1],
                     "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                     "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": 4},
                                    {"type": "Animator", "controller": CONTROLLER},
                                    {"type": "HeightDummy", "speed": 4, "height": tall, "audioIndex": voice,
                                     "transitionName": "Joy"}]})
    objs.append({"id": 5, "name": "Height", "components": [{
        "type": "HeightMaster", "lumox": {"ref": 20, "component": "DummyDress"}, "patients": patients,
        "patientInitialPosition": {"ref": 21}, "patientHeightPosition": {"ref": 22},
        "rulersPanel": {"ref": 50}, "rulersPanelMove": 4.6, "movingRuler": {"ref": 35, "component": "MovingRuler"},
        "initialRuler": {"ref": 31, "component": "SpriteRenderer"},
        "selectedRuler": {"ref": 32, "component": "SpriteRenderer"},
        "whooshSource": {"ref": 7, "component": "AudioSource"}, "fingerScale": [0.8, 0.8, 1],
        "finger": {"ref": 37, "component": "HeightFinger"},
        "_start": "zvaddnew-29", "_goodJob": "zvaddnew-22",
        "_height": ["zvaddnew-40", "zvaddnew-41", "zvaddnew-42", "zvaddnew-43"]}]})
    write("Scenes/Height.scene.json", {"objects": objs})
    # The finger's two states: hidden, and a loop up the track from the floor to above the tallest patient.
    fade = [[0, 0], [0.2, 1], [1.2, 1], [1.5, 0], [1.8, 0]]
    finger = {"parameters": [],
              "clips": [{"name": "Hide", "length": 0.1, "curves": [{"path": "", "property": "color.a", "keys": [[0, 0]]}]},
                        {"name": "Swipe", "length": 1.8, "loop": True,
                         "curves": [{"path": "", "property": "position.y", "keys": [[0, -3.6], [0.2, -3.6], [1.2, -0.6], [1.8, -0.6]]},
                                    {"path": "", "property": "color.a", "keys": fade}]}],
              "layers": [{"name": "Base Layer", "weight": 1, "default": "Hide",
                          "states": [{"name": "Hide", "clip": "Hide"}, {"name": "Swipe", "clip": "Swipe"}]}]}
    (CONTENT / "Resources/Animations/HeightFinger.controller.json").write_text(json.dumps(finger, indent=1) + "\n")


# Each patient's weight and the pieces of _weight (by index) that say it, in order.
WEIGHT_PATIENTS = [("Cat", 18, [1, 4]), ("Dog", 25, [2, 4]), ("Bunny", 15, [3, 4])]
SCALES = ["blue", "pink"]


def weight():
    objs = clinic_scene()
    objs += [
        mascot(20, "Lumox", [-5.6, -4.6, 0], scale=1.3, order=6, dressed={"skinIndex": 0}),
        {"id": 7, "name": "Whoosh", "components": [{"type": "AudioSource", "play_on_awake": False,
                                                   "clip": "Sounds/NonLanguage/Whoosh"}]},
        {"id": 21, "name": "Patient Start", "position": [10.8, -4.6, 0], "components": []},
        {"id": 22, "name": "On The Scale", "position": [1.3, -4.3, 0], "components": []},
        # The scale on the floor; the chosen one slides in over the first.
        {"id": 30, "name": "Scale Stand", "position": [1.3, -4.7, 0], "components": []},
        {"id": 31, "name": "Initial Scale", "parent": 30, "components": [sprite("Art/Checkups/scale_grey", "Characters", 1)]},
        {"id": 32, "name": "Selected Scale", "parent": 30,
         "components": [sprite("Art/Checkups/scale_grey", "Characters", 2, color="#FFFFFF00")]},
        # The display and the start button wait above the screen and come down once a scale is chosen.
        {"id": 33, "name": "Weight Console", "position": [4.3, 9.0, 0],
         "components": [sprite("Art/Checkups/weight_console", "Foreground", 5)]},
        {"id": 34, "name": "Console Shown", "position": [4.3, 0.6, 0], "components": []},
        {"id": 35, "name": "Weight Display", "parent": 33, "position": [0, 0.6, -0.1],
         "components": [{"type": "TextRenderer", "text": "0", "font_size": 96, "character_size": 0.09,
                         "color": "#7CF29A", "sorting_layer_name": "Foreground", "sorting_order": 6}]},
        {"id": 36, "name": "Start Button", "parent": 33, "position": [0, -0.7, -0.1],
         "components": [sprite("Art/Checkups/start_button", "Foreground", 7),
                        {"type": "BoxCollider2D", "size": [1.3, 1.3]}, {"type": "WeightCButton"}]},
        # The panel waits off the right edge and slides in to x 4.95, the scales side by side on the
        # floor (2.77 to 7.13: clear of the patient's scale, inside 4:3's half width of 7.2).
        {"id": 50, "name": "Scales Panel", "position": [13.5, -4.5, 0], "components": []},
    ]
    for i, kind in enumerate(SCALES):
        bid = 51 + i
        objs.append({"id": bid, "name": f"Scale {kind}", "parent": 50, "position": [-1.1 + 2.2 * i, 0, 0],
                     "scale": [0.9, 0.9, 1],
                     "components": [sprite(f"Art/Checkups/scale_{kind}", "Foreground", 3),
                                    {"type": "BoxCollider2D", "size": [2.4, 1.2], "offset": [0, 0.3]},
                                    {"type": "WeightButton", "image": {"ref": bid, "component": "SpriteRenderer"}}]})
    patients = []
    for i, (skin, kg, pieces) in enumerate(WEIGHT_PATIENTS):
        pid = 60 + i
        patients.append({"ref": pid, "component": "WeightDummy"})
        objs.append({"id": pid, "name": f"Patient {skin}", "position": [10.8, -4.6, 0], "scale": [1.3, 1.3, 1],
                     "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                     "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": 4},
                                    {"type": "Animator", "controller": CONTROLLER},
                                    {"type": "WeightDummy", "speed": 4, "weight": kg, "audioIndices": pieces,
                                     "transitionName": "Joy", "playAudioOnce": False}]})
    objs.append({"id": 5, "name": "Weight", "components": [{
        "type": "WeightMaster", "lumox": {"ref": 20, "component": "DummyDress"}, "patients": patients,
        "patientInitialPoint": {"ref": 21}, "patientWeightPoint": {"ref": 22},
        "weightsPanel": {"ref": 50}, "weightsPanelMove": 4.95,
        "initialWeights": {"ref": 31, "component": "SpriteRenderer"},
        "selectedWeights": {"ref": 32, "component": "SpriteRenderer"},
        "weightThing": {"ref": 33}, "weightThingPoint": {"ref": 34},
        "textMesh": {"ref": 35, "component": "TextRenderer"},
        "camera": {"ref": 1, "component": "Camera"}, "finalCameraPosition": [2.6, -1.3, -10], "finalCameraSize": 3.6,
        "finalCameraTime": 1.0, "whooshSource": {"ref": 7, "component": "AudioSource"},
        "_start": "vc_zv-36", "_pressButton": "vc_zv-37",
        "_weight": ["vc_zv-38", "vc_zv-39", "vc_zv-40", "vc_zv-41", "vc_zv-42"]}]})
    write("Scenes/Weight.scene.json", {"objects": objs})


if __name__ == "__main__":
    weight()
    height()
    hearing_test()
    oculist()
    costume_sets()
    dress_me()
    temperature()
