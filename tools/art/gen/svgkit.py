"""Small helpers for writing readable SVG files (named groups and shapes)."""
from pathlib import Path

OUTLINE = "#3A2A3F"  # the soft dark line every sprite shares


def fmt(v):
    return f"{v:.1f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, id=None, **kw):
    a = attrs(**kw)
    i = f' id="{id}"' if id else ""
    return f"<{tag}{i} {a}/>" if a else f"<{tag}{i}/>"


def circle(id, cx, cy, r, fill, stroke=OUTLINE, sw=6, **kw):
    return el("circle", id, cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None, **kw)


def ellipse(id, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=6, **kw):
    return el("ellipse", id, cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw else None,
              stroke_width=sw or None, **kw)


def rect(id, x, y, w, h, fill, rx=0, stroke=OUTLINE, sw=6, **kw):
    return el("rect", id, x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, stroke=stroke if sw else None,
              stroke_width=sw or None, **kw)


def path(id, d, fill, stroke=OUTLINE, sw=6, **kw):
    return el("path", id, d=d, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None,
              stroke_linejoin="round", stroke_linecap="round", **kw)


def line(id, x1, y1, x2, y2, stroke=OUTLINE, sw=6):
    return el("line", id, x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap="round")


def text(id, x, y, s, size, fill, weight="bold", anchor="middle", **kw):
    a = attrs(x=x, y=y, font_size=size, fill=fill, font_weight=weight, text_anchor=anchor,
              font_family="DejaVu Sans, sans-serif", **kw)
    return f'<text id="{id}" {a}>{s}</text>'


def group(id, *children, transform=None):
    t = f' transform="{transform}"' if transform else ""
    body = "\n".join("  " + line_ for c in children if c for line_ in c.split("\n"))
    return f'<g id="{id}"{t}>\n{body}\n</g>'


def svg(w, h, *children, pivot=None, ppu=None, joint=None, defs=None):
    """A whole file; pivot (x, y) in pixels from the top-left becomes data-pivot (0..1 from the bottom-left).

    `joint` is the same for a rig part: where its bone sits. The rig places the
    part by it, so the sprite itself keeps a centred pivot."""
    extra = ""
    if pivot is not None:
        extra += f' data-pivot="{pivot[0] / w:.4f} {1 - pivot[1] / h:.4f}"'
    if joint is not None:
        extra += f' data-joint="{joint[0] / w:.4f} {1 - joint[1] / h:.4f}"'
    if ppu is not None:
        extra += f' data-ppu="{ppu}"'
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" '
            f'viewBox="0 0 {fmt(w)} {fmt(h)}"{extra}>')
    d = f"<defs>\n{defs}\n</defs>\n" if defs else ""
    return head + "\n" + d + "\n".join(c for c in children if c) + "\n</svg>\n"


def write(folder: Path, name: str, content: str):
    folder.mkdir(parents=True, exist_ok=True)
    p = folder / f"{name}.svg"
    if not p.exists() or p.read_text() != content:
        p.write_text(content)
