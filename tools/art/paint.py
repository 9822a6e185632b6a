#!/usr/bin/python3
"""The paint book: one numbered picture per suit, drawn from the suit's own description.

For every suit of suits.SUITS (159: "g1".."g24", "y1".."y20", "i1".."i20", "d1".."d19",
"space1", "royal1", "ice1", "bopu1" .. 19) this draws the same flat layout as the suit's
wardrobe picture (suits.picture_parts) and the same closed areas (suits.areas), cut into the
regions a child actually sees: an area drawn over another takes its place out of the one below,
so every region is one closed shape (with holes where something lies on it). Each region
that holds a fingertip at the picture's starting scale becomes a white, numbered area; smaller
ones (a heart on a sleeve, a thin stripe) stay drawn in their suit colour as decoration, and
specks thinner than two outline widths are drawn in their colour too but get no line of their
own. A bold outline piece is drawn over everything.

Writes, per picture, assets/Paint/<book>/<name>/:
  infos.json    {"width", "height", "line": {x, y, n}, "items": [{x, y, n}, ...]}: every piece's
                bottom-left corner in pixels of a 1080-high reference screen (x from the left,
                y from the bottom), items in drawing order: areas, decorations, number labels.
  <stem>.svg    one piece each, in pixels, its own bounding box. Stems "col<k>_<free>_<0|1|2>":
                k the colour number, 0 an area (white, no stroke, with its triangle mesh in
                <metadata id="mesh">{"v": [x0, y0, ...], "t": [i, j, k, ...]}</metadata>, the
                same pixels as the drawing, y down), 1 its number label (the h-th label of k
                belongs to the h-th area of k), 2 a decoration ("dec0_...").
  line.svg      the outline.
and the palette table assets/Paint/colors.txt ("<name>,<count>.RRGGBB.RRGGBB...", one line a
picture; colour k is the suit colour of the areas numbered k, so a finished picture looks like
the suit) and assets/Paint/start_unlocked.json (the suits a new game finds open in each room,
as wardrobes.open_suits; they need no picture to unlock but have one all the same).

Geometry: shapely for the cutting and the fingertip test, earcut (python3-mapbox-earcut) for the
meshes; both Debian packages (tools/setup.sh), so run it with the system python:
  /usr/bin/python3 tools/art/paint.py [name ...]      (no names: every picture)
tools/art/paint_check.py checks the written book without either library.
"""
import json
import math
import os
import re
import shutil
import sys

try:
    import numpy as np
    import mapbox_earcut as earcut
    from shapely import affinity
    from shapely.geometry import LineString, MultiPolygon, Polygon, box
    from shapely.ops import polylabel, unary_union
    from shapely.validation import make_valid
except ImportError as e:
    sys.exit(f'paint.py: {e}: it needs the Debian packages python3-shapely and python3-mapbox-earcut '
             f'(tools/setup.sh) and the system python: /usr/bin/python3 tools/art/paint.py')

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import suits as S  # noqa: E402
import wardrobes as W  # noqa: E402
from common import ROOT, OUT, write  # noqa: E402

PAINT = os.path.join(ROOT, 'Paint')
REF_W, REF_H = 1920, 1080      # the reference screen the pieces are placed on
# A picture fills the room between the palette's two columns (about 1150 pixels of the
# screen's middle) and leaves the frame's top and bottom free: each suit is scaled to fit.
MAX_W, MAX_H = 1150.0, 880.0
LINE_W = 12.0                  # outline width in picture pixels (inner lines)
EDGE_W = 16.0                  # the suit's outer edge
LABEL_H = 44.0                 # height of a number label, pixels
LABEL_MIN_H = 30.0
LABEL_COLOR = '#5a3e36'
SPECK = 2.0 * LINE_W           # a region narrower than this everywhere is left to the outline

# How big a fingertip is, and how big a reference pixel is on the screens the game meets: a
# phone shows its 1080 reference pixels over about 68 mm, a 4:3 tablet over about 148 mm.
FINGER_MM = 5.0
MM_PER_PX = {'phone': 68.0 / REF_H, 'tablet': 148.0 / REF_H}
LATE_BOOKS = ('Space_Room', 'Royal_Room', 'Ice_Room', 'Bopu_Room')


def start_scale(name, room, device):
    """The scale a picture opens at, as the painting screen sets it."""
    if device == 'tablet':
        return 0.6 if room in LATE_BOOKS else 1.0
    if room in LATE_BOOKS:
        return 0.85
    return 1.4 if name in ('g23', 'g10') else 1.0


def finger_px(d):
    """The smallest width (picture pixels) an area must hold to be a child's target."""
    return max(FINGER_MM / (MM_PER_PX[dev] * start_scale(d['name'], d['room'], dev)) for dev in MM_PER_PX)


def book_of(name):
    return name.rstrip('0123456789')


# ---------------------------------------------------------------------------- SVG paths to polygons

_TOK = re.compile(r'[MmLlHhVvCcQqAaZz]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')


def _arc(p0, rx, ry, phi, large, sweep, p1, n):
    """Points of an SVG elliptical arc from p0 to p1 (endpoint form, SVG 1.1 F.6.5)."""
    (x1, y1), (x2, y2) = p0, p1
    if rx == 0 or ry == 0 or (x1, y1) == (x2, y2):
        return [p1]
    c, s = math.cos(phi), math.sin(phi)
    dx, dy = (x1 - x2) / 2, (y1 - y2) / 2
    xp, yp = c * dx + s * dy, -s * dx + c * dy
    rx, ry = abs(rx), abs(ry)
    lam = xp * xp / (rx * rx) + yp * yp / (ry * ry)
    if lam > 1:
        rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
    num = rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp
    den = rx * rx * yp * yp + ry * ry * xp * xp
    k = math.sqrt(max(0.0, num / den)) * (-1 if large == sweep else 1)
    cxp, cyp = k * rx * yp / ry, -k * ry * xp / rx
    cx, cy = c * cxp - s * cyp + (x1 + x2) / 2, s * cxp + c * cyp + (y1 + y2) / 2

    def ang(ux, uy, vx, vy):
        a = math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)
        return a

    t1 = ang(1, 0, (xp - cxp) / rx, (yp - cyp) / ry)
    dt = ang((xp - cxp) / rx, (yp - cyp) / ry, (-xp - cxp) / rx, (-yp - cyp) / ry)
    if not sweep and dt > 0:
        dt -= 2 * math.pi
    elif sweep and dt < 0:
        dt += 2 * math.pi
    m = max(2, int(abs(dt) / (2 * math.pi) * n))
    out = []
    for i in range(1, m + 1):
        t = t1 + dt * i / m
        out.append((cx + c * rx * math.cos(t) - s * ry * math.sin(t), cy + s * rx * math.cos(t) + c * ry * math.sin(t)))
    out[-1] = p1
    return out


def path_rings(d, n=48):
    """The closed rings of an SVG path (the subset suits.py writes: M L H V C Q q A Z)."""
    toks = _TOK.findall(d)
    rings, ring = [], []
    i, cmd = 0, None
    cur = start = (0.0, 0.0)

    def num():
        nonlocal i
        v = float(toks[i])
        i += 1
        return v

    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in 'Zz':
                if len(ring) > 2:
                    rings.append(ring)
                ring, cur = [], start
                continue
        rel = cmd.islower()
        C = cmd.upper()
        bx, by = cur if rel else (0.0, 0.0)
        if C == 'M':
            if len(ring) > 2:
                rings.append(ring)
            cur = (bx + num(), by + num())
            start, ring = cur, [cur]
            cmd = 'l' if rel else 'L'
        elif C == 'L':
            cur = (bx + num(), by + num())
            ring.append(cur)
        elif C == 'H':
            cur = ((bx if rel else 0) + num(), cur[1])
            ring.append(cur)
        elif C == 'V':
            cur = (cur[0], (cur[1] if rel else 0) + num())
            ring.append(cur)
        elif C in 'CQ':
            k = 3 if C == 'C' else 2
            pts = [cur] + [(bx + num(), by + num()) for _ in range(k)]
            for j in range(1, 17):
                u = j / 16
                if k == 3:
                    a, b, c_, e = pts
                    x = (1 - u) ** 3 * a[0] + 3 * (1 - u) ** 2 * u * b[0] + 3 * (1 - u) * u * u * c_[0] + u ** 3 * e[0]
                    y = (1 - u) ** 3 * a[1] + 3 * (1 - u) ** 2 * u * b[1] + 3 * (1 - u) * u * u * c_[1] + u ** 3 * e[1]
                else:
                    a, b, e = pts
                    x = (1 - u) ** 2 * a[0] + 2 * (1 - u) * u * b[0] + u * u * e[0]
                    y = (1 - u) ** 2 * a[1] + 2 * (1 - u) * u * b[1] + u * u * e[1]
                ring.append((x, y))
            cur = pts[-1]
        elif C == 'A':
            rx, ry, rot, large, sweep = num(), num(), num(), num(), num()
            p1 = (bx + num(), by + num())
            ring += _arc(cur, rx, ry, math.radians(rot), int(large), int(sweep), p1, n)
            cur = p1
        else:
            raise ValueError(f'path command {cmd!r} in {d!r}')
    if len(ring) > 2:
        rings.append(ring)
    return rings


def path_shape(d):
    """The filled shape of a path as SVG fills it (non-zero: the suits' paths are all simple
    outlines or one outline drawn crossing itself, like a bow)."""
    parts = []
    for r in path_rings(d):
        p = Polygon(r)
        parts.append(p if p.is_valid else make_valid(p))
    return _polys(unary_union(parts))


def _polys(g):
    """Only the areal parts of a geometry (cutting can leave lines and points behind)."""
    if g.is_empty:
        return MultiPolygon()
    if isinstance(g, Polygon):
        return g
    if isinstance(g, MultiPolygon):
        return g
    ps = [p for p in getattr(g, 'geoms', []) if isinstance(p, (Polygon, MultiPolygon))]
    return unary_union(ps) if ps else MultiPolygon()


def valid(g):
    """The geometry made valid (the cutting's rounding can leave a ring touching itself)."""
    return _polys(g if g.is_valid else make_valid(g))


def pieces_of(g):
    if g.is_empty:
        return []
    return [g] if isinstance(g, Polygon) else list(g.geoms)


# ---------------------------------------------------------------------------- the suit, flat

def suit_regions(d):
    """The suit as it is drawn flat (suit units, y down): a list of (shape, colour) in drawing
    order, each clipped as the suit clips it and placed as picture_parts places its piece."""
    c = d['colors']
    out = []
    for piece, x, y, ang in S.picture_parts(d):
        parts = S.areas(d, piece)
        if not parts:
            continue
        w, _ = S.SIZES[piece]
        outline = path_shape(parts[0]['d'])
        for a in parts:
            g = path_shape(a['d'])
            if a['clip']:
                g = valid(g.intersection(outline))
            g = affinity.rotate(g, ang, origin=(w / 2, 0))
            g = affinity.translate(g, x, y)
            out.append((g, c[a['role']].lower()))
    return out


def visible_regions(regions):
    """What shows of each drawn shape once everything drawn later covers it: (polygon, colour)
    per closed region, the lowest first."""
    covered = MultiPolygon()
    out = []
    for g, col in reversed(regions):
        g = valid(g)
        vis = valid(g.difference(covered)) if not covered.is_empty else g
        covered = valid(unary_union([covered, g])) if not covered.is_empty else g
        for p in pieces_of(vis):
            if p.is_valid:
                out.append((p, col))
    out.reverse()
    return out


def silhouette(d):
    """The suit's whole outline (suit units), for its shadow in the room."""
    return unary_union([g for g, _ in suit_regions(d)])


# ---------------------------------------------------------------------------- number labels

def _ell(cx, cy, rx, ry, a0=0, a1=360, n=28):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# Each digit as strokes in a 6 x 10 box (y down); drawn as filled shapes, so any vector
# renderer shows them without a font.
DIGITS = {
    '0': [_ell(3, 5, 2.7, 4.6)],
    '1': [[(1.2, 2.4), (3.4, 0.4), (3.4, 9.6)]],
    '2': [_ell(3, 3, 2.6, 2.6, 190, 340, 12) + [(0.4, 9.6), (5.8, 9.6)]],
    '3': [_ell(3, 2.6, 2.4, 2.2, 200, 450, 14), _ell(3, 7.1, 2.7, 2.5, 270, 520, 14)],
    '4': [[(4.4, 9.6), (4.4, 0.4), (0.3, 6.8), (5.9, 6.8)]],
    '5': [[(5.4, 0.4), (1.0, 0.4), (0.7, 4.4)] + _ell(3, 6.6, 2.8, 3.0, 230, 490, 16)],
    '6': [_ell(3, 6.7, 2.7, 2.9), [(0.35, 6.3), (1.4, 2.6), (3.9, 0.4)]],
    '7': [[(0.3, 0.4), (5.7, 0.4), (2.2, 9.6)]],
    '8': [_ell(3, 2.6, 2.3, 2.2), _ell(3, 7.2, 2.7, 2.4)],
    '9': [_ell(3, 3.3, 2.7, 2.9), [(5.65, 3.7), (4.6, 7.4), (2.1, 9.6)]],
}
DIGIT_W, DIGIT_H, DIGIT_GAP, DIGIT_STROKE = 6.0, 10.0, 1.6, 1.7


def label_shape(k, height, cx, cy):
    """The number k as a filled shape of the given height, centred on (cx, cy)."""
    text = str(k)
    total = len(text) * DIGIT_W + (len(text) - 1) * DIGIT_GAP + DIGIT_STROKE
    tall = DIGIT_H + DIGIT_STROKE
    s = height / tall
    parts = []
    for i, ch in enumerate(text):
        ox = i * (DIGIT_W + DIGIT_GAP) + DIGIT_STROKE / 2
        for stroke in DIGITS[ch]:
            line = LineString([(ox + x, DIGIT_STROKE / 2 + y) for x, y in stroke])
            parts.append(line.buffer(DIGIT_STROKE / 2, 8))
    g = unary_union(parts)
    g = affinity.scale(g, s, s, origin=(0, 0))
    return affinity.translate(g, cx - total * s / 2, cy - tall * s / 2)


def place_label(area, k):
    """A label for colour k inside the area, clear of the outline; None when none fits."""
    inner = area.buffer(-(LINE_W / 2 + 4))
    if inner.is_empty:
        return None
    spots = [polylabel(p, 1.0) for p in sorted(pieces_of(inner), key=lambda p: -p.area)]
    h = LABEL_H
    while h >= LABEL_MIN_H:
        for pt in spots:
            g = label_shape(k, h, pt.x, pt.y)
            if box(*g.bounds).within(inner):
                return g
        h -= 2
    return None


# ---------------------------------------------------------------------------- one picture

def _fmt(v):
    s = f'{v:.1f}'
    return s[:-2] if s.endswith('.0') else s


def _round_ring(r):
    return [(round(x, 1), round(y, 1)) for x, y in r.coords]


def tidy(g):
    """A cut region as closed shapes a renderer and a triangulator take as they are: hairline
    slivers and pinches (where two cuts meet at a point) opened up, corners on 0.1 px, each
    piece a valid polygon on its own."""
    g = valid(g.buffer(-0.75, join_style=2, mitre_limit=4).buffer(0.75, join_style=2, mitre_limit=4))
    out = []
    for p in pieces_of(g.simplify(0.15)):
        q = Polygon(_round_ring(p.exterior), [_round_ring(i) for i in p.interiors])
        for r in pieces_of(valid(q)):
            if r.area > 4.0 and r.is_valid:
                out.append(r)
    return out


def shape_d(g, ox, oy):
    """SVG path data of a shape (outer rings and holes; drawn with fill-rule evenodd)."""
    out = []
    for p in pieces_of(g):
        for ring in [p.exterior] + list(p.interiors):
            pts = list(ring.coords)[:-1]
            out.append('M' + ' L'.join(f'{_fmt(x - ox)} {_fmt(y - oy)}' for x, y in pts) + ' Z')
    return ' '.join(out)


def mesh_of(poly, ox, oy):
    """Earcut triangles of one polygon with its holes, in the piece's pixels (y down)."""
    rings = [poly.exterior] + list(poly.interiors)
    verts, ends = [], []
    for r in rings:
        pts = list(r.coords)[:-1]
        verts += [(round(x - ox, 1), round(y - oy, 1)) for x, y in pts]
        ends.append(len(verts))
    tri = earcut.triangulate_float64(np.array(verts, dtype=np.float64), np.array(ends, dtype=np.uint32))
    return {'v': [c for v in verts for c in v], 't': [int(i) for i in tri]}


def piece_svg(g, fill, meta=None):
    x0, y0, x1, y1 = g.bounds
    ox, oy = math.floor(x0), math.floor(y0)
    w, h = math.ceil(x1) - ox, math.ceil(y1) - oy
    m = ''
    if meta is not None:
        polys = pieces_of(g)
        assert len(polys) == 1, 'an area is one closed shape'
        m = f'<metadata id="mesh">{json.dumps(mesh_of(polys[0], ox, oy), separators=(",", ":"))}</metadata>\n'
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{m}'
            f'<path d="{shape_d(g, ox, oy)}" fill="{fill}" fill-rule="evenodd"/>\n</svg>\n')
    return text, (ox, oy, w, h)


def build(d):
    """Everything of one picture: {"infos", "files": {file: text}, "colors", "counts"}."""
    fpx = finger_px(d)
    drawn = suit_regions(d)
    regs = visible_regions(drawn)
    edge = valid(unary_union([g for g, _ in drawn]))
    ux0, uy0, ux1, uy1 = edge.bounds
    scale = min(MAX_W / (ux1 - ux0), MAX_H / (uy1 - uy0))
    regs = [(affinity.scale(g, scale, scale, origin=(0, 0)), col) for g, col in regs]
    edge = affinity.scale(edge, scale, scale, origin=(0, 0))
    # Move the picture so its top-left is at (0, 0), leaving room for the outer outline.
    x0, y0, x1, y1 = edge.bounds
    pad = EDGE_W
    regs = [(affinity.translate(g, pad - x0, pad - y0), col) for g, col in regs]
    edge = affinity.translate(edge, pad - x0, pad - y0)
    pw, ph = math.ceil(x1 - x0 + 2 * pad), math.ceil(y1 - y0 + 2 * pad)

    regs = [(p, col) for g, col in regs for p in tidy(g)]
    areas, decos, specks = [], [], []
    for g, col in regs:
        if g.buffer(-SPECK / 2).is_empty:
            specks.append((g, col))  # mostly under the outline: drawn, but given no line of its own
        elif g.buffer(-fpx / 2).is_empty:
            decos.append((g, col))
        else:
            areas.append((g, col))
    # Colour numbers: the colour covering most of the suit is 1.
    cover = {}
    for g, col in areas:
        cover[col] = cover.get(col, 0) + g.area
    colors = sorted(cover, key=lambda c: (-cover[c], c))
    number = {c: i + 1 for i, c in enumerate(colors)}

    files, items, labels = {}, [], []
    bx, by = (REF_W - pw) / 2, (REF_H - ph) / 2      # the picture's bottom-left on the screen

    def place(text, rect):
        ox, oy, w, h = rect
        return {'x': round(bx + ox, 1), 'y': round(by + (ph - (oy + h)), 1)}

    # Areas in order of colour, then top to bottom, left to right, so a child's search for
    # the next "2" goes down the suit.
    ordered = sorted(areas, key=lambda a: (number[a[1]], round(a[0].bounds[1] / 40), a[0].bounds[0]))
    seen = {}
    for g, col in ordered:
        k = number[col]
        h = seen[k] = seen.get(k, 0) + 1
        lab = place_label(g, k)
        if lab is None:
            raise AssertionError(f"{d['name']}: no room for the label of an area of colour {k}")
        stem = f'col{k}_a{h}'
        text, rect = piece_svg(g, '#ffffff', meta=True)
        files[f'{stem}_0.svg'] = text
        items.append(dict(place(text, rect), n=f'{stem}_0.svg'))
        ltext, lrect = piece_svg(lab, LABEL_COLOR)
        labels.append((f'{stem}_1.svg', ltext, lrect))
    for i, (g, col) in enumerate(decos + specks):
        text, rect = piece_svg(g, col)
        files[f'dec0_d{i + 1}_2.svg'] = text
        items.append(dict(place(text, rect), n=f'dec0_d{i + 1}_2.svg'))
    for name, text, rect in labels:
        files[name] = text
        items.append(dict(place(text, rect), n=name))

    # The outline: every region's edge, and the suit's outer edge bolder.
    lines = [g.boundary.buffer(LINE_W / 2, 4) for g, _ in areas + decos]
    lines.append(edge.boundary.buffer(EDGE_W / 2, 4))
    line = unary_union(lines).simplify(0.3)
    ltext, lrect = piece_svg(line, OUT)
    files['line.svg'] = ltext
    infos = {'width': pw, 'height': ph, 'line': dict(place(ltext, lrect), n='line.svg'), 'items': items}
    return {'infos': infos, 'files': files, 'colors': colors,
            'counts': dict(areas=len(areas), decorations=len(decos), specks=len(specks))}


def palette_line(name, colors):
    return f'{name},{len(colors)}.' + '.'.join(c.lstrip('#').upper() for c in colors)


def palette_order(names):
    """Longer names first where one begins with another ("g10" before "g1" would take its
    colours for "g1" in a reader that takes the first line starting with the name): books in
    order, then by number."""
    return sorted(names, key=lambda n: (book_of(n), int(n[len(book_of(n)):])))


def write_picture(d, pic):
    folder = os.path.join(PAINT, book_of(d['name']), d['name'])
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    for fn, text in pic['files'].items():
        write(os.path.join(folder, fn), text)
    write(os.path.join(folder, 'infos.json'), json.dumps(pic['infos'], indent=1) + '\n')


def main(names):
    chosen = [d for d in S.SUITS if not names or d['name'] in names or book_of(d['name']) in names]
    if names and not chosen:
        sys.exit(f'paint: no suit or book named {" ".join(names)}')
    table_path = os.path.join(PAINT, 'colors.txt')
    table = {}
    if os.path.exists(table_path):
        for ln in open(table_path).read().splitlines():
            if ',' in ln:
                table[ln.split(',')[0]] = ln
    total = dict(areas=0, decorations=0, specks=0)
    for d in chosen:
        pic = build(d)
        write_picture(d, pic)
        table[d['name']] = palette_line(d['name'], pic['colors'])
        for k in total:
            total[k] += pic['counts'][k]
    known = {d['name'] for d in S.SUITS}
    lines = [table[n] for n in palette_order([n for n in table if n in known])]
    write(table_path, '\n'.join(lines) + '\n')
    opened = {room: W.open_suits(room) for room in S.THEMES}
    write(os.path.join(PAINT, 'start_unlocked.json'), json.dumps(opened, indent=1) + '\n')
    print(f'paint: {len(chosen)} pictures, {total["areas"]} numbered areas, {total["decorations"]} '
          f'decorations too small for a fingertip, {total["specks"]} specks thinner than two outlines '
          f'(drawn in their colour, without a line of their own)')


if __name__ == '__main__':
    main(sys.argv[1:])


# ---------------------------------------------------------------------------- looking at it

def composed_svg(name, filled=False):
    """One written picture put together as the game lays it out (areas white, or in their
    palette colours with `filled`), for a look at it: an SVG text of the reference screen."""
    folder = os.path.join(PAINT, book_of(name), name)
    infos = json.load(open(os.path.join(folder, 'infos.json')))
    colors = {}
    for ln in open(os.path.join(PAINT, 'colors.txt')).read().splitlines():
        if ln.split(',')[0] == name:
            colors = {i + 1: '#' + c[:6] for i, c in enumerate(ln.split(',')[1].split('.')[1:])}
    body = []
    for it in infos['items'] + [infos['line']]:
        text = open(os.path.join(folder, it['n'])).read()
        w, h = (float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', text).groups())
        inner = re.sub(r'<metadata.*?</metadata>\n?', '', text.split('>', 1)[1].rsplit('</svg>', 1)[0], flags=re.S)
        stem = it['n'].split('.')[0]
        if filled and stem.endswith('_0'):
            inner = inner.replace('fill="#ffffff"', f'fill="{colors[int(stem.split("_")[0][3:])]}"')
        if filled and stem.endswith('_1'):
            continue
        body.append(f'<g transform="translate({it["x"]} {REF_H - it["y"] - h})">{inner}</g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{REF_W}" height="{REF_H}" viewBox="0 0 {REF_W} {REF_H}">'
            f'<rect width="{REF_W}" height="{REF_H}" fill="#e9ecef"/>' + '\n'.join(body) + '</svg>\n')
