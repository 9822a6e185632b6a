#pragma once
// Half the screen's width in world units, measured once from the main camera: camera
// scrolling and the suite rewards place things by it.

#include "game/frame/MonoSingleton.hpp"

namespace game {

class SceneProperty : public MonoSingleton<SceneProperty> {
 public:
  /// 0 until first measured.
  float halfScreenWidth_World = 0;

  static void declareFields(engine::Fields& f);

  /// The stored width, measured from the main camera when none is stored yet. Without a
  /// main camera it is 0, logged, and measured again on the next call.
  float HalfScreenWidth_World();
};

}  // namespace game
