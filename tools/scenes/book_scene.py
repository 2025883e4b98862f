#!/usr/bin/env python3
"""Writes the picture book: the scene "Book" (camera, home button and the
object that makes the book on the first visit), the book's object template
(kept across scene loads: the skeleton with its six page slots, the double
pages with their backdrops and minigame buttons, the bookmarks) and the
book's state machine, whose clip events swap the page attachments.

    tools/scenes/book_scene.py

Everything a child taps (the bookmarks, the minigame buttons and the home
button) lies inside the narrowest shape (4:3, half a width of 7.2 units).
"""
import json
import sys
from pathlib import Path

from shop_scenes import CONTENT, common, sprite, write

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "art" / "gen"))
from book import PAGE_SLOTS, PAGE_X, PAGES  # noqa: E402

ART = "Art/Book/"
REST = [0, -0.6, 0]           # the open book's place
START = [-3.2, -11.5, 0]      # below the screen, closed, its cover in the middle
START_SCALE = [0.7, 0.7, 1]
MARK_Y = 3.55                 # a bookmark's foot, just under the pages' top edge
MARK_X = [-3.0, 2.0, 4.0]
TURN = 1.0                    # seconds of a page turn
IDLE = [(0, 1.0), (2, 0.8), (4, 1.2)]  # each bookmark's idle wiggle: its type (ring, size, pop-up) and seconds
TEACHER_LINE = "myl-8"        # the teacher's line before a minigame ("Off you go, my friends! Let's play!")


def ref(i, component=None):
    return {"ref": i, "component": component} if component else {"ref": i}


def page_slots():
    """The six page slots and their template attachments' names."""
    out = {}
    for k, slot in enumerate(PAGE_SLOTS):
        out[f"n{k + 1}Slot"] = slot
        out[f"n{k + 1}Key"] = "page"
    return out


def template():
    skel, marks, content = 10, 40, 30
    objs = [
        {"id": 1, "name": "Book", "components": [
            {"type": "BookHolder", "_objectsToActivate": [ref(2)],
             "_objectsToDisactivate": [ref(content), ref(marks)] + [ref(50 + d) for d in range(len(PAGES))],
             "_bookOpening": ref(2, "BookSceneOpening")}]},
        {"id": 2, "name": "Book Visual", "parent": 1, "active": False, "position": START, "scale": START_SCALE,
         "components": [{"type": "BookSceneOpening", "_bookController": ref(3, "BookMaster"),
                         "_animationController": ref(skel, "BookAnimationController"),
                         "_upMove": REST[1], "_upMoveDuration": 1.0, "_upMoveDelay": 0.3,
                         "_sideMove": REST[0], "_sideMoveDuration": 0.6, "_sideMoveDelay": 0.1,
                         "_scaleTo": [1, 1, 1], "_scaleToDuration": 1.6, "_scaleToDelay": 0.3,
                         "_scale": START_SCALE, "_position": START}]},
        {"id": 3, "name": "Book Master", "parent": 2, "components": [
            {"type": "BookMaster", "_animationController": ref(skel, "BookAnimationController"),
             "_pageChanger": ref(skel, "BookPageTurner"), "_soundController": ref(skel, "BookSoundController"),
             "_pages": [ref(100 + d, "BookPage") for d in range(len(PAGES))]},
            {"type": "IdleAnimation", "_animatedObjects": [ref(400 + d, "TypeIdle") for d in range(len(PAGES))],
             "_animatedMarks": [ref(400 + d, "BookmarkButton") for d in range(len(PAGES))],
             "_idleTime": 5, "_idleSecondTime": 10, "_gap": 0.3}]},
        {"id": skel, "name": "Book Skeleton", "parent": 2, "components": [
            {"type": "SkeletonAnimation", "skeleton_data": ART + "Book", "sorting_layer_name": "Default",
             "sorting_order": 10},
            {"type": "Animator", "controller": "Animations/Book"},
            {"type": "BookAnimationController", "_bookAnimator": ref(skel, "Animator"), "_content": ref(content),
             "_marks": ref(marks)},
            {"type": "BookPageTurner", "skeletonAnimation": ref(skel, "SkeletonAnimation"),
             "_sprites": [ART + f"page_{s}" for s in range(2 * len(PAGES))], **page_slots(), "repack": True},
            {"type": "BookSoundController"}]},
        {"id": content, "name": "Content", "parent": 2, "active": False, "components": []},
        {"id": marks, "name": "Marks", "parent": 2, "active": False, "components": []},
    ]
    for d, page in enumerate(PAGES):
        games = 300 + 10 * d
        objs.append({"id": 50 + d, "name": f"Backdrop {page['name']}", "parent": 1, "active": False,
                     "position": [0, 0, 5], "components": [sprite(ART + "backdrop_" + page["name"], "Background", 0),
                                                           {"type": "FadeOnEnable", "_basicFade": 1, "_duration": 0.4}]})
        objs.append({"id": 100 + d, "name": f"Page {d}", "parent": 2, "components": [
            {"type": "BookPage", "_background": ref(50 + d), "_minigames": ref(games),
             "_responsibleMark": ref(400 + d, "BookmarkButton")}]})
        objs.append({"id": games, "name": f"Minigames {page['name']}", "parent": content, "active": False,
                     "components": [{"type": "TipForMinigames",
                                     "_minigames": [ref(games + 1 + k) for k in range(len(page["games"]))]}]})
        for k, (scene, picture) in enumerate(page["games"]):
            x = -PAGE_X if k == 0 else PAGE_X
            objs.append({"id": games + 1 + k, "name": f"Play {scene}", "parent": games, "position": [x, 0.2, -0.1],
                         "components": [sprite(ART + picture, "Foreground", 20),
                                        {"type": "BoxCollider2D", "size": [2.3, 2.3]},
                                        # Through the teacher, as the selection screen's buttons go.
                                        {"type": "GoToTeacher", "afterTeacherScene": scene,
                                         "_chooseGameClips": TEACHER_LINE},
                                        {"type": "PressedButton",
                                         "_buttonSprites": [ref(games + 1 + k, "SpriteRenderer")],
                                         "_darkeningTime": 0.15},
                                        {"type": "MinigameButton", "_highlightSize": 1.1, "_duration": 0.2,
                                         "_tapStrength": 0.2, "_buttonVibration": 10, "_startingScale": 1},
                                        {"type": "ScaleOnEnable", "_basicScale": 1, "_duration": 0.3,
                                         "_delay": 0.1 * k}]})
        objs.append({"id": 400 + d, "name": f"Bookmark {page['name']}", "parent": marks,
                     "position": [MARK_X[d], MARK_Y, 0.1],
                     "components": [sprite(ART + "bookmark_" + page["name"], "Default", 5),
                                    {"type": "BoxCollider2D", "size": [1.2, 1.7], "offset": [0, 0.9]},
                                    {"type": "BookmarkButton", "_book": ref(3, "BookMaster"),
                                     "_left": MARK_X[d] < 0, "_chosenSize": 1.2, "_basicSize": 1,
                                     "_chosenTime": 0.4},
                                    {"type": "TypeIdle", "_idleType": IDLE[d][0], "_animationTime": IDLE[d][1]}]})
    write("Resources/Prefabs/Book.template.json", {"objects": objs})


def book():
    objs = []
    common(objs, {})
    # The shop's black cover and tap blocker belong to a shop script: the book needs neither.
    objs[:] = [o for o in objs if o["id"] not in (2, 3)]
    objs[0]["components"][0]["background_color"] = "#F3E3C3"
    # The home button leads back to the hub.
    next(o for o in objs if o["id"] == 4)["components"].append({"type": "GoToSceneExtended", "sceneName": "Clock"})
    objs.append({"id": 20, "name": "Book Instantiation",
                 "components": [{"type": "BookInstantiation", "bookTemplate": "Prefabs/Book"}]})
    # The book's minigame buttons go through the selection screen's master;
    # here it has no clouds, children or teacher of its own.
    objs.append({"id": 21, "name": "Selection Master", "components": [{"type": "ProSelectionMaster"}]})
    write("Scenes/Book.scene.json", {"objects": objs})


def controller():
    """Closed, opening, open and the two page turns. The clip events call the
    page turner's steps, the content and bookmark switches and the greeting."""
    end = TURN - 0.02  # just inside the clip, so the events fire before its exit

    def ev(t, fn, arg=None):
        e = {"time": t, "function": fn}
        if arg is not None:
            e["int"] = arg
        return e
    clips = [
        {"name": "bookClose_still", "length": 1, "loop": True, "skeleton": "close_still"},
        {"name": "bookOpen", "length": 0.8, "loop": False, "skeleton": "open",
         "events": [ev(0.1, "Introduction"), ev(0.78, "ContentActivation", 1), ev(0.78, "MarksActivation", 1)]},
        {"name": "bookOpen_still", "length": 1, "loop": True, "skeleton": "open_still"},
        {"name": "pageNext", "length": TURN, "loop": False, "skeleton": "next",
         "events": [ev(0, "ContentActivation", 0), ev(0, "BeforeForward"), ev(end, "Forward"), ev(end, "ForwardEnd"),
                    ev(end, "ContentActivation", 1)]},
        {"name": "pagePrevious", "length": TURN, "loop": False, "skeleton": "previous",
         "events": [ev(0, "ContentActivation", 0), ev(0, "BeforeBack"), ev(TURN / 2, "Back"), ev(end, "BackEnd"),
                    ev(end, "ContentActivation", 1)]},
    ]
    states = [{"name": c["name"], "clip": c["name"]} for c in clips]

    def tr(a, b, trigger=None):
        t = {"from": a, "to": b, "duration": 0, "has_exit_time": trigger is None, "exit_time": 1, "conditions": []}
        if trigger:
            t["conditions"] = [{"parameter": trigger, "mode": "if"}]
        return t
    trans = [tr("bookClose_still", "bookOpen", "OpenBook"), tr("bookOpen", "bookOpen_still"),
             tr("bookOpen_still", "pageNext", "NextPage"), tr("bookOpen_still", "pagePrevious", "PreviousPage"),
             tr("pageNext", "bookOpen_still"), tr("pagePrevious", "bookOpen_still")]
    doc = {"parameters": [{"name": n, "type": "trigger"} for n in ("OpenBook", "NextPage", "PreviousPage")],
           "clips": clips, "layers": [{"name": "Base Layer", "weight": 1, "default": "bookClose_still",
                                       "states": states, "transitions": trans}]}
    (CONTENT / "Resources/Animations/Book.controller.json").write_text(json.dumps(doc, indent=1) + "\n")


if __name__ == "__main__":
    controller()
    template()
    book()
