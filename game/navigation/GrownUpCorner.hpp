#pragma once
// The grown-up corner: what a parent may change, behind the parental gate. Its entry is the
// small grey gear at the top right of the Apartment (GrownUpCorner_Btn); the gear asks the
// gate, and only a passed gate opens the corner.
//
// On its panel, drawn by the game over everything but the gate:
//   - music and sound volume, a tenth a step, heard at once and kept (GrownUpSettings);
//   - the language: the system's (the default, what the game picks by itself), Chinese or
//     English; the house's pictures, labels and voices switch at once, and the choice is kept;
//   - the privacy choice, shown again (the advertising service's privacy page);
//   - resetting the child's progress. That takes two taps in two places: "Reset progress",
//     then "Erase" on a question that asks again, whose button stands elsewhere, so a double
//     tap or a slip never erases. A reset keeps nothing of the child's progress (the saved
//     document starts anew and rescued copies of old documents go too), keeps the grown-up's
//     settings, and opens the house afresh.
// Every finger on the panel is the panel's: its veil covers the house.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class GrownUpCorner : public MonoSingleton<GrownUpCorner> {
 public:
  /// Drawing order of the panel: over the whole house and the big map, under the gate.
  static constexpr int kSortingOrder = 20000;
  static constexpr float kVolumeStep = 0.1f;

  static void declareFields(engine::Fields& f);

  /// Asks the parental gate; a passed gate opens the corner.
  void AskToOpen();
  /// Shows the panel (only the gate's pass calls this).
  void Open();
  void Close();
  bool IsOpen() const { return open_; }
  bool IsConfirmingReset() const { return confirming_; }

  /// Volumes from 0 to 1, set at once on the sound manager and kept.
  void SetMusicVolume(float v);
  void SetSoundVolume(float v);
  /// "zh", "en" or "" (the system's): applied at once and kept.
  void SetLanguage(const std::string& choice);
  /// Shows the privacy choice again.
  void ShowPrivacy();
  /// The first step of a reset: the question that asks again.
  void AskReset();
  void CancelReset();
  /// The second step: erases the progress and opens the house afresh.
  void ConfirmReset();

  /// Erases the child's progress in the store and in memory: a new saved document, and no
  /// rescued copy of an old one. False when the store could not take it (logged; nothing is
  /// half-erased in memory then).
  static bool ResetProgress();

  /// Another screen for the privacy choice than the advertising service's (tests).
  static void SetPrivacyScreen(std::function<void()> show) { privacyScreen() = std::move(show); }

  void awake() override;

 private:
  static std::function<void()>& privacyScreen();
  void build();
  void refresh();
  engine::GameObject* button(engine::GameObject& parent, const char* name, float x, float y, float w, float h,
                             const char* label, std::function<void()> onClick);

  bool open_ = false;
  bool confirming_ = false;
  bool scrollerWasOn_ = true;
  float musicVolume_ = 1, soundVolume_ = 1;
  std::string language_;
  engine::Handle<engine::GameObject> root_, confirm_, privacy_;
  struct Label {
    engine::Handle<engine::Text> text;
    std::string en, zh;
  };
  std::vector<Label> labels_;
  engine::Handle<engine::Text> musicText_, soundText_;
  struct LanguageButton {
    std::string choice;
    engine::Handle<engine::UiImage> image;
  };
  std::vector<LanguageButton> languageButtons_;
};

/// The gear that leads to the grown-up corner: shown in the Apartment only, and a click asks
/// the parental gate first.
class GrownUpCorner_Btn : public engine::Component {
 public:
  static void declareFields(engine::Fields& f);
  void awake() override;
  void OnLoadSceneDone(SceneNameType nameType);
};

}  // namespace game
