#!/usr/bin/env python3
"""Turns a sound recipe (JSON) into a mono 16-bit WAV at 22050 Hz.

  synth.py RECIPE.json OUT.wav

A recipe is either an effect, a list of layers played at set times:
  {"gain": 0.8, "layers": [{"wave": "square", "start": 0, "dur": 0.1, "freq": 988, ...}]}
("loop": true wraps the layers' tails around to the start), or a loop of music, instruments playing note rows in time:
  {"bpm": 120, "bars": 8, "instruments": {"lead": {...}}, "tracks": [{"instrument": "lead",
   "step": 0.5, "notes": "A4 - C5 . E5 ..."}]}
A voice (layer or instrument) has: wave (sine, square, saw, triangle, noise), freq, freq_end
(an exponential sweep over the note), wail [rate Hz, low Hz, high Hz] (a siren's glide), duty (square), vibrato [rate Hz, depth semitones],
env {a, d, s, r} (seconds, sustain level), gain, lowpass (Hz), tremolo [rate Hz, depth].
A note row has one token per step: a note (C4, F#5, Bb3), several joined by + (a chord), "x"
(the instrument's own freq, for drums), "-" (hold the previous note one more step), "." (rest); "|" marks bars for the reader.
A loop's rows repeat to fill it, and its tails wrap around to its start so that it loops seamlessly.
"""

import array
import json
import math
import os
import random
import sys
import wave

RATE = 22050
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class RecipeError(Exception):
    pass


def note_freq(token):
    """A4 = 440 Hz; C4 is middle C."""
    name, rest = token[0].upper(), token[1:]
    if name not in NOTE_STEPS:
        raise RecipeError(f"'{token}' is not a note")
    step = NOTE_STEPS[name]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise RecipeError(f"'{token}' has no octave") from None
    return 440.0 * 2 ** ((step + 12 * (octave - 4)) / 12)


def envelope(env, dur, n):
    """Gains for N samples of a note held DUR seconds, then released."""
    a, d = max(env.get("a", 0.005), 1e-4), env.get("d", 0.05)
    s, r = env.get("s", 0.7), max(env.get("r", 0.05), 1e-4)
    out = [0.0] * n
    held = 0.0
    for i in range(n):
        t = i / RATE
        if t < dur:
            if t < a:
                g = t / a
            elif t < a + d:
                g = 1 - (1 - s) * (t - a) / d if d > 0 else s
            else:
                g = s
            held = g
        else:
            g = held * max(0.0, 1 - (t - dur) / r)
        out[i] = g
    return out


def voice(v, dur, freq=None, seed=1):
    """The samples of one note of voice V lasting DUR seconds (plus its release)."""
    env = v.get("env", {})
    n = int((dur + env.get("r", 0.05)) * RATE)
    gains = envelope(env, dur, n)
    f0 = freq if freq is not None else v.get("freq", 440)
    f1 = v.get("freq_end", f0) * (f0 / v.get("freq", f0) if freq is not None and "freq" in v else 1)
    wavef = v.get("wave", "sine")
    duty = v.get("duty", 0.5)
    vib_rate, vib_depth = v.get("vibrato", [0, 0])
    wail_rate, wail_low, wail_high = v.get("wail", [0, 0, 0])
    trem_rate, trem_depth = v.get("tremolo", [0, 0])
    gain = v.get("gain", 0.5)
    cutoff = v.get("lowpass")
    alpha = 1 - math.exp(-2 * math.pi * cutoff / RATE) if cutoff else 1.0
    rnd = random.Random(seed)
    out = [0.0] * n
    phase, low = 0.0, 0.0
    span = max(dur, 1e-3)
    ratio = f1 / f0 if f0 > 0 else 1
    for i in range(n):
        t = i / RATE
        if wail_rate:
            # a siren: the pitch glides up and down between two frequencies
            p = (wail_rate * t) % 1.0
            f = wail_low * (wail_high / wail_low) ** (2 * p if p < 0.5 else 2 - 2 * p)
        else:
            f = f0 * ratio ** min(1.0, t / span)
        if vib_depth:
            f *= 2 ** (vib_depth * math.sin(2 * math.pi * vib_rate * t) / 12)
        phase = (phase + f / RATE) % 1.0
        if wavef == "sine":
            x = math.sin(2 * math.pi * phase)
        elif wavef == "square":
            x = 1.0 if phase < duty else -1.0
        elif wavef == "saw":
            x = 2 * phase - 1
        elif wavef == "triangle":
            x = 4 * phase - 1 if phase < 0.5 else 3 - 4 * phase
        elif wavef == "noise":
            x = rnd.uniform(-1, 1)
        else:
            raise RecipeError(f"unknown wave '{wavef}'")
        low += alpha * (x - low)
        x = low
        if trem_depth:
            x *= 1 - trem_depth * (0.5 + 0.5 * math.sin(2 * math.pi * trem_rate * t))
        out[i] = x * gains[i] * gain
    return out


def mix_into(buf, samples, start, wrap):
    n = len(buf)
    for i, x in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += x


def render_effect(recipe):
    layers = recipe.get("layers", [])
    if not layers:
        raise RecipeError("an effect needs layers")
    end = max(l.get("start", 0) + l.get("dur", 0.1) + l.get("env", {}).get("r", 0.05) for l in layers)
    buf = [0.0] * int(recipe.get("length", end) * RATE)
    for k, layer in enumerate(layers):
        mix_into(buf, voice(layer, layer.get("dur", 0.1), seed=k + 1), int(layer.get("start", 0) * RATE),
                 recipe.get("loop", False))
    return buf


def render_loop(recipe):
    beat = 60.0 / recipe["bpm"]
    beats = recipe["bars"] * recipe.get("beats_per_bar", 4)
    buf = [0.0] * int(round(beats * beat * RATE))
    instruments = recipe["instruments"]
    cache = {}
    for track in recipe["tracks"]:
        name = track["instrument"]
        if name not in instruments:
            raise RecipeError(f"track plays unknown instrument '{name}'")
        inst = instruments[name]
        step = track.get("step", 1.0)
        tokens = [t for t in track["notes"].split() if t != "|"]
        if not tokens:
            continue
        steps = int(round(beats / step))
        # a note lasts its own step plus every "-" after it
        k = 0
        while k < steps:
            token = tokens[k % len(tokens)]
            held = 1
            while held + k < steps and tokens[(k + held) % len(tokens)] == "-":
                held += 1
            if token not in ("-", "."):
                dur = held * step * beat * inst.get("legato", 0.9)
                for part in token.split("+"):
                    freq = None if part == "x" else note_freq(part)
                    key = (name, part, round(dur * RATE))
                    if key not in cache:
                        cache[key] = voice(inst, dur, freq, seed=len(cache) + 1)
                    mix_into(buf, cache[key], int(round(k * step * beat * RATE)), True)
            k += held
    return buf


def to_pcm(buf, gain):
    peak = max(1e-9, max(abs(x) for x in buf))
    # the loudest sample lands at the recipe's gain: effects match in loudness and nothing clips
    scale = gain * 32767 / peak
    return array.array("h", (int(max(-32767, min(32767, x * scale))) for x in buf))


def render(recipe):
    buf = render_loop(recipe) if "tracks" in recipe else render_effect(recipe)
    return to_pcm(buf, recipe.get("gain", 0.8))


def main(argv):
    if len(argv) != 3:
        print("usage: synth.py RECIPE.json OUT.wav", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            recipe = json.load(f)
        pcm = render(recipe)
    except (OSError, ValueError, KeyError, RecipeError) as e:
        print(f"synth: {argv[1]}: {e}", file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(os.path.abspath(argv[2])), exist_ok=True)
    tmp = argv[2] + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
