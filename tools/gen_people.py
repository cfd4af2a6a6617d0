"""The customers' figure sheets (ani/char_1..11), drawn for gen_restaurant_svgs.py.

One figure per frame of FW x FH units (112 x 156), standing on the frame's bottom centre (the
sprite's anchor); the tallest heads touch the frame's top, so the order bubble (its tail 16 units
over the frame's top) sits on the head, its icons clear the top bar, and the patience bar under
the bubble ends above the cart's counter from 4:3 to 19.5:9. Frames: 1 idle, 2 angry, 3 happy, then the walk (8 frames, 10 for the
jogger, character 8), then the impatient loop (9 frames). Every figure faces the cook (the
viewer) except in the walk, where it turns to the right, the way customers walk.
"""
import math

from gen_kitchen_svgs import C, E, O, P, R, group, line, shine

FW, FH = 112, 156
DRAW = 1.08     # the figures are drawn on a 112 x 144 grid (ground at y 142) and scaled by this
COLUMNS = 5

SKIN = {  # light, base, shade
    "light": ("#fde3cc", "#f6cfad", "#e0a884"),
    "fair": ("#f8d6b8", "#efbf98", "#d89c72"),
    "medium": ("#ecbd92", "#dba272", "#bb7f50"),
    "tan": ("#d9a070", "#c08250", "#9a6438"),
    "brown": ("#b87a4c", "#9c6236", "#7a4826"),
    "deep": ("#8e5634", "#744224", "#5a3018"),
}

# The eleven customers. build: torso width at the shoulders; k: height (1 = the tallest);
# speed markers follow their sequences (5, 7, 10, 11 walk slowly).
PEOPLE = {
    1: dict(name="office worker", skin="fair", hair="ponytail", hair_col="#4a2a1a", top="blouse",
            top_col=("#8fc4f2", "#4f94d8"), legs_col="#3a4050", build=50, k=0.95, sleeve="long",
            extra=["earrings"], fidget="watch"),
    2: dict(name="schoolboy", skin="tan", hair="spiky", hair_col="#241a16", top="uniform",
            top_col=("#ffffff", "#e8eef4"), legs_col="#8a6a3a", build=48, k=0.86, sleeve="short",
            extra=["tie"], fidget="look"),
    3: dict(name="delivery rider", skin="brown", hair="short", hair_col="#1e1612", top="jacket",
            top_col=("#8fdc6a", "#3f9a34"), inner="#f7c843", legs_col="#2e3444", build=58, k=1.0,
            sleeve="long", extra=["stubble"], fidget="tap"),
    4: dict(name="student in a headscarf", skin="light", hair="hijab", hair_col=("#c9a0e8", "#8a5cc0"),
            top="blouse", top_col=("#fff3dc", "#f2dcc0"), legs_col="#5a4a7a", build=48, k=0.92,
            sleeve="long", extra=["glasses"], fidget="tap"),
    5: dict(name="uncle in batik", skin="medium", hair="bald", hair_col="#2a2220", top="batik",
            top_col=("#f4a85a", "#d0702a"), legs_col="#4a3a30", build=70, k=0.96, sleeve="short",
            extra=["mustache"], fidget="fan"),
    6: dict(name="little girl", skin="light", hair="pigtails", hair_col="#8a4a22", top="dress",
            top_col=("#ffe27a", "#f7c843"), legs_col="#f6cfad", build=42, k=0.84, sleeve="short",
            extra=["ties"], fidget="look"),
    7: dict(name="grandfather", skin="tan", hair="white", hair_col="#e8e4dc", top="koko",
            top_col=("#ffffff", "#e6e2d8"), legs_col="#5a5048", build=52, k=0.9, sleeve="long",
            extra=["peci", "glasses", "beard_white"], fidget="watch"),
    8: dict(name="jogger", skin="deep", hair="short", hair_col="#141010", top="sport",
            top_col=("#ff8a7a", "#e0483a"), legs_col="#2a2a36", build=54, k=1.0, sleeve="short",
            extra=["headband"], fidget="tap"),
    9: dict(name="young man in a beanie", skin="medium", hair="beanie", hair_col=("#ffc25a", "#f08a24"),
            top="hoodie", top_col=("#6d86d6", "#3d4f9f"), legs_col="#3a3a44", build=54, k=0.98,
            sleeve="long", extra=["beard"], fidget="look"),
    10: dict(name="grandmother", skin="fair", hair="bun", hair_col="#c8c4c0", top="cardigan",
             top_col=("#f2a0b8", "#d0607e"), inner="#fff3dc", legs_col="#6a4a5a", build=52, k=0.86,
             sleeve="long", extra=["glasses", "pearls"], fidget="watch"),
    11: dict(name="big calm uncle", skin="brown", hair="curly", hair_col="#1e1612", top="tank",
             top_col=("#f4f4f0", "#d8dcd8"), legs_col="#3d7d2c", build=74, k=1.0, sleeve="none",
             extra=["towel", "beard"], fidget="fan"),
}


def walk_frames(cid):
    return 10 if cid == 8 else 8


def frame_count(cid):
    return 3 + walk_frames(cid) + 9


def walk_ms(cid):
    return 1000 if cid in (5, 7, 10, 11) else 500


def fidget_ms(cid):
    return 1000 if cid in (5, 11) else 2000 if cid in (7, 10) else 500


def path(cmds, close=True):
    """A path from (letter, x, y, ...) steps."""
    d = " ".join(c[0] + " ".join("%.1f" % v for v in c[1:]) for c in cmds)
    return d + (" Z" if close else "")


def limb(pts, col, w):
    d = "M" + " L".join("%.1f %.1f" % q for q in pts)
    return line(d, O, w + 4) + line(d, col, w)


def person(p, cid, pose):
    """One figure. pose: face (idle/happy/angry/impatient), arms (down/up/angry/cross/watch/fan/swing),
    legs (stand/walk), phase (0..1 of a cycle), look (pupils' x shift), turn (the face's x shift),
    tilt (head degrees), bob (units up)."""
    d = PEOPLE[cid]
    skin = SKIN[d["skin"]]
    sk = p.g(skin[0], skin[1])
    cx, ground = 56.0, 142.0
    bw = d["build"]
    heavy = bw >= 66
    phase = pose.get("phase", 0.0)
    bob = pose.get("bob", 0.0)
    turn = pose.get("turn", 0.0)
    out = []

    # everything is drawn for the tallest figure, then scaled about the feet
    hy = 40 - bob              # head centre
    sy = 76 - bob              # shoulders
    hipy = 114 - bob * 0.6
    lw = 11 if heavy else 9    # half the distance between the legs

    # shadow of the feet on the ground is the scene's img/shadow.png; legs and shoes
    legs = []
    if pose.get("legs") == "walk":
        for k in (0, 1):
            a = 2 * math.pi * phase + k * math.pi
            fx = cx + 13 * math.sin(a)
            fy = ground - 4 - 5 * max(0.0, math.cos(a))
            kx = (cx + fx) / 2 + 3
            legs.append(((cx + (k * 2 - 1) * 3, hipy), (kx, (hipy + fy) / 2 - 2), (fx, fy), k))
    else:
        for k in (0, 1):
            sx = -1 if k == 0 else 1
            legs.append(((cx + sx * lw, hipy), (cx + sx * (lw + 0.5), (hipy + ground) / 2), (cx + sx * (lw + 1), ground - 4), k))
    legs.sort(key=lambda l: l[3])
    leg_col = d["legs_col"]
    for (h, kn, f, k) in legs:
        w = 13 if heavy else 11
        if d["top"] == "dress":
            w = 7
        out.append(limb([h, kn, f], leg_col, w))
        shoe = "#3a2a22" if cid != 8 else "#f4f4f4"
        if pose.get("legs") == "walk":
            out.append(E(f[0] + 4, f[1] + 1, 9, 4.5, shoe, 1.8))
        else:
            out.append(E(f[0] + (-2 if k == 0 else 2), f[1] + 1, 8, 4.5, shoe, 1.8))

    # back hair and headscarf drape
    hair = d["hair"]
    hc = d["hair_col"]
    if hair == "hijab":
        light, base = hc
        out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                     % (cx - 34, sy + 14, cx - 36, hy - 40, cx, hy - 34, cx + 36, hy - 40, cx + 34, sy + 14,
                        cx, sy + 22, cx - 34, sy + 14), p.g(light, base)))
    if hair == "ponytail":
        out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                     % (cx + 18, hy - 22, cx + 46, hy - 10, cx + 34, hy + 34, cx + 30, hy + 6, cx + 18, hy - 22),
                     p.g("#7a4a2a", hc)))
    if hair == "bob":
        out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f H%.1f Q%.1f %.1f %.1f %.1f Z"
                     % (cx - 30, hy + 20, cx - 34, hy - 36, cx, hy - 34, cx + 0.1, cx + 34, hy - 36, cx + 30, hy + 20), hc))
    if hair == "pigtails":
        for sx in (-1, 1):
            out.append(E(cx + sx * 33, hy + 2, 9, 13, p.g("#b06a36", hc)))
            out.append(C(cx + sx * 27, hy - 6, 4, "#d8402f", 1.5))
    if hair == "bun":
        out.append(C(cx, hy - 30, 11, p.g("#f0eeea", hc)))
    if hair == "curly":
        for i in range(9):
            a = math.pi * (1.05 + 0.9 * i / 8)
            out.append(C(cx + 30 * math.cos(a), hy - 2 + 24 * math.sin(a), 10, hc, 1.8))

    # torso
    top = d["top"]
    tl, tb = d["top_col"]
    tg = p.g(tl, tb)
    half = bw / 2
    hem = hipy + 4
    if top == "dress":
        body = path([("M", cx - half + 4, sy + 2), ("Q", cx, sy - 4, cx + half - 4, sy + 2),
                     ("L", cx + half + 10, hipy + 10), ("Q", cx, hipy + 16, cx - half - 10, hipy + 10)])
        out.append(P(body, tg))
        out.append(line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - half - 6, hipy + 4, cx, hipy + 10, cx + half + 6, hipy + 4),
                        "#ffffff", 2.5, 0.7))
    else:
        waist = half - (2 if heavy else 4)
        belly = 6 if heavy else 0
        body = path([("M", cx - half + 6, sy), ("Q", cx, sy - 5, cx + half - 6, sy),
                     ("Q", cx + half + 1, sy + 1, cx + half, sy + 10),
                     ("L", cx + waist + belly, hem - 6), ("Q", cx + waist + belly, hem, cx + waist - 4, hem),
                     ("Q", cx, hem + 3, cx - waist + 4, hem), ("Q", cx - waist - belly, hem, cx - waist - belly, hem - 6),
                     ("L", cx - half, sy + 10), ("Q", cx - half - 1, sy + 1, cx - half + 6, sy)])
        out.append(P(body, tg))
    # the top's details
    if top in ("blouse", "uniform", "koko", "sport", "batik", "cardigan", "jacket", "hoodie"):
        out.append(P("M%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - 8, sy - 3, cx, sy + 9, cx + 8, sy - 3), sk, 1.5))
    if top == "uniform":
        out.append(P("M%.1f %.1f l-9 -3 l3 9 z M%.1f %.1f l9 -3 l-3 9 z" % (cx - 2, sy + 3, cx + 2, sy + 3), "#ffffff", 1.5))
        out.append(R(cx + 8, sy + 14, 10, 9, 2, "none", 1.3))
        out.append(C(cx + 13, sy + 18, 2.2, "#3d4f9f", 0))
    if "tie" in d["extra"]:
        out.append(P("M%.1f %.1f l3 4 l-1.5 22 l-1.5 3 l-1.5 -3 l-1.5 -22 z" % (cx - 1.5, sy + 3), "#d8402f", 1.5))
    if top == "koko":
        out.append(line("M%.1f %.1f V%.1f" % (cx, sy + 8, hem - 2), O, 1.3))
        for k in range(3):
            out.append(C(cx + 3.5, sy + 13 + 8 * k, 1.6, "#c7961e", 1))
        out.append(line("M%.1f %.1f h%.1f" % (cx - half + 6, sy + 22, 10), "#c7961e", 2, 0.8))
    if top == "batik":
        for (x, y) in ((-16, 12), (12, 8), (-4, 24), (18, 28), (-20, 32), (4, 38)):
            out.append(C(cx + x, sy + y, 4.5, "none", 0, 'stroke="#8a3a1a" stroke-width="1.6"'))
            out.append(C(cx + x, sy + y, 1.5, "#ffe27a", 0))
    if top == "jacket":
        out.append(R(cx - 5, sy + 2, 10, hem - sy - 3, 2, d["inner"], 1.5))
        out.append(line("M%.1f %.1f V%.1f" % (cx, sy + 8, hem - 2), "#c7961e", 1.4, 0.8))
        out.append(R(cx + 10, sy + 18, 12, 5, 2, "#ffe27a", 1.2))
    if top == "cardigan":
        out.append(P("M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" % (cx - 8, sy, cx + 8, sy, cx + 4, hem, cx - 4, hem),
                     d["inner"], 1.5))
        for k in range(3):
            out.append(C(cx - 8, sy + 14 + 9 * k, 1.8, "#ffffff", 1))
    if top == "hoodie":
        out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - 16, sy - 2, cx, sy + 10, cx + 16, sy - 2), "none", 2))
        out.append(line("M%.1f %.1f v10 M%.1f %.1f v10" % (cx - 5, sy + 4, cx + 5, sy + 4), "#ffffff", 1.6))
        out.append(R(cx - 14, hem - 16, 28, 10, 4, p.g(tl, tb), 1.5))
    if top == "sport":
        out.append(line("M%.1f %.1f L%.1f %.1f" % (cx - half + 3, sy + 6, cx - half + 8, hem - 3), "#ffffff", 3))
        out.append(line("M%.1f %.1f L%.1f %.1f" % (cx + half - 3, sy + 6, cx + half - 8, hem - 3), "#ffffff", 3))
        out.append('<text x="%.1f" y="%.1f" font-family="Comfortaa" font-weight="700" font-size="13" text-anchor="middle" '
                   'fill="#ffffff" stroke="%s" stroke-width="2.5" paint-order="stroke">8</text>' % (cx, sy + 28, O))
    if top == "tank":
        for sx in (-1, 1):
            out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Z" % (cx + sx * (half - 1), sy + 1, cx + sx * (half - 8),
                                                                          sy + 12, cx + sx * (half - 14), sy - 2, cx + sx * (half - 6), sy - 3), sk, 1.5))
    if "pearls" in d["extra"]:
        for k in range(7):
            a = math.pi * (0.15 + 0.7 * k / 6)
            out.append(C(cx + 9 * math.cos(a), sy + 1 + 6 * math.sin(a), 1.8, "#ffffff", 1))
    if "towel" in d["extra"]:
        out.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                     % (cx - half + 4, sy - 1, cx - half + 14, sy - 6, cx - half + 22, sy - 2, cx - half + 16, sy + 28,
                        cx - half + 10, sy + 30, cx - half + 6, sy + 26), p.g("#ffffff", "#dde6f2"), 1.8))
        out.append(line("M%.1f %.1f h8 M%.1f %.1f h8" % (cx - half + 8, sy + 18, cx - half + 8, sy + 22), "#6d86d6", 1.5))
    # a soft top light on the shoulders
    out.append(line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (cx - half + 9, sy + 3, cx - half + 4, sy + 6, cx - half + 3, sy + 14),
                    "#ffffff", 2.5, 0.4))

    # arms: each a shoulder, elbow and hand
    arms = pose.get("arms", "down")
    shx = half - 4
    sl = {"long": tb, "short": tb, "none": skin[1]}[d["sleeve"]]

    def arm(sx, elbow, hand, front=False, fist=True):
        sh = (cx + sx * shx, sy + 5)
        el = (cx + sx * elbow[0], elbow[1] - bob)
        ha = (cx + sx * hand[0], hand[1] - bob)
        w = 12 if heavy else 10
        s = ""
        if d["sleeve"] == "long":
            s += limb([sh, el, ha], sl, w)
        else:
            s += limb([sh, el, ha], skin[1], w - 2)
            if d["sleeve"] == "short":
                mx, my = sh[0] + (el[0] - sh[0]) * 0.55, sh[1] + (el[1] - sh[1]) * 0.55
                s += limb([sh, (mx, my)], sl, w + 1)
        s += C(ha[0], ha[1], 6 if heavy else 5.5, sk, 1.8)
        return s

    fore = tb if d["sleeve"] == "long" else skin[1]   # forearms held across the chest
    arm_l, arm_r, front = "", "", ""
    if arms == "down":
        arm_l = arm(-1, (shx + 4, sy + 22 + bob), (shx + 4, sy + 38 + bob))
        arm_r = arm(1, (shx + 4, sy + 22 + bob), (shx + 4, sy + 38 + bob))
    elif arms == "swing":
        s = math.sin(2 * math.pi * phase)
        arm_l = arm(-1, (shx + 3 - 3 * s, sy + 21 + bob), (shx + 2 - 8 * s, sy + 36 + bob + 2 * s))
        arm_r = arm(1, (shx + 3 + 3 * s, sy + 21 + bob), (shx + 2 + 8 * s, sy + 36 + bob - 2 * s))
    elif arms == "up":
        arm_l = arm(-1, (shx + 12, sy - 6 + bob), (shx + 10, sy - 28 + bob))
        arm_r = arm(1, (shx + 12, sy - 6 + bob), (shx + 10, sy - 28 + bob))
    elif arms == "angry":
        arm_l = arm(-1, (shx + 14, sy + 16 + bob), (shx - 2, sy + 32 + bob))
        arm_r = arm(1, (shx + 16, sy + 2 + bob), (shx + 16, sy - 16 + bob))
    elif arms == "cross":
        tap = 3 * abs(math.sin(math.pi * 2 * phase))
        arm_l = arm(-1, (shx + 5, sy + 26 + bob), (shx + 5, sy + 30 + bob))
        arm_r = arm(1, (shx + 5, sy + 26 + bob), (shx + 5, sy + 30 + bob))
        front = (limb([(cx - shx - 4, sy + 27), (cx + shx - 6, sy + 21)], fore, 10)
                 + limb([(cx + shx + 4, sy + 29), (cx - shx + 6, sy + 24)], fore, 10)
                 + C(cx + shx - 6, sy + 21 - tap, 5.5, sk, 1.8) + C(cx - shx + 6, sy + 24, 5.5, sk, 1.8))
    elif arms == "watch":
        arm_r = arm(1, (shx + 4, sy + 22 + bob), (shx + 4, sy + 38 + bob))
        arm_l = arm(-1, (shx + 4, sy + 24 + bob), (shx + 4, sy + 26 + bob))
        wx, wy = cx + 6, sy + 14
        front = (limb([(cx - shx - 4, sy + 26), (wx, wy)], fore, 10) + R(wx - 7, wy - 5, 9, 10, 2.5, "#c7961e", 1.5)
                 + C(wx - 2.5, wy, 2.6, "#ffffff", 0.8) + C(wx + 6, wy - 1, 5.5, sk, 1.8))
    elif arms == "fan":
        s = math.sin(2 * math.pi * phase)
        arm_l = arm(-1, (shx + 4, sy + 22 + bob), (shx + 4, sy + 38 + bob))
        hx_, hy_ = cx + 22 + 5 * s, hy + 12 + 2 * s
        arm_r = (limb([(cx + shx, sy + 5), (cx + shx + 8, sy + 18), (hx_, hy_)], sl if d["sleeve"] == "long" else skin[1], 10)
                 + group(E(0, 0, 6, 8, sk, 1.8), "translate(%.1f %.1f) rotate(%.1f)" % (hx_, hy_, 20 * s)))
    out.append(arm_l + arm_r)

    # neck, ears, head
    ht = pose.get("tilt", 0.0)
    head = []
    head.append(R(cx - 6, hy + 20, 12, 14, 4, p.g(skin[1], skin[2]), 1.8))
    hx = cx + turn
    rx, ry = 27, 28
    if heavy:
        rx = 29
    for sx in (-1, 1):
        if not (hair == "hijab") and not (turn > 3 and sx < 0):
            head.append(E(hx + sx * (rx - 1) - turn * 0.3, hy + 4, 5, 6.5, sk, 1.8))
    head.append(E(hx, hy, rx, ry, sk))
    if pose.get("face") == "angry":
        head.append(E(hx, hy - 6, rx - 3, ry - 8, "#ff4a2a", 0, 'opacity="0.22"'))
    # hair on top
    if hair == "ponytail":
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 28, hy + 2, hx - 30, hy - 32, hx + 2, hy - 30, hx + 30, hy - 30, hx + 28, hy + 2,
                         hx + 20, hy - 16, hx - 2, hy - 14, hx - 18, hy - 12, hx - 28, hy + 2), p.g("#7a4a2a", hc)))
        head.append(C(hx + 24, hy - 18, 4, "#d8402f", 1.5))
    elif hair == "spiky":
        pts = [(hx - 29, hy - 2)]
        for i in range(7):
            x = hx - 26 + i * 8.7
            pts += [(x + 2, hy - 30 - (i % 2) * 6 - 4), (x + 6, hy - 20)]
        pts += [(hx + 29, hy - 2), (hx + 24, hy - 14), (hx - 24, hy - 14)]
        head.append(P("M" + " L".join("%.1f %.1f" % q for q in pts) + " Z", hc))
    elif hair in ("short",):
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 28, hy - 2, hx - 30, hy - 32, hx, hy - 31, hx + 30, hy - 32, hx + 28, hy - 2,
                         hx + 24, hy - 18, hx + 6, hy - 20, hx - 14, hy - 14, hx - 28, hy - 2), hc))
    elif hair == "pigtails":
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z"
                      % (hx - 28, hy - 2, hx - 30, hy - 32, hx, hy - 31, hx + 30, hy - 32, hx + 28, hy - 2,
                         hx + 16, hy - 14, hx, hy - 18, hx - 16, hy - 14), p.g("#b06a36", hc)))
    elif hair == "bun":
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 28, hy + 4, hx - 30, hy - 30, hx, hy - 29, hx + 30, hy - 30, hx + 28, hy + 4,
                         hx + 22, hy - 14, hx, hy - 18, hx - 22, hy - 14, hx - 28, hy + 4), p.g("#f0eeea", hc)))
        head.append(line("M%.1f %.1f q8 -6 16 0" % (hx - 14, hy - 20), "#ffffff", 1.5, 0.8))
    elif hair == "bald":
        for sx in (-1, 1):
            head.append(P("M%.1f %.1f q%.1f -12 %.1f -20 q%.1f 8 %.1f 22 z" % (hx + sx * 27, hy + 6, sx * -1, sx * -2,
                                                                                sx * -4, sx * 2), hc, 1.5))
        head.append(shine(hx - 8, hy - 20, 9, 4, 0.55, -15))
    elif hair == "white":
        for sx in (-1, 1):
            head.append(P("M%.1f %.1f q%.1f -10 %.1f -18 q%.1f 6 %.1f 20 z" % (hx + sx * 27, hy + 6, sx * -1, sx * 0,
                                                                                sx * -6, sx * 4), hc, 1.5))
    elif hair == "curly":
        for i in range(7):
            a = math.pi * (1.1 + 0.8 * i / 6)
            head.append(C(hx + 24 * math.cos(a), hy - 4 + 22 * math.sin(a), 9, hc, 1.8))
    elif hair == "beanie":
        light, base = hc
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 29, hy - 14, hx - 28, hy - 40, hx, hy - 38, hx + 28, hy - 40, hx + 29, hy - 14), p.g(light, base)))
        head.append(R(hx - 31, hy - 21, 62, 11, 5, p.g(light, base)))
        for k in range(6):
            head.append(line("M%.1f %.1f v7" % (hx - 24 + 9.6 * k, hy - 19), "#b25d12", 1.3, 0.7))
        head.append(C(hx, hy - 36, 5, "#fff3dc", 1.8))
    elif hair == "hijab":
        light, base = hc
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 27, hy + 18, hx - 34, hy - 34, hx, hy - 34, hx + 34, hy - 34, hx + 27, hy + 18,
                         hx + 22, hy - 12, hx, hy - 16, hx - 22, hy - 12, hx - 27, hy + 18), p.g(light, base)))
        head.append(line("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (hx - 20, hy - 22, hx, hy - 30, hx + 16, hy - 24), "#ffffff", 2.5, 0.5))
        head.append(C(hx + 22, hy + 16, 3, "#f7c843", 1.2))

    # the face
    face = pose.get("face", "idle")
    look = pose.get("look", 0.0)
    ex, ey = 10, hy + 2
    fx = hx + turn * 0.4
    f = []
    if face == "happy":
        for sx in (-1, 1):
            f.append(line("M%.1f %.1f q4 -6 8 0" % (fx + sx * ex - 4, ey + 1), O, 2.6))
        f.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (fx - 9, hy + 13, fx, hy + 28, fx + 9, hy + 13), "#a8382a", 1.8))
        f.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (fx - 4, hy + 20, fx, hy + 17, fx + 4, hy + 20,
                                                                            fx, hy + 24, fx - 4, hy + 20), "#f27a8a", 0))
        for sx in (-1, 1):
            f.append(line("M%.1f %.1f q3 -3 6 -1" % (fx + sx * 13 - 3, ey - 9), O, 1.8))
    elif face == "angry":
        for sx in (-1, 1):
            f.append(E(fx + sx * ex + look, ey + 1, 3, 2.8, O, 0))
            f.append(line("M%.1f %.1f L%.1f %.1f" % (fx + sx * 16, ey - 10, fx + sx * 5, ey - 5), O, 2.6))
        f.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (fx - 8, hy + 20, fx, hy + 11, fx + 8, hy + 20,
                                                                            fx, hy + 18, fx - 8, hy + 20), "#a8382a", 1.8))
    elif face == "impatient":
        for sx in (-1, 1):
            f.append(E(fx + sx * ex + look, ey + 1, 3, 3.6, O, 0))
            f.append(R(fx + sx * ex - 4.5, ey - 4, 9, 3.5, 1.5, p.g(skin[1], skin[2]), 0))
            f.append(line("M%.1f %.1f h9" % (fx + sx * ex - 4.5, ey - 0.8), O, 1.6))
        f.append(line("M%.1f %.1f L%.1f %.1f" % (fx - 15, ey - 8, fx - 5, ey - 9), O, 2.2))
        f.append(line("M%.1f %.1f L%.1f %.1f" % (fx + 5, ey - 11, fx + 15, ey - 9), O, 2.2))
        f.append(line("M%.1f %.1f q3 -2 5 0 q3 2 5 0" % (fx - 5, hy + 17), O, 2))
    else:
        for sx in (-1, 1):
            f.append(E(fx + sx * ex + look, ey, 3.2, 4.2, O, 0))
            f.append(C(fx + sx * ex + look + 1, ey - 1.6, 1.3, "#ffffff", 0))
            f.append(line("M%.1f %.1f q4 -3 8 0" % (fx + sx * ex - 4, ey - 9), O, 1.8))
        f.append(line("M%.1f %.1f q6 5 12 0" % (fx - 6, hy + 15), O, 2.2))
    for sx in (-1, 1):
        f.append(E(fx + sx * 17, hy + 11, 5, 3, "#f27a6a", 0, 'opacity="%.2f"' % (0.55 if face == "happy" else 0.3)))
    f.append(P("M%.1f %.1f q2 4 -1 6" % (fx + 1 + turn * 0.2, hy + 6), "none", 1.4))
    head += f

    # extras on the face and head
    ex_ = d["extra"]
    if "glasses" in ex_:
        for sx in (-1, 1):
            head.append(C(fx + sx * ex, ey, 7, "#ffffff", 1.8, 'fill-opacity="0.25"'))
        head.append(line("M%.1f %.1f h6" % (fx - 3, ey - 1), O, 1.8))
    if "mustache" in ex_:
        head.append(P("M%.1f %.1f q-6 -5 -12 2 q6 2 12 -1 q6 3 12 1 q-6 -7 -12 -2 z" % (fx, hy + 11), d["hair_col"], 1.2))
    if "beard" in ex_:
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 24, hy + 6, hx - 20, hy + 34, hx, hy + 33, hx + 20, hy + 34, hx + 24, hy + 6,
                         hx + 16, hy + 24, hx, hy + 25, hx - 16, hy + 24, hx - 24, hy + 6),
                      d["hair_col"] if isinstance(d["hair_col"], str) else "#3a2a20", 1.5))
    if "beard_white" in ex_:
        head.append(P("M%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z"
                      % (hx - 14, hy + 22, hx - 8, hy + 40, hx, hy + 40, hx + 8, hy + 40, hx + 14, hy + 22,
                         hx, hy + 27, hx - 14, hy + 22), "#f4f2ee", 1.5))
    if "stubble" in ex_:
        for (x, y) in ((-10, 20), (-5, 23), (0, 24), (5, 23), (10, 20), (-14, 16), (14, 16)):
            head.append(C(fx + x, hy + y, 0.9, "#3a2218", 0, 'opacity="0.5"'))
    if "earrings" in ex_:
        for sx in (-1, 1):
            head.append(C(hx + sx * 27, hy + 12, 2.4, "#f7c843", 1.2))
    if "peci" in ex_:
        head.append(R(hx - 22, hy - 36, 44, 14, 4, p.g("#3a3a44", "#1e1e24")))
        head.append(line("M%.1f %.1f h36" % (hx - 18, hy - 32), "#ffffff", 1.5, 0.35))
    if "headband" in ex_:
        head.append(R(hx - 29, hy - 18, 58, 8, 3, "#ffffff", 1.8))
        head.append(R(hx - 6, hy - 17.5, 12, 7, 1.5, "#e0483a", 0))
    out.append(group("".join(head), "rotate(%.1f %.1f %.1f)" % (ht, cx, hy + 30)))
    out.append(front)

    # effects round the head
    if face == "happy":
        for (x, y, s) in ((cx - 40, hy - 26, 5), (cx + 40, hy - 30, 6)):
            out.append(P("M%.1f %.1f l%.1f %.1f l%.1f 0 l%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f 0 z"
                         % (x, y - s, s * 0.3, s * 0.7, s * 0.7, -s * 0.55, s * 0.45, s * 0.2, s * 0.75, -s * 0.65, s * 0.45,
                            -s * 0.65, -s * 0.45, -s * 0.2, -s * 0.75, -s * 0.7), "#ffe27a", 1.3))
    if face == "angry":
        x, y = cx + 24, hy - 26
        for a in (0, 90, 180, 270):
            out.append(group(line("M3 -8 Q3 -3 8 -3", "#ffffff", 5.5) + line("M3 -8 Q3 -3 8 -3", "#e0302a", 3),
                             "translate(%.1f %.1f) rotate(%d)" % (x, y, a)))
    if face == "impatient":
        t = phase
        drop_y = hy - 14 + 10 * t
        out.append(P("M%.1f %.1f q5 7 0 10 q-5 -3 0 -10 z" % (cx - 30, drop_y), "#9ad6f6", 1.5,
                     'opacity="%.2f"' % (1 - 0.6 * t)))

    k = d["k"]
    return group("".join(out), "translate(%.1f %.1f) scale(%.3f) translate(-56 -%.1f)" % (FW / 2, FH - 2, k * DRAW, ground))


def poses(cid):
    """The sheet's frames, in order."""
    d = PEOPLE[cid]
    fr = [dict(face="idle", arms="down"),
          dict(face="angry", arms="angry", bob=-1),
          dict(face="happy", arms="up", bob=3)]
    n = walk_frames(cid)
    for i in range(n):
        ph = i / n
        fr.append(dict(face="idle", arms="swing", legs="walk", phase=ph, turn=6, look=2,
                       bob=(4 if cid == 8 else 2.5) * abs(math.sin(2 * math.pi * ph))))
    kind = d["fidget"]
    for i in range(9):
        ph = i / 9
        s = math.sin(2 * math.pi * ph)
        if kind == "watch":
            fr.append(dict(face="impatient", arms="watch", phase=ph, look=-2.5 if i < 5 else 2, tilt=-6 if i < 5 else 2,
                           bob=0.6 * s))
        elif kind == "look":
            fr.append(dict(face="impatient", arms="cross", phase=ph, look=3 * s, turn=3 * s, tilt=4 * s))
        elif kind == "fan":
            fr.append(dict(face="impatient", arms="fan", phase=ph, look=1, tilt=2 * s, bob=0.8 * abs(s)))
        else:
            fr.append(dict(face="impatient", arms="cross", phase=ph, look=2 * math.sin(4 * math.pi * ph),
                           bob=1.2 * abs(math.sin(2 * math.pi * ph)), tilt=1.5 * s))
    assert len(fr) == frame_count(cid)
    return fr
