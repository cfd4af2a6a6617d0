#!/usr/bin/env python3
"""Writes the kitchen's pictures into assets/ (sizes in logical units, art direction in
assets/README.md):

  fixtures      img/stove, pan, pan_2, drawer, drawer_med, drawer_top, cook_back
  baskets       img/cook/basket_{l1,l2,r1,r2} and the eight side dishes lying in them
  drawer items  img/eggs, rice, noodle, oil, water, soy_sauce, spice, chili, cracker, pickle, plate

Everything shares one light (from above), one outline (2 units, OUTLINE) and the palette of
svg_kit. Pictures that are stacked (basket back, contents, basket front; wok and wok rim) are
drawn on one geometry so that they line up when they share a bottom centre. Run after a change
and commit the SVGs it writes.
"""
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
    # The opening of the wok, in the wok picture's units (448 x 224, bottom centre = wok bottom).
    return 224, 114, 171, 102


def pan():
    cx, cy, rx, ry = wok_geometry()
    p = Pic(448, 224, "The wok, 448 x 224, seen from the cook: the food lies on its bottom (the picture's bottom "
                      "centre); img/pan_2.png is its front rim, drawn over the food with the same bottom centre.")
    # two loop handles
    for sx in (-1, 1):
        hx = cx + sx * (rx - 6)
        d = "M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f" % (hx, cy - 18, hx + sx * 44, cy - 30, hx + sx * 52, cy + 30,
                                                         hx, cy + 22)
        p.add(line(d, O, 16), line(d, "#4a4a54", 11), line(d, "#6e6e7a", 4, 0.6))
        p.add(R(hx + sx * 10 - 9, cy - 24, 18, 48, 7, p.g(*WOOD)))
    # outer wall under the rim (just the belly below the front edge)
    p.add(P("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f Z" % (cx - rx, cy, rx, ry + 8, cx + rx, cy), p.g("#44444e", "#24242c")))
    # the rim and the inside: dark steel, lit by the fire in the middle
    p.add(E(cx, cy, rx, ry, p.g("#6a6a76", "#3a3a44")))
    inner = p.raw_def("wokin", '<radialGradient id="wokin" cx="0.5" cy="0.62" r="0.6">'
                               '<stop offset="0" stop-color="#5a5560"/><stop offset="0.55" stop-color="#2f2e36"/>'
                               '<stop offset="1" stop-color="#1a1a20"/></radialGradient>')
    p.add(E(cx, cy + 3, rx - 9, ry - 8, inner))
    # a warm seasoning patch on the bottom and the steel's sheen
    p.add(E(cx, cy + 50, 96, 34, "#6b4a3a", 0, 'opacity="0.45"'))
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (cx - 128, cy - 28, rx - 30, ry - 26, cx - 30, cy - 84),
               "#ffffff", 5, 0.22))
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f" % (cx + 110, cy + 40, rx - 30, ry - 26, cx + 146, cy - 10),
               "#ffffff", 3, 0.15))
    # the back rim's top edge highlight
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (cx - rx + 6, cy - 6, rx - 6, ry - 4, cx + rx - 6, cy - 6),
               "#8a8a96", 2.5, 0.8))
    return p


def pan_2():
    cx, cy, rx, ry = wok_geometry()
    # pan_2 is 342 x 66 with the wok's bottom centre: its box is the wok's (53..395, 158..224).
    ox, oy = cx - 171, 224 - 66
    p = Pic(342, 66, "The wok's front rim, 342 x 66, drawn over the food with the wok's bottom centre.")
    a0 = math.asin((oy + 2 - cy) / ry)   # where the rim enters the box
    x0, y0 = ell_pt(cx, cy, rx, ry, a0)
    x1, y1 = ell_pt(cx, cy, rx, ry, math.pi - a0)
    t = 9  # the lip's thickness
    xi0, yi0 = ell_pt(cx, cy, rx - t, ry - t, a0 + 0.04)
    xi1, yi1 = ell_pt(cx, cy, rx - t, ry - t, math.pi - a0 - 0.04)
    d = ("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f Z"
         % (x0 - ox, y0 - oy, rx, ry, x1 - ox, y1 - oy, xi1 - ox, yi1 - oy, rx - t, ry - t, xi0 - ox, yi0 - oy))
    p.add(P(d, p.g("#7a7a86", "#4a4a54")))
    p.add(line("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (xi0 - ox + 20, yi0 - oy + 16, rx - t - 2, ry - t - 2,
                                                        xi1 - ox - 20, yi1 - oy + 16), "#ffffff", 2, 0.3))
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


# ------------------------------------------------------------------ all

def pictures():
    out = {
        "img/stove.svg": stove(), "img/pan.svg": pan(), "img/pan_2.svg": pan_2(),
        "img/drawer.svg": drawer(), "img/drawer_med.svg": drawer_med(), "img/drawer_top.svg": drawer_top(),
        "img/cook_back.svg": cook_back(),
        "img/eggs.svg": eggs(), "img/rice.svg": rice(), "img/noodle.svg": noodle(),
        "img/oil.svg": bottle("Cooking oil", ("#fff3a0", "#f2c230", "#d8a020"), YELLOW, "#3d7d2c", "plastic"),
        "img/water.svg": bottle("Water", ("#e6f6ff", "#9ad6f6", "#6ab4e0"), ("#6d86d6", "#3d4f9f"), "#3d4f9f", "jug"),
        "img/soy_sauce.svg": bottle("Sweet soy sauce", ("#7a4a2a", "#3a1e10", "#24120a"), RED, "#3a1e10", "glass"),
        "img/spice.svg": spice(), "img/chili.svg": chili(), "img/cracker.svg": cracker(), "img/pickle.svg": pickle(),
        "img/plate.svg": plate(),
    }
    for side in "lr":
        out["img/cook/basket_%s1.svg" % side] = basket_back(side)
        out["img/cook/basket_%s2.svg" % side] = basket_front(side)
    for name, half in (("ayam", -1), ("lamb", 1), ("pete", -1), ("sawi", 1),
                       ("sosis", -1), ("baso", 1), ("leek", -1), ("kol", 1)):
        out["img/cook/%s.svg" % name] = contents(name, half)
    return out


def main():
    for rel, pic in pictures().items():
        _write(ASSETS, rel, pic.svg())


if __name__ == "__main__":
    main()
