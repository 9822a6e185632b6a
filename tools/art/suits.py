"""The clothing suits of the themed rooms, one description each, and their pictures.

Every suit is a dict in `SUITS` (built by `describe()`): its name (the name of its paint-book
picture: "g1".."g24" for Princess_Room, "y1".."y20" Sports_Room, "i1".."i20" Ins_Room,
"d1".."d19" Ocean_Room, "space1", "royal1", "ice1", "bopu1" .. 19 each), its room and theme,
its cut (body shape), sleeves, legs, pattern, and colours by role ("main", "second",
"accent", "trim"). The suits of one room share the room's palette and motifs; no two suits
have the same description (checked when the module loads).

A picture of a suit is a list of closed areas (`areas(desc, piece)`): each is one closed
path filled with one colour role, drawn in list order, optionally clipped by the piece's
outline (a stripe inside the body). The paint book draws the same list as its numbered
picture, one area per number, so it imports this module and reads `SUITS` and `areas()`;
`svg_of(desc, piece)` is only the coloured rendering of that list.

Pieces: "CBody" (120 x 104, pivot at the centre), "CLArm"/"CRArm" (40 x 40, pivot at the
top, 0.95), "CLLeg"/"CRLeg" (42 x 44, pivot at the top), as the dolls' own starting suits; a
suit without sleeves or legs has no such pieces (the document gives them as ""). Besides the
worn pieces each suit has its floor picture "<suit>_Floor" (a folded pile, pivot at the
bottom) and its wardrobe picture "<suit>_Wardrobe" (the whole suit on a hanger), both in
assets/yifu_Floor, so that a suit's clothes sprites sort as floor picture, wardrobe picture,
then the worn pieces.

Writes assets/yifu_Floor/*, assets/yifu/<suit>_* (not the dolls' starting suits, which
characters.py draws; their floor and wardrobe pictures are drawn here from the same colours)
and assets/ClothesPosData.json for every suit. Run alone or through gen.py.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, OUT, write, sprite_json  # noqa: E402

PIECES = ['CLArm', 'CBody', 'CRArm', 'CLLeg', 'CRLeg']
SW = 6

# ---------------------------------------------------------------------------- the rooms' themes

# prefix, count, theme word, palette (main, second) pairs, accents, trims, cuts, patterns
THEMES = {
    'Princess_Room': dict(prefix='g', count=24, theme='princess',
                          pairs=[('#ff8fc7', '#ffd6ea'), ('#c59cf5', '#efe3ff'), ('#ff6fa8', '#ffe08a'),
                                 ('#f7a8d8', '#ffffff'), ('#e58ad9', '#ffe9f6'), ('#ffb3c6', '#c9f0ff')],
                          accents=['#ffd43b', '#ffffff', '#b197fc', '#ff4d94'],
                          cuts=['gown', 'dress', 'puff', 'tee'],
                          patterns=['hearts', 'crowns', 'stars', 'bows', 'dots', 'hem']),
    'Sports_Room': dict(prefix='y', count=20, theme='sports',
                        pairs=[('#e8453c', '#ffffff'), ('#2f7de1', '#ffd43b'), ('#2fb86b', '#ffffff'),
                               ('#ff922b', '#1f3c88'), ('#7048e8', '#63e6be')],
                        accents=['#212529', '#ffffff', '#ffd43b'],
                        cuts=['jersey', 'track', 'tank', 'tee'],
                        patterns=['stripes', 'ball', 'chevron', 'band', 'number']),
    'Ins_Room': dict(prefix='i', count=20, theme='soft modern',
                     pairs=[('#b8d8be', '#f6efe4'), ('#e8c4c4', '#fffaf2'), ('#c9d6ea', '#f2e8cf'),
                            ('#f2d0a4', '#e0ecd8'), ('#d7c0e0', '#fdf6ec')],
                     accents=['#8d7b68', '#f7b2ad', '#9bb7a4'],
                     cuts=['knit', 'tee', 'overall', 'dress'],
                     patterns=['checks', 'rainbow', 'daisy', 'blocks', 'plain']),
    'Ocean_Room': dict(prefix='d', count=19, theme='seaside',
                       pairs=[('#1f4e8c', '#ffffff'), ('#2ec4d6', '#fff4d6'), ('#ffffff', '#1f4e8c'),
                              ('#4dabf7', '#ffe066'), ('#0b7285', '#c5f6fa')],
                       accents=['#e8453c', '#ffd43b', '#ffffff'],
                       cuts=['sailor', 'tee', 'dress', 'tank'],
                       patterns=['waves', 'fish', 'stripes', 'shells', 'anchor']),
    'Space_Room': dict(prefix='space', count=19, theme='space',
                       pairs=[('#1b1f5e', '#c0c9d6'), ('#3b2a7a', '#ff922b'), ('#dee2e6', '#364fc7'),
                              ('#0b3c5d', '#ffd43b'), ('#5f3dc4', '#63e6be')],
                       accents=['#ffd43b', '#ffffff', '#ff6b6b'],
                       cuts=['suit', 'jersey', 'tee', 'track'],
                       patterns=['planets', 'stars', 'rocket', 'rings', 'band']),
    'Royal_Room': dict(prefix='royal', count=19, theme='royal',
                       pairs=[('#7b2cbf', '#ffd43b'), ('#b5172f', '#ffe8a3'), ('#1c3faa', '#f1f3f5'),
                              ('#5c1a4a', '#f7c873'), ('#0f5c4a', '#ffd43b')],
                       accents=['#ffd43b', '#ffffff', '#e03131'],
                       cuts=['robe', 'gown', 'coat', 'puff'],
                       patterns=['crowns', 'diamonds', 'ermine', 'sash', 'fleur']),
    'Ice_Room': dict(prefix='ice', count=19, theme='ice',
                     pairs=[('#a5d8ff', '#ffffff'), ('#d0ebff', '#748ffc'), ('#e5dbff', '#ffffff'),
                            ('#74c0fc', '#e7f5ff'), ('#ffffff', '#91a7ff')],
                     accents=['#4dabf7', '#ffffff', '#9775fa'],
                     cuts=['coat', 'knit', 'dress', 'suit'],
                     patterns=['snow', 'icicles', 'fur', 'diamonds', 'dots']),
    'Bopu_Room': dict(prefix='bopu', count=19, theme='pop art',
                      pairs=[('#ffe600', '#ff2e88'), ('#00b4ff', '#ffe600'), ('#ff2e88', '#ffffff'),
                             ('#7cff4f', '#7b2ff7'), ('#ff9f1c', '#00b4ff')],
                      accents=['#212529', '#ffffff', '#ff2e88'],
                      cuts=['tee', 'overall', 'jersey', 'dress'],
                      patterns=['dots', 'burst', 'zigzag', 'hearts', 'blocks']),
}

# What each cut wears on the arms and legs.
CUTS = {
    'tee': ('short', 'shorts'), 'jersey': ('short', 'shorts'), 'track': ('long', 'pants'),
    'tank': (None, 'shorts'), 'gown': ('puff', None), 'dress': ('short', None), 'puff': ('puff', 'tights'),
    'knit': ('long', 'pants'), 'overall': ('short', 'pants'), 'sailor': ('short', 'pants'),
    'suit': ('long', 'pants'), 'robe': ('long', None), 'coat': ('long', 'pants'),
}


def describe():
    """Every suit's description, rooms in the paint book's order, numbers from 1. Cuts, patterns,
    colour pairs and accents go round at different paces; where a suit would repeat one made
    before, its colours move on until it is one of its own."""
    suits, seen = [], set()
    for room, t in THEMES.items():
        pairs, cuts, pats, accents = t['pairs'], t['cuts'], t['patterns'], t['accents']
        for k in range(t['count']):
            cut = cuts[k % len(cuts)]
            pattern = pats[(k + k // len(cuts)) % len(pats)]
            sleeve, legs = CUTS[cut]
            for shift in range(len(pairs) * len(accents)):
                main, second = pairs[(k * 2 + k // len(pairs) + shift) % len(pairs)]
                accent = accents[(k + k // 3 + shift // len(pairs)) % len(accents)]
                if accent in (main, second):
                    accent = accents[(accents.index(accent) + 1) % len(accents)]
                d = dict(name=f"{t['prefix']}{k + 1}", room=room, theme=t['theme'], cut=cut, sleeve=sleeve,
                         legs=legs, pattern=pattern, colors=dict(main=main, second=second, accent=accent, trim=OUT))
                if look(d) not in seen:
                    break
            seen.add(look(d))
            suits.append(d)
    return suits


def look(d):
    """What makes a suit look like itself: everything but its name and room."""
    return (d['cut'], d['sleeve'], d['legs'], d['pattern'], tuple(sorted(d['colors'].items())))


SUITS = describe()


def _check(suits):
    names = [s['name'] for s in suits]
    assert len(names) == len(set(names)), 'two suits of one name'
    looks = {}
    for s in suits:
        other = looks.setdefault(look(s), s['name'])
        assert other == s['name'], f"{other} and {s['name']} look alike"


_check(SUITS)


def by_name(name):
    for s in SUITS:
        if s['name'] == name:
            return s
    raise KeyError(name)


def starting_suits():
    """The dolls' own suits ("<animal>yi"), described from characters.py's colours."""
    import characters
    out = []
    for a in characters.ANIMALS:
        out.append(dict(name=a['name'] + 'yi', room=None, theme='everyday', cut='tee', sleeve='long', legs='pants',
                        pattern='buttons', colors=dict(main=a['shirt'], second=a['pants'], accent=a['trim'],
                                                       trim=OUT)))
    return out


# ---------------------------------------------------------------------------- closed shapes

def f(v):
    return f'{v:.1f}'.rstrip('0').rstrip('.')


def rect_d(x, y, w, h, r=0):
    r = min(r, w / 2, h / 2)
    if r <= 0:
        return f'M{f(x)} {f(y)} H{f(x + w)} V{f(y + h)} H{f(x)} Z'
    return (f'M{f(x + r)} {f(y)} H{f(x + w - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)} V{f(y + h - r)} '
            f'A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)} H{f(x + r)} A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)} '
            f'V{f(y + r)} A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)} Z')


def circle_d(cx, cy, r, ry=None):
    ry = ry or r
    return f'M{f(cx - r)} {f(cy)} A{f(r)} {f(ry)} 0 1 0 {f(cx + r)} {f(cy)} A{f(r)} {f(ry)} 0 1 0 {f(cx - r)} {f(cy)} Z'


def poly_d(pts):
    return 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts) + ' Z'


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    return [(cx + (ro if k % 2 == 0 else ri) * math.cos(math.radians(rot + k * 180 / n)),
             cy + (ro if k % 2 == 0 else ri) * math.sin(math.radians(rot + k * 180 / n))) for k in range(2 * n)]


def heart_d(cx, cy, s):
    return (f'M{f(cx)} {f(cy + s * 0.9)} C{f(cx - s * 1.4)} {f(cy)} {f(cx - s * 0.8)} {f(cy - s * 0.9)} {f(cx)} '
            f'{f(cy - s * 0.35)} C{f(cx + s * 0.8)} {f(cy - s * 0.9)} {f(cx + s * 1.4)} {f(cy)} {f(cx)} {f(cy + s * 0.9)} Z')


def crown_d(cx, cy, s):
    return poly_d([(cx - s, cy + s * 0.6), (cx - s, cy - s * 0.4), (cx - s * 0.5, cy), (cx, cy - s * 0.7),
                   (cx + s * 0.5, cy), (cx + s, cy - s * 0.4), (cx + s, cy + s * 0.6)])


def diamond_d(cx, cy, s):
    return poly_d([(cx, cy - s), (cx + s * 0.7, cy), (cx, cy + s), (cx - s * 0.7, cy)])


def bow_d(cx, cy, s):
    return poly_d([(cx, cy), (cx - s, cy - s * 0.6), (cx - s, cy + s * 0.6), (cx, cy), (cx + s, cy - s * 0.6),
                   (cx + s, cy + s * 0.6)])


def wave_band_d(x0, x1, y, h, n=4):
    step = (x1 - x0) / n
    top = f'M{f(x0)} {f(y)}' + ''.join(f' q{f(step / 2)} {f(-h * 0.6)} {f(step)} 0' for _ in range(n))
    return top + f' V{f(y + h)}' + ''.join(f' q{f(-step / 2)} {f(-h * 0.6)} {f(-step)} 0' for _ in range(n)) + ' Z'


def zigzag_band_d(x0, x1, y, h, n=6):
    step = (x1 - x0) / n
    pts = [(x0 + i * step, y + (h * 0.5 if i % 2 else 0)) for i in range(n + 1)]
    pts += [(x0 + i * step, y + h + (h * 0.5 if i % 2 else 0)) for i in range(n, -1, -1)]
    return poly_d(pts)


def fish_d(cx, cy, s):
    return (f'M{f(cx - s)} {f(cy)} Q{f(cx)} {f(cy - s * 0.8)} {f(cx + s * 0.6)} {f(cy)} L{f(cx + s * 1.1)} '
            f'{f(cy - s * 0.5)} V{f(cy + s * 0.5)} L{f(cx + s * 0.6)} {f(cy)} Q{f(cx)} {f(cy + s * 0.8)} {f(cx - s)} {f(cy)} Z')


def shell_d(cx, cy, s):
    return f'M{f(cx - s)} {f(cy + s * 0.5)} A{f(s)} {f(s)} 0 0 1 {f(cx + s)} {f(cy + s * 0.5)} L{f(cx)} {f(cy + s)} Z'


def anchor_d(cx, cy, s):
    return poly_d([(cx - s * 0.15, cy - s), (cx + s * 0.15, cy - s), (cx + s * 0.15, cy + s * 0.4), (cx + s * 0.7, cy + s * 0.1),
                   (cx + s * 0.5, cy + s * 0.8), (cx, cy + s), (cx - s * 0.5, cy + s * 0.8), (cx - s * 0.7, cy + s * 0.1),
                   (cx - s * 0.15, cy + s * 0.4)])


def rocket_d(cx, cy, s):
    return poly_d([(cx, cy - s), (cx + s * 0.4, cy - s * 0.3), (cx + s * 0.4, cy + s * 0.5), (cx + s * 0.7, cy + s),
                   (cx - s * 0.7, cy + s), (cx - s * 0.4, cy + s * 0.5), (cx - s * 0.4, cy - s * 0.3)])


def fleur_d(cx, cy, s):
    return (f'M{f(cx)} {f(cy - s)} Q{f(cx + s * 0.5)} {f(cy - s * 0.2)} {f(cx)} {f(cy + s * 0.3)} Q{f(cx + s)} '
            f'{f(cy - s * 0.6)} {f(cx + s)} {f(cy + s * 0.2)} L{f(cx)} {f(cy + s)} L{f(cx - s)} {f(cy + s * 0.2)} '
            f'Q{f(cx - s)} {f(cy - s * 0.6)} {f(cx)} {f(cy + s * 0.3)} Q{f(cx - s * 0.5)} {f(cy - s * 0.2)} {f(cx)} {f(cy - s)} Z')


# ---------------------------------------------------------------------------- the pieces' areas

BODY_CUTS = {
    'tee': 'M18 70 C16 40 30 12 60 12 C90 12 104 40 102 70 L104 96 L16 96 Z',
    'jersey': 'M16 70 C14 38 30 10 60 10 C90 10 106 38 104 70 L106 98 L14 98 Z',
    'track': 'M18 72 C16 40 30 12 60 12 C90 12 104 40 102 72 L102 98 L18 98 Z',
    'tank': 'M26 70 C24 40 36 12 60 12 C84 12 96 40 94 70 L98 96 L22 96 Z',
    'gown': 'M26 56 C24 30 38 12 60 12 C82 12 96 30 94 56 L88 62 L114 102 L6 102 L32 62 Z',
    'dress': 'M22 60 C20 34 34 12 60 12 C86 12 100 34 98 60 L112 100 L8 100 Z',
    'puff': 'M20 64 C14 36 32 10 60 10 C88 10 106 36 100 64 L108 98 L12 98 Z',
    'knit': 'M14 72 C12 38 30 10 60 10 C90 10 108 38 106 72 L104 100 L16 100 Z',
    'overall': 'M18 70 C16 40 30 12 60 12 C90 12 104 40 102 70 L104 98 L16 98 Z',
    'sailor': 'M18 70 C16 40 30 12 60 12 C90 12 104 40 102 70 L104 96 L16 96 Z',
    'suit': 'M14 70 C12 36 30 8 60 8 C90 8 108 36 106 70 L106 100 L14 100 Z',
    'robe': 'M16 60 C14 32 32 8 60 8 C88 8 106 32 104 60 L110 102 L10 102 Z',
    'coat': 'M14 68 C12 36 30 8 60 8 C90 8 108 36 106 68 L108 102 L12 102 Z',
}

SLEEVES = {'short': (4, 2, 32, 22, 10), 'long': (4, 2, 32, 34, 12), 'puff': (2, 0, 36, 24, 12)}
LEGS = {'shorts': (4, 0, 34, 22, 10), 'pants': (4, 0, 34, 40, 10), 'tights': (6, 0, 30, 42, 12)}


def motif_d(pattern, cx, cy, s):
    return {'hearts': heart_d, 'crowns': crown_d, 'stars': lambda x, y, r: poly_d(star_pts(x, y, r, r * 0.45)),
            'bows': bow_d, 'dots': circle_d, 'fish': fish_d, 'shells': shell_d, 'anchor': anchor_d,
            'planets': circle_d, 'rocket': rocket_d, 'diamonds': diamond_d, 'ermine': lambda x, y, r: circle_d(x, y, r * 0.6),
            'fleur': fleur_d, 'snow': lambda x, y, r: poly_d(star_pts(x, y, r, r * 0.35, 6)), 'daisy': circle_d,
            'ball': circle_d, 'burst': lambda x, y, r: poly_d(star_pts(x, y, r, r * 0.7, 10)),
            'number': lambda x, y, r: rect_d(x - r * 0.5, y - r, r, r * 2, 2), 'buttons': circle_d}[pattern](cx, cy, s)


def pattern_areas(d, kind, w, h):
    """The pattern over a piece of size w x h: (path, colour role, clipped) tuples."""
    p = d['pattern']
    k = sum(map(ord, d['name']))  # a suit's own offset, so two suits of one pattern differ in placing
    out = []
    if p == 'stripes':
        n = 3 if kind == 'body' else 2
        for i in range(n):
            y = h * (0.3 + 0.6 * i / n)
            out.append((rect_d(-4, y, w + 8, h * 0.1), 'second', True))
    elif p == 'band':
        out.append((rect_d(-4, h * 0.45, w + 8, h * 0.16), 'accent', True))
    elif p == 'chevron':
        out.append((poly_d([(-4, h * 0.35), (w / 2, h * 0.6), (w + 4, h * 0.35), (w + 4, h * 0.5), (w / 2, h * 0.75),
                            (-4, h * 0.5)]), 'second', True))
    elif p == 'checks':
        s = max(w, h) / 5
        for i in range(6):
            for j in range(6):
                if (i + j) % 2 == 0:
                    out.append((rect_d(i * s, j * s, s, s), 'second', True))
    elif p == 'blocks':
        out.append((rect_d(-4, -4, w / 2 + 4, h + 8), 'second', True))
        out.append((rect_d(w / 2, h * 0.6, w / 2 + 4, h * 0.4 + 4), 'accent', True))
    elif p == 'rainbow' and kind == 'body':
        for i, role in enumerate(['accent', 'second', 'main']):
            r = 26 - i * 8
            out.append((f'M{f(60 - r)} 80 A{f(r)} {f(r)} 0 0 1 {f(60 + r)} 80 Z', role, False))
    elif p == 'waves':
        out.append((wave_band_d(-4, w + 4, h * 0.55, h * 0.14), 'second', True))
        if kind == 'body':
            out.append((wave_band_d(-4, w + 4, h * 0.78, h * 0.1), 'accent', True))
    elif p == 'zigzag' or p == 'icicles':
        y = h * 0.7 if p == 'zigzag' else h * 0.04
        out.append((zigzag_band_d(-4, w + 4, y, h * 0.12), 'accent' if p == 'zigzag' else 'second', True))
    elif p == 'fur':
        out.append((rect_d(-4, h * 0.82, w + 8, h * 0.2, 6), 'second', True))
    elif p == 'sash' and kind == 'body':
        out.append((poly_d([(18, 14), (34, 14), (104, 90), (88, 96)]), 'accent', True))
    elif p == 'rings' and kind == 'body':
        out.append((circle_d(60, 56, 34, 10), 'accent', False))
        out.append((circle_d(60, 56, 18), 'second', False))
    elif p == 'hem':
        out.append((rect_d(-4, h * 0.8, w + 8, h * 0.25), 'second', True))
    elif p in ('plain', 'rainbow', 'sash', 'rings'):
        pass  # on the body only (above), or nothing at all
    else:
        # A scattering of one motif: a few on the body, one on a sleeve or leg.
        if kind == 'body':
            spots = [(38, 44), (82, 44), (60, 70), (36, 84), (84, 84)]
            n = 3 + k % 3
            size = 9 if p not in ('planets', 'ball', 'burst') else 11
        else:
            spots = [(w / 2, h * 0.55)]
            n, size = 1, min(w, h) * 0.22
        for i, (x, y) in enumerate(spots[:n]):
            role = 'accent' if i % 2 == 0 or p in ('stars', 'snow', 'ermine') else 'second'
            out.append((motif_d(p, x, y, size), role, kind != 'body'))
    return out


def areas(d, piece):
    """The closed areas of a suit's picture, in drawing order: dicts with "d" (path), "role"
    (colour role), "clip" (true: drawn inside the piece's outline only) and "outline" (true for
    the outline area itself, the first one). `piece`: a worn piece name, "Floor" or "Wardrobe".
    Empty for a piece the suit does not have."""
    if piece in ('Floor', 'Wardrobe'):
        raise ValueError('the floor and wardrobe pictures are made of the worn pieces; see picture_parts()')
    if piece == 'CBody':
        base = BODY_CUTS[d['cut']]
        out = [dict(d=base, role='main', clip=False, outline=True)]
        if d['cut'] == 'overall':
            out.append(dict(d=rect_d(36, 50, 48, 50, 6), role='second', clip=True, outline=False))
        if d['cut'] in ('sailor',):
            out.append(dict(d=poly_d([(34, 14), (86, 14), (60, 46)]), role='second', clip=True, outline=False))
        if d['cut'] in ('jersey', 'track', 'suit', 'coat', 'knit'):
            out.append(dict(d=poly_d([(44, 10), (76, 10), (60, 30)]), role='second', clip=True, outline=False))
        if d['cut'] in ('gown', 'dress', 'robe'):
            out.append(dict(d=rect_d(20, 56, 80, 8), role='accent', clip=True, outline=False))
        for pd, role, clip in pattern_areas(d, 'body', 120, 104):
            out.append(dict(d=pd, role=role, clip=clip, outline=False))
        return out
    if piece in ('CLArm', 'CRArm'):
        if not d['sleeve']:
            return []
        x, y, w, h, r = SLEEVES[d['sleeve']]
        out = [dict(d=rect_d(x, y, w, h, r), role='main', clip=False, outline=True),
               dict(d=rect_d(x, y + h - 7, w, 7), role='accent' if d['pattern'] != 'plain' else 'second', clip=True,
                    outline=False)]
        for pd, role, clip in pattern_areas(d, 'sleeve', w, h):
            if d['pattern'] in ('stripes', 'band', 'checks', 'waves', 'zigzag', 'blocks', 'fur', 'icicles', 'chevron'):
                out.append(dict(d=pd, role=role, clip=True, outline=False))
        return out
    if piece in ('CLLeg', 'CRLeg'):
        if not d['legs']:
            return []
        x, y, w, h, r = LEGS[d['legs']]
        out = [dict(d=rect_d(x, y, w, h, r), role='second' if d['cut'] not in ('overall',) else 'second', clip=False,
                    outline=True)]
        if d['legs'] == 'tights' or d['pattern'] in ('stripes', 'band'):
            out.append(dict(d=rect_d(x - 2, y + h * 0.45, w + 4, h * 0.14), role='accent', clip=True, outline=False))
        if d['legs'] == 'shorts':
            out.append(dict(d=rect_d(x, y, w, 6), role='main', clip=True, outline=False))
        return out
    raise KeyError(piece)


SIZES = {'CBody': (120, 104), 'CLArm': (40, 40), 'CRArm': (40, 40), 'CLLeg': (42, 44), 'CRLeg': (42, 44)}
PIVOTS = {'CBody': (0.5, 0.5), 'CLArm': (0.5, 0.95), 'CRArm': (0.5, 0.95), 'CLLeg': (0.5, 1.0), 'CRLeg': (0.5, 1.0)}
# Where each piece sits on the doll (local position of its renderer), as the dolls' own suits.
PLACES = {'CBody': (0, -0.02), 'CLArm': (0, 0.02), 'CRArm': (0, 0.02), 'CLLeg': (0, 0.02), 'CRLeg': (0, 0.02)}


def _group(d, piece, uid):
    """The SVG of one piece's areas (no <svg> around it)."""
    c = d['colors']
    parts = areas(d, piece)
    if not parts:
        return ''
    clip = f'{uid}_{piece}'
    o = [f'<clipPath id="{clip}"><path d="{parts[0]["d"]}"/></clipPath>']
    for a in parts:
        extra = f' clip-path="url(#{clip})"' if a['clip'] else ''
        o.append(f'<path d="{a["d"]}" fill="{c[a["role"]]}"{extra}/>')
    # The outline last, over everything, as the dolls are drawn.
    o.append(f'<path d="{parts[0]["d"]}" fill="none" stroke="{c["trim"]}" stroke-width="{SW}"/>')
    return '\n'.join(o)


def _svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<g stroke-linejoin="round" stroke-linecap="round">\n{body}\n</g>\n</svg>\n')


def svg_of(d, piece):
    """The coloured SVG of a worn piece, or None when the suit has no such piece."""
    g = _group(d, piece, d['name'])
    if not g:
        return None
    w, h = SIZES[piece]
    return _svg(w, h, g)


def picture_parts(d):
    """The whole suit laid out flat (the wardrobe picture and the paint book's picture):
    (piece, x, y, angle) in a 160 x 170 frame, sleeves and legs beside and under the body."""
    out = []
    if d['legs']:
        out += [('CLLeg', 36, 112, 0), ('CRLeg', 82, 112, 0)]
    if d['sleeve']:
        out += [('CLArm', 6, 36, 20), ('CRArm', 114, 36, -20)]
    out.append(('CBody', 20, 22, 0))
    return out


def wardrobe_svg(d):
    o = [f'<path d="M80 4 Q92 4 92 12 Q92 20 80 22 L44 34 H116 L80 22" fill="none" stroke="{OUT}" stroke-width="5"/>']
    for piece, x, y, ang in picture_parts(d):
        w, h = SIZES[piece]
        o.append(f'<g transform="translate({x} {y}) rotate({ang} {w / 2} 0)">{_group(d, piece, d["name"] + "_w")}</g>')
    return _svg(160, 170, '\n'.join(o))


def floor_svg(d):
    """A folded pile: the legs folded at the bottom, the body folded over them."""
    c = d['colors']
    o = [f'<path d="{rect_d(10, 52, 100, 26, 10)}" fill="{c["second"]}" stroke="{OUT}" stroke-width="{SW}"/>']
    o.append(f'<g transform="translate(14 6) scale(0.77 0.5)">{_group(d, "CBody", d["name"] + "_f")}</g>')
    return _svg(120, 82, '\n'.join(o))


# ---------------------------------------------------------------------------- writing

def position_document(suits):
    doc = {}
    for d in suits:
        parts = {}
        for piece in PIECES:
            has = bool(areas(d, piece))
            x, y = PLACES[piece] if has else (0, 0)
            parts[piece] = {"sprName": f"{d['name']}_{piece}" if has else "", "clothesPos": {"x": x, "y": y}}
        doc[d['name']] = parts
    return {"AllClothesPos": doc}


def clean():
    """Removes pictures of suits an earlier run wrote (names may have changed)."""
    ours = {d['name'] for d in SUITS}
    start = {d['name'] for d in starting_suits()}
    for folder in ('yifu', 'yifu_Floor'):
        path = os.path.join(ROOT, folder)
        if not os.path.isdir(path):
            continue
        for fn in os.listdir(path):
            suit = fn.split('_')[0]
            if folder == 'yifu' and suit in start:
                continue  # the dolls' own suits belong to characters.py
            if folder == 'yifu_Floor' or suit in ours:
                os.remove(os.path.join(path, fn))


def main():
    clean()
    start = starting_suits()
    for d in SUITS:
        for piece in PIECES:
            text = svg_of(d, piece)
            if text:
                write(f'{ROOT}/yifu/{d["name"]}_{piece}.svg', text)
                sprite_json(f'{ROOT}/yifu/{d["name"]}_{piece}.sprite.json', PIVOTS[piece])
    for d in SUITS + start:
        write(f'{ROOT}/yifu_Floor/{d["name"]}_Floor.svg', floor_svg(d))
        sprite_json(f'{ROOT}/yifu_Floor/{d["name"]}_Floor.sprite.json', (0.5, 0.0))
        write(f'{ROOT}/yifu_Floor/{d["name"]}_Wardrobe.svg', wardrobe_svg(d))
        sprite_json(f'{ROOT}/yifu_Floor/{d["name"]}_Wardrobe.sprite.json', (0.5, 0.5))
    write(f'{ROOT}/ClothesPosData.json', json.dumps(position_document(SUITS + start), indent=1, sort_keys=True) + '\n')
    print(f'suits: {len(SUITS)} suits and {len(start)} starting suits drawn')


if __name__ == '__main__':
    main()
