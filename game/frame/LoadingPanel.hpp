#pragma once
// The fade-in cover: a full-screen white image that fades from opaque to clear over the
// first second of its scene, then removes its object.

#include "engine/ui/ui_image.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class LoadingPanel : public engine::Component {
 public:
  /// The image on the same object.
  engine::Handle<engine::UiImage> image;
  /// The cover's alpha; falls by the frame time.
  float value = 1;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void update() override;
};

}  // namespace game
