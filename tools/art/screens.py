from common import *
from rooms import sky_view, cloud, plant


def full(body, top, bottom, w=1920, h=1080, extra=180):
    """A full-screen picture rasterized at half size (pixelsPerUnit 50: 19.2 units wide). The 1080 px
    design screen is in the middle; `extra` px of sky (`top`) and ground (`bottom`) above and below
    cover a 4:3 screen, which shows more height at the same width."""
    fill = (f'<rect x="-20" y="{-extra - 20}" width="{w + 40}" height="{h / 2 + extra + 20}" fill="{top}"/>'
            f'<rect x="-20" y="{h / 2}" width="{w + 40}" height="{h / 2 + extra + 20}" fill="{bottom}"/>')
    return svg(w, h + 2 * extra, fill + body, vb=f'0 {-extra} {w} {h + 2 * extra}', pw=w // 2, ph=(h + 2 * extra) // 2)


def title_sky():
    o = ['<defs><linearGradient id="sk" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc8ff"/><stop offset="1" stop-color="#d6f0ff"/></linearGradient></defs>',
         '<rect width="1920" height="1080" fill="url(#sk)"/>',
         circ(1680, 170, 90, '#ffe15c', '#ffc83d', 10)]
    for k, c in enumerate(['#ff6b6b', '#ffa94d', '#ffe066', '#69db7c', '#4dabf7', '#9775fa']):
        r = 900 - k * 48
        o.append(f'<path d="M{960 - r} 900 A{r} {r * 0.8} 0 0 1 {960 + r} 900" fill="none" stroke="{c}" stroke-width="50" opacity="0.85"/>')
    o.append(cloud(300, 220, 80) + cloud(1350, 300, 60) + cloud(700, 130, 50) + cloud(1750, 480, 55))
    o.append(path('M-10 800 Q300 650 700 760 T1400 740 T1930 720 V1090 H-10 Z', '#8fd18a', OUT, 6))
    o.append(path('M-10 880 Q420 780 960 860 T1930 840 V1090 H-10 Z', '#69c464', OUT, 6))
    for x, y in ((160, 900), (520, 960), (1300, 940), (1720, 900), (900, 1010)):
        for k in range(5):
            import math
            a = math.radians(k * 72)
            o.append(circ(x + 16 * math.cos(a), y + 16 * math.sin(a), 13, '#ffffff'))
        o.append(circ(x, y, 10, '#ffd43b'))
    return full(''.join(o), '#7cc8ff', '#69c464')


def title_board():
    w, h = 1000, 620
    o = [rr(680, 40, 70, 130, 10, '#c92a2a', OUT, 6),               # chimney behind the roof
         path('M500 20 L960 230 H40 Z', '#ff6b6b', OUT, 10),          # roof
         rr(70, 210, 860, 390, 70, '#fff4e6', OUT, 10),
         rr(100, 240, 800, 330, 50, '#ffd8e8'),
         circ(500, 145, 36, '#ffe15c', OUT, 6)]
    o.append(f'<text x="500" y="425" font-family="{FONT}" font-size="190" font-weight="bold" fill="#ff4f9a" '
             f'stroke="{OUT}" stroke-width="8" paint-order="stroke" text-anchor="middle">娃娃屋</text>')
    o.append(f'<text x="500" y="540" font-family="{FONT}" font-size="92" font-weight="bold" fill="#4dabf7" '
             f'stroke="{OUT}" stroke-width="6" paint-order="stroke" text-anchor="middle">Dollhouse</text>')
    o.append(star(150, 270, 40, '#ffd43b', OUT, 5) + star(850, 270, 40, '#ffd43b', OUT, 5))
    return svg(w, h, ''.join(o))


def start_button():
    o = [circ(180, 190, 160, '#2f9e44'), circ(180, 180, 160, '#51cf66', OUT, 10),
         circ(180, 180, 130, '#8ce99a'),
         path('M145 110 L255 180 L145 250 Z', '#ffffff', OUT, 10),
         path('M90 110 A110 110 0 0 1 150 70', 'none', '#ffffff', 14, ' opacity="0.7"')]
    return svg(360, 360, ''.join(o))


def rate_button():
    o = [rr(10, 14, 160, 160, 44, '#e8590c'), rr(10, 8, 160, 160, 44, '#ff922b', OUT, 8),
         star(90, 92, 58, '#ffe066', OUT, 7)]
    return svg(180, 180, ''.join(o))


def loading_backdrop():
    o = ['<rect width="1920" height="1080" fill="#ffe8f3"/>']
    import math
    cols = ['#ffc9de', '#d0ebff', '#fff3bf', '#d3f9d8']
    for k in range(16):
        a = math.radians(k * 22.5)
        o.append(path(f'M960 540 L{960 + 1400 * math.cos(a):.0f} {540 + 1400 * math.sin(a):.0f} L{960 + 1400 * math.cos(a + 0.39):.0f} {540 + 1400 * math.sin(a + 0.39):.0f} Z', cols[k % 4], cols[k % 4], 4))
    o.append(circ(960, 540, 220, '#ffffff', OUT, 10))
    o.append(path('M960 380 L1110 500 V680 H810 V500 Z', '#ff8fc0', OUT, 8))
    o.append(path('M780 510 L960 360 L1140 510', 'none', '#ff4f9a', 26))
    o.append(rr(925, 580, 70, 100, 30, '#ffd43b', OUT, 6))
    for k in range(3):
        o.append(circ(880 + k * 80, 860, 26, ['#ff6b6b', '#ffd43b', '#4dabf7'][k], OUT, 6))
    return full(''.join(o), '#ffe8f3', '#ffe8f3')


def road_scene(sky='#9fdcff', rails=False):
    ground = (rr(-20, 820, 1960, 200, 0, '#c5a880') + ''.join(rr(x, 850, 40, 110, 8, '#8d6e63', OUT, 4) for x in range(10, 1920, 110)) +
              rr(-20, 870, 1960, 16, 0, '#868e96', OUT, 3) + rr(-20, 930, 1960, 16, 0, '#868e96', OUT, 3)) if rails else \
             (rr(-20, 820, 1960, 200, 0, '#868e96') + ''.join(rr(x, 910, 120, 20, 10, '#ffffff') for x in range(40, 1920, 260)))
    return (f'<rect width="1920" height="1080" fill="{sky}"/>' + cloud(300, 200, 70) + cloud(1500, 160, 60) + cloud(1000, 300, 40) +
            circ(1750, 150, 80, '#ffe15c') +
            path('M-10 700 Q400 600 900 690 T1930 660 V1090 H-10 Z', '#8fd18a', OUT, 6) + ground)


def load_bus():
    o = [road_scene()]
    x, y = 560, 500
    o.append(rr(x, y, 820, 360, 70, '#ffd43b', OUT, 10))
    for k in range(4):
        o.append(rr(x + 60 + k * 170, y + 50, 140, 130, 30, '#d0ebff', OUT, 6))
    # toys in the windows: bear, ball, duck, star
    o.append(circ(x + 130, y + 140, 40, '#c08552', OUT, 5) + circ(x + 100, y + 100, 16, '#c08552', OUT, 4) + circ(x + 160, y + 100, 16, '#c08552', OUT, 4))
    o.append(circ(x + 120, y + 135, 5, OUT) + circ(x + 142, y + 135, 5, OUT))
    o.append(circ(x + 300, y + 130, 42, '#ff6b6b', OUT, 5))
    o.append(circ(x + 470, y + 125, 38, '#ffe066', OUT, 5) + path(f'M{x + 500} {y + 125} l30 8 l-30 8 z', '#ff922b', OUT, 3))
    o.append(star(x + 640, y + 120, 45, '#ff8fc0', OUT, 5))
    o.append(rr(x, y + 220, 820, 30, 0, '#ff6b6b'))
    o.append(rr(x + 720, y + 200, 80, 120, 20, '#d0ebff', OUT, 5))
    o.append(circ(x + 180, y + 360, 70, '#495057', OUT, 8) + circ(x + 180, y + 360, 28, '#ced4da'))
    o.append(circ(x + 640, y + 360, 70, '#495057', OUT, 8) + circ(x + 640, y + 360, 28, '#ced4da'))
    o.append(circ(x + 800, y + 290, 20, '#fff3bf', OUT, 5))
    return full(''.join(o), '#9fdcff', '#8fd18a')


def load_balloon():
    o = ['<rect width="1920" height="1080" fill="#ffd8a8"/>', circ(960, 1300, 700, '#ffe8cc'),
         cloud(300, 300, 80) + cloud(1600, 500, 70) + cloud(1400, 180, 50) + cloud(500, 750, 60)]
    cx, cy = 960, 400
    cols = ['#ff6b6b', '#ffd43b', '#69db7c', '#4dabf7', '#9775fa']
    o.append(f'<clipPath id="bl"><circle cx="{cx}" cy="{cy}" r="280"/></clipPath><g clip-path="url(#bl)">')
    for k in range(5):
        o.append(f'<rect x="{cx - 280 + k * 112}" y="{cy - 290}" width="112" height="600" fill="{cols[k]}"/>')
    o.append('</g>')
    o.append(circ(cx, cy, 280, 'none', OUT, 10))
    o.append(path(f'M{cx - 200} {cy + 200} L{cx - 80} {cy + 430} M{cx + 200} {cy + 200} L{cx + 80} {cy + 430}', 'none', OUT, 8))
    o.append(rr(cx - 110, cy + 420, 220, 150, 30, '#c08552', OUT, 8))
    o.append(circ(cx - 30, cy + 400, 48, '#ffd8a8', OUT, 6) + circ(cx - 70, cy + 360, 18, '#ffd8a8', OUT, 5) + circ(cx + 10, cy + 360, 18, '#ffd8a8', OUT, 5))
    o.append(circ(cx - 45, cy + 395, 6, OUT) + circ(cx - 15, cy + 395, 6, OUT) + path(f'M{cx - 45} {cy + 418} q15 12 30 0', 'none', OUT, 5))
    o.append(circ(cx + 55, cy + 410, 34, '#ff8fc0', OUT, 5))
    return full(''.join(o), '#ffd8a8', '#ffd8a8')


def load_train():
    o = [road_scene('#c5f6fa', rails=True)]
    y = 650
    # engine
    x = 1250
    o.append(rr(x, y - 60, 300, 240, 40, '#ff6b6b', OUT, 10) + rr(x + 40, y - 200, 160, 160, 30, '#ff6b6b', OUT, 10))
    o.append(rr(x + 70, y - 170, 100, 90, 20, '#d0ebff', OUT, 6) + rr(x + 230, y - 150, 60, 100, 14, '#495057', OUT, 6))
    o.append(cloud(x + 280, y - 240, 40) + cloud(x + 380, y - 320, 30))
    o.append(circ(x + 70, y + 190, 50, '#495057', OUT, 8) + circ(x + 230, y + 190, 50, '#495057', OUT, 8))
    # wagons with toys
    for k, (c, toy) in enumerate((('#4dabf7', 'ball'), ('#69db7c', 'blocks'), ('#ffd43b', 'bear'))):
        wx = 850 - k * 400
        o.append(rr(wx, y + 20, 340, 160, 30, c, OUT, 10))
        o.append(rr(wx + 340, y + 110, 60, 16, 8, OUT))
        o.append(circ(wx + 80, y + 190, 45, '#495057', OUT, 8) + circ(wx + 260, y + 190, 45, '#495057', OUT, 8))
        if toy == 'ball':
            o.append(circ(wx + 170, y - 40, 80, '#ff6b6b', OUT, 6) + path(f'M{wx + 90} {y - 40} A80 80 0 0 0 {wx + 250} {y - 40} Z', '#ffe066', OUT, 6))
        elif toy == 'blocks':
            o.append(rr(wx + 40, y - 100, 120, 120, 14, '#ff8fc0', OUT, 6) + rr(wx + 180, y - 100, 120, 120, 14, '#9775fa', OUT, 6) + rr(wx + 110, y - 210, 120, 120, 14, '#ffa94d', OUT, 6))
            o.append(f'<text x="{wx + 100}" y="{y - 10}" font-family="{FONT}" font-size="80" font-weight="bold" fill="#ffffff" text-anchor="middle">A</text>')
            o.append(f'<text x="{wx + 240}" y="{y - 10}" font-family="{FONT}" font-size="80" font-weight="bold" fill="#ffffff" text-anchor="middle">B</text>')
        else:
            o.append(circ(wx + 170, y - 40, 80, '#c08552', OUT, 6) + circ(wx + 110, y - 110, 30, '#c08552', OUT, 5) + circ(wx + 230, y - 110, 30, '#c08552', OUT, 5))
            o.append(circ(wx + 145, y - 50, 9, OUT) + circ(wx + 195, y - 50, 9, OUT) + f'<ellipse cx="{wx + 170}" cy="{y - 15}" rx="30" ry="22" fill="#ffe3a3" stroke="{OUT}" stroke-width="4"/>')
    return full(''.join(o), '#c5f6fa', '#8fd18a')


def load_boat():
    o = ['<rect width="1920" height="1080" fill="#a5d8ff"/>', circ(300, 180, 90, '#ffe15c'), cloud(1300, 200, 70), cloud(800, 140, 50)]
    o.append(rr(-20, 640, 1960, 460, 0, '#339af0'))
    for y in (700, 820, 960):
        o.append(path(f'M-20 {y} ' + ' '.join('q80 -30 160 0' for _ in range(13)), 'none', '#d0ebff', 10))
    x = 960
    o.append(path(f'M{x - 30} 600 V160 L{x + 330} 560 Z', '#ffffff', OUT, 8))
    o.append(path(f'M{x - 50} 600 V230 L{x - 330} 580 Z', '#ff8fc0', OUT, 8))
    o.append(rr(x - 40, 140, 20, 480, 8, '#c08552', OUT, 5))
    o.append(path(f'M{x - 450} 600 H{x + 450} L{x + 330} 760 H{x - 330} Z', '#ff6b6b', OUT, 10))
    for k in range(4):
        o.append(circ(x - 240 + k * 160, 680, 30, '#ffffff', OUT, 6))
    o.append(path(f'M{x - 10} 160 L{x + 110} 190 L{x - 10} 220 Z', '#ffd43b', OUT, 5))
    return full(''.join(o), '#a5d8ff', '#339af0')


def numpaint_room(W):
    """Background of the paint-by-number room (one screen)."""
    o = [f'<rect x="-20" y="0" width="{W + 40}" height="{FLOOR}" fill="#e6fcf5"/>']
    import math
    for k, (x, y, r, c) in enumerate(((160, 160, 70, '#ff8787'), (420, 520, 50, '#ffd43b'), (1760, 200, 80, '#74c0fc'),
                                     (1560, 560, 55, '#b197fc'), (300, 380, 30, '#69db7c'), (1700, 420, 35, '#ffa94d'))):
        pts = []
        for j in range(10):
            rr_ = r * (1.0 if j % 2 == 0 else 0.7)
            a = math.radians(j * 36 + k * 10)
            pts.append(f'{x + rr_ * math.cos(a):.0f} {y + rr_ * math.sin(a):.0f}')
        o.append(f'<path d="M{" L".join(pts)} Z" fill="{c}"/>')
    o.append(skirting(W, '#96f2d7', 24))
    o.append(floor_planks(W, '#ffe8cc', '#f4d1a6', '#e8b887'))
    # easel in the middle: the picture is placed on its board
    cx = W / 2
    o.append(path(f'M{cx - 420} 1180 L{cx - 150} 40 M{cx + 420} 1180 L{cx + 150} 40 M{cx} 40 V1120', 'none', '#b7794a', 40))
    o.append(path(f'M{cx - 420} 1180 L{cx - 150} 40 M{cx + 420} 1180 L{cx + 150} 40 M{cx} 40 V1120', 'none', '#9a5f35', 10))
    o.append(rr(cx - 560, 100, 1120, 780, 40, '#fffdf8', OUT, 10))
    o.append(rr(cx - 600, 860, 1200, 50, 20, '#b7794a', OUT, 8))
    # paint jars and a palette at the sides
    for k, c in enumerate(('#ff6b6b', '#ffd43b', '#4dabf7')):
        x = 140 + k * 130
        o.append(rr(x, 800, 100, 120, 24, '#e7f5ff', OUT, 6) + rr(x + 8, 840, 84, 72, 18, c))
    o.append(rr(250, 720, 12, 150, 6, '#c08552', OUT, 3) + path('M248 720 q8 -50 16 0 z', '#ff6b6b', OUT, 3))
    o.append(f'<ellipse cx="1650" cy="900" rx="180" ry="90" fill="#f4d1a6" stroke="{OUT}" stroke-width="6"/>')
    for k, c in enumerate(('#ff6b6b', '#ffd43b', '#69db7c', '#4dabf7', '#b197fc')):
        o.append(circ(1540 + k * 55, 880 + (k % 2) * 30, 22, c))
    o.append(circ(1740, 930, 26, '#f4d1a6', OUT, 5))
    return ''.join(o)
