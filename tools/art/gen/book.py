"""The picture book: its cover and boards, the page pictures (two per double
page), the bookmarks, the minigame buttons, a backdrop per double page, and
the book's skeleton with its six page slots and the turning animations.

The skeleton (content/Resources/Art/Book/Book.skeleton.json) has its spine at
the root. Page slots p3 and p4 are the open left and right pages; p1 is the
right page under a turning leaf, p2 the left one (the back face of a leaf
turned forward); p5 and p6 are the two faces of the leaf turned back. A leaf
turns by its bone's x scale running to 0 at the spine and out again on the
other side. The scene generator reads PAGES for the pages' buttons.
"""
import json

from astronomer import doc, star_path
from svgkit import OUTLINE, circle, group, path, rect

PPU = 100
PAGE_W, PAGE_H = 600, 760       # px; 6.0 x 7.6 units
BOARD_W, BOARD_H = 640, 800
PAGE_X = 3.0                    # units from the spine to a page's middle
BOARD_X = 3.2
# Double pages in order: theme colour, bookmark icon, and the minigames on the
# left and right page (scene name, button picture).
PAGES = [
    {"name": "sky", "colour": "#3E5BA9", "paper": "#EEF2FF",
     "games": [("AstronomerNew", "game_star_catch"), ("Astronomer", "game_constellations")]},
    {"name": "doctor", "colour": "#D9534F", "paper": "#FFF1EE",
     "games": [("Oculist", "game_eyes"), ("HearingTest", "game_ears")]},
    {"name": "grow", "colour": "#4E9A4A", "paper": "#F0FAEA",
     "games": [("Height", "game_height"), ("DressMe", "game_dress")]},
]
PAGE_SLOTS = ["p1", "p2", "p3", "p4", "p5", "p6"]


def cover():
    body = group("cover",
                 rect("board", 6, 6, BOARD_W - 12, BOARD_H - 12, "#8E3B2E", rx=26),
                 rect("spine_band", 6, 6, 60, BOARD_H - 12, "#6E2A20", rx=20, sw=0),
                 rect("title_plate", 150, 150, 400, 200, "#F4D58D", rx=30),
                 path("title_star", star_path(350, 250, 70, 30), "#FFD84A"),
                 circle("corner_1", 580, 60, 18, "#F4D58D", sw=4),
                 circle("corner_2", 580, BOARD_H - 60, 18, "#F4D58D", sw=4),
                 rect("picture", 170, 430, 360, 260, "#F6E7C8", rx=24),
                 path("hill", "M 176 650 Q 260 560 350 620 T 524 600 L 524 684 L 176 684 Z", "#7DBB6A", sw=0),
                 circle("sun", 450, 500, 34, "#FFD84A", sw=4))
    return doc(BOARD_W, BOARD_H, body)


def board():
    return doc(BOARD_W, BOARD_H, rect("board", 6, 6, BOARD_W - 12, BOARD_H - 12, "#8E3B2E", rx=26))


def paper(colour, paper_fill, left):
    """A page: paper with its shading towards the spine and a theme frame."""
    w, h = PAGE_W, PAGE_H
    inner = w if left else 0
    grad = (f'<defs><linearGradient id="shade" x1="{1 if left else 0}" y1="0" x2="{0 if left else 1}" y2="0">'
            f'<stop offset="0" stop-color="#000" stop-opacity="0.22"/>'
            f'<stop offset="0.18" stop-color="#000" stop-opacity="0"/></linearGradient></defs>')
    return (grad + rect("paper", 3, 3, w - 6, h - 6, paper_fill, rx=12, sw=4)
            + f'<rect id="spine_shade" x="{inner - 120 if left else 0}" y="3" width="120" height="{h - 6}" '
              f'fill="url(#shade)"/>'
            + rect("frame", 40, 40, w - 80, h - 80, "none", rx=30, stroke=colour, sw=8))


def page_picture(p, left):
    c = p["colour"]
    art = ""
    if p["name"] == "sky":
        art = "".join(path(f"star_{k}", star_path(x, y, r, r * 0.45), "#FFD84A", sw=3)
                      for k, (x, y, r) in enumerate([(130, 140, 26), (470, 170, 20), (300, 110, 16), (120, 640, 18),
                                                     (480, 620, 24)]))
        art += circle("moon", 460 if left else 140, 120, 34, "#FFF3B8", sw=4)
    elif p["name"] == "doctor":
        art = "".join(path(f"cross_{k}", f"M {x - 10} {y - 28} h 20 v 18 h 18 v 20 h -18 v 18 h -20 v -18 h -18 "
                                         f"v -20 h 18 Z", "#F28B82", sw=3)
                      for k, (x, y) in enumerate([(120, 130), (480, 140), (130, 640), (470, 630)]))
    else:
        art = "".join(circle(f"flower_{k}", x, y, 18, "#FFD84A", stroke=c, sw=8)
                      for k, (x, y) in enumerate([(120, 130), (480, 140), (130, 640), (470, 630)]))
    # The round spot around the page's minigame button, which stands 0.2 units
    # above the page's middle (SVG y runs down).
    spot = circle("button_spot", PAGE_W / 2, PAGE_H / 2 - 0.2 * PPU, 150, "none", stroke=c, sw=6,
                  stroke_dasharray="18 14", opacity=0.6)
    return doc(PAGE_W, PAGE_H, paper(c, p["paper"], left) + art + spot)


def blank_page():
    return doc(PAGE_W, PAGE_H, paper("#C9B79A", "#FFF8E7", True))


def bookmark(p):
    c = p["colour"]
    body = (path("ribbon", "M 14 170 L 14 20 Q 14 6 28 6 L 92 6 Q 106 6 106 20 L 106 170 Z", c)
            + circle("badge", 60, 62, 30, "#FFFFFF", sw=4))
    if p["name"] == "sky":
        body += path("icon", star_path(60, 64, 22, 10), "#FFD84A", sw=3)
    elif p["name"] == "doctor":
        body += path("icon", "M 53 42 h 14 v 14 h 14 v 14 h -14 v 14 h -14 v -14 h -14 v -14 h 14 Z", "#E2564A", sw=3)
    else:
        body += path("icon", "M 60 88 Q 34 66 48 44 Q 60 34 72 44 Q 86 66 60 88 Z", "#6DBB5A", sw=3)
    return doc(120, 176, body, pivot="0.5 0")


def button(icon, colour):
    return doc(240, 240, circle("plate_shadow", 122, 128, 108, "#000", sw=0, opacity=0.18)
               + circle("plate", 120, 120, 106, "#FFFFFF", stroke=colour, sw=10) + icon)


def game_icons():
    icons = {
        "game_star_catch": path("slingshot", "M 100 190 L 100 140 L 70 90 M 100 140 L 130 90", "none", sw=14)
        + path("band", "M 70 90 Q 100 120 130 90", "none", stroke="#8A5A3C", sw=6)
        + path("star", star_path(120, 62, 34, 15), "#FFD84A", sw=5),
        "game_constellations": path("lines", "M 60 150 L 100 80 L 150 110 L 180 60", "none", stroke="#9FC4FF", sw=6)
        + "".join(path(f"star_{k}", star_path(x, y, 20, 9), "#FFD84A", sw=4)
                  for k, (x, y) in enumerate([(60, 150), (100, 80), (150, 110), (180, 60)])),
        "game_eyes": path("eye", "M 40 120 Q 120 40 200 120 Q 120 200 40 120 Z", "#FFFFFF", sw=8)
        + circle("iris", 120, 120, 30, "#4A90D9", sw=5) + circle("pupil", 120, 120, 12, OUTLINE, sw=0),
        "game_ears": path("ear", "M 150 60 Q 80 40 80 110 Q 80 150 110 160 Q 110 200 150 190", "#F2C09C", sw=8)
        + path("waves", "M 170 90 Q 190 120 170 150 M 190 70 Q 220 120 190 170", "none", stroke="#4A90D9", sw=6),
        "game_height": rect("ruler", 100, 30, 40, 180, "#F4D58D", rx=6, sw=6)
        + "".join(path(f"tick_{k}", f"M 100 {50 + 20 * k} h {18 if k % 2 else 28}", "none", sw=4) for k in range(8)),
        "game_dress": path("shirt", "M 80 60 L 50 90 L 70 120 L 85 110 L 85 190 L 155 190 L 155 110 L 170 120 "
                                    "L 190 90 L 160 60 Q 120 85 80 60 Z", "#6FB7E8", sw=7),
    }
    colours = {g[1]: p["colour"] for p in PAGES for g in p["games"]}
    return {name: button(icon, colours[name]) for name, icon in icons.items()}


def backdrop(p):
    """The wall behind the book and the desk it lies on, 24 x 11 units at 50 px a unit."""
    w, h = 1200, 550
    c = p["colour"]
    dots = "".join(circle(f"dot_{i}_{j}", 60 + 120 * i + (60 if j % 2 else 0), 50 + 90 * j, 10, c, sw=0,
                          opacity=0.25) for i in range(10) for j in range(4))
    return doc(w, h, rect("wall", 0, 0, w, h, p["paper"], sw=0) + dots
               + rect("desk", 0, 400, w, 150, "#B07A4F", sw=0)
               + rect("desk_edge", 0, 400, w, 16, "#8A5A3C", sw=0), ppu=50)


def skeleton():
    def region(x, w, h, sprite):
        return {"type": "region", "sprite": sprite, "x": x, "y": 0, "width": w, "height": h}

    pw, ph, bw, bh = PAGE_W / PPU, PAGE_H / PPU, BOARD_W / PPU, BOARD_H / PPU
    blank = "Art/Book/page_blank"
    side = {"p1": PAGE_X, "p2": -PAGE_X, "p3": -PAGE_X, "p4": PAGE_X, "p5": PAGE_X, "p6": -PAGE_X}
    bones = [{"name": "root"}, {"name": "left", "parent": "root"}, {"name": "cover", "parent": "root"},
             {"name": "leaf_r", "parent": "root"}, {"name": "leaf_l", "parent": "root"},
             {"name": "leaf_back", "parent": "root"}]
    slot_bone = {"board_l": "left", "board_r": "root", "p3": "left", "p4": "root", "p1": "root", "p2": "leaf_back",
                 "p5": "leaf_r", "p6": "leaf_l", "cover": "cover"}
    order = ["board_l", "board_r", "p3", "p4", "p1", "p2", "p5", "p6", "cover"]
    slots = [{"name": s, "bone": slot_bone[s]} for s in order]
    attachments = {"board_l": {"board": region(-BOARD_X, bw, bh, "Art/Book/board")},
                   "board_r": {"board": region(BOARD_X, bw, bh, "Art/Book/board")},
                   "cover": {"cover": region(BOARD_X, bw, bh, "Art/Book/cover")}}
    for s in PAGE_SLOTS:
        attachments[s] = {"page": region(side[s], pw, ph, blank)}

    def shown(visible, times=None):
        """Attachment keys: `visible` maps a slot to its name from time 0; `times` adds later keys."""
        out = {}
        for s in order:
            name = visible.get(s)
            out[s] = {"attachment": [{"time": 0, "name": name}]}
        for s, keys in (times or {}).items():
            out[s]["attachment"] += [{"time": t, "name": n} for t, n in keys]
        return out

    def flip(bone, start, mid, end, opening):
        keys = [{"time": start, "x": 1 if not opening else 0, "y": 1}, {"time": mid, "x": 0, "y": 1}]
        if opening:
            keys = [{"time": start, "x": 0, "y": 1}, {"time": mid, "x": 0, "y": 1}, {"time": end, "x": 1, "y": 1}]
        return {bone: {"scale": keys}}

    still = {"board_l": "board", "board_r": "board", "p3": "page", "p4": "page"}
    turn = 1.0
    animations = {
        "close_still": {"slots": shown({"board_r": "board", "cover": "cover"}),
                        "bones": {"left": {"scale": [{"time": 0, "x": 0, "y": 1}]}}},
        "open": {"slots": shown({"board_r": "board", "p4": "page", "cover": "cover"},
                                {"cover": [(0.4, None)], "board_l": [(0.4, "board")], "p3": [(0.4, "page")]}),
                 "bones": dict(flip("cover", 0, 0.4, 0.8, False), **flip("left", 0, 0.4, 0.8, True))},
        "open_still": {"slots": shown(still)},
        # Forward: the leaf leaves the right page and lands on the left one.
        "next": {"slots": shown(dict(still, p1="page", p5="page"), {"p5": [(turn / 2, None)], "p2": [(turn / 2, "page")]}),
                 "bones": dict(flip("leaf_r", 0, turn / 2, turn, False), **flip("leaf_back", 0, turn / 2, turn, True))},
        # Back: the leaf leaves the left page and lands on the right one.
        "previous": {"slots": shown(dict(still, p1="page", p2="page", p6="page"),
                                    {"p6": [(turn / 2, None)], "p5": [(turn / 2, "page")]}),
                     "bones": dict(flip("leaf_l", 0, turn / 2, turn, False), **flip("leaf_r", 0, turn / 2, turn, True))},
    }
    return {"pixels_per_unit": PPU, "bones": bones, "slots": slots,
            "skins": [{"name": "default", "attachments": attachments}], "animations": animations}


def generate(svg_root, resources):
    out = svg_root / "Book"
    out.mkdir(parents=True, exist_ok=True)
    files = {"cover": cover(), "board": board(), "page_blank": blank_page()}
    for d, p in enumerate(PAGES):
        files[f"page_{2 * d}"] = page_picture(p, True)
        files[f"page_{2 * d + 1}"] = page_picture(p, False)
        files[f"bookmark_{p['name']}"] = bookmark(p)
        files[f"backdrop_{p['name']}"] = backdrop(p)
    files.update(game_icons())
    for name, text in files.items():
        (out / f"{name}.svg").write_text(text, encoding="utf-8")
    target = resources / "Art" / "Book" / "Book.skeleton.json"
    target.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(skeleton(), indent=1) + "\n"
    if not target.exists() or target.read_text() != text:
        target.write_text(text)
