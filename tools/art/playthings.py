"""The rooms' play fixtures: fireplace, telephone, mop and puddles of the ice room; the
bobbing flower, oven and photo camera of the Ins room; dumbbell, football table and hoop of
the sports room; the cabin with sliding doors, telescope, blinking robot and colour lamp of
the space room; bathtub, water tap, beach cabin and palm branch of the ocean room; slide,
picture changer and music box of the princess room; dragon statues and parrot of the royal
room; the cart on its rails of the pop-art room.

Each fixture is one drawing (SVG in assets/Art/Rooms/<Room>/, names starting "fx_") and one
template node; the small skeletons (parrot, dragon, music box) are written to
assets/Anim/fx_*.anim.json. Positions are world units in the room (rooms sit at the origin):
objects on the floor stand at their feet with z = y, wall pieces sit at z 5.
"""
import json

from common import ROOT, OUT, write, node, spr, rr, circ, path, star, heart, snowflake
import furnish as FU
from furnish import comp, picture, r4, FEET_Y
import food as FD

PREFIXES = ('fx_',)
U = 100.0


def ref(room, *names):
    return {"ref": '/'.join((room,) + names)}


def box3(w, h, cy=None, d=1):
    return comp('BoxCollider', center=[0, r4(h / 2 if cy is None else cy), 0], size=[r4(w), r4(h), d])


def pic(room, name, w, h, body, pivot=(0.5, 0.0)):
    return picture(room, f'fx_{name}', (w, h, body), pivot)


def toy(room, name, drawn, x, y, titles=('shelf', 'chair', 'rock'), extra=(), cls='Toys', fields=None, kids=None):
    """A draggable toy standing at (x, y) with its feet on the picture's bottom edge."""
    w, h, body = drawn
    res, wu, hu = pic(room, name.lower(), w, h, body)
    f = dict(hitTitles=list(titles), canHitCharacter=True, canRebuild=True, canInTrash=True,
             offset=[0, 0.2, 0], DragRotateZ=FU.TOY_ROTATE)
    f.update(fields or {})
    comps = [spr(res, 0), box3(max(wu, 0.7), max(hu, 0.7), d=20), comp('DragMoveCam'), comp(cls, **f)] + list(extra)
    return node(name, (x, y, y), comps, kids)


# ------------------------------------------------------------------ small skeletons
def skeleton(name, parts, animations, default='idle'):
    """One bone per part (all under "root"), a slot per part showing its picture."""
    bones = [{"name": "root"}]
    slots = []
    for k, (part, pos, sprite) in enumerate(parts):
        bones.append({"name": part, "parent": "root", "position": list(pos)})
        slots.append({"name": part, "bone": part, "order": k, "displays": [{"sprite": sprite}]})
    d = {"format": "dollhouse-armature", "version": 1, "name": name, "frameRate": 30,
         "defaultAnimation": default, "bones": bones, "slots": slots, "animations": animations}
    write(f'{ROOT}/Anim/fx_{name}.anim.json', json.dumps(d, indent=1) + '\n')
    return f'Anim/fx_{name}.anim'


def rot_keys(values, step):
    return [{"time": round(i * step, 3), "value": v, "curve": "in-out-sine"} for i, v in enumerate(values)]


def move_keys(ys, step):
    return [{"time": round(i * step, 3), "y": v, "curve": "in-out-sine"} for i, v in enumerate(ys)]


# ------------------------------------------------------------------ ice room
def ice_nodes(R):
    out = []
    # fireplace: a stone hearth, the flame a child that flares
    hearth = pic(R, 'hearth', 260, 240, ''.join([
        rr(6, 20, 248, 216, 18, '#d0ebff', OUT, 6), rr(0, 6, 260, 34, 10, '#a5d8ff', OUT, 6),
        rr(50, 90, 160, 146, 60, '#495057', OUT, 6), rr(40, 206, 180, 30, 8, '#868e96', OUT, 5)]))
    flame = pic(R, 'flame', 140, 150, ''.join([
        path('M70 146 C10 140 10 80 44 50 C44 80 60 84 62 60 C66 30 80 16 92 4 C90 40 130 70 126 106 C122 136 100 146 70 146 Z',
             '#ff922b', OUT, 5),
        path('M70 140 C44 136 40 106 60 86 C62 104 74 104 76 90 C90 104 100 120 92 132 C86 140 78 140 70 140 Z', '#ffd43b')]),
        (0.5, 0.0))
    out.append(node('Fireplace', (-8.8, FEET_Y, FEET_Y + 0.2),
                    [spr(hearth[0], -8), box3(2.6, 2.4), comp('Ice_Fire', firePar=ref(R, 'Fireplace', 'Flame'))],
                    [node('Flame', (0, 0.1, -0.01), [spr(flame[0], -7)], scale=[0.8, 0.8, 0.8])]))
    # skewer holder by the fire and a marshmallow to put on it
    holder = pic(R, 'skewer_stand', 60, 170, ''.join([
        rr(4, 150, 52, 18, 6, '#868e96', OUT, 5), rr(24, 10, 12, 144, 5, '#ced4da', OUT, 4)]))
    out.append(node('SkewerStand', (-7.0, FEET_Y, FEET_Y),
                    [spr(holder[0], -4), comp('BoxCollider2D', offset=[0, 1.4], size=[0.9, 0.8]),
                     comp('Marshmallow_Vessel', Mytitle='marshmallow', maxCount=1, XPointCount=1, YPointCount=1,
                          putInEase='Unset')],
                    [node('Lie', (0, 1.55, 0), [], None)]))
    out[-1]['children'][0]['transform']['rotation'] = [0, 0, 90]
    mallow = (64, 52, ''.join([rr(6, 8, 52, 40, 16, '#fff0f6', OUT, 5), rr(16, 16, 32, 8, 4, '#ffdeeb')]))
    out.append(toy(R, 'Marshmallow', mallow, -6.2, -3.7, titles=('marshmallow', 'shelf', 'chair', 'rock')))
    # telephone on the floor, the handset a child that jumps
    phone = pic(R, 'phone', 150, 110, ''.join([
        path('M20 106 L36 30 H114 L130 106 Z', '#ff8787', OUT, 6), rr(50, 44, 50, 40, 10, '#fff5f5', OUT, 4),
        circ(75, 64, 12, '#ffc9c9', OUT, 3)]))
    handset = pic(R, 'handset', 170, 50, ''.join([
        rr(30, 10, 110, 20, 10, '#fa5252', OUT, 5), rr(4, 4, 42, 42, 14, '#fa5252', OUT, 5),
        rr(124, 4, 42, 42, 14, '#fa5252', OUT, 5)]), (0.5, 0.2))
    out.append(node('Telephone', (7.6, -3.3, -3.3),
                    [spr(phone[0], 0), box3(1.7, 1.5), comp('Ice_Telephone', phone_Handle=ref(R, 'Telephone', 'Handset'))],
                    [node('Handset', (0, 1.0, -0.01), [spr(handset[0], 1)])]))
    # the mop: its head wipes the puddle under it
    mop = (80, 260, ''.join([rr(34, 4, 12, 200, 5, '#c08552', OUT, 4),
                            path('M8 256 L18 196 H62 L72 256 Z', '#74c0fc', OUT, 5),
                            path('M22 256 L28 206 M40 256 V206 M58 256 L52 206', 'none', '#4dabf7', 4)]))
    out.append(toy(R, 'Mop', mop, 10.4, -3.4, cls='Ice_TuoBa', fields=dict(hitColl=ref(R, 'Mop', 'MopHead')),
                   kids=[node('MopHead', (0, 0.25, 0), [comp('BoxCollider2D', size=[0.7, 0.4])])]))
    # two puddles on the floor, whole again whenever the ice room is shown
    for k, (x, y, w) in enumerate(((-8.6, -4.15, 2.2), (12.4, -3.95, 1.8))):
        res = pic(R, f'puddle_{k}', int(w * U), 50, path(
            f'M10 25 C10 5 {w * U * 0.4:.0f} 0 {w * U * 0.6:.0f} 8 C{w * U - 4:.0f} 12 {w * U - 4:.0f} 40 {w * U * 0.5:.0f} 44 '
            f'C{w * U * 0.2:.0f} 48 10 40 10 25 Z', '#a5d8ff', '#74c0fc', 4), (0.5, 0.5))
        out.append(node(f'Puddle_{k}', (x, y, y + 0.5),
                        [spr(res[0], -3), comp('BoxCollider2D', size=[r4(w), 0.45]),
                         comp('Ice_WaterInGround', Mytitle='groundWater', maxCount=0)]))
    return out


# ------------------------------------------------------------------ Ins room
def ins_nodes(R):
    out = []
    flower = pic(R, 'flower_bob', 120, 200, ''.join([
        path('M60 200 V110', 'none', '#5cc27a', 8), path('M60 160 C30 150 24 130 30 120 C44 126 56 140 60 160 Z', '#8ce99a', OUT, 4),
        *[circ(60 + 30 * dx, 70 + 30 * dy, 24, '#ffadad', OUT, 4) for dx, dy in ((0, -1), (0.95, -0.3), (0.6, 0.8), (-0.6, 0.8), (-0.95, -0.3))],
        circ(60, 70, 18, '#ffd43b', OUT, 4)]), (0.5, 0.0))
    out.append(node('FlowerBob', (-12.9, 2.2, 5), [spr(flower[0], -20), box3(1.2, 2.0), comp('MyCollButton'),
                                                 comp('Ins_FlowerFloot', downY=1.8, upY=2.6)]))
    oven = pic(R, 'oven', 240, 220, ''.join([
        rr(6, 6, 228, 208, 22, '#ffc9c9', OUT, 6), rr(26, 60, 188, 130, 14, '#495057', OUT, 5),
        rr(40, 74, 160, 100, 8, '#ffa94d', extra=' opacity="0.55"'), rr(40, 120, 160, 8, 3, '#adb5bd'),
        circ(60, 32, 10, '#ffffff', OUT, 3), circ(100, 32, 10, '#ffffff', OUT, 3), rr(140, 24, 70, 16, 8, '#fff5f5', OUT, 3)]))
    out.append(node('Oven', (7.0, FEET_Y, FEET_Y),
                    [spr(oven[0], -6), comp('BoxCollider2D', offset=[0, 1.2], size=[1.9, 1.2]),
                     comp('Vessel', Mytitle='rock', maxCount=2, XPointCount=2, YPointCount=1), comp('Ins_Oven')],
                    [FU.point('p0', -0.7, 0.95), FU.point('p1', 0.7, 0.95),
                     # the oven's top: a bread roll waits there to be warmed inside
                     node('OvenTop', (0, 2.2, 2.2),
                          [comp('BoxCollider2D', offset=[0, 0.3], size=[2.2, 0.6]),
                           comp('Vessel', Mytitle='rock', itemCount=1, XPointCount=2, YPointCount=1)],
                          [FU.point('p0', -0.9, 0), FU.point('p1', 0.9, 0),
                           node('Food_bread', (0.2, 0, 0), FD.food_components('bread', True)[0])])]))
    # the photo camera on its tripod: it photographs the room through its own camera
    tripod = pic(R, 'photo_camera', 160, 300, ''.join([
        path('M80 120 L20 296 M80 120 L140 296 M80 120 V296', 'none', OUT, 8),
        rr(14, 20, 132, 100, 20, '#748ffc', OUT, 6), circ(80, 70, 34, '#ffffff', OUT, 5), circ(80, 70, 20, '#343a40'),
        rr(22, 6, 36, 20, 6, '#495057', OUT, 4)]))
    flash = pic(R, 'flash', 200, 200, circ(100, 100, 96, '#ffffff', extra=' opacity="0.9"'), (0.5, 0.5))
    frame = pic(R, 'photo_frame', 140, 120, rr(4, 4, 132, 112, 6, '#ffffff', OUT, 4), (0.5, 0.55))
    out.append(node('PhotoView', (4.0, 0.2, -10),
                    [comp('Camera', orthographicSize=3.2, depth=-2, backgroundColor='#fde2e4',
                          targetTexture='RenderTextures/fx_photo.rendertexture')]))
    write(f'{ROOT}/RenderTextures/fx_photo.rendertexture.json', json.dumps({"width": 64, "height": 36}) + '\n')
    out.append(node('PhotoCamera', (-10.0, FEET_Y, FEET_Y),
                    [spr(tripod[0], 0), box3(1.6, 3.0),
                     comp('TakePicture', takePictureCam=ref(R, 'PhotoView'), picture=ref(R, 'PhotoCamera', 'Photo'),
                          flashLight=ref(R, 'PhotoCamera', 'FlashLight'),
                          tex='RenderTextures/fx_photo.rendertexture', photoMinX=-12.6, photoMaxX=-11.0)],
                    [node('Out', (0, 2.2, -0.05)),
                     node('FlashLight', (0, 2.3, -0.1), [spr(flash[0], 5)], active=False),
                     node('Photo', (0, 0, 0), [spr(frame[0], 2)],
                          [node('Picture', (0, 0.06, -0.01), [comp('MeshRenderer', sortingOrder=3)])], active=False)]))
    return out


# ------------------------------------------------------------------ sports room
def sports_nodes(R):
    out = []
    bell = (150, 60, ''.join([rr(30, 24, 90, 12, 6, '#adb5bd', OUT, 4), rr(6, 6, 30, 50, 8, '#495057', OUT, 5),
                              rr(114, 6, 30, 50, 8, '#495057', OUT, 5)]))
    out.append(toy(R, 'Dumbbell', bell, 24.6, -3.6, extra=[comp('Sports_Yaling')]))
    table = pic(R, 'football_table', 340, 230, ''.join([
        rr(30, 150, 16, 76, 4, '#8d5524', OUT, 4), rr(294, 150, 16, 76, 4, '#8d5524', OUT, 4),
        rr(6, 70, 328, 90, 16, '#c08552', OUT, 6), rr(24, 82, 292, 66, 8, '#51cf66', OUT, 4),
        path('M170 82 V148', 'none', '#ffffff', 4), circ(170, 115, 14, 'none', '#ffffff', 4)]))
    rod = pic(R, 'rod', 24, 150, ''.join([rr(8, 0, 8, 150, 4, '#ced4da', OUT, 3), rr(0, 60, 24, 40, 8, '#ff6b6b', OUT, 4)]),
              (0.5, 0.75))
    ball = pic(R, 'table_ball', 24, 24, circ(12, 12, 10, '#ffffff', OUT, 3), (0.5, 0.5))
    rods = [node(f'Rod_{k}', (r4(-1.0 + k * 0.66), 1.15, -0.02), [spr(rod[0], 2)]) for k in range(4)]
    kick = {"name": "roll", "length": 1.2, "tracks": [{"path": "Ball", "property": "LocalPosition",
             "keys": [[0, 0, 1.15, -0.03], [0.4, 1.0, 1.3, -0.03], [0.8, -0.9, 1.0, -0.03], [1.2, 0, 1.15, -0.03]]}]}
    out.append(node('FootballTable', (13.6, FEET_Y, FEET_Y),
                    [spr(table[0], 0), box3(3.4, 2.3), comp('MyCollButton'),
                     comp('TableFootball', rens=[ref(R, 'FootballTable', f'Rod_{k}') for k in range(4)]),
                     comp('ClipPlayer', clip='roll', clips=[kick])],
                    rods + [node('Ball', (0, 1.15, -0.03), [spr(ball[0], 3)])]))
    hoop = pic(R, 'hoop', 200, 220, ''.join([
        rr(20, 4, 160, 110, 10, '#ffffff', OUT, 6), rr(70, 40, 60, 50, 4, 'none', '#ff6b6b', 5),
        path('M40 120 L60 214 H140 L160 120', 'none', '#dee2e6', 5),
        path('M60 120 L80 214 M100 120 V214 M140 120 L120 214', 'none', '#dee2e6', 3),
        rr(30, 112, 140, 14, 7, '#fa5252', OUT, 5)]), (0.5, 0.45))
    out.append(node('Hoop', (19.6, 1.6, 5),
                    [spr(hoop[0], -15), comp('BoxCollider2D', offset=[0, 0.1], size=[1.6, 0.5]),
                     comp('Vessel', Mytitle='basketry', putInEase='Unset'), comp('Basketry')],
                    [FU.point('Through', 0, -0.9)]))
    import toys as T
    out.append(toy(R, 'HoopBall', T.basketball(), 17.6, -3.8, titles=('basketry', 'shelf', 'chair', 'rock')))
    return out


# ------------------------------------------------------------------ space room
def space_nodes(R):
    out = []
    cabin = pic(R, 'barn', 300, 300, ''.join([
        rr(6, 40, 288, 256, 24, '#adb5bd', OUT, 6), path('M20 48 L150 4 L280 48 Z', '#748ffc', OUT, 6),
        rr(40, 80, 220, 200, 12, '#343a40', OUT, 5), star(150, 150, 26, '#ffd43b', OUT, 3)]))
    door = pic(R, 'barn_door', 112, 200, ''.join([rr(4, 4, 104, 192, 10, '#dee2e6', OUT, 5),
                                                  circ(92, 100, 8, '#fab005', OUT, 3), rr(20, 24, 70, 40, 8, '#a5d8ff', OUT, 3)]),
              (0.5, 0.0))
    inside = (70, 90, ''.join([rr(10, 20, 50, 66, 20, '#ffffff', OUT, 5), circ(35, 30, 22, '#d0ebff', OUT, 5),
                               circ(35, 30, 12, '#343a40')]))
    out.append(node('SpaceCabin', (21.0, FEET_Y, FEET_Y + 0.4),
                    [spr(cabin[0], -9), box3(3.0, 3.0), comp('MyCollButton'),
                     comp('Rest_SpaceBarn', leftDoor=ref(R, 'SpaceCabin', 'LeftDoor'), rightDoor=ref(R, 'SpaceCabin', 'RightDoor'),
                          left_OpenPos=[-1.65, 0.8, -0.05], right_OpenPos=[1.65, 0.8, -0.05], duration=0.5,
                          openBarn_SoundType='openChouTi', closeBarn_SoundType='closeChouTi')],
                    [node('Opened', (0, 0, -0.03), [], [node('Inside', (0, 0.85, 0), [spr(pic(R, 'barn_inside', *inside)[0], -6)])]),
                     node('LeftDoor', (-0.55, 0.8, -0.05), [spr(door[0], -5)]),
                     node('RightDoor', (0.55, 0.8, -0.05), [spr(door[0], -5)])]))
    scope = pic(R, 'telescope_stand', 140, 160, path('M70 10 L14 156 M70 10 L126 156 M70 10 V156', 'none', OUT, 8))
    tube = pic(R, 'telescope_tube', 240, 70, ''.join([rr(20, 10, 200, 50, 20, '#ffd43b', OUT, 5),
                                                      rr(190, 4, 46, 62, 14, '#fab005', OUT, 5)]), (0.3, 0.5))
    out.append(node('Telescope', (16.8, FEET_Y, FEET_Y),
                    [spr(scope[0], 0), box3(2.2, 2.2, 1.2), comp('MyCollButton'), comp('Telescope')],
                    [node('Tube', (0, 1.6, -0.01), [spr(tube[0], 1)])]))
    robot = pic(R, 'robot', 150, 220, ''.join([
        rr(20, 90, 110, 126, 20, '#91a7ff', OUT, 6), rr(30, 14, 90, 76, 18, '#bac8ff', OUT, 6),
        path('M75 14 V0', 'none', OUT, 5), rr(44, 120, 62, 30, 8, '#ffd43b', OUT, 4)]))
    open_eyes = pic(R, 'robot_eyes_open', 70, 24, circ(14, 12, 10, '#343a40') + circ(56, 12, 10, '#343a40'), (0.5, 0.5))
    shut = pic(R, 'robot_eyes_shut', 70, 24, path('M4 12 H24 M46 12 H66', 'none', '#343a40', 6), (0.5, 0.5))
    out.append(node('BlinkRobot', (-17.6, FEET_Y, FEET_Y),
                    [spr(robot[0], 0), comp('Fix_RobotBlink', eye_SR=ref(R, 'BlinkRobot', 'Eyes'), closeEye_Spr=shut[0])],
                    [node('Eyes', (0, 1.7, -0.01), [spr(open_eyes[0], 1)])]))
    lamp = pic(R, 'disco_lamp', 120, 140, ''.join([path('M60 0 V30', 'none', OUT, 5),
                                                   circ(60, 80, 56, '#ffffff', OUT, 6)]), (0.5, 0.55))
    out.append(node('ColourLamp', (-14.2, 3.0, 5),
                    [spr(lamp[0], -20), box3(1.2, 1.4, 0), comp('Driving_LightColor', light_SR=ref(R, 'ColourLamp'),
                                                            lightColors=['#ff6b6b', '#ffd43b', '#69db7c', '#4dabf7', '#da77f2'])]))
    return out


# ------------------------------------------------------------------ ocean room
def ocean_nodes(R):
    out = []
    tub = pic(R, 'bathtub', 320, 160, ''.join([
        rr(30, 130, 24, 28, 6, '#ced4da', OUT, 4), rr(266, 130, 24, 28, 6, '#ced4da', OUT, 4),
        path('M6 40 H314 V80 C314 120 280 136 240 136 H80 C40 136 6 120 6 80 Z', '#ffffff', OUT, 6),
        rr(0, 30, 320, 20, 10, '#e7f5ff', OUT, 5)]))
    drops = pic(R, 'shower_drops', 140, 200, ''.join(
        path(f'M{20 + 25 * k} {10 + 30 * (k % 3)} q-6 14 0 18 q6 -4 0 -18 Z', '#74c0fc', '#4dabf7', 2) for k in range(5)), (0.5, 1.0))
    bubbles = pic(R, 'bubbles', 300, 80, ''.join(circ(30 + 40 * k, 50 - 14 * (k % 2), 18 + 4 * (k % 3), '#ffffff', '#a5d8ff', 3)
                                                 for k in range(7)), (0.5, 0.0))
    head = pic(R, 'shower_head', 160, 120, ''.join([path('M150 0 V40 H80', 'none', '#adb5bd', 12),
                                                    path('M40 40 H120 L100 80 H60 Z', '#ced4da', OUT, 5)]), (0.5, 0.5))
    out.append(node('Bathtub', (-16.2, FEET_Y, FEET_Y),
                    [spr(tub[0], 2), comp('BoxCollider2D', offset=[0, 1.1], size=[3.0, 1.0]),
                     comp('SortingGroup', sortingOrder=2),
                     comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1, howDoWenSetFull='useEndPos',
                          endPos=[-17.6, -3.4, 0], onlyInclude=True),
                     comp('BathTub', pentou=ref(R, 'ShowerHead'))],
                    [FU.point('Seat', 0, 0.7),
                     node('Bubble', (0, 0.9, -0.05), [spr(bubbles[0], 3)], active=False),
                     node('Waterdrops', (0.5, 3.3, -0.05), [spr(drops[0], 3)], active=False)]))
    out.append(node('ShowerHead', (-15.7, 3.9, FEET_Y - 0.1), [spr(head[0], 3), box3(1.4, 1.0, 0), comp('MyCollButton')]))
    # the water tap over a little pool: the stream grows down, the pool fills
    tap = pic(R, 'tap', 120, 90, ''.join([rr(10, 20, 100, 30, 12, '#adb5bd', OUT, 5), rr(80, 40, 24, 40, 8, '#adb5bd', OUT, 4),
                                          rr(40, 0, 40, 24, 8, '#ff8787', OUT, 4)]), (0.3, 0.5))
    stream = pic(R, 'stream', 30, 200, rr(4, 0, 22, 200, 10, '#a5d8ff', '#74c0fc', 3), (0.5, 1.0))
    pool = pic(R, 'pool', 360, 90, path('M10 45 C10 10 350 10 350 45 C350 80 10 80 10 45 Z', '#74c0fc', '#4dabf7', 5), (0.5, 0.5))
    basin = pic(R, 'basin', 400, 110, path('M4 40 C4 -4 396 -4 396 40 V60 C396 108 4 108 4 60 Z', '#ffe8cc', OUT, 6), (0.5, 0.5))
    out.append(node('WaterTap', (14.6, 0.2, 5), [spr(tap[0], -12), box3(1.2, 1.0, 0), comp('MyCollButton'), comp('WaterPool')],
                    [node('Stream', (0.35, -0.2, 0), [spr(stream[0], -11)]),
                     node('Pool', (0.35, -3.3, -8.0), [spr(pool[0], -10)], scale=[0.3, 0.3, 1])]))
    out.append(node('PoolEdge', (14.95, -3.3, -2.9), [spr(basin[0], -11)]))
    # the beach cabin: its door cannot be tapped while someone is inside
    cabin = pic(R, 'beach_cabin', 260, 320, ''.join([
        rr(6, 60, 248, 256, 10, '#ffffff', OUT, 6), *[rr(6 + 62 * k, 60, 31, 256, 0, '#ff8787') for k in range(4)],
        rr(6, 60, 248, 256, 10, 'none', OUT, 6), path('M0 70 L130 4 L260 70 Z', '#4dabf7', OUT, 6)]))
    cdoor = pic(R, 'beach_cabin_door', 120, 200, ''.join([rr(4, 4, 112, 192, 10, '#ffd8a8', OUT, 5),
                                                           circ(96, 100, 8, '#fab005', OUT, 3)]), (0.5, 0.0))
    dark = pic(R, 'beach_cabin_inside', 120, 200, rr(4, 4, 112, 192, 10, '#495057', OUT, 5), (0.5, 0.0))
    out.append(node('BeachCabin', (20.6, FEET_Y, FEET_Y + 0.3),
                    [spr(cabin[0], -9), box3(2.4, 2.6, 1.3), comp('MyCollButton'),
                     comp('Rest_SpaceBarn', rightDoor=ref(R, 'BeachCabin', 'Door'), right_OpenPos=[1.25, 0.4, -0.02],
                          duration=0.4, openBarn_SoundType='openDoor', closeBarn_SoundType='openDoor')],
                    [node('Opened', (0, 0.4, -0.01), [spr(dark[0], -8)]),
                     node('Door', (0, 0.4, -0.02), [spr(cdoor[0], -7)]),
                     node('Inside', (0, 0.5, -0.03), [comp('BoxCollider2D', offset=[0, 0.9], size=[1.2, 1.6]),
                                                     comp('SortingGroup', sortingOrder=-8),
                                                     comp('Chair', Mytitle='chair', maxCount=1, XPointCount=1, YPointCount=1,
                                                          howDoWenSetFull='useEndPos', endPos=[18.8, -3.4, 0], onlyInclude=True),
                                                     comp('BeachDoor')], [FU.point('Seat', 0, 0.1)])]))
    # a palm with a branch to hang from
    palm = pic(R, 'palm', 300, 560, ''.join([
        path('M150 556 C140 420 170 300 150 150', 'none', '#c08552', 34), path('M150 556 C140 420 170 300 150 150', 'none', OUT, 4),
        *[path(f'M150 150 Q{150 + dx} {150 + dy - 60} {150 + 2 * dx} {150 + dy}', 'none', '#51cf66', 26) for dx, dy in
          ((-70, 20), (70, 20), (-50, -40), (50, -40), (0, -70))],
        circ(140, 160, 14, '#8d5524', OUT, 3), circ(164, 166, 14, '#8d5524', OUT, 3)]))
    bucket = (90, 90, ''.join([path('M14 20 H76 L66 86 H24 Z', '#ffd43b', OUT, 5), path('M14 20 C14 -6 76 -6 76 20', 'none', OUT, 4),
                               star(45, 54, 14, '#ff8787', OUT, 3)]))
    out.append(toy(R, 'Bucket', bucket, 23.2, -3.7))
    out.append(node('Palm', (25.6, FEET_Y, FEET_Y + 0.6), [spr(palm[0], -14)]))
    out.append(node('PalmBranch', (24.6, 2.4, FEET_Y + 0.5),
                    [comp('BoxCollider2D', size=[2.0, 0.8]), comp('TreePoint', Mytitle='justCharacter', maxCount=1)],
                    [FU.point('Hang', 0.1, -2.6)]))
    return out


# ------------------------------------------------------------------ princess room
def princess_nodes(R):
    out = []
    slide = pic(R, 'slide', 420, 330, ''.join([
        rr(20, 20, 20, 306, 6, '#ffa8a8', OUT, 4), rr(90, 20, 20, 306, 6, '#ffa8a8', OUT, 4),
        *[rr(36, 60 + 60 * k, 58, 12, 4, '#ffe3e3', OUT, 3) for k in range(4)],
        path('M60 30 C180 30 220 280 416 300 V326 C210 310 170 60 60 60 Z', '#f783ac', OUT, 6)]))
    # the seat at the top carries the rider down: its path tween is the ride ("huati1")
    out.append(node('Slide', (-6.5, FEET_Y, FEET_Y + 0.4), [spr(slide[0], -6)],
                    [node('Seat', (-1.3, 2.9, -0.1),
                          [comp('BoxCollider2D', offset=[0, 0.2], size=[1.6, 1.2]),
                           comp('Vessel', Mytitle='huati', maxCount=1, XPointCount=1, YPointCount=1, putInEase='Unset'),
                           comp('HuaTi', fromRotateZ=10, toRotateZ=35, HuaTiTime=1.5),
                           comp('TweenAnimation', kind='LocalMove', endValue=[2.7, 0.2, -0.1], duration=1.5, ease='InQuad',
                                autoPlay=False, autoKill=False, id='huati1')],
                          [FU.point('p0', 0, 0)])]))
    frames = [('heart', heart(70, 70, 40, '#ff5fa2', OUT, 4)), ('star', star(70, 70, 46, '#ffd43b', OUT, 4)),
              ('moon', path('M90 20 A50 50 0 1 0 100 120 A40 40 0 1 1 90 20 Z', '#e599f7', OUT, 4))]
    kids = []
    for k, (n, body) in enumerate(frames):
        p = pic(R, f'picture_{n}', 140, 140, body, (0.5, 0.5))
        kids.append(node(f'Pic_{n}', (0, 0, -0.01), [spr(p[0], -18)]))
    frame = pic(R, 'picture_frame', 200, 200, rr(6, 6, 188, 188, 16, '#fff0f6', '#f783ac', 12), (0.5, 0.5))
    out.append(node('PictureChanger', (-19.6, 3.5, 5),
                    [spr(frame[0], -19), box3(2.0, 2.0, 0),
                     comp('Ping', nowIndex=0, Objs=[ref(R, 'PictureChanger', f'Pic_{n}') for n, _ in frames])], kids))
    box = (110, 96, ''.join([rr(6, 30, 98, 62, 10, '#ffdeeb', OUT, 5), rr(6, 22, 98, 16, 6, '#f783ac', OUT, 4)]))
    dancer = pic(R, 'music_dancer', 40, 60, ''.join([circ(20, 12, 9, '#ffe3e3', OUT, 3),
                                                     path('M20 22 L4 56 H36 Z', '#ff8fab', OUT, 3)]), (0.5, 0.0))
    anim = skeleton('musicbox', [('dancer', (0, 0.32), dancer[0])],
                    [{"name": "idle", "duration": 1, "playCount": 0},
                     {"name": "play", "duration": 1.2, "playCount": 0,
                      "bones": {"dancer": {"rotate": rot_keys([0, 12, -12, 0], 0.4),
                                           "translate": move_keys([0, 0.08, 0, 0.08], 0.4)}}}])
    out.append(toy(R, 'MusicBox', box, 21.0, -4.1, cls='Fix_SoundToy', fields=dict(animName='play'),
                   kids=[node('Dancer', (0, 0.6, -0.01), [comp('Armature', data=anim, sortingOrder=1),
                                                           comp('AnimationPlayer', animation='idle')])]))
    return out


# ------------------------------------------------------------------ royal room
def royal_nodes(R):
    out = []
    plinth = pic(R, 'dragon_plinth', 200, 80, rr(6, 6, 188, 70, 10, '#ffe066', OUT, 5))
    head = pic(R, 'dragon_head', 200, 170, ''.join([
        path('M20 160 C10 90 40 30 110 30 C170 30 196 70 190 110 L140 120 L150 160 Z', '#63e6be', OUT, 6),
        circ(120, 70, 12, '#ffffff', OUT, 4), circ(124, 70, 5, '#343a40'),
        path('M60 34 L50 4 L84 30 M100 30 L104 0 L126 32', '#ffd43b', OUT, 4)]), (0.5, 0.0))
    out.append(node('Dragon', (18.4, FEET_Y, FEET_Y),
                    [spr(plinth[0], -2)],
                    [node('Statue', (0, 0.75, -0.01), [spr(head[0], -1)]),
                     node('Mouth', (0.7, 1.7, -0.02), [box3(0.8, 0.6, 0), comp('MyTitle', Mytitle='character_Mouth', maxCount=1),
                                                       comp('CantEatTitle'), comp('DragonMouth')])]))
    jaw = pic(R, 'dragon_jaw', 120, 60, path('M4 8 H110 L96 56 H20 Z', '#38d9a9', OUT, 5), (0.1, 0.9))
    anim = skeleton('dragon', [('head', (0, 0), head[0]), ('jaw', (0.4, 0.35), jaw[0])],
                    [{"name": "idle", "duration": 2, "playCount": 0,
                      "bones": {"head": {"rotate": rot_keys([0, 2, 0], 1.0)}}},
                     {"name": "eat", "duration": 0.9, "playCount": 1,
                      "bones": {"jaw": {"rotate": rot_keys([0, -25, 0, -25, 0], 0.225)}}}])
    out.append(node('DragonDB', (22.6, FEET_Y, FEET_Y),
                    [spr(plinth[0], -2)],
                    [node('Statue', (0, 0.75, -0.01), [comp('Armature', data=anim, sortingOrder=-1),
                                                       comp('AnimationPlayer', animation='idle'),
                                                       comp('PlayAnimRandom', startAnimName='idle', animNames=['eat'])]),
                     node('Mouth', (0.7, 1.7, -0.02), [box3(0.8, 0.6, 0), comp('MyTitle', Mytitle='character_Mouth', maxCount=1),
                                                       comp('CantEatTitle'),
                                                       comp('DragonMouthDB', playAnimRandom=ref(R, 'DragonDB', 'Statue'),
                                                            eatAnimName='eat', delayTime=0.45)])]))
    perch = pic(R, 'perch', 160, 40, rr(4, 10, 152, 20, 10, '#c08552', OUT, 4), (0.5, 0.5))
    body = pic(R, 'parrot_body', 90, 130, ''.join([path('M45 4 C80 4 86 50 70 90 L60 126 H36 L24 90 C6 50 10 4 45 4 Z', '#ff6b6b', OUT, 5),
                                                   circ(52, 30, 8, '#ffffff', OUT, 3), circ(54, 30, 3, '#343a40'),
                                                   path('M72 34 L90 44 L72 52 Z', '#ffd43b', OUT, 3)]), (0.5, 0.0))
    wing = pic(R, 'parrot_wing', 60, 80, path('M10 4 C50 10 60 50 40 76 C20 60 4 30 10 4 Z', '#4dabf7', OUT, 4), (0.2, 0.9))
    anim = skeleton('parrot', [('body', (0, 0), body[0]), ('wing', (-0.1, 0.95), wing[0])],
                    [{"name": "idle", "duration": 2, "playCount": 0, "bones": {"body": {"rotate": rot_keys([0, 3, 0], 1.0)}}},
                     {"name": "flap", "duration": 0.8, "playCount": 1,
                      "bones": {"wing": {"rotate": rot_keys([0, 40, 0, 40, 0], 0.2)}}},
                     {"name": "nod", "duration": 0.8, "playCount": 1,
                      "bones": {"body": {"rotate": rot_keys([0, -15, 0, -15, 0], 0.2)}}}])
    out.append(node('Parrot', (-17.4, 2.2, 5),
                    [spr(perch[0], -21), box3(1.2, 1.6, 0.7)],
                    [node('Bird', (0, 0.1, -0.01), [comp('Armature', data=anim, sortingOrder=-20),
                                                     comp('AnimationPlayer', animation='idle')])]))
    out[-1]['components'] += [comp('PlayAnimRandomTime', startAnimName='idle', animNames=['flap', 'nod'], randomPlay=True,
                                   delayTime1=5, delayTime2=9), comp('YingWu')]
    return out


# ------------------------------------------------------------------ pop-art room
def bopu_nodes(R):
    rail = pic(R, 'rails', 560, 40, ''.join([rr(4, 8, 552, 10, 5, '#adb5bd', '#212529', 4),
                                             *[rr(20 + 60 * k, 14, 16, 24, 3, '#8d5524', '#212529', 3) for k in range(10)]]), (0.5, 0.5))
    cart = pic(R, 'cart', 200, 140, ''.join([path('M10 10 H190 L170 110 H30 Z', '#ffd43b', '#212529', 6),
                                             rr(40, 30, 120, 20, 6, '#ff6b6b', '#212529', 4)]), (0.5, 0.0))
    wheel = pic(R, 'wheel', 60, 60, ''.join([circ(30, 30, 26, '#495057', '#212529', 5), path('M30 8 V52 M8 30 H52', 'none', '#ced4da', 5)]),
                (0.5, 0.5))
    y = -4.0   # well in front of the clothes rack standing at the wall behind
    return [node('Rails', (-16.2, y - 0.1, y + 0.01), [spr(rail[0], -2)]),
            node('RailL', (-18.2, y, y)), node('RailR', (-14.2, y, y)),
            node('Cart', (-16.2, y, y), [spr(cart[0], 0), box3(2.0, 1.4, d=20), comp('DragMoveCam'),
                                         comp('KuangChe', left_Tf=ref(R, 'RailL'), right_Tf=ref(R, 'RailR'), wheelRotate=120)],
                 [node('WheelL', (-0.6, 0.15, -0.01), [spr(wheel[0], 1)]), node('WheelR', (0.6, 0.15, -0.01), [spr(wheel[0], 1)])])]


BUILDERS = {'Ice_Room': ice_nodes, 'Ins_Room': ins_nodes, 'Sports_Room': sports_nodes, 'Space_Room': space_nodes,
            'Ocean_Room': ocean_nodes, 'Princess_Room': princess_nodes, 'Royal_Room': royal_nodes, 'Bopu_Room': bopu_nodes}


def room_nodes(room):
    b = BUILDERS.get(room)
    return b(room) if b else []
