"""The game's sound catalogue: every SoundType name in enumeration order, the resource
folder its clip lives in, and what it is.

"voice" clips are spoken and exist twice, once in Sounds_zh and once in Sounds_en; every
other clip sits in Sounds. A name is never in both places (the game refuses duplicates).
"""

from __future__ import annotations

EFFECT, MUSIC, VOICE = "effect", "music", "voice"

# (name, kind, description) in SoundType order: the index is the enumeration value.
ENTRIES: list[tuple[str, str, str]] = [
    ("click1", EFFECT, "soft high tick for a touch or button press"),
    ("click2", EFFECT, "little bubble pop for a touch or button press"),
    ("click3", EFFECT, "wooden tock for a touch or button press"),
    ("click4", EFFECT, "rising blip for a touch or button press"),
    ("eatFood1", EFFECT, "crunchy munch-munch-munch when a mouth eats"),
    ("eatFood2", EFFECT, "soft nom-nom when a mouth eats"),
    ("CEEat", EFFECT, "dragon mouth chomp and gulp"),
    ("changeClothes", EFFECT, "fabric swish with a sparkle when clothes change"),
    ("changeWeather", EFFECT, "gentle wind swell with a chime run when the weather changes"),
    ("openDoor", EFFECT, "door creak followed by a soft thud"),
    ("openBanshi", EFFECT, "upward whoosh as the character board slides in"),
    ("closeBanshi", EFFECT, "downward whoosh as the character board slides away"),
    ("compoundFood", EFFECT, "magic rising sparkle and pop when foods combine"),
    ("clickLight", EFFECT, "click-clack of a light switch"),
    ("mao", EFFECT, "cat: meow"),
    ("lu", EFFECT, "deer: two soft high bleats"),
    ("shizi", EFFECT, "lion: friendly growly roar"),
    ("tuzi", EFFECT, "rabbit: two hops and a sniff"),
    ("houzi", EFFECT, "monkey: ooh-ooh-aah-aah"),
    ("niao", EFFECT, "bird: tweet-tweet chirps"),
    ("hema", EFFECT, "hippo: low rumbling harrumph"),
    ("gou", EFFECT, "dog: woof woof"),
    ("zhu", EFFECT, "pig: oink oink"),
    ("yang", EFFECT, "sheep: baa-a-a"),
    ("baozi", EFFECT, "leopard: three raspy sawing grunts"),
    ("banma", EFFECT, "zebra: hee-haw bray"),
    ("niu", EFFECT, "cow: mooo"),
    ("apartment_Bg", MUSIC, "apartment and title music: warm cheerful marimba tune"),
    ("princess_room_Bg", MUSIC, "princess room music: gentle music-box waltz"),
    ("sports_room_Bg", MUSIC, "sports room music: bouncy upbeat tune with drums"),
    ("ins_room_Bg", MUSIC, "ins room music: trendy lo-fi electric piano with vinyl crackle"),
    ("ocean_room_Bg", MUSIC, "ocean room music: calm harp arpeggios over rolling waves"),
    ("puppy", EFFECT, "puppy: yip yip"),
    ("openChouTi", EFFECT, "drawer sliding open"),
    ("closeChouTi", EFFECT, "drawer sliding shut with a bump"),
    ("addCoffee", EFFECT, "coffee pouring into a cup with bubbles"),
    ("huaZhuang", EFFECT, "make-up powder puffs with a twinkle"),
    ("lianzi", EFFECT, "curtain swish with rattling rings"),
    ("huasa", EFFECT, "shower running (seamless loop)"),
    ("openToilet", EFFECT, "toilet lid lifting with a plastic clack"),
    ("flushToilet", EFFECT, "toilet flush whoosh and gurgle"),
    ("openCloseIceBox", EFFECT, "fridge door: seal pop, thump and bottle clink"),
    ("openCloseShelf", EFFECT, "cabinet door: small creak and tap"),
    ("eraser", EFFECT, "eraser rubbing back and forth (seamless loop)"),
    ("yaling_FallDown", EFFECT, "dumbbell landing: soft heavy thud with a clink"),
    ("tableFootball", EFFECT, "table football: kick clack, ball roll and bounce"),
    ("sports_Door", EFFECT, "sliding door rolling open or shut"),
    ("coffeeMechine", EFFECT, "coffee machine hum, hiss and gurgle"),
    ("waterPool", EFFECT, "water flowing into the pool (seamless loop)"),
    ("dropWater", EFFECT, "watering can sprinkle (seamless loop)"),
    ("camera", EFFECT, "camera shutter click and film wind"),
    ("guitar", EFFECT, "guitar strum of a G major chord"),
    ("telescope", EFFECT, "telescope ratchet, swing glide and star twinkle"),
    ("selectColor", EFFECT, "round bloop when a paint colour is chosen"),
    ("showSuit", EFFECT, "magic harp glissando as a new suit appears"),
    ("allFinished", EFFECT, "happy fanfare jingle when a picture is finished"),
    ("finishOneKind", EFFECT, "two-note chime when every area of one colour is filled"),
    ("paint", EFFECT, "soft paint splosh when an area is filled"),
    ("allFinished_", VOICE, "voice: every picture of the book is finished, well done"),
    ("apartmentOutSide_", VOICE, "voice: let's go into the apartment"),
    ("howPaint_", VOICE, "voice: how to paint by number"),
    ("paint23_", VOICE, "voice: a new dress unlocked, paint another picture"),
    ("paint56_", VOICE, "voice: so many clothes, keep painting to find more"),
    ("playPaint_", VOICE, "voice: let's paint a new dress"),
    ("welcome_", VOICE, "voice: welcome to the doll house"),
    ("zoomIn_", VOICE, "voice: pinch with two fingers to zoom in"),
    ("biaoyang1", VOICE, "voice praise: great"),
    ("biaoyang2", VOICE, "voice praise: wonderful"),
    ("biaoyang3", VOICE, "voice praise: you are amazing"),
    ("space_room_Bg", MUSIC, "space room music: dreamy synth pads with echoing sparkles"),
    ("royal_room_Bg", MUSIC, "royal room music: stately brass and harpsichord procession"),
    ("ice_room_Bg", MUSIC, "ice room music: sparkly bell arpeggios"),
    ("bopu_room_Bg", MUSIC, "pop-art room music: playful pop with claps"),
    ("bell", EFFECT, "ding-dong bell"),
    ("characterFloat", EFFECT, "rising bubbly glide as a character floats up"),
    ("iceboxDoor", EFFECT, "freezer door thump with an icy sparkle"),
    ("telephone", EFFECT, "toy telephone ringing twice"),
    ("yingwu", EFFECT, "parrot: whistle and squawk"),
]

VOICE_FOLDERS = ("Sounds_zh", "Sounds_en")


def folders(kind: str) -> tuple[str, ...]:
    """Resource folders a clip of this kind is written to."""
    return VOICE_FOLDERS if kind == VOICE else ("Sounds",)


def names() -> list[str]:
    return [n for n, _, _ in ENTRIES]


def catalogue_text() -> str:
    lines = [
        "# The game's sound catalogue, in SoundType order (index = enumeration value).",
        "# Written by tools/sounds/generate.py; read by tools/sounds/check.sh.",
        "# index<TAB>name<TAB>folders (comma separated, below assets/)<TAB>description",
    ]
    for i, (name, kind, desc) in enumerate(ENTRIES):
        lines.append(f"{i}\t{name}\t{','.join(folders(kind))}\t{desc}")
    return "\n".join(lines) + "\n"


assert len(ENTRIES) == 78, len(ENTRIES)
assert len(set(names())) == len(ENTRIES)
