#!/usr/bin/env python3
"""Synthesises the game's music loops, the button click and the battle's effects into assets/Sounds/
as 16-bit mono WAV.

Everything is made here from sine, triangle and noise voices, so the files carry no licence but
the game's own. Run again after changing a tune: python3 scripts/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)


def triangle(phase):
    return 2 * abs(2 * (phase % 1.0) - 1) - 1


def envelope(t, length, attack=0.01, release=0.08):
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def render(track, seconds):
    """Mixes (start, length, frequency, volume, voice) events into one buffer."""
    samples = [0.0] * int(seconds * RATE)
    for start, length, freq, volume, voice in track:
        first = int(start * RATE)
        for i in range(int(length * RATE)):
            if first + i >= len(samples):
                break
            t = i / RATE
            phase = freq * t
            if voice == "sine":
                v = math.sin(2 * math.pi * phase)
            elif voice == "bass":
                v = triangle(phase)
            else:
                v = 0.6 * math.sin(2 * math.pi * phase) + 0.4 * triangle(2 * phase)
            samples[first + i] += v * volume * envelope(t, length)
    return samples


def loop(chords, melody, beat, lead_volume):
    track = []
    for bar, chord in enumerate(chords):
        start = bar * 4 * beat
        track.append((start, 4 * beat, note(chord[0]) / 2, 0.22, "bass"))
        for k in range(8):
            track.append((start + k * beat / 2, beat / 2, note(chord[k % 3]), 0.08, "sine"))
    for i, step in enumerate(melody):
        if step:
            track.append((i * beat, beat * 0.9, note(step), lead_volume, "lead"))
    return render(track, len(chords) * 4 * beat)


def write(name, samples):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = 0.8 / peak
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


# ------------------------------------------------------------------ battle effects

rng = random.Random(20261230)


def save(name, samples):
    os.makedirs(OUT, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak if peak > 0.85 else 1.0
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def length(seconds):
    return int(seconds * RATE)


def envelope(i, n, attack=0.005, release=None):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if release is None:
        return a * (1 - i / n) ** 2
    return a * math.exp(-t / release)


def tone(freq, seconds, shape="sine", release=None, slide=0.0, volume=1.0):
    n = length(seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = freq * (1 + slide * i / n)
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "saw":
            v = (phase / math.pi) % 2 - 1
            v *= 0.6
        else:  # triangle
            v = 2 * abs((phase / math.pi) % 2 - 1) - 1
        out.append(v * envelope(i, n, release=release) * volume)
    return out


def noise(seconds, release=None, lowpass=0.5, volume=1.0):
    n = length(seconds)
    out, last = [], 0.0
    for i in range(n):
        last = last + lowpass * (rng.uniform(-1, 1) - last)
        out.append(last * envelope(i, n, release=release) * volume)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def effects():
    """The battle: each hero's attack, the fireball's blast, hits and deaths."""
    # The archer's bow: a twang sliding down and a little air.
    save("ArcherAttack", mix(tone(520, 0.22, "triangle", release=0.06, slide=-0.45), noise(0.12, release=0.03, lowpass=0.3, volume=0.4)))
    # The sword: a swish of noise rising, a short ring of steel.
    save("SwordsmanAttack", mix(noise(0.2, release=0.07, lowpass=0.6, volume=0.8), tone(1900, 0.18, "sine", release=0.05, volume=0.25)))
    # The wizard's fireball leaving the staff: a low whoosh that rises.
    save("WizardAttack", mix(noise(0.35, release=0.15, lowpass=0.15), tone(180, 0.35, "saw", release=0.12, slide=0.8, volume=0.4)))
    # The healer: a soft chime of two notes.
    save("HealerAttack", mix(tone(880, 0.5, "sine", release=0.18), tone(1320, 0.5, "sine", release=0.12, volume=0.5)))
    save("FireballExplosion", mix(noise(0.6, release=0.18, lowpass=0.08), tone(70, 0.5, "sine", release=0.2, slide=-0.5)))
    save("EnemyDeath", mix(tone(330, 0.3, "square", release=0.1, slide=-0.6, volume=0.5), noise(0.2, release=0.06, lowpass=0.2, volume=0.5)))
    save("HeroHit", mix(noise(0.12, release=0.03, lowpass=0.35), tone(150, 0.12, "sine", release=0.04, volume=0.8)))
    save("HeroDeath", mix(tone(392, 0.9, "triangle", release=0.35, slide=-0.5), tone(294, 0.9, "sine", release=0.4, slide=-0.5, volume=0.6)))


def main():
    os.makedirs(OUT, exist_ok=True)
    # The menu: slow and calm, in A minor.
    menu_chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C3", "E3", "G3"), ("G3", "B3", "D4")] * 2
    menu_melody = ["E5", None, "C5", None, "D5", None, "B4", None, "C5", None, "A4", None, "B4", None, "G4", None] * 2
    write("MenuMusic", loop(menu_chords, menu_melody, 0.5, 0.18))
    # The run: quicker and brighter, in D minor.
    run_chords = [("D3", "F3", "A3"), ("A#2", "D3", "F3"), ("F3", "A3", "C4"), ("C3", "E3", "G3")] * 2
    run_melody = ["A4", "D5", "F5", "D5", "A#4", "D5", "F5", "A#4", "C5", "F5", "A5", "F5", "C5", "E5", "G5", "E5"] * 4
    write("GameplayMusic", loop(run_chords, run_melody, 0.3, 0.14))
    # The click: a short falling tick with a little noise.
    random.seed(7)
    click = []
    for i in range(int(0.06 * RATE)):
        t = i / RATE
        decay = math.exp(-t * 70)
        click.append(decay * (0.7 * math.sin(2 * math.pi * (1800 - 9000 * t) * t) + 0.3 * random.uniform(-1, 1)))
    write("Click", click)
    effects()


if __name__ == "__main__":
    main()
