#pragma once
// Every sound and music track the game knows. The clip of a value is the audio asset of
// exactly the same name, and several users build names at run time ("click" + 1..4, a room's
// name in lower case + "_Bg", an animal's object name), so names and order are fixed.

#include "engine/core/enum.hpp"

namespace game {

/// A sound effect, a voice line or a music track of the catalogue.
DH_ENUM(SoundType, click1 = 0, click2 = 1, click3 = 2, click4 = 3, eatFood1 = 4, eatFood2 = 5, CEEat = 6,
        changeClothes = 7, changeWeather = 8, openDoor = 9, openBanshi = 10, closeBanshi = 11, compoundFood = 12,
        clickLight = 13, mao = 14, lu = 15, shizi = 16, tuzi = 17, houzi = 18, niao = 19, hema = 20, gou = 21, zhu = 22,
        yang = 23, baozi = 24, banma = 25, niu = 26, apartment_Bg = 27, princess_room_Bg = 28, sports_room_Bg = 29,
        ins_room_Bg = 30, ocean_room_Bg = 31, puppy = 32, openChouTi = 33, closeChouTi = 34, addCoffee = 35,
        huaZhuang = 36, lianzi = 37, huasa = 38, openToilet = 39, flushToilet = 40, openCloseIceBox = 41,
        openCloseShelf = 42, eraser = 43, yaling_FallDown = 44, tableFootball = 45, sports_Door = 46,
        coffeeMechine = 47, waterPool = 48, dropWater = 49, camera = 50, guitar = 51, telescope = 52, selectColor = 53,
        showSuit = 54, allFinished = 55, finishOneKind = 56, paint = 57, allFinished_ = 58, apartmentOutSide_ = 59,
        howPaint_ = 60, paint23_ = 61, paint56_ = 62, playPaint_ = 63, welcome_ = 64, zoomIn_ = 65, biaoyang1 = 66,
        biaoyang2 = 67, biaoyang3 = 68, space_room_Bg = 69, royal_room_Bg = 70, ice_room_Bg = 71, bopu_room_Bg = 72,
        bell = 73, characterFloat = 74, iceboxDoor = 75, telephone = 76, yingwu = 77)

}  // namespace game
