#!/usr/bin/env python3
"""Writes the rate-me dialogue: the scene "RateMeScene" (the town dimmed
behind a card with the spoken and written request, five stars, the rate and
the close button) and the same canvas as the template
"RateMeModuleRes/RateMeCanvas", which the service shows over any scene.

    tools/scenes/rate_me_scene.py

The canvas keeps 1080 reference pixels of height and the card fits the
narrowest shape (4:3, 1440 wide), so no per-aspect data is needed. The last
two stars are the positive ones: a positive star rates by itself after a
second, the others wait for the rate or the close button.
"""
from shop_scenes import write

STARS = 5
POSITIVE_FROM = 3  # stars 4 and 5
STAR_STEP, STAR_SIZE, STAR_Y = 165, 140, -60
CARD = (1100, 640)
CANVAS, PANEL, CARD_ID = 10, 11, 12
PANEL_ORDER = 40


def rect(anchor, pos, size, pivot=(0.5, 0.5)):
    return {"anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "size_delta": list(size), "anchored_position": list(pos)}


def stretch():
    return {"anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5], "size_delta": [0, 0],
            "anchored_position": [0, 0]}


def image(picture, **kw):
    c = {"type": "Image", "preserve_aspect": True, "sprite": picture}
    c.update(kw)
    return c


def press(ref, component):
    return [{"target": {"ref": ref}, "component": component, "method": "Press"}]


def dialogue(root_extra=None):
    """The canvas and everything on it; ids from 10 up."""
    canvas = {"id": CANVAS, "name": "Rate Me Canvas", "rect": rect((0, 0), (0, 0), (0, 0)),
              "components": [{"type": "Canvas", "render_mode": "ScreenSpaceOverlay", "sorting_order": 30},
                             {"type": "CanvasScaler", "ui_scale_mode": "ScaleWithScreenSize",
                              "reference_resolution": [1920, 1080], "match_width_or_height": 1},
                             {"type": "GraphicRaycaster"}]}
    canvas.update(root_extra or {})
    objs = [
        canvas,
        # The dimming: black, faded in to 100/255 by the panel; it also takes taps meant for what lies below.
        {"id": PANEL, "name": "Rate Me Panel", "parent": CANVAS, "rect": stretch(),
         "components": [{"type": "Image", "color": [0, 0, 0, 0]},
                        {"type": "PanelScript", "order": PANEL_ORDER, "background": {"ref": PANEL, "component": "Image"}}]},
        {"id": CARD_ID, "name": "Card", "parent": PANEL, "rect": rect((0.5, 0.5), (0, 0), CARD),
         "components": [image("Art/RateMe/card")]},
        {"id": 13, "name": "Heart", "parent": CARD_ID, "rect": rect((0.5, 0.5), (0, 300), (170, 160)),
         "components": [image("Art/RateMe/heart", raycast_target=False)]},
        {"id": 14, "name": "Request", "parent": CARD_ID, "rect": rect((0.5, 0.5), (0, 120), (940, 190)),
         "components": [{"type": "Text", "text": "", "font_size": 54, "alignment": "MiddleCenter",
                         "resize_text_for_best_fit": True, "color": [0.23, 0.16, 0.25, 1], "raycast_target": False},
                        {"type": "TextScript", "localizationKey": "vexo_rateme_dialogue"}]},
    ]
    for i in range(STARS):
        sid = 20 + i
        objs.append({"id": sid, "name": f"Star {i + 1}", "parent": CARD_ID,
                     "rect": rect((0.5, 0.5), ((i - (STARS - 1) / 2) * STAR_STEP, STAR_Y), (STAR_SIZE, STAR_SIZE)),
                     "components": [image("Art/UI/star_full", color=[1, 1, 1, 0.39215687]),
                                    {"type": "Button", "transition": "None", "on_click": press(sid, "StarScript")},
                                    {"type": "StarScript", "positive": i >= POSITIVE_FROM,
                                     "starImage": {"ref": sid, "component": "Image"}}]})
    objs += [
        {"id": 30, "name": "Rate Button", "parent": CARD_ID, "rect": rect((0.5, 0.5), (0, -220), (380, 136)),
         "components": [image("Art/RateMe/button_rate"),
                        {"type": "Button", "transition": "ColorTint",
                         "target_graphic": {"ref": 30, "component": "Image"},
                         "colors": {"normal_color": [1, 1, 1, 1], "highlighted_color": [1, 1, 1, 1],
                                    "pressed_color": [0.85, 0.85, 0.85, 1], "selected_color": [1, 1, 1, 1],
                                    "disabled_color": [0.55, 0.55, 0.6, 1], "fade_duration": 0.1},
                         "on_click": press(30, "RateButtonScript")},
                        {"type": "Animator", "controller": "Animations/IconPulse", "enabled": False},
                        {"type": "RateButtonScript", "ignoreStars": False,
                         "animator": {"ref": 30, "component": "Animator"},
                         "btn": {"ref": 30, "component": "Button"}}]},
        {"id": 31, "name": "Close Button", "parent": CARD_ID, "rect": rect((0.5, 0.5), (500, 270), (130, 130)),
         "components": [image("Art/UI/button_close"),
                        {"type": "Button", "on_click": press(31, "CloseButton")},
                        {"type": "CloseButton"}]},
    ]
    return objs


def rate_me_scene():
    objs = [
        {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic_size": 5.4, "background_color": "#BFE6F7"}]},
        {"id": 2, "name": "Town", "position": [0, 0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "Art/MainMenu/town", "sorting_layer_name": "Background"}]},
    ]
    write("Scenes/RateMeScene.scene.json", {"objects": objs + dialogue()})
    # The template's root starts inactive: the service keeps it across scene loads before it wakes.
    write("Resources/RateMeModuleRes/RateMeCanvas.template.json", {"objects": dialogue({"active": False})})


if __name__ == "__main__":
    rate_me_scene()
