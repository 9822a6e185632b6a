"""The kitchen fixtures of the house: the café bar with the coffee machine and its cups, the
cooking corner with the stove, its pot, a pan, the kettle and water cups, and the floating
stone seat.

Where they stand (room, x of the piece's middle, in world units):
- Ins_Room, the café: the bar at x -17.1 (left of the café's stools), the coffee machine on
  its left end with a cup slot under the spout, two empty coffee cups on the bar.
- Princess_Room, the cooking corner right of the food counter: the stove at x 20.7 with a pot
  on it (fire burning), the sideboard at x 23.75 with the kettle, an empty water cup under its
  spout and a pan.
- Space_Room: the floating stone at x 24.8, right of the cabin (a doll or a
  toy put on it rides it up).

Pictures are drawn in the rooms' family look (the shared brown outline, flat fills) into the
room's folder with the prefix "kitchen_". Run through furnish.EXTRA_MODULES (gen.py).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, OUT, write, svg, sprite_json, node, spr, circ, path, rr  # noqa: E402

U = 100.0
PREFIXES = ('kitchen_',)
FEET_Y = -2.9
SW = 5


def comp(t, **fields):
    c = {"type": t}
    if fields:
        c["fields"] = fields
    return c


def r4(v):
    return round(v, 4)


def pic(room, name, w, h, body, pivot):
    write(f'{ROOT}/Art/Rooms/{room}/{name}.svg', svg(w, h, body))
    sprite_json(f'{ROOT}/Art/Rooms/{room}/{name}.sprite.json', pivot)
    return f'Art/Rooms/{room}/{name}'


def point(name, x, y, z=0):
    return node(name, (r4(x), r4(y), r4(z)))


# ------------------------------------------------------------------ pictures
def counter_body(w, h, top, trim):
    b = h - 4
    return (rr(6, 14, w - 12, b - 14, 10, top, OUT, 6) + rr(0, 4, w, 20, 8, trim, OUT, 6) +
            ''.join(rr(16 + k * (w - 32) / 2, 34, (w - 32) / 2 - 12, b - 44, 8, '#ffffff', OUT, 4) for k in range(2)))


def coffee_machine_body():
    w, h = 110, 150
    return w, h, (rr(8, 6, 94, 30, 10, '#ff8fab', OUT, SW) + rr(14, 30, 82, 112, 8, '#fff0f6', OUT, SW) +
                  rr(30, 44, 50, 16, 6, '#6f4e37', OUT, 3) + rr(36, 118, 38, 12, 4, '#adb5bd', OUT, 3) +
                  circ(88, 20, 6, '#ffd43b', OUT, 3))


def lever():
    w, h = 60, 20
    return w, h, rr(2, 4, 56, 12, 6, '#f783ac', OUT, 4) + circ(8, 10, 6, '#ffd43b', OUT, 3)


def stream():
    w, h = 12, 60
    return w, h, rr(2, 0, 8, 60, 4, '#8d5a3b')


def cup_body(color):
    w, h = 64, 64
    b = h - 4
    return w, h, (path(f'M8 6 L14 {b} L50 {b} L56 6 Z', color, OUT, SW) +
                  path(f'M54 18 q16 0 14 14 q-2 12 -16 10', 'none', OUT, SW) + path('M14 22 l4 20', 'none', '#ffffff', 4, ' opacity="0.7"'))


def drink(color):
    w, h = 48, 14
    return w, h, rr(0, 0, 48, 14, 6, color)


def stove_body():
    w, h = 180, 112
    b = h - 4
    return w, h, (rr(6, 12, w - 12, b - 12, 10, '#f1f3f5', OUT, 6) + rr(0, 4, w, 14, 6, '#495057', OUT, 6) +
                  rr(30, 44, w - 60, b - 54, 10, '#343a40', OUT, 5) + rr(44, 56, w - 88, b - 78, 6, '#ffa94d', OUT, 3) +
                  circ(30, 28, 7, '#fa5252', OUT, 3) + circ(w - 30, 28, 7, '#fa5252', OUT, 3))


def flame():
    w, h = 80, 30
    return w, h, ''.join(path(f'M{x} 28 q-8 -14 0 -26 q8 12 0 26 Z', '#4dabf7', '#1c7ed6', 2) for x in (14, 30, 46, 62))


def pot_body():
    w, h = 120, 70
    b = h - 4
    return w, h, (rr(14, 14, 92, b - 14, 14, '#ff922b', OUT, SW) + rr(6, 8, 108, 14, 7, '#ffa94d', OUT, SW) +
                  rr(0, 20, 16, 10, 5, '#495057', OUT, 3) + rr(104, 20, 16, 10, 5, '#495057', OUT, 3))


def pan_body():
    w, h = 150, 40
    b = h - 4
    return w, h, (path(f'M6 10 Q10 {b} 50 {b} L70 {b} Q106 {b} 110 10 Z', '#495057', OUT, SW) +
                  rr(106, 12, 42, 10, 5, '#c08552', OUT, 4))


def kettle_body():
    w, h = 110, 110
    b = h - 4
    return w, h, (path(f'M20 {b} Q8 40 36 28 L74 28 Q100 40 88 {b} Z', '#74c0fc', OUT, SW) +
                  path('M84 56 L106 30 L100 26 L78 48', '#74c0fc', OUT, SW) +
                  path('M36 28 Q55 -4 74 28', 'none', OUT, 6) + circ(55, 24, 6, '#ffd43b', OUT, 3) +
                  path(f'M34 {b - 24} q20 10 40 0', 'none', '#ffffff', 5, ' opacity="0.7"'))


def ladle():
    """A toy ladle (pivot at its feet, the toys' convention)."""
    w, h = 56, 120
    b = h - 4
    return w, h, (rr(24, 6, 10, b - 40, 5, '#c08552', OUT, 4) +
                  path(f'M6 {b - 36} Q6 {b} 28 {b} Q50 {b} 50 {b - 36} Z', '#ffd43b', OUT, 5) +
                  circ(29, 14, 6, '#ff8fab', OUT, 3))


def drop():
    w, h = 20, 26
    return w, h, path('M10 2 Q0 16 10 24 Q20 16 10 2 Z', '#4dabf7', OUT, 2)


def stone_body(lit=False):
    w, h = 170, 70
    b = h - 4
    body = path(f'M8 20 Q20 2 85 4 Q150 2 162 20 Q170 {b} 85 {b} Q0 {b} 8 20 Z', '#9775fa', OUT, 6)
    body += circ(50, 26, 8, '#e5dbff', OUT, 3) + circ(120, 34, 6, '#e5dbff', OUT, 3)
    return w, h, body


def glow():
    w, h = 190, 50
    return w, h, f'<ellipse cx="95" cy="25" rx="90" ry="18" fill="#b197fc" opacity="0.55"/>'


def _p(room, name, drawn, pivot):
    w, h, body = drawn
    return pic(room, name, w, h, body, pivot), w / U, h / U


# ------------------------------------------------------------------ pieces
TOY_S = 1.25          # as the rooms' toys


def toy_node(room, name, drawn, x, y):
    """A toy standing at (x, y) local to its parent, in the toys' conventions."""
    w, h, body = drawn
    pw, ph = round(w * TOY_S), round(h * TOY_S)
    fname = 'kitchen_' + name.lower()
    write(f'{ROOT}/Art/Rooms/{room}/{fname}.svg', svg(w, h, body, vb=f'0 0 {w} {h}', pw=pw, ph=ph))
    sprite_json(f'{ROOT}/Art/Rooms/{room}/{fname}.sprite.json', (0.5, 4 / h))
    sx, sy = max(pw / U, 0.7), max(ph / U, 0.7)
    comps = [spr(f'Art/Rooms/{room}/{fname}', 0),
             comp('BoxCollider', center=[0, r4(sy / 2 - 4 * TOY_S / U), 0], size=[r4(sx), r4(sy), 20]),
             comp('DragMoveCam'),
             comp('Toys', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=True,
                  canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=12)]
    return node(name, (x, y, y), comps)
def cup_node(room, name, x, y, drink_kind, full=False):
    """A cup standing at (x, y) local to its parent; its drink picture child is named after
    the drink ("coffee" or "water")."""
    color = '#ffffff' if drink_kind == 'coffee' else '#e7f5ff'
    res, wu, hu = _p(room, f'kitchen_cup_{drink_kind}', cup_body(color), (0.5, 4 / 64))
    dres, _, _ = _p(room, f'kitchen_{drink_kind}', drink('#8d5a3b' if drink_kind == 'coffee' else '#4dabf7'), (0.5, 0.5))
    sx, sy = max(wu, 0.7), max(hu, 0.7)
    comps = [spr(res, 0),
             comp('BoxCollider', center=[0, r4(sy / 2), 0], size=[r4(sx), r4(sy), 20]),
             comp('DragMoveCam'),
             comp('FoodTitle', foodType='water', canComplate=False),
             comp('Cup', hitTitles=['juiceMachine', 'shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=True,
                  canInTrash=True, offset=[0, 0.2, 0], isEmpty=not full)]
    return node(name, (r4(x), r4(y), r4(y)), comps, [node(drink_kind, (0, 0.5, -0.01), [spr(dres, 1)])])


def cafe_nodes(room):
    x, w, top = -17.1, 3.8, 1.1
    res = pic(room, 'kitchen_bar', int(w * U), int(top * U) + 8,
              counter_body(int(w * U), int(top * U) + 8, '#fcd5ce', '#e5989b'), (0.5, 4 / (top * U + 8)))
    mres, mw, mh = _p(room, 'kitchen_coffee_machine', coffee_machine_body(), (0.5, 4 / 150))
    lres, _, _ = _p(room, 'kitchen_lever', lever(), (8 / 60, 0.5))
    sres, _, _ = _p(room, 'kitchen_stream', stream(), (0.5, 1.0))
    slot_y = 0.12   # the drip tray, above the machine's feet
    machine = node('CoffeeMechine', (r4(-w / 2 + 0.75), top, top), [
        spr(mres, -3),
        comp('BoxCollider2D', offset=[0, 0.45], size=[0.8, 0.8]),
        comp('Vessel', Mytitle='juiceMachine', maxCount=1, XPointCount=1, YPointCount=1),
        comp('CoffeeMechine')], [
        point('p0', 0, slot_y),
        node('bar', (0.5, 1.25, -0.01), [spr(lres, -2)]),
        node('coffee', (0, 0.88, -0.01), [spr(sres, -2)], scale=[1, 0, 1]),
    ])
    cups = [cup_node(room, 'Cup_Coffee_1', 0.3, top, 'coffee'), cup_node(room, 'Cup_Coffee_2', 1.2, top, 'coffee')]
    kids = [point('p0', -w / 2 + 0.25, top), point('p1', w / 2 - 0.25, top), machine] + cups
    comps = [spr(res, -5), comp('Table'),
             comp('BoxCollider2D', offset=[0, r4(top + 0.1)], size=[r4(w), 0.6]),
             comp('Vessel', Mytitle='rock', itemCount=2, XPointCount=2, YPointCount=1)]
    return [node('Kitchen_Cafe', (x, FEET_Y, FEET_Y), comps, kids)]


def cooking_nodes(room):
    out = []
    # the stove with its pot
    sx, top = 20.7, 1.08
    res, _, _ = _p(room, 'kitchen_stove', stove_body(), (0.5, 4 / 112))
    fres, _, _ = _p(room, 'kitchen_fire', flame(), (0.5, 0.0))
    pres, pw, ph = _p(room, 'kitchen_pot', pot_body(), (0.5, 4 / 70))
    pot = node('Pot', (0, top, top), [
        spr(pres, 2),
        comp('BoxCollider', center=[0, 0.33, 0], size=[1.2, 0.66, 20]),
        comp('DragMoveCam'),
        comp('Toys', hitTitles=['stove', 'shelf', 'rock'], canHitCharacter=True, canRebuild=True, canInTrash=True,
             offset=[0, 0.2, 0], DragRotateZ=0),
        comp('Dining_Guo')], [
        node('Point', (0, 0, 0)),
        node('Inner', (0, 0.55, -0.02), [
            comp('BoxCollider2D', offset=[0, 0.05], size=[0.9, 0.3]),
            comp('Vessel', Mytitle='food', maxCount=1, XPointCount=1, YPointCount=1)], [point('p0', 0, 0)]),
    ])
    stove = node('Stove', (sx, FEET_Y, FEET_Y), [
        spr(res, -5),
        comp('BoxCollider', center=[0, 0.5, 0], size=[1.8, 1.0, 1]),
        comp('BoxCollider2D', offset=[0, r4(top + 0.2)], size=[1.8, 0.6]),
        comp('Vessel', Mytitle='stove', maxCount=1, itemCount=1, XPointCount=1, YPointCount=1),
        comp('Stove', isFireOpen=True)], [
        point('PotPoint', 0, top),
        node('BlueFire', (0, top - 0.02, -0.01), [spr(fres, 1)]),
        pot,
    ])
    out.append(stove)

    # the sideboard with the kettle, a water cup under its spout, and a pan
    bx, bw, btop = 23.75, 3.8, 1.0
    bres = pic(room, 'kitchen_sideboard', int(bw * U), int(btop * U) + 8,
               counter_body(int(bw * U), int(btop * U) + 8, '#ffe3ec', '#f783ac'), (0.5, 4 / (btop * U + 8)))
    kres, _, _ = _p(room, 'kitchen_kettle', kettle_body(), (0.5, 4 / 110))
    dres, _, _ = _p(room, 'kitchen_drop', drop(), (0.5, 0.5))
    kettle = node('Kettle', (r4(-bw / 2 + 0.7), btop, btop), [
        spr(kres, 1),
        comp('BoxCollider', center=[0, 0.55, 0], size=[1.1, 1.1, 20]),
        comp('TouchItem', holdsSwipes=True),
        comp('TweenAnimation', kind='LocalRotate', endValue=[0, 0, -30], duration=0.3, ease='OutQuad',
             autoPlay=False, autoKill=False),
        comp('Kettle')], [
        node('Waterdrops', (0.62, 0.72, -0.02), [
            comp('ParticleSystem', duration=1, looping=True, startLifetime=[0.4, 0.6], startSpeed=[1.5, 2.2],
                 startSize=[0.14, 0.2], rateOverTime=14, direction='Random', gravity=[0, -6],
                 shape='Circle', radius=0.05, particleSprite=dres, sortingOrder=3)]),
        node('WaterColl', (1.0, 0.5, 0), [comp('BoxCollider', size=[0.8, 1.2, 20])]),
    ])
    water_cup = cup_node(room, 'Cup_Water', r4(-bw / 2 + 0.7 + 0.95), btop, 'water')
    panres, _, _ = _p(room, 'kitchen_pan', pan_body(), (0.37, 4 / 40))
    sres, _, _ = _p(room, 'kitchen_pan_smoke', drop(), (0.5, 0.5))
    pan = node('Pan', (r4(bw / 2 - 0.8), btop, btop), [
        spr(panres, 1),
        comp('BoxCollider2D', offset=[0, 0.2], size=[1.0, 0.4]),
        comp('Vessel', Mytitle='food', maxCount=2, XPointCount=2, YPointCount=1),
        comp('Guo')], [
        point('p0', -0.35, 0.12), point('p1', 0.35, 0.12),
        node('Smoke', (0, 0.5, -0.02), [
            comp('ParticleSystem', duration=2, looping=True, startLifetime=[1.0, 1.5], startSpeed=[0.4, 0.6],
                 startSize=[0.3, 0.45], rateOverTime=5, direction='Up', shape='Circle', radius=0.3,
                 sizeOverLife=[0.7, 1.5], colorOverLifeStart=[1, 1, 1, 0.9], colorOverLifeEnd=[1, 1, 1, 0],
                 particleSprite='Art/Effect/steam', sortingOrder=40)], active=False),
    ])
    kids = [point('p0', -bw / 2 + 0.25, btop), point('p1', bw / 2 - 0.25, btop), kettle, water_cup, pan,
            toy_node(room, 'Toy_Ladle', ladle(), r4(0.15), btop)]
    out.append(node('Kitchen_Sideboard', (bx, FEET_Y, FEET_Y), [
        spr(bres, -5), comp('Table'),
        comp('BoxCollider2D', offset=[0, r4(btop + 0.1)], size=[r4(bw), 0.6]),
        comp('Vessel', Mytitle='rock', itemCount=2, XPointCount=2, YPointCount=1)], kids))
    return out


def stone_nodes(room):
    x, seat, lift = 24.8, 0.92, 0.3
    res, wu, hu = _p(room, 'kitchen_stone', stone_body(), (0.5, 4 / 70))
    gres, _, _ = _p(room, 'kitchen_stone_glow', glow(), (0.5, 0.5))
    # the seat's area reaches up over a sitter's body, as a chair's back does: a doll is let go
    # by its body, above the stone itself
    lo, top = seat - 0.3, seat + 1.6
    return [node('FloatStone_Seat', (x, FEET_Y, FEET_Y), [
        comp('SortingGroup', sortingOrder=0),
        comp('BoxCollider2D', offset=[0, r4((lo + top) / 2)], size=[r4(wu), r4(top - lo)]),
        # a seat: a doll sits on it as on a chair (legs bent) and rides it up
        comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1, howDoWenSetFull='useEndPos',
             endPos=[r4(x + 1.4), r4(FEET_Y - 0.5), 0], onlyInclude=True),
        comp('Dining_FloatStone')], [
        point('p0', 0, seat),
        node('Stone', (0, lift, 0), [spr(res, 0)]),
        node('FloatStone', (0, lift - 0.1, 0.01), [spr(gres, -1)], active=False),
    ])]


def room_nodes(room):
    if room == 'Ins_Room':
        return cafe_nodes(room)
    if room == 'Princess_Room':
        return cooking_nodes(room)
    if room == 'Space_Room':
        return stone_nodes(room)
    return []
