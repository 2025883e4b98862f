"""The medical check-up chain's pictures: the dress-up room and the costume
sets laid out there (the coat and hat of each costume on a hanger).

Writes tools/art/svg/Checkups/*.svg.
"""
from characters import COSTUME_LOOK, COSTUMES, star_d
from svgkit import circle, group, line, path, rect, svg, write

PPU = 100


def room():
    w, h = 2600, 1300
    parts = [rect("wall", 0, 0, w, h, "#F3E6D3", sw=0),
             rect("stripe", 0, 0, w, 120, "#E7D3B8", sw=0),
             rect("floor", 0, 930, w, h - 930, "#C99A6B", sw=0),
             rect("skirting", 0, 910, w, 30, "#A97B50", sw=0)]
    for i in range(0, w, 160):
        parts.append(line(f"board_{i}", i, 940, i - 60, h, stroke="#B88A5C", sw=4))
    # A wardrobe on the left and a mirror on the right, away from the sets.
    parts += [rect("wardrobe", 120, 300, 420, 640, "#B07A4F", rx=18),
              line("wardrobe_split", 330, 310, 330, 930, sw=5),
              circle("knob_l", 305, 620, 12, "#F2C94C", sw=3), circle("knob_r", 355, 620, 12, "#F2C94C", sw=3),
              rect("mirror_frame", 2080, 260, 340, 560, "#D9A15E", rx=160),
              rect("mirror", 2110, 290, 280, 500, "#CFE8F3", rx=140, sw=3),
              path("shine", "M 2170 380 Q 2200 330 2250 320", "none", stroke="#FFFFFF", sw=14),
              rect("rug", 800, 1020, 1000, 170, "#E58FA8", rx=80)]
    return svg(w, h, group("dress_room", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def costume_set(name):
    """A hanger with the coat and the hat above it: what the child taps."""
    w, h = 240, 300
    col, trim = COSTUME_LOOK[name]
    cx = w / 2
    parts = [path("hook", f"M {cx} 96 L {cx} 78 Q {cx} 62 {cx + 14} 62", "none", sw=6),
             path("hanger", f"M {cx} 96 L {cx - 90} 130 L {cx + 90} 130 Z", "#8C6B4A", sw=5),
             path("coat", f"M {cx - 82} 126 L {cx + 82} 126 L {cx + 96} 286 L {cx - 96} 286 Z", col),
             ]
    if name == "doctor":
        parts += [rect("cross_v", cx - 10, 170, 20, 60, trim, sw=0), rect("cross_h", cx - 30, 190, 60, 20, trim, sw=0)]
    elif name == "firefighter":
        parts += [rect("stripe_1", cx - 90, 200, 180, 18, trim, sw=3), rect("stripe_2", cx - 94, 250, 188, 18, trim, sw=3)]
    elif name == "astronomer":
        parts += [path(f"star_{i}", star_d(cx + x, y, 16, 5), trim, sw=2)
                  for i, (x, y) in enumerate([(-40, 170), (36, 200), (-10, 250)])]
    else:
        parts += [rect("vest_band", cx - 92, 220, 184, 16, trim, sw=3), circle("button", cx, 170, 9, trim, sw=3)]
    # The hat, small, on the hook's left.
    if name == "doctor":
        hat = [path("cap", "M 20 70 C 20 10 110 10 110 70 Z", "#FFFFFF"),
               rect("cap_cross_v", 58, 24, 14, 34, trim, sw=0), rect("cap_cross_h", 48, 34, 34, 14, trim, sw=0)]
    elif name == "firefighter":
        hat = [path("helmet", "M 14 72 C 14 6 120 6 120 72 Z", col), path("brim", "M 4 74 L 130 74", "none", sw=10)]
    elif name == "astronomer":
        hat = [path("cone", "M 20 80 L 64 4 L 108 80 Z", col), path("hat_star", star_d(64, 52, 14, 5), trim, sw=2)]
    else:
        hat = [path("cap", "M 20 70 C 20 14 110 14 110 70 Z", col), path("visor", "M 40 72 Q 70 92 100 72 Z", "#22325C")]
    parts.append(group("hat", *hat))
    return svg(w, h, group(f"set_{name}", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "Checkups"
    write(folder, "dress_room", room())
    for n in COSTUMES:
        write(folder, f"set_{n}", costume_set(n))
