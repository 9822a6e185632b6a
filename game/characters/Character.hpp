#pragma once
// A character: a draggable doll with arms that hold things, a head that wears them and a
// mouth that eats, and a skeletal-animated face. Dropping things on a hand, a head or a
// mouth is decided by the hit dispatcher; the character offers it the hands, the faces and
// the registration of its titles.
//
// A child picks it up (it smiles and grows a little), carries it with arms and legs swinging
// after the finger, and drops it on a seat, a bed, the floor or an open door, which it walks
// through. Leaving a room, the character leaves a CharacterPoint behind that remembers its
// seat, pose and face; entering the room again brings it back exactly there.
//
// The character board (the strip of characters not placed in a room) is not in the house
// yet: leaving a room, a character stays under that room, hidden with it, until its point
// calls it back.

#include "engine/anim/animation_player.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/CallBack.hpp"
#include "game/frame/CharacterFace.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/interaction/DragMoveCam.hpp"
#include "game/interaction/Goods.hpp"

namespace game {

class CharacterHand;
class CharacterPoint;
class SetClothes;

class Character : public Goods {
 public:
  /// World position (x, y) at the previous drag frame: the limb swing follows the change.
  engine::Vec2 last_V3{};
  /// The left arm's hand: the descendant "LArm".
  engine::Handle<CharacterHand> lArm_Hand;
  /// The right arm's hand: the descendant "RArm".
  engine::Handle<CharacterHand> rArm_Hand;
  /// The running rotation of each arm; a new rotation of an arm kills the old one first.
  engine::TweenHandle lArm_Tween;
  engine::TweenHandle rArm_Tween;
  /// The legs: the descendants "LLeg" and "RLeg", and their running turns.
  engine::Handle<engine::GameObject> LLeg_Tf;
  engine::Handle<engine::GameObject> RLeg_Tf;
  engine::TweenHandle LLeg_Tween;
  engine::TweenHandle RLeg_Tween;
  /// The board's drop area: the collider of "Ban" under the board (found at creation).
  engine::Handle<engine::Collider> ban_Coll;
  /// The collider of the child "Body".
  engine::Handle<engine::Collider> body_Coll;
  /// The place template ("CharacterPoint"), loaded at start.
  engine::Handle<engine::GameObject> characterPoint;
  /// The pending timed return of the face (see ChangeFaceAMinites).
  engine::RoutineHandle changeFace_Coro;
  /// What the pending timed face calls when it ends; kept here so that a wait cut short by
  /// the character being hidden still ends when it is shown again.
  CallBack<> faceReturn_;
  bool faceReturnPending_ = false;
  /// The first skeletal animation player under the child "Head"; plays the faces.
  engine::Handle<engine::AnimationPlayer> face_UAC;
  /// Set when the character was dropped on an open door; used up when the next room shows.
  bool isThroughDoor = false;
  /// Edge scrolling while the character is dragged in a room (on the same object).
  engine::Handle<DragMoveCam> dragMoveCam;

  /// Seconds of the turns a drag frame starts, of the turns back to rest, and of the seat's
  /// leg bend.
  static constexpr float kSwingTime = 0.2f;
  static constexpr float kResetTime = 0.5f;

  /// Target angles of the four limbs for a drag frame that moved (dx, dy) world units.
  struct Swing {
    float lArm, rArm, lLeg, rLeg;
  };
  static Swing SwingFor(float dx, float dy);

  static void declareFields(engine::Fields& f);

  /// Lists the colliders of the titles and food titles in the character.
  void onEnable() override;
  /// Takes them out again.
  void onDisable() override;
  void awake() override;
  void start() override;
  /// Limb swing of every drag frame.
  void OnTouchDrag() override;
  /// Picks the character itself up and drops it: hitTitles justCharacter, chair, rock; and
  /// touches over the UI reach it.
  void EditorDefaults() override;

  /// Touch-down step: lifts the character out of its seat and smiles.
  void OnTouchDown();
  /// Touch-up step: limbs back to rest, a door it stands on, else a seat, a bed or the floor.
  void OnTouchUp();
  /// Lets go of the character as a lifting finger would, when a finger holds it (the back
  /// button, a room switch): the touch frame's finger count drops with it.
  void ReleaseHeld();

  /// Switches the colliders of every title of the character (hands, head, body, mouth).
  void SetBodyVesselCanUse(bool canUse);
  /// Switches the colliders of every touchable thing inside the character (what it holds or
  /// wears), never its own.
  void SetChildCanDrag(bool canDrag);
  /// Both arms back to 0 over 0.5 s, except an arm whose hand holds something.
  void ResetArmRotate();
  /// The arms as ResetArmRotate, and both legs back to 0 over 0.5 s.
  void ResetLimbsRotate();
  /// Something was put on the head: make-up plays its sound and puffs at the mouth.
  void PutSthInHead(engine::Transform* stuff);
  /// Black silhouette (true) or its own colours (false).
  void JianYing(bool isJianying);
  void KillThisTween() { KillTweens(); }

  /// Puts the character into the board's list `parent`, between its neighbours by world x.
  void PutInBanShi(engine::Transform& parent);
  /// Leaving the room: remembers the character's place in a new CharacterPoint of the
  /// active room and puts the character into the board.
  void PutBackBan();
  /// Brings the character back to `point`, which is used up.
  void PutBackScene(CharacterPoint& point);
  /// The room `room` has been shown: the character walks in through the door it was dropped
  /// on, or comes back to its point in that room.
  void OnLoadSceneDone(SceneNameType room);

  /// Cancels a pending timed face return and shows `face` (its animation, default count).
  /// The character's suit holder (added at awake when the object has none).
  SetClothes* Clothes();
  /// Drawing hooks of the suit: every piece renderer emptied; the suit's pieces shown at
  /// the places the clothes position document gives, with a puff of smoke.
  void UndressPieces();
  void DressPieces(const std::string& suit);

  void ChangeFace(CharacterFace face);
  /// Shows `face`; after `delayTime` seconds (2 to 4 at random when negative) calls
  /// `endOfChange` if given. Any later face change cancels that call.
  void ChangeFaceAMinites(CharacterFace face, float delayTime, CallBack<> endOfChange = {});
  /// Ends the pending timed face now: forgets its wait and runs its callback.
  void FinishFaceReturn();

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
  void ArriveThroughDoor(SceneNameType room);
  /// Back onto the board after a walk through a door that led nowhere it could stand.
  void IntoBoardAfterDoor();
  void TurnLeg(bool left, float z, float seconds);
  bool ArmHolds(bool left) const;
  /// Whether the character sits in the board's list.
  bool InBoard() const;
  /// The board's list "ScrollRange", or null when the house has no board.
  engine::Transform* BoardList() const;
  /// The first step of a drag out of the board (frames with the parent "ScrollRange");
  /// false when the drag only scrolls the list this frame.
  bool DragInBoard();
  void SetListScrolling(bool on);
  CharacterFace currentFace_ = CharacterFace::moren;
  float lArmTurnTo_ = 0;
  float rArmTurnTo_ = 0;
};

}  // namespace game
