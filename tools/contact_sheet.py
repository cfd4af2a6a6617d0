#!/usr/bin/env python3
"""Makes one labelled PNG of every rendered picture, to look at the art together.

Usage: contact_sheet.py RES_DIR OUT.png [--2x] [--only SUBSTRING] [--tile 400x260]

Takes every 1x PNG under RES_DIR (with --2x the @2x ones instead), labels each tile with its
name and pixel size, and lays them on a mid-grey background (so transparency and outlines show)
with ImageMagick's `montage`. Pictures larger than the tile are shrunk to fit, never enlarged.
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from build_assets import png_size  # noqa: E402  (tools/build_assets.py)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("res")
    ap.add_argument("out")
    ap.add_argument("--2x", dest="twox", action="store_true", help="the @2x pictures instead of the 1x")
    ap.add_argument("--only", default="", help="only names containing this text")
    ap.add_argument("--tile", default="400x260")
    ap.add_argument("--columns", type=int, default=5)
    a = ap.parse_args()
    files = []
    for d, dirs, names in os.walk(a.res):
        dirs.sort()
        for n in sorted(names):
            if not n.endswith(".png") or ("@2x" in n) != a.twox:
                continue
            p = os.path.join(d, n)
            r = os.path.relpath(p, a.res)
            if a.only in r:
                files.append((r, p))
    if not files:
        print("contact_sheet: no PNG under %s" % a.res, file=sys.stderr)
        return 1
    cmd = ["montage", "-background", "#8a8a8a", "-fill", "#000000", "-pointsize", "13",
           "-font", "DejaVu-Sans"]
    for r, p in files:
        w, h = png_size(p)
        cmd += ["-label", "%s  %dx%d" % (r, w, h), p]
    cmd += ["-tile", "%dx" % a.columns, "-geometry", "%s>+8+8" % a.tile, a.out]
    p = subprocess.run(cmd, stderr=subprocess.PIPE, text=True)
    if p.returncode != 0:
        # retry without the font name (it may not be known to ImageMagick)
        i = cmd.index("-font")
        del cmd[i:i + 2]
        p = subprocess.run(cmd, stderr=subprocess.PIPE, text=True)
        if p.returncode != 0:
            print("contact_sheet: montage failed: %s" % p.stderr, file=sys.stderr)
            return 1
    print("contact_sheet: %d pictures -> %s" % (len(files), a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
