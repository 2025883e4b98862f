#!/usr/bin/env python3
"""Writes star catching, "AstronomerNew" (one of the picture book's games):
the night sky, six children of whom three at a time walk up to four spots
along the bottom with a ball in their slingshot, stars drifting across the
sky along curved paths, the small stars flying to the score panel, the
sparkles, the progress bar and the finger hint.

    tools/scenes/astronomer_new_scene.py

Everything a child taps (the children and the home button) lies inside the
narrowest shape (4:3, half a width of 7.2 units); the sky picture is wide
enough for 19.5:9.
"""
from shop_scenes import common, sprite, write

SKY = "Art/Astronomer/"
ART = "Art/StarCatch/"
RIG = "Art/Characters/Rig"
FEET_Y = -3.7                     # where a child stands
RISE = 3.5                        # it walks up from its spot below the screen
SPOTS_X = [-4.8, -1.6, 1.6, 4.8]
SKINS = ["Tovka", "Nimsa", "Orvel", "Bunny", "Fox", "Lamb"]
BALL_SPEED = 13                   # impulse of a shot (the ball's mass is 1)
PANEL = (6.4, 4.2)                # the badge the caught stars fly to, over the bar
BAR = (6.4, -0.6, 4.0)            # middle x, foot y, height of the fill
# The stars' paths: way points (x, y) across the sky, from off one side to off the other.
PATHS = [
    [(-9.5, 1.2), (-5, 2.6), (0, 3.3), (5, 2.4), (9.5, 1.0)],
    [(9.5, 3.6), (4, 2.2), (0, 1.6), (-4, 2.4), (-9.5, 3.8)],
    [(-9.5, 3.9), (-4, 3.0), (1, 3.7), (5, 2.6), (9.5, 3.2)],
    [(9.5, 0.8), (5, 1.8), (0, 1.2), (-5, 2.0), (-9.5, 0.9)],
    [(-9.5, 2.4), (-4.5, 1.4), (0, 2.2), (4.5, 3.2), (9.5, 2.2)],
    [(9.5, 2.8), (3, 3.8), (-1, 2.8), (-5, 3.4), (-9.5, 2.6)],
]
CONTROLLER, KIDS, STARS, EFFECTS, HINT, BAR_ID = 50, 300, 500, 700, 44, 60


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def kid(objs, k, skin):
    i = KIDS + 10 * k
    start_x = -10.5 if k < 3 else 10.5
    objs.append({"id": i + 9, "name": f"Start {skin}", "position": [start_x, FEET_Y, 0], "components": []})
    objs.append({"id": i, "name": f"Kid {skin}", "active": False, "position": [start_x, FEET_Y, 0],
                 "scale": [0.85, 0.85, 1], "components": [
                     # The first 2D collider: the tap zone, enabled only once the child stands at its spot.
                     {"type": "BoxCollider2D", "size": [2.4, 3.6], "offset": [0, 1.6]},
                     {"type": "SkeletonAnimation", "skeleton_data": RIG, "initial_skin": skin,
                      "animation_name": "idel_slang", "sorting_layer_name": "Characters", "sorting_order": 10 + k},
                     {"type": "CharacterMovement", "_startPos": ref(i + 9), "_character": ref(i, "SkeletonAnimation"),
                      "_charController": ref(i, "CharController"), "_enterDistance": RISE, "_walkTime": 2},
                     {"type": "CharController", "_hitZone": ref(i, "BoxCollider2D"),
                      "_follower": ref(i + 2, "BoneFollower"), "_ball": ref(i + 2, "Ball"), "dropDelay": 1.5}]})
    objs.append({"id": i + 1, "name": "Slingshot", "parent": i, "components": [
        sprite(ART + "slingshot", "Characters", 40 + k),
        {"type": "BoneFollower", "skeleton_animation": ref(i, "SkeletonAnimation"), "bone_name": "hand_r",
         "follow_rotation": False}]})
    objs.append({"id": i + 2, "name": "Ball", "parent": i, "components": [
        sprite(ART + "ball", "Characters", 41 + k),
        {"type": "Rigidbody2D", "body_type": "Kinematic", "gravity_scale": 1, "freeze_rotation": True},
        {"type": "CircleCollider2D", "radius": 0.22},
        {"type": "BoneFollower", "skeleton_animation": ref(i, "SkeletonAnimation"), "bone_name": "hand_r",
         "follow_rotation": False},
        {"type": "Ball", "_ballRigidbody": ref(i + 2, "Rigidbody2D"), "_speed": BALL_SPEED}]})


def star(objs, s, points):
    i = STARS + 10 * s
    objs.append({"id": i, "name": f"Star {s + 1}", "active": False, "position": [points[0][0], points[0][1], 0],
                 "components": [
                     {"type": "Rigidbody2D", "body_type": "Kinematic"},
                     {"type": "CircleCollider2D", "radius": 0.5, "is_trigger": True},
                     {"type": "StarMovement", "_StarWayPoints": [ref(i + 2 + k) for k in range(len(points))],
                      "_startStarPos": ref(i + 2), "_star": ref(i + 1), "_minMoveTime": 7, "_maxMoveTime": 10,
                      "_resolution": 40}]})
    objs.append({"id": i + 1, "name": "Picture", "parent": i, "scale": [0.8, 0.8, 1],
                 "components": [sprite(SKY + "star", "Foreground", 20)]})
    for k, (x, y) in enumerate(points):
        objs.append({"id": i + 2 + k, "name": f"Way {s + 1}.{k + 1}", "position": [x, y, 0], "components": []})


def effects(objs):
    falling, sparks = [], []
    for f in range(4):
        i = EFFECTS + f
        falling.append(ref(i, "FallingStar"))
        objs.append({"id": i, "name": f"Falling Star {f + 1}", "active": False, "scale": [0.3, 0.3, 1],
                     "components": [sprite(SKY + "star", "Foreground", 60), {"type": "FallingStar", "_time": 1}]})
    for p in range(3):
        i = EFFECTS + 10 + p
        sparks.append(ref(i, "StarParticleExplosion"))
        objs.append({"id": i, "name": f"Sparkle {p + 1}", "components": [
            {"type": "ParticleSystem", "sprite": "Art/UI/star_full", "sorting_layer_name": "Foreground",
             "sorting_order": 50, "play_on_awake": False, "looping": False, "duration": 0.8,
             "start_lifetime": [0.4, 0.7], "start_speed": [2.0, 3.5], "start_size": [0.15, 0.3],
             "start_rotation": [0, 360], "rate_over_time": 0, "bursts": [{"time": 0, "min_count": 12, "max_count": 16}],
             "shape_type": "Circle", "shape_radius": 0.2, "color_over_lifetime_enabled": True,
             "color_over_lifetime_start": [1, 1, 1, 1], "color_over_lifetime_end": [1, 1, 1, 0]},
            {"type": "StarParticleExplosion", "_particle": ref(i, "ParticleSystem")}]})
    objs.append({"id": EFFECTS + 20, "name": "Panel Star Point", "position": [PANEL[0], PANEL[1], 0],
                 "components": []})
    objs.append({"id": EFFECTS + 21, "name": "Falling Stars", "components": [
        {"type": "FallingStarController", "_fallingStars": falling, "_particles": sparks,
         "_panelPos": ref(EFFECTS + 20)}]})


def progress(objs):
    x, foot, height = BAR
    objs.append({"id": 40, "name": "Score Panel", "position": [PANEL[0], PANEL[1], 0],
                 "components": [sprite(ART + "score_panel", "Foreground", 30)]})
    objs.append({"id": BAR_ID, "name": "Progress Bar", "position": [x, foot + height / 2, 0],
                 "components": [sprite(ART + "bar_frame", "Foreground", 30)]})
    objs.append({"id": BAR_ID + 1, "name": "Bar Foot", "position": [x, foot, 0], "components": [
        {"type": "ProgressBarAstronomer", "_progress": ref(BAR_ID + 2), "_duration": 1}]})
    objs.append({"id": BAR_ID + 2, "name": "Bar Fill", "parent": BAR_ID + 1, "scale": [1, height / 4.0, 1],
                 "components": [sprite(ART + "bar_fill", "Foreground", 31)]})
    objs.append({"id": BAR_ID + 3, "name": "Bar Head", "parent": BAR_ID + 1, "components": [
        {"type": "ParticleController", "_particle": ref(BAR_ID + 4), "_height": height, "_duration": 1}]})
    objs.append({"id": BAR_ID + 4, "name": "Bar Glow", "parent": BAR_ID + 3,
                 "components": [sprite(ART + "bar_marker", "Foreground", 32)]})


def astronomer_new():
    objs = []
    common(objs, {})
    # The shop's black cover and tap blocker belong to a shop script: the sky needs neither.
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#0B1033"
    # The home button leads back to the book.
    next(o for o in objs if o["id"] == 4)["components"].append({"type": "GoToSceneExtended", "sceneName": "Book"})
    objs.append({"id": 20, "name": "Sky", "position": [0, 0, 5], "components": [sprite(SKY + "sky", "Background", 0)]})
    spots = []
    for k, x in enumerate(SPOTS_X):
        objs.append({"id": 30 + k, "name": f"Spot {k + 1}", "position": [x, FEET_Y - RISE, 0], "components": []})
        spots.append(ref(30 + k))
    for k, skin in enumerate(SKINS):
        kid(objs, k, skin)
    objs.append({"id": 45, "name": "Children", "components": [
        {"type": "CharactersController", "_characters": [ref(KIDS + 10 * k, "CharacterMovement")
                                                         for k in range(len(SKINS))],
         "_caracterPositions": spots, "startCount": 3}]})
    for s, points in enumerate(PATHS):
        star(objs, s, points)
    objs.append({"id": 46, "name": "Stars", "components": [
        {"type": "StarController", "_stars": [ref(STARS + 10 * s, "StarMovement") for s in range(len(PATHS))],
         "_minTimeToActive": 1.2, "_maxTimeToActive": 2.2}]})
    effects(objs)
    progress(objs)
    # The hint taps over the children's bodies, spot after spot.
    points = []
    for k, x in enumerate(SPOTS_X):
        objs.append({"id": HINT + 100 + k, "name": f"Hint Point {k + 1}", "position": [x, FEET_Y + 1.3, 0],
                     "components": []})
        points.append(ref(HINT + 100 + k))
    objs.append({"id": HINT, "name": "Hint", "components": [
        {"type": "GameTutorial", "_startPointTutorial": points[1], "_fingerPoints": points, "_timeToShow": 4}]})
    objs.append({"id": CONTROLLER, "name": "Star Catching", "components": [
        {"type": "AstronomerNewController", "_targetCount": 10, "endDelay": 3}]})
    write("Scenes/AstronomerNew.scene.json", {"objects": objs})


if __name__ == "__main__":
    astronomer_new()
