#!/usr/bin/env python3
"""Makes the art contact sheet: every sprite, and every character skin in a few poses.

Run from anywhere after a build:  tools/art/contact_sheet.py [--app build/app/app]

1. Writes the preview scene tools/art/ArtPreview.scene.json: one column per
   skin of the character rig, one row per pose. It is no scene of the game
   (not under content/Scenes, not in its build list); the content test
   loads it to check the rig's skins and poses.
2. Runs the game headless on a temporary content folder whose build list
   starts with that scene, and keeps its screenshot (the engine draws the rig,
   so what shows is what the scenes get).
3. Composes docs/art/contact_sheet.png (an SVG laying out that screenshot
   and every sprite under content/Resources/Art with its name, rendered by
   rsvg-convert).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ART = Path(__file__).resolve().parent
REPO = ART.parent.parent
CONTENT = REPO / "content"
SPRITES = CONTENT / "Resources" / "Art"
OUT = REPO / "docs" / "art"
LOOK = Path(tempfile.gettempdir()) / "art_look.png"

sys.path.insert(0, str(ART / "gen"))
import characters  # noqa: E402

sys.path.insert(0, str(ART))
import places  # noqa: E402

POSES = ["Idle", "Walk", "Talk", "Thought", "Sit", "SitCorn", "Joy"]
COL_W, ROW_H = 2.0, 4.4  # world units per skin column and pose row
SHEET_W = 2000
PX_PER_UNIT = (SHEET_W - 140) / (len(characters.SKINS) * COL_W)  # the characters' shot fills the sheet's width


def preview_scene(skins=None, poses=None, ppu=PX_PER_UNIT):
    skins = skins or list(characters.SKINS)
    poses = poses or POSES
    width, height = len(skins) * COL_W, len(poses) * ROW_H
    objects = [{"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                "components": [{"type": "Camera", "orthographic_size": height / 2, "background_color": "#F3EEE4"}]}]
    oid = 10
    for r, pose in enumerate(poses):
        for c, skin in enumerate(skins):
            x = -width / 2 + COL_W * (c + 0.5)
            y = height / 2 - ROW_H * (r + 1) + 0.5
            objects.append({"id": oid, "name": f"{skin} {pose}", "position": [round(x, 3), round(y, 3), 0],
                            "components": [{"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig",
                                            "initial_skin": skin, "animation_name": pose,
                                            "sorting_layer_name": "Characters"}]})
            oid += 1
    return {"objects": objects}, (int(width * ppu), int(height * ppu))


def render_characters(app, shot, skins=None, poses=None, ppu=PX_PER_UNIT, frames=40):
    scene, size = preview_scene(skins, poses, ppu)
    path = ART / "ArtPreview.scene.json"
    text = "{\n  \"objects\": [\n" + ",\n".join("    " + json.dumps(o) for o in scene["objects"]) + "\n  ]\n}\n"
    path.write_text(text)
    run_scene(app, text, size, shot, frames)
    return size


def run_scene(app, text, size, shot, frames):
    """Runs the game headless on a temporary content folder whose only scene is `text`."""
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp) / "content"
        (root / "Scenes").mkdir(parents=True)
        os.symlink(CONTENT / "Resources", root / "Resources")
        (root / "Scenes" / "ArtPreview.scene.json").write_text(text)
        (root / "build.json").write_text(json.dumps({"scenes": ["ArtPreview"]}))
        subprocess.run([app, "--headless", "--deterministic", "--frames", str(frames), "--content", str(root),
                        "--data-dir", str(Path(tmp) / "data"), "--size", f"{size[0]}x{size[1]}",
                        "--screenshot", str(shot)], check=True, stdout=subprocess.DEVNULL)


def render_places(app, folder, only=None, size=(960, 540)):
    shots = []
    for name, make in places.PLACES.items():
        if only and name not in only:
            continue
        shot = folder / f"art_place_{name}.png"
        run_scene(app, json.dumps(places.scene(make())), size, shot, 20)
        shots.append((name, shot))
    return shots


def png_size(p: Path):
    b = p.read_bytes()[16:24]
    return int.from_bytes(b[:4], "big"), int.from_bytes(b[4:], "big")


def compose(shot, shot_size, out_png, only_groups=None, place_shots=()):
    skins = list(characters.SKINS)
    W = SHEET_W
    pad, label = 16, 22
    items = []
    # Characters on top, scaled to the sheet's width, with their names and poses.
    scale = (W - 140) / shot_size[0] if shot else 0
    ch = shot_size[1] * scale if shot else -80
    if shot:
        items.append(f'<image x="130" y="60" width="{W - 140:.0f}" height="{ch:.0f}" href="{shot.relative_to(REPO)}"/>')
        items.append(f'<text x="20" y="40" font-size="30" font-weight="bold">Characters (one rig, {len(skins)} skins)'
                     '</text>')
        col = (W - 140) / len(skins)
        for i, s in enumerate(skins):
            items.append(f'<text x="{130 + col * (i + 0.5):.0f}" y="{60 + ch + 28:.0f}" font-size="20" '
                         f'text-anchor="middle">{s}</text>')
        row = ch / len(POSES)
        for i, p in enumerate(POSES):
            items.append(f'<text x="20" y="{60 + row * (i + 0.5):.0f}" font-size="22">{p}</text>')
    y = 60 + ch + 70
    if place_shots:
        items.append(f'<text x="20" y="{y + 30}" font-size="30" font-weight="bold">Places (16:9 mock-ups)</text>')
        y += 44
        pw = (W - 30) / 2
        ph = pw * 9 / 16
        for i, (name, p) in enumerate(place_shots):
            px, py = 10 + (i % 2) * (pw + 10), y + (i // 2) * (ph + 34)
            items.append(f'<image x="{px:.0f}" y="{py:.0f}" width="{pw:.0f}" height="{ph:.0f}" '
                         f'href="{p.relative_to(REPO)}"/>')
            items.append(f'<text x="{px + pw / 2:.0f}" y="{py + ph + 24:.0f}" font-size="20" '
                         f'text-anchor="middle">{name}</text>')
        y += ((len(place_shots) + 1) // 2) * (ph + 34) + 10
    # Then every sprite by group, on a grid of cells.
    cell = 142
    per_row = W // cell
    groups = {}
    for p in sorted(SPRITES.rglob("*.png")):
        rel = p.relative_to(SPRITES)
        if rel.parts[0] == "Characters" or (only_groups and rel.parts[0] not in only_groups):
            continue
        groups.setdefault(rel.parts[0], []).append(p)
    # Sprites kept at their older paths outside Art/.
    legacy = ART / "svg" / "_resources"
    if not only_groups or "_resources" in only_groups:
        for svg_file in sorted(legacy.rglob("*.svg")):
            groups.setdefault("_resources", []).append(
                CONTENT / "Resources" / svg_file.relative_to(legacy).with_suffix(".png"))
    for g, files in groups.items():
        items.append(f'<text x="20" y="{y + 30}" font-size="30" font-weight="bold">{g}</text>')
        y += 44
        for i, p in enumerate(files):
            cx, cy = (i % per_row) * cell, y + (i // per_row) * (cell + label)
            w, h = png_size(p)
            k = min((cell - pad) / w, (cell - pad) / h, 1.0)
            items.append(f'<rect x="{cx + 4}" y="{cy + 4}" width="{cell - 8}" height="{cell - 8}" rx="10" '
                         f'fill="#FFFFFF" stroke="#D8D0C4"/>')
            items.append(f'<image x="{cx + (cell - w * k) / 2:.0f}" y="{cy + (cell - h * k) / 2:.0f}" '
                         f'width="{w * k:.0f}" height="{h * k:.0f}" href="{p.relative_to(REPO)}"/>')
            base = CONTENT / "Resources" if g == "_resources" else SPRITES / g
            name = str(p.relative_to(base).with_suffix(""))
            items.append(f'<text x="{cx + cell / 2}" y="{cy + cell + 14}" font-size="14" '
                         f'text-anchor="middle">{name}</text>')
        y += ((len(files) + per_row - 1) // per_row) * (cell + label) + 10
    H = int(y + 20)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" font-family="DejaVu Sans, sans-serif">'
           f'<rect width="{W}" height="{H}" fill="#F3EEE4"/>' + "\n".join(items) + "</svg>")
    # librsvg reads images only below the SVG's own folder: lay it out at the top.
    sheet = REPO / ".contact_sheet.svg"
    sheet.write_text(svg)
    try:
        subprocess.run(["rsvg-convert", "--unlimited", "-o", str(out_png), str(sheet)], check=True)
    finally:
        sheet.unlink()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--app", default=str(REPO / "build" / "app" / "app"))
    ap.add_argument("--look", metavar="SKINS:POSES", help="only a close look at these (comma lists), to characters.png")
    ap.add_argument("--frames", type=int, default=40)
    ap.add_argument("--places", nargs="?", const="", help="only the places' mock-ups (comma list, or all)")
    ap.add_argument("--group", help="only a sheet of these sprite groups (comma list), to the temporary folder")
    args = ap.parse_args()
    OUT.mkdir(parents=True, exist_ok=True)
    (REPO / "build").mkdir(exist_ok=True)
    if args.places is not None:
        shots = render_places(args.app, REPO / "build", args.places.split(",") if args.places else None)
        compose(None, None, LOOK, ["-"], shots)
        print(LOOK)
        return
    if args.group:
        compose(None, None, LOOK, args.group.split(","))
        print(LOOK)
        return
    if args.look:
        skins, _, poses = args.look.partition(":")
        render_characters(args.app, LOOK, skins.split(",") if skins else None,
                          poses.split(",") if poses else None, 150, args.frames)
        print(LOOK)
        return
    shot = REPO / "build" / "art_characters.png"  # an intermediate, inside the tree for librsvg
    size = render_characters(args.app, shot)
    compose(shot, size, OUT / "contact_sheet.png", None, render_places(args.app, REPO / "build"))
    print(OUT / "contact_sheet.png")


if __name__ == "__main__":
    main()
