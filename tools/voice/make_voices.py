#!/usr/bin/env python3
"""Makes the game's clips from lines.json: voice lines per language with
espeak-ng, simple effects and a music loop with sox, all encoded as small
mono Ogg Vorbis files with oggenc. Only clips that are missing or whose
entry changed are made again (stamps in generated.json).

    tools/voice/make_voices.py [--force] [--content DIR]
"""
import argparse
import hashlib
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
RATE = "22050"
QUALITY = "0"  # lowest usual Vorbis quality: plenty for speech and these tones
STAMP_VERSION = 1  # bump when the way clips are made changes


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode(wav, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    run(["oggenc", "-Q", "-q", QUALITY, "--downmix", "--resample", RATE, "-o", str(out), str(wav)])


def make_voice(text, voice, out, tmp):
    raw = tmp / "raw.wav"
    wav = tmp / "voice.wav"
    run(["espeak-ng", "-v", voice, "-s", "150", "-w", str(raw), text])
    # Mono, trimmed of leading and trailing silence, a little headroom.
    run(["sox", str(raw), "-c", "1", "-r", RATE, "-b", "16", str(wav), "silence", "1", "0.02", "0.5%", "reverse",
         "silence", "1", "0.02", "0.5%", "reverse", "gain", "-n", "-1"])
    encode(wav, out)


def make_effect(sox_args, out, tmp):
    wav = tmp / "effect.wav"
    run(["sox", "-n", "-c", "1", "-r", RATE, "-b", "16", str(wav)] + list(sox_args))
    encode(wav, out)


def make_music(spec, out, tmp):
    seconds = str(spec.get("note_seconds", 0.25))
    parts = []
    for i, note in enumerate(spec["notes"]):
        part = tmp / f"note{i:03}.wav"
        if note == "-":
            run(["sox", "-n", "-c", "1", "-r", RATE, "-b", "16", str(part), "trim", "0", seconds])
        else:
            run(["sox", "-n", "-c", "1", "-r", RATE, "-b", "16", str(part), "synth", seconds, spec.get("voice", "pluck"), note,
                 "fade", "0", seconds, "0.05"])
        parts.append(str(part))
    wav = tmp / "music.wav"
    run(["sox"] + parts + ["-b", "16", str(wav), "vol", str(spec.get("volume", 0.5))])
    encode(wav, out)


def digest(kind, value):
    text = json.dumps([STAMP_VERSION, kind, value], ensure_ascii=False, sort_keys=True)
    return hashlib.sha256(text.encode("utf-8")).hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--force", action="store_true", help="make every clip again")
    parser.add_argument("--content", default=str(ROOT / "content"), help="content folder (default: content/)")
    args = parser.parse_args()
    for tool in ("espeak-ng", "oggenc", "sox"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install espeak-ng vorbis-tools sox")

    table = json.loads((HERE / "lines.json").read_text(encoding="utf-8"))
    sounds = Path(args.content) / "Resources" / "Sounds"
    stamp_file = HERE / "generated.json"
    stamps = json.loads(stamp_file.read_text()) if stamp_file.exists() else {}
    jobs = []  # (relative output, stamp, maker)
    for name, texts in table.get("voice", {}).items():
        for language, voice in table["languages"].items():
            text = texts.get(language)
            if not text:
                print(f"warning: {name} has no {language} text", file=sys.stderr)
                continue
            rel = f"MultiLanguage/{language}/{name}.ogg"
            jobs.append((rel, digest("voice", [voice, text]), lambda o, t, x=text, v=voice: make_voice(x, v, o, t)))
    for name, sox_args in table.get("effects", {}).items():
        jobs.append((f"NonLanguage/{name}.ogg", digest("effect", sox_args),
                     lambda o, t, a=sox_args: make_effect(a, o, t)))
    for name, spec in table.get("music", {}).items():
        jobs.append((f"NonLanguage/{name}.ogg", digest("music", spec), lambda o, t, s=spec: make_music(s, o, t)))

    made = 0
    wanted = set()
    for rel, stamp, maker in jobs:
        wanted.add(rel)
        out = sounds / rel
        if not args.force and out.exists() and stamps.get(rel) == stamp:
            continue
        with tempfile.TemporaryDirectory() as tmp:
            maker(out, Path(tmp))
        stamps[rel] = stamp
        stamp_file.write_text(json.dumps(stamps, indent=2, sort_keys=True) + "\n")
        made += 1
        print(f"made {rel} ({out.stat().st_size} bytes)")
    # Clips dropped from the table leave with their stamps.
    for rel in sorted(set(stamps) - wanted):
        (sounds / rel).unlink(missing_ok=True)
        del stamps[rel]
        print(f"removed {rel}")
    stamp_file.write_text(json.dumps(stamps, indent=2, sort_keys=True) + "\n")
    print(f"{made} clip(s) made, {len(jobs) - made} up to date")


if __name__ == "__main__":
    main()
