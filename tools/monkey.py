#!/usr/bin/env python3
"""Writes a random play script: from launch straight past the intro (the startGame command),
then taps, drags, two-finger drags and back-button taps anywhere on the screen, with a picture every 30 steps and a dump
at the end. Seeded, so a run that goes wrong replays.

    python3 tools/monkey.py SEED [STEPS] > /tmp/monkey.json
    build/asan/app/dollhouse --headless --agree-privacy --data-dir /tmp/m/data --width 480 --height 270 \\
        --script /tmp/monkey.json --out /tmp/m

Run it on the sanitizer build to look for crashes and memory faults in the whole game loop,
drawing included; the in-process monkey tests (tests/game/content/monkey_test.cpp) check
what the house must look like afterwards.
"""
import json
import random
import sys

W, H = 1920, 1080  # design pixels: the script player maps them onto the window


def point(margin=0):
    return [round(random.uniform(-margin, W + margin), 1), round(random.uniform(-margin, H + margin), 1)]


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    random.seed(seed)
    steps = [{"type": "wait", "frames": 1},
             {"type": "command", "name": "startGame"},
             {"type": "wait", "seconds": 6.0}]
    for k in range(count):
        r = random.random()
        if r < 0.5:
            steps.append({"type": "tap", "at": point(), "finger": random.randint(1, 3)})
        elif r < 0.85:
            steps.append({"type": "drag", "finger": random.randint(1, 3),
                          "path": [point(20) for _ in range(random.randint(2, 4))],
                          "duration": round(random.uniform(0.2, 1.5), 2)})
        elif r < 0.93:
            steps.append({"type": "parallel", "steps": [
                {"type": "drag", "finger": 1, "path": [point(), point()], "duration": 0.8},
                {"type": "drag", "finger": 2, "path": [point(), point()], "duration": 0.6}]})
        else:
            steps.append({"type": "tap", "at": [111, 111], "comment": "the back button"})
        steps.append({"type": "wait", "frames": random.randint(1, 40)})
        if k % 30 == 29:
            steps.append({"type": "screenshot", "file": f"monkey-{k + 1:03d}.png"})
    steps += [{"type": "wait", "seconds": 5.0}, {"type": "dump", "file": "monkey-end.json"}]
    json.dump({"comment": f"random play, seed {seed}", "version": 1, "frameStep": 1 / 60, "steps": steps},
              sys.stdout, indent=1)
    print()


if __name__ == "__main__":
    main()
