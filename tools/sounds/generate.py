#!/usr/bin/env python3
"""Make every clip of the game's sound catalogue.

    python3 tools/sounds/generate.py                 # all 78 names
    python3 tools/sounds/generate.py mao gou         # only these
    python3 tools/sounds/generate.py --assets /tmp/a # somewhere else

Effects and room music are synthesised with sox into assets/Sounds/<name>.ogg; voices are
spoken by espeak-ng into assets/Sounds_zh/<name>.ogg and assets/Sounds_en/<name>.ogg.
Output is mono OGG Vorbis at 22050 Hz, peak-normalised to -3 dBFS. Runs are repeatable:
the same sources give byte-identical files. The build never needs this tool; its output
is committed. Needs python3, sox and espeak-ng (tools/setup.sh installs them).
"""

from __future__ import annotations

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

import catalogue  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402
import voices  # noqa: E402
from soxsynth import RATE, write_ogg  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
PEAK_DB = -3.0
QUALITY = {catalogue.EFFECT: 3, catalogue.VOICE: 3, catalogue.MUSIC: 2}


def sources() -> dict[str, str]:
    """Which table makes each name; every catalogue name must come from exactly one."""
    found: dict[str, list[str]] = {}
    for table, names in (("effect", effects.RECIPES), ("music", music.RECIPES),
                         ("voice", voices.LINES)):
        for n in names:
            found.setdefault(n, []).append(table)
    problems = []
    for name, kind, _ in catalogue.ENTRIES:
        got = found.pop(name, [])
        if got != [kind]:
            problems.append(f"{name}: catalogue says {kind}, made by {got or 'nothing'}")
    for name, tables in found.items():
        problems.append(f"{name}: made by {tables} but not in the catalogue")
    for name, lines in voices.LINES.items():
        if sorted(lines) != sorted(voices.LANG_FOLDER):
            problems.append(f"{name}: voice needs exactly the languages {sorted(voices.LANG_FOLDER)}")
    if problems:
        raise SystemExit("sound sources do not match the catalogue:\n  " + "\n  ".join(problems))
    return {name: kind for name, kind, _ in catalogue.ENTRIES}


def build(name: str, kind: str, assets: str) -> list[tuple[str, float]]:
    written = []
    if kind == catalogue.VOICE:
        for lang, text in sorted(voices.LINES[name].items()):
            path = os.path.join(assets, voices.LANG_FOLDER[lang], name + ".ogg")
            samples = voices.speak(text, lang)
            write_ogg(samples, path, PEAK_DB, QUALITY[kind])
            written.append((path, len(samples) / RATE))
    else:
        table = effects.RECIPES if kind == catalogue.EFFECT else music.RECIPES
        samples = table[name]()
        path = os.path.join(assets, "Sounds", name + ".ogg")
        write_ogg(samples, path, PEAK_DB, QUALITY[kind])
        written.append((path, len(samples) / RATE))
    return written


def build_clock(stem: str, lang: str, text: str, assets: str) -> list[tuple[str, float]]:
    path = os.path.join(assets, voices.CLOCK_FOLDER, stem + ".ogg")
    samples = voices.speak(text, lang)
    write_ogg(samples, path, PEAK_DB, QUALITY[catalogue.VOICE])
    return [(path, len(samples) / RATE)]


def main(argv: list[str]) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    ap.add_argument("names", nargs="*",
                    help="catalogue names to make, or 'time' for the clock's words (default: all)")
    ap.add_argument("--assets", default=os.path.join(REPO, "assets"),
                    help="assets folder to write into (default: the repository's)")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = ap.parse_args(argv)

    kinds = sources()
    clock = not args.names or "time" in args.names
    names = [n for n in args.names if n != "time"] if args.names else catalogue.names()
    unknown = [n for n in names if n not in kinds]
    if unknown:
        ap.error(f"not in the sound catalogue: {', '.join(unknown)}")

    with open(os.path.join(HERE, "catalogue.txt"), "w", encoding="utf-8") as f:
        f.write(catalogue.catalogue_text())

    failed = 0
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {n: pool.submit(build, n, kinds[n], args.assets) for n in names}
        if clock:
            os.makedirs(os.path.join(args.assets, voices.CLOCK_FOLDER), exist_ok=True)
            for stem, lang, text in voices.clock_files():
                futures[stem] = pool.submit(build_clock, stem, lang, text, args.assets)
        for n in futures:
            try:
                for path, seconds in futures[n].result():
                    print(f"{seconds:6.2f} s  {os.path.relpath(path, args.assets)}")
            except Exception as e:  # report every broken recipe, not just the first
                failed += 1
                print(f"FAILED {n}: {e}", file=sys.stderr)
    if failed:
        print(f"{failed} sound(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
