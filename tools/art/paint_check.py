#!/usr/bin/env python3
"""Checks the paint book as the painting screen will read it (standard library only).

For every suit of suits.SUITS: its picture folder assets/Paint/<book>/<name>/ exists; infos.json
parses with "width", "height", "line" {x, y, n} and "items" [{x, y, n}]; every piece named there
is a file; every stem has three "_" fields, the first three characters and a number; stems are
unique; every colour with areas has as many labels, the colours run from 1 up without a gap and
the palette line has exactly that many colours; every area carries its triangle mesh, whose
triangles cover the area's shape (the sum of the triangles' areas is the shape's area, and no
triangle lies in a hole or outside); every label lies inside the area it belongs to. Also: the
palette table has one line per picture, and the first line beginning with a picture's name is
that picture's own ("g1" before "g10"); start_unlocked.json names real suits of each room;
every suit not open at the start has its shadow under its own holder, the shadows' tap boxes
hold their silhouettes and no two of a room overlap (as tools/art/wardrobes.py places them,
whether or not its `SHADOWS` switch is on yet).

  tools/art/paint_check.py [ASSETS_DIR]
Prints one line per fault and "paint check: N pictures, N faults"; exits 1 on any fault.
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import suits as S  # noqa: E402

STEM = re.compile(r'^(.{3})(\d+)_([^_]+)_(.+)$')
HEX = re.compile(r'^[0-9A-Fa-f]{6}')


def book_of(name):
    return name.rstrip('0123456789')


def rings_of(d):
    """The rings of a path made of M, L and Z only (as the book's pieces are written)."""
    rings = []
    for sub in re.findall(r'M([^MZ]*)Z', d):
        nums = [float(v) for v in re.findall(r'-?\d+(?:\.\d+)?', sub)]
        rings.append(list(zip(nums[0::2], nums[1::2])))
    if not rings:
        raise ValueError('no closed ring in the path')
    return rings


def ring_area(r):
    return abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(r, r[1:] + r[:1]))) / 2


def inside_ring(pt, r):
    x, y = pt
    c = False
    for (x0, y0), (x1, y1) in zip(r, r[1:] + r[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            c = not c
    return c


def inside(pt, rings):
    """Even-odd fill, as the pieces are drawn."""
    return sum(inside_ring(pt, r) for r in rings) % 2 == 1


def shape_area(rings):
    """Area under even-odd filling: a ring inside an odd number of others is a hole."""
    total = 0.0
    for i, r in enumerate(rings):
        depth = sum(inside_ring(r[0], o) for j, o in enumerate(rings) if j != i)
        total += ring_area(r) * (-1 if depth % 2 else 1)
    return total


def read_svg(path):
    text = open(path).read()
    m = re.search(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', text)
    if not m:
        raise ValueError('no width and height')
    paths = re.findall(r'<path d="([^"]*)"', text)
    if not paths:
        raise ValueError('no path')
    mesh = re.search(r'<metadata id="mesh">(.*?)</metadata>', text, re.S)
    fills = re.findall(r'fill="([^"]*)"', text)
    return dict(w=float(m.group(1)), h=float(m.group(2)), rings=[r for p in paths for r in rings_of(p)],
                mesh=json.loads(mesh.group(1)) if mesh else None, fills=fills, stroke='stroke=' in text)


def check_mesh(mesh, rings):
    """A fault text, or None when the triangles cover the shape."""
    v, t = mesh.get('v'), mesh.get('t')
    if not isinstance(v, list) or not isinstance(t, list) or len(v) % 2 or len(t) % 3 or not t:
        return 'mesh is not {"v": [x, y, ...], "t": [i, j, k, ...]}'
    n = len(v) // 2
    if any(not isinstance(i, int) or i < 0 or i >= n for i in t):
        return 'mesh index out of range'
    pts = list(zip(v[0::2], v[1::2]))
    tri_area = 0.0
    for a, b, c in zip(t[0::3], t[1::3], t[2::3]):
        (ax, ay), (bx, by), (cx, cy) = pts[a], pts[b], pts[c]
        area = abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2
        tri_area += area
        if area > 1.0 and not inside(((ax + bx + cx) / 3, (ay + by + cy) / 3), rings):
            return f'a triangle ({a}, {b}, {c}) lies outside the area or in a hole'
    want = shape_area(rings)
    if want <= 0 or abs(tri_area - want) > 0.01 * want + 2:
        return f'triangles cover {tri_area:.0f} px², the area is {want:.0f} px²'
    return None


def check_picture(folder, name, palette):
    faults = []

    def fault(text):
        faults.append(f'{name}: {text}')

    try:
        info = json.load(open(os.path.join(folder, 'infos.json')))
    except (OSError, ValueError) as e:
        return [f'{name}: infos.json: {e}']
    for key in ('width', 'height', 'line', 'items'):
        if key not in info:
            fault(f'infos.json has no "{key}"')
    if faults:
        return faults
    items = info['items']
    if not isinstance(items, list) or not items:
        return [f'{name}: no items']
    pieces, stems = {}, set()
    for it in [info['line']] + items:
        if not all(k in it for k in ('x', 'y', 'n')) or not isinstance(it['n'], str):
            fault(f'item {it} lacks x, y or n')
            continue
        stem = it['n'].split('.')[0]
        if stem in stems:
            fault(f'stem {stem} twice')
        stems.add(stem)
        path = os.path.join(folder, stem + '.svg')
        try:
            pieces[stem] = dict(read_svg(path), x=it['x'], y=it['y'])
        except (OSError, ValueError) as e:
            fault(f'{stem}.svg: {e}')
    areas, labels = {}, {}
    for it in items:
        stem = it['n'].split('.')[0]
        m = STEM.match(stem)
        if not m:
            fault(f'stem {stem} is not <3 chars><number>_<free>_<kind>')
            continue
        k, kind = int(m.group(2)), m.group(4)
        if kind == '0':
            areas.setdefault(k, []).append(stem)
        elif kind == '1':
            labels.setdefault(k, []).append(stem)
    if not areas:
        fault('no area to fill')
    if sorted(areas) != list(range(1, len(areas) + 1)):
        fault(f'colour numbers {sorted(areas)} do not run from 1 up')
    for k in sorted(set(areas) | set(labels)):
        if len(areas.get(k, [])) != len(labels.get(k, [])):
            fault(f'colour {k}: {len(areas.get(k, []))} areas, {len(labels.get(k, []))} labels')
    if palette is None:
        fault('no palette line')
    elif len(palette) != len(areas):
        fault(f'palette has {len(palette)} colours, the picture {len(areas)}')
    for k, stems_k in areas.items():
        for h, stem in enumerate(stems_k):
            p = pieces.get(stem)
            if not p:
                continue
            if p['fills'] != ['#ffffff'] or p['stroke']:
                fault(f'{stem}: an area is white and has no stroke (fills {p["fills"]})')
            if p['mesh'] is None:
                fault(f'{stem}: no mesh')
            else:
                bad = check_mesh(p['mesh'], p['rings'])
                if bad:
                    fault(f'{stem}: {bad}')
            # The h-th label of k in its area: its box's corners and middle in the area's pixels.
            lab = pieces.get(labels.get(k, [None] * (h + 1))[h] if h < len(labels.get(k, [])) else None)
            if lab:
                dx = lab['x'] - p['x']
                dy = (p['y'] + p['h']) - (lab['y'] + lab['h'])       # y down inside the area
                corners = [(dx, dy), (dx + lab['w'], dy), (dx, dy + lab['h']), (dx + lab['w'], dy + lab['h']),
                           (dx + lab['w'] / 2, dy + lab['h'] / 2)]
                if not all(inside(c, p['rings']) for c in corners):
                    fault(f'{stem}: its number label is not inside it')
    return faults


def read_palette(path):
    lines = open(path).read().split('\n')
    first = {}
    for name in (d['name'] for d in S.SUITS):
        for ln in lines:
            if ln.startswith(name):
                first[name] = ln
                break
    return lines, first


def check_shadows(assets, opened):
    """Every suit not open at the start has one shadow in its room, named as its picture, under
    its own holder, with its picture drawn; tap boxes hold their silhouettes and no two touch."""
    import wardrobes as W
    faults = []
    for room in S.THEMES:
        boxes = W.shadow_boxes(room)
        want = {d['name'] for d in S.SUITS if d['room'] == room} - set(opened.get(room, []))
        if set(boxes) != want:
            faults.append(f'{room}: shadows {sorted(set(boxes) - want)} too many, {sorted(want - set(boxes))} missing')
        for name, b in boxes.items():
            if b['unlock'] != b['holder'] or not b['holder'].endswith('/' + name):
                faults.append(f'{room}/{name}: the shadow\'s suit is {b["unlock"]}, its holder {b["holder"]}')
            if not os.path.exists(os.path.join(assets, b['sprite'] + '.svg')):
                faults.append(f'{room}/{name}: no silhouette {b["sprite"]}.svg')
            x0, y0, x1, y1 = b['box']
            px0, py0, px1, py1 = b['picture']
            if x1 - x0 < (px1 - px0) - 1e-6 or y1 - y0 < (py1 - py0) - 1e-6:
                faults.append(f'{room}/{name}: its tap box is smaller than the silhouette')
        items = sorted(boxes.items())
        for i, (a, ba) in enumerate(items):
            for b, bb in items[i + 1:]:
                (ax0, ay0, ax1, ay1), (bx0, by0, bx1, by1) = ba['box'], bb['box']
                if ax0 < bx1 and bx0 < ax1 and ay0 < by1 and by0 < ay1:
                    faults.append(f'{room}: the tap boxes of {a} and {b} overlap')
    return faults


def main(assets):
    paint = os.path.join(assets, 'Paint')
    faults = []
    try:
        lines, first = read_palette(os.path.join(paint, 'colors.txt'))
    except OSError as e:
        lines, first = [], {}
        faults.append(f'palette table: {e}')
    for d in S.SUITS:
        name = d['name']
        ln = first.get(name)
        palette = None
        if ln is not None:
            if ln.split(',')[0] != name:
                faults.append(f'{name}: the first palette line beginning with its name is {ln.split(",")[0]}\'s')
            fields = ln.split(',')
            if len(fields) < 2:
                faults.append(f'{name}: palette line has no colours')
            else:
                palette = fields[1].split('.')[1:]
                if not all(HEX.match(c) for c in palette):
                    faults.append(f'{name}: palette colour not RRGGBB in {fields[1]!r}')
        folder = os.path.join(paint, book_of(name), name)
        if not os.path.isdir(folder):
            faults.append(f'{name}: no folder {folder}')
            continue
        faults += check_picture(folder, name, palette)
    opened = {}
    try:
        opened = json.load(open(os.path.join(paint, 'start_unlocked.json')))
        for room, names in opened.items():
            for n in names:
                if n not in {d['name'] for d in S.SUITS if d['room'] == room}:
                    faults.append(f'start_unlocked: {n} is no suit of {room}')
        for room in S.THEMES:
            if room not in opened:
                faults.append(f'start_unlocked: no list for {room}')
    except (OSError, ValueError) as e:
        faults.append(f'start_unlocked.json: {e}')
    faults += check_shadows(assets, opened if isinstance(opened, dict) else {})
    for f in faults:
        print('FAIL:', f)
    print(f'paint check: {len(S.SUITS)} pictures, {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'assets')))
