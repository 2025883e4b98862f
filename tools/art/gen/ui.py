"""The interface sprites made from a table: round buttons, stars, digits, lock,
the rewarded-video button and the thought cloud."""
import math

from svgkit import OUTLINE, circle, group, path, rect, svg, write

PPU = 100
WHITE = "#FFFFFF"


def round_button(name, color, rim, glyph):
    w = h = 180
    parts = [circle("button_shadow", 90, 96, 82, rim, sw=0),
             circle("button_face", 90, 86, 80, color),
             path("button_shine", "M 40 60 Q 60 24 104 22", "none", stroke=WHITE, sw=10, opacity=0.55),
             group("glyph", *glyph)]
    return svg(w, h, group(f"button_{name}", *parts), ppu=PPU)


def speaker():
    return path("speaker", "M 40 72 L 62 72 L 90 48 L 90 124 L 62 100 L 40 100 Z", WHITE, sw=6)


GLYPHS = {
    "play": ("#5BBF4A", "#3F8F33", [path("triangle", "M 70 46 L 132 86 L 70 126 Z", WHITE, sw=6)]),
    "pause": ("#F5A623", "#C27C0E", [rect("bar_left", 56, 48, 24, 76, WHITE, rx=6),
                                     rect("bar_right", 100, 48, 24, 76, WHITE, rx=6)]),
    "back": ("#4FA3E0", "#2F78B0", [path("arrow", "M 112 50 L 66 86 L 112 122", "none", stroke=OUTLINE, sw=30),
                                    path("arrow_fill", "M 112 50 L 66 86 L 112 122", "none", stroke=WHITE, sw=18)]),
    "skip": ("#4FA3E0", "#2F78B0", [path("triangle_first", "M 46 52 L 92 86 L 46 120 Z", WHITE, sw=6),
                                    path("triangle_second", "M 92 52 L 138 86 L 92 120 Z", WHITE, sw=6)]),
    "sound_on": ("#9B6FD6", "#6F47A8", [speaker(),
                                        path("wave_small", "M 104 70 Q 116 86 104 102", "none", stroke=WHITE, sw=9),
                                        path("wave_big", "M 118 56 Q 142 86 118 116", "none", stroke=WHITE, sw=9)]),
    "sound_off": ("#A7A0B2", "#7A7386", [speaker(),
                                         path("cross", "M 106 64 L 140 108 M 140 64 L 106 108", "none", stroke=WHITE,
                                              sw=11)]),
    "language": ("#36B5A8", "#23867C", [circle("globe", 90, 86, 44, "#8FD6F0", stroke=WHITE, sw=7),
                                        path("globe_lines", "M 46 86 L 134 86 M 90 42 Q 62 86 90 130 "
                                                            "M 90 42 Q 118 86 90 130", "none", stroke=WHITE, sw=6),
                                        path("land", "M 60 60 Q 74 52 84 62 Q 80 76 64 74 Z "
                                                     "M 98 96 Q 116 92 122 104 Q 110 120 98 112 Z", "#7BC86C", sw=0)]),
    "home": ("#E8484F", "#B32E35", [path("house", "M 52 88 L 90 52 L 128 88 L 118 88 L 118 124 L 62 124 L 62 88 Z",
                                         WHITE, sw=6),
                                    rect("door", 80, 98, 20, 26, "#E8484F", sw=0)]),
    "close": ("#E8484F", "#B32E35", [path("cross", "M 62 58 L 118 114 M 118 58 L 62 114", "none", stroke=WHITE,
                                          sw=20)]),
}


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n - math.pi / 2
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def star(full):
    d = star_points(80, 84, 72, 32)
    if full:
        parts = [path("star_body", d, "#FFD23F", sw=8),
                 path("star_shine", star_points(80, 84, 40, 18), "#FFF3A8", sw=0, opacity=0.8)]
    else:
        parts = [path("star_body", d, "#E6DFD3", stroke="#B7AC9C", sw=8)]
    return svg(160, 160, group("star_full" if full else "star_empty", *parts), ppu=PPU)


def lock():
    parts = [path("shackle", "M 50 80 L 50 56 C 50 20 110 20 110 56 L 110 80", "none", stroke=OUTLINE, sw=26),
             path("shackle_metal", "M 50 80 L 50 56 C 50 20 110 20 110 56 L 110 80", "none", stroke="#B9C2CF", sw=14),
             rect("lock_body", 26, 74, 108, 82, "#F5B83D", rx=16),
             circle("keyhole", 80, 106, 12, OUTLINE, sw=0),
             rect("keyhole_slot", 74, 106, 12, 28, OUTLINE, rx=4, sw=0)]
    return svg(160, 170, group("lock", *parts), ppu=PPU)


def rewarded_video():
    parts = [rect("button_shadow", 8, 18, 224, 124, "#B32E35", rx=36, sw=0),
             rect("button_face", 8, 8, 224, 124, "#FF6B6B", rx=36),
             rect("screen", 42, 32, 104, 76, WHITE, rx=14),
             path("play", "M 82 50 L 112 70 L 82 90 Z", "#FF6B6B", sw=0),
             path("camera_lens", "M 152 52 L 196 34 L 196 106 L 152 88 Z", WHITE, sw=6)]
    return svg(240, 150, group("button_rewarded_video", *parts), ppu=PPU)


def digit(n):
    w, h = 100, 130
    style = f'font-family="DejaVu Sans" font-weight="bold" font-size="128" text-anchor="middle"'
    parts = [f'<text id="digit_outline" x="50" y="112" {style} fill="{OUTLINE}" stroke="{OUTLINE}" '
             f'stroke-width="16" stroke-linejoin="round">{n}</text>',
             f'<text id="digit_face" x="50" y="112" {style} fill="#FFFFFF">{n}</text>']
    return svg(w, h, group(f"digit_{n}", *parts), ppu=PPU)


def thought_cloud(name, tail):
    """A cloud of soft bumps; with a tail of two bubbles, the pivot is the tail's end (placed at a head)."""
    w, h = 360, 300 if tail else 240
    bumps = []
    cx, cy, rx, ry, n = 180, 112, 150, 88, 11
    d = ""
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        x0, y0 = cx + rx * math.cos(a0), cy + ry * math.sin(a0)
        x1, y1 = cx + rx * math.cos(a1), cy + ry * math.sin(a1)
        am = (a0 + a1) / 2
        bx, by = cx + (rx + 38) * math.cos(am), cy + (ry + 38) * math.sin(am)
        d += (f"M {x0:.1f} {y0:.1f} " if i == 0 else "") + f"Q {bx:.1f} {by:.1f} {x1:.1f} {y1:.1f} "
    parts = [path("cloud_shadow", d + "Z", "#D6DEEA", sw=0, transform="translate(0 8)"),
             path("cloud", d + "Z", WHITE, sw=7)]
    if tail:
        parts += [circle("bubble_big", 98, 236, 22, WHITE, sw=6), circle("bubble_small", 66, 278, 13, WHITE, sw=5)]
        return svg(w, h, group(name, *parts), pivot=(66, 290), ppu=PPU)
    return svg(w, h, group(name, *parts), ppu=PPU)


def generate(svg_root, resources):
    ui = svg_root / "UI"
    for name, (color, rim, glyph) in GLYPHS.items():
        write(ui, f"button_{name}", round_button(name, color, rim, glyph))
    write(ui, "star_full", star(True))
    write(ui, "star_empty", star(False))
    write(ui, "lock", lock())
    write(ui, "button_rewarded_video", rewarded_video())
    for n in range(10):
        write(ui, f"digit_{n}", digit(n))
    write(ui, "thought_cloud", thought_cloud("thought_cloud", True))
    write(ui, "cloud", thought_cloud("cloud", False))
