"""The thirteen animal dolls: one description each (ANIMALS below), drawn as flat vector parts
in the family look of the title animals (warm fills, the shared brown outline, round shapes,
rosy cheeks) and assembled as a character template.

For each animal `a` it writes
- assets/Art/Characters/<a>/{head,body,arm,leg}.svg and the face pieces
  (eyes_open, eyes_closed, eyes_happy, mouth_rest, mouth_smile, mouth_open, cheeks);
- assets/Anim/<a>_face.anim.json: the face armature on the head, with the four face
  animations "moren" (resting, blinking), "xiao" (smiling), "chi" (chewing) and "shuijiao"
  (asleep), all looping until another face is asked for;
- assets/yifu/<a>yi_{CLArm,CBody,CRArm,CLLeg,CRLeg}.svg: the outfit it starts in (the suit
  "<a>yi": the part of the body piece's name before the first "_");
- assets/Characters/<a>.template.json: the doll, named after its voice in the sound
  catalogue, with the children the character behaviours look for.

Layout, in world units from the doll's feet (the object's origin): hips at 0.62 (legs hang
from there), body 0.5 .. 1.62, shoulders at (+-0.46, 1.5) (arms hang 0.7, the paw 0.5 to
0.7 down), neck at 1.6, the head's centre 0.62 above the neck. One unit is 100 px of art.

Run: python3 tools/art/characters.py (gen.py runs it too). The output is committed.
"""
import json
import os

from common import ROOT, OUT, write, svg, sprite_json, node

U = 100.0
SW = 6

# One line per animal: fur, belly/face patch, accent (inner ears, spots, mane...), ears, snout,
# extra features, and the starting outfit (shirt, trim, trousers).
ANIMALS = [
    dict(name='mao', fur='#ffb35c', light='#fff4e6', accent='#f08c2e', ears='pointy', snout='cat',
         extra=['forehead'], shirt='#7cc8f0', trim='#ffffff', pants='#4f7fc9'),
    dict(name='lu', fur='#c98b52', light='#fbe3c4', accent='#fff4e6', ears='leaf', snout='muzzle',
         extra=['antlers', 'dots'], shirt='#9ed36a', trim='#fff4e6', pants='#6b8f3a'),
    dict(name='shizi', fur='#f7c04a', light='#fff1c9', accent='#d9782d', ears='round', snout='cat',
         extra=['mane'], shirt='#e85d5d', trim='#ffd84a', pants='#8a4b9c'),
    dict(name='tuzi', fur='#f6eaf0', light='#ffffff', accent='#ff9ab8', ears='long', snout='bunny',
         extra=[], shirt='#ffcf5a', trim='#ffffff', pants='#ef7fa8'),
    dict(name='houzi', fur='#9b6a43', light='#f3d2ae', accent='#f3d2ae', ears='side', snout='monkey',
         extra=[], shirt='#ffd84a', trim='#e85d5d', pants='#3f8fd2'),
    dict(name='niao', fur='#6cc3f0', light='#e8f7ff', accent='#ffb347', ears='crest', snout='beak',
         extra=[], shirt='#ff9f5a', trim='#ffffff', pants='#4b6fd1'),
    dict(name='hema', fur='#a9a3d6', light='#d8d3f2', accent='#ff9ab8', ears='tiny', snout='wide',
         extra=[], shirt='#6fd0b5', trim='#ffffff', pants='#f08c5a'),
    dict(name='gou', fur='#e2b07a', light='#fff4e6', accent='#8a5a3b', ears='floppy', snout='dog',
         extra=['patch'], shirt='#e85d5d', trim='#ffffff', pants='#4f7fc9'),
    dict(name='zhu', fur='#ffb6c8', light='#ffd6e0', accent='#ff8fab', ears='small', snout='pig',
         extra=[], shirt='#8fd3f5', trim='#ffffff', pants='#9c6ad1'),
    dict(name='yang', fur='#f3e0cf', light='#fdfbf5', accent='#fdfbf5', ears='side', snout='muzzle',
         extra=['wool'], shirt='#b58be0', trim='#fdfbf5', pants='#5aa0e0'),
    dict(name='baozi', fur='#f5c35a', light='#fff4d6', accent='#6b4a2e', ears='round', snout='cat',
         extra=['rosettes'], shirt='#5ac48f', trim='#fff4d6', pants='#d9682f'),
    dict(name='banma', fur='#f7f7f7', light='#ffffff', accent='#3a3a3a', ears='pointy', snout='horse',
         extra=['stripes', 'tuft'], shirt='#ff8fb1', trim='#ffffff', pants='#3f8fd2'),
    dict(name='niu', fur='#fbfbfb', light='#ffd6e0', accent='#4a3a34', ears='side', snout='cow',
         extra=['horns', 'cowspots'], shirt='#ffd84a', trim='#4a3a34', pants='#4f9a5a'),
]

PARTS = ['CLArm', 'CBody', 'CRArm', 'CLLeg', 'CRLeg']


def e(cx, cy, rx, ry, fill, sw=SW, stroke=OUT, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ''
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{extra}/>\n'


def p(d, fill='none', sw=SW, stroke=OUT, extra=''):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if sw else ''
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>\n'


# ---------------------------------------------------------------------------- head

HW, HH = 220, 250      # head canvas; the face ellipse is centred at (110, 150)
HX, HY = 110, 150
EARS_DOWN = HY - 130   # the ears and horns are drawn for a face centred at y 130


def ears(a):
    f, acc, kind = a['fur'], a['accent'], a['ears']
    out = ''
    for s in (-1, 1):
        x = HX + s * 52
        if kind == 'pointy':
            out += p(f'M{x - 26} 92 L{x + s * 10} 30 L{x + 26} 92 Z', f)
            out += p(f'M{x - 12} 84 L{x + s * 6} 52 L{x + 12} 84 Z', acc if a['name'] != 'banma' else '#ffb3c7', sw=0)
        elif kind == 'round':
            out += e(x, 76, 24, 24, f) + e(x, 78, 12, 12, acc, sw=0)
        elif kind == 'small':
            out += p(f'M{x - 22} 90 L{x + s * 14} 50 L{x + 22} 86 Z', f) + p(f'M{x - 10} 84 L{x + s * 8} 62 L{x + 10} 82 Z', acc, sw=0)
        elif kind == 'long':
            out += e(x - s * 12, 42, 17, 50, f, extra=f' transform="rotate({s * 8} {x - s * 12} 42)"')
            out += e(x - s * 12, 46, 8, 36, acc, sw=0, extra=f' transform="rotate({s * 8} {x - s * 12} 46)"')
        elif kind == 'leaf':
            out += e(x + s * 30, 92, 30, 14, f, extra=f' transform="rotate({s * -25} {x + s * 30} 92)"')
            out += e(x + s * 30, 92, 16, 6, acc, sw=0, extra=f' transform="rotate({s * -25} {x + s * 30} 92)"')
        elif kind == 'side':
            out += e(HX + s * 80, 118, 22, 15, f, extra=f' transform="rotate({s * -15} {HX + s * 80} 118)"')
            out += e(HX + s * 80, 118, 11, 7, acc if a['name'] != 'yang' else '#ffd6e0', sw=0,
                     extra=f' transform="rotate({s * -15} {HX + s * 80} 118)"')
        elif kind == 'floppy':
            out += e(HX + s * 70, 122, 20, 42, acc, extra=f' transform="rotate({s * -18} {HX + s * 70} 122)"')
        elif kind == 'tiny':
            out += e(x - s * 6, 80, 13, 11, f) + e(x - s * 6, 81, 6, 5, acc, sw=0)
        elif kind == 'crest':
            if s == 1:
                out += p(f'M{HX - 14} 80 Q{HX - 22} 36 {HX - 4} 30 Q{HX + 2} 56 {HX + 6} 40 Q{HX + 22} 50 {HX + 12} 82 Z', acc)
    return out


def horns_antlers(a):
    out = ''
    if 'antlers' in a['extra']:
        for s in (-1, 1):
            x = HX + s * 34
            out += p(f'M{x} 84 L{x + s * 8} 30 M{x + s * 5} 56 L{x + s * 26} 40 M{x + s * 7} 40 L{x - s * 8} 22',
                     sw=10, stroke='#8a5a3b')
    if 'horns' in a['extra']:
        for s in (-1, 1):
            x = HX + s * 40
            out += p(f'M{x} 86 Q{x + s * 30} 70 {x + s * 26} 44 Q{x + s * 10} 62 {x - s * 10} 80 Z', '#fff1c9')
    return out


def head_svg(a):
    f, light, acc = a['fur'], a['light'], a['accent']
    out = ''
    if 'mane' in a['extra']:
        for i in range(14):
            import math
            ang = i / 14 * 2 * math.pi
            out += e(round(HX + 88 * math.cos(ang), 1), round(HY + 78 * math.sin(ang), 1), 30, 30, acc)
        out += e(HX, HY, 88, 78, acc, sw=0)
    if 'wool' in a['extra']:
        import math
        for i in range(12):
            ang = i / 12 * 2 * math.pi
            out += e(round(HX + 74 * math.cos(ang), 1), round(HY - 8 + 64 * math.sin(ang), 1), 26, 24, light)
        out += e(HX, HY - 8, 74, 64, light, sw=0)
    out += f'<g transform="translate(0 {EARS_DOWN})">\n' + horns_antlers(a) + ears(a) + '</g>\n'
    rx, ry = (78, 68) if a['snout'] not in ('wide', 'horse', 'cow') else (74, 72)
    out += e(HX, HY, rx, ry, f)
    if 'wool' in a['extra']:
        for i, x in enumerate((HX - 40, HX, HX + 40)):
            out += e(x, HY - 58, 24, 20, light)
    if 'forehead' in a['extra']:
        out += p(f'M{HX - 14} {HY - 64} L{HX - 12} {HY - 46} M{HX} {HY - 67} L{HX} {HY - 46} M{HX + 14} {HY - 64} L{HX + 12} {HY - 46}',
                 sw=8, stroke=acc)
    if 'stripes' in a['extra']:
        for s in (-1, 1):
            out += p(f'M{HX + s * 70} {HY - 26} Q{HX + s * 50} {HY - 20} {HX + s * 44} {HY - 6}', sw=9, stroke=acc)
            out += p(f'M{HX + s * 74} {HY + 4} Q{HX + s * 56} {HY + 6} {HX + s * 50} {HY + 18}', sw=9, stroke=acc)
    if 'tuft' in a['extra']:
        out += p(f'M{HX - 16} {HY - 66} Q{HX - 4} {HY - 104} {HX + 6} {HY - 70} Q{HX + 18} {HY - 96} {HX + 20} {HY - 62}', acc, sw=4)
    if 'rosettes' in a['extra']:
        for (x, y) in ((HX - 44, HY - 34), (HX + 46, HY - 30), (HX - 20, HY - 52), (HX + 20, HY - 54)):
            out += e(x, y, 7, 6, acc, sw=0)
    if 'cowspots' in a['extra']:
        out += p(f'M{HX + 30} {HY - 66} Q{HX + 74} {HY - 60} {HX + 72} {HY - 20} Q{HX + 46} {HY - 24} {HX + 30} {HY - 66} Z', acc, sw=0)
    if 'patch' in a['extra']:
        out += e(HX + 34, HY - 14, 26, 24, acc, sw=0, extra=' opacity="0.55"')
    if a['snout'] == 'monkey':
        out += e(HX - 26, HY - 8, 30, 30, light, sw=0) + e(HX + 26, HY - 8, 30, 30, light, sw=0) + e(HX, HY + 28, 50, 32, light, sw=0)
    out += snout(a)
    return svg(HW, HH, out)


def snout(a):
    kind, light = a['snout'], a['light']
    nose = '#ffb3c7'
    out = ''
    if kind in ('cat', 'bunny'):
        out += e(HX, HY + 30, 32, 22, light, sw=4)
        out += p(f'M{HX - 8} {HY + 19} L{HX + 8} {HY + 19} L{HX} {HY + 27} Z', nose, sw=3)
        if kind == 'cat':
            out += p(f'M{HX - 30} {HY + 24} L{HX - 64} {HY + 18} M{HX - 30} {HY + 32} L{HX - 64} {HY + 36} '
                     f'M{HX + 30} {HY + 24} L{HX + 64} {HY + 18} M{HX + 30} {HY + 32} L{HX + 64} {HY + 36}', sw=3)
    elif kind == 'muzzle':
        out += e(HX, HY + 30, 34, 24, light, sw=4) + e(HX, HY + 18, 11, 8, '#5a3e36', sw=0)
    elif kind == 'dog':
        out += e(HX, HY + 30, 36, 26, light, sw=4) + e(HX, HY + 16, 14, 10, '#3d2a24', sw=0)
    elif kind == 'monkey':
        out += e(HX - 6, HY + 20, 3, 3, OUT, sw=0) + e(HX + 6, HY + 20, 3, 3, OUT, sw=0)
    elif kind == 'beak':
        out += p(f'M{HX - 20} {HY + 16} Q{HX} {HY + 6} {HX + 20} {HY + 16} L{HX} {HY + 40} Z', a['accent'], sw=4)
    elif kind == 'wide':
        out += e(HX, HY + 30, 56, 34, light, sw=4) + e(HX - 18, HY + 22, 6, 5, OUT, sw=0) + e(HX + 18, HY + 22, 6, 5, OUT, sw=0)
    elif kind == 'pig':
        out += e(HX, HY + 22, 26, 18, a['accent'], sw=4) + e(HX - 8, HY + 22, 4, 6, OUT, sw=0) + e(HX + 8, HY + 22, 4, 6, OUT, sw=0)
    elif kind == 'horse':
        out += e(HX, HY + 34, 44, 30, '#d8d8d8', sw=4) + e(HX - 16, HY + 30, 5, 4, OUT, sw=0) + e(HX + 16, HY + 30, 5, 4, OUT, sw=0)
    elif kind == 'cow':
        out += e(HX, HY + 34, 48, 30, light, sw=4) + e(HX - 18, HY + 30, 6, 5, '#c9657e', sw=0) + e(HX + 18, HY + 30, 6, 5, '#c9657e', sw=0)
    return out


# The face pieces are drawn in the head's coordinates and each written cropped to its own
# box (CROPS), so a face costs little texture memory; the armature places each piece by the
# centre of its box.
def mouth_y(snout_kind):
    if snout_kind == 'beak':
        return HY + 46
    return HY + 44 if snout_kind not in ('wide', 'horse', 'cow') else HY + 56


def crops(snout_kind):
    my = mouth_y(snout_kind)
    box = {'eyes': (62, HY - 32, 96, 38), 'mouth': (88, my - 18, 44, 40), 'cheeks': (34, HY, 152, 28)}
    return box


def cropped(text_body, box):
    x0, y0, w, h = box
    return svg(w, h, text_body, vb=f'{x0} {y0} {w} {h}')


def piece_offset(box):
    """Where a cropped piece's centre sits in the face armature (the head bone at the neck)."""
    x0, y0, w, h = box
    return [round((x0 + w / 2 - HW / 2) / U, 4), round(CANVAS_UP - (y0 + h / 2 - HH / 2) / U, 4)]


def eyes_svg(kind):
    out = ''
    for s in (-1, 1):
        x, y = HX + s * 30, HY - 14
        if kind == 'open':
            out += e(x, y, 10, 13, OUT, sw=0) + e(x + 3, y - 5, 4, 4, '#ffffff', sw=0)
        elif kind == 'closed':
            out += p(f'M{x - 12} {y} Q{x} {y + 10} {x + 12} {y}', sw=5)
        elif kind == 'happy':
            out += p(f'M{x - 12} {y + 4} Q{x} {y - 12} {x + 12} {y + 4}', sw=6)
    return out


def mouth_svg(kind, snout_kind):
    y = mouth_y(snout_kind)
    if kind == 'rest':
        out = p(f'M{HX - 10} {y - 4} Q{HX - 5} {y + 4} {HX} {y - 2} Q{HX + 5} {y + 4} {HX + 10} {y - 4}', sw=4)
    elif kind == 'smile':
        out = p(f'M{HX - 16} {y - 6} Q{HX} {y + 18} {HX + 16} {y - 6} Z', '#ff7a8a', sw=4)
    else:  # open: chewing
        out = e(HX, y + 2, 10, 11, '#ff7a8a', sw=4)
    return out


def cheeks_svg():
    out = e(HX - 52, HY + 14, 13, 10, '#ff9aa2', sw=0, extra=' opacity="0.7"') + e(HX + 52, HY + 14, 13, 10, '#ff9aa2', sw=0, extra=' opacity="0.7"')
    return out


# ---------------------------------------------------------------------------- body, limbs, clothes

def body_svg(a):
    f, light = a['fur'], a['light']
    out = p('M20 118 C14 60 34 8 60 8 C86 8 106 60 100 118 Z', f)
    out += e(60, 76, 26, 30, light, sw=0)
    if 'dots' in a['extra']:
        out += e(30, 50, 6, 6, light, sw=0) + e(90, 46, 6, 6, light, sw=0)
    return svg(120, 124, out)


def arm_svg(a):
    f = a['fur']
    paw = a['light'] if a['name'] not in ('niao',) else a['fur']
    out = rr_path(6, 4, 28, 62, 14, f) + e(20, 62, 16, 14, paw)
    return svg(40, 80, out)


def leg_svg(a):
    out = rr_path(6, 2, 30, 54, 14, a['fur']) + e(21, 56, 20, 10, a['light'])
    return svg(42, 70, out)


def rr_path(x, y, w, h, r, fill):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{OUT}" stroke-width="{SW}"/>\n'


def clothes_svgs(a):
    shirt, trim, pants = a['shirt'], a['trim'], a['pants']
    body = p('M18 70 C16 40 30 12 60 12 C90 12 104 40 102 70 L104 96 L16 96 Z', shirt)
    body += p('M40 16 Q60 34 80 16', sw=6, stroke=trim) + e(60, 56, 7, 7, trim, sw=3) + e(60, 78, 7, 7, trim, sw=3)
    sleeve = rr_path(4, 2, 32, 34, 12, shirt) + p('M6 32 L34 32', sw=6, stroke=trim)
    leg = rr_path(4, 0, 34, 40, 10, pants)
    pieces = {'CBody': (svg(120, 104, body), (0.5, 0.5)), 'CLArm': (svg(40, 40, sleeve), (0.5, 0.95)),
              'CRArm': (svg(40, 40, sleeve), (0.5, 0.95)), 'CLLeg': (svg(42, 44, leg), (0.5, 1.0)),
              'CRLeg': (svg(42, 44, leg), (0.5, 1.0))}
    return pieces


# ---------------------------------------------------------------------------- the face armature

def face_anim(a):
    n = a['name']
    base = f'Art/Characters/{n}/'
    box = crops(a['snout'])
    disp = lambda s, at: {"sprite": base + s, "pivot": [0.5, 0.5], "offset": at}
    head_at = [0, round(CANVAS_UP, 4)]
    slots = [
        {"name": "head", "bone": "head", "displays": [disp('head', head_at)]},
        {"name": "cheeks", "bone": "head", "displays": [disp('cheeks', piece_offset(box['cheeks']))]},
        {"name": "eyes", "bone": "head",
         "displays": [disp('eyes_' + k, piece_offset(box['eyes'])) for k in ('open', 'closed', 'happy')]},
        {"name": "mouth", "bone": "head",
         "displays": [disp('mouth_' + k, piece_offset(box['mouth'])) for k in ('rest', 'smile', 'open')]},
    ]
    k = lambda f, v, c=None: dict({"frame": f, "value": v}, **({"curve": c} if c else {}))
    d = lambda f, i: {"frame": f, "index": i}
    anims = [
        {"name": "moren", "frames": 90, "playCount": 0,
         "bones": {"head": {"rotate": [k(0, 0, 'in-out-sine'), k(45, 3, 'in-out-sine'), k(90, 0)]}},
         "slots": {"eyes": {"display": [d(0, 0), d(72, 1), d(76, 0)]}, "mouth": {"display": [d(0, 0)]},
                   "cheeks": {"color": [{"frame": 0, "color": "#ffffff"}]}}},
        {"name": "xiao", "frames": 30, "playCount": 0,
         "bones": {"head": {"rotate": [k(0, -4, 'in-out-sine'), k(15, 4, 'in-out-sine'), k(30, -4)]},
                   "root": {"scale": [{"frame": 0, "x": 1, "y": 1, "curve": "out-quad"},
                                      {"frame": 8, "x": 1.04, "y": 1.06, "curve": "in-out-sine"},
                                      {"frame": 30, "x": 1, "y": 1}]}},
         "slots": {"eyes": {"display": [d(0, 2)]}, "mouth": {"display": [d(0, 1)]}}},
        {"name": "chi", "frames": 20, "playCount": 0,
         "bones": {"head": {"rotate": [k(0, 0, 'in-out-sine'), k(5, 2, 'in-out-sine'), k(10, 0, 'in-out-sine'),
                                       k(15, 2, 'in-out-sine'), k(20, 0)]}},
         "slots": {"eyes": {"display": [d(0, 2)]}, "mouth": {"display": [d(0, 2), d(5, 0), d(10, 2), d(15, 0)]}}},
        {"name": "shuijiao", "frames": 120, "playCount": 0,
         "bones": {"head": {"rotate": [k(0, -10, 'in-out-sine'), k(60, -13, 'in-out-sine'), k(120, -10)]},
                   "root": {"scale": [{"frame": 0, "x": 1, "y": 1, "curve": "in-out-sine"},
                                      {"frame": 60, "x": 1.02, "y": 0.98, "curve": "in-out-sine"},
                                      {"frame": 120, "x": 1, "y": 1}]}},
         "slots": {"eyes": {"display": [d(0, 1)]}, "mouth": {"display": [d(0, 0)]}}},
    ]
    return {"format": "dollhouse-armature", "version": 1, "name": f"{n}_face", "frameRate": 30,
            "_note": f"Face of the doll {n}: written by tools/art/characters.py.",
            "defaultAnimation": "moren",
            "bones": [{"name": "root"}, {"name": "head", "parent": "root"}],
            "slots": slots, "animations": anims}


# ---------------------------------------------------------------------------- the template

def comp(t, **fields):
    c = {"type": t}
    if fields:
        c["fields"] = fields
    return c


def sr(sprite, order):
    return comp('SpriteRenderer', sprite=sprite, sortingOrder=order)


HEAD_UP = 0.62   # the face's centre above the neck
CANVAS_UP = HEAD_UP + (HY - HH / 2) / U   # the head canvas's centre above the neck


ENTRY_W = 1.7   # units between neighbours' middles in the board's strip, less the 0.2 gap


def template(a):
    n = a['name']
    art = f'Art/Characters/{n}/'
    suit = f'yifu/{n}yi_'
    mouth_at = 1.6 + CANVAS_UP - (mouth_y(a['snout']) - HH / 2) / U
    arm = lambda side, x: node(side, (x, 1.5, 0), [
        sr(art + 'arm', 5), comp('BoxCollider2D', offset=[0, -0.52], size=[0.5, 0.44]),
        comp('MyTitle', Mytitle='characters_hand', maxCount=1), comp('CharacterHand')],
        [node('C' + side, (0, 0.02, 0), [sr(suit + 'C' + side, 6)])])
    leg = lambda side, x: node(side, (x, 0.62, 0), [sr(art + 'leg', 1)],
                               [node('C' + side, (0, 0.02, 0), [sr(suit + 'C' + side, 2)])])
    head = node('Head', (0, 1.6, 0), [
        comp('BoxCollider2D', offset=[0, HEAD_UP], size=[1.5, 1.3]),
        comp('MyTitle', Mytitle='characters_Tou', maxCount=1),
        comp('Armature', data=f'Anim/{n}_face.anim', sortingOrder=8),
        comp('AnimationPlayer', animation='moren')],
        [node('GlassesPos', (0, round(CANVAS_UP - (HY - 14 - HH / 2) / U, 4), 0))])
    children = [
        leg('LLeg', -0.24), leg('RLeg', 0.24),
        node('Body', (0, 1.06, 0), [sr(art + 'body', 3), comp('BoxCollider2D', size=[1.0, 1.1]),
                                    comp('MyTitle', Mytitle='characters_body', maxCount=1)],
             [node('CBody', (0, -0.02, 0), [sr(suit + 'CBody', 4)])]),
        arm('LArm', -0.46), arm('RArm', 0.46),
        head,
        node('Mouth', (0, round(mouth_at, 4), 0), [
            comp('BoxCollider2D', size=[0.5, 0.34]), comp('MyTitle', Mytitle='character_Mouth', maxCount=-1),
            comp('CantEatTitle', CantEat=CANT_EAT[n]), comp('Mouth')]),
    ]
    root = node(n, (0, 0, 0), [
        comp('SortingGroup', sortingOrder=0),
        # its entry in the board's strip: as wide as the doll with its arms, from the feet up
        comp('RectTransform', anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0],
             anchoredPosition=[0, 0], sizeDelta=[ENTRY_W, 2.9]),
        comp('BoxCollider', center=[0, 1.45, 0], size=[1.5, 2.9, 20]),
        comp('DragMoveCam'),
        comp('SetClothes'),
        comp('Character', hitTitles=['justCharacter', 'huati', 'chair', 'rock'], ignoreUI=True, offset=[0, 0.2, 0]),
    ], children)
    return root


# What each doll's mouth turns away. The plant eaters leave the meat dishes; the meat eaters
# and the others leave the hay and the flowers (only the grazers munch those). Every food is
# eaten by some doll.
_MEAT = ['sausage', 'beef', 'steak', 'tomatoBeef', 'hamburger', 'kebab_vegetable', 'kebab_carrot']
_GRASS = ['hay', 'flower']
CANT_EAT = {
    'mao': _GRASS + ['chickenFood'], 'gou': _GRASS + ['chickenFood'], 'shizi': _GRASS + ['chickenFood'],
    'baozi': _GRASS + ['chickenFood'], 'houzi': _GRASS + ['chickenFood'], 'zhu': ['flower'],
    'niao': _MEAT + ['hay'],
    'tuzi': _MEAT, 'lu': _MEAT, 'yang': _MEAT, 'banma': _MEAT, 'hema': _MEAT, 'niu': _MEAT,
}


def main():
    import checktypes
    types = checktypes.known_types()
    for a in ANIMALS:
        problems = checktypes.check(template(a), f'Characters/{a["name"]}', types=types)
        if problems:
            raise SystemExit('\n'.join(problems))
    for a in ANIMALS:
        n = a['name']
        d = f'{ROOT}/Art/Characters/{n}'
        write(f'{d}/head.svg', head_svg(a))
        box = crops(a['snout'])
        for k in ('open', 'closed', 'happy'):
            write(f'{d}/eyes_{k}.svg', cropped(eyes_svg(k), box['eyes']))
        for k in ('rest', 'smile', 'open'):
            write(f'{d}/mouth_{k}.svg', cropped(mouth_svg(k, a['snout']), box['mouth']))
        write(f'{d}/cheeks.svg', cropped(cheeks_svg(), box['cheeks']))
        write(f'{d}/body.svg', body_svg(a))
        sprite_json(f'{d}/body.sprite.json', (0.5, 0.5))
        write(f'{d}/arm.svg', arm_svg(a))
        sprite_json(f'{d}/arm.sprite.json', (0.5, 0.95))
        write(f'{d}/leg.svg', leg_svg(a))
        sprite_json(f'{d}/leg.sprite.json', (0.5, 0.886))
        for part, (text, pivot) in clothes_svgs(a).items():
            write(f'{ROOT}/yifu/{n}yi_{part}.svg', text)
            sprite_json(f'{ROOT}/yifu/{n}yi_{part}.sprite.json', pivot)
        write(f'{ROOT}/Anim/{n}_face.anim.json', json.dumps(face_anim(a), indent=1) + '\n')
        write(f'{ROOT}/Characters/{n}.template.json', json.dumps(template(a), indent=1) + '\n')


if __name__ == '__main__':
    main()
