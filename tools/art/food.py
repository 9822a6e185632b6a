"""The food of the house: every food kind drawn once, the dish templates, the eating and
steam effects, and the kitchen counters where the ingredients lie.

One description per food in FOODS (shape and colours); every drawing is a small standing
picture in the toys' family look (the shared brown outline, flat warm fills, round shapes),
BASE px above the bottom of its box so that a pivot of (0.5, BASE / height) puts it on the
surface it rests on. It writes
- assets/Art/Food/<kind>.svg (+ .sprite.json) for all 29 kinds;
- assets/Food/<dish>.template.json: one pooled template per dish the recipe table makes;
- assets/Art/Effect/{puff,steam}.svg and the effects assets/Effect/Smoke_Food.template.json
  (a burst of puffs that gives itself back after a second) and assets/Effect/Hotsmoke.template.json
  (steam rising for as long as it lives);
- through room_nodes(room): a kitchen counter in three themed rooms with the raw foods on it,
  chosen so that every dish of the recipe table can be cooked in one of them.

Run: python3 tools/art/food.py (gen.py runs room_nodes through furnish.EXTRA_MODULES).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, OUT, write, svg, sprite_json, node, spr, circ, path, rr  # noqa: E402

U = 100.0
BASE = 4
FOOD_S = 1.15          # pictures are shown at this multiple of their px size
SW = 5

# The recipe table (ingredients, product), as the game has it.
RECIPES = [
    (('tomato', 'tomato'), 'tomatoSauce'), (('tomato', 'egg'), 'tomatoOmelette'),
    (('tomato', 'beef'), 'tomatoBeef'), (('tomato', 'cheese'), 'tomatoCheese'),
    (('tomato', 'bread'), 'sandwich'), (('vegetable', 'egg'), 'vegetableEgg'),
    (('vegetable', 'sausage'), 'kebab_vegetable'), (('vegetable', 'beef'), 'steak'),
    (('egg', 'bread'), 'eggsToast'), (('carrot', 'sausage'), 'kebab_carrot'),
    (('apple', 'apple'), 'jam_apple'), (('apple', 'bread'), 'applePie'),
    (('grape', 'grape'), 'jam_grape'), (('beef', 'bread'), 'hamburger'),
]
DISHES = [p for _, p in RECIPES]


# ------------------------------------------------------------------ shapes
def _box(w, h, parts):
    return w, h, ''.join(parts)


def face(cx, cy, s=1.0):
    """The small happy face the raw foods wear (eyes and a smile)."""
    e = 3.2 * s
    return (circ(cx - 8 * s, cy, e, OUT) + circ(cx + 8 * s, cy, e, OUT) +
            path(f'M{cx - 5 * s} {cy + 6 * s} Q{cx} {cy + 11 * s} {cx + 5 * s} {cy + 6 * s}', 'none', OUT, 2.6 * s))


def plate(w, rim='#ffffff', ring='#dbe4ff'):
    """A plate seen from the side, filling the box's bottom; returns (parts, top y of the plate)."""
    b = 72 - BASE
    return [f'<ellipse cx="{w / 2}" cy="{b - 10}" rx="{w / 2 - 4}" ry="12" fill="{rim}" stroke="{OUT}" stroke-width="{SW}"/>',
            f'<ellipse cx="{w / 2}" cy="{b - 12}" rx="{w / 2 - 18}" ry="6" fill="{ring}"/>'], b - 16


def bowl(w, fill, food_top):
    b = 72 - BASE
    return [f'<ellipse cx="{w / 2}" cy="{b - 34}" rx="{w / 2 - 8}" ry="10" fill="{food_top}" stroke="{OUT}" stroke-width="{SW}"/>',
            path(f'M8 {b - 34} Q{w / 2} {b + 14} {w - 8} {b - 34} Z', fill, OUT, SW),
            path(f'M{w / 2 - 14} {b - 2} l28 0', 'none', OUT, SW)]


def jar(fill, lid, label):
    w, h = 70, 84
    b = h - BASE
    return _box(w, h, [
        rr(10, 22, 50, b - 22, 14, fill, OUT, SW),
        rr(14, 10, 42, 16, 5, lid, OUT, SW),
        rr(18, 40, 34, 22, 6, '#fff4e6', OUT, 3), label,
        path('M20 30 q4 -4 8 0', 'none', '#ffffff', 3, ' opacity="0.7"')])


def draw_round(d):
    """A round fruit or vegetable (tomato, apple): body, top and leaf."""
    w, h = 76, 78
    b = h - BASE
    r = 30
    cy = b - r
    parts = [circ(38, cy, r, d['fill'], OUT, SW),
             path(f'M24 {cy - 12} q6 -6 12 -2', 'none', '#ffffff', 4, ' opacity="0.6"')]
    if d.get('top') == 'star':
        parts.append(path(f'M38 {cy - r + 2} l-12 -4 l8 8 l-10 4 l14 0 l0 10 l6 -10 l12 2 l-8 -8 l6 -8 Z',
                          d['leaf'], OUT, 3))
    else:
        parts.append(path(f'M38 {cy - r + 2} q2 -10 6 -14', 'none', '#8a5a3b', 5))
        parts.append(path(f'M44 {cy - r - 6} q14 -8 20 2 q-10 8 -20 -2 Z', d['leaf'], OUT, 3))
    parts.append(face(38, cy + 4, 0.9))
    return _box(w, h, parts)


def draw_egg(d):
    w, h = 62, 80
    b = h - BASE
    return _box(w, h, [
        f'<ellipse cx="31" cy="{b - 32}" rx="25" ry="32" fill="{d["fill"]}" stroke="{OUT}" stroke-width="{SW}"/>',
        path('M20 22 q4 -6 10 -6', 'none', '#ffffff', 4, ' opacity="0.8"'), face(31, b - 26, 0.85)])


def draw_carrot(d):
    w, h = 60, 96
    b = h - BASE
    return _box(w, h, [
        path(f'M30 {b} L12 30 Q30 20 48 30 Z', d['fill'], OUT, SW),
        path(f'M20 46 l8 0 M24 62 l8 0 M28 78 l5 0', 'none', '#e8590c', 3),
        path('M30 28 L22 6 M30 28 L30 2 M30 28 L40 6', 'none', d['leaf'], 7), face(30, 40, 0.7)])


def draw_lettuce(d):
    w, h = 84, 72
    b = h - BASE
    return _box(w, h, [
        circ(42, b - 28, 28, d['fill'], OUT, SW),
        path(f'M14 {b - 24} Q28 {b - 48} 42 {b - 24} Q56 {b - 48} 70 {b - 24}', 'none', d['leaf'], 5),
        path(f'M42 {b - 4} L42 {b - 44}', 'none', d['leaf'], 4),
        path(f'M24 {b - 8} Q10 {b - 30} 22 {b - 50} M60 {b - 8} Q74 {b - 30} 62 {b - 50}', 'none', OUT, 4),
        face(42, b - 22, 0.8)])


def draw_grapes(d):
    w, h = 74, 92
    b = h - BASE
    berries = [(37, b - 12), (25, b - 28), (49, b - 28), (15, b - 46), (37, b - 46), (59, b - 46), (26, b - 62), (48, b - 62)]
    parts = [path('M37 22 L40 6', 'none', '#8a5a3b', 5), path('M40 14 q16 -10 24 0 q-12 8 -24 0 Z', d['leaf'], OUT, 3)]
    parts += [circ(x, y, 12, d['fill'], OUT, 4) for x, y in berries]
    parts += [circ(x - 4, y - 4, 3, '#ffffff', extra=' opacity="0.6"') for x, y in berries]
    return _box(w, h, parts)


def draw_sausage(d):
    w, h = 96, 50
    b = h - BASE
    return _box(w, h, [
        rr(8, b - 34, 80, 32, 16, d['fill'], OUT, SW),
        path(f'M4 {b - 18} l6 0 M86 {b - 18} l6 0', 'none', OUT, 4),
        path(f'M24 {b - 26} q20 -6 44 0', 'none', '#ffffff', 4, ' opacity="0.5"')])


def draw_beef(d):
    w, h = 92, 66
    b = h - BASE
    return _box(w, h, [
        path(f'M10 {b - 20} Q8 {b - 52} 40 {b - 54} Q80 {b - 58} 84 {b - 30} Q86 {b - 4} 50 {b - 4} Q14 {b - 2} 10 {b - 20} Z',
             d['fill'], OUT, SW),
        path(f'M22 {b - 22} Q40 {b - 44} 70 {b - 30}', 'none', '#ffe3e3', 6),
        circ(62, b - 22, 8, '#fff4e6', OUT, 3)])


def draw_cheese(d):
    w, h = 92, 64
    b = h - BASE
    return _box(w, h, [
        path(f'M8 {b} L8 {b - 30} L84 {b - 52} L84 {b} Z', d['fill'], OUT, SW),
        path(f'M8 {b - 30} L84 {b - 30}', 'none', OUT, 3),
        circ(28, b - 14, 6, d['hole']), circ(56, b - 18, 8, d['hole']), circ(72, b - 40, 4, d['hole']), circ(44, b - 6, 3, d['hole'])])


def draw_bread(d):
    w, h = 80, 78
    b = h - BASE
    return _box(w, h, [
        path(f'M14 {b} L14 {b - 40} Q4 {b - 72} 40 {b - 72} Q76 {b - 72} 66 {b - 40} L66 {b} Z', d['crust'], OUT, SW),
        path(f'M22 {b - 6} L22 {b - 42} Q14 {b - 62} 40 {b - 62} Q66 {b - 62} 58 {b - 42} L58 {b - 6} Z', d['fill']),
        face(40, b - 34, 0.8)])


def draw_water(d):
    w, h = 56, 96
    b = h - BASE
    return _box(w, h, [
        path(f'M12 {b} L12 36 Q12 26 22 22 L22 12 L34 12 L34 22 Q44 26 44 36 L44 {b} Z', d['fill'], OUT, SW),
        rr(18, 4, 20, 10, 3, d['cap'], OUT, 4),
        path(f'M12 52 L44 52', 'none', '#4dabf7', 4), path(f'M20 60 l0 24', 'none', '#ffffff', 4, ' opacity="0.7"'),
        path('M28 70 q-6 8 0 12 q6 -4 0 -12 Z', '#4dabf7', OUT, 2)])


def draw_flower(d):
    w, h = 70, 100
    b = h - BASE
    parts = [path(f'M35 {b} L35 40', 'none', '#5cc27a', 6), path(f'M35 {b - 20} q-16 -14 -24 -4 q10 10 24 4 Z', '#5cc27a', OUT, 3)]
    for k in range(6):
        import math
        a = math.radians(k * 60)
        parts.append(circ(35 + 16 * math.cos(a), 30 + 16 * math.sin(a), 11, d['fill'], OUT, 3))
    parts.append(circ(35, 30, 10, d['heart'], OUT, 3))
    return _box(w, h, parts)


def draw_hay(d):
    w, h = 90, 70
    b = h - BASE
    parts = [path(f'M10 {b} Q6 {b - 40} 20 {b - 58} L70 {b - 58} Q84 {b - 40} 80 {b} Z', d['fill'], OUT, SW)]
    parts += [path(f'M{x} {b - 4} Q{x + 4} {b - 30} {x - 2} {b - 54}', 'none', d['line'], 3) for x in (22, 36, 50, 64)]
    parts.append(rr(8, b - 34, 74, 10, 4, d['band'], OUT, 3))
    return _box(w, h, parts)


def draw_sack(d):
    w, h = 78, 84
    b = h - BASE
    return _box(w, h, [
        path(f'M14 {b} Q6 {b - 40} 22 {b - 58} L56 {b - 58} Q72 {b - 40} 64 {b} Z', d['fill'], OUT, SW),
        path(f'M22 {b - 58} L18 {b - 72} L60 {b - 72} L56 {b - 58}', d['fill'], OUT, SW),
        rr(20, b - 62, 38, 8, 4, d['band'], OUT, 3),
        circ(30, b - 74, 4, d['grain'], OUT, 2), circ(42, b - 78, 4, d['grain'], OUT, 2), circ(52, b - 74, 4, d['grain'], OUT, 2),
        path(f'M28 {b - 30} q11 -12 22 0 q-11 12 -22 0 Z', d['grain'], OUT, 3)])


def draw_cookie(d):
    w, h = 72, 72
    b = h - BASE
    return _box(w, h, [
        circ(36, b - 32, 30, d['fill'], OUT, SW),
        circ(24, b - 40, 5, d['chip']), circ(46, b - 46, 4, d['chip']), circ(40, b - 22, 5, d['chip']), circ(22, b - 20, 3, d['chip']),
        circ(52, b - 28, 4, d['chip'])])


def draw_jar(d):
    return jar(d['fill'], d['lid'], d['label'])


def draw_sauce(d):
    return jar(d['fill'], d['lid'], circ(35, 51, 7, '#fa5252', OUT, 2) + path('M35 44 l0 -4', 'none', '#2f9e44', 3))


def draw_plate(d):
    w, h = 104, 72
    parts, top = plate(w)
    parts += d['on'](w, top)
    return _box(w, h, parts)


def draw_bowl(d):
    w, h = 96, 72
    return _box(w, h, bowl(w, d['fill'], d['top']) + d['bits'](w))


def draw_kebab(d):
    w, h = 56, 110
    b = h - BASE
    parts = [path(f'M28 {b} L28 6', 'none', '#c08552', 5)]
    y = b - 22
    for k, c in enumerate(d['pieces']):
        if k % 2 == 0:
            parts.append(rr(12, y - 16, 32, 20, 9, c, OUT, 4))
        else:
            parts.append(circ(28, y - 6, 13, c, OUT, 4))
        y -= 22
    return _box(w, h, parts)


def draw_sandwich(d):
    w, h = 96, 72
    b = h - BASE
    return _box(w, h, [
        path(f'M8 {b} L48 {b - 60} L88 {b} Z', d['bread'], OUT, SW),
        path(f'M18 {b - 10} L78 {b - 10}', 'none', d['leaf'], 7),
        path(f'M24 {b - 20} L72 {b - 20}', 'none', d['red'], 7),
        path(f'M30 {b - 30} L66 {b - 30}', 'none', d['cheese'], 6)])


def draw_burger(d):
    w, h = 96, 84
    b = h - BASE
    return _box(w, h, [
        rr(12, b - 16, 72, 16, 8, d['bun'], OUT, SW),
        path(f'M8 {b - 20} q10 8 20 0 q10 8 20 0 q10 8 20 0 q10 8 20 0', 'none', d['leaf'], 6),
        rr(10, b - 36, 76, 16, 8, d['patty'], OUT, SW),
        path(f'M14 {b - 40} L82 {b - 40} L76 {b - 32} L20 {b - 32} Z', d['cheese'], OUT, 3),
        path(f'M12 {b - 42} Q12 {b - 78} 48 {b - 78} Q84 {b - 78} 84 {b - 42} Z', d['bun'], OUT, SW),
        circ(34, b - 62, 2.5, '#fff4e6'), circ(50, b - 68, 2.5, '#fff4e6'), circ(62, b - 58, 2.5, '#fff4e6')])


def draw_pie(d):
    w, h = 100, 64
    b = h - BASE
    parts = [path(f'M8 {b - 20} L18 {b} L82 {b} L92 {b - 20} Z', d['dish'], OUT, SW),
             f'<ellipse cx="50" cy="{b - 24}" rx="44" ry="16" fill="{d["crust"]}" stroke="{OUT}" stroke-width="{SW}"/>']
    for x in (30, 50, 70):
        parts.append(path(f'M{x} {b - 38} L{x} {b - 10}', 'none', d['lattice'], 5))
    parts.append(path(f'M12 {b - 24} L88 {b - 24}', 'none', d['lattice'], 5))
    parts.append(circ(40, b - 30, 4, d['fill']) + circ(60, b - 18, 4, d['fill']))
    return _box(w, h, parts)


def on_omelette(colour, bits):
    def f(w, top):
        return [path(f'M18 {top + 2} Q20 {top - 24} {w / 2} {top - 26} Q{w - 20} {top - 24} {w - 18} {top + 2} Z', colour, OUT, SW)] + \
               [circ(x, top - 10 + (k % 2) * 8, 5, bits, OUT, 2) for k, x in enumerate((34, 50, 66, 80))]
    return f


def on_toast(w, top):
    return [rr(16, top - 26, w - 32, 30, 10, '#e0a458', OUT, SW),
            f'<ellipse cx="{w / 2}" cy="{top - 16}" rx="26" ry="12" fill="#ffffff" stroke="{OUT}" stroke-width="3"/>',
            circ(w / 2, top - 18, 8, '#ffc933', OUT, 3)]


def on_steak(w, top):
    return [path(f'M20 {top + 2} Q18 {top - 28} {w / 2} {top - 28} Q{w - 22} {top - 30} {w - 24} {top + 2} Z', '#a5573e', OUT, SW),
            path(f'M32 {top - 14} l12 -8 M48 {top - 12} l12 -8 M64 {top - 14} l10 -7', 'none', '#6b3426', 4),
            circ(w - 22, top - 8, 9, '#69db7c', OUT, 3), circ(w - 34, top - 2, 7, '#40c057', OUT, 3)]


def on_caprese(w, top):
    parts = []
    for k, x in enumerate((26, 44, 62, 80)):
        c = '#fa5252' if k % 2 == 0 else '#ffe066'
        parts.append(f'<ellipse cx="{x}" cy="{top - 8}" rx="11" ry="14" fill="{c}" stroke="{OUT}" stroke-width="3"/>')
    parts.append(path(f'M30 {top - 22} q6 -6 10 0 M66 {top - 22} q6 -6 10 0', '#40c057', OUT, 2))
    return parts


def stew_bits(w):
    return [circ(34, 34, 6, '#8a4b2a', OUT, 2), circ(52, 30, 6, '#fa5252', OUT, 2), circ(64, 36, 5, '#8a4b2a', OUT, 2)]


# One description per food kind (all 29): how it is drawn and its colours.
FOODS = {
    'other': dict(draw=draw_cookie, fill='#e8b26a', chip='#7a4a2a'),
    'water': dict(draw=draw_water, fill='#d0ebff', cap='#4dabf7'),
    'flower': dict(draw=draw_flower, fill='#ffa8c5', heart='#ffd43b'),
    'hay': dict(draw=draw_hay, fill='#f2d16b', line='#c9a227', band='#c0392b'),
    'tomato': dict(draw=draw_round, fill='#ff5b4f', leaf='#40c057', top='star'),
    'vegetable': dict(draw=draw_lettuce, fill='#8ce99a', leaf='#2f9e44'),
    'egg': dict(draw=draw_egg, fill='#fff8ec'),
    'carrot': dict(draw=draw_carrot, fill='#ff922b', leaf='#40c057'),
    'apple': dict(draw=draw_round, fill='#e8413b', leaf='#5cc27a', top='leaf'),
    'grape': dict(draw=draw_grapes, fill='#9c5fd6', leaf='#5cc27a'),
    'sausage': dict(draw=draw_sausage, fill='#d9705a'),
    'beef': dict(draw=draw_beef, fill='#e0525a'),
    'cheese': dict(draw=draw_cheese, fill='#ffd43b', hole='#f2a900'),
    'bread': dict(draw=draw_bread, crust='#c98b52', fill='#ffe8b8'),
    'tomatoSauce': dict(draw=draw_sauce, fill='#e03131', lid='#ffd43b'),
    'tomatoOmelette': dict(draw=draw_plate, on=on_omelette('#ffd43b', '#fa5252')),
    'vegetableEgg': dict(draw=draw_plate, on=on_omelette('#ffe066', '#51cf66')),
    'jam_apple': dict(draw=draw_jar, fill='#f76707', lid='#e8413b',
                      label=circ(35, 51, 7, '#e8413b', OUT, 2) + path('M35 44 l0 -4', 'none', '#8a5a3b', 3)),
    'jam_grape': dict(draw=draw_jar, fill='#7048e8', lid='#b197fc',
                      label=circ(31, 53, 5, '#9c5fd6', OUT, 2) + circ(39, 53, 5, '#9c5fd6', OUT, 2) + circ(35, 46, 5, '#9c5fd6', OUT, 2)),
    'kebab_vegetable': dict(draw=draw_kebab, pieces=['#d9705a', '#8ce99a', '#d9705a', '#ffd43b']),
    'kebab_carrot': dict(draw=draw_kebab, pieces=['#d9705a', '#ff922b', '#d9705a', '#ff922b']),
    'tomatoBeef': dict(draw=draw_bowl, fill='#74c0fc', top='#c9482b', bits=stew_bits),
    'steak': dict(draw=draw_plate, on=on_steak),
    'tomatoCheese': dict(draw=draw_plate, on=on_caprese),
    'sandwich': dict(draw=draw_sandwich, bread='#ffe8b8', leaf='#51cf66', red='#ff5b4f', cheese='#ffd43b'),
    'eggsToast': dict(draw=draw_plate, on=on_toast),
    'applePie': dict(draw=draw_pie, dish='#ff8fab', crust='#f0b05a', lattice='#c98b52', fill='#e8413b'),
    'hamburger': dict(draw=draw_burger, bun='#f0b05a', leaf='#51cf66', patty='#8a4b2a', cheese='#ffd43b'),
    'chickenFood': dict(draw=draw_sack, fill='#e9d8a6', band='#c0392b', grain='#ffd43b'),
}


def picture(kind):
    """Writes the food's SVG; returns (resource path, width, height in world units)."""
    d = FOODS[kind]
    w, h, body = d['draw'](d)
    pw, ph = round(w * FOOD_S), round(h * FOOD_S)
    write(f'{ROOT}/Art/Food/{kind}.svg', svg(w, h, body, vb=f'0 0 {w} {h}', pw=pw, ph=ph))
    sprite_json(f'{ROOT}/Art/Food/{kind}.sprite.json', (0.5, BASE / h))
    return f'Art/Food/{kind}', pw / U, ph / U


def comp(t, **fields):
    c = {"type": t}
    if fields:
        c["fields"] = fields
    return c


def food_components(kind, rebuild):
    """A food's components: picture, a 3D box over it (at least 0.7 square), edge scrolling, its
    kind and the food behaviour. A dish made by combining goes back to the pool when eaten or
    thrown away (rebuild False); a raw food comes back where it lay."""
    res, wu, hu = picture(kind)
    sx, sy = max(wu, 0.7), max(hu, 0.7)
    return [spr(res, 0),
            comp('BoxCollider', center=[0, round(sy / 2 - BASE * FOOD_S / U, 4), 0], size=[round(sx, 4), round(sy, 4), 20]),
            comp('DragMoveCam'),
            comp('FoodTitle', foodType=kind),
            comp('Food', hitTitles=['food', 'shelf', 'chair', 'rock'], canHitCharacter=True, canRebuild=rebuild,
                 canInTrash=True, offset=[0, 0.2, 0])], wu


def write_templates():
    import checktypes
    for kind in FOODS:
        picture(kind)
    for dish in DISHES:
        comps, _ = food_components(dish, False)
        root = node(dish, (0, 0, 0), comps)
        _check(root, f'Food/{dish}')
        write(f'{ROOT}/Food/{dish}.template.json', json.dumps(root, indent=1, ensure_ascii=False) + '\n')
    write_effects()


def _check(root, name):
    import checktypes
    problems = checktypes.check(root, name, os.environ.get('DH_ART_LENIENT') == '1')
    for p in problems:
        print('error: ' + p)
    if problems and os.environ.get('DH_ART_LENIENT') != '1':
        raise SystemExit(f'{name}: {len(problems)} name(s) the scene loader would refuse; nothing written')


# ------------------------------------------------------------------ effects
def puff_svg():
    """One round cloud puff (white with a warm shade), the particle of the eating smoke."""
    body = (circ(40, 44, 22, '#ffffff', OUT, 3) + circ(24, 50, 14, '#ffffff', OUT, 3) + circ(56, 50, 14, '#ffffff', OUT, 3) +
            circ(40, 52, 18, '#ffffff') + path('M28 40 q6 -8 14 -6', 'none', '#ffe3c4', 4))
    return svg(80, 80, body)


def steam_svg():
    """A soft wisp of steam."""
    body = path('M40 76 Q22 56 40 40 Q58 24 40 4', 'none', '#ffffff', 12, ' opacity="0.9"')
    return svg(80, 80, body)


def write_effects():
    write(f'{ROOT}/Art/Effect/puff.svg', puff_svg())
    sprite_json(f'{ROOT}/Art/Effect/puff.sprite.json', (0.5, 0.5))
    write(f'{ROOT}/Art/Effect/steam.svg', steam_svg())
    sprite_json(f'{ROOT}/Art/Effect/steam.sprite.json', (0.5, 0.5))
    # The eating puff: one burst of clouds growing and fading, then the object goes back to
    # the pool (the Effect switches it off after a second).
    smoke = node('Smoke_Food', (0, 0, 0), [
        comp('ParticleSystem', duration=0.8, looping=False, playOnAwake=True, startLifetime=[0.5, 0.8],
             startSpeed=[0.6, 1.4], startSize=[0.35, 0.6], rateOverTime=0, bursts=[{"time": 0, "count": 9}],
             shape='Circle', radius=0.2, direction='Outward', sizeOverLife=[0.6, 1.4],
             colorOverLifeStart=[1, 1, 1, 1], colorOverLifeEnd=[1, 1, 1, 0],
             particleSprite='Art/Effect/puff', sortingOrder=600),
        comp('Effect', isDestory=False, delayTime=1.0)])
    _check(smoke, 'Effect/Smoke_Food')
    write(f'{ROOT}/Effect/Smoke_Food.template.json', json.dumps(smoke, indent=1) + '\n')
    steam = node('Hotsmoke', (0, 0, 0), [
        comp('ParticleSystem', duration=2, looping=True, playOnAwake=True, startLifetime=[1.0, 1.6],
             startSpeed=[0.4, 0.7], startSize=[0.3, 0.45], rateOverTime=5, shape='Circle', radius=0.18,
             direction='Up', sizeOverLife=[0.7, 1.5], simulationSpace='Local',
             colorOverLifeStart=[1, 1, 1, 0.9], colorOverLifeEnd=[1, 1, 1, 0],
             particleSprite='Art/Effect/steam', sortingOrder=40)])
    _check(steam, 'Effect/Hotsmoke')
    write(f'{ROOT}/Effect/Hotsmoke.template.json', json.dumps(steam, indent=1) + '\n')


# ------------------------------------------------------------------ counters in the rooms
PREFIXES = ('kitchen_counter',)

FEET_Y = -2.9
COUNTER_TOP = 1.1      # world units above the feet
COUNTER_S = 1.0

# Where each room's kitchen counter stands (x of its middle, width) and the raw foods on it,
# left to right. Together they hold both foods of every recipe.
COUNTERS = {
    'Princess_Room': (16.8, 5.6, ['tomato', 'tomato', 'egg', 'beef', 'cheese', 'bread', 'flower']),
    'Royal_Room': (26.2, 4.6, ['apple', 'apple', 'bread', 'grape', 'grape']),
    'Bopu_Room': (14.2, 5.2, ['vegetable', 'egg', 'sausage', 'carrot', 'beef', 'hay']),
}

COUNTER_COLORS = {
    'Princess_Room': ('#ffd6e8', '#ff8fc0'),
    'Royal_Room': ('#fff3bf', '#e0a800'),
    'Bopu_Room': ('#e9ecef', '#343a40'),
}


def counter_picture(room, w):
    top, trim = COUNTER_COLORS[room]
    pw = int(w * U)
    ph = int(COUNTER_TOP * U) + 8
    b = ph - 4
    body = (rr(6, 14, pw - 12, b - 14, 10, top, OUT, 6) + rr(0, 4, pw, 20, 8, trim, OUT, 6) +
            ''.join(rr(16 + k * (pw - 32) / 3, 34, (pw - 32) / 3 - 12, b - 44, 8, '#ffffff', OUT, 4) for k in range(3)) +
            ''.join(circ(16 + k * (pw - 32) / 3 + ((pw - 32) / 3 - 12) / 2, 52, 5, trim, OUT, 3) for k in range(3)))
    name = 'kitchen_counter'
    write(f'{ROOT}/Art/Rooms/{room}/{name}.svg', svg(pw, ph, body))
    sprite_json(f'{ROOT}/Art/Rooms/{room}/{name}.sprite.json', (0.5, 4 / ph))
    return f'Art/Rooms/{room}/{name}'


_written = False


def room_nodes(room):
    """The kitchen counter of the room with its foods (a `rock` vessel like a table), or []."""
    global _written
    if not _written:
        write_templates()
        _written = True
    if room not in COUNTERS:
        return []
    x, w, foods = COUNTERS[room]
    res = counter_picture(room, w)
    inset = 0.25
    kids = [node('p0', (-w / 2 + inset, COUNTER_TOP, 0)), node('p1', (w / 2 - inset, COUNTER_TOP, 0))]
    widths = [max(FOODS[k]['draw'](FOODS[k])[0] * FOOD_S / U, 0.7) for k in foods]
    free = (w - 2 * inset) - sum(widths)
    gap = free / (len(foods) + 1)
    cx = -w / 2 + inset
    seen = {}
    for k, wd in zip(foods, widths):
        cx += gap + wd / 2
        comps, _ = food_components(k, True)
        seen[k] = seen.get(k, 0) + 1
        name = f'Food_{k}' + (f'_{seen[k]}' if foods.count(k) > 1 else '')
        # z follows the world y of the surface (things at rest have z = y)
        kids.append(node(name, (round(cx, 4), COUNTER_TOP, COUNTER_TOP), comps))
        cx += wd / 2
    comps = [spr(res, -5), comp('Table'),
             comp('BoxCollider2D', offset=[0, round(COUNTER_TOP + 0.1, 4)], size=[round(w, 4), 0.6]),
             comp('Vessel', Mytitle='rock', itemCount=len(foods), XPointCount=2, YPointCount=1)]
    return [node('Kitchen_Counter', (x, FEET_Y, FEET_Y), comps, kids)]


if __name__ == '__main__':
    write_templates()
    for r in COUNTERS:
        room_nodes(r)
    print('food pictures, dish templates and effects written')
