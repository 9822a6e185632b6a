"""Sound effects: one recipe per catalogue name.

Each recipe returns the finished mono samples. They are meant for small children: soft
attacks, round timbres (low-passed, no harsh highs), short, and a cartoon take on each
thing rather than a realistic one.
"""

from __future__ import annotations

from soxsynth import Loop, Mix, decay, fade, fx, hz, one_shot, process, tone

RECIPES = {}


def recipe(func=None, *, name=None):
    """Register a recipe under its function name (or `name`, where the catalogue name
    would shadow a building block)."""
    def register(f):
        RECIPES[name or f.__name__] = f
        return f
    return register(func) if func is not None else register


# ---------------------------------------------------------------------------------------
# Building blocks

SOFT = fx("lowpass", 7000)  # every effect ends with this: nothing shrill


def bell(f, length=1.6, bright=1.0):
    """Struck metal bar: inharmonic partials, exponential ring."""
    f = hz(f)
    return tone(length, [("sine", f, 0.62), ("sine", f * 2.76, 0.2 * bright),
                         ("sine", f * 5.40, 0.07 * bright)], decay(length))


def chime(f, length=1.2):
    """Rounder, harmonic bell (music-box like)."""
    f = hz(f)
    return tone(length, [("sine", f, 0.7), ("sine", 2 * f, 0.2), ("sine", 3 * f, 0.06)],
                decay(length))


def noise(length, color="pinknoise", effects=()):
    return tone(length, [(color, 0)], list(effects))


def swish(length, centre, width="1q", color="pinknoise", shape="h"):
    """Filtered noise that swells in and out."""
    return noise(length, color, fx("bandpass", centre, width) +
                 fade(shape, length * 0.45, length, length * 0.55))


def tick(f, length=0.03, noise_db=-10.0):
    """Tiny click: a decaying sine with a breath of noise on the attack."""
    m = Mix()
    m.add(tone(length, [("sine", f)], decay(length, 0.0005)))
    m.add(noise(0.006, "whitenoise", fx("highpass", 2500) + decay(0.006, 0.0003)), 0, noise_db)
    return m.buf


def knock(f, length=0.08):
    """Wooden knock."""
    return tone(length, [("triangle", f, 0.7), ("sine", f * 2.3, 0.2)],
                fx("lowpass", 3000) + decay(length, 0.0008))


def thud(f0=90, f1=45, length=0.3):
    """Soft low thump."""
    m = Mix()
    m.add(tone(length, [("sine", f"{f0}/{f1}")], decay(length, 0.002)))
    m.add(noise(0.08, "brownnoise", fx("lowpass", 400) + decay(0.08, 0.001)), 0, -6)
    return m.buf


def bubble(f0, f1, length=0.05):
    """Rising sine blip: the classic water bubble."""
    return tone(length, [("sine", f"{f0}/{f1}")], fade("q", 0.004, length, length * 0.6))


def voiced(length, f0, bends, wave="sawtooth", filters=(), env=None, extra=()):
    """A sung/animal tone: a buzzy source, a pitch contour made of sox `bend`s
    (delay,cents,duration), filters for the vowel, and an envelope. The contour is made
    in its own pass: an envelope that ends early would otherwise cut the bends short."""
    source = tone(length + BEND_SPARE, [(wave, f0)], pitch_bends(bends) + fx("trim", 0, length))
    return process(source, list(extra) + list(filters) +
                   (env if env is not None else fade("q", 0.03, length, min(0.15, length / 2))),
                   normalise=False)


# sox `bend` needs some audio past its last bend; tones are made this much longer, then cut.
BEND_SPARE = 0.2


def pitch_bends(bends):
    return ["bend", "-f", "50", "-o", "32", *bends] if bends else []


def finish(m, post=(), tail=0.3, **kw):
    return one_shot(m, list(post) + SOFT, tail=tail, **kw)


# ---------------------------------------------------------------------------------------
# Touches


@recipe
def click1():
    m = Mix()
    m.add(tick(2100, 0.035))
    return finish(m, tail=0.05)


@recipe
def click2():
    m = Mix()
    m.add(bubble(420, 1150, 0.055))
    m.add(tick(1400, 0.02), 0.04, -8)
    return finish(m, tail=0.06)


@recipe
def click3():
    m = Mix()
    m.add(knock(620, 0.09))
    return finish(m, fx("reverb", 20, 60, 20), tail=0.08)


@recipe
def click4():
    m = Mix()
    m.add(tone(0.07, [("sine", "1050/1650", 0.8), ("sine", "2100/3300", 0.1)],
               fade("q", 0.003, 0.07, 0.05)))
    return finish(m, tail=0.05)


# ---------------------------------------------------------------------------------------
# Eating and food


def crunch(length, centre, seed_len):
    return noise(seed_len, "pinknoise",
                 fx("bandpass", centre, "0.8q", "tremolo", 63, 85) + decay(length, 0.002))


@recipe
def eatFood1():
    m = Mix()
    for i, (at, c) in enumerate([(0.0, 2300), (0.21, 2000), (0.42, 2500)]):
        m.add(crunch(0.11, c, 0.11 + 0.001 * i), at)
        m.add(tone(0.09, [("sine", "220/140")], decay(0.09)), at, -8)
    return finish(m, fx("reverb", 15, 50, 20))


@recipe
def eatFood2():
    m = Mix()
    for at, f in [(0.0, 260), (0.26, 230)]:
        # "nom": a closed-mouth hum that opens a little
        m.add(voiced(0.17, f, ["0,250,0.08", "0,-300,0.07"], "sawtooth",
                     fx("lowpass", 700, "bandpass", 500, "1.2q")), at)
        m.add(crunch(0.06, 1800, 0.061), at + 0.1, -9)
    return finish(m, fx("reverb", 15, 50, 20))


@recipe
def CEEat():
    m = Mix()
    # big chomp ...
    m.add(noise(0.12, "pinknoise", fx("bandpass", 1400, "0.7q", "tremolo", 55, 70) +
                decay(0.12, 0.002)), 0.0)
    m.add(thud(140, 70, 0.18), 0.0, -3)
    m.add(noise(0.1, "pinknoise", fx("bandpass", 1700, "0.7q", "tremolo", 55, 70) +
                decay(0.1, 0.002)), 0.2)
    m.add(thud(150, 75, 0.15), 0.2, -5)
    # ... and a round gulp
    m.add(tone(0.22, [("sine", "520/160", 0.8), ("sine", "1040/320", 0.1)],
               fade("q", 0.02, 0.22, 0.1)), 0.42, -1)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def compoundFood():
    m = Mix()
    for i, n in enumerate(["C6", "E6", "G6", "C7"]):
        m.add(bell(n, 0.9, 0.7), 0.07 * i, -2 - i)
    m.add(bubble(500, 1300, 0.06), 0.32)
    m.add(noise(0.5, "whitenoise", fx("highpass", 5000, "lowpass", 8000) +
                fade("h", 0.2, 0.5, 0.3)), 0.05, -26)
    return finish(m, fx("reverb", 40, 40, 50))


# ---------------------------------------------------------------------------------------
# Clothes, weather, board


@recipe
def changeClothes():
    m = Mix()
    m.add(swish(0.32, 2200, "0.7q"), 0.0)
    m.add(swish(0.28, 1600, "0.7q"), 0.18, -3)
    for i, n in enumerate(["E6", "G#6", "B6", "E7"]):
        m.add(bell(n, 0.7, 0.6), 0.34 + 0.06 * i, -5 - 1.5 * i)
    return finish(m, fx("reverb", 35, 40, 40))


@recipe
def changeWeather():
    m = Mix()
    m.add(noise(1.6, "pinknoise", fx("lowpass", 1300, "highpass", 200, "tremolo", 1.3, 30) +
                fade("h", 0.6, 1.6, 0.8)), 0.0, -4)
    for i, n in enumerate(["C7", "A6", "G6", "E6", "D6", "C6"]):
        m.add(bell(n, 0.8, 0.5), 0.25 + 0.09 * i, -7)
    for i, n in enumerate(["C6", "E6", "G6", "C7"]):
        m.add(bell(n, 1.0, 0.5), 0.9 + 0.08 * i, -8)
    return finish(m, fx("reverb", 50, 40, 60))


@recipe
def openBanshi():
    m = Mix()
    m.add(swish(0.42, 1100, "0.8q"), 0.0)
    m.add(tone(0.36, [("sine", "380/880")], fade("h", 0.15, 0.36, 0.2)), 0.03, -12)
    m.add(bubble(600, 1200, 0.05), 0.38, -6)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def closeBanshi():
    m = Mix()
    m.add(swish(0.42, 900, "0.8q"), 0.0)
    m.add(tone(0.36, [("sine", "880/360")], fade("h", 0.15, 0.36, 0.2)), 0.03, -12)
    m.add(thud(120, 70, 0.14), 0.38, -4)
    return finish(m, fx("reverb", 20, 50, 30))


# ---------------------------------------------------------------------------------------
# Doors, drawers, curtains, furniture


def creak(length, f0, bend_cents, centre=1500, rate=13):
    """Stick-slip creak: a slow buzz chopped by a tremolo, seen through a band-pass."""
    return voiced(length, f0, [f"0,{bend_cents},{length * 0.9:.3f}"], "sawtooth",
                  fx("bandpass", centre, "0.6q", "highpass", 350),
                  fade("q", 0.06, length, length * 0.4),
                  extra=fx("tremolo", rate, 70))


@recipe
def openDoor():
    m = Mix()
    m.add(creak(0.62, 95, 320), 0.0)
    m.add(thud(85, 45, 0.3), 0.6, -1)
    m.add(knock(240, 0.07), 0.6, -9)
    return finish(m, fx("reverb", 25, 60, 40))


@recipe
def openCloseShelf():
    m = Mix()
    m.add(creak(0.3, 150, 250, 1800, 17), 0.0, -2)
    m.add(knock(420, 0.08), 0.3)
    return finish(m, fx("reverb", 20, 60, 30))


@recipe
def openChouTi():
    m = Mix()
    m.add(noise(0.32, "brownnoise", fx("bandpass", 700, "0.6q", "tremolo", 36, 45) +
                fade("q", 0.05, 0.32, 0.12)), 0.0)
    m.add(knock(330, 0.06), 0.31, -5)
    return finish(m, fx("reverb", 15, 60, 30))


@recipe
def closeChouTi():
    m = Mix()
    m.add(noise(0.26, "brownnoise", fx("bandpass", 650, "0.6q", "tremolo", 40, 45) +
                fade("q", 0.04, 0.26, 0.05)), 0.0)
    m.add(thud(150, 70, 0.14), 0.25)
    m.add(knock(300, 0.06), 0.25, -4)
    return finish(m, fx("reverb", 15, 60, 30))


@recipe
def lianzi():
    m = Mix()
    m.add(swish(0.55, 3000, "0.6q"), 0.0)
    for i, at in enumerate([0.03, 0.11, 0.17, 0.26, 0.33, 0.41]):
        m.add(tone(0.03, [("sine", 4300 + 170 * i, 0.6), ("sine", 6100 - 90 * i, 0.3)],
                   decay(0.03, 0.0005)), at, -10)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def sports_Door():
    m = Mix()
    m.add(noise(0.55, "brownnoise", fx("bandpass", 320, "0.7q", "tremolo", 24, 30) +
                fade("h", 0.12, 0.55, 0.2)), 0.0)
    m.add(swish(0.5, 1200, "1q"), 0.02, -10)
    m.add(thud(120, 70, 0.16), 0.52, -3)
    return finish(m, fx("reverb", 20, 60, 40))


@recipe
def openToilet():
    m = Mix()
    m.add(creak(0.2, 210, 200, 2000, 22), 0.0, -4)
    m.add(knock(720, 0.06), 0.2)
    m.add(noise(0.03, "pinknoise", fx("bandpass", 2500, "1q") + decay(0.03)), 0.2, -6)
    return finish(m, fx("reverb", 25, 50, 30))


@recipe
def openCloseIceBox():
    m = Mix()
    # rubber seal letting go, the door swinging, a bottle clink inside
    m.add(tone(0.1, [("sine", "320/120")], fade("q", 0.005, 0.1, 0.07)), 0.0)
    m.add(noise(0.08, "pinknoise", fx("lowpass", 900) + decay(0.08)), 0.0, -6)
    m.add(thud(75, 45, 0.22), 0.28, -2)
    m.add(tone(0.35, [("sine", 3100, 0.6), ("sine", 4650, 0.3)], decay(0.35)), 0.33, -12)
    m.add(tone(0.3, [("sine", 3500, 0.6), ("sine", 5200, 0.3)], decay(0.3)), 0.4, -15)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def iceboxDoor():
    m = Mix()
    m.add(tone(0.09, [("sine", "300/110")], fade("q", 0.005, 0.09, 0.06)), 0.0)
    m.add(thud(70, 42, 0.24), 0.05, -2)
    for i, n in enumerate(["B6", "E7", "G#7"]):
        m.add(bell(n, 0.7, 0.4), 0.16 + 0.08 * i, -9 - 2 * i)
    return finish(m, fx("echo", 0.8, 0.6, 110, 0.25, "reverb", 40, 40, 50))


# ---------------------------------------------------------------------------------------
# Water


@recipe
def huasa():
    """Shower: a soft hiss of many drops, looping seamlessly."""
    lp = Loop(2.0)
    lp.add_bed(noise(6.2, "whitenoise", fx("highpass", 1200, "lowpass", 5000)), 0.0, -4)
    lp.add_bed(noise(6.2, "pinknoise", fx("bandpass", 1800, "1q", "tremolo", 7.3, 20)), 0.0, -2)
    for i, at in enumerate([0.07, 0.31, 0.52, 0.8, 0.97, 1.22, 1.41, 1.66, 1.88]):
        lp.add(bubble(1400 + 190 * (i % 4), 2600 + 150 * (i % 3), 0.03), at, -10)
    return lp.render(SOFT, crossfade=0.12)


@recipe
def waterPool():
    """Water running into the pool, looping seamlessly."""
    lp = Loop(2.0)
    lp.add_bed(noise(6.2, "pinknoise", fx("bandpass", 800, "0.8q", "tremolo", 3.1, 25)), 0.0)
    lp.add_bed(noise(6.2, "brownnoise", fx("lowpass", 500)), 0.0, -6)
    for i, at in enumerate([0.05, 0.22, 0.46, 0.63, 0.9, 1.12, 1.3, 1.55, 1.74, 1.9]):
        lp.add(bubble(300 + 60 * (i % 5), 800 + 90 * (i % 4), 0.045), at, -7)
    return lp.render(SOFT + fx("reverb", 30, 50, 40), crossfade=0.12)


@recipe
def dropWater():
    """Watering can: a light sprinkle of drops, looping seamlessly."""
    lp = Loop(1.5)
    lp.add_bed(noise(4.7, "whitenoise", fx("highpass", 2500, "lowpass", 6500)), 0.0, -10)
    lp.add_bed(noise(4.7, "pinknoise", fx("bandpass", 1300, "1.5q", "tremolo", 11, 35)), 0.0, -9)
    for i in range(14):
        at = (i * 0.107 + 0.013 * (i % 3)) % 1.5
        lp.add(bubble(900 + 140 * (i % 6), 1900 + 230 * (i % 5), 0.035), at, -4 - (i % 3) * 2)
    return lp.render(SOFT + fx("reverb", 25, 50, 30), crossfade=0.1)


@recipe
def flushToilet():
    m = Mix()
    m.add(knock(500, 0.05), 0.0, -3)
    m.add(noise(1.9, "pinknoise", fx("bandpass", 850, "0.6q", "tremolo", 6, 35) +
                fade("h", 0.35, 1.9, 1.1)), 0.04)
    m.add(noise(1.5, "brownnoise", fx("lowpass", 450) + fade("h", 0.3, 1.5, 0.9)), 0.1, -4)
    for i in range(12):
        at = 0.5 + i * 0.097 + 0.02 * (i % 3)
        m.add(bubble(220 + 40 * (i % 4), 620 + 70 * (i % 5), 0.06), at, -5 - (i % 3))
    return finish(m, fx("reverb", 35, 50, 40))


@recipe
def addCoffee():
    m = Mix()
    m.add(noise(0.95, "pinknoise", fx("bandpass", 1000, "1.2q", "tremolo", 9, 50) +
                fade("q", 0.06, 0.95, 0.3)), 0.0)
    for i, at in enumerate([0.12, 0.25, 0.33, 0.47, 0.58, 0.7, 0.79]):
        m.add(bubble(380 + 50 * (i % 3), 1000 + 80 * (i % 4), 0.035), at, -4)
    return finish(m, fx("reverb", 25, 50, 30))


# ---------------------------------------------------------------------------------------
# Machines and fixtures


@recipe
def coffeeMechine():
    m = Mix()
    m.add(tone(1.7, [("sawtooth", 110, 0.5), ("sawtooth", 220.7, 0.25), ("sine", 55, 0.25)],
               fx("lowpass", 550, "tremolo", 50, 15) + fade("q", 0.12, 1.7, 0.35)), 0.0, -3)
    m.add(noise(0.95, "pinknoise", fx("highpass", 2200, "lowpass", 6000) +
                fade("h", 0.25, 0.95, 0.35)), 0.45, -9)
    for i, at in enumerate([0.6, 0.72, 0.8, 0.95, 1.05, 1.18, 1.3]):
        m.add(bubble(260 + 40 * (i % 3), 700 + 60 * (i % 4), 0.05), at, -6)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def clickLight():
    m = Mix()
    m.add(tick(2600, 0.025, -6), 0.0)
    m.add(knock(900, 0.03), 0.0, -6)
    m.add(tick(2000, 0.025, -6), 0.065, -2)
    m.add(knock(700, 0.03), 0.065, -7)
    return finish(m, fx("reverb", 15, 50, 20), tail=0.08)


@recipe
def camera():
    m = Mix()
    m.add(tick(2400, 0.02, -2), 0.0)
    m.add(noise(0.035, "pinknoise", fx("bandpass", 1600, "1q") + decay(0.035)), 0.075, -2)
    m.add(knock(800, 0.04), 0.075, -4)
    m.add(tone(0.28, [("square", 620)], fx("tremolo", 55, 80, "bandpass", 1400, "1.5q") +
               fade("q", 0.03, 0.28, 0.08)), 0.17, -16)
    return finish(m, fx("reverb", 15, 50, 20))


@recipe
def guitar():
    m = Mix()
    for i, n in enumerate(["G2", "B2", "D3", "G3", "B3", "G4"]):
        m.add(tone(1.8, [("pluck", hz(n))], fx("lowpass", 3500) + decay(1.8, 0.003)),
              0.028 * i, -1.5 * (i % 2))
    return finish(m, fx("bass", 3, "reverb", 30, 50, 40), max_len=2.0)


@recipe
def telescope():
    m = Mix()
    for i in range(6):
        m.add(knock(1500 - 60 * i, 0.02), 0.06 * i - 0.003 * i * i, -6)
    m.add(tone(0.9 + BEND_SPARE, [("sine", 620, 0.8), ("sine", 1240, 0.1)],
               pitch_bends(["0,700,0.35", "0,-1000,0.45"]) + fx("trim", 0, 0.9) +
               fade("h", 0.15, 0.9, 0.35)), 0.3, -8)
    for i, n in enumerate(["E7", "B6", "G#7"]):
        m.add(bell(n, 0.6, 0.5), 1.05 + 0.1 * i, -10)
    return finish(m, fx("reverb", 35, 40, 50))


@recipe
def telephone():
    m = Mix()
    for at in (0.0, 0.8):
        m.add(tone(0.55, [("sine", 1250, 0.5), ("sine", 1650, 0.35), ("sine", 2500, 0.1)],
                   fx("tremolo", 22, 100) + fade("q", 0.01, 0.55, 0.08)), at)
    return finish(m, fx("lowpass", 4500, "reverb", 25, 50, 30))


@recipe
def tableFootball():
    m = Mix()
    m.add(knock(880, 0.05), 0.0)
    m.add(noise(0.03, "pinknoise", fx("bandpass", 2600, "1q") + decay(0.03)), 0.0, -6)
    for i in range(3):
        m.add(tick(3000 - 200 * i, 0.015, -12), 0.04 + 0.035 * i, -12)
    m.add(noise(0.45, "brownnoise", fx("bandpass", 420, "1q", "tremolo", 31, 60) +
                fade("q", 0.05, 0.45, 0.2)), 0.06, -4)
    m.add(knock(600, 0.05), 0.55, -2)
    m.add(knock(640, 0.04), 0.72, -9)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def yaling_FallDown():
    m = Mix()
    m.add(thud(82, 42, 0.38), 0.0)
    m.add(tone(0.45, [("sine", 1650, 0.5), ("sine", 2600, 0.3), ("sine", 4050, 0.1)],
               decay(0.45)), 0.005, -16)
    m.add(thud(70, 45, 0.16), 0.17, -10)
    return finish(m, fx("reverb", 20, 60, 40))


@recipe
def eraser():
    """Rubbing back and forth, looping seamlessly (four strokes a second)."""
    lp = Loop(1.0)
    for i in range(4):
        centre = 3200 if i % 2 == 0 else 2800
        lp.add(noise(0.21, "pinknoise", fx("bandpass", centre, "0.7q", "tremolo", 45, 30) +
                     fade("h", 0.08, 0.21, 0.1)), 0.25 * i)
    lp.add_bed(noise(3.2, "pinknoise", fx("bandpass", 2500, "1q")), 0.0, -22)
    return lp.render(SOFT, crossfade=0.05)


# ---------------------------------------------------------------------------------------
# Paint book


@recipe
def selectColor():
    m = Mix()
    m.add(tone(0.1, [("sine", "480/1100", 0.75), ("sine", "960/2200", 0.12)],
               fade("q", 0.004, 0.1, 0.07)), 0.0)
    return finish(m, fx("reverb", 20, 50, 30), tail=0.1)


@recipe
def paint():
    m = Mix()
    m.add(noise(0.14, "pinknoise", fx("lowpass", 1800) + decay(0.14, 0.004)), 0.0, -4)
    m.add(bubble(300, 760, 0.08), 0.01)
    m.add(bubble(520, 980, 0.05), 0.09, -7)
    return finish(m, fx("reverb", 25, 50, 30), tail=0.15)


@recipe
def finishOneKind():
    m = Mix()
    m.add(chime("E6", 0.8), 0.0)
    m.add(chime("B6", 1.0), 0.11, -1)
    return finish(m, fx("reverb", 35, 40, 40))


@recipe
def showSuit():
    m = Mix()
    run = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"]
    for i, n in enumerate(run):
        m.add(tone(1.0, [("pluck", hz(n))], fx("lowpass", 5000) + decay(1.0, 0.002)),
              0.045 * i, -2)
    m.add(noise(1.1, "whitenoise", fx("highpass", 5500, "lowpass", 8500) +
                fade("h", 0.4, 1.1, 0.5)), 0.1, -24)
    for n in ["C6", "E6", "G6"]:
        m.add(bell(n, 1.2, 0.6), 0.55, -4)
    return finish(m, fx("reverb", 45, 40, 60))


@recipe
def allFinished():
    m = Mix()

    def brass(n, length):
        f = hz(n)
        return tone(length, [("sawtooth", f, 0.45), ("sawtooth", f * 1.004, 0.35),
                             ("sine", f, 0.2)],
                    fx("lowpass", 2200) + fade("q", 0.025, length, min(0.2, length / 2)))

    for i, n in enumerate(["G5", "C6", "E6"]):
        m.add(brass(n, 0.13), 0.13 * i, -4)
        m.add(chime(n, 0.4), 0.13 * i, -6)
    m.add(brass("G6", 0.9), 0.39, -3)
    for n in ["C6", "E6", "G6", "C7"]:
        m.add(bell(n, 1.2, 0.5), 0.39, -8)
    return finish(m, fx("reverb", 40, 40, 50))


# ---------------------------------------------------------------------------------------
# Small scene things


@recipe
def huaZhuang():
    m = Mix()
    for at in (0.0, 0.22):
        m.add(noise(0.2, "pinknoise", fx("lowpass", 2600, "highpass", 300) +
                    fade("q", 0.01, 0.2, 0.16)), at, -2)
        m.add(tone(0.12, [("sine", "180/90")], decay(0.12)), at, -10)
    for i, n in enumerate(["E7", "G7"]):
        m.add(bell(n, 0.6, 0.4), 0.45 + 0.08 * i, -6)
    return finish(m, fx("reverb", 30, 40, 40))


@recipe
def characterFloat():
    m = Mix()
    m.add(tone(0.7, [("sine", "280/720", 0.8), ("triangle", "140/360", 0.15)],
               fade("h", 0.15, 0.7, 0.35)), 0.0, -2)
    for i, at in enumerate([0.05, 0.16, 0.3, 0.41, 0.55]):
        m.add(bubble(400 + 80 * i, 900 + 120 * i, 0.04), at, -6)
    m.add(chime("G6", 0.6), 0.6, -8)
    return finish(m, fx("reverb", 35, 40, 50))


@recipe(name="bell")
def bell_sound():
    m = Mix()
    m.add(bell("E5", 1.5, 0.8), 0.0)
    m.add(bell("C5", 1.6, 0.8), 0.45)
    return finish(m, fx("reverb", 30, 40, 50), max_len=2.0)


# ---------------------------------------------------------------------------------------
# Animals


@recipe
def mao():
    """Cat: 'mi-aow', the bright vowel blending into a darker one on one pitch line."""
    m = Mix()
    bends = ["0.04,450,0.22", "0.06,-850,0.45"]
    length = 0.85
    bright = voiced(length, 520, bends, "sawtooth",
                    fx("bandpass", 1900, "0.9q", "lowpass", 4000),
                    fade("t", 0.05, 0.45, 0.25))
    dark = voiced(length, 520, bends, "sawtooth",
                  fx("bandpass", 850, "0.8q", "lowpass", 2500),
                  fade("t", 0.3, length, 0.35))
    m.add(bright)
    m.add(dark, 0.0, -1)
    return finish(m, fx("reverb", 15, 50, 20))


@recipe
def lu():
    """Deer: two soft, high, breathy bleats."""
    m = Mix()
    for at, f in [(0.0, 880), (0.42, 820)]:
        m.add(voiced(0.3, f, ["0.02,220,0.1", "0.02,-400,0.14"], "square",
                     fx("bandpass", 1700, "1q", "lowpass", 3500),
                     fade("q", 0.03, 0.3, 0.14), extra=fx("tremolo", 11, 25)), at)
        m.add(noise(0.3, "pinknoise", fx("bandpass", 2500, "1q") +
                    fade("q", 0.03, 0.3, 0.14)), at, -16)
    return finish(m, fx("reverb", 25, 50, 40))


@recipe
def shizi():
    """Lion: a friendly 'rrroar' (growl made with a fast tremolo)."""
    m = Mix()
    length = 1.3
    env = fade("q", 0.18, length, 0.6)
    m.add(voiced(length, 118, ["0.1,250,0.3", "0.1,-500,0.7"], "sawtooth",
                 fx("lowpass", 1100, "bandpass", 650, "0.7q"), env,
                 extra=fx("tremolo", 27, 55)))
    m.add(noise(length, "brownnoise", fx("lowpass", 700, "tremolo", 27, 60) + env), 0, -8)
    return finish(m, fx("reverb", 25, 50, 40))


@recipe
def tuzi():
    """Rabbit: boing-boing hops and a quick sniff-sniff."""
    m = Mix()
    for at in (0.0, 0.22):
        m.add(tone(0.14, [("sine", "280/900", 0.8), ("triangle", "140/450", 0.2)],
                   fade("q", 0.005, 0.14, 0.08)), at)
    for i in range(3):
        m.add(noise(0.045, "pinknoise", fx("bandpass", 4200, "1.5q") +
                    fade("q", 0.01, 0.045, 0.03)), 0.5 + 0.075 * i, -8)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def houzi():
    """Monkey: ooh-ooh-aah-aah, climbing."""
    m = Mix()
    for i, f in enumerate([480, 560, 700, 820]):
        if i < 2:  # 'ooh': round, dark
            s = voiced(0.15, f, ["0,300,0.1"], "triangle", fx("lowpass", 1000),
                       fade("q", 0.02, 0.15, 0.06))
        else:      # 'aah': open, brighter
            s = voiced(0.17, f, ["0,350,0.1"], "sawtooth",
                       fx("bandpass", 1300, "0.7q", "lowpass", 3500),
                       fade("q", 0.02, 0.17, 0.07))
        m.add(s, 0.18 * i, 0 if i < 2 else -3)
    return finish(m, fx("reverb", 25, 50, 30))


@recipe
def niao():
    """Bird: tweet-tweet and a little trill."""
    m = Mix()
    for at, a, b in [(0.0, 2600, 4100), (0.16, 2700, 4300)]:
        m.add(tone(0.07, [("sine", f"{a}/{b}")], fade("q", 0.005, 0.07, 0.03)), at)
        m.add(tone(0.05, [("sine", f"{b}/{a + 600}")], fade("q", 0.003, 0.05, 0.03)), at + 0.07,
              -2)
    m.add(tone(0.3, [("sine", "3600/3000")], fx("tremolo", 28, 90) + fade("q", 0.02, 0.3, 0.1)),
          0.42, -3)
    return finish(m, fx("reverb", 25, 50, 30))


@recipe
def hema():
    """Hippo: a snort and a low, rumbling harrumph."""
    m = Mix()
    m.add(noise(0.12, "brownnoise", fx("bandpass", 450, "0.8q") + fade("q", 0.01, 0.12, 0.07)),
          0.0, -3)
    m.add(voiced(0.75, 78, ["0.05,220,0.2", "0.05,-450,0.4"], "sawtooth",
                 fx("lowpass", 520, "bandpass", 320, "0.6q"), fade("q", 0.06, 0.75, 0.3),
                 extra=fx("tremolo", 17, 40)), 0.12)
    return finish(m, fx("bass", 4, "reverb", 25, 60, 40))


@recipe
def gou():
    """Dog: woof woof."""
    m = Mix()
    for at, f in [(0.0, 360), (0.3, 330)]:
        m.add(voiced(0.19, f, ["0,300,0.04", "0,-650,0.13"], "sawtooth",
                     fx("bandpass", 850, "0.9q", "lowpass", 2500),
                     fade("q", 0.008, 0.19, 0.1)), at)
        m.add(noise(0.1, "pinknoise", fx("bandpass", 1100, "1q") + decay(0.1, 0.003)), at, -10)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def zhu():
    """Pig: oink oink (nasal and grunty)."""
    m = Mix()
    for at, f in [(0.0, 250), (0.33, 235)]:
        m.add(voiced(0.22, f, ["0,400,0.08", "0,-550,0.12"], "square",
                     fx("bandpass", 1100, "2q", "lowpass", 2500),
                     fade("q", 0.01, 0.22, 0.09), extra=fx("tremolo", 36, 60)), at)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def yang():
    """Sheep: baa-a-a with the bleat's wobble."""
    m = Mix()
    length = 0.85
    env = fade("q", 0.04, length, 0.3)
    src = voiced(length, 320, ["0.5,-160,0.3"], "sawtooth",
                 fx("bandpass", 1000, "1q"), env, extra=fx("tremolo", 8, 75))
    m.add(src)
    m.add(voiced(length, 320, ["0.5,-160,0.3"], "sawtooth",
                 fx("bandpass", 2400, "1.5q"), env, extra=fx("tremolo", 8, 75)), 0.0, -6)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def baozi():
    """Leopard: three raspy sawing grunts, lighter than the lion."""
    m = Mix()
    for i in range(3):
        at = 0.26 * i
        env = fade("q", 0.03, 0.2, 0.1)
        m.add(voiced(0.2, 170 - 8 * i, ["0,200,0.07", "0,-300,0.12"], "sawtooth",
                     fx("lowpass", 1400, "bandpass", 800, "0.8q"), env,
                     extra=fx("tremolo", 33, 60)), at)
        m.add(noise(0.2, "pinknoise", fx("bandpass", 1200, "1q") + env), at, -8)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def banma():
    """Zebra: hee-haw, hee-haw."""
    m = Mix()
    for k in range(2):
        at = 0.55 * k
        m.add(voiced(0.22, 720, ["0,200,0.1", "0,-200,0.1"], "sawtooth",
                     fx("bandpass", 1600, "1q", "lowpass", 3500),
                     fade("q", 0.03, 0.22, 0.08)), at, -2)
        m.add(voiced(0.28, 340, ["0,-300,0.25"], "sawtooth",
                     fx("bandpass", 800, "0.8q", "lowpass", 2500),
                     fade("q", 0.03, 0.28, 0.12)), at + 0.22)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def niu():
    """Cow: 'mmm-ooo', starting closed and opening up."""
    m = Mix()
    length = 1.4
    bends = ["0.05,150,0.3", "0.2,-320,0.8"]
    m.add(voiced(length, 135, bends, "sawtooth", fx("lowpass", 380),
                 fade("t", 0.1, 0.5, 0.3)), 0.0)
    m.add(voiced(length, 135, bends, "sawtooth",
                 fx("lowpass", 1000, "bandpass", 550, "0.8q"), fade("t", 0.35, length, 0.45)),
          0.0, 1)
    return finish(m, fx("bass", 3, "reverb", 25, 50, 40))


@recipe
def puppy():
    """Puppy: yip yip."""
    m = Mix()
    for at, f in [(0.0, 760), (0.2, 720)]:
        m.add(voiced(0.12, f, ["0,400,0.03", "0,-700,0.08"], "sawtooth",
                     fx("bandpass", 1600, "1q", "lowpass", 3500),
                     fade("q", 0.005, 0.12, 0.06)), at)
    return finish(m, fx("reverb", 20, 50, 30))


@recipe
def yingwu():
    """Parrot: a two-part whistle and a small squawk."""
    m = Mix()
    m.add(tone(0.24, [("sine", "1500/2900")], fade("q", 0.02, 0.24, 0.06)), 0.0)
    m.add(tone(0.42 + BEND_SPARE, [("sine", 1300)],
               pitch_bends(["0,1400,0.15", "0,-700,0.2"]) + fx("trim", 0, 0.42) +
               fade("q", 0.02, 0.42, 0.1)), 0.32, -1)
    m.add(voiced(0.16, 900, ["0,300,0.06", "0,-400,0.08"], "sawtooth",
                 fx("bandpass", 2000, "1q", "lowpass", 4000), fade("q", 0.01, 0.16, 0.07),
                 extra=fx("tremolo", 60, 70)), 0.85, -4)
    return finish(m, fx("reverb", 20, 50, 30))
