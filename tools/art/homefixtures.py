"""Lamps, clocks, day-night windows, drawers, cupboards with doors, the bathroom's doors and
paper, and the disco lights and dancing things of the Bopu room: their pictures (in the
rooms' folders, names starting with `fx_`), two small skeletons (assets/Anim/fx_*.anim.json)
and their template nodes, for furnish.py's EXTRA_MODULES.

Where each piece hangs or stands is the `PLACES` table (world units in the room's space).
Wall pieces sit on the wall above the furniture; the chests stand on the floor line's
depth like the chairs (z = y of their feet).
"""
import json

from common import ROOT, OUT, write, node, spr, rr, circ, path, star, heart
import furnish as FU
from furnish import comp, picture, r4

PREFIXES = ('fx_',)
U = 100.0
FEET_Y = -2.9
WALL = -9        # sorting order of wall pieces: over the room's back, under the furniture

# Per room: the ceiling lamp's x, and where the other pieces are (None / absent = none).
PLACES = {
    'Apartment': dict(lamp=22.4, clock=(18.2, 3.4), weather=(-20.4, 3.0)),
    'Princess_Room': dict(lamp=-3.6, clock=(-11.4, 3.8), weather=(4.6, 3.4), chest=-9.9, curtain=26.0),
    'Sports_Room': dict(lamp=-3.0, clock=(2.6, 3.8), slider=9.4, drum=(-11.0, -3.9)),
    'Ins_Room': dict(lamp=-8.0, cupboard=(-4.6, 2.4), bell=(3.6, 4.3)),
    'Ocean_Room': dict(lamp=3.0, clock=(-3.6, 3.8), weather=(11.4, 3.2), cupboard=(-6.8, 2.6), paper=(-10.7, -0.4)),
    'Space_Room': dict(lamp=6.0, clock=(13.6, 3.6), cabinet=(-19.2, 3.4)),
    'Royal_Room': dict(lamp=12.0, chest=13.6, clock=(-6.8, 3.9)),
    'Ice_Room': dict(lamp=-10.0, weather=(10.2, 3.2)),
    'Bopu_Room': dict(lavalamp=(-0.9, -2.15), garland=(-11.0, 4.5), chain=(13.0, 4.7), neon=(4.4, 4.25),
                      speaker=17.9, jelly=(-10.4, -4.2)),
}

PAL = {
    'Apartment': ('#ffd166', '#ef476f'), 'Princess_Room': ('#ffb3d1', '#c77dff'), 'Sports_Room': ('#74c0fc', '#ff6b6b'),
    'Ins_Room': ('#ffd8a8', '#a0c4ff'), 'Ocean_Room': ('#99e9f2', '#1971c2'), 'Space_Room': ('#ced4da', '#7950f2'),
    'Royal_Room': ('#ffd43b', '#c92a2a'), 'Ice_Room': ('#d0ebff', '#4dabf7'), 'Bopu_Room': ('#ff2e88', '#00b4ff'),
}


def ref(path_):
    return {"ref": path_}


# ------------------------------------------------------------------ pictures (design px)
def lamp_shade(room):
    a, b = PAL[room]
    w, h = 170, 230
    return w, h, ''.join([rr(w / 2 - 3, 0, 6, 110, 3, OUT),
                          path(f'M30 200 L55 110 L{w - 55} 110 L{w - 30} 200 Z', a, OUT, 6),
                          rr(24, 196, w - 48, 16, 8, b, OUT, 5), circ(w / 2, 214, 12, '#fff3bf', OUT, 4)])


def lamp_glow(room):
    w, h = 360, 300
    return w, h, (f'<defs><radialGradient id="g" cx="50%" cy="0%" r="100%"><stop offset="0" stop-color="#fff3bf" '
                  f'stop-opacity="0.75"/><stop offset="1" stop-color="#fff3bf" stop-opacity="0"/></radialGradient></defs>'
                  f'<path d="M150 0 L210 0 L{w} {h} L0 {h} Z" fill="url(#g)"/>')


def clock_face(room):
    a, b = PAL[room]
    w = h = 150
    ticks = ''.join(f'<rect x="{w / 2 - 3}" y="14" width="6" height="14" rx="3" fill="{OUT}" '
                    f'transform="rotate({k * 30} {w / 2} {h / 2})"/>' for k in range(12))
    return w, h, ''.join([circ(w / 2, h / 2, 68, b, OUT, 6), circ(w / 2, h / 2, 56, '#ffffff', OUT, 4), ticks,
                          rr(w / 2 - 4, 38, 8, 42, 4, OUT), f'<rect x="{w / 2 - 3}" y="{h / 2 - 3}" width="36" height="6" '
                          f'rx="3" fill="{OUT}"/>', circ(w / 2, h / 2, 7, a, OUT, 3)])


def window(room, night):
    w, h = 300, 240
    sky = '#1b2a6b' if night else '#8fd3ff'
    deco = (''.join(star(x, y, 9, '#fff3bf') for x, y in ((60, 60), (200, 50), (240, 140), (110, 150), (170, 110)))
            if night else ''.join(circ(x, y, r, '#ffffff') for x, y, r in ((80, 150, 26), (110, 140, 30), (140, 152, 24))))
    a, b = PAL[room]
    return w, h, ''.join([rr(6, 6, w - 12, h - 12, 24, sky, OUT, 8), deco,
                          rr(w / 2 - 6, 10, 12, h - 20, 4, a, OUT, 3), rr(10, h / 2 - 6, w - 20, 12, 4, a, OUT, 3),
                          rr(0, h - 26, w, 24, 10, b, OUT, 5)])


def sun():
    w = h = 110
    rays = ''.join(f'<rect x="{w / 2 - 5}" y="4" width="10" height="18" rx="5" fill="#ffa94d" '
                   f'transform="rotate({k * 45} {w / 2} {h / 2})"/>' for k in range(8))
    return w, h, rays + circ(w / 2, h / 2, 32, '#ffd43b', OUT, 5) + circ(42, 50, 4, OUT) + circ(68, 50, 4, OUT)


def moon():
    w = h = 110
    return w, h, (path('M70 14 A42 42 0 1 0 96 76 A34 34 0 1 1 70 14 Z', '#fff3bf', OUT, 5) + circ(48, 58, 4, OUT))


def chest(room):
    a, b = PAL[room]
    w, h = 220, 190
    return w, h, ''.join([rr(8, 8, w - 16, h - 30, 16, a, OUT, 6), rr(20, 22, w - 40, 60, 10, b, OUT, 5),
                          circ(w / 2, 52, 9, '#ffffff', OUT, 4), rr(20, h - 24, 24, 20, 6, OUT), rr(w - 44, h - 24, 24, 20, 6, OUT)])


def drawer_front(room):
    a, b = PAL[room]
    w, h = 180, 64
    return w, h, rr(4, 4, w - 8, h - 8, 10, b, OUT, 5) + circ(w / 2, h / 2, 9, '#ffffff', OUT, 4)


def drawer_inside(room):
    w, h = 172, 40
    return w, h, rr(4, 4, w - 8, h - 8, 8, '#8d6e63', OUT, 4) + heart(60, 20, 12, '#ff5fa2') + star(118, 20, 12, '#ffd43b')


def cupboard(room, open_):
    a, b = PAL[room]
    w, h = 230, 200
    back = rr(8, 8, w - 16, h - 16, 14, '#fff8ec' if open_ else a, OUT, 6)
    if open_:
        doors = (rr(-2, 8, 30, h - 16, 8, b, OUT, 5) + rr(w - 28, 8, 30, h - 16, 8, b, OUT, 5)
                 + rr(20, h / 2, w - 40, 10, 4, '#e2c59c', OUT, 3))
    else:
        doors = (rr(14, 14, w / 2 - 18, h - 28, 10, b, OUT, 5) + rr(w / 2 + 4, 14, w / 2 - 18, h - 28, 10, b, OUT, 5)
                 + circ(w / 2 - 14, h / 2, 7, '#ffffff', OUT, 3) + circ(w / 2 + 14, h / 2, 7, '#ffffff', OUT, 3))
    return w, h, back + doors


def alien_plush():
    w, h = 100, 100
    return w, h, (rr(18, 30, 64, 64, 28, '#63e6be', OUT, 5) + circ(50, 56, 14, '#ffffff', OUT, 4) + circ(50, 56, 6, OUT)
                  + rr(30, 8, 6, 26, 3, OUT) + rr(64, 8, 6, 26, 3, OUT) + circ(33, 8, 7, '#ffd43b', OUT, 3)
                  + circ(67, 8, 7, '#ffd43b', OUT, 3))


def jar(color):
    w, h = 70, 80
    return w, h, rr(10, 14, 50, 60, 14, color, OUT, 5) + rr(16, 4, 38, 14, 6, '#ffffff', OUT, 4)


def curtain(room):
    a, b = PAL[room]
    w, h = 260, 420
    folds = ''.join(rr(10 + k * 48, 20, 44, h - 30, 22, a if k % 2 else b, OUT, 5) for k in range(5))
    return w, h, rr(0, 0, w, 24, 10, OUT) + folds


def toilet_open(room):
    a, _ = PAL[room]
    w, h = 260, 420
    return w, h, (rr(6, 6, w - 12, h - 12, 16, '#fff0f7', OUT, 5) + rr(70, 200, 120, 150, 24, '#ffffff', OUT, 5)
                  + rr(60, 190, 140, 24, 12, a, OUT, 4))


def slide_door(room):
    a, b = PAL[room]
    w, h = 280, 420
    return w, h, (rr(6, 6, w - 12, h - 12, 14, a, OUT, 6) + rr(30, 40, w - 60, 150, 10, '#d0ebff', OUT, 4)
                  + rr(w - 60, h / 2, 20, 70, 10, b, OUT, 4) + circ(w / 2, 300, 30, b, OUT, 4))


def washroom(room):
    w, h = 280, 420
    return w, h, (rr(6, 6, w - 12, h - 12, 14, '#e7f5ff', OUT, 5) + rr(85, 220, 110, 150, 22, '#ffffff', OUT, 5)
                  + rr(75, 210, 130, 22, 10, '#74c0fc', OUT, 4))


def paper_holder():
    w, h = 110, 90
    return w, h, rr(6, 6, w - 12, 22, 8, '#adb5bd', OUT, 4) + circ(w / 2, 52, 30, '#ffffff', OUT, 5) + circ(w / 2, 52, 10, '#dee2e6', OUT, 3)


def paper_sheet():
    w, h = 70, 110
    return w, h, rr(6, 4, w - 12, h - 8, 6, '#ffffff', OUT, 4) + ''.join(
        f'<line x1="14" y1="{y}" x2="{w - 14}" y2="{y}" stroke="#dee2e6" stroke-width="3" stroke-dasharray="6 5"/>' for y in (36, 72))


def drum():
    w, h = 150, 120
    return w, h, (rr(10, 30, w - 20, 80, 14, '#ff6b6b', OUT, 6) + rr(6, 18, w - 12, 26, 13, '#fff3bf', OUT, 5)
                  + ''.join(path(f'M{x} 46 L{x + 20} 104', 'none', '#ffffff', 5) for x in (26, 66, 106)))


def bell():
    w, h = 120, 130
    return w, h, (path('M60 14 C22 14 26 70 14 100 L106 100 C94 70 98 14 60 14 Z', '#ffd43b', OUT, 6)
                  + circ(60, 110, 13, '#f2a900', OUT, 5) + rr(50, 0, 20, 18, 8, OUT))


def bulb(color, lit):
    w, h = 60, 80
    glow = f'<circle cx="30" cy="46" r="30" fill="{color}" opacity="0.35"/>' if lit else ''
    return w, h, glow + circ(30, 46, 18, color if lit else '#495057', OUT, 4) + rr(22, 8, 16, 18, 5, '#adb5bd', OUT, 3)


def cord(width_px):
    w, h = width_px, 60
    return w, h, path(f'M4 10 Q{w / 2} 70 {w - 4} 10', 'none', POP, 6) + rr(w - 44, 0, 40, 28, 8, '#ffe600', POP, 4)


POP = '#212529'


def neon():
    w, h = 420, 170
    return w, h, (rr(6, 6, w - 12, h - 12, 40, '#2b1055', POP, 8)
                  + f'<text x="{w / 2}" y="112" font-family="sans-serif" font-weight="bold" font-size="84" text-anchor="middle" '
                    f'fill="none" stroke="#ff2e88" stroke-width="10" stroke-linejoin="round">POP!</text>'
                  + f'<text x="{w / 2}" y="112" font-family="sans-serif" font-weight="bold" font-size="84" text-anchor="middle" '
                    f'fill="#ffe600">POP!</text>' + star(40, 40, 16, '#00b4ff') + star(w - 40, h - 40, 16, '#00b4ff'))


def spot(color):
    w, h = 80, 90
    return w, h, (f'<path d="M20 30 L60 30 L78 88 L2 88 Z" fill="{color}" opacity="0.45"/>'
                  + rr(18, 4, 44, 30, 10, color, POP, 5))


def lava_part(kind):
    if kind == 'base':
        return 120, 90, path('M20 0 L100 0 L116 86 L4 86 Z', '#7b2ff7', POP, 6)
    if kind == 'glass':
        return 100, 200, path('M30 4 L70 4 L96 196 L4 196 Z', '#ffd6f0', POP, 6)
    if kind == 'blob':
        return 60, 60, circ(30, 30, 24, '#ff2e88', POP, 4)
    return 90, 40, path('M22 36 L34 4 L56 4 L68 36 Z', '#7b2ff7', POP, 5)   # cap


def speaker_part(kind):
    if kind == 'box':
        return 160, 230, rr(6, 6, 148, 218, 20, '#212529', '#ff2e88', 8) + circ(80, 56, 26, '#495057', '#00b4ff', 5)
    return 120, 120, circ(60, 60, 52, '#495057', '#00b4ff', 7) + circ(60, 60, 20, '#ffe600', POP, 5)   # cone


def jelly_part(kind):
    if kind == 'body':
        return 150, 140, (path('M75 8 L94 52 L142 56 L106 88 L118 134 L75 110 L32 134 L44 88 L8 56 L56 52 Z', '#00b4ff', POP, 6)
                          + circ(60, 70, 6, POP) + circ(90, 70, 6, POP) + path('M62 88 Q75 100 88 88', 'none', POP, 5))
    return 40, 40, circ(20, 20, 14, '#ffe600', POP, 4)   # sparkle


# ------------------------------------------------------------------ skeletons
def anim_file(name, note, bones, slots, animations):
    data = {"format": "dollhouse-armature", "version": 1, "name": name, "frameRate": 30, "_note": note,
            "bones": bones, "slots": slots, "animations": animations}
    write(f'{ROOT}/Anim/{name}.anim.json', json.dumps(data, indent=1) + '\n')
    return f'Anim/{name}.anim'


def lava_skeleton(room):
    res = {k: picture(room, f'fx_lava_{k}', lava_part(k), (0.5, 0.5))[0] for k in ('base', 'glass', 'blob', 'cap')}
    bones = [{"name": "root"}, {"name": "glass", "parent": "root", "position": [0, 1.4]},
             {"name": "blob", "parent": "glass", "position": [0, -0.5]},
             {"name": "cap", "parent": "glass", "position": [0, 1.15]}]
    slots = [{"name": "glass", "bone": "glass", "displays": [{"sprite": res['glass']}]},
             {"name": "blob", "bone": "blob", "displays": [{"sprite": res['blob']}]},
             {"name": "cap", "bone": "cap", "displays": [{"sprite": res['cap']}]},
             {"name": "base", "bone": "root", "displays": [{"sprite": res['base']}]}]
    dark, lit = "#ffffff40", "#ffffffff"
    anims = [
        {"name": "on", "frames": 60, "playCount": 0,
         "bones": {"blob": {"translate": [{"frame": 0, "x": 0, "y": 0, "curve": "in-out-sine"},
                                          {"frame": 30, "x": 0, "y": 1.0, "curve": "in-out-sine"},
                                          {"frame": 60, "x": 0, "y": 0}]}},
         "slots": {"blob": {"color": [{"frame": 0, "color": lit}]}, "glass": {"color": [{"frame": 0, "color": lit}]}}},
        {"name": "switchOn", "frames": 15, "playCount": 1,
         "bones": {"blob": {"scale": [{"frame": 0, "x": 0.6, "y": 0.6, "curve": "out-back"}, {"frame": 15, "x": 1, "y": 1}]}},
         "slots": {"blob": {"color": [{"frame": 0, "color": dark}, {"frame": 15, "color": lit}]},
                   "glass": {"color": [{"frame": 0, "color": dark}, {"frame": 15, "color": lit}]}}},
    ]
    return anim_file('fx_lavalamp', 'Bopu room lava lamp: "switchOn" lights it (played backwards it goes out), "on" '
                     'bubbles while it is on.', bones, slots, anims)


def speaker_skeleton(room):
    res = {k: picture(room, f'fx_speaker_{k}', speaker_part(k), (0.5, 0.5))[0] for k in ('box', 'cone')}
    bones = [{"name": "root"}, {"name": "box", "parent": "root", "position": [0, 1.15]},
             {"name": "cone", "parent": "box", "position": [0, -0.35]}]
    slots = [{"name": "box", "bone": "box", "displays": [{"sprite": res['box']}]},
             {"name": "cone", "bone": "cone", "displays": [{"sprite": res['cone']}]}]
    anims = [
        {"name": "idle", "frames": 30, "playCount": 0, "bones": {}},
        {"name": "bounce", "frames": 24, "playCount": 2,
         "bones": {"box": {"scale": [{"frame": 0, "x": 1, "y": 1, "curve": "in-out-sine"}, {"frame": 6, "x": 1.1, "y": 0.88, "curve": "in-out-sine"},
                                     {"frame": 12, "x": 0.94, "y": 1.1, "curve": "in-out-sine"}, {"frame": 24, "x": 1, "y": 1}]},
                   "cone": {"scale": [{"frame": 0, "x": 1, "y": 1}, {"frame": 6, "x": 1.25, "y": 1.25}, {"frame": 12, "x": 1, "y": 1},
                                      {"frame": 18, "x": 1.25, "y": 1.25}, {"frame": 24, "x": 1, "y": 1}]}}},
        {"name": "wobble", "frames": 30, "playCount": 1,
         "bones": {"box": {"rotate": [{"frame": 0, "value": 0, "curve": "in-out-sine"}, {"frame": 8, "value": 12, "curve": "in-out-sine"},
                                      {"frame": 20, "value": -12, "curve": "in-out-sine"}, {"frame": 30, "value": 0}]}}},
        {"name": "hop", "frames": 24, "playCount": 1,
         "bones": {"box": {"translate": [{"frame": 0, "x": 0, "y": 0, "curve": "out-quad"}, {"frame": 10, "x": 0, "y": 0.8, "curve": "in-quad"},
                                         {"frame": 20, "x": 0, "y": 0}, {"frame": 24, "x": 0, "y": 0}]}}},
    ]
    return anim_file('fx_speaker', 'Bopu room dancing speaker: a tap plays "bounce", "wobble" or "hop".', bones, slots, anims)


def jelly_skeleton(room):
    res = {k: picture(room, f'fx_jelly_{k}', jelly_part(k), (0.5, 0.5))[0] for k in ('body', 'sparkle')}
    bones = [{"name": "root"}, {"name": "body", "parent": "root", "position": [0, 0.7]},
             {"name": "sparkle", "parent": "body", "position": [0.7, 0.6]}]
    slots = [{"name": "body", "bone": "body", "displays": [{"sprite": res['body']}]},
             {"name": "sparkle", "bone": "sparkle", "displays": [{"sprite": res['sparkle']}]}]
    anims = [
        {"name": "idle", "frames": 30, "playCount": 0, "bones": {}},
        {"name": "squish", "frames": 20, "playCount": 1,
         "bones": {"body": {"scale": [{"frame": 0, "x": 1, "y": 1}, {"frame": 6, "x": 1.2, "y": 0.8}, {"frame": 14, "x": 0.9, "y": 1.15}, {"frame": 20, "x": 1, "y": 1}]}}},
        {"name": "wave", "frames": 24, "playCount": 1,
         "bones": {"body": {"rotate": [{"frame": 0, "value": 0}, {"frame": 8, "value": 15}, {"frame": 16, "value": -15}, {"frame": 24, "value": 0}]}}},
        {"name": "land", "frames": 18, "playCount": 1,
         "bones": {"body": {"scale": [{"frame": 0, "x": 1.25, "y": 0.75, "curve": "out-back"}, {"frame": 18, "x": 1, "y": 1}]},
                   "sparkle": {"scale": [{"frame": 0, "x": 0, "y": 0, "curve": "out-back"}, {"frame": 10, "x": 1.6, "y": 1.6}, {"frame": 18, "x": 1, "y": 1}]}}},
    ]
    return anim_file('fx_jelly', 'Bopu room jelly star toy: "squish" or "wave" when picked up, "land" when put down.',
                     bones, slots, anims)


# ------------------------------------------------------------------ nodes
def lamp_nodes(room, x):
    shade = picture(room, 'fx_lamp', lamp_shade(room), (0.5, 1.0))
    glow = picture(room, 'fx_lamp_glow', lamp_glow(room), (0.5, 1.0))
    y = 5.6
    light = node('Light', (0, r4(-shade[2] + 0.05), 0.01), [spr(glow[0], WALL - 1)])
    return [node('Lamp', (x, y, -0.5), [spr(shade[0], WALL + 2), comp('MyCollButton'), comp('OpenLight')], [light])]


def clock_node(room, xy):
    face = picture(room, 'fx_clock', clock_face(room), (0.5, 0.5))
    return node('Clock', (xy[0], xy[1], -0.4), [spr(face[0], WALL), comp('Clock')])


def weather_node(room, xy):
    day = picture(room, 'fx_window_day', window(room, False), (0.5, 0.5))
    nite = picture(room, 'fx_window_night', window(room, True), (0.5, 0.5))
    s = picture(room, 'fx_sun', sun(), (0.5, 0.5))
    m = picture(room, 'fx_moon', moon(), (0.5, 0.5))
    here = f'{room}/Weather'
    kids = [node('Day', (0, 0, 0), [spr(day[0], WALL)]),
            node('Night', (0, 0, -0.01), [spr(nite[0], WALL + 1)]),
            node('Sun', (0.75, 0.45, -0.02), [spr(s[0], WALL + 2), comp('MyCollButton')])]
    return node('Weather', (xy[0], xy[1], -0.4),
                [comp('ChangeWeather', day=[ref(f'{here}/Day')], night=[ref(f'{here}/Night')], haveSunMoon=True,
                      sun_Spr=s[0], moon_Spr=m[0], sun_Tf=ref(f'{here}/Sun'))], kids)


def chest_node(room, x):
    body = picture(room, 'fx_chest', chest(room), (0.5, 4 / 190))
    front = picture(room, 'fx_drawer', drawer_front(room), (0.5, 0.5))
    inside = picture(room, 'fx_drawer_inside', inside_drawn(room), (0.5, 0.5))
    top = 1.9 - 0.52       # the drawer's slot, above the feet
    seam = picture(room, 'fx_drawer_seam', (180, 16, rr(4, 2, 172, 12, 6, '#00000033')), (0.5, 0.5))
    # the front slides with the drawer; "Opened" is the inside that shows above it once it is
    # out, "Closed" the shadow of the shut drawer's seam
    kids = [node('Drawer', (0, r4(top), -0.02), [spr(front[0], 4)], [
        node('Opened', (0, 0.42, 0.01), [spr(inside[0], 3)]),
        node('Closed', (0, 0.34, -0.01), [spr(seam[0], 5)])])]
    return node('Chest', (x, FEET_Y, FEET_Y),
                [spr(body[0], 0), comp('BoxCollider', center=[0, 1.0, 0], size=[2.3, 2.0, 1]), comp('MyCollButton'),
                 comp('OpenCloseDrawer', isOpened=False, openStateLocalPos=[0, r4(top - 0.45), -0.02],
                      closeStateLocalPos=[0, r4(top), -0.02])], kids)


def inside_drawn(room):
    return drawer_inside(room)


def cupboard_node(room, xy, name='Cupboard', fixed=False):
    shut = picture(room, 'fx_cupboard_shut', cupboard(room, False), (0.5, 0.5))
    open_ = picture(room, 'fx_cupboard_open', cupboard(room, True), (0.5, 0.5))
    a, b = PAL[room]
    jar1 = picture(room, 'fx_jar_a', jar(a), (0.5, 0.5))
    jar2 = picture(room, 'fx_jar_b', jar(b), (0.5, 0.5))
    here = f'{room}/{name}'
    comps = [comp('BoxCollider', center=[0, 0, 0.2], size=[2.3, 2.0, 1]), comp('MyCollButton')]
    if fixed:
        # the star stays inside; shut, it cannot be taken out and nothing can be put in
        # a squeaky alien plush sits inside: it squeaks to a touch while the doors are open,
        # and cannot be reached while they are shut
        plush = picture(room, 'fx_alien_plush', alien_plush(), (0.5, 0.5))
        inner = [node('AlienPlush', (0, -0.15, -0.05),
                      [spr(plush[0], WALL + 3), comp('BoxCollider', center=[0, 0, 0], size=[1.0, 1.0, 1]),
                       comp('TouchItem'), comp('PlaySound_TouchItem', soundType='puppy')])]
        comps += [comp('OpenCloseShelf_Coll', isOpened=False),
                  comp('PlaySound_OpenCloseShelf', openSound='openCloseShelf', closeSound='openCloseShelf')]
        opened = node('Opened', (0, 0, -0.01), [spr(open_[0], WALL + 1)], inner)
        closed = node('Closed', (0, 0, -0.1), [spr(shut[0], 6)])
    else:
        inner = [node('JarA', (-0.45, 0.35, -0.02), [spr(jar1[0], WALL + 2)]),
                 node('JarB', (0.45, 0.35, -0.02), [spr(jar2[0], WALL + 2)])]
        comps += [comp('OpenCloseShelf', isOpened=False),
                  comp('PlaySound_OpenCloseShelf', openSound='openCloseShelf', closeSound='openCloseShelf')]
        opened = node('Opened', (0, 0, -0.01), [spr(open_[0], WALL + 1)], inner)
        closed = node('Closed', (0, 0, -0.02), [spr(shut[0], WALL + 1)])
    _ = here
    return node(name, (xy[0], xy[1], -0.3), comps, [opened, closed])


def curtain_node(room, x):
    c = picture(room, 'fx_curtain', curtain(room), (0.0, 0.5))
    t = picture(room, 'fx_toilet_open', toilet_open(room), (0.0, 0.5))
    y = 0.1
    return node('ToiletCurtain', (x, y, -0.3),
                [comp('BoxCollider', center=[1.3, 0, 0], size=[2.6, 4.2, 1]), comp('MyCollButton'),
                 comp('PrincessToiletDoor')],
                [node('Opened', (0, 0, 0), [spr(t[0], WALL)]), node('Closed', (0, 0, -0.02), [spr(c[0], WALL + 2)])])


def slider_node(room, x):
    d = picture(room, 'fx_slide_door', slide_door(room), (0.5, 0.5))
    wr = picture(room, 'fx_washroom', washroom(room), (0.5, 0.5))
    return node('ToiletDoor', (x, 0.1, -0.3),
                [comp('BoxCollider', center=[0, 0, 0], size=[2.8, 4.2, 1]), comp('MyCollButton'), comp('SportToiletDoor')],
                [node('Opened', (0, 0, 0), [spr(wr[0], WALL)]), node('Closed', (0, 0, -0.02), [spr(d[0], WALL + 2)])])


def paper_nodes(room, xy):
    h = picture(room, 'fx_paper_holder', paper_holder(), (0.5, 0.5))
    s = picture(room, 'fx_paper_sheet', paper_sheet(), (0.5, 1.0))
    sheet = {"name": "PaperSheet", "active": False, "transform": {"position": [0, 0, 0]},
             "components": [spr(s[0], 6), comp('BoxCollider', center=[0, -0.55, 0], size=[0.9, 1.2, 20]),
                            comp('DragMoveCam'),
                            comp('Toys', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=False,
                                 canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=8),
                            comp('ToiletPaperItem')]}
    here = f'{room}/PaperHolder'
    holder = node('PaperHolder', (xy[0], xy[1], -0.3),
                  [spr(h[0], WALL + 3), comp('ToiletPaper', toCreate_Obj=ref(f'{here}/Templates/PaperSheet'),
                                              startLocalPos=[0, -0.1, -0.05], endLocalPos=[0, -0.5, -0.05], maxCount=10)],
                  [node('Templates', (0, 0, 0), [], [sheet], active=False)])
    return [holder]


def sound_node(room, name, xy, drawn, sound, touch):
    p = picture(room, f'fx_{name.lower()}', drawn, (0.5, 0.5))
    comps = [spr(p[0], WALL + 3), comp('BoxCollider', center=[0, 0, 0], size=[r4(p[1] + 0.3), r4(p[2] + 0.3), 1])]
    if touch:
        comps += [comp('TouchItem'), comp('PlaySound_TouchItem', soundType=sound)]
    else:
        comps += [comp('MyCollButton'), comp('ClickPlaySound', soundType=sound)]
    return node(name, (xy[0], xy[1], -0.3), comps)


BULBS = ['#ff2e88', '#ffe600', '#00b4ff', '#7bff00', '#ff8a00', '#c77dff']


def bopu_nodes(room):
    P = PLACES[room]
    out = []
    # the lava lamp: the room's lamp, a skeleton tapped through its touchable
    lava = lava_skeleton(room)
    lx, ly = P['lavalamp']
    out.append(node('LavaLamp', (lx, ly, -0.3),
                    [comp('BoxCollider', center=[0, 1.4, 0], size=[1.4, 3.2, 1]), comp('TouchItem'),
                     comp('OpenLightDB', startAnimName='on', toOpenName='switchOn', openedName='on',
                          toCloseName='switchOn', isCloseBackPlay=True, closedName='')],
                    [node('Art', (0, 0, 0), [comp('Armature', data=lava, sortingOrder=WALL + 3),
                                             comp('AnimationPlayer', animation='on', autoPlay=True)])]))
    # the garland switched on and off by its plug
    gx, gy = P['garland']
    n = len(BULBS)
    span = 8.0
    c = picture(room, 'fx_garland_cord', cord(int(span * U)), (0.5, 0.5))
    here = f'{room}/Garland'
    bulbs = []
    for k, col in enumerate(BULBS):
        dark = picture(room, f'fx_bulb_dark{k}', bulb(col, False), (0.5, 0.5))
        lit = picture(room, f'fx_bulb_lit{k}', bulb(col, True), (0.5, 0.5))
        bx = -span / 2 + 0.6 + k * (span - 1.2) / (n - 1)
        by = -0.25 - 0.25 * (1 - ((bx / (span / 2)) ** 2))
        bulbs.append(node(f'Bulb{k}', (r4(bx), r4(by), -0.01), [spr(dark[0], WALL + 2)],
                          [node('Lit', (0, 0, -0.01), [spr(lit[0], WALL + 3)], active=False)]))
    out.append(node('Garland', (gx, gy, -0.3),
                    [spr(c[0], WALL + 1), comp('BoxCollider', center=[0, -0.2, 0], size=[span, 1.4, 1]),
                     comp('Bopu_ColorLight', light_Objs=[ref(f'{here}/Bulb{k}/Lit') for k in range(n)])], bulbs))
    # the disco spots that run by themselves
    cx, cy = P['chain']
    spots = [node(f'Spot{k}', (r4(-2.4 + k * 1.6), 0, 0), [spr(picture(room, f'fx_spot{k}', spot(col), (0.5, 0.2))[0], WALL + 2)])
             for k, col in enumerate(BULBS[:4])]
    out.append(node('DiscoSpots', (cx, cy, -0.3), [comp('ColorfulLight')], spots))
    # the neon sign that dips and bounces, over a row of marquee bulbs taking turns
    nx, ny = P['neon']
    sign = picture(room, 'fx_neon', neon(), (0.5, 0.5))
    out.append(node('NeonSign', (nx, ny, -0.3),
                    [spr(sign[0], WALL + 2), comp('BoxCollider', center=[0, 0, 0], size=[4.4, 1.9, 1]),
                     comp('NeonLight', downY=r4(ny - 0.35), upY=r4(ny + 0.5))]))
    # marquee bulbs at both ends of the sign, the pink and the yellow ones taking turns
    marquee = []
    for k in range(6):
        lit = picture(room, f'fx_marquee{k % 2}', bulb('#ffe600' if k % 2 else '#ff2e88', True), (0.5, 0.5))
        side, row = (-1 if k < 3 else 1), k % 3
        marquee.append(node(f'M{k}', (r4(side * 2.45), r4(0.6 - row * 0.6), 0), [spr(lit[0], WALL + 1)], active=(k % 2 == 1)))
    out.append(node('Marquee', (nx, ny, -0.25), [comp('LightFlip')], marquee))
    # the dancing speaker and the jelly star toy
    spk = speaker_skeleton(room)
    out.append(node('Speaker', (P['speaker'], FEET_Y, FEET_Y),
                    [comp('BoxCollider', center=[0, 1.15, 0], size=[1.8, 2.5, 1]),
                     comp('Bopu_ClickChangeAnim', animNames=['bounce', 'wobble', 'hop'])],
                    [node('Art', (0, 0, 0), [comp('Armature', data=spk, sortingOrder=2),
                                             comp('AnimationPlayer', animation='idle', autoPlay=True)])]))
    jel = jelly_skeleton(room)
    jx, jy = P['jelly']
    shadow = picture(room, 'fx_jelly_shadow', (150, 140, '<ellipse cx="75" cy="132" rx="56" ry="8" fill="#00000030"/>'),
                     (0.5, 0.0))
    out.append(node('Toy_JellyStar', (jx, jy, jy),
                    [spr(shadow[0], 0), comp('BoxCollider', center=[0, 0.7, 0], size=[1.5, 1.4, 20]), comp('DragMoveCam'),
                     comp('Bopu_DragPlayAnim', hitTitles=['shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=True,
                          canInTrash=True, offset=[0, 0.2, 0], DragRotateZ=12,
                          dragAnimNames=['squish', 'wave'], putAnimNames=['land'])],
                    [node('Art', (0, 0, 0), [comp('Armature', data=jel, sortingOrder=3),
                                             comp('AnimationPlayer', animation='idle', autoPlay=True)])]))
    return out


def room_nodes(room):
    P = PLACES.get(room)
    if not P:
        return []
    out = []
    if 'lamp' in P:
        out += lamp_nodes(room, P['lamp'])
    if 'clock' in P:
        out.append(clock_node(room, P['clock']))
    if 'weather' in P:
        out.append(weather_node(room, P['weather']))
    if 'chest' in P:
        out.append(chest_node(room, P['chest']))
    if 'cupboard' in P:
        out.append(cupboard_node(room, P['cupboard']))
    if 'cabinet' in P:
        out.append(cupboard_node(room, P['cabinet'], 'Cabinet', fixed=True))
    if 'curtain' in P:
        out.append(curtain_node(room, P['curtain']))
    if 'slider' in P:
        out.append(slider_node(room, P['slider']))
    if 'paper' in P:
        out += paper_nodes(room, P['paper'])
    if 'drum' in P:
        out.append(sound_node(room, 'Drum', P['drum'], drum(), 'tableFootball', True))
    if 'bell' in P:
        out.append(sound_node(room, 'Bell', P['bell'], bell(), 'bell', False))
    if room == 'Bopu_Room':
        out += bopu_nodes(room)
    return out
