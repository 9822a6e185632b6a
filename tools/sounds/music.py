"""Room music: short tunes that loop without a seam.

A track is written as note lines ("A4:1 C5:0.5 r:0.5 F4+A4+C5:2", beats after the colon)
played by small sox-synthesised instruments. Every line must fill the whole loop exactly;
the loop wraps ringing notes, reverb and echo around to its start (see soxsynth.Loop).
"""

from __future__ import annotations

from soxsynth import Loop, decay, fade, fx, hz, tone

RECIPES = {}


def recipe(func):
    RECIPES[func.__name__] = func
    return func


# ---------------------------------------------------------------------------------------
# Instruments: (frequency in Hz, held length in seconds) -> samples


def marimba(f, d):
    ring = 0.9
    return tone(ring, [("sine", f, 0.76), ("sine", 4 * f, 0.14), ("sine", 10 * f, 0.01)],
                fx("lowpass", 5000) + decay(ring, 0.003))


def musicbox(f, d):
    ring = 2.4
    return tone(ring, [("sine", f, 0.68), ("sine", 2 * f, 0.2), ("sine", 3 * f, 0.07),
                       ("sine", 5.1 * f, 0.03)], decay(ring, 0.002))


def harp(f, d):
    ring = 2.2
    return tone(ring, [("pluck", f)], fx("lowpass", 3200) + decay(ring, 0.004))


def harpsichord(f, d):
    ring = 1.1
    return tone(ring, [("pluck", f, 0.7), ("pluck", 2 * f, 0.3)],
                fx("lowpass", 4500) + decay(ring, 0.002))


def epiano(f, d):
    ring = d + 1.2
    return tone(ring, [("sine", f, 0.7), ("triangle", 2 * f, 0.12), ("sine", 3 * f, 0.04)],
                fx("tremolo", 4.5, 25, "lowpass", 3000) + fade("l", 0.006, ring, ring - 0.006))


def keys_stab(f, d):
    ring = 0.3
    return tone(ring, [("sine", f, 0.6), ("triangle", 2 * f, 0.25)],
                fx("lowpass", 3000) + decay(ring, 0.003))


def pad(f, d):
    ring = d + 1.4
    return tone(ring, [("sawtooth", f, 0.34), ("sawtooth", f * 1.006, 0.34),
                       ("triangle", f / 2, 0.32)],
                fx("lowpass", 1100) + fade("h", min(0.7, d / 2), ring, 1.4))


def space_pad(f, d):
    ring = d + 2.0
    return tone(ring, [("sawtooth", f, 0.3), ("sawtooth", f * 1.008, 0.3),
                       ("sawtooth", f * 0.993, 0.2), ("sine", 2 * f, 0.2)],
                fx("lowpass", 1500, "tremolo", 0.5, 20) + fade("h", min(1.4, d / 2), ring, 2.0))


def brass(f, d):
    ring = d + 0.2
    return tone(ring, [("sawtooth", f, 0.4), ("sawtooth", f * 1.004, 0.35), ("sine", f, 0.25)],
                fx("lowpass", 1700) + fade("q", 0.06, ring, 0.25))


def lead(f, d):
    ring = max(d, 0.25) + 0.12
    return tone(ring, [("square", f, 0.45), ("sine", f, 0.55)],
                fx("lowpass", 2600) + fade("l", 0.004, ring, ring - 0.004))


def glock(f, d):
    ring = 1.8
    return tone(ring, [("sine", f, 0.62), ("sine", f * 2.76, 0.18), ("sine", f * 5.4, 0.06)],
                decay(ring, 0.001))


def bass(f, d):
    ring = d * 0.9 + 0.06
    return tone(ring, [("triangle", f, 0.6), ("sine", f, 0.4)],
                fx("lowpass", 700) + fade("q", 0.008, ring, 0.06))


def sub(f, d):
    ring = d + 0.1
    return tone(ring, [("sine", f, 0.85), ("sine", 2 * f, 0.15)],
                fx("lowpass", 400) + fade("q", 0.02, ring, 0.15))


def timpani(f, d):
    ring = 1.4
    return tone(ring, [("sine", f, 0.7), ("sine", f * 1.5, 0.2), ("sine", f * 2.0, 0.1)],
                fx("lowpass", 600) + decay(ring, 0.004))


# Drums (no pitch)

def kick():
    return tone(0.28, [("sine", "140/45")], decay(0.28, 0.002))


def snare():
    return tone(0.16, [("whitenoise", 0, 0.7), ("sine", "220/180", 0.3)],
                fx("bandpass", 1800, "0.8q", "lowpass", 5000) + decay(0.16, 0.001))


def hat():
    return tone(0.05, [("whitenoise", 0)], fx("highpass", 6500, "lowpass", 9500) +
                decay(0.05, 0.0005))


def shaker():
    return tone(0.09, [("whitenoise", 0)], fx("bandpass", 6000, "1q") +
                fade("q", 0.03, 0.09, 0.05))


def clap():
    return tone(0.14, [("pinknoise", 0)], fx("bandpass", 1500, "0.8q", "tremolo", 90, 90) +
                decay(0.14, 0.002))


def rim():
    return tone(0.05, [("triangle", 900, 0.6), ("sine", 1800, 0.4)], decay(0.05, 0.0005))


def wave_wash(length):
    """One wave rolling in and drawing back."""
    return tone(length, [("brownnoise", 0, 0.6), ("pinknoise", 0, 0.4)],
                fx("lowpass", 900, "highpass", 60) + fade("h", length * 0.4, length, length * 0.6))


def crackle():
    return tone(0.004, [("whitenoise", 0)], fx("highpass", 2000) + decay(0.004, 0.0002))


# ---------------------------------------------------------------------------------------
# Sequencing


class Track:
    def __init__(self, bpm: float, bars: int, beats_per_bar: int = 4) -> None:
        self.spb = 60.0 / bpm
        self.beats = bars * beats_per_bar
        self.bar = beats_per_bar
        self.loop = Loop(self.beats * self.spb)

    def line(self, instrument, notes: str, db: float = 0.0, swing: float = 0.0) -> None:
        """Play a note line. It must last exactly the loop's length."""
        t = 0.0
        for token in notes.split():
            pitch, _, beats = token.partition(":")
            length = float(beats)
            if pitch != "r":
                at = t
                if swing and abs((t * 2) % 2 - 1) < 1e-6:  # an off-beat eighth
                    at += swing
                for p in pitch.split("+"):
                    self.loop.add(instrument(hz(p), length * self.spb), at * self.spb, db)
            t += length
        if abs(t - self.beats) > 1e-6:
            raise ValueError(f"note line lasts {t} beats, loop has {self.beats}: {notes[:40]}")

    def hits(self, sample, pattern: list[float], db: float = 0.0, every: float | None = None,
             accent: dict[float, float] | None = None) -> None:
        """Repeat unpitched hits at beat positions `pattern` every `every` beats (a bar)."""
        every = every or self.bar
        k = 0.0
        while k < self.beats - 1e-9:
            for pos in pattern:
                extra = (accent or {}).get(pos, 0.0)
                self.loop.add(sample, (k + pos) * self.spb, db + extra)
            k += every

    def render(self, post=()):
        # The final low-pass keeps every track round and soft on small speakers.
        return self.loop.render(list(post) + fx("lowpass", 7000), crossfade=0.03)


def arp(chords: list[str], pattern: list[int], step: float) -> str:
    """Arpeggiate chords ("C4+E4+G4"), one chord per bar, by tone index; an index past
    the chord's last tone wraps to its first tone an octave higher."""
    out = []
    for chord in chords:
        tones = chord.split("+")
        for i in pattern:
            out.append(f"{up(tones[i % len(tones)], i // len(tones))}:{step}")
    return " ".join(out)


def up(note: str, octaves: int) -> str:
    return note[:-1] + str(int(note[-1]) + octaves)


# ---------------------------------------------------------------------------------------
# Tracks


@recipe
def apartment_Bg():
    """Warm and cheerful: marimba tune over soft pads, walking bass, shaker."""
    t = Track(108, 8)
    t.line(marimba,
           "A4:1 C5:1 F5:1.5 E5:0.5 "
           "D5:1 F5:1 A5:2 "
           "G5:1 F5:1 D5:1 Bb4:1 "
           "C5:1.5 D5:0.5 E5:1 G5:1 "
           "A5:1 G5:0.5 F5:0.5 C5:1 F5:1 "
           "E5:1 C5:1 A4:1 C5:1 "
           "D5:1 F5:1 Bb5:1 A5:0.5 G5:0.5 "
           "E5:1.5 D5:0.5 C5:1 G4:1", 0)
    t.line(pad, "F3+A3+C4:4 D3+F3+A3:4 Bb2+D3+F3:4 C3+E3+G3:4 "
                "F3+A3+C4:4 A2+C3+E3:4 Bb2+D3+F3:4 C3+E3+G3+Bb3:4", -13)
    t.line(keys_stab, " ".join(f"r:1 {c}:1 r:1 {c}:1" for c in
                               ["A3+C4+F4", "A3+D4+F4", "Bb3+D4+F4", "G3+C4+E4",
                                "A3+C4+F4", "A3+C4+E4", "Bb3+D4+F4", "G3+Bb3+E4"]), -14)
    t.line(bass, "F2:2 C3:2 D2:2 A2:2 Bb1:2 F2:2 C2:2 G2:2 "
                 "F2:2 C3:2 A1:2 E2:2 Bb1:2 F2:2 C2:2 G2:2", -5)
    t.hits(shaker(), [0.5, 1.5, 2.5, 3.5], -18)
    t.hits(kick(), [0, 2], -10)
    return t.render(fx("reverb", 35, 50, 50))


@recipe
def princess_room_Bg():
    """A gentle music-box waltz (oom-pah-pah in the low tines)."""
    t = Track(120, 8, 3)
    t.line(musicbox,
           "D6:1 B5:1 G5:1 "
           "E6:2 C6:1 "
           "D6:1 B5:1 D6:1 "
           "A5:2 F#5:1 "
           "G5:1 B5:1 D6:1 "
           "E6:1 G6:1 E6:1 "
           "D6:1 C6:1 A5:1 "
           "F#5:1 A5:1 C6:1", -1)
    chords = [("G4", "B4+D5"), ("C4", "E4+G4"), ("G4", "B4+D5"), ("D4", "F#4+A4"),
              ("G4", "B4+D5"), ("C4", "E4+G4"), ("D4", "F#4+C5"), ("D4", "F#4+A4")]
    t.line(musicbox, " ".join(f"{b}:1 {c}:1 {c}:1" for b, c in chords), -9)
    return t.render(fx("reverb", 45, 40, 60))


@recipe
def sports_room_Bg():
    """Bouncy and upbeat: square lead, octave bass, kick-snare-hat."""
    t = Track(132, 8)
    t.line(lead,
           "F#5:0.5 A5:0.5 r:0.5 A5:0.5 B5:0.5 A5:0.5 F#5:1 "
           "G5:0.5 B5:0.5 r:0.5 B5:0.5 D6:1 B5:1 "
           "A5:0.5 C#6:0.5 r:0.5 C#6:0.5 E6:0.5 C#6:0.5 A5:1 "
           "D6:1 A5:0.5 F#5:0.5 D5:2 "
           "F#5:0.5 A5:0.5 r:0.5 A5:0.5 B5:0.5 A5:0.5 F#5:1 "
           "G5:0.5 B5:0.5 D6:0.5 B5:0.5 G5:1 B5:1 "
           "E5:0.5 G5:0.5 B5:0.5 G5:0.5 E6:1 D6:1 "
           "C#6:1 B5:0.5 A5:0.5 E5:1 A5:1", -2)
    roots = ["D2", "G2", "A2", "D2", "D2", "G2", "E2", "A2"]
    t.line(bass, " ".join(" ".join(f"{r}:0.5 {up(r, 1)}:0.5" for _ in range(4)) for r in roots),
           -5)
    stabs = ["D4+F#4+A4", "D4+G4+B4", "C#4+E4+A4", "D4+F#4+A4",
             "D4+F#4+A4", "D4+G4+B4", "E4+G4+B4", "C#4+E4+A4"]
    t.line(keys_stab, " ".join(" ".join(f"r:0.5 {c}:0.5" for _ in range(4)) for c in stabs), -13)
    t.hits(kick(), [0, 1, 2, 3], -6)
    t.hits(snare(), [1, 3], -12)
    t.hits(hat(), [0.5, 1.5, 2.5, 3.5], -17)
    return t.render(fx("reverb", 25, 50, 40))


@recipe
def ins_room_Bg():
    """Trendy lo-fi: lazy seventh chords on an electric piano, swung hats, vinyl crackle."""
    t = Track(80, 4)
    chords = ["F3+A3+C4+E4", "E3+G3+B3+D4", "D3+F3+A3+C4", "C3+E3+G3+B3"]
    t.line(epiano, " ".join(f"{c}:2.5 {c}:1.5" for c in chords), -8)
    t.line(epiano,
           "r:0.5 E5:0.5 C5:0.5 A4:1 r:1.5 "
           "r:0.5 D5:0.5 B4:0.5 G4:1 r:0.5 A4:0.5 B4:0.5 "
           "C5:1.5 A4:0.5 F4:1 r:1 "
           "E4:0.5 G4:0.5 B4:1 r:2", -5)
    t.line(sub, "F2:3 C3:1 E2:3 B2:1 D2:3 A2:1 C2:3 G2:1", -4)
    t.hits(kick(), [0, 1.75, 2.5], -6)
    t.hits(snare(), [1, 3], -14)
    t.hits(rim(), [3.75], -20)
    t.hits(hat(), [0, 0.58, 1, 1.58, 2, 2.58, 3, 3.58], -20, accent={0.58: -3, 1.58: -3})
    # vinyl: sparse crackles on fixed, irregular spots, and a faint hiss bed
    spots = [0.13, 0.71, 1.37, 2.06, 2.44, 3.19, 3.83, 4.52, 5.08, 5.77, 6.31, 6.98, 7.66,
             8.27, 8.91, 9.45, 10.14, 10.82, 11.37]
    for i, s in enumerate(spots):
        t.loop.add(crackle(), s, -24 - 4 * (i % 3))
    hiss = tone(t.loop.length * 3 + 0.2, [("pinknoise", 0)], fx("bandpass", 3000, "1q"))
    t.loop.add_bed(hiss, 0.0, -42)
    return t.render(fx("lowpass", 3800, "reverb", 30, 60, 40))


@recipe
def ocean_room_Bg():
    """Calm: harp arpeggios and a warm pad over waves rolling in."""
    t = Track(64, 4)
    chords = ["C4+G4+C5+D5+E5", "A3+E4+A4+B4+C5", "F3+C4+F4+G4+A4", "G3+D4+G4+A4+B4"]
    t.line(harp, arp(chords, [0, 1, 2, 3, 4, 3, 2, 1], 0.5), -4)
    t.line(pad, "C3+G3+E4:4 A2+E3+C4:4 F2+C3+A3:4 G2+D3+B3:4", -14)
    t.line(glock, "E6:3 D6:1 C6:4 A5:2 C6:2 D6:3 G5:1", -16)
    length = t.loop.length
    for k in range(4):
        t.loop.add(wave_wash(5.2), k * length / 4 + 0.3, -5 - 2 * (k % 2))
    return t.render(fx("reverb", 50, 50, 70))


@recipe
def space_room_Bg():
    """Dreamy: slow detuned pads, a sub hum and echoing sparkles."""
    t = Track(60, 4)
    t.line(space_pad, "C3+G3+B3+E4:4 A2+E3+G3+C4:4 F2+C3+E3+A3:4 G2+D3+E3+B3:4", -7)
    t.line(sub, "C2:4 A1:4 F1:4 G1:4", -9)
    sparkle = ("r:0.5 E6:0.5 B5:0.5 G6:1 r:1.5 "
               "r:1 C6:0.5 E6:0.5 A6:1 r:1 "
               "r:0.5 A5:0.5 C6:0.5 E6:1 G6:0.5 r:1 "
               "r:1 B5:0.5 D6:0.5 E6:1.5 r:0.5")
    t.line(glock, sparkle, -11)
    return t.render(fx("echo", 0.8, 0.8, 500, 0.35, 1000, 0.18, "reverb", 60, 40, 90))


@recipe
def royal_room_Bg():
    """Stately: brass chords, harpsichord tune, timpani on the strong beats."""
    t = Track(100, 8)
    t.line(harpsichord,
           "F#5:1.5 E5:0.5 D5:1 F#5:1 "
           "E5:1.5 D5:0.5 C#5:1 E5:1 "
           "D5:1.5 C#5:0.5 B4:1 D5:1 "
           "C#5:1.5 B4:0.5 A4:1 C#5:1 "
           "B4:1 D5:1 G5:1 B5:1 "
           "A5:1.5 G5:0.5 F#5:1 D5:1 "
           "G5:1 B5:1 A5:1 G5:1 "
           "F#5:1 E5:1 C#5:1 A4:1", -2)
    chords = ["D4+F#4+A4", "C#4+E4+A4", "D4+F#4+B4", "C#4+F#4+A4",
              "D4+G4+B4", "D4+F#4+A4", "D4+G4+B4", "C#4+E4+A4"]
    t.line(brass, " ".join(f"{c}:2 {c}:2" for c in chords), -11)
    roots = ["D2", "A1", "B1", "F#1", "G1", "D2", "G1", "A1"]
    t.line(bass, " ".join(f"{r}:1 {up(r, 1)}:1 {r}:1 {up(r, 1)}:1" for r in roots), -6)
    t.line(timpani, " ".join(f"{r}:2 A1:2" if r != "A1" else "A1:2 D2:2" for r in
                             ["D2", "A1", "D2", "A1", "D2", "D2", "D2", "A1"]), -9)
    return t.render(fx("reverb", 50, 50, 80))


@recipe
def ice_room_Bg():
    """Sparkly: glockenspiel arpeggios, celesta-like tune, soft pad."""
    t = Track(112, 8)
    chords = ["C5+E5+G5", "B4+D5+G5", "A4+C5+E5", "G4+B4+E5",
              "F4+A4+C5", "E4+G4+C5", "D4+F4+A4", "D4+G4+B4"]
    t.line(glock, arp(chords, [0, 1, 2, 3, 4, 3, 2, 1], 0.5), -8)
    t.line(musicbox,
           "E6:2 G6:1 E6:1 D6:3 G5:1 C6:2 E6:1 C6:1 B5:4 "
           "A5:2 C6:1 F6:1 E6:2 G6:2 F6:1 E6:1 D6:1 C6:1 B5:2 D6:2", -6)
    t.line(pad, "C3+G3+E4:4 G2+D3+B3:4 A2+E3+C4:4 E2+B2+G3:4 "
                "F2+C3+A3:4 C3+G3+E4:4 D3+A3+F4:4 G2+D3+B3:4", -17)
    t.line(sub, "C2:4 G1:4 A1:4 E2:4 F1:4 C2:4 D2:4 G1:4", -12)
    return t.render(fx("echo", 0.8, 0.85, 268, 0.25, "reverb", 45, 40, 70))


@recipe
def bopu_room_Bg():
    """Playful pop: a catchy square hook, syncopated bass, claps."""
    t = Track(120, 8)
    hook1 = "B4:0.5 D5:0.5 G5:0.5 D5:0.5 B4:0.5 D5:0.5 G5:1 "
    hook2 = "A4:0.5 D5:0.5 F#5:0.5 D5:0.5 A5:1 F#5:1 "
    t.line(lead,
           hook1 + hook2 +
           "G5:0.5 E5:0.5 B4:0.5 E5:0.5 G5:0.5 B5:0.5 A5:0.5 G5:0.5 "
           "E5:1 G5:0.5 E5:0.5 C5:1 D5:1 " +
           hook1 + hook2 +
           "G5:0.5 A5:0.5 B5:0.5 G5:0.5 E5:1 G5:1 "
           "A5:0.5 G5:0.5 E5:0.5 C5:0.5 D5:1 r:1", -3)
    roots = ["G2", "D2", "E2", "C2"] * 2
    t.line(bass, " ".join(f"{r}:0.75 {r}:0.75 {r}:0.5 {up(r, 1)}:0.5 {r}:0.5 {r}:1"
                          for r in roots), -5)
    chords = ["G3+B3+D4", "F#3+A3+D4", "G3+B3+E4", "G3+C4+E4"] * 2
    t.line(keys_stab, " ".join(f"r:0.5 {c}:0.5 r:0.5 {c}:0.5 r:0.5 {c}:0.5 r:0.5 {c}:0.5"
                               for c in chords), -14)
    t.hits(kick(), [0, 1.5, 2], -6)
    t.hits(clap(), [1, 3], -11)
    t.hits(hat(), [0.5, 1.5, 2.5, 3.5], -18)
    return t.render(fx("reverb", 30, 50, 40))
