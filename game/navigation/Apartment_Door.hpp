#pragma once
// A decorative sliding double door: each click slides both leaves open or shut over 0.5 s.
// A heart shows while the door is open and goes when the left leaf arrives shut. A click
// during a slide turns both leaves round from where they are.
//
// Content: the object carries a collider (the button adds a 2D box when it has none); the
// leaves are placed open in the scene, and their shut local x is set here.

#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/motion/tween.hpp"
#include "game/interaction/MyCollButton.hpp"

namespace game {

class Apartment_Door : public MyCollButton {
 public:
  /// The left leaf.
  engine::Handle<engine::GameObject> leftDoor;
  /// The right leaf.
  engine::Handle<engine::GameObject> rightDoor;
  /// Local x of the left leaf when shut.
  float leftDoorClosePosX = 0;
  /// Local x of the right leaf when shut.
  float rightDoorClosePosX = 0;
  /// Open now (as set in the scene: open at start).
  bool isOpened = false;
  /// Shown while the door is open.
  engine::Handle<engine::GameObject> heart;
  /// Local x of the left leaf when open: where the scene placed it, taken at creation.
  float leftDoorOpenPosX = 0;
  /// Local x of the right leaf when open, taken at creation.
  float rightDoorOpenPosX = 0;
  /// The running slide of each leaf.
  engine::TweenHandle leftDoorMovex_Tween;
  engine::TweenHandle rightDoorMovex_Tween;

  /// Seconds a slide takes.
  static constexpr float kSlideSeconds = 0.5f;

  static void declareFields(engine::Fields& f);

  /// Takes the open positions, shuts the leaves when the door starts shut, shows the heart
  /// accordingly and makes a click toggle the door.
  void awake() override;

  /// Opens a shut door and shuts an open one, from wherever the leaves are.
  void Toggle();
};

}  // namespace game
