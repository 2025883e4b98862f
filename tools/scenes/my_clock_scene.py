#!/usr/bin/env python3
"""Writes the button-row hub "MyClock": the profession branch's activities on
plates along an arch, the hand at the arch's centre turning to the current
one, the day's page and the home button.

    tools/scenes/my_clock_scene.py

The canvas keeps the screen's height at 1080 reference pixels, so the
narrowest shape the game runs at (4:3, 1440 wide) decides the arch's width;
wider shapes only add sky at the sides and need no per-aspect data.
"""
import math

from shop_scenes import write

# The profession branch in the order the day plays it: (button, scene, picture).
ACTIVITIES = [
    ("Professions", "ProSelection", "activity_professions"),
    ("Dress Up", "DressMe", "activity_dress_up"),
    ("Bus", "TicketBooth", "activity_bus"),
    ("Firefighter", "CatchPpl", "activity_firefighter"),
    ("Stars", "Astronomer", "activity_astronomer"),
    ("Hide and Seek", "HideAndSeek", "activity_hide_and_seek"),
    ("School", "School", "activity_school"),
]
HUB = (0, -360)  # the hand's hub, from the screen's centre
RADIUS = 560     # from the hub to each plate's centre
ARCH = (165, 15)  # degrees: the first and the last plate as seen from the hub
PLATE = 210
ICON = 170
# The voice player's effects by position (see HubVoice), shared with the clock hub: melody, hand stop, hand tick.
SOUNDS = {9: "Sounds/NonLanguage/clock-melody", 12: "Sounds/NonLanguage/clock-stop",
          13: "Sounds/NonLanguage/clock-tick"}

CANVAS, ROW, HUB_ID, VOICE, BACK = 10, 11, 5, 3, 6


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "size_delta": list(size), "anchored_position": list(pos)}


def image(picture, **kw):
    c = {"type": "Image", "preserve_aspect": True, "sprite": picture}
    c.update(kw)
    return c


def plate_position(i):
    # Left to right over the top of the arch, the first activity at the left
    # end. The arch spans less than a half turn, so the hand's shortest way
    # from the last activity back to the first goes over the top.
    angle = math.radians(ARCH[0] + (ARCH[1] - ARCH[0]) * i / (len(ACTIVITIES) - 1))
    return [round(HUB[0] + RADIUS * math.cos(angle)), round(HUB[1] + RADIUS * math.sin(angle))]


def activity(i, name, scene, picture):
    plate, icon = 100 + 10 * i, 101 + 10 * i
    tap = [{"target": {"ref": HUB_ID}, "component": "MyClockMaster", "method": "StopAutoLoad"},
           {"target": {"ref": icon}, "component": "GoToSceneExtended", "method": "Button_GoToScene"}]
    return [
        {"id": plate, "name": name + " Plate", "parent": ROW, "rect": rect((0.5, 0.5), plate_position(i), (PLATE, PLATE)),
         "components": [image("Art/Clock/row_plate", raycast_target=False)]},
        {"id": icon, "name": name, "parent": plate, "rect": rect((0.5, 0.5), (0, 0), (ICON, ICON)),
         "components": [image("Art/Selection/" + picture),
                        # Closed activities stay grey until the hand opens them.
                        {"type": "Button", "interactable": False, "transition": "ColorTint",
                         "target_graphic": {"ref": icon, "component": "Image"},
                         "colors": {"normal_color": [1, 1, 1, 1], "highlighted_color": [1, 1, 1, 1],
                                    "pressed_color": [0.85, 0.85, 0.85, 1], "selected_color": [1, 1, 1, 1],
                                    "disabled_color": [0.45, 0.45, 0.5, 1], "fade_duration": 0.1},
                         "on_click": tap},
                        {"type": "GoToSceneExtended", "sceneName": scene},
                        {"type": "C_ButtonClickSound", "playOnClick": False},
                        {"type": "Animator", "controller": "Animations/IconPulse", "enabled": False}]},
    ]


def my_clock():
    objs = [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": "#BFE6F7"}]},
        {"id": 2, "name": "Town", "position": [0, 0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "Art/MainMenu/town", "sorting_layer_name": "Background",
                         "color": [1, 1, 1, 0.55]}]},
        {"id": VOICE, "name": "Voice",
         "components": [{"type": "AudioSource", "play_on_awake": False},
                        {"type": "C_Audio", "ml_Sounds": [SOUNDS.get(i) for i in range(max(SOUNDS) + 1)]}]},
        {"id": BACK, "name": "Back", "components": [{"type": "ButtonBackClick"}]},
        {"id": CANVAS, "name": "Canvas", "rect": rect((0, 0), (0, 0), (0, 0)),
         "components": [{"type": "Canvas", "render_mode": "ScreenSpaceOverlay", "sorting_order": 10},
                        {"type": "CanvasScaler", "ui_scale_mode": "ScaleWithScreenSize",
                         "reference_resolution": [1920, 1080], "match_width_or_height": 1},
                        {"type": "GraphicRaycaster"}]},
        {"id": ROW, "name": "Row", "parent": CANVAS, "rect": rect((0.5, 0.5), (0, 0), (0, 0)), "components": []},
    ]
    for i, (name, scene, picture) in enumerate(ACTIVITIES):
        objs += activity(i, name, scene, picture)
    objs += [
        # The hand points right at rotation 0; its pivot is the hub.
        {"id": 80, "name": "Hand", "parent": ROW, "rect": rect((0.5, 0.5), HUB, (500, 200), (0.2, 0.5)),
         "components": [image("Art/Clock/row_hand", raycast_target=False)]},
        # The day's page in the corner facing the home button, clear of the hand's sweep.
        {"id": 90, "name": "Day Page", "parent": CANVAS, "rect": rect((1, 1), (-130, -115), (200, 180)),
         "components": [image("Art/Clock/day_badge", raycast_target=False)]},
        {"id": 91, "name": "Day", "parent": 90, "rect": rect((0.5, 0.5), (0, -22), (160, 100)),
         "components": [{"type": "Text", "text": "1", "font_size": 80, "alignment": "MiddleCenter",
                         "color": [0.23, 0.16, 0.25, 1], "raycast_target": False}]},
        {"id": 95, "name": "Back Button", "parent": CANVAS, "rect": rect((0, 1), (110, -110), (150, 150)),
         "components": [image("Art/UI/button_home"),
                        {"type": "Button", "on_click": [{"target": {"ref": BACK}, "method": "Action",
                                                         "component": "ButtonBackClick"}]}]},
        {"id": HUB_ID, "name": "Button Row Hub",
         "components": [{"type": "MyClockMaster", "arrow": {"ref": 80}, "dayText": {"ref": 91, "component": "Text"},
                         "autoLoad": True,
                         "buttons": [{"ref": 101 + 10 * i, "component": "Button"} for i in range(len(ACTIVITIES))],
                         "buttonSounds": [{"ref": 101 + 10 * i, "component": "C_ButtonClickSound"}
                                          for i in range(len(ACTIVITIES))]}]},
    ]
    write("Scenes/MyClock.scene.json", {"objects": objs})


if __name__ == "__main__":
    my_clock()
