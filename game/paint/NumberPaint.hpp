#pragma once
// The paint book's long-lived manager, on the paint room (or an object of it): it makes the
// painting of a picture from the painting template, plays the screen's spoken hints one at
// a time, and the praise.
//
// The how-to-paint voice plays 1 s after the paint room is shown, while the player has never
// filled an area (`hitScale`), unless the player has left by then.
//
// Hints: a new hint stops the one playing. The hint is held as a SoundHandle, which reads
// empty as soon as that sound is over for any reason (ended, or stopped when a room switch
// stops every sound), so a later hint never stops an idle player or one reused since.

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "game/audio/AudioSourceItem.hpp"
#include "game/audio/SoundType.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class NumberPaint : public MonoSingleton<NumberPaint> {
 public:
  /// The painting now open (an instance of paintGlobal_Res).
  engine::Handle<engine::GameObject> paintGlobal_Go;
  /// The painting template's resource path.
  std::string paintGlobal_Res = "Paint/paintGlobal_Res";
  /// The star burst template shown when a suit appears in its room.
  std::string suiteStar = "Effect/suiteStar";
  /// The picture finished in the last painting, until its shadow in the room takes it.
  std::string paintFinishedSuite;
  /// The spoken hint now playing (empty when none).
  SoundHandle sourceItem;
  /// Tablet layout: the screen's width over its height is below 1.7.
  bool ispadBg = false;

  static constexpr float kPadRatio = 1.7f;

  static void declareFields(engine::Fields& f);

  void awake() override;
  /// Computes the layout kind and listens for the paint room being shown (once per manager).
  void Init() override;

  /// Makes the painting of `goodsName`, opened from the room `nameType`.
  engine::GameObject* StartPaint(const std::string& goodsName, SceneNameType nameType);
  /// Plays one spoken hint, stopping the one playing; empty when the sound does not exist.
  SoundHandle PaintVoiceHint(SoundType soundType);
  /// One of the three praise voices, at random.
  void BiaoYang();
  /// True for a screen of this size.
  static bool IsPad(float width, float height) { return height > 0 && width / height < kPadRatio; }

 private:
  void Subscribe();
  bool subscribed_ = false;
};

}  // namespace game
