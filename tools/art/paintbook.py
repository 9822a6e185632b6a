"""The paint book's screen: the painting template, the hint hand, the star burst of a suit
that appears in its room, and the paint book's manager in the paint room (a module of
furnish.EXTRA_MODULES; gen.py passes it the paint room too).

Writes:
  assets/Paint/paintGlobal_Res.template.json  the painting made for each open picture: the
      boards behind the picture (tablet and phone), the frame corners "LeftDown"/"RightUp",
      the picture object (PaintSvgs, its frame limiter and pinch-zoom), the win effect, and a
      screen canvas with the back button and the palette (PALETTE_BUTTONS buttons, more than
      any picture has colours; the unused ones are hidden when a picture opens).
  assets/Hand/HitHands.template.json          the zoom hint: a hand whose two fingers spread
      apart, three frames shown in turn by HintScale.
  assets/Effect/suiteStar.template.json       the burst of stars shaped like a silhouette.
  assets/Art/Paint/*.svg, assets/Art/Hand/*.svg  their pictures.
Run: python3 tools/art/paintbook.py (gen.py runs room_nodes through furnish.EXTRA_MODULES).
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import OUT, ROOT, circ, node, path, rr, spr, star, svg, write  # noqa: E402

PREFIXES = ()
PALETTE_BUTTONS = 12
CELL = 150
# The frame the picture is kept in, world units about the screen's centre (inside the
# tablet's 14.4 x 10.8 view, between the palette's two columns).
FRAME = (4.4, 4.3)
ART = f'{ROOT}/Art/Paint'


def comp(t, **fields):
    c = {"type": t}
    if fields:
        c["fields"] = fields
    return c


def rect(anchor_min, anchor_max, pivot, pos, size):
    return comp('RectTransform', anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


# ---------------------------------------------------------------- pictures
def board_svg(w, h):
    """A sheet of drawing paper pinned on a wooden board."""
    body = [rr(6, 6, w - 12, h - 12, 46, '#d9a066', OUT, 8),
            rr(34, 34, w - 68, h - 68, 26, '#fffdf6', '#e8d7b8', 6)]
    for x, y in ((60, 60), (w - 60, 60), (60, h - 60), (w - 60, h - 60)):
        body.append(circ(x, y, 14, '#ff6b6b', OUT, 5))
    return svg(w, h, '\n'.join(body))


def blob_svg():
    """A paint blob for a palette button: white (the button's colour tints it), dark edge."""
    d = ('M75 8 C108 6 140 30 142 66 C145 104 126 140 84 142 C44 145 8 124 8 84 '
         'C6 46 36 10 75 8 Z')
    return svg(150, 150, path(d, '#ffffff', OUT, 7) + '\n' +
               path('M44 40 C54 30 70 26 82 28', 'none', '#ffffff', 10, ' opacity="0.6"'))


def badge_svg():
    return svg(64, 64, circ(32, 32, 27, '#ffffff', OUT, 5))


def win_svg():
    """The celebration: a ring of stars and a ribbon rosette."""
    w = h = 700
    body = []
    for k in range(10):
        a = 2 * math.pi * k / 10
        cx, cy = 350 + 290 * math.cos(a), 350 + 290 * math.sin(a)
        body.append(star(cx, cy, 46, ['#ffd43b', '#ff8787', '#74c0fc', '#8ce99a', '#da77f2'][k % 5], OUT, 5))
    body.append(path('M300 420 L250 640 L310 600 L340 660 L350 430 Z', '#ff6b6b', OUT, 6))
    body.append(path('M400 420 L450 640 L390 600 L360 660 L350 430 Z', '#ff6b6b', OUT, 6))
    body.append(circ(350, 330, 130, '#ffd43b', OUT, 8))
    body.append(star(350, 330, 90, '#fff3bf', OUT, 6))
    return svg(w, h, '\n'.join(body))


def spark_svg():
    return svg(64, 64, star(32, 32, 28, '#fff3bf', '#f59f00', 4))


def hand_svg(spread):
    """A hand seen from above, thumb and forefinger `spread` apart (0 to 1)."""
    w, h = 260, 300
    skin, nail = '#ffd8b1', '#fff0e0'
    a = 0.25 + 0.55 * spread                # the fingers' opening, radians either side
    palm = rr(80, 170, 110, 110, 46, skin, OUT, 7)
    fingers = []
    for side in (-1, 1):
        ang = -math.pi / 2 + side * a
        x0, y0 = 135 + side * 28, 190
        x1, y1 = x0 + 120 * math.cos(ang), y0 + 120 * math.sin(ang)
        fingers.append(f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{OUT}" '
                       f'stroke-width="44" stroke-linecap="round"/>')
        fingers.append(f'<line x1="{x0:.1f}" y1="{y0:.1f}" x2="{x1:.1f}" y2="{y1:.1f}" stroke="{skin}" '
                       f'stroke-width="31" stroke-linecap="round"/>')
        fingers.append(circ(x1, y1, 9, nail))
    # Arrows outwards once the fingers are open: "spread them".
    arrows = ''
    if spread > 0.6:
        arrows = (path('M30 60 L70 40 L66 78 Z', '#ff6b6b', OUT, 4) +
                  path('M230 60 L190 40 L194 78 Z', '#ff6b6b', OUT, 4))
    return svg(w, h, '\n'.join(fingers) + '\n' + palm + '\n' + arrows)


def write_art():
    write(f'{ART}/board_pad.svg', board_svg(1160, 1000))
    write(f'{ART}/board_phone.svg', board_svg(1400, 1000))
    write(f'{ART}/blob.svg', blob_svg())
    write(f'{ART}/badge.svg', badge_svg())
    write(f'{ART}/win.svg', win_svg())
    write(f'{ART}/spark.svg', spark_svg())
    for k, s in enumerate((0.0, 0.5, 1.0)):
        write(f'{ROOT}/Art/Hand/hand_{k}.svg', hand_svg(s))


# ---------------------------------------------------------------- templates
def button_node(k):
    badge = node('Badge', comps=[rect((1, 0), (1, 0), (1, 0), (6, -6), (64, 64)),
                                 comp('UiImage', sprite='Art/Paint/badge')],
                 children=[node('Num', comps=[rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                              comp('Text', text=str(k), fontSize=40, alignment='MiddleCenter',
                                                   color='#3a2a26')])])
    return node(f'Btn{k}', comps=[rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (CELL, CELL)),
                                  comp('UiImage', sprite='Art/Paint/blob'), comp('Button'), comp('ColorBtnItem')],
                children=[badge])


def painting_template():
    root = 'paintGlobal'
    fx, fy = FRAME
    win = node('WinEffect', (0, 0, -2), active=False, comps=[spr('Art/Paint/win', 400)], children=[
        node('Sparks', comps=[comp('ParticleSystem', duration=3, looping=True, playOnAwake=True, startLifetime=[0.8, 1.4],
                                   startSpeed=[2, 4], startSize=[0.3, 0.6], rateOverTime=30, shape='Circle', radius=2.5,
                                   direction='Outward', gravity=[0, -2], particleSprite='Art/Paint/spark',
                                   colorOverLifeEnd=[1, 1, 1, 0], sortingOrder=401)])])
    picture = node('Picture', (0, 0, 0), comps=[comp('PaintSvgs'), comp('LimitedPos'),
                                                comp('PinchZoom', minScale=0.8, maxScale=10)])
    palette = node('ColorBtn', comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0.5), (-779, 0), (2 * CELL + 1368, 1040)),
        comp('GridLayoutGroup', cellSize=[CELL, CELL], spacing=[1368, 24], startCorner='UpperLeft',
             startAxis='Vertical', constraint='FixedRowCount', constraintCount=4, childAlignment='MiddleLeft'),
        comp('ColorBtn')], children=[button_node(k) for k in range(1, PALETTE_BUTTONS + 1)])
    back = node('Back_Btn', comps=[rect((0, 1), (0, 1), (0, 1), (36, -36), (150, 150)),
                                   comp('UiImage', sprite='Art/UI/back', preserveAspect=True), comp('Button')])
    canvas = node('PaintCanvas', comps=[comp('Canvas', sortingOrder=45, matchWidthOrHeight=1)],
                  children=[back, palette])
    kids = [node('Board_Pad', (0, 0, 5), comps=[spr('Art/Paint/board_pad', -50)]),
            node('Board_Phone', (0, 0, 5), comps=[spr('Art/Paint/board_phone', -50)]),
            node('LeftDown', (-fx, -fy, 0)), node('RightUp', (fx, fy, 0)),
            picture, win, canvas]
    return node(root, comps=[comp('NumPaintGlobal', color_Str='Paint/colors',
                                  board_Pad={'ref': f'{root}/Board_Pad'}, board_phone={'ref': f'{root}/Board_Phone'},
                                  leftDown_Tf={'ref': f'{root}/LeftDown'}, rightUp_Tf={'ref': f'{root}/RightUp'},
                                  back_Btn={'ref': f'{root}/PaintCanvas/Back_Btn'},
                                  win_Effect={'ref': f'{root}/WinEffect'})], children=kids)


def hand_template():
    frames = [node(f'Hand{k}', (0, 0, 0), comps=[spr(f'Art/Hand/hand_{k}', 500)], active=(k == 0)) for k in range(3)]
    return node('HitHands', (0, 0, -3), comps=[comp('HintScale', hands=[{'ref': f'HitHands/Hand{k}'} for k in range(3)])],
                children=frames)


def star_template():
    return node('suiteStar', comps=[
        comp('ParticleSystem', duration=0.6, looping=False, playOnAwake=True, startLifetime=[0.6, 1.1],
             startSpeed=[0.6, 1.8], startSize=[0.25, 0.5], rateOverTime=0, bursts=[{'time': 0, 'count': 45}],
             shape='Circle', radius=0.8, direction='Outward', particleSprite='Art/Paint/spark',
             sizeOverLife=[1, 0.3], colorOverLifeEnd=[1, 1, 1, 0], sortingOrder=300),
        comp('Destroy', tiem=2.0)])


def write_templates():
    import checktypes
    for tree, rel in ((painting_template(), 'Paint/paintGlobal_Res'), (hand_template(), 'Hand/HitHands'),
                      (star_template(), 'Effect/suiteStar')):
        problems = checktypes.check(tree, rel)
        if problems:
            raise SystemExit(f'{rel}: ' + '; '.join(problems))
        write(f'{ROOT}/{rel}.template.json', json.dumps(tree, indent=1, ensure_ascii=False) + '\n')


# ---------------------------------------------------------------- the paint room
def room_nodes(room):
    """The paint book's manager lives in the paint room; the painting is made under it, at
    the screen's centre."""
    if room != 'NumPaint':
        return []
    return [node('PaintBook', (0, 0, 0), comps=[comp('NumberPaint', paintGlobal_Res='Paint/paintGlobal_Res',
                                                     suiteStar='Effect/suiteStar')])]


def main():
    write_art()
    write_templates()


if __name__ == '__main__':
    main()
