#!/usr/bin/env python3
"""Writes the firefighters' rescue scenes and their characters' state machine:
"CatchPpl" (toys dropped from a burning house's ledge onto the trampoline,
then the fires put out with the hose's jet) and "SavePpl" (the ladder rescue
of the toys at the windows).

    tools/scenes/firefighter_scenes.py

Everything a child drags or taps lies inside x = +-6.4, so it is on screen
from 4:3 (half a width of 7.2 units) to the wide phones; the street picture
is wide enough for 19.5:9.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "art" / "gen"))
from firefighters import BALCONY_FLOOR, GROUND_Y, HOUSES  # noqa: E402
from shop_scenes import CONTENT, common, home_to_hub, sprite, write  # noqa: E402

RIG = "Art/Characters/Rig"
CONTROLLER = "Animations/Firefighter"
ART = "Art/Firefighters/"
FIREFIGHTER = 1  # the costume's index (tools/art/gen/characters.py COSTUMES)
COSTUMES = ["doctor", "firefighter", "astronomer", "driver"]


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def character(oid, name, skin, position, scale, order, kind="Dummy", dressed=False, parent=None, left=False,
              speed=3.5):
    comps = [{"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin, "animation_name": "Idle",
              "sorting_layer_name": "Characters", "sorting_order": order},
             {"type": "Animator", "controller": CONTROLLER}]
    dummy = {"type": kind, "speed": speed}
    if dressed:
        comps.append({"type": "SlotAttachmentChanger",
                      "defaultAttachments": {"elements": [{"slot": "outfit", "attachment": ""},
                                                          {"slot": "hat", "attachment": "hat"}]},
                      "elements": [{"elements": [{"slot": "outfit", "attachment": f"costume_{n}"},
                                                 {"slot": "hat", "attachment": f"costume_{n}"}]} for n in COSTUMES]})
        dummy = dict(dummy, type="DummyDress", changer=ref(oid, "SlotAttachmentChanger"), skinIndex=FIREFIGHTER)
    comps.append(dummy)
    o = {"id": oid, "name": name, "position": position, "scale": [scale, scale, 1], "components": comps}
    if left:
        o["rotation"] = [0, 180, 0]
    if parent is not None:
        o["parent"] = parent
    return o


def star_row(objs, base, count, first_x, y, step, parent=None):
    """Slots of the star row with their moving star, trail, whoosh and ding; gives the slots' ids."""
    ids = []
    for i in range(count):
        sid = base + 10 * i
        ids.append(sid)
        slot = {"id": sid, "name": f"Star {i + 1}", "position": [first_x + step * i, y, -0.4], "scale": [0.5, 0.5, 1],
                "components": [sprite("Art/UI/star_empty", "UI", 5),
                               {"type": "FirefighterStar", "actualStar": ref(sid + 1, "SpriteRenderer"),
                                "trail": ref(sid + 1, "SpriteTrail"), "wooshSource": ref(sid + 2, "AudioSource"),
                                "dingSource": ref(sid + 3, "AudioSource")}]}
        if parent is not None:
            slot["parent"] = parent
        objs += [slot,
                 {"id": sid + 1, "name": "Moving Star", "parent": sid, "active": False,
                  "components": [sprite("Art/UI/star_full", "UI", 8),
                                 {"type": "SpriteTrail", "fromRenderer": ref(sid + 1, "SpriteRenderer"), "emit": True,
                                  "delay": 0.06, "fadeTime": 0.35, "scaleTime": 0.35, "sortingOrderDifference": -1,
                                  "colorMultiplier": [1, 0.95, 0.6, 0.8]}]},
                 {"id": sid + 2, "name": "Whoosh", "parent": sid,
                  "components": [{"type": "AudioSource", "clip": "Sounds/NonLanguage/Whoosh", "play_on_awake": False}]},
                 {"id": sid + 3, "name": "Ding", "parent": sid,
                  "components": [{"type": "AudioSource", "clip": "Sounds/NonLanguage/star-land",
                                  "play_on_awake": False}]}]
    return ids


def scene_base(objs):
    common(objs)
    # No black cover: the loader's fade brings the street in.
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#BFE3F5"
    objs.append({"id": 10, "name": "Street", "position": [0, 0, 5], "components": [sprite(ART + "street", "Background", 0)]})


def house(objs, oid, name):
    d = HOUSES[name]
    objs.append({"id": oid, "name": "House", "position": [(d["left"] + d["right"]) / 2, GROUND_Y, 4],
                 "components": [sprite(ART + name, "Background", 5)]})
    return d


# ---------------------------------------------------------------- CatchPpl

TRAMPOLINE_Y = GROUND_Y + 0.75
JET = (4.85, GROUND_Y + 1.05)  # the nozzle's mount, at the mascot's paws
# Fires: lower and upper windows of the two left columns and the roof; the
# toys fall in front of the ledge on the right, clear of them.
CATCH_FIRES = [(-6.5, -0.5), (-4.3, -0.5), (-6.5, 2.0), (-4.3, 2.0), (-5.4, 4.15)]


def catch_ppl():
    objs = []
    scene_base(objs)
    d = house(objs, 11, "house_catch")
    ledge = d["rows"][1] - 1.0 + BALCONY_FLOOR + 0.06
    balcony_x = d["columns"][d["balcony"]]
    objs += [
        {"id": 12, "name": "Ground", "position": [0, GROUND_Y - 1.1, 0],
         "components": [{"type": "BoxCollider2D", "size": [80, 2]}, {"type": "CatchPplGround"}]},
        {"id": 13, "name": "Toy Bounds", "components": [{"type": "WorldBounds", "minBounds": [-7.6, -20, -20],
                                                         "maxBounds": [1.6, 20, 20]}]},
        {"id": 14, "name": "Trampoline Bounds", "components": [{"type": "WorldBounds",
                                                                "minBounds": [-5.6, TRAMPOLINE_Y, 0],
                                                                "maxBounds": [2.4, TRAMPOLINE_Y, 0]}]},
        {"id": 20, "name": "Trampoline", "position": [-3.6, TRAMPOLINE_Y, 0],
         "components": [sprite(ART + "trampoline", "Foreground", 10),
                        {"type": "BoxCollider2D", "size": [4.8, 2.4], "offset": [0, 0.3], "is_trigger": True},
                        {"type": "Trampoline", "fireDog": ref(22, "DummyDress"), "fireRacoon": ref(23, "DummyDress"),
                         "camera": ref(1, "Camera"), "bounds": ref(14, "WorldBounds")}]},
        {"id": 21, "name": "Trampoline Mat", "parent": 20, "position": [0, 0.05, 0],
         "components": [{"type": "Rigidbody2D", "body_type": "Kinematic"},
                        {"type": "BoxCollider2D", "size": [2.4, 0.2]},
                        {"type": "TrampolineCenter", "trampoline": ref(20, "Trampoline")}]},
        character(22, "Fire Dog", "Dog", [-1.85, -0.75, 0.1], 0.72, 12, dressed=True, parent=20),
        character(23, "Fire Raccoon", "Raccoon", [1.85, -0.75, 0.1], 0.72, 12, dressed=True, parent=20, left=True),
        character(30, "Lumox", "Lumox", [JET[0] + 0.45, GROUND_Y, 0], 0.85, 20, dressed=True, left=True),
        {"id": 31, "name": "Lumox Start", "position": [JET[0] + 0.45, GROUND_Y, 0], "components": []},
        {"id": 32, "name": "Lumox Aims", "position": [JET[0] + 0.45, GROUND_Y, 0], "components": []},
        # The hose points left: the mount turns it round, the master turns it by -45 .. -15 degrees
        # (dragging up raises the jet). The jet leaves along the hose's x.
        {"id": 33, "name": "Hose Mount", "position": [JET[0], JET[1], -0.2], "rotation": [0, 0, 180], "components": []},
        {"id": 34, "name": "Hose", "parent": 33, "components": [sprite(ART + "nozzle", "Characters", 30)]},
        {"id": 35, "name": "Water", "parent": 34, "position": [1.2, 0, 0], "rotation": [0, 0, -90],
         "components": [{"type": "ParticleSystem", "sprite": ART + "drop", "sorting_layer_name": "Foreground",
                         "sorting_order": 30, "play_on_awake": False, "looping": True, "start_lifetime": 1.6,
                         "start_speed": 16, "start_size": [0.22, 0.32], "gravity_modifier": 1,
                         "simulation_space": "World", "rate_over_time": 45, "shape_type": "Cone", "shape_angle": 2,
                         "shape_radius": 0.05, "collision_enabled": True, "collision_bounce": 0,
                         "collision_dampen": 1, "collision_lifetime_loss": 1}]},
        # The dropper on the ledge; the toys wait at the door behind it.
        character(40, "Dropper", "Bunny", [balcony_x + 0.6, ledge, 0.5], 0.6, 3, speed=3),
        {"id": 41, "name": "Toys Wait", "position": [balcony_x - 0.7, ledge + 0.4, 0.5], "components": []},
        {"id": 42, "name": "Drop 1", "position": [balcony_x - 0.3, ledge, 0.5], "components": []},
        {"id": 43, "name": "Drop 2", "position": [balcony_x + 0.2, ledge, 0.5], "components": []},
        {"id": 44, "name": "Drop 3", "position": [balcony_x + 0.7, ledge, 0.5], "components": []},
        # The two fetchers wait behind the mascot, inside 4:3's half width of 7.2.
        character(50, "Fetcher Cat", "Cat", [6.0, GROUND_Y, 0.3], 0.7, 8, left=True),
        character(51, "Fetcher Puma", "Puma", [6.6, GROUND_Y, 0.3], 0.7, 8, left=True),
        {"id": 70, "name": "Shadow Top", "position": [0, ledge + 0.5, 0], "components": [
            {"type": "ScalePoint", "scale": [0.35, 0.35, 1]}]},
        {"id": 71, "name": "Shadow Ground", "position": [0, GROUND_Y - 0.05, 0], "components": [
            {"type": "ScalePoint", "scale": [1, 1, 1]}]},
        {"id": 72, "name": "Aim Hint", "position": [2.6, -0.6, 0], "components": []},
        {"id": 80, "name": "Star Plate", "position": [1.6, 4.45, -0.3], "scale": [1.05, 1, 1],
         "components": [sprite(ART + "star_plate", "UI", 2)]},
    ]
    toys = [("Teddy", ART + "teddy"), ("Duck", ART + "duck"), ("Ball", "Art/Goods/ball")]
    for i, (name, picture) in enumerate(toys):
        tid = 60 + 3 * i
        objs += [{"id": tid, "name": name, "position": [balcony_x - 0.7, ledge + 0.4, 0.4],
                  "components": [{"type": "Rigidbody2D", "simulated": False, "gravity_scale": 1, "mass": 1},
                                 {"type": "CircleCollider2D", "radius": 0.32},
                                 {"type": "BoneFollower", "bone_name": "hand_r", "follow_rotation": False},
                                 {"type": "ToyToCatch", "hittingGroundSortingOrder": 14, "rigidbody": ref(tid, "Rigidbody2D"),
                                  "boneFollower": ref(tid, "BoneFollower"), "shadowTransform": ref(tid + 2)}]},
                 {"id": tid + 1, "name": "Picture", "parent": tid, "scale": [0.55, 0.55, 1],
                  "components": [sprite(picture, "Foreground", 20)]},
                 {"id": tid + 2, "name": "Shadow", "parent": tid, "position": [0, -0.4, 0.05],
                  "components": [sprite(ART + "shadow", "Foreground", 9)]}]
    fires = []
    for i, (x, y) in enumerate(CATCH_FIRES):
        fid = 100 + 3 * i
        fires.append(ref(fid, "CatchPplFire"))
        objs += [{"id": fid, "name": f"Fire {i + 1}", "position": [x, y - 0.55, 2],
                  "components": [sprite(ART + "flame", "Foreground", 4),
                                 {"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 0.55]},
                                 {"type": "CatchPplFire", "health": 50, "spriteRenderer": ref(fid, "SpriteRenderer"),
                                  "initial": [1, 1, 1, 1], "toTransform": [0.35, 0.35, 0.42, 1],
                                  "circle": ref(fid + 1)}]},
                 {"id": fid + 1, "name": "Glow", "parent": fid, "position": [0, 0.55, 0.05], "scale": [0, 0, 1],
                  "components": [sprite(ART + "glow", "Foreground", 3)]}]
    stars = star_row(objs, 200, len(toys) + 3, -0.4, 4.45, 0.8)
    objs.append({"id": 5, "name": "Catch People", "position": [0, 0, -0.5], "components": [
        {"type": "BoxCollider2D", "size": [40, 20], "is_trigger": True},
        {"type": "CatchPplMaster", "trampoline": ref(20, "Trampoline"), "lumox": ref(30, "DummyDress"),
         "initialLumoxPosition": ref(31), "extinguishPosition": ref(32), "droppingDummy": ref(40, "Dummy"),
         "droppingDummyPause": 0.6, "toyPositions": [ref(42), ref(43), ref(44)], "initialToyPosition": ref(41),
         "charactersThatPickup": [ref(50, "Dummy"), ref(51, "Dummy")],
         "toys": [ref(60 + 3 * i, "ToyToCatch") for i in range(len(toys))], "toysToSave": len(toys),
         "toyForce": [3.2, 7.5], "toyBounds": ref(13, "WorldBounds"),
         "firstScalePoint": ref(70, "ScalePoint"), "secondScalePoint": ref(71, "ScalePoint"),
         "pSystem": ref(35, "ParticleSystem"), "hose": ref(34), "minAngle": -45, "maxAngle": -15, "angleSpeed": 6,
         "fire": fires, "amountToRemove": 3, "maxCircleScale": 1.2, "circleScaleSpeed": 0.25,
         "circleReduceScaleSpeed": 1.5, "stars": [ref(s, "FirefighterStar") for s in stars], "starSpeed": 12,
         "fingerPosition": ref(72), "fingerTime": 2, "camera": ref(1, "Camera"),
         "collider": ref(5, "BoxCollider2D")}]})
    home_to_hub(objs)
    write("Scenes/CatchPpl.scene.json", {"objects": objs})


# ---------------------------------------------------------------- SavePpl

def save_ppl():
    objs = []
    scene_base(objs)
    d = house(objs, 11, "house_save")
    # Fire points: flames at the roof and between the windows.
    flames = [(-5.6, 4.25), (-3.2, 4.4), (-0.8, 4.35), (-6.0, 1.2), (4.9, 1.0), (5.0, 3.5)]
    for i, (x, y) in enumerate(flames):
        objs.append({"id": 20 + i, "name": f"Flame {i + 1}", "position": [x, y, 2], "scale": [0.9, 0.9, 1],
                     "components": [sprite(ART + "flame", "Background", 8),
                                    {"type": "SavePplFirePoint", "myRenderer": ref(20 + i, "SpriteRenderer")}]})
    # The ladder stands left of a column's windows (wayPointOffset), on the pavement.
    start_x = d["columns"][0] - 1.0
    objs += [
        {"id": 30, "name": "Ladder", "position": [start_x, GROUND_Y, 1],
         "components": [sprite(ART + "ladder", "Background", 9),
                        {"type": "Ladder", "ladderPoint": ref(30), "firstLadderMovePoint": ref(31),
                         "secondLadderMovePoint": ref(32), "renderer": ref(30, "SpriteRenderer")}]},
        {"id": 31, "name": "Push Here", "parent": 30, "position": [-0.75, 0, 0], "components": []},
        {"id": 32, "name": "Pull Here", "parent": 30, "position": [0.75, 0, 0], "components": []},
        character(40, "Lumox", "Lumox", [-11.0, GROUND_Y, 0], 0.8, 20, dressed=True, speed=4),
        {"id": 41, "name": "Lumox Start", "position": [-11.0, GROUND_Y, 0], "components": []},
        {"id": 42, "name": "Lumox Arrives", "position": [-6.2, GROUND_Y, 0], "components": []},
        character(45, "Helper", "Giraffe", [6.3, GROUND_Y, 0.2], 0.7, 15, speed=4, left=True),
        {"id": 46, "name": "Helper Rests", "position": [6.3, GROUND_Y, 0.2], "components": []},
        {"id": 47, "name": "Helper Drops", "position": [12.5, GROUND_Y, 0.2], "components": []},
        {"id": 48, "name": "Stars", "position": [2.2, 4.55, -0.3], "components": [
            {"type": "ChildrenPositionAligner", "spacing": [0.8, 0, 0], "offset": [0.4, 0, 0],
             "objectsToAllign": [ref(300 + 10 * i) for i in range(6)]}]},
        {"id": 49, "name": "Star Plate", "position": [2.2, 4.55, -0.2], "scale": [0.9, 1, 1],
         "components": [sprite(ART + "star_plate", "UI", 2)]},
    ]
    columns = []
    for c, x in enumerate(d["columns"]):
        columns.append(ref(50 + c))
        objs.append({"id": 50 + c, "name": f"Column {c + 1}", "position": [x, GROUND_Y, 0], "components": []})
    toys = []
    for r, y in enumerate(d["rows"]):
        for c, x in enumerate(d["columns"]):
            tid = 100 + 10 * (3 * r + c)
            toys.append(ref(tid, "ToyToSave"))
            # The mascot climbs until its paws reach the window's sill.
            objs += [{"id": tid, "name": f"Window {r + 1}-{c + 1}", "position": [x, y - 0.35, 1.5],
                      "components": [{"type": "BoxCollider2D", "size": [1.2, 1.2]},
                                     {"type": "BoneFollower", "bone_name": "hand_r", "follow_rotation": False},
                                     {"type": "ToyToSave", "point": ref(tid + 3), "spriteRenderer": ref(tid + 1, "SpriteRenderer"),
                                      "collider": ref(tid, "BoxCollider2D"), "boneFollower": ref(tid, "BoneFollower"),
                                      "renderers": [ref(tid + 1, "SpriteRenderer"), ref(tid + 2, "SpriteRenderer")]}]},
                     {"id": tid + 1, "name": "Toy", "parent": tid, "scale": [0.55, 0.55, 1],
                      "components": [sprite(ART + "teddy", "Foreground", 20)]},
                     {"id": tid + 2, "name": "Shadow", "parent": tid, "position": [0, -0.42, 0.05], "scale": [0.8, 0.8, 1],
                      "components": [sprite(ART + "shadow", "Foreground", 19)]},
                     {"id": tid + 3, "name": "Climb To", "position": [x - 1.0, y - 1.6, 0], "components": []}]
    pictures = [ART + "teddy", ART + "duck", "Art/Goods/ball", "Art/Goods/car", "Art/Goods/dinosaur",
                "Art/Goods/horse"]
    stars = star_row(objs, 300, 6, 0, 0, 0.8, parent=48)
    for s in stars:  # the aligner places them
        objs[[o["id"] for o in objs].index(s)]["position"] = [0, 0, 0]
    objs.append({"id": 5, "name": "Save People", "components": [
        {"type": "SavePplMaster", "lumox": ref(40, "DummyDress"), "initialLumoxPosition": ref(41),
         "firstLumoxMovementPosition": ref(42), "dummyHelper": ref(45, "Dummy"),
         "initialDummyHelperPosition": ref(46), "dummyHelperGoAwayPoint": ref(47), "minToysToSave": 2,
         "maxToysToSave": 6, "toys": toys, "sprites": pictures, "affectToySortingLayer": 20,
         "stars": [ref(s, "FirefighterStar") for s in stars], "starsAligner": ref(48, "ChildrenPositionAligner"),
         "starMovementSpeed": 8, "fireSprites": [ART + "flame"], "ladder": ref(30, "Ladder"), "wayPoints": columns,
         "wayPointOffset": [-1, 0, 0], "toyPointOffset": [0.9, 0, 0], "fingerScale": [0.8, 0.8, 1],
         "fingerDelay": 3}]})
    home_to_hub(objs)
    write("Scenes/SavePpl.scene.json", {"objects": objs})


# ---------------------------------------------------------------- the state machine

def firefighter_controller():
    """The shared rig's moves for these scenes: walking ("Walk", also pushing
    with "Item"), walking backwards ("WalkB"), the ladder ("Stairs" on it,
    "Climb" going up, down without), holding the hose ("Hose"), running with
    the trampoline ("Run"), and the one-off "PickPlace" and "Catch"."""
    clips = [{"name": n, "length": length, "loop": loop, "skeleton": n}
             for n, length, loop in (("Idle", 2.4, True), ("Walk", 0.6, True), ("Run", 0.4, True),
                                     ("Item", 0.6, True), ("WalkB", 0.6, True), ("Climb", 0.7, True),
                                     ("Stairs", 0.7, True), ("Show", 1.0, True), ("Carry", 0.6, True),
                                     ("PickPlace", 0.8, False), ("Joy", 0.6, False), ("Talk", 0.6, True))]
    moving = [{"type": "DummyStateMovingCounter"}]
    ladder = [{"type": "DummyStateLadderCounter"}]
    states = [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk", "behaviours": moving},
              {"name": "Run", "clip": "Run"}, {"name": "Push", "clip": "Item"}, {"name": "WalkB", "clip": "WalkB"},
              {"name": "ClimbUp", "clip": "Climb", "behaviours": ladder},
              {"name": "ClimbDown", "clip": "Stairs", "behaviours": ladder},
              {"name": "Hose", "clip": "Show"}, {"name": "HoseWalk", "clip": "Carry", "behaviours": moving},
              {"name": "PickPlace", "clip": "PickPlace"}, {"name": "Catch", "clip": "Joy"}]

    def tr(a, b, *conds, duration=0.12):
        return {"from": a, "to": b, "duration": duration, "has_exit_time": False,
                "conditions": [{"parameter": p, "mode": m} for p, m in conds]}

    def back(a):
        return {"from": a, "to": "Idle", "duration": 0.12, "has_exit_time": True, "exit_time": 1}

    trans = [tr("Idle", "Push", ("Item", "if"), ("Walk", "if")), tr("Push", "Idle", ("Item", "if_not")),
             tr("Push", "Idle", ("Walk", "if_not")),
             tr("Idle", "HoseWalk", ("Hose", "if"), ("Walk", "if")), tr("HoseWalk", "Hose", ("Walk", "if_not")),
             tr("Idle", "Hose", ("Hose", "if")), tr("Hose", "HoseWalk", ("Walk", "if")),
             tr("Hose", "Idle", ("Hose", "if_not")), tr("HoseWalk", "Walk", ("Hose", "if_not")),
             # A walk on the ladder keeps "Walk" on: the ladder states win over walking.
             tr("Idle", "ClimbUp", ("Stairs", "if"), ("Climb", "if")),
             tr("Idle", "ClimbDown", ("Stairs", "if"), ("Climb", "if_not")),
             tr("Walk", "ClimbUp", ("Stairs", "if"), ("Climb", "if")),
             tr("Walk", "ClimbDown", ("Stairs", "if"), ("Climb", "if_not")),
             tr("Idle", "Walk", ("Walk", "if"), ("Item", "if_not"), ("Hose", "if_not"), ("Stairs", "if_not")),
             tr("Walk", "Idle", ("Walk", "if_not")), tr("Walk", "Push", ("Item", "if")),
             tr("Idle", "WalkB", ("WalkB", "if")), tr("WalkB", "Idle", ("WalkB", "if_not")),
             tr("ClimbUp", "ClimbDown", ("Climb", "if_not")), tr("ClimbDown", "ClimbUp", ("Climb", "if")),
             tr("ClimbUp", "Idle", ("Stairs", "if_not")), tr("ClimbDown", "Idle", ("Stairs", "if_not")),
             tr("Idle", "Run", ("Run", "if")), tr("Run", "Idle", ("Run", "if_not")),
             tr("Any State", "PickPlace", ("PickPlace", "if"), duration=0.1), back("PickPlace"),
             tr("Any State", "Catch", ("Catch", "if"), duration=0.05), back("Catch")]
    bools = ["Walk", "Run", "Item", "WalkB", "Stairs", "Climb", "Hose", "Talk"]
    params = [{"name": n, "type": "bool", "default": False} for n in bools]
    params += [{"name": n, "type": "trigger"} for n in ("PickPlace", "Catch")]
    talk = {"name": "Talk", "weight": 1, "default": "Quiet",
            "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "Talk"}],
            "transitions": [tr("Quiet", "Talk", ("Talk", "if"), duration=0.05),
                            tr("Talk", "Quiet", ("Talk", "if_not"), duration=0.1)]}
    doc = {"parameters": params, "clips": clips,
           "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle", "states": states, "transitions": trans},
                      talk]}
    (CONTENT / "Resources/Animations/Firefighter.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    firefighter_controller()
    catch_ppl()
    save_ppl()
