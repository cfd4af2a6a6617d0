"""Checks that the committed pictures are what their generators write.

Usage: check_svgs.py

Each generator runs on its own from a copy of tools/ in a temporary folder, so it writes beside
the copy and never over assets/; every file it writes must equal the committed one. Running each
alone also catches two generators that write one file differently. Names every stale file and its
generator; exits 1 when any differs.
"""
import filecmp
import glob
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# Every picture generator: gen_people.py is a module gen_restaurant_svgs.py draws with, the levels
# have their own check (gen_levels.py --check) and the voice recipes write no pictures.
NOT_PICTURES = {"gen_people.py", "gen_levels.py", "gen_voice_recipes.py"}
GENERATORS = sorted(name for name in map(os.path.basename, glob.glob(os.path.join(HERE, "gen_*.py")))
                    if name not in NOT_PICTURES)


def written(root):
    out = []
    for folder, _, files in os.walk(os.path.join(root, "assets")):
        out += [os.path.relpath(os.path.join(folder, f), root) for f in files]
    return sorted(out)


def check(generator):
    """The files the generator writes that differ from the committed ones, or the reason it failed."""
    with tempfile.TemporaryDirectory() as tmp:
        tools = os.path.join(tmp, "tools")
        os.mkdir(tools)
        for py in glob.glob(os.path.join(HERE, "*.py")):
            shutil.copy(py, tools)
        run = subprocess.run([sys.executable, generator], cwd=tools, capture_output=True, text=True)
        if run.returncode != 0:
            return ["failed: " + run.stderr.strip().splitlines()[-1] if run.stderr.strip() else "failed"]
        files = written(tmp)
        if not files:
            return ["wrote nothing"]
        return [rel for rel in files
                if not os.path.exists(os.path.join(ROOT, rel))
                or not filecmp.cmp(os.path.join(tmp, rel), os.path.join(ROOT, rel), shallow=False)]


def main():
    stale = 0
    for generator in GENERATORS:
        for problem in check(generator):
            print("%s: %s" % (generator, problem), file=sys.stderr)
            stale += 1
    if stale:
        print("stale pictures: run the generators named above and commit what they write", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
