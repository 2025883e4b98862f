#!/usr/bin/env python3
"""Writes the hose valve game "Hose": the street between the burning house and
the fire station's valve, the mascot in the firefighter's costume who takes
the hose, the two half views (the fire side on the left, the valve on the
right) and the black divider between them on the screen-space canvas.

    tools/scenes/hose_scene.py

The single view looks a little right of the middle so the mascot's walk and
the valve fit at 4:3; each half view keeps the orthographic size 5.4 and is
half the screen wide, so at 4:3 a half shows 7.2 units across: the valve,
its arrows, the timers and the bar lie inside x 2.0 .. 9.2 of the right
half, the mascot's walk inside the left half's x -7.6 .. -0.4.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "art" / "gen"))
from characters import COSTUMES  # noqa: E402
from checkup_scenes import CANVAS_HOME, mascot  # noqa: E402
from shop_scenes import common, sprite, write  # noqa: E402

ART = "Art/Hose/"
MAIN_X, LEFT_X, RIGHT_X = 1.5, -4.0, 5.6
VALVE = (RIGHT_X, -0.9)
FLOOR_Y = -4.3
NOZZLE = (0.8, -4.82)  # the carrier takes it standing at FLOOR_Y (Dummy's pickup offset at scale 1.3)
WALK = 4.5  # how far the carrier walks left while the valve opens
HINT_R = 1.5


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def camera(oid, name, x, rect, enabled, tag=None):
    o = {"id": oid, "name": name, "position": [x, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": "#BFE3F7",
                         "rect": rect, "enabled": enabled}]}
    if tag:
        o["tag"] = tag
    return o


def timer(oid, name, x, y):
    return [{"id": oid, "name": name, "position": [x, y, 0],
             "components": [sprite(ART + "timer_plate", "Foreground", 10),
                            {"type": "UITimerBehaviour", "images": [ref(oid, "SpriteRenderer")],
                             "text": ref(oid + 1, "TextRenderer")}]},
            {"id": oid + 1, "name": name + " Text", "parent": oid, "position": [0, 0, -0.1],
             "components": [{"type": "TextRenderer", "text": "00:00", "font_size": 72, "character_size": 0.085,
                             "color": "#3A2A5A", "sorting_layer_name": "Foreground", "sorting_order": 11}]}]


def circle_points(clockwise):
    """A hint path once round the wheel from the top, in the wheel's local space."""
    angles = range(0, 361, 90) if clockwise else range(0, -361, -90)
    return [[round(HINT_R * math.sin(math.radians(a)), 3), round(HINT_R * math.cos(math.radians(a)), 3), 0]
            for a in angles]


def hose():
    objs = []
    common(objs)
    objs[:] = [o for o in objs if o["id"] not in (1, 2, 3, 4)] + [dict(o) for o in CANVAS_HOME]
    objs += [
        camera(1, "Main Camera", MAIN_X, [0, 0, 1, 1], True, tag="MainCamera"),
        camera(11, "Left Camera", LEFT_X, [0, 0, 0.5, 1], False),
        camera(12, "Right Camera", RIGHT_X, [0.5, 0, 0.5, 1], False),
        {"id": 13, "name": "Scaler", "components": []},
        {"id": 10, "name": "Street", "components": [sprite(ART + "street", "Background", 0)]},
        # The divider: 1100 reference pixels tall at full size, so it covers the screen's 1080.
        {"id": 45, "name": "Divider", "parent": 40, "scale": [1, 0, 1],
         "rect": {"anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5], "pivot": [0.5, 0.5],
                  "size_delta": [14, 1], "anchored_position": [0, 0]},
         "components": [{"type": "Image", "sprite": "Sprites/White", "color": [0, 0, 0, 1]}]},
        mascot(20, "Lumox", [-11.0, FLOOR_Y, 0], scale=1.3, order=6,
               dressed={"skinIndex": COSTUMES.index("firefighter")}),
        {"id": 21, "name": "Lumox Start", "position": [-11.0, FLOOR_Y, 0], "components": []},
        {"id": 22, "name": "Lumox Pick Up", "position": [-1.5, FLOOR_Y, 0], "components": []},
        # The valve: the pipe, the wheel the child turns and the arrows round it.
        {"id": 30, "name": "Valve Pipe", "position": [VALVE[0], VALVE[1], 0],
         "components": [sprite(ART + "valve_pipe", "Foreground", 1)]},
        {"id": 31, "name": "Valve", "position": [VALVE[0], VALVE[1], 0],
         "components": [{"type": "BoxCollider2D", "size": [4.4, 4.4]},
                        {"type": "SpinToWin", "camera": ref(12, "Camera"), "bar": ref(51, "ProgressBar"),
                         "toRotate": ref(32)}]},
        {"id": 32, "name": "Valve Wheel", "parent": 31, "components": [sprite(ART + "valve_wheel", "Foreground", 3)]},
        {"id": 33, "name": "Arrows", "position": [VALVE[0], VALVE[1], 0], "scale": [0.95, 0.95, 1],
         "components": [{"type": "Rotator", "speed": 70, "direction": [0, 0, -1]},
                        {"type": "Arrows", "rotator": ref(33, "Rotator"),
                         "arrows": [ref(34, "SpriteRenderer"), ref(35, "SpriteRenderer")]}]},
        {"id": 34, "name": "Arrow 1", "parent": 33, "components": [sprite(ART + "arrow", "Foreground", 4)]},
        {"id": 35, "name": "Arrow 2", "parent": 33, "rotation": [0, 0, 180],
         "components": [sprite(ART + "arrow", "Foreground", 4)]},
        # The bar over the valve: the fill grows from its left end.
        {"id": 50, "name": "Bar", "position": [RIGHT_X, 3.9, 0], "components": [sprite(ART + "bar_frame", "Foreground", 10)]},
        {"id": 51, "name": "Bar Fill Holder", "parent": 50, "position": [-2.4, 0, -0.05],
         "components": [{"type": "ProgressBar", "progressBar": ref(52),
                         "images": [ref(50, "SpriteRenderer"), ref(52, "SpriteRenderer")]}]},
        {"id": 52, "name": "Bar Fill", "parent": 51, "scale": [0, 1, 1], "components": [sprite(ART + "bar_fill", "Foreground", 11)]},
        {"id": 53, "name": "Bar Left End", "position": [RIGHT_X - 2.4, 3.9, 0], "components": []},
        {"id": 54, "name": "Bar Right End", "position": [RIGHT_X + 2.4, 3.9, 0], "components": []},
        {"id": 55, "name": "Bar Sparkles", "position": [RIGHT_X - 2.4, 3.9, -0.1],
         "components": [{"type": "ParticleSystem", "sprite": ART + "drop", "sorting_layer_name": "Foreground",
                         "sorting_order": 12, "play_on_awake": False, "looping": True, "start_lifetime": [0.4, 0.7],
                         "start_speed": [1.0, 2.0], "start_size": [0.2, 0.35], "rate_over_time": 18,
                         "shape_type": "Circle", "shape_radius": 0.2, "color_over_lifetime_enabled": True,
                         "color_over_lifetime_start": [1, 1, 1, 1], "color_over_lifetime_end": [1, 1, 1, 0]}]},
        # The hose: from its nozzle along the street to the pipe's foot.
        {"id": 70, "name": "Hose", "components": [
            {"type": "SpriteShapeController", "sprite": ART + "hose", "width": 0.3, "sorting_layer_name": "Characters",
             "sorting_order": 2, "spline": {"points": [
                 {"position": [NOZZLE[0], NOZZLE[1], 0], "mode": "Continuous"},
                 {"position": [3.2, -4.55, 0], "mode": "Continuous"},
                 {"position": [RIGHT_X - 0.9, -3.9, 0], "mode": "Continuous"},
                 {"position": [RIGHT_X - 0.2, -3.3, 0], "mode": "Continuous"}]}},
            {"type": "Hose", "controller": ref(70, "SpriteShapeController"), "head": ref(80), "headOffset": [0.8, 0, 0]}]},
        {"id": 80, "name": "Hose Head", "position": [NOZZLE[0], NOZZLE[1], 0],
         "components": [{"type": "BoneFollower", "bone_name": "hand_r", "follow_rotation": False},
                        {"type": "HoseHead", "actualHead": ref(82), "boneFollower": ref(80, "BoneFollower")}]},
        {"id": 81, "name": "Nozzle", "parent": 80, "components": [sprite(ART + "nozzle", "Characters", 7)]},
        {"id": 82, "name": "Nozzle Tip", "parent": 80, "position": [-1.1, 0, 0], "components": []},
    ]
    objs += timer(60, "First Timer", RIGHT_X - 1.6, 2.6) + timer(62, "Second Timer", RIGHT_X + 1.6, 2.6)
    objs.append({"id": 5, "name": "Hose Master", "components": [{
        "type": "HoseMaster", "lumox": ref(20, "DummyDress"), "movingDummy": ref(20, "DummyDress"),
        "lumoxInitial": ref(21), "lumoxPickUpPoint": ref(22), "multiplier": WALK, "scaler": ref(13),
        "hoseHead": ref(80, "HoseHead"), "mainCamera": ref(1, "Camera"), "leftCamera": ref(11, "Camera"),
        "rightCamera": ref(12, "Camera"), "blackLine": ref(45), "progressBar": ref(51, "ProgressBar"),
        "firstTimer": ref(60, "UITimerBehaviour"), "secondTimer": ref(62, "UITimerBehaviour"),
        "spinToWin": ref(31, "SpinToWin"), "arrows": ref(33, "Arrows"), "barParticle": ref(55, "ParticleSystem"),
        "barParticleFirstPosition": ref(53), "barParticleSecondPosition": ref(54),
        "_goodJob": ["zvadd-103", "zvadd-104", "zvadd-105"], "fingerScale": [0.8, 0.8, 1], "fingerParent": ref(31),
        "rightWayFinger": circle_points(True), "leftWayFinger": circle_points(False)}]})
    write("Scenes/Hose.scene.json", {"objects": objs})


if __name__ == "__main__":
    hose()
