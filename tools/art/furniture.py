"""Furniture pictures of the themed rooms: shelves, chairs, tables, trash cans with lids,
rugs, the back button, the Apartment's opened doors and its play-house window.

Sizes are in design px (100 px = 1 world unit). Each function returns (width, height, body);
where the picture's pivot matters the function's comment says where the surface lies, and
furnish.py turns that into the sprite's side file and the vessel's points.
"""
import math

from common import OUT, circ, heart, icon, path, rr, snowflake, star, star_d

POP = '#212529'

# Colours of each room's furniture: wood (main), edge (darker rim), accent, accent2, metal.
PALETTE = {
    'Princess_Room': dict(wood='#ffb3d1', edge='#ff8fc0', accent='#c77dff', accent2='#ffd43b', light='#fff0f7', out=OUT),
    'Sports_Room': dict(wood='#e0a96d', edge='#c08552', accent='#1c7ed6', accent2='#ff6b6b', light='#d0ebff', out=OUT),
    'Ins_Room': dict(wood='#ffffff', edge='#e2c59c', accent='#a0c4ff', accent2='#ffadad', light='#fff8ec', out=OUT),
    'Ocean_Room': dict(wood='#d9b38c', edge='#b5835a', accent='#1971c2', accent2='#ff6b6b', light='#e7f5ff', out=OUT),
    'Space_Room': dict(wood='#ced4da', edge='#868e96', accent='#63e6be', accent2='#7950f2', light='#f1f3f5', out=OUT),
    'Royal_Room': dict(wood='#ffd43b', edge='#f2a900', accent='#c92a2a', accent2='#7048e8', light='#fff4e6', out=OUT),
    'Ice_Room': dict(wood='#d0ebff', edge='#74c0fc', accent='#4dabf7', accent2='#ffffff', light='#f4faff', out=OUT),
    'Bopu_Room': dict(wood='#ff2e88', edge='#7b2ff7', accent='#ffe600', accent2='#00b4ff', light='#ffffff', out=POP),
}

SHELF_TOP = 6        # px from the shelf picture's top edge to the board's standing surface


def shelf(room, w, style='wall'):
    """A wall shelf board `w` px long; its standing surface is SHELF_TOP px below the top.
    style 'rack': a bare metal bar between the legs of a ball rack."""
    p = PALETTE[room]
    o = p['out']
    t = SHELF_TOP
    if style == 'rack':
        return w, 40, rr(4, t, w - 8, 28, 14, '#868e96', o, 5) + rr(14, t + 5, w - 28, 6, 3, '#ffffff', extra=' opacity="0.4"')
    h = 96
    parts = []
    # brackets first (behind the board)
    for bx in (w * 0.18, w * 0.82):
        if room == 'Royal_Room':
            parts.append(path(f'M{bx - 14} {t + 20} H{bx + 14} L{bx + 4} {t + 70} Q{bx} {t + 84} {bx - 4} {t + 70} Z', p['edge'], o, 4))
        elif room == 'Ice_Room':
            parts.append(path(f'M{bx - 22} {t + 20} H{bx + 22} L{bx} {t + 84} Z', '#e7f5ff', p['edge'], 4))
        elif room == 'Space_Room':
            parts.append(rr(bx - 8, t + 20, 16, 56, 4, '#868e96', o, 4) + circ(bx, t + 64, 4, '#63e6be'))
        else:
            parts.append(path(f'M{bx - 6} {t + 20} V{t + 66} Q{bx - 6} {t + 24} {bx + 40} {t + 22} Z' if bx < w / 2 else
                              f'M{bx + 6} {t + 20} V{t + 66} Q{bx + 6} {t + 24} {bx - 40} {t + 22} Z', p['edge'], o, 4))
    parts.append(rr(4, t, w - 8, 24, 10, p['wood'], o, 5))
    parts.append(rr(10, t + 4, w - 20, 6, 3, '#ffffff', extra=' opacity="0.45"'))
    if room == 'Princess_Room':
        for k in range(int((w - 60) // 60) + 1):
            parts.append(heart(34 + k * 60, t + 14, 6, '#ff5fa2'))
    elif room == 'Sports_Room':
        parts.append(rr(4, t + 14, w - 8, 8, 0, p['accent']))
    elif room == 'Ocean_Room':
        for k in range(int((w - 40) // 50) + 1):
            parts.append(circ(24 + k * 50, t + 30, 5, 'none', '#f1e3c8', 3))
        parts.append(path(f'M10 {t + 30} ' + ' '.join(f'q12 10 25 0 q12 10 25 0' for _ in range(int((w - 20) // 50))),
                          'none', '#f1e3c8', 4))
    elif room == 'Space_Room':
        parts.append(rr(14, t + 14, w - 28, 5, 2, '#63e6be'))
    elif room == 'Royal_Room':
        for k in range(int((w - 40) // 44) + 1):
            parts.append(path(f'M{22 + k * 44} {t + 24} l-6 22 h12 z', p['accent'], o, 2))
    elif room == 'Ice_Room':
        for k in range(int((w - 30) // 36) + 1):
            ln = 14 + (k * 7) % 18
            parts.append(path(f'M{16 + k * 36} {t + 24} h14 l-7 {ln} z', '#e7f5ff', p['edge'], 2))
    elif room == 'Bopu_Room':
        for k in range(int((w - 40) // 30) + 1):
            parts.append(circ(22 + k * 30, t + 14, 5, p['accent']))
    elif room == 'Ins_Room':
        parts.append(rr(4, t + 18, w - 8, 6, 3, p['edge']))
    return w, h, ''.join(parts)


CHAIR_SEAT = 100     # seat height above the floor, px
CHAIR_W = 130
CHAIR_H = 200


def chair(room):
    """A chair standing on the bottom edge; its seat surface is CHAIR_SEAT px above it."""
    p = PALETTE[room]
    o = p['out']
    w, h = CHAIR_W, CHAIR_H
    b = h - 4
    s = b - CHAIR_SEAT
    parts = [rr(16, s, 12, CHAIR_SEAT, 6, p['edge'], o, 4), rr(w - 28, s, 12, CHAIR_SEAT, 6, p['edge'], o, 4)]
    back_top = 8
    if room == 'Princess_Room':
        parts.append(heart(w / 2, s - 44, 52, p['wood'], o, 5) + heart(w / 2, s - 44, 30, '#ff5fa2'))
    elif room == 'Royal_Room':
        parts.append(path(f'M18 {s} V{back_top + 50} Q18 {back_top} {w / 2} {back_top} Q{w - 18} {back_top} {w - 18} {back_top + 50} V{s} Z', p['wood'], o, 5))
        parts.append(rr(34, back_top + 34, w - 68, s - back_top - 44, 26, p['accent'], o, 4))
        parts.append(icon('Royal_Room', w / 2, back_top + 4, 0.4))
    elif room == 'Space_Room':
        parts.append(rr(14, back_top + 20, w - 28, s - back_top - 14, 30, p['wood'], o, 5))
        parts.append(rr(30, back_top + 38, w - 60, s - back_top - 60, 20, '#343a40'))
        parts.append(circ(w / 2, back_top + 70, 10, p['accent']))
    elif room == 'Ice_Room':
        parts.append(path(f'M14 {s} V{back_top + 40} L36 {back_top + 10} L{w / 2} {back_top + 34} L{w - 36} {back_top + 10} L{w - 14} {back_top + 40} V{s} Z', p['wood'], p['edge'], 5))
        parts.append(snowflake(w / 2, back_top + 74, 22, p['accent'], 5))
    elif room == 'Bopu_Room':
        parts.append(rr(14, back_top + 10, w - 28, s - back_top, 40, p['accent2'], o, 6))
        parts.append(star(w / 2, back_top + 60, 30, p['accent'], o, 4))
    elif room == 'Sports_Room':
        parts.append(rr(14, back_top + 40, w - 28, s - back_top - 34, 16, p['accent'], o, 5))
        parts.append(rr(14, back_top + 40, w - 28, 18, 8, '#ffffff', o, 3))
    elif room == 'Ocean_Room':
        for k in range(4):
            parts.append(rr(22 + k * 24, back_top + 20, 14, s - back_top - 16, 7, p['accent'] if k % 2 else '#ffffff', o, 3))
        parts.append(rr(14, back_top + 10, w - 28, 18, 9, p['wood'], o, 4))
    else:  # ins: a bent-wood chair with a round cushion back
        parts.append(path(f'M24 {s} Q20 {back_top + 20} {w / 2} {back_top + 16} Q{w - 20} {back_top + 20} {w - 24} {s}', 'none', p['edge'], 12))
        parts.append(circ(w / 2, back_top + 62, 36, p['accent2'], o, 5))
    parts.append(rr(8, s - 6, w - 16, 26, 12, p['light'] if room != 'Bopu_Room' else p['accent'], o, 5))
    parts.append(rr(6, s + 14, w - 12, 14, 7, p['wood'] if room != 'Ins_Room' else p['edge'], o, 4))
    return w, h, ''.join(parts)


TABLE_H = 140        # table top height above the floor, px (the standing surface)


def table(room, w):
    """A table standing on the bottom edge; its top surface is TABLE_H px above it."""
    p = PALETTE[room]
    o = p['out']
    h = TABLE_H + 8
    b = h - 4
    top = b - TABLE_H
    parts = [rr(30, top + 16, 20, TABLE_H - 16, 8, p['edge'], o, 4), rr(w - 50, top + 16, 20, TABLE_H - 16, 8, p['edge'], o, 4)]
    if room in ('Princess_Room', 'Royal_Room'):
        # a tablecloth over the top
        cloth = p['light'] if room == 'Princess_Room' else p['accent']
        parts.append(path(f'M4 {top} H{w - 4} V{top + 56} ' + ' '.join(f'Q{w - 4 - (k + 0.5) * (w - 8) / 6:.0f} {top + 74} {w - 4 - (k + 1) * (w - 8) / 6:.0f} {top + 56}' for k in range(6)) + ' Z',
                          cloth, o, 5))
        for k in range(6):
            parts.append(circ(4 + (k + 0.5) * (w - 8) / 6, top + 46, 6, p['accent2'] if room == 'Royal_Room' else '#ff9ccb'))
    parts.append(rr(4, top, w - 8, 22, 10, p['wood'], o, 5))
    parts.append(rr(12, top + 4, w - 24, 5, 2, '#ffffff', extra=' opacity="0.5"'))
    if room == 'Bopu_Room':
        for k in range(int((w - 40) // 34) + 1):
            parts.append(circ(22 + k * 34, top + 14, 4, p['accent']))
    if room == 'Space_Room':
        parts.append(rr(16, top + 14, w - 32, 4, 2, p['accent']))
    return w, h, ''.join(parts)


TRASH_W = 96
TRASH_H = 118        # can body height, px; the body hangs below its top rim (the pivot)


def trash_can(room):
    """The can's body; its pivot is the middle of the top rim."""
    p = PALETTE[room]
    o = p['out']
    w, h = TRASH_W + 8, TRASH_H + 4
    body = p['accent'] if room not in ('Ice_Room', 'Ins_Room') else p['edge']
    if room == 'Bopu_Room':
        body = p['accent2']
    parts = [path(f'M8 4 H{w - 8} L{w - 16} {h - 4} H16 Z', body, o, 5)]
    for k in range(1, 4):
        x = 8 + k * (w - 16) / 4
        parts.append(path(f'M{x:.0f} 14 L{x - (x - w / 2) * 0.12:.0f} {h - 14}', 'none', '#ffffff', 4, ' opacity="0.35"'))
    parts.append(rr(2, 0, w - 4, 14, 6, p['wood'], o, 4))
    parts.append(circ(w / 2, h / 2 + 8, 22, '#ffffff', o, 4))
    emblem = {'Princess_Room': heart(w / 2, h / 2 + 8, 12, '#ff5fa2'),
              'Sports_Room': icon('Sports_Room', w / 2, h / 2 + 8, 0.4),
              'Ins_Room': heart(w / 2, h / 2 + 8, 12, '#ffadad'),
              'Ocean_Room': path(star_d(w / 2, h / 2 + 8, 15, 7), '#ff8787', o, 2),
              'Space_Room': star(w / 2, h / 2 + 8, 15, '#ffd43b', o, 2),
              'Royal_Room': icon('Royal_Room', w / 2, h / 2 + 10, 0.36),
              'Ice_Room': snowflake(w / 2, h / 2 + 8, 14, '#4dabf7', 4),
              'Bopu_Room': star(w / 2, h / 2 + 8, 15, '#ff2e88', o, 2)}[room]
    parts.append(emblem)
    return w, h, ''.join(parts)


def trash_lid(room):
    """The lid; its pivot is the middle of its bottom edge, which sits on the can's rim."""
    p = PALETTE[room]
    o = p['out']
    w, h = TRASH_W + 16, 44
    b = h - 2
    return w, h, ''.join([
        circ(w / 2, 12, 9, p['accent2'] if room != 'Ice_Room' else p['accent'], o, 4),
        path(f'M4 {b} Q4 {b - 26} {w / 2} {b - 26} Q{w - 4} {b - 26} {w - 4} {b} Z', p['wood'], o, 5)])


def rug(room, w, h):
    """A rug lying on the floor, seen from the front: an ellipse w x h px, or for some rooms a
    rounded rectangle. Its pivot is the centre."""
    p = PALETTE[room]
    o = p['out']
    cx, cy = w / 2, h / 2
    rx, ry = w / 2 - 4, h / 2 - 4
    shape = RUG_SHAPE[room]
    parts = []
    if shape == 'ellipse':
        colors = {'Princess_Room': ('#ffffff', '#ff9ccb', '#ffd0e6'), 'Ins_Room': ('#ffadad', '#ffd6a5', '#caffbf', '#a0c4ff'),
                  'Ocean_Room': ('#1971c2', '#ffffff', '#4dabf7'), 'Ice_Room': ('#ffffff', '#a5d8ff', '#e7f5ff'),
                  'Space_Room': ('#2d3866', '#7950f2', '#4c5c94')}[room]
        for k, c in enumerate(colors):
            f = 1 - k * (0.8 / len(colors))
            stroke = f' stroke="{o}" stroke-width="5"' if k == 0 else ''
            parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * f:.1f}" ry="{ry * f:.1f}" fill="{c}"{stroke}/>')
        if room == 'Space_Room':
            for k in range(9):
                a = k * 2.39
                parts.append(star(cx + math.cos(a) * rx * 0.62, cy + math.sin(a) * ry * 0.55, 9, '#fff3bf'))
        if room == 'Princess_Room':
            for k in range(6):
                a = math.radians(k * 60)
                parts.append(heart(cx + math.cos(a) * rx * 0.6, cy + math.sin(a) * ry * 0.6, 12, '#ff5fa2'))
        if room == 'Ocean_Room':
            parts.append(path(f'M{cx - rx * 0.5} {cy} q{rx * 0.125} -14 {rx * 0.25} 0 t{rx * 0.25} 0 t{rx * 0.25} 0 t{rx * 0.25} 0', 'none', '#ffffff', 6))
        if room == 'Ice_Room':
            parts.append(snowflake(cx, cy, ry * 0.5, '#4dabf7', 6))
    else:
        # rounded rectangle with a border and a theme pattern
        main, border = {'Sports_Room': ('#40c057', '#ffffff'), 'Royal_Room': ('#7048e8', '#ffd43b'),
                        'Bopu_Room': ('#00b4ff', '#ffe600')}[room]
        parts.append(rr(4, 4, w - 8, h - 8, 30, border, o, 5))
        parts.append(rr(22, 16, w - 44, h - 32, 20, main))
        if room == 'Sports_Room':
            parts.append(f'<path d="M{cx} 16 V{h - 16}" stroke="#ffffff" stroke-width="6"/>')
            parts.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{h * 0.5}" ry="{h * 0.28}" fill="none" stroke="#ffffff" stroke-width="6"/>')
        elif room == 'Royal_Room':
            for k in range(5):
                parts.append(path(f'M{cx - 2 * 90 + k * 90} {cy - 16} l16 16 l-16 16 l-16 -16 z', '#ffd43b'))
        else:
            for k in range(int((w - 80) // 60)):
                parts.append(circ(50 + k * 60, cy, 14, '#ff2e88' if k % 2 else '#ffe600', POP, 4))
    return w, h, ''.join(parts)


RUG_SHAPE = {'Princess_Room': 'ellipse', 'Sports_Room': 'rect', 'Ins_Room': 'ellipse', 'Ocean_Room': 'ellipse',
             'Space_Room': 'ellipse', 'Royal_Room': 'rect', 'Ice_Room': 'ellipse', 'Bopu_Room': 'rect'}


def back_button():
    """A round button with an arrow pointing back; pivot: the centre."""
    w = h = 120
    return w, h, ''.join([
        circ(60, 64, 54, '#9a5f35', extra=' opacity="0.3"'),
        circ(60, 58, 54, '#ffffff', OUT, 6), circ(60, 58, 44, '#ff922b'),
        path('M30 58 L58 32 V46 H86 Q92 46 92 52 V64 Q92 70 86 70 H58 V84 Z', '#ffffff', OUT, 5)])


def door_open(room, colors):
    """The opened door of the Apartment: the same frame as the closed one, the panel swung back
    against the hinge, and the themed room glowing through the doorway."""
    c1, c2 = colors
    w, h = 320, 560
    cid = f'dw_{room}'
    inside = f'M34 556 V178 A126 126 0 0 1 286 178 V556 Z'
    parts = [path('M10 556 V170 A150 150 0 0 1 310 170 V556 Z', '#b5651d', OUT, 6),
             f'<clipPath id="{cid}"><path d="{inside}"/></clipPath><g clip-path="url(#{cid})">',
             f'<rect x="0" y="0" width="{w}" height="{h}" fill="{c2}"/>',
             f'<rect x="0" y="430" width="{w}" height="140" fill="{c1}" opacity="0.55"/>',
             f'<ellipse cx="160" cy="470" rx="120" ry="20" fill="#ffffff" opacity="0.5"/>',
             icon(room, 176, 330, 1.1),
             '</g>',
             path(inside, 'none', OUT, 5),
             # the panel, narrowed as it swings open towards the viewer on its left hinge
             path('M34 556 V178 Q34 60 96 70 L96 548 Z', c1, OUT, 5),
             rr(44, 330, 40, 90, 12, c2, OUT, 3), rr(44, 440, 40, 90, 12, c2, OUT, 3),
             circ(88, 400, 8, '#ffd43b', OUT, 3),
             circ(160, 92, 52, '#ffffff', OUT, 5), icon(room, 160, 94, 0.82)]
    return w, h, ''.join(parts)


def door_sign(room):
    """The round theme sign hung over an animated door; pivot: the centre."""
    w = h = 132
    return w, h, circ(66, 66, 60, '#ffffff', OUT, 6) + icon(room, 66, 68, 0.98)


# The Apartment's little play-house window: two shutters hang from a rail over the window and
# slide apart to show a heart. Every picture is drawn around the window's centre (0, 0), y up,
# so the pieces line up when each sits at its own offset from that centre.
PLAYHOUSE_WINDOW = (130, 120)     # the opening: width, height
PLAYHOUSE_LEAF = (70, 134)        # one shutter: half the opening and a little more each way
PLAYHOUSE_LEAF_OPEN_X = 106       # a shutter's centre when open: its picture clear of the opening
PLAYHOUSE_RAIL = 152              # half the rail's length: it carries both shutters when open


def playhouse_frame():
    """The house on the wall: roof, front, the window opening with the lit room behind it, the
    sill with a flower box, and the rail the shutters roll on. Box x -160..160, y -112..176."""
    x0, y1 = -160, 176
    X = lambda v: v - x0
    Y = lambda v: y1 - v
    ow, oh = PLAYHOUSE_WINDOW
    parts = [
        # a soft shadow on the wall under the house
        path(f'M{X(-96)} {Y(-106)} H{X(96)} V{Y(84)} L{X(0)} {Y(160)} L{X(-96)} {Y(84)} Z', '#9a5f35', extra=' opacity="0.2"'),
        rr(X(-100), Y(88), 200, 192, 16, '#ffe3e3', OUT, 6),
        # roof with a row of scallops and a little star in the gable
        path(f'M{X(-124)} {Y(78)} L{X(0)} {Y(168)} L{X(124)} {Y(78)} Z', '#ff8787', OUT, 6),
        path(f'M{X(-104)} {Y(90)} ' + ' '.join('q13 14 26 0' for _ in range(8)), 'none', '#ffffff', 5,
             ' opacity="0.7"'),
        star(X(0), Y(118), 15, '#ffd43b', OUT, 4),
        # the window: the room inside, lit warm
        rr(X(-ow / 2), Y(oh / 2), ow, oh, 16, '#fff3bf', OUT, 5),
        circ(X(0), Y(0), 48, '#ffe066', extra=' opacity="0.55"'),
        # sill and flower box
        rr(X(-82), Y(-62), 164, 14, 7, '#ffffff', OUT, 4),
        rr(X(-70), Y(-80), 140, 24, 8, '#b7794a', OUT, 4),
    ]
    for k, c in enumerate(('#ff6b6b', '#ffd43b', '#74c0fc', '#ff9ccb', '#b197fc')):
        fx = -52 + k * 26
        parts.append(path(f'M{X(fx)} {Y(-80)} V{Y(-92)}', 'none', '#2f9e44', 4))
        parts.append(circ(X(fx), Y(-96), 8, c, OUT, 3) + circ(X(fx), Y(-96), 3, '#ffffff'))
    # the rail over the window, with a stop at each end
    r = PLAYHOUSE_RAIL
    parts.append(rr(X(-r), Y(80), 2 * r, 12, 6, '#868e96', OUT, 4))
    parts.append(circ(X(-r), Y(74), 9, '#ffd43b', OUT, 3) + circ(X(r), Y(74), 9, '#ffd43b', OUT, 3))
    return 320, 288, ''.join(parts)


def playhouse_heart():
    """What the open window shows: a big heart with sparkles, the size of the opening; centred."""
    w, h = PLAYHOUSE_WINDOW
    cx, cy = w / 2, h / 2 + 4
    parts = [heart(cx, cy, 38, '#ff4d6d', OUT, 5),
             f'<ellipse cx="{cx - 18}" cy="{cy - 16}" rx="9" ry="6" fill="#ffffff" opacity="0.7" transform="rotate(-30 {cx - 18} {cy - 16})"/>']
    for sx, sy, s in ((18, 20, 9), (w - 18, 24, 7), (16, h - 26, 6), (w - 16, h - 20, 8)):
        parts.append(path(star_d(sx, sy, s, s * 0.35, 4), '#ffd43b'))
    return w, h, ''.join(parts)


def playhouse_leaf(side):
    """One shutter ('left' or 'right'), centred on its middle; two wheels on top roll on the
    rail. Its knob is on the edge where the shutters meet."""
    lw, lh = PLAYHOUSE_LEAF
    w, h = lw + 10, 156          # box x -40..40, y -72..84
    X = lambda v: v + w / 2
    Y = lambda v: 84 - v
    parts = []
    for wx in (-18, 18):
        parts.append(path(f'M{X(wx)} {Y(lh / 2)} V{Y(74)}', 'none', OUT, 4))
        parts.append(circ(X(wx), Y(74), 7, '#ffffff', OUT, 3))
    parts.append(rr(X(-lw / 2), Y(lh / 2), lw, lh, 10, '#63e6be', OUT, 5))
    for k in range(5):
        ly = 34 - k * 16
        parts.append(path(f'M{X(-lw / 2 + 12)} {Y(ly)} H{X(lw / 2 - 12)}', 'none', '#ffffff', 5, ' opacity="0.55"'))
    parts.append(heart(X(0), Y(50), 9, '#ffffff'))
    knob = lw / 2 - 12 if side == 'left' else -(lw / 2 - 12)
    parts.append(circ(X(knob), Y(-40), 6, '#ffd43b', OUT, 3))
    return w, h, ''.join(parts)


# ---------------------------------------------------------------- the quilt, stools, the toilet, the mirror
QUILT_W, QUILT_H = 260, 130


def quilt(room):
    """The quilt: hangs down from its top edge (its pivot), so that it folds up when its height
    shrinks."""
    p = PALETTE[room]
    o = p['out']
    w, h = QUILT_W, QUILT_H
    parts = [rr(4, 4, w - 8, h - 8, 26, p['accent2'], o, 5), rr(4, 4, w - 8, 30, 14, '#ffffff', o, 4)]
    for k in range(1, 4):
        parts.append(heart(k * w / 4, h / 2 + 14, 18, '#ff5fa2'))
    return w, h, ''.join(parts)


STOOL_W, STOOL_H = 110, 110   # the seat is the top edge


def stool(room):
    """A round-topped stool standing on the bottom edge; its seat is STOOL_H px above it."""
    p = PALETTE[room]
    o = p['out']
    w, h = STOOL_W, STOOL_H + 8
    b = h - 4
    return w, h, ''.join([rr(22, 20, 14, b - 20, 6, p['edge'], o, 4), rr(w - 36, 20, 14, b - 20, 6, p['edge'], o, 4),
                          rr(26, b - 44, w - 52, 10, 4, p['edge'], o, 3),
                          rr(6, 4, w - 12, 24, 12, p['accent2'], o, 5)])


TOILET_W, TOILET_H = 170, 230
TOILET_SEAT = 90     # seat height above the floor, px


def toilet(room):
    """A toilet standing on the bottom edge, its tank at the back with the flush button on
    top; the seat is TOILET_SEAT px above the bottom."""
    p = PALETTE[room]
    o = p['out']
    w, h = TOILET_W, TOILET_H
    b = h - 4
    s = b - TOILET_SEAT
    return w, h, ''.join([rr(40, 28, w - 80, s - 20, 14, '#ffffff', o, 5),
                          rr(w / 2 - 16, 14, 32, 16, 8, p['accent'], o, 4),
                          path(f'M30 {s + 10} Q30 {b} {w / 2} {b} Q{w - 30} {b} {w - 30} {s + 10} Z', '#ffffff', o, 5),
                          rr(14, s - 6, w - 28, 20, 10, p['light'], o, 5)])


def toilet_swirl(room):
    """The water going down the bowl when the toilet flushes: a round swirl of two blues
    with white foam; pivot at the centre (it spins about it)."""
    o = PALETTE[room]['out']
    w = h = 120
    arms = ''.join(path(f'M60 60 Q{60 + 44 * c} {60 - 44 * s} {60 + 50 * s} {60 + 50 * c}', 'none', '#ffffff', 7)
                   for c, s in ((1, 0), (0, 1), (-1, 0), (0, -1)))
    return w, h, ''.join([circ(60, 60, 54, '#74c0fc', o, 4), circ(60, 60, 36, '#4dabf7'), arms,
                          circ(60, 60, 10, '#1c7ed6')])


MIRROR_GLASS = (240, 300)   # px of the glass (the mirror camera's picture)
MIRROR_EDGE = 10            # px the frame reaches beyond the glass on each side


def mirror_frame(room):
    """The mirror's frame, drawn over the edge of the glass (which shows what the mirror
    camera sees); its pivot is the centre. The band covers the glass's square corners."""
    p = PALETTE[room]
    o = p['out']
    gw, gh = MIRROR_GLASS
    w, h = gw + 2 * MIRROR_EDGE, gh + 2 * MIRROR_EDGE
    return w, h, ''.join([
        f'<rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="16" fill="none" stroke="{p["accent2"]}" stroke-width="28"/>',
        f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="28" fill="none" stroke="{o}" stroke-width="4"/>',
        f'<rect x="28" y="28" width="{w - 56}" height="{h - 56}" rx="6" fill="none" stroke="{o}" stroke-width="4"/>',
        heart(w / 2, 14, 24, '#ff5fa2', o, 3)])


def sleep_signs(room):
    """Three Zs rising from a sleeper, smallest first; pivot at the centre."""
    o = PALETTE[room]['out']
    w, h = 120, 110
    parts = []
    for k, (x, y, s) in enumerate(((10, 80, 22), (42, 48, 30), (80, 8, 38))):
        parts.append(path(f'M{x} {y} H{x + s} L{x} {y + s} H{x + s}', 'none', o, 10, ' stroke-linecap="round" stroke-linejoin="round"'))
        parts.append(path(f'M{x} {y} H{x + s} L{x} {y + s} H{x + s}', 'none', '#ffffff', 5, ' stroke-linecap="round" stroke-linejoin="round"'))
    return w, h, ''.join(parts)
