#!/usr/bin/env python3
"""Writes the pictures of the stage map, the level list, the shop, the settings and the pause
overlay into assets/ (sizes in logical units, art direction in assets/README.md):

  stage map     img/menu/map (1200 x 720, rendered to JPEG), cart_icon, map_stage_1..3, map_lock,
                map_stage_c, stage_panel, stage_ico_1..4, stage_ico_c, stage_cost_bg,
                stage_coin_cost, stage_gem_cost, setting_btn, shop_btn, leaderboard_btn;
                img/popup/btn_unlock, btn_play, btn_back; img/hud/coin, add_btn, diamond;
                ani/gem (25 frames); eff/firework.json, eff/confetti.json
  level list    img/menu/level_{bg, bar, star_1..3, lock, title, panel_small, panel_shadow,
                scroll_track, scroll_bar, next, back}; img/mask
  shop          img/menu/shop_{title, card, buy, upgrade}, close_btn, reward_coin, reward_gem;
                img/shop/<id> for the eleven catalogue ids
  settings      img/menu/option_{title, panel, music, sound, slide_btn, guide}
  pause         img/menu/bg, pause_title, {resume, restart, option, level, main_menu}_btn

The marker anchors of the map (StageSelection::kAnchors) stand on its road: keep MARKERS in
step with them. Run after a change and commit what it writes.
"""
import json
import math
import os
import random

import gen_popup_svgs as popup
from gen_kitchen_svgs import C, E, O, P, R, Pic, dragged, gloss, group, line, shine
from gen_restaurant_svgs import coin_face, embed, star_path, text
from svg_kit import BLUE, GREEN, ORANGE, PAL, RED, WOOD, YELLOW
from svg_kit import write as _write

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
# Stages 1-3, Free Cook, the challenge, the video offer: bottom centres on the map picture.
MARKERS = [(400, 610), (520, 480), (660, 610), (800, 480), (900, 612), (590, 548)]
CREAM = ("#fffaf0", "#f6e1bb")
PURPLE = ("#c08ae8", "#8a4fc0", "#5a2f86")
GEM = ("#bff4ff", "#4fc8e8", "#1f7fa8")


def board(p, x, y, w, h, rx=18, inset=10):
    """A wooden frame around a cream board, with brass studs in its corners."""
    p.add(R(x, y, w, h, rx, p.g(*WOOD)), R(x + inset, y + inset, w - 2 * inset, h - 2 * inset, rx * 0.6, p.g(*CREAM)))
    p.add(gloss(x + inset + 4, y + inset + 3, w - 2 * inset - 8, 5, 0.7))
    for (cx, cy) in ((x + inset, y + inset), (x + w - inset, y + inset), (x + inset, y + h - inset), (x + w - inset, y + h - inset)):
        p.add(C(cx, cy, 4, PAL["yellow"], 1.5))


def round_button(comment, colours, icon, size=48):
    p = Pic(size, size, comment)
    light, base, dark = colours
    c, r = size / 2, size / 2 - 3
    p.add(C(c, c + 1, r, dark), C(c, c - 1, r - 2, p.g(light, base), 0), gloss(c - r * 0.45, c - r * 0.8, r * 0.9, 5, 0.4))
    p.add(C(c, c + 1, r, "none", 2))
    p.add(icon(p))
    return p


def gem_shape(p, cx, cy, s, rot=0.0):
    """A faceted gem of half-width s; rot (0..1) turns its facets."""
    w = s * max(0.25, abs(math.cos(rot * math.pi)))
    top, mid, bot = cy - s * 0.7, cy - s * 0.2, cy + s * 0.9
    body = P("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z"
             % (cx - w * 0.6, top, cx + w * 0.6, top, cx + w, mid, cx, bot, cx - w, mid, cx - w * 0.6, top),
             p.g(*GEM), 1.8)
    facets = line("M%.1f %.1f H%.1f M%.1f %.1f L%.1f %.1f L%.1f %.1f" % (cx - w, mid, cx + w, cx - w * 0.3, top, cx, bot, cx + w * 0.3, top),
                  "#1f7fa8", 1.1, 0.8)
    return body + facets + shine(cx - w * 0.35, top + s * 0.25, max(1.0, w * 0.22), s * 0.12, 0.8, -20)


# ------------------------------------------------------------------ the map

def map_jpg():
    p = Pic(1200, 720, "Stage map, 1200 x 720 (rendered to JPEG): an island at dusk; its road runs through the six "
                       "marker anchors (y 480..612), which every screen from 4:3 to 19.5:9 shows below the top bar.")
    p.add(R(0, 0, 1200, 720, 0, p.g("#4a5fb0", "#2c3f86"), 0))
    rnd = random.Random(3)
    for i in range(50):
        x, y = rnd.uniform(0, 1200), rnd.uniform(0, 720)
        p.add(line("M%.1f %.1f q8 -4 16 0 t16 0" % (x, y), "#9fb4ff", 2, 0.35))
    land = ("M70 720 Q30 560 150 470 Q110 300 300 250 Q400 110 620 130 Q820 60 990 140 Q1190 170 1160 340 "
            "Q1230 540 1100 640 Q1020 720 880 720 Z")
    p.add(P(land, "#e7cf98", 0, 'transform="translate(0 12)"'))
    p.add(P(land, p.g("#9fd87a", "#5fae46"), 3))
    for i in range(70):
        x, y = rnd.uniform(240, 1100), rnd.uniform(200, 680)
        p.add(C(x, y, rnd.uniform(4, 9), "#4f9a3a", 0, 'opacity="0.5"'))
    # hills and a volcano at the back
    p.add(P("M330 300 Q420 170 520 290 Q600 160 700 280 Z", p.g("#7cc454", "#3d7d2c")))
    p.add(P("M760 290 L860 150 L880 160 L900 150 L1000 290 Z", p.g("#b98a5e", "#7a5236")))
    p.add(P("M860 150 L880 160 L900 150 L892 176 L868 176 Z", PAL["orange"], 1.5))
    p.add(line("M880 140 q-14 -20 4 -40 q16 -18 0 -36", "#c9c9d6", 6, 0.6))
    # the road through the markers
    pts = [(240, 660)] + MARKERS[:5] + [(1010, 560)]
    d = "M%d %d" % pts[0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx = (x0 + x1) / 2
        d += " C%.1f %.1f %.1f %.1f %d %d" % (mx, y0, mx, y1, x1, y1)
    p.add(line(d, O, 36), line(d, "#e8d2a0", 30), line(d, "#ffffff", 3, 0.8).replace('stroke-linecap="round"', 'stroke-dasharray="14 12"'))
    # palms, huts and lanterns along the way
    for (x, y) in ((300, 560), (740, 690), (1000, 470), (450, 400), (980, 660), (700, 440)):
        p.add(line("M%d %d q-6 -40 4 -80" % (x, y), O, 9), line("M%d %d q-6 -40 4 -80" % (x, y), "#8a5328", 5))
        for a in (-60, -20, 20, 60, 100):
            p.add(group(P("M0 0 q20 -14 46 4 q-24 -2 -46 -4 z", p.g("#8fdc6a", "#3d7d2c"), 1.8),
                        "translate(%d %d) rotate(%d)" % (x + 4, y - 80, a)))
    for (x, y, c) in ((390, 420, PAL["red"]), (560, 670, "#e06a3a"), (1060, 400, PAL["red"]), (200, 420, "#e06a3a")):
        p.add(R(x - 30, y - 22, 60, 40, 4, p.g("#fff3dc", "#f2dcc0")),
              P("M%d %d L%d %d L%d %d Z" % (x - 38, y - 20, x, y - 52, x + 38, y - 20), p.g(PAL["red_l"], c)))
        p.add(R(x - 8, y - 4, 16, 22, 3, p.g(*WOOD), 1.5), R(x + 12, y - 14, 12, 10, 2, "#ffe27a", 1.5))
    for i in range(14):
        x = 260 + i * 55
        y = 360 + 18 * math.sin(i)
        p.add(C(x, y, 6, "#ffe27a", 1.5, 'opacity="0.9"'))
    # stars in the dusk sky
    for i in range(30):
        x, y = rnd.uniform(0, 1200), rnd.uniform(0, 120)
        p.add(P(star_path(x, y, 4, 1.8), "#fff3a0", 0, 'opacity="0.8"'))
    return p


def cart_icon():
    p = Pic(24, 24, "Map marker base, 24 x 24: a little food cart on which the stage picture stands.")
    p.add(R(3, 8, 18, 9, 2, p.g(PAL["red_l"], PAL["red"]), 1.5), R(2, 5, 20, 4, 2, p.g(*YELLOW), 1.5))
    p.add(C(7, 19, 3, "#2b2b33", 1.5), C(17, 19, 3, "#2b2b33", 1.5))
    return p


def map_stage(n):
    """A stall sign on a post: the stage number over the stall's own colour."""
    colours = {1: GREEN, 2: ORANGE, 3: BLUE, "c": PURPLE}[n]
    size = 64 if n == "c" else 48
    p = Pic(size, size, "Map marker, %d x %d: %s." % (size, size, "the weekly challenge, a trophy sign" if n == "c"
                                                       else "stage %d's stall sign" % n))
    s = size / 48
    light, base, dark = colours
    p.add(R(21 * s, 30 * s, 6 * s, 17 * s, 2, p.g(*WOOD), 1.5))
    p.add(C(24 * s, 20 * s, 18 * s, dark), C(24 * s, 18.5 * s, 16.5 * s, p.g(light, base), 0), C(24 * s, 20 * s, 18 * s, "none", 2))
    p.add(gloss(14 * s, 6 * s, 20 * s, 4, 0.45))
    if n == "c":
        p.add(P("M22 14 H42 V22 Q42 34 32 36 Q22 34 22 22 Z", p.g(*YELLOW), 1.8),
              line("M22 18 q-8 0 -6 8 q2 6 8 4 M42 18 q8 0 6 8 q-2 6 -8 4", O, 2), R(28, 36, 8, 6, 1, p.g(*YELLOW), 1.5),
              R(24, 42, 16, 4, 1.5, p.g(*WOOD), 1.5))
    else:
        p.add(text(24, 26, str(n), 20))
    return p


def map_lock():
    p = Pic(48, 48, "Padlock over a locked marker, 48 x 48.")
    p.add(line("M16 22 V15 Q16 6 24 6 Q32 6 32 15 V22", O, 7), line("M16 22 V15 Q16 6 24 6 Q32 6 32 15 V22", "#c9ccd6", 3.5))
    p.add(R(11, 20, 26, 22, 5, p.g("#ffe27a", "#f7c843", "#c7961e")), C(24, 29, 3.5, "#3a2218", 0), R(22.5, 30, 3, 7, 1.5, "#3a2218", 0))
    p.add(gloss(14, 23, 20, 3, 0.5))
    return p


def stage_panel():
    p = Pic(160, 126, "Map info panel, 160 x 126: its bottom centre stands over the marker; title near the top "
                      "(y 16), the 128 x 64 icon at y 48, the cost row at y 88 and the button at y 122.")
    p.add(R(4, 4, 152, 112, 16, p.g(*WOOD)), R(12, 24, 136, 86, 10, p.g(*CREAM)))
    p.add(P("M70 114 L80 124 L90 114 Z", p.g(*WOOD), 2))
    p.add(gloss(16, 27, 128, 4, 0.7))
    return p


def stage_icon(n):
    p = Pic(128, 64, "Map panel icon, 128 x 64: %s." % {1: "the kampung lane", 2: "the night market", 3: "the city avenue",
                                                          4: "Free Cook, an open wok", "c": "the weekly challenge"}[n])
    sky = {1: ("#ffd38a", "#f4a05a"), 2: ("#6d86d6", "#3d4f9f"), 3: ("#9fc4ff", "#5a7fd8"), 4: ("#ffe9b0", "#f7c843"),
           "c": ("#d9b5f5", "#8a4fc0")}[n]
    p.add(R(2, 2, 124, 60, 10, p.g(*sky)))
    if n == 1:
        for x in (30, 70, 104):
            p.add(R(x - 16, 30, 32, 26, 2, p.g("#fff3dc", "#f2dcc0"), 1.5), P("M%d 32 L%d 14 L%d 32 Z" % (x - 20, x, x + 20), p.g(PAL["red_l"], PAL["red"]), 1.5))
    elif n == 2:
        for i, x in enumerate((24, 64, 104)):
            c = (PAL["red"], PAL["orange"], PAL["green"])[i]
            p.add(R(x - 18, 28, 36, 28, 2, p.g(*WOOD), 1.5), P("M%d 28 L%d 18 L%d 18 L%d 28 Z" % (x - 20, x - 16, x + 16, x + 20), c, 1.5))
        for x in range(12, 120, 16):
            p.add(C(x, 10, 3, "#ffe27a", 1))
    elif n == 3:
        for i, (x, h) in enumerate(((14, 40), (34, 52), (58, 30), (80, 46), (104, 38))):
            p.add(R(x - 9, 60 - h, 18, h, 1, p.g("#c9ccd6", "#7b8296"), 1.5))
            for wy in range(64 - h, 56, 8):
                p.add(R(x - 5, wy, 4, 4, 0, "#ffe27a", 0), R(x + 1, wy, 4, 4, 0, "#ffe27a", 0))
    elif n == 4:
        p.add(E(64, 40, 42, 14, p.g("#55555f", "#2b2b33")), E(64, 36, 36, 8, p.g("#fff0a8", "#f2d35a"), 1.5))
        p.add(line("M100 36 L122 28", O, 6), line("M100 36 L122 28", "#8a5328", 3))
        for x in (48, 64, 80):
            p.add(line("M%d 26 q-6 -8 0 -16" % x, "#ffffff", 2.5, 0.7))
    else:
        p.add(group(embed(p, map_stage("c")), "translate(40 0)"))
    p.add(R(2, 2, 124, 60, 10, "none", 2))
    return p


def stage_cost_bg():
    p = Pic(160, 24, "Map panel cost row, 160 x 24: coin price on the left half, gem price on the right.")
    p.add(R(6, 2, 148, 20, 10, p.g("#fff3dc", "#f2dcc0")), line("M80 5 V19", "#c07a3e", 1.5, 0.8))
    return p


def coin_icon(size, comment):
    p = Pic(size, size, comment)
    p.add(coin_face(p, size / 2, size / 2, size / 2 - 2))
    return p


def gem_icon(size, comment):
    p = Pic(size, size, comment)
    p.add(gem_shape(p, size / 2, size / 2, size / 2 - 2))
    return p


def coin_pair_icon(w, h, comment):
    """Two coins, the front one on the left."""
    p = Pic(w, h, comment)
    r = h / 2 - 2
    p.add(coin_face(p, w - r - 3, h / 2, r), coin_face(p, r + 2, h / 2, r))
    return p


def gem_pair_icon(w, h, comment):
    """Two gems, the front one on the left."""
    p = Pic(w, h, comment)
    s = h / 2 - 2
    p.add(gem_shape(p, w - s - 2, h / 2, s), gem_shape(p, s + 2, h / 2, s))
    return p


def gear(p):
    s = ""
    for i in range(8):
        a = i * math.pi / 4
        s += group(R(-3.5, -15, 7, 8, 1.5, "#ffffff", 1.5), "translate(24 24) rotate(%d)" % math.degrees(a))
    return s + C(24, 24, 10, "#ffffff", 1.8) + C(24, 24, 4, PAL["orange"], 1.5)


def cart_sign(p):
    return (R(12, 20, 24, 14, 2, "#ffffff", 1.8) + P("M10 20 L14 12 H34 L38 20 Z", PAL["red"], 1.8)
            + C(17, 37, 3, "#2b2b33", 1.5) + C(31, 37, 3, "#2b2b33", 1.5))


def trophy(p):
    return (P("M16 12 H32 V20 Q32 30 24 31 Q16 30 16 20 Z", p.g(*YELLOW), 1.8) + R(21, 31, 6, 4, 1, p.g(*YELLOW), 1.5)
            + R(17, 35, 14, 4, 1.5, p.g(*WOOD), 1.5) + line("M16 15 q-6 0 -5 6 q1 4 5 3 M32 15 q6 0 5 6 q-1 4 -5 3", O, 1.8))


def plus(p):
    return R(20, 12, 8, 24, 3, "#ffffff", 1.8) + R(12, 20, 24, 8, 3, "#ffffff", 1.8)


def counter(w, icon, comment):
    p = Pic(w, 48, comment)
    p.add(R(6, 8, w - 10, 32, 16, "#23305e", 2, 'opacity="0.85"'), gloss(20, 11, w - 40, 4, 0.25))
    p.add(icon(p))
    return p


# ------------------------------------------------------------------ gem sheet

def gem_sheet():
    frames, fw = 25, 48
    p = Pic(fw * 5, fw * 5, "The video offer's gem, 25 frames of 48 x 48 (5 columns): a gem turning and bobbing, with a glint.")
    for f in range(frames):
        col, row = f % 5, f // 5
        ox, oy = col * fw, row * fw
        t = f / frames
        bob = 3 * math.sin(t * 2 * math.pi)
        p.add(E(ox + 24, oy + 44, 12, 3, "#000000", 0, 'opacity="0.25"'))
        p.add(gem_shape(p, ox + 24, oy + 24 + bob, 16, t))
        if 8 <= f <= 12:
            r = 6 - abs(f - 10) * 2
            p.add(P(star_path(ox + 32, oy + 12 + bob, r + 1, (r + 1) / 3, 4), "#ffffff", 0))
    meta = {"frameWidth": fw, "frameHeight": fw, "columns": 5, "frames": frames,
            "sequences": [{"name": "anim", "start": 1, "count": 25, "time": 1000, "loopCount": 0}]}
    return p, meta


# ------------------------------------------------------------------ level list

def level_bg():
    p = Pic(72, 72, "Level button back, 72 x 72 (greyscale until the level is completed).")
    p.add(R(4, 4, 64, 64, 16, p.g("#ffc25a", PAL["orange"], "#b25d12")), gloss(12, 8, 48, 6, 0.45))
    return p


def level_bar():
    p = Pic(72, 72, "Level button band and rim, 72 x 72, in colour once the level is open: a green band under "
                    "the number (0.2 of the height below the centre) and a green rim round the button, which "
                    "tell an open level from a locked one at a glance.")
    p.add(R(3, 3, 66, 66, 17, "none", 0, 'stroke="%s" stroke-width="5"' % GREEN[1]))
    p.add(R(12, 38, 48, 22, 11, p.g(GREEN[0], GREEN[1]), 1.8), gloss(17, 40, 38, 4, 0.5))
    return p


def level_star(j):
    p = Pic(72, 72, "Level button star %d of 3, 72 x 72 (greyscale until earned)." % j)
    cx = {1: 20, 2: 36, 3: 52}[j]
    cy = 22 if j == 2 else 26
    p.add(P(star_path(cx, cy, 10, 4.5), p.g("#fff3a0", PAL["yellow"], PAL["yellow_d"]), 1.6))
    return p


def level_lock():
    p = Pic(72, 72, "Level button lock, 72 x 72: a dark veil over the whole button and the padlock.")
    p.add(R(4, 4, 64, 64, 16, "#1c1420", 0, 'opacity="0.45"'))
    p.add(embed(p, map_lock(), "translate(12 14)"))
    return p


def title_ribbon(text_, colours, w=176, h=32):
    return popup.ribbon(w, h, colours, text_)


def panel_small():
    p = Pic(416, 248, "Level list inner panel, 416 x 248 (drawn at 50 % opacity).")
    p.add(R(2, 2, 412, 244, 14, "#8a5328", 2))
    return p


def panel_shadow():
    p = Pic(416, 12, "Shade along the inner panel's top edge, 416 x 12 (flipped for the bottom edge).")
    p.raw_def("sh", '<linearGradient id="sh" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a2218" '
                    'stop-opacity="0.45"/><stop offset="1" stop-color="#3a2218" stop-opacity="0"/></linearGradient>')
    p.add(R(0, 0, 416, 12, 0, "url(#sh)", 0))
    return p


def scroll(h, comment, colour):
    p = Pic(5, h, comment)
    p.add(R(0.5, 0.5, 4, h - 1, 2, colour, 1))
    return p


def arrow(left):
    p = Pic(32, 48, "Page arrow %s, 32 x 48." % ("back" if left else "next"))
    d = "M24 6 L6 24 L24 42 Z" if left else "M8 6 L26 24 L8 42 Z"
    p.add(P(d, p.g(*ORANGE[:2]), 2.5), line("M%d 14 L%d 22" % ((18, 12) if left else (12, 18)), "#ffffff", 2.5, 0.5))
    return p


def mask():
    p = Pic(224, 251, "The level list's window mask, 224 x 251: scaled by 1.65 x 0.86 it frames one 216-unit page "
                      "(four columns of 92 units).")
    p.add(R(0, 0, 224, 251, 0, "#ffffff", 0))
    return p


# ------------------------------------------------------------------ shop

def shop_card():
    p = Pic(128, 112, "Shop card, 128 x 112: the item picture (56 x 56) at y 32, its info at y 68, the button at y 96.")
    p.add(R(3, 3, 122, 106, 12, p.g(*WOOD)), R(9, 9, 110, 74, 8, p.g(*CREAM)))
    p.add(gloss(13, 11, 102, 4, 0.7))
    return p


def shop_button(text_, colours):
    """The label on its left half; the price and its icon go on the right (from x 44)."""
    return popup.pill(104, 28, colours, text_, text_x=24, text_w=34, largest=12)


EQUIPMENT = ("chair", "lamp", "canopy", "fan", "music", "tv")


def shop_item(item):
    p = Pic(56, 56, "Shop item picture, 56 x 56: %s." % item)
    if item in ("pete", "ayam", "sosis", "baso", "lamb"):
        p.add(embed(p, dragged(item), "translate(-4 -4) scale(0.89)"))
        return p
    if item == "chair":
        p.add(R(14, 6, 28, 22, 4, p.g(*WOOD)), R(10, 28, 36, 8, 3, p.g(*WOOD)), line("M14 36 V52 M42 36 V52", O, 5), line("M14 36 V52 M42 36 V52", "#8a5328", 2.5))
    elif item == "lamp":
        p.add(line("M28 4 V14", O, 2), P("M14 30 Q14 14 28 14 Q42 14 42 30 Z", p.g(PAL["red_l"], PAL["red"])),
              C(28, 36, 8, "#ffe27a", 1.8, 'opacity="0.9"'), C(28, 36, 14, "#ffe27a", 0, 'opacity="0.25"'))
    elif item == "canopy":
        for i in range(4):
            c = PAL["red"] if i % 2 == 0 else "#fff3dc"
            p.add(P("M%d 16 H%d V30 Q%d 36 %d 30 Z" % (6 + i * 11, 17 + i * 11, 11.5 + i * 11, 6 + i * 11), c, 1.5))
        p.add(P("M4 16 L28 4 L52 16 Z", p.g(PAL["red_l"], PAL["red"])), line("M8 30 V52 M48 30 V52", O, 3))
    elif item == "fan":
        p.add(C(28, 24, 20, p.g("#dfe3ea", "#a9b0bf")), line("M28 44 V52 M18 52 H38", O, 3))
        for a in (0, 120, 240):
            p.add(group(E(0, -10, 5, 10, p.g("#9fc4ff", "#5a7fd8"), 1.5), "translate(28 24) rotate(%d)" % a))
        p.add(C(28, 24, 3, "#55555f", 1.5))
    elif item == "music":
        p.add(R(10, 14, 36, 30, 6, p.g(*WOOD)), C(22, 30, 8, "#2b2b33", 1.5), C(22, 30, 3, "#c9ccd6", 1), R(34, 20, 8, 4, 1, "#ffe27a", 1))
        p.add(line("M36 8 V2 L46 0 V6", O, 2), C(34, 9, 3, O, 0), C(44, 7, 3, O, 0))
    elif item == "tv":
        p.add(R(6, 10, 44, 32, 5, p.g("#55555f", "#2b2b33")), R(11, 15, 34, 22, 3, p.g("#9fe7ff", "#4fa8d8"), 1.5),
              line("M20 2 L28 10 L36 2", O, 2), line("M16 42 V48 M40 42 V48", O, 3))
    p.add(shine(20, 14, 6, 2.5, 0.4, -20))
    return p


def close_btn():
    return round_button("Close button, 48 x 48.", RED, lambda p: (line("M17 17 L31 31 M31 17 L17 31", O, 8) + line("M17 17 L31 31 M31 17 L17 31", "#ffffff", 4.5)))


# ------------------------------------------------------------------ settings and pause

def option_panel():
    p = Pic(288, 52, "Volume slider track, 288 x 52: the knob travels from x 36.8 to x 251.2 along y 26.")
    p.add(R(24, 18, 240, 16, 8, "#3a2218", 2), R(28, 21, 232, 6, 3, "#8a5328", 0, 'opacity="0.8"'))
    return p


def option_label(kind):
    p = Pic(80, 32, "Slider label, 80 x 32: %s." % kind)
    p.add(R(2, 2, 76, 28, 10, p.g(*BLUE[:2])))
    if kind == "music":
        p.add(line("M16 22 V8 L28 6 V20", "#ffffff", 2.5), C(14, 22, 3.5, "#ffffff", 1.2), C(26, 20, 3.5, "#ffffff", 1.2))
    else:
        p.add(P("M10 13 H15 L22 8 V24 L15 19 H10 Z", "#ffffff", 1.2), line("M25 11 q4 5 0 10 M28 8 q7 8 0 16", "#ffffff", 2))
    p.add(popup.label(53, 20.5, kind.upper(), 9.5, sw=2.5))
    return p


def slide_btn():
    p = Pic(36, 36, "Slider knob, 36 x 36.")
    p.add(C(18, 19, 15, "#b25d12"), C(18, 17, 13, p.g("#ffc25a", PAL["orange"]), 0), C(18, 19, 15, "none", 2), gloss(10, 7, 16, 4, 0.5))
    return p


def option_guide():
    p = Pic(288, 32, "Settings wide button, 288 x 32: the label is laid over it (white, 18).")
    p.add(R(2, 2, 284, 28, 14, "#8a5328", 2), R(3, 3, 282, 22, 11, p.g(*ORANGE[:2]), 0), gloss(16, 6, 256, 5, 0.35))
    return p


def menu_bg():
    p = Pic(480, 320, "Overlay panel, 480 x 320 (pause and the empty overlays): the board keeps to y 14..306.")
    board(p, 20, 14, 440, 292, 24, 12)
    return p


def pause_button(label_, colours):
    return popup.pill(224, 32, colours, label_, largest=16)


def pictures():
    out = {}
    out["img/menu/map.jpg.svg"] = map_jpg()
    out["img/menu/cart_icon.svg"] = cart_icon()
    for n in (1, 2, 3):
        out["img/menu/map_stage_%d.svg" % n] = map_stage(n)
    out["img/menu/map_stage_c.svg"] = map_stage("c")
    out["img/menu/map_lock.svg"] = map_lock()
    out["img/menu/stage_panel.svg"] = stage_panel()
    for n in (1, 2, 3, 4):
        out["img/menu/stage_ico_%d.svg" % n] = stage_icon(n)
    out["img/menu/stage_ico_c.svg"] = stage_icon("c")
    out["img/menu/stage_cost_bg.svg"] = stage_cost_bg()
    out["img/menu/stage_coin_cost.svg"] = coin_icon(20, "Coin price icon, 20 x 20.")
    out["img/menu/stage_gem_cost.svg"] = gem_icon(20, "Gem price icon, 20 x 20.")
    out["img/menu/setting_btn.svg"] = round_button("Map side button: settings, 48 x 48.", ORANGE, gear)
    out["img/menu/shop_btn.svg"] = round_button("Map side button: shop, 48 x 48.", GREEN, cart_sign)
    out["img/menu/leaderboard_btn.svg"] = round_button("Map side button: leaderboards, 48 x 48.", BLUE, trophy)
    out["img/popup/btn_unlock.svg"] = popup.pill(128, 48, ORANGE, "Unlock")
    out["img/popup/btn_play.svg"] = popup.pill(128, 48, GREEN, "Play")
    out["img/popup/btn_back.svg"] = popup.pill(104, 48, RED, "Back")
    out["img/hud/coin.svg"] = counter(136, lambda p: coin_face(p, 122, 24, 14),
                                      "Top bar coin counter, 136 x 48: the + button covers its left 48 units, the count "
                                      "goes centred at x 92, the coin at the right end.")
    out["img/hud/diamond.svg"] = counter(112, lambda p: gem_shape(p, 96, 24, 14),
                                         "Top bar gem counter, 112 x 48: the count goes centred at x 68, the gem at the right end.")
    out["img/hud/add_btn.svg"] = round_button("Top bar plus button (coin exchange), 48 x 48.", GREEN, plus)
    out["img/menu/level_bg.svg"] = level_bg()
    out["img/menu/level_bar.svg"] = level_bar()
    for j in (1, 2, 3):
        out["img/menu/level_star_%d.svg" % j] = level_star(j)
    out["img/menu/level_lock.svg"] = level_lock()
    out["img/menu/level_title.svg"] = title_ribbon("Levels", GREEN)
    out["img/menu/level_panel_small.svg"] = panel_small()
    out["img/menu/level_panel_shadow.svg"] = panel_shadow()
    out["img/menu/level_scroll_track.svg"] = scroll(200, "Level list scroll track, 5 x 200.", "#8a5328")
    out["img/menu/level_scroll_bar.svg"] = scroll(50, "Level list scroll thumb, 5 x 50.", PAL["yellow"])
    out["img/menu/level_next.svg"] = arrow(False)
    out["img/menu/level_back.svg"] = arrow(True)
    out["img/mask.svg"] = mask()
    out["img/menu/shop_title.svg"] = title_ribbon("Shop", ORANGE)
    out["img/menu/shop_card.svg"] = shop_card()
    out["img/menu/shop_buy.svg"] = shop_button("Buy", GREEN)
    out["img/menu/shop_upgrade.svg"] = shop_button("Up", ORANGE)
    out["img/menu/close_btn.svg"] = close_btn()
    out["img/menu/reward_coin.svg"] = coin_pair_icon(24, 16, "Price and reward icon: coins, 24 x 16.")
    out["img/menu/reward_gem.svg"] = gem_pair_icon(24, 16, "Price and reward icon: gems, 24 x 16.")
    for item in ("pete", "ayam", "sosis", "baso", "lamb") + EQUIPMENT:
        out["img/shop/%s.svg" % item] = shop_item(item)
    out["img/menu/option_title.svg"] = title_ribbon("Settings", BLUE)
    out["img/menu/option_panel.svg"] = option_panel()
    out["img/menu/option_music.svg"] = option_label("music")
    out["img/menu/option_sound.svg"] = option_label("sound")
    out["img/menu/option_slide_btn.svg"] = slide_btn()
    out["img/menu/option_guide.svg"] = option_guide()
    out["img/menu/bg.svg"] = menu_bg()
    out["img/menu/pause_title.svg"] = title_ribbon("Paused", ORANGE)
    for name, (label_, colours) in {"resume": ("Resume", GREEN), "restart": ("Restart", ORANGE),
                                    "option": ("Settings", BLUE), "level": ("Levels", WOOD),
                                    "main_menu": ("Stage Map", RED)}.items():
        out["img/menu/%s_btn.svg" % name] = pause_button(label_, colours)
    return out


FIREWORK = {
    "texture": "img/eff/particle.png", "maxParticles": 160, "duration": -1, "emissionRate": 60,
    "lifespan": 900, "lifespanVariance": 300, "angle": -90, "angleVariance": 40,
    "speed": 90, "speedVariance": 40, "gravity": [0, 80], "sourceVariance": [10, 4],
    "startSize": 10, "startSizeVariance": 4, "endSize": 2, "endSizeVariance": 1,
    "startColor": [1.0, 0.85, 0.3, 1.0], "startColorVariance": [0.0, 0.3, 0.4, 0.0],
    "endColor": [1.0, 0.3, 0.5, 0.0], "additive": True,
}
CONFETTI = {
    "texture": "img/eff/confetti.png", "maxParticles": 60, "duration": -1, "emissionRate": 16,
    "lifespan": 1600, "lifespanVariance": 400, "angle": -90, "angleVariance": 60,
    "speed": 50, "speedVariance": 20, "gravity": [0, 40], "sourceVariance": [24, 4],
    "startSize": 8, "startSizeVariance": 3, "endSize": 6, "endSizeVariance": 2,
    "startColor": [1.0, 0.6, 0.8, 1.0], "startColorVariance": [0.0, 0.4, 0.2, 0.0],
    "endColor": [0.6, 0.8, 1.0, 0.0],
}


def main():
    for rel, pic in pictures().items():
        _write(ASSETS, os.path.join("img", rel[4:]) if rel.startswith("img/") else rel, pic if isinstance(pic, str) else pic.svg())
    pic, meta = gem_sheet()
    _write(ASSETS, "ani/gem.svg", pic.svg())
    _write(ASSETS, "ani/gem.json", json.dumps(meta, indent=1) + "\n")
    _write(ASSETS, "eff/firework.json", json.dumps(FIREWORK, indent=1) + "\n")
    _write(ASSETS, "eff/confetti.json", json.dumps(CONFETTI, indent=1) + "\n")


if __name__ == "__main__":
    main()
