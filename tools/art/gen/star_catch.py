"""Star catching's own art: the slingshot a child holds, its ball, the score
panel the caught stars fly to, and the progress bar (frame, fill and the
glowing marker on its top). The sky and the drifting stars are the
constellations game's (Art/Astronomer)."""
from astronomer import doc, star_path
from svgkit import OUTLINE, circle, path, rect


def slingshot():
    # Held at the handle's foot (the pivot), the fork up.
    body = (path("fork", "M 40 112 L 40 64 L 16 20 M 40 64 L 64 20", "none", stroke="#8A5A3C", sw=12)
            + path("fork_line", "M 40 112 L 40 64 L 16 20 M 40 64 L 64 20", "none", stroke=OUTLINE, sw=2)
            + path("band", "M 16 22 Q 40 48 64 22", "none", stroke="#E2564A", sw=5))
    return doc(80, 120, body, pivot="0.5 0.1")


def ball():
    return doc(44, 44, circle("ball", 22, 22, 17, "#FF7A59", sw=4)
               + circle("shine", 16, 15, 5, "#FFFFFF", sw=0, opacity=0.7))


def score_panel():
    # A badge on top of the bar, where the caught stars land: the bar below
    # is what fills, so the badge has no empty track of its own.
    body = (circle("panel", 60, 60, 54, "#1E2A66", stroke="#CFE0FF", sw=6)
            + path("star", star_path(60, 62, 36, 16), "#FFD84A", sw=5))
    return doc(120, 120, body)


def bar_frame():
    return doc(80, 440, rect("frame", 6, 6, 68, 428, "#101844", rx=32, stroke="#CFE0FF", sw=6))


def bar_fill():
    body = (f'<defs><linearGradient id="fill" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#FFB347"/>'
            f'<stop offset="1" stop-color="#FFE680"/></linearGradient></defs>'
            f'<rect id="fill" x="0" y="0" width="48" height="400" rx="22" fill="url(#fill)"/>')
    return doc(48, 400, body, pivot="0.5 0")


def bar_marker():
    body = (circle("glow", 40, 40, 36, "#FFE680", sw=0, opacity=0.45)
            + path("star", star_path(40, 42, 24, 11), "#FFF6D0", sw=4))
    return doc(80, 80, body)


def generate(svg_root, _resources):
    out = svg_root / "StarCatch"
    out.mkdir(parents=True, exist_ok=True)
    files = {"slingshot": slingshot(), "ball": ball(), "score_panel": score_panel(), "bar_frame": bar_frame(),
             "bar_fill": bar_fill(), "bar_marker": bar_marker()}
    for name, text in files.items():
        (out / f"{name}.svg").write_text(text, encoding="utf-8")
