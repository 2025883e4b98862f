#!/usr/bin/env python3
"""Writes the constellations game "Astronomer" and its carriers' state
machine: a night sky with one constellation's empty star slots (drawn at
random per game), three children walking to and fro at the bottom carrying
stars on their right hands, a junk carrier who joins when one star is
missing, the pit below the screen and the cut scene of each constellation's
lines and picture.

    tools/scenes/astronomer_scene.py

Everything a child taps (the carriers and the home button) lies inside the
narrowest shape (4:3, half a width of 7.2 units); the sky picture is wide
enough for 19.5:9.
"""
import json
import sys
from pathlib import Path

from shop_scenes import CONTENT, character, common, home_to_hub, left_edge, sprite, write

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "art" / "gen"))
from astronomer import CONSTELLATIONS, FIGURE_BASE  # noqa: E402

ART = "Art/Astronomer/"
SKY_Y = 0.6        # the constellations' points are given from this height
WALK_Y = -3.9      # the carriers' feet
WALK = (-5.2, 5.2)  # the two ends of the walk, inside 4:3
ENTRY_X, AWAY_X = -11.0, 11.5
PIT_LAYER = 8      # "Pit" in Resources/Layers.json
SKINS = ["Tovka", "Nimsa", "Orvel", "Bunny", "Fox", "Lamb"]
# Slots and stars drawn at 0.9 of their 1.2-unit pictures: the star itself about 0.77 units,
# 77 px at 1080 lines, the size of a child's fingertip or more.
STAR_SCALE = 0.9
NAMES = list(CONSTELLATIONS)
MASTER, FIELD, CUT, TRASH, STAR_T, JUNK_T, HINT = 50, 60, 70, 80, 81, 83, 44
REPLAY = 74


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def thrown(kind, picture, extra):
    """A star or a junk object: a body that physics throws, its picture on a child."""
    return [{"type": "Rigidbody2D", "body_type": "Kinematic", "gravity_scale": 2.2, "freeze_rotation": True},
            {"type": "BoxCollider2D", "size": [0.55, 0.55]},
            dict({"type": kind}, **extra)], picture


def thrown_objects(objs, i, name, kind, picture, parent, position, extra, carrier=None):
    comps, pic = thrown(kind, picture, extra)
    comps[2]["rigidbody"] = ref(i, "Rigidbody2D")
    comps[2]["renderer"] = ref(i + 1, "SpriteRenderer")
    obj = {"id": i, "name": name, "position": position, "components": comps}
    if parent is not None:
        obj["parent"] = parent
    if carrier is not None:
        comps.append({"type": "BoneFollower", "skeleton_animation": ref(carrier, "SkeletonAnimation"),
                      "bone_name": "hand_r", "follow_rotation": False})
        comps[2]["boneFollower"] = ref(i, "BoneFollower")
    objs.append(obj)
    size = STAR_SCALE if pic == "star" else 0.6
    objs.append({"id": i + 1, "name": name + " Picture", "parent": i, "scale": [size, size, 1],
                 "components": [sprite(ART + pic, "Foreground", 20)]})


def sky_constellation(objs, c, name):
    base = 1000 + 100 * c
    objs.append({"id": base, "name": "Sky " + name, "parent": FIELD, "position": [0, SKY_Y, 0],
                 "components": [{"type": "PerspectiveConstellation",
                                 "stars": [ref(base + 10 + 4 * k, "StarPlaceholder")
                                           for k in range(len(CONSTELLATIONS[name]["points"]))]}]})
    for k, (x, y) in enumerate(CONSTELLATIONS[name]["points"]):
        slot = base + 10 + 4 * k
        # The slot's scale is the settled star's: its picture matches the outline.
        objs.append({"id": slot, "name": f"Slot {k + 1}", "parent": base, "position": [x, y, 0],
                     "scale": [STAR_SCALE, STAR_SCALE, 1],
                     "components": [{"type": "BoxCollider2D", "size": [0.9, 0.9], "is_trigger": True},
                                    {"type": "StarPlaceholder", "collider": ref(slot, "BoxCollider2D"),
                                     "spriteRenderer": ref(slot + 1, "SpriteRenderer"),
                                     "actualStar": ref(slot + 2, "Star")}]})
        objs.append({"id": slot + 1, "name": "Slot Picture", "parent": slot,
                     "components": [sprite(ART + "slot", "Default", 5)]})
        # The preset star: the slots left out of play keep it, dimmed; its body as large as before
        # the slots grew (0.6 of the old 0.6 slot), so the throws meet it as they did.
        thrown_objects(objs, slot + 2, "Preset Star", "Star", "star", slot, [0, 0, 0], {})
        objs[-2]["scale"] = [round(0.6 / STAR_SCALE, 4), round(0.6 / STAR_SCALE, 4), 1]


def cut_scene(objs):
    objs.append({"id": CUT, "name": "Cut Scene", "components": [
        {"type": "CutSceneFather", "constellations": [ref(2000 + 100 * c, "Constellation") for c in range(len(NAMES))]}]})
    # The replay: a rewarded video plays the game again; shown with the cut scene.
    objs.append({"id": REPLAY, "name": "Replay Canvas", "parent": CUT,
                 "rect": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0.5, 0.5], "size_delta": [0, 0],
                          "anchored_position": [0, 0]},
                 "components": [{"type": "Canvas", "render_mode": "ScreenSpaceOverlay", "sorting_order": 10},
                                {"type": "CanvasScaler", "ui_scale_mode": "ScaleWithScreenSize",
                                 "reference_resolution": [1920, 1080], "match_width_or_height": 1},
                                {"type": "GraphicRaycaster"}]})
    objs.append({"id": REPLAY + 1, "name": "Replay Button", "parent": REPLAY,
                 "rect": {"anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [0.5, 0.5], "size_delta": [240, 150],
                          "anchored_position": [-190, 130]},
                 "components": [{"type": "Image", "preserve_aspect": True, "sprite": "Art/UI/button_rewarded_video"},
                                {"type": "Button", "on_click": [{"target": ref(MASTER), "method": "Button_ShowAd",
                                                                 "component": "AstronomerMaster"}]}]})
    for c, name in enumerate(NAMES):
        base = 2000 + 100 * c
        data = CONSTELLATIONS[name]
        objs.append({"id": base, "name": "Lines " + name, "parent": CUT, "position": [0, SKY_Y, 0], "components": [
            {"type": "Constellation", "stars": [ref(base + 10 + k, "Lines2DPoint") for k in range(len(data["points"]))],
             "lineIndexes": [{"value": run} for run in data["lines"]], "lineThickness": 0.05, "lineSortingOrder": 30,
             "lineColor": [1, 0.95, 0.7, 1], "timetoAppear": 2, "spriteToShow": ref(base + 1, "SpriteRenderer")}]})
        # The picture is 8.8 units high (50 px a unit), its point (0, 0) FIGURE_BASE px above its bottom.
        objs.append({"id": base + 1, "name": "Figure", "parent": base, "position": [0, 4.4 - FIGURE_BASE / 50, 0],
                     "components": [sprite(ART + "figure_" + name, "Default", 10)]})
        for k, (x, y) in enumerate(data["points"]):
            objs.append({"id": base + 10 + k, "name": f"Point {k + 1}", "parent": base, "position": [x, y, 0],
                         "components": [{"type": "Lines2DPoint"}]})
            objs.append({"id": base + 50 + k, "name": "Star", "parent": base + 10 + k, "scale": [STAR_SCALE, STAR_SCALE, 1],
                         "components": [sprite(ART + "star", "Foreground", 40)]})


def carrier(objs, i, name, kind, x, skin, carried, extra):
    objs.append({"id": i, "name": name, "parent": FIELD, "position": [x, WALK_Y, 0], "scale": [0.8, 0.8, 1],
                 "components": character(skin, 60, "AstronomerKid") + [
                     {"type": "BoxCollider", "size": [2.2, 3.4, 1], "center": [0, 1.5, 0]},
                     # Only the hint's trigger meets this one: it is a trigger itself, on a moved body.
                     {"type": "Rigidbody2D", "body_type": "Kinematic"},
                     {"type": "BoxCollider2D", "size": [0.4, 0.4], "is_trigger": True},
                     dict({"type": kind, "obj": ref(i + 1, carried[0]), "objectSortingOrder": 120,
                           "_tutorial": ref(HINT, "TutorialAstrology"),
                           "force": 22, "speed": 3}, **extra)]})
    thrown_objects(objs, i + 1, name + " " + carried[0], carried[0], carried[1], FIELD, [x, WALK_Y + 1.5, 0],
                   carried[2], carrier=i)


def astronomer():
    objs = []
    common(objs, {})
    # The shop's black cover and tap blocker are a shop script's: the sky needs neither.
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#0B1033"
    objs.append({"id": FIELD, "name": "Field", "components": []})
    # The sky stays behind the cut scene too.
    objs.append({"id": 61, "name": "Sky", "position": [0, 0, 5],
                 "components": [sprite(ART + "sky", "Background", 0)]})
    for c, name in enumerate(NAMES):
        sky_constellation(objs, c, name)
    objs.append({"id": 62, "name": "Pit", "layer": PIT_LAYER, "parent": FIELD, "position": [0, -8.5, 0],
                 "components": [{"type": "Rigidbody2D", "body_type": "Kinematic"},
                                {"type": "BoxCollider2D", "size": [60, 2], "is_trigger": True}]})
    objs.append({"id": TRASH, "name": "Trash", "position": [0, -30, 0], "components": []})
    # Templates of the pools, kept inactive.
    objs.append({"id": 90, "name": "Templates", "active": False, "components": []})
    thrown_objects(objs, STAR_T, "Star Template", "Star", "star", 90, [0, 0, 0], {})
    thrown_objects(objs, JUNK_T, "Can Template", "AstronomerJunk", "junk_can", 90, [0, 0, 0], {"_shotDistance": 0.7})
    thrown_objects(objs, JUNK_T + 2, "Boot Template", "AstronomerJunk", "junk_boot", 90, [0, 0, 0],
                   {"_shotDistance": 0.7})
    walk = {"minRandomPause": 0.4, "maxRandomPause": 1.2}
    carrier(objs, 300, "Kid 1", "BackAndForthDummyAstronomer", ENTRY_X, "Tovka", ("Star", "star", {}), {})
    carrier(objs, 310, "Kid 2", "RandomWalkingDummyAstronomer", ENTRY_X, "Nimsa", ("Star", "star", {}), walk)
    carrier(objs, 320, "Kid 3", "RandomWalkingDummyAstronomer", ENTRY_X, "Orvel", ("Star", "star", {}), walk)
    carrier(objs, 330, "Junk Kid", "RandomWalkingDummyAstronomer", ENTRY_X, "Fox",
            ("AstronomerJunk", "junk_can", {"_shotDistance": 0.7}), walk)
    objs.append({"id": 40, "name": "Tilt Top", "position": [0, 4.5, 0], "components": [{"type": "DegreePoint", "degree": 0}]})
    objs.append({"id": 41, "name": "Tilt Bottom", "position": [0, -3, 0],
                 "components": [{"type": "DegreePoint", "degree": 50}]})
    # The first-time hint: the constellation moves the trigger and the tap
    # point under its leftmost empty slot. Both keep their wanted height as
    # their x, which the move turns into their y.
    objs.append({"id": HINT, "name": "Hint", "parent": FIELD, "components": [
        {"type": "TutorialAstrology", "_fingerTutorial": ref(46), "_tapHere": ref(46), "_trigger": ref(45)}]})
    objs.append({"id": 45, "name": "Hint Trigger", "parent": HINT, "position": [WALK_Y, WALK_Y, 0], "components": [
        {"type": "Rigidbody2D", "body_type": "Kinematic"},
        {"type": "BoxCollider2D", "size": [0.3, 4], "is_trigger": True},
        {"type": "TutorialTrigger", "_tutorial": ref(HINT, "TutorialAstrology")}]})
    objs.append({"id": 46, "name": "Hint Tap", "parent": HINT, "position": [WALK_Y + 1.4, WALK_Y + 1.4, 0],
                 "components": []})
    cut_scene(objs)
    objs.append({"id": MASTER, "name": "Astronomer Master", "components": [{
        "type": "AstronomerMaster", "maxStarsPerConstellation": 4, "constellations":
            [ref(1000 + 100 * c, "PerspectiveConstellation") for c in range(len(NAMES))],
        "peopleWithStars": [ref(300, "BackAndForthDummyAstronomer"), ref(310, "RandomWalkingDummyAstronomer"),
                            ref(320, "RandomWalkingDummyAstronomer")],
        "personWithJunk": ref(330, "RandomWalkingDummyAstronomer"),
        "starTemplate": ref(STAR_T), "junkTemplates": [ref(JUNK_T), ref(JUNK_T + 2)], "pitLayer": "Pit",
        "dummyInitialPosition": [ENTRY_X, WALK_Y, 0], "firstWalkingPoint": [WALK[0], WALK_Y, 0],
        "secondWalkingPoint": [WALK[1], WALK_Y, 0], "goAwayPosition": [AWAY_X, WALK_Y, 0], "walkingDelay": 1.5,
        "skins": SKINS, "timeToShow": 3, "firstPoint": ref(40, "DegreePoint"), "secondPoint": ref(41, "DegreePoint"),
        "cutSceneObj": ref(CUT, "CutSceneFather"), "firstScene": ref(FIELD), "trash": ref(TRASH),
        "_lumoxInit": "astro-init", "_lumoxMultCommand": "astro-command", "_lumoxWhoops": "astro-whoops",
        "_thisConstellationIs": ["astro-this-is-1", "astro-this-is-2"],
        "_lumoxConstellations": ["astro-" + n for n in NAMES]}]})
    home_to_hub(objs)
    write("Scenes/Astronomer.scene.json", {"objects": objs})


def kid_controller():
    """Idle, walking and carrying poses over the shared rig: "Item" holds the
    star up, "Walk" walks (with or without it), "TimeScale" freezes a carrier."""
    clips = [{"name": n, "length": length, "loop": True, "skeleton": n}
             for n, length in (("Idle", 2.4), ("Walk", 0.6), ("Carry", 0.6), ("Show", 1.0))]
    moving = [{"type": "DummyStateMovingCounter"}]
    states = [{"name": "Idle", "clip": "Idle", "speed_parameter": "TimeScale"},
              {"name": "Walk", "clip": "Walk", "behaviours": moving, "speed_parameter": "TimeScale"},
              {"name": "Hold", "clip": "Show", "speed_parameter": "TimeScale"},
              {"name": "Carry", "clip": "Carry", "behaviours": moving, "speed_parameter": "TimeScale"}]

    def tr(a, b, *conds):
        return {"from": a, "to": b, "duration": 0.12, "has_exit_time": False,
                "conditions": [{"parameter": p, "mode": m} for p, m in conds]}
    trans = [tr("Idle", "Walk", ("Walk", "if"), ("Item", "if_not")), tr("Idle", "Hold", ("Item", "if")),
             tr("Hold", "Carry", ("Walk", "if")), tr("Carry", "Hold", ("Walk", "if_not")),
             tr("Walk", "Idle", ("Walk", "if_not")), tr("Walk", "Carry", ("Item", "if")),
             tr("Carry", "Walk", ("Item", "if_not")), tr("Hold", "Idle", ("Item", "if_not"))]
    doc = {"parameters": [{"name": "Item", "type": "bool", "default": False},
                          {"name": "Walk", "type": "bool", "default": False},
                          {"name": "TimeScale", "type": "float", "default": 1}],
           "clips": clips, "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle", "states": states,
                                       "transitions": trans}]}
    (CONTENT / "Resources/Animations/AstronomerKid.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    kid_controller()
    astronomer()
