"""The drawing easel and its board (a module of furnish.EXTRA_MODULES).

An easel stands in the Apartment, by the wall between the Ins and Ocean doors (`PLACE`): a wooden easel with a child's picture
on it. A tap (its `MyCollButton` and `PaintEasel`) opens the drawing board over the screen: an
overlay canvas ("PaintBoard", with `MyPainter`) holding a veil over the room, the easel's big
paper, the drawing surface (`RawImage` + `Paint`), a row of brushes (`Brush`: seven colours in
a middle size, a thin brown and a thin black pen, a big pink one and the eraser) and a close
button (`MyPainter.Hide`). The board is laid out for a 1080-high canvas that follows the
screen's height, so it fits a 4:3 tablet (1440 wide) as well as a 16:9 phone.
"""
from common import ROOT, OUT, node, spr, rr, circ, path, star, write, svg, sprite_json
from furnish import comp, picture, r4

PREFIXES = ('easel_',)
UI = 'Art/UI/PaintBoard'
PLACE = {'Apartment': -10.8}      # x of the easel's feet: the free wall between the Ins and Ocean doors,
                                  # next to the screen the Apartment opens on
EASEL_S = 1.3                     # drawn larger than its 200 x 300 px, to be seen from across the room
FEET = -2.55                      # world y of its feet, just in front of the wall
BOARD_W, BOARD_H = 1200, 720      # the drawing surface, canvas units = texture pixels
BOARD_Y = 70
BRUSH_Y = -445
CANVAS_ORDER = 55                 # over the room's darkness (50), under the back button (60)
ERASER = [1, 1, 1, 0]

# (name, colour, radius in texture pixels)
BRUSHES = [('Red', '#f03e3e', 18), ('Orange', '#ff922b', 18), ('Yellow', '#ffd43b', 18), ('Green', '#40c057', 18),
           ('Blue', '#339af0', 18), ('Purple', '#9775fa', 18), ('Brown', '#8d5b3e', 8), ('Black', '#343a40', 5),
           ('BigPink', '#ff8fc7', 42), ('Eraser', None, 40)]


def easel_svg():
    """The easel in the room with a child's painting on it (200 x 300 px)."""
    wood, dark = '#e0a96d', '#b07a45'
    o = [f'<path d="M60 40 L20 292 M140 40 L180 292 M100 30 L100 292" stroke="{OUT}" stroke-width="16" fill="none"/>',
         f'<path d="M60 40 L20 292 M140 40 L180 292 M100 30 L100 292" stroke="{wood}" stroke-width="9" fill="none"/>',
         rr(24, 196, 152, 16, 6, dark, OUT, 5),
         rr(30, 40, 140, 150, 10, '#ffffff', OUT, 6),
         # the picture: a sun, a hill, a house and a rainbow, as a child paints them
         f'<path d="M46 120 A54 54 0 0 1 154 120" fill="none" stroke="#ff6b6b" stroke-width="8"/>',
         f'<path d="M56 120 A44 44 0 0 1 144 120" fill="none" stroke="#ffd43b" stroke-width="8"/>',
         f'<path d="M66 120 A34 34 0 0 1 134 120" fill="none" stroke="#74c0fc" stroke-width="8"/>',
         circ(146, 62, 12, '#ffd43b', OUT, 3),
         path('M34 186 Q100 128 166 186 Z', '#8ce99a', OUT, 4),
         rr(84, 136, 32, 30, 3, '#ffa8a8', OUT, 3),
         path('M80 138 L100 120 L120 138 Z', '#e8590c', OUT, 3),
         rr(18, 22, 164, 22, 8, wood, OUT, 5)]
    return 200, 300, '\n'.join(o)


def frame_svg():
    """The big easel behind the drawing surface: a wooden frame round the paper, 60 units wide
    on every side ((BOARD_W + 120) x (BOARD_H + 120) canvas units)."""
    w, h = BOARD_W + 120, BOARD_H + 120
    wood = '#e0a96d'
    o = [rr(6, 6, w - 12, h - 12, 40, wood, OUT, 10),
         rr(44, 44, w - 88, h - 88, 18, '#ffffff', OUT, 8)]
    for k, c in enumerate(['#f03e3e', '#ffd43b', '#40c057', '#339af0', '#9775fa']):   # paint spots on the wood
        o.append(circ(w - 260 + k * 48, 24, 10, c, OUT, 3))
    return w, h, '\n'.join(o)


def brush_svg(color, radius):
    """A brush button (120 x 180): a crayon in its colour with a dot showing how wide it draws;
    the eraser is a pink rubber in a blue sleeve."""
    w, h = 120, 180
    if color is None:
        o = [rr(22, 30, 76, 140, 16, '#ffc9c9', OUT, 6), rr(22, 96, 76, 74, 10, '#4dabf7', OUT, 6),
             star(60, 130, 16, '#ffffff', OUT, 3)]
        return w, h, '\n'.join(o)
    dot = max(4, min(30, radius * 0.7))
    o = [path(f'M36 60 L60 8 L84 60 Z', color, OUT, 6),
         rr(30, 56, 60, 118, 12, color, OUT, 6),
         rr(30, 88, 60, 56, 4, '#ffffff', OUT, 5),
         circ(60, 116, dot, color, OUT, 3)]
    return w, h, '\n'.join(o)


def close_svg():
    w = h = 140
    o = [circ(70, 70, 62, '#ff6b6b', OUT, 8),
         f'<path d="M46 46 L94 94 M94 46 L46 94" stroke="#ffffff" stroke-width="16" fill="none"/>']
    return w, h, '\n'.join(o)


def ui_picture(name, drawn):
    w, h, body = drawn
    write(f'{ROOT}/{UI}/{name}.svg', svg(w, h, body))
    sprite_json(f'{ROOT}/{UI}/{name}.sprite.json', (0.5, 0.5))
    return f'{UI}/{name}', w, h


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), stretch=False):
    if stretch:
        return comp('RectTransform', anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], anchoredPosition=[0, 0],
                    sizeDelta=[0, 0])
    return comp('RectTransform', anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                anchoredPosition=[pos[0], pos[1]], sizeDelta=[size[0], size[1]])


def board_node(room):
    """The drawing board's overlay, hidden until its easel is tapped."""
    here = f'{room}/PaintBoard'
    frame, fw, fh = ui_picture('frame', frame_svg())
    kids = [node('Veil', comps=[rect(None, stretch=True), comp('UiImage', color=[0.2, 0.15, 0.15, 0.55])]),
            node('Frame', comps=[rect((fw, fh), (0, BOARD_Y)), comp('UiImage', sprite=frame)]),
            node('Board', comps=[rect((BOARD_W, BOARD_H), (0, BOARD_Y)), comp('RawImage', color=[1, 1, 1, 1]),
                                 comp('Paint')])]
    step = 124
    x0 = -step * (len(BRUSHES) - 1) / 2
    brushes = []
    for i, (name, color, radius) in enumerate(BRUSHES):
        res, bw, bh = ui_picture(f'brush_{name.lower()}', brush_svg(color, radius))
        brushes.append(node(name, comps=[rect((bw, bh), (r4(x0 + i * step), BRUSH_Y)), comp('UiImage', sprite=res),
                                         comp('Brush', brushSize=radius, color=ERASER if color is None else color)]))
    kids.append(node('Brushes', comps=[rect(None, stretch=True)], children=brushes))
    res, cw, ch = ui_picture('close', close_svg())
    kids.append(node('Close', comps=[rect((cw, ch), (-100, -100), anchor=(1, 1)), comp('UiImage', sprite=res),
                                     comp('Button', onClick=[{"target": {"ref": here}, "component": "MyPainter",
                                                              "method": "Hide"}])]))
    comps = [comp('Canvas', sortingOrder=CANVAS_ORDER, matchWidthOrHeight=1), comp('MyPainter')]
    return node('PaintBoard', comps=comps, children=kids, active=False)


def easel_node(room, x):
    res, wu, hu = picture(room, 'easel_stand', easel_svg(), (0.5, 8 / 300), EASEL_S)
    comps = [spr(res, -8),
             comp('BoxCollider', center=[0, r4(hu / 2), 0], size=[r4(wu + 0.4), r4(hu + 0.2), 20]),
             comp('MyCollButton'),
             comp('PaintEasel', board={"ref": f'{room}/PaintBoard'})]
    return node('PaintEasel', (x, FEET, FEET), comps)


def room_nodes(room):
    if room not in PLACE:
        return []
    return [easel_node(room, PLACE[room]), board_node(room)]
