#pragma once
// The big map: the maker's other games as islands on a sea that scrolls sideways without
// end. It is a panel of the main scene, hidden until the map button (Apartment only) opens
// it; then the main camera is parked at (0, 0, 100), where it sees nothing, the map's own
// camera `BMCam` shows the map, and the panel's full-screen UI layer keeps every finger from
// the house behind it. Closing (the back sign, or the panel's back button) puts the main
// camera back.
//
// Scrolling: the first finger down on the map scrolls it, one to one, measured through the
// reference camera, and the map glides on after the finger lifts (five of its last steps
// further, over 0.3 s per unit of that step, both measured as at 60 frames a second).
// Other fingers that land meanwhile neither scroll it (two fingers never scroll twice as
// fast) nor tap anything.
//
// Taps: a game, the back sign or the rating sign acts when the finger that scrolls lifts on
// the very piece it went down on, never having travelled the game's tap slop from where it
// went down (a child's wobble is still a tap; a drag that started on a game opens nothing).
// Every way out of the game (a game's store page, the rating prompt) goes through the
// parental gate.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/data/resources.hpp"
#include "engine/input/input.hpp"
#include "engine/motion/tween.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace engine {
class Camera;
class Canvas;
class Collider;
}  // namespace engine

namespace game {

class BigMap : public MonoSingleton<BigMap> {
 public:
  /// The Chinese labels "can be downloaded" and "coming soon".
  engine::AssetRef<engine::Sprite> download_SprZh;
  engine::AssetRef<engine::Sprite> comingSoon_SprZh;
  /// The panel's back button.
  engine::Handle<engine::Button> back_Btn;
  /// Where the main camera stood when the map opened.
  engine::Vec3 mainCamPos{};
  /// The map's view (a camera object); only its x changes.
  engine::Handle<engine::GameObject> BMCam;
  /// The scrolling finger's world point at touch-down, last frame and now.
  engine::Vec3 startRefPos{};
  engine::Vec3 lastRefPos{};
  engine::Vec3 nowRefPos{};
  /// The running glide of BMCam.
  engine::TweenHandle camTween;
  /// The finger's world-x movement of its last frame, previous minus current, as over a
  /// frame of 1/60 s.
  float disBetweenFrame = 0;

  /// Where the main camera waits while the map is shown.
  static constexpr engine::Vec3 kParkedCamera{0, 0, 100};
  /// The glide: this many last steps further, over this many seconds per unit of a step.
  static constexpr float kGlideSteps = 5.f;
  static constexpr float kGlideSecondsPerUnit = 0.3f;
  /// The frame the last step is measured as.
  static constexpr float kStepFrame = 1.f / 60.f;

  /// The Android package id of a game of the catalogue, by its key; nullopt when the
  /// catalogue has no such game or lists it as coming soon. The catalogue is the app table
  /// MyGameAdress unless another is set (tests).
  using Catalogue = std::function<std::optional<std::string>(const std::string& itemName)>;
  static void SetCatalogue(Catalogue c) { catalogue() = std::move(c); }
  static std::optional<std::string> PackageOf(const std::string& itemName);

  static void declareFields(engine::Fields& f);

  void awake() override;
  void update() override;
  void onDisable() override;

  /// Opens the map (the map button's click): only in the Apartment, not during a room
  /// switch, and not when it is open already.
  void ShowBigMap();
  /// The second half of opening, run by the advertising service's callback.
  void ContinueShow();
  /// Closes the map.
  void BackToScene();
  /// Whether the map is shown.
  bool IsShown() const;

  /// The scrolling finger's id, or -1.
  int Finger() const { return finger_; }

 private:
  static Catalogue& catalogue();
  engine::Vec3 RefPoint(engine::Vec2 screen) const;
  engine::GameObject* TapTargetAt(engine::Vec2 screen) const;
  void Down(const engine::Touch& t);
  void Held(const engine::Touch& t);
  void Up(const engine::Touch& t, bool cancelled);

  int finger_ = -1;
  float travel_ = 0;  // design pixels, the farthest the finger got from its start
  engine::Handle<engine::GameObject> pressed_;
  bool moveCamWasOn_ = true;
  std::vector<engine::Handle<engine::Canvas>> hiddenCanvases_;
};

}  // namespace game
