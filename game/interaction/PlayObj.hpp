#pragma once
// A touchable that keeps the move state of a carried thing (its tween handles, titles and
// the hand flag) for the scene's own listeners to use, and does nothing else by itself.

#include <vector>

#include "engine/core/math.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/_MyTitleEnum.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class PlayObj : public TouchItem {
 public:
  engine::Vec2 endPos{};
  engine::TweenHandle ancherMove_Tween;
  engine::TweenHandle moveY_Tween;
  engine::TweenHandle moveX_Tween;
  engine::TweenHandle localMove_Tween;
  engine::TweenHandle move_Tween;
  engine::TweenHandle rotateTween;
  std::vector<_MyTitleEnum> hitTitles;
  bool canHitCharacter = true;

  static void declareFields(engine::Fields& f);

  /// Kills (without completing) and clears its six tweens: rotate, anchored move, x, y,
  /// local move, move.
  void KillTweens();
};

}  // namespace game
