#pragma once
// The character board: a panel at the bottom of the screen holding every character that is
// not standing in a room. The open button slides it up (and lowers the camera so the room
// stays in view above it); the close button, ten seconds without use, or any room change
// slides it away. From the fourth press of either button on, the opening or closing goes
// through the advertising service's interstitial request.
//
// Layout under the board: "Open_Btn" and "Close_Btn" (UI buttons; the close button's parent
// is the sliding panel), the drop area "Ban" (a collider) with the scroll view "RenWu" and the
// list "ScrollRange" below it.

#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace engine {
class Button;
}

namespace game {

class BanShi : public MonoSingleton<BanShi> {
 public:
  engine::Handle<engine::Button> open_Btn;
  engine::Handle<engine::Button> close_Btn;
  /// The panel's local position at start: the base of the open position.
  engine::Vec3 start_V3{};
  /// Presses of either button so far.
  int clickOpenBtnCount = 0;
  /// The pending automatic close.
  engine::RoutineHandle closeBanshi_Corotine;

  /// How far the panel rises to open, how far away it waits out of sight, its slide time,
  /// the pause before a close slides, and the idle time that closes it by itself.
  static constexpr float kRise = 223.f;
  static constexpr float kOutOfSight = 2000.f;
  static constexpr float kSlide = 0.5f;
  static constexpr float kCloseDelay = 0.1f;
  static constexpr float kAutoClose = 10.f;
  /// Presses before the interstitial gate.
  static constexpr int kFreePresses = 3;

  static void declareFields(engine::Fields& f);
  /// Makes itself the house's board at once, so that characters find it without making one.
  void awake() override;
  void start() override;

  void OpenBanshi();
  void CloseBanShi();
  /// Restarts the automatic close: ten seconds from now.
  void CloseBanshi_Coro();
  /// Closes at once after a room change.
  void CloseBanshi_LoadScene();

  /// True while the panel is up or on its way (not out of sight).
  bool IsOpen() const { return open_; }

 private:
  engine::Transform* Panel() const;
  void Press(bool opening);
  void OutOfSight();
  void OnLoadSceneDone(SceneNameType room);
  engine::TweenHandle panel_Tween;
  bool open_ = false;
};

}  // namespace game
