#pragma once
// The manager of the one open painting of the paint book (the root of the painting
// template). For now it holds the painting frame's corners, which keep the picture in view.

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class NumPaintGlobal : public MonoSingleton<NumPaintGlobal> {
 public:
  /// Lower-left corner of the painting frame ("LeftDown").
  engine::Handle<engine::GameObject> leftDown_Tf;
  /// Upper-right corner of the painting frame ("RightUp").
  engine::Handle<engine::GameObject> rightUp_Tf;

  static void declareFields(engine::Fields& f);

  /// Binds corners not set in the scene to the descendants "LeftDown" and "RightUp".
  void awake() override;
};

}  // namespace game
