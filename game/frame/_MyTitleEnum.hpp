#pragma once
// What a place that takes dropped things is: a shelf, a chair, a hand, a mouth, a puddle.
// Things list the titles they may land in, in order of preference; scene files name titles
// by these names.

#include "engine/core/enum.hpp"

namespace game {

/// The title of a place that takes dropped things.
DH_ENUM(_MyTitleEnum, rock = 0, chair = 1, shelf = 2, trash = 3, justCharacter = 4, food = 5, neverIn = 6, door = 7,
        yijia = 8, Glasses = 9, characters_hand = 10, characters_Tou = 11, characters_body = 12, character_Mouth = 13,
        huati = 14, basketry = 15, juiceMachine = 16, dish = 17, testTube = 18, marshmallow = 19, stove = 20,
        gaizi_yellow = 21, gaizi_blue = 22, groundWater = 23, maojin = 24, coffeeKettle = 25)

}  // namespace game
