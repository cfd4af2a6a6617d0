#!/usr/bin/env python3
"""Writes the kitchen's pictures into assets/ (sizes in logical units, art direction in
assets/README.md):

  fixtures      img/stove, pan, pan_2, shelf, drawer, drawer_med, drawer_top, cook_back
  baskets       img/cook/basket_{l1,l2,r1,r2} and the eight side dishes lying in them
  drawer items  img/eggs, rice, noodle, oil, water, soy_sauce, spice, chili, cracker, pickle, plate

Everything shares one light (from above), one outline (2 units, OUTLINE) and the palette of
svg_kit. Pictures that are stacked (basket back, contents, basket front; wok and wok rim) are
drawn on one geometry so that they line up when they share a bottom centre. Run after a change
and commit the SVGs it writes.
"""
import json
import math
import os
import random

from svg_kit import OUTLINE, PAL, vgrad, write as _write
from svg_kit import svg as _svg

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
O = OUTLINE
SW = 2


class Pic:
    """A picture being drawn: its body and the gradients it uses (shared by colour pair)."""

    def __init__(self, w, h, comment=""):
        self.w, self.h, self.comment = w, h, comment
        self.defs = {}
        self.body = []

    def g(self, light, base, dark=None, horizontal=False):
        key = (light, base, dark, horizontal)
        if key not in self.defs:
            gid = "g%d" % len(self.defs)
            stops = [(0, light), (0.55, base)] + ([(1, dark)] if dark else [])
            d = vgrad(gid, *stops)
            if horizontal:
                d = d.replace('x2="0" y2="1"', 'x2="1" y2="0"')
            self.defs[key] = (gid, d)
        return "url(#%s)" % self.defs[key][0]

    def raw_def(self, gid, text):
        self.defs[("raw", gid)] = (gid, text)
        return "url(#%s)" % gid

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def svg(self):
        return _svg(self.w, self.h, "\n".join(self.body), "".join(d for _, d in self.defs.values()), self.comment)


def attrs(fill, sw, extra):
    s = 'fill="%s"' % fill
    if sw:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (O, sw)
    return s + (" " + extra if extra else "")


def P(d, fill, sw=SW, extra=""):
    return '<path d="%s" %s/>' % (d, attrs(fill, sw, extra))


def R(x, y, w, h, rx, fill, sw=SW, extra=""):
    return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" %s/>' % (x, y, w, h, rx, attrs(fill, sw, extra))


def E(cx, cy, rx, ry, fill, sw=SW, extra=""):
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s/>' % (cx, cy, rx, ry, attrs(fill, sw, extra))


def C(cx, cy, r, fill, sw=SW, extra=""):
    return '<circle cx="%.1f" cy="%.1f" r="%.1f" %s/>' % (cx, cy, r, attrs(fill, sw, extra))


def line(d, colour, width, op=1.0, cap="round"):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="%s" stroke-linejoin="round" '
            'opacity="%.2f"/>' % (d, colour, width, cap, op))


def gloss(x, y, w, h, op=0.35):
    """The white gloss strip on top of raised things."""
    return R(x, y, w, h, min(w, h) / 2, "#ffffff", 0, 'opacity="%.2f"' % op)


def shine(cx, cy, rx, ry, op=0.5, rot=0):
    t = ' transform="rotate(%d %.1f %.1f)"' % (rot, cx, cy) if rot else ""
    return E(cx, cy, rx, ry, "#ffffff", 0, 'opacity="%.2f"%s' % (op, t))


def group(body, transform):
    return '<g transform="%s">%s</g>' % (transform, body)


def ell_pt(cx, cy, rx, ry, a):
    return cx + rx * math.cos(a), cy + ry * math.sin(a)


# ------------------------------------------------------------------ colours

WOK = (PAL["wok_l"], PAL["wok"])
WOOD = (PAL["wood_l"], PAL["wood"], PAL["wood_d"])
STEEL = ("#c9ccd6", "#9098a8", "#5f6676")
CREAM = ("#ffffff", PAL["cream"])
RED = (PAL["red_l"], PAL["red"], PAL["red_d"])
GREEN = (PAL["green_l"], PAL["green"], PAL["green_d"])
YELLOW = (PAL["yellow_l"], PAL["yellow"], PAL["yellow_d"])

# Raw looks of the side dishes, the same colours as their wok sheets (gen_ing_sheets.py).
RAW = {
    "ayam": ("#f9dfb0", "#e2a862"), "lamb": ("#e06a6a", "#b53a44"), "pete": ("#a6e07c", "#6cb64a"),
    "sawi": ("#7fcf5a", "#3f9a34"), "sosis": ("#f6b2b2", "#e07f86"), "baso": ("#e9c2b4", "#c99484"),
    "leek": ("#dff5b8", "#9fd46a"), "kol": ("#e8f7c8", "#a8d47a"),
}


# ------------------------------------------------------------------ stove and wok

def stove():
    p = Pic(192, 128, "The stove, 192 x 128: the wok stands on the burner ring; the fire plays over it.")
    # legs and body
    p.add(R(22, 108, 18, 18, 4, p.g(*WOK)), R(152, 108, 18, 18, 4, p.g(*WOK)))
    p.add(R(8, 44, 176, 70, 12, p.g("#6a6a76", "#3a3a44", "#26262e")))
    p.add(gloss(18, 48, 156, 6, 0.25))
    # front panel: a steel plate with two knobs and a gas window
    p.add(R(22, 62, 148, 40, 8, p.g(*STEEL)))
    p.add(gloss(28, 65, 136, 5, 0.5))
    for x, col in ((52, RED), (140, RED)):
        p.add(C(x, 82, 12, p.g(*col)), R(x - 2.5, 71, 5, 14, 2.5, "#ffffff", 1.5), C(x - 4, 77, 3, "#ffffff", 0, 'opacity="0.5"'))
    p.add(R(76, 72, 40, 20, 6, "#1e1e26"))
    for i, x in enumerate(range(82, 112, 8)):
        p.add(R(x, 77, 5, 10, 2, ["#ffb347", "#ff9f38", "#f08a24", "#d8402f"][i], 0))
    # top plate and the burner ring
    p.add(E(96, 42, 88, 16, p.g("#7a7a86", "#4a4a54")))
    p.add(E(96, 40, 56, 10, "#1e1e26"))
    p.add(E(96, 38, 40, 7, p.g("#a0a2ac", "#6a6c78"), 1.5))
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = ell_pt(96, 38, 34, 6, a)
        p.add(C(x, y, 1.6, "#ffb347", 0))
    # pan supports: four short prongs
    for x in (44, 70, 122, 148):
        p.add(R(x - 3, 26, 6, 14, 2, p.g("#55555f", "#2b2b33"), 1.5))
    return p


def wok_geometry():
    # The opening of the wok, in the wok picture's units (448 x 224, bottom centre = wok bottom):
    # a deep round bowl seen a little from above (the food's footprint seen at the same angle),
    # filling the picture's height. The stirring turns around (224, 134.4), 0.4 wok heights up,
    # and the food is drawn there (its heap's footprint centred at y 143, 83 x 18): the opening
    # is just big enough for it, so the wok hides little of the shelf behind, and the front lip
    # (cy + ry, inside img/pan_2.png's box from y 158) hides the food's near edge.
    return 224, 139, 120, 24


def wok_belly(cx, cy, rx, bottom):
    """The outer wall's silhouette below the rim, left end to right end through the bottom."""
    k = 0.6 * (bottom - cy)
    return ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f"
            % (cx - rx, cy, cx - rx, cy + k, cx - 0.52 * rx, bottom, cx, bottom,
               cx + 0.52 * rx, bottom, cx + rx, cy + k, cx + rx, cy))


def wok_front(p, cx, cy, rx, ry, dx=0, dy=0):
    """The outer wall in front of the food and the rim's front lip (shared by pan and pan_2)."""
    # outer wall: between the rim's front arc and the belly
    d = (wok_belly(cx - dx, cy - dy, rx, 224 - dy) +
         " A%.1f %.1f 0 0 1 %.1f %.1f Z" % (rx, ry, cx - dx - rx, cy - dy))
    p.add(P(d, p.g("#5a5a66", "#34343e", "#24242c")))
    p.add(line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - dx - rx + 26, cy - dy + 26, cx - dx - 40, cy - dy + 52,
                                                      cx - dx + 10, cy - dy + 53), "#ffffff", 3, 0.18))
    # the lip: a band just inside the front arc
    t = 7
    d = ("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z"
         % (cx - dx - rx, cy - dy, rx, ry, cx - dx + rx, cy - dy, cx - dx + rx - t, cy - dy,
            rx - t, ry - t * 0.6, cx - dx - rx + t, cy - dy))
    p.add(P(d, p.g("#9a9aa8", "#5e5e6a")))
    pts = [ell_pt(cx - dx, cy - dy, rx - t / 2, ry - t * 0.3, 0.35 + (math.pi - 0.7) * i / 24) for i in range(25)]
    p.add(line("M" + " L".join("%.1f %.1f" % pt for pt in pts), "#ffffff", 1.6, 0.35))


def pan():
    cx, cy, rx, ry = wok_geometry()
    p = Pic(448, 224, "The wok, 448 x 224, seen from the cook: a deep round bowl filling the picture's height; "
                      "the food is drawn in its middle, where the stirring turns (0.4 of the height up); "
                      "img/pan_2.png is its front wall and lip, drawn over the food with the same bottom centre.")
    # two ear handles: a steel strap with a wooden grip
    for sx in (-1, 1):
        hx, hy = cx + sx * (rx - 6), cy + 8      # riveted just under the lip
        d = "M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (hx, hy - 8, hx + sx * 30, hy - 16, hx + sx * 36, hy + 16,
                                                         hx, hy + 16)
        p.add(line(d, O, 12), line(d, "#4a4a54", 8), line(d, "#7e7e8a", 3, 0.6))
        p.add(R(hx + sx * 30 - 7, hy - 14, 14, 30, 6, p.g(*WOOD)), gloss(hx + sx * 30 - 4, hy - 11, 4, 20, 0.4))
    # the inside: dark steel, lit by the fire at the bottom
    p.add(E(cx, cy, rx, ry, p.g("#6a6a76", "#3a3a44")))
    inner = p.raw_def("wokin", '<radialGradient id="wokin" cx="0.5" cy="0.7" r="0.62">'
                               '<stop offset="0" stop-color="#86808e"/><stop offset="0.45" stop-color="#54525e"/>'
                               '<stop offset="0.85" stop-color="#393842"/><stop offset="1" stop-color="#26262c"/></radialGradient>')
    p.add(E(cx, cy + 2, rx - 7, ry - 5, inner))
    for k in (0.8, 0.6):
        p.add(E(cx, cy + 2 + (1 - k) * 14, (rx - 7) * k, (ry - 5) * k, "none", 0,
                'stroke="#9a96a6" stroke-width="1.5" opacity="0.3"'))
    p.add(E(cx, cy + 4, 76, 12, "#8a5a3a", 0, 'opacity="0.35"'))
    # the back rim's top edge and the steel's sheen
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (cx - rx + 5, cy - 3, rx - 5, ry - 3, cx + rx - 5, cy - 3),
               "#a0a0ac", 2.5, 0.8))
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (cx - 78, cy - 9, rx - 24, ry - 8, cx - 16, cy - 14),
               "#ffffff", 4, 0.25))
    wok_front(p, cx, cy, rx, ry)
    return p


def pan_2():
    cx, cy, rx, ry = wok_geometry()
    # pan_2 is 342 x 66 with the wok's bottom centre: its box is the wok's (53..395, 158..224).
    ox, oy = cx - 171, 224 - 66
    p = Pic(342, 66, "The wok's front wall and lip, 342 x 66, drawn over the food with the wok's bottom centre.")
    wok_front(p, cx, cy, rx, ry, ox, oy)
    return p


# ------------------------------------------------------------------ drawer

def drawer():
    p = Pic(480, 132, "The ingredient drawer, 480 x 132: a wooden tray on two tiers (back tier y 6..62, front tier "
                      "y 62..116, its front wall below). img/drawer_med.png is the rail between the tiers, "
                      "img/drawer_top.png the front wall's top edge.")
    wood = p.g(*WOOD)
    floor = p.g("#f3c690", "#dca062")
    p.add(R(2, 2, 476, 128, 12, p.g("#8a5328", "#6e4020")))            # the carcass
    p.add(R(10, 8, 460, 54, 8, floor, 1.5), R(10, 64, 460, 52, 8, floor, 1.5))
    # floor planks
    for y0, y1 in ((8, 62), (64, 116)):
        for x in range(70, 470, 60):
            p.add(line("M%d %d V%d" % (x, y0 + 3, y1 - 3), PAL["wood"], 1.5, 0.5))
        p.add(gloss(16, y0 + 3, 448, 4, 0.3))
    p.add(R(2, 112, 476, 18, 6, wood))                                   # front wall
    p.add(gloss(10, 115, 460, 3, 0.35))
    p.add(R(216, 118, 48, 8, 4, p.g(*YELLOW), 1.5))                      # the pull
    return p


def shelf():
    p = Pic(640, 36, "The back shelf behind the wok, 640 x 36 (wider than the drawer, for wide screens): a plank "
                     "whose top (y 6) the shelf items stand on, on four brackets; the wok hides its middle.")
    for x in (40, 170, 470, 600):
        p.add(P("M%d 14 h14 v8 q-2 10 -10 14 h-4 z" % (x - 7), p.g(*WOOD)))
    p.add(R(2, 2, 636, 8, 3, p.g("#f3c690", "#dca062")))
    p.add(R(2, 8, 636, 10, 3, p.g(*WOOD)), gloss(10, 10, 620, 3, 0.35))
    p.add(R(4, 18, 632, 3, 1.5, "#000000", 0, 'opacity="0.18"'))
    return p


def drawer_med():
    p = Pic(480, 16, "The drawer's middle rail, 480 x 16, between the back and the front tier.")
    p.add(R(2, 2, 476, 12, 5, p.g(*WOOD)), gloss(10, 4, 460, 3, 0.35))
    for x in (24, 456):
        p.add(C(x, 8, 2.5, p.g(*YELLOW), 1))
    return p


def drawer_top():
    p = Pic(480, 20, "The drawer's front edge, 480 x 20, drawn in front of the baskets and the eggs.")
    p.add(R(2, 2, 476, 16, 6, p.g(*WOOD)), gloss(10, 5, 460, 4, 0.4))
    for x in range(60, 480, 120):
        p.add(line("M%d 6 q12 -2 24 1" % x, PAL["wood_d"], 1.2, 0.5))
    return p


# ------------------------------------------------------------------ baskets (160 x 72)

BX, BY, BRX, BRY = 80, 30, 74, 15     # the basket's rim ellipse
BBOT = 69                             # the basket's bottom


def basket_colours(side):
    # left baskets are rattan, right ones bamboo: they read apart at a glance
    return (("#e8ad6e", "#b86f34", "#7e4a22") if side == "l" else ("#f4d68a", "#d2a650", "#8f6a2a"))


def basket_back(side):
    light, base, dark = basket_colours(side)
    p = Pic(160, 72, "Basket back (%s), 160 x 72: rim and inside; the two side dishes lie in it, "
                     "basket_%s2 is its front." % ("rattan" if side == "l" else "bamboo", side))
    p.add(E(BX, BY, BRX, BRY, p.g(light, base)))
    p.add(E(BX, BY + 2, BRX - 7, BRY - 5, p.g(dark, base), 1.5))
    # inner weave, and a divider between the two halves
    for i in range(-3, 4):
        x = BX + i * 18
        p.add(line("M%.1f %.1f q2 6 0 12" % (x, BY - 6), dark, 1.2, 0.5))
    p.add(R(BX - 2.5, BY - 10, 5, 20, 2.5, p.g(light, base), 1.2))
    return p


def basket_front(side):
    light, base, dark = basket_colours(side)
    p = Pic(160, 72, "Basket front (%s), 160 x 72, over its contents." % side)
    # the front wall: from the rim's front arc down to the bottom
    x0, x1 = BX - BRX, BX + BRX
    d = ("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z"
         % (x0, BY, BRX, BRY, x1, BY, x1 - 10, BBOT - 8, BX, BBOT + 3, BX, BBOT - 1, x0 + 10, BBOT - 8))
    d = ("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z"
         % (x0, BY, BRX, BRY, x1, BY, x1 - 12, BBOT - 6, BX, BBOT + 2, x0 + 12, BBOT - 6))
    p.add(P(d, p.g(light, base, dark)))
    # weave: rows of short strokes following the curve
    for row in range(3):
        yy = BY + BRY + 5 + row * 7
        for i in range(-6, 7):
            x = BX + i * 10.5 + (row % 2) * 5
            k = 1 - ((x - BX) / BRX) ** 2
            if k <= 0.08:
                continue
            y = yy - (1 - k) * 10 - row * (1 - k) * 2
            p.add(line("M%.1f %.1f q4 -2 7 0" % (x - 3.5, y), dark, 1.5, 0.55))
    # the rim's front band, thick and glossy
    p.add(P("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z"
            % (x0, BY, BRX, BRY, x1, BY, BRX, BRY - 5, x0, BY), p.g(light, base)))
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f" % (x0 + 14, BY + 7, BRX - 6, BRY - 4, x1 - 14, BY + 7),
               "#ffffff", 2, 0.4))
    return p


def heap_points(seed, n, half, spread=1.0):
    """n points on one half of the basket (half -1 left, +1 right), back to front."""
    rnd = random.Random(seed)
    pts = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(n):
        r = math.sqrt((i + 0.5) / n) * spread
        a = i * golden + rnd.uniform(-0.3, 0.3)
        x = BX + half * 37 + 30 * r * math.cos(a)
        y = BY + 1 + 9 * r * math.sin(a) - (1 - r * r) * 8
        pts.append((x, y, rnd.uniform(0.85, 1.15), rnd.uniform(-40, 40), rnd.random()))
    pts.sort(key=lambda q: q[1])
    return pts


def drumstick(p, x, y, s, rot, col):
    light, base = col
    b = P("M%.1f %.1f c-2 -9 8 -14 15 -9 c6 4 5 13 -2 15 l-7 2 z" % (x - 6, y + 3), p.g(light, base))
    b += line("M%.1f %.1f l-9 5" % (x - 5, y + 5), "#fff3dc", 5) + line("M%.1f %.1f l-9 5" % (x - 5, y + 5), O, 1.2, 0.6)
    b += C(x - 15, y + 10, 3.2, "#fff3dc", 1.5) + C(x - 13, y + 12.5, 2.8, "#fff3dc", 1.5)
    b += shine(x + 2, y - 3, 4, 2, 0.5, -20)
    return group(b, "rotate(%.0f %.1f %.1f) scale(1)" % (rot * 0.5, x, y))


def contents(name, half):
    p = Pic(160, 72, "%s in its basket half, 160 x 72, between basket back and front." % name)
    light, base = RAW[name]
    g = p.g(light, base)
    seed = sum(map(ord, name))
    if name == "ayam":
        for (x, y, s, rot, k) in heap_points(seed, 6, half, 0.9):
            p.add(drumstick(p, x + 4, y - 2, s, rot, RAW["ayam"]))
    elif name == "lamb":
        for (x, y, s, rot, k) in heap_points(seed, 9, half):
            a = 7 * s
            p.add(group(R(x - a, y - a * 0.8, 2 * a, 1.6 * a, 3, g, 1.5)
                        + line("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - a * 0.6, y, a * 0.6, -a * 0.5, a * 1.2), "#f6e3dc", 1.6)
                        + shine(x - a * 0.3, y - a * 0.45, a * 0.3, a * 0.15, 0.5),
                        "rotate(%.0f %.1f %.1f)" % (rot * 0.5, x, y)))
    elif name == "baso":
        for (x, y, s, rot, k) in heap_points(seed, 9, half):
            r = 7.5 * s
            p.add(C(x, y - 2, r, g, 1.5), shine(x - r * 0.35, y - 2 - r * 0.45, r * 0.35, r * 0.22, 0.55))
    elif name == "sosis":
        for (x, y, s, rot, k) in heap_points(seed, 6, half, 0.9):
            # whole little sausages, tied at the ends
            p.add(group(R(x - 13, y - 5, 26, 10, 5, g, 1.5) + line("M%.1f %.1f h16" % (x - 8, y - 2), "#ffffff", 1.6, 0.5)
                        + line("M%.1f %.1f l-3 -2 M%.1f %.1f l3 -2" % (x - 13, y, x + 13, y), O, 1.4),
                        "rotate(%.0f %.1f %.1f)" % (rot * 0.7, x, y)))
    elif name == "pete":
        for (x, y, s, rot, k) in heap_points(seed, 6, half, 0.85):
            # long flat pods with the beans' bumps
            d = "M%.1f %.1f q14 -10 30 -2 q-14 8 -30 2 z" % (x - 15, y)
            b = P(d, g, 1.5)
            for j in range(4):
                b += E(x - 9 + j * 6.5, y - 2.2 + (j - 1.5) ** 2 * -0.2, 2.6, 1.8, "#c8ec9c", 0, 'opacity="0.9"')
            p.add(group(b, "rotate(%.0f %.1f %.1f)" % (rot * 0.6, x, y)))
    elif name == "sawi":
        for (x, y, s, rot, k) in heap_points(seed, 5, half, 0.8):
            # a leaf with its pale stalk
            b = P("M%.1f %.1f q-3 -14 10 -18 q12 2 8 14 q-6 8 -18 4 z" % (x - 6, y + 2), g, 1.5)
            b += line("M%.1f %.1f q6 -4 12 -14" % (x - 6, y + 3), "#e8f7c8", 3) + line("M%.1f %.1f q6 -4 12 -14" % (x - 6, y + 3), O, 0.8, 0.5)
            p.add(group(b, "rotate(%.0f %.1f %.1f)" % (rot, x, y)))
    elif name == "leek":
        for (x, y, s, rot, k) in heap_points(seed, 4, half, 0.7):
            # a stalk: white end fading to green, with its ring cut face
            b = R(x - 17, y - 4, 34, 8, 4, p.g("#c8ec9c", "#7cc04e", horizontal=True), 1.5)
            b += R(x + 5, y - 3.2, 11, 6.4, 3.2, "#f6fbe6", 0) + E(x + 15, y, 3, 4, "#eef8d0", 1.2)
            p.add(group(b, "rotate(%.0f %.1f %.1f)" % (rot * 0.4, x, y)))
        for (x, y, s, rot, k) in heap_points(seed + 1, 6, half, 0.9)[-4:]:
            p.add(E(x, y + 2, 4.5, 3.2, "none", 0) + E(x, y + 2, 4.5, 3.2, "none", 0,
                  'stroke="%s" stroke-width="4"' % O) + E(x, y + 2, 4.5, 3.2, "none", 0, 'stroke="%s" stroke-width="2"' % base))
    elif name == "kol":
        # half a cabbage head with its cut face, and a few loose leaves
        x, y = BX + half * 36, BY
        p.add(P("M%.1f %.1f q0 -22 24 -22 q24 0 24 22 q-24 8 -48 0 z" % (x - 24, y + 4), g))
        p.add(E(x, y + 4, 24, 6, "#f6fbe6", 1.5))
        for r in (18, 12, 6):
            p.add(E(x, y + 4, r, r * 0.25, "none", 0, 'stroke="#a8d47a" stroke-width="1.2"'))
        p.add(line("M%.1f %.1f q-4 -12 4 -18 M%.1f %.1f q4 -12 -2 -18" % (x - 10, y + 1, x + 8, y + 1), "#7cb04a", 1.2))
        p.add(shine(x - 10, y - 12, 6, 3, 0.5, -20))
    return p


# ------------------------------------------------------------------ drawer items

def eggs():
    p = Pic(96, 64, "Eggs, 96 x 64: five eggs in a paper tray.")
    egg = p.g("#fffaf0", "#f6e2c4")
    for (x, y) in ((22, 28), (48, 24), (74, 28), (35, 38), (61, 38)):
        p.add(E(x, y, 13, 16, egg), shine(x - 4, y - 7, 4, 6, 0.7, -20))
    p.add(P("M4 40 Q8 36 14 42 Q22 48 30 42 Q40 36 48 42 Q56 48 66 42 Q76 36 82 42 Q88 36 92 40 L86 60 H10 Z",
            p.g("#d8c0a0", "#b89a74", "#9a7c58")))
    for x in (20, 48, 76):
        p.add(line("M%d 48 v9" % x, "#8a6a4a", 1.5, 0.6))
    return p


def rice():
    p = Pic(128, 90, "Rice, 128 x 90: a bowl of cooked white rice with its paddle (the bowl right of the centre).")
    cx = 76
    # paddle behind the bowl, leaning left
    p.add(group(R(-5, -40, 10, 40, 5, p.g(*WOOD)) + E(0, 6, 11, 15, p.g("#f3c690", "#dca062")), "translate(30 44) rotate(-28)"))
    # the heap of rice
    p.add(P("M%d 50 C%d 18 %d 12 %d 14 C%d 12 %d 18 %d 50 Z" % (cx - 46, cx - 40, cx - 12, cx, cx + 12, cx + 40, cx + 46),
            p.g("#ffffff", "#f1ebde")))
    rnd = random.Random(5)
    for i in range(34):
        x = cx + rnd.uniform(-38, 38)
        y = rnd.uniform(22, 48)
        if abs(x - cx) > 30 + (y - 22) * 0.6:
            continue
        p.add('<ellipse cx="%.1f" cy="%.1f" rx="3" ry="1.6" transform="rotate(%d %.1f %.1f)" fill="#ffffff" stroke="%s" '
              'stroke-width="0.8" opacity="0.9"/>' % (x, y, rnd.randint(0, 180), x, y, "#cfc4b0"))
    p.add(shine(cx - 14, 26, 12, 4, 0.6, -15))
    # the bowl: red rim, cream body with a blue band
    p.add(P("M%d 48 H%d Q%d 86 %d 86 Q%d 86 %d 48 Z" % (cx - 50, cx + 50, cx + 46, cx, cx - 46, cx - 50), p.g(*CREAM)))
    p.add(P("M%d 60 H%d Q%d 68 %d 70 H%d Q%d 68 %d 60 Z" % (cx - 47, cx + 47, cx + 46, cx + 44, cx - 44, cx - 46, cx - 47),
            p.g(PAL["night_l"], PAL["night"]), 1.5))
    p.add(R(cx - 52, 44, 104, 8, 4, p.g(*RED)))
    p.add(R(cx - 20, 84, 40, 5, 2.5, PAL["wood_d"], 1.5))
    return p


def noodle():
    p = Pic(128, 72, "Noodles, 128 x 72: two nests of yellow egg noodles on a bamboo tray.")
    p.add(E(64, 56, 60, 13, p.g("#f4d68a", "#d2a650", "#8f6a2a")))
    p.add(E(64, 54, 52, 9, "none", 0, 'stroke="%s" stroke-width="1.2" opacity="0.5"' % "#8f6a2a"))
    for (x, y) in ((42, 40), (84, 40), (63, 30)):
        p.add(E(x, y, 24, 14, p.g("#fff0a8", "#f2d35a")))
        for i in range(5):
            d = "M%.1f %.1f q6 -5 12 0 t12 0 t12 0" % (x - 20, y - 7 + i * 3.4)
            p.add(line(d, "#d6a93a", 1.4, 0.8))
        p.add(shine(x - 8, y - 7, 7, 3, 0.6, -10))
    return p


def bottle(name, body_col, cap_col, label_txt_col, shape):
    p = Pic(42, 152, "%s bottle, 42 x 152." % name)
    cap = p.g(*cap_col)
    if shape == "glass":       # soy sauce: dark glass with a long neck
        p.add(P("M6 148 V66 Q6 52 15 44 V20 H27 V44 Q36 52 36 66 V148 Q36 150 34 150 H8 Q6 150 6 148 Z", p.g(*body_col)))
        p.add(R(13, 6, 16, 16, 3, cap), gloss(15, 8, 5, 10, 0.45))
        p.add(R(9, 82, 24, 40, 4, p.g(*CREAM), 1.5), R(12, 94, 18, 6, 3, PAL["red"], 0), R(12, 104, 18, 4, 2, label_txt_col, 0))
        p.add(gloss(10, 58, 6, 84, 0.35))
    elif shape == "plastic":   # cooking oil: a clear golden bottle with a waist
        p.add(P("M5 148 V60 Q5 46 14 38 V24 H28 V38 Q37 46 37 60 V82 Q33 90 37 98 V148 Q37 150 35 150 H7 Q5 150 5 148 Z",
                p.g(*body_col)))
        p.add(R(12, 8, 18, 18, 4, cap), gloss(14, 10, 5, 12, 0.45))
        p.add(R(8, 104, 26, 30, 4, p.g(*GREEN), 1.5), P("M14 124 q7 -16 14 0 q-7 4 -14 0 z", "#fff3b0", 1))
        p.add(gloss(9, 50, 6, 90, 0.4), line("M10 92 h22", "#ffffff", 1.2, 0.4))
        p.add(R(8, 66, 26, 14, 4, "#ffffff", 0, 'opacity="0.18"'))
    else:                      # water: a blue-tinted jug, ridged
        p.add(P("M4 148 V56 Q4 44 13 38 V24 H29 V38 Q38 44 38 56 V148 Q38 150 36 150 H6 Q4 150 4 148 Z",
                p.g(*body_col)))
        for y in (70, 90, 110, 130):
            p.add(line("M6 %d h30" % y, "#4a90c0", 1.5, 0.45))
        p.add(R(11, 8, 20, 18, 4, cap), gloss(13, 10, 6, 12, 0.45))
        p.add(R(9, 92, 24, 22, 4, "#ffffff", 1.5), P("M21 96 q-6 8 0 13 q6 -5 0 -13 z", "#5aa8e0", 1))
        p.add(gloss(8, 48, 6, 96, 0.5))
    return p


def spice():
    p = Pic(72, 96, "Spice paste, 72 x 96: a stone mortar of bumbu with its pestle, garlic and shallots.")
    # pestle standing in the mortar
    p.add(group(R(-6, -40, 12, 44, 6, p.g("#b8b2aa", "#8a837a", "#5f5850")), "translate(46 60) rotate(20)"))
    p.add(E(36, 58, 32, 9, p.g("#f5b27a", "#e07a3a")))
    for (x, y, c) in ((22, 54, "#fff3dc"), (30, 51, "#c8507a"), (44, 52, "#fff3dc"), (52, 56, "#c8507a")):
        p.add(C(x, y, 4.5, c, 1.5))
    p.add(P("M4 58 Q4 92 36 92 Q68 92 68 58 A32 10 0 0 1 4 58 Z", p.g("#b8b2aa", "#8a837a", "#5f5850")))
    p.add(line("M10 68 Q16 84 30 88", "#ffffff", 2.5, 0.3))
    for (x, y) in ((20, 74), (48, 80), (56, 70)):
        p.add(C(x, y, 1.5, "#5f5850", 0))
    return p


def chili_pod(p, x, y, rot, s=1.0, col=RED):
    b = P("M0 0 C4 -4 14 -2 26 10 C14 6 6 6 0 5 C-3 4 -3 1 0 0 Z", p.g(col[0], col[1]), 1.5)
    b += line("M3 1.5 C8 1 14 3 19 6", "#ffffff", 1.6, 0.5)
    b += line("M-1 2.5 C-5 2 -7 -1 -8 -4", PAL["green_d"], 2.6)
    return group(b, "translate(%.1f %.1f) rotate(%.0f) scale(%.2f)" % (x, y, rot, s))


def chili():
    p = Pic(72, 96, "Chilies, 72 x 96: a small clay bowl heaped with red and green bird's-eye chilies.")
    for (x, y, r, c) in ((18, 40, -60, RED), (40, 34, -100, GREEN), (30, 30, -80, RED), (52, 40, -120, RED),
                         (24, 50, -20, RED), (44, 50, -150, RED), (34, 46, -90, GREEN), (56, 54, -170, RED)):
        p.add(chili_pod(p, x, y, r, 1.1, c))
    p.add(P("M6 60 Q8 92 36 92 Q64 92 66 60 Z", p.g("#e89a6a", "#c0663a", "#8a4424")))
    p.add(R(3, 55, 66, 9, 4.5, p.g("#f0b080", "#d07a48")), line("M12 70 Q18 84 30 88", "#ffffff", 2.5, 0.3))
    return p


def cracker_disc(p, x, y, r, rot, col=("#fffaf0", "#f4dcae")):
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        rr = r * (1 + 0.08 * math.sin(i * 3.0))
        pts.append("%.1f,%.1f" % (x + rr * math.cos(a), y + rr * 0.6 * math.sin(a)))
    b = '<polygon points="%s" %s/>' % (" ".join(pts), attrs(p.g(*col), 1.5, ""))
    for j in range(3):
        b += C(x + (j - 1) * r * 0.45, y + ((j * 7) % 3 - 1) * r * 0.15, 1.3, "#e8a898", 0)
    return group(b, "rotate(%.0f %.1f %.1f)" % (rot, x, y))


def cracker():
    p = Pic(112, 112, "Crackers, 112 x 112: a square glass tin of prawn crackers with a red lid.")
    glass = p.g("#e8f4fb", "#cfe4ef")
    p.add(R(12, 30, 88, 78, 10, glass, 2, 'opacity="0.95"'))
    rnd = random.Random(9)
    p.raw_def("jar", '<clipPath id="jar"><rect x="14" y="32" width="84" height="74" rx="9"/></clipPath>')
    inside = "".join(cracker_disc(p, 26 + (i % 3) * 30 + rnd.uniform(-4, 4), 50 + (i // 3) * 15 + rnd.uniform(-3, 3), 15,
                                  rnd.uniform(-30, 30)) for i in range(10))
    p.add('<g clip-path="url(#jar)">%s</g>' % inside)
    # crackers piled above the open lid
    for (x, y, r) in ((40, 26, 16), (70, 24, 16), (56, 16, 15)):
        p.add(cracker_disc(p, x, y, r, rnd.uniform(-20, 20)))
    p.add(R(12, 30, 88, 78, 10, "#ffffff", 0, 'opacity="0.2"'))
    p.add(gloss(18, 40, 7, 60, 0.6), gloss(88, 44, 4, 40, 0.4))
    p.add(R(8, 28, 96, 12, 5, p.g(*RED)), gloss(14, 30, 84, 3, 0.4))
    p.add(R(30, 68, 52, 20, 5, p.g(*YELLOW), 1.5))
    p.add('<text x="56" y="82" font-family="Comfortaa" font-weight="700" font-size="11" text-anchor="middle" '
          'fill="%s">KRUPUK</text>' % PAL["red_d"])
    return p


def pickle():
    p = Pic(64, 80, "Pickles, 64 x 80: a jar of acar (cucumber, carrot, shallot, chili).")
    p.add(R(8, 20, 48, 58, 10, p.g("#f6f3c8", "#e6e2a0"), 2, 'opacity="0.95"'))
    rnd = random.Random(4)
    p.raw_def("jar", '<clipPath id="jar"><rect x="10" y="22" width="44" height="54" rx="9"/></clipPath>')
    p.add('<g clip-path="url(#jar)">')
    for i in range(22):
        x, y = 12 + rnd.uniform(0, 40), 28 + rnd.uniform(0, 46)
        kind = i % 4
        if kind == 0:
            p.add(R(x - 4, y - 4, 8, 8, 2, p.g("#d8f0a0", "#8cc050"), 1.2))
        elif kind == 1:
            p.add(R(x - 2, y - 5, 4, 10, 2, p.g("#ffb060", PAL["orange"]), 1.2, 'transform="rotate(%d %.1f %.1f)"' % (rnd.randint(-50, 50), x, y)))
        elif kind == 2:
            p.add(C(x, y, 4, p.g("#f0b0d0", "#c8507a"), 1.2))
        else:
            p.add(R(x - 4, y - 3, 8, 6, 2, "#f6fbe6", 1.2))
    p.add('</g>')
    p.add(R(8, 20, 48, 58, 10, "#fffbe0", 0, 'opacity="0.25"'))
    p.add(gloss(13, 28, 5, 42, 0.6))
    p.add(R(6, 10, 52, 14, 5, p.g(*GREEN)), gloss(12, 12, 40, 3, 0.4))
    return p


def plate():
    p = Pic(144, 72, "The kitchen's plate, 144 x 72 (the plated dish is drawn over it with the same bottom centre).")
    p.add(E(72, 44, 70, 26, p.g("#ffffff", "#eae4d8", "#d0c8b8")))
    p.add(E(72, 42, 56, 19, p.g("#f4efe6", "#ffffff"), 1.5))
    # a blue band and a few petals on the rim
    p.add(E(72, 43, 64, 23, "none", 0, 'stroke="%s" stroke-width="2.5" opacity="0.8"' % PAL["night_l"]))
    for i in range(10):
        x, y = ell_pt(72, 43, 64, 23, 2 * math.pi * i / 10)
        p.add(C(x, y, 2, PAL["red"], 0))
    p.add(P("M20 60 Q72 78 124 60 Q72 72 20 60 Z", "#c8c0b0", 0))
    p.add(shine(44, 30, 14, 3, 0.6, -8))
    return p


def cook_back():
    p = Pic(96, 96, "Back button, 96 x 96: the cook seen from behind at the cart, on a wooden badge, with a back arrow.")
    p.add(C(48, 50, 42, p.g(*WOOD)), C(48, 50, 35, p.g("#ffe6b0", "#f6cf8a"), 1.5))
    p.raw_def("badge", '<clipPath id="badge"><circle cx="48" cy="50" r="34"/></clipPath>')
    b = []
    # shoulders in a red apron-shirt, neck and the back of the head with a chef's hat
    b.append(P("M14 92 Q16 66 48 62 Q80 66 82 92 Z", p.g(*RED)))
    b.append(line("M34 66 Q48 84 62 66", "#fff3dc", 4))
    b.append(R(41, 52, 14, 14, 5, p.g("#f4c48c", "#d89a5a"), 1.5))
    b.append(E(31, 46, 4, 6, p.g("#f4c48c", "#d89a5a"), 1.5) + E(65, 46, 4, 6, p.g("#f4c48c", "#d89a5a"), 1.5))
    b.append(P("M32 40 Q32 60 48 60 Q64 60 64 40 Z", p.g("#6a4632", "#3e2616")))
    b.append(line("M40 44 q2 8 1 13 M48 44 v14 M56 44 q-2 8 -1 13", "#24140c", 1.5, 0.6))
    b.append(P("M30 36 Q28 18 40 16 Q48 6 58 16 Q70 18 66 36 Z", p.g("#ffffff", "#eee8dc")))
    b.append(R(30, 32, 36, 9, 3, p.g("#ffffff", "#e6e0d4")))
    b.append(gloss(38, 18, 12, 4, 0.7))
    p.add('<g clip-path="url(#badge)">%s</g>' % "".join(b))
    p.add(gloss(26, 12, 44, 4, 0.35))
    # a back arrow tab at the lower left
    p.add(C(20, 76, 15, p.g(*GREEN)))
    p.add(P("M12 76 L21 68 V72.5 H28 V79.5 H21 V84 Z", "#ffffff", 1.5))
    return p


# ------------------------------------------------------------------ street backgrounds (1280 x 640)
#
# One dusk street per stage. In the restaurant the whole picture shows (customers stand on the
# pavement, feet near y 576); in the kitchen it is 1.2 screen heights high, so the cook sees about
# y 100..380 through the cart's glass: the skyline and the lights carry the mood there.

BG_W, BG_H = 1280, 640
GROUND = 470


def stars(rnd, n, y1, col="#fff7d6"):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(4, BG_W - 4), rnd.uniform(4, y1)
        out.append(C(x, y, rnd.choice([1.0, 1.3, 1.7, 2.2]), col, 0, 'opacity="%.2f"' % rnd.uniform(0.4, 0.95)))
    return "".join(out)


def windows(rnd, x, w, top, bottom, lit="#ffd97a", p_lit=0.45, ww=10, wh=12, gap=(20, 24), outline=True):
    out = []
    for wy in range(int(top) + 14, int(bottom) - wh - 4, gap[1]):
        for wx in range(int(x) + 10, int(x + w) - ww - 6, gap[0]):
            if rnd.random() < p_lit:
                out.append(R(wx, wy, ww, wh, 2, lit, 1.5 if outline else 0))
            elif outline:
                out.append(R(wx, wy, ww, wh, 2, "#000000", 0, 'opacity="0.18"'))
    return "".join(out)


def street_lamp(x, base, h=170, glow="glow"):
    out = [C(x + 30, base - h + 8, 46, "url(#%s)" % glow, 0),
           R(x - 4, base - h, 8, h, 3, "#3a3450"),
           P("M%.1f %.1f q0 -16 18 -16 h12" % (x, base - h + 6, ), "none", 0, 'stroke="#3a3450" stroke-width="6"'),
           P("M%.1f %.1f h22 l-4 10 h-14 z" % (x + 19, base - h - 6), "#3a3450", 1.5),
           E(x + 30, base - h + 6, 7, 4, "#fff3b0", 1.5),
           R(x - 9, base - 10, 18, 10, 3, "#3a3450")]
    return "".join(out)


def palm(x, base, h, col="#2a3a3a"):
    out = [P("M%.1f %.1f q%.1f %.1f %.1f %.1f l6 0 q%.1f %.1f %.1f %.1f z"
             % (x - 5, base, 10, -h * 0.5, 18, -h, -4, h * 0.5, -12, h), col, 0)]
    tx, ty = x + 16, base - h
    for a in (-160, -125, -90, -55, -20, 10, -190):
        r = math.radians(a)
        ex, ey = tx + 62 * math.cos(r), ty + 40 * math.sin(r) + 26
        mx, my = tx + 34 * math.cos(r), ty + 34 * math.sin(r) - 8
        out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (tx, ty, mx, my - 6, ex, ey, mx, my + 6, tx, ty),
                     col, 0))
    return "".join(out)


def string_lights(p, x0, x1, y, sag, cols, n=14, r=5):
    pts = [(x0 + (x1 - x0) * i / n, y + sag * 4 * (i / n) * (1 - i / n)) for i in range(n + 1)]
    out = [line("M" + " L".join("%.1f %.1f" % q for q in pts), "#2a1d30", 2)]
    for i, (x, yy) in enumerate(pts[1:-1]):
        c = cols[i % len(cols)]
        out.append(C(x, yy + 6, r * 2.6, "url(#glow)", 0) + C(x, yy + 6, r, c, 1.5))
    return "".join(out)


def pavement(p, kerb_col, top_col, road_col):
    b = [R(-4, GROUND, BG_W + 8, BG_H - GROUND + 4, 0, p.g(*top_col), 0)]
    for x in range(-20, BG_W, 64):
        b.append(line("M%d %d l-14 %d" % (x, GROUND + 4, BG_H - GROUND), "#000000", 1.5, 0.12))
    b.append(line("M-4 %d H%d" % (GROUND + 40, BG_W + 4), "#000000", 1.5, 0.12))
    b.append(R(-4, GROUND - 6, BG_W + 8, 10, 0, kerb_col, 2))
    b.append(R(-4, 596, BG_W + 8, 50, 0, road_col, 2))
    for x in range(20, BG_W, 170):
        b.append(R(x, 618, 80, 6, 3, "#ffffff", 0, 'opacity="0.35"'))
    return "".join(b)


def bg_common_defs(p):
    p.raw_def("glow", '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffd36a" '
                      'stop-opacity="0.7"/><stop offset="1" stop-color="#ffd36a" stop-opacity="0"/></radialGradient>')


def stage_1():
    """A kampung lane at sunset: tiled roofs, palms, a domed hall far off, the sun going down."""
    p = Pic(BG_W, BG_H, "Stage 1 street, 1280 x 640: a kampung lane at sunset.")
    bg_common_defs(p)
    rnd = random.Random(11)
    p.add(R(0, 0, BG_W, BG_H, 0, p.raw_def("sky1", vgrad("sky1", (0, "#3a3f8f"), (0.28, "#7a5aa8"), (0.5, "#e07a8a"),
                                                            (0.66, "#ffb070"), (0.75, "#ffd98a"))), 0))
    p.add(stars(rnd, 30, 130))
    p.add(C(880, 262, 150, p.raw_def("sun_glow", '<radialGradient id="sun_glow"><stop offset="0" stop-color="#fff0b0" '
                                                 'stop-opacity="0.8"/><stop offset="1" stop-color="#ffb070" stop-opacity="0"/>'
                                                 '</radialGradient>'), 0))
    p.add(C(880, 262, 62, p.g("#fff6c8", "#ffd070"), 2))
    # clouds
    for (x, y, s) in ((210, 150, 1.2), (560, 110, 0.9), (1090, 170, 1.1), (760, 230, 0.7)):
        p.add(group(P("M0 0 q4 -22 28 -18 q12 -20 36 -8 q24 -6 28 14 q14 4 8 12 h-96 q-12 -4 -4 0 z",
                      "#ffc8b0", 2, 'opacity="0.9"') + line("M10 -6 q10 -8 22 -6", "#ffffff", 2.5, 0.5),
                    "translate(%d %d) scale(%.2f)" % (x, y, s)))
    # far hills and a domed hall
    p.add(P("M-10 400 Q160 330 340 372 T700 360 T1060 350 T1300 370 V480 H-10 Z", "#b86a8a", 0, 'opacity="0.75"'))
    p.add(group(R(-60, -70, 120, 70, 4, "#9a5a80", 0) + P("M-44 -70 Q-44 -130 0 -134 Q44 -130 44 -70 Z", "#9a5a80", 0)
                + R(-3, -160, 6, 30, 2, "#9a5a80", 0) + C(0, -162, 6, "#9a5a80", 0)
                + R(-90, -110, 14, 110, 3, "#9a5a80", 0) + P("M-90 -110 l7 -20 l7 20 z", "#9a5a80", 0),
                "translate(560 300)"))
    # houses: walls, tiled roofs, lit windows and doors
    houses = [(-30, 170, 330, "#f2d8b0", "#c0503a"), (150, 150, 350, "#e8c0a0", "#a8402e"), (310, 190, 320, "#f6e6c8", "#c0603a"),
              (520, 160, 345, "#e0b890", "#b04a34"), (690, 200, 325, "#f0d0a8", "#c05a3a"), (900, 170, 340, "#e8c8a8", "#a8402e"),
              (1080, 220, 330, "#f2dcb8", "#c0503a")]
    for (x, w, top, wall, roof) in houses:
        shade = "#000000"
        p.add(R(x, top, w, GROUND - top, 0, p.g(wall, wall), 2))
        p.add(R(x, top, w, GROUND - top, 0, shade, 0, 'opacity="0.18"'))
        p.add(P("M%d %d L%d %d H%d L%d %d Z" % (x - 16, top + 4, x + 30, top - 52, x + w - 30, x + w + 16, top + 4),
                p.g(roof, PAL["red_d"])))
        for rx in range(x + 10, x + w - 20, 16):
            p.add(line("M%d %d l-10 %d" % (rx + 20, top - 48, 50), "#000000", 1.2, 0.2))
        p.add(R(x - 18, top, w + 36, 8, 3, PAL["wood_d"], 2))
        for (wx, ww) in ((x + 20, 40), (x + w - 60, 40)):
            p.add(R(wx, top + 40, ww, 46, 4, p.g("#ffe6a0", "#ffc850"), 2))
            p.add(line("M%d %d V%d M%d %d H%d" % (wx + ww / 2, top + 40, top + 86, wx, top + 63, wx + ww), PAL["wood_d"], 2))
            p.add(R(wx - 4, top + 36, ww + 8, 6, 2, PAL["wood"], 1.5))
        p.add(R(x + w / 2 - 18, GROUND - 70, 36, 70, 4, p.g("#b87840", "#8a5328"), 2))
    p.add(palm(130, GROUND, 230, "#3a2a48"), palm(1000, GROUND, 260, "#3a2a48"), palm(640, GROUND, 200, "#3a2a48"))
    # power line with a kite caught on it
    p.add(line("M-10 200 Q640 260 1290 190", "#2a1d30", 2))
    p.add(group(P("M0 -20 L14 0 L0 24 L-14 0 Z", p.g(*YELLOW)) + line("M0 24 q6 14 -2 28 q-6 12 4 22", PAL["red"], 2),
                "translate(470 236) rotate(12)"))
    p.add(street_lamp(300, GROUND), street_lamp(960, GROUND))
    p.add(pavement(p, "#b8a090", ("#d8c0a8", "#c0a890"), "#6a5a66"))
    return p


def stage_2():
    """A night market street at dusk: shophouses with shutters, string lights, stall awnings."""
    p = Pic(BG_W, BG_H, "Stage 2 street, 1280 x 640: a night market between shophouses.")
    bg_common_defs(p)
    rnd = random.Random(22)
    p.add(R(0, 0, BG_W, BG_H, 0, p.raw_def("sky2", vgrad("sky2", (0, "#1e2260"), (0.3, "#4a3a8a"), (0.52, "#a0508a"),
                                                            (0.68, "#f08a6a"))), 0))
    p.add(stars(rnd, 60, 200))
    p.add(C(220, 110, 60, p.raw_def("moon_glow", '<radialGradient id="moon_glow"><stop offset="0" stop-color="#fff3c8" '
                                                 'stop-opacity="0.6"/><stop offset="1" stop-color="#fff3c8" stop-opacity="0"/>'
                                                 '</radialGradient>'), 0))
    p.add(C(220, 110, 26, p.g("#fffbe6", "#fff0b8"), 2), C(212, 104, 5, "#f0dca0", 0), C(228, 118, 3.5, "#f0dca0", 0))
    # far towers
    x = -10
    while x < BG_W:
        w = rnd.randint(50, 100)
        top = rnd.randint(250, 320)
        p.add(R(x, top, w, GROUND - top, 0, "#5a3f7e", 0))
        p.add(windows(rnd, x, w, top, GROUND - 120, "#ffcf7a", 0.3, 7, 9, (16, 20), False))
        x += w + rnd.randint(2, 10)
    # shophouses: two storeys, arched windows upstairs, shutters below
    fronts = ["#e07a5a", "#f0c050", "#6aaed0", "#8ac070", "#e8a0b0", "#f09a40", "#7a8ad8"]
    x, i = -20, 0
    while x < BG_W:
        w = 150 + (i * 37) % 50
        top = 205 + (i * 23) % 40
        col = fronts[i % len(fronts)]
        p.add(R(x, top, w, GROUND - top, 0, p.g(col, col), 2))
        p.add(R(x, top, w, GROUND - top, 0, "#1a1040", 0, 'opacity="0.25"'))
        p.add(R(x - 4, top - 14, w + 8, 16, 3, p.g("#fff3dc", "#e8d8c0"), 2))
        for row, ty in enumerate((top + 20, top + 96)):
            for k in range(2):
                wx = x + 22 + k * (w - 74)
                p.add(P("M%d %d V%d Q%d %d %d %d V%d Z" % (wx, ty + 52, ty + 18, wx + 15, ty, wx + 30, ty + 18, ty + 52),
                        p.g("#ffe6a0", "#ffc850") if (i + k + row) % 3 else "#3a2a58", 2))
                p.add(R(wx - 5, ty + 52, 40, 6, 2, "#fff3dc", 1.5))
        # ground-floor shutters, half up, glowing shop inside
        sy = GROUND - 150
        p.add(R(x - 4, sy - 10, w + 8, 10, 3, p.g("#fff3dc", "#e8d8c0"), 2))
        p.add(R(x + 12, sy, w - 24, GROUND - sy, 2, p.g("#ffe6a0", "#ffb84a"), 2))
        p.add(R(x + 12, sy, w - 24, 40, 2, p.g("#b0b4c0", "#8a8ea0"), 2))
        for yy in range(sy + 6, sy + 38, 6):
            p.add(line("M%d %d H%d" % (x + 14, yy, x + w - 14), "#5f6676", 1, 0.6))
        x += w
        i += 1
    # stalls along the pavement with striped awnings
    for k, (sx, col) in enumerate(((60, "g_red"), (420, "g_green"), (800, "g_yellow"), (1120, "g_red"))):
        a, b2 = (RED if col == "g_red" else GREEN if col == "g_green" else YELLOW), ("#ffffff", PAL["cream"])
        p.add(R(sx + 4, GROUND - 120, 6, 120, 2, PAL["wood_d"], 1.5), R(sx + 150, GROUND - 120, 6, 120, 2, PAL["wood_d"], 1.5))
        p.add(R(sx - 6, GROUND - 52, 172, 46, 5, p.g(*WOOD)))
        for j in range(6):
            p.add(P("M%d %d h28 v20 a14 8 0 0 1 -28 0 z" % (sx - 8 + j * 29, GROUND - 150),
                    p.g(*(a[:2] if j % 2 == 0 else b2)), 2))
        for j in range(4):
            p.add(C(sx + 24 + j * 36, GROUND - 60, 10, p.g(*([RED, YELLOW, GREEN, RED][(j + k) % 4][:2])), 1.5))
    p.add(string_lights(p, -20, 660, 296, 40, ["#ffe27a", "#f27a5e", "#8fdc6a", "#ffffff"]))
    p.add(string_lights(p, 620, 1300, 290, 46, ["#f27a5e", "#ffe27a", "#6d86d6", "#ffffff"]))
    p.add(pavement(p, "#8a6a80", ("#a8849a", "#8a6a80"), "#4a3a52"))
    return p


def stage_3():
    """A city avenue at night: towers with lit windows, neon signs, a lit bridge, the moon."""
    p = Pic(BG_W, BG_H, "Stage 3 street, 1280 x 640: a city avenue at night.")
    bg_common_defs(p)
    rnd = random.Random(33)
    p.add(R(0, 0, BG_W, BG_H, 0, p.raw_def("sky3", vgrad("sky3", (0, "#0e1438"), (0.35, "#23305e"), (0.58, "#3d4f9f"),
                                                            (0.72, "#8a5a9a"))), 0))
    p.add(stars(rnd, 90, 260))
    p.add(C(1050, 100, 80, p.raw_def("moon_glow", '<radialGradient id="moon_glow"><stop offset="0" stop-color="#fff3c8" '
                                                  'stop-opacity="0.55"/><stop offset="1" stop-color="#fff3c8" stop-opacity="0"/>'
                                                  '</radialGradient>'), 0))
    p.add(P("M1050 66 A34 34 0 0 0 1050 134 A22 34 0 0 1 1050 66 Z", "#fff3c8", 2, 'transform="rotate(-20 1050 100)"'))
    # far towers, then a slim needle tower with a lit top
    x = -10
    while x < BG_W:
        w = rnd.randint(60, 120)
        top = rnd.randint(170, 280)
        p.add(R(x, top, w, GROUND - top, 0, "#2c3a78", 0))
        p.add(windows(rnd, x, w, top, GROUND, "#9ab8ff", 0.35, 6, 8, (14, 16), False))
        x += w + rnd.randint(4, 14)
    p.add(group(P("M-10 0 L-4 -260 H4 L10 0 Z", "#3a4a8a", 2) + E(0, -200, 26, 10, "#4a5aa0", 2) + R(-14, -226, 28, 24, 6, "#4a5aa0", 2)
                + R(-10, -220, 20, 10, 3, "#ffe27a", 0) + line("M0 -260 V-300", "#3a4a8a", 3) + C(0, -302, 4, PAL["red_l"], 1.5),
                "translate(640 %d)" % (GROUND - 80)))
    # near towers with outlines and lit windows, and neon signs
    near = [(-20, 170, 230, "#4a3a7a"), (170, 130, 290, "#3a4a8a"), (330, 150, 250, "#50407e"), (820, 160, 240, "#3a4a8a"),
            (1000, 120, 300, "#4a3a7a"), (1140, 160, 220, "#50407e")]
    for (x, w, top, col) in near:
        p.add(R(x, top, w, GROUND - top, 4, p.g(col, "#2a2a5a"), 2))
        p.add(R(x - 4, top - 8, w + 8, 10, 3, "#1e1e46", 2))
        p.add(windows(rnd, x, w, top, GROUND - 70, "#ffd97a", 0.5))
    signs = [(200, 330, "#ff6aa0", "MIE"), (360, 300, "#6affd8", "24H"), (860, 300, "#ffe27a", "KOPI"), (1030, 360, "#ff8a4a", "SATE")]
    for (x, y, col, text) in signs:
        w = 24 * len(text) + 24
        p.add(R(x - 6, y - 6, w + 12, 46, 10, col, 0, 'opacity="0.25"'))
        p.add(R(x, y, w, 34, 8, "#1a1438", 2), R(x + 3, y + 3, w - 6, 28, 6, "none", 0, 'stroke="%s" stroke-width="2"' % col))
        p.add('<text x="%.1f" y="%.1f" font-family="Comfortaa" font-weight="700" font-size="20" text-anchor="middle" '
              'fill="#ffffff" stroke="%s" stroke-width="3" paint-order="stroke">%s</text>' % (x + w / 2, y + 24, col, text))
    # a lit bridge crossing the middle distance
    p.add(R(440, 398, 400, 14, 3, "#2a2a5a", 2))
    for bx in range(450, 840, 32):
        p.add(C(bx, 396, 3, "#ffe27a", 0), line("M%d 412 V%d" % (bx + 16, GROUND), "#2a2a5a", 6))
    p.add(street_lamp(150, GROUND, 190), street_lamp(1110, GROUND, 190))
    p.add(pavement(p, "#5a5a8a", ("#6a6aa0", "#4a4a7a"), "#2a2a48"))
    return p


# ------------------------------------------------------------------ the cart from the cook's side
#
# Drawn on one grid of 1280 x 720 for the cart seen from the cook at 16:9. The kitchen sizes the
# desk (the counter and the cart's body) by its own scale, so its counter meets the items on it,
# and stretches it sideways on wider screens so that its poles stand at the screen's edges; the
# glass ("mirror") lies between the poles behind it, its painted name above the screen's top. The
# awning is a strip of its own along the screen's top, so it shows at every screen shape whatever
# the desk's height.

def cart_desk():
    p = Pic(1280, 720, "The cart seen from the cook, 1280 x 720: open above the counter (the glass and the street "
                       "show through down to y 390), the counter and the cart's body below (y 390..720).")
    # counter top (seen from above), its front rail and the cart's body
    p.add(R(-10, 390, 1300, 90, 0, p.g("#f3c690", "#dca062"), 2))
    for x in range(-20, 1300, 110):
        p.add(line("M%d 396 q30 3 80 0" % x, PAL["wood"], 2, 0.5))
    p.add(R(300, 396, 680, 78, 10, p.g("#d8dce4", "#a8b0c0"), 2))          # the steel sheet under the stove
    p.add(gloss(312, 402, 656, 6, 0.5))
    p.add(R(-10, 476, 1300, 30, 0, p.g(*WOOD), 2), gloss(0, 480, 1280, 6, 0.35))
    p.add(R(-10, 506, 1300, 220, 0, p.g("#b87840", "#8a5328", "#6e4020"), 2))
    for x in range(0, 1290, 160):
        p.add(line("M%d 510 V720" % x, "#5a3418", 3, 0.5))
    for y in (600, 690):
        p.add(line("M0 %d H1280" % y, "#5a3418", 3, 0.4))
    return p


AWNING_W, AWNING_H = 2560, 232


def cart_awning():
    p = Pic(AWNING_W, AWNING_H, "The cart's awning, 2560 x 232 on the desk's grid, drawn at the screen's top (its top "
                                "0.125 of the screen's height above it) and wide enough for a 4:1 screen: the beam, "
                                "the valance's stripes with scalloped ends, a lamp hanging 440 either side of the middle.")
    # beam, stripes with scalloped ends
    p.add(R(-10, -4, AWNING_W + 20, 58, 0, p.g(*WOOD), 2), gloss(0, 6, AWNING_W, 8, 0.3))
    sw = 64
    for i in range(AWNING_W // sw):
        x = i * sw
        col = p.g(*RED[:2]) if i % 2 == 0 else p.g("#ffffff", PAL["cream"])
        p.add(P("M%d 52 H%d V118 A%.1f 22 0 0 1 %d 118 Z" % (x, x + sw, sw / 2, x), col))
    p.add(R(0, 56, AWNING_W, 8, 0, "#000000", 0, 'opacity="0.2"'), gloss(0, 66, AWNING_W, 6, 0.3))
    for x in (AWNING_W / 2 - 440, AWNING_W / 2 + 440):
        p.add(C(x, 170, 60, p.raw_def("lampglow", '<radialGradient id="lampglow"><stop offset="0" stop-color="#ffd36a" '
                                                  'stop-opacity="0.7"/><stop offset="1" stop-color="#ffd36a" stop-opacity="0"/>'
                                                  '</radialGradient>'), 0))
        p.add(line("M%d 118 V146" % x, O, 2.5), R(x - 12, 140, 24, 8, 3, p.g(*YELLOW), 2))
        p.add(P("M%d 148 h28 q4 30 -14 34 q-18 -4 -14 -34 z" % (x - 14), p.g("#fff6c8", "#ffd070")))
        p.add(shine(x - 5, 160, 4, 8, 0.7))
    return p


def mirror():
    p = Pic(1100, 300, "The cart's glass, 1100 x 300 on the desk's grid: its bottom on the counter (desk y 390), "
                       "between the poles; the painted name reads backwards from the cook's side.")
    glass = p.raw_def("glass", vgrad("glass", (0, "#dff2ff"), (1, "#a8d4f0")))
    p.add(R(4, 4, 1092, 292, 10, glass, 0, 'opacity="0.22"'))
    for (x, w) in ((120, 40), (176, 14), (560, 52), (628, 16), (900, 36)):
        p.add(P("M%d 292 L%d 8 H%d L%d 292 Z" % (x, x + 120, x + 120 + w, x + w), "#ffffff", 0, 'opacity="0.22"'))
    # the painted sign, mirrored: seen through the glass from behind
    sign = ('<text x="550" y="120" font-family="Comfortaa" font-weight="700" font-size="70" text-anchor="middle" '
            'fill="#ffd24a" stroke="%s" stroke-width="8" stroke-linejoin="round" paint-order="stroke" opacity="0.8">'
            'Wokaroo</text>'
            '<text x="550" y="168" font-family="Comfortaa" font-weight="700" font-size="25" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round" paint-order="stroke" opacity="0.75">'
            'Fried Rice &amp; Noodles</text>' % (PAL["red"], PAL["red"]))
    p.add(group(sign, "translate(1100 0) scale(-1 1)"))
    # the frame: top and sill in wood, two thin mullions
    p.add(R(2, 2, 1096, 296, 10, "none", 0, 'stroke="%s" stroke-width="2"' % O))
    for x in (366, 732):
        p.add(R(x - 5, 6, 10, 288, 3, p.g(*WOOD), 2))
    p.add(R(0, 0, 1100, 16, 5, p.g(*WOOD), 2), R(0, 280, 1100, 20, 5, p.g(*WOOD), 2), gloss(10, 283, 1080, 4, 0.35))
    return p


def pole_2():
    p = Pic(36, 720, "A cart pole, 36 x 720 on the desk's grid, standing on the desk's bottom at +-0.43 desk widths.")
    p.add(R(6, 0, 24, 720, 8, p.g("#e8ad6e", "#c07a3e", "#a9672f", horizontal=True), 2))
    p.add(R(10, 0, 5, 720, 2.5, "#ffffff", 0, 'opacity="0.3"'))
    for y in (64, 160, 380, 500):
        p.add(R(2, y, 32, 12, 4, p.g(*YELLOW), 2), gloss(6, y + 2, 24, 3, 0.5))
    return p


# ------------------------------------------------------------------ the plated dish (144 x 72 layers on the plate)
#
# Every layer shares the plate's box and bottom centre: the base heap in the middle, each side
# dish on its own part of the heap (so any mix reads), the fried egg on top, the cracker at the
# left rim and the pickles at the right rim.

HX, HY, HRX = 72, 44, 46     # the heap's foot


def heap(p, light, base, grains):
    b = [P("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Q%d %d %d %d Z"
           % (HX - HRX, HY + 4, HX - HRX + 4, HY - 22, HX - 18, HY - 32, HX, HY - 32, HX + 18, HY - 32, HX + HRX - 4,
              HY - 22, HX + HRX, HY + 4, HX, HY + 16, HX - HRX, HY + 4), p.g(light, base))]
    rnd = random.Random(len(grains) * 7 + 3)
    for i in range(60 if grains == "rice" else 0):
        x, y = HX + rnd.uniform(-40, 40), HY + rnd.uniform(-26, 8)
        if abs(x - HX) > 42 - max(0, (HY - 8 - y)) * 1.2:
            continue
        col = rnd.choice(["#f0c890", "#c8884a", "#e8b070", "#fff0d0"])
        b.append('<ellipse cx="%.1f" cy="%.1f" rx="2.6" ry="1.4" transform="rotate(%d %.1f %.1f)" fill="%s"/>'
                 % (x, y, rnd.randint(0, 180), x, y, col))
    if grains == "noodle":
        for i in range(9):
            y0 = HY - 22 + i * 3.6
            half = 38 * math.sin(math.pi * (i + 1.5) / 11)
            d = "M%.1f %.1f" % (HX - half, y0)
            for j in range(1, 7):
                d += " Q%.1f %.1f %.1f %.1f" % (HX - half + (j - 0.5) * half / 3, y0 + 3.5 * math.sin(i + j * 1.7),
                                                 HX - half + j * half / 3, y0)
            b.append(line(d, O, 3.6) + line(d, "#e8b860" if i % 2 else "#c88a40", 2))
    # a few bits of spring onion and chili through the dish
    for (x, y, c) in ((HX - 22, HY - 12, PAL["green"]), (HX + 14, HY - 20, PAL["red"]), (HX + 28, HY - 4, PAL["green"]),
                      (HX - 6, HY - 2, PAL["red"])):
        b.append(C(x, y, 1.8, c, 0))
    b.append(shine(HX - 14, HY - 24, 10, 3, 0.45, -12))
    b.append(line("M%d %d q-3 -8 0 -14 q3 -6 0 -12 M%d %d q-3 -8 0 -14" % (HX - 10, HY - 36, HX + 12, HY - 38),
                  "#ffffff", 2.5, 0.45))
    return "".join(b)


# where each side dish lies on the heap (x, y), and its cooked colours
SPOTS = {"ayam": (HX - 24, HY - 10), "lamb": (HX + 24, HY - 10), "baso": (HX - 8, HY - 20), "sosis": (HX + 12, HY - 4),
         "pete": (HX - 26, HY - 2), "sawi": (HX + 26, HY - 20), "kol": (HX - 12, HY - 6), "leek": (HX + 6, HY - 24)}


def served(name):
    p = Pic(144, 72, "On the plate: %s, 144 x 72, a layer with the plate's box and bottom centre." % name)
    if name == "fried_rice":
        p.add(heap(p, "#e0a868", "#b8743a", "rice"))
        return p
    if name == "mie_tektek":
        p.add(heap(p, "#e8b060", "#b87a34", "noodle"))
        return p
    if name == "egg":
        x, y = HX + 2, HY - 26
        p.add(P("M%d %d c-4 -9 12 -13 22 -9 c12 -4 26 2 22 11 c4 7 -10 12 -22 10 c-14 3 -26 -3 -22 -12 z" % (x - 22, y + 3),
                p.g("#ffffff", "#fdf2dc")))
        p.add(line("M%d %d c-4 -9 12 -13 22 -9 c12 -4 26 2 22 11" % (x - 21, y + 2), "#e8b04a", 1.5, 0.8))
        p.add(E(x + 1, y - 1, 8, 6, p.g("#ffd84a", "#f0a01a")), shine(x - 2, y - 3.5, 3, 1.6, 0.8))
        return p
    if name == "cracker":
        p.add(cracker_disc(p, 20, 40, 15, -20), cracker_disc(p, 14, 30, 14, 15))
        return p
    if name == "pickle":
        rnd = random.Random(8)
        p.add(E(124, 50, 14, 5, "#e6e2a0", 1.5))
        for i in range(9):
            x, y = 124 + rnd.uniform(-10, 10), 46 + rnd.uniform(-5, 3)
            c = [("#d8f0a0", "#8cc050"), ("#ffb060", PAL["orange"]), ("#f0b0d0", "#c8507a")][i % 3]
            p.add(R(x - 3, y - 3, 6, 6, 1.5, p.g(*c), 1.2))
        return p
    x, y = SPOTS[name]
    rnd = random.Random(sum(map(ord, name)))
    pts = [(x + rnd.uniform(-8, 8), y + rnd.uniform(-3, 3)) for _ in range(3)]
    pts.sort(key=lambda q: q[1])
    for (px, py) in pts:
        if name == "ayam":
            p.add(drumstick(p, px + 3, py, 0.9, rnd.uniform(-30, 30), ("#f0b060", "#c07030")))
        elif name == "lamb":
            p.add(group(R(px - 5, py - 4, 10, 8, 2.5, p.g("#b9774a", "#7a4424"), 1.5) + shine(px - 2, py - 2.5, 2.5, 1.2, 0.6),
                        "rotate(%d %.1f %.1f)" % (rnd.randint(-30, 30), px, py)))
        elif name == "baso":
            p.add(C(px, py, 5, p.g("#c98a5a", "#8a4f2c"), 1.5), shine(px - 1.8, py - 2.2, 2, 1.2, 0.7))
        elif name == "sosis":
            p.add(E(px, py, 5.5, 3.8, p.g("#e5744c", "#b4402c"), 1.5), E(px + 0.5, py - 0.3, 3.2, 2, "#e89a6a", 0))
        elif name == "pete":
            p.add(group(E(px, py, 5, 3.2, p.g("#7ccc4a", "#3f8a2a"), 1.5) + shine(px - 1.5, py - 1.5, 2, 1, 0.7),
                        "rotate(%d %.1f %.1f)" % (rnd.randint(0, 180), px, py)))
        elif name == "sawi":
            p.add(group(P("M%.1f %.1f q5 -8 12 0 q-6 6 -12 0 z" % (px - 6, py), p.g("#4a9a3a", "#24602a"), 1.5)
                        + shine(px - 1, py - 2.5, 3, 1, 0.6), "rotate(%d %.1f %.1f)" % (rnd.randint(-40, 40), px, py)))
        elif name == "kol":
            p.add(P("M%.1f %.1f l6 -3 l5 3 l-2 5 l-7 1 z" % (px - 5, py), p.g("#e8e8a0", "#b8bc5a"), 1.5),
                  shine(px, py - 1, 2.5, 1, 0.6))
        elif name == "leek":
            p.add(E(px, py, 3.6, 2.6, "none", 0, 'stroke="%s" stroke-width="3.5"' % O),
                  E(px, py, 3.6, 2.6, "none", 0, 'stroke="#5aa838" stroke-width="1.8"'))
    return p


# ------------------------------------------------------------------ drag pictures (72 x 72, as held)

def dragged(name):
    p = Pic(72, 72, "%s as held in the hand while dragged, 72 x 72." % name)
    if name == "rice":
        p.add(group(R(-4, 0, 8, 30, 4, p.g(*WOOD)), "translate(50 32) rotate(35)"))
        p.add(E(32, 40, 26, 16, p.g("#f3c690", "#dca062")))
        p.add(P("M10 38 Q14 16 32 16 Q50 16 54 38 Q32 46 10 38 Z", p.g("#ffffff", "#f1ebde")))
        rnd = random.Random(2)
        for i in range(14):
            x, y = 32 + rnd.uniform(-16, 16), rnd.uniform(22, 36)
            p.add('<ellipse cx="%.1f" cy="%.1f" rx="2.6" ry="1.4" transform="rotate(%d %.1f %.1f)" fill="#ffffff" '
                  'stroke="#cfc4b0" stroke-width="0.8"/>' % (x, y, rnd.randint(0, 180), x, y))
    elif name == "noodle":
        p.add(E(36, 40, 28, 18, p.g("#fff0a8", "#f2d35a")))
        for i in range(6):
            p.add(line("M%d %d q6 -5 12 0 t12 0 t12 0 t8 0" % (12, 30 + i * 4), "#d6a93a", 1.5, 0.8))
        p.add(line("M18 54 q-4 8 2 14 M44 56 q4 6 0 12", "#f2d35a", 4), shine(26, 30, 8, 3, 0.6))
    elif name == "egg":
        p.add(E(36, 38, 20, 25, p.g("#fffaf0", "#f6e2c4")), shine(29, 26, 5, 9, 0.7, -20))
    elif name == "spice":
        p.add(P("M10 34 Q10 62 36 62 Q62 62 62 34 Z", p.g("#b8b2aa", "#8a837a", "#5f5850")))
        p.add(E(36, 34, 26, 8, p.g("#f5b27a", "#e07a3a")))
        for (x, y, c) in ((26, 30, "#fff3dc"), (40, 28, "#c8507a"), (48, 33, "#fff3dc")):
            p.add(C(x, y, 4, c, 1.5))
    elif name == "chili":
        for (x, y, r, c) in ((14, 30, 20, RED), (18, 40, 0, GREEN), (16, 50, -20, RED)):
            p.add(chili_pod(p, x, y, r, 1.7, c))
    elif name == "ayam":
        p.add(group(drumstick(p, 36, 36, 1, 0, RAW["ayam"]), "translate(-26 -38) scale(1.9)"))
    elif name == "lamb":
        for (x, y, r) in ((24, 28, -10), (46, 30, 15), (34, 48, 5)):
            a = 12
            p.add(group(R(x - a, y - a * 0.8, 2 * a, 1.6 * a, 4, p.g(*RAW["lamb"]))
                        + line("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - a * 0.6, y, a * 0.6, -a * 0.5, a * 1.2), "#f6e3dc", 2.5)
                        + shine(x - a * 0.3, y - a * 0.45, a * 0.3, a * 0.15, 0.5), "rotate(%d %.1f %.1f)" % (r, x, y)))
    elif name == "baso":
        for (x, y) in ((24, 42), (48, 42), (36, 24)):
            p.add(C(x, y, 13, p.g(*RAW["baso"])), shine(x - 5, y - 6, 4.5, 2.8, 0.55))
    elif name == "sosis":
        for (x, y, r) in ((36, 28, -20), (36, 46, 10)):
            p.add(group(R(x - 26, y - 9, 52, 18, 9, p.g(*RAW["sosis"])) + line("M%d %d h30" % (x - 16, y - 3), "#ffffff", 2.5, 0.5)
                        + line("M%d %d l-5 -4 M%d %d l5 -4" % (x - 26, y, x + 26, y), O, 2), "rotate(%d %d %d)" % (r, x, y)))
    elif name == "pete":
        for (x, y, r) in ((36, 26, -15), (36, 46, 10)):
            b = P("M%d %d q28 -18 58 -2 q-28 14 -58 2 z" % (x - 29, y), p.g(*RAW["pete"]))
            for j in range(5):
                b += E(x - 18 + j * 9, y - 3, 3.6, 2.6, "#c8ec9c", 0, 'opacity="0.9"')
            p.add(group(b, "rotate(%d %d %d)" % (r, x, y)))
    elif name == "sawi":
        for (x, y, r) in ((30, 40, -30), (42, 40, 20), (36, 44, 0)):
            b = P("M%d %d q-6 -28 10 -34 q16 6 8 30 q-8 8 -18 4 z" % (x - 4, y + 16), p.g(*RAW["sawi"]))
            b += line("M%d %d q4 -14 6 -30" % (x - 2, y + 18), "#e8f7c8", 4)
            p.add(group(b, "rotate(%d %d %d)" % (r, x, y)))
    elif name == "kol":
        p.add(P("M8 52 Q8 12 36 12 Q64 12 64 52 Q36 62 8 52 Z", p.g(*RAW["kol"])))
        p.add(E(36, 52, 28, 8, "#f6fbe6", 2))
        for r in (20, 13, 6):
            p.add(E(36, 52, r, r * 0.28, "none", 0, 'stroke="#a8d47a" stroke-width="1.5"'))
        p.add(line("M22 48 q-6 -18 6 -30 M50 48 q6 -18 -4 -30", "#7cb04a", 1.5), shine(24, 22, 8, 4, 0.5, -20))
    elif name == "leek":
        for (y, r) in ((30, -20), (40, -10), (50, 0)):
            b = R(4, y - 6, 64, 12, 6, p.g("#c8ec9c", "#7cc04e", horizontal=True))
            b += R(44, y - 5, 22, 10, 5, "#f6fbe6", 0) + E(66, y, 4, 6, "#eef8d0", 1.5)
            p.add(group(b, "rotate(%d 36 %d)" % (r, y)))
    elif name == "cracker":
        p.add(cracker_disc(p, 32, 30, 24, -15), cracker_disc(p, 40, 44, 24, 20))
    elif name == "pickle":
        p.add(E(36, 48, 30, 12, p.g("#ffffff", PAL["cream"])))
        rnd = random.Random(6)
        for i in range(12):
            x, y = 36 + rnd.uniform(-20, 20), 42 + rnd.uniform(-8, 4)
            c = [("#d8f0a0", "#8cc050"), ("#ffb060", PAL["orange"]), ("#f0b0d0", "#c8507a")][i % 3]
            p.add(R(x - 4.5, y - 4.5, 9, 9, 2, p.g(*c), 1.5))
    return p


# ------------------------------------------------------------------ pointers, tutorial hand, buttons, mode bar

GUIDE_W, GUIDE_H, GUIDE_COLS = 80, 80, 5


def guide_sheet():
    """The step pointer: frames 1-10 an arrow pointing down that bobs towards its target (its tip
    at the frame's bottom centre at the lowest point); 11-25 a stirring sign going clockwise round
    an ellipse, one fifteenth of a turn a frame (the kitchen mirrors it for the other way)."""
    p = Pic(GUIDE_W * GUIDE_COLS, GUIDE_H * 5, "Step pointer sheet: 25 frames of 80 x 80, 5 columns.")
    fill = p.g("#fff6a0", PAL["yellow"], "#f08a24")
    cells = []
    for f in range(10):
        bob = 8 * (1 - math.cos(2 * math.pi * f / 10)) / 2       # 0 at frame 1, 8 at frame 6
        y = 70 - 8 + bob                                          # the tip
        d = ("M40 %.1f L18 %.1f H30 V%.1f Q30 %.1f 34 %.1f H46 Q50 %.1f 50 %.1f V%.1f H62 Z"
             % (y, y - 26, y - 58, y - 62, y - 62, y - 62, y - 58, y - 26))
        body = C(40, 74, 6 + bob * 0.5, "#ffffff", 0, 'opacity="%.2f"' % (0.15 + bob * 0.03))
        body += P(d, fill, 2.5) + line("M35 %.1f V%.1f" % (y - 56, y - 30), "#ffffff", 3, 0.55)
        cells.append(body)
    cx, cy, rx, ry = 40, 42, 30, 22
    for f in range(15):
        a0 = 2 * math.pi * f / 15
        track = E(cx, cy, rx, ry, "none", 0, 'stroke="#ffffff" stroke-width="3" stroke-dasharray="4 6" opacity="0.6"')
        # a fat arc of a third of a turn ending in a head, clockwise on screen
        arc = []
        n = 10
        for i in range(n + 1):
            a = a0 + (i / n) * 2 * math.pi / 3
            arc.append(ell_pt(cx, cy, rx, ry, a))
        d = "M" + " L".join("%.1f %.1f" % q for q in arc)
        hx, hy = arc[-1]
        a = a0 + 2 * math.pi / 3
        tx, ty = -rx * math.sin(a), ry * math.cos(a)     # the direction of travel
        k = math.hypot(tx, ty)
        tx, ty = tx / k, ty / k
        nx, ny = -ty, tx
        head = "M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (hx + tx * 14, hy + ty * 14, hx + nx * 10, hy + ny * 10,
                                                        hx - nx * 10, hy - ny * 10)
        body = track + line(d, O, 11) + line(d, PAL["yellow"], 7) + line(d, "#ffffff", 2, 0.5) + P(head, fill, 2)
        cells.append(body)
    for i, body in enumerate(cells):
        p.add(group(body, "translate(%d %d)" % ((i % GUIDE_COLS) * GUIDE_W, (i // GUIDE_COLS) * GUIDE_H)))
    meta = {"frameWidth": GUIDE_W, "frameHeight": GUIDE_H, "columns": GUIDE_COLS, "frames": 25,
            "sequences": [{"name": "ARROW", "start": 1, "count": 10, "time": 500, "loopCount": 0},
                          {"name": "STIR", "start": 11, "count": 15, "time": 1000, "loopCount": 0}]}
    return p, meta


def hand_shape(p, press):
    """A cartoon hand pointing up, its fingertip at the frame's top centre (36, 4) when raised."""
    dy = 6 if press else 0
    skin = p.g("#ffe0c0", "#f4b888", "#d8905a")
    b = []
    if press:
        b.append(E(36, 8, 16, 6, "none", 0, 'stroke="#ffffff" stroke-width="3" opacity="0.8"'))
        b.append(E(36, 8, 26, 10, "none", 0, 'stroke="#ffffff" stroke-width="2" opacity="0.45"'))
    # sleeve
    b.append(R(26, 80 + dy * 0.5, 42, 16, 5, p.g("#6d86d6", PAL["night_l"]), 2))
    # the fist: three curled fingers on the right of the raised index finger
    b.append(P("M30 %.1f Q28 %.1f 36 %.1f H58 Q68 %.1f 68 %.1f V%.1f Q68 %.1f 56 %.1f H40 Q28 %.1f 28 %.1f Z"
               % (44 + dy, 36 + dy, 36 + dy, 36 + dy, 46 + dy, 68 + dy, 84 + dy, 84 + dy, 84 + dy, 70 + dy), skin))
    for k in range(3):
        x = 44 + k * 8
        b.append(P("M%d %.1f Q%d %.1f %d %.1f Q%d %.1f %d %.1f" % (x - 4, 48 + dy, x - 4, 38 + dy, x, 38 + dy, x + 4, 38 + dy,
                                                                x + 4, 48 + dy), "none", 1.5))
    # the index finger, and the thumb folded across the fist
    b.append(R(29, 2 + dy, 14, 50, 7, skin))
    b.append(line("M31 %.1f q6 2 10 0" % (30 + dy), "#c07a4a", 1.3, 0.8))
    b.append(P("M22 %.1f Q20 %.1f 28 %.1f Q44 %.1f 52 %.1f Q56 %.1f 52 %.1f Q40 %.1f 30 %.1f Q22 %.1f 22 %.1f Z"
               % (58 + dy, 50 + dy, 50 + dy, 50 + dy, 56 + dy, 60 + dy, 64 + dy, 66 + dy, 68 + dy, 66 + dy, 58 + dy), skin))
    b.append(R(32, 6 + dy, 4, 26, 2, "#ffffff", 0, 'opacity="0.45"'))
    return "".join(b)


def hand_sheet():
    p = Pic(144, 96, "Tutorial hand: 2 frames of 72 x 96 (raised, pressing); the fingertip is at the top centre.")
    p.add(hand_shape(p, False), group(hand_shape(p, True), "translate(72 0)"))
    meta = {"frameWidth": 72, "frameHeight": 96, "columns": 2, "frames": 2,
            "sequences": [{"name": "anim", "start": 1, "count": 2, "time": 1000, "loopCount": 0}]}
    return p, meta


def guide_bubble():
    p = Pic(192, 112, "Tutorial speech bubble, 192 x 112: its tail at the lower-left corner; the text box is centred "
                      "at x 106 in the body (y 4..92).")
    d = ("M36 4 H176 Q190 4 190 18 V78 Q190 92 176 92 H48 L6 110 L28 88 Q22 84 22 76 V18 Q22 4 36 4 Z")
    p.add(P(d, p.g("#ffffff", PAL["cream"]), 2.5))
    p.add(gloss(36, 9, 140, 6, 0.8))
    p.add(line("M30 80 Q28 50 30 24", "#e9cd9c", 2, 0.7))
    return p


def dot():
    p = Pic(8, 8, "A trail dot of the tutorial drag, 8 x 8.")
    p.add(C(4, 4, 3, "#ffffff", 1.2))
    return p


def round_button(comment, colours, icon):
    p = Pic(48, 48, comment)
    light, base, dark = colours
    p.add(C(24, 25, 21, dark), C(24, 23, 19, p.g(light, base), 0), gloss(13, 9, 22, 5, 0.4))
    p.add(C(24, 25, 21, "none", 2))
    p.add(icon(p))
    return p


def bulb(p):
    return (P("M24 10 Q34 10 34 20 Q34 26 29 30 V33 H19 V30 Q14 26 14 20 Q14 10 24 10 Z", p.g("#fffbe0", "#ffe27a"), 1.8)
            + R(19, 33, 10, 6, 2, "#c9ccd6", 1.5) + line("M21 36 h6", O, 1.2)
            + line("M20 20 q0 -5 4 -6", "#ffffff", 2, 0.8)
            + line("M8 14 l3 2 M40 14 l-3 2 M24 4 v2", "#ffffff", 2))


def recook_icon(p):
    d = "M33.5 16 A12 12 0 1 0 36 25"
    return (line(d, O, 7.5) + line(d, "#ffffff", 4)
            + P("M29 10 L38 14 L32 21 Z", "#ffffff", 1.8))


def hud_timer():
    p = Pic(112, 48, "Challenge stopwatch, 112 x 48: a night-blue plate for the white time text (centred), "
                     "a stopwatch badge at its left end.")
    p.add(R(12, 8, 98, 34, 17, PAL["night"], 2), R(14, 10, 94, 26, 13, p.g(PAL["night_l"], PAL["night"]), 0))
    p.add(gloss(28, 13, 68, 4, 0.3))
    p.add(R(8.5, 4, 7, 6, 2, p.g(*YELLOW), 1.5), C(12, 25, 12, p.g(*YELLOW)), C(12, 25, 8, "#ffffff", 1.5))
    p.add(line("M12 25 V19.5 M12 25 l4 2", O, 1.8))
    return p


def hud_menu():
    p = Pic(64, 48, "Mode-bar menu button, 64 x 48: opens the pause popup.")
    light, base, dark = ("#ffc25a", PAL["orange"], "#b25d12")
    p.add(R(2, 4, 60, 40, 18, dark), R(3, 5, 58, 34, 16, p.g(light, base), 0), R(2, 4, 60, 40, 18, "none", 2))
    p.add(gloss(14, 8, 36, 5, 0.35))
    for x in (24, 35):
        p.add(R(x, 13, 6, 18, 3, "#ffffff", 1.8))
    return p


# ------------------------------------------------------------------ burnt popup (320 x 192)

def burnt_popup():
    p = Pic(320, 192, "Burnt popup, 320 x 192: the panel with its title and a charred wok above the Start Over "
                      "button (img/popup/btn_start_over.png, centred 38 units below the centre).")
    # the panel: wood frame, cream card (as img/popup/panel.png)
    p.add(R(2, 2, 316, 188, 20, p.g(*WOOD)), R(12, 12, 296, 168, 13, p.g("#fffaf0", "#f6e1bb")))
    p.add(gloss(16, 15, 288, 5, 0.7), R(14, 160, 292, 18, 8, "#e9cd9c", 0, 'opacity="0.6"'))
    for (x, y) in ((11, 11), (309, 11), (11, 181), (309, 181)):
        p.add(C(x, y, 4, PAL["yellow"], 1.5))
    # the title ribbon
    light, base, dark = RED
    p.add(P("M44 14 H76 V44 H44 L54 29 Z", dark), P("M276 14 H244 V44 H276 L266 29 Z", dark))
    p.add(R(64, 6, 192, 32, 6, p.g(light, base)), gloss(72, 9, 176, 5, 0.35))
    p.add('<text x="160" y="31" font-family="Comfortaa" font-weight="700" font-size="22" text-anchor="middle" fill="#ffffff" '
          'stroke="%s" stroke-width="4.5" stroke-linejoin="round" paint-order="stroke">Burnt!</text>' % O)
    # a charred wok, smoking
    for (x, k) in ((136, 0), (160, 1), (184, 0)):
        p.add(line("M%d %d q-8 -8 0 -15 q8 -7 0 -14" % (x, 78 - k * 4, ), "#8a8490", 4.5, 0.8))
    p.add(line("M92 88 L64 78", O, 7), line("M92 88 L64 78", PAL["wood_d"], 3.5))
    p.add(P("M96 84 H224 Q214 110 160 110 Q106 110 96 84 Z", p.g(*WOK)))
    p.add(E(160, 84, 64, 8, "#24170f", 2))
    for (x, y, r) in ((140, 82, 6), (158, 80, 7), (176, 82, 6), (150, 86, 4), (168, 86, 4)):
        p.add(C(x, y, r, p.g("#4a3326", "#24170f"), 1.5))
    p.add(line("M110 92 Q120 102 136 104", "#ffffff", 2.5, 0.3))
    p.add(P("M226 64 l4 8 l8 -2 l-4 8 l6 6 l-9 0 l-2 8 l-5 -7 l-8 3 l3 -8 l-7 -5 l9 -1 z", p.g("#ffe27a", PAL["orange"]), 1.5))
    return p


# ------------------------------------------------------------------ all

SERVED = ("fried_rice", "mie_tektek", "ayam", "lamb", "baso", "sosis", "pete", "sawi", "kol", "leek", "egg", "cracker", "pickle")
DRAGGED = ("noodle", "rice", "egg", "spice", "chili", "sosis", "baso", "sawi", "kol", "ayam", "lamb", "pete", "leek",
           "cracker", "pickle")


def pictures():
    out = {
        "img/stove.svg": stove(), "img/pan.svg": pan(), "img/pan_2.svg": pan_2(),
        "img/drawer.svg": drawer(), "img/shelf.svg": shelf(), "img/drawer_med.svg": drawer_med(), "img/drawer_top.svg": drawer_top(),
        "img/cook_back.svg": cook_back(),
        "img/eggs.svg": eggs(), "img/rice.svg": rice(), "img/noodle.svg": noodle(),
        "img/oil.svg": bottle("Cooking oil", ("#fff3a0", "#f2c230", "#d8a020"), YELLOW, "#3d7d2c", "plastic"),
        "img/water.svg": bottle("Water", ("#e6f6ff", "#9ad6f6", "#6ab4e0"), ("#6d86d6", "#3d4f9f"), "#3d4f9f", "jug"),
        "img/soy_sauce.svg": bottle("Sweet soy sauce", ("#7a4a2a", "#3a1e10", "#24120a"), RED, "#3a1e10", "glass"),
        "img/spice.svg": spice(), "img/chili.svg": chili(), "img/cracker.svg": cracker(), "img/pickle.svg": pickle(),
        "img/plate.svg": plate(),
        "img/cart_desk.svg": cart_desk(), "img/cart_awning.svg": cart_awning(), "img/mirror.svg": mirror(), "img/pole_2.svg": pole_2(),
        "img/bg/stage_1.svg": stage_1(), "img/bg/stage_2.svg": stage_2(), "img/bg/stage_3.svg": stage_3(),
    }
    for name in SERVED:
        out["img/serve/%s.svg" % name] = served(name)
    for name in DRAGGED:
        out["img/drag/%s.svg" % name] = dragged(name)
    out["img/popup/burnt_popup.svg"] = burnt_popup()
    out["img/guide_bubble.svg"] = guide_bubble()
    out["img/dot.svg"] = dot()
    out["img/hud/timer.svg"] = hud_timer()
    out["img/hud/menu.svg"] = hud_menu()
    out["img/menu/hint_btn.svg"] = round_button("Hint button, 48 x 48.", YELLOW, bulb)
    out["img/menu/recook_btn.svg"] = round_button("Restart-the-dish button, 48 x 48.", ("#ffc25a", PAL["orange"], "#b25d12"),
                                                  recook_icon)
    for side in "lr":
        out["img/cook/basket_%s1.svg" % side] = basket_back(side)
        out["img/cook/basket_%s2.svg" % side] = basket_front(side)
    for name, half in (("ayam", -1), ("lamb", 1), ("pete", -1), ("sawi", 1),
                       ("sosis", -1), ("baso", 1), ("leek", -1), ("kol", 1)):
        out["img/cook/%s.svg" % name] = contents(name, half)
    return out


def sheets():
    return {"ani/guide": guide_sheet(), "ani/hand": hand_sheet()}


def main():
    for rel, pic in pictures().items():
        _write(ASSETS, rel, pic.svg())
    for rel, (pic, meta) in sheets().items():
        _write(ASSETS, rel + ".svg", pic.svg())
        _write(ASSETS, rel + ".json", json.dumps(meta, indent=1) + "\n")


if __name__ == "__main__":
    main()
