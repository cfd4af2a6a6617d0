#!/usr/bin/env python3
"""Writes the level data assets/dat/stage_1.json .. stage_3.json from one ramp table.

Usage: gen_levels.py [--out assets/dat] [--check]

Each stage ramps its 36 levels from the first column of RAMP to the second. The wishes
come in as the game introduces them: on stage 1 each wish first appears at the level
whose start-of-level tip explains it, and a side dish never before the shop sells it
(the "unlock" of dat/shop.json). Deterministic: the same table writes the same files.
--check writes nothing and fails when a committed file differs from what the table gives.
The game's validator (src/core/StageValidator.cpp) checks every rule on the result.
"""
import argparse
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LEVELS = 36

# stage: field -> (level 1, level 36). Patience in seconds, delay in ms, share = part
# of the level's perfect earnings that three stars ask for. Tuned with the level bot
# (tests/support/LevelBot.h) at its two paces: a skilled cook takes about 25-30 s, a
# casual one about 45 s, and the counter holds three customers. The patience keeps a
# casual player at one star or more on the last levels (losing about a third of the
# customers there) while the skilled one still three-stars every level; the rising
# share makes the last levels ask a skilled player for every plate right. The short
# delays keep the first levels busy: the next customer is on the way while a plate
# is handed over.
RAMP = {
    1: {"customer": (3, 14), "queque": (1, 6), "delay": (3000, 2400), "patience": (150, 125),
        "price": (5, 10), "tip": (1, 3), "share": (0.60, 0.95)},
    2: {"customer": (3, 14), "queque": (1, 6), "delay": (3000, 2400), "patience": (155, 132),
        "price": (6, 11), "tip": (1, 3), "share": (0.62, 0.95)},
    3: {"customer": (3, 14), "queque": (1, 6), "delay": (3000, 2400), "patience": (155, 130),
        "price": (7, 12), "tip": (1, 3), "share": (0.64, 0.95)},
}
BASES = {1: ["fried_rice"], 2: ["mie_tektek"], 3: ["fried_rice", "mie_tektek"]}
# Coins on top for the right side dish; a lone double egg pays DOUBLE_EGG_PRICE.
DISH_PRICE = {"pete": 3, "ayam": 4, "sosis": 4, "baso": 4, "lamb": 5}
DOUBLE_EGG_PRICE = 2
FRIED_EGG_PRICE = (2, 3)  # early, late
# Stage 1: the level that first shows each wish (its start-of-level tip).
FIRST = {"chili": 2, "double_egg": 3, "fried_egg": 4, "pete": 5, "garnish_off": 6}
MAX_PAY = 25  # pay + tip of one order


def lerp(pair, t):
    return pair[0] + (pair[1] - pair[0]) * t


def queue_of(r, level, t):
    """The first level serves one customer at a time; from the second on a second one
    waits at the counter, so the next order is already open when a plate is handed over."""
    return r["queque"][0] if level == 1 else max(2, round(lerp(r["queque"], t)))


def shop_unlocks():
    with open(os.path.join(ROOT, "assets", "dat", "shop.json")) as f:
        shop = json.load(f)
    return {e["id"]: int(e["unlock"]) for e in shop[:5]}


def allowed(stage, level, wish):
    """Whether the wish may appear at this level. Stage 1 follows its tips; later stages
    know every wish from level 1."""
    return stage > 1 or level >= FIRST[wish]


def make_order(rng, stage, level, t, base, sides, force):
    r = RAMP[stage]
    extras = []
    if allowed(stage, level, "chili"):
        extras += ["double_chili", "no_chili"]
    if allowed(stage, level, "double_egg"):
        extras.append("double_egg")
    side = force.get("side")
    if side is None and sides and rng.random() < 0.25 + 0.35 * t:
        side = rng.choice(sides)
    extra = force.get("extra")
    if extra is None and extras and rng.random() < 0.3 + 0.3 * t:
        extra = rng.choice(extras)
    fried = force.get("fried_egg", allowed(stage, level, "fried_egg") and rng.random() < 0.2 + 0.3 * t)
    off = force.get("garnish_off")
    if off is None and allowed(stage, level, "garnish_off") and rng.random() < 0.25:
        off = rng.choice(["pickle", "cracker", "both"])
    add = ([side] if side else []) + ([extra] if extra else [])
    if side:
        dish_price = DISH_PRICE[side]
    elif add == ["double_egg"]:
        dish_price = DOUBLE_EGG_PRICE
    else:
        dish_price = 0
    price = round(lerp(r["price"], t))
    tip = round(lerp(r["tip"], t)) + (1 if side else 0)
    egg = FRIED_EGG_PRICE[0] if t < 0.5 else FRIED_EGG_PRICE[1]
    order = {
        "id": base,
        "price": price,
        "dish_price": dish_price,
        "fried_egg": str(egg) if fried else "0",
        "tip": tip,
        "pickle": "false" if off in ("pickle", "both") else "true",
        "cracker": "false" if off in ("cracker", "both") else "true",
        "add": add,
        "patience": round(lerp(r["patience"], t)),
    }
    assert price + dish_price + (egg if fried else 0) + tip <= MAX_PAY, order
    return order


def perfect(order):
    egg = 0 if order["fried_egg"] == "0" else int(order["fried_egg"])
    return order["price"] + order["dish_price"] + egg + order["tip"]


def raise_tips(orders, customers, share, floor):
    """Adds a coin of tip at a time, order by order, until the three-star mark reaches
    `floor` (the previous level's): the coins needed never fall within a stage."""
    k = 0
    while int(share * sum(perfect(o) for o in orders[:customers])) < floor:
        o = orders[k % customers]
        if perfect(o) < MAX_PAY:
            o["tip"] += 1
        k += 1
        assert k < 100 * customers, "no room for tips under MAX_PAY"


def make_level(stage, level, unlocks, floor=0):
    rng = random.Random(stage * 1000 + level)
    r = RAMP[stage]
    t = (level - 1) / (LEVELS - 1)
    customers = round(lerp(r["customer"], t))
    sides = [d for d, u in sorted(unlocks.items(), key=lambda kv: kv[1]) if level >= u]
    shop_first = {u: d for d, u in unlocks.items()}
    base_of = lambda: rng.choice(BASES[stage])  # noqa: E731
    # Orders that must show a wish at this level (first of the level, so it is met early).
    force = {}
    if stage == 1:
        if level == 1:
            sides = []
        elif level == FIRST["chili"]:
            force = {"extra": "double_chili"}
        elif level == FIRST["double_egg"]:
            force = {"extra": "double_egg"}
        elif level == FIRST["fried_egg"]:
            force = {"fried_egg": True}
        elif level == FIRST["garnish_off"]:
            force = {"garnish_off": "pickle"}
    if level in shop_first:
        force = dict(force, side=shop_first[level])
    guide = {"show": "false", "repeat": 0, "fried_egg": "false", "base": BASES[stage][0], "dish": ""}
    if stage == 1 and level == 1:
        guide = dict(guide, show="true", repeat=customers)
    elif stage == 1 and level == FIRST["fried_egg"]:
        guide = dict(guide, show="true", repeat=1, fried_egg="true")
    elif stage == 2 and level == 1:
        guide = dict(guide, show="true", repeat=2)
    elif level in shop_first:
        guide = dict(guide, show="true", repeat=1, dish=shop_first[level])
    orders = []
    for k in range(customers):
        f = force if k == 0 else {}
        if k < guide["repeat"]:
            # A guided dish is cooked by its fixed recipe: its order asks for just that.
            f = dict(f, extra="", side=guide["dish"], fried_egg=guide["fried_egg"] == "true", base=guide["base"])
        base = base_of()
        o = make_order(rng, stage, level, t, f.get("base", base), sides, f)
        if stage == 1 and level <= 5:
            o["pickle"] = o["cracker"] = "true"
        orders.append(o)
    share = lerp(r["share"], t)
    raise_tips(orders, customers, share, floor)
    record = {
        "customer": customers,
        "queque": queue_of(r, level, t),
        "delay": int(round(lerp(r["delay"], t) / 100.0) * 100),
        "max_coin": max(1, int(share * sum(perfect(o) for o in orders[:customers]))),
        "guide": guide,
        "order": orders,
    }
    if level > 6 and level not in shop_first:
        record["random_start"] = 2 if level < 20 else 1
    return record


def stage_text(stage, unlocks):
    levels = []
    for level in range(1, LEVELS + 1):
        levels.append(make_level(stage, level, unlocks, levels[-1]["max_coin"] if levels else 0))
    return json.dumps(levels, indent=1) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "dat"))
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    unlocks = shop_unlocks()
    stale = []
    for stage in sorted(RAMP):
        path = os.path.join(args.out, "stage_%d.json" % stage)
        text = stage_text(stage, unlocks)
        if args.check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
        print("wrote", path)
    if stale:
        print("stale (run tools/gen_levels.py):", ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
