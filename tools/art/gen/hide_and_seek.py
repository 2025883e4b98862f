"""The hide-and-seek garden: the background, the hiding places (a bush, a
garden shed, a crate, a barrel and a hedge), the frame behind each head icon
and its check mark.

Writes tools/art/svg/HideAndSeek/*.svg. The scene writer reads PLACES for
where each place stands and how big it is.
"""
from svgkit import circle, ellipse, group, line, path, rect, svg, write

PPU = 100
W, H, GROUND = 2600, 1300, 820  # 26 x 13 units; the grass starts 1.7 units above the middle's bottom half


def background():
    defs = ('<linearGradient id="garden_sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8FD3F4"/><stop offset="1" stop-color="#E2F5FC"/></linearGradient>')
    parts = [rect("sky", 0, 0, W, GROUND, "url(#garden_sky)", sw=0),
             circle("sun", 2250, 170, 80, "#FFE37A", sw=0),
             rect("grass", 0, GROUND, W, H - GROUND, "#8CCB62", sw=0),
             path("grass_far", f"M 0 {GROUND} Q 650 {GROUND - 40} 1300 {GROUND} T {W} {GROUND} L {W} {GROUND + 60} "
                               f"L 0 {GROUND + 60} Z", "#7BBE55", sw=0)]
    # A picket fence along the back of the garden.
    for i, x in enumerate(range(20, W, 90)):
        parts.append(path(f"picket_{i}", f"M {x} {GROUND - 10} L {x} {GROUND - 150} L {x + 25} {GROUND - 180} "
                                         f"L {x + 50} {GROUND - 150} L {x + 50} {GROUND - 10} Z", "#FFF6E6", sw=4))
    parts += [rect("rail_top", 0, GROUND - 130, W, 16, "#F1E3C8", sw=4),
              rect("rail_low", 0, GROUND - 60, W, 16, "#F1E3C8", sw=4)]
    # Flowers and a path over the lawn.
    for i, (x, y, c) in enumerate(((300, 1000, "#E8484F"), (540, 1180, "#F2C94C"), (980, 1100, "#B08FE3"),
                                   (1650, 1160, "#E8484F"), (2050, 1060, "#F2C94C"), (2380, 1200, "#B08FE3"))):
        parts.append(group(f"flower_{i}", line(f"flower_{i}_stem", x, y, x, y + 50, stroke="#3F8A3A", sw=6),
                           circle(f"flower_{i}_head", x, y, 18, c, sw=4), circle(f"flower_{i}_eye", x, y, 7, "#FFF3B8", sw=0)))
    parts.append(path("path", f"M 1180 {H} Q 1260 1040 1300 {GROUND + 10} L 1360 {GROUND + 10} Q 1380 1040 1460 {H} Z",
                      "#E6C99A", sw=0))
    return svg(W, H, group("garden", *parts), pivot=(W / 2, H / 2), ppu=PPU, defs=defs)


def bush():
    w, h = 460, 330
    parts = [ellipse("bush_back", 230, 200, 210, 120, "#4E9A45"),
             circle("bush_left", 130, 190, 105, "#5DAA5A"), circle("bush_right", 330, 180, 110, "#5DAA5A"),
             circle("bush_top", 230, 130, 115, "#66B562"),
             rect("bush_floor", 40, 250, 380, 70, "#5DAA5A", rx=35),
             circle("berry_1", 160, 150, 12, "#E8484F", sw=3), circle("berry_2", 300, 120, 12, "#E8484F", sw=3),
             circle("berry_3", 350, 230, 12, "#E8484F", sw=3)]
    return svg(w, h, group("bush", *parts), pivot=(w / 2, h - 12), ppu=PPU)


def shed():
    w, h = 520, 520
    parts = [rect("shed_wall", 40, 180, 440, 330, "#C97B4F"),
             path("shed_roof", "M 10 200 L 260 30 L 510 200 Z", "#8C3F36"),
             rect("shed_door", 190, 300, 140, 210, "#8C5B2C", rx=10, sw=5),
             circle("shed_knob", 305, 410, 10, "#F2C94C", sw=3),
             rect("shed_window", 70, 240, 90, 80, "#BFE7F7", rx=6, sw=5),
             line("shed_window_bar", 115, 240, 115, 320, sw=4)]
    for i, x in enumerate(range(60, 480, 60)):
        parts.insert(1, line(f"shed_board_{i}", x, 200, x, 505, stroke="#A8643E", sw=4))
    return svg(w, h, group("shed", *parts), pivot=(w / 2, h - 10), ppu=PPU)


def crate():
    w, h = 340, 300
    parts = [rect("crate", 10, 10, 320, 280, "#D9A15E", rx=10),
             rect("crate_inner", 40, 40, 260, 220, "#C98B50", rx=6, sw=5),
             line("crate_cross_a", 40, 40, 300, 260, stroke="#8C5B2C", sw=18),
             line("crate_cross_b", 300, 40, 40, 260, stroke="#8C5B2C", sw=18)]
    return svg(w, h, group("crate", *parts), pivot=(w / 2, h - 10), ppu=PPU)


def barrel():
    w, h = 260, 330
    parts = [path("barrel", "M 40 20 Q 0 165 40 310 L 220 310 Q 260 165 220 20 Z", "#B8742B"),
             ellipse("barrel_top", 130, 24, 92, 18, "#8C5B2C"),
             path("hoop_top", "M 22 80 Q 130 100 238 80", "none", stroke="#5A5F66", sw=14),
             path("hoop_low", "M 22 250 Q 130 270 238 250", "none", stroke="#5A5F66", sw=14)]
    return svg(w, h, group("barrel", *parts), pivot=(w / 2, h - 14), ppu=PPU)


def hedge():
    w, h = 560, 260
    parts = [rect("hedge", 10, 40, 540, 210, "#3F8A3A", rx=60)]
    for i, x in enumerate(range(60, 540, 90)):
        parts.append(circle(f"hedge_leaf_{i}", x, 70, 52, "#4E9A45", sw=5))
    parts.append(rect("hedge_bottom", 10, 150, 540, 100, "#3F8A3A", rx=30))
    return svg(w, h, group("hedge", *parts), pivot=(w / 2, h - 10), ppu=PPU)


def head_frame():
    w = h = 200
    return svg(w, h, circle("head_frame", 100, 100, 92, "#FFF6E0", stroke="#C9A27E", sw=8), pivot=(w / 2, h / 2), ppu=PPU)


def check_mark():
    w = h = 120
    parts = [circle("check_disc", 60, 60, 54, "#3BAA5A", stroke="#FFFFFF", sw=8),
             path("check", "M 32 62 L 52 82 L 90 40", "none", stroke="#FFFFFF", sw=14)]
    return svg(w, h, group("check_mark", *parts), pivot=(w / 2, h / 2), ppu=PPU)


def generate(svg_root, resources):
    folder = svg_root / "HideAndSeek"
    for name, content in (("garden", background()), ("bush", bush()), ("shed", shed()), ("crate", crate()),
                          ("barrel", barrel()), ("hedge", hedge()), ("head_frame", head_frame()),
                          ("check_mark", check_mark())):
        write(folder, name, content)
