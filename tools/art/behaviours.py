"""The small play helpers of the themed rooms, one drawing function and one node builder per piece:

- Ins_Room: a watering can (carried, it tips and pours; `Topple`) and a potted plant beside the
  café's window seat that opens its flower when watered (`Flowerpot`, listed as the food kind
  `flower` so that the can finds it).
- Bopu_Room: a sticker box that hands a new star sticker to every finger that takes one
  (`DragToCreateSth`); a sticker thrown away goes back into the box's pool.
- Princess_Room: a wishing star on the wall that sparkles where it is tapped
  (`ClickToCreateEffect`, a one-shot particle burst that switches itself off when done).
- Royal_Room: a velvet pedestal that holds one thing at a time (`StackGoods`; a `rock` top,
  as a table's).
- Space_Room: a comet toy that trails sparkles while carried (`DragEffect`).

Pictures are written into each room's folder; pivots are at the feet, as with the toys, so
that z = y where a piece rests.
"""
import json
import math

from common import OUT, ROOT, circ, path, rr, star, star_d, write
import furnish as FU

PREFIXES = ('fx_',)

FEET = -3.1          # where the floor pieces stand (in front of the ground line)


def _pic(room, name, drawn, pivot, s=1.0):
    return FU.picture(room, f'fx_{name}', drawn, pivot, s)


TIP = 45
CAN_S, STICKER_S, STAR_S, PEDESTAL_S, COMET_S = 1.35, 1.4, 1.3, 1.6, 1.3


# ---------------------------------------------------------------- the pictures (design px)
def watering_can():
    """Spout on the left, so that tipping it the usual way (anticlockwise) pours."""
    w, h = 170, 120
    return w, h, ''.join([
        path('M60 40 L14 18 L8 30 L56 64 Z', '#74c0fc', OUT, 5),              # spout
        f'<ellipse cx="10" cy="24" rx="9" ry="13" fill="#a5d8ff" stroke="{OUT}" stroke-width="4"/>',  # rose
        path('M120 34 Q162 34 158 70 Q154 98 124 96', 'none', OUT, 12),       # handle outline
        path('M120 34 Q162 34 158 70 Q154 98 124 96', 'none', '#4dabf7', 6),
        rr(52, 30, 80, 82, 18, '#4dabf7', OUT, 5),                           # body
        rr(60, 22, 50, 14, 6, '#1c7ed6', OUT, 4),                            # lid
        circ(92, 70, 12, '#ffd43b', OUT, 3), circ(92, 70, 4, '#fab005')])    # a flower badge


def pot():
    w, h = 120, 70
    return w, h, ''.join([
        path('M16 14 L104 14 L92 66 L28 66 Z', '#e8590c', OUT, 5),
        rr(8, 4, 104, 20, 8, '#fd7e14', OUT, 5),
        circ(42, 44, 5, '#ffc078'), circ(60, 48, 5, '#ffc078'), circ(78, 44, 5, '#ffc078')])


def _leaves(h):
    return ''.join([
        path(f'M60 {h} Q58 {h - 60} 60 {h - 110}', 'none', '#2b8a3e', 7),
        path(f'M60 {h - 40} Q24 {h - 60} 20 {h - 90} Q50 {h - 86} 60 {h - 50}', '#51cf66', OUT, 4),
        path(f'M60 {h - 60} Q96 {h - 76} 102 {h - 106} Q70 {h - 104} 60 {h - 70}', '#69db7c', OUT, 4)])


def bud():
    w, h = 120, 150
    return w, h, _leaves(h) + f'<ellipse cx="60" cy="{h - 118}" rx="14" ry="20" fill="#8ce99a" stroke="{OUT}" stroke-width="4"/>' + \
        path(f'M52 {h - 130} Q60 {h - 146} 68 {h - 130}', '#ff8fab', OUT, 3)


def bloom():
    w, h = 120, 150
    cx, cy = 60, h - 120
    petals = ''.join(f'<ellipse cx="{cx + 20 * math.cos(math.radians(a)):.1f}" cy="{cy + 20 * math.sin(math.radians(a)):.1f}" '
                     f'rx="15" ry="15" fill="#ff6b9d" stroke="{OUT}" stroke-width="4"/>' for a in range(0, 360, 60))
    return w, h, _leaves(h) + petals + circ(cx, cy, 13, '#ffd43b', OUT, 4) + circ(cx - 4, cy - 3, 2.5, OUT) + \
        circ(cx + 4, cy - 3, 2.5, OUT) + path(f'M{cx - 5} {cy + 4} Q{cx} {cy + 9} {cx + 5} {cy + 4}', 'none', OUT, 2.5)


def sticker_box():
    w, h = 150, 110
    stars = ''.join(star(x, y, 16, c, OUT, 3) for x, y, c in ((44, 20, '#ffd43b'), (78, 14, '#ff6b9d'), (108, 22, '#4dabf7')))
    return w, h, stars + rr(10, 30, 130, 76, 14, '#cc5de8', OUT, 6) + rr(24, 44, 102, 24, 10, '#f3d9fa', OUT, 4) + \
        star(75, 88, 12, '#ffd43b', OUT, 3)


def sticker():
    w, h = 80, 80
    return w, h, star(40, 42, 34, '#ffd43b', OUT, 5) + circ(32, 38, 3.5, OUT) + circ(48, 38, 3.5, OUT) + \
        path('M32 50 Q40 57 48 50', 'none', OUT, 3)


def wish_star():
    w, h = 150, 150
    return w, h, star(75, 75, 66, '#ffe066', OUT, 6) + star(75, 75, 40, '#fff3bf') + \
        circ(62, 70, 5, OUT) + circ(88, 70, 5, OUT) + path('M62 88 Q75 98 88 88', 'none', OUT, 4) + \
        circ(50, 84, 6, '#ffa8a8') + circ(100, 84, 6, '#ffa8a8')


def pedestal():
    w, h = 160, 110
    return w, h, ''.join([
        rr(20, 86, 120, 20, 6, '#862e9c', OUT, 5),
        rr(40, 30, 80, 60, 6, '#f1e3f5', OUT, 5),
        path('M40 40 L120 40', 'none', '#ffd43b', 6),
        rr(10, 12, 140, 24, 10, '#ae3ec9', OUT, 5),
        circ(80, 62, 9, '#ffd43b', OUT, 3)])


def comet():
    w, h = 130, 90
    return w, h, path('M20 30 Q60 40 84 44 L84 60 Q50 66 12 76 Q40 58 20 30 Z', '#ffc9c9', OUT, 4) + \
        circ(92, 50, 30, '#ffd43b', OUT, 5) + circ(84, 46, 4, OUT) + circ(100, 46, 4, OUT) + \
        path('M84 58 Q92 64 100 58', 'none', OUT, 3)


# ---------------------------------------------------------------- nodes
def _sparkles(color, rate, life, gravity, speed, size, **extra):
    f = dict(looping=True, duration=1, rateOverTime=rate, startLifetime=life, startSpeed=speed, startSize=size,
             startColor=color, gravity=gravity, shape='Circle', radius=0.08, sizeOverLife=[1, 0.4],
             colorOverLifeStart=[1, 1, 1, 1], colorOverLifeEnd=[1, 1, 1, 0], sortingOrder=3)
    f.update(extra)
    return FU.comp('ParticleSystem', **f)


def can_nodes(room, x):
    """The watering can standing on the floor at x. Carried, the whole can tips 45 degrees
    about its feet (the water's parent is the can itself), and the water falls from the
    spout's rose. "HitColl" is where the water lands: a box under the tipped rose, turned with
    the can (so its bounds are a little larger still), wider than the stream, so that a small
    hand that wobbles a little still waters what it holds the can over."""
    res, wu, hu = _pic(room, 'watering_can', watering_can(), (0.5, 4 / 120), CAN_S)
    # the rose (px 10, 24 of the 170 x 120 picture) from the feet (px 85, 116)
    rx, ry = (10 - 85) / 100 * CAN_S, (116 - 24) / 100 * CAN_S
    water = FU.node('Water', (FU.r4(rx), FU.r4(ry), 0),
                    [_sparkles([0.35, 0.65, 1, 1], 55, [0.45, 0.65], [0, -9], [0.4, 1.0], [0.16, 0.26])])
    a = math.radians(TIP)
    tx, ty = rx * math.cos(a) - ry * math.sin(a), rx * math.sin(a) + ry * math.cos(a)   # the tipped rose
    dx, dy = tx - 0.1, ty - 1.0                                                          # the landing spot
    lx, ly = dx * math.cos(-a) - dy * math.sin(-a), dx * math.sin(-a) + dy * math.cos(-a)  # in the can's frame
    hit = FU.node('HitColl', (FU.r4(lx), FU.r4(ly), 0), [FU.comp('BoxCollider', center=[0, 0, 0], size=[1.3, 1.3, 40])])
    comps = [FU.spr(res, 0),
             FU.comp('BoxCollider', center=[0, FU.r4(hu / 2 - 0.05), 0], size=[FU.r4(max(wu, 0.7)), FU.r4(max(hu, 0.7)), 20]),
             FU.comp('DragMoveCam'),
             FU.comp('Toys', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=True,
                     canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=12),
             # its tip is started after the toy's own tilt and so is the one that holds
             FU.comp('Topple', DragRotate_Z=TIP, hitEnum=['flower'])]
    return FU.node('WateringCan', (x, FEET - 0.3, FEET - 0.3), comps, [water, hit])


def plant_nodes(room, x):
    p = _pic(room, 'pot', pot(), (0.5, 0.04))
    b = _pic(room, 'bud', bud(), (0.5, 0.0))
    f = _pic(room, 'bloom', bloom(), (0.5, 0.0))
    top = p[2] + b[2] - 0.2
    comps = [FU.comp('BoxCollider2D', offset=[0, FU.r4(top / 2)], size=[1.2, FU.r4(top)]),
             FU.comp('FoodTitle', foodType='flower', canComplate=False),
             FU.comp('Flowerpot', bloomSeconds=8)]
    kids = [FU.node('Pot', (0, 0, -0.01), [FU.spr(p[0], 1)]),
            FU.node('Bud', (0, FU.r4(p[2] - 0.1), 0), [FU.spr(b[0], 0)]),
            FU.node('Bloom', (0, FU.r4(p[2] - 0.1), 0), [FU.spr(f[0], 0)], active=False)]
    return FU.node('Flowerpot', (x, FEET + 0.2, FEET + 0.2), comps, kids)


STICKER_TEMPLATE = 'Play/StarSticker'


def sticker_nodes(room, x):
    """The sticker box and, as a template of its own (assets/Play/StarSticker), the sticker
    it hands out. A sticker thrown away goes back to the box's pool instead of coming back."""
    box = _pic(room, 'sticker_box', sticker_box(), (0.5, 0.04), STICKER_S)
    st = _pic(room, 'sticker', sticker(), (0.5, 0.06), STICKER_S)
    copy = FU.node('StarSticker', (0, 0, 0), [
        FU.spr(st[0], 0),
        FU.comp('BoxCollider', center=[0, FU.r4(st[2] / 2), 0], size=[FU.r4(st[1]), FU.r4(st[2]), 20]),
        FU.comp('DragMoveCam'),
        FU.comp('Toys', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=False,
                canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=8)])
    write(f'{ROOT}/{STICKER_TEMPLATE}.template.json', json.dumps(copy, indent=1) + '\n')
    comps = [FU.spr(box[0], 0),
             FU.comp('BoxCollider', center=[0, FU.r4(box[2] / 2), 0], size=[FU.r4(box[1] + 0.2), FU.r4(box[2] + 0.2), 2]),
             FU.comp('DragToCreateSth', toCreate_Template=STICKER_TEMPLATE)]
    return FU.node('StickerBox', (x, FEET, FEET), comps)


def wish_star_nodes(room, x, y):
    res = _pic(room, 'wish_star', wish_star(), (0.5, 0.5), STAR_S)
    burst = FU.node('Sparkle', (0, 0, 0), [_sparkles([1, 0.45, 0.8, 1], 0, [0.6, 1.0], [0, -2], [2, 4], [0.22, 0.38],
                                                    looping=False, duration=0.3, bursts=[{"time": 0, "count": 30}],
                                                    direction='Outward', stopAction='Disable', sortingOrder=40)],
                    active=False)
    comps = [FU.spr(res[0], -8),
             # the star and a finger's width round it
             FU.comp('BoxCollider', center=[0, 0, 0], size=[FU.r4(res[1] + 0.5), FU.r4(res[2] + 0.5), 1]),
             FU.comp('MyCollButton'),
             FU.comp('ClickToCreateEffect', effect={"ref": f"{room}/WishStar/Sparkle"}),
             FU.comp('scale', scaletiem=2, speed=0.3)]
    return FU.node('WishStar', (x, y, 4), comps, [burst])


def pedestal_nodes(room, x):
    res = _pic(room, 'pedestal', pedestal(), (0.5, 0.04), PEDESTAL_S)
    top = (110 - 12 - 4) / 100 * PEDESTAL_S     # the cushion's top (px 12 of 110, feet at px 4 from the bottom)
    holder = FU.node('Top', (0, 0, 0), [
        FU.comp('BoxCollider2D', offset=[0, FU.r4(top + 0.2)], size=[2.3, 0.6]),
        FU.comp('Vessel', Mytitle='rock', XPointCount=2, YPointCount=1)],
        [FU.point('p0', -1.05, FU.r4(top)), FU.point('p1', 1.05, FU.r4(top))])
    return FU.node('Pedestal', (x, FEET, FEET), [FU.spr(res[0], -2), FU.comp('StackGoods')], [holder])


def comet_nodes(room, x):
    res = _pic(room, 'comet', comet(), (0.5, 0.05), COMET_S)
    trail = FU.node('Trail', (-0.3, 0.4, 0), [_sparkles([1, 0.9, 0.5, 1], 0, [0.5, 0.8], [0, -0.5], [0.2, 0.6], [0.1, 0.2])],
                    active=False)
    comps = [FU.spr(res[0], 0),
             FU.comp('BoxCollider', center=[0, FU.r4(res[2] / 2), 0], size=[FU.r4(max(res[1], 0.7)), FU.r4(max(res[2], 0.7)), 20]),
             FU.comp('DragMoveCam'),
             FU.comp('Toys', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=True,
                     canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=12),
             FU.comp('DragEffect')]
    return FU.node('Comet', (x, FEET - 0.3, FEET - 0.3), comps, [trail])


def room_nodes(room):
    if room == 'Ins_Room':
        return [plant_nodes(room, 8.8), can_nodes(room, 10.6)]
    if room == 'Bopu_Room':
        return [sticker_nodes(room, 3.2)]
    if room == 'Princess_Room':
        return [wish_star_nodes(room, 27.3, 3.7)]
    if room == 'Royal_Room':
        return [pedestal_nodes(room, 16.05)]
    if room == 'Space_Room':
        return [comet_nodes(room, 26.8)]
    return []
