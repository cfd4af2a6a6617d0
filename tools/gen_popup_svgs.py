#!/usr/bin/env python3
"""Writes the SVG families of the popup panel and the login overlay into assets/img/:

  img/popup/btn_<name>.svg     16 chunky pill buttons, 128 x 48, label baked in, btn_fshare and btn_share
  img/popup/title_<id>.svg     13 ribbon-banner titles, 240 x 56 (cha_reward: 300 x 60)
  img/menu/fb.svg, email.svg   the two login buttons, 200 x 48

Run it after changing a label or a colour and commit the SVGs it writes (the build renders
the committed SVGs; it does not run this script). Art direction: assets/README.md.
"""
import os
from xml.sax.saxutils import escape

from svg_kit import BLUE, FONT, GREEN, ORANGE, OUTLINE, RED, SOCIAL, WOOD, YELLOW, grad, svg
from svg_kit import write as _write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "img")

FONT_FILE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def _advances(path):
    """Advance widths (in em) by character, read from the TTF's cmap (format 4) and hmtx."""
    import struct
    data = open(path, "rb").read()
    n = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(n):
        tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode()] = off
    upem = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
    nhm = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
    hm = tables["hmtx"]
    adv = [struct.unpack(">H", data[hm + 4 * i:hm + 4 * i + 2])[0] for i in range(nhm)]
    cm = tables["cmap"]
    sub = None
    for i in range(struct.unpack(">H", data[cm + 2:cm + 4])[0]):
        pid, eid, off = struct.unpack(">HHI", data[cm + 4 + 8 * i:cm + 12 + 8 * i])
        if (pid, eid) in ((3, 1), (0, 3)) and struct.unpack(">H", data[cm + off:cm + off + 2])[0] == 4:
            sub = cm + off
            break
    segx2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
    ends = sub + 14
    starts = ends + segx2 + 2
    deltas = starts + segx2
    ranges = deltas + segx2
    widths = {}
    for ch in range(32, 127):
        for s in range(segx2 // 2):
            end = struct.unpack(">H", data[ends + 2 * s:ends + 2 * s + 2])[0]
            if ch > end:
                continue
            start = struct.unpack(">H", data[starts + 2 * s:starts + 2 * s + 2])[0]
            if ch < start:
                break
            delta = struct.unpack(">h", data[deltas + 2 * s:deltas + 2 * s + 2])[0]
            ro = struct.unpack(">H", data[ranges + 2 * s:ranges + 2 * s + 2])[0]
            if ro == 0:
                g = (ch + delta) & 0xFFFF
            else:
                a = ranges + 2 * s + ro + 2 * (ch - start)
                g = struct.unpack(">H", data[a:a + 2])[0]
                g = (g + delta) & 0xFFFF if g else 0
            widths[chr(ch)] = adv[min(g, nhm - 1)] / upem
            break
    return widths


ADV = _advances(FONT_FILE)


def text_em(text):
    return sum(ADV.get(c, 0.6) for c in text)


def fit_size(text, width, largest):
    return min(largest, width / text_em(text))


def label(x, y, text, size, fill="#ffffff", stroke=OUTLINE, sw=None, anchor="middle"):
    sw = sw if sw is not None else max(3.0, size * 0.2)
    return ('<text x="%.1f" y="%.1f" font-family="%s" font-weight="700" font-size="%.1f" '
            'text-anchor="%s" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" '
            'paint-order="stroke">%s</text>' % (x, y, FONT, size, anchor, fill, stroke, sw, escape(text)))


def pill(w, h, colours, text, icon="", text_x=None, text_w=None, largest=21):
    """A chunky pill: outlined dark lip, top-lit face, gloss, baked label."""
    light, base, dark = colours
    r = (h - 4) / 2
    body = [
        '<rect x="2" y="2" width="%d" height="%d" rx="%.1f" fill="%s" stroke="%s" stroke-width="2"/>'
        % (w - 4, h - 4, r, dark, OUTLINE),
        '<rect x="3" y="3" width="%d" height="%d" rx="%.1f" fill="url(#face)"/>' % (w - 6, h - 10, (h - 10) / 2),
        '<rect x="%d" y="6" width="%d" height="8" rx="4" fill="#ffffff" opacity="0.35"/>' % (r, w - 2 * r),
        icon,
    ]
    tw = text_w if text_w is not None else w - 32
    size = fit_size(text, tw, largest)
    cy = 3 + (h - 10) / 2   # the face's centre
    body.append(label(text_x if text_x is not None else w / 2, cy + size * 0.36, text, size))
    return svg(w, h, "\n".join(body), grad("face", light, base))


BUTTONS = {  # name: (label, colours) — positive green, negative red, neutral wood/orange
    "ok": ("OK", GREEN), "yes": ("Yes", GREEN), "no": ("No", RED), "cancel": ("Cancel", RED),
    "retry": ("Retry", GREEN), "later": ("Later", WOOD), "try_again": ("Try Again", GREEN),
    "exit": ("Exit", RED), "continue": ("Continue", GREEN), "collect": ("Collect", GREEN),
    "submit": ("Submit", GREEN), "go": ("Go!", GREEN), "resume": ("Resume", GREEN),
    "restart": ("Restart", ORANGE), "start_over": ("Start Over", GREEN), "recook": ("Recook", ORANGE),
}

TITLES = {  # id: (text, colours)
    "alert": ("Alert!", RED), "info": ("Info", BLUE), "update": ("Update", GREEN),
    "confirm_exit": ("Exit?", RED), "load_game": ("Load Game", WOOD),
    "login_failed": ("Login Failed", RED), "cha_reward": ("Challenge Reward", YELLOW),
    "buy_item": ("Buy Item", GREEN), "buy_coin": ("Buy Coins", YELLOW),
    "unlock_stage": ("Unlock Stage", GREEN), "challenge_go": ("Challenge", ORANGE),
    "challenge_paused": ("Paused", BLUE), "paused": ("Paused", BLUE),
}


def ribbon(w, h, colours, text):
    """A ribbon banner: a top-lit band with folded, notched tails behind it."""
    light, base, dark = colours
    tail = 34          # how far the tails stick out beside the band
    band_t, band_b = 3, h - 13
    tail_t, tail_b = 14, h - 3
    notch = 12
    left = ('<path d="M2 %d H%d V%d H2 L%d %.1f Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
            % (tail_t, tail + 4, tail_b, notch, (tail_t + tail_b) / 2, dark, OUTLINE))
    right = ('<path d="M%d %d H%d V%d H%d L%d %.1f Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             % (w - 2, tail_t, w - tail - 4, tail_b, w - 2, w - notch, (tail_t + tail_b) / 2, dark, OUTLINE))
    # the folds: small dark triangles under the band's ends
    folds = ('<path d="M%d %d L%d %d L%d %d Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             '<path d="M%d %d L%d %d L%d %d Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
             % (tail - 8, band_b, tail + 4, band_b, tail + 4, tail_b, "#2a1810", OUTLINE,
                w - tail + 8, band_b, w - tail - 4, band_b, w - tail - 4, tail_b, "#2a1810", OUTLINE))
    bx, bw = tail - 8, w - 2 * (tail - 8)
    band = ('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="url(#face)" stroke="%s" stroke-width="2"/>'
            % (bx, band_t, bw, band_b - band_t, OUTLINE))
    gloss = ('<rect x="%d" y="%d" width="%d" height="6" rx="3" fill="#ffffff" opacity="0.35"/>'
             % (bx + 8, band_t + 3, bw - 16))
    stitch = ('<rect x="%d" y="%d" width="%d" height="%d" rx="3" fill="none" stroke="#ffffff" '
              'stroke-opacity="0.45" stroke-width="1.2" stroke-dasharray="4 3"/>'
              % (bx + 4, band_t + 4, bw - 8, band_b - band_t - 8))
    # The label rides on the band, but its glyphs and their stroke (up to 0.89 em above the
    # baseline and 0.34 below) stay inside the picture: a low ribbon drops and shrinks it a little.
    size = fit_size(text, bw - 28, min(26, (h - 4) / 1.23))
    cy = (band_t + band_b) / 2
    y = min(max(cy + size * 0.36, 2 + size * 0.89), h - 2 - size * 0.34)
    body = "\n".join([left, right, folds, band, gloss, stitch, label(w / 2, y, text, size)])
    return svg(w, h, body, grad("face", light, base))


def social_icon(cx, cy):
    """A generic 'share' mark (three linked dots) in a white disc: no real company's logo."""
    return ('<circle cx="{cx}" cy="{cy}" r="14" fill="#ffffff" stroke="{o}" stroke-width="2"/>'
            '<path d="M{a} {b} L{c} {d} M{a} {b} L{c} {e}" stroke="#3a6fd8" stroke-width="2.5" fill="none"/>'
            '<circle cx="{a}" cy="{b}" r="3.6" fill="#3a6fd8"/>'
            '<circle cx="{c}" cy="{d}" r="3.6" fill="#3a6fd8"/>'
            '<circle cx="{c}" cy="{e}" r="3.6" fill="#3a6fd8"/>').format(
        cx=cx, cy=cy, o=OUTLINE, a=cx - 5, b=cy, c=cx + 5, d=cy - 6, e=cy + 6)


def mail_icon(cx, cy):
    return ('<circle cx="{cx}" cy="{cy}" r="14" fill="#ffffff" stroke="{o}" stroke-width="2"/>'
            '<rect x="{x}" y="{y}" width="16" height="11" rx="2" fill="#f7c843" stroke="{o}" stroke-width="1.6"/>'
            '<path d="M{x} {y1} L{cx} {ym} L{x2} {y1}" fill="none" stroke="{o}" stroke-width="1.6" '
            'stroke-linejoin="round"/>').format(
        cx=cx, cy=cy, o=OUTLINE, x=cx - 8, y=cy - 5.5, x2=cx + 8, y1=cy - 4.5, ym=cy + 1)


def write(rel, text):
    _write(ROOT, rel, text)


def main():
    for name, (text, col) in BUTTONS.items():
        write("popup/btn_%s.svg" % name, pill(128, 48, col, text))
    for tid, (text, col) in TITLES.items():
        w, h = (300, 60) if tid == "cha_reward" else (240, 56)
        write("popup/title_%s.svg" % tid, ribbon(w, h, col, text))
    # the login overlay's buttons: icon on the left, label in the rest
    write("menu/fb.svg", pill(200, 48, SOCIAL, "Social Login", social_icon(24, 22), text_x=116, text_w=140, largest=19))
    write("menu/email.svg", pill(200, 48, ORANGE, "E-mail", mail_icon(24, 22), text_x=116, text_w=140, largest=20))
    # free cook's share button: the share mark on the left of the label
    write("popup/btn_fshare.svg", pill(128, 48, SOCIAL, "Share", social_icon(24, 22), text_x=76, text_w=76, largest=20))
    # the unloaded kitchen's confirm: the same mark on a green pill
    write("popup/btn_share.svg", pill(128, 48, GREEN, "Share", social_icon(24, 22), text_x=76, text_w=76, largest=20))


if __name__ == "__main__":
    main()
