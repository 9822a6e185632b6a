"""The toys of the themed rooms: one small standing picture per toy.

Every function returns (width, height, body) in design px (100 px = 1 world unit). The toy
stands on the bottom edge of its box, BASE px above the bottom (room for the outline), so a
sprite pivot of (0.5, BASE / height) puts the toy's feet exactly on the surface it rests on.
"""
import math

from common import OUT, circ, heart, heart_d, path, rr, snowflake, star, star_d, icon

BASE = 4
POP = '#212529'   # the pop-art room draws with a bolder black outline


def _box(w, h, parts):
    return w, h, ''.join(parts)


def eyes(cx, cy, gap, r=5, color=OUT):
    return circ(cx - gap, cy, r, color) + circ(cx + gap, cy, r, color)


def smile(cx, cy, w, color=OUT, sw=4):
    return path(f'M{cx - w} {cy} Q{cx} {cy + w * 0.9} {cx + w} {cy}', 'none', color, sw)


def cheeks(cx, cy, gap, r=7):
    return circ(cx - gap, cy, r, '#ff9aa2', extra=' opacity="0.8"') + circ(cx + gap, cy, r, '#ff9aa2', extra=' opacity="0.8"')


# ------------------------------------------------------------------ princess
def crown(gold='#ffd43b', band='#f2a900'):
    w, h = 116, 84
    b = h - BASE
    return _box(w, h, [
        path(f'M12 {b - 14} L8 22 L34 44 L58 10 L82 44 L108 22 L104 {b - 14} Z', gold, OUT, 5),
        rr(10, b - 22, 96, 22, 8, band, OUT, 5),
        circ(58, b - 11, 7, '#ff4d6d', OUT, 3), circ(32, b - 11, 5, '#4dabf7', OUT, 3), circ(84, b - 11, 5, '#4dabf7', OUT, 3),
        circ(8, 20, 7, gold, OUT, 4), circ(58, 9, 7, gold, OUT, 4), circ(108, 20, 7, gold, OUT, 4)])


def teddy(fur='#c08552', belly='#e8c39e', bow='#ff5fa2', hat=None):
    w, h = 104, 124
    b = h - BASE
    parts = [
        f'<ellipse cx="24" cy="{b - 14}" rx="18" ry="14" fill="{fur}" stroke="{OUT}" stroke-width="5"/>',
        f'<ellipse cx="80" cy="{b - 14}" rx="18" ry="14" fill="{fur}" stroke="{OUT}" stroke-width="5"/>',
        f'<ellipse cx="52" cy="{b - 36}" rx="34" ry="34" fill="{fur}" stroke="{OUT}" stroke-width="5"/>',
        f'<ellipse cx="52" cy="{b - 32}" rx="19" ry="20" fill="{belly}"/>',
        circ(22, 30, 14, fur, OUT, 5), circ(82, 30, 14, fur, OUT, 5), circ(22, 30, 6, belly), circ(82, 30, 6, belly),
        circ(52, 44, 30, fur, OUT, 5),
        f'<ellipse cx="52" cy="54" rx="14" ry="10" fill="{belly}"/>',
        circ(52, 50, 5, OUT), eyes(52, 38, 11, 4.5), smile(52, 56, 6, OUT, 3),
        path('M40 76 L30 68 L30 84 Z M64 76 L74 68 L74 84 Z', bow, OUT, 3), circ(52, 76, 5, bow, OUT, 3)]
    if hat:
        parts.append(hat)
    return _box(w, h, parts)


def tiara():
    w, h = 116, 64
    b = h - BASE
    return _box(w, h, [
        path(f'M8 {b} Q58 {b - 40} 108 {b} L100 {b} Q58 {b - 26} 16 {b} Z', '#dee2e6', OUT, 4),
        path(f'M26 {b - 16} L32 {b - 34} L40 {b - 22} Z M90 {b - 16} L84 {b - 34} L76 {b - 22} Z', '#e9ecef', OUT, 4),
        path(f'M46 {b - 22} L58 {b - 52} L70 {b - 22} Z', '#e9ecef', OUT, 4),
        heart(58, b - 30, 9, '#ff5fa2', OUT, 3),
        circ(32, b - 36, 4, '#c77dff'), circ(84, b - 36, 4, '#c77dff')])


def wand():
    w, h = 64, 136
    b = h - BASE
    return _box(w, h, [
        rr(27, 46, 10, b - 46, 5, '#ffffff', OUT, 4),
        path(f'M28 {b - 30} l8 0', 'none', '#ff5fa2', 8),
        star(32, 34, 30, '#ffd43b', OUT, 5),
        circ(24, 30, 3.5, OUT), circ(40, 30, 3.5, OUT), path('M26 40 q6 5 12 0', 'none', OUT, 3),
        path('M8 12 l6 0 M11 9 l0 6 M52 60 l6 0 M55 57 l0 6', 'none', '#c77dff', 3)])


def perfume():
    w, h = 76, 96
    b = h - BASE
    return _box(w, h, [
        rr(14, 38, 48, b - 38, 18, '#ff9ccb', OUT, 5),
        rr(22, 48, 12, 30, 6, '#ffffff', extra=' opacity="0.6"'),
        rr(28, 24, 20, 16, 4, '#ffd43b', OUT, 4),
        circ(38, 16, 11, '#c77dff', OUT, 4),
        heart(44, b - 20, 8, '#ffffff')])


# ------------------------------------------------------------------ sports
def _ball(kind):
    import rooms
    w = h = 92
    return _box(w, h, [rooms.ball(kind, 46, h - BASE - 42, 42)])


def basketball():
    return _ball('basket')


def soccer():
    return _ball('soccer')


def trophy():
    w, h = 100, 124
    b = h - BASE
    return _box(w, h, [
        rr(22, b - 20, 56, 20, 6, '#c08552', OUT, 5),
        rr(38, b - 44, 24, 26, 4, '#f2a900', OUT, 4),
        path('M26 30 Q6 30 8 48 Q10 66 32 66', 'none', OUT, 10), path('M26 30 Q6 30 8 48 Q10 66 32 66', 'none', '#ffd43b', 5),
        path('M74 30 Q94 30 92 48 Q90 66 68 66', 'none', OUT, 10), path('M74 30 Q94 30 92 48 Q90 66 68 66', 'none', '#ffd43b', 5),
        path(f'M20 12 H80 Q80 78 50 {b - 42} Q20 78 20 12 Z', '#ffd43b', OUT, 5),
        star(50, 40, 14, '#ffffff', OUT, 3)])


def medal():
    w, h = 84, 116
    b = h - BASE
    return _box(w, h, [
        path('M18 6 H38 L52 56 H34 Z', '#4dabf7', OUT, 4), path('M66 6 H46 L32 56 H50 Z', '#ff6b6b', OUT, 4),
        circ(42, b - 30, 30, '#ffd43b', OUT, 5), circ(42, b - 30, 20, '#f2a900'),
        star(42, b - 30, 14, '#ffffff', OUT, 3)])


def tennis():
    return _ball('tennis')


# ------------------------------------------------------------------ ins loft
def succulent():
    w, h = 84, 92
    b = h - BASE
    leaves = []
    for k, (a, ln) in enumerate(((-70, 34), (-35, 40), (0, 42), (35, 40), (70, 34), (-20, 26), (20, 26))):
        r = math.radians(a - 90)
        tx, ty = 42 + ln * math.cos(r), 48 + ln * math.sin(r)
        leaves.append(path(f'M42 48 Q{42 + ln * 0.5 * math.cos(r) - 10:.1f} {48 + ln * 0.5 * math.sin(r):.1f} {tx:.1f} {ty:.1f} '
                           f'Q{42 + ln * 0.5 * math.cos(r) + 10:.1f} {48 + ln * 0.5 * math.sin(r):.1f} 42 48 Z',
                           '#8ce99a' if k % 2 else '#63c27a', OUT, 3))
    return _box(w, h, leaves + [path(f'M18 48 H66 L60 {b} H24 Z', '#ffc6a8', OUT, 5), rr(14, 44, 56, 10, 5, '#ffadad', OUT, 4)])


def camera():
    w, h = 116, 84
    b = h - BASE
    return _box(w, h, [
        rr(16, 8, 28, 16, 5, '#495057', OUT, 4),
        rr(6, 18, 104, b - 18, 18, '#a0c4ff', OUT, 5),
        rr(6, 34, 104, 14, 0, '#ffadad'),
        rr(6, 18, 104, b - 18, 18, 'none', OUT, 5),
        circ(58, b - 30, 26, '#ffffff', OUT, 5), circ(58, b - 30, 16, '#343a40'), circ(52, b - 36, 5, '#ffffff'),
        rr(84, 26, 16, 10, 3, '#fff3bf', OUT, 3)])


def latte():
    w, h = 96, 84
    b = h - BASE
    return _box(w, h, [
        f'<ellipse cx="44" cy="{b - 6}" rx="42" ry="8" fill="#ffffff" stroke="{OUT}" stroke-width="4"/>',
        path(f'M70 34 Q92 34 90 48 Q88 60 66 58', 'none', OUT, 9), path(f'M70 34 Q92 34 90 48 Q88 60 66 58', 'none', '#ffd6a5', 4),
        path(f'M14 22 H74 L66 {b - 10} H22 Z', '#ffd6a5', OUT, 5),
        f'<ellipse cx="44" cy="22" rx="30" ry="8" fill="#c08552" stroke="{OUT}" stroke-width="4"/>',
        heart(44, 22, 6, '#fff0e0'),
        path('M34 10 q-6 -6 0 -10 M52 10 q-6 -6 0 -10', 'none', '#adb5bd', 3)])


def cactus():
    w, h = 80, 120
    b = h - BASE
    return _box(w, h, [
        rr(30, 14, 22, 70, 11, '#5cc27a', OUT, 5),
        path('M30 54 H18 Q10 54 10 44 V34', 'none', OUT, 13), path('M30 54 H18 Q10 54 10 44 V34', 'none', '#5cc27a', 7),
        path('M52 44 H62 Q70 44 70 34 V26', 'none', OUT, 13), path('M52 44 H62 Q70 44 70 34 V26', 'none', '#5cc27a', 7),
        circ(41, 12, 7, '#ff87b7', OUT, 3),
        path(f'M18 80 H62 L56 {b} H24 Z', '#ffffff', OUT, 5), rr(22, 88, 36, 6, 3, '#f8c8cc')])


def avocado():
    w, h = 84, 104
    b = h - BASE
    return _box(w, h, [
        path(f'M42 6 C70 6 80 50 78 70 C76 92 60 {b} 42 {b} C24 {b} 8 92 6 70 C4 50 14 6 42 6 Z', '#5cc27a', OUT, 5),
        path(f'M42 18 C62 18 68 54 66 70 C64 86 54 {b - 10} 42 {b - 10} C30 {b - 10} 20 86 18 70 C16 54 22 18 42 18 Z', '#d8f5a2'),
        circ(42, 70, 17, '#c08552', OUT, 4),
        eyes(42, 44, 11, 4), smile(42, 50, 5, OUT, 3), cheeks(42, 52, 19, 5)])


# ------------------------------------------------------------------ ocean
def shell():
    w, h = 96, 84
    b = h - BASE
    ribs = ''.join(f'M48 {b - 6} L{48 + 40 * math.cos(math.radians(a)):.1f} {b - 12 - 58 * math.sin(math.radians(a)):.1f} '
                   for a in (30, 55, 80, 105, 130, 150))
    return _box(w, h, [
        path(f'M48 {b - 6} L6 {b - 30} A44 52 0 0 1 90 {b - 30} Z', '#ffc9a8', OUT, 5),
        f'<path d="{ribs}" fill="none" stroke="{OUT}" stroke-width="3" opacity="0.6"/>',
        rr(32, b - 14, 32, 14, 6, '#ffb08a', OUT, 4)])


def boat():
    w, h = 112, 108
    b = h - BASE
    return _box(w, h, [
        rr(54, 10, 6, 66, 3, '#9a5f35', OUT, 3),
        path('M62 14 L100 70 H62 Z', '#ffffff', OUT, 4), path('M52 22 L18 70 H52 Z', '#ffd43b', OUT, 4),
        path('M60 8 L78 14 L60 20 Z', '#ff6b6b', OUT, 3),
        path(f'M6 74 H106 L92 {b} H20 Z', '#ff6b6b', OUT, 5),
        circ(40, 88, 5, '#ffffff', OUT, 2), circ(58, 88, 5, '#ffffff', OUT, 2), circ(76, 88, 5, '#ffffff', OUT, 2)])


def fish():
    w, h = 116, 76
    b = h - BASE
    cy = b - 32
    return _box(w, h, [
        path(f'M84 {cy} L112 {cy - 24} Q104 {cy} 112 {cy + 24} Z', '#ff922b', OUT, 5),
        f'<ellipse cx="50" cy="{cy}" rx="44" ry="30" fill="#ffa94d" stroke="{OUT}" stroke-width="5"/>',
        path(f'M40 {cy - 28} Q54 {cy - 46} 70 {cy - 26}', '#ff922b', OUT, 4),
        path(f'M56 {cy - 24} Q66 {cy} 56 {cy + 24}', 'none', '#ffffff', 5),
        circ(26, cy - 6, 8, '#ffffff', OUT, 3), circ(24, cy - 6, 4, OUT), smile(24, cy + 8, 6, OUT, 3),
        path(f'M40 {cy + 28} Q46 {b + 2} 56 {cy + 28}', '#ff922b', OUT, 3)])


def starfish():
    w, h = 96, 92
    b = h - BASE
    cy = b - 42
    return _box(w, h, [
        path(star_d(48, cy, 44, 20, 5, -90), '#ff8787', OUT, 5),
        circ(48, cy, 4, '#ffffff'), eyes(48, cy - 4, 8, 3.5), smile(48, cy + 4, 5, OUT, 3),
        circ(48, cy - 26, 3, '#ffd8d8'), circ(70, cy - 6, 3, '#ffd8d8'), circ(26, cy - 6, 3, '#ffd8d8'),
        circ(62, cy + 22, 3, '#ffd8d8'), circ(34, cy + 22, 3, '#ffd8d8')])


def crab():
    w, h = 112, 84
    b = h - BASE
    cy = b - 24
    return _box(w, h, [
        path(f'M28 {cy + 8} L14 {b} M40 {cy + 14} L32 {b} M84 {cy + 8} L98 {b} M72 {cy + 14} L80 {b}', 'none', OUT, 6),
        path(f'M30 {cy - 8} L18 {cy - 30} M82 {cy - 8} L94 {cy - 30}', 'none', OUT, 6),
        path(f'M6 {cy - 44} A14 14 0 1 1 26 {cy - 22} L16 {cy - 34} Z', '#ff6b6b', OUT, 4),
        path(f'M106 {cy - 44} A14 14 0 1 0 86 {cy - 22} L96 {cy - 34} Z', '#ff6b6b', OUT, 4),
        f'<ellipse cx="56" cy="{cy}" rx="36" ry="22" fill="#ff6b6b" stroke="{OUT}" stroke-width="5"/>',
        rr(44, cy - 38, 4, 18, 2, OUT), rr(64, cy - 38, 4, 18, 2, OUT),
        circ(46, cy - 40, 7, '#ffffff', OUT, 3), circ(66, cy - 40, 7, '#ffffff', OUT, 3),
        circ(46, cy - 40, 3, OUT), circ(66, cy - 40, 3, OUT), smile(56, cy + 2, 8, OUT, 3)])


# ------------------------------------------------------------------ space
def rocket():
    w, h = 84, 132
    return _box(w, h, [icon('Space_Room', 42, h - BASE - 48 * 1.35, 1.35)])


def alien():
    w, h = 96, 116
    b = h - BASE
    return _box(w, h, [
        path('M34 30 L24 8 M62 30 L72 8', 'none', OUT, 5), circ(24, 8, 6, '#ffd43b', OUT, 3), circ(72, 8, 6, '#ffd43b', OUT, 3),
        path(f'M18 {b} Q10 {b - 40} 26 {b - 50} H70 Q86 {b - 40} 78 {b} Z', '#8ce99a', OUT, 5),
        circ(48, 46, 32, '#8ce99a', OUT, 5),
        circ(48, 42, 15, '#ffffff', OUT, 4), circ(50, 44, 7, OUT), circ(53, 40, 3, '#ffffff'),
        smile(48, 62, 9, OUT, 4),
        circ(36, b - 26, 5, '#63e6be'), circ(58, b - 18, 4, '#63e6be')])


def planet():
    w, h = 112, 92
    b = h - BASE
    cy = b - 42
    return _box(w, h, [
        f'<path d="M10 {cy + 6} A46 13 0 0 1 102 {cy - 6}" fill="none" stroke="{OUT}" stroke-width="11"/>',
        f'<path d="M10 {cy + 6} A46 13 0 0 1 102 {cy - 6}" fill="none" stroke="#ffe066" stroke-width="6"/>',
        circ(56, cy, 40, '#da77f2', OUT, 5),
        path(f'M20 {cy - 10} Q56 {cy - 22} 92 {cy - 10}', 'none', '#e599f7', 8),
        f'<path d="M102 {cy - 6} A46 13 0 0 1 10 {cy + 6}" fill="none" stroke="{OUT}" stroke-width="11"/>',
        f'<path d="M102 {cy - 6} A46 13 0 0 1 10 {cy + 6}" fill="none" stroke="#ffe066" stroke-width="6"/>',
        circ(40, cy + 18, 6, '#be4bdb')])


def ufo():
    w, h = 116, 88
    b = h - BASE
    return _box(w, h, [
        path(f'M40 {b - 14} L30 {b} M76 {b - 14} L86 {b}', 'none', OUT, 5),
        path('M30 38 A28 28 0 0 1 86 38 Z', '#a5d8ff', OUT, 5), circ(58, 26, 9, '#8ce99a', OUT, 3), eyes(58, 25, 3, 2),
        f'<ellipse cx="58" cy="{b - 26}" rx="54" ry="16" fill="#adb5bd" stroke="{OUT}" stroke-width="5"/>',
        circ(28, b - 26, 5, '#ffd43b'), circ(58, b - 22, 5, '#ff6b6b'), circ(88, b - 26, 5, '#69db7c')])


def robot():
    w, h = 88, 120
    b = h - BASE
    return _box(w, h, [
        rr(22, b - 20, 16, 20, 4, '#868e96', OUT, 4), rr(50, b - 20, 16, 20, 4, '#868e96', OUT, 4),
        rr(14, 56, 60, b - 72, 12, '#74c0fc', OUT, 5), rr(30, 68, 28, 18, 4, '#ffe066', OUT, 3),
        rr(18, 18, 52, 38, 12, '#ced4da', OUT, 5), circ(34, 36, 6, '#4dabf7', OUT, 3), circ(54, 36, 6, '#4dabf7', OUT, 3),
        path('M44 18 V6', 'none', OUT, 4), circ(44, 6, 5, '#ff6b6b', OUT, 3),
        rr(4, 62, 10, 28, 5, '#ced4da', OUT, 4), rr(74, 62, 10, 28, 5, '#ced4da', OUT, 4)])


# ------------------------------------------------------------------ royal
def goblet():
    w, h = 76, 116
    b = h - BASE
    return _box(w, h, [
        f'<ellipse cx="38" cy="{b - 6}" rx="28" ry="7" fill="#f2a900" stroke="{OUT}" stroke-width="4"/>',
        rr(32, 58, 12, b - 62, 5, '#ffd43b', OUT, 4), circ(38, 74, 7, '#ffd43b', OUT, 4),
        path('M8 8 H68 Q68 60 38 60 Q8 60 8 8 Z', '#ffd43b', OUT, 5),
        rr(8, 8, 60, 10, 4, '#f2a900', OUT, 4),
        circ(38, 36, 8, '#ff4d6d', OUT, 3), circ(20, 32, 4, '#4dabf7'), circ(56, 32, 4, '#4dabf7')])


def crown_cushion():
    w, h = 128, 96
    b = h - BASE
    _, _, c = crown()
    return _box(w, h, [
        path(f'M6 {b - 8} Q4 {b - 40} 24 {b - 42} H104 Q124 {b - 40} 122 {b - 8} Q64 {b + 4} 6 {b - 8} Z', '#c92a2a', OUT, 5),
        path(f'M16 {b - 30} Q64 {b - 22} 112 {b - 30}', 'none', '#ffd43b', 4),
        path(f'M8 {b - 8} l-4 10 M120 {b - 8} l4 10', 'none', '#ffd43b', 6),
        f'<g transform="translate(34 {b - 76}) scale(0.52)">{c}</g>'])


def scepter():
    w, h = 56, 144
    b = h - BASE
    return _box(w, h, [
        rr(23, 44, 10, b - 44, 5, '#ffd43b', OUT, 4),
        rr(18, b - 16, 20, 16, 6, '#f2a900', OUT, 4), rr(18, 70, 20, 10, 4, '#f2a900', OUT, 3),
        circ(28, 28, 20, '#c77dff', OUT, 5), circ(22, 22, 6, '#ffffff', extra=' opacity="0.6"'),
        path('M14 44 Q28 36 42 44', '#ffd43b', OUT, 4), star(28, 6, 7, '#ffd43b', OUT, 2)])


def jewel_box():
    w, h = 108, 84
    b = h - BASE
    return _box(w, h, [
        circ(28, 30, 8, '#4dabf7', OUT, 3), circ(56, 24, 9, '#ff4d6d', OUT, 3), circ(80, 30, 8, '#69db7c', OUT, 3),
        rr(8, 34, 92, b - 34, 10, '#9c36b5', OUT, 5),
        path('M8 34 Q54 8 100 34', '#be4bdb', OUT, 5),
        rr(8, 44, 92, 8, 0, '#ffd43b'), rr(48, 48, 12, 16, 3, '#ffd43b', OUT, 3),
        rr(8, 34, 92, b - 34, 10, 'none', OUT, 5)])


def royal_teddy():
    hat = (path('M30 22 L26 0 L40 12 L52 -2 L64 12 L78 0 L74 22 Z', '#ffd43b', OUT, 4))
    w, h, body = teddy('#f5e6c8', '#ffffff', '#c92a2a')
    # raise the drawing so the crown fits inside the box
    return w, h + 12, f'<g transform="translate(0 12)">{body}{hat}</g>'


# ------------------------------------------------------------------ ice
def penguin():
    w, h = 88, 116
    b = h - BASE
    return _box(w, h, [
        f'<ellipse cx="30" cy="{b - 4}" rx="14" ry="6" fill="#ff922b" stroke="{OUT}" stroke-width="3"/>',
        f'<ellipse cx="58" cy="{b - 4}" rx="14" ry="6" fill="#ff922b" stroke="{OUT}" stroke-width="3"/>',
        path(f'M44 8 C76 8 80 60 76 80 C72 {b - 2} 16 {b - 2} 12 80 C8 60 12 8 44 8 Z', '#343a40', OUT, 5),
        path(f'M44 28 C66 28 68 64 64 80 C60 {b - 10} 28 {b - 10} 24 80 C20 64 22 28 44 28 Z', '#ffffff'),
        path('M12 50 Q0 70 10 82', 'none', '#343a40', 10), path('M76 50 Q88 70 78 82', 'none', '#343a40', 10),
        eyes(44, 38, 9, 4), path('M38 46 L50 46 L44 56 Z', '#ff922b', OUT, 3), cheeks(44, 52, 16, 5),
        rr(18, 60, 52, 10, 5, '#ff6b6b', OUT, 3)])


def snowman():
    w, h = 92, 124
    b = h - BASE
    return _box(w, h, [
        circ(46, b - 32, 32, '#ffffff', OUT, 5), circ(46, 44, 24, '#ffffff', OUT, 5),
        rr(26, 10, 40, 12, 4, '#4dabf7', OUT, 4), rr(32, 0, 28, 14, 4, '#4dabf7', OUT, 4),
        eyes(46, 40, 8, 3.5), path('M46 48 l18 4 l-18 4 z', '#ff922b', OUT, 2),
        path('M26 64 Q46 74 66 64 L62 74 Q46 80 30 74 Z', '#ff6b6b', OUT, 3),
        circ(46, b - 40, 4, OUT), circ(46, b - 24, 4, OUT)])


def polar_bear():
    w, h = 116, 92
    b = h - BASE
    return _box(w, h, [
        f'<ellipse cx="64" cy="{b - 26}" rx="46" ry="26" fill="#f8f9fa" stroke="{OUT}" stroke-width="5"/>',
        rr(30, b - 20, 18, 20, 8, '#f8f9fa', OUT, 4), rr(84, b - 20, 18, 20, 8, '#f8f9fa', OUT, 4),
        circ(30, 30, 26, '#f8f9fa', OUT, 5), circ(14, 10, 8, '#f8f9fa', OUT, 4), circ(44, 8, 8, '#f8f9fa', OUT, 4),
        f'<ellipse cx="22" cy="38" rx="12" ry="9" fill="#e9ecef"/>', circ(16, 36, 4, OUT),
        circ(26, 24, 3.5, OUT), circ(40, 24, 3.5, OUT), cheeks(33, 32, 12, 4),
        rr(58, b - 52, 30, 8, 4, '#4dabf7', OUT, 3)])


def snow_globe():
    w, h = 96, 104
    b = h - BASE
    return _box(w, h, [
        path(f'M14 {b} L22 {b - 26} H74 L82 {b} Z', '#c92a2a', OUT, 5),
        circ(48, 44, 38, '#d0ebff', OUT, 5),
        path('M34 70 L48 40 L62 70 Z', '#2f9e44', OUT, 3), circ(48, 40, 4, '#ffd43b'),
        circ(28, 30, 3, '#ffffff'), circ(64, 24, 3, '#ffffff'), circ(38, 18, 3, '#ffffff'), circ(70, 50, 3, '#ffffff'),
        path('M22 34 A30 30 0 0 1 40 12', 'none', '#ffffff', 5, ' opacity="0.8"'),
        rr(30, b - 18, 36, 8, 4, '#ffd43b')])


def skate():
    w, h = 108, 92
    b = h - BASE
    return _box(w, h, [
        path(f'M14 {b - 4} H96 M22 {b - 4} V{b - 16} M82 {b - 4} V{b - 16}', 'none', '#adb5bd', 6),
        path(f'M14 {b - 4} H96', 'none', OUT, 2),
        path(f'M18 8 H50 L54 46 Q88 48 92 62 V{b - 16} H18 Z', '#ffffff', OUT, 5),
        path('M50 26 L34 30 M52 36 L34 40', 'none', '#ff6b6b', 4),
        rr(18, 8, 32, 12, 4, '#74c0fc', OUT, 3)])


# ------------------------------------------------------------------ pop art
def duck():
    w, h = 108, 92
    b = h - BASE
    return _box(w, h, [
        path(f'M12 46 Q10 {b} 56 {b} Q100 {b} 100 56 Q100 40 84 44 Q70 48 60 46 Z', '#ffe600', POP, 6),
        path('M40 60 Q56 70 76 58', 'none', POP, 5),
        circ(38, 32, 24, '#ffe600', POP, 6),
        path('M10 30 Q-2 38 12 42 Q20 44 22 36 Z', '#ff9f1c', POP, 4),
        circ(42, 26, 5, POP), circ(44, 24, 2, '#ffffff')])


def boombox():
    w, h = 128, 88
    b = h - BASE
    return _box(w, h, [
        path('M30 24 V10 H98 V24', 'none', POP, 7),
        rr(6, 22, 116, b - 22, 14, '#ff2e88', POP, 6),
        circ(34, b - 28, 20, '#ffe600', POP, 5), circ(34, b - 28, 8, POP),
        circ(94, b - 28, 20, '#ffe600', POP, 5), circ(94, b - 28, 8, POP),
        rr(54, 34, 20, 10, 3, '#00b4ff', POP, 3), rr(54, 50, 20, 14, 3, '#7cff4f', POP, 3)])


def star_pillow():
    w, h = 104, 100
    b = h - BASE
    cy = b - 48
    return _box(w, h, [
        path(star_d(52, cy, 50, 26, 5, -90), '#00b4ff', POP, 6),
        eyes(52, cy - 2, 10, 4, POP), smile(52, cy + 6, 8, POP, 4), cheeks(52, cy + 8, 18, 5)])


def lollipop():
    w, h = 72, 140
    b = h - BASE
    cx, cy = 36, 34
    swirl = f'M{cx} {cy} a6 6 0 0 1 12 0 a12 12 0 0 1 -24 0 a18 18 0 0 1 36 0 a24 24 0 0 1 -48 2'
    return _box(w, h, [
        rr(32, 60, 8, b - 60, 4, '#ffffff', POP, 3),
        path(f'M22 {b - 8} H50', 'none', '#ff2e88', 8),
        circ(cx, cy, 30, '#ff2e88', POP, 6),
        path(swirl, 'none', '#ffe600', 6),
        circ(cx, cy, 30, 'none', POP, 6)])


def sneaker():
    w, h = 128, 76
    b = h - BASE
    return _box(w, h, [
        path(f'M8 {b - 14} V22 Q8 10 24 12 L56 18 Q70 40 110 44 Q124 48 122 {b - 14} Z', '#7b2ff7', POP, 6),
        rr(6, b - 16, 118, 16, 8, '#ffffff', POP, 5),
        path('M40 26 L56 38 M48 22 L62 34', 'none', '#ffffff', 5),
        path('M74 42 Q84 30 98 36', 'none', '#ffe600', 6), star(26, 34, 9, '#ffe600', POP, 3)])


# The toys of each room, by name: the object is named "Toy_<name>".
ROOM_TOYS = {
    'Princess_Room': {'Crown': crown, 'Teddy': teddy, 'Tiara': tiara, 'Wand': wand, 'Perfume': perfume},
    'Sports_Room': {'Basketball': basketball, 'Football': soccer, 'Trophy': trophy, 'Medal': medal, 'TennisBall': tennis},
    'Ins_Room': {'Succulent': succulent, 'Camera': camera, 'Latte': latte, 'Cactus': cactus, 'Avocado': avocado},
    'Ocean_Room': {'Shell': shell, 'Boat': boat, 'Fish': fish, 'Starfish': starfish, 'Crab': crab},
    'Space_Room': {'Rocket': rocket, 'Alien': alien, 'Planet': planet, 'Ufo': ufo, 'Robot': robot},
    'Royal_Room': {'Goblet': goblet, 'CrownCushion': crown_cushion, 'Scepter': scepter, 'JewelBox': jewel_box,
                   'RoyalTeddy': royal_teddy},
    'Ice_Room': {'Penguin': penguin, 'Snowman': snowman, 'PolarBear': polar_bear, 'SnowGlobe': snow_globe, 'Skate': skate},
    'Bopu_Room': {'Duck': duck, 'Boombox': boombox, 'StarPillow': star_pillow, 'Lollipop': lollipop, 'Sneaker': sneaker},
}


# ------------------------------------------------------------------ a sixth toy for each room
def slipper():
    w, h = 112, 64
    b = h - BASE
    return _box(w, h, [
        path(f'M84 {b - 4} L92 {b - 34} L100 {b - 34} L96 {b}', '#c5f6fa', OUT, 4),
        path(f'M8 {b - 6} Q6 {b - 30} 30 {b - 30} Q52 {b - 30} 70 {b - 44} Q84 {b - 54} 96 {b - 36} L92 {b - 6} Q50 {b + 2} 8 {b - 6} Z',
             '#c5f6fa', OUT, 5),
        path(f'M22 {b - 26} Q40 {b - 14} 66 {b - 36}', 'none', '#ffffff', 5),
        heart(30, b - 32, 8, '#ff5fa2', OUT, 2)])


def beachball():
    return _ball('beach')


def polaroid():
    w, h = 84, 100
    b = h - BASE
    return _box(w, h, [
        rr(8, 8, 68, b - 8, 6, '#ffffff', OUT, 5),
        rr(16, 16, 52, 52, 3, '#9fdcff'), circ(54, 30, 8, '#ffe15c'),
        path('M16 60 Q30 44 44 56 T68 52 V68 H16 Z', '#8fd18a'),
        path(f'M24 {b - 14} h36', 'none', '#ffadad', 4)])


def anchor():
    w, h = 96, 112
    b = h - BASE
    return _box(w, h, [
        circ(48, 16, 10, 'none', OUT, 10), circ(48, 16, 10, 'none', '#ffd43b', 5),
        path(f'M48 26 V{b - 8}', 'none', OUT, 13), path(f'M48 26 V{b - 8}', 'none', '#ffd43b', 7),
        path('M28 42 H68', 'none', OUT, 12), path('M28 42 H68', 'none', '#ffd43b', 6),
        path(f'M10 {b - 40} Q14 {b - 2} 48 {b - 4} Q82 {b - 2} 86 {b - 40}', 'none', OUT, 13),
        path(f'M10 {b - 40} Q14 {b - 2} 48 {b - 4} Q82 {b - 2} 86 {b - 40}', 'none', '#ffd43b', 7),
        path(f'M2 {b - 34} L10 {b - 50} L18 {b - 34} Z M78 {b - 34} L86 {b - 50} L94 {b - 34} Z', '#ffd43b', OUT, 3)])


def helmet():
    w, h = 100, 96
    b = h - BASE
    return _box(w, h, [
        rr(14, b - 22, 72, 22, 8, '#ced4da', OUT, 5),
        circ(50, 46, 42, '#f8f9fa', OUT, 5),
        rr(20, 26, 60, 40, 20, '#4c6ef5', OUT, 4),
        path('M30 38 Q40 30 52 32', 'none', '#ffffff', 5, ' opacity="0.8"'),
        circ(86, 50, 6, '#ff6b6b', OUT, 3), rr(40, b - 16, 20, 8, 3, '#63e6be')])


def ring():
    w, h = 88, 96
    b = h - BASE
    return _box(w, h, [
        circ(44, b - 30, 30, 'none', OUT, 14), circ(44, b - 30, 30, 'none', '#ffd43b', 8),
        path('M28 24 L36 6 H52 L60 24 L44 44 Z', '#a5d8ff', OUT, 4),
        path('M28 24 H60 M36 6 L44 24 L52 6', 'none', '#ffffff', 2)])


def mitten():
    w, h = 84, 104
    b = h - BASE
    return _box(w, h, [
        path(f'M22 {b - 22} V34 Q22 6 46 6 Q70 6 70 34 V{b - 22} Z', '#ff6b6b', OUT, 5),
        path('M22 56 Q4 50 8 34 Q12 22 24 30', '#ff6b6b', OUT, 5),
        rr(18, b - 26, 56, 26, 10, '#ffffff', OUT, 5),
        snowflake(46, 40, 13, '#ffffff', 4)])


def cassette():
    w, h = 120, 80
    b = h - BASE
    return _box(w, h, [
        rr(6, 6, 108, b - 6, 10, '#7cff4f', POP, 6),
        rr(20, 16, 80, 30, 6, '#ffffff', POP, 4),
        circ(40, 31, 9, POP), circ(80, 31, 9, POP), circ(40, 31, 4, '#ffffff'), circ(80, 31, 4, '#ffffff'),
        path(f'M30 {b} L36 {b - 18} H84 L90 {b}', '#ff2e88', POP, 4)])


for _room, _extra in (('Princess_Room', ('Slipper', slipper)), ('Sports_Room', ('BeachBall', beachball)),
                      ('Ins_Room', ('Polaroid', polaroid)), ('Ocean_Room', ('Anchor', anchor)),
                      ('Space_Room', ('Helmet', helmet)), ('Royal_Room', ('Ring', ring)),
                      ('Ice_Room', ('Mitten', mitten)), ('Bopu_Room', ('Cassette', cassette))):
    ROOM_TOYS[_room][_extra[0]] = _extra[1]
