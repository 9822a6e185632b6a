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

Suit shadows: under the holder of every suit that is not open at the start, a child named as
the suit's paint-book picture ("g23") shows the suit's silhouette (what the holder will show,
filled in one shadow colour) with a `MyCollButton` and a `SuiteShadow`; a tap opens the
picture. Its box is as wide as the space between two neighbours allows and taller than the
suit, so a child's finger that lands a little off still opens it. `SHADOWS` switches them on:
off until the `SuiteShadow` behaviour is in the game, since the scene loader refuses a
component it does not know. With shadows on, the holders of the locked suits are written
active (a shadow under a switched-off holder could never show); the shadow hides its holder's
suit until the picture is finished.
"""
import math

from common import ROOT, GROUND_Y, node, spr
from furnish import comp, r4
import furnish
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
SHADOWS = True         # the suit shadows of the paint book (see above)
SHADE = '#5a3e36'      # a shadow's colour, drawn at SHADE_ALPHA
SHADE_ALPHA = 0.35
RACK_BODY_Y = -0.62    # the hanger's "CBody" under the hook, local units
# A shadow's tap box in the holder's own units: a hanger's is as wide as the hanger spacing
# allows (0.85 world at scale 0.7 = 1.214) and reaches above and below the body; a
# compartment's fills its cell (1.05 x 1.2 world at scale 0.6 = 1.75 x 2.0) less a hair.
RACK_BOX = (1.2, 1.6)
CELL_BOX = (1.7, 1.95)


_DRY = False           # while true, pictures are only named, not written (for the checks)


def picture(room, name, drawn, pivot):
    if _DRY:
        return f'Art/Rooms/{room}/{name}', drawn[0] / 100, drawn[1] / 100
    return furnish.picture(room, name, drawn, pivot)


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


def shadow_svg(d, kind):
    """The silhouette of what a holder shows of the suit: the body piece on a hanger
    ("rack"), the whole suit laid out as its wardrobe picture ("cell"), without the hanger;
    every area and the outline's stroke in one colour."""
    def piece(p):
        parts = S.areas(d, p)
        o = [f'<path d="{a["d"]}" fill="{SHADE}"/>' for a in parts]
        o.append(f'<path d="{parts[0]["d"]}" fill="none" stroke="{SHADE}" stroke-width="{S.SW}"/>')
        return '\n'.join(o)
    if kind == 'rack':
        w, h = S.SIZES['CBody']
        body = piece('CBody')
    else:
        w, h = 160, 170
        body = '\n'.join(f'<g transform="translate({x} {y}) rotate({ang} {S.SIZES[p][0] / 2} 0)">{piece(p)}</g>'
                         for p, x, y, ang in S.picture_parts(d))
    return w, h, f'<g opacity="{SHADE_ALPHA}">{body}</g>'


def shadow_node(room, d, kind, holder_path):
    """The suit's shadow under its holder (see the module's header)."""
    name = d['name']
    res, _, _ = picture(room, f'suits_shadow_{name}', shadow_svg(d, kind), (0.5, 0.5))
    y = RACK_BODY_Y if kind == 'rack' else 0.0
    bw, bh = RACK_BOX if kind == 'rack' else CELL_BOX
    comps = [spr(res, -6),
             comp('BoxCollider', center=[0, 0, 0], size=[bw, bh, 20]),
             comp('MyCollButton'),
             comp('SuiteShadow', unlockSuite={"ref": holder_path})]
    return node(name, (0, y, -0.01), comps)


def hanger_node(d, x, y, active, shadow=None):
    name = d['name']
    body = node('CBody', (0, RACK_BODY_Y, 0), [spr(None, -7)])
    hook = node('Hook', (0, 0, 0))
    comps = [comp('BoxCollider', center=[0, -0.6, 0], size=[1.2, 1.1, 20]),
             comp('SetClothes', clothesName=name),
             comp('YijiaClothes')]
    kids = [body, hook] + ([shadow] if shadow else [])
    return node(name, (x, y, 0), comps, kids, scale=[HANG_SCALE, HANG_SCALE, 1], active=active)


def compartment_node(d, x, y, active, shadow=None):
    comps = [spr(None, -7),
             comp('BoxCollider', center=[0, 0, 0], size=[1.6, 1.8, 20]),
             comp('SetClothes', clothesName=d['name']),
             comp('WardrobeClothes')]
    return node(d['name'], (x, y, 0), comps, [shadow] if shadow else None, scale=[CELL_SCALE, CELL_SCALE, 1],
                active=active)


def room_nodes(room, shadows=None):
    """The room's rack and wardrobe; `shadows` (default `SHADOWS`) adds the suit shadows."""
    if room not in PLACE:
        return []
    shadows = SHADOWS if shadows is None else shadows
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
        locked = d['name'] not in opened
        # the shadow's picture is drawn even while shadows are off, ready for the switch
        shadow = shadow_node(room, d, 'rack', f'{room}/ClothesRack/{d["name"]}') if locked else None
        shadow = shadow if shadows else None
        hangers.append(hanger_node(d, x, RAILS[rail] - GROUND_Y, not locked or bool(shadow), shadow))
    out.append(node('ClothesRack', (r4(x0), GROUND_Y, 0), [spr(res, -9)], hangers))

    cab = cabinet_svg(color, light)
    res, cw, _ = picture(room, 'suits_wardrobe', cab, (0.0, 0.0))
    cells = []
    rows = IN_WARDROBE // 3
    for i, d in enumerate(ward):
        c, r = i % 3, i // 3
        x = 0.2 + (c + 0.5) * CELL_W
        y = (cab[1] / 100) - (0.4 + (r + 0.5) * CELL_H)
        locked = d['name'] not in opened
        # the shadow's picture is drawn even while shadows are off, ready for the switch
        shadow = shadow_node(room, d, 'cell', f'{room}/Wardrobe/{d["name"]}') if locked else None
        shadow = shadow if shadows else None
        cells.append(compartment_node(d, r4(x), r4(y), not locked or bool(shadow), shadow))
    out.append(node('Wardrobe', (r4(x0 + rack_w + GAP), GROUND_Y, 0), [spr(res, -9)], cells))
    return out


def shadow_boxes(room):
    """Every suit shadow of the room as it would stand with shadows on: {name: (x0, y0, x1,
    y1) of its tap box in world units, (w, h) of its picture in world units, holder path}."""
    out = {}

    def walk(n, ox, oy, sx, sy, path):
        t = n['transform']
        px, py = t['position'][0], t['position'][1]
        ksx, ksy = (t.get('scale') or [1, 1, 1])[:2]
        x, y = ox + px * sx, oy + py * sy
        for c in n.get('components', []):
            if c['type'] == 'SuiteShadow':
                box = next(b for b in n['components'] if b['type'] == 'BoxCollider')['fields']['size']
                res = next(b for b in n['components'] if b['type'] == 'SpriteRenderer')['fields']['sprite']
                w, h, _ = shadow_svg(S.by_name(n['name']), 'rack' if '/ClothesRack/' in path else 'cell')
                out[n['name']] = dict(box=(x - box[0] * sx * ksx / 2, y - box[1] * sy * ksy / 2,
                                           x + box[0] * sx * ksx / 2, y + box[1] * sy * ksy / 2),
                                      picture=(x - w / 200 * sx * ksx, y - h / 200 * sy * ksy,
                                               x + w / 200 * sx * ksx, y + h / 200 * sy * ksy),
                                      holder=path, unlock=c['fields']['unlockSuite']['ref'], sprite=res)
        for k in n.get('children', []):
            walk(k, x, y, sx * ksx, sy * ksy, f'{path}/{n["name"]}')

    global _DRY
    _DRY = True
    try:
        nodes = room_nodes(room, shadows=True)
    finally:
        _DRY = False
    for n in nodes:
        walk(n, 0.0, 0.0, 1.0, 1.0, room)
    return out
