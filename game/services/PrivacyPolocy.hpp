#pragma once
// The privacy button of the title screen: shows the privacy policy again. On a device whose
// language is not Chinese the button shows its English picture.
//
// The policy comes from the consent kit (the game's own privacy screen on the desktop): the
// advertising kit's protocol page that other builds open here is the kit's own policy, and
// this game's policy is the one a grown-up must be able to read again.

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/sprite.hpp"

namespace game {

class PrivacyPolocy : public engine::Component {
 public:
  /// The English picture of the button.
  engine::AssetRef<engine::Sprite> en_Spr;

  static void declareFields(engine::Fields& f);
  void start() override;
  /// What a click does.
  void OnClick();
};

}  // namespace game
