#!/usr/bin/env python3
"""Writes the tax inspector's scene (TaxInspector) and the animator
controllers of the inspector and the counting machine. Positions follow
docs/art.md's notes on the sprites.

    tools/scenes/tax_scenes.py
"""
import json

from shop_scenes import CONTENT, character, common, controller, sprite, write

DIGITS = ["Art/Shop/display_digit_%d" % d for d in range(10)]
BIG_DIGITS = ["Art/UI/digit_%d" % d for d in range(10)]
COINS = [1, 2, 5, 10]
MACHINE = (0, -0.9)  # the counting machine's pivot: the display's middle is 2.75 up, the slot 4.1 up


def machine_controller():
    """Idle; "TakeCoin" bounces the machine, "GoCheck" blinks its lamp; each clip clears its bool at its end."""
    bounce = [[0, 1], [0.12, 1.06], [0.3, 1]]
    blink = [[t * 0.25, (i + 1) % 2] for i, t in enumerate(range(17))]
    doc = {"parameters": [{"name": "TakeCoin", "type": "bool", "default": False},
                          {"name": "GoCheck", "type": "bool", "default": False}],
           "clips": [{"name": "Idle", "length": 1, "loop": True},
                     {"name": "TakeCoin", "length": 0.35, "loop": False,
                      "curves": [{"path": "", "property": "scale.y", "keys": bounce},
                                 {"path": "", "property": "scale.x", "keys": [[k[0], 2 - k[1]] for k in bounce]}],
                      "events": [{"time": 0.34, "function": "f_StopTakeCoin"}]},
                     {"name": "GoCheck", "length": 4.2, "loop": False,
                      "curves": [{"path": "Lamp On", "property": "active", "keys": blink + [[4.2, 1]]}],
                      "events": [{"time": 4.15, "function": "f_StopGoCheck"}]}],
           "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle",
                       "states": [{"name": "Idle", "clip": "Idle"}, {"name": "TakeCoin", "clip": "TakeCoin"},
                                  {"name": "GoCheck", "clip": "GoCheck"}],
                       "transitions": [
                           {"from": "Idle", "to": "GoCheck", "duration": 0, "has_exit_time": False,
                            "conditions": [{"parameter": "GoCheck", "mode": "if"}]},
                           {"from": "Idle", "to": "TakeCoin", "duration": 0, "has_exit_time": False,
                            "conditions": [{"parameter": "TakeCoin", "mode": "if"}]},
                           {"from": "TakeCoin", "to": "GoCheck", "duration": 0, "has_exit_time": False,
                            "conditions": [{"parameter": "GoCheck", "mode": "if"}]},
                           {"from": "TakeCoin", "to": "Idle", "duration": 0, "has_exit_time": False,
                            "conditions": [{"parameter": "TakeCoin", "mode": "if_not"}]},
                           {"from": "GoCheck", "to": "Idle", "duration": 0, "has_exit_time": False,
                            "conditions": [{"parameter": "GoCheck", "mode": "if_not"}]}]}]}
    path = CONTENT / "Resources/Animations/CountingMachine.controller.json"
    path.write_text(json.dumps(doc, indent=1) + "\n")


def tax_inspector():
    objs = []
    common(objs)
    objs = [o for o in objs if o["id"] != 6]  # no voice player: lines play by name
    objs[1]["components"][0]["color"] = [0, 0, 0, 0]  # the shop opens without a fade

    # Location 1: the shop. The inspector walks in from the right and stops at the counter.
    objs += [
        {"id": 10, "name": "Shop", "components": []},
        {"id": 11, "name": "Counter View", "parent": 10, "components": [sprite("Art/Shop/counter_view", "Background")]},
        {"id": 12, "name": "Counter", "parent": 10, "position": [0, -2.5, 0],
         "components": [sprite("Art/Shop/counter", "Characters", 10)]},
        {"id": 13, "name": "Plant", "parent": 10, "position": [-7.6, -2.5, 0],
         "components": [sprite("Art/Shop/plant", "Characters", 12)]},
        {"id": 20, "name": "Tovka", "parent": 10, "position": [-3.0, -3.6, 0], "scale": [1.25, 1.25, 1],
         "components": character("Tovka", 2, "ShopKeeper") +
         [{"type": "C_TovkaTaxInspectorListener", "locChecker": {"ref": 100, "component": "C_CheckLokations"}}]},
        {"id": 21, "name": "Inspector", "parent": 10, "position": [13, -5.9, 0], "rotation": [0, 180, 0],
         "scale": [1.45, 1.45, 1],
         "components": character("Inspector", 20, "TaxInspector") +
         [{"type": "Rigidbody2D", "gravity_scale": 0, "freeze_rotation": True},
          {"type": "BoxCollider2D", "size": [1.2, 2.4], "offset": [0, 1.2]},
          {"type": "C_MadamOrvelTaxInspecorListener", "speed": 5,
           "locChecker": {"ref": 100, "component": "C_CheckLokations"}}]},
        # Where she stops: just right of the shopkeeper, in front of the counter.
        {"id": 22, "name": "Inspector Stop", "parent": 10, "position": [0.6, -4.2, 0],
         "components": [{"type": "BoxCollider2D", "size": [0.4, 4]}]},
    ]

    # Location 2: the counting machine in the office.
    mx, my = MACHINE
    objs += [
        {"id": 50, "name": "Machine Room", "active": False, "components": []},
        {"id": 51, "name": "Office", "parent": 50, "components": [sprite("Art/TaxInspector/tax_office", "Background")]},
        {"id": 52, "name": "Counting Machine", "parent": 50, "position": [mx, my, 0],
         "components": [sprite("Art/TaxInspector/counting_machine", "Default", 10),
                        {"type": "Animator", "controller": "Animations/CountingMachine"}, {"type": "C_CheckDevice"}]},
        {"id": 53, "name": "Lamp Off", "parent": 52, "position": [1.6, 3.2, 0],
         "components": [sprite("Art/TaxInspector/lamp_off", "Default", 11)]},
        {"id": 54, "name": "Lamp On", "parent": 52, "active": False, "position": [1.6, 3.2, 0],
         "components": [sprite("Art/TaxInspector/lamp_on", "Default", 12)]},
        # The paid sum in the display: units, tens, hundreds; only the units show 0 at first.
        {"id": 55, "name": "Sum Units", "parent": 52, "position": [0.35, 2.75, 0],
         "components": [sprite(DIGITS[0], "Default", 13)]},
        {"id": 56, "name": "Sum Tens", "parent": 52, "position": [-0.35, 2.75, 0],
         "components": [{"type": "SpriteRenderer", "sorting_layer_name": "Default", "sorting_order": 13}]},
        {"id": 57, "name": "Sum Hundreds", "parent": 52, "position": [-1.05, 2.75, 0],
         "components": [{"type": "SpriteRenderer", "sorting_layer_name": "Default", "sorting_order": 13}]},
        {"id": 58, "name": "Slot", "parent": 50, "position": [mx, my + 4.1, 0], "components": []},
        # The last coin put in, half into the slot.
        {"id": 59, "name": "Coin In Slot", "parent": 50, "position": [mx, my + 4.35, 0], "components": []},
        {"id": 60, "name": "Last Coin", "parent": 59, "scale": [0.6, 0.6, 1],
         "components": [{"type": "SpriteRenderer", "sorting_layer_name": "Default", "sorting_order": 9}]},
        {"id": 61, "name": "Slot Sparkles", "parent": 50, "position": [mx, my + 4.2, -0.1],
         "components": [{"type": "ParticleSystem", "sprite": "Art/UI/star_full", "sorting_layer_name": "Foreground",
                         "sorting_order": 5, "looping": True, "duration": 2, "start_lifetime": [0.8, 1.4],
                         "start_speed": [0.4, 1.0], "start_size": [0.15, 0.3], "rate_over_time": 5,
                         "gravity_modifier": 0, "shape_type": "Circle", "shape_radius": 0.9,
                         "color_over_lifetime_enabled": True, "color_over_lifetime_start": [1, 1, 1, 1],
                         "color_over_lifetime_end": [1, 1, 1, 0]}]},
        # The inspector waits by the desk while the child pays; the tax to pay is her thought.
        {"id": 65, "name": "Office Inspector", "parent": 50, "position": [-6.0, -5.3, 0], "scale": [1.2, 1.2, 1],
         "components": [{"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": "Inspector",
                         "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": 5}]},
        # The tax to pay, in her cloud (its tail at the sprite's pivot): the number and a coin.
        {"id": 62, "name": "Tax Cloud", "parent": 50, "position": [-5.4, -1.2, 0],
         "components": [sprite("Art/UI/thought_cloud", "Foreground", 0)]},
        {"id": 63, "name": "Tax Units", "parent": 62, "position": [1.45, 1.8, 0],
         "components": [sprite(BIG_DIGITS[4], "Foreground", 2)]},
        {"id": 64, "name": "Tax Tens", "parent": 62, "position": [0.75, 1.8, 0],
         "components": [sprite(BIG_DIGITS[1], "Foreground", 2)]},
        {"id": 70, "name": "Coin Tray", "parent": 50, "position": [0, -4.3, 0],
         "components": [sprite("Art/Shop/coin_tray", "Foreground", 20)]},
    ]
    for i, value in enumerate(COINS):
        pid, cid = 71 + i * 2, 72 + i * 2
        objs += [
            {"id": pid, "name": f"Tray Coin {value}", "parent": 70, "position": [-2.1 + 1.4 * i, 0.1, -0.1],
             "components": [sprite(f"Art/Shop/coin_{value}", "Foreground", 21)]},
            {"id": cid, "name": f"Coin {value}", "parent": pid, "tag": "money", "position": [0, 0, -0.5],
             "components": [sprite(f"Art/Shop/coin_{value}", "Foreground", 40, enabled=False),
                            {"type": "BoxCollider", "size": [1.25, 1.25, 1]},
                            {"type": "C_ItemCoin", "Rating": value}]},
        ]

    objs.append({"id": 100, "name": "Scripts", "components": [
        {"type": "C_CheckLokations", "locations": [{"ref": 10}, {"ref": 50}]},
        {"type": "C_TaxInspectorController", "nextLevel": "End_day",
         "mc_Zatemnenie": {"ref": 2, "component": "C_Zatemnenie"}, "loc1": {"ref": 10}, "loc2": {"ref": 50},
         "checkDevice": {"ref": 52}, "coinInDevice": {"ref": 60, "component": "SpriteRenderer"}, "coinAlfa": {"ref": 59},
         "psMas": [{"ref": 61, "component": "ParticleSystem"}], "psSpeed": 0.6,
         "locChecker": {"ref": 100, "component": "C_CheckLokations"},
         "numberKnopka0": {"ref": 63, "component": "SpriteRenderer"},
         "numberKnopka1": {"ref": 64, "component": "SpriteRenderer"},
         "monets": [{"ref": 72 + i * 2, "component": "BoxCollider"} for i in range(4)],
         "numberCassa0": {"ref": 55, "component": "SpriteRenderer"},
         "numberCassa1": {"ref": 56, "component": "SpriteRenderer"},
         "numberCassa2": {"ref": 57, "component": "SpriteRenderer"},
         "posChink": {"ref": 58}, "spriteNumbers": DIGITS, "spriteNumbersTarget": BIG_DIGITS, "spriteCoins": [f"Art/Shop/coin_{v}" for v in COINS],
         "_coins": ["num-%d" % n for n in range(1, 11)]}]})
    write("Scenes/TaxInspector.scene.json", {"objects": objs})


if __name__ == "__main__":
    controller("TaxInspector", [("Go", "Walk", "Walk", "Walk", 0.6, True)], ["Talk"])
    machine_controller()
    tax_inspector()
