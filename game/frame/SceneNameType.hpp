#pragma once
// The rooms of the house. Every room object of "Main" is named exactly like its value, and the
// saved document writes rooms by these numbers (visited rooms) and names (unlocked suites), so
// neither names nor numbers may change.

#include "engine/core/enum.hpp"

namespace game {

/// A room of the house; Loading is the loading overlay and NumPaint the paint book.
DH_ENUM(SceneNameType, Apartment = 0, Princess_Room = 1, Sports_Room = 2, Ins_Room = 3, Ocean_Room = 4, Loading = 5,
        NumPaint = 6, Space_Room = 7, Royal_Room = 8, Ice_Room = 9, Bopu_Room = 10)

}  // namespace game
