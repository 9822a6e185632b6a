"""The character board: the low toy shelf that slides up from the bottom of the screen with the
dolls standing on it, and its two round buttons (open: a doll's face over an arrow up; close:
an arrow down). Drawn in the house's look: the shared outline, flat warm fills, a soft shadow.

Writes assets/Art/UI/board_panel.svg (+ .sprite.json: pivot at the middle of the shelf's top
edge, 100 px per unit, so the picture hangs below the point where the dolls' feet stand),
board_open.svg and board_close.svg. Run alone or through gen.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, OUT, write, svg, sprite_json, rr, circ, path, star

PANEL_W, PANEL_H = 2600, 260   # px; wide enough for a 21:9 screen at the design height
RIM = 30                        # px of the shelf's top board above the front


def panel():
    w, h = PANEL_W, PANEL_H
    parts = [
        # the shadow the shelf throws on the room behind it
        rr(0, 6, w, h, 34, '#9a5f35', extra=' opacity="0.25"'),
        # the front of the shelf
        rr(8, RIM, w - 16, h - RIM + 30, 30, '#f2b872', OUT, 6),
        # the top board the dolls stand on
        rr(0, 0, w, RIM + 18, 18, '#c47a3a', OUT, 6),
        rr(14, 8, w - 28, 10, 5, '#e0985a'),
    ]
    # a painted border of hearts and stars along the front, spaced like a child's stickers
    for i, x in enumerate(range(120, w - 60, 240)):
        y = RIM + 120
        if i % 2:
            parts.append(star(x, y, 34, '#ffd43b', OUT, 4))
        else:
            parts.append(path(f'M{x} {y + 30} C{x - 46} {y - 2} {x - 36} {y - 44} {x} {y - 20} '
                              f'C{x + 36} {y - 44} {x + 46} {y - 2} {x} {y + 30} Z', '#ff8fab', OUT, 4))
    # a light strip under the rim, the board's thickness seen from the front
    parts.append(rr(8, RIM + 14, w - 16, 16, 8, '#d98c4a'))
    return w, h, ''.join(parts)


def round_button(inner):
    """A round button like the back button, with its own sign inside."""
    w = h = 120
    return w, h, ''.join([circ(60, 64, 54, '#9a5f35', extra=' opacity="0.3"'),
                          circ(60, 58, 54, '#ffffff', OUT, 6), circ(60, 58, 44, '#51cf66'), inner])


def open_button():
    face = ''.join([circ(60, 44, 20, '#ffe8cc', OUT, 4), circ(53, 42, 3, OUT), circ(67, 42, 3, OUT),
                    path('M52 50 Q60 57 68 50', 'none', OUT, 3)])
    arrow = path('M38 86 L60 66 L82 86', 'none', '#ffffff', 10)
    return round_button(face + arrow)


def close_button():
    return round_button(path('M36 48 L60 74 L84 48', 'none', '#ffffff', 12))


def main():
    w, h, body = panel()
    write(f'{ROOT}/Art/UI/board_panel.svg', svg(w, h, body))
    sprite_json(f'{ROOT}/Art/UI/board_panel.sprite.json', (0.5, 1 - 8 / h), ppu=100)
    for name, f in (('board_open', open_button), ('board_close', close_button)):
        bw, bh, b = f()
        write(f'{ROOT}/Art/UI/{name}.svg', svg(bw, bh, b))


if __name__ == '__main__':
    main()
