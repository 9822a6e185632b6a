#pragma once
// One of the maker's games on the big map. Its first child floats up and down; that
// child's first child carries the label ("download" or "coming soon"), which shows the
// Chinese picture of the map in Chinese and keeps its own (English) picture otherwise.
//
// A tap opens the game's store page, behind the parental gate, when the game can be
// downloaded and the catalogue knows it; a game that is coming soon opens nothing (and asks
// no grown-up for anything).

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/data/resources.hpp"
#include "engine/motion/tween.hpp"
#include "engine/render/sprite.hpp"

namespace game {

class MapItem : public engine::Component {
 public:
  /// The game's key in the catalogue.
  std::string itemName;
  /// The game can be downloaded now (else it is coming soon).
  bool isDownload = false;

  static constexpr float kFloatHeight = 0.2f;
  static constexpr float kFloatSeconds = 0.7f;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// The tap: through the gate to the store page (see the header comment).
  void OnTap();
  /// Shows the label of a language.
  void ShowLabel(bool chinese);

 private:
  engine::AssetRef<engine::Sprite> ownLabel_;
  bool tookLabel_ = false;
  engine::TweenHandle float_;
};

/// The back sign of the big map: a tap closes it.
class BM_Back : public engine::Component {
 public:
  static void declareFields(engine::Fields& f);
  void OnTap();
};

/// The rating sign of the big map: a tap offers the rating prompt, behind the gate.
class BM_HaoPing : public engine::Component {
 public:
  static void declareFields(engine::Fields& f);
  void OnTap();
};

/// One background tile of the big map: it moves a lap on when it falls more than 50 units
/// behind the view, either way, so the tiles (93.6 units a lap) never run out.
class BM_Bg : public engine::Component {
 public:
  static constexpr float kReach = 50.f;
  static constexpr float kLap = 93.6f;

  static void declareFields(engine::Fields& f);
  void update() override;
};

}  // namespace game
