"""Small state machines of the minigames' own characters, written as
Resources/Animations/<name>.controller.json: a base layer over the shared
rig's clips and the mouth layer that talks over whatever the body does."""
import json

from shop_scenes import CONTENT


def tr(a, b, *conds, exit_time=None):
    """A transition from a to b when every (parameter, mode) holds; with exit_time, only once a's clip is that far."""
    t = {"from": a, "to": b, "duration": 0.12, "has_exit_time": exit_time is not None,
         "conditions": [{"parameter": p, "mode": m} for p, m in conds]}
    if exit_time is not None:
        t["exit_time"] = exit_time
    return t


def flag(name):
    return {"name": name, "type": "bool", "default": False}


def trigger(name):
    return {"name": name, "type": "trigger"}


TALK = {"name": "Talk", "weight": 1, "default": "Quiet",
        "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "Talk"}],
        "transitions": [tr("Quiet", "Talk", ("Talk", "if")), tr("Talk", "Quiet", ("Talk", "if_not"))]}
WALK = {"name": "Walk", "clip": "Walk", "behaviours": [{"type": "DummyStateMovingCounter"}]}


def write_controller(name, clips, params, default, states, trans):
    """clips: (rig animation, length, loops); "Talk" and its flag are added for the mouth layer."""
    clips = list(clips) + [("Talk", 0.6, True)]
    doc = {"parameters": list(params) + [flag("Talk")],
           "clips": [{"name": n, "length": length, "loop": loop, "skeleton": n} for n, length, loop in clips],
           "layers": [{"name": "Base Layer", "weight": 1, "default": default, "states": states, "transitions": trans},
                      TALK]}
    (CONTENT / f"Resources/Animations/{name}.controller.json").write_text(json.dumps(doc, indent=1) + "\n")
