#!/usr/bin/env python3
"""Checks that every asset the game asks for is in the built resource folder.

Usage: check_assets.py RES_DIR SRC_DIR [--manifest assets/required.txt]...

Collects the names the code uses: string literals in SRC_DIR (C/C++ sources and headers,
and JSON/Lua/text data under it) that look like "img/....png", "ani/...", "eff/....json",
"audio/...", "dat/..." and the two font names "SRF2.ttf", "Calibri.ttf"; plus every line of
the manifest(s) (default: assets/required.txt beside this tool), which lists the names the code
builds at run time (e.g. "img/popup/title_" + id + ".png"). Literals holding a format
character (%, {, }) are skipped: list their expansions in the manifest.

Rules: "ani/<p>" without extension means the frame table "ani/<p>.json" (the sheet image
named inside it must exist too); "audio/<id>" without extension means "audio/<id>.wav".
Exit 0 when all are present, else 1 with each missing name and where it was asked for.
"""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LITERAL = re.compile(r'"((?:img|ani|eff|audio|dat)/[A-Za-z0-9_./@-]+)"')
FONTS = re.compile(r'"((?:SRF2|Calibri)\.ttf)"')
SOURCE_EXT = {".cpp", ".cc", ".cxx", ".c", ".h", ".hpp", ".hh", ".inl", ".ipp"}


def normalise(name):
    base, ext = os.path.splitext(name)
    if name.startswith("ani/") and not ext:
        return name + ".json"
    if name.startswith("audio/") and not ext:
        return name + ".wav"
    return name


def scan_sources(src):
    found = {}
    for d, dirs, files in os.walk(src):
        dirs[:] = [x for x in dirs if not x.startswith(".") and x not in ("build",)]
        for f in files:
            if os.path.splitext(f)[1] not in SOURCE_EXT:
                continue
            p = os.path.join(d, f)
            try:
                text = open(p, encoding="utf-8", errors="replace").read()
            except OSError:
                continue
            for n, line in enumerate(text.splitlines(), 1):
                for rx in (LITERAL, FONTS):
                    for m in rx.finditer(line):
                        name = m.group(1)
                        if name.endswith("/") or name.endswith("_") or name.endswith("."):
                            continue  # a prefix of a name built at run time
                        found.setdefault(normalise(name), "%s:%d" % (os.path.relpath(p, src), n))
    return found


def read_manifest(path):
    found = {}
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if line:
                found.setdefault(normalise(line), "%s:%d" % (os.path.basename(path), n))
    return found


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("res")
    ap.add_argument("src")
    ap.add_argument("--manifest", action="append")
    a = ap.parse_args()
    manifests = a.manifest or [os.path.join(HERE, "..", "assets", "required.txt")]
    wanted = {}
    for m in manifests:
        if not os.path.exists(m):
            print("check_assets: manifest %s not found" % m, file=sys.stderr)
            return 1
        for k, v in read_manifest(m).items():
            wanted.setdefault(k, v)
    for k, v in scan_sources(a.src).items():
        wanted.setdefault(k, v)
    missing = []
    for name in sorted(wanted):
        path = os.path.join(a.res, name)
        if not os.path.isfile(path):
            missing.append((name, wanted[name]))
            continue
        if name.startswith("ani/") and name.endswith(".json"):
            try:
                with open(path) as f:
                    img = json.load(f).get("image")
            except ValueError:
                missing.append((name + " (not valid JSON)", wanted[name]))
                continue
            if not img or not os.path.isfile(os.path.join(a.res, img)):
                missing.append(("%s (its sheet %s)" % (name, img), wanted[name]))
    if missing:
        print("check_assets: %d of %d assets missing in %s:" % (len(missing), len(wanted), a.res))
        for name, where in missing:
            print("  %-48s asked for at %s" % (name, where))
        return 1
    print("check_assets: all %d assets present" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
