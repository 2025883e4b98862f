#!/usr/bin/env python3
"""Writes the hide-and-seek garden "HideAndSeek" and its characters' state
machine: five hiding places (a shed the character walks out from behind, a
bush, a crate, a barrel and a hedge that slide away), three characters dealt
behind them at random and their head icons in a row at the top.

    tools/scenes/hide_and_seek_scene.py

Everything a child taps lies inside the narrowest shape (4:3, half a width
of 7.2 units); the garden picture is wide enough for 19.5:9.
"""
from shop_scenes import RIG, common, home_to_hub, sprite, write
from state_machines import WALK, flag, tr, trigger, write_controller

ART = "Art/HideAndSeek/"
CONTROLLER = "HideKid"
MASTER = 5
# (name, picture, foot point, scale, collider size and centre (sprite units), sorting order,
#  slide target or None to walk out, the walk's offsets, sit)
PLACES = [
    ("Shed", "shed", (-4.3, -2.0), 0.75, (4.6, 4.4), (0, 2.4), 50, None, [(-2.3, -0.3), (-2.3, -1.9), (-0.9, -2.1)],
     False),
    ("Bush", "bush", (0.2, -2.3), 0.85, (4.2, 3.0), (0, 1.5), 50, (-2.2, -2.3), None, False),
    ("Crate", "crate", (4.8, -2.1), 0.8, (3.2, 2.8), (0, 1.4), 50, (6.9, -2.4), None, False),
    ("Barrel", "barrel", (-1.9, -4.7), 0.85, (2.4, 3.1), (0, 1.55), 70, (0.1, -5.0), None, False),
    ("Hedge", "hedge", (3.4, -4.9), 0.85, (5.2, 2.3), (0, 1.1), 70, (6.6, -5.1), None, True),
]
KIDS = [("Cat", 400), ("Raccoon", 410), ("Bunny", 420)]
KID_SCALE = 0.85
ICON_Y = 3.9
ICON_XS = [-1.7, 0.0, 1.7]


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def place_objects(objs, k, place):
    name, pic, (x, y), scale, size, centre, order, slide, walk, sit = place
    base = 100 + 20 * k
    hiding = {"type": "HidingObject", "dummyInitialPosition": ref(base + 1), "timeToMove": 0.6,
              "moveDummyNotObject": slide is None, "dummyShouldSit": sit,
              # Front-row characters hide in front of the back row's places.
              "dummySortingOrder": order - 30, "dummySortingOrderAfterClick": 120}
    if slide is not None:
        hiding["positionToMove"] = ref(base + 2)
    else:
        hiding["dummyWay"] = ref(base + 3, "Way")
    objs.append({"id": base, "name": name, "position": [x, y, 0], "scale": [scale, scale, 1],
                 "components": [sprite(ART + pic, "Characters", order),
                                {"type": "BoxCollider2D", "size": list(size), "offset": list(centre)}, hiding]})
    # Hidden a little above the place's foot, so the feet stay behind it too.
    objs.append({"id": base + 1, "name": name + " Hiding Point", "position": [x, y + 0.25, 0], "components": []})
    if slide is not None:
        objs.append({"id": base + 2, "name": name + " Slides To", "position": [slide[0], slide[1], 0], "components": []})
    else:
        objs.append({"id": base + 3, "name": name + " Way Out", "position": [x, y + 0.25, 0],
                     "components": [{"type": "Way", "offsetPoints": [[dx, dy, 0] for dx, dy in walk]}]})


def kid(objs, k, skin, oid):
    head = 300 + 10 * k
    objs.append({"id": oid, "name": skin, "position": [-20.0 - 3 * k, -2.0, 0], "scale": [KID_SCALE, KID_SCALE, 1],
                 "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                 "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": 20},
                                {"type": "Animator", "controller": "Animations/" + CONTROLLER},
                                {"type": "LinkedDummy", "speed": 4, "animator": ref(oid, "Animator"),
                                 "skeleton": ref(oid, "SkeletonAnimation"), "linkedHead": ref(head, "LinkedHead")}]})
    x = ICON_XS[k]
    objs.append({"id": head, "name": skin + " Icon", "position": [x, ICON_Y, -1], "scale": [0.7, 0.7, 1],
                 "components": [sprite(ART + "head_frame", "UI", 10),
                                {"type": "LinkedHead", "checkMark": ref(head + 2, "SpriteRenderer"),
                                 "skeletonAnimator": ref(head + 1, "SkeletonAnimation")}]})
    # The rig's feet are 1.9 units under its head's middle.
    objs.append({"id": head + 1, "name": skin + " Head", "parent": head, "position": [0, -1.85 * 0.62, 0],
                 "scale": [0.62, 0.62, 1],
                 "components": [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                                 "animation_name": "HeadOnly", "sorting_layer_name": "UI", "sorting_order": 11}]})
    objs.append({"id": head + 2, "name": skin + " Check", "parent": head, "position": [0.6, -0.55, 0],
                 "scale": [0.9, 0.9, 1], "components": [sprite(ART + "check_mark", "UI", 14)]})


def hide_and_seek():
    objs = []
    common(objs)
    # The loader's fade brings the garden in: no black cover of its own.
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#8FD3F4"
    objs.append({"id": 10, "name": "Garden", "position": [0, 0, 5],
                 "components": [sprite(ART + "garden", "Background", 0)]})
    for k, place in enumerate(PLACES):
        place_objects(objs, k, place)
    for k, (skin, oid) in enumerate(KIDS):
        kid(objs, k, skin, oid)
    objs.append({"id": MASTER, "name": "Hide And Seek Master", "components": [{
        "type": "HideAndSeekMaster", "dummiesToSeek": [ref(oid, "LinkedDummy") for _, oid in KIDS],
        "hidingObjects": [ref(100 + 20 * k, "HidingObject") for k in range(len(PLACES))],
        "fingerDelay": 4, "_offset": [0, 1.1, 0]}]})
    home_to_hub(objs)
    write("Scenes/HideAndSeek.scene.json", {"objects": objs})


def kid_controller():
    """Hidden standing or sitting; found, a jump for joy, then the walk out."""
    write_controller(CONTROLLER,
                     [("Idle", 2.4, True), ("Walk", 0.6, True), ("Sit", 1.0, True), ("Joy", 0.6, False)],
                     [flag("Sit"), flag("Walk"), trigger("TJoy")], "Idle",
                     [{"name": "Idle", "clip": "Idle"}, {"name": "Sit", "clip": "Sit"}, {"name": "Joy", "clip": "Joy"},
                      WALK],
                     [tr("Idle", "Sit", ("Sit", "if")), tr("Sit", "Idle", ("Sit", "if_not")),
                      tr("Any State", "Joy", ("TJoy", "if")),
                      tr("Joy", "Walk", ("Walk", "if"), exit_time=1), tr("Joy", "Idle", ("Walk", "if_not"), exit_time=1),
                      tr("Idle", "Walk", ("Walk", "if")), tr("Walk", "Idle", ("Walk", "if_not"))])


if __name__ == "__main__":
    kid_controller()
    hide_and_seek()
