"""Spoken lines, said by espeak-ng in English and in Mandarin (read from pinyin with tone
digits; 5 is the neutral tone). espeak-ng applies the third-tone sandhi itself; the changed
tones of 一 (yi) are written out.
"""

from __future__ import annotations

import os
import subprocess
import tempfile
from array import array

from soxsynth import RATE, SoxError, trim_tail, fx, process, read_wav_mono

ESPEAK = "espeak-ng"

# A bright, friendly pace for small children: higher pitch, a little slower than normal.
VOICE = {
    "en": ["-v", "en-us+f3", "-p", "68", "-s", "140", "-g", "2"],
    "zh": ["-v", "cmn-latn-pinyin+f3", "-p", "62", "-s", "150"],
}

LINES: dict[str, dict[str, str]] = {
    "welcome_": {
        "en": "Welcome to the doll house!",
        "zh": "huan1 ying2 lai2 dao4 wa2 wa2 wu1!",                     # 欢迎来到娃娃屋！
    },
    "apartmentOutSide_": {
        "en": "Let's go into the apartment and play!",
        "zh": "wo3 men5 jin4 gong1 yu4 li3 wan2 ba5!",                   # 我们进公寓里玩吧！
    },
    "howPaint_": {
        "en": "Tap a color, then tap the places with the same number.",
        "zh": "xian1 dian3 yi2 ge4 yan2 se4, zai4 dian3 tong2 yang4 shu4 zi4 de5 di4 fang1.",
        # 先点一个颜色，再点同样数字的地方。
    },
    "paint23_": {
        "en": "Your doll has a new dress! Let's paint another picture!",
        "zh": "ni3 de5 wa2 wa2 you3 xin1 yi1 fu5 le5! zai4 hua4 yi4 zhang1 ba5!",
        # 你的娃娃有新衣服了！再画一张吧！
    },
    "paint56_": {
        "en": "So many pretty clothes! Keep painting to find more!",
        "zh": "you3 hao3 duo1 piao4 liang5 de5 yi1 fu5 le5! ji4 xu4 hua4, hai2 you3 geng4 duo1 ne5!",
        # 有好多漂亮的衣服了！继续画，还有更多呢！
    },
    "playPaint_": {
        "en": "Let's paint a new dress!",
        "zh": "wo3 men5 lai2 hua4 yi2 jian4 xin1 yi1 fu5 ba5!",          # 我们来画一件新衣服吧！
    },
    "zoomIn_": {
        "en": "Pinch with two fingers to zoom in!",
        "zh": "yong4 liang3 gen1 shou3 zhi3, ba3 tu2 fang4 da4!",        # 用两根手指，把图放大！
    },
    "allFinished_": {
        "en": "You finished all the pictures! Well done!",
        "zh": "suo3 you3 de5 tu2 dou1 hua4 wan2 le5! zhen1 bang4!",      # 所有的图都画完了！真棒！
    },
    "biaoyang1": {"en": "Great!", "zh": "tai4 bang4 le5!"},               # 太棒了！
    "biaoyang2": {"en": "Wonderful!", "zh": "hao3 ji2 le5!"},             # 好极了！
    "biaoyang3": {"en": "You are amazing!", "zh": "ni3 zhen1 li4 hai4!"},  # 你真厉害！
}

LANG_FOLDER = {"zh": "Sounds_zh", "en": "Sounds_en"}


def speak(text: str, lang: str) -> array:
    """Say `text` with espeak-ng and return it cleaned up: rumble and hiss filtered,
    leading silence cut to a short breath, trailing silence trimmed."""
    fd, wav = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        proc = subprocess.run([ESPEAK, *VOICE[lang], "-w", wav, "--", text],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
        if proc.returncode != 0:
            raise SoxError(f"espeak-ng failed for {text!r}: {proc.stderr.decode(errors='replace')}")
        raw = read_wav_mono(wav)
    finally:
        os.unlink(wav)
    if len(raw) == 0:
        raise SoxError(f"espeak-ng said nothing for {text!r}")
    out = process(raw, fx("highpass", 90, "lowpass", 7500, "silence", 1, 0.01, "-45d",
                          "pad", 0.04, 0.0, "reverb", 8, 50, 20))
    out = trim_tail(out, -50.0)
    return out + array("f", [0.0]) * int(0.08 * RATE)


# The talking clock's words, one clip each, put together by the game into "It is now nine
# thirty-five p m" or "现在是 二 十 一 点 三 十 五 分". Written to assets/time/ as
# "sd_<word>" (Mandarin) and "en_sd_<word>" (English); the game builds the word lists.
_ZH_DIGITS = ["yi1", "er4", "san1", "si4", "wu3", "liu4", "qi1", "ba1", "jiu3", "shi2"]
_EN_NUMBERS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
               "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
               "eighteen", "nineteen", "twenty"]

CLOCK_FOLDER = "time"
CLOCK_WORDS: dict[str, dict[str, str]] = {
    "zh": {
        "time": "xian4 zai4 shi4",                                      # 现在是
        "dian": "dian3",                                                # 点
        "fen": "fen1",                                                  # 分
        "24": "er4 shi2 si4",                                           # 二十四 (midnight)
        **{str(i + 1): d for i, d in enumerate(_ZH_DIGITS)},
    },
    "en": {
        "now": "It is now",
        "am": "A M",
        "pm": "P M",
        **{str(i): w for i, w in enumerate(_EN_NUMBERS)},
        "30": "thirty",
        "40": "forty",
        "50": "fifty",
    },
}
CLOCK_PREFIX = {"zh": "sd_", "en": "en_sd_"}


def clock_files() -> list[tuple[str, str, str]]:
    """(file name without extension, language, text) of every clock word."""
    return [(CLOCK_PREFIX[lang] + word, lang, text)
            for lang in sorted(CLOCK_WORDS) for word, text in CLOCK_WORDS[lang].items()]
