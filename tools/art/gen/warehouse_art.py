"""The warehouse scene's own pieces: the wide goods shelves the child picks
from and the order list the shopkeeper holds up."""
from svgkit import OUTLINE, circle, group, line, rect, svg, write

PPU = 100
POST, BOARD, BOARD_EDGE = "#4F7CC9", "#F5A623", "#C98B50"


def shelves():
    """Seven goods 2 units apart on each of three boards; the boards' tops lie 0.62 units
    below the rows' middles, which are 0, 1.3 and 2.8 units below the top row. The pivot is
    on the floor, 7.1 units below the top row's middle; a fourth board stands just above it."""
    w, h = 1500, 780
    parts = [rect("back_panel", 40, 20, w - 80, h - 40, "#E9E1D2", rx=10, stroke="#C9BFAE", sw=6),
             rect("post_left", 10, 10, 36, h - 14, POST, rx=6),
             rect("post_right", w - 46, 10, 36, h - 14, POST, rx=6)]
    for i, top in enumerate((132, 262, 412, 720)):
        parts.append(rect(f"board_{i}", 0, top, w, 28, BOARD, rx=6))
        parts.append(line(f"board_edge_{i}", 10, top + 22, w - 10, top + 22, stroke=BOARD_EDGE, sw=4))
    return svg(w, h, group("shelves", *parts), pivot=(w / 2, h), ppu=PPU)


def order_list():
    """A sheet of paper with four ticked lines, held up in both paws."""
    w, h = 200, 250
    parts = [rect("paper", 12, 12, w - 24, h - 24, "#FFFFFF", rx=10),
             rect("clip", 70, 2, 60, 26, "#8E8E9A", rx=6)]
    for i in range(4):
        y = 70 + i * 45
        parts.append(circle(f"tick_{i}", 48, y, 10, "#7ED957", sw=4))
        parts.append(line(f"line_{i}", 72, y, 160, y, stroke="#4FA3E0", sw=10))
    return svg(w, h, group("order_list", *parts), ppu=PPU)


def generate(svg_root, resources):
    wh = svg_root / "Warehouse"
    write(wh, "shelves", shelves())
    write(wh, "order_list", order_list())
