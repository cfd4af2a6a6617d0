#!/usr/bin/env python3
"""Wokaroo content pipeline: renders assets/ into the run-time resource folder.

Usage: build_assets.py --src assets --res build/res [--server-out build/server-content] [-j N] [-v]

Python 3 standard library only; runs rsvg-convert and sox (in parallel).
Incremental: an output is only rebuilt when it is missing or older than one of
its sources (or than this script / the audio renderer it uses).

Outputs (see assets/README.md for the formats):
  assets/img/**.svg            -> res/img/**.png (+ @2x.png)
  assets/img/**.jpg.svg        -> res/img/**.jpg (+ @2x.jpg)    (rendered, then ImageMagick)
  assets/ani/<p>.svg + .json   -> res/ani/<p>.png (+ @2x.png) + res/ani/<p>.json
  assets/audio/<id>.sox        -> res/audio/<id>.wav       (sox recipe)
  assets/audio/bgm.json        -> res/audio/bgm.wav        (note-list recipe)
  assets/dat/**, assets/eff/** -> res/dat/**, res/eff/**   (copied)
  Debian fonts                 -> res/SRF2.ttf, res/Calibri.ttf, res/licenses/
  assets/server/**             -> server-content/**        (copied)
  assets/img/server/decor_1.svg-> server-content/decor_1.png (1x)
  every PNG and JPEG under res/ -> res/index.json
"""
import argparse
import concurrent.futures as cf
import gzip
import json
import os
import re
import shutil
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.abspath(__file__)
sys.path.insert(0, HERE)
import asset_run  # noqa: E402  (tools/asset_run.py)
import sound_recipes  # noqa: E402  (tools/sound_recipes.py)

RATE = 44100       # the music
SFX_RATE = 22050   # the effects (nothing in them above 11 kHz); keeps the files small

# Fonts taken from the installed Debian packages (scripts/setup installs them).
FONTS = [
    {
        "out": "SRF2.ttf",
        "package": "fonts-comfortaa",
        "candidates": ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"],
        "licenses": {
            "Comfortaa-OFL.txt": ["/usr/share/doc/fonts-comfortaa/OFL.txt.gz",
                                  "/usr/share/doc/fonts-comfortaa/OFL.txt"],
            "Comfortaa-copyright.txt": ["/usr/share/doc/fonts-comfortaa/copyright"],
        },
    },
    {
        "out": "Calibri.ttf",
        "package": "fonts-crosextra-carlito",
        "candidates": ["/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"],
        "licenses": {
            "Carlito-copyright.txt": ["/usr/share/doc/fonts-crosextra-carlito/copyright"],
        },
    },
]


class BuildError(Exception):
    pass


# ---------------------------------------------------------------- helpers

def mtime(path):
    try:
        return os.stat(path).st_mtime
    except OSError:
        return None


def up_to_date(outputs, sources):
    newest = max(mtime(s) or 0 for s in sources)
    for o in outputs:
        t = mtime(o)
        if t is None or t < newest:
            return False
    return True


def ensure_dir(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def run(cmd):
    return asset_run.run(cmd, BuildError)


def atomic_write(path, data):
    ensure_dir(path)
    tmp = path + ".tmp"
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(tmp, mode) as f:
        f.write(data)
    os.replace(tmp, path)


_num = re.compile(r"^\s*([0-9.]+)\s*(px)?\s*$")


def svg_size(path):
    """Width and height (logical units) of an SVG's root element."""
    with open(path, "r", encoding="utf-8") as f:
        head = f.read(4096)
    m = re.search(r"<svg\b[^>]*>", head, re.S)
    if not m:
        raise BuildError("%s: no <svg> root element" % path)
    tag = m.group(0)
    w = re.search(r'\swidth="([^"]+)"', tag)
    h = re.search(r'\sheight="([^"]+)"', tag)
    if not (w and h and _num.match(w.group(1)) and _num.match(h.group(1))):
        raise BuildError("%s: the root <svg> needs width and height in units (e.g. width=\"128\")" % path)
    return int(round(float(_num.match(w.group(1)).group(1)))), int(round(float(_num.match(h.group(1)).group(1))))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise BuildError("%s: not a PNG" % path)
    return list(struct.unpack(">II", head[16:24]))


def jpeg_size(path):
    """Width and height from a JPEG's first start-of-frame marker."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xff\xd8":
        raise BuildError("%s: not a JPEG" % path)
    i = 2
    while i + 4 <= len(data):
        if data[i] != 0xFF:
            break
        marker = data[i + 1]
        if marker in (0xD8, 0x01) or 0xD0 <= marker <= 0xD7:
            i += 2
            continue
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return [w, h]
        i += 2 + length
    raise BuildError("%s: no JPEG frame header" % path)


def image_size(path):
    return jpeg_size(path) if path.lower().endswith(".jpg") else png_size(path)


JPEG_QUALITY = 88


def rsvg(svg, out, w, h):
    """Renders svg at w x h pixels into out: a PNG, or a JPEG when out ends in .jpg (through
    ImageMagick, over white: a JPEG has no transparency)."""
    ensure_dir(out)
    tmp = out + ".tmp.png"
    run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", tmp, svg])
    got = png_size(tmp)
    if got != [w, h]:
        os.unlink(tmp)
        raise BuildError("%s: rendered %dx%d, wanted %dx%d" % (svg, got[0], got[1], w, h))
    if out.lower().endswith(".jpg"):
        tmp_jpg = out + ".tmp.jpg"
        try:
            run(["convert", tmp, "-background", "white", "-flatten", "-quality", str(JPEG_QUALITY), tmp_jpg])
        finally:
            os.unlink(tmp)
        got = jpeg_size(tmp_jpg)
        if got != [w, h]:
            os.unlink(tmp_jpg)
            raise BuildError("%s: encoded %dx%d, wanted %dx%d" % (svg, got[0], got[1], w, h))
        tmp = tmp_jpg
    os.replace(tmp, out)


def rel(path, root):
    return os.path.relpath(path, root).replace(os.sep, "/")


def walk(root, exts=None):
    if not os.path.isdir(root):
        return []
    found = []
    for d, dirs, files in os.walk(root):
        dirs.sort()
        for f in sorted(files):
            if f.startswith(".") or f.endswith("~"):
                continue
            if exts is None or os.path.splitext(f)[1].lower() in exts:
                found.append(os.path.join(d, f))
    return found


# ---------------------------------------------------------------- jobs
# Each job: (outputs, sources, callable). Planned first, then the stale ones run in a pool.

class Plan:
    def __init__(self):
        self.jobs = []
        self.outputs = []

    def add(self, outputs, sources, fn, label):
        self.jobs.append((outputs, sources, fn, label))
        self.outputs.extend(outputs)


def plan_images(plan, src, res, server_out):
    img_root = os.path.join(src, "img")
    for svg in walk(img_root, {".svg"}):
        name = rel(svg, img_root)[:-4]
        ext = ".png"
        if name.endswith(".jpg"):   # "<p>.jpg.svg" becomes a JPEG
            name, ext = name[:-4], ".jpg"
        w, h = svg_size(svg)
        out1 = os.path.join(res, "img", name + ext)
        out2 = os.path.join(res, "img", name + "@2x" + ext)
        plan.add([out1], [svg], lambda s=svg, o=out1, w=w, h=h: rsvg(s, o, w, h), "img/%s%s" % (name, ext))
        plan.add([out2], [svg], lambda s=svg, o=out2, w=w, h=h: rsvg(s, o, 2 * w, 2 * h), "img/%s@2x%s" % (name, ext))
        if server_out and name.startswith("server/"):
            out = os.path.join(server_out, name[len("server/"):] + ".png")
            plan.add([out], [svg], lambda s=svg, o=out, w=w, h=h: rsvg(s, o, w, h), "server-content/%s.png" % name[7:])


def frame_table(meta_path, svg_path, name):
    with open(meta_path, "r", encoding="utf-8") as f:
        meta = json.load(f)
    for key in ("frameWidth", "frameHeight", "columns", "frames"):
        if not isinstance(meta.get(key), int) or meta[key] <= 0:
            raise BuildError("%s: \"%s\" must be a positive integer" % (meta_path, key))
    fw, fh, cols, n = meta["frameWidth"], meta["frameHeight"], meta["columns"], meta["frames"]
    rows = (n + cols - 1) // cols
    w, h = svg_size(svg_path)
    if (w, h) != (fw * min(cols, n), fh * rows) and (w, h) != (fw * cols, fh * rows):
        raise BuildError("%s: sheet is %dx%d, but %d frames of %dx%d in %d columns need %dx%d"
                         % (svg_path, w, h, n, fw, fh, cols, fw * cols, fh * rows))
    table = {"image": "ani/%s.png" % name, "frameWidth": fw, "frameHeight": fh,
             "columns": cols, "frames": n}
    seqs = meta.get("sequences")
    if seqs is not None:
        if not isinstance(seqs, list):
            raise BuildError("%s: \"sequences\" must be a list" % meta_path)
        for s in seqs:
            if not isinstance(s, dict) or not isinstance(s.get("name"), str):
                raise BuildError("%s: every sequence needs a \"name\"" % meta_path)
            if "frames" in s:
                fr = s["frames"]
                if not fr or any(not isinstance(i, int) or i < 1 or i > n for i in fr):
                    raise BuildError("%s: sequence %s: frames must be 1..%d" % (meta_path, s["name"], n))
            else:
                st, c = s.get("start", 1), s.get("count", n)
                if not (isinstance(st, int) and isinstance(c, int) and st >= 1 and c >= 1 and st + c - 1 <= n):
                    raise BuildError("%s: sequence %s: start/count outside 1..%d" % (meta_path, s["name"], n))
        table["sequences"] = seqs
    return table, w, h


def plan_sheets(plan, src, res):
    ani_root = os.path.join(src, "ani")
    for svg in walk(ani_root, {".svg"}):
        name = rel(svg, ani_root)[:-4]
        meta = svg[:-4] + ".json"
        if not os.path.exists(meta):
            raise BuildError("%s: a sprite sheet needs its frame description %s" % (svg, meta))
        table, w, h = frame_table(meta, svg, name)
        out1 = os.path.join(res, "ani", name + ".png")
        out2 = os.path.join(res, "ani", name + "@2x.png")
        outj = os.path.join(res, "ani", name + ".json")
        plan.add([out1], [svg, meta], lambda s=svg, o=out1, w=w, h=h: rsvg(s, o, w, h), "ani/%s.png" % name)
        plan.add([out2], [svg, meta], lambda s=svg, o=out2, w=w, h=h: rsvg(s, o, 2 * w, 2 * h), "ani/%s@2x.png" % name)
        plan.add([outj], [svg, meta],
                 lambda o=outj, t=table: atomic_write(o, json.dumps(t, indent=1) + "\n"), "ani/%s.json" % name)


def plan_audio(plan, src, res):
    aroot = os.path.join(src, "audio")
    renderer = os.path.join(HERE, "sound_recipes.py")
    for rec in walk(aroot, {".sox"}):
        sid = rel(rec, aroot)[:-4]
        out = os.path.join(res, "audio", sid + ".wav")
        plan.add([out], [rec, renderer], lambda r=rec, o=out: sound_recipes.render_sox_recipe(r, o, SFX_RATE),
                 "audio/%s.wav" % sid)
    for rec in walk(aroot, {".json"}):
        sid = rel(rec, aroot)[:-5]
        out = os.path.join(res, "audio", sid + ".wav")
        plan.add([out], [rec, renderer], lambda r=rec, o=out: sound_recipes.render_music(r, o, RATE),
                 "audio/%s.wav" % sid)
    for wav in walk(aroot, {".wav"}):  # a ready-made sound, copied as is
        out = os.path.join(res, "audio", rel(wav, aroot))
        plan.add([out], [wav], lambda s=wav, o=out: copy(s, o), "audio/" + rel(wav, aroot))


def copy(s, o):
    ensure_dir(o)
    shutil.copyfile(s, o + ".tmp")
    os.replace(o + ".tmp", o)


def plan_copies(plan, src, res, server_out):
    for sub in ("dat", "eff", "fonts"):
        root = os.path.join(src, sub)
        for f in walk(root):
            dest = os.path.join(res, rel(f, root)) if sub == "fonts" else os.path.join(res, sub, rel(f, root))
            plan.add([dest], [f], lambda s=f, o=dest: copy(s, o), rel(dest, res))
    if server_out:
        root = os.path.join(src, "server")
        for f in walk(root):
            dest = os.path.join(server_out, rel(f, root))
            plan.add([dest], [f], lambda s=f, o=dest: copy(s, o), "server-content/" + rel(f, root))


def first_existing(paths):
    for p in paths:
        if os.path.exists(p):
            return p
    return None


def copy_license(s, o):
    ensure_dir(o)
    if s.endswith(".gz"):
        with gzip.open(s, "rb") as f:
            atomic_write(o, f.read())
    else:
        copy(s, o)


def plan_fonts(plan, res):
    missing = []
    for font in FONTS:
        path = first_existing(font["candidates"])
        if not path:
            missing.append("%s (needs Debian package %s: run scripts/setup, or apt-get install %s)"
                           % (font["out"], font["package"], font["package"]))
            continue
        out = os.path.join(res, font["out"])
        plan.add([out], [path], lambda s=path, o=out: copy(s, o), font["out"])
        for lic_name, cands in font["licenses"].items():
            lp = first_existing(cands)
            if not lp:
                missing.append("licence %s of %s" % (lic_name, font["package"]))
                continue
            lo = os.path.join(res, "licenses", lic_name)
            plan.add([lo], [lp], lambda s=lp, o=lo: copy_license(s, o), "licenses/" + lic_name)
    if missing:
        raise BuildError("missing fonts:\n  " + "\n  ".join(missing))


def write_index(res):
    images = {}
    for pic in walk(res, {".png", ".jpg"}):
        images[rel(pic, res)] = image_size(pic)
    rows = ['  %s: [%d, %d]' % (json.dumps(k), v[0], v[1]) for k, v in sorted(images.items())]
    data = '{"images": {\n' + ",\n".join(rows) + "\n}}\n"
    json.loads(data)  # stays valid JSON
    out = os.path.join(res, "index.json")
    try:
        with open(out, "r") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    atomic_write(out, data)
    return True


MANIFEST = ".asset_outputs.json"


def prune(res, outputs):
    """Removes files this script made on an earlier run whose source is gone."""
    path = os.path.join(res, MANIFEST)
    try:
        with open(path) as f:
            before = set(json.load(f))
    except (OSError, ValueError):
        before = set()
    now = set(os.path.abspath(o) for o in outputs)
    removed = 0
    for o in sorted(before - now):
        if os.path.exists(o):
            os.unlink(o)
            removed += 1
    if now != before:
        atomic_write(path, json.dumps(sorted(now), indent=0))
    return removed


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--src", required=True, help="the assets/ folder")
    ap.add_argument("--res", required=True, help="the resource folder to fill (build/res)")
    ap.add_argument("--server-out", help="the server content folder to fill (build/server-content)")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("-v", "--verbose", action="store_true")
    ap.add_argument("--force", action="store_true", help="rebuild everything")
    a = ap.parse_args()
    src, res = os.path.abspath(a.src), os.path.abspath(a.res)
    server_out = os.path.abspath(a.server_out) if a.server_out else None
    os.makedirs(res, exist_ok=True)

    try:
        plan = Plan()
        plan_fonts(plan, res)
        plan_images(plan, src, res, server_out)
        plan_sheets(plan, src, res)
        plan_audio(plan, src, res)
        plan_copies(plan, src, res, server_out)
    except BuildError as e:
        print("build_assets: error: %s" % e, file=sys.stderr)
        return 1

    stale = [j for j in plan.jobs if a.force or not up_to_date(j[0], list(j[1]) + [SCRIPT])]
    errors = []
    if stale:
        with cf.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
            futs = {pool.submit(fn): label for (_, _, fn, label) in stale}
            for fut in cf.as_completed(futs):
                try:
                    fut.result()
                    if a.verbose:
                        print("  built", futs[fut])
                except Exception as e:  # noqa: BLE001
                    errors.append("%s: %s" % (futs[fut], e))
    if errors:
        for e in sorted(errors):
            print("build_assets: error: %s" % e, file=sys.stderr)
        return 1
    removed = prune(res, plan.outputs)
    changed = write_index(res)
    if stale or removed or a.verbose:
        print("build_assets: %d of %d outputs rebuilt, %d stale removed%s"
              % (len(stale), len(plan.jobs), removed, ", index.json updated" if changed else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
