#!/usr/bin/env python3
"""Writes the SVGs of the menu overlays (daily bonus, coin exchange) into assets/img/menu/:

  close_btn.svg                     the round close button, 48 x 48
  bonus_menu_title.svg              the daily bonus ribbon, 144 x 48
  bonus_card_1.svg, bonus_card_2.svg  today's card (gold) and an upcoming day's, 128 x 96
  buy_coins_ico.svg, buy_gems_ico.svg the reward icons (a coin pile, a gem heap), 96 x 96
  buy_coins_title.svg               the exchange ribbon, 160 x 40
  buy_card.svg, buy_btn.svg         a pack card 136 x 120 and its price button 104 x 32
  reward_coin.svg, reward_gem.svg   the small currency icons, 24 x 16

The cards are 100 units apart on the bonus panel: their visible board keeps to the middle 96
units of the 128-unit picture so neighbours do not overlap. Run it after changing a picture and
commit the SVGs it writes. Art direction: assets/README.md.
"""
import os

from gen_popup_svgs import ribbon
from svg_kit import GREEN, OUTLINE, PAL, RED, YELLOW, grad, svg, vgrad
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


def close_btn():
    body = ('<circle cx="24" cy="24" r="21" fill="%s" stroke="%s" stroke-width="2"/>'
            '<circle cx="24" cy="22.5" r="18.5" fill="url(#face)"/>'
            '<ellipse cx="24" cy="12" rx="11" ry="4" fill="#ffffff" opacity="0.35"/>'
            '<path d="M16 15 L32 31 M32 15 L16 31" stroke="%s" stroke-width="8" stroke-linecap="round"/>'
            '<path d="M16 15 L32 31 M32 15 L16 31" stroke="#ffffff" stroke-width="4.5" stroke-linecap="round"/>'
            % (RED[2], OUTLINE, OUTLINE))
    return svg(48, 48, body, grad("face", RED[0], RED[1]))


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


def small_coin():
    return svg(24, 16, coin(12, 8, 7), ICON_DEFS)


def small_gem():
    return svg(24, 16, gem(12, 8, 18, 13), ICON_DEFS)


def write(rel, text):
    _write(ROOT, rel, text)


def main():
    write("menu/close_btn.svg", close_btn())
    write("menu/bonus_menu_title.svg", ribbon(144, 48, YELLOW, "Daily Bonus"))
    write("menu/bonus_card_1.svg", bonus_card(True))
    write("menu/bonus_card_2.svg", bonus_card(False))
    write("menu/buy_coins_ico.svg", coins_icon())
    write("menu/buy_gems_ico.svg", gems_icon())
    write("menu/buy_coins_title.svg", ribbon(160, 40, YELLOW, "Buy Coins"))
    write("menu/buy_card.svg", buy_card())
    write("menu/buy_btn.svg", buy_btn())
    write("menu/reward_coin.svg", small_coin())
    write("menu/reward_gem.svg", small_gem())


if __name__ == "__main__":
    main()
