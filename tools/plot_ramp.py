#!/usr/bin/env python3
"""Draws the level ramp of the three stages into a PNG.

Usage: plot_ramp.py [--dat assets/dat] [--table table.csv] [--out build/ramp.png]

One column per stage, level 1 to 36 along each:
  top     the coins three stars need, and the customers and the queue;
  middle  the patience of the level's customers, and the least patience left at a
          serve at both paces (from the table);
  bottom  the playing time at both paces, with the stars each pace earned.
The table is what build/bench/level_sim/level_table writes (CSV); without it only
the level data is drawn. Needs matplotlib (Debian: python3-matplotlib, then run
it with /usr/bin/python3); nothing in the build or the tests runs it.
"""
import argparse
import csv
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
STAGES = (1, 2, 3)
PACES = (("skilled", "tab:blue"), ("casual", "tab:orange"))


def read_levels(dat, stage):
    with open(os.path.join(dat, "stage_%d.json" % stage)) as f:
        levels = json.load(f)
    return [{
        "max_coin": float(l["max_coin"]),
        "customer": int(l["customer"]),
        "queque": int(l["queque"]),
        "patience": max(float(o["patience"]) for o in l["order"][:int(l["customer"])]),
    } for l in levels]


def read_table(path):
    """{(stage, way): {level: row}}"""
    out = {}
    with open(path) as f:
        for r in csv.DictReader(f):
            out.setdefault((int(r["stage"]), r["way"]), {})[int(r["level"])] = r
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--dat", default=os.path.join(ROOT, "assets", "dat"))
    ap.add_argument("--table")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "ramp.png"))
    args = ap.parse_args()
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("matplotlib is missing: apt-get install python3-matplotlib, then run with /usr/bin/python3",
              file=sys.stderr)
        return 1
    table = read_table(args.table) if args.table else {}
    fig, axes = plt.subplots(3, len(STAGES), figsize=(16, 11), sharex=True, squeeze=False)
    for col, stage in enumerate(STAGES):
        levels = read_levels(args.dat, stage)
        xs = list(range(1, len(levels) + 1))
        top, mid, low = axes[0][col], axes[1][col], axes[2][col]

        top.plot(xs, [l["max_coin"] for l in levels], color="tab:green", label="coins for three stars")
        top.set_title("stage %d" % stage)
        top.set_ylabel("coins")
        counts = top.twinx()
        counts.step(xs, [l["customer"] for l in levels], where="mid", color="tab:gray", label="customers")
        counts.step(xs, [l["queque"] for l in levels], where="mid", color="tab:purple", label="queue")
        counts.set_ylim(0, 15)
        counts.set_ylabel("customers, queue")
        if col == 0:
            h1, l1 = top.get_legend_handles_labels()
            h2, l2 = counts.get_legend_handles_labels()
            top.legend(h1 + h2, l1 + l2, loc="upper left", fontsize=8)

        mid.plot(xs, [l["patience"] for l in levels], color="tab:red", label="patience of the level")
        for way, colour in PACES:
            rows = table.get((stage, way))
            if rows:
                mid.plot(xs, [float(rows[x]["least_left_s"]) for x in xs], color=colour, marker=".",
                         label="least patience left, %s" % way)
        mid.set_ylim(bottom=0)
        mid.set_ylabel("seconds")
        if col == 0:
            mid.legend(loc="upper right", fontsize=8)

        for way, colour in PACES:
            rows = table.get((stage, way))
            if not rows:
                continue
            minutes = [float(rows[x]["played_s"]) / 60 for x in xs]
            low.plot(xs, minutes, color=colour, label="playing time, %s" % way)
            for x, m in zip(xs, minutes):
                low.annotate(rows[x]["stars"], (x, m), fontsize=6, ha="center", va="bottom", color=colour)
        low.set_ylim(bottom=0)
        low.set_ylabel("minutes (digits: stars)")
        low.set_xlabel("level")
        if col == 0 and table:
            low.legend(loc="upper left", fontsize=8)
    fig.suptitle("Level ramp: the data, and the level bot at its two paces (worst of its seeds)")
    fig.tight_layout()
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    fig.savefig(args.out, dpi=90)
    print("wrote", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
