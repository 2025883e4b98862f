"""The characters: one rig, one skin per animal.

Writes tools/art/svg/Characters/<Skin>/<part>.svg for every skin (and the
parts all skins share under Characters/Common) and the rig
content/Resources/Art/Characters/Rig.skeleton.json: bones, slots, one skin
per character and the animations the scenes play by name.

Sprites are drawn at PPU pixels per world unit; the rig's numbers below are
world units, y up, the feet at the root.
"""
import json
import math
import re

from svgkit import OUTLINE, circle, ellipse, group, line, path, rect, svg, write

PPU = 200
U = PPU  # pixels per unit, for reading the geometry

# Where the bones sit (parent, x, y, rotation) - shared by every skin.
BONES = [
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, 0.6, 0),
    ("leg_l", "hip", -0.2, 0.0, 0),
    ("leg_r", "hip", 0.2, 0.0, 0),
    ("body", "hip", 0, 0, 0),
    ("tail", "body", 0.32, 0.12, 0),
    ("head", "body", 0, 0.68, 0),
    ("ear_l", "head", -0.42, 1.0, 0),
    ("ear_r", "head", 0.42, 1.0, 0),
    ("eye_l", "head", -0.26, 0.6, 0),
    ("eye_r", "head", 0.26, 0.6, 0),
    ("mouth", "head", 0, 0.3, 0),
    ("face", "head", 0, 0.6, 0),
    ("hat", "head", 0, 1.0, 0),
    ("arm_l", "body", -0.4, 0.52, -12),
    ("arm_r", "body", 0.4, 0.52, 12),
    # The paws' middles, for things held (a bone follower on these).
    ("hand_l", "arm_l", 0, -0.5, 0),
    ("hand_r", "arm_r", 0, -0.5, 0),
]

# Back to front. (slot, bone, setup attachment, tint)
SLOTS = [
    ("tail", "tail", "tail", None),
    ("leg_l", "leg_l", "leg", "#ECE6EEFF"),
    ("leg_r", "leg_r", "leg", None),
    ("body", "body", "body", None),
    ("outfit", "body", "outfit", None),
    ("ear_l", "ear_l", "ear_l", None),
    ("ear_r", "ear_r", "ear_r", None),
    ("head", "head", "head", None),
    ("eye_l", "eye_l", "eye", None),
    ("eye_r", "eye_r", "eye", None),
    ("mouth", "mouth", "mouth_smile", None),
    ("face", "face", "face", None),
    ("hat", "hat", "hat", None),
    ("arm_l", "arm_l", "arm", "#ECE6EEFF"),
    ("arm_r", "arm_r", "arm", None),
    # Food held in the paw at lunch, empty until a scene shows one of the default skin's cakes.
    ("food_cake", "hand_r", None, None),
    ("food_biscuit", "hand_r", None, None),
    ("hitbox", "root", "hitbox", None),  # a bounding box over the whole character, for taps
]

LUNCH_CAKES = ["strawberry", "chocolate", "lemon", "mint", "blueberry"]

# fur, light (belly, muzzle, paws), dark (feet, marks), inner ear
SKINS = {
    "Lumox": dict(fur="#B08FE3", light="#E9DDFB", dark="#6A4A9C", inner="#F4A9C8", ears="round", tail="puff",
                  head="fluffy", hat="tuft", eye_scale=1.2),
    "Tovka": dict(fur="#C98B50", light="#F0D5B2", dark="#7A4D28", inner="#E9B48A", ears="round", tail="puff",
                  muzzle=True, nose="#4A2E22", outfit="apron", outfit_color="#5DAA5A", hat="bow", bow="#E8484F"),
    "Nimsa": dict(fur="#E4DCE6", light="#FFFFFF", dark="#A893AE", inner="#F6B3C6", ears="long", tail="puff",
                  muzzle=True, nose="#E27A98", outfit="apron", outfit_color="#E5566B"),
    "Orvel": dict(fur="#A9B6CC", light="#D9E0EC", dark="#6D7A93", inner="#E7B9C9", ears="elephant", tail="thin",
                  trunk=True, face="glasses", hat="bow", outfit="beads"),
    "Giraffe": dict(fur="#F4C35A", light="#FBE6B4", dark="#B8742B", inner="#F7B28E", ears="giraffe", tail="thin",
                    head="giraffe", spots="#C98234", neck=0.9),
    "Raccoon": dict(fur="#9C9DAA", light="#ECECF1", dark="#3F3F4C", inner="#D9B9C6", ears="pointed", tail="striped",
                    muzzle=True, nose="#2F2F38", mask=True, head="cheeky"),
    "Puma": dict(fur="#D9A15E", light="#F7E5C6", dark="#8C5B2C", inner="#E9B48A", ears="small", tail="long",
                 muzzle=True, nose="#D97A86", head="cheeky", tail_tip="#6B4423"),
    "Cat": dict(fur="#F39B4C", light="#FFE6C8", dark="#C0652A", inner="#F7B0B8", ears="pointed", tail="long",
                muzzle=True, nose="#E46F86", head="cheeky", stripes=True, whiskers=True),
    "Dog": dict(fur="#EBCB9F", light="#FFF4E0", dark="#8B5E3C", inner="#8B5E3C", ears="floppy", tail="wag",
                muzzle=True, nose="#3A2620", patch=True),
    "MiniPig": dict(fur="#F7B1C1", light="#FCD6DF", dark="#D7768E", inner="#E88AA2", ears="pig", tail="curly",
                    snout=True),
    "Inspector": dict(fur="#E57A3A", light="#FFF3E6", dark="#5B3A2A", inner="#FFF3E6", ears="pointed", tail="bushy",
                      muzzle=True, nose="#2E221E", head="cheeky", hat="cap", outfit="tie", tail_tip="#FFF3E6"),
    # The children who eat on their own at the back of the lunch room.
    "Bear": dict(fur="#A8774F", light="#E8CFAF", dark="#5E3F27", inner="#E3A98C", ears="round", tail="puff",
                 muzzle=True, nose="#3A2620"),
    "Bunny": dict(fur="#C9A27E", light="#F6E7D6", dark="#7D5B3F", inner="#F3A7B9", ears="long", tail="puff",
                  muzzle=True, nose="#E27A98"),
    "Mouse": dict(fur="#B3B6C6", light="#ECEDF4", dark="#6C7088", inner="#F6B3C6", ears="elephant", tail="thin",
                  muzzle=True, nose="#E27A98", whiskers=True),
    "Fox": dict(fur="#EE8A3C", light="#FFF1E0", dark="#7A3E1C", inner="#FFE0C8", ears="pointed", tail="bushy",
                muzzle=True, nose="#2E221E", head="cheeky", tail_tip="#FFF1E0"),
    "Lamb": dict(fur="#F8F3EA", light="#FFFFFF", dark="#9A8B7A", inner="#F3B9C4", ears="floppy", tail="puff",
                 head="fluffy", muzzle=True, nose="#C98B95"),
}
DEFAULT_SKIN = "Lumox"


# Costumes the dress-up scene puts on any skin: (outfit colour, trim, hat kind).
# Their attachments live in the default skin as "costume_<name>" on the outfit
# and hat slots; their index here is the costume index of the scenes.
COSTUMES = ["doctor", "firefighter", "astronomer", "driver"]
COSTUME_LOOK = {"doctor": ("#FFFFFF", "#E8484F"), "firefighter": ("#E2483B", "#F2C94C"),
                "astronomer": ("#3D4A9E", "#F2C94C"), "driver": ("#3B8F6A", "#F2F2F2")}


def costume_outfit_svg(name):
    w, h = 230, 220
    cx = w / 2
    top = 30
    col, trim = COSTUME_LOOK[name]
    coat = path("coat", f"M {cx - 58} {top + 20} Q {cx} {top} {cx + 58} {top + 20} L {cx + 74} {h - 10} "
                        f"Q {cx} {h + 2} {cx - 74} {h - 10} Z", col)
    parts = [coat]
    if name == "doctor":
        parts += [path("lapels", f"M {cx - 30} {top + 12} L {cx} {top + 70} L {cx + 30} {top + 12}", "none", sw=5),
                  rect("pocket", cx + 16, top + 96, 34, 30, "#FFFFFF", rx=6, sw=4),
                  rect("cross_v", cx + 29, top + 100, 8, 22, trim, sw=0),
                  rect("cross_h", cx + 22, top + 107, 22, 8, trim, sw=0)]
    elif name == "firefighter":
        parts += [rect("stripe_1", cx - 70, top + 100, 140, 16, trim, sw=3),
                  rect("stripe_2", cx - 72, top + 150, 144, 16, trim, sw=3),
                  line("zip", cx, top + 14, cx, h - 6, sw=4)]
    elif name == "astronomer":
        for i, (x, y) in enumerate([(-36, 70), (30, 100), (-10, 140), (40, 160), (-44, 170)]):
            parts.append(path(f"star_{i}", star_d(cx + x, top + y, 12, 5), trim, sw=2))
    else:
        parts += [rect("vest_band", cx - 70, top + 118, 140, 14, trim, sw=3),
                  circle("button_1", cx, top + 60, 7, trim, sw=3), circle("button_2", cx, top + 90, 7, trim, sw=3)]
    return svg(w, h, group(f"costume_{name}", *parts), joint=(cx, 180), ppu=PPU)


def star_d(cx, cy, r, points):
    pts = []
    for i in range(points * 2):
        a = math.pi / points * i - math.pi / 2
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def costume_hat_svg(name):
    col, trim = COSTUME_LOOK[name]
    if name == "doctor":
        w, h = 240, 150
        parts = [path("cap", "M 50 130 C 50 40 190 40 190 130 Z", "#FFFFFF"),
                 rect("band", 44, 112, 152, 26, "#F2F2F2", rx=10),
                 rect("cross_v", 110, 58, 20, 52, trim, sw=0), rect("cross_h", 94, 74, 52, 20, trim, sw=0)]
        return svg(w, h, group("costume_doctor", *parts), joint=(120, 138), ppu=PPU)
    if name == "firefighter":
        w, h = 300, 180
        parts = [path("brim", "M 30 150 Q 150 120 270 150 Q 150 178 30 150 Z", col),
                 path("dome", "M 70 146 C 60 30 240 30 230 146 Z", col),
                 path("crest", "M 150 40 L 150 140", "none", stroke=trim, sw=14),
                 circle("badge", 150, 104, 18, trim, sw=4)]
        return svg(w, h, group("costume_firefighter", *parts), joint=(150, 156), ppu=PPU)
    if name == "astronomer":
        w, h = 220, 260
        parts = [path("cone", "M 30 240 L 110 20 L 190 240 Z", col),
                 rect("band", 24, 222, 172, 28, trim, rx=12),
                 path("star", star_d(110, 130, 26, 5), trim, sw=3)]
        return svg(w, h, group("costume_astronomer", *parts), joint=(110, 246), ppu=PPU)
    w, h = 300, 170
    parts = [path("cap_top", "M 60 130 C 60 40 240 40 240 130 Z", col), rect("cap_band", 54, 112, 192, 30, trim, rx=10),
             path("cap_visor", "M 90 140 Q 150 176 210 140 Z", "#22325C"), circle("cap_badge", 150, 92, 16, "#F2C94C", sw=4)]
    return svg(w, h, group("costume_driver", *parts), joint=(150, 150), ppu=PPU)


def costume_attachments():
    base = "Art/Characters/Costumes"
    return {"outfit": {f"costume_{n}": {"sprite": f"{base}/{n}_outfit"} for n in COSTUMES},
            "hat": {f"costume_{n}": {"sprite": f"{base}/{n}_hat"} for n in COSTUMES}}

CHEEK = "#FF8FA8"


# ---------------------------------------------------------------- parts

def bumpy(cx, cy, rx, ry, n, depth):
    """A closed outline with n soft bumps (fur, fluff, cloud)."""
    pts = []
    for i in range(n):
        a0 = 2 * math.pi * i / n - math.pi / 2
        a1 = 2 * math.pi * (i + 0.5) / n - math.pi / 2
        pts.append(((cx + rx * math.cos(a0), cy + ry * math.sin(a0)),
                    (cx + (rx + depth) * math.cos(a1), cy + (ry + depth) * math.sin(a1))))
    d = f"M {pts[0][0][0]:.1f} {pts[0][0][1]:.1f} "
    for i in range(n):
        ctrl = pts[i][1]
        end = pts[(i + 1) % n][0]
        d += f"Q {ctrl[0]:.1f} {ctrl[1]:.1f} {end[0]:.1f} {end[1]:.1f} "
    return d + "Z"


def head_svg(p):
    neck = p.get("neck", 0)
    w, h = 340, 310 + neck * U
    cx, cy = 170, 150  # head centre
    pivot = (cx, cy + 0.6 * U + neck * U)  # the neck point, where the head bone sits
    parts = []
    kind = p.get("head", "round")
    if neck:
        nx = 46
        parts.append(path("neck", f"M {cx - nx} {cy + 60} L {cx - nx + 6} {h} L {cx + nx - 6} {h} "
                                  f"L {cx + nx} {cy + 60} Z", p["fur"], sw=0))
        parts.append(path("neck_sides", f"M {cx - nx} {cy + 60} L {cx - nx + 6} {h} M {cx + nx} {cy + 60} "
                                        f"L {cx + nx - 6} {h}", "none"))
        for i, (sx, sy, r) in enumerate([(-18, 0.45, 16), (16, 0.62, 18), (-12, 0.82, 14), (20, 0.95, 12)]):
            parts.append(circle(f"neck_spot_{i}", cx + sx, cy + 80 + sy * (h - cy - 100), r, p["spots"], sw=0))
    if kind == "fluffy":
        parts.append(path("head_fur", bumpy(cx, cy, 122, 112, 14, 12), p["fur"]))
    elif kind == "cheeky":
        parts.append(path("head_fur", f"M {cx - 128} {cy - 10} C {cx - 128} {cy - 95} {cx - 70} {cy - 118} {cx} {cy - 118} "
                                      f"C {cx + 70} {cy - 118} {cx + 128} {cy - 95} {cx + 128} {cy - 10} "
                                      f"L {cx + 146} {cy + 40} L {cx + 116} {cy + 52} "
                                      f"C {cx + 96} {cy + 100} {cx + 50} {cy + 112} {cx} {cy + 112} "
                                      f"C {cx - 50} {cy + 112} {cx - 96} {cy + 100} {cx - 116} {cy + 52} "
                                      f"L {cx - 146} {cy + 40} Z", p["fur"]))
    elif kind == "giraffe":
        parts.append(ellipse("head_fur", cx, cy - 4, 108, 116, p["fur"]))
        parts.append(ellipse("muzzle", cx, cy + 58, 86, 56, p["light"]))
        parts.append(ellipse("nostril_left", cx - 28, cy + 46, 8, 6, p["dark"], sw=0))
        parts.append(ellipse("nostril_right", cx + 28, cy + 46, 8, 6, p["dark"], sw=0))
        parts.append(circle("spot_forehead", cx + 40, cy - 70, 18, p["spots"], sw=0))
        parts.append(circle("spot_cheek", cx - 70, cy - 20, 14, p["spots"], sw=0))
    else:
        parts.append(ellipse("head_fur", cx, cy, 128, 114, p["fur"]))
    if p.get("stripes"):
        for i, dx in enumerate((-26, 0, 26)):
            parts.append(path(f"forehead_stripe_{i}", f"M {cx + dx} {cy - 112} L {cx + dx * 0.8} {cy - 74}",
                              "none", stroke=p["dark"], sw=12))
    if p.get("mask"):
        parts.append(path("mask", f"M {cx - 118} {cy - 20} C {cx - 100} {cy - 48} {cx - 40} {cy - 40} {cx} {cy - 18} "
                                  f"C {cx + 40} {cy - 40} {cx + 100} {cy - 48} {cx + 118} {cy - 20} "
                                  f"C {cx + 110} {cy + 30} {cx + 50} {cy + 36} {cx} {cy + 14} "
                                  f"C {cx - 50} {cy + 36} {cx - 110} {cy + 30} {cx - 118} {cy - 20} Z", p["dark"], sw=0))
        parts.append(path("brow_left", f"M {cx - 92} {cy - 52} Q {cx - 56} {cy - 70} {cx - 26} {cy - 52}", "none",
                          stroke=p["light"], sw=10))
        parts.append(path("brow_right", f"M {cx + 92} {cy - 52} Q {cx + 56} {cy - 70} {cx + 26} {cy - 52}", "none",
                          stroke=p["light"], sw=10))
    if p.get("patch"):
        parts.append(ellipse("eye_patch", cx + 52, cy - 12, 42, 38, p["dark"], sw=0))
    if p.get("muzzle"):
        parts.append(ellipse("muzzle", cx, cy + 50, 66, 46, p["light"], sw=4))
        parts.append(path("nose", f"M {cx - 20} {cy + 22} Q {cx} {cy + 14} {cx + 20} {cy + 22} "
                                  f"Q {cx + 14} {cy + 42} {cx} {cy + 44} Q {cx - 14} {cy + 42} {cx - 20} {cy + 22} Z",
                          p["nose"], sw=3))
    if p.get("whiskers"):
        for side in (-1, 1):
            for i, dy in enumerate((-6, 10)):
                parts.append(line(f"whisker_{'left' if side < 0 else 'right'}_{i}", cx + side * 66, cy + 44 + dy,
                                  cx + side * 124, cy + 36 + dy * 2, stroke=OUTLINE, sw=3))
    if p.get("snout"):
        parts.append(ellipse("snout", cx, cy + 36, 46, 32, p["light"], stroke=p["dark"], sw=6))
        parts.append(ellipse("nostril_left", cx - 15, cy + 36, 7, 11, p["dark"], sw=0))
        parts.append(ellipse("nostril_right", cx + 15, cy + 36, 7, 11, p["dark"], sw=0))
    if p.get("trunk"):
        parts.append(path("trunk", f"M {cx - 24} {cy + 14} C {cx - 30} {cy + 80} {cx - 40} {cy + 118} {cx - 78} {cy + 120} "
                                   f"C {cx - 98} {cy + 120} {cx - 98} {cy + 96} {cx - 80} {cy + 94} "
                                   f"C {cx - 60} {cy + 92} {cx + 4} {cy + 90} {cx + 24} {cy + 14} Z", p["fur"]))
        parts.append(path("trunk_rings", f"M {cx - 22} {cy + 56} Q {cx - 6} {cy + 62} {cx + 10} {cy + 54} "
                                         f"M {cx - 32} {cy + 80} Q {cx - 18} {cy + 88} {cx - 2} {cy + 80}", "none", sw=3))
    parts.append(circle("cheek_left", cx - 82, cy + 40, 18, CHEEK, sw=0, opacity=0.55))
    parts.append(circle("cheek_right", cx + 82, cy + 40, 18, CHEEK, sw=0, opacity=0.55))
    return svg(w, h, group("head", *parts), joint=pivot, ppu=PPU)


def body_svg(p):
    w, h = 230, 220
    cx = w / 2
    hip = (cx, 180)  # the hip bone point
    top = hip[1] - 0.68 * U - 14
    shape = (f"M {cx} {top} C {cx + 52} {top} {cx + 86} {top + 70} {cx + 92} {top + 122} "
             f"C {cx + 98} {h - 14} {cx + 52} {h - 8} {cx} {h - 8} C {cx - 52} {h - 8} {cx - 98} {h - 14} "
             f"{cx - 92} {top + 122} C {cx - 86} {top + 70} {cx - 52} {top} {cx} {top} Z")
    parts = [path("body_fur", shape, p["fur"])]
    parts.append(ellipse("belly", cx, top + 122, 56, 52, p["light"], sw=0))
    if p.get("spots"):
        for i, (sx, sy, r) in enumerate([(-62, 70, 16), (58, 96, 18), (-40, 150, 12), (66, 150, 12)]):
            parts.append(circle(f"body_spot_{i}", cx + sx, top + sy, r, p["spots"], sw=0))
    if p.get("stripes"):
        for i, sy in enumerate((70, 110, 150)):
            parts.append(path(f"side_stripe_left_{i}", f"M {cx - 90} {top + sy} l 26 4", "none", stroke=p["dark"], sw=10))
            parts.append(path(f"side_stripe_right_{i}", f"M {cx + 90} {top + sy} l -26 4", "none", stroke=p["dark"], sw=10))
    return svg(w, h, group("body", *parts), joint=hip, ppu=PPU)


def outfit_svg(p):
    w, h = 230, 220
    cx = w / 2
    hip = (cx, 180)
    top = hip[1] - 0.68 * U - 14
    kind = p.get("outfit")
    if not kind:
        return None
    col = p.get("outfit_color", "#5DAA5A")
    if kind == "apron":
        parts = [path("apron", f"M {cx - 50} {top + 60} L {cx + 50} {top + 60} L {cx + 66} {h - 16} "
                               f"Q {cx} {h - 2} {cx - 66} {h - 16} Z", col),
                 path("apron_straps", f"M {cx - 50} {top + 62} L {cx - 32} {top + 14} M {cx + 50} {top + 62} "
                                      f"L {cx + 32} {top + 14}", "none", stroke=col, sw=12),
                 rect("apron_pocket", cx - 30, top + 112, 60, 36, "#FFFFFF", rx=10, sw=4, opacity=0.85)]
    elif kind == "tie":
        parts = [path("collar", f"M {cx - 40} {top + 16} L {cx} {top + 44} L {cx + 40} {top + 16}", "#FFFFFF"),
                 path("tie", f"M {cx - 12} {top + 40} L {cx + 12} {top + 40} L {cx + 18} {top + 130} L {cx} {top + 150} "
                             f"L {cx - 18} {top + 130} Z", "#3D5A9E")]
    else:  # beads
        beads = [circle(f"bead_{i}", cx + 60 * math.sin(a), top + 30 + 34 * math.cos(a), 11,
                        ["#F2C94C", "#E85D8A", "#6FCF97"][i % 3], sw=3)
                 for i, a in enumerate([math.radians(v) for v in range(-80, 81, 20)])]
        parts = beads
    return svg(w, h, group("outfit", *parts), joint=hip, ppu=PPU)


def arm_svg(p):
    w, h = 80, 150
    top = (40, 20)
    parts = [rect("arm_fur", 18, 8, 44, 110, p["fur"], rx=22),
             circle("paw", 40, 118, 25, p["light"])]
    return svg(w, h, group("arm", *parts), joint=top, ppu=PPU)


def leg_svg(p):
    w, h = 90, 150
    top = (45, 16)
    parts = [rect("leg_fur", 20, 4, 50, 112, p["fur"], rx=24),
             ellipse("foot", 45, 122, 38, 22, p["dark"])]
    return svg(w, h, group("leg", *parts), joint=top, ppu=PPU)


def ear_svg(p, right):
    kind = p["ears"]
    fur, inner = p["fur"], p["inner"]
    if kind == "round":
        w, h, piv = 140, 150, (70, 130)
        parts = [circle("ear_outer", 70, 80, 50, fur), circle("ear_inner", 70, 84, 28, inner, sw=0)]
    elif kind == "long":
        w, h, piv = 120, 300, (60, 284)
        parts = [ellipse("ear_outer", 60, 150, 40, 132, fur), ellipse("ear_inner", 60, 160, 20, 100, inner, sw=0)]
    elif kind in ("pointed", "small"):
        s = 1.0 if kind == "pointed" else 0.78
        w, h, piv = 150, 170, (75, 150)
        tip_y = 150 - 130 * s
        parts = [path("ear_outer", f"M {75 - 58 * s} 150 Q {75 - 50 * s} {tip_y + 30} {75} {tip_y} "
                                   f"Q {75 + 50 * s} {tip_y + 30} {75 + 58 * s} 150 Z", fur),
                 path("ear_inner", f"M {75 - 32 * s} 146 Q {75 - 26 * s} {tip_y + 50} {75} {tip_y + 30} "
                                   f"Q {75 + 26 * s} {tip_y + 50} {75 + 32 * s} 146 Z", inner, sw=0)]
        if kind == "small":
            parts.append(path("ear_back_tip", f"M {75 - 14} {tip_y + 16} L 75 {tip_y} L {75 + 14} {tip_y + 16}", "none",
                              stroke=p["dark"], sw=10))
    elif kind == "floppy":
        w, h, piv = 130, 230, (90, 24)
        parts = [path("ear_outer", "M 90 10 C 30 10 10 80 18 170 C 24 222 70 222 84 180 C 96 140 116 60 90 10 Z", p["dark"])]
    elif kind == "elephant":
        w, h, piv = 220, 250, (190, 120)
        parts = [path("ear_outer", "M 196 40 C 120 -10 14 20 12 110 C 10 200 100 246 170 206 C 196 190 204 150 196 40 Z",
                      fur),
                 path("ear_inner", "M 176 64 C 120 30 44 50 42 112 C 40 180 110 206 160 184 Z", inner, sw=0)]
    elif kind == "pig":
        w, h, piv = 140, 140, (70, 120)
        parts = [path("ear_outer", "M 20 120 Q 30 30 110 18 Q 110 80 120 120 Z", fur),
                 path("ear_inner", "M 42 112 Q 50 54 98 42 Q 98 84 104 112 Z", inner, sw=0)]
    else:  # giraffe: a horn with a knob and a leaf-shaped ear beside it
        w, h, piv = 170, 190, (100, 170)
        parts = [rect("horn", 88, 40, 24, 130, p["dark"], rx=10),
                 circle("horn_knob", 100, 38, 20, p["dark"]),
                 path("ear_outer", "M 96 150 Q 40 110 6 130 Q 36 170 96 164 Z", p["fur"])]
    body = group("ear", *parts, transform=f"translate({w} 0) scale(-1 1)" if right else None)
    pivot = (w - piv[0], piv[1]) if right else piv
    return svg(w, h, body, joint=pivot, ppu=PPU)


# Where each ear kind sits on the head (x from the middle, y above the neck).
EAR_PLACE = {"round": (0.44, 1.04), "long": (0.26, 1.1), "pointed": (0.42, 1.0), "small": (0.46, 0.98),
             "floppy": (0.58, 1.02), "elephant": (0.6, 0.74), "pig": (0.42, 1.02), "giraffe": (0.3, 1.08)}


def tail_svg(p):
    kind = p["tail"]
    fur, dark, light = p["fur"], p["dark"], p["light"]
    w, h, piv = 220, 220, (24, 196)
    if kind == "puff":
        w, h, piv = 120, 120, (40, 80)
        parts = [path("tail_puff", bumpy(66, 60, 34, 34, 8, 8), light)]
    elif kind == "striped":
        d = "M 24 196 C 40 120 90 60 170 30 C 200 24 214 50 196 70 C 140 110 90 150 60 206 Z"
        parts = [path("tail_fur", d, fur)]
        for i, (x1, y1, x2, y2) in enumerate([(48, 150, 92, 168), (84, 104, 124, 126), (126, 66, 156, 92), (168, 36, 190, 62)]):
            parts.append(line(f"tail_ring_{i}", x1, y1, x2, y2, stroke=dark, sw=18))
    elif kind == "bushy":
        d = "M 24 196 C 30 110 100 40 176 26 C 214 22 214 70 190 88 C 140 120 100 160 64 208 Z"
        parts = [path("tail_fur", d, fur), path("tail_tip", "M 168 30 C 206 20 214 64 190 86 C 176 70 166 50 168 30 Z",
                                                p.get("tail_tip", light), sw=4)]
    elif kind == "long":
        d = "M 30 200 C 40 120 120 150 150 80 C 166 40 200 40 196 70 C 190 120 140 170 90 180 C 60 186 50 200 46 206 Z"
        parts = [path("tail_fur", d, fur)]
        if p.get("tail_tip"):
            parts.append(circle("tail_tip", 186, 62, 16, p["tail_tip"], sw=0))
    elif kind == "wag":
        parts = [path("tail_fur", "M 24 196 C 40 150 80 90 130 50 C 150 36 168 56 152 72 C 110 110 70 160 50 206 Z", fur)]
    elif kind == "curly":
        w, h, piv = 140, 140, (20, 110)
        parts = [path("tail_curl", "M 20 110 C 60 110 90 100 96 70 C 100 44 70 36 62 56 C 56 74 80 84 96 70",
                      "none", stroke=p["dark"], sw=12)]
    else:  # thin with a tuft
        parts = [path("tail_fur", "M 24 196 C 60 150 90 110 130 76", "none", stroke=OUTLINE, sw=18),
                 path("tail_line", "M 24 196 C 60 150 90 110 130 76", "none", stroke=fur, sw=10),
                 path("tail_tuft", bumpy(140, 62, 18, 22, 6, 8), dark, sw=4)]
    return svg(w, h, group("tail", *parts), joint=piv, ppu=PPU)


def face_svg(p):
    if p.get("face") != "glasses":
        return None
    w, h = 340, 140
    parts = [circle("lens_left", 118, 70, 40, "#FFFFFF", stroke="#6A3D8A", sw=8, fill_opacity=0.25),
             circle("lens_right", 222, 70, 40, "#FFFFFF", stroke="#6A3D8A", sw=8, fill_opacity=0.25),
             path("bridge", "M 156 66 Q 170 56 184 66", "none", stroke="#6A3D8A", sw=8)]
    return svg(w, h, group("glasses", *parts), joint=(170, 70), ppu=PPU)


def hat_svg(p):
    kind = p.get("hat")
    if kind == "cap":
        w, h = 300, 170
        parts = [path("cap_top", "M 60 130 C 60 40 240 40 240 130 Z", "#3D5A9E"),
                 rect("cap_band", 54, 112, 192, 30, "#2B3F73", rx=10),
                 path("cap_visor", "M 90 140 Q 150 176 210 140 Z", "#22325C"),
                 circle("cap_badge", 150, 92, 16, "#F2C94C", sw=4)]
        return svg(w, h, group("cap", *parts), joint=(150, 150), ppu=PPU)
    if kind == "bow":
        w, h = 200, 130
        col = p.get("bow", "#F07AA8")
        parts = [path("bow_left", "M 100 65 L 24 24 Q 8 65 24 106 Z", col),
                 path("bow_right", "M 100 65 L 176 24 Q 192 65 176 106 Z", col),
                 circle("bow_knot", 100, 65, 18, col)]
        return svg(w, h, group("bow", *parts), joint=(100, 100), ppu=PPU)
    if kind == "tuft":
        w, h = 160, 120
        parts = [path("tuft", "M 40 110 C 30 60 60 20 90 30 C 120 40 110 70 90 70 C 76 70 76 56 86 54 "
                              "C 70 70 100 110 120 110 Z", p["fur"])]
        return svg(w, h, group("tuft", *parts), joint=(80, 104), ppu=PPU)
    return None


def eye_svg(closed):
    w, h = 70, 80
    if closed:
        parts = [path("eye_closed", "M 12 44 Q 35 66 58 44", "none", stroke="#2B2233", sw=9)]
    else:
        parts = [ellipse("pupil", 35, 40, 23, 29, "#2B2233", sw=0),
                 circle("shine_big", 27, 29, 9, "#FFFFFF", sw=0),
                 circle("shine_small", 44, 52, 4.5, "#FFFFFF", sw=0)]
    return svg(w, h, group("eye", *parts), joint=(35, 40), ppu=PPU)


def mouth_svg(kind):
    w, h = 110, 80
    if kind == "smile":
        parts = [path("smile", "M 18 28 Q 36 52 55 30 Q 74 52 92 28", "none", stroke="#2B2233", sw=7)]
    elif kind == "open":
        parts = [path("mouth_open", "M 24 22 Q 55 30 86 22 Q 84 70 55 72 Q 26 70 24 22 Z", "#8E2E44", stroke="#2B2233", sw=6),
                 path("tongue", "M 38 58 Q 55 44 72 58 Q 64 70 55 70 Q 46 70 38 58 Z", "#F27B93", sw=0)]
    else:  # chew: small closed "o"
        parts = [ellipse("mouth_chew", 55, 36, 14, 10, "#8E2E44", stroke="#2B2233", sw=5)]
    return svg(w, h, group("mouth", *parts), joint=(55, 36), ppu=PPU)


# ---------------------------------------------------------------- rig

def key_rot(*pairs):
    return [{"time": t, "angle": a} for t, a in pairs]


def key_xy(*triples):
    return [{"time": t, "x": x, "y": y} for t, x, y in triples]


def blink(at, length=0.12):
    return [{"time": 0, "name": "eye"}, {"time": at, "name": "eye_closed"}, {"time": at + length, "name": "eye"}]


def animations():
    walk_t = 0.6
    anims = {
        "Idle": {"duration": 2.4, "bones": {
            "body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.2, "x": 1.02, "y": 1.035},
                               {"time": 2.4, "x": 1, "y": 1}]},
            "head": {"rotate": key_rot((0, 0), (1.2, 2.5), (2.4, 0))},
            "arm_l": {"rotate": key_rot((0, 0), (1.2, -3), (2.4, 0))},
            "arm_r": {"rotate": key_rot((0, 0), (1.2, 3), (2.4, 0))},
            "tail": {"rotate": key_rot((0, 0), (1.2, 8), (2.4, 0))}},
            "slots": {"eye_l": {"attachment": blink(1.9)}, "eye_r": {"attachment": blink(1.9)},
                      "mouth": {"attachment": [{"time": 0, "name": "mouth_smile"}]}}},
        "Walk": {"duration": walk_t, "bones": {
            "leg_l": {"rotate": key_rot((0, 24), (walk_t / 2, -24), (walk_t, 24))},
            "leg_r": {"rotate": key_rot((0, -24), (walk_t / 2, 24), (walk_t, -24))},
            "arm_l": {"rotate": key_rot((0, -20), (walk_t / 2, 20), (walk_t, -20))},
            "arm_r": {"rotate": key_rot((0, -20), (walk_t / 2, 20), (walk_t, -20))},
            "hip": {"translate": key_xy((0, 0, 0), (walk_t / 4, 0, 0.07), (walk_t / 2, 0, 0), (walk_t * 3 / 4, 0, 0.07),
                                        (walk_t, 0, 0))},
            "body": {"rotate": key_rot((0, 3), (walk_t / 2, -3), (walk_t, 3))},
            "head": {"rotate": key_rot((0, -3), (walk_t / 2, 3), (walk_t, -3))},
            "tail": {"rotate": key_rot((0, 10), (walk_t / 2, -10), (walk_t, 10))}},
            "slots": {"eye_l": {"attachment": [{"time": 0, "name": "eye"}]},
                      "eye_r": {"attachment": [{"time": 0, "name": "eye"}]},
                      "mouth": {"attachment": [{"time": 0, "name": "mouth_smile"}]}},
            "events": [{"time": 0, "name": "step"}, {"time": walk_t / 2, "name": "step"}]},
        "Run": {"duration": 0.4, "bones": {
            "leg_l": {"rotate": key_rot((0, 40), (0.2, -40), (0.4, 40))},
            "leg_r": {"rotate": key_rot((0, -40), (0.2, 40), (0.4, -40))},
            "arm_l": {"rotate": key_rot((0, -45), (0.2, 35), (0.4, -45))},
            "arm_r": {"rotate": key_rot((0, 35), (0.2, -45), (0.4, 35))},
            "hip": {"translate": key_xy((0, 0, 0), (0.1, 0, 0.14), (0.2, 0, 0), (0.3, 0, 0.14), (0.4, 0, 0))},
            "body": {"rotate": key_rot((0, -6), (0.4, -6))},
            "tail": {"rotate": key_rot((0, 20), (0.2, -10), (0.4, 20))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}},
            "events": [{"time": 0, "name": "step"}, {"time": 0.2, "name": "step"}]},
        "Talk": {"duration": 0.6, "bones": {
            "head": {"rotate": key_rot((0, 0), (0.15, 3), (0.3, 0), (0.45, -2), (0.6, 0))},
            "arm_r": {"rotate": key_rot((0, 0), (0.3, 25), (0.6, 0))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}, {"time": 0.14, "name": "mouth_smile"},
                                               {"time": 0.3, "name": "mouth_open"}, {"time": 0.44, "name": "mouth_smile"}]}}},
        # Seated on a chair, facing us: the thighs point at the camera.
        "Sit": {"duration": 1.0, "bones": {
            "hip": {"translate": key_xy((0, 0, -0.3))},
            "leg_l": {"scale": [{"time": 0, "x": 1.05, "y": 0.5}], "rotate": key_rot((0, -8))},
            "leg_r": {"scale": [{"time": 0, "x": 1.05, "y": 0.5}], "rotate": key_rot((0, 8))},
            "arm_l": {"rotate": key_rot((0, 12))},
            "arm_r": {"rotate": key_rot((0, -12))},
            "head": {"rotate": key_rot((0, 0), (0.5, 2), (1.0, 0))}}},
        # Seated at a wheel: both paws forward on it, a little sway.
        "Drive": {"duration": 1.2, "bones": {
            "hip": {"translate": key_xy((0, 0, -0.3))},
            "leg_l": {"scale": [{"time": 0, "x": 1.05, "y": 0.5}], "rotate": key_rot((0, -8))},
            "leg_r": {"scale": [{"time": 0, "x": 1.05, "y": 0.5}], "rotate": key_rot((0, 8))},
            "arm_l": {"rotate": key_rot((0, -70), (0.6, -64), (1.2, -70))},
            "arm_r": {"rotate": key_rot((0, 70), (0.6, 76), (1.2, 70))},
            "body": {"rotate": key_rot((0, 0), (0.6, -2), (1.2, 0))}}},
        # Cross-legged on the floor.
        "SitCorn": {"duration": 1.0, "bones": {
            "hip": {"translate": key_xy((0, 0, -0.42))},
            "leg_l": {"rotate": key_rot((0, -78)), "scale": [{"time": 0, "x": 1, "y": 0.8}]},
            "leg_r": {"rotate": key_rot((0, 78)), "scale": [{"time": 0, "x": 1, "y": 0.8}]},
            "arm_l": {"rotate": key_rot((0, 22))},
            "arm_r": {"rotate": key_rot((0, -22))},
            "head": {"rotate": key_rot((0, 0), (0.5, -2), (1.0, 0))}}},
        # Paw at the chin, head tilted, eyes up.
        "Thought": {"duration": 2.0, "bones": {
            "arm_r": {"rotate": key_rot((0, -156), (1.0, -150), (2.0, -156))},
            "head": {"rotate": key_rot((0, 8), (1.0, 11), (2.0, 8))},
            "eye_l": {"translate": key_xy((0, 0.03, 0.05))},
            "eye_r": {"translate": key_xy((0, 0.03, 0.05))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_chew"}]}}},
        # The check-up's patient: sways with closed eyes, then lies on its back
        # (the root turned a quarter, the feet at the object); cheers sitting up.
        "Faint": {"duration": 1.2, "bones": {
            "body": {"rotate": key_rot((0, 0), (0.6, 8), (1.2, 0))},
            "head": {"rotate": key_rot((0, 0), (0.6, 14), (1.2, 0))},
            "arm_l": {"rotate": key_rot((0, 20))},
            "arm_r": {"rotate": key_rot((0, -20))}},
            "slots": {"eye_l": {"attachment": [{"time": 0, "name": "eye_closed"}]},
                      "eye_r": {"attachment": [{"time": 0, "name": "eye_closed"}]},
                      "mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}}},
        "Lie": {"duration": 2.0, "bones": {
            "root": {"rotate": key_rot((0, 90))},
            "body": {"scale": [{"time": 0, "x": 1.0, "y": 1.0}, {"time": 1.0, "x": 1.03, "y": 1.0},
                               {"time": 2.0, "x": 1.0, "y": 1.0}]},
            "arm_l": {"rotate": key_rot((0, 10))},
            "arm_r": {"rotate": key_rot((0, -10))}},
            "slots": {"eye_l": {"attachment": [{"time": 0, "name": "eye_closed"}]},
                      "eye_r": {"attachment": [{"time": 0, "name": "eye_closed"}]}}},
        "SitJoy": {"duration": 0.6, "bones": {
            "hip": {"translate": key_xy((0, 0, -0.3), (0.3, 0, -0.2), (0.6, 0, -0.3))},
            "leg_l": {"scale": [{"time": 0, "x": 1.05, "y": 0.5}], "rotate": key_rot((0, -8))},
            "leg_r": {"scale": [{"time": 0, "x": 1.05, "y": 0.5}], "rotate": key_rot((0, 8))},
            "arm_l": {"rotate": key_rot((0, -150), (0.3, -165), (0.6, -150))},
            "arm_r": {"rotate": key_rot((0, 150), (0.3, 165), (0.6, 150))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}}},
        # Holding something up in the right paw and looking at it.
        "LookAtHand": {"duration": 2.0, "bones": {
            "arm_r": {"rotate": key_rot((0, 120), (1.0, 126), (2.0, 120))},
            "head": {"rotate": key_rot((0, -10), (1.0, -13), (2.0, -10))},
            "eye_l": {"translate": key_xy((0, 0.04, 0.04))},
            "eye_r": {"translate": key_xy((0, 0.04, 0.04))}}},
        "SitJump": {"duration": 0.5, "bones": {
            "hip": {"translate": key_xy((0, 0, 0), (0.1, 0, -0.1), (0.25, 0, 0.3), (0.5, 0, -0.3))},
            "leg_l": {"scale": [{"time": 0.25, "x": 1, "y": 1}, {"time": 0.5, "x": 1.05, "y": 0.5}]},
            "leg_r": {"scale": [{"time": 0.25, "x": 1, "y": 1}, {"time": 0.5, "x": 1.05, "y": 0.5}]},
            "arm_l": {"rotate": key_rot((0, 0), (0.25, -60), (0.5, 12))},
            "arm_r": {"rotate": key_rot((0, 0), (0.25, 60), (0.5, -12))}},
            "events": [{"time": 0.1, "name": "AnimationEvent_StartJumpMovement"}]},
        "Eat": {"duration": 0.8, "bones": {
            "arm_r": {"rotate": key_rot((0, -120), (0.4, -150), (0.8, -120))},
            "head": {"rotate": key_rot((0, 0), (0.4, 4), (0.8, 0))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}, {"time": 0.4, "name": "mouth_chew"}]},
                      "eye_l": {"attachment": [{"time": 0, "name": "eye"}, {"time": 0.4, "name": "eye_closed"},
                                               {"time": 0.7, "name": "eye"}]},
                      "eye_r": {"attachment": [{"time": 0, "name": "eye"}, {"time": 0.4, "name": "eye_closed"},
                                               {"time": 0.7, "name": "eye"}]}}},
        "Joy": {"duration": 0.6, "bones": {
            "root": {"translate": key_xy((0, 0, 0), (0.3, 0, 0.35), (0.6, 0, 0))},
            "arm_l": {"rotate": key_rot((0, -150), (0.3, -165), (0.6, -150))},
            "arm_r": {"rotate": key_rot((0, 150), (0.3, 165), (0.6, 150))},
            "leg_l": {"rotate": key_rot((0, 0), (0.3, -12), (0.6, 0))},
            "leg_r": {"rotate": key_rot((0, 0), (0.3, 12), (0.6, 0))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}}},
        "Throw": {"duration": 0.6, "bones": {
            "arm_r": {"rotate": key_rot((0, 0), (0.2, -40), (0.35, 150), (0.6, 0))},
            "body": {"rotate": key_rot((0, 0), (0.2, 6), (0.35, -6), (0.6, 0))}},
            "events": [{"time": 0.35, "name": "throw"}]},
        # The shop assistant catches what comes over the counter, holds it and
        # throws it on; "+" marks the moment it leaves the paw.
        "catch_throw": {"duration": 2.2, "bones": {
            "arm_r": {"rotate": key_rot((0, 0), (0.3, 130), (1.2, 120), (1.4, -40), (1.55, 150), (2.2, 0))},
            "arm_l": {"rotate": key_rot((0, 0), (0.3, -60), (1.2, -50), (1.6, 0))},
            "body": {"rotate": key_rot((0, 0), (0.3, -4), (1.4, 6), (1.55, -6), (2.2, 0))}},
            "events": [{"time": 1.5, "name": "+"}]},
        "Laugh": {"duration": 0.5, "bones": {
            "hip": {"translate": key_xy((0, 0, 0), (0.125, 0, 0.06), (0.25, 0, 0), (0.375, 0, 0.06), (0.5, 0, 0))},
            "head": {"rotate": key_rot((0, 6), (0.25, 10), (0.5, 6))},
            "arm_l": {"rotate": key_rot((0, 30), (0.25, 40), (0.5, 30))},
            "arm_r": {"rotate": key_rot((0, -30), (0.25, -40), (0.5, -30))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]},
                      "eye_l": {"attachment": [{"time": 0, "name": "eye_closed"}]},
                      "eye_r": {"attachment": [{"time": 0, "name": "eye_closed"}]}}},
        # Shaking the head.
        "No": {"duration": 0.6, "bones": {
            "head": {"rotate": key_rot((0, 0), (0.15, 12), (0.3, 0), (0.45, -12), (0.6, 0))},
            "eye_l": {"translate": key_xy((0, 0, 0), (0.15, 0.03, 0), (0.45, -0.03, 0), (0.6, 0, 0))},
            "eye_r": {"translate": key_xy((0, 0, 0), (0.15, 0.03, 0), (0.45, -0.03, 0), (0.6, 0, 0))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_chew"}]}}},
        # Shrugging: paws up and out, head to one side.
        "Shrug": {"duration": 1.0, "bones": {
            "arm_l": {"rotate": key_rot((0, 0), (0.3, -70), (0.7, -70), (1.0, 0))},
            "arm_r": {"rotate": key_rot((0, 0), (0.3, 70), (0.7, 70), (1.0, 0))},
            "head": {"rotate": key_rot((0, 0), (0.3, 8), (0.7, 8), (1.0, 0))},
            "body": {"translate": key_xy((0, 0, 0), (0.3, 0, 0.04), (0.7, 0, 0.04), (1.0, 0, 0))}}},
        # Holding something out in both paws.
        "Show": {"duration": 1.0, "bones": {
            "arm_l": {"rotate": key_rot((0, -95), (0.5, -100), (1.0, -95))},
            "arm_r": {"rotate": key_rot((0, 95), (0.5, 100), (1.0, 95))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}}},
        # Reaching out with one paw and taking it back.
        "Take": {"duration": 0.8, "bones": {
            "arm_r": {"rotate": key_rot((0, 0), (0.3, 85), (0.5, 85), (0.8, 0))},
            "body": {"rotate": key_rot((0, 0), (0.3, -5), (0.5, -5), (0.8, 0))}},
            "events": [{"time": 0.4, "name": "take"}]},
        # Walking with both paws holding something in front (a basket).
        "Carry": {"duration": walk_t, "bones": {
            "leg_l": {"rotate": key_rot((0, 20), (walk_t / 2, -20), (walk_t, 20))},
            "leg_r": {"rotate": key_rot((0, -20), (walk_t / 2, 20), (walk_t, -20))},
            "arm_l": {"rotate": key_rot((0, 40))},
            "arm_r": {"rotate": key_rot((0, -40))},
            "hip": {"translate": key_xy((0, 0, 0), (walk_t / 4, 0, 0.05), (walk_t / 2, 0, 0), (walk_t * 3 / 4, 0, 0.05),
                                        (walk_t, 0, 0))}},
            "events": [{"time": 0, "name": "step"}, {"time": walk_t / 2, "name": "step"}]},
        # Star catching: walking in with the slingshot held up, aiming it, resting after the shot, walking off.
        "walk_backet": {"duration": walk_t, "bones": {
            "leg_l": {"rotate": key_rot((0, 20), (walk_t / 2, -20), (walk_t, 20))},
            "leg_r": {"rotate": key_rot((0, -20), (walk_t / 2, 20), (walk_t, -20))},
            "arm_l": {"rotate": key_rot((0, -20), (walk_t / 2, 20), (walk_t, -20))},
            "arm_r": {"rotate": key_rot((0, 150))},
            "hip": {"translate": key_xy((0, 0, 0), (walk_t / 4, 0, 0.05), (walk_t / 2, 0, 0), (walk_t * 3 / 4, 0, 0.05),
                                        (walk_t, 0, 0))}},
            "events": [{"time": 0, "name": "step"}, {"time": walk_t / 2, "name": "step"}]},
        "idel_slang": {"duration": 2.0, "bones": {
            "arm_r": {"rotate": key_rot((0, 160), (1.0, 166), (2.0, 160))},
            "arm_l": {"rotate": key_rot((0, -10), (1.0, -14), (2.0, -10))},
            "head": {"rotate": key_rot((0, 4), (1.0, 6), (2.0, 4))},
            "body": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1.0, "x": 1.02, "y": 1.03}, {"time": 2.0, "x": 1, "y": 1}]}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_smile"}]}}},
        "idle_2": {"duration": 1.6, "bones": {
            "arm_l": {"rotate": key_rot((0, 0), (0.8, -6), (1.6, 0))},
            "arm_r": {"rotate": key_rot((0, 0), (0.8, 6), (1.6, 0))},
            "head": {"rotate": key_rot((0, 0), (0.8, -3), (1.6, 0))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}}},
        "walk": {"duration": walk_t, "bones": {
            "leg_l": {"rotate": key_rot((0, 24), (walk_t / 2, -24), (walk_t, 24))},
            "leg_r": {"rotate": key_rot((0, -24), (walk_t / 2, 24), (walk_t, -24))},
            "arm_l": {"rotate": key_rot((0, -20), (walk_t / 2, 20), (walk_t, -20))},
            "arm_r": {"rotate": key_rot((0, 20), (walk_t / 2, -20), (walk_t, 20))},
            "hip": {"translate": key_xy((0, 0, 0), (walk_t / 4, 0, 0.07), (walk_t / 2, 0, 0), (walk_t * 3 / 4, 0, 0.07),
                                        (walk_t, 0, 0))}},
            "events": [{"time": 0, "name": "step"}, {"time": walk_t / 2, "name": "step"}]},
        # The firefighters' moves. Pushing something ahead while walking ("Item").
        "Item": {"duration": walk_t, "bones": {
            "leg_l": {"rotate": key_rot((0, 22), (walk_t / 2, -22), (walk_t, 22))},
            "leg_r": {"rotate": key_rot((0, -22), (walk_t / 2, 22), (walk_t, -22))},
            "arm_l": {"rotate": key_rot((0, -80))},
            "arm_r": {"rotate": key_rot((0, 80))},
            "body": {"rotate": key_rot((0, -8))},
            "hip": {"translate": key_xy((0, 0, 0), (walk_t / 4, 0, 0.05), (walk_t / 2, 0, 0), (walk_t * 3 / 4, 0, 0.05),
                                        (walk_t, 0, 0))}},
            "events": [{"time": 0, "name": "step"}, {"time": walk_t / 2, "name": "step"}]},
        # Walking backwards, pulling with both paws.
        "WalkB": {"duration": walk_t, "bones": {
            "leg_l": {"rotate": key_rot((0, -18), (walk_t / 2, 18), (walk_t, -18))},
            "leg_r": {"rotate": key_rot((0, 18), (walk_t / 2, -18), (walk_t, 18))},
            "arm_l": {"rotate": key_rot((0, -70))},
            "arm_r": {"rotate": key_rot((0, 70))},
            "body": {"rotate": key_rot((0, 6))}},
            "events": [{"time": 0, "name": "step"}, {"time": walk_t / 2, "name": "step"}]},
        # On a ladder: paws up in turns, going up ("Climb") or down ("Stairs").
        "Climb": {"duration": 0.7, "bones": {
            "arm_l": {"rotate": key_rot((0, -150), (0.35, -120), (0.7, -150))},
            "arm_r": {"rotate": key_rot((0, 120), (0.35, 150), (0.7, 120))},
            "leg_l": {"rotate": key_rot((0, 30), (0.35, 0), (0.7, 30))},
            "leg_r": {"rotate": key_rot((0, 0), (0.35, 30), (0.7, 0))}}},
        "Stairs": {"duration": 0.7, "bones": {
            "arm_l": {"rotate": key_rot((0, -120), (0.35, -150), (0.7, -120))},
            "arm_r": {"rotate": key_rot((0, 150), (0.35, 120), (0.7, 150))},
            "leg_l": {"rotate": key_rot((0, 0), (0.35, 30), (0.7, 0))},
            "leg_r": {"rotate": key_rot((0, 30), (0.35, 0), (0.7, 30))},
            "head": {"rotate": key_rot((0, -8))}}},
        # Bending to take or set down something in front.
        "PickPlace": {"duration": 0.8, "bones": {
            "body": {"rotate": key_rot((0, 0), (0.35, -22), (0.5, -22), (0.8, 0))},
            "arm_r": {"rotate": key_rot((0, 0), (0.35, 60), (0.5, 60), (0.8, 20))},
            "arm_l": {"rotate": key_rot((0, 0), (0.35, -50), (0.5, -50), (0.8, -20))},
            "hip": {"translate": key_xy((0, 0, 0), (0.35, 0, -0.08), (0.5, 0, -0.08), (0.8, 0, 0))}}},
        # Both paws forward and down, holding a hose's nozzle over whatever the legs do (its own layer).
        "Hose": {"duration": 1.0, "bones": {
            "arm_l": {"rotate": key_rot((0, 62), (0.5, 66), (1.0, 62))},
            "arm_r": {"rotate": key_rot((0, 72), (0.5, 76), (1.0, 72))}}},
        "Wave": {"duration": 0.8, "bones": {
            "arm_r": {"rotate": key_rot((0, 140), (0.2, 165), (0.4, 140), (0.6, 165), (0.8, 140))},
            "head": {"rotate": key_rot((0, 4))}},
            "slots": {"mouth": {"attachment": [{"time": 0, "name": "mouth_open"}]}}},
    }
    # The teacher draws on the board: the right paw up at it, moving to and fro.
    anims["Draw"] = {"duration": 0.8, "bones": {
        "arm_r": {"rotate": key_rot((0, 110), (0.2, 125), (0.4, 105), (0.6, 128), (0.8, 110))},
        "body": {"rotate": key_rot((0, 3), (0.4, 5), (0.8, 3))},
        "head": {"rotate": key_rot((0, 6))}}}
    # The head alone, for icons: every slot below the neck shows nothing.
    anims["HeadOnly"] = {"duration": 1.0, "bones": {},
                         "slots": {s[0]: {"attachment": [{"time": 0, "name": ""}]} for s in SLOTS
                                   if s[1] not in HEAD_BONES}}
    return anims


# The bones of the head and what it carries.
HEAD_BONES = {"head", "ear_l", "ear_r", "eye_l", "eye_r", "mouth", "face", "hat"}


def skin_attachments(name, p):
    neck = p.get("neck", 0)
    base = f"Art/Characters/{name}"
    common = "Art/Characters/Common"
    ex, ey = EAR_PLACE[p["ears"]]
    lift = {"y": neck} if neck else {}
    eye_scale = p.get("eye_scale", 1)
    eye = {"scale_x": eye_scale, "scale_y": eye_scale, **lift}
    mouth_y = {"MiniPig": -0.1, "Orvel": -0.05}.get(name, 0) + neck
    mouth_x = 0.2 if p.get("trunk") else 0
    atts = {
        "tail": {"tail": {"sprite": f"{base}/tail"}},
        "leg_l": {"leg": {"sprite": f"{base}/leg"}},
        "leg_r": {"leg": {"sprite": f"{base}/leg"}},
        "body": {"body": {"sprite": f"{base}/body"}},
        "ear_l": {"ear_l": {"sprite": f"{base}/ear_l", "x": -ex + 0.42, "y": ey - 1.0 + neck}},
        "ear_r": {"ear_r": {"sprite": f"{base}/ear_r", "x": ex - 0.42, "y": ey - 1.0 + neck}},
        "head": {"head": {"sprite": f"{base}/head"}},
        "eye_l": {"eye": {"sprite": f"{common}/eye", **eye}, "eye_closed": {"sprite": f"{common}/eye_closed", **eye}},
        "eye_r": {"eye": {"sprite": f"{common}/eye", **eye}, "eye_closed": {"sprite": f"{common}/eye_closed", **eye}},
        "mouth": {m: {"sprite": f"{common}/{m}", "x": mouth_x, "y": mouth_y} for m in ("mouth_smile", "mouth_open",
                                                                                      "mouth_chew")},
        "arm_l": {"arm": {"sprite": f"{base}/arm"}},
        "arm_r": {"arm": {"sprite": f"{base}/arm"}},
    }
    if p.get("outfit"):
        atts["outfit"] = {"outfit": {"sprite": f"{base}/outfit"}}
    top = 2.6 + neck
    atts["hitbox"] = {"hitbox": {"type": "boundingbox", "vertices": [-0.65, 0, 0.65, 0, 0.65, top, -0.65, top]}}
    if p.get("face"):
        atts["face"] = {"face": {"sprite": f"{base}/face", **lift}}
    if p.get("hat"):
        atts["hat"] = {"hat": {"sprite": f"{base}/hat", **lift}}
    return atts


def placed(atts, geometry):
    """Moves each attachment so its sprite's joint, not its centre, lands on (x, y)."""
    for slot in atts.values():
        for a in slot.values():
            if "sprite" not in a:
                continue
            w, h, jx, jy = geometry[a["sprite"]]
            a["x"] = a.get("x", 0) + (0.5 - jx) * w * a.get("scale_x", 1)
            a["y"] = a.get("y", 0) + (0.5 - jy) * h * a.get("scale_y", 1)
            for k in ("x", "y"):  # round numbers keep the file readable
                a[k] = round(a[k], 4)
                if a[k] == 0:
                    del a[k]
    return atts


def rig(geometry):
    skins = [{"name": n, "attachments": placed(skin_attachments(n, p), geometry)} for n, p in SKINS.items()]
    # The engine falls back to "default" for slots a skin leaves empty, so it
    # holds only the parts every skin has (no hats, glasses or outfits).
    base = placed(skin_attachments(DEFAULT_SKIN, SKINS[DEFAULT_SKIN]), geometry)
    for slot in ("hat", "face", "outfit"):
        base.pop(slot, None)
    for slot, atts in placed(costume_attachments(), geometry).items():
        base[slot] = atts
    # Lunch's cakes, in name order: a scene picks one by its place in the slot.
    held = {f"cake_{n}": {"sprite": f"Art/Lunch/cake_{n}", "scale_x": 0.4, "scale_y": 0.4, "y": 0.25}
            for n in sorted(LUNCH_CAKES)}
    base["food_cake"] = dict(held)
    base["food_biscuit"] = dict(held)
    skins.insert(0, {"name": "default", "attachments": base})
    bones = []
    for name, parent, x, y, r in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if x:
            b["x"] = x
        if y:
            b["y"] = y
        if r:
            b["rotation"] = r
        bones.append(b)
    slots = []
    for name, bone, att, tint in SLOTS:
        s = {"name": name, "bone": bone}
        if att:
            s["attachment"] = att
        if tint:
            s["color"] = tint
        slots.append(s)
    return {"pixels_per_unit": PPU, "bones": bones, "slots": slots, "skins": skins,
            "events": {"step": {}, "throw": {}, "+": {}, "take": {}, "AnimationEvent_StartJumpMovement": {}},
            "animations": animations()}


# The characters' state machine: one bool per held pose, triggers for the short moves,
# and a second layer that moves the mouth over whatever the body does.
HELD = ["Walk", "Run", "Sit", "SitCorn", "Thought", "Eat", "Joy", "Laugh", "No", "Shrug", "Show", "Carry", "Faint", "Lie",
        "SitJoy", "LookAtHand"]
ONCE = ["Throw", "Wave", "SitJump", "Take"]
# Rig animations that only scenes' own state machines play.
SCENE_ONLY = ["catch_throw", "Draw", "HeadOnly", "walk_backet", "idel_slang", "idle_2", "walk", "Drive", "Item", "WalkB", "Climb", "Stairs", "PickPlace"]


# Game behaviours a state carries, e.g. "Walk": [{"type": "<the walkers' movement counter>"}]; the
# state machine names only types the game registers, so they are added here by the game's developers.
STATE_BEHAVIOURS = {n: [{"type": "DummyStateMovingCounter"}] for n in ("Walk", "Run", "Carry")}


def controller(anims):
    clips = [{"name": n, "length": a["duration"], "loop": n not in ONCE, "skeleton": n} for n, a in anims.items()
             if n not in SCENE_ONLY]
    params = [{"name": n, "type": "bool", "default": False} for n in HELD + ["Talk"]]
    params += [{"name": n, "type": "trigger"} for n in ONCE]
    base_states = [{"name": n, "clip": n, **({"behaviours": STATE_BEHAVIOURS[n]} if n in STATE_BEHAVIOURS else {})}
                   for n in ["Idle"] + HELD + ONCE]
    base_tr = []
    for n in HELD:
        base_tr.append({"from": "Idle", "to": n, "duration": 0.15, "has_exit_time": False,
                        "conditions": [{"parameter": n, "mode": "if"}]})
        base_tr.append({"from": n, "to": "Idle", "duration": 0.15, "has_exit_time": False,
                        "conditions": [{"parameter": n, "mode": "if_not"}]})
    for n in ONCE:
        base_tr.append({"from": "Any State", "to": n, "duration": 0.1, "has_exit_time": False,
                        "conditions": [{"parameter": n, "mode": "if"}]})
        base_tr.append({"from": n, "to": "Idle", "duration": 0.15, "has_exit_time": True, "exit_time": 1})
    # A cheer fired once: two passes of the held joy, then back to idle.
    params.append({"name": "TJoy", "type": "trigger"})
    base_states.append({"name": "TJoy", "clip": "Joy"})
    base_tr.append({"from": "Any State", "to": "TJoy", "duration": 0.1, "has_exit_time": False,
                    "conditions": [{"parameter": "TJoy", "mode": "if"}]})
    base_tr.append({"from": "TJoy", "to": "Idle", "duration": 0.15, "has_exit_time": True, "exit_time": 2})
    talk = {"name": "Talk", "weight": 1, "default": "Quiet",
            "states": [{"name": "Quiet"}, {"name": "Talk", "clip": "Talk"}],
            "transitions": [{"from": "Quiet", "to": "Talk", "duration": 0.05, "has_exit_time": False,
                             "conditions": [{"parameter": "Talk", "mode": "if"}]},
                            {"from": "Talk", "to": "Quiet", "duration": 0.1, "has_exit_time": False,
                             "conditions": [{"parameter": "Talk", "mode": "if_not"}]}]}
    # Holding the hose: the arms only, so the carrier walks with it.
    params.append({"name": "Hose", "type": "bool", "default": False})
    hose = {"name": "Hose", "weight": 1, "default": "Empty",
            "states": [{"name": "Empty"}, {"name": "Hose", "clip": "Hose"}],
            "transitions": [{"from": "Empty", "to": "Hose", "duration": 0.15, "has_exit_time": False,
                             "conditions": [{"parameter": "Hose", "mode": "if"}]},
                            {"from": "Hose", "to": "Empty", "duration": 0.15, "has_exit_time": False,
                             "conditions": [{"parameter": "Hose", "mode": "if_not"}]}]}
    return {"parameters": params, "clips": clips,
            "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle", "states": base_states,
                        "transitions": base_tr}, talk, hose]}


def portrait(name, p, svgs, geometry):
    """The head alone (ears, eyes, smile, glasses, hat) as one picture, for buttons and clouds."""
    bones = {b[0]: (b[2], b[3]) for b in BONES}
    atts = skin_attachments(name, p)
    order = ["ear_l", "ear_r", "head", "eye_l", "eye_r", "mouth", "face", "hat"]
    pieces = []
    for slot in order:
        if slot not in atts:
            continue
        att_name, a = next(iter(atts[slot].items())) if slot != "mouth" else ("mouth_smile", atts[slot]["mouth_smile"])
        if slot in ("eye_l", "eye_r"):
            a = atts[slot]["eye"]
        sprite = a["sprite"]
        w, h, jx, jy = geometry[sprite]
        sx, sy = a.get("scale_x", 1), a.get("scale_y", 1)
        bx, by = (0, 0) if slot == "head" else bones[slot]
        x, y = bx + a.get("x", 0), by + a.get("y", 0)  # where the joint lands, in head-bone units
        pieces.append((sprite, x - jx * w * sx, y + (1 - jy) * h * sy, w * sx, h * sy))
    neck = p.get("neck", 0)
    left = min(q[1] for q in pieces)
    right = max(q[1] + q[3] for q in pieces)
    top = max(q[2] for q in pieces)
    bottom = neck - (0.3 if p.get("trunk") else 0.02)  # cut under the chin (the trunk hangs lower)
    scale = 100  # pixels per unit of the portrait
    W, H = (right - left) * scale, (top - bottom) * scale
    body = []
    for sprite, x, y, w, h in pieces:
        inner = svgs[sprite].split("\n", 1)[1].rsplit("</svg>", 1)[0]
        vb_w, vb_h = geometry[sprite][0] * PPU, geometry[sprite][1] * PPU
        body.append(f'<svg x="{(x - left) * scale:.1f}" y="{(top - y) * scale:.1f}" width="{w * scale:.1f}" '
                    f'height="{h * scale:.1f}" viewBox="0 0 {vb_w:.0f} {vb_h:.0f}" preserveAspectRatio="none" '
                    f'overflow="hidden">\n{inner}</svg>')
    return svg(round(W), round(H), group(f"portrait_{name}", *body), ppu=100)


def geometry_of(content):
    """(width, height) in units and the joint (0..1 from the bottom-left) of a part's SVG text."""
    head = content.split(">", 1)[0]
    get = lambda k: re.search(f'{k}="([^"]+)"', head).group(1)  # noqa: E731
    jx, jy = (float(v) for v in get("data-joint").split())
    return float(get("width")) / PPU, float(get("height")) / PPU, jx, jy


def generate(svg_root, resources):
    chars = svg_root / "Characters"
    common = chars / "Common"
    geometry = {}

    sources = {}

    def part(folder, name, content):
        write(folder, name, content)
        geometry[f"Art/Characters/{folder.name}/{name}"] = geometry_of(content)
        sources[f"Art/Characters/{folder.name}/{name}"] = content

    part(common, "eye", eye_svg(False))
    part(common, "eye_closed", eye_svg(True))
    for m in ("smile", "open", "chew"):
        part(common, f"mouth_{m}", mouth_svg(m))
    for n in COSTUMES:
        part(chars / "Costumes", f"{n}_outfit", costume_outfit_svg(n))
        part(chars / "Costumes", f"{n}_hat", costume_hat_svg(n))
    for name, p in SKINS.items():
        folder = chars / name
        parts = {"head": head_svg(p), "body": body_svg(p), "outfit": outfit_svg(p), "arm": arm_svg(p),
                 "leg": leg_svg(p), "ear_l": ear_svg(p, False), "ear_r": ear_svg(p, True), "tail": tail_svg(p),
                 "face": face_svg(p), "hat": hat_svg(p)}
        for name_, content in parts.items():
            if content:
                part(folder, name_, content)
            elif (folder / f"{name_}.svg").exists():
                (folder / f"{name_}.svg").unlink()
        write(svg_root / "Portraits", name, portrait(name, p, sources, geometry))
    out = resources / "Art" / "Characters" / "Rig.skeleton.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    for path_, data in ((out, rig(geometry)), (out.with_name("Character.controller.json"), controller(animations()))):
        text = json.dumps(data, indent=1) + "\n"
        if not path_.exists() or path_.read_text() != text:
            path_.write_text(text)
