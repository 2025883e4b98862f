#!/usr/bin/env bash
# The toy shelves and before lunch -> lunch, headless and reproducible, each
# played to its end by scripted drags and taps (on the shelves one wrong drop
# first; at lunch a wrong cake dropped and a cake tapped), screenshots every
# second in out/lunch/toys and out/lunch/lunch. The layout is drawn at random
# (seeded), so short runs without screenshots first read where the goods and
# the clouds came out from the scenes' log lines.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/scripted-run.sh
start_run "${1:-out/lunch}" toys lunch
# --scene starts the jump while the main menu still fades in.
expect_line "ServieFade .* The current dimming operation is interrupted"
python3 - "$out" "$data" "$APP" <<'PY'
import subprocess
import sys

out, data, app = sys.argv[1:4]
SEED = "7"
PX = 720 / 10.8  # pixels per world unit on a 1280 x 720 screen


def screen(x, y):
    return f"{round(640 + x * PX)},{round(360 + y * PX)}"


def run(scene, seconds, inputs, shots=None):
    args = [app, "--headless", "--deterministic", "--seed", SEED, "--seconds", str(seconds),
            "--scene", scene, "--data-dir", data] + inputs
    if shots:
        args += ["--screenshot", shots, "--screenshot-interval", "60"]
    log = subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    if shots:  # the played run's log, checked below
        with open(f"{shots}/run.log", "w") as f:
            f.write(log)
    return log.splitlines()


def first_second(scene, line, inputs=(), start=2, limit=90):
    """The first whole second by which `line` has been logged."""
    for s in range(start, limit):
        log = run(scene, s, list(inputs))
        if any(l.startswith(line) for l in log):
            return s, log
    sys.exit(f"{scene}: no '{line}' within {limit} s")


def drag(a, b, at):
    return ["--drag", f"{a}:{b}@{at}"]


# Toy shelves: the panel's pictures and the shelf places, as the scene lays them out.
def toy_item(k):
    return screen(-1.0 + (-5.0 + 3.32 * k) * 0.85, -4.1 + 0.12 * 0.85)


def place(i):
    return screen(-7.4 + (i % 5) * 2.8, [2.9, 0.5, -1.9][i // 5] + 0.8)


t, log = first_second("SetToysOnShelves", "SetToys: panel in place")
places = [int(l.split()[-1]) for l in log if l.startswith("SetToys: goods ") and " on place " in l]
inputs = drag(toy_item(0), place(places[1]), t + 1)  # the wrong spot: the picture goes home
at = t + 5  # after the hint has come (3 s)
for k, p in enumerate(places):
    inputs += drag(toy_item(k), place(p), at)
    at += 2.5
run("SetToysOnShelves", at + 4, inputs, f"{out}/toys")

# Lunch: panel picture k is character k's cake; plates beside the seats.
EATERS = ["Puma", "Cat", "Dog", "Raccoon", "Lumox"]
SEATS = [(-6.0, -2.3), (-1.2, -2.3), (3.6, -2.3), (-3.6, -5.0), (1.2, -5.0)]


def cake(k):
    return screen((-4.4 + 2.2 * k) * 0.9, 4.25 - 0.75 * 0.9)


def plate(k):
    cx, fy = SEATS[k]
    return screen(cx + 1.9, fy + 0.96 + 0.6)


t, log = first_second("BeforeLunch", "Lunch: panel in place", start=10)
inputs, at = [], t + 0.5
for turn in range(5):
    log = run("BeforeLunch", at + 1, inputs)
    clouds = [l.split()[-1] for l in log if l.startswith("Lunch: cloud of ")]
    who = EATERS.index(clouds[turn])
    if turn == 0:  # a wrong cake first: nothing happens
        inputs += drag(cake((who + 1) % 5), plate(who), at)
        at += 2
    if turn == 2:  # tapped: it flies to the table by itself
        inputs += ["--tap", f"{cake(who)}@{at}"]
    else:
        inputs += drag(cake(who), plate(who), at)
    at += 2.5
run("BeforeLunch", at + 30, inputs, f"{out}/lunch")
PY
check_run "$out/toys/run.log" "InitScene MainMenu SetToysOnShelves Clock" \
  "SetToys: panel in place" "Warehouse increased game counter"
check_run "$out/lunch/run.log" "InitScene MainMenu BeforeLunch Lunch Clock" "Lunch: panel in place" "Drop on .* Plate"
