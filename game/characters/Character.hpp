#pragma once
// A character: a draggable doll with arms that hold things, a head that wears them and a
// mouth that eats, and a skeletal-animated face. Dropping things on a hand, a head or a
// mouth is decided by the hit dispatcher; the character offers it the hands, the faces and
// the registration of its titles.
//
// This class so far carries what the dispatcher relies on: the hands, the face changes and
// the title registration. Picking up and dropping the character itself, the limb swing, the
// character board, the room points and walking through doors arrive later with their own
// work.

#include "engine/anim/animation_player.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/CallBack.hpp"
#include "game/frame/CharacterFace.hpp"
#include "game/interaction/Goods.hpp"

namespace game {

class CharacterHand;

class Character : public Goods {
 public:
  /// The left arm's hand: the descendant "LArm".
  engine::Handle<CharacterHand> lArm_Hand;
  /// The right arm's hand: the descendant "RArm".
  engine::Handle<CharacterHand> rArm_Hand;
  /// The running rotation of each arm; a new rotation of an arm kills the old one first.
  engine::TweenHandle lArm_Tween;
  engine::TweenHandle rArm_Tween;
  /// The pending timed return of the face (see ChangeFaceAMinites).
  engine::RoutineHandle changeFace_Coro;
  /// The first skeletal animation player under the child "Head"; plays the faces.
  engine::Handle<engine::AnimationPlayer> face_UAC;

  static void declareFields(engine::Fields& f);

  /// Lists the colliders of the titles and food titles in the character.
  void onEnable() override;
  /// Takes them out again.
  void onDisable() override;
  void awake() override;
  void start() override;

  /// Cancels a pending timed face return and shows `face` (its animation, default count).
  void ChangeFace(CharacterFace face);
  /// Shows `face`; after `delayTime` seconds (2 to 4 at random when negative) calls
  /// `endOfChange` if given. Any later face change cancels that call.
  void ChangeFaceAMinites(CharacterFace face, float delayTime, CallBack<> endOfChange = {});

  /// The face shown last (moren before any change).
  CharacterFace CurrentFace() const { return currentFace_; }

  /// Turns an arm (its node `arm`; `left` for "LArm") to the local z angle `z` over
  /// `seconds`, replacing the arm's running turn, unless that turn already goes to `z`: a
  /// hover asks for the same turn every frame, and restarting it each frame would freeze it.
  void TurnArm(engine::Transform& arm, bool left, float z, float seconds);

  /// Adds every collider of every title and food title in the character to the registries.
  void RegisterTitles();
  /// Removes them.
  void UnregisterTitles();

 private:
  /// Finds the hands and the face player; `warn` logs what is missing.
  void FindParts(bool warn);
  void CancelFaceReturn();
  CharacterFace currentFace_ = CharacterFace::moren;
  float lArmTurnTo_ = 0;
  float rArmTurnTo_ = 0;
};

}  // namespace game
