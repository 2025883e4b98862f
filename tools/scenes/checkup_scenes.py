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
from shop_scenes import CONTENT, common, sprite, write  # noqa: E402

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
    write("Scenes/DressMe.scene.json", {"objects": objs})


if __name__ == "__main__":
    costume_sets()
    dress_me()
