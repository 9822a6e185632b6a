"""Small synthesis kit on top of sox.

Every tone is made by `sox -n ... synth` (so the sound itself is sox's work); Python only
places the rendered tones on a time line, adds them up, and hands the mix back to sox for
filtering, reverb, level and OGG encoding.

All audio inside the kit is mono float at RATE. Tones are rendered at 44.1 kHz (the sox
`pluck` generator needs it) and resampled by sox on the way out.
"""

from __future__ import annotations

import functools
import math
import os
import subprocess
import tempfile
from array import array
from typing import Iterable, Sequence

RATE = 22050
SYNTH_RATE = 44100
SOX = "sox"
HEADROOM = 0.25

_RAW = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(RATE)]


class SoxError(RuntimeError):
    """A sox call failed; carries the command and sox's own message."""


def _run(cmd: Sequence[str], stdin: bytes | None = None) -> bytes:
    # Arguments are always a list: nothing is ever parsed by a shell.
    proc = subprocess.run(list(cmd), input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=False)
    err = proc.stderr.decode(errors="replace")
    # A warning (clipping, a bend that did not fit) means a recipe is wrong: fail loudly.
    if proc.returncode != 0 or "WARN" in err or "FAIL" in err:
        raise SoxError(f"{' '.join(cmd)}\n{err}")
    return proc.stdout


def _num(x) -> str:
    """Format a number the way sox likes it (no exponent, trimmed)."""
    if isinstance(x, str):
        return x
    s = f"{float(x):.6f}".rstrip("0").rstrip(".")
    return s if s not in ("", "-0") else "0"


def fx(*args) -> list[str]:
    """One sox effect as an argument list, numbers formatted."""
    return [_num(a) for a in args]


def fade(kind: str, fade_in: float, length: float, fade_out: float) -> list[str]:
    """sox `fade`: kind q/h/t/l/p, fade-in length, stop position, fade-out length."""
    return fx("fade", kind, fade_in, length, fade_out)


def decay(length: float, attack: float = 0.002) -> list[str]:
    """Exponential decay over the whole length (sox 'l' fade: 100 dB over the fade)."""
    return fade("l", attack, length, length - attack)


# ---------------------------------------------------------------------------------------
# Tones


@functools.lru_cache(maxsize=4096)
def _render(args: tuple[str, ...], channels: int) -> array:
    cmd = [SOX, "-R", "-V2", "-r", str(SYNTH_RATE), "-c", str(channels), "-n", *_RAW, "-",
           *args]
    out = array("f")
    out.frombytes(_run(cmd))
    return out


def tone(length: float, parts: Iterable, effects: Iterable[str] = ()) -> array:
    """Render one sox synth call.

    parts: tuples (wave, frequency[, weight]) such as ("sine", 440, 0.5) or
    ("pinknoise", 0) or ("sine", "800/200"); frequency may be a sweep string.
    Several parts become several synth channels mixed down with their weights.
    """
    parts = list(parts)
    synth = ["synth", _num(length)]
    weights = []
    for p in parts:
        wave, freq = p[0], p[1]
        weights.append(p[2] if len(p) > 2 else 1.0 / len(parts))
        synth.append(wave)
        if not wave.endswith("noise"):
            synth.append(_num(freq))
    args = list(synth)
    # HEADROOM keeps filters, bends and reverb inside sox's range; levels are set at the end.
    if len(parts) > 1:
        args += ["remix", ",".join(f"{i + 1}v{_num(w * HEADROOM)}" for i, w in enumerate(weights))]
    else:
        args += fx("vol", weights[0] * HEADROOM)
    args += [str(e) for e in effects]
    return _render(tuple(args), len(parts))


def hz(note: str | float) -> float:
    """Note name (A4 = 440 Hz, sharps '#', flats 'b') or a number to Hz."""
    if not isinstance(note, str):
        return float(note)
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[note[0].upper()]
    rest = note[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


# ---------------------------------------------------------------------------------------
# Mixing


class Mix:
    """A growing mono time line of float samples at RATE."""

    def __init__(self) -> None:
        self.buf = array("d")

    def __len__(self) -> int:
        return len(self.buf)

    @property
    def seconds(self) -> float:
        return len(self.buf) / RATE

    def add(self, samples: Sequence[float], at: float = 0.0, db: float = 0.0) -> None:
        """Add samples starting at `at` seconds, scaled by `db` decibels."""
        start = int(round(at * RATE))
        if start < 0:
            samples = samples[-start:]
            start = 0
        n = len(samples)
        if n == 0:
            return
        end = start + n
        if end > len(self.buf):
            self.buf.extend(array("d", [0.0]) * (end - len(self.buf)))
        g = 10.0 ** (db / 20.0)
        seg = self.buf[start:end]
        if g == 1.0:
            self.buf[start:end] = array("d", map(float.__add__, seg, samples))
        else:
            self.buf[start:end] = array("d", (a + b * g for a, b in zip(seg, samples)))


def process(samples: Sequence[float], effects: Sequence[str], normalise: bool = True) -> array:
    """Run a mono float buffer through a sox effects chain and return the result.
    With `normalise`, the input is first brought to a peak of HEADROOM so that nothing
    clips inside sox (the final level is set when the clip is written)."""
    peak = _peak(samples)
    scale = HEADROOM / peak if normalise and peak > 0 else 1.0
    data = array("f", (x * scale for x in samples)).tobytes()
    out = array("f")
    if not effects:
        out.frombytes(data)
        return out
    out.frombytes(_run([SOX, "-R", "-V2", *_RAW, "-", *_RAW, "-", *effects], data))
    return out


def _peak(samples: Sequence[float]) -> float:
    return max((abs(x) for x in samples), default=0.0)


def trim_tail(samples: array, floor_db: float = -55.0) -> array:
    peak = _peak(samples)
    if peak <= 0.0:
        return samples
    floor = peak * 10.0 ** (floor_db / 20.0)
    end = len(samples)
    while end > 0 and abs(samples[end - 1]) < floor:
        end -= 1
    return samples[:end]


def _fade_edges(samples: array, fade_in: float, fade_out: float) -> array:
    out = array("f", samples)
    n = len(out)
    fi = min(n, int(fade_in * RATE))
    for i in range(fi):
        out[i] *= i / fi
    fo = min(n, int(fade_out * RATE))
    for i in range(fo):
        out[n - 1 - i] *= i / fo
    return out


def one_shot(mix: Mix, post: Sequence[str] = (), tail: float = 0.3, min_len: float = 0.1,
             max_len: float = 2.0) -> array:
    """Finish a non-looping effect: post effects with room for their tail, trailing
    silence trimmed, clamped to [min_len, max_len] seconds, edges de-clicked."""
    buf = array("f", mix.buf) + array("f", [0.0]) * int(tail * RATE)
    out = trim_tail(process(buf, list(post)))
    lo, hi = int(min_len * RATE), int(max_len * RATE)
    if len(out) < lo:
        out += array("f", [0.0]) * (lo - len(out))
    fade_out = 0.012
    if len(out) > hi:
        out = out[:hi]
        fade_out = 0.15  # a cut ring must die away, not stop
    return _fade_edges(out, 0.0015, fade_out)


class Loop:
    """A cyclic piece of `length` seconds.

    Events are placed in one period; anything ringing past the end wraps around to the
    start (the period is folded), so the loop carries its own tails. `bed` holds
    material that is not periodic (noise washes); it is laid over three periods and the
    seam is closed with a short cross-fade. Post effects (reverb, echo) run over three
    periods and the middle one is kept, so their tails wrap as well.
    """

    def __init__(self, length: float) -> None:
        self.length = length
        self.n = int(round(length * RATE))
        self.events = Mix()
        self.bed = Mix()

    def add(self, samples, at: float, db: float = 0.0) -> None:
        self.events.add(samples, at % self.length, db)

    def add_bed(self, samples, at: float = 0.0, db: float = 0.0) -> None:
        """Non-periodic material on the three-period time line (0 .. 3 * length)."""
        self.bed.add(samples, at, db)

    def render(self, post: Sequence[str] = (), crossfade: float = 0.08) -> array:
        n = self.n
        period = array("d", [0.0]) * n
        ev = self.events.buf
        for k in range(0, len(ev), n):
            chunk = ev[k:k + n]
            period[:len(chunk)] = array("d", map(float.__add__, period[:len(chunk)], chunk))
        tiled = period * 3
        bed = self.bed.buf
        m = min(len(bed), len(tiled))
        tiled[:m] = array("d", map(float.__add__, tiled[:m], bed[:m]))
        x = process(tiled, list(post))
        if len(x) < 3 * n:
            x += array("f", [0.0]) * (3 * n - len(x))
        out = x[n:2 * n]
        f = min(int(crossfade * RATE), n // 4)
        # Raised-cosine, equal-gain: periodic content (identical in both periods) passes
        # unchanged; only the non-periodic bed is blended across the seam.
        for i in range(f):
            a = 0.5 - 0.5 * math.cos(math.pi * i / f)
            out[i] = out[i] * a + x[2 * n + i] * (1.0 - a)
        return out


# ---------------------------------------------------------------------------------------
# Output


def write_ogg(samples: Sequence[float], path: str, peak_db: float = -3.0,
              quality: int = 3) -> None:
    """Normalise to `peak_db` dBFS and encode as mono OGG Vorbis at RATE."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array("f", samples).tobytes()
    tmp = tempfile.NamedTemporaryFile(dir=os.path.dirname(path), suffix=".ogg", delete=False)
    tmp.close()
    try:
        _run([SOX, "-R", "-V2", *_RAW, "-", "-C", str(quality), "-r", str(RATE), "-c", "1",
              tmp.name, "gain", "-n", _num(peak_db)], data)
        os.replace(tmp.name, path)
    finally:
        if os.path.exists(tmp.name):
            os.unlink(tmp.name)


def read_wav_mono(path: str) -> array:
    """Decode any file sox reads into mono float at RATE."""
    out = array("f")
    out.frombytes(_run([SOX, "-R", "-V2", path, *_RAW, "-", "remix", "-"]))
    return out
