"""Shared pieces of the SVG generators (gen_art_svgs.py, gen_popup_svgs.py, gen_ing_sheets.py):
the outline colour, the font, the palette, gradients, the root element and writing a file.
Art direction: assets/README.md.
"""
import os

OUTLINE = "#3a2218"   # the one outline colour
FONT = "Comfortaa"    # rendered from the installed fonts-comfortaa (Bold); shipped as SRF2.ttf

PAL = {
    "wok": "#2b2b33", "wok_l": "#55555f",
    "red": "#d8402f", "red_l": "#f27a5e", "red_d": "#98281e",
    "yellow": "#f7c843", "yellow_l": "#ffe27a", "yellow_d": "#c7961e",
    "green": "#5bb043", "green_l": "#8fdc6a", "green_d": "#3d7d2c",
    "wood": "#c07a3e", "wood_l": "#e8ad6e", "wood_d": "#8a5328",
    "night": "#23305e", "night_l": "#3d4f9f",
    "cream": "#fff3dc", "orange": "#f08a24",
}

# Role colours of buttons and banners: (light top, base, dark lip).
GREEN = (PAL["green_l"], PAL["green"], PAL["green_d"])
RED = (PAL["red_l"], PAL["red"], PAL["red_d"])
WOOD = (PAL["wood_l"], PAL["wood"], PAL["wood_d"])
ORANGE = ("#ffc25a", PAL["orange"], "#b25d12")
YELLOW = (PAL["yellow_l"], PAL["yellow"], PAL["yellow_d"])
BLUE = ("#6d86d6", PAL["night_l"], PAL["night"])
SOCIAL = ("#6e9cf0", "#3a6fd8", "#24479a")


def vgrad(gid, *stops):
    """A top-to-bottom linear gradient; stops are (offset, colour) pairs."""
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)
    return '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, s)


def grad(gid, light, base):
    """The usual top-lit face: light at the top, base from a little past the middle down."""
    return vgrad(gid, (0, light), (0.55, base))


def svg(w, h, body, defs="", comment=""):
    """The root element of a w x h picture (one unit a pixel at 1x), with an optional comment."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s<defs>%s</defs>\n%s\n</svg>\n'
            % (w, h, w, h, ("<!-- %s -->\n" % comment) if comment else "", defs, body))


def write(root, rel, text):
    """Writes text to root/rel, making the folders on the way."""
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
