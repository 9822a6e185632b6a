import json, os, math

import os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
SCR = 1920          # design px per screen
TOP = 180           # design px drawn above the 1080 screen (a 4:3 screen shows 1440 px of height)
H = 1340            # px below the screen's top edge: 1080 visible + 260 for a lowered camera on a taller screen
FLOOR = 740         # px from the top where the back wall meets the floor (world y -2.0)
BLEED = 8
OUT = '#5a3e36'     # outline colour shared with the character art
FONT = "'WenQuanYi Micro Hei', sans-serif"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def svg(w, h, body, vb=None, pw=None, ph=None):
    vb = vb or f'0 0 {w} {h}'
    pw = pw or w
    ph = ph or h
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="{vb}">\n'
            f'<g stroke-linejoin="round" stroke-linecap="round">\n{body}\n</g>\n</svg>\n')


def sprite_json(path, pivot, ppu=None):
    d = {"pivot": [round(pivot[0], 6), round(pivot[1], 6)]}
    if ppu:
        d["pixelsPerUnit"] = ppu
    write(path, json.dumps(d) + '\n')


def room_pieces(folder, screens, body, ceiling):
    """Writes one SVG per screen of a wide background; every piece is a window onto the
    same drawing (with a few pixels of bleed on each side so neighbours overlap) and is
    rasterized at half size: pixelsPerUnit 50 keeps the room 19.2 units per screen."""
    names = []
    for i in range(screens):
        x0 = i * SCR - BLEED
        vbw = SCR + 2 * BLEED
        full_h = TOP + H
        top = f'<rect x="-40" y="{-TOP - 20}" width="{screens * SCR + 80}" height="{TOP + 24}" fill="{ceiling}"/>'
        text = svg(vbw, full_h, top + body, vb=f'{x0} {-TOP} {vbw} {full_h}', pw=vbw // 2, ph=full_h // 2)
        name = f'bg_{i}'
        write(f'{ROOT}/Art/Rooms/{folder}/{name}.svg', text)
        sprite_json(f'{ROOT}/Art/Rooms/{folder}/{name}.sprite.json', (BLEED / vbw, 1.0), ppu=50)  # pivot: top-left corner of the room's part
        names.append(name)
    return names


# ---------- reusable shapes ----------

def rr(x, y, w, h, r, fill, stroke=None, sw=6, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{s}{extra}/>'


def circ(cx, cy, r, fill, stroke=None, sw=6, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>'


def path(d, fill, stroke=None, sw=6, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def star_d(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + k * 180 / n)
        pts.append(f'{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts) + ' Z'


def star(cx, cy, ro, fill, stroke=None, sw=5, ri=None):
    return path(star_d(cx, cy, ro, ri or ro * 0.48), fill, stroke, sw)


def heart_d(cx, cy, s):
    # heart of width ~2s, centred on (cx, cy)
    return (f'M{cx} {cy + s * 0.9} C{cx - s * 1.3} {cy + s * 0.1} {cx - s * 1.0} {cy - s * 0.9} {cx} {cy - s * 0.35} '
            f'C{cx + s * 1.0} {cy - s * 0.9} {cx + s * 1.3} {cy + s * 0.1} {cx} {cy + s * 0.9} Z')


def heart(cx, cy, s, fill, stroke=None, sw=5):
    return path(heart_d(cx, cy, s), fill, stroke, sw)


def snowflake(cx, cy, r, color, sw=8):
    out = []
    for k in range(6):
        a = math.radians(k * 60)
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        out.append(f'M{cx} {cy} L{ex:.1f} {ey:.1f}')
        for f in (0.55,):
            bx, by = cx + r * f * math.cos(a), cy + r * f * math.sin(a)
            for da in (-40, 40):
                b = a + math.radians(180 + da)
                out.append(f'M{bx:.1f} {by:.1f} L{bx + r * 0.32 * math.cos(b + math.pi):.1f} {by + r * 0.32 * math.sin(b + math.pi):.1f}')
    return f'<path d="{" ".join(out)}" fill="none" stroke="{color}" stroke-width="{sw}"/>'


def cloud(cx, cy, s, fill='#ffffff', extra=''):
    return (f'<g fill="{fill}"{extra}>' + f'<circle cx="{cx - s}" cy="{cy}" r="{s * 0.7}"/>'
            f'<circle cx="{cx}" cy="{cy - s * 0.35}" r="{s}"/><circle cx="{cx + s}" cy="{cy}" r="{s * 0.75}"/>'
            f'<rect x="{cx - s * 1.7}" y="{cy}" width="{s * 3.45}" height="{s * 0.7}" rx="{s * 0.35}"/></g>')


def plant(cx, base, s, pot='#ff9a76', leaf='#5cc27a'):
    """Potted plant standing on `base` (px)."""
    out = [path(f'M{cx - 40 * s} {base - 90 * s} H{cx + 40 * s} L{cx + 30 * s} {base} H{cx - 30 * s} Z', pot, OUT, 5)]
    for ang, ln in ((-50, 120), (-20, 150), (10, 160), (40, 130), (-80, 90), (75, 95)):
        a = math.radians(ang - 90)
        tx, ty = cx + ln * s * math.cos(a), base - 90 * s + ln * s * math.sin(a)
        mx, my = cx + ln * 0.5 * s * math.cos(a), base - 90 * s + ln * 0.5 * s * math.sin(a)
        nx, ny = -math.sin(a) * 24 * s, math.cos(a) * 24 * s
        out.append(path(f'M{cx} {base - 92 * s} Q{mx + nx:.1f} {my + ny:.1f} {tx:.1f} {ty:.1f} '
                        f'Q{mx - nx:.1f} {my - ny:.1f} {cx} {base - 92 * s} Z', leaf, OUT, 4))
    return ''.join(out)


def window(x, y, w, h, frame, inside, r=40, bars=True):
    out = [rr(x, y, w, h, r, frame, OUT, 6), rr(x + 18, y + 18, w - 36, h - 36, r * 0.6, '#9fdcff')]
    out.append(inside)
    if bars:
        out.append(rr(x + w / 2 - 8, y + 18, 16, h - 36, 0, frame))
        out.append(rr(x + 18, y + h / 2 - 8, w - 36, 16, 0, frame))
    return ''.join(out)


def floor_planks(W, c1, c2, line):
    out = [f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="{c1}"/>']
    y = FLOOR + 60
    k = 0
    while y < H:
        out.append(f'<rect x="-20" y="{y}" width="{W + 40}" height="6" fill="{line}"/>')
        y += 70 + k * 8
        k += 1
    # staggered joints
    for row, yy in enumerate(range(FLOOR, H, 70)):
        off = (row % 2) * 160
        for x in range(off, W, 320):
            out.append(f'<rect x="{x}" y="{yy + 10}" width="5" height="50" fill="{line}" opacity="0.6"/>')
    return ''.join(out)


def skirting(W, color, h=26):
    return f'<rect x="-20" y="{FLOOR - h}" width="{W + 40}" height="{h}" fill="{color}"/>' \
           f'<rect x="-20" y="{FLOOR - 4}" width="{W + 40}" height="8" fill="{OUT}" opacity="0.35"/>'


# ---------- theme icons, drawn in a 100 x 100 box centred on (cx, cy) at scale s ----------

def icon(kind, cx, cy, s=1.0):
    def P(d, fill, sw=5):
        return path(d, fill, OUT, sw * s)
    X = lambda v: cx + v * s
    Y = lambda v: cy + v * s
    if kind == 'Princess_Room':  # pink castle
        return ''.join([
            P(f'M{X(-38)} {Y(40)} V{Y(-8)} H{X(-22)} V{Y(-20)} H{X(22)} V{Y(-8)} H{X(38)} V{Y(40)} Z', '#ffb3d1'),
            P(f'M{X(-44)} {Y(-8)} L{X(-30)} {Y(-40)} L{X(-16)} {Y(-8)} Z', '#c77dff'),
            P(f'M{X(16)} {Y(-8)} L{X(30)} {Y(-40)} L{X(44)} {Y(-8)} Z', '#c77dff'),
            P(f'M{X(-16)} {Y(-20)} L{X(0)} {Y(-50)} L{X(16)} {Y(-20)} Z', '#c77dff'),
            P(f'M{X(-10)} {Y(40)} V{Y(18)} A{10 * s} {10 * s} 0 0 1 {X(10)} {Y(18)} V{Y(40)} Z', '#ff5fa2', 4),
            heart(X(0), Y(0), 7 * s, '#ff5fa2')])
    if kind == 'Sports_Room':  # basketball
        return ''.join([
            circ(X(0), Y(0), 42 * s, '#ff8c2b', OUT, 5 * s),
            f'<path d="M{X(-42)} {Y(0)} H{X(42)} M{X(0)} {Y(-42)} V{Y(42)} M{X(-28)} {Y(-31)} Q{X(-8)} {Y(0)} {X(-28)} {Y(31)} '
            f'M{X(28)} {Y(-31)} Q{X(8)} {Y(0)} {X(28)} {Y(31)}" fill="none" stroke="{OUT}" stroke-width="{4 * s}"/>'])
    if kind == 'Ins_Room':  # neon heart in a plant loft: a pastel pot with a monstera leaf
        return ''.join([
            P(f'M{X(-26)} {Y(12)} H{X(26)} L{X(20)} {Y(44)} H{X(-20)} Z', '#ffc6a8'),
            P(f'M{X(0)} {Y(12)} C{X(-40)} {Y(0)} {X(-40)} {Y(-40)} {X(0)} {Y(-46)} C{X(40)} {Y(-40)} {X(40)} {Y(0)} {X(0)} {Y(12)} Z', '#5cc27a'),
            f'<path d="M{X(0)} {Y(10)} V{Y(-40)} M{X(0)} {Y(-14)} L{X(-18)} {Y(-26)} M{X(0)} {Y(-14)} L{X(18)} {Y(-26)}" fill="none" stroke="{OUT}" stroke-width="{4 * s}"/>'])
    if kind == 'Ocean_Room':  # sailboat on waves
        return ''.join([
            P(f'M{X(2)} {Y(-44)} V{Y(8)} H{X(34)} Z', '#ffffff'),
            P(f'M{X(-4)} {Y(-34)} V{Y(8)} H{X(-30)} Z', '#ffd43b'),
            P(f'M{X(-38)} {Y(12)} H{X(40)} L{X(28)} {Y(28)} H{X(-26)} Z', '#ff6b6b'),
            path(f'M{X(-46)} {Y(40)} Q{X(-34)} {Y(30)} {X(-22)} {Y(40)} T{X(2)} {Y(40)} T{X(26)} {Y(40)} T{X(50)} {Y(40)}',
                 'none', '#2f9bff', 7 * s)])
    if kind == 'Space_Room':  # rocket
        return ''.join([
            P(f'M{X(-14)} {Y(26)} L{X(-30)} {Y(40)} L{X(-26)} {Y(8)} Z', '#ff6b6b'),
            P(f'M{X(14)} {Y(26)} L{X(30)} {Y(40)} L{X(26)} {Y(8)} Z', '#ff6b6b'),
            P(f'M{X(-8)} {Y(30)} L{X(0)} {Y(48)} L{X(8)} {Y(30)} Z', '#ffd43b'),
            P(f'M{X(0)} {Y(-48)} C{X(26)} {Y(-30)} {X(22)} {Y(10)} {X(14)} {Y(30)} H{X(-14)} C{X(-22)} {Y(10)} {X(-26)} {Y(-30)} {X(0)} {Y(-48)} Z', '#e9ecef'),
            circ(X(0), Y(-10), 10 * s, '#4dabf7', OUT, 4 * s)])
    if kind == 'Royal_Room':  # gold crown
        return ''.join([
            P(f'M{X(-40)} {Y(24)} L{X(-44)} {Y(-26)} L{X(-20)} {Y(-2)} L{X(0)} {Y(-36)} L{X(20)} {Y(-2)} L{X(44)} {Y(-26)} L{X(40)} {Y(24)} Z', '#ffd43b'),
            rr(X(-42), Y(22), 84 * s, 16 * s, 6 * s, '#f2a900', OUT, 5 * s),
            circ(X(0), Y(8), 7 * s, '#ff4d6d'), circ(X(-24), Y(12), 5 * s, '#4dabf7'), circ(X(24), Y(12), 5 * s, '#4dabf7'),
            circ(X(-44), Y(-28), 6 * s, '#ffd43b', OUT, 4 * s), circ(X(0), Y(-38), 6 * s, '#ffd43b', OUT, 4 * s),
            circ(X(44), Y(-28), 6 * s, '#ffd43b', OUT, 4 * s)])
    if kind == 'Ice_Room':  # snowflake
        return circ(X(0), Y(0), 46 * s, '#e7f5ff', OUT, 5 * s) + snowflake(X(0), Y(0), 34 * s, '#4dabf7', 7 * s)
    if kind == 'Bopu_Room':  # pop-art burst
        return ''.join([
            path(star_d(X(0), Y(0), 50 * s, 32 * s, 10, -90), '#ffe600', OUT, 5 * s),
            circ(X(0), Y(0), 22 * s, '#ff2e88', OUT, 4 * s),
            circ(X(-7), Y(-7), 4 * s, '#ffffff'), circ(X(6), Y(-9), 3 * s, '#ffffff'), circ(X(8), Y(5), 4 * s, '#ffffff'),
            circ(X(-6), Y(8), 3 * s, '#ffffff')])
    raise ValueError(kind)


THEMES = ['Princess_Room', 'Sports_Room', 'Ins_Room', 'Ocean_Room', 'Space_Room', 'Royal_Room', 'Ice_Room', 'Bopu_Room']


# ---------- templates ----------

def node(name, pos=(0, 0, 0), comps=None, children=None, scale=None, active=None):
    n = {"name": name, "transform": {"position": [round(v, 4) for v in pos]}}
    if scale is not None:
        n["transform"]["scale"] = scale
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def spr(sprite, order=0):
    return {"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}}


GROUND_Y = 5.4 - FLOOR / 100.0   # -2.0
BOTTOM_Y = -4.8


def room_template(name, folder, screens, extra_children=(), bounds=True, comps=None):
    W = screens * 19.2
    left = -W / 2
    kids = []
    for i in range(screens):
        kids.append(node(f'Bg_{i}', (left + i * 19.2, 5.4 + TOP / 100.0, 20), [spr(f'Art/Rooms/{folder}/bg_{i}', -100)]))
    if bounds:
        kids.append(node('Left', (left, BOTTOM_Y, 0)))
        kids.append(node('Right', (-left, BOTTOM_Y, 0)))
        pts = [node(f'p{k}', (left + k * 19.2 / 2, 0, 0)) for k in range(screens * 2 + 1)]
        kids.append(node('GroundLine', (0, GROUND_Y, 0), children=pts))
    kids.extend(extra_children)
    root = node(name, (0, 0, 0), comps=comps, children=kids)
    import checktypes
    lenient = os.environ.get('DH_ART_LENIENT') == '1'
    problems = checktypes.check(root, f'Rooms/{name}', lenient)
    for p in problems:
        print(('dropped: ' if lenient else 'error: ') + p)
    if problems and not lenient:
        raise SystemExit(f'Rooms/{name}: {len(problems)} name(s) the scene loader would refuse; nothing written')
    write(f'{ROOT}/Rooms/{name}.template.json', json.dumps(root, indent=1, ensure_ascii=False) + '\n')
    return W
