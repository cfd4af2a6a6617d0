#!/usr/bin/env python3
"""Writes the pictures of the kitchen's order cards into assets/:

  img/order/bubble2.svg            140 x 112 card bubble (drawn half transparent)
  img/order/<base>.svg             128 x 64 plate with the dish (fried_rice, mie_tektek)
  img/order/<side>2.svg            128 x 64 side dish laid over the plate (5 side dishes)
  img/order/{fried_egg,pickle,cracker}.svg   128 x 64 garnishes laid over the plate
  img/order/<side>.svg             48 x 48 side-dish icon
  img/order/{chili,egg}.svg        48 x 48 wish icons; no_use.svg, twice.svg go over them
  img/bar_back.svg, bar_front.svg  12 x 96 patience bar back and frame
  img/bar_mask.svg                 24 x 192 the bar's mask (drawn at half scale)
  ani/num.svg + .json              counter badge, 10 frames of 24 x 32 (frame n shows n)

Run this after a change and commit the SVGs it writes. Art direction: assets/README.md.
"""
import json
import math
import os
import random

from svg_kit import FONT, OUTLINE, PAL, grad, vgrad
from svg_kit import svg, write

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
O = OUTLINE
SIDES = ["pete", "ayam", "sosis", "baso", "lamb"]


def plate(cx=64, cy=46):
    return ('<ellipse cx="%d" cy="%d" rx="58" ry="15" fill="#c9c3b6" stroke="%s" stroke-width="2"/>'
            '<ellipse cx="%d" cy="%d" rx="58" ry="14" fill="url(#plate)" stroke="%s" stroke-width="2"/>'
            '<ellipse cx="%d" cy="%d" rx="42" ry="9" fill="none" stroke="#d9d3c6" stroke-width="2"/>'
            % (cx, cy + 3, O, cx, cy, O, cx, cy))


PLATE_DEFS = vgrad("plate", (0, "#ffffff"), (1, "#ece6d8"))


def fried_rice():
    rnd = random.Random(3)
    body = plate()
    body += ('<path d="M24 46 Q26 18 64 16 Q102 18 104 46 Q64 54 24 46 Z" fill="url(#rice)" stroke="%s" '
             'stroke-width="2" stroke-linejoin="round"/>' % O)
    for _ in range(70):
        x, y = rnd.uniform(30, 98), rnd.uniform(22, 47)
        if (x - 64) ** 2 / 40 ** 2 + (y - 34) ** 2 / 18 ** 2 > 1:
            continue
        colour = rnd.choice(["#fff6d8", "#fff6d8", "#e8a33c", "#5bb043", "#d8402f"])
        body += '<ellipse cx="%.1f" cy="%.1f" rx="2.2" ry="1.3" fill="%s" transform="rotate(%d %.1f %.1f)"/>' % (
            x, y, colour, rnd.randint(0, 180), x, y)
    body += '<path d="M38 28 Q50 20 64 20" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
    defs = PLATE_DEFS + vgrad("rice", (0, "#f7d27a"), (1, "#d99a3a"))
    return svg(128, 64, body, defs, "Fried rice heaped on a white plate.")


def mie_tektek():
    rnd = random.Random(5)
    body = plate()
    body += ('<path d="M24 46 Q28 20 64 18 Q100 20 104 46 Q64 54 24 46 Z" fill="url(#mie)" stroke="%s" '
             'stroke-width="2" stroke-linejoin="round"/>' % O)
    for i in range(16):
        y = 24 + i * 1.5
        x0 = 30 + abs(8 - i) * 1.2
        d = "M%.1f %.1f" % (x0, y)
        x = x0
        while x < 128 - x0:
            x += 8
            d += " Q%.1f %.1f %.1f %.1f" % (x - 4, y + rnd.choice([-4, 4]), x, y)
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.6" stroke-linecap="round" opacity="0.85"/>' % (
            d, rnd.choice(["#fbe3a0", "#c98a2c", "#e8b454"]))
    for _ in range(10):
        x, y = rnd.uniform(36, 92), rnd.uniform(26, 44)
        body += '<rect x="%.1f" y="%.1f" width="5" height="3" rx="1" fill="%s" transform="rotate(%d %.1f %.1f)"/>' % (
            x, y, rnd.choice(["#5bb043", "#3d7d2c", "#d8402f"]), rnd.randint(0, 180), x, y)
    defs = PLATE_DEFS + vgrad("mie", (0, "#f2c766"), (1, "#c98a2c"))
    return svg(128, 64, body, defs, "Fried noodles on a white plate.")


def side_on_plate(side):
    body = ""
    defs = ""
    if side == "ayam":
        defs = grad("ay", "#e8a35a", "#b8662a")
        for x, y, r in [(52, 22, -20), (74, 24, 25)]:
            body += ('<g transform="translate(%d %d) rotate(%d)"><path d="M-12 -6 Q0 -14 12 -6 Q16 4 6 8 Q-6 12 -14 4 Z" '
                     'fill="url(#ay)" stroke="%s" stroke-width="2"/><path d="M-6 -6 Q2 -10 8 -5" fill="none" '
                     'stroke="#ffffff" stroke-width="2" opacity="0.5" stroke-linecap="round"/></g>' % (x, y, r, O))
        comment = "Fried chicken pieces on the dish."
    elif side == "sosis":
        defs = grad("so", "#f27a5e", "#b8402f")
        for x, y in [(50, 24), (62, 20), (74, 25), (64, 30)]:
            body += ('<ellipse cx="%d" cy="%d" rx="7" ry="4.5" fill="url(#so)" stroke="%s" stroke-width="1.6"/>'
                     '<ellipse cx="%d" cy="%d" rx="4" ry="2" fill="#f8b8a0" opacity="0.8"/>' % (x, y, O, x, y - 0.5))
        comment = "Sausage slices on the dish."
    elif side == "baso":
        defs = '<radialGradient id="ba" cx="0.35" cy="0.3" r="0.7"><stop offset="0" stop-color="#c9a27a"/><stop offset="1" stop-color="#7a5232"/></radialGradient>'
        for x, y in [(52, 24), (66, 20), (78, 26), (64, 30)]:
            body += '<circle cx="%d" cy="%d" r="6.5" fill="url(#ba)" stroke="%s" stroke-width="1.6"/>' % (x, y, O)
        comment = "Meatballs on the dish."
    elif side == "pete":
        defs = grad("pe", "#9fe07a", "#4f9a38")
        for x, y, r in [(50, 24, -15), (62, 20, 10), (74, 24, -5), (60, 30, 20), (78, 30, 30)]:
            body += ('<ellipse cx="%d" cy="%d" rx="5.5" ry="4" fill="url(#pe)" stroke="%s" stroke-width="1.5" '
                     'transform="rotate(%d %d %d)"/>' % (x, y, O, r, x, y))
        comment = "Stink beans on the dish."
    else:  # lamb
        defs = grad("la", "#b8764a", "#6e3a1e")
        for x, y, r in [(50, 24, 10), (64, 19, -10), (77, 25, 20), (62, 30, -5)]:
            body += ('<rect x="%d" y="%d" width="12" height="9" rx="3" fill="url(#la)" stroke="%s" stroke-width="1.6" '
                     'transform="rotate(%d %d %d)"/>' % (x - 6, y - 4, O, r, x, y))
        comment = "Lamb chunks on the dish."
    return svg(128, 64, body, defs, comment)


def fried_egg_on_plate():
    body = ('<path d="M90 40 Q84 28 96 26 Q108 22 114 32 Q122 40 112 46 Q100 52 92 46 Z" fill="#ffffff" stroke="%s" '
            'stroke-width="2" stroke-linejoin="round"/>'
            '<circle cx="102" cy="37" r="6.5" fill="url(#yolk)" stroke="%s" stroke-width="1.6"/>'
            '<circle cx="100" cy="35" r="2" fill="#ffffff" opacity="0.7"/>' % (O, O))
    return svg(128, 64, body, grad("yolk", "#ffd25a", "#f0951c"), "A fried egg on the plate's right.")


def pickle_on_plate():
    rnd = random.Random(9)
    body = ""
    for _ in range(9):
        x, y = rnd.uniform(34, 52), rnd.uniform(44, 51)
        body += '<rect x="%.1f" y="%.1f" width="6" height="6" rx="1.5" fill="%s" stroke="%s" stroke-width="1.2"/>' % (
            x, y, rnd.choice(["#f7d84a", "#9fd65a", "#f29a4a"]), O)
    return svg(128, 64, body, "", "Pickled cucumber and carrot cubes at the plate's front left (clear of the counter badge).")


def cracker_on_plate():
    body = ('<g transform="rotate(-12 24 28)"><path d="M8 30 Q6 16 22 14 Q38 12 40 24 Q42 36 26 38 Q10 40 8 30 Z" '
            'fill="url(#kr)" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            '<circle cx="18" cy="24" r="1.6" fill="#e0a860"/><circle cx="28" cy="20" r="1.6" fill="#e0a860"/>'
            '<circle cx="30" cy="30" r="1.6" fill="#e0a860"/><circle cx="20" cy="32" r="1.6" fill="#e0a860"/></g>' % O)
    return svg(128, 64, body, grad("kr", "#fff3c8", "#f2d48a"), "A prawn cracker leaning on the plate's back left.")


def badge(inner, defs, comment):
    # The top 4 units stay clear: a card at rest lets its icon row peek 3.2 units over the screen's bottom.
    body = ('<circle cx="24" cy="27" r="19.5" fill="#c9b48f" stroke="%s" stroke-width="2"/>'
            '<circle cx="24" cy="25.5" r="19.5" fill="url(#bd)" stroke="%s" stroke-width="2"/>'
            '<g transform="translate(24 26) scale(0.9) translate(-24 -24)">%s</g>' % (O, O, inner))
    return svg(48, 48, body, vgrad("bd", (0, "#fffaf0"), (1, "#f2e6cc")) + defs, comment)


def side_icon(side):
    inner = side_on_plate(side)
    # Reuse the overlay's shapes, centred in the badge.
    start = inner.index("</defs>\n") + len("</defs>\n")
    shapes = inner[start:inner.rindex("</svg>")]
    defs = inner[inner.index("<defs>") + 6:inner.index("</defs>")]
    return badge('<g transform="translate(24 23) scale(0.95) translate(-64 -25)">%s</g>' % shapes, defs,
                 "Side dish icon: %s." % side)


def chili_icon():
    inner = ('<g transform="translate(10 32) rotate(-40)"><path d="M0 0 C6 -8 22 -6 34 6 C20 4 8 6 0 6 C-4 5 -4 2 0 0 Z" '
             'fill="url(#ch)" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>'
             '<path d="M4 1.5 C10 0 18 2 24 5" fill="none" stroke="#ffffff" stroke-width="1.8" opacity="0.5" '
             'stroke-linecap="round"/><path d="M-1 3 C-5 2 -7 -2 -8 -6" fill="none" stroke="#3d7d2c" stroke-width="3" '
             'stroke-linecap="round"/></g>' % O)
    return badge(inner, grad("ch", "#f27a5e", "#d8402f"), "Chili icon.")


def egg_icon():
    inner = ('<path d="M24 8 Q36 10 37 26 Q37 38 24 39 Q11 38 11 26 Q12 10 24 8 Z" fill="url(#eg)" stroke="%s" '
             'stroke-width="2"/><path d="M17 16 Q20 11 25 11" fill="none" stroke="#ffffff" stroke-width="2.5" '
             'stroke-linecap="round" opacity="0.8"/>' % O)
    return badge(inner, grad("eg", "#fff6e6", "#f0d2a6"), "Egg icon.")


def no_use():
    body = ('<circle cx="24" cy="26" r="16" fill="none" stroke="#ffffff" stroke-width="7"/>'
            '<line x1="13" y1="37" x2="35" y2="15" stroke="#ffffff" stroke-width="7"/>'
            '<circle cx="24" cy="26" r="16" fill="none" stroke="#d8402f" stroke-width="4.5"/>'
            '<line x1="13" y1="37" x2="35" y2="15" stroke="#d8402f" stroke-width="4.5" stroke-linecap="round"/>')
    return svg(48, 48, body, "", "Laid over a wish icon: without it.")


def twice():
    body = ('<circle cx="36" cy="36" r="11" fill="url(#tw)" stroke="%s" stroke-width="2"/>'
            '<text x="36" y="40.5" font-family="%s" font-weight="700" font-size="12" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="2.5" paint-order="stroke">x2</text>' % (O, FONT, O))
    return svg(48, 48, body, grad("tw", PAL["yellow_l"], PAL["orange"]), "Laid over a wish icon: twice as much.")


def bubble2():
    body = ('<path d="M10 4 H130 Q136 4 136 10 V96 Q136 102 130 102 H36 L22 110 L24 102 H10 Q4 102 4 96 V10 '
            'Q4 4 10 4 Z" fill="url(#bb)" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M14 10 H100" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' % O)
    return svg(140, 112, body, vgrad("bb", (0, "#ffffff"), (1, PAL["cream"])), "The order card's bubble.")


def bar_back():
    body = '<rect x="1" y="1" width="10" height="94" rx="5" fill="#3b2a22"/>'
    return svg(12, 96, body, "", "Patience bar: the dark well behind the fill.")


def bar_front():
    body = ('<rect x="1" y="1" width="10" height="94" rx="5" fill="none" stroke="%s" stroke-width="2"/>'
            '<path d="M4 6 V40" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.55"/>' % O)
    return svg(12, 96, body, "", "Patience bar: its frame and gloss.")


def bar_mask():
    body = '<rect x="2" y="2" width="20" height="188" rx="10" fill="#ffffff"/>'
    return svg(24, 192, body, "", "Patience bar mask, drawn at half scale: keeps the rounded inside.")


def num_sheet():
    frames = []
    for n in range(1, 11):
        x = (n - 1) * 24
        size = 16 if n < 10 else 12
        frames.append('<g transform="translate(%d 0)"><circle cx="12" cy="17" r="11" fill="#b25d12" stroke="%s" '
                      'stroke-width="2"/><circle cx="12" cy="15.5" r="11" fill="url(#nb)" stroke="%s" stroke-width="2"/>'
                      '<text x="12" y="%.1f" font-family="%s" font-weight="700" font-size="%d" text-anchor="middle" '
                      'fill="#ffffff" stroke="%s" stroke-width="3" paint-order="stroke">%d</text></g>'
                      % (x, O, O, 15.5 + size * 0.36, FONT, size, O, n))
    table = {"frameWidth": 24, "frameHeight": 32, "columns": 10, "frames": 10,
             "sequences": [{"name": "anim", "start": 1, "count": 10, "time": 500, "loopCount": 1}]}
    return svg(240, 32, "\n".join(frames), grad("nb", "#ffc25a", PAL["orange"]),
               "Order counter badge: frame n shows n."), json.dumps(table, indent=1) + "\n"


def main():
    out = {
        "img/order/bubble2.svg": bubble2(),
        "img/order/fried_rice.svg": fried_rice(),
        "img/order/mie_tektek.svg": mie_tektek(),
        "img/order/fried_egg.svg": fried_egg_on_plate(),
        "img/order/pickle.svg": pickle_on_plate(),
        "img/order/cracker.svg": cracker_on_plate(),
        "img/order/chili.svg": chili_icon(),
        "img/order/egg.svg": egg_icon(),
        "img/order/no_use.svg": no_use(),
        "img/order/twice.svg": twice(),
        "img/bar_back.svg": bar_back(),
        "img/bar_front.svg": bar_front(),
        "img/bar_mask.svg": bar_mask(),
    }
    for side in SIDES:
        out["img/order/%s2.svg" % side] = side_on_plate(side)
        out["img/order/%s.svg" % side] = side_icon(side)
    sheet, table = num_sheet()
    out["ani/num.svg"] = sheet
    out["ani/num.json"] = table
    for rel, text in sorted(out.items()):
        write(ASSETS, rel, text)
        print(rel)


if __name__ == "__main__":
    main()
