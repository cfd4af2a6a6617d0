#!/usr/bin/env python3
"""Writes the generated (repetitive) pictures into assets/:

  img/preloader.svg          1136 x 640 splash: the cart at dusk, the wok on fire, lanterns
  img/server/decor_1.svg     1136 x 128 title-screen top strip: awning, bunting, lanterns
  img/popup/decor.svg        360 x 256 popup decoration (sunburst + corner garnish)
  img/spinner.svg            48 x 48 ring of dots
  ani/fx/flame.svg + .json   example sprite sheet: a stove flame flickering, 4 frames of 48 x 64

The other pictures are hand-written SVG files (panel, gem, coin) or come from
tools/gen_popup_svgs.py (buttons, titles, login buttons). Run this after a change and commit
the SVGs it writes. Art direction: assets/README.md.
"""
import json
import math
import os
import random

from svg_kit import FONT, OUTLINE, PAL, vgrad
from svg_kit import svg as _svg
from svg_kit import write as _write

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
O = OUTLINE           # the one outline colour


def rglow(gid, colour, a0=0.8):
    return ('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, colour, a0, colour))


COMMON_DEFS = "".join([
    vgrad("g_red", (0, PAL["red_l"]), (0.6, PAL["red"])),
    vgrad("g_yellow", (0, PAL["yellow_l"]), (0.6, PAL["yellow"])),
    vgrad("g_green", (0, PAL["green_l"]), (0.6, PAL["green"])),
    vgrad("g_wood", (0, PAL["wood_l"]), (0.6, PAL["wood"]), (1, "#a9672f")),
    vgrad("g_wok", (0, PAL["wok_l"]), (0.6, PAL["wok"])),
    vgrad("g_cream", (0, "#ffffff"), (0.6, PAL["cream"])),
    vgrad("g_flame", (0, "#f0502a"), (0.5, "#ff9f38"), (1, "#ffe27a")),
    rglow("glow_warm", "#ffd36a", 0.75),
])


def svg(w, h, body, defs="", comment=""):
    """A picture's root element, with the common gradients ahead of its own defs."""
    return _svg(w, h, body, COMMON_DEFS + defs, comment)


def sparkle(x, y, s, fill="#fff7c2", sw=1.5):
    k = s * 0.28
    return ('<path d="M{x} {t} Q{xk} {yk1} {r} {y} Q{xk} {yk2} {x} {b} Q{xk2} {yk2} {l} {y} Q{xk2} {yk1} {x} {t} Z" '
            'fill="{f}" stroke="{o}" stroke-width="{sw}" stroke-linejoin="round"/>').format(
        x=x, y=y, t=y - s, b=y + s, l=x - s, r=x + s, xk=x + k, xk2=x - k, yk1=y - k, yk2=y + k, f=fill, o=O, sw=sw)


def lantern(cx, top, s=1.0, colour="g_red", glow=True):
    """A paper lantern hanging from (cx, top); about 34*s wide and 52*s tall."""
    w, h = 34 * s, 40 * s
    cy = top + 8 * s + h / 2
    parts = []
    if glow:
        parts.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#glow_warm)"/>' % (cx, cy, 42 * s))
    parts += [
        '<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2"/>' % (cx, top, cx, top + 5 * s, O),
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="url(#%s)" stroke="%s" stroke-width="2"/>'
        % (cx, cy, w / 2, h / 2, colour, O),
        '<path d="M%.1f %.1f Q%.1f %.1f %.1f %.1f M%.1f %.1f Q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" '
        'stroke-width="1.4" opacity="0.55"/>' % (cx - w * 0.22, cy - h / 2 + 2, cx - w * 0.42, cy, cx - w * 0.22, cy + h / 2 - 2,
                                                 cx + w * 0.22, cy - h / 2 + 2, cx + w * 0.42, cy, cx + w * 0.22, cy + h / 2 - 2, O),
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#fff3b0" opacity="0.45"/>' % (cx - w * 0.12, cy - h * 0.12, w * 0.16, h * 0.22),
        '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#g_yellow)" stroke="%s" stroke-width="2"/>'
        % (cx - w * 0.3, top + 4 * s, w * 0.6, 7 * s, 2 * s, O),
        '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="url(#g_yellow)" stroke="%s" stroke-width="2"/>'
        % (cx - w * 0.3, cy + h / 2 - 3 * s, w * 0.6, 7 * s, 2 * s, O),
        '<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
        % (cx, cy + h / 2 + 4 * s, cx, cy + h / 2 + 12 * s, PAL["yellow_d"], 3 * s),
    ]
    return "\n".join(parts)


def catenary(x0, x1, y_end, sag, n=40):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y_end + sag * 4 * t * (1 - t)))
    return pts


def polyline(pts):
    return "M" + " L".join("%.1f %.1f" % p for p in pts)


def flame(cx, base, w, h, lean=0.0, inner=True):
    """A flame tongue: base centre (cx, base), w wide, h tall, tip leaning by lean*w."""
    tx = cx + lean * w
    d = ("M{l} {b} C{l} {m1} {tx1} {m2} {tx} {t} C{tx2} {m2} {r} {m1} {r} {b} Q{cx} {b2} {l} {b} Z").format(
        l=cx - w / 2, r=cx + w / 2, b=base, b2=base + w * 0.25, t=base - h, tx=tx,
        m1=base - h * 0.45, m2=base - h * 0.7, tx1=tx - w * 0.35, tx2=tx + w * 0.45, cx=cx)
    out = '<path d="%s" fill="url(#g_flame)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (d, O)
    if inner:
        iw, ih = w * 0.45, h * 0.5
        itx = cx + lean * iw
        di = ("M{l} {b} C{l} {m1} {tx} {m2} {tx} {t} C{tx} {m2} {r} {m1} {r} {b} Z").format(
            l=cx - iw / 2, r=cx + iw / 2, b=base - 1, t=base - ih, tx=itx, m1=base - ih * 0.5, m2=base - ih * 0.8)
        out += '<path d="%s" fill="#fff7c8"/>' % di
    return out


# ------------------------------------------------------------------ preloader

def preloader():
    W, H = 1136, 640
    rnd = random.Random(7)
    defs = "".join([
        vgrad("sky", (0, "#1b2350"), (0.32, "#34397a"), (0.55, "#7a4a8c"), (0.7, "#e0775a"), (0.78, "#ffb36a")),
        vgrad("street", (0, "#6a4660"), (1, "#3a2540")),
        vgrad("bld_far", (0, "#6a4f8e"), (1, "#8a5a8a")),
        vgrad("bld_near", (0, "#3f2d63"), (1, "#4f3468")),
        vgrad("title", (0, "#fff3a0"), (0.5, "#ffd24a"), (1, "#f08a24")),
        rglow("glow_cart", "#ffd36a", 0.55),
        rglow("glow_fire", "#ffb347", 0.8),
        rglow("moon_glow", "#fff3c8", 0.5),
    ])
    b = []
    b.append('<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H))
    # stars (upper sky only)
    for _ in range(70):
        x, y = rnd.uniform(6, W - 6), rnd.uniform(6, 250)
        r = rnd.choice([1.0, 1.2, 1.5, 2.0])
        b.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff7d6" opacity="%.2f"/>' % (x, y, r, rnd.uniform(0.45, 0.95)))
    for (x, y, s) in [(210, 120, 7), (905, 150, 6), (300, 215, 5), (820, 240, 5)]:
        b.append(sparkle(x, y, s, fill="#fff7d6", sw=1.2))
    # moon
    b.append('<circle cx="1000" cy="120" r="70" fill="url(#moon_glow)"/>')
    b.append('<path d="M1000 90 A30 30 0 0 0 1000 150 A19 30 0 0 1 1000 90 Z" fill="#fff3c8" stroke="%s" stroke-width="2" '
             'stroke-linejoin="round" transform="rotate(-20 1000 120)"/>' % O)
    # far skyline
    x = -10
    while x < W:
        w = rnd.randint(50, 110)
        top = rnd.randint(330, 400)
        b.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#bld_far)"/>' % (x, top, w, 500 - top))
        for wy in range(top + 14, 470, 22):
            for wx in range(x + 10, x + w - 12, 18):
                if rnd.random() < 0.35:
                    b.append('<rect x="%d" y="%d" width="8" height="10" rx="1.5" fill="#ffd97a" opacity="0.8"/>' % (wx, wy))
        x += w + rnd.randint(0, 8)
    # near skyline, lower and darker, leaving the middle open for the cart
    for (x, w, top) in [(-10, 120, 380), (100, 90, 410), (185, 130, 365), (840, 120, 395), (955, 80, 360), (1030, 120, 400)]:
        b.append('<path d="M%d 500 V%d H%d V500 Z" fill="url(#bld_near)" stroke="%s" stroke-width="2"/>' % (x, top, x + w, O))
        b.append('<rect x="%d" y="%d" width="%d" height="8" fill="%s"/>' % (x - 4, top - 6, w + 8, "#2c1f48"))
        for wy in range(top + 16, 480, 26):
            for wx in range(x + 12, x + w - 16, 24):
                if rnd.random() < 0.45:
                    b.append('<rect x="%d" y="%d" width="12" height="14" rx="2" fill="#ffcf5a" stroke="%s" stroke-width="1.5"/>' % (wx, wy, O))
    # street
    b.append('<rect x="0" y="500" width="%d" height="%d" fill="url(#street)"/>' % (W, H - 500))
    b.append('<rect x="0" y="496" width="%d" height="10" fill="#8a6070" stroke="%s" stroke-width="2"/>' % (W + 4, O))
    for x in range(-40, W, 150):
        b.append('<path d="M%d 590 h70" stroke="#7a5670" stroke-width="6" stroke-linecap="round" opacity="0.7"/>' % x)
    # string of lanterns across the top
    pts = catenary(-20, W + 20, 14, 46)
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (polyline(pts), O))
    colours = ["g_red", "g_yellow", "g_red", "g_green"]
    for i, k in enumerate(range(3, 40, 4)):
        px, py = pts[k]
        b.append(lantern(px, py, 0.9, colours[i % 4]))
    # title
    b.append(title_text(568, 232, 122))
    # the cart
    b.append(cart(568))
    return svg(W, H, "\n".join(b), defs,
               "Preloader, 1136 x 640, drawn anchored at its bottom centre; the title and the cart stay inside the central 852 px (x 142..994).")


def title_text(cx, base, size):
    t = "Wokaroo"
    common = 'x="%d" y="%d" font-family="%s" font-weight="700" font-size="%d" text-anchor="middle"' % (cx, base, FONT, size)
    return "\n".join([
        # drop shadow, thick outline, then the top-lit fill with a thin highlight
        '<text %s fill="#23184a" stroke="#23184a" stroke-width="%d" stroke-linejoin="round" transform="translate(0 8)" opacity="0.55">%s</text>'
        % (common, size * 0.16, t),
        '<text %s fill="url(#title)" stroke="%s" stroke-width="%d" stroke-linejoin="round" paint-order="stroke">%s</text>'
        % (common, O, size * 0.13, t),
        '<text %s fill="none" stroke="#ffffff" stroke-width="2" opacity="0.35" transform="translate(0 -3)">%s</text>' % (common, t),
        sparkle(cx - size * 1.95, base - size * 0.62, 13), sparkle(cx + size * 2.0, base - size * 0.75, 10),
    ])


def cart(cx):
    b = []
    L, R = cx - 252, cx + 252
    # warm light under the awning, shadow on the street
    b.append('<ellipse cx="%d" cy="400" rx="330" ry="190" fill="url(#glow_cart)"/>' % cx)
    b.append('<ellipse cx="%d" cy="610" rx="300" ry="20" fill="#20142a" opacity="0.5"/>' % cx)
    # poles
    for x in (L + 22, R - 32):
        b.append('<rect x="%d" y="290" width="12" height="150" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (x, O))
    # awning: roof plank, stripes, scallops
    b.append('<rect x="%d" y="252" width="%d" height="18" rx="5" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (L - 16, R - L + 32, O))
    sw = 42
    n = (R - L) // sw
    x0 = cx - n * sw / 2
    for i in range(n):
        c = "url(#g_red)" if i % 2 == 0 else "url(#g_cream)"
        x = x0 + i * sw
        b.append('<path d="M%.1f 270 H%.1f V300 A%.1f %.1f 0 0 1 %.1f 300 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (x, x + sw, sw / 2, sw / 2.4, x, c, O))
    b.append('<rect x="%.1f" y="272" width="%.1f" height="5" fill="#ffffff" opacity="0.3"/>' % (x0, n * sw))
        # counter top
    b.append('<rect x="%d" y="430" width="%d" height="18" rx="4" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (L - 14, R - L + 28, O))
    # body
    b.append('<rect x="%d" y="448" width="%d" height="118" rx="8" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (L, R - L, O))
    for x in range(L + 42, R - 20, 42):
        b.append('<path d="M%d 452 V562" stroke="%s" stroke-width="2" opacity="0.35"/>' % (x, PAL["wood_d"]))
    # menu sign on the front
    b.append('<rect x="%d" y="466" width="220" height="62" rx="12" fill="url(#g_cream)" stroke="%s" stroke-width="2"/>' % (cx - 110, O))
    b.append('<text x="%d" y="494" font-family="%s" font-weight="700" font-size="20" text-anchor="middle" fill="%s">Fried Rice</text>'
             % (cx, FONT, PAL["red"]))
    b.append('<text x="%d" y="518" font-family="%s" font-weight="700" font-size="17" text-anchor="middle" fill="%s">&amp; Noodles</text>'
             % (cx, FONT, PAL["wood_d"]))
    b.append('<rect x="%d" y="470" width="206" height="5" rx="2.5" fill="#ffffff" opacity="0.8"/>' % (cx - 103))
    # wheels
    for x in (L + 70, R - 70):
        b.append('<circle cx="%d" cy="572" r="40" fill="url(#g_wok)" stroke="%s" stroke-width="2"/>' % (x, O))
        b.append('<circle cx="%d" cy="572" r="28" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (x, O))
        for a in range(0, 180, 45):
            dx, dy = 28 * math.cos(math.radians(a)), 28 * math.sin(math.radians(a))
            b.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="3"/>' % (x - dx, 572 - dy, x + dx, 572 + dy, PAL["wood_d"]))
        b.append('<circle cx="%d" cy="572" r="7" fill="url(#g_yellow)" stroke="%s" stroke-width="2"/>' % (x, O))
    # handle bar at the right
    b.append('<path d="M%d 470 L%d 452 H%d" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>' % (R, R + 50, R + 74, O))
    b.append('<path d="M%d 470 L%d 452 H%d" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (R, R + 50, R + 74, PAL["wood_l"]))
    # stove + wok on fire (left of centre)
    wx = cx - 120
    b.append('<circle cx="%d" cy="380" r="120" fill="url(#glow_fire)"/>' % wx)
    b.append('<rect x="%d" y="404" width="140" height="28" rx="5" fill="url(#g_wok)" stroke="%s" stroke-width="2"/>' % (wx - 70, O))
    b.append('<rect x="%d" y="412" width="16" height="10" rx="3" fill="%s" stroke="%s" stroke-width="1.5"/>' % (wx + 40, PAL["red"], O))
    # flames licking up around the wok
    for (fx, fw, fh, lean) in [(wx - 76, 26, 64, -0.5), (wx - 60, 30, 88, -0.3), (wx + 60, 30, 86, 0.3), (wx + 78, 24, 60, 0.5),
                               (wx - 30, 34, 54, -0.1), (wx + 30, 34, 56, 0.1), (wx, 36, 46, 0.0)]:
        b.append(flame(fx, 410, fw, fh, lean))
    # the wok: bowl, rim, handle
    b.append('<path d="M%d 372 H%d Q%d 418 %d 418 Q%d 418 %d 372 Z" fill="url(#g_wok)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             % (wx - 82, wx + 82, wx + 70, wx, wx - 70, wx - 82, O))
    b.append('<rect x="%d" y="366" width="172" height="9" rx="4.5" fill="%s" stroke="%s" stroke-width="2"/>' % (wx - 86, PAL["wok_l"], O))
    b.append('<path d="M%d 376 L%d 352" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % (wx - 84, wx - 150, O))
    b.append('<path d="M%d 376 L%d 352" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (wx - 110, wx - 150, PAL["wood"]))
    b.append('<path d="M%d 384 Q%d 396 %d 404" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.35"/>' % (wx - 56, wx - 44, wx - 24))
    # fried rice heaped in the wok and tossed above it
    b.append('<path d="M%d 368 Q%d 340 %d 368 Z" fill="#ffe6a0" stroke="%s" stroke-width="2"/>' % (wx - 60, wx, wx + 60, O))
    rnd = random.Random(3)
    bits = [("#fff3c8", 5), ("#ffe27a", 5), ("#5bb043", 4.5), ("#d8402f", 4), ("#f7c843", 5), ("#fff3c8", 4)]
    for i in range(22):
        t = i / 21.0
        ax = wx - 50 + 100 * t + rnd.uniform(-8, 8)
        ay = 340 - 70 * math.sin(math.pi * t) + rnd.uniform(-12, 12)
        c, r = bits[i % len(bits)]
        b.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="1.5"/>' % (ax, ay, r, c, O))
    for (sx, sy) in [(wx - 30, 330), (wx + 34, 318)]:
        b.append('<path d="M%d %d q-12 -18 0 -34 q12 -18 0 -36" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.45"/>' % (sx, sy))
    # bowls, soy sauce bottle, chili jar on the right of the counter
    bx = cx + 70
    for i, (x, y) in enumerate([(bx, 430), (bx, 416), (bx, 402)]):
        b.append('<path d="M%d %d H%d Q%d %d %d %d Q%d %d %d %d Z" fill="url(#g_cream)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (x - 30, y - 14, x + 30, x + 28, y, x, y, x - 28, y, x - 30, y - 14, O))
        b.append('<path d="M%d %d H%d" stroke="%s" stroke-width="3"/>' % (x - 22, y - 7, x + 22, PAL["red"]))
    b.append('<path d="M%d 430 V392 Q%d 384 %d 376 V362 H%d V376 Q%d 384 %d 392 V430 Z" fill="#5a2e1c" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             % (bx + 58, bx + 58, bx + 66, bx + 76, bx + 84, bx + 84, O))
    b.append('<rect x="%d" y="356" width="14" height="8" rx="2" fill="%s" stroke="%s" stroke-width="2"/>' % (bx + 64, PAL["red"], O))
    b.append('<rect x="%d" y="398" width="20" height="18" rx="3" fill="url(#g_cream)" stroke="%s" stroke-width="1.5"/>' % (bx + 61, O))
    b.append('<rect x="%d" y="396" width="40" height="34" rx="8" fill="url(#g_red)" stroke="%s" stroke-width="2"/>' % (bx + 98, O))
    b.append('<rect x="%d" y="390" width="44" height="10" rx="3" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (bx + 96, O))
    b.append('<rect x="%d" y="402" width="8" height="20" rx="4" fill="#ffffff" opacity="0.35"/>' % (bx + 104))
    # small lanterns hanging from the awning corners
    b.append(lantern(L + 4, 300, 0.8, "g_red"))
    b.append(lantern(R - 4, 300, 0.8, "g_red"))
    return "\n".join(b)


# ------------------------------------------------------------------ decor strip

def decor_strip():
    W, H = 1136, 128
    b = []
    # bunting string and flags, behind the awning
    pts = catenary(-10, W + 10, 40, 34, n=48)
    b.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (polyline(pts), O))
    fills = ["url(#g_red)", "url(#g_yellow)", "url(#g_green)", "url(#g_cream)"]
    for i in range(0, 48, 2):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        b.append('<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (x0 + 2, y0, x1 - 2, y1, mx, my + 26, fills[(i // 2) % 4], O))
    # lanterns on a second, deeper string
    pts2 = catenary(-10, W + 10, 40, 30, n=48)
    for k in (5, 14, 24, 34, 43):
        px, py = pts2[k]
        b.append('<path d="M%.1f %.1f V%.1f" stroke="%s" stroke-width="2"/>' % (px, py, py + 10, O))
        b.append(lantern(px, py + 10, 0.85, "g_red" if k % 2 else "g_yellow"))
    # striped awning valance across the top
    sw = 48
    for i in range(W // sw + 1):
        x = i * sw - 8
        c = "url(#g_red)" if i % 2 == 0 else "url(#g_cream)"
        b.append('<path d="M%d 0 H%d V26 A%.1f %.1f 0 0 1 %d 26 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                 % (x, x + sw, sw / 2, sw / 2.6, x, c, O))
    b.append('<rect x="-4" y="-4" width="%d" height="14" fill="url(#g_wood)" stroke="%s" stroke-width="2"/>' % (W + 8, O))
    b.append('<rect x="0" y="12" width="%d" height="4" fill="#ffffff" opacity="0.3"/>' % W)
    return svg(W, H, "\n".join(b), "", "Title-screen decoration strip (server content decor_1.png), 1136 x 128, transparent below the awning.")


# ------------------------------------------------------------------ popup decor

def popup_decor():
    cx, cy = 180, 128
    rays = []
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 5), math.radians(i * 22.5 + 5)
        R = 210
        rays.append("M%d %d L%.1f %.1f L%.1f %.1f Z" % (cx, cy, cx + R * math.cos(a0), cy + R * math.sin(a0),
                                                         cx + R * math.cos(a1), cy + R * math.sin(a1)))
    defs = (rglow("rayfade", PAL["yellow"], 0.5) +
            rglow("glow", "#fff3b0", 0.9) +
            '<clipPath id="card"><rect x="14" y="14" width="332" height="228" rx="13"/></clipPath>')

    def chili(tx, ty, rot, flip=1):
        return ('<g transform="translate(%d %d) rotate(%d) scale(%d 1)">'
                '<path d="M0 -8 C22 -10 42 0 54 26 C38 15 20 14 0 10 C-6 8 -6 -6 0 -8 Z" fill="url(#g_red)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                '<path d="M6 -4 C18 -5 30 0 38 9" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" opacity="0.5"/>'
                '<path d="M-3 1 C-9 -1 -12 -6 -12 -12" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                '<path d="M-4 -7 C-9 0 -6 8 2 9 C4 3 3 -4 -4 -7 Z" fill="url(#g_green)" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>'
                '</g>') % (tx, ty, rot, flip, O, PAL["green_d"], O)

    def leaf(tx, ty, rot):
        return ('<g transform="translate(%d %d) rotate(%d)"><path d="M0 0 C8 -10 24 -10 32 0 C24 10 8 10 0 0 Z" fill="url(#g_green)" '
                'stroke="%s" stroke-width="2" stroke-linejoin="round"/><path d="M3 0 L27 0" stroke="%s" stroke-width="1.5"/></g>') % (tx, ty, rot, O, PAL["green_d"])

    body = "\n".join([
        '<g clip-path="url(#card)"><path d="%s" fill="url(#rayfade)"/>' % " ".join(rays),
        '<ellipse cx="180" cy="128" rx="110" ry="90" fill="url(#glow)"/></g>',
        leaf(18, 224, -35), leaf(30, 238, 5), chili(30, 202, 12),
        leaf(342, 224, 215), leaf(330, 238, 175), chili(330, 202, -12, -1),
        sparkle(58, 50, 9), sparkle(304, 56, 10), sparkle(88, 90, 5), sparkle(312, 120, 6), sparkle(68, 168, 6),
    ])
    return svg(360, 256, body, defs,
               "Popup decoration, laid over the panel (same size and centre as img/popup/panel.png): a sunburst behind the centre (the reward gem, 'Are you ready?') and garnish in the lower corners.")


def spinner():
    dots = []
    for i in range(8):
        a = math.radians(-90 + i * 45)
        dots.append('<circle cx="%.2f" cy="%.2f" r="%.2f" fill="url(#g_dot)" stroke="%s" stroke-width="1.6" opacity="%.2f"/>'
                    % (24 + 17 * math.cos(a), 24 + 17 * math.sin(a), 5.2 - i * 0.35, O, 1.0 - i * 0.1))
    return svg(48, 48, "\n".join(dots), vgrad("g_dot", (0, PAL["yellow_l"]), (0.7, PAL["orange"])),
               "Loading spinner: a ring of egg-yellow dots fading round; the game rotates it.")


# ------------------------------------------------------------------ example sprite sheet

def flame_sheet():
    fw, fh, n = 48, 64, 4
    b = []
    shapes = [(-0.15, 1.0), (0.12, 0.9), (-0.05, 1.08), (0.18, 0.94)]
    for i, (lean, k) in enumerate(shapes):
        ox = i * fw
        b.append('<g transform="translate(%d 0)">' % ox)
        b.append(flame(16, 60, 16, 34 * k, lean * 1.5))
        b.append(flame(32, 60, 16, 32 * (2 - k), -lean * 1.5))
        b.append(flame(24, 62, 24, 54 * k, lean))
        b.append('</g>')
    meta = {"frameWidth": fw, "frameHeight": fh, "columns": n, "frames": n,
            "sequences": [{"name": "burn", "start": 1, "count": 4, "time": 400, "loopCount": 0},
                          {"name": "flicker", "frames": [1, 3, 2, 4, 3], "time": 300, "loopCount": 1}]}
    return svg(fw * n, fh, "\n".join(b), "", "Example sprite sheet: 4 frames of 48 x 64, one row."), meta


def write(rel, text):
    _write(ASSETS, rel, text)


def main():
    write("img/preloader.svg", preloader())
    write("img/server/decor_1.svg", decor_strip())
    write("img/popup/decor.svg", popup_decor())
    write("img/spinner.svg", spinner())
    sheet, meta = flame_sheet()
    write("ani/fx/flame.svg", sheet)
    write("ani/fx/flame.json", json.dumps(meta, indent=1) + "\n")


if __name__ == "__main__":
    main()
