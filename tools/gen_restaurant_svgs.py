#!/usr/bin/env python3
"""Writes the restaurant's pictures and sheets into assets/ (sizes in logical units, art
direction in assets/README.md):

  customers     ani/char_1..11 (gen_people.py), img/shadow
  orders        img/order/bubble, bubble2, the dishes and overlays (128 x 64), the wish icons
                (48 x 48); img/bar_back, bar_front, bar_mask (the patience bar)
  top bar       img/hud/achievement, achievement_alert, objective_1, mask_2, objective_2, star,
                customer, level; ani/coin, ani/num
  cart          img/cart, plate2, pan_stove
  menus         img/menu/level_panel, result_*, main_title, main_menu, main_play, main_setting,
                map_2 (rendered to JPEG by the pipeline)

Same light, outline and palette as the kitchen (gen_kitchen_svgs.py), whose plate, dish layers
and held ingredients the order pictures reuse, so an order reads like the dish it asks for.
Run after a change and commit what it writes.
"""
import json
import math
import os
import random
import re

import gen_people as people
import gen_popup_svgs as popup
from gen_kitchen_svgs import (C, E, O, P, R, Pic, cracker_disc, dragged, ell_pt, gloss, group, line, plate,
                              served, shine)
from svg_kit import FONT, GREEN, ORANGE, PAL, RED, WOOD, YELLOW
from svg_kit import write as _write

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SIDES = ("pete", "ayam", "sosis", "baso", "lamb")   # the side dishes an order can ask for
STEEL = ("#dfe3ea", "#a9b0bf", "#6f7686")

_embeds = [0]


def embed(p, other, transform=""):
    """Draws picture `other` inside p (its gradients renamed so they cannot clash)."""
    _embeds[0] += 1
    pre = "e%d" % _embeds[0]
    body = "\n".join(other.body)
    for gid, d in other.defs.values():
        new = pre + gid
        p.raw_def(new, d.replace('id="%s"' % gid, 'id="%s"' % new))
        body = body.replace("url(#%s)" % gid, "url(#%s)" % new)
    return group(body, transform) if transform else body


def text(x, y, s, size, fill="#ffffff", stroke=O, sw=None, anchor="middle", extra=""):
    sw = size * 0.22 if sw is None else sw
    return ('<text x="%.1f" y="%.1f" font-family="%s" font-weight="700" font-size="%.1f" text-anchor="%s" fill="%s" '
            'stroke="%s" stroke-width="%.1f" stroke-linejoin="round" paint-order="stroke" %s>%s</text>'
            % (x, y, FONT, size, anchor, fill, stroke, sw, extra, s))


def star_path(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def coin_face(p, cx, cy, r, sx=1.0, back=False):
    """A gold coin turned about its vertical axis: sx is the width factor (1 face-on)."""
    w = max(abs(sx), 0.12) * r
    edge = max(2.0, (1 - abs(sx)) * r * 0.35)
    s = E(cx + (edge * 0.6 if sx >= 0 else -edge * 0.6), cy, w, r, "#b8801a")
    s += E(cx, cy, w, r, p.g("#fff0a0", "#f7c843", "#d89a20"))
    if abs(sx) > 0.3:
        s += E(cx, cy, w * 0.72, r * 0.72, "none", 0, 'stroke="#c7961e" stroke-width="1.6"')
        if back:
            s += E(cx, cy, w * 0.3, r * 0.3, "#e8b030", 1.2)
        else:
            s += group(P(star_path(0, 0, r * 0.42, r * 0.2), "#ffe27a", 1.3), "translate(%.1f %.1f) scale(%.3f 1)"
                       % (cx, cy, abs(sx)))
    s += shine(cx - w * 0.35, cy - r * 0.45, max(1.0, w * 0.25), r * 0.18, 0.7, -30)
    return s


# ------------------------------------------------------------------ customers

def char_sheet(cid):
    n = people.frame_count(cid)
    rows = (n + people.COLUMNS - 1) // people.COLUMNS
    d = people.PEOPLE[cid]
    p = Pic(people.FW * people.COLUMNS, people.FH * rows,
            "Customer %d (%s): %d frames of %d x %d, %d columns, standing on each frame's bottom centre."
            % (cid, d["name"], n, people.FW, people.FH, people.COLUMNS))
    for i, pose in enumerate(people.poses(cid)):
        p.add(group(people.person(p, cid, pose), "translate(%d %d)"
                    % ((i % people.COLUMNS) * people.FW, (i // people.COLUMNS) * people.FH)))
    walk = people.walk_frames(cid)
    meta = {"frameWidth": people.FW, "frameHeight": people.FH, "columns": people.COLUMNS, "frames": n,
            "sequences": [
                {"name": "idle", "start": 1, "count": 1, "time": 500, "loopCount": 1},
                {"name": "angry", "start": 2, "count": 1, "time": 500, "loopCount": 1},
                {"name": "happy", "start": 3, "count": 1, "time": 500, "loopCount": 1},
                {"name": "walk", "start": 4, "count": walk, "time": people.walk_ms(cid), "loopCount": 0},
                {"name": "idle_2", "start": 4 + walk, "count": 9, "time": people.fidget_ms(cid), "loopCount": 0}]}
    return p, meta


def shadow():
    p = Pic(72, 32, "A customer's shadow on the pavement, 72 x 32, centred under the feet.")
    p.raw_def("sh", '<radialGradient id="sh" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#1a0e08" '
                    'stop-opacity="0.45"/><stop offset="0.7" stop-color="#1a0e08" stop-opacity="0.3"/>'
                    '<stop offset="1" stop-color="#1a0e08" stop-opacity="0"/></radialGradient>')
    p.add(E(36, 16, 35, 15, "url(#sh)", 0))
    return p


# ------------------------------------------------------------------ orders

def bubble():
    p = Pic(144, 80, "Order bubble, 144 x 80: its tail points down at the customer's head; the dish (128 x 64) "
                     "is drawn centred on it.")
    d = "M16 2 H128 Q142 2 142 16 V56 Q142 70 128 70 H82 L72 79 L62 70 H16 Q2 70 2 56 V16 Q2 2 16 2 Z"
    p.add(P(d, p.g("#ffffff", PAL["cream"]), 2.5))
    p.add(gloss(16, 6, 112, 5, 0.8))
    return p


def bubble2():
    p = Pic(140, 112, "Kitchen order card, 140 x 112 (drawn half transparent): the dish sits in its lower part, "
                      "the wish icons above it.")
    p.add(R(2, 2, 136, 108, 14, p.g("#ffffff", PAL["cream"]), 2.5))
    p.add(R(8, 44, 124, 60, 10, "#f2dcc0", 0, 'opacity="0.6"'), gloss(14, 6, 112, 5, 0.8))
    return p


def scaled(pic, k, dx=0, dy=0):
    return "translate(%.2f %.2f) scale(%.4f)" % (dx, dy, k)


def order_dish(base):
    p = Pic(128, 64, "Ordered %s, 128 x 64: the kitchen's plate and dish at 8/9." % base.replace("_", " "))
    k = 128 / 144
    p.add(embed(p, plate(), scaled(None, k)))
    p.add(embed(p, served(base), scaled(None, k)))
    return p


def order_layer(name, layer):
    p = Pic(128, 64, "Order overlay %s, 128 x 64, in the dish's box." % name)
    p.add(embed(p, served(layer), scaled(None, 128 / 144)))
    return p


def order_side(side):
    p = Pic(128, 64, "Order overlay %s, 128 x 64: the pieces on the dish and one large on its top." % side)
    p.add(embed(p, served(side), scaled(None, 128 / 144)))
    p.add(embed(p, dragged(side), "translate(52 4) scale(0.46)"))
    return p


def icon_badge(p, comment_pic=None):
    return C(24, 24, 21, p.g("#ffffff", PAL["cream"]), 2) + gloss(12, 6, 24, 4, 0.7)


def icon(name, held):
    p = Pic(48, 48, "Wish icon %s, 48 x 48: a cream badge with the ingredient as held." % name)
    p.add(icon_badge(p))
    p.add(embed(p, dragged(held), "translate(5 5) scale(0.52)"))
    return p


def no_use():
    p = Pic(48, 48, "Over a wish icon, 48 x 48: none of it (a red no-entry ring).")
    p.add(C(24, 24, 20, "none", 0, 'stroke="%s" stroke-width="8"' % O))
    p.add(C(24, 24, 20, "none", 0, 'stroke="%s" stroke-width="4.5"' % PAL["red"]))
    p.add(line("M10 10 L38 38", O, 8), line("M10 10 L38 38", PAL["red"], 4.5))
    return p


def twice():
    p = Pic(48, 48, "Over a wish icon, 48 x 48: twice as much (an x2 tag at the lower right).")
    p.add(R(22, 28, 26, 19, 9, p.g(*GREEN), 2))
    p.add(text(35, 43, "x2", 13, sw=3))
    return p


def no_have():
    p = Pic(48, 48, "Over a side dish's icon, 48 x 48: the cart has none (a greyed badge with a red cross).")
    p.add(C(24, 24, 21, "#3a3a44", 0, 'opacity="0.45"'))
    for d in ("M12 12 L36 36", "M36 12 L12 36"):
        p.add(line(d, "#ffffff", 11), line(d, O, 8.5), line(d, PAL["red"], 5))
    return p


def bar_back():
    p = Pic(12, 96, "Patience bar back, 12 x 96 (inside the mask).")
    p.add(R(0, 0, 12, 96, 6, "#3a2a24", 0), R(2, 2, 4, 92, 2, "#ffffff", 0, 'opacity="0.12"'))
    return p


def bar_front():
    p = Pic(12, 96, "Patience bar frame, 12 x 96: outline and gloss over the fill.")
    p.add(R(1, 1, 10, 94, 5, "none", 2))
    p.add(R(3, 5, 2.5, 60, 1.25, "#ffffff", 0, 'opacity="0.45"'))
    return p


def bar_mask():
    p = Pic(24, 192, "Patience bar mask, 24 x 192, drawn at half scale over the 12 x 96 bar: white keeps.")
    p.add(R(2, 2, 20, 188, 10, "#ffffff", 0))
    return p


# ------------------------------------------------------------------ sheets of the top bar and cards

def coin_sheet():
    p = Pic(160, 32, "Coin: 5 frames of 32 x 32; 1 flat, 2-5 a turn about its upright axis.")
    for i, (sx, back) in enumerate(((1, False), (1, False), (0.55, False), (0.0, False), (-0.55, True))):
        p.add(group(coin_face(p, 16, 16, 13, sx, back), "translate(%d 0)" % (32 * i)))
    meta = {"frameWidth": 32, "frameHeight": 32, "columns": 5, "frames": 5,
            "sequences": [{"name": "idle", "start": 1, "count": 1, "time": 200, "loopCount": 1},
                          {"name": "turn", "start": 2, "count": 4, "time": 200, "loopCount": 0}]}
    return p, meta


def num_sheet():
    p = Pic(240, 24, "Order count: 10 frames of 24 x 24; frame n shows the number n.")
    for i in range(10):
        b = C(12, 12, 10.5, p.g(*RED), 2) + gloss(6, 4, 12, 3, 0.4) + text(12, 16.5, str(i + 1), 12 if i < 9 else 10, sw=3)
        p.add(group(b, "translate(%d 0)" % (24 * i)))
    meta = {"frameWidth": 24, "frameHeight": 24, "columns": 10, "frames": 10,
            "sequences": [{"name": "anim", "start": 1, "count": 10, "time": 500, "loopCount": 1}]}
    return p, meta


# ------------------------------------------------------------------ level top bar (img/hud)

def hud_button(comment, colours, icon_body):
    p = Pic(64, 48, comment)
    light, base, dark = colours
    p.add(R(2, 4, 60, 40, 18, dark), R(3, 5, 58, 34, 16, p.g(light, base), 0), R(2, 4, 60, 40, 18, "none", 2))
    p.add(gloss(14, 8, 36, 5, 0.35))
    p.add(icon_body)
    return p


def hud_achievement():
    trophy = (P("M24 12 H40 V22 Q40 31 32 31 Q24 31 24 22 Z", "#fff3a0", 1.8)
              + line("M24 15 Q17 15 18 21 Q19 25 24 25 M40 15 Q47 15 46 21 Q45 25 40 25", O, 3.5)
              + line("M24 15 Q17 15 18 21 Q19 25 24 25 M40 15 Q47 15 46 21 Q45 25 40 25", "#fff3a0", 1.6)
              + R(29.5, 30, 5, 4, 1, "#fff3a0", 1.5) + R(25, 33, 14, 5, 2, "#fff3a0", 1.8)
              + line("M28 15 V22", "#ffffff", 2, 0.8))
    return hud_button("Top bar: achievements button, 64 x 48.", BLUE_BTN, trophy)


BLUE_BTN = ("#6d86d6", PAL["night_l"], PAL["night"])


def hud_alert():
    p = Pic(64, 48, "Top bar: the alert mark over the achievements button, 64 x 48 (a red dot at the upper right).")
    p.add(C(54, 10, 9, p.g(*RED), 2), text(54, 15, "!", 13, sw=3))
    return p


OBJ_TRACK = (6, 14, 204, 20)   # the fill's track in the objective bar: x, y, w, h (the fill grows from x 0)


def objective_1():
    x, y, w, h = OBJ_TRACK
    p = Pic(216, 48, "Top bar: objective bar back, 216 x 48; the fill runs in x %d..%d, y %d..%d." % (x, x + w, y, y + h))
    p.add(R(x - 4, y - 5, w + 8, h + 10, (h + 10) / 2, PAL["night"], 2))
    p.add(R(x, y, w, h, h / 2, "#1a1f3a", 0))
    return p


def mask_2():
    x, y, w, h = OBJ_TRACK
    p = Pic(216, 48, "Top bar: the objective fill's mask, 216 x 48 (white keeps), the track of objective_1.")
    p.add(R(x, y, w, h, h / 2, "#ffffff", 0))
    return p


def objective_2():
    x, y, w, h = OBJ_TRACK
    p = Pic(216, 48, "Top bar: objective bar overlay, 216 x 48: the track's rim and gloss.")
    p.add(R(x, y, w, h, h / 2, "none", 2))
    p.add(R(x + 8, y + 3, w - 16, 4, 2, "#ffffff", 0, 'opacity="0.35"'))
    return p


def hud_star():
    p = Pic(24, 24, "Top bar star, 24 x 24 (drawn grey while not earned).")
    p.add(P(star_path(12, 12.5, 11, 5), p.g("#fff3a0", PAL["yellow"], "#e0a020"), 1.8))
    p.add(shine(9, 9, 2.5, 1.5, 0.8, -30))
    return p


def hud_plate(w, comment, icon_body):
    """A cream plate for a dark number (SRF2 16) with a badge at one end."""
    p = Pic(w, 48, comment)
    p.add(R(4, 8, w - 8, 32, 16, PAL["wood_d"], 2), R(6, 10, w - 12, 25, 12.5, p.g("#fffaf0", "#f6e1bb"), 0))
    p.add(gloss(16, 13, w - 32, 4, 0.7))
    p.add(icon_body(p))
    return p


def customer_icon(p):
    return (C(17, 24, 15, p.g(*ORANGE), 2) + C(17, 19.5, 5.5, "#ffffff", 1.6)
            + P("M8 32 Q9 25 17 25 Q25 25 26 32 Q17 36 8 32 Z", "#ffffff", 1.6))


def level_icon(p):
    """A small flag at the plate's right end (the label is centred on the plate)."""
    return (line("M84 36 V12", O, 4.5) + line("M84 36 V12", "#ffffff", 2.2)
            + P("M85 12 H94 L91 16.5 L94 21 H85 Z", p.g(*RED), 1.5))


# ------------------------------------------------------------------ the cart at the restaurant

CART_W, CART_H = 680, 360
CART_RAIL = 288     # the far edge of the counter: customers show above it


def cart():
    p = Pic(CART_W, CART_H, "The cart seen from the cook's side, 680 x 360: clear above y %d (the customers stand "
                            "behind it and show above the counter), the counter's back rail, the worktop with its "
                            "steel tray (the plate rests on it at x 422, y 288), the front lip and a striped band."
                            % CART_RAIL)
    y0 = CART_RAIL
    # two sauce bottles and a napkin box at the right end, low, so the heads stay clear
    for (x, col, cap) in ((646, ("#f27a5e", "#d8402f"), ("#ffe27a", "#f7c843")),
                          (664, ("#7a4a2a", "#3a1e10"), ("#f27a5e", "#d8402f"))):
        p.add(R(x - 7, y0 - 26, 14, 30, 5, p.g(*col)), R(x - 4, y0 - 34, 8, 9, 2, p.g(*cap)),
              R(x - 4, y0 - 18, 8, 9, 2, "#fff3dc", 1.2), R(x - 4, y0 - 24, 2.5, 20, 1.2, "#ffffff", 0, 'opacity="0.4"'))
    p.add(R(606, y0 - 14, 26, 18, 4, p.g("#ffffff", "#dde6f2")), P("M613 %d q6 -8 12 0" % (y0 - 14), "#ffffff", 1.5))
    # back rail along the far edge
    p.add(R(-6, y0, CART_W + 12, 14, 6, p.g(*WOOD), 2), gloss(8, y0 + 2, CART_W - 16, 4, 0.35))
    # worktop seen from above, with a steel tray in the middle
    top = y0 + 12
    p.add(R(-6, top, CART_W + 12, 36, 0, p.g("#f3c690", "#dca062"), 2))
    for x in range(-20, CART_W + 20, 96):
        p.add(line("M%d %d q24 3 64 0" % (x, top + 7), PAL["wood"], 2, 0.5))
        p.add(line("M%d %d q20 -2 50 0" % (x + 40, top + 27), PAL["wood"], 2, 0.4))
    p.add(R(150, top + 4, 400, 28, 8, p.g("#e2e6ee", "#a8b0c0"), 2), gloss(162, top + 8, 376, 4, 0.55))
    # the front lip and a red-and-cream band like the awning's
    lip = top + 34
    p.add(R(-6, lip, CART_W + 12, 14, 5, p.g(*WOOD), 2), gloss(6, lip + 3, CART_W - 12, 4, 0.4))
    band = lip + 13
    p.add(R(-6, band, CART_W + 12, CART_H - band + 6, 0, p.g("#b87840", "#8a5328", "#6e4020"), 2))
    sw = 40
    for i in range(CART_W // sw + 1):
        x = i * sw
        col = p.g(*RED[:2]) if i % 2 == 0 else p.g("#ffffff", PAL["cream"])
        p.add(P("M%d %d H%d V%d A%.1f 5 0 0 1 %d %d Z" % (x, band, x + sw, band + 8, sw / 2, x, band + 8), col, 1.5))
    return p


def plate2():
    p = Pic(160, 96, "The plate on the cart, 160 x 96, on a banana leaf; the dish layers (144 x 72) are drawn on it "
                     "centred, so the kitchen's plate sits at its centre.")
    leaf = "M4 52 Q30 10 80 12 Q130 10 156 44 Q132 90 80 88 Q28 90 4 52 Z"
    p.add(P(leaf, p.g("#8fdc6a", PAL["green"], PAL["green_d"])))
    p.add(line("M8 51 Q80 42 152 45", PAL["green_d"], 2, 0.7))
    for k in range(-3, 4):
        x = 80 + k * 18
        p.add(line("M%d 47 q%d -12 %d -24 M%d 47 q%d 12 %d 26" % (x, 4, 8, x, 4, 8), "#3d7d2c", 1.2, 0.45))
    p.add(embed(p, plate(), "translate(8 12)"))
    return p


def pan_stove():
    p = Pic(240, 123, "The cook's stove at the cart, 240 x 123, standing on the screen's bottom: a wok on a gas "
                      "ring on a steel stand; tapping the cooking area opens the kitchen.")
    # stand
    p.add(R(36, 76, 168, 50, 10, p.g("#6a6a76", "#3a3a44", "#26262e")), gloss(46, 80, 148, 5, 0.25))
    p.add(R(52, 92, 136, 26, 7, p.g(*STEEL)), gloss(58, 95, 124, 4, 0.5))
    for x in (74, 166):
        p.add(C(x, 105, 8, p.g(*RED)), R(x - 1.5, 98, 3, 9, 1.5, "#ffffff", 1.2))
    p.add(R(100, 99, 40, 13, 5, "#1e1e26"))
    for i, x in enumerate(range(105, 136, 8)):
        p.add(R(x, 102, 5, 7, 2, ["#ffb347", "#ff9f38", "#f08a24", "#d8402f"][i], 0))
    # flames licking the wok
    for (x, h) in ((92, 16), (108, 20), (124, 22), (140, 20), (156, 15)):
        p.add(P("M%d 80 q-7 -%d 0 -%d q7 %d 0 %d z" % (x, h * 0.5, h, h * 0.5, h), p.g("#ffe27a", PAL["orange"]), 1.5))
    # the wok: handle to the left, the bowl, the food and its glint
    p.add(line("M44 34 L6 20", O, 12), line("M44 34 L6 20", "#4a4a54", 7))
    p.add(R(-2, 10, 30, 14, 6, p.g(*WOOD), 2, 'transform="rotate(20 13 17)"'))
    p.add(P("M26 34 Q40 84 120 84 Q200 84 214 34 Z", p.g("#55555f", "#2b2b33")))
    p.add(E(120, 34, 95, 15, p.g("#6a6a76", "#3a3a44")))
    p.add(E(120, 36, 84, 11, "#1e1e26", 1.5))
    p.add(embed(p, served("fried_rice"), "translate(40.8 -8.4) scale(1.1)"))
    p.add(P("M25 34 A95 15 0 0 0 215 34 A95 19 0 0 1 25 34 Z", p.g("#6a6a76", "#3a3a44"), 1.5))
    p.add(line("M40 48 Q70 76 120 78", "#ffffff", 3, 0.25))
    for x in (96, 126, 152):
        p.add(line("M%d 20 q-5 -7 0 -12 q5 -5 0 -10" % x, "#ffffff", 3, 0.55))
    return p


# ------------------------------------------------------------------ result overlay (img/menu)

def level_panel():
    p = Pic(480, 360, "Result panel, 480 x 360: the visible board keeps to y 22..338 (inside a 320-unit-high "
                      "screen) and x 10..470; the stars, banner, counts, totals and buttons are drawn over it.")
    p.add(R(10, 22, 460, 316, 24, p.g(*WOOD)), R(22, 34, 436, 292, 16, p.g("#fffaf0", "#f6e1bb")))
    p.add(gloss(28, 38, 424, 6, 0.7), R(26, 292, 428, 30, 12, "#e9cd9c", 0, 'opacity="0.55"'))
    for (x, y) in ((22, 34), (458, 34), (22, 326), (458, 326)):
        p.add(C(x, y, 5, PAL["yellow"], 1.5))
    # a few tiled grains of rice and chili in the card's corners, faint
    rnd = random.Random(5)
    for i in range(18):
        x, y = rnd.choice([(rnd.uniform(40, 120), rnd.uniform(150, 280)), (rnd.uniform(360, 440), rnd.uniform(150, 280))])
        p.add(E(x, y, 4, 2, "#e9cd9c", 0, 'transform="rotate(%d %.1f %.1f)" opacity="0.7"' % (rnd.randint(0, 180), x, y)))
    return p


def result_banner():
    return popup.ribbon(320, 48, RED, " ").replace(
        "<defs>", "<!-- Result banner, 320 x 48: the level line (SRF2 16) goes on the band, centred at y 19. -->\n<defs>", 1)


def result_star(n):
    size = 64 if n == 2 else 56
    p = Pic(size, size, "Result star %d, %d x %d (drawn grey when not earned)." % (n, size, size))
    c = size / 2
    p.add(P(star_path(c, c + 2, c - 3, c * 0.46), p.g("#fff3a0", PAL["yellow"], "#e0a020"), 2.5))
    p.add(P(star_path(c, c + 2, c * 0.62, c * 0.28), "none", 0, 'stroke="#ffffff" stroke-width="2" opacity="0.5"'))
    p.add(shine(c - c * 0.28, c - c * 0.3, c * 0.16, c * 0.08, 0.8, -30))
    return p


def coin_icon(p, x, y, r):
    return coin_face(p, x, y, r)


def result_stats():
    p = Pic(360, 64, "Result counts, 360 x 64: four boxes of 84 x 56 at x 6, 94, 182, 270 for earn, tip, served and "
                     "lost; each number goes centred at the box's centre x, y 26; a coin, a tipped coin and the "
                     "captions SERVED and LOST below.")
    caps = [("", ""), ("", ""), ("SERVED", "#9ad6f6"), ("LOST", "#f27a5e")]
    for i, (cap, col) in enumerate(caps):
        x = 6 + 88 * i
        p.add(R(x, 4, 84, 56, 12, p.g(PAL["night_l"], PAL["night"]), 2), gloss(x + 10, 8, 64, 4, 0.3))
        if cap:
            p.add(text(x + 42, 53, cap, 11, fill=col, sw=3))
    # earn: a coin; tip: a coin with a heart
    p.add(coin_face(p, 48, 48, 7))
    p.add(coin_face(p, 130, 48, 7), P("M141 44 q3 -4 6 0 q3 -4 6 0 q0 5 -6 9 q-6 -4 -6 -9 z", p.g(*RED), 1.3))
    return p


def total_row(label_txt, icon_body, colours, comment):
    p = Pic(240, 26, comment)
    light, base, dark = colours
    p.add(R(2, 1, 236, 24, 12, dark, 2), R(3, 2, 234, 19, 9.5, p.g(light, base), 0), gloss(40, 4, 150, 3.5, 0.35))
    p.add(R(128, 4, 104, 17, 8.5, "#fffaf0", 1.5))
    p.add(icon_body(p))
    p.add(text(30, 17.5, label_txt, 12, anchor="start", sw=3))
    return p


def result_button(comment, colours, icon_fn):
    p = Pic(48, 48, comment)
    light, base, dark = colours
    p.add(C(24, 25, 21, dark), C(24, 23, 19, p.g(light, base), 0), gloss(13, 9, 22, 5, 0.4))
    p.add(C(24, 25, 21, "none", 2))
    p.add(icon_fn(p))
    return p


def map_icon(p):
    return (P("M12 16 L20 13 L28 16 L36 13 V31 L28 34 L20 31 L12 34 Z", "#ffffff", 1.8)
            + line("M20 13 V31 M28 16 V34", O, 1.4) + C(31, 21, 2.5, PAL["red"], 1))


def replay_icon(p):
    d = "M33.5 16 A12 12 0 1 0 36 25"
    return line(d, O, 7.5) + line(d, "#ffffff", 4) + P("M29 10 L38 14 L32 21 Z", "#ffffff", 1.8)


def next_icon(p):
    return P("M17 13 L33 24 L17 35 Z", "#ffffff", 2)


# ------------------------------------------------------------------ title scene

TITLE_SAFE = (100, 44, 572, 192)   # x0, y0, x1, y1 of the logo inside main_title's 672 x 272


def main_title():
    x0, y0, x1, y1 = TITLE_SAFE
    p = Pic(672, 272, "Title logo, 672 x 272: the art keeps to x %d..%d, y %d..%d, the part that shows on every screen "
                      "from 4:3 to 19.5:9 without meeting the menu board." % TITLE_SAFE)
    cx = 336
    # steam rising over the name
    for x in (cx + 130, cx + 190):
        p.add(line("M%d 80 q-8 -9 0 -17 q8 -8 0 -16" % x, "#ffffff", 5, 0.8))
    # the name, big, in warm yellow with a thick outline and a soft shadow
    face = p.raw_def("tface", '<linearGradient id="tface" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                              'stop-color="#fff6a0"/><stop offset="0.5" stop-color="#ffd24a"/><stop offset="1" '
                              'stop-color="#f08a24"/></linearGradient>')
    t = '<text x="%d" y="%d" font-family="%s" font-weight="700" font-size="92" text-anchor="middle" %s>Wokaroo</text>'
    p.add(t % (cx + 3, 150, FONT, 'fill="#3a2218" opacity="0.35" stroke="#3a2218" stroke-width="18" stroke-linejoin="round"'))
    p.add(t % (cx, 145, FONT, 'fill="%s" stroke="%s" stroke-width="16" stroke-linejoin="round" paint-order="stroke"'
               % (face, O)))
    p.add(t % (cx, 145, FONT, 'fill="none" stroke="#ffffff" stroke-width="2" opacity="0.6"'))
    # the ribbon under it
    light, base, dark = RED
    p.add(P("M190 160 H226 V190 H190 L200 175 Z", dark), P("M482 160 H446 V190 H482 L472 175 Z", dark))
    p.add(R(212, 154, 248, 30, 7, p.g(light, base)), gloss(222, 157, 228, 5, 0.35))
    p.add(text(cx, 175.5, "Street Food Cart", 17, sw=4))
    # a wok of fried rice on the left of the ribbon, a bowl of noodles with chopsticks on the right
    p.add(line("M130 170 L104 160", O, 8), line("M130 170 L104 160", "#4a4a54", 4))
    p.add(embed(p, served("fried_rice"), "translate(112 128) scale(0.62)"))
    p.add(P("M124 160 Q130 188 156 188 Q182 188 188 160 Z", p.g("#55555f", "#2b2b33")), E(156, 160, 32, 5, p.g("#6a6a76", "#3a3a44"), 1.5))
    p.add(line("M520 126 L552 168 M532 122 L558 166", O, 5), line("M520 126 L552 168 M532 122 L558 166", PAL["wood_l"], 2.5))
    p.add(embed(p, served("mie_tektek"), "translate(486 134) scale(0.6)"))
    p.add(P("M484 160 Q490 190 516 190 Q542 190 548 160 Z", p.g(*RED)), E(516, 160, 32, 5, p.g("#fff3dc", "#f2dcc0"), 1.5))
    p.add(line("M496 172 q20 8 40 0", "#ffffff", 2.5, 0.6))
    return p


def main_menu():
    p = Pic(352, 168, "Title menu board, 352 x 168: a signboard for the two buttons (play 34 units above its centre, "
                      "setting 34 below).")
    p.add(R(6, 6, 340, 158, 22, p.g(*WOOD)), R(18, 18, 316, 134, 14, p.g("#fffaf0", "#f6e1bb")))
    p.add(gloss(22, 21, 308, 5, 0.7))
    for (x, y) in ((18, 18), (334, 18), (18, 152), (334, 152)):
        p.add(C(x, y, 4.5, PAL["yellow"], 1.5))
    p.add(line("M60 84 H292", "#e9cd9c", 2, 0.8))
    return p


# ------------------------------------------------------------------ the title's map (1200 x 720, a JPEG)

def map_2():
    p = Pic(1200, 720, "The title's map, 1200 x 720 (rendered to JPEG): the kampung (stage 1) at the lower left, the "
                       "night market (2) in the middle, the city (3) at the upper right, joined by one road; the "
                       "right 960 units show on every screen.")
    p.add(R(0, 0, 1200, 720, 0, p.g("#8fd0f0", "#5aa8d8"), 0))
    for i in range(40):
        rnd = random.Random(i)
        x, y = rnd.uniform(0, 1200), rnd.uniform(0, 720)
        p.add(line("M%.1f %.1f q8 -4 16 0 t16 0" % (x, y), "#ffffff", 2, 0.35))
    land = "M120 720 Q60 560 180 470 Q140 300 330 250 Q420 90 640 110 Q820 40 980 120 Q1180 150 1160 330 Q1220 520 1080 620 Q1000 720 860 720 Z"
    p.add(P(land, "#f3e2b0", 0, 'transform="translate(0 10)"'))
    p.add(P(land, p.g("#b6e58a", "#7cc454"), 3))
    rnd = random.Random(11)
    for i in range(60):
        x, y = rnd.uniform(260, 1100), rnd.uniform(180, 660)
        p.add(C(x, y, rnd.uniform(4, 9), "#6cb448", 0, 'opacity="0.5"'))
    # the road from the kampung to the city
    road = "M380 650 C460 610 380 500 520 470 C660 440 640 340 760 320 C880 300 900 220 990 200"
    p.add(line(road, O, 34), line(road, "#e8d2a0", 28), line(road, "#ffffff", 3, 0.8).replace('stroke-linecap="round"', 'stroke-dasharray="14 12"'))
    # stage 1: kampung houses and palms
    for (x, y, c) in ((330, 560, PAL["red"]), (410, 600, "#e06a3a"), (470, 540, PAL["red"]), (300, 630, "#e06a3a")):
        p.add(R(x - 30, y - 22, 60, 40, 4, p.g("#fff3dc", "#f2dcc0")), P("M%d %d L%d %d L%d %d Z" % (x - 38, y - 20, x, y - 52, x + 38, y - 20), p.g(PAL["red_l"], c)))
        p.add(R(x - 8, y - 4, 16, 22, 3, p.g(*WOOD), 1.5), R(x + 12, y - 14, 12, 10, 2, "#ffe27a", 1.5))
    for (x, y) in ((270, 520), (530, 620)):
        p.add(line("M%d %d q-6 -40 4 -80" % (x, y), O, 9), line("M%d %d q-6 -40 4 -80" % (x, y), "#8a5328", 5))
        for a in (-60, -20, 20, 60, 100):
            p.add(group(P("M0 0 q20 -14 46 4 q-24 -2 -46 -4 z", p.g("#8fdc6a", "#3d7d2c"), 1.8), "translate(%d %d) rotate(%d)" % (x + 4, y - 80, a)))
    # stage 2: market stalls with striped roofs and lanterns
    for (x, y, c) in ((560, 420, RED), (640, 390, YELLOW), (720, 420, GREEN), (600, 470, YELLOW)):
        p.add(R(x - 34, y - 10, 68, 34, 4, p.g(*WOOD)))
        p.add(P("M%d %d L%d %d H%d L%d %d Z" % (x - 42, y - 8, x - 30, y - 36, x + 30, x + 42, y - 8), p.g(c[0], c[1])))
        for k in range(-2, 3):
            p.add(line("M%d %d l-3 28" % (x + k * 12, y - 36), "#ffffff", 4, 0.7))
        p.add(C(x - 20, y + 4, 5, "#ffd24a", 1.5), C(x + 20, y + 4, 5, PAL["red"], 1.5))
    p.add(line("M520 360 Q640 330 760 360", O, 2), *[C(520 + 20 * k, 360 - 28 * math.sin(math.pi * k / 12) + 0, 5,
                                                      ["#ffd24a", PAL["red"], "#8fdc6a"][k % 3], 1.5) for k in range(13)])
    # stage 3: the city's towers
    for (x, h, c) in ((900, 170, "#6d86d6"), (960, 230, "#3d4f9f"), (1030, 190, "#8a96d8"), (1090, 140, "#5a6cc0"), (850, 120, "#8a96d8")):
        top = 300 - h
        p.add(R(x - 26, top, 52, h, 4, p.g(c, PAL["night"])))
        for yy in range(top + 14, 290, 22):
            for xx in (x - 14, x, x + 14):
                p.add(R(xx - 4, yy, 8, 10, 1.5, "#ffe27a", 0, 'opacity="0.85"'))
    p.add(line("M960 70 v-30", O, 3), C(960, 38, 5, PAL["red"], 1.5))
    # three round signs with the stage numbers, and a few clouds
    for (x, y, n) in ((400, 470, 1), (660, 300, 2), (1000, 330, 3)):
        p.add(C(x, y, 26, p.g(*ORANGE), 3), text(x, y + 10, str(n), 28, sw=6))
    for (x, y) in ((200, 120), (520, 60), (1100, 560), (760, 640)):
        p.add(P("M%d %d q0 -24 26 -22 q10 -18 32 -8 q24 -6 26 16 q18 4 10 16 Z" % (x, y), "#ffffff", 2.5, 'opacity="0.95"'))
    return p


# ------------------------------------------------------------------ kitchen modes: verdicts and the share panel

def verdict(ok):
    p = Pic(32, 32, "Challenge verdict over the plate, 32 x 32: %s." % ("right (a green tick)" if ok else "wrong (a red cross)"))
    p.add(C(16, 16, 14, p.g(*(GREEN if ok else RED)), 2), gloss(9, 5, 14, 3.5, 0.45))
    d = "M9 16.5 L14 21.5 L23.5 11" if ok else "M10.5 10.5 L21.5 21.5 M21.5 10.5 L10.5 21.5"
    p.add(line(d, O, 6.5), line(d, "#ffffff", 3.5))
    return p


def share_panel():
    p = Pic(480, 320, "Share panel, 480 x 320: a board with a sunburst for the plated dish (drawn centred on the panel, "
                      "a little low), the title above it and the two buttons at the bottom.")
    p.add(R(6, 6, 468, 308, 24, p.g(*WOOD)), R(18, 18, 444, 284, 16, p.g("#fffaf0", "#f6e1bb")))
    p.add(gloss(24, 22, 432, 6, 0.7))
    for (x, y) in ((18, 18), (462, 18), (18, 302), (462, 302)):
        p.add(C(x, y, 5, PAL["yellow"], 1.5))
    rays = []
    for i in range(16):
        a0, a1 = 2 * math.pi * i / 16, 2 * math.pi * (i + 0.5) / 16
        rays.append("M240 176 L%.1f %.1f L%.1f %.1f Z" % (240 + 300 * math.cos(a0), 176 + 300 * math.sin(a0),
                                                           240 + 300 * math.cos(a1), 176 + 300 * math.sin(a1)))
    p.raw_def("shclip", '<clipPath id="shclip"><rect x="20" y="20" width="440" height="280" rx="15"/></clipPath>')
    p.raw_def("shfade", '<radialGradient id="shfade" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#ffd24a" '
                        'stop-opacity="0.55"/><stop offset="1" stop-color="#ffd24a" stop-opacity="0"/></radialGradient>')
    p.add('<g clip-path="url(#shclip)"><path d="%s" fill="url(#shfade)"/></g>' % " ".join(rays))
    p.add(E(240, 226, 130, 22, "#e9cd9c", 0, 'opacity="0.6"'))
    return p


def mini_title():
    p = Pic(192, 80, "Share panel title, 192 x 80: a ribbon reading \"Yummy!\" with two sparkles.")
    light, base, dark = ORANGE
    p.add(P("M6 36 H40 V68 H6 L16 52 Z", dark), P("M186 36 H152 V68 H186 L176 52 Z", dark))
    p.add(P("M28 62 L40 62 L40 70 Z", "#2a1810", 2), P("M164 62 L152 62 L152 70 Z", "#2a1810", 2))
    p.add(R(28, 26, 136, 38, 8, p.g(light, base)), gloss(38, 30, 116, 5, 0.35))
    p.add(text(96, 55, "Yummy!", 25, sw=5))
    for (x, y, r) in ((30, 16, 7), (164, 12, 9)):
        p.add(P(star_path(x, y, r, r * 0.4, 4, -90), "#fff3a0", 1.5))
    return p


def share_msg():
    p = Pic(480, 48, "Share message bar, 480 x 48: a dark strip with a white field for the typed message (the text "
                     "field, 460 x 32, lies in it).")
    p.add(R(0, 0, 480, 48, 0, "#23305e", 0, 'opacity="0.9"'))
    p.add(R(8, 6, 464, 36, 10, "#ffffff", 2), R(12, 9, 456, 6, 3, "#e6ecf6", 0))
    p.add(line("M0 47 H480", O, 2))
    return p


def confetti_piece():
    p = Pic(16, 16, "A confetti piece, 16 x 16: a white strip the effect tints.")
    p.add(R(2, 5, 12, 6, 1.5, "#ffffff", 0))
    return p


CONFETTI_2 = {
    "texture": "img/eff/confetti.png", "maxParticles": 120, "duration": -1, "emissionRate": 40,
    "lifespan": 1800, "lifespanVariance": 500, "angle": -90, "angleVariance": 70,
    "speed": 170, "speedVariance": 60, "gravity": [0, 220], "sourceVariance": [120, 10],
    "startSize": 10, "startSizeVariance": 4, "endSize": 8, "endSizeVariance": 3,
    "startColor": [0.85, 0.6, 0.45, 1], "startColorVariance": [0.15, 0.4, 0.45, 0],
    "endColor": [0.85, 0.6, 0.45, 0], "endColorVariance": [0.15, 0.4, 0.45, 0],
}


# ------------------------------------------------------------------ all

def pictures():
    out = {"img/shadow.svg": shadow(), "img/order/bubble.svg": bubble(), "img/order/bubble2.svg": bubble2(),
           "img/bar_back.svg": bar_back(), "img/bar_front.svg": bar_front(), "img/bar_mask.svg": bar_mask()}
    for base in ("fried_rice", "mie_tektek"):
        out["img/order/%s.svg" % base] = order_dish(base)
    for side in SIDES:
        out["img/order/%s2.svg" % side] = order_side(side)
        out["img/order/%s.svg" % side] = icon(side, side)
    out["img/order/fried_egg.svg"] = order_layer("fried egg", "egg")
    out["img/order/pickle.svg"] = order_layer("pickle", "pickle")
    out["img/order/cracker.svg"] = order_layer("cracker", "cracker")
    out["img/order/chili.svg"] = icon("chili", "chili")
    out["img/order/egg.svg"] = icon("egg", "egg")
    out["img/order/no_use.svg"] = no_use()
    out["img/order/twice.svg"] = twice()
    out["img/order/no_have.svg"] = no_have()
    out["img/hud/achievement.svg"] = hud_achievement()
    out["img/hud/achievement_alert.svg"] = hud_alert()
    out["img/hud/objective_1.svg"] = objective_1()
    out["img/hud/mask_2.svg"] = mask_2()
    out["img/hud/objective_2.svg"] = objective_2()
    out["img/hud/star.svg"] = hud_star()
    out["img/hud/customer.svg"] = hud_plate(80, "Top bar: customers-left counter, 80 x 48: a badge at the left; the "
                                                "number (dark) goes centred at x 60.", customer_icon)
    out["img/hud/level.svg"] = hud_plate(96, "Top bar: level label, 96 x 48: the text (dark) goes centred on it, "
                                             "a flag at the right end.", level_icon)
    out["img/cart.svg"] = cart()
    out["img/plate2.svg"] = plate2()
    out["img/pan_stove.svg"] = pan_stove()
    out["img/menu/level_panel.svg"] = level_panel()
    out["img/menu/result_banner.svg"] = result_banner()
    for n in (1, 2, 3):
        out["img/menu/result_star_%d.svg" % n] = result_star(n)
    out["img/menu/result_stats.svg"] = result_stats()
    out["img/menu/result_earn.svg"] = total_row("Earned", lambda p: coin_face(p, 16, 13, 10), GREEN,
                                                "Result row, 240 x 26: earnings and tips; the number goes centred at x 180.")
    out["img/menu/result_bonus.svg"] = total_row("Star bonus", lambda p: P(star_path(16, 13.5, 11, 5), p.g("#fff3a0", PAL["yellow"]), 1.8),
                                                 ORANGE, "Result row, 240 x 26: the star bonus; the number goes centred at x 180.")
    out["img/menu/result_total.svg"] = total_row("Total", lambda p: coin_face(p, 13, 15, 8.5) + coin_face(p, 19, 11, 8.5),
                                                 BLUE_BTN, "Result row, 240 x 26: the coin balance; the number goes centred at x 180.")
    out["img/menu/result_menu_btn.svg"] = result_button("Result: back to the stage map, 48 x 48.", BLUE_BTN, map_icon)
    out["img/menu/result_replay_btn.svg"] = result_button("Result: play the level again, 48 x 48.", ORANGE, replay_icon)
    out["img/menu/result_next_btn.svg"] = result_button("Result: on to the level list, 48 x 48.", GREEN, next_icon)
    out["img/menu/main_title.svg"] = main_title()
    out["img/menu/main_menu.svg"] = main_menu()
    out["img/menu/main_play.svg"] = popup.pill(176, 32, GREEN, "PLAY", largest=18)
    out["img/menu/main_setting.svg"] = popup.pill(176, 32, ORANGE, "SETTINGS", largest=16)
    out["img/menu/map_2.jpg.svg"] = map_2()
    out["img/cook/correct_cook.svg"] = verdict(True)
    out["img/cook/wrong_cook.svg"] = verdict(False)
    out["img/popup/share_panel.svg"] = share_panel()
    out["img/popup/mini_title.svg"] = mini_title()
    out["img/popup/share_msg.svg"] = share_msg()
    out["img/eff/confetti.svg"] = confetti_piece()
    return out


def sheets():
    out = {"ani/char_%d" % cid: char_sheet(cid) for cid in people.PEOPLE}
    out["ani/coin"] = coin_sheet()
    out["ani/num"] = num_sheet()
    return out


def main():
    for rel, pic in pictures().items():
        _write(ASSETS, rel, pic if isinstance(pic, str) else pic.svg())
    for rel, (pic, meta) in sheets().items():
        _write(ASSETS, rel + ".svg", pic.svg())
        _write(ASSETS, rel + ".json", json.dumps(meta, indent=1) + "\n")
    _write(ASSETS, "eff/confetti_2.json", json.dumps(CONFETTI_2, indent=1) + "\n")


if __name__ == "__main__":
    main()
