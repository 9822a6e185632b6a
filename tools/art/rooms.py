from common import *


def bunting(W, y, colors, step=120):
    out = [f'<path d="M-20 {y} ' + ' '.join(f'Q{x + step / 2} {y + 40} {x + step} {y}' for x in range(-20, W + 20, step)) +
           f'" fill="none" stroke="{OUT}" stroke-width="4"/>']
    k = 0
    for x in range(-20, W + 20, step):
        c = colors[k % len(colors)]
        out.append(path(f'M{x + 20} {y + 12} L{x + step - 20} {y + 12} L{x + step / 2} {y + 80} Z', c, OUT, 4))
        k += 1
    return ''.join(out)


def curtain_pair(x, y, w, h, color, tie='#ffd43b'):
    out = []
    for side in (0, 1):
        if side == 0:
            d = f'M{x - 30} {y} H{x + w * 0.28} Q{x + w * 0.12} {y + h * 0.5} {x + w * 0.22} {y + h} H{x - 30} Z'
        else:
            d = f'M{x + w + 30} {y} H{x + w * 0.72} Q{x + w * 0.88} {y + h * 0.5} {x + w * 0.78} {y + h} H{x + w + 30} Z'
        out.append(path(d, color, OUT, 5))
        tx = x + w * 0.12 if side == 0 else x + w * 0.88
        out.append(rr(tx - 26, y + h * 0.5 - 10, 52, 20, 10, tie, OUT, 4))
    out.append(rr(x - 50, y - 24, w + 100, 28, 14, tie, OUT, 5))
    return ''.join(out)


def sky_view(x, y, w, h, sea=False, night=False):
    cid = f'c{x}_{y}'
    inner = [f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}" rx="30"/></clipPath><g clip-path="url(#{cid})">']
    if night:
        inner.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#1b1f4b"/>')
    else:
        inner.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#9fdcff"/>')
        inner.append(circ(x + w * 0.75, y + h * 0.25, min(w, h) * 0.1, '#ffe15c'))
        inner.append(cloud(x + w * 0.3, y + h * 0.3, min(w, h) * 0.08))
    if sea:
        inner.append(f'<rect x="{x}" y="{y + h * 0.55}" width="{w}" height="{h * 0.45}" fill="#2f9bff"/>')
        inner.append(path(f'M{x} {y + h * 0.7} ' + ' '.join(f'q{w / 12} -18 {w / 6} 0' for _ in range(6)), 'none', '#bfe6ff', 6))
        inner.append(path(f'M{x} {y + h * 0.85} ' + ' '.join(f'q{w / 12} -18 {w / 6} 0' for _ in range(6)), 'none', '#bfe6ff', 6))
    elif not night:
        inner.append(path(f'M{x} {y + h * 0.8} Q{x + w * 0.3} {y + h * 0.55} {x + w * 0.6} {y + h * 0.75} T{x + w} {y + h * 0.7} V{y + h} H{x} Z', '#8fd18a'))
    inner.append('</g>')
    return ''.join(inner)


# ---------------------------------------------------------------- Princess
def princess(W):
    o = ['<defs><pattern id="hp" width="160" height="160" patternUnits="userSpaceOnUse">'
         f'<path d="{heart_d(40, 40, 14)}" fill="#ffbfdc"/><path d="{heart_d(120, 120, 14)}" fill="#f7c8ff"/></pattern></defs>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#ffd9ec"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="url(#hp)"/>',
         f'<rect x="-20" y="{FLOOR - 250}" width="{W + 40}" height="250" fill="#ffc2de"/>',
         f'<rect x="-20" y="{FLOOR - 262}" width="{W + 40}" height="14" fill="#ff9ccb"/>',
         skirting(W, '#ff8fc0'),
         floor_planks(W, '#f7c6dc', '#e8a6c4', '#e29abb'),
         bunting(W, 40, ['#ff5fa2', '#c77dff', '#ffd43b', '#7ad3ff'])]
    # screen 0: castle window with curtains, vanity
    x = 300
    o.append(path(f'M{x} 560 V300 A190 190 0 0 1 {x + 380} 300 V560 Z', '#ffffff', OUT, 6))
    o.append(path(f'M{x + 20} 545 V305 A170 170 0 0 1 {x + 360} 305 V545 Z', '#9fdcff'))
    o.append(icon('Princess_Room', x + 190, 430, 1.7))
    o.append(curtain_pair(x, 150, 380, 430, '#ff7eb6'))
    # vanity with oval mirror
    vx = 1120
    o.append(f'<ellipse cx="{vx + 170}" cy="380" rx="120" ry="150" fill="#ffd43b" stroke="{OUT}" stroke-width="6"/>')
    o.append(f'<ellipse cx="{vx + 170}" cy="380" rx="95" ry="125" fill="#dff4ff"/>')
    o.append(heart(vx + 170, 222, 22, '#ff5fa2', OUT, 4))
    o.append(rr(vx, 560, 340, 50, 24, '#ff9ccb', OUT, 6))
    o.append(rr(vx + 20, 600, 300, 130, 20, '#ffb3d1', OUT, 6))
    o.append(rr(vx + 150, 630, 40, 16, 8, '#ffd43b', OUT, 4))
    # screen 1: canopy bed with big heart headboard
    bx = 2350
    o.append(path(f'M{bx - 40} 80 Q{bx + 610} 40 {bx + 1260} 80 L{bx + 1180} 200 Q{bx + 610} 150 {bx + 40} 200 Z', '#ff7eb6', OUT, 6))
    for px_ in (bx - 10, bx + 1230):
        o.append(path(f'M{px_} 90 Q{px_ + (60 if px_ < bx else -60)} 400 {px_} 700', 'none', '#ffb3d1', 30))
    o.append(star(bx + 610, 80, 50, '#ffd43b', OUT, 5))
    o.append(heart(bx + 610, 430, 230, '#ff5fa2', OUT, 8))
    o.append(heart(bx + 610, 430, 170, '#ff9ccb'))
    o.append(rr(bx + 80, 560, 1060, 120, 50, '#ffffff', OUT, 6))
    o.append(rr(bx + 60, 640, 1100, 200, 60, '#c77dff', OUT, 6))
    o.append(path(f'M{bx + 80} 690 Q{bx + 610} 780 {bx + 1140} 690', 'none', '#e3b5ff', 14))
    o.append(rr(bx + 150, 520, 260, 110, 50, '#fff0f7', OUT, 6))
    o.append(rr(bx + 810, 520, 260, 110, 50, '#fff0f7', OUT, 6))
    o.append(rr(bx + 80, 830, 40, 60, 14, '#ff8fc0', OUT, 5) + rr(bx + 1100, 830, 40, 60, 14, '#ff8fc0', OUT, 5))
    # screen 2: wardrobe with crown, small window
    wx = 4160
    o.append(rr(wx, 230, 520, 520, 50, '#ffb3d1', OUT, 6))
    o.append(rr(wx + 30, 280, 220, 440, 30, '#ffd0e6', OUT, 5) + rr(wx + 270, 280, 220, 440, 30, '#ffd0e6', OUT, 5))
    o.append(circ(wx + 230, 500, 14, '#ffd43b', OUT, 4) + circ(wx + 290, 500, 14, '#ffd43b', OUT, 4))
    o.append(icon('Royal_Room', wx + 260, 175, 1.3))
    o.append(window(4900, 220, 460, 380, '#ffffff', sky_view(4918, 238, 424, 344)))
    o.append(curtain_pair(4900, 180, 460, 440, '#c77dff', '#ffd43b'))
    return ''.join(o)


# ---------------------------------------------------------------- Sports
def hoop(x, y):
    o = [rr(x, y, 360, 240, 20, '#ffffff', OUT, 6), rr(x + 110, y + 90, 140, 110, 6, 'none', '#ff6b6b', 8)]
    o.append(rr(x + 120, y + 200, 120, 16, 8, '#ff6b6b', OUT, 4))
    net = ' '.join(f'M{x + 125 + k * 22} {y + 216} L{x + 140 + k * 18} {y + 320}' for k in range(6))
    o.append(f'<path d="{net} M{x + 128} {y + 250} H{x + 232} M{x + 134} {y + 285} H{x + 226}" fill="none" stroke="#ffffff" stroke-width="6"/>')
    o.append(f'<path d="{net}" fill="none" stroke="{OUT}" stroke-width="2" opacity="0.4"/>')
    return ''.join(o)


def ball(kind, cx, cy, r):
    if kind == 'basket':
        return icon('Sports_Room', cx, cy, r / 42)
    if kind == 'soccer':
        o = [circ(cx, cy, r, '#ffffff', OUT, 5)]
        o.append(path(star_d(cx, cy, r * 0.42, r * 0.42 * 0.8, 5), '#343a40'))
        for k in range(5):
            a = math.radians(-90 + k * 72)
            o.append(circ(cx + r * 0.85 * math.cos(a), cy + r * 0.85 * math.sin(a), r * 0.2, '#343a40'))
        o.append(circ(cx, cy, r, 'none', OUT, 5))
        return ''.join(o)
    if kind == 'beach':
        o = [circ(cx, cy, r, '#ffffff', OUT, 5)]
        for k, c in enumerate(['#ff6b6b', '#ffd43b', '#4dabf7']):
            a0 = math.radians(-90 + k * 120)
            a1 = a0 + math.radians(60)
            o.append(path(f'M{cx} {cy} L{cx + r * math.cos(a0):.1f} {cy + r * math.sin(a0):.1f} A{r} {r} 0 0 1 {cx + r * math.cos(a1):.1f} {cy + r * math.sin(a1):.1f} Z', c))
        o.append(circ(cx, cy, r, 'none', OUT, 5) + circ(cx, cy, r * 0.15, '#ffffff', OUT, 3))
        return ''.join(o)
    if kind == 'tennis':
        return circ(cx, cy, r, '#c0eb5a', OUT, 5) + path(f'M{cx - r * 0.9} {cy - r * 0.4} Q{cx} {cy} {cx - r * 0.4} {cy + r * 0.9} M{cx + r * 0.4} {cy - r * 0.9} Q{cx} {cy} {cx + r * 0.9} {cy + r * 0.4}', 'none', '#ffffff', 5)


def sports(W):
    o = [f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#d5f0ff"/>',
         f'<rect x="-20" y="300" width="{W + 40}" height="90" fill="#4dabf7"/>',
         f'<rect x="-20" y="390" width="{W + 40}" height="50" fill="#ffd43b"/>',
         f'<rect x="-20" y="{FLOOR - 300}" width="{W + 40}" height="300" fill="#74c0fc"/>',
         skirting(W, '#1c7ed6', 30),
         f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#f4a259"/>']
    for x in range(0, W, 120):
        o.append(f'<rect x="{x}" y="{FLOOR}" width="4" height="{H - FLOOR}" fill="#dd8a42"/>')
    o.append(f'<rect x="-20" y="{FLOOR + 90}" width="{W + 40}" height="12" fill="#ffffff"/>')
    for cx in (W / 6, W / 2, W * 5 / 6):
        o.append(f'<ellipse cx="{cx}" cy="{FLOOR + 260}" rx="260" ry="80" fill="none" stroke="#ffffff" stroke-width="12"/>')
        o.append(f'<rect x="{cx - 6}" y="{FLOOR + 90}" width="12" height="{H - FLOOR - 90}" fill="#ffffff"/>')
    # screen 0: wall bars and a scoreboard
    for k in range(5):
        o.append(rr(120 + k * 70, 150, 26, 590, 13, '#c08552', OUT, 4))
    for k in range(8):
        o.append(rr(110, 190 + k * 70, 380, 16, 8, '#e0a96d', OUT, 3))
    o.append(rr(700, 110, 560, 260, 40, '#343a40', OUT, 6))
    o.append(f'<text x="850" y="290" font-family="{FONT}" font-size="150" font-weight="bold" fill="#ff6b6b" text-anchor="middle">3</text>')
    o.append(f'<text x="1110" y="290" font-family="{FONT}" font-size="150" font-weight="bold" fill="#69db7c" text-anchor="middle">2</text>')
    o.append(circ(980, 240, 14, '#ffd43b') + circ(980, 300, 14, '#ffd43b'))
    o.append(hoop(1450, 90))
    # screen 1: ball rack full of balls, hoop
    # (the rack's two bars are shelf objects of the room that hold real balls, see furnish.py)
    rx_ = 2300
    o.append(rr(rx_ + 10, 400, 24, 380, 12, '#868e96', OUT, 4) + rr(rx_ + 666, 400, 24, 380, 12, '#868e96', OUT, 4))
    o.append(hoop(3300, 90))
    o.append(rr(3150, 420, 120, 300, 20, '#ff6b6b', OUT, 5))   # punching pillar
    o.append(rr(3170, 440, 80, 60, 20, '#ffffff', OUT, 3))
    # screen 2: climbing wall and a soccer goal
    o.append(rr(4000, 90, 700, 650, 30, '#ffe8cc', OUT, 6))
    cols = ['#ff6b6b', '#ffd43b', '#69db7c', '#4dabf7', '#c77dff']
    k = 0
    for yy in range(150, 700, 110):
        for xx in range(4060 + (yy // 110 % 2) * 60, 4660, 140):
            o.append(f'<ellipse cx="{xx}" cy="{yy}" rx="26" ry="20" fill="{cols[k % 5]}" stroke="{OUT}" stroke-width="4"/>')
            k += 1
    gx = 4850
    o.append(f'<path d="M{gx} 760 V380 H{gx + 760} V760" fill="none" stroke="#ffffff" stroke-width="26"/>')
    o.append(f'<path d="M{gx} 760 V380 H{gx + 760} V760" fill="none" stroke="{OUT}" stroke-width="4" opacity="0.5"/>')
    net = ''.join(f'M{gx + 20 + k * 60} 395 V760 ' for k in range(13)) + ''.join(f'M{gx + 14} {400 + k * 60} H{gx + 746} ' for k in range(7))
    o.append(f'<path d="{net}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>')
    o.append(ball('soccer', gx + 380, 690, 60))
    return ''.join(o)


# ---------------------------------------------------------------- Ins loft
def neon_heart(cx, cy, s, color):
    d = heart_d(cx, cy, s)
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="34" opacity="0.25"/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="14"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>')


def ins(W):
    o = [f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#fbe4e6"/>',
         f'<rect x="{W / 2 - 20}" y="0" width="{W / 2 + 40}" height="{FLOOR}" fill="#d8f3ec"/>',
         f'<path d="M{W / 2 - 300} {FLOOR} A300 300 0 0 1 {W / 2 + 300} {FLOOR} Z" fill="#ffd6a5"/>',
         skirting(W, '#f8c8cc', 20)]
    # herringbone-ish light floor
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#f3dfc1"/>')
    for row, y in enumerate(range(FLOOR, H, 60)):
        for x in range(-40 + (row % 2) * 60, W + 40, 120):
            o.append(path(f'M{x} {y} l60 60 l60 -60', 'none', '#e2c59c', 4))
    # big steel-framed window
    x, y, w, h = 180, 110, 900, 560
    o.append(rr(x, y, w, h, 20, '#343a40'))
    o.append(sky_view(x + 14, y + 14, w - 28, h - 28))
    for k in range(1, 4):
        o.append(rr(x + k * w / 4 - 6, y, 12, h, 0, '#343a40'))
    o.append(rr(x, y + h / 2 - 6, w, 12, 0, '#343a40'))
    # hanging plants
    for hx, hy in ((1200, 300), (1420, 240)):
        o.append(f'<path d="M{hx} 0 V{hy - 80}" stroke="#c08552" stroke-width="5"/>')
        o.append(path(f'M{hx - 60} {hy - 80} H{hx + 60} L{hx + 40} {hy} H{hx - 40} Z', '#ffffff', OUT, 5))
        for k in range(-2, 3):
            o.append(path(f'M{hx + k * 22} {hy - 70} q{k * 14} 60 {k * 6} 140', 'none', '#5cc27a', 12))
            o.append(circ(hx + k * 22 + k * 6, hy + 70, 14, '#69db7c', OUT, 3))
    # neon heart and neon cloud
    o.append(rr(1560, 120, 520, 360, 40, '#2b2d42'))
    o.append(neon_heart(1820, 300, 120, '#ff4fa3'))
    o.append(path(f'M2150 360 a60 60 0 0 1 40 -110 a90 90 0 0 1 170 -10 a70 70 0 0 1 50 120 Z', 'none', '#5ff5ff', 14))
    o.append(path(f'M2150 360 a60 60 0 0 1 40 -110 a90 90 0 0 1 170 -10 a70 70 0 0 1 50 120 Z', 'none', '#5ff5ff', 34, ' opacity="0.25"'))
    # (the shelves of this wall are furniture objects of the room, see furnish.py)
    # arch mirror and macrame
    o.append(path('M3520 740 V330 A170 170 0 0 1 3860 330 V740 Z', '#ffd6a5', OUT, 6))
    o.append(path('M3545 720 V335 A145 145 0 0 1 3835 335 V720 Z', '#e7f5ff'))
    o.append(plant(1250, 735, 1.6, '#ffffff', '#4caf50'))
    o.append(plant(3380, 735, 1.3, '#ffadad', '#5cc27a'))
    return ''.join(o)


# ---------------------------------------------------------------- Ocean (Mediterranean)
def ocean(W):
    o = [f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#ffffff"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="70" fill="#1971c2"/>',
         f'<rect x="-20" y="70" width="{W + 40}" height="14" fill="#74c0fc"/>',
         skirting(W, '#1971c2', 30)]
    # blue and white tile floor
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#ffffff"/>')
    for row, y in enumerate(range(FLOOR, H, 80)):
        for x in range(-40 + (row % 2) * 80, W + 40, 160):
            o.append(f'<rect x="{x}" y="{y}" width="80" height="80" fill="#4dabf7"/>')
            o.append(circ(x + 40, y + 40, 16, '#ffffff', extra=' opacity="0.7"'))
    # three great arches with the sea behind them
    for k, ax in enumerate((360, 2160, 4160)):
        aw, top, spring = 1170, 150, 420
        inner = f'M{ax} 700 V{spring} A{aw / 2} {spring - top} 0 0 1 {ax + aw} {spring} V700 Z'
        o.append(f'<clipPath id="arch{k}"><path d="{inner}"/></clipPath><g clip-path="url(#arch{k})">')
        o.append(sky_view(ax, top, aw, 700 - top, sea=True))
        o.append('</g>')
        o.append(path(f'M{ax - 60} 730 V{spring} A{aw / 2 + 60} {spring - top + 50} 0 0 1 {ax + aw + 60} {spring} V730 Z ' + inner,
                      '#ffffff', OUT, 6, ' fill-rule="evenodd"'))
        o.append(rr(ax - 80, 690, aw + 160, 60, 20, '#e9ecef', OUT, 5))   # balcony ledge
    # boat far out at sea
    o.append(icon('Ocean_Room', 2745, 500, 1.4))
    # flower pots (bougainvillea) on the ledges and walls
    for px_ in (300, 1700, 2100, 3500, 4100, 5500):
        o.append(path(f'M{px_ - 55} 610 H{px_ + 55} L{px_ + 40} 700 H{px_ - 40} Z', '#1971c2', OUT, 5))
        for k in range(7):
            a = math.radians(-180 + k * 30)
            o.append(circ(px_ + 70 * math.cos(a), 600 + 50 * math.sin(a), 30, '#f06595' if k % 2 else '#e64980', OUT, 3))
    # life ring and shells on the wall
    o.append(circ(1800, 300, 80, '#ff6b6b', OUT, 6) + circ(1800, 300, 42, '#ffffff', OUT, 6))
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        o.append(f'<path d="M{1800 + 44 * math.cos(r):.0f} {300 + 44 * math.sin(r):.0f} L{1800 + 78 * math.cos(r):.0f} {300 + 78 * math.sin(r):.0f}" stroke="#ffffff" stroke-width="26"/>')
    # (the wall between the second and third arch carries the shelves, see furnish.py)
    return ''.join(o)


# ---------------------------------------------------------------- Space ship
def porthole(cx, cy, r, k):
    o = [circ(cx, cy, r + 26, '#adb5bd', OUT, 6), circ(cx, cy, r, '#101338', OUT, 5)]
    cid = f'ph{k}'
    o.append(f'<clipPath id="{cid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath><g clip-path="url(#{cid})">')
    import random
    rnd = random.Random(k)
    for _ in range(14):
        o.append(star(cx + rnd.uniform(-r, r), cy + rnd.uniform(-r, r), rnd.uniform(5, 13), '#fff3bf'))
    planet = ['#ff922b', '#74c0fc', '#da77f2', '#69db7c'][k % 4]
    o.append(circ(cx + r * 0.35, cy + r * 0.3, r * 0.38, planet, OUT, 4))
    if k % 2 == 0:
        o.append(f'<ellipse cx="{cx + r * 0.35}" cy="{cy + r * 0.3}" rx="{r * 0.62}" ry="{r * 0.14}" fill="none" stroke="#ffe066" stroke-width="8"/>')
    o.append('</g>')
    o.append(path(f'M{cx - r * 0.6} {cy - r * 0.3} A{r * 0.7} {r * 0.7} 0 0 1 {cx - r * 0.1} {cy - r * 0.7}', 'none', '#ffffff', 10, ' opacity="0.5"'))
    for a in range(0, 360, 45):
        ra = math.radians(a)
        o.append(circ(cx + (r + 13) * math.cos(ra), cy + (r + 13) * math.sin(ra), 5, '#495057'))
    return ''.join(o)


def console(x, y, w):
    o = [path(f'M{x} {y + 80} L{x + 40} {y} H{x + w - 40} L{x + w} {y + 80} V{FLOOR + 30} H{x} Z', '#ced4da', OUT, 6)]
    o.append(rr(x + 60, y + 20, w - 120, 40, 12, '#343a40'))
    cols = ['#ff6b6b', '#ffd43b', '#69db7c', '#4dabf7']
    for k in range(int((w - 140) // 70)):
        o.append(circ(x + 100 + k * 70, y + 40, 14, cols[k % 4]))
    o.append(rr(x + 60, y + 110, w / 2 - 90, 130, 16, '#0b7285', OUT, 5))
    o.append(path(f'M{x + 80} {y + 190} l40 -40 l40 30 l40 -50 l40 20', 'none', '#63e6be', 6))
    rx = x + w / 2 + 40
    o.append(circ(rx + 80, y + 175, 70, '#0b3b2e', OUT, 5))
    o.append(f'<circle cx="{rx + 80}" cy="{y + 175}" r="40" fill="none" stroke="#63e6be" stroke-width="4"/>')
    o.append(path(f'M{rx + 80} {y + 175} L{rx + 130} {y + 125}', 'none', '#63e6be', 6) + circ(rx + 105, y + 200, 8, '#ffd43b'))
    for k in range(3):
        o.append(rr(rx + 180 + k * 50, y + 120, 30, 100, 10, '#868e96', OUT, 3))
        o.append(rr(rx + 180 + k * 50, y + 170 - k * 20, 30, 28, 8, cols[k], OUT, 3))
    return ''.join(o)


def space(W):
    o = [f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#3b4a7a"/>']
    for x in range(0, W, 320):
        o.append(rr(x + 10, 20, 300, 320, 24, '#4c5c94', '#2d3866', 4))
        o.append(rr(x + 10, 360, 300, 360, 24, '#4c5c94', '#2d3866', 4))
        for cx, cy in ((x + 34, 44), (x + 286, 44), (x + 34, 316), (x + 286, 316)):
            o.append(circ(cx, cy, 6, '#8ea2e0'))
    o.append(f'<rect x="-20" y="330" width="{W + 40}" height="36" fill="#ffd43b"/>')
    for x in range(-20, W + 20, 60):
        o.append(path(f'M{x} 366 l30 -36 h30 l-30 36 z', '#343a40'))
    o.append(skirting(W, '#2d3866', 24))
    # metal grating floor with glowing strip
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#8d99ae"/>')
    for x in range(0, W, 160):
        o.append(f'<rect x="{x}" y="{FLOOR}" width="6" height="{H - FLOOR}" fill="#6c7a93"/>')
    for y in range(FLOOR + 80, H, 120):
        o.append(f'<rect x="-20" y="{y}" width="{W + 40}" height="6" fill="#6c7a93"/>')
    o.append(f'<rect x="-20" y="{FLOOR + 10}" width="{W + 40}" height="16" fill="#63e6be" opacity="0.8"/>')
    # portholes
    for k, cx in enumerate((450, 1500, 2400, 3400, 4300, 5350)):
        o.append(porthole(cx, 200 if k % 2 else 230, 130, k))
    # consoles
    o.append(console(150, 450, 760))
    o.append(console(2700, 450, 900))
    o.append(console(4800, 450, 760))
    # big screen with rocket in between
    o.append(rr(1100, 420, 520, 300, 30, '#101338', '#adb5bd', 14))
    o.append(icon('Space_Room', 1360, 570, 2.2))
    for k in range(6):
        o.append(star(1150 + k * 85, 460 + (k % 2) * 200, 10, '#fff3bf'))
    o.append(rr(3900, 420, 600, 300, 30, '#101338', '#adb5bd', 14))
    o.append(circ(4200, 570, 95, '#74c0fc', OUT, 5) + path('M4140 520 q40 20 30 60 q-30 30 -60 10 z M4230 600 q40 -30 50 10 q-20 40 -50 -10z', '#69db7c'))
    o.append(circ(4420, 470, 24, '#e9ecef', OUT, 4))
    return ''.join(o)


# ---------------------------------------------------------------- Royal palace
def column(x, top, bottom, w=120):
    return ''.join([rr(x - w / 2 - 20, top, w + 40, 40, 10, '#ffd43b', OUT, 5),
                    rr(x - w / 2, top + 40, w, bottom - top - 80, 0, '#fff4e6', OUT, 5),
                    ''.join(f'<rect x="{x - w / 2 + 18 + k * 28}" y="{top + 50}" width="8" height="{bottom - top - 100}" rx="4" fill="#f1d9b5"/>' for k in range(3)),
                    rr(x - w / 2 - 20, bottom - 40, w + 40, 40, 10, '#ffd43b', OUT, 5)])


def chandelier(cx, cy):
    o = [f'<path d="M{cx} 0 V{cy - 60}" stroke="#f2a900" stroke-width="8"/>',
         f'<ellipse cx="{cx}" cy="{cy}" rx="170" ry="40" fill="#ffd43b" stroke="{OUT}" stroke-width="5"/>']
    for k in range(-3, 4):
        x = cx + k * 50
        o.append(rr(x - 8, cy - 75, 16, 50, 6, '#ffffff', OUT, 3))
        o.append(path(f'M{x} {cy - 100} q-12 14 0 24 q12 -10 0 -24z', '#ffa94d'))
        o.append(path(f'M{x} {cy + 30} l-12 26 l12 22 l12 -22z', '#a5d8ff', OUT, 3))
    return ''.join(o)


def royal(W):
    o = ['<defs><pattern id="dm" width="140" height="140" patternUnits="userSpaceOnUse">'
         '<path d="M70 30 q20 20 0 40 q-20 -20 0 -40z M70 70 q30 0 40 30 q-30 10 -40 -30z M70 70 q-30 0 -40 30 q30 10 40 -30z" fill="#c92a2a"/>'
         '<circle cx="0" cy="0" r="8" fill="#e8b04b"/><circle cx="140" cy="0" r="8" fill="#e8b04b"/><circle cx="0" cy="140" r="8" fill="#e8b04b"/><circle cx="140" cy="140" r="8" fill="#e8b04b"/></pattern></defs>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#e03131"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="url(#dm)"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="60" fill="#ffd43b"/>',
         f'<rect x="-20" y="60" width="{W + 40}" height="10" fill="#f2a900"/>',
         f'<rect x="-20" y="{FLOOR - 200}" width="{W + 40}" height="200" fill="#fff4e6"/>',
         f'<rect x="-20" y="{FLOOR - 210}" width="{W + 40}" height="14" fill="#ffd43b"/>',
         skirting(W, '#f2a900', 30)]
    for x in range(40, W, 240):
        o.append(rr(x, FLOOR - 170, 170, 120, 12, 'none', '#e8c48a', 6))
    # checkered marble floor with a red carpet
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#fff9ef"/>')
    for row, y in enumerate(range(FLOOR, H, 90)):
        for x in range(-40 + (row % 2) * 120, W + 40, 240):
            o.append(f'<rect x="{x}" y="{y}" width="120" height="90" fill="#e9d7b8"/>')
    o.append(f'<rect x="-20" y="{FLOOR + 160}" width="{W + 40}" height="200" fill="#c92a2a"/>')
    o.append(f'<rect x="-20" y="{FLOOR + 172}" width="{W + 40}" height="10" fill="#ffd43b"/><rect x="-20" y="{FLOOR + 338}" width="{W + 40}" height="10" fill="#ffd43b"/>')
    # columns, tall windows with red curtains, portraits
    for cx in range(180, W, 960):
        o.append(column(cx, 90, FLOOR))
    kinds = ['window', 'portrait', 'throne', 'shelves', 'window', 'portrait']   # shelves: see furnish.py
    for k, wx in enumerate(range(420, W, 960)):
        kind = kinds[k % len(kinds)]
        if kind == 'window':
            o.append(path(f'M{wx} 620 V300 A240 200 0 0 1 {wx + 480} 300 V620 Z', '#ffd43b', OUT, 6))
            o.append(path(f'M{wx + 22} 600 V305 A218 180 0 0 1 {wx + 458} 305 V600 Z', '#9fdcff'))
            o.append(circ(wx + 360, 260, 40, '#ffe15c') + cloud(wx + 160, 300, 40))
            o.append(curtain_pair(wx, 120, 480, 520, '#c92a2a', '#ffd43b'))
        elif kind == 'portrait':
            o.append(rr(wx + 80, 290, 320, 320, 30, '#ffd43b', OUT, 6))
            o.append(rr(wx + 106, 316, 268, 268, 20, '#a5d8ff'))
            o.append(circ(wx + 240, 450, 70, '#ffd8a8', OUT, 5) + icon('Royal_Room', wx + 240, 372, 0.9))
            o.append(circ(wx + 214, 442, 8, OUT) + circ(wx + 266, 442, 8, OUT) + path(f'M{wx + 218} 482 q22 18 44 0', 'none', OUT, 5))
            o.append(path(f'M{wx + 150} 584 q90 -90 180 0z', '#7048e8', OUT, 5))
            if k < 5:
                o.append(chandelier(wx + 240, 170))
        elif kind == 'shelves':
            o.append(chandelier(wx + 240, 170))
        else:
            tx = wx + 240
            o.append(path(f'M{tx - 200} 760 V380 Q{tx - 200} 200 {tx} 180 Q{tx + 200} 200 {tx + 200} 380 V760 Z', '#ffd43b', OUT, 7))
            o.append(path(f'M{tx - 150} 600 V400 Q{tx - 150} 260 {tx} 245 Q{tx + 150} 260 {tx + 150} 400 V600 Z', '#c92a2a', OUT, 5))
            o.append(icon('Royal_Room', tx, 150, 1.3))
            o.append(rr(tx - 250, 580, 500, 90, 40, '#c92a2a', OUT, 6))
            o.append(rr(tx - 230, 660, 60, 160, 20, '#ffd43b', OUT, 5) + rr(tx + 170, 660, 60, 160, 20, '#ffd43b', OUT, 5))
    return ''.join(o)


# ---------------------------------------------------------------- Ice palace
def ice(W):
    o = [f'<defs><linearGradient id="ig" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c5e8ff"/><stop offset="1" stop-color="#eef8ff"/></linearGradient></defs>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="url(#ig)"/>']
    for row, y in enumerate(range(90, FLOOR, 130)):
        for x in range(-120 + (row % 2) * 130, W + 40, 260):
            o.append(rr(x + 6, y + 6, 248, 118, 30, '#ffffff', '#a5d8ff', 4, ' opacity="0.55"'))
    o.append(skirting(W, '#a5d8ff', 24))
    # icy floor
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#dff1ff"/>')
    for x in range(-100, W, 300):
        o.append(path(f'M{x} {FLOOR + 100} l120 -40 M{x + 150} {FLOOR + 260} l160 -50 M{x + 60} {FLOOR + 400} l100 -30', 'none', '#ffffff', 10))
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="20" fill="#bde0fe"/>')
    # big ice window onto snowy mountains (narrow enough to leave wall for a shelf on each side)
    x, y, w, h = 1400, 160, 1040, 520
    kx = w / 1440   # the mountains were laid out for a 1440 px window
    o.append(path(f'M{x} {y + h} V{y + 140} A{w / 2} 200 0 0 1 {x + w} {y + 140} V{y + h} Z', '#a5d8ff', OUT, 6))
    cid = 'icewin'
    o.append(f'<clipPath id="{cid}"><path d="M{x + 24} {y + h - 20} V{y + 150} A{w / 2 - 24} 180 0 0 1 {x + w - 24} {y + 150} V{y + h - 20} Z"/></clipPath><g clip-path="url(#{cid})">')
    o.append(f'<rect x="{x}" y="{y - 80}" width="{w}" height="{h + 80}" fill="#74c0fc"/>')
    o.append(path(f'M{x} {y + h} L{x + 300 * kx:.0f} {y + 220} L{x + 560 * kx:.0f} {y + h} Z', '#e7f5ff', OUT, 5))
    o.append(path(f'M{x + 1000 * kx:.0f} {y + h} L{x + 1260 * kx:.0f} {y + 260} L{x + w} {y + h} Z', '#e7f5ff', OUT, 5))
    o.append(path(f'M{x + 420 * kx:.0f} {y + h} L{x + 800 * kx:.0f} {y + 160} L{x + 1180 * kx:.0f} {y + h} Z', '#f4faff', OUT, 5))
    o.append(path(f'M{x + 230 * kx:.0f} {y + 280} L{x + 300 * kx:.0f} {y + 220} L{x + 370 * kx:.0f} {y + 280} L{x + 330 * kx:.0f} {y + 270} L{x + 300 * kx:.0f} {y + 300} Z M{x + 720 * kx:.0f} {y + 230} L{x + 800 * kx:.0f} {y + 160} L{x + 880 * kx:.0f} {y + 230} L{x + 800 * kx:.0f} {y + 260} Z', '#ffffff'))
    for k in range(12):
        o.append(circ(x + (60 + k * 120) * kx, y + 60 + (k * 53) % 180, 9, '#ffffff'))
    o.append('</g>')
    # icicles along the top
    for k, x0 in enumerate(range(-20, W + 20, 90)):
        ln = 70 + (k * 37) % 90
        o.append(path(f'M{x0} 0 H{x0 + 90} L{x0 + 45} {ln} Z', '#e7f5ff', '#74c0fc', 4))
    o.append(f'<rect x="-20" y="0" width="{W + 40}" height="30" fill="#ffffff" stroke="#74c0fc" stroke-width="4"/>')
    # snowflakes
    for k, (sx, sy, r) in enumerate(((300, 260, 70), (920, 200, 50), (2900, 200, 70), (3500, 430, 55), (880, 640, 40), (3080, 660, 40))):
        o.append(snowflake(sx, sy, r, '#ffffff', 14) + snowflake(sx, sy, r, '#4dabf7', 6))
    # ice throne and snowman
    tx = 3480
    o.append(path(f'M{tx - 160} 770 V420 L{tx - 90} 330 L{tx - 30} 400 L{tx + 30} 300 L{tx + 90} 400 L{tx + 160} 330 V770 Z', '#bde0fe', OUT, 6))
    o.append(rr(tx - 200, 600, 400, 80, 30, '#e7f5ff', OUT, 6))
    o.append(snowflake(tx, 480, 50, '#4dabf7', 8))
    sx = 500
    o.append(circ(sx, 650, 110, '#ffffff', OUT, 6) + circ(sx, 470, 80, '#ffffff', OUT, 6))
    o.append(circ(sx - 28, 455, 10, OUT) + circ(sx + 28, 455, 10, OUT) + path(f'M{sx} 480 l60 12 l-60 10 z', '#ff922b', OUT, 3))
    o.append(path(f'M{sx - 80} 540 q80 40 160 0 l-10 40 q-70 25 -140 0 z', '#ff6b6b', OUT, 4))
    o.append(rr(sx - 60, 360, 120, 40, 12, '#4dabf7', OUT, 4))
    return ''.join(o)


# ---------------------------------------------------------------- Pop art
def burst(cx, cy, r, fill, word, tc='#212529', fs=90):
    return (path(star_d(cx, cy, r, r * 0.72, 12, -90), fill, '#212529', 8) +
            f'<text x="{cx}" y="{cy + fs * 0.35}" font-family="{FONT}" font-size="{fs}" font-weight="bold" fill="{tc}" stroke="#ffffff" stroke-width="3" text-anchor="middle">{word}</text>')


def bopu(W):
    o = ['<defs><pattern id="dots" width="40" height="40" patternUnits="userSpaceOnUse"><circle cx="10" cy="10" r="8" fill="#ff9f1c"/><circle cx="30" cy="30" r="8" fill="#ff9f1c"/></pattern>'
         '<pattern id="dots2" width="30" height="30" patternUnits="userSpaceOnUse"><circle cx="15" cy="15" r="9" fill="#ffffff" opacity="0.5"/></pattern></defs>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#ffe600"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="url(#dots)"/>']
    # bold colour bands
    o.append(path(f'M-20 0 H700 L300 {FLOOR} H-20 Z', '#ff2e88', '#212529', 8))
    o.append(path(f'M-20 0 H700 L300 {FLOOR} H-20 Z', 'url(#dots2)'))
    o.append(path(f'M{W + 20} 0 H{W - 600} L{W - 250} {FLOOR} H{W + 20} Z', '#00b4ff', '#212529', 8))
    o.append(path(f'M{W + 20} 0 H{W - 600} L{W - 250} {FLOOR} H{W + 20} Z', 'url(#dots2)'))
    o.append(skirting(W, '#212529', 30))
    # checker floor
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="{H - FLOOR}" fill="#ffffff"/>')
    for row, y in enumerate(range(FLOOR, H, 100)):
        for x in range(-40 + (row % 2) * 100, W + 40, 200):
            o.append(f'<rect x="{x}" y="{y}" width="100" height="100" fill="#212529"/>')
    o.append(f'<rect x="-20" y="{FLOOR}" width="{W + 40}" height="14" fill="#ff2e88"/>')
    # four-colour panel wall (hearts and stars)
    px0, py0 = 1160, 110
    cols = [('#ff2e88', '#ffe600'), ('#00b4ff', '#ff2e88'), ('#7cff4f', '#7b2ff7'), ('#ff9f1c', '#00b4ff')]
    for k, (bg, fg) in enumerate(cols):
        x = px0 + (k % 2) * 270
        y = py0 + (k // 2) * 270
        o.append(rr(x, y, 250, 250, 20, bg, '#212529', 8))
        o.append(rr(x, y, 250, 250, 20, 'url(#dots2)'))
        o.append(heart(x + 125, y + 130, 70, fg, '#212529', 6) if k % 2 == 0 else star(x + 125, y + 130, 90, fg, '#212529', 6))
    o.append(burst(1950, 300, 230, '#ffffff', 'POP!', '#ff2e88', 130))
    o.append(burst(3400, 330, 200, '#ff2e88', 'WOW!', '#ffe600', 100))
    # big lips sofa
    lx = 2700
    o.append(path(f'M{lx - 420} 700 Q{lx - 420} 470 {lx - 200} 460 Q{lx - 80} 455 {lx} 520 Q{lx + 80} 455 {lx + 200} 460 Q{lx + 420} 470 {lx + 420} 700 Q{lx} 860 {lx - 420} 700 Z', '#ff1744', '#212529', 8))
    o.append(path(f'M{lx - 380} 660 Q{lx} 610 {lx + 380} 660', 'none', '#212529', 8))
    o.append(path(f'M{lx - 300} 520 Q{lx - 240} 490 {lx - 180} 500', 'none', '#ffffff', 14))
    # pop lamp and a comic speech bubble
    o.append(rr(600, 620, 30, 130, 10, '#212529') + path('M520 640 L710 640 L660 470 L570 470 Z', '#7b2ff7', '#212529', 8))
    o.append(path('M3300 560 Q3300 480 3420 480 H3700 Q3800 480 3800 560 Q3800 640 3700 640 H3480 L3400 710 L3420 640 Q3300 640 3300 560 Z', '#ffffff', '#212529', 8))
    o.append(circ(3460, 560, 22, '#ff2e88') + circ(3550, 560, 22, '#00b4ff') + circ(3640, 560, 22, '#7cff4f'))
    return ''.join(o)


# ---------------------------------------------------------------- Apartment hub
DOOR_X = {  # world x of each door's centre, the Apartment being 76.8 units wide and centred on 0
    'Princess_Room': -33.6, 'Sports_Room': -26.4, 'Ins_Room': -14.4, 'Ocean_Room': -7.2,
    'Space_Room': 7.2, 'Royal_Room': 14.4, 'Ice_Room': 26.4, 'Bopu_Room': 33.6}


def sofa(cx, base, c, c2):
    return ''.join([rr(cx - 330, base - 260, 660, 200, 60, c, OUT, 6),
                    rr(cx - 380, base - 150, 120, 150, 50, c, OUT, 6), rr(cx + 260, base - 150, 120, 150, 50, c, OUT, 6),
                    rr(cx - 270, base - 130, 540, 100, 40, c2, OUT, 6),
                    rr(cx - 300, base - 40, 30, 50, 10, '#9a5f35', OUT, 4), rr(cx + 270, base - 40, 30, 50, 10, '#9a5f35', OUT, 4)])


def lamp(cx, base):
    return ''.join([rr(cx - 8, base - 360, 16, 350, 8, '#868e96', OUT, 4), rr(cx - 60, base - 20, 120, 24, 12, '#868e96', OUT, 4),
                    path(f'M{cx - 90} {base - 360} L{cx - 50} {base - 480} H{cx + 50} L{cx + 90} {base - 360} Z', '#ffe066', OUT, 6)])


def frame(x, y, w, h, c, inner):
    return rr(x, y, w, h, 16, c, OUT, 6) + rr(x + 16, y + 16, w - 32, h - 32, 8, '#ffffff') + inner


def apartment(W):
    o = ['<defs><pattern id="ap" width="120" height="120" patternUnits="userSpaceOnUse"><rect x="56" width="8" height="120" fill="#ffe6b8"/></pattern></defs>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#fff1d6"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR - 230}" fill="url(#ap)"/>',
         f'<rect x="-20" y="{FLOOR - 230}" width="{W + 40}" height="230" fill="#ffd8a8"/>',
         f'<rect x="-20" y="{FLOOR - 242}" width="{W + 40}" height="16" fill="#f4a259"/>',
         f'<rect x="-20" y="0" width="{W + 40}" height="40" fill="#f4a259"/>',
         skirting(W, '#c08552', 30),
         floor_planks(W, '#e0a96d', '#c98e52', '#b97a42')]
    px = lambda xw: (xw + W / 200) * 100
    # a doorway shadow behind every door so each looks set into the wall
    for room, xw in DOOR_X.items():
        cx = px(xw)
        o.append(path(f'M{cx - 175} {FLOOR} V{FLOOR - 380} A175 175 0 0 1 {cx + 175} {FLOOR - 380} V{FLOOR} Z', '#d9b38c', OUT, 5))
        o.append(f'<ellipse cx="{cx}" cy="{FLOOR + 30}" rx="190" ry="28" fill="#9a5f35" opacity="0.25"/>')
    # left end (between Princess/Sports doors and the Ins door): window and sofa
    c = px(-20.4)
    o.append(window(c - 330, 120, 660, 380, '#ffffff', sky_view(c - 312, 138, 624, 344)))
    o.append(sofa(c, FLOOR + 20, '#74c0fc', '#a5d8ff'))
    o.append(lamp(px(-30.0), FLOOR + 10))
    o.append(frame(px(-38.4) + 60, 160, 200, 240, '#ff8787', icon('Princess_Room', px(-38.4) + 160, 280, 1.2)))
    # centre: a long wall with room for the paper dragon, a shelf and plants
    o.append(rr(px(-3.5), 560, 700, 26, 13, '#b7794a', OUT, 5))
    o.append(plant(px(-2.5), 560, 0.8) + circ(px(0), 520, 40, '#ff6b6b', OUT, 5) + rr(px(2.0), 470, 60, 90, 14, '#69db7c', OUT, 5))
    o.append(plant(px(-4.6), FLOOR + 20, 1.5, '#ffa94d'))
    o.append(plant(px(4.6), FLOOR + 20, 1.5, '#74c0fc'))
    # right part: TV cabinet and window
    c = px(20.4)
    o.append(window(c - 330, 120, 660, 380, '#ffffff', sky_view(c - 312, 138, 624, 344)))
    o.append(rr(c - 300, FLOOR - 180, 600, 200, 30, '#b7794a', OUT, 6))
    o.append(rr(c - 270, FLOOR - 150, 260, 140, 20, '#d4a373', OUT, 4) + rr(c + 10, FLOOR - 150, 260, 140, 20, '#d4a373', OUT, 4))
    o.append(circ(c - 30, FLOOR - 80, 10, '#ffd43b', OUT, 3) + circ(c + 30, FLOOR - 80, 10, '#ffd43b', OUT, 3))
    o.append(plant(c + 220, FLOOR - 180, 0.7))
    o.append(lamp(px(30.0), FLOOR + 10))
    o.append(frame(px(38.4) - 260, 160, 200, 240, '#4dabf7', icon('Space_Room', px(38.4) - 160, 280, 1.2)))
    # round rugs
    for xw, col in ((-20.4, '#ffc9c9'), (0, '#d0bfff'), (20.4, '#b2f2bb')):
        o.append(f'<ellipse cx="{px(xw)}" cy="1020" rx="520" ry="110" fill="{col}" stroke="{OUT}" stroke-width="5"/>')
        o.append(f'<ellipse cx="{px(xw)}" cy="1020" rx="400" ry="78" fill="none" stroke="#ffffff" stroke-width="10"/>')
    return ''.join(o)


DOOR_COLORS = {
    'Princess_Room': ('#ff8fc0', '#ffd0e6'), 'Sports_Room': ('#ff922b', '#ffd8a8'), 'Ins_Room': ('#63e6be', '#c3fae8'),
    'Ocean_Room': ('#339af0', '#d0ebff'), 'Space_Room': ('#7950f2', '#d0bfff'), 'Royal_Room': ('#e03131', '#ffd43b'),
    'Ice_Room': ('#74c0fc', '#e7f5ff'), 'Bopu_Room': ('#ffe600', '#ff2e88')}


def door_svg(room):
    c1, c2 = DOOR_COLORS[room]
    w, h = 320, 560
    body = [path('M10 556 V170 A150 150 0 0 1 310 170 V556 Z', '#b5651d', OUT, 6),
            path('M34 556 V178 A126 126 0 0 1 286 178 V556 Z', c1, OUT, 5),
            rr(62, 330, 196, 90, 20, c2, OUT, 4), rr(62, 440, 196, 90, 20, c2, OUT, 4),
            circ(250, 400, 15, '#ffd43b', OUT, 5),
            circ(160, 175, 96, '#ffffff', OUT, 6), icon(room, 160, 178, 1.55)]
    return svg(w, h, ''.join(body))


def yilong_svg():
    # a long paper dragon: friendly head on the left, a wavy body of round segments, a flame tail
    o = []
    segs = []
    for k in range(9):
        x = 250 + k * 62
        y = 150 + 40 * math.sin(k * 0.9)
        segs.append((x, y))
    tx, ty = segs[-1]
    o.append(path(f'M{tx + 30:.0f} {ty - 30:.0f} L{tx + 150:.0f} {ty - 75:.0f} Q{tx + 115:.0f} {ty:.0f} {tx + 150:.0f} {ty + 75:.0f} L{tx + 30:.0f} {ty + 30:.0f} Z', '#ff922b', OUT, 6))
    for k, (x, y) in reversed(list(enumerate(segs))):
        o.append(f'<path d="M{x:.0f} {y + 48:.0f} V{y + 92:.0f}" stroke="{OUT}" stroke-width="6"/>')
        o.append(circ(f'{x:.0f}', f'{y:.0f}', 50, '#ff4d4d' if k % 2 == 0 else '#ffd43b', OUT, 6))
        o.append(path(f'M{x - 30:.0f} {y - 10:.0f} q30 -30 60 0', 'none', '#ffffff', 6, ' opacity="0.7"'))
    # head
    o.append(path('M80 190 Q40 110 110 70 Q170 30 240 80 Q290 120 270 190 Q240 250 160 245 Q100 240 80 190 Z', '#ff4d4d', OUT, 7))
    o.append(path('M120 75 L95 15 L150 60 Z M200 62 L220 5 L240 78 Z', '#ffd43b', OUT, 6))
    o.append(path('M60 200 Q20 200 22 160 Q60 150 95 175 Z', '#ffd43b', OUT, 6))
    o.append(circ(150, 130, 30, '#ffffff', OUT, 5) + circ(210, 125, 30, '#ffffff', OUT, 5))
    o.append(circ(156, 134, 14, OUT) + circ(216, 129, 14, OUT) + circ(161, 128, 5, '#ffffff') + circ(221, 123, 5, '#ffffff'))
    o.append(path('M110 200 Q170 235 240 195', 'none', OUT, 6))
    o.append(circ(120, 170, 14, '#ff9aa2', extra=' opacity="0.8"') + circ(250, 165, 14, '#ff9aa2', extra=' opacity="0.8"'))
    o.append(path('M85 180 Q30 150 10 190 M88 195 Q40 230 20 260', 'none', '#ffd43b', 7))
    # stick on a pole under the head so it looks like a festival dragon
    return svg(940, 330, ''.join(o))
