#pragma once
// The food kinds. The recipe table pairs two kinds into a product kind; food templates and
// scene files name kinds by these names.

#include "engine/core/enum.hpp"

namespace game {

/// A kind of food (raw ingredients first, then the dishes they combine into).
DH_ENUM(FoodEnum, other = 0, water = 1, flower = 2, hay = 3, tomato = 4, vegetable = 5, egg = 6, carrot = 7, apple = 8,
        grape = 9, sausage = 10, beef = 11, cheese = 12, bread = 13, tomatoSauce = 14, tomatoOmelette = 15,
        vegetableEgg = 16, jam_apple = 17, jam_grape = 18, kebab_vegetable = 19, kebab_carrot = 20, tomatoBeef = 21,
        steak = 22, tomatoCheese = 23, sandwich = 24, eggsToast = 25, applePie = 26, hamburger = 27, chickenFood = 28)

}  // namespace game
