"""The house's ceiling trim: the front edge of the storey above, a wooden beam with a row of
painted scallops under it, seen along the top of the screen in every themed room (the house
frame of a doll's house opened at the front). The Apartment is the hall outside the rooms and
has its own ceiling, so the trim is hidden there (`HideInApartment` on its holder in the main
scene, "Main Camera/HouseTrim"). It hangs from the camera, so it stays at the top of the view
while the room scrolls; it has no collider, so taps aimed at a ceiling lamp pass through it.

One description, drawn like the rooms: outline `OUT`, flat fills, round joints. Run alone
(`python3 tools/art/housetrim.py`) or from gen.py."""
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, OUT, svg, write, sprite_json

SPRITE = 'Art/House/trim'
WIDTH = 3200          # design px (100 per unit): 32 units, wider than a 2.9:1 screen
BEAM = 30             # the beam's height, px
SCALLOP = 40          # width of one scallop, px
DROP = 22             # how far a scallop hangs below the beam, px
HEIGHT = BEAM + DROP + 6
WOOD, WOOD_DARK, PAINT, DOT = '#d9945a', '#b8743f', '#fff1dc', '#ff8fab'


def trim_svg():
    parts = []
    # scallops first, so the beam's lower outline covers their tops
    for k in range(WIDTH // SCALLOP):
        x0 = k * SCALLOP
        r = SCALLOP / 2
        parts.append(f'<path d="M{x0} {BEAM - 4} L{x0} {BEAM + DROP - r} A{r} {r} 0 0 0 {x0 + SCALLOP} {BEAM + DROP - r} '
                     f'L{x0 + SCALLOP} {BEAM - 4} Z" fill="{PAINT}" stroke="{OUT}" stroke-width="4"/>')
        if k % 2 == 0:
            parts.append(f'<circle cx="{x0 + r}" cy="{BEAM + DROP - 12}" r="5" fill="{DOT}"/>')
    parts.append(f'<rect x="-4" y="-6" width="{WIDTH + 8}" height="{BEAM + 6}" fill="{WOOD}" stroke="{OUT}" stroke-width="5"/>')
    # grain and pegs: a darker stripe along the beam and a round peg every 1.92 units
    parts.append(f'<path d="M0 {BEAM * 0.45} H{WIDTH}" stroke="{WOOD_DARK}" stroke-width="3" opacity="0.6"/>')
    for x in range(80, WIDTH, 192):
        parts.append(f'<circle cx="{x}" cy="{BEAM / 2}" r="6" fill="{WOOD_DARK}" stroke="{OUT}" stroke-width="3"/>')
    # rasterized at half size like the room pieces (50 px per unit)
    return svg(WIDTH, HEIGHT, ''.join(parts), pw=WIDTH // 2, ph=HEIGHT // 2)


def main():
    write(f'{ROOT}/{SPRITE}.svg', trim_svg())
    sprite_json(f'{ROOT}/{SPRITE}.sprite.json', (0.5, 1.0), ppu=50)


if __name__ == '__main__':
    main()
