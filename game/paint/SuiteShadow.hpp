#pragma once
// A locked suit's silhouette in its room. A tap opens the suit's numbered picture in the
// paint book; back from a finished picture, the silhouette turns into the real suit with a
// sound, a camera move to it, a star burst shaped like the silhouette, the suit growing from
// nothing, and a voice chosen by how many suits of the room are now unlocked. Every other
// time the room is shown, the suit is shown if unlocked and the silhouette otherwise.
//
// The silhouette reads the list of its own room (the room object it stands in), so it never
// takes another room's list, and a room without a list simply has nothing unlocked.
//
// The silhouette stands in front of its suit's holder (`unlockSuite`, its parent in the room
// template). Since the holder is hidden while the suit is locked, PlaceAll moves each
// silhouette out of its holder to beside it (same place on screen) when the house is set up:
// hiding the holder must not hide the silhouette with it.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class NumberPaint;

class SuiteShadow : public engine::Component {
 public:
  /// The picture's (and suit's) name: the object's name.
  std::string suiteName;
  /// The real suit's holder, shown once the suit is unlocked.
  engine::Handle<engine::GameObject> unlockSuite;

  /// Seconds from the suit's appearance to the star burst and its growing.
  static constexpr float kStarDelay = 0.8f;

  static void declareFields(engine::Fields& f);

  void awake() override;
  void onEnable() override;

  /// Opens the paint book on this suit's picture.
  void LoadPaintScene();
  /// Shows the suit when it is unlocked, the silhouette when not.
  void DicideShowHide();
  /// The suit appears: sound, camera, star burst, growth.
  void FinishedThisSuite();

  /// The room this silhouette stands in (by its room object's name), else the active room.
  SceneNameType Room() const;
  /// True when the room's list holds this suit.
  bool Unlocked() const;
  /// The voice after a suit appeared, from the room's count c of unlocked suits out of the
  /// book's t pictures: praise alone, a comment then praise, or the book's end.
  struct Voice {
    bool allFinished = false;  ///< every picture of the book is done: allFinished_, no praise
    bool spoken = false;       ///< paint23_ or paint56_ first, then praise
    bool paint56 = false;      ///< paint56_ (else paint23_)
  };
  static Voice VoiceFor(int c, int t, bool chinese);
  /// Pictures of a book: the descriptions under "Paint/<book>".
  static int BookSize(const std::string& book);

  /// Takes every silhouette of a room out of its holder (see above) and sets it up to show.
  static void PlaceAll(engine::GameObject& room);

 private:
  void Reward(NumberPaint& painter);
  engine::TweenHandle scale_Tween;
};

}  // namespace game
