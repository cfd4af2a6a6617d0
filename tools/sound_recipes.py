"""Renders Wokaroo's sound recipes with sox (used by tools/build_assets.py).

Two recipe kinds (formats documented in assets/README.md):

* `<id>.sox`: an effect. Every line that is not blank, a comment (#) or a directive is a
  *part*: sox effects that make a sound from silence, run as
  `sox -n -r RATE -c 1 -b 16 part.wav <line>`. Directives:
      mode seq|mix     parts are concatenated (seq, the default) or mixed (mix; use
                       `pad SECONDS` in a part to start it later)
      post EFFECTS     effects applied to the combined sound before levelling
      loudness DB      target RMS level in dBFS (default -18); the peak is capped at -1 dBFS
* `<id>.json`: music, a note list: {"bpm", "beats", "tracks": [{"instrument", "gain", "notes"}]}
  where notes is a text of tokens PITCH:BEATS (C5:0.5, A3+C4+E4:1 a chord, r:1 a rest,
  "|" bar lines are ignored). The loop is rendered twice through the master effects and the
  second pass is kept, so reverb and note tails wrap around and the loop is seamless.
"""
import concurrent.futures as cf
import json
import os
import re
import shlex
import tempfile

import asset_run

DEFAULT_LOUDNESS = -18.0
PEAK_CAP = -1.0
NOTE_WORKERS = 4  # sox processes a song renders its notes with at the same time


class RecipeError(Exception):
    pass


def _run(cmd):
    return asset_run.run(cmd, RecipeError, "sox")


def _levels(path):
    p = _run(["sox", path, "-n", "stats"])
    pk = rms = None
    for line in p.stderr.splitlines():
        if line.startswith("Pk lev dB"):
            pk = float(line.split()[3])
        elif line.startswith("RMS lev dB"):
            rms = float(line.split()[3])
    if pk is None or rms is None or pk == float("-inf"):
        raise RecipeError("%s is silent" % path)
    return pk, rms


def _level_and_write(src, out, rate, loudness):
    pk, rms = _levels(src)
    gain = min(loudness - rms, PEAK_CAP - pk)
    tmp = out + ".tmp.wav"
    _run(["sox", src, "-r", str(rate), "-c", "1", "-b", "16", "-e", "signed-integer", tmp, "gain", "%.2f" % gain])
    os.replace(tmp, out)


SYNTH_ARGS_END = {"lowpass", "highpass", "bandpass", "bandreject", "equalizer", "tremolo", "fade", "pad",
                  "vol", "gain", "reverb", "overdrive", "echo", "chorus", "flanger", "phaser", "trim",
                  "bass", "treble", "speed", "pitch", "tempo", "reverse", "repeat", "compand", "delay"}


def _headroom(words):
    """Inserts `gain -20` after the synth effects, so that the filters after them never clip
    (the sound is levelled at the end anyway)."""
    if "synth" not in words:
        return list(words)
    last = max(i for i, w in enumerate(words) if w == "synth")
    for j in range(last + 1, len(words)):
        if words[j] in SYNTH_ARGS_END:
            return list(words[:j]) + ["gain", "-20"] + list(words[j:])
    return list(words) + ["gain", "-20"]


def render_sox_recipe(path, out, rate):
    mode, post, loudness, parts = "seq", [], DEFAULT_LOUDNESS, []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = shlex.split(line)
            if words[0] == "mode":
                if len(words) != 2 or words[1] not in ("seq", "mix"):
                    raise RecipeError("%s:%d: mode seq|mix" % (path, n))
                mode = words[1]
            elif words[0] == "post":
                post += words[1:]
            elif words[0] == "loudness":
                loudness = float(words[1])
            else:
                parts.append(words)
    if not parts:
        raise RecipeError("%s: no part" % path)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="wokaroo-snd-") as tmp:
        files = []
        for i, words in enumerate(parts):
            pf = os.path.join(tmp, "p%d.wav" % i)
            # parts render at 44.1 kHz (sox's pluck needs it); the output is resampled to `rate`
            fmt = ["-r", "44100", "-c", "1", "-b", "32", "-e", "floating-point"]
            p = _run(["sox"] + fmt + ["-n"] + fmt + [pf] + _headroom(words))
            if "clipped" in p.stderr:
                raise RecipeError("%s: part %d clips: %s" % (path, i + 1, p.stderr.strip()))
            files.append(pf)
        comb = os.path.join(tmp, "comb.wav")
        if len(files) == 1:
            cmd = ["sox", files[0], comb]
        elif mode == "seq":
            cmd = ["sox"] + files + [comb]
        else:
            cmd = ["sox", "-m"] + files + [comb]
        _run(cmd + post)
        _level_and_write(comb, out, rate, loudness)


# ------------------------------------------------------------------ music

NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
SEMI = {"c": -9, "d": -7, "e": -5, "f": -4, "g": -2, "a": 0, "b": 2}


def freq(name):
    m = NOTE.match(name)
    if not m:
        raise RecipeError("bad pitch %r" % name)
    s = SEMI[m.group(1).lower()] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) - 4)
    return 440.0 * 2 ** (s / 12.0)


# Instruments: (decay seconds, sox effects for one pitch; {f} frequency, {d} sounding length)
INSTRUMENTS = {
    # plucked string, the melody
    "pluck": (0.9, "synth {d} pluck {f} fade l 0.004 {d} {d} lowpass 5000"),
    # soft mallet: sine + octave partial, quick log decay
    "marimba": (0.5, "synth {d} sine {f} synth {d} sine mix {f2} lowpass {f3} fade l 0.002 {d} {d}"),
    # round bass
    "bass": (0.6, "synth {d} triangle {f} synth {d} sine mix {f} lowpass 600 fade h 0.006 {d} {d}"),
    # percussion (pitch ignored)
    "kick": (0.2, "synth {d} sine 140:45 fade l 0.001 {d} {d}"),
    "shaker": (0.07, "synth {d} whitenoise highpass 6000 fade h 0.012 {d} 0.05"),
    "block": (0.08, "synth {d} sine 1100 synth {d} pinknoise mix bandpass 1400 2q fade l 0.001 {d} {d}"),
}


def _tokens(text):
    for tok in text.replace("|", " ").split():
        if ":" not in tok:
            raise RecipeError("note %r needs PITCH:BEATS" % tok)
        p, b = tok.rsplit(":", 1)
        yield p, float(b)


def render_music(path, out, rate):
    with open(path, encoding="utf-8") as f:
        song = json.load(f)
    bpm, beats = float(song["bpm"]), float(song["beats"])
    spb = 60.0 / bpm
    total = int(round(beats * spb * rate))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="wokaroo-bgm-") as tmp:
        # 1. plan every track as a list of (key) slots with exact sample lengths
        notes = {}   # key -> (instrument, pitch or None, samples)
        tracks = []
        for ti, tr in enumerate(song["tracks"]):
            inst = tr["instrument"]
            if inst not in INSTRUMENTS:
                raise RecipeError("%s: unknown instrument %r" % (path, inst))
            pos, slots = 0.0, []
            for pitch, b in _tokens(tr["notes"]):
                start = int(round(pos * spb * rate))
                pos += b
                n = int(round(pos * spb * rate)) - start
                key = (inst if pitch != "r" else "rest", pitch, n)
                notes[key] = key
                slots.append(key)
            if abs(pos - beats) > 1e-6:
                raise RecipeError("%s: track %d (%s) has %g beats, the song %g" % (path, ti, inst, pos, beats))
            tracks.append((tr, slots))
        names = {k: os.path.join(tmp, "n%d.wav" % i) for i, k in enumerate(notes)}

        def render_note(key):
            inst, pitch, n = key
            dst = names[key]
            fmt = ["-r", str(rate), "-c", "1", "-b", "32", "-e", "floating-point"]
            if inst == "rest":
                _run(["sox"] + fmt + ["-n"] + fmt + [dst, "trim", "0", "%ds" % n])
                return
            decay, tmpl = INSTRUMENTS[inst]
            d = min(n, int(decay * rate))
            pitches = pitch.split("+") if pitch not in ("x", "-") else ["A4"]
            parts = []
            for j, p in enumerate(pitches):
                f0 = freq(p)
                fx = tmpl.format(f="%.3f" % f0, f2="%.3f" % (2 * f0), f3="%.3f" % (3 * f0), d="%ds" % d)
                pf = dst + ".%d.wav" % j
                _run(["sox", "-G"] + fmt + ["-n"] + fmt + [pf] + shlex.split(fx) + ["pad", "0", "%ds" % (n - d)])
                parts.append(pf)
            if len(parts) == 1:
                os.replace(parts[0], dst)
            else:
                _run(["sox", "-G", "-m"] + parts + [dst, "vol", "%.3f" % (len(parts) ** 0.5)])

        # The song is one job of build_assets' pool, which already keeps the cores busy: a few
        # workers of its own are enough to keep it from being the last job to finish.
        with cf.ThreadPoolExecutor(max_workers=NOTE_WORKERS) as pool:
            list(pool.map(render_note, notes))

        # 2. concatenate each track (twice: the loop rendered two times over)
        def render_track(i):
            tr, slots = tracks[i]
            lst = [names[k] for k in slots]
            dst = os.path.join(tmp, "t%d.wav" % i)
            _run(["sox", "-G"] + lst + lst + [dst, "trim", "0", "%ds" % (2 * total)])
            return dst, float(tr.get("gain", 0))

        with cf.ThreadPoolExecutor(max_workers=len(tracks)) as pool:
            rendered = list(pool.map(render_track, range(len(tracks))))

        # 3. mix with the track gains, master effects, keep the second pass
        mix = os.path.join(tmp, "mix.wav")
        cmd = ["sox", "-G", "-m"]
        for dst, g in rendered:
            cmd += ["-v", "%.4f" % (10 ** (g / 20.0)), dst]
        cmd += [mix] + shlex.split(song.get("master", "")) + ["trim", "%ds" % total, "%ds" % total]
        _run(cmd)
        _level_and_write(mix, out, rate, float(song.get("loudness", -20)))
