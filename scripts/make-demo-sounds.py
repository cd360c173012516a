#!/usr/bin/env python3
"""Writes the demo quest's sound files (quests/demo/sounds/), all made here from
nothing but numbers: a waltz as a General MIDI file, a music-box tune as a
four-channel tracker module, and two effects, a bell and a clock's tick, as WAV.
Run it again to make them anew; the output is the same every time."""
import math
import random
import struct
import wave
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "quests" / "demo" / "sounds"


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def waltz():
    """Sixteen bars in A minor, 3/4: piano melody, strings on beats two and three,
    a bass on the first."""
    division = 480
    chords = ["Am", "Dm", "G", "C", "F", "Dm", "E", "E",
              "Am", "Dm", "G", "C", "F", "E", "Am", "Am"]
    tones = {"Am": (57, 60, 64), "Dm": (62, 65, 69), "G": (55, 59, 62), "C": (60, 64, 67),
             "F": (53, 57, 60), "E": (52, 56, 59)}
    # (note, beats) per bar; 0 is a rest.
    melody = [
        [(76, 2), (72, 1)], [(74, 2), (77, 1)], [(79, 1), (77, 1), (74, 1)], [(76, 3)],
        [(72, 2), (69, 1)], [(74, 2), (72, 1)], [(71, 1), (68, 1), (71, 1)], [(76, 3)],
        [(81, 2), (76, 1)], [(77, 2), (74, 1)], [(79, 1), (74, 1), (71, 1)], [(72, 3)],
        [(69, 1), (72, 1), (77, 1)], [(76, 1), (74, 1), (71, 1)], [(69, 2), (64, 1)], [(69, 3)],
    ]
    events = []  # (tick, order, bytes)

    def note(tick, length, channel, key, velocity):
        events.append((tick, 1, bytes([0x90 | channel, key, velocity])))
        events.append((tick + length - 10, 0, bytes([0x80 | channel, key, 0])))

    for bar, chord in enumerate(chords):
        start = bar * 3 * division
        root = tones[chord][0]
        note(start, division, 2, root - 24, 90)
        for beat in (1, 2):
            for key in tones[chord]:
                note(start + beat * division, division, 1, key, 55)
        at = start
        for key, beats in melody[bar]:
            if key:
                note(at, beats * division, 0, key, 100)
            at += beats * division
    events.sort()
    track = varlen(0) + b"\xFF\x51\x03" + (625000).to_bytes(3, "big")  # 96 beats a minute
    for channel, program in ((0, 0), (1, 48), (2, 32)):  # piano, strings, acoustic bass
        track += varlen(0) + bytes([0xC0 | channel, program])
    track += varlen(0) + bytes([0xB1, 7, 80])  # the strings softer
    last = 0
    for tick, _, data in events:
        track += varlen(tick - last) + data
        last = tick
    track += varlen(division) + b"\xFF\x2F\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, division)
            + b"MTrk" + struct.pack(">I", len(track)) + track)


PERIODS = {}
for octave, base in ((1, [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453]),
                     (2, [428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226]),
                     (3, [214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113])):
    for i, name in enumerate(["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]):
        PERIODS[name + str(octave)] = base[i]


def music_box():
    """Two patterns of a lullaby in C major on a plucked, fading sample: melody in
    the first channel, a bass an octave and more below in the second."""
    cycle = 32
    sample = bytearray()
    for i in range(9000):
        fade = math.exp(-i / 2200.0)
        s = math.sin(2 * math.pi * i / cycle) + 0.35 * math.sin(4 * math.pi * i / cycle)
        sample.append(int(max(-127, min(127, 90 * fade * s))) & 0xFF)
    header = bytearray(b"korvel music box".ljust(20, b"\0"))
    header += b"box".ljust(22, b"\0") + struct.pack(">HBBHH", len(sample) // 2, 0, 48, 0, 1)
    for _ in range(30):
        header += bytes(22) + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    tune = [  # one note every two rows, "--" holds
        "E-3", "--", "G-3", "--", "C-3", "--", "G-3", "--", "A-3", "--", "G-3", "--", "E-3", "--", "--", "--",
        "F-3", "--", "E-3", "--", "D-3", "--", "E-3", "--", "C-3", "--", "--", "--", "G-2", "--", "--", "--",
        "E-3", "--", "G-3", "--", "C-3", "--", "G-3", "--", "A-3", "--", "B-3", "--", "C-3", "--", "A-3", "--",
        "G-3", "--", "E-3", "--", "D-3", "--", "F-3", "--", "E-3", "--", "D-3", "--", "C-3", "--", "--", "--",
    ]
    bass = ["C-1", "G-1", "A-1", "E-1", "F-1", "C-1", "G-1", "G-1",
            "C-1", "G-1", "A-1", "F-1", "G-1", "G-1", "C-1", "C-1"]
    patterns = bytearray()
    for p in range(2):
        for row in range(64):
            cells = []
            step = p * 64 + row
            melody_note = tune[step // 2] if step % 2 == 0 else "--"
            bass_note = bass[step // 8] if step % 8 == 0 else "--"
            for channel_note in (melody_note, bass_note, "--", "--"):
                if channel_note == "--":
                    cells.append(bytes(4))
                else:
                    period = PERIODS[channel_note]
                    cells.append(bytes([period >> 8, period & 0xFF, 0x10, 0]))
            patterns += b"".join(cells)
    order = bytes([0, 1]) + bytes(126)
    return bytes(header) + bytes([2, 0x7F]) + order + b"M.K." + bytes(patterns) + bytes(sample)


def write_wav(path, rate, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def bell(rate=22050, seconds=1.6):
    partials = [(1.0, 1.0, 1.2), (2.0, 0.5, 0.8), (2.76, 0.4, 0.5), (5.4, 0.25, 0.25), (8.9, 0.12, 0.15)]
    base = 660.0
    return [0.6 * sum(a * math.exp(-t / d) * math.sin(2 * math.pi * base * f * t) for f, a, d in partials) / 2.27
            for t in (i / rate for i in range(int(rate * seconds)))]


def tick(rate=22050):
    noise = random.Random(7)
    return [0.7 * math.exp(-i / 120.0) * (noise.uniform(-1, 1) * 0.6 + 0.4 * math.sin(2 * math.pi * 1800 * i / rate))
            for i in range(int(rate * 0.06))]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / "waltz.mid").write_bytes(waltz())
    (OUT / "musicbox.mod").write_bytes(music_box())
    write_wav(OUT / "bell.wav", 22050, bell())
    write_wav(OUT / "tick.wav", 22050, tick())


if __name__ == "__main__":
    main()
