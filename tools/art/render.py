#!/usr/bin/env python3
"""Renders the game's art: SVG sources to the PNG sprites the scenes load.

Run from anywhere:  tools/art/render.py            (everything)
                    tools/art/render.py UI Clock   (only these groups)
                    tools/art/render.py --no-gen   (skip the generators)

1. The generators in tools/art/gen/ write the SVGs that are made from
   tables (characters, digits, coins) and the character rig.
2. Every tools/art/svg/<group>/<name>.svg becomes
   content/Resources/Art/<group>/<name>.png; the group "_resources" mirrors
   content/Resources itself (sprites whose paths predate the Art folder).
3. A root attribute data-pivot="x y" (0..1 from the bottom-left) or
   data-ppu="n" (pixels per unit) writes the engine's sprite sidecar
   <name>.png.json next to the PNG.
4. PNGs under content/Resources/Art with no SVG left are removed.

Needs rsvg-convert (Debian package librsvg2-bin). The PNGs are committed, so
playing the game needs none of this.
"""
import concurrent.futures
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

ART = Path(__file__).resolve().parent
REPO = ART.parent.parent
SVG = ART / "svg"
RESOURCES = REPO / "content" / "Resources"
OUT = RESOURCES / "Art"


def target_of(svg: Path) -> Path:
    rel = svg.relative_to(SVG).with_suffix(".png")
    if rel.parts[0] == "_resources":
        return RESOURCES.joinpath(*rel.parts[1:])
    return OUT / rel


def sidecar_of(svg: Path):
    root = ET.parse(svg).getroot()
    out = {}
    pivot = root.get("data-pivot")
    if pivot:
        x, y = (float(v) for v in pivot.split())
        out["pivot"] = [round(x, 4), round(y, 4)]
    ppu = root.get("data-ppu")
    if ppu:
        out["pixels_per_unit"] = float(ppu)
    return out


def render(svg: Path) -> str:
    png = target_of(svg)
    png.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "--format=png", "-o", str(png), str(svg)], check=True)
    side = sidecar_of(svg)
    side_path = png.with_name(png.name + ".json")
    if side:
        side_path.write_text(json.dumps(side) + "\n")
    elif side_path.exists():
        side_path.unlink()
    return str(png.relative_to(REPO))


def run_generators():
    for gen in sorted((ART / "gen").glob("*.py")):
        spec = importlib.util.spec_from_file_location("gen_" + gen.stem, gen)
        mod = importlib.util.module_from_spec(spec)
        sys.path.insert(0, str(ART / "gen"))
        spec.loader.exec_module(mod)
        if hasattr(mod, "generate"):  # helpers such as svgkit generate nothing
            mod.generate(SVG, RESOURCES)
            print(f"generated {gen.name}")


def remove_orphans(svgs):
    wanted = {target_of(s) for s in svgs}
    for png in OUT.rglob("*.png"):
        if png not in wanted:
            png.unlink()
            side = png.with_name(png.name + ".json")
            if side.exists():
                side.unlink()
            print(f"removed {png.relative_to(REPO)}")


def main(argv):
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert not found: apt-get install librsvg2-bin")
    groups = [a for a in argv if not a.startswith("--")]
    if "--no-gen" not in argv:
        run_generators()
    svgs = sorted(SVG.rglob("*.svg"))
    chosen = [s for s in svgs if not groups or s.relative_to(SVG).parts[0] in groups]
    workers = min(4, os.cpu_count() or 1)
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for name in pool.map(render, chosen):
            print(name)
    if not groups:
        remove_orphans(svgs)


if __name__ == "__main__":
    main(sys.argv[1:])
