#!/usr/bin/env python3
"""Writes the bus trip's scenes: the ticket booth "TicketBooth" and the ride
"InsideBus", their map and stop records (Resources/BusTrip) and the riders'
state machine "BusRider".

    tools/scenes/bus_trip_scenes.py

Everything a child taps (the stops, the coins, the seats, the clouds and the
home button) lies inside x = +-6.6, on screen from 4:3 (half a width of 7.2
units) to the wide phones; the backgrounds are 26 units wide.
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "art" / "gen"))
from bus_trip import STOPS, THINGS, VEHICLES  # noqa: E402
from checkup_scenes import mascot  # noqa: E402
from shop_scenes import CONTENT, coin_tray, common, home_to_hub, sprite, write  # noqa: E402

ART = "Art/BusTrip/"
RIDER = "Animations/BusRider"
# Four customers, one ticket colour (and seat) each: red, blue, green, yellow.
CUSTOMERS = [("Giraffe", "bus-thanks-giraffe"), ("Cat", "bus-thanks-cat"), ("Raccoon", "bus-thanks-raccoon"),
             ("Bunny", "bus-thanks-bunny")]
COLOURS = [[0.93, 0.3, 0.3, 1], [0.36, 0.55, 0.94, 1], [0.36, 0.75, 0.4, 1], [0.98, 0.8, 0.25, 1]]
DESTINATIONS = sorted({icon for stops in STOPS.values() for icon, _, _ in stops})
FEET = -4.7
# The map high enough (its bottom at 0.8, its top at the screen's) to leave the mascot's ears in view.
MAP_SHOWN = (0.0, 3.1)


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def rider(oid, name, skin, position, kind, extra=None, scale=1.3, order=20, parent=None):
    obj = {"id": oid, "name": name, "position": position, "scale": [scale, scale, 1], "components": [
        {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": skin,
         "animation_name": "Idle", "sorting_layer_name": "Characters", "sorting_order": order},
        {"type": "Animator", "controller": RIDER},
        dict({"type": kind, "speed": 4}, **(extra or {}))]}
    if parent is not None:
        obj["parent"] = parent
    return obj


def driver(oid, name, position, scale=1.3, order=5):
    """The mascot, in the costume picked in the dress-up scene."""
    m = mascot(oid, name, position, scale=scale, order=order, dressed={"loadFromTeacherBuffer": True})
    for c in m["components"]:
        if c["type"] == "Animator":
            c["controller"] = RIDER
    return m


def cloud(oid, name, position, picture, kind="ThoughtCloud", parent=None, active=False, scale=1.0, tap=False,
          owner=None):
    comps = [sprite("Art/UI/thought_cloud", "Foreground", 0),
             {"type": kind, "thoughtRenderer": ref(oid + 1, "SpriteRenderer"),
              "toHide": [ref(oid, "SpriteRenderer"), ref(oid + 1, "SpriteRenderer")]}]
    if owner is not None:
        comps[1]["owner"] = ref(owner, "SomeoneWithTicket")
    if tap:
        comps.append({"type": "BoxCollider2D", "size": [2.6, 2.2], "offset": [1.1, 1.7]})
    obj = {"id": oid, "name": name, "position": position, "scale": [scale, scale, 1], "active": active,
           "components": comps}
    if parent is not None:
        obj["parent"] = parent
    return [obj, {"id": oid + 1, "name": name + " Picture", "parent": oid, "position": [1.1, 1.8, 0],
                  "scale": [0.8, 0.8, 1], "components": [sprite(picture, "Foreground", 1)]}]


def records():
    folder = CONTENT / "Resources" / "BusTrip"
    folder.mkdir(parents=True, exist_ok=True)

    def put(name, doc):
        (folder / f"{name}.asset.json").write_text(json.dumps(doc, indent=1) + "\n")
    for kind in VEHICLES:
        doc = {"type": "MapInfo", "busSprite": ART + "inside_" + kind,
               "thingsForStick": [ART + "thing_" + t for t in THINGS]}
        if kind != "train":
            doc["wheelSprite"] = ART + "wheel_" + kind
        put("Map_" + kind, doc)
    for icon in DESTINATIONS:
        put("Stop_" + icon, {"type": "VehicleStopPointInfo", "icon": ART + "icon_" + icon,
                             "audioIndex": DESTINATIONS.index(icon)})


def rider_controller():
    """Idle, walking, the two seated poses, waving in the queue, carrying a
    thing on a stick ("Item"), driving ("Wheel" while seated) and talking."""
    clips = [{"name": n, "length": length, "loop": True, "skeleton": n}
             for n, length in (("Idle", 2.4), ("Walk", 0.6), ("Carry", 0.6), ("Show", 1.0), ("Sit", 1.0),
                               ("SitCorn", 1.0), ("Wave", 0.8), ("Drive", 1.2), ("Talk", 0.6))]
    moving = [{"type": "DummyStateMovingCounter"}]
    states = [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk", "behaviours": moving},
              {"name": "Carry", "clip": "Carry", "behaviours": moving}, {"name": "Hold", "clip": "Show"},
              {"name": "Sit", "clip": "Sit"}, {"name": "SitCorn", "clip": "SitCorn"}, {"name": "Wave", "clip": "Wave"},
              {"name": "Drive", "clip": "Drive"}]

    def tr(a, b, *conds):
        return {"from": a, "to": b, "duration": 0.12, "has_exit_time": False,
                "conditions": [{"parameter": p, "mode": m} for p, m in conds]}
    trans = [tr("Idle", "Walk", ("Walk", "if"), ("Item", "if_not")), tr("Walk", "Idle", ("Walk", "if_not")),
             tr("Idle", "Hold", ("Item", "if")), tr("Hold", "Carry", ("Walk", "if")),
             tr("Carry", "Hold", ("Walk", "if_not")), tr("Walk", "Carry", ("Item", "if")),
             tr("Carry", "Walk", ("Item", "if_not")), tr("Hold", "Idle", ("Item", "if_not")),
             tr("Idle", "Drive", ("Sit", "if"), ("Wheel", "if")), tr("Sit", "Drive", ("Wheel", "if")),
             tr("Drive", "Idle", ("Sit", "if_not")),
             tr("Idle", "Sit", ("Sit", "if"), ("Wheel", "if_not")), tr("Sit", "Idle", ("Sit", "if_not")),
             tr("Idle", "SitCorn", ("SitCorn", "if")), tr("SitCorn", "Idle", ("SitCorn", "if_not")),
             tr("Idle", "Wave", ("Wave", "if")), tr("Wave", "Idle", ("Wave", "if_not")),
             tr("Wave", "Walk", ("Walk", "if"))]
    talk = {"name": "Talk", "weight": 1, "default": "Quiet", "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "Talk"}],
            "transitions": [tr("Quiet", "Talk", ("Talk", "if")), tr("Quiet", "Talk", ("TalkNew1", "if")),
                            tr("Talk", "Quiet", ("Talk", "if_not"), ("TalkNew1", "if_not"))]}
    params = [{"name": n, "type": "bool", "default": False}
              for n in ("Walk", "Item", "Sit", "SitCorn", "Wave", "Wheel", "Talk", "TalkNew1")]
    doc = {"parameters": params, "clips": clips,
           "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle", "states": states, "transitions": trans},
                      talk]}
    (CONTENT / "Resources/Animations/BusRider.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


def route_maps(objs):
    """One map per vehicle, parked above the screen; the booth shows the trip's one."""
    maps = []
    for v, kind in enumerate(VEHICLES):
        mid = 300 + 40 * v
        maps.append(mid)
        objs.append({"id": mid, "name": "Map " + kind, "position": [0, 9.5, -1], "components": [
            sprite(ART + "map_" + kind, "Foreground", 40),
            {"type": "Map", "backGround": ref(mid, "SpriteRenderer"), "moveTime": 0.5,
             "points": [ref(mid + 1 + 2 * k, "VehicleStopPoint") for k in range(len(STOPS[kind]))]},
            {"type": "ButtonAnimationController", "activationInterval": 1,
             "buttons": [ref(mid + 1 + 2 * k, "ButtonPulasation") for k in range(len(STOPS[kind]))]}]})
        for k, (icon, x, y) in enumerate(STOPS[kind]):
            sid = mid + 1 + 2 * k
            objs += [
                {"id": sid, "name": "Stop " + icon, "parent": mid, "position": [x, y, -0.1],
                 "components": [sprite(ART + "stop_button", "Foreground", 41),
                                {"type": "BoxCollider2D", "size": [1.45, 1.45]},
                                {"type": "ButtonPulasation", "_scaleSize": 1.15, "_scaleDuration": 0.3},
                                {"type": "VehicleStopPoint", "img": ref(sid + 1, "SpriteRenderer"),
                                 "sprite": ART + "icon_" + icon, "info": "BusTrip/Stop_" + icon,
                                 "collider": ref(sid, "BoxCollider2D")}]},
                {"id": sid + 1, "name": "Icon", "parent": sid, "components": [sprite(ART + "icon_" + icon, "Foreground",
                                                                                    42)]},
            ]
    return maps


def ticket_booth():
    objs = []
    common(objs)
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#CFE3F2"
    objs += [
        {"id": 10, "name": "Booth", "position": [0, 0, 5], "components": [sprite(ART + "booth_view", "Background", 0)]},
        # Behind the kiosk's window; the counter hides the mascot from the waist down.
        driver(20, "Lumox", [3.4, -2.9, 0], scale=1.3, order=2),
        {"id": 11, "name": "Counter", "position": [3.4, -2.2, 0],
         "components": [sprite(ART + "booth_counter", "Characters", 10)]},
        {"id": 12, "name": "Ticket", "position": [1.6, -2.0, 0], "scale": [1.2, 1.2, 1],
         "components": [sprite(ART + "ticket", "Characters", 12)]},
        {"id": 13, "name": "Ticket Place", "position": [1.6, -2.0, 0], "components": []},
        {"id": 14, "name": "Map Shown", "position": [MAP_SHOWN[0], MAP_SHOWN[1], -1], "components": []},
        {"id": 15, "name": "Customer Comes In", "position": [-11.5, FEET, 0], "components": []},
        {"id": 16, "name": "Customer At The Booth", "position": [-2.4, FEET, 0], "components": []},
        {"id": 17, "name": "Customer Leaves", "position": [-12.5, FEET, 0], "components": []},
    ]
    objs += cloud(30, "Lumox Cloud", [4.2, 0.7, 0], "Art/Shop/coin_1", scale=0.9)
    # The chosen stop in a cloud over the customer; its listener sits beside it, always on.
    objs += cloud(32, "Stop Cloud", [-1.6, 0.9, 0], ART + "icon_park", scale=0.9)
    objs.append({"id": 34, "name": "Stop Cloud Listener", "components": [
        {"type": "VehicleStopCloud", "_sprite": ref(33, "SpriteRenderer"), "_parent": ref(32)}]})
    people = []
    for i, (skin, _) in enumerate(CUSTOMERS):
        cid = 100 + 10 * i
        people.append(cid)
        objs.append(rider(cid, skin, skin, [-11.5, FEET, 0], "Someone", order=20))
    # The shop's coin step: the tray rises below the counter, the placeholder on it;
    # it stops clear of the banner at the bottom.
    coin_tray(objs, "TicketGameCoin", [1.2, -8.6, -0.5], [1.2, -3.7, -0.5], [0.2, -1.7, -0.2])
    maps = route_maps(objs)
    objs.append({"id": 5, "name": "Ticket Game", "components": [{
        "type": "TicketGameMaster", "maps": [ref(m, "Map") for m in maps],
        "mapInfos": ["BusTrip/Map_" + kind for kind in VEHICLES], "mapFinalPosition": ref(14),
        "lumox": ref(20, "DummyDress"), "lumoxsCloud": ref(30, "ThoughtCloud"), "vehicleStopCloudChild": ref(32),
        "people": [ref(p, "Someone") for p in people], "someonesInitial": ref(15), "someonesTarget": ref(16),
        "someonesExit": ref(17), "ticket": ref(12, "SpriteRenderer"), "initialTicketPosition": ref(13),
        "ticketsColors": COLOURS, "coinsParent": ref(50, "CoinsParent"), "camera": ref(1, "Camera"),
        "_lumoxQuotes": ["zvadd-12", "zvadd-13"], "_lumoxDestinationQuotes": ["bus-to-" + d for d in DESTINATIONS],
        "_customerThankYouQuotes": [key for _, key in CUSTOMERS]}]})
    home_to_hub(objs)
    write("Scenes/TicketBooth.scene.json", {"objects": objs})


def inside_bus():
    objs = []
    common(objs)
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#BFE4FA"
    objs += [
        {"id": 10, "name": "Street", "position": [0, 0, 6], "components": [sprite(ART + "street", "Background", 0)]},
        # The inside of the vehicle: the map record's picture replaces it.
        {"id": 11, "name": "Vehicle", "position": [0, 0, 5], "components": [sprite(ART + "inside_bus", "Background", 10)]},
        {"id": 12, "name": "Runners' Start", "position": [-14.0, 1.0, 0], "components": []},
        {"id": 13, "name": "Runners' End", "position": [14.0, 1.0, 0], "components": []},
        driver(20, "Lumox", [-5.0, FEET, 0], scale=1.2, order=6),
        {"id": 21, "name": "Driver Seat", "position": [-6.0, -3.1, 0], "components": [
            sprite(ART + "driver_seat", "Characters", 4),
            {"type": "Sit", "sitOffset": [0, 0.55, 0], "spriteRenderer": ref(21, "SpriteRenderer")}]},
        {"id": 22, "name": "Wheel", "position": [-5.3, -1.9, 0], "scale": [0.9, 0.9, 1],
         "components": [sprite(ART + "wheel_bus", "Characters", 8, enabled=False)]},
        # The ticket sign under the seat the hint taps: shows the colour to look for.
        {"id": 23, "name": "Ticket Sign", "active": False, "position": [0, 0, 0],
         "components": [sprite(ART + "ticket", "Foreground", 30)]},
        {"id": 24, "name": "Sign Shown", "position": [2.6, FEET, 0], "components": []},
    ]
    # The queue: the door, two places outside it, close together so all three stand inside
    # 4:3's half width of 7.2, and the far end off screen.
    places = [[4.5, FEET, 0], [5.4, FEET, 0], [6.3, FEET, 0], [12.0, FEET, 0]]
    for i, p in enumerate(places):
        objs.append({"id": 30 + i, "name": f"Queue {i + 1}", "position": p, "components": []})
    # One seat per ticket colour.
    seats = []
    for i, colour in enumerate(COLOURS):
        sid = 40 + i
        seats.append(sid)
        objs.append({"id": sid, "name": f"Seat {i + 1}", "position": [-3.4 + 2.0 * i, -3.2, 0], "components": [
            sprite(ART + "seat", "Characters", 10, color=colour), {"type": "BoxCollider2D", "size": [1.8, 2.4],
                                                                   "offset": [0, 1.2]},
            {"type": "Sit", "offsetPoints": [[0, -1.5, 0]], "sitOffset": [0, 0.55, 0],
             "spriteRenderer": ref(sid, "SpriteRenderer")}]})
    people = []
    for i, (skin, _) in enumerate(CUSTOMERS):
        cid = 100 + 10 * i
        people.append(cid)
        objs.append(rider(cid, skin, skin, [12.0, FEET, 0], "SomeoneWithTicket",
                          {"thought": ref(cid + 3, "ThoughtCloudClickMyPassenger"),
                           "ticket": ref(cid + 1, "SpriteRenderer")}))
        objs.append({"id": cid + 1, "name": "Ticket", "parent": cid, "position": [0.5, 1.0, 0],
                     "scale": [0.4, 0.4, 1], "components": [sprite(ART + "ticket", "Characters", 40)]})
        # The master puts each cloud above its passenger's seat.
        objs += cloud(cid + 3, skin + " Cloud", [12.0, 0, 0], ART + "icon_park", kind="ThoughtCloudClickMyPassenger",
                      scale=0.8, tap=True, owner=cid)
    runners = []
    for i, skin in enumerate(["Fox", "Lamb", "Mouse"]):
        rid = 200 + 5 * i
        runners.append(rid)
        objs.append(rider(rid, "Runner " + skin, skin, [-14.0, 1.0, 0], "BGDummy",
                          {"thingOnStick": ref(rid + 1, "SpriteRenderer"), "speed": 3}, scale=0.7, order=1))
        objs.append({"id": rid + 1, "name": "Thing", "parent": rid, "position": [0.6, 1.6, 0],
                     "components": [sprite(ART + "thing_flag", "Characters", 2),
                                    {"type": "BoneFollower", "skeleton_animation": ref(rid, "SkeletonAnimation"),
                                     "bone_name": "hand_r", "follow_rotation": False}]})
    objs.append(rider(250, "Sign Carrier", "Dog", [12.0, FEET, 0], "DummyWithSign",
                      {"signRenderer": ref(252, "SpriteRenderer")}, order=200))
    objs.append({"id": 251, "name": "Sign", "parent": 250, "position": [0.7, 0.3, 0], "scale": [0.9, 0.9, 1],
                 "components": [sprite(ART + "sign_board", "Characters", 201)]})
    objs.append({"id": 252, "name": "Sign Icon", "parent": 251, "position": [0, 2.35, 0],
                 "components": [sprite(ART + "icon_park", "Characters", 202)]})
    objs.append({"id": 5, "name": "Bus Master", "components": [{
        "type": "BusMaster", "lumox": ref(20, "DummyDress"), "_racon": ref(120, "SomeoneWithTicket"),
        "dummyWithSign": ref(250, "DummyWithSign"), "positions": [ref(30 + i) for i in range(len(places))],
        "firstTarget": ref(24), "people": [ref(p, "SomeoneWithTicket") for p in people],
        "lumoxsSit": ref(21, "Sit"), "sits": [ref(s, "Sit") for s in seats], "stopTime": 6, "noOneTime": 3,
        "bgDummies": [ref(r, "BGDummy") for r in runners], "bgDummyInitial": ref(12), "bgDummyEnd": ref(13),
        "bgDummyDelay": 1.2, "_ticket": ref(23, "SpriteRenderer"), "wheelSprite": ref(22, "SpriteRenderer"),
        "lumoxOffsetSitPosition": [0, 0, 0],
        "_lumoxStartMovement": ["bus-go-" + v for v in VEHICLES], "_lumoxStopQuotes": ["bus-stop-" + v for v in VEHICLES],
        "_lumoxPassengerOut": ["bus-out-1", "bus-out-2"], "_lumoxEnd": ["bus-end-1", "bus-end-2"],
        "mySprite": ref(11, "SpriteRenderer"), "cloudOffset": [-0.6, 3.6, 0]}]})
    home_to_hub(objs)
    write("Scenes/InsideBus.scene.json", {"objects": objs})


if __name__ == "__main__":
    records()
    rider_controller()
    ticket_booth()
    inside_bus()
