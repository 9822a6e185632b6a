"""Screenshots of the furnished rooms, one per screen of each room, to look at the content.

    python3 tools/art/shots.py DOLLHOUSE OUT_DIR [--size WxH] [--doors-open] [ROOM ...]

DOLLHOUSE is the built app (e.g. build/debug/app/dollhouse). For each room it writes a small
engine scene (a camera and the room's template) into a scratch copy of the assets under
OUT_DIR/_assets, runs the app headless on it and writes OUT_DIR/<Room>_<screen>.png: the
camera at the centre of each screen of the room, left to right, and <Room>_start.png: the
view of a first visit (camera at x = 0). --doors-open shows the Apartment's picture doors
opened, the sliding door too (in the scratch copy only). Nothing in assets/ changes.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ROOT, THEMES  # noqa: E402

SCREENS = {'Apartment': 4, 'Princess_Room': 3, 'Sports_Room': 3, 'Ins_Room': 2, 'Ocean_Room': 3, 'Space_Room': 3,
           'Royal_Room': 3, 'Ice_Room': 2, 'Bopu_Room': 2}


def camera_xs(screens):
    """Camera x at the middle of each screen of a room `screens` screens wide, centred on 0."""
    w = screens * 19.2
    return [round(-w / 2 + 9.6 + 19.2 * i, 3) for i in range(screens)]


def shot_scene(room, x):
    cam = {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [x, 0, -10]},
           "components": [{"type": "Camera", "fields": {"main": True, "orthographicSize": 5.4,
                                                        "backgroundColor": "#bfe6ff"}}]}
    return {"objects": [cam, {"template": f"Rooms/{room}", "name": room}]}


def open_doors(template):
    with open(template) as f:
        root = json.load(f)
    for door in root['children']:
        for kid in door.get('children', []):
            if kid['name'] in ('Opened', 'Closed'):
                kid['active'] = kid['name'] == 'Opened'
        # the sliding door starts open (its behaviour then keeps the shutters apart and the heart shown)
        for c in door.get('components', []):
            if c['type'] == 'Apartment_Door':
                c['fields']['isOpened'] = True
    with open(template, 'w') as f:
        json.dump(root, f)


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    app, out = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    rest = argv[3:]
    size = ['1920', '1080']
    if rest[:1] == ['--size']:
        size = rest[1].split('x')
        rest = rest[2:]
    doors_open = '--doors-open' in rest
    rest = [r for r in rest if r != '--doors-open']
    rooms = rest or ['Apartment'] + THEMES
    os.makedirs(out, exist_ok=True)
    scratch = os.path.join(out, '_assets')
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(os.path.abspath(ROOT), scratch)
    scenes = os.path.join(scratch, 'scenes')
    if doors_open:
        open_doors(os.path.join(scratch, 'Rooms', 'Apartment.template.json'))
    failed = 0
    with tempfile.TemporaryDirectory() as data:
        for room in rooms:
            for i, x in [('start', 0.0)] + list(enumerate(camera_xs(SCREENS[room]))):
                name = f'Shot_{room}_{i}'
                with open(os.path.join(scenes, name + '.json'), 'w') as f:
                    json.dump(shot_scene(room, x), f, indent=1)
                png = os.path.join(out, f'{room}_{i}.png')
                cmd = [app, '--headless', '--assets', scratch, '--scene', name, '--frames', '3',
                       '--data-dir', data, '--screenshot', png,
                       '--width', size[0], '--height', size[1]]
                r = subprocess.run(cmd, capture_output=True, text=True,
                                   env=dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy'))
                errors = [l for l in (r.stdout + r.stderr).splitlines() if 'error' in l.lower() or 'warn' in l.lower()]
                status = 'ok' if r.returncode == 0 else f'FAILED ({r.returncode})'
                failed += r.returncode != 0
                print(f'{png}: {status}')
                for line in errors[:20]:
                    print('   ', line)
    shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
