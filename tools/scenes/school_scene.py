#!/usr/bin/env python3
"""Writes the school guessing game "School" and its two state machines: the
classroom with the board on its easel (a chalk side and a white side that
shows the item, turned about its horizontal axis), the mascot as the
teacher and three pupils at their desks with their tappable clouds.

    tools/scenes/school_scene.py

The pupils are the first three speakers of the goods voices (giraffe,
raccoon, cat) and the pictures the goods in that table's order. Everything a
child taps lies inside the narrowest shape (4:3, half a width of 7.2 units).
"""
from shop_scenes import GOODS, RIG, common, home_to_hub, sprite, write
from state_machines import WALK, flag, tr, trigger, write_controller

ART = "Art/Classroom/"
MASTER = 5
BOARD = 30
PUPILS = [("Giraffe", 0.4), ("Raccoon", 3.0), ("Cat", 5.6)]
PUPIL_Y = -3.7  # the desks clear of the banner at the bottom
CLOUD_Y = -0.1


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def rigged(oid, name, skin, position, scale, order, controller, kind):
    return {"id": oid, "name": name, "position": position, "scale": [scale, scale, 1],
            "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                            "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": order},
                           {"type": "Animator", "controller": "Animations/" + controller},
                           dict({"animator": ref(oid, "Animator"), "skeleton": ref(oid, "SkeletonAnimation")},
                                **kind)]}


def board(objs):
    objs.append({"id": 20, "name": "Easel", "position": [-3.6, -4.6, 0], "scale": [0.85, 0.85, 1],
                 "components": [sprite(ART + "easel", "Default", 0)]})
    # Faces stacked by depth: the chalk side nearer, the white side behind and
    # turned over, so that after half a turn it is the nearer one, upright.
    objs.append({"id": BOARD, "name": "Board", "position": [-3.6, 1.0, 0], "components": []})
    objs.append({"id": BOARD + 1, "name": "Chalk Side", "parent": BOARD, "position": [0, 0, -0.05], "scale": [1.0, 1.0, 1],
                 "components": [sprite(ART + "board_back", "Default", 5)]})
    objs.append({"id": BOARD + 2, "name": "White Side", "parent": BOARD, "position": [0, 0, 0.05],
                 "rotation": [180, 0, 0], "scale": [1.0, 1.0, 1],
                 "components": [sprite(ART + "board_front", "Default", 5)]})
    objs.append({"id": BOARD + 3, "name": "Picture", "parent": BOARD + 2, "position": [0, 0, -0.02],
                 "scale": [1.6, 1.6, 1], "components": [sprite("Art/Goods/apple", "Default", 5)]})


def pupil(objs, k, skin, x):
    oid, cloud = 200 + 20 * k, 210 + 20 * k
    objs.append(rigged(oid, skin, skin, [x, PUPIL_Y, 0], 1.05, 10, "SchoolPupil",
                       {"type": "GuessingSomeone", "speed": 4, "initialState": "Sit", "relatedTransition": "Sit",
                        "thought": ref(cloud, "ThoughtCloudClickCompareSprite")}))
    objs.append({"id": oid + 1, "name": skin + " Desk", "position": [x, PUPIL_Y - 0.6, 0], "scale": [0.6, 0.6, 1],
                 "components": [sprite(ART + "desk", "Foreground", 0)]})
    # The cloud's pivot is its tail: it rises to the right of the pupil's head.
    objs.append({"id": cloud, "name": skin + " Cloud", "position": [x - 0.9, CLOUD_Y, 0], "scale": [0.72, 0.72, 1],
                 "active": False,
                 "components": [sprite("Art/UI/thought_cloud", "Foreground", 10),
                                {"type": "BoxCollider2D", "size": [3.0, 2.4], "offset": [1.14, 1.55]},
                                {"type": "ThoughtCloudClickCompareSprite",
                                 "thoughtRenderer": ref(cloud + 1, "SpriteRenderer"),
                                 "toHide": [ref(cloud, "SpriteRenderer"), ref(cloud + 1, "SpriteRenderer")],
                                 "owner": ref(oid, "GuessingSomeone")}]})
    objs.append({"id": cloud + 1, "name": skin + " Thought", "parent": cloud, "position": [1.14, 1.6, 0],
                 "scale": [1.25, 1.25, 1], "components": [sprite("Art/Goods/apple", "Foreground", 11)]})


def school():
    objs = []
    common(objs)
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#F4E3C1"
    objs.append({"id": 10, "name": "Classroom", "position": [0, 0, 5],
                 "components": [sprite(ART + "classroom", "Background", 0)]})
    board(objs)
    objs.append(rigged(40, "Lumox", "Lumox", [-11.0, -4.4, 0], 1.1, 20, "SchoolTeacher",
                       {"type": "Dummy", "speed": 4}))
    objs.append({"id": 41, "name": "Lumox Start", "position": [-11.0, -4.4, 0], "components": []})
    objs.append({"id": 42, "name": "Lumox At Board", "position": [-6.3, -4.4, 0], "components": []})
    for k, (skin, x) in enumerate(PUPILS):
        pupil(objs, k, skin, x)
    objs.append({"id": MASTER, "name": "School Master", "components": [{
        "type": "SchoolMaster", "lumox": ref(40, "Dummy"), "board": ref(BOARD), "imageOnBoard": ref(BOARD + 3, "SpriteRenderer"),
        "people": [ref(200 + 20 * k, "GuessingSomeone") for k in range(len(PUPILS))],
        "initialLumoxPosition": ref(41), "workingLumoxPosition": ref(42),
        "fingerDelay": 3, "drawPhaseDuration": 5, "boardFlipSpeed": 0.4, "howMuchCycles": 3,
        "objectsToGuess": ["Art/Goods/" + g for g in GOODS],
        "_lumoxInitial": "school-start", "_lumoxAfterDraw": "school-who",
        "_lumoxCorrectQuote": ["school-right-1", "school-right-2"],
        "_lumoxIncorrectQuote": ["school-wrong-1", "school-wrong-2"]}]})
    home_to_hub(objs)
    write("Scenes/School.scene.json", {"objects": objs})


def controllers():
    """The teacher walks, draws ("Work") and jumps for joy; a pupil sits and
    cheers from its seat."""
    write_controller("SchoolTeacher",
                     [("Idle", 2.4, True), ("Walk", 0.6, True), ("Draw", 0.8, True), ("Joy", 0.6, False)],
                     [flag("Walk"), flag("Work"), trigger("TJoy")], "Idle",
                     [{"name": "Idle", "clip": "Idle"}, {"name": "Draw", "clip": "Draw"}, {"name": "Joy", "clip": "Joy"},
                      WALK],
                     [tr("Idle", "Walk", ("Walk", "if")), tr("Walk", "Idle", ("Walk", "if_not")),
                      tr("Idle", "Draw", ("Work", "if")), tr("Draw", "Idle", ("Work", "if_not")),
                      tr("Any State", "Joy", ("TJoy", "if")), tr("Joy", "Idle", exit_time=1)])
    write_controller("SchoolPupil",
                     [("Idle", 2.4, True), ("Sit", 1.0, True), ("SitJoy", 0.6, False)],
                     [flag("Sit"), trigger("TJoy")], "Sit",
                     [{"name": "Idle", "clip": "Idle"}, {"name": "Sit", "clip": "Sit"},
                      {"name": "SitJoy", "clip": "SitJoy"}],
                     [tr("Idle", "Sit", ("Sit", "if")), tr("Sit", "Idle", ("Sit", "if_not")),
                      tr("Any State", "SitJoy", ("TJoy", "if")), tr("SitJoy", "Sit", exit_time=1)])


if __name__ == "__main__":
    controllers()
    school()
