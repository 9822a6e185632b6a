"""Furnishing of the themed rooms: shelves, chairs, a table, a trash can, a rug and the toys,
as pictures (assets/Art/Rooms/<Room>/) and as template nodes.

Everything is laid out in world units in the room's own space (rooms sit at the world origin,
so these are also world positions). The numbers that matter to the game come from one place:

- a shelf's board: its standing surface is at the shelf object's y; its points p0 and p1 (the
  first two children) lie on that surface at the ends of the standing range (XPointCount 2,
  YPointCount 1); toys on it stand on that surface with z = y.
- a table: a `rock` vessel with the `Table` behaviour; object at the feet, points on the top.
- a chair: a `Chair` (a `chair` vessel) with a sorting group; object at the feet, one seat point.
- the trash can: object at the can's rim, first child "Mouth", lid "Gaizi" at local (0, 0).
- the rug: a `rock` floor area, a polygon listed from its lower edge left to right, so that a
  thing released on it stays where it was released (see the placement rules of vessels).
- toys: pivot at their feet, z = y wherever they rest, a 3D box over the picture.
"""
import json

from common import ROOT, GROUND_Y, BOTTOM_Y, write, sprite_json, node, spr
import furniture as F
import toys as T

U = 100.0   # design px per world unit

# the chairs and tables stand this far in front of the ground line, the trash can a bit less
FEET_Y = -2.9
TRASH_FEET_Y = -2.6
RUG_TOP, RUG_BOTTOM = -3.7, -4.75   # rugs lie on the floor, above the lowest resting height

TOY_ROTATE = 12     # degrees a toy tilts while it is carried
# pictures are drawn at these multiples of their px sizes in furniture.py / toys.py
TOY_S, CHAIR_S, TABLE_S, TRASH_S = 1.25, 1.3, 1.25, 1.3

# Per room: shelves (x, board y, width, [toys][, style]), table (x, width, toy), chairs (x),
# seats painted in the background (name, x, seat y, width, top y), trash x, rug (centre x,
# width), floor toys (name, x, y).
LAYOUT = {
    'Princess_Room': dict(
        shelves=[(-7.7, 1.6, 3.8, ['Crown', 'Tiara']), (8.2, 1.3, 3.0, ['Teddy'])],
        table=(10.2, 3.2, 'Perfume'), chairs=[12.9, -15.9], trash=-12.6, rug=(0.0, 9.0),
        floor=[('Wand', -14.2, -3.6), ('Slipper', 2.8, -4.3)],
        # the painted canopy bed in the middle is the dolls' bed; the mirror hangs over the
        # painted one on the dressing table, above the chair at -15.9
        bed=0.8, mirror=(-15.9, 1.6)),
    'Sports_Room': dict(
        shelves=[(-7.7, 0.9, 3.2, ['Trophy', 'Medal']),
                 # the two bars of the ball rack painted on the wall (legs only in the background)
                 (-2.3, 1.4, 7.0, ['Basketball', 'Football'], 'rack'), (-2.3, -0.2, 7.0, ['TennisBall'], 'rack')],
        table=(6.0, 3.2, None), chairs=[-17.5, -15.4], trash=-12.6, rug=(-2.5, 6.0),
        floor=[('BeachBall', -9.6, -3.5)]),
    'Ins_Room': dict(
        shelves=[(7.4, 2.2, 3.4, ['Camera', 'Succulent']), (7.4, 0.5, 3.4, ['Cactus'])],
        table=(0.0, 3.2, 'Latte'), chairs=[-2.6, 2.6], trash=5.0, rug=(0.0, 8.0),
        floor=[('Avocado', -5.2, -3.3), ('Polaroid', 6.6, -4.0)],
        stools=[-11.6, -14.2]),   # the café's stools
    'Ocean_Room': dict(
        shelves=[(7.9, 0.9, 3.2, ['Shell', 'Starfish']), (7.9, 3.0, 3.2, ['Fish'])],
        table=(-2.0, 3.2, 'Anchor'), chairs=[-4.7, 0.7], trash=3.4, rug=(8.5, 6.0),
        floor=[('Boat', -6.6, -3.6), ('Crab', 8.4, -4.3)],
        toilet=-12.5),   # the bathroom corner, left of the sea-horse's place
    'Space_Room': dict(
        shelves=[(-7.4, 0.9, 3.2, ['Rocket', 'Alien']), (-3.4, 0.0, 2.6, ['Planet'])],
        table=(12.0, 3.2, 'Helmet'), chairs=[9.4, 14.6], trash=-11.5, rug=(-6.0, 7.0),
        floor=[('Robot', 1.0, -3.4), ('Ufo', -7.0, -4.3)]),
    'Royal_Room': dict(
        shelves=[(4.6, 0.9, 3.0, ['Goblet', 'Scepter']), (8.4, 0.2, 3.0, ['JewelBox'])],
        table=(-13.0, 3.2, 'CrownCushion'), chairs=[-15.6, -10.4], trash=0.5, rug=(6.2, 6.0),
        seats=[('Throne', -3.0, -0.4, 4.0, 3.0)],
        floor=[('RoyalTeddy', -7.2, -3.3), ('Ring', 5.4, -4.3)]),
    'Ice_Room': dict(
        shelves=[(-7.6, 0.8, 3.2, ['PolarBear', 'Mitten']), (7.6, 0.8, 3.0, ['SnowGlobe'])],
        table=(0.0, 3.2, 'Skate'), chairs=[-2.6, 2.6], trash=-5.0, rug=(0.0, 7.0),
        seats=[('IceThrone', 15.6, -0.6, 3.6, 2.4)],
        floor=[('Penguin', 17.8, -3.4), ('Snowman', 13.0, -3.6)]),
    'Bopu_Room': dict(
        shelves=[(4.6, 1.6, 3.2, ['Boombox', 'Lollipop']), (8.4, 2.4, 3.0, ['StarPillow'])],
        table=(-5.6, 3.0, 'Cassette'), chairs=[-8.2, -3.0], trash=1.4, rug=(7.8, 6.0),
        seats=[('LipsSofa', 7.8, -1.2, 7.0, 0.8)],
        floor=[('Duck', 10.0, -3.6), ('Sneaker', -12.0, -3.4)]),
}


def r4(v):
    return round(v, 4)


# Where each doll stands the first time its room is entered (x on the floor, in front of the
# furniture), and where a doll that walked through an Apartment door arrives in each themed
# room. Every doll starts on the board (the main scene's strip); a room holds start places
# (`CharacterPoint` with `CharacterPoint_Default`) that call its dolls off the board when it is
# first entered, after which the places the dolls were left in take over. Thirteen dolls: the
# cat and the rabbit in the Apartment, one of its own in each themed room and a second in three
# of them (the zebra, the lamb and the pig). Whoever is not in the room the child is in waits
# on the board, so the board always has dolls to take.
DOLL_Y = -3.3
DOLLS = {
    'Apartment': [('mao', -3.0), ('tuzi', 3.0)],
    'Princess_Room': [('lu', -3.0)],
    'Sports_Room': [('houzi', -5.2), ('banma', 2.2)],
    'Ins_Room': [('niao', -7.6)],
    'Ocean_Room': [('hema', -8.6)],
    'Space_Room': [('gou', 4.6)],
    'Royal_Room': [('shizi', 2.4), ('zhu', -21.6)],
    'Ice_Room': [('baozi', 5.2), ('yang', -10.6)],
    'Bopu_Room': [('niu', -14.6)],
}
# Every doll, in the order they stand on the board's strip at the start (the main scene).
BOARD_ORDER = ['lu', 'houzi', 'niao', 'hema', 'gou', 'mao', 'zhu', 'tuzi', 'banma', 'yang', 'shizi', 'baozi', 'niu']
ARRIVAL_X = {'Princess_Room': 0.8, 'Sports_Room': -1.4, 'Ins_Room': -4.0, 'Ocean_Room': 5.8,
             'Space_Room': -1.2, 'Royal_Room': 7.8, 'Ice_Room': -1.4, 'Bopu_Room': 4.2}


def doll_nodes(room):
    """The room's start places of its dolls and, in a themed room, the marker where dolls coming
    from the Apartment arrive."""
    out = [node(f'Start_{n}', (x, DOLL_Y, DOLL_Y), [comp('CharacterPoint', characterName=n), comp('CharacterPoint_Default')])
           for n, x in DOLLS.get(room, [])]
    if room in ARRIVAL_X:
        out.append(node('ThroughDoor_Apartment', (ARRIVAL_X[room], DOLL_Y, DOLL_Y),
                        [comp('CharacterThroughDoorPoint', lastSceneName=['Apartment'], sortingOrder=0)]))
    return out


def comp(t, **fields):
    c = {"type": t}
    if fields:
        c["fields"] = fields
    return c


def picture(room, name, drawn, pivot, s=1.0):
    """Writes one SVG (and its side file) of the room, drawn s times its px size; returns
    (resource path, w, h) in world units."""
    from common import svg
    w, h, body = drawn
    pw, ph = round(w * s), round(h * s)
    write(f'{ROOT}/Art/Rooms/{room}/{name}.svg', svg(w, h, body, vb=f'0 0 {w} {h}', pw=pw, ph=ph))
    sprite_json(f'{ROOT}/Art/Rooms/{room}/{name}.sprite.json', pivot)
    return f'Art/Rooms/{room}/{name}', pw / U, ph / U


# ---------------------------------------------------------------- the things
def toy_node(room, name, world, parent_world=(0, 0, 0)):
    """A toy standing at `world` (its feet), placed under a parent at `parent_world`."""
    w, h, body = T.ROOM_TOYS[room][name]()
    res, wu, hu = picture(room, f'toy_{name.lower()}', (w, h, body), (0.5, T.BASE / h), TOY_S)
    x, y = world
    sx, sy = max(wu, 0.7), max(hu, 0.7)
    comps = [spr(res, 0),
             comp('BoxCollider', center=[0, r4(sy / 2 - T.BASE * TOY_S / U), 0], size=[r4(sx), r4(sy), 20]),
             comp('DragMoveCam'),
             comp('Toys', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=True,
                  canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=TOY_ROTATE)]
    px, py, pz = parent_world
    return node(f'Toy_{name}', (x - px, y - py, y - pz), comps)


def toy_width(room, name):
    """Width of a toy's collider (what the placement clamps by)."""
    return max(T.ROOM_TOYS[room][name]()[0] * TOY_S / U, 0.7)


def point(name, x, y):
    return node(name, (x, y, 0))


def shelf_node(room, k, x, y, w, toy_names, style='wall'):
    drawn = F.shelf(room, int(w * U), style)
    name = 'shelf_%s%d' % ('' if style == 'wall' else style + '_', round(w * 10))
    res, wu, hu = picture(room, name, drawn, (0.5, 1 - F.SHELF_TOP / drawn[1]))
    inset = 0.12
    kids = [point('p0', -w / 2 + inset, 0), point('p1', w / 2 - inset, 0)]
    # toys spread along the board with equal gaps, each wholly inside the standing range
    lo, hi = x - w / 2 + inset, x + w / 2 - inset
    n = len(toy_names)
    widths = [toy_width(room, t) for t in toy_names]
    gap = max(0.0, (hi - lo - sum(widths)) / (n + 1))
    at = lo + gap
    for t, tw in zip(toy_names, widths):
        kids.append(toy_node(room, t, (at + tw / 2, y), (x, y, y)))
        at += tw + gap
    comps = [spr(res, -10),
             comp('BoxCollider2D', offset=[0, 0.2], size=[r4(w), 0.6]),
             comp('Vessel', Mytitle='shelf', itemCount=n, XPointCount=2, YPointCount=1)]
    return node(f'Shelf_{k}', (x, y, y), comps, kids)


def table_node(room, x, w, toy):
    res, wu, hu = picture(room, 'table', F.table(room, int(w * U / TABLE_S)), (0.5, 4 / (F.TABLE_H + 8)), TABLE_S)
    top = F.TABLE_H * TABLE_S / U
    inset = 0.2
    kids = [point('p0', -w / 2 + inset, top), point('p1', w / 2 - inset, top)]
    n = 0
    if toy:
        kids.append(toy_node(room, toy, (x + w * 0.12, FEET_Y + top), (x, FEET_Y, FEET_Y)))
        n = 1
    comps = [spr(res, -5), comp('Table'),
             comp('BoxCollider2D', offset=[0, r4(top + 0.1)], size=[r4(w), 0.6]),
             comp('Vessel', Mytitle='rock', itemCount=n, XPointCount=2, YPointCount=1)]
    return node('Table', (x, FEET_Y, FEET_Y), comps, kids)


def chair_node(room, k, x):
    res, wu, hu = picture(room, 'chair', F.chair(room), (0.5, 4 / F.CHAIR_H), CHAIR_S)
    seat = F.CHAIR_SEAT * CHAIR_S / U
    top = (F.CHAIR_H - 4) * CHAIR_S / U
    lo = seat - 0.3
    comps = [spr(res, 0), comp('SortingGroup', sortingOrder=0),
             comp('BoxCollider2D', offset=[0, r4((lo + top) / 2)], size=[r4(wu), r4(top - lo)]),
             comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1, howDoWenSetFull='useEndPos',
                  endPos=[r4(x + 0.9), r4(FEET_Y - 0.5), 0], onlyInclude=True)]
    return node(f'Chair_{k}', (x, FEET_Y, FEET_Y), comps, [point('p0', 0, seat)])


def seat_node(name, x, seat, w, top):
    """A seat drawn in the background (a throne, a sofa): a chair vessel with no picture of its
    own, its object at the seat point."""
    lo = seat - 0.3
    comps = [comp('SortingGroup', sortingOrder=0),
             comp('BoxCollider2D', offset=[0, r4((lo + top) / 2 - seat)], size=[r4(w), r4(top - lo)]),
             comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1, howDoWenSetFull='useEndPos',
                  endPos=[r4(x + 0.9), r4(FEET_Y - 0.5), 0], onlyInclude=True)]
    return node(name, (x, seat, seat), comps, [point('p0', 0, 0)])


LIE_ANGLE = 90      # a character in bed lies with its head towards the left
# The canopy bed painted in the Princess room's background (tools/art/rooms.py): x of its
# middle, the mattress top and the foot of the painted blanket, and its half width.
QUILT_ORDER = 2000
PAINTED_BED = dict(x=0.8, mattress=-0.2, blanket=-1.0, half=5.5)


def bed_node(room, x):
    """Bed: the bed painted in the background made a vessel for one character (title
    justCharacter) with `Bed_Bed`. Its first child is the place and the lying pose (the feet
    to the right of the middle, so the sleeper lies in the middle), "Z_Particle" the sleep
    signs, and a quilt of our own over the sleeper's legs folds up on a tap on it."""
    B = PAINTED_BED
    q = picture(room, 'quilt', F.quilt(room), (0.5, 1.0))
    z = picture(room, 'bed_z', F.sleep_signs(room), (0.5, 0.5))
    mattress = B['mattress'] - FEET_Y
    lie_y = mattress + 0.3           # a lying character's back on the mattress
    lo, top = B['blanket'] - FEET_Y, mattress + 1.6
    here = f'{room}/Bed'
    qx, qtop = 1.0, r4(lie_y + 0.7)
    qw, qh = F.QUILT_W / U, F.QUILT_H / U
    comps = [comp('SortingGroup', sortingOrder=0),
             comp('BoxCollider2D', offset=[0, r4((lo + top) / 2)], size=[r4(2 * B['half']), r4(top - lo)]),
             comp('Vessel', Mytitle='justCharacter', maxCount=1, XPointCount=1, YPointCount=1, onlyInclude=True),
             # the quilt is its own cover (`Quilt`, with its own tap): the bed only knows it
             comp('Bed_Bed', quilt={"ref": f"{here}/Quilt"})]
    pose = node('p0', (1.6, r4(lie_y), 0))
    pose["transform"]["rotation"] = [0, 0, LIE_ANGLE]
    # what lies in the bed is drawn at about 1000 in the bed's sorting group (by its height);
    # the quilt and the sleep signs go over it
    zs = node('Z_Particle', (-1.8, r4(lie_y + 1.4), -0.02), [spr(z[0], QUILT_ORDER + 1)], active=False)
    # the quilt's tap: the quilt and a finger's width round it, reaching up over its top edge
    # (it folds up towards that edge, so the folded quilt keeps a tap area a finger can find)
    quilt = node('Quilt', (qx, qtop, -0.01), [spr(q[0], QUILT_ORDER),
                                              comp('BoxCollider', center=[0, r4(-qh / 2 + 0.3), 0], size=[r4(qw + 0.6), r4(qh + 1.2), 1]),
                                              comp('MyCollButton'), comp('Quilt', openScale=[1, 0.3, 1])])
    return node('Bed', (x, FEET_Y, FEET_Y), comps, [pose, zs, quilt])


STOOL_S = 1.2


def stool_node(room, k, x):
    """Stool_<k>: a seat for one (a `Chair`) that stands at the depth of its height (`Stool`)."""
    res, wu, hu = picture(room, f'stool', F.stool(room), (0.5, 4 / (F.STOOL_H + 8)), STOOL_S)
    seat = F.STOOL_H * STOOL_S / U
    lo, top = seat - 0.4, seat + 0.5
    comps = [spr(res, 0), comp('SortingGroup', sortingOrder=0),
             comp('BoxCollider2D', offset=[0, r4((lo + top) / 2)], size=[r4(wu + 0.2), r4(top - lo)]),
             comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1, howDoWenSetFull='useEndPos',
                  endPos=[r4(x + 0.9), r4(FEET_Y - 0.5), 0], onlyInclude=True),
             comp('Stool')]
    return node(f'Stool_{k}', (x, FEET_Y, FEET_Y), comps, [point('p0', 0, seat)])


TOILET_S = 1.2


def toilet_node(room, x):
    """Toilet: the flush button (a tap button over the tank) with the seat under it, a
    `Chair` with `ToiletChair`, which keeps the flush from being pressed while somebody sits."""
    res, wu, hu = picture(room, 'toilet', F.toilet(room), (0.5, 4 / F.TOILET_H), TOILET_S)
    seat = F.TOILET_SEAT * TOILET_S / U
    # the button's box: the top of the tank and a finger's width above it
    tank_lo, tank_hi = hu - 0.8, hu + 0.3
    comps = [spr(res, 0),
             comp('BoxCollider', center=[0, r4((tank_lo + tank_hi) / 2), 0], size=[r4(wu * 0.7), r4(tank_hi - tank_lo), 1]),
             comp('MyCollButton'), comp('ToiletFlush')]
    # the seat takes what is let go over the bowl or the tank below the button
    lo, top = seat - 0.4, tank_lo
    seat_comps = [comp('SortingGroup', sortingOrder=0),
                  comp('BoxCollider2D', offset=[0, r4((lo + top) / 2 - seat)], size=[r4(wu), r4(top - lo)]),
                  comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1, howDoWenSetFull='useEndPos',
                       endPos=[r4(x + 0.9), r4(FEET_Y - 0.5), 0], onlyInclude=True),
                  comp('ToiletChair')]
    seat_node_ = node('Seat', (0, seat, -0.01), seat_comps, [point('p0', 0, 0)])
    # the water that swirls down the bowl while it flushes, over the seat's opening
    sres, sw, sh = picture(room, 'toilet_swirl', F.toilet_swirl(room), (0.5, 0.5), TOILET_S * 0.9)
    swirl = node('Swirl', (0, r4(seat + 0.02), -0.02), [spr(sres, 3)])
    swirl['active'] = False
    return node('Toilet', (x, FEET_Y, FEET_Y), comps, [seat_node_, swirl])


MIRROR_TEXTURE = 'RenderTextures/mirror.rendertexture'


def mirror_nodes(room, x, y):
    """Mirror on the wall at (x, y) with the frame over the edge of its glass, and MirrorCam:
    the second camera drawing what is in front of the mirror into the mirror's texture. The
    camera looks at the seat below the mirror, so a child sees the doll sitting there."""
    frame = picture(room, 'mirror_frame', F.mirror_frame(room), (0.5, 0.5))
    gw, gh = F.MIRROR_GLASS
    write(f'{ROOT}/{MIRROR_TEXTURE}.json', json.dumps({"width": gw, "height": gh}) + '\n')
    # the glass is gw x gh px at 100 px a unit; the camera sees from below the seat to above
    # a sitter's head (the seat is 1.3 units above the feet, a doll 2.9 tall)
    lo, hi = FEET_Y, FEET_Y + 1.3 + 3.1
    cam = node('MirrorCam', (x, r4((lo + hi) / 2), -10),
               [comp('Camera', orthographicSize=r4((hi - lo) / 2), depth=-1, backgroundColor='#fff4fb',
                     targetTexture=MIRROR_TEXTURE)])
    mirror = node('Mirror', (x, y, 4), [comp('SpriteRenderer', sortingOrder=-30),
                                        comp('Mirror', renderTexture=MIRROR_TEXTURE)],
                  [node('Frame', (0, 0, -0.01), [spr(frame[0], -29)])])
    return [cam, mirror]


def trash_node(room, x):
    body = picture(room, 'trash', F.trash_can(room), (0.5, 1.0), TRASH_S)
    lid = picture(room, 'trash_gaizi', F.trash_lid(room), (0.5, 2 / 44), TRASH_S)
    h = F.TRASH_H * TRASH_S / U   # rim to the bottom of the body
    rim = TRASH_FEET_Y + h
    above = 0.6
    comps = [spr(body[0], 0),
             comp('BoxCollider2D', offset=[0, r4((above - h) / 2)], size=[r4(body[1]), r4(h + above)]),
             comp('Trash', Mytitle='trash', XPointCount=1, YPointCount=1, putInEase='OutCubic')]
    kids = [point('Mouth', 0, -0.12), node('Gaizi', (0, 0, -0.01), [spr(lid[0], 1)])]
    return node('Trash', (x, rim, TRASH_FEET_Y), comps, kids)


def rug_points(shape, w, h):
    """The rug's outline as a polygon, from the lower edge left to right, then round."""
    a, b = w / 2, h / 2
    if shape == 'ellipse':
        return [(-0.45 * a, -b), (0.45 * a, -b), (0.9 * a, -0.5 * b), (0.9 * a, 0.5 * b),
                (0.45 * a, b), (-0.45 * a, b), (-0.9 * a, 0.5 * b), (-0.9 * a, -0.5 * b)]
    return [(-a, -b), (a, -b), (a, b), (-a, b)]


def rug_node(room, cx, w):
    h = RUG_TOP - RUG_BOTTOM
    cy = (RUG_TOP + RUG_BOTTOM) / 2
    res, wu, hu = picture(room, 'rug', F.rug(room, int(w * U), int(h * U)), (0.5, 0.5))
    pts = rug_points(F.RUG_SHAPE[room], w - 0.08, h - 0.08)
    kids = [point(f'p{i}', px, py) for i, (px, py) in enumerate(pts)]
    comps = [spr(res, -90),
             comp('PolygonCollider2D', points=[[r4(px), r4(py)] for px, py in pts]),
             comp('Vessel', Mytitle='rock', XPointCount=len(pts), YPointCount=len(pts))]
    return node('Rug', (cx, cy, cy), comps, kids)


# Name prefixes of the furnishing pictures in a room's art folder (the backgrounds, bg_*, are
# written elsewhere and never removed here).
GENERATED = ('shelf', 'chair', 'table', 'trash', 'rug', 'toy_', 'seat', 'bed', 'quilt', 'stool', 'toilet', 'mirror')


# Further furnishing comes from modules of their own (one per kind of fixture), each with
# `PREFIXES` (the file names of the pictures it writes into a room's folder, for `clean`) and
# `room_nodes(room)` (its template nodes for that room, the Apartment included; [] where it
# has none). List a module here once; the order is the order of the nodes in the template.
EXTRA_MODULES = ['wardrobes', 'behaviours', 'food', 'kitchen', 'playthings', 'homefixtures']
EXTRA_MODULES.append('paintbook')


EXTRA_MODULES += ['easel']   # the drawing easel and its board (tools/art/easel.py)


def _extras():
    import importlib
    return [importlib.import_module(m) for m in EXTRA_MODULES]


def clean(folder):
    """Removes the furnishing pictures written by an earlier run (names may have changed)."""
    import os
    d = f'{ROOT}/Art/Rooms/{folder}'
    if not os.path.isdir(d):
        return
    prefixes = GENERATED + tuple(p for m in _extras() for p in m.PREFIXES)
    for f in os.listdir(d):
        if f.startswith(prefixes) or (f.startswith('door_') and '_open.' in f):
            os.remove(os.path.join(d, f))


def room_children(room):
    """The furnishing nodes of a themed room, in drawing-independent order."""
    clean(room)
    L = LAYOUT[room]
    kids = [rug_node(room, *L['rug'])]
    for k, shelf in enumerate(L['shelves']):
        kids.append(shelf_node(room, k, *shelf))
    tx, tw, ttoy = L['table']
    kids.append(table_node(room, tx, tw, ttoy))
    for k, x in enumerate(L['chairs']):
        kids.append(chair_node(room, k, x))
    for seat in L.get('seats', []):
        kids.append(seat_node(*seat))
    if 'bed' in L:
        kids.append(bed_node(room, L['bed']))
    for k, x in enumerate(L.get('stools', [])):
        kids.append(stool_node(room, k, x))
    if 'toilet' in L:
        kids.append(toilet_node(room, L['toilet']))
    if 'mirror' in L:
        kids += mirror_nodes(room, *L['mirror'])
    kids.append(trash_node(room, L['trash']))
    for name, x, y in L['floor']:
        kids.append(toy_node(room, name, (x, y)))
    kids += doll_nodes(room)
    kids += extra_nodes(room)
    return kids


def extra_nodes(room):
    """The nodes of the fixture modules in `EXTRA_MODULES` for one room."""
    kids = []
    for m in _extras():
        kids += m.room_nodes(room)
    return kids


# ---------------------------------------------------------------- the Apartment's doors
ANIMATED_DOORS = ('Princess_Room', 'Royal_Room')   # drawn by the door skeleton; the others are pictures
DOOR_W, DOOR_H = 3.2, 5.6
DOOR_ANIM_SCALE = [1.45, 1.5, 1]                   # the skeleton's 2.2 x 3.6 frame to the size of the others


def door_node(room, x, colors):
    """Door_<Room> of the Apartment: where it leads, its title and its tap behaviour. (Call
    clean('Apartment') once before the first door.)"""
    name = f'Door_{room}'
    comps = [comp('DoorType', nextSceneNameType=room),
             comp('MyTitle', Mytitle='door'),
             comp('BoxCollider', center=[0, DOOR_H / 2, 0], size=[DOOR_W, DOOR_H, 1])]
    if room in ANIMATED_DOORS:
        sign = picture('Apartment', f'door_sign_{room}', F.door_sign(room), (0.5, 0.5))
        comps.append(comp('Main_OpenDoor_DB', openDoorName='open'))
        kids = [node('Anim', (0, 0, 0), [comp('Armature', data='Anim/door.anim', sortingOrder=-20),
                                         comp('AnimationPlayer', autoPlay=False)], scale=DOOR_ANIM_SCALE),
                node('Sign', (0, 5.5, -0.01), [spr(sign[0], -10)])]
    else:
        opened = picture('Apartment', f'door_{room}_open', F.door_open(room, colors), (0.5, 4 / 560))
        comps.append(comp('MyCollButton'))
        comps.append(comp('Main_OpenDoor', openDoor={"ref": f"Apartment/{name}/Opened"},
                          closeDoor={"ref": f"Apartment/{name}/Closed"}))
        kids = [node('Closed', (0, 0, 0), [spr(f'Art/Rooms/Apartment/door_{room}', -20)]),
                node('Opened', (0, 0, 0), [spr(opened[0], -20)], active=False)]
    return node(name, (x, GROUND_Y, GROUND_Y), comps, kids)


def apartment_component(rooms):
    """The hub's own behaviour: the picture doors that may open by themselves on arrival."""
    doors = [{"ref": f"Apartment/Door_{r}"} for r in rooms if r not in ANIMATED_DOORS]
    return comp('Apartment', openDoors=doors)


def back_button_picture():
    """The house's back button (a round arrow), drawn like the furniture."""
    return F.back_button()


# ---------------------------------------------------------------- the Apartment's play-house window
# On the wall between the Space and Royal doors (their doorways end at 8.95 and 12.65), above
# the wainscot; z as the dragon's, behind everything that stands in the room.
SLIDING_DOOR_AT = (10.8, 1.9, 5)
SLIDING_ORDERS = {'Frame': -44, 'Heart': -42, 'Leaf': -40}   # between the dragon (-60) and the doors (-20)


def sliding_door_node():
    """SlidingDoor: a little house on the wall whose two shutters slide apart on a tap to show
    a heart, and slide shut on the next. The object is the window's centre; the shutters are
    placed open and their shut x are given to the behaviour."""
    frame = picture('Apartment', 'playhouse_frame', F.playhouse_frame(), (0.5, 112 / 288))
    heart = picture('Apartment', 'playhouse_heart', F.playhouse_heart(), (0.5, 0.5))
    leaves = {side: picture('Apartment', f'playhouse_leaf_{side}', F.playhouse_leaf(side), (0.5, 72 / 156))
              for side in ('left', 'right')}
    open_x = F.PLAYHOUSE_LEAF_OPEN_X / U
    shut_x = F.PLAYHOUSE_LEAF[0] / 2 / U          # the shutters meet in the middle
    # the collider covers the house and both shutters wherever they are
    lo, hi = -112 / U, 176 / U
    size = [r4(2 * F.PLAYHOUSE_RAIL / U + 0.2), r4(hi - lo), 1]
    here = 'Apartment/SlidingDoor'
    comps = [comp('BoxCollider', center=[0, r4((lo + hi) / 2), 0], size=size),
             comp('MyCollButton'),
             comp('Apartment_Door', leftDoor={"ref": f"{here}/LeftLeaf"}, rightDoor={"ref": f"{here}/RightLeaf"},
                  leftDoorClosePosX=r4(-shut_x), rightDoorClosePosX=r4(shut_x), isOpened=False,
                  heart={"ref": f"{here}/Heart"})]
    kids = [node('Frame', (0, 0, 0), [spr(frame[0], SLIDING_ORDERS['Frame'])]),
            node('Heart', (0, 0, -0.01), [spr(heart[0], SLIDING_ORDERS['Heart'])], active=False),
            node('LeftLeaf', (-open_x, 0, -0.02), [spr(leaves['left'][0], SLIDING_ORDERS['Leaf'])]),
            node('RightLeaf', (open_x, 0, -0.02), [spr(leaves['right'][0], SLIDING_ORDERS['Leaf'])])]
    return node('SlidingDoor', SLIDING_DOOR_AT, comps, kids)
