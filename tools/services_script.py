"""Writes assets/scripts/services.json, the headless visit of the services a grown-up meets.

    python3 tools/services_script.py ANSWER_STORE_GATE ANSWER_CORNER_GATE ANSWER_RESET_GATE

The parental gate's tasks come from the run's random source, so a script can only pass it by
knowing the answers of a given run: the headless run is reproducible, and with this script as
it stands and the default seed the two tasks are always the same. After a change to the
script (or to what draws random numbers before the gates), run it once, read each gate's
question from services-04-gate.json, services-07-gate.json and services-13-gate.json
(ParentalGate "question"),
and write the script again with the new answers.
"""
import json, os, sys

# Design points of the gate's keys (ParentalGate::KeyDesignPoint).
KEYS = {'1': (762, 470), '2': (960, 470), '3': (1158, 470), '4': (762, 614), '5': (960, 614), '6': (1158, 614),
        '7': (762, 758), '8': (960, 758), '9': (1158, 758), '0': (960, 902), 'OK': (1158, 902)}
TITLE_RATE = (1770, 95)        # the title's rating button, top right
CORNER_ZH = (1150, 580)        # the corner's "中文"
CORNER_CLOSE = (1480, 180)
MAP_BACK = (111, 111)          # the map panel's back button, top left
CORNER_RESET = (730, 870)      # "Reset progress", bottom left of the corner
CONFIRM_ERASE = (1210, 690)    # "Erase" on the question that asks again, right
# After a room switch: its overlay (and the blocker under it) goes down at 3 s; a quarter
# second more before the next tap.
ROOM_SWITCH_WAIT = 3.25


def tap(p, comment=None):
    s = {"type": "tap", "at": list(p) if isinstance(p, tuple) else p}
    if comment:
        s["comment"] = comment
    return s


def wait(t):
    return {"type": "wait", "seconds": t}


def shot(n):
    return {"type": "screenshot", "file": f"services-{n}.png"}


def dump(n):
    return {"type": "dump", "file": f"services-{n}.json"}


def answer(digits, comment):
    out = []
    for i, d in enumerate(digits):
        out += [tap(KEYS[d], comment if i == 0 else None), wait(0.3)]
    return out + [tap(KEYS['OK']), wait(0.5)]


def main():
    a1, a2, a3 = sys.argv[1], sys.argv[2], sys.argv[3]
    # Past the maker's intro at once (its own end), then the title's 2.1 s of animals, board
    # and start button; the rate button is on the title, so the title must stay up.
    steps = [{"type": "wait", "frames": 1},
             {"type": "command", "name": "skipIntro", "comment": "the maker's intro ends at once; the title comes up"},
             wait(2.5), shot('01-title'),
             tap(TITLE_RATE, "the title's rating button: a store link, behind the parental gate"), wait(0.5),
             shot('02-gate'), dump('02-gate')]
    steps += answer('1', "a wrong answer: one is the product of no task") + [shot('03-refused'), dump('03-refused')]
    steps += [tap(TITLE_RATE, "the same link again: a new task"), wait(0.5), dump('04-gate')]
    steps += answer(a1, "the right answer to the task shown") + [dump('05-opened')]
    steps += [tap({"object": "Title/StartButton"}, "into the house"), wait(8.5), shot('06-apartment'),
              tap({"object": "HouseUI/GrownUp_Btn", "offset": [-45, 45]},
                  "the grown-up corner's small grey gear, top right"), wait(0.5), dump('07-gate')]
    steps += answer(a2, "the right answer opens the corner")
    steps += [shot('08-corner'), dump('08-corner'),
              tap(CORNER_ZH, "the language: Chinese, over the system's English"), wait(0.5),
              shot('09-chinese'), dump('09-chinese'),
              tap(CORNER_CLOSE, "close the corner"), wait(0.5),
              tap({"object": "HouseUI/BigMap_Btn", "offset": [-75, 75]}, "the map button, Apartment only"), wait(1.0),
              shot('10-map'), dump('10-map'),
              {"type": "drag", "finger": 1, "path": [[1500, 900], [1480, 905], [700, 900]], "duration": 0.5,
               "comment": "a swipe with a wobble at the start"}, wait(1.5),
              shot('11-scrolled'), dump('11-scrolled'),
              tap(MAP_BACK, "the map's back button"), wait(0.5), shot('12-back'), dump('12-back'),
              {"type": "command", "name": "switchRoom", "args": ["Ice_Room"], "comment": "some progress to erase"},
              wait(ROOM_SWITCH_WAIT),
              {"type": "command", "name": "switchRoom", "args": ["Apartment"]}, wait(ROOM_SWITCH_WAIT),
              tap({"object": "HouseUI/GrownUp_Btn", "offset": [-45, 45]}, "the corner again"), wait(0.5),
              dump('13-gate')]
    steps += answer(a3, "the right answer")
    steps += [tap(CORNER_RESET, "reset progress: the first of two taps"), wait(0.5), shot('14-confirm'), dump('14-confirm'),
              tap(CONFIRM_ERASE, "erase, on the question that asks again"), wait(9.0),
              shot('15-afresh'), dump('15-afresh'), {"type": "quit"}]
    doc = {"comment": "The services a grown-up meets: a store link behind the parental gate, refused on a wrong "
                      "answer and opened on the right one (listed in the dump's openedLinks: a headless run starts "
                      "no program); the grown-up corner through the gate, its language switched to Chinese; the big "
                      "map opened, swiped and closed; a room visited, then the progress reset from the corner (two taps "
                      "in two places), and the house opened afresh. Written by tools/services_script.py.",
           "version": 1, "frameStep": 1 / 60, "steps": steps}
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'scripts', 'services.json')
    with open(out, 'w') as f:
        f.write(json.dumps(doc, indent=1, ensure_ascii=False) + '\n')


if __name__ == '__main__':
    main()
