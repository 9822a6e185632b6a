"""Clothes racks and wardrobes in the themed rooms (a module of furnish.EXTRA_MODULES).

Every suit of a room (suits.SUITS) has one holder in that room: the first ones hang on a
two-rail clothes rack (a `YijiaClothes` per hanger, its suit's body piece shown on the
hanger's "CBody"), the last nine sit in a three-by-three wardrobe (a `WardrobeClothes` per
compartment, showing the suit's wardrobe picture). Each holder object is named after its
suit ("g5"), names its suit in its `SetClothes`, and draws the suit's picture only while it is
shown (the template carries no clothes pictures, so a room loads only those in view).

A few suits of each room are there from the start (`OPEN`: the first two on the rack and the
first in the wardrobe); the holders of the others stay in place, switched off, for the paint
book to put their silhouettes in front of and to switch on when a picture is finished.

Where: a free stretch of wall at one end of each room (`PLACE`: the x of the rack's left
end), clear of the furniture of furnish.LAYOUT and of the dolls' places.
"""
import math

from common import ROOT, GROUND_Y, node, spr
from furnish import comp, picture, r4
import suits as S

PREFIXES = ('suits_',)

# The x of the left end of the rack; the wardrobe stands right of it.
PLACE = {'Princess_Room': -28.6, 'Sports_Room': -28.2, 'Ins_Room': 9.5, 'Ocean_Room': -27.6,
         'Space_Room': -27.6, 'Royal_Room': -27.6, 'Ice_Room': -19.0, 'Bopu_Room': -19.0}
IN_WARDROBE = 9
OPEN_ON_RACK = 2
OPEN_IN_WARDROBE = 1
HANGER = 0.85          # units between two hangers
HANG_SCALE = 0.7       # a hanging suit's size against the worn one
RAILS = (3.0, 0.9)     # world y of the two rails
CELL_W, CELL_H = 1.05, 1.2
CELL_SCALE = 0.6
GAP = 0.5              # between the rack and the wardrobe
OUT = '#5a3e36'


def room_suits(room):
    return [d for d in S.SUITS if d['room'] == room]


def open_suits(room):
    """The suits a new game finds in the room."""
    rs = room_suits(room)
    rack = rs[:len(rs) - IN_WARDROBE]
    return [d['name'] for d in rack[:OPEN_ON_RACK]] + [d['name'] for d in rs[len(rack):][:OPEN_IN_WARDROBE]]


def rack_svg(width, color, light):
    w = int(width * 100)
    h = int((RAILS[0] - GROUND_Y + 0.3) * 100)
    top = 20
    low = int((RAILS[0] - RAILS[1]) * 100) + top
    o = [f'<rect x="10" y="{top}" width="14" height="{h - top - 10}" rx="7" fill="{color}" stroke="{OUT}" stroke-width="6"/>',
         f'<rect x="{w - 24}" y="{top}" width="14" height="{h - top - 10}" rx="7" fill="{color}" stroke="{OUT}" stroke-width="6"/>',
         f'<rect x="4" y="{h - 22}" width="40" height="16" rx="8" fill="{color}" stroke="{OUT}" stroke-width="6"/>',
         f'<rect x="{w - 44}" y="{h - 22}" width="40" height="16" rx="8" fill="{color}" stroke="{OUT}" stroke-width="6"/>']
    for y in (top, low):
        o.append(f'<rect x="6" y="{y - 6}" width="{w - 12}" height="14" rx="7" fill="{light}" stroke="{OUT}" stroke-width="6"/>')
    return w, h, '\n'.join(o)


def cabinet_svg(color, light):
    cols, rows = 3, IN_WARDROBE // 3
    w = int(cols * CELL_W * 100 + 40)
    h = int(rows * CELL_H * 100 + 70)
    o = [f'<rect x="4" y="20" width="{w - 8}" height="{h - 24}" rx="14" fill="{color}" stroke="{OUT}" stroke-width="6"/>',
         f'<rect x="0" y="4" width="{w}" height="26" rx="10" fill="{light}" stroke="{OUT}" stroke-width="6"/>']
    for c in range(cols):
        for r in range(rows):
            x = 20 + c * CELL_W * 100
            y = 40 + r * CELL_H * 100
            o.append(f'<rect x="{x + 4:.0f}" y="{y + 4:.0f}" width="{CELL_W * 100 - 8:.0f}" height="{CELL_H * 100 - 8:.0f}" '
                     f'rx="10" fill="{light}" stroke="{OUT}" stroke-width="5"/>')
    return w, h, '\n'.join(o)


def hanger_node(d, x, y, active):
    name = d['name']
    body = node('CBody', (0, -0.62, 0), [spr(None, -7)])
    hook = node('Hook', (0, 0, 0))
    comps = [comp('BoxCollider', center=[0, -0.6, 0], size=[1.2, 1.1, 20]),
             comp('SetClothes', clothesName=name),
             comp('YijiaClothes')]
    return node(name, (x, y, 0), comps, [body, hook], scale=[HANG_SCALE, HANG_SCALE, 1], active=active)


def compartment_node(d, x, y, active):
    comps = [spr(None, -7),
             comp('BoxCollider', center=[0, 0, 0], size=[1.6, 1.8, 20]),
             comp('SetClothes', clothesName=d['name']),
             comp('WardrobeClothes')]
    return node(d['name'], (x, y, 0), comps, scale=[CELL_SCALE, CELL_SCALE, 1], active=active)


def room_nodes(room):
    if room not in PLACE:
        return []
    rs = room_suits(room)
    rack, ward = rs[:len(rs) - IN_WARDROBE], rs[len(rs) - IN_WARDROBE:]
    opened = set(open_suits(room))
    color, light = S.THEMES[room]['pairs'][0]
    per_rail = math.ceil(len(rack) / 2)
    rack_w = per_rail * HANGER + 0.5
    x0 = PLACE[room]
    out = []

    res, _, _ = picture(room, 'suits_rack', rack_svg(rack_w, color, light), (0.0, 0.0))
    hangers = []
    for i, d in enumerate(rack):
        rail = i // per_rail
        x = 0.25 + HANGER / 2 + (i % per_rail) * HANGER
        hangers.append(hanger_node(d, x, RAILS[rail] - GROUND_Y, d['name'] in opened))
    out.append(node('ClothesRack', (r4(x0), GROUND_Y, 0), [spr(res, -9)], hangers))

    cab = cabinet_svg(color, light)
    res, cw, _ = picture(room, 'suits_wardrobe', cab, (0.0, 0.0))
    cells = []
    rows = IN_WARDROBE // 3
    for i, d in enumerate(ward):
        c, r = i % 3, i // 3
        x = 0.2 + (c + 0.5) * CELL_W
        y = (cab[1] / 100) - (0.4 + (r + 0.5) * CELL_H)
        cells.append(compartment_node(d, r4(x), r4(y), d['name'] in opened))
    out.append(node('Wardrobe', (r4(x0 + rack_w + GAP), GROUND_Y, 0), [spr(res, -9)], cells))
    return out
