import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
import rooms, screens, furnish, characters

CEIL = {'apartment': '#f4a259', 'princess': '#ff9ccb', 'sports': '#1c7ed6', 'ins': '#f8c8cc', 'ocean': '#1971c2', 'space': '#2d3866', 'royal': '#ffd43b', 'ice': '#ffffff', 'bopu': '#212529'}
ROOMS = [  # name, folder, screens, drawing
    ('Apartment', 'Apartment', 4, rooms.apartment),
    ('Princess_Room', 'Princess_Room', 3, rooms.princess),
    ('Sports_Room', 'Sports_Room', 3, rooms.sports),
    ('Ins_Room', 'Ins_Room', 2, rooms.ins),
    ('Ocean_Room', 'Ocean_Room', 3, rooms.ocean),
    ('Space_Room', 'Space_Room', 3, rooms.space),
    ('Royal_Room', 'Royal_Room', 3, rooms.royal),
    ('Ice_Room', 'Ice_Room', 2, rooms.ice),
    ('Bopu_Room', 'Bopu_Room', 2, rooms.bopu),
]

layout = {}
for name, folder, n, draw in ROOMS:
    room_pieces(folder, n, draw(n * SCR), CEIL[draw.__name__])
    extra = []
    comps = []
    if name == 'Apartment':
        furnish.clean('Apartment')
        for room in THEMES:
            write(f'{ROOT}/Art/Rooms/Apartment/door_{room}.svg', rooms.door_svg(room))
            sprite_json(f'{ROOT}/Art/Rooms/Apartment/door_{room}.sprite.json', (0.5, 4 / 560))
            extra.append(furnish.door_node(room, rooms.DOOR_X[room], rooms.DOOR_COLORS[room]))
        write(f'{ROOT}/Art/Rooms/Apartment/main_yilong.svg', rooms.yilong_svg())
        # the paper dragon dances ("hd") each time it comes into view; its picture hangs on the
        # skeleton of Anim/yilong.anim, on a child so that hiding the player keeps the watcher
        dragon = node('Dragon', (0, 0, 0), [furnish.comp('Armature', data='Anim/yilong.anim', sortingOrder=-60),
                                            furnish.comp('AnimationPlayer', autoPlay=False)])
        extra.append(node('Main_YiLong', (0, 2.6, 5), [furnish.comp('Main_YiLong', UAC={'ref': 'Apartment/Main_YiLong/Dragon'})],
                          children=[dragon]))
        extra.append(furnish.sliding_door_node())
        comps.append(furnish.apartment_component(THEMES))
        extra += furnish.doll_nodes('Apartment')
        extra += furnish.extra_nodes('Apartment')
    else:
        extra = furnish.room_children(name)
    layout[name] = room_template(name, folder, n, extra, comps=comps)

# the house's back button (on the screen over every themed room, see the main scene)
bw, bh, body = furnish.back_button_picture()
write(f'{ROOT}/Art/UI/back.svg', svg(bw, bh, body))
import board; board.main()   # the character board's shelf and buttons
import gate; gate.main()     # the parental gate's panel and number pad
import housetrim; housetrim.main()   # the ceiling trim over every themed room (see the main scene)

# paint-by-number room: one screen, bounds equal to the screen so the camera never scrolls
room_pieces('NumPaint', 1, screens.numpaint_room(SCR), '#96f2d7')
layout['NumPaint'] = room_template('NumPaint', 'NumPaint', 1, furnish.extra_nodes('NumPaint'))
import paintbook; paintbook.main()   # the painting template, the hint hand, the star burst

# loading overlay: drawn above every room (it is meant to sit under the main camera)
write(f'{ROOT}/Art/Loading/backdrop.svg', screens.loading_backdrop())
for i, f in enumerate((screens.load_bus, screens.load_balloon, screens.load_train, screens.load_boat), 1):
    write(f'{ROOT}/Art/Loading/load_{i}.svg', f())
    sprite_json(f'{ROOT}/Art/Loading/load_{i}.sprite.json', (0.5, 0.5), ppu=50)
sprite_json(f'{ROOT}/Art/Loading/backdrop.sprite.json', (0.5, 0.5), ppu=50)
# The overlay is a screen canvas above every other one (the darkness is 50, the back button
# 60), so nothing of the room being left shows through it. Each picture covers the whole
# screen at its own shape (cropped, never stretched) on any screen.
def cover(name, sprite, ratio, active=None):
    return node(name, comps=[
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
        {"type": "AspectRatioFitter", "fields": {"aspectMode": "EnvelopeParent", "aspectRatio": ratio}},
        {"type": "UiImage", "fields": {"sprite": sprite}}], active=active)


kids = [cover('Backdrop', 'Art/Loading/backdrop', round(1920 / 1080, 6))]
for i in range(1, 5):
    kids.append(cover(f'Load_{i}', f'Art/Loading/load_{i}', round(1920 / 1440, 6), active=(i == 1)))
overlay = node('Loading', comps=[{"type": "Canvas", "fields": {"sortingOrder": 70, "matchWidthOrHeight": 1}}], children=kids)
write(f'{ROOT}/Rooms/Loading.template.json', json.dumps(overlay, indent=1) + '\n')

# title screen
write(f'{ROOT}/Art/Title/sky.svg', screens.title_sky())
sprite_json(f'{ROOT}/Art/Title/sky.sprite.json', (0.5, 0.5), ppu=50)
write(f'{ROOT}/Art/Title/board.svg', screens.title_board())
write(f'{ROOT}/Art/Title/start_button.svg', screens.start_button())
write(f'{ROOT}/Art/Title/rate_button.svg', screens.rate_button())

# the dolls
characters.main()

# the clothing suits (after the dolls: their starting suits' floor and wardrobe pictures)
import suits
suits.main()

print(layout)
