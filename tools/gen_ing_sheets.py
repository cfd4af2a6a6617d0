#!/usr/bin/env python3
"""Writes the wok-content sprite sheets into assets/ani/ing/ (SVG grid + frame table).

The food is drawn on an elliptical heap in a 240 x 112 box (CX, CY, RX, RY below). The sprites
are anchored at the frame's bottom centre, on the wok's bottom, and the stirring turns around a
point 0.4 wok heights (89.6 units) above it: so each frame is taller than the box (240 x 200,
the spice's 240 x 224 as its layers are squeezed to 0.8 high, not 0.9) and the box is dropped in
it until the food's middle and the frame's middle both land, once scaled, on that point; the
space below the food stays clear. Frames run row-major, 7 columns. Layouts (frame numbers as the ingredient behaviours use them):

  vegetables and side dishes (baso leek sawi sosis kol lamb pete): 1-7 raw, 8-14 cooked,
      15-21 burnt; the seven frames of a row are the stirring cycle (pieces turn around the
      wok one seventh of a turn per frame, so frame 7 -> 1 loops).
  ayam: 1-7 the chicken, 8-14 burnt.
  spice (shared with chili): 1 spice dropped, 2-7 raw paste stirred, 8 chili dropped,
      9-14 cooked sambal stirred, 15 burnt start, 16-21 burnt.
  egg: 1-2 egg cracked in, 3-5 spare, 6-10 runny, 11-15 scrambled, 16-17 burnt start,
      18-22 burnt, 23-25 spare, 26-33 fried egg (sunny side up, bubbling).
  rice_1..3, mie_1..3: 7 frames each: raw, soy-browned, burnt.
  oil: 1-8 pour, 8-22 spread.   water: 1-14 pour, 15-25 boil.   soy: 1-10 pour.

Raw reads raw (pale, matte), cooked glistens (warmer colour, white gloss dots; the greens leek,
sawi, pete and kol wilt: flatter, smaller, darker, on an oily glaze), burnt is
charred (near-black pieces, soot flecks, smoke wisps). Run after a change and commit the
files it writes. Art direction: assets/README.md.
"""
import json
import math
import os
import random

from svg_kit import OUTLINE, grad, svg, write

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "ani", "ing")
W, H, COLS = 240, 112, 7    # the drawing box (frames are taller, see Sheet)
CX, CY = 120, 84          # the heap's centre
RX, RY = 92, 20           # the heap's footprint
O = OUTLINE               # the outline colour

CHAR = ("#4a3326", "#24170f")       # burnt light / base
SOOT = "#140c08"


STIR_Y = 0.4 * 224        # the stir centre above the wok's bottom, in wok units
FOOD_MID = 74             # the food's visual middle in the drawing box (the heap and its mound)


class Sheet:
    def __init__(self, name, frames, scale_y=0.9):
        self.name, self.frames = name, frames
        # the frame's middle, scaled by the layers' height scale, sits on the stir centre
        self.fh = 2 * round(STIR_Y / scale_y)
        self.dy = self.fh // 2 - FOOD_MID
        self.defs = {}
        self.cells = [""] * (frames + 1)

    def g(self, light, base):
        gid = "g%d" % len(self.defs)
        key = (light, base)
        if key not in self.defs:
            self.defs[key] = (gid, grad(gid, light, base))
        return "url(#%s)" % self.defs[key][0]

    def put(self, frame, body):
        self.cells[frame] += body

    def write(self, sequences=None):
        rows = (self.frames + COLS - 1) // COLS
        w, h = W * COLS, self.fh * rows
        parts = []
        for f in range(1, self.frames + 1):
            c, r = (f - 1) % COLS, (f - 1) // COLS
            parts.append('<g transform="translate(%d,%d)">%s</g>' % (c * W, r * self.fh + self.dy, self.cells[f]))
        defs = "".join(d for _, d in self.defs.values())
        comment = "%s: %d frames of %dx%d, written by tools/gen_ing_sheets.py" % (self.name, self.frames, W, self.fh)
        write(OUT, self.name + ".svg", svg(w, h, "\n".join(parts), defs, comment))
        meta = {"frameWidth": W, "frameHeight": self.fh, "columns": COLS, "frames": self.frames}
        if sequences:
            meta["sequences"] = sequences
        write(OUT, self.name + ".json", json.dumps(meta, indent=1) + "\n")


# ---- placement

def scatter(seed, n, spread=1.0):
    """n points in the unit disc, deterministic, roughly even."""
    rnd = random.Random(seed)
    pts = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(n):
        r = math.sqrt((i + 0.5) / n) * spread
        a = i * golden + rnd.uniform(-0.3, 0.3)
        pts.append((r * math.cos(a), r * math.sin(a), rnd.uniform(0.8, 1.2), rnd.uniform(0, 360), rnd.random()))
    return pts


def placed(pts, step, cycle=7, lift=0.0):
    """Pieces turned `step` sevenths of a turn around the heap, sorted back to front."""
    out = []
    turn = 2 * math.pi * step / cycle
    for (u, v, s, rot, k) in pts:
        a = math.atan2(v, u) + turn
        r = math.hypot(u, v)
        x = CX + RX * r * math.cos(a)
        # a heap: pieces near the middle sit higher
        y = CY + RY * r * math.sin(a) - (1 - r * r) * 14 * (1 + lift)
        out.append((x, y, s, rot + step * 40, k))
    out.sort(key=lambda p: p[1])
    return out


def gloss(x, y, rx, ry, op=0.55):
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="%.2f"/>' % (x, y, rx, ry, op)


def sparkle(x, y, s=3.0):
    return ('<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f z M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f z" '
            'fill="#ffffff" opacity="0.9"/>' % (x - s, y, s, -s * 0.25, s, s * 0.25, -s, s * 0.25,
                                                 x, y - s, s * 0.25, s, -s * 0.25, s, -s * 0.25, -s))


def smoke(step, seed):
    rnd = random.Random(seed)
    out = []
    for i in range(3):
        x = CX - 50 + i * 50 + rnd.uniform(-8, 8)
        y = 40 - (step % 7) * 2 - i * 3
        out.append('<path d="M%.1f %.1f q-8 -8 0 -16 q8 -8 0 -16" fill="none" stroke="#6b6460" stroke-width="4" '
                   'stroke-linecap="round" opacity="0.45"/>' % (x, y + 20))
    return "".join(out)


def soot(seed, step):
    out = []
    for (x, y, s, rot, k) in placed(scatter(seed, 14, 0.95), step):
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.8"/>' % (x, y + 4, 1.5 + 2 * k, SOOT))
    return "".join(out)


def stir_swoosh(step):
    """Two faint motion arcs around the heap that turn with the stir."""
    a0 = 2 * math.pi * step / 7
    out = []
    for a in (a0, a0 + math.pi):
        x1, y1 = CX + RX * 0.9 * math.cos(a), CY - 6 + RY * 0.9 * math.sin(a)
        x2, y2 = CX + RX * 0.9 * math.cos(a + 0.9), CY - 6 + RY * 0.9 * math.sin(a + 0.9)
        out.append('<path d="M%.1f %.1f A%d %d 0 0 1 %.1f %.1f" fill="none" stroke="#ffffff" stroke-width="2.5" '
                   'stroke-linecap="round" opacity="0.35"/>' % (x1, y1, RX * 0.9, RY * 0.9, x2, y2))
    return "".join(out)


# ---- piece shapes: (sheet, x, y, size, rotation, k, light, base, state) -> svg

def ball(sh, x, y, s, rot, k, light, base, state):
    r = 9 * s
    b = '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>' % (x, y, r, sh.g(light, base), O)
    if state == "cooked":
        b += gloss(x - r * 0.35, y - r * 0.45, r * 0.35, r * 0.22)
    if state == "burnt":
        b += '<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f" stroke="%s" stroke-width="1.2" fill="none"/>' % (
            x - r * 0.5, y, r * 0.4, r * 0.3, r * 0.4, -r * 0.5, SOOT)
    if state == "raw":
        for i in range(3):
            b += '<circle cx="%.1f" cy="%.1f" r="1.1" fill="#ffffff" opacity="0.5"/>' % (
                x + math.cos(i * 2.1 + k) * r * 0.5, y + math.sin(i * 2.1 + k) * r * 0.5)
    return b


def slice_(sh, x, y, s, rot, k, light, base, state):
    rx, ry = 9 * s, 6 * s
    b = ('<g transform="rotate(%.0f %.1f %.1f)"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" '
         'stroke-width="1.5"/>' % (rot % 40 - 20, x, y, x, y, rx, ry, sh.g(light, base), O))
    inner = "#f7d0c8" if state == "raw" else ("#e89a6a" if state == "cooked" else CHAR[0])
    b += '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (x + 1, y - 0.5, rx * 0.6, ry * 0.55, inner)
    if state == "cooked":
        b += gloss(x - rx * 0.4, y - ry * 0.5, rx * 0.3, ry * 0.2)
    return b + "</g>"


def cube(sh, x, y, s, rot, k, light, base, state):
    a = 8 * s
    b = ('<g transform="rotate(%.0f %.1f %.1f)"><rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="%s" '
         'stroke="%s" stroke-width="1.5"/>' % (rot % 50 - 25, x, y, x - a, y - a * 0.8, 2 * a, 1.6 * a,
                                             sh.g(light, base), O))
    if state == "raw":
        b += '<path d="M%.1f %.1f q%.1f %.1f %.1f 0" stroke="#f6e3dc" stroke-width="1.4" fill="none"/>' % (
            x - a * 0.6, y, a * 0.6, -a * 0.5, a * 1.2)
    if state == "cooked":
        b += gloss(x - a * 0.4, y - a * 0.45, a * 0.35, a * 0.18)
    return b + "</g>"


def bean(sh, x, y, s, rot, k, light, base, state):
    rx, ry = 7 * s, 4.5 * s
    b = ('<g transform="rotate(%.0f %.1f %.1f)"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" '
         'stroke-width="1.5"/>' % (rot % 180, x, y, x, y, rx, ry, sh.g(light, base), O))
    if state != "burnt":
        b += '<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="1" opacity="0.5"/>' % (
            x - rx * 0.6, y, x + rx * 0.6, y, O)
    if state == "cooked":
        b += gloss(x - rx * 0.3, y - ry * 0.45, rx * 0.3, ry * 0.25)
    return b + "</g>"


def ring(sh, x, y, s, rot, k, light, base, state):
    r = 6 * s
    b = ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="5"/>'
         '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="2.5"/>'
         % (x, y, r, r * 0.7, O, x, y, r, r * 0.7, base))
    b += '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="1"/>' % (
        x, y - 0.5, r * 0.8, r * 0.5, light)
    if state == "cooked":
        b += gloss(x - r * 0.5, y - r * 0.5, 1.6, 1.0, 0.8)
    return b


def leaf(sh, x, y, s, rot, k, light, base, state):
    l = 11 * s
    b = ('<g transform="rotate(%.0f %.1f %.1f)"><path d="M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0 z" fill="%s" '
         'stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (
             rot % 120 - 60, x, y, x - l, y, l * 0.5, -l * 0.8, 2 * l, -l * 0.5, l * 0.6, -2 * l,
             sh.g(light, base), O))
    b += '<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="1" opacity="0.6"/>' % (
        x - l * 0.8, y - 0.5, x + l * 0.8, y - 1.5, light if state != "burnt" else SOOT)
    if state == "cooked":
        b += gloss(x - l * 0.2, y - l * 0.35, l * 0.3, l * 0.1)
    return b + "</g>"


def chunk(sh, x, y, s, rot, k, light, base, state):
    r = 8 * s
    pts = []
    for i in range(7):
        a = i * 2 * math.pi / 7 + rot * 0.01
        rr = r * (0.75 + 0.3 * math.sin(i * 2.7 + k * 5))
        pts.append("%.1f,%.1f" % (x + rr * math.cos(a), y + rr * 0.75 * math.sin(a)))
    b = '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (
        " ".join(pts), sh.g(light, base), O)
    if state != "burnt":
        # A darker vein, so pale cabbage still reads on white rice.
        b += '<path d="M%.1f %.1f q%.1f %.1f %.1f 0" stroke="%s" stroke-width="1.2" fill="none"/>' % (
            x - r * 0.5, y, r * 0.5, -r * 0.4, r, "#6f9a3c")
    if state == "cooked":
        b += gloss(x - r * 0.2, y - r * 0.4, r * 0.3, r * 0.15)
    return b


def drum(sh, x, y, s, rot, k, light, base, state):
    """A chicken piece: a rounded drumstick-like blob."""
    r = 10 * s
    b = ('<g transform="rotate(%.0f %.1f %.1f)"><path d="M%.1f %.1f c%.1f %.1f %.1f %.1f %.1f 0 c%.1f %.1f %.1f %.1f %.1f 0 z" '
         'fill="%s" stroke="%s" stroke-width="1.5"/>' % (
             rot % 90 - 45, x, y, x - r, y, 0, -r * 1.2, r * 2, -r * 1.2, r * 2, 0, r * 0.9, -r * 2, r * 0.9,
             -r * 2, sh.g(light, base), O))
    if state != "burnt":
        b += gloss(x - r * 0.3, y - r * 0.45, r * 0.4, r * 0.15, 0.45)
        b += '<circle cx="%.1f" cy="%.1f" r="1.2" fill="%s" opacity="0.5"/>' % (x + r * 0.3, y - r * 0.1, O)
    return b + "</g>"


# ---- kinds

TOPPINGS = {
    #         shape  pieces  raw(light, base)          cooked(light, base)
    "baso": (ball, 12, ("#e9c2b4", "#c99484"), ("#c98a5a", "#8a4f2c")),
    "sosis": (slice_, 12, ("#f6b2b2", "#e07f86"), ("#e5744c", "#b4402c")),
    "lamb": (cube, 11, ("#e06a6a", "#b53a44"), ("#b9774a", "#7a4424")),
    "pete": (bean, 16, ("#a6e07c", "#6cb64a"), ("#5a8a2a", "#2f5a18")),
    "leek": (ring, 18, ("#dff5b8", "#9fd46a"), ("#5aa030", "#2f6a1c")),
    "sawi": (leaf, 11, ("#7fcf5a", "#3f9a34"), ("#3f8a2a", "#1c5a1c")),
    "kol": (chunk, 13, ("#e8f7c8", "#a8d47a"), ("#c8c070", "#8a8a34")),
}

# Greens that wilt in the wok: cooked they lie flatter and smaller, darker, with an oily shine,
# so they read apart from raw on a pale base.
WILT = {"pete", "leek", "sawi", "kol"}


def wilted(shape, sh, x, y, s, rot, k, light, base):
    """A cooked green: shrunk and squashed onto the heap (it sags), glazed and glossy."""
    y += 3
    b = shape(sh, x, y, s * 0.92, rot + 25, k, light, base, "cooked")
    b = '<g transform="translate(%.1f %.1f) scale(1.05 0.74) translate(%.1f %.1f)">%s</g>' % (x, y, -x, -y, b)
    b += gloss(x - 2.5 * s, y - 2.6 * s, 2.6 * s, 0.9 * s, 0.8)
    return b


def glaze(step):
    """The oily sheen under wilted greens."""
    a = 2 * math.pi * step / 7
    return ('<ellipse cx="%.1f" cy="%.1f" rx="%d" ry="%d" fill="#5a4a10" opacity="0.16"/>'
            '<path d="M%.1f %.1f q30 -8 60 0" fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round" '
            'opacity="0.45"/>' % (CX, CY + 2, RX - 6, RY - 4, CX - 50 + 6 * math.cos(a), CY - 10, ))


def topping(name):
    shape, n, raw, cooked = TOPPINGS[name]
    sh = Sheet(name, 21)
    pts = scatter(sum(map(ord, name)), n, 0.85)
    for step in range(7):
        if name in WILT:
            sh.put(8 + step, glaze(step))
        for (x, y, s, rot, k) in placed(pts, step):
            sh.put(1 + step, shape(sh, x, y, s, rot, k, raw[0], raw[1], "raw"))
            if name in WILT:
                sh.put(8 + step, wilted(shape, sh, x, y, s, rot, k, cooked[0], cooked[1]))
            else:
                sh.put(8 + step, shape(sh, x, y, s, rot, k, cooked[0], cooked[1], "cooked"))
            sh.put(15 + step, shape(sh, x, y, s, rot, k, CHAR[0], CHAR[1], "burnt"))
        for f in (1 + step, 8 + step, 15 + step):
            sh.put(f, stir_swoosh(step) if step else "")
        for (x, y, s, rot, k) in placed(pts, step)[::3]:
            sh.put(8 + step, sparkle(x + 4, y - 8, 2.5))
        sh.put(15 + step, soot(7, step) + smoke(step, 3))
    sh.write()


def ayam():
    sh = Sheet("ayam", 14)
    pts = scatter(41, 9, 0.8)
    for step in range(7):
        for (x, y, s, rot, k) in placed(pts, step):
            sh.put(1 + step, drum(sh, x, y, s, rot, k, "#f9dfb0", "#e2a862", "raw"))
            sh.put(8 + step, drum(sh, x, y, s, rot, k, CHAR[0], CHAR[1], "burnt"))
        if step:
            sh.put(1 + step, stir_swoosh(step))
            sh.put(8 + step, stir_swoosh(step))
        sh.put(8 + step, soot(9, step) + smoke(step, 5))
    sh.write()


def paste(sh, frame, step, light, base, state, bits=None, lift=0.0):
    """A dollop of paste spread over the heap's middle, with bits in it."""
    rx, ry = 52 + 4 * lift, 12
    a = 2 * math.pi * step / 7
    x, y = CX + 6 * math.cos(a), CY - 6 + 3 * math.sin(a)
    b = ('<path d="M%.1f %.1f c0 %.1f %.1f %.1f %.1f %.1f c%.1f 0 %.1f %.1f %.1f %.1f c0 %.1f %.1f %.1f %.1f %.1f '
         'c%.1f 0 %.1f %.1f %.1f %.1f z" fill="%s" stroke="%s" stroke-width="2"/>' % (
             x - rx, y, -ry * 0.9, rx * 0.4, -ry * 1.4, rx, -ry * 1.3, rx * 0.6, rx, ry * 0.5, rx, ry * 1.3,
             ry * 0.9, -rx * 0.4, ry * 1.4, -rx, ry * 1.3, -rx * 0.6, -rx, -ry * 0.5, -rx, -ry * 1.3,
             sh.g(light, base), O))
    if bits:
        for (u, v, s, rot, k) in placed(scatter(frame * 0 + 17, 10, 0.55), step):
            b += bits(sh, u, v - 8, s * 0.7, rot, k)
    if state == "cooked":
        b += gloss(x - rx * 0.35, y - ry * 0.9, rx * 0.3, ry * 0.25, 0.6) + sparkle(x + rx * 0.4, y - ry, 3)
    if state == "burnt":
        b += soot(11, step) + smoke(step, 13)
    sh.put(frame, b)


def chili_bit(sh, x, y, s, rot, k):
    r = 4.5 * s
    return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#d8402f" stroke="%s" stroke-width="1.2"/>'
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffe27a"/>' % (x, y, r, O, x, y, r * 0.35))


def garlic_bit(sh, x, y, s, rot, k):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff3dc" stroke="%s" stroke-width="1"/>' % (x, y, 3 * s, O)


def char_bit(sh, x, y, s, rot, k):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x, y, 3.5 * s, SOOT)


def spice():
    sh = Sheet("spice", 21, 0.8)
    # 1: spice just dropped, a tall dollop; 2-7 raw paste stirred
    paste(sh, 1, 0, "#f5b27a", "#e07a3a", "raw", garlic_bit, lift=-2)
    for step in range(6):
        paste(sh, 2 + step, step, "#f5b27a", "#e07a3a", "raw", garlic_bit)
        if step:
            sh.put(2 + step, stir_swoosh(step))
    # 8: chopped chili dropped in: a pile of red rings
    for (x, y, s, rot, k) in placed(scatter(5, 16, 0.6), 0):
        sh.put(8, chili_bit(sh, x, y - 4, s * 1.3, rot, k))
    for step in range(6):
        paste(sh, 9 + step, step, "#f0603e", "#b5301f", "cooked", chili_bit)
        if step:
            sh.put(9 + step, stir_swoosh(step))
    paste(sh, 15, 0, CHAR[0], CHAR[1], "burnt", char_bit)
    for step in range(6):
        paste(sh, 16 + step, step, CHAR[0], CHAR[1], "burnt", char_bit)
    sh.write()


def egg_blob(sh, x, y, s, state, step):
    """Scrambled egg: curds of yellow and white."""
    b = ""
    for (u, v, ss, rot, k) in placed(scatter(23, 14, 0.7), step):
        r = 8 * ss * s
        if state == "runny":
            col = ("#fff7e0", "#fff0c8") if k < 0.4 else ("#ffe27a", "#f7c843")
        elif state == "cooked":
            col = ("#ffe27a", "#f0b52a") if k < 0.75 else ("#fff7e0", "#f6e6c0")
        else:
            col = CHAR
        b += '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            u, v, r * 1.2, r * 0.8, sh.g(*col), O)
        if state == "cooked" and k > 0.5:
            b += gloss(u - r * 0.3, v - r * 0.35, r * 0.35, r * 0.15, 0.7)
    if state == "burnt":
        b += soot(29, step) + smoke(step, 31)
    if state == "runny":
        b += '<ellipse cx="%.1f" cy="%.1f" rx="30" ry="7" fill="#ffffff" opacity="0.35"/>' % (CX, CY - 8)
    return b


def fried_egg(sh, frame, phase):
    dx = [0, 3, -2, 1, -1, 2, 0, -2][phase]
    bub = phase
    x, y = CX + dx, CY - 8
    b = ('<path d="M%.1f %.1f c-6 -14 20 -22 40 -16 c22 -6 48 4 42 18 c8 12 -16 22 -40 18 c-26 6 -48 -6 -42 -20 z" '
         'fill="%s" stroke="%s" stroke-width="2"/>' % (x - 42, y + 4, sh.g("#ffffff", "#fdf2dc"), O))
    # crispy golden rim
    b += ('<path d="M%.1f %.1f c-6 -14 20 -22 40 -16 c22 -6 48 4 42 18" fill="none" stroke="#e8b04a" '
          'stroke-width="2" opacity="0.8"/>' % (x - 40, y + 3))
    b += ('<ellipse cx="%.1f" cy="%.1f" rx="14" ry="10" fill="%s" stroke="%s" stroke-width="2"/>'
          % (x + 2, y - 4, sh.g("#ffd84a", "#f0a01a"), O))
    b += gloss(x - 3, y - 9, 5, 3, 0.8)
    rnd = random.Random(frame)
    for i in range(2 + bub % 4):
        b += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.8"/>' % (
            x + rnd.uniform(-36, 36), y + rnd.uniform(-4, 10), rnd.uniform(1.2, 2.6))
    sh.put(frame, b)


def egg():
    sh = Sheet("egg", 33)
    # 1-2 cracked in: a falling yolk, then the splash
    sh.put(1, '<ellipse cx="%d" cy="%d" rx="10" ry="12" fill="%s" stroke="%s" stroke-width="2"/>' % (
        CX, 40, sh.g("#fff7e0", "#f6e6c0"), O) + '<circle cx="%d" cy="%d" r="6" fill="#f7c843" stroke="%s" '
        'stroke-width="1.5"/>' % (CX, 44, O))
    sh.put(2, egg_blob(sh, CX, CY, 0.8, "runny", 0))
    for f in (3, 4, 5):
        sh.put(f, egg_blob(sh, CX, CY, 0.9, "runny", f - 3))
    for step in range(5):
        sh.put(6 + step, egg_blob(sh, CX, CY, 1.0, "runny", step) + (stir_swoosh(step) if step else ""))
        sh.put(11 + step, egg_blob(sh, CX, CY, 1.0, "cooked", step) + (stir_swoosh(step) if step else "")
               + sparkle(CX + 30 - step * 8, CY - 24, 3))
        sh.put(18 + step, egg_blob(sh, CX, CY, 1.0, "burnt", step))
    sh.put(16, egg_blob(sh, CX, CY, 0.8, "burnt", 0))
    sh.put(17, egg_blob(sh, CX, CY, 0.9, "burnt", 1))
    for f in (23, 24, 25):
        sh.put(f, egg_blob(sh, CX, CY, 1.0, "cooked", f - 23))
    for phase in range(8):
        fried_egg(sh, 26 + phase, phase)
    sh.write()


def grains(sh, step, light, base, state, noodle):
    """The base heap: a mound of rice grains or a tangle of noodles."""
    a = 2 * math.pi * step / 7
    mound = ('<path d="M%d %d c6 -30 40 -40 %d -40 c%d 0 %d 10 %d 40 c-30 10 %d 10 %d 0 z" fill="%s" stroke="%s" '
             'stroke-width="2"/>' % (CX - RX - 4, CY + 8, RX + 4, RX - 40, RX, RX + 4, -2 * RX + 40, -2 * RX - 8,
                                     sh.g(light, base), O))
    b = mound
    rnd = random.Random(101)
    if noodle:
        for i in range(16):
            y0 = CY - 26 + i * 2.2
            ph = a * 2 + i
            half = RX * (0.55 + 0.4 * math.sin(math.pi * (i + 1) / 17))
            d = "M%.1f %.1f" % (CX - half, y0)
            for j in range(1, 9):
                d += " Q%.1f %.1f %.1f %.1f" % (CX - half + (j - 0.5) * half / 4, y0 + 5 * math.sin(ph + j),
                                                 CX - half + j * half / 4, y0)
            col = light if i % 3 else base
            b += '<path d="%s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (d, O)
            b += '<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (d, col)
    else:
        for i in range(70):
            r = math.sqrt(rnd.random()) * 0.95
            t = rnd.uniform(0, 2 * math.pi) + a
            x = CX + RX * r * math.cos(t)
            y = CY - 4 + 16 * r * math.sin(t) - (1 - r * r) * 22
            rot = rnd.uniform(0, 180) + step * 30
            col = "#ffffff" if state == "raw" else (light if i % 2 else base)
            b += ('<ellipse cx="%.1f" cy="%.1f" rx="3.4" ry="1.8" transform="rotate(%.0f %.1f %.1f)" fill="%s" '
                  'stroke="%s" stroke-width="0.8"/>' % (x, y, rot, x, y, col, O))
    if state == "cooked":
        for i in range(5):
            t = a + i * 1.3
            b += sparkle(CX + 60 * math.cos(t), CY - 20 + 8 * math.sin(t), 3)
        b += gloss(CX - 20, CY - 34, 22, 4, 0.35)
    if state == "raw" and not noodle:
        b += gloss(CX - 20, CY - 34, 22, 4, 0.25)
    if state == "burnt":
        b += soot(61, step) + soot(62, step + 3) + smoke(step, 63)
    if step:
        b += stir_swoosh(step)
    return b


def base_sheets():
    looks = {
        "rice": [("raw", "#ffffff", "#eee6d6"), ("cooked", "#d99a50", "#a8622c"), ("burnt",) + CHAR],
        "mie": [("raw", "#fff0a8", "#f2d35a"), ("cooked", "#c98a48", "#8e5226"), ("burnt",) + CHAR],
    }
    for kind, states in looks.items():
        for i, (state, light, base) in enumerate(states, 1):
            sh = Sheet("%s_%d" % (kind, i), 7)
            for step in range(7):
                sh.put(1 + step, grains(sh, step, light, base, state, kind == "mie"))
            sh.write()


def pool(sh, frame, grow, light, base, op=0.9, shine=True):
    rx, ry = 20 + 78 * grow, 5 + 15 * grow
    b = ('<ellipse cx="%d" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="1.5" opacity="%.2f"/>'
         % (CX, CY + 2, rx, ry, sh.g(light, base), O, op))
    if shine:
        b += gloss(CX - rx * 0.3, CY - ry * 0.3, rx * 0.3, ry * 0.22, 0.6)
    return b


def stream(top, bottom, width, colour, op=1.0):
    return ('<path d="M%d %d L%d %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round" opacity="%.2f"/>'
            '<path d="M%d %d L%d %.1f" stroke="#ffffff" stroke-width="1.2" stroke-linecap="round" opacity="0.5"/>'
            % (CX + 10, top, CX + 10, bottom, colour, width, op, CX + 9, top, CX + 9, bottom))


def oil():
    sh = Sheet("oil", 22)
    for f in range(1, 9):  # pour: the stream reaches down, a small pool forms
        t = f / 8
        bottom = 10 + 74 * min(1, t * 1.6)
        body = pool(sh, f, t * 0.15, "#ffe88a", "#f2c230", 0.85) if t > 0.5 else ""
        if f < 8:
            body += stream(0, bottom, 5, "#f2c230")
        sh.put(f, body)
    for i in range(15):  # spread: frames 8..22
        grow = 0.15 + 0.85 * (i / 14)
        sh.put(8 + i, pool(sh, 8 + i, grow, "#ffe88a", "#f2c230", 0.85)
               + sparkle(CX + 40 * grow, CY - 6 * grow, 2.5 + grow))
    sh.write()


def water():
    sh = Sheet("water", 25)
    for f in range(1, 15):
        t = f / 14
        body = pool(sh, f, 0.1 + 0.75 * t, "#cfeeff", "#7cc4ec", 0.75)
        if f < 13:
            body += stream(0, 20 + 64 * min(1, t * 2), 6, "#9ad6f6", 0.9)
        sh.put(f, body)
    rnd = random.Random(77)
    for i in range(11):  # boil: more and bigger bubbles, steam
        f = 15 + i
        body = pool(sh, f, 0.85 + 0.02 * i, "#cfeeff", "#7cc4ec", 0.8)
        for j in range(3 + i * 2):
            x = CX + rnd.uniform(-70, 70)
            y = CY + rnd.uniform(-8, 10)
            r = rnd.uniform(1.5, 2.5 + i * 0.35)
            body += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="1" opacity="0.85"/>' % (
                x, y, r, "#5a9cc4")
        if i > 4:
            body += smoke(i, 80).replace("#6b6460", "#ffffff")
        sh.put(f, body)
    sh.write()


def soy():
    sh = Sheet("soy", 10)
    for f in range(1, 11):
        t = f / 10
        body = pool(sh, f, 0.1 + 0.6 * t, "#7a4a2a", "#3a1e10", 0.9) if f > 3 else ""
        if f < 9:
            body += stream(0, 14 + 70 * min(1, t * 2.5), 5, "#3a1e10")
        if f > 6:
            body += '<circle cx="%d" cy="%d" r="2.5" fill="#3a1e10"/><circle cx="%d" cy="%d" r="2" fill="#3a1e10"/>' % (
                CX - 20, CY - 12 + f, CX + 30, CY - 10 + f)
        sh.put(f, body)
    sh.write()


def main():
    for name in TOPPINGS:
        topping(name)
    ayam()
    spice()
    egg()
    base_sheets()
    oil()
    water()
    soy()


if __name__ == "__main__":
    main()
