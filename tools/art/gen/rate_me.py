"""The rate-me dialogue's sprites: the card behind the request, the heart
over it and the rate button (the stars and the close button are the
interface's own)."""
from svgkit import OUTLINE, circle, group, path, rect, svg, write

PPU = 100
WHITE = "#FFFFFF"


def card():
    w, h = 1100, 640
    parts = [rect("card_shadow", 14, 26, w - 28, h - 36, "#7C5A86", rx=70, sw=0, opacity=0.35),
             rect("card", 14, 14, w - 28, h - 40, "#FFF8EC", rx=70, sw=10),
             rect("card_rim", 44, 44, w - 88, h - 100, "none", rx=50, stroke="#FFE3A3", sw=8)]
    return svg(w, h, group("rate_card", *parts), ppu=PPU)


def heart():
    d = "M 100 170 C 20 110 10 60 40 36 C 66 14 96 28 100 58 C 104 28 134 14 160 36 C 190 60 180 110 100 170 Z"
    parts = [path("heart", d, "#FF6B81", sw=8),
             path("heart_shine", "M 52 58 Q 58 42 74 40", "none", stroke=WHITE, sw=9, opacity=0.7)]
    return svg(200, 190, group("heart", *parts), ppu=PPU)


def rate_button():
    w, h = 420, 150
    star = ("M 110 40 L 123 66 L 152 70 L 131 90 L 136 119 L 110 105 L 84 119 L 89 90 L 68 70 L 97 66 Z")
    parts = [rect("button_shadow", 8, 20, w - 16, h - 28, "#3F8F33", rx=60, sw=0),
             rect("button_face", 8, 8, w - 16, h - 28, "#5BBF4A", rx=60),
             path("button_shine", "M 60 34 Q 120 20 200 22", "none", stroke=WHITE, sw=9, opacity=0.5),
             path("star", star, "#FFD23F", sw=6),
             path("check", "M 230 70 L 262 100 L 330 40", "none", stroke=OUTLINE, sw=26),
             path("check_face", "M 230 70 L 262 100 L 330 40", "none", stroke=WHITE, sw=14)]
    return svg(w, h, group("button_rate", *parts), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "RateMe"
    write(folder, "card", card())
    write(folder, "heart", heart())
    write(folder, "button_rate", rate_button())
