#pragma once
// A suit shown in a wardrobe. A touch takes it out as a pile of floor clothes that follows
// the finger; a pile dropped on the wardrobe hangs it back in (the wardrobe's own collider is
// the area that counts).

#include <functional>
#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class WardrobeClothes : public TouchItem {
 public:
  engine::Handle<SetClothes> setclothes;
  /// Called with the suit now shown, or "" when the wardrobe was emptied.
  std::function<void(const std::string&)> onChangeClose;
  engine::Handle<engine::SpriteRenderer> clothes_SR;
  /// The floor clothes made at the last touch.
  engine::Handle<engine::GameObject> undressClothes;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void start() override;
  /// Shown, the wardrobe draws its suit (loaded now); hidden, it lets the picture go.
  void onEnable() override;
  void onDisable() override;
  void OnTouchDown();
};

}  // namespace game
