#!/usr/bin/env python3
"""Writes assets/scripts/paint.json: a child's visit to the paint book, headless.

In the Ins room the bird is carried toward the clothes rack and the room is scrolled to it;
the silhouette of the suit PICTURE (locked in a new game) is tapped and opens its numbered
picture; every area is coloured by one tap each, colour 1 first (when a colour is complete
the book chooses the next, so the palette needs no tap); back in the room the suit appears
where its silhouette was, and it is dragged onto the bird, who wears it. A screenshot and a
dump at each step (paint-*.png, paint-*.json).

The taps land on a point inside each area: the centre of the area's largest triangle, from
the mesh in its drawing. They are exact taps (the finger lifts where it went down): the
picture opens at its own size (scale 1 on a wide screen), so a piece's pixels are design
pixels from its object's place, its bottom-left corner.

Run: python3 tools/paint_play.py (after the pictures change).
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets')
PICTURE = 'i3'
ROOM = 'Ins_Room'
HOLDER = f'{ROOM}/ClothesRack/{PICTURE}'
PICTURE_OBJ = 'NumPaint/PaintBook/paintGlobal/Picture'
# The silhouette stands 0.62 units (scaled 0.7 with its hanger) under its holder's origin.
SHADOW_OFFSET = [0, 43]


def area_point(folder, stem):
    """A point inside the area: (dx, dy) in design pixels from its bottom-left, dy down."""
    text = open(os.path.join(folder, stem + '.svg')).read()
    h = float(re.search(r'<svg[^>]*\bheight="([0-9.]+)', text).group(1))
    mesh = json.loads(re.search(r'<metadata id="mesh">(.*?)</metadata>', text, re.S).group(1))
    v, t = mesh['v'], mesh['t']
    best, point = -1, None
    for k in range(0, len(t), 3):
        (ax, ay), (bx, by), (cx, cy) = [(v[2 * i], v[2 * i + 1]) for i in t[k:k + 3]]
        area = abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2
        if area > best:
            best, point = area, ((ax + bx + cx) / 3, (ay + by + cy) / 3)
    x, y = point
    return [round(x, 1), round(-(h - y), 1)]


def shot(name, comment=None):
    s = [{"type": "screenshot", "file": f"paint-{name}.png"}, {"type": "wait", "frames": 1},
         {"type": "dump", "file": f"paint-{name}.json"}]
    if comment:
        s[0]["comment"] = comment
    return s


def main():
    folder = os.path.join(ROOT, 'Paint', 'i', PICTURE)
    info = json.load(open(os.path.join(folder, 'infos.json')))
    areas = []
    for item in info['items']:
        stem = item['n'].split('.')[0]
        f = stem.split('_')
        if len(f) >= 3 and f[2] == '0':
            areas.append((int(f[0][3:]), stem))
    areas.sort(key=lambda a: a[0])   # stable: the description's order within a colour
    steps = [
        {"type": "wait", "frames": 1, "comment": "the title sets itself up"},
        {"type": "command", "name": "startGame", "comment": "past the maker's intro and the title, as a tap on start"},
        {"type": "wait", "seconds": 6.0, "comment": "the loading scene, then the overlay shows the Apartment (it is down at 5 s)"},
        {"type": "command", "name": "switchRoom", "args": [ROOM], "comment": "into the Ins room, as its door would"},
        {"type": "wait", "seconds": 3.5},
        {"type": "drag", "finger": 1, "path": [{"object": f"{ROOM}/niao", "offset": [0, -110]}, [1000, 700], [1450, 760]],
         "duration": 1.0, "comment": "the bird is carried toward the clothes rack"},
        {"type": "wait", "seconds": 1.5},
        {"type": "drag", "finger": 2, "path": [[1700, 60], [900, 70], [150, 60]], "duration": 0.7,
         "comment": "the room scrolled to its right end: the rack, the suits and the silhouettes"},
        {"type": "wait", "seconds": 3.0},
    ]
    steps += shot('01-silhouette', f'the suit {PICTURE} is a silhouette on the rack')
    steps += [{"type": "tap", "at": {"object": HOLDER, "offset": SHADOW_OFFSET},
               "comment": "the silhouette tapped: the paint book opens on its picture"},
              {"type": "wait", "seconds": 4.5}]
    steps += shot('02-picture', 'the numbered picture, colour 1 chosen')
    half = len(areas) // 2
    for n, (k, stem) in enumerate(areas):
        steps.append({"type": "tap", "at": {"object": f"{PICTURE_OBJ}/{stem}", "offset": area_point(folder, stem)},
                      "comment": f"colour {k}: {stem}"})
        steps.append({"type": "wait", "seconds": 0.4})
        if n + 1 == half:
            steps += shot('03-half-coloured', 'half of the areas coloured')
    steps += shot('04-finished', 'every area coloured: the picture celebrates')
    steps += [{"type": "wait", "seconds": 4.0 + 3.5, "comment": "four seconds later, back to the room"},
              {"type": "wait", "seconds": 1.0, "comment": "the suit appears with its star burst and grows"}]
    steps += shot('05-suit-unlocked', 'the silhouette has become the suit')
    steps += [{"type": "drag", "finger": 1, "path": [{"object": f"{HOLDER}/CBody"}, [1100, 500], {"object": f"{ROOM}/niao/Body"}],
               "duration": 1.2, "comment": "the new suit lifted off the rack and let go on the bird"},
              {"type": "wait", "seconds": 1.5}]
    steps += shot('06-dressed', 'the bird wears the suit it coloured')
    steps.append({"type": "quit"})
    script = {"comment": f"The paint book: the silhouette of {PICTURE} in the Ins room opens its picture, every area is "
                         "coloured, the suit appears in the room and the bird is dressed in it (written by "
                         "tools/paint_play.py).",
              "version": 1, "frameStep": 1 / 60, "steps": steps}
    with open(os.path.join(ROOT, 'scripts', 'paint.json'), 'w') as f:
        f.write(json.dumps(script, indent=1, ensure_ascii=False) + '\n')
    print(f'assets/scripts/paint.json: {len(areas)} areas of {PICTURE}, {len(steps)} steps')


if __name__ == '__main__':
    main()
