"""The parental gate's panel and number pad: assets/Art/UI/Gate/*.svg.

The gate is the grown-ups' door, so it is drawn calmer than the house: a cream card with a
small padlock, plain keys that a text label sits on (the digits are the game's own font), a
green tick key, an orange rub-out key and a red close button. The privacy screen (first launch,
and the title's privacy button) shares the style: a light card with a shield, wide buttons. Run alone or through gen.py."""
from common import *

PANEL_W, PANEL_H = 1040, 960
KEY_W, KEY_H = 170, 120


def panel():
    o = [rr(12, 20, PANEL_W - 24, PANEL_H - 26, 60, '#b197fc', None),          # shadow
         rr(12, 12, PANEL_W - 24, PANEL_H - 26, 60, '#fff9ef', OUT, 10),
         rr(40, 40, PANEL_W - 80, PANEL_H - 80, 44, 'none', '#e5dbff', 6),
         # the padlock at the top left: "this part is locked for little ones"
         path('M92 96 V78 A28 28 0 0 1 148 78 V96', 'none', OUT, 9),
         rr(78, 94, 84, 66, 14, '#ffd43b', OUT, 6),
         circ(120, 122, 9, OUT)]
    return svg(PANEL_W, PANEL_H, ''.join(o))


def key(fill='#ffffff', shade='#d0bfff', mark=''):
    o = [rr(6, 12, KEY_W - 12, KEY_H - 16, 28, shade),
         rr(6, 6, KEY_W - 12, KEY_H - 16, 28, fill, OUT, 6), mark]
    return svg(KEY_W, KEY_H, ''.join(o))


def key_ok():
    tick = path('M55 58 L78 82 L118 36', 'none', '#ffffff', 14)
    return key('#51cf66', '#2f9e44', tick)


def key_delete():
    arrow = path('M50 56 L74 34 H124 V78 H74 Z', '#ffffff', OUT, 5) + \
        path('M88 46 L108 66 M108 46 L88 66', 'none', '#e8590c', 8)
    return key('#ff922b', '#e8590c', arrow)


def entry():
    return svg(360, 100, rr(6, 6, 348, 88, 24, '#ffffff', '#9775fa', 6))


def close():
    o = [circ(55, 59, 48, '#c92a2a'), circ(55, 53, 48, '#ff6b6b', OUT, 6),
         path('M37 35 L73 71 M73 35 L37 71', 'none', '#ffffff', 12)]
    return svg(110, 110, ''.join(o))


def privacy_panel():
    w, h = 1400, 900
    o = [rr(12, 20, w - 24, h - 26, 60, '#74c0fc'),
         rr(12, 12, w - 24, h - 26, 60, '#f8fbff', OUT, 10),
         rr(40, 40, w - 80, h - 80, 44, 'none', '#d0ebff', 6),
         shield(110, 110, 1.0)]
    return svg(w, h, ''.join(o))


def shield(cx, cy, s):
    d = (f'M{cx} {cy - 50 * s} L{cx + 42 * s} {cy - 34 * s} V{cy + 2 * s} '
         f'Q{cx + 42 * s} {cy + 38 * s} {cx} {cy + 56 * s} Q{cx - 42 * s} {cy + 38 * s} {cx - 42 * s} {cy + 2 * s} '
         f'V{cy - 34 * s} Z')
    tick = path(f'M{cx - 18 * s} {cy + 2 * s} L{cx - 4 * s} {cy + 18 * s} L{cx + 22 * s} {cy - 14 * s}', 'none', '#ffffff', 9 * s)
    return path(d, '#4dabf7', OUT, 6) + tick


def wide_button(fill, shade):
    bw, bh = 380, 120
    return svg(bw, bh, rr(6, 14, bw - 12, bh - 18, 40, shade) + rr(6, 6, bw - 12, bh - 18, 40, fill, OUT, 6))


def privacy_button():
    o = [rr(10, 14, 160, 160, 44, '#1c7ed6'), rr(10, 8, 160, 160, 44, '#74c0fc', OUT, 8), shield(90, 88, 1.15)]
    return svg(180, 180, ''.join(o))


def main():
    folder = f'{ROOT}/Art/UI/Gate'
    for name, f in (('panel', panel), ('key', key), ('key_ok', key_ok), ('key_delete', key_delete),
                    ('entry', entry), ('close', close), ('privacy_panel', privacy_panel),
                    ('button_agree', lambda: wide_button('#51cf66', '#2f9e44')),
                    ('button_more', lambda: wide_button('#ffffff', '#a5d8ff')),
                    ('privacy_button', privacy_button)):
        write(f'{folder}/{name}.svg', f())


if __name__ == '__main__':
    main()
