#!/usr/bin/env python3
"""Writes the SVGs of the menu overlays into assets/img/ (the stage map's generator,
gen_menu_svgs.py, draws the shared panel, close button, list mask, scroll bar and reward icons):

  bonus_menu_title.svg              the daily bonus ribbon, 144 x 48
  bonus_card_1.svg, bonus_card_2.svg  today's card (gold) and an upcoming day's, 128 x 96
  buy_coins_ico.svg, buy_gems_ico.svg the reward icons (a coin pile, a gem heap), 96 x 96
  buy_coins_title.svg               the exchange ribbon, 160 x 40
  buy_card.svg, buy_btn.svg         a pack card 136 x 120 and its price button 104 x 32
  achievement_title/card/collect/collected   the achievement list's cards
  leaderboard_*, statistic_*, help_btn       the two boards
  challenge_title, popup/btn_play            the challenge card

The cards are 100 units apart on the bonus panel: their visible board keeps to the middle 96
units of the 128-unit picture so neighbours do not overlap. Run it after changing a picture and
commit the SVGs it writes. Art direction: assets/README.md.
"""
import os

from gen_popup_svgs import pill, ribbon
from svg_kit import BLUE, GREEN, ORANGE, OUTLINE, PAL, RED, YELLOW, grad, svg, vgrad
from svg_kit import write as _write

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "img")


def coin(cx, cy, r):
    """A gold coin with a rim, a star stamp and a gloss."""
    return ('<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#coin)" stroke="{o}" stroke-width="2"/>'
            '<circle cx="{cx}" cy="{cy}" r="{ri}" fill="none" stroke="{d}" stroke-width="1.5"/>'
            '<path d="{star}" fill="{d}"/>'
            '<ellipse cx="{gx}" cy="{gy}" rx="{gr}" ry="{gr2}" fill="#ffffff" opacity="0.45"/>').format(
        cx=cx, cy=cy, r=r, ri=r * 0.72, o=OUTLINE, d=PAL["yellow_d"], gx=cx - r * 0.35, gy=cy - r * 0.45,
        gr=r * 0.35, gr2=r * 0.18, star=star_path(cx, cy, r * 0.42))


def star_path(cx, cy, r):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%.1f %.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def gem(cx, cy, w, h):
    """A cut gem: a crown and a pointed pavilion, blue faces with a white facet."""
    x0, x1, top, mid, bot = cx - w / 2, cx + w / 2, cy - h / 2, cy - h / 6, cy + h / 2
    return ('<path d="M{x0} {mid} L{a} {top} L{b} {top} L{x1} {mid} L{cx} {bot} Z" fill="url(#gem)" '
            'stroke="{o}" stroke-width="2" stroke-linejoin="round"/>'
            '<path d="M{x0} {mid} L{x1} {mid} M{a} {top} L{c} {mid} L{cx} {bot} M{b} {top} L{d} {mid} L{cx} {bot}" '
            'fill="none" stroke="#1e5a8a" stroke-width="1.2"/>'
            '<path d="M{a} {top} L{c} {mid} L{x0} {mid} Z" fill="#ffffff" opacity="0.5"/>').format(
        x0=x0, x1=x1, top=top, mid=mid, bot=bot, cx=cx, a=cx - w / 4, b=cx + w / 4, c=cx - w / 8, d=cx + w / 8,
        o=OUTLINE)


ICON_DEFS = (grad("coin", PAL["yellow_l"], PAL["yellow"]) +
             vgrad("gem", (0, "#b9ecff"), (0.5, "#4fb6ef"), (1, "#2a7fc4")))



def bonus_card(today):
    light, base, dark = YELLOW if today else (PAL["cream"], "#f1dfc0", PAL["wood"])
    body = ('<rect x="17" y="4" width="94" height="88" rx="12" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="19" y="5" width="90" height="82" rx="11" fill="url(#face)"/>'
            '<rect x="25" y="9" width="78" height="6" rx="3" fill="#ffffff" opacity="0.5"/>'
            '<rect x="27" y="62" width="74" height="22" rx="8" fill="%s" opacity="0.55"/>'
            % (dark, OUTLINE, PAL["wood_d"]))
    if today:
        body += "".join('<circle cx="%d" cy="%d" r="2.2" fill="#ffffff" opacity="0.8"/>' % p
                        for p in ((30, 26), (98, 30), (92, 52), (34, 54)))
    return svg(128, 96, body, grad("face", light, base))


def coins_icon():
    body = "".join(coin(cx, cy, 17) for cx, cy in ((34, 58), (62, 58), (48, 44), (48, 70)))
    body += coin(48, 36, 20)
    return svg(96, 96, body, ICON_DEFS)


def gems_icon():
    body = gem(34, 58, 30, 26) + gem(62, 58, 30, 26) + gem(48, 42, 40, 34)
    return svg(96, 96, body, ICON_DEFS)


def buy_btn():
    """A green pill without a label: the price and the gem icon are drawn over it."""
    light, base, dark = GREEN
    body = ('<rect x="2" y="2" width="100" height="28" rx="14" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="3" y="3" width="98" height="22" rx="11" fill="url(#face)"/>'
            '<rect x="14" y="5" width="76" height="5" rx="2.5" fill="#ffffff" opacity="0.35"/>' % (dark, OUTLINE))
    return svg(104, 32, body, grad("face", light, base))


def buy_card():
    body = ('<rect x="3" y="3" width="130" height="114" rx="14" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="5" y="4" width="126" height="106" rx="13" fill="url(#face)"/>'
            '<rect x="12" y="8" width="112" height="6" rx="3" fill="#ffffff" opacity="0.6"/>'
            '<ellipse cx="68" cy="44" rx="44" ry="30" fill="%s" opacity="0.35"/>'
            % (PAL["wood"], OUTLINE, PAL["yellow_l"]))
    return svg(136, 120, body, grad("face", "#fffaf0", "#f6e1bb"))




def achievement_card():
    """A dark wooden board for white text, with a lighter lip at the bottom."""
    body = ('<rect x="2" y="3" width="252" height="66" rx="10" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="3" y="4" width="250" height="58" rx="9" fill="url(#face)"/>'
            '<rect x="10" y="7" width="236" height="4" rx="2" fill="#ffffff" opacity="0.25"/>'
            '<path d="M8 44 H248" stroke="%s" stroke-width="1.2" opacity="0.6"/>'
            % (PAL["wood_d"], OUTLINE, PAL["wood_l"]))
    return svg(256, 72, body, grad("face", "#7a4a26", "#5e3519"))


def collect_side(done):
    """The card's right part: a green collect button, or a stamped tick once collected."""
    if done:
        body = ('<rect x="4" y="3" width="56" height="66" rx="10" fill="%s" stroke="%s" stroke-width="2"/>'
                '<circle cx="32" cy="32" r="18" fill="#ffffff" stroke="%s" stroke-width="2"/>'
                '<path d="M22 32 L29 40 L43 24" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" '
                'stroke-linejoin="round"/>'
                '<text x="32" y="62" font-family="Comfortaa" font-weight="700" font-size="9" text-anchor="middle" '
                'fill="%s">DONE</text>' % (PAL["cream"], OUTLINE, OUTLINE, GREEN[2], OUTLINE))
        return svg(64, 72, body)
    light, base, dark = GREEN
    body = ('<rect x="4" y="3" width="56" height="66" rx="10" fill="%s" stroke="%s" stroke-width="2"/>'
            '<rect x="5" y="4" width="54" height="58" rx="9" fill="url(#face)"/>'
            '<rect x="10" y="7" width="44" height="5" rx="2.5" fill="#ffffff" opacity="0.4"/>'
            '<path d="M32 18 V40 M22 31 L32 41 L42 31" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round"/>'
            '<path d="M32 18 V40 M22 31 L32 41 L42 31" fill="none" stroke="#ffffff" stroke-width="3.5" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<text x="32" y="58" font-family="Comfortaa" font-weight="700" font-size="10" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="2.4" paint-order="stroke">GET</text>'
            % (dark, OUTLINE, OUTLINE, OUTLINE))
    return svg(64, 72, body, grad("face", light, base))







def board_panel():
    """The leaderboard's board: a dark wooden frame around a night-blue sheet for white rows."""
    body = ('<rect x="4" y="8" width="432" height="388" rx="22" fill="url(#frame)" stroke="%s" stroke-width="2"/>'
            '<rect x="16" y="50" width="408" height="334" rx="14" fill="url(#sheet)" stroke="%s" stroke-width="2"/>'
            '<rect x="22" y="54" width="396" height="5" rx="2.5" fill="#ffffff" opacity="0.25"/>'
            % (OUTLINE, OUTLINE))
    body += "".join('<circle cx="%d" cy="%d" r="5" fill="%s" stroke="%s" stroke-width="1.5"/>'
                    % (x, y, PAL["yellow"], OUTLINE) for x, y in ((16, 20), (424, 20), (16, 384), (424, 384)))
    defs = (vgrad("frame", (0, PAL["wood_l"]), (0.55, PAL["wood"]), (1, PAL["wood_d"])) +
            vgrad("sheet", (0, PAL["night_l"]), (1, PAL["night"])))
    return svg(440, 400, body, defs)


def header_strip(last):
    body = ('<rect x="1" y="1" width="378" height="18" rx="6" fill="%s" stroke="%s" stroke-width="2"/>'
            '<text x="14" y="14.5" font-family="Comfortaa" font-weight="700" font-size="11" fill="%s">RANK</text>'
            '<text x="60" y="14.5" font-family="Comfortaa" font-weight="700" font-size="11" fill="%s">NAME</text>'
            '<text x="366" y="14.5" font-family="Comfortaa" font-weight="700" font-size="11" fill="%s" '
            'text-anchor="end">%s</text>' % (PAL["yellow"], OUTLINE, OUTLINE, OUTLINE, OUTLINE, last))
    return svg(380, 20, body)


def row_strip(odd):
    fill = "#2f3f7a" if odd else "#283566"
    return svg(380, 20, '<rect x="1" y="1" width="378" height="18" rx="5" fill="%s" opacity="0.95"/>'
               '<rect x="6" y="3" width="368" height="3" rx="1.5" fill="#ffffff" opacity="0.08"/>' % fill)


def medal(light, base):
    body = ('<path d="M4 0 L8 6 L12 0 Z" fill="%s" stroke="%s" stroke-width="1"/>'
            '<circle cx="8" cy="10" r="5.3" fill="url(#m)" stroke="%s" stroke-width="1.5"/>'
            '<circle cx="6.4" cy="8.4" r="1.5" fill="#ffffff" opacity="0.6"/>' % (PAL["red"], OUTLINE, OUTLINE))
    return svg(16, 16, body, grad("m", light, base))


def arrow(up):
    col = GREEN[1] if up else RED[1]
    d = "M6 1 L11 8 H8 V13 H4 V8 H1 Z" if up else "M6 13 L11 6 H8 V1 H4 V6 H1 Z"
    return svg(12, 14, '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>'
               % (d, col, OUTLINE))


def help_btn():
    body = ('<circle cx="24" cy="24" r="21" fill="%s" stroke="%s" stroke-width="2"/>'
            '<circle cx="24" cy="22.5" r="18.5" fill="url(#face)"/>'
            '<ellipse cx="24" cy="12" rx="11" ry="4" fill="#ffffff" opacity="0.35"/>'
            '<text x="24" y="33" font-family="Comfortaa" font-weight="700" font-size="26" text-anchor="middle" '
            'fill="#ffffff" stroke="%s" stroke-width="4" paint-order="stroke">?</text>' % (BLUE[2], OUTLINE, OUTLINE))
    return svg(48, 48, body, grad("face", BLUE[0], BLUE[1]))



def write(rel, text):
    _write(ROOT, rel, text)


def main():
    write("menu/bonus_menu_title.svg", ribbon(144, 48, YELLOW, "Daily Bonus"))
    write("menu/bonus_card_1.svg", bonus_card(True))
    write("menu/bonus_card_2.svg", bonus_card(False))
    write("menu/buy_coins_ico.svg", coins_icon())
    write("menu/buy_gems_ico.svg", gems_icon())
    write("menu/buy_coins_title.svg", ribbon(160, 40, YELLOW, "Buy Coins"))
    write("menu/buy_card.svg", buy_card())
    write("menu/buy_btn.svg", buy_btn())
    write("menu/achievement_title.svg", ribbon(160, 32, GREEN, "Achievements"))
    write("menu/achievement_card.svg", achievement_card())
    write("menu/achievement_collect.svg", collect_side(False))
    write("menu/achievement_collected.svg", collect_side(True))
    write("menu/leaderboard_panel.svg", board_panel())
    write("menu/leaderboard_title.svg", ribbon(200, 40, ORANGE, "Fastest Cook"))
    write("menu/statistic_title.svg", ribbon(200, 40, YELLOW, "Coin Balance"))
    write("menu/leaderboard_list_name.svg", header_strip("TIME"))
    write("menu/statistic_list_name.svg", header_strip("COINS"))
    write("menu/leaderboard_card_1.svg", row_strip(True))
    write("menu/leaderboard_card_2.svg", row_strip(False))
    for name, (light, base) in {"gold": (PAL["yellow_l"], PAL["yellow"]), "silver": ("#f4f6f8", "#b5bcc4"),
                                "bronze": ("#f2b27a", "#b86b32"), "black": ("#7a7a86", "#3b3b45")}.items():
        write("menu/leaderboard_%s.svg" % name, medal(light, base))
    write("menu/statistic_up.svg", arrow(True))
    write("menu/statistic_down.svg", arrow(False))
    write("menu/help_btn.svg", help_btn())
    write("menu/challenge_title.svg", ribbon(200, 40, RED, "Weekly Challenge"))
    write("popup/btn_play.svg", pill(128, 48, GREEN, "Play"))
    write("menu/leaderboard_go_btn.svg", pill(128, 40, GREEN, "Go!", largest=20))
    write("menu/statistic_name_btn.svg", pill(128, 40, ORANGE, "Change Name", largest=16))


if __name__ == "__main__":
    main()
