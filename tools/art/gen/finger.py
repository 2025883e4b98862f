"""The hint finger's skeleton: one hand bone showing the finger sprite (its
tip on the bone's origin), a ring bone for the touch ring, and every animation
the finger tutorial names. The sprites themselves are hand-drawn
(svg/UI/finger*.svg, svg/UI/tap_ring.svg).

content/Resources/FingerTutorial/Finger.skeleton.json
"""
import json

# The finger sprite is 200 x 250 px with its tip at (0.27, 0.93) of the image.
W, H = 1.6, 2.0
TIP = (0.27, 0.93)
OFFSET = ((0.5 - TIP[0]) * W, (0.5 - TIP[1]) * H)

UP, PRESS = 0.35, 0.0  # hand lift above the touch point when released / pressed
PRESSED_SCALE = 0.88


def key(t, **v):
    return dict(time=round(t, 3), **v)


class Anim:
    def __init__(self):
        self.hand_t, self.hand_r, self.hand_s = [], [], []
        self.ring_s, self.ring_c, self.finger_a, self.finger_c = [], [], [], []

    def hand(self, t, x=0.0, y=0.0, rot=None, scale=None):
        self.hand_t.append(key(t, x=x, y=y))
        if rot is not None:
            self.hand_r.append(key(t, angle=rot))
        if scale is not None:
            self.hand_s.append(key(t, x=scale, y=scale))

    def pressed(self, t, on):
        self.finger_a.append(key(t, name="finger_pressed" if on else "finger"))

    def ring(self, t, alpha, scale):
        self.ring_c.append(key(t, color="#ffffff%02x" % int(round(alpha * 255))))
        self.ring_s.append(key(t, x=scale, y=scale))

    def fade(self, t, alpha):
        self.finger_c.append(key(t, color="#ffffff%02x" % int(round(alpha * 255))))

    def json(self):
        for keys in (self.hand_t, self.hand_r, self.hand_s, self.ring_s, self.ring_c, self.finger_a, self.finger_c):
            keys.sort(key=lambda k: k["time"])  # stable: a later key at the same time wins
        out = {"bones": {}, "slots": {}}
        for group, name, channel, keys in (("bones", "hand", "translate", self.hand_t),
                                           ("bones", "hand", "rotate", self.hand_r),
                                           ("bones", "hand", "scale", self.hand_s),
                                           ("bones", "ring", "scale", self.ring_s),
                                           ("slots", "finger", "attachment", self.finger_a),
                                           ("slots", "finger", "color", self.finger_c),
                                           ("slots", "ring", "color", self.ring_c)):
            if keys:
                out[group].setdefault(name, {})[channel] = keys
        return out


def rest(a, t, **kw):
    a.hand(t, 0, UP, scale=1, **kw)
    a.pressed(t, False)
    a.ring(t, 0, 0.3)


def down(a, t, x=0.0, y=0.0, scale=PRESSED_SCALE, **kw):
    a.hand(t, x, y + PRESS, scale=scale, **kw)
    a.pressed(t, True)
    a.ring(t, 0.85, 0.7)


def taps(times, length, big=False):
    a = Anim()
    rest(a, 0)
    for start in times:
        rest(a, start)
        down(a, start + 0.15, scale=0.75 if big else PRESSED_SCALE)
        a.ring(start + 0.3, 0.0, 1.3)
        a.hand(start + 0.3, 0, UP, scale=1)
        a.pressed(start + 0.3, False)
    rest(a, length)
    return a


def tap_down():
    a = Anim()
    rest(a, 0)
    down(a, 0.25)
    return a


def tap_down_idle():
    a = Anim()
    down(a, 0)
    a.ring(0.25, 0.6, 0.8)
    down(a, 0.5)
    return a


def tap_up():
    a = Anim()
    down(a, 0)
    a.hand(0.25, 0, UP, scale=1)
    a.pressed(0.25, False)
    a.ring(0.25, 0, 1.3)
    return a


def idle():
    a = Anim()
    rest(a, 0)
    a.hand(0.5, 0, UP + 0.08, scale=1)
    a.hand(1.0, 0, UP, scale=1)
    return a


DIRS = {"Up": (0, 1, 0), "Down": (0, -1, 180), "Left": (-1, 0, 90), "Right": (1, 0, -90)}


def point(d):
    dx, dy, rot = DIRS[d]
    a = Anim()
    a.hand(0, 0, 0, rot=rot, scale=1)
    a.hand(0.4, dx * 0.35, dy * 0.35, rot=rot, scale=1)
    a.hand(0.8, 0, 0, rot=rot, scale=1)
    a.pressed(0, False)
    a.ring(0, 0, 0.3)
    return a


def swipe(d, travel=2.0):
    dx, dy, _ = DIRS[d]
    a = Anim()
    a.fade(0, 0)
    rest(a, 0)
    a.fade(0.1, 1)
    down(a, 0.2)
    down(a, 0.8, dx * travel, dy * travel)
    a.ring(0.3, 0.4, 0.9)
    a.hand(0.95, dx * travel, dy * travel + UP, scale=1)
    a.pressed(0.95, False)
    a.ring(0.95, 0, 0.3)
    a.fade(0.9, 1)
    a.fade(1.0, 0)
    return a


def swipe_stationary():
    a = Anim()
    rest(a, 0)
    down(a, 0.15)
    down(a, 0.85)
    a.ring(0.4, 0.4, 0.9)
    rest(a, 1.0)
    return a


def twist(sign):
    a = Anim()
    rest(a, 0, rot=0)
    down(a, 0.2, rot=0)
    down(a, 0.6, rot=-55 * sign)
    down(a, 0.8, rot=-55 * sign)
    rest(a, 1.0, rot=0)
    return a


def shake():
    a = Anim()
    for i, t in enumerate([0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8]):
        angle = 0 if i in (0, 8) else (15 if i % 2 else -15)
        a.hand(t, 0, UP, rot=angle, scale=1)
    a.pressed(0, False)
    a.ring(0, 0, 0.3)
    return a


def wipe():
    a = Anim()
    rest(a, 0)
    down(a, 0.15, -0.6, 0)
    down(a, 0.4, 0.6, 0.1)
    down(a, 0.65, -0.6, -0.1)
    down(a, 0.9, 0.6, 0)
    a.ring(0.5, 0.5, 1.0)
    rest(a, 1.1)
    return a


def zoom(out):
    a = Anim()
    near, far = (0.7, 0.0) if out else (0.0, 0.7)
    rest(a, 0)
    down(a, 0.2, near, near)
    down(a, 0.8, far, far)
    a.ring(0.5, 0.5, 1.2 if not out else 0.6)
    a.hand(1.0, far, far + UP, scale=1)
    a.pressed(1.0, False)
    a.ring(1.0, 0, 0.3)
    return a


def build():
    anims = {
        "Tap_Down": tap_down(),
        "Tap": taps([0.0], 0.8),
        "Tap_Up": tap_up(),
        "Tap_Down_Idle": tap_down_idle(),
        "Idle": idle(),
        "Zoom_In": zoom(False),
        "Zoom_Out": zoom(True),
        "Double_Tap": taps([0.0, 0.4], 1.1),
        "Tap_Scaling": taps([0.0], 0.8, big=True),
        "Shake": shake(),
        "Clean": wipe(),
        "Wipe": wipe(),
        "Twist_ClockWise": twist(1),
        "Twist_AntiClockWise": twist(-1),
        # The counter-clockwise twist asks for its rotation type's name.
        "Twist_CounterClockWise": twist(-1),
    }
    for d in DIRS:
        anims["Point_" + d] = point(d)
        anims["Swipe_" + d] = swipe(d)
        anims["Swipe_%s_Stationary" % d] = swipe_stationary()
    return {
        "pixels_per_unit": 100,
        "bones": [
            {"name": "root"},
            {"name": "ring", "parent": "root"},
            {"name": "hand", "parent": "root"},
        ],
        "slots": [
            {"name": "ring", "bone": "ring", "attachment": "ring", "color": "#ffffff00"},
            {"name": "finger", "bone": "hand", "attachment": "finger"},
        ],
        "skins": [{"name": "default", "attachments": {
            "ring": {"ring": {"type": "region", "sprite": "Art/UI/tap_ring", "width": 1.0, "height": 1.0}},
            "finger": {
                "finger": {"type": "region", "sprite": "Art/UI/finger", "x": round(OFFSET[0], 3),
                           "y": round(OFFSET[1], 3), "width": W, "height": H},
                "finger_pressed": {"type": "region", "sprite": "Art/UI/finger_pressed", "x": round(OFFSET[0], 3),
                                   "y": round(OFFSET[1], 3), "width": W, "height": H},
            }}}],
        "animations": {name: a.json() for name, a in sorted(anims.items())},
    }


def generate(svg_root, resources):
    out = resources / "FingerTutorial" / "Finger.skeleton.json"
    out.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(build(), indent=1) + "\n"
    if not out.exists() or out.read_text() != text:
        out.write_text(text)
