"""Writes assets/scripts/fixtures_play.json: a headless visit of the themed rooms that uses
each play fixture once (taps, drags, a doll on the slide), with a screenshot and a state
dump after each room's visit. Run: python3 tools/fixtures_play.py

Points are design pixels (1920 x 1080, y down). A room is entered with the camera at x 0;
a slow drag of the floor scrolls it (about 1 unit per 100 px), and a fast one to the room's
end stops at the end, so each view below is reached from where the last one left it.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets')
PX = 100   # design px per world unit at the rooms' zoom


def wait(s, comment=None):
    d = {"type": "wait", "seconds": s}
    if comment:
        d["comment"] = comment
    return d


def at(path, dy=0, dx=0):
    p = {"object": path}
    if dx or dy:
        p["offset"] = [dx, dy]
    return p


def tap(path, dy=0, dx=0, finger=1, comment=None):
    d = {"type": "tap", "finger": finger, "at": at(path, dy, dx)}
    if comment:
        d["comment"] = comment
    return d


def drag(points, duration, finger=1, comment=None):
    d = {"type": "drag", "finger": finger, "path": points, "duration": duration}
    if comment:
        d["comment"] = comment
    return d


def to_end(right):
    """A fast sweep of the floor that leaves the camera at one end of the room."""
    a, b = ([1800, 1000], [200, 1000]) if right else ([200, 1000], [1800, 1000])
    return [drag([a, b], 0.4), wait(0.3), drag([a, b], 0.4), wait(1.2)]


def scroll(units):
    """A slow drag of the floor: the camera moves about `units` to the right."""
    d = int(units * PX / 1.04)
    return [drag([[960 + d // 2, 1000], [960 - d // 2, 1000]], 2.0), wait(1.0)]


def shot(name):
    return [{"type": "screenshot", "file": f"fixtures-{name}.png"}, {"type": "wait", "frames": 1},
            {"type": "dump", "file": f"fixtures-{name}.json"}]


def scroll_to(x):
    """The camera centred on world x (clamped at the room's ends)."""
    return [{"type": "command", "name": "scrollTo", "args": [str(x)]}, wait(0.5)]


def enter(room):
    return [{"type": "command", "name": "switchRoom", "args": [room]}, wait(3.5, f"into the {room}")]


def main():
    s = [{"type": "wait", "frames": 1, "comment": "the title sets itself up"},
         {"type": "command", "name": "startGame", "comment": "past the maker's intro and the title, as a tap on start"},
         wait(6.0, "the loading scene, then the Apartment (the overlay is down at 5 s)")]

    # the princess room first, while its dolls are still up and about
    R = 'Princess_Room'
    s += enter(R) + scroll_to(-4.0)
    s += [drag([at(f'{R}/lu', -110), [1000, 500], at(f'{R}/Slide/Seat', -140)], 1.2, comment="the deer onto the slide"),
          wait(0.6)]
    s += shot('01-princess-slide')
    s += [wait(1.6)] + scroll_to(21.0)
    s += [{"type": "press", "finger": 2, "at": at(f'{R}/MusicBox', -40)},
          {"type": "move", "finger": 2, "at": at(f'{R}/MusicBox', -80, 40)}, wait(1.0)]
    s += shot('02-princess-music-box')
    s += [{"type": "release", "finger": 2}, wait(0.5)]
    s += to_end(False)
    s += [tap(f'{R}/PictureChanger', comment="the next picture"), wait(0.3)]
    s += shot('03-princess-pictures')

    R = 'Ice_Room'
    s += enter(R) + to_end(False)
    s += [tap(f'{R}/Fireplace', -120, comment="the fire flares"), wait(0.4),
          drag([at(f'{R}/Marshmallow', -25), [700, 620], at(f'{R}/SkewerStand', -140)], 1.0,
               comment="a marshmallow onto the skewer"), wait(1.0)]
    s += shot('04-ice-fire-skewer')
    s += to_end(True)
    s += [tap(f'{R}/Telephone', -70, dx=8, comment="a wobbly finger: the telephone rings"), wait(0.5),
          drag([at(f'{R}/Mop', -150), at(f'{R}/Puddle_1', -120, -40), at(f'{R}/Puddle_1', -120, 40),
                at(f'{R}/Puddle_1', -120, -40), at(f'{R}/Puddle_1', -120, 40), at(f'{R}/Puddle_1', -120, -40)], 2.5,
               comment="the mop wipes the puddle"), wait(1.0)]
    s += shot('05-ice-phone-mop')

    R = 'Ins_Room'
    s += enter(R) + to_end(False)
    s += [tap(f'{R}/FlowerBob', -100, comment="the flower dips and springs"), wait(0.6)]
    s += [tap(f'{R}/PhotoCamera', -150, comment="a photo of the room"), wait(1.0),
          tap(f'{R}/PhotoCamera', -150, dx=10), wait(1.0)]
    s += shot('06-ins-flower-camera')
    s += to_end(True)
    s += [drag([at(f'{R}/Oven/OvenTop/Food_bread', -20), [1180, 640], at(f'{R}/Oven', -115, 12)], 0.9,
               comment="the roll from the oven's top into the oven: warm, it steams"), wait(1.0)]
    s += shot('07-ins-oven')

    R = 'Sports_Room'
    s += enter(R) + to_end(True)
    s += [tap(f'{R}/FootballTable', -115, comment="the rods kick"), wait(0.4),
          drag([at(f'{R}/HoopBall', -45), [1200, 400], at(f'{R}/Hoop', -30)], 1.0, comment="a ball into the hoop"),
          wait(0.3),
          drag([at(f'{R}/Dumbbell', -30), [1550, 700], [1500, 760]], 0.6, finger=2, comment="the dumbbell thuds"),
          wait(1.5)]
    s += shot('08-sports')

    R = 'Space_Room'
    s += enter(R) + to_end(True)
    s += [tap(f'{R}/Telescope', -140, comment="the telescope swings"), wait(0.3),
          tap(f'{R}/SpaceCabin', -150, comment="the cabin doors slide open"), wait(1.0)]
    s += shot('09-space-cabin-telescope')
    s += to_end(False)
    s += [tap(f'{R}/ColourLamp', comment="the colour lamp cycles"), wait(1.2)]
    s += shot('10-space-lamp-robot')

    R = 'Ocean_Room'
    s += enter(R) + to_end(False)
    s += [tap(f'{R}/ShowerHead', comment="the shower runs"), wait(1.0)]
    s += shot('11-ocean-bathtub')
    s += to_end(True)
    s += [tap(f'{R}/WaterTap', comment="the tap fills the pool"), wait(2.8),
          tap(f'{R}/BeachCabin', -130, comment="the beach cabin opens"), wait(0.8)]
    s += shot('12-ocean-pool-cabin')

    R = 'Royal_Room'
    s += enter(R) + to_end(False)
    s += [tap(f'{R}/Parrot', -60, comment="the parrot flaps and squawks"), wait(0.4)]
    s += shot('13-royal-parrot')
    s += to_end(True)
    s += shot('14-royal-dragons')

    R = 'Bopu_Room'
    s += enter(R) + to_end(False)
    s += [drag([at(f'{R}/Cart', -60), [700, 1000], [1400, 1000]], 1.5, comment="the cart runs to the end of its rail"),
          wait(0.5)]
    s += shot('15-bopu-cart')
    # back in the hall: the rooms' ceiling trim is hidden here (and shows in every room above)
    s += [{"type": "command", "name": "switchRoom", "args": ["Apartment"]}, wait(3.5, "back into the Apartment")]
    s += shot('16-apartment')
    s += [{"type": "quit"}]
    doc = {"comment": "Every themed room's play fixtures used once: fire, telephone, skewer and mop in the ice room; "
                      "flower and photo camera in the Ins room; football table, hoop and dumbbell in the sports room; "
                      "telescope, cabin, colour lamp and robot in the space room; shower, water tap and beach cabin "
                      "in the ocean room; the slide, music box and picture changer in the princess room; the parrot "
                      "and dragons in the royal room; the cart in the pop-art room.",
           "version": 1, "frameStep": 1 / 60, "steps": s}
    with open(os.path.join(ROOT, 'scripts', 'fixtures_play.json'), 'w') as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write('\n')


if __name__ == '__main__':
    main()
