"""The constellations game's art: the night sky, the stars, the slots they fly
into, the junk, and the figure picture of each constellation."""
import math
import random

from svgkit import OUTLINE, write

PPU = 100
FIGURE_BASE = 60  # px from a figure picture's bottom to its point (0, 0)
# Constellations as star points (units from the middle of the sky) and the
# runs of indices joined by lines; the scene generator reads the same table.
CONSTELLATIONS = {
    "bear": {"points": [(-3.2, 2.6), (-2.0, 2.9), (-0.9, 2.5), (0.2, 2.0), (0.4, 0.9), (1.9, 0.8), (2.1, 2.0)],
             "lines": [[0, 1, 2, 3, 4, 5, 6, 3]]},
    "swan": {"points": [(0.0, 3.3), (0.0, 2.1), (0.0, 0.9), (-1.9, 2.4), (1.9, 2.4), (0.0, 0.0)],
             "lines": [[0, 1, 2, 5], [3, 1, 4]]},
    "cassiopeia": {"points": [(-3.0, 2.6), (-1.6, 1.5), (-0.2, 2.3), (1.3, 1.2), (2.8, 2.2)],
                   "lines": [[0, 1, 2, 3, 4]]},
}


def star_path(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f} {cy - r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def doc(w, h, body, ppu=PPU, pivot=None):
    extra = f' data-pivot="{pivot}"' if pivot else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            f'data-ppu="{ppu}"{extra}>\n{body}\n</svg>\n')


def sky():
    # 24 x 10.8 units at 50 px a unit: wide enough for 19.5:9.
    w, h = 1200, 540
    rnd = random.Random(7)
    dots = "".join(f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, h * 0.72):.0f}" '
                   f'r="{rnd.choice([1.2, 1.6, 2.2])}" fill="#FFF6D0" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>'
                   for _ in range(160))
    hills = (f'<path id="hill_back" d="M 0 430 Q 250 370 520 420 T 1200 400 L 1200 540 L 0 540 Z" fill="#24305E"/>'
             f'<path id="hill_front" d="M 0 470 Q 300 430 640 465 T 1200 455 L 1200 540 L 0 540 Z" fill="#2F4A3A"/>')
    body = (f'<defs><linearGradient id="night" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#0B1033"/><stop offset="0.7" stop-color="#28306B"/>'
            f'<stop offset="1" stop-color="#3D3F7E"/></linearGradient></defs>'
            f'<rect id="sky" width="{w}" height="{h}" fill="url(#night)"/>{dots}'
            f'<circle id="moon" cx="1040" cy="80" r="42" fill="#FFF3B8"/>'
            f'<circle id="moon_shadow" cx="1058" cy="70" r="38" fill="#1A2150"/>{hills}')
    return doc(w, h, body, ppu=50)


def star():
    body = (f'<path id="star_glow" d="{star_path(60, 62, 56, 26)}" fill="#FFE680" opacity="0.35"/>'
            f'<path id="star" d="{star_path(60, 62, 44, 20)}" fill="#FFD84A" stroke="{OUTLINE}" stroke-width="5" '
            f'stroke-linejoin="round"/>'
            f'<circle id="eye_left" cx="52" cy="62" r="4" fill="{OUTLINE}"/>'
            f'<circle id="eye_right" cx="68" cy="62" r="4" fill="{OUTLINE}"/>'
            f'<path id="smile" d="M 52 72 Q 60 79 68 72" fill="none" stroke="{OUTLINE}" stroke-width="3.5" '
            f'stroke-linecap="round"/>')
    return doc(120, 120, body)


def slot():
    body = (f'<circle id="slot_glow" cx="60" cy="60" r="52" fill="#9FC4FF" opacity="0.18"/>'
            f'<path id="slot" d="{star_path(60, 62, 44, 20)}" fill="none" stroke="#CFE0FF" stroke-width="5" '
            f'stroke-dasharray="10 8" stroke-linejoin="round"/>')
    return doc(120, 120, body)


def junk_can():
    body = (f'<rect id="can" x="28" y="20" width="64" height="84" rx="10" fill="#9AA7B3" stroke="{OUTLINE}" '
            f'stroke-width="6"/><rect id="label" x="28" y="46" width="64" height="30" fill="#E2564A"/>'
            f'<path id="dent" d="M 40 30 L 52 40" stroke="{OUTLINE}" stroke-width="4"/>')
    return doc(120, 120, body)


def junk_boot():
    body = (f'<path id="boot" d="M 36 14 L 70 14 L 70 70 L 104 80 Q 110 100 96 104 L 24 104 Q 18 100 20 90 Z" '
            f'fill="#8A5A3C" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>'
            f'<path id="sole" d="M 22 98 L 100 98" stroke="{OUTLINE}" stroke-width="6"/>')
    return doc(120, 120, body)


def figure(name):
    """The figure picture: a soft band along the constellation's runs, wide
    enough to read as a body, with a light mark on each star point. Drawn at
    50 px a unit; the point (0, 0) lies FIGURE_BASE px above the picture's bottom
    middle (the scene places the picture by the same numbers)."""
    w, h, u = 800, 440, 50
    data = CONSTELLATIONS[name]

    def px(p):
        return w / 2 + p[0] * u, h - FIGURE_BASE - p[1] * u

    bands = "".join('<path d="M ' + " L ".join(f"{px(data['points'][i])[0]:.0f} {px(data['points'][i])[1]:.0f}"
                                               for i in run) + '"/>' for run in data["lines"])
    marks = "".join(f'<circle cx="{px(p)[0]:.0f}" cy="{px(p)[1]:.0f}" r="9" fill="#FFF3B8" stroke="#3A2A5A" '
                    f'stroke-width="3"/>' for p in data["points"])
    # A clear shape on the night sky: an outlined body under a lighter inner band, not a faint haze.
    body = (f'<g id="figure_{name}_edge" fill="none" stroke="#F2F6FF" stroke-width="78" '
            f'stroke-linejoin="round" stroke-linecap="round">{bands}</g>'
            f'<g id="figure_{name}" fill="none" stroke="#6E95E8" stroke-width="66" '
            f'stroke-linejoin="round" stroke-linecap="round">{bands}</g>'
            f'<g id="figure_{name}_inner" fill="none" stroke="#A9C6FF" stroke-width="26" '
            f'stroke-linejoin="round" stroke-linecap="round">{bands}</g>{marks}')
    return doc(w, h, body, ppu=u)


def generate(svg_root, _resources):
    out = svg_root / "Astronomer"
    out.mkdir(parents=True, exist_ok=True)
    files = {"sky": sky(), "star": star(), "slot": slot(), "junk_can": junk_can(), "junk_boot": junk_boot()}
    for name in CONSTELLATIONS:
        files["figure_" + name] = figure(name)
    for name, text in files.items():
        (out / f"{name}.svg").write_text(text, encoding="utf-8")
