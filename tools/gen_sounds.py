#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes short synthesised sound clips as 16-bit mono WAV files, the same bytes every run.

Usage:
  tools/gen_sounds.py [--out DIR] [--list FILE] [NAME:KIND ...]
  tools/gen_sounds.py --check     compare every clip of tools/sounds/clips.txt with the written one

Each clip is named NAME.wav in DIR (default assets/resources/Audio). A list file holds one
"NAME KIND" pair per line; blank lines and lines starting with '#' are skipped. Kinds:

  click   short button tick          drag     soft drop tap
  start   rising sweep               shot     gun shot (noise burst)
  slash   melee swish                hit      dull thud
  pickup  rising two-note blip       join     friendly two-note chime
  levelup rising arpeggio            die      falling groan
  victory major fanfare              fail     falling minor line
  day     bright bell                night    low gong
  reward  sparkle                    music    a seamless loop (8 s; music2 is a second tune)

Music loops end exactly where they begin (every note is enveloped inside its beat), so a
looping player has no click at the seam. Randomness (noise) is seeded from the clip's name.
"""

import argparse
import io
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def env(i, n, attack=0.005, release=0.05):
    """Linear attack and release in seconds over a note of n samples."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    if i < a:
        return i / a
    if i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def tone(freq, seconds, vol=0.5, slide=1.0, shape="sine", attack=0.005, release=0.05):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (1 + (slide - 1) * i / max(1, n))
        phase += 2 * math.pi * f / RATE
        if shape == "square":
            s = 1.0 if math.sin(phase) >= 0 else -1.0
            s *= 0.5
        elif shape == "tri":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:
            s = math.sin(phase)
        out.append(s * vol * env(i, n, attack, release))
    return out


def noise(rng, seconds, vol=0.5, decay=20.0, lowpass=0.0):
    n = int(seconds * RATE)
    out = []
    prev = 0.0
    for i in range(n):
        s = rng.uniform(-1, 1)
        prev = prev * lowpass + s * (1 - lowpass)
        out.append(prev * vol * math.exp(-decay * i / RATE) * min(1.0, i / (0.002 * RATE)))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music(rng, variant):
    """Four bars of four beats at 120 bpm: bass, chord stabs and a melody, 8 s."""
    beat = 0.5
    prog = [[0, 4, 7], [-3, 0, 4], [5, 9, 12], [7, 11, 14]] if variant == 0 else \
        [[-3, 0, 3], [-7, -3, 0], [-5, -2, 2], [-8, -5, -1]]
    melody_steps = [0, 2, 4, 7, 9, 7, 4, 2]
    beat_n = int(beat * RATE)
    out = []
    for bar, chord in enumerate(prog):
        for b in range(4):
            bass = tone(note(chord[0] - 24), beat, 0.22, shape="tri", release=0.1)
            stab = mix(*[tone(note(c - 12), beat * 0.45, 0.06, shape="square", release=0.05)
                         for c in chord])
            step = melody_steps[(bar * 4 + b + rng.randrange(2)) % len(melody_steps)]
            mel = tone(note(chord[0] + step), beat * 0.9, 0.12, release=0.12)
            hat = noise(rng, 0.04, 0.05, 90, 0.2)
            block = mix(bass, stab, mel, hat)
            block = (block + [0.0] * beat_n)[:beat_n]
            out.extend(block)
    return out


def build(name, kind):
    rng = random.Random(zlib.crc32(name.encode("utf-8")))
    if kind == "click":
        return mix(tone(1800, 0.04, 0.4, 0.6, release=0.03), noise(rng, 0.02, 0.15, 200))
    if kind == "drag":
        return tone(600, 0.08, 0.35, 0.7, release=0.06)
    if kind == "start":
        return tone(300, 0.5, 0.4, 3.0, shape="tri", release=0.15)
    if kind == "shot":
        return mix(noise(rng, 0.25, 0.8, 22, 0.3), tone(140, 0.12, 0.5, 0.5, release=0.1))
    if kind == "slash":
        return noise(rng, 0.22, 0.5, 10, 0.75)
    if kind == "hit":
        return mix(tone(110, 0.18, 0.6, 0.6, release=0.12), noise(rng, 0.08, 0.3, 50, 0.6))
    if kind == "pickup":
        return seq(tone(note(3), 0.07, 0.35), tone(note(10), 0.12, 0.35, release=0.08))
    if kind == "join":
        return seq(tone(note(0), 0.12, 0.35), tone(note(7), 0.25, 0.35, release=0.15))
    if kind == "levelup":
        return seq(*[tone(note(s), 0.09, 0.35, shape="tri", release=0.04) for s in (0, 4, 7, 12)],
                   tone(note(16), 0.3, 0.35, shape="tri", release=0.2))
    if kind == "die":
        return mix(tone(220, 0.7, 0.45, 0.4, shape="tri", release=0.3), noise(rng, 0.3, 0.1, 8, 0.8))
    if kind == "victory":
        return seq(*[tone(note(s), 0.14, 0.35, shape="square", release=0.05) for s in (0, 4, 7)],
                   mix(tone(note(12), 0.7, 0.3, shape="square", release=0.4),
                       tone(note(4), 0.7, 0.2, release=0.4)))
    if kind == "fail":
        return seq(*[tone(note(s), 0.22, 0.35, shape="tri", release=0.08) for s in (0, -2, -5)],
                   tone(note(-9), 0.7, 0.35, 0.97, shape="tri", release=0.5))
    if kind == "day":
        return mix(tone(note(12), 1.0, 0.3, release=0.9), tone(note(19), 1.0, 0.15, release=0.9))
    if kind == "night":
        return mix(tone(note(-24), 1.4, 0.5, 0.98, release=1.2), tone(note(-17), 1.4, 0.2, release=1.2))
    if kind == "reward":
        return seq(*[tone(note(s), 0.06, 0.25, release=0.04) for s in (12, 16, 19, 24, 28)],
                   tone(note(31), 0.3, 0.25, release=0.25))
    if kind == "music":
        return music(rng, 0)
    if kind == "music2":
        return music(rng, 1)
    raise ValueError("unknown kind " + repr(kind))


def wav_bytes(samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32767)))
                      for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return out.getvalue()


def read_list(path):
    pairs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split()
            if len(parts) != 2:
                raise ValueError("%s:%d: expected NAME KIND, got %r" % (path, number, line))
            pairs.append((parts[0], parts[1]))
    return pairs


def main(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    p.add_argument("--out", default=os.path.join(ROOT, "assets", "resources", "Audio"))
    p.add_argument("--list", help="file of NAME KIND lines")
    p.add_argument("--check", action="store_true",
                   help="write nothing; exit 1 when a written clip differs (default list: tools/sounds/clips.txt)")
    p.add_argument("clips", nargs="*", help="NAME:KIND")
    args = p.parse_args(argv)
    if args.check and not args.list and not args.clips:
        args.list = os.path.join(ROOT, "tools", "sounds", "clips.txt")
    pairs = read_list(args.list) if args.list else []
    for c in args.clips:
        if ":" not in c:
            p.error("expected NAME:KIND, got %r" % c)
        name, kind = c.split(":", 1)
        pairs.append((name, kind))
    if not pairs:
        p.error("no clips given")
    if not args.check:
        os.makedirs(args.out, exist_ok=True)
    stale = []
    for name, kind in pairs:
        if not name or "/" in name or "\\" in name or name.startswith("."):
            p.error("bad clip name %r" % name)
        try:
            samples = build(name, kind)
        except ValueError as e:
            p.error("%s: %s" % (name, e))
        path = os.path.join(args.out, name + ".wav")
        data = wav_bytes(samples)
        if args.check:
            old = open(path, "rb").read() if os.path.exists(path) else None
            if old != data:
                stale.append(name + ".wav")
            continue
        with open(path, "wb") as f:
            f.write(data)
        print("%s.wav  %s  %.2f s" % (name, kind, len(samples) / RATE))
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
