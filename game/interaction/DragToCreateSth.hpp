#pragma once
// A copy source (a tissue box, a sticker pile): a finger that goes down on it takes a new
// copy of its thing out of the pool, right under the finger, and carries that copy away;
// the source stays where it is. The finger is handed to the copy in the same touch-down, so
// the copy follows it, and the copy's own let-go decides where it lands. Every new finger on
// the source takes a copy of its own, two fingers two copies.
//
// The thing to copy is `toCreate_Obj` (an object of the scene, usually switched off), or,
// when that is not set, the template named by `toCreate_Template`.

#include <string>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics/collider.hpp"
#include "game/interaction/TouchItem.hpp"

namespace game {

class DragToCreateSth : public TouchItem {
 public:
  /// The thing a finger takes copies of (editor-set).
  engine::Handle<engine::GameObject> toCreate_Obj;
  /// A template path used when toCreate_Obj is not set.
  std::string toCreate_Template;
  /// The TouchItem of the last copy.
  engine::Handle<TouchItem> go_TouchItem;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Makes the copy and hands it this source's finger.
  void CreateAndHandOver();

 private:
  const engine::GameObject* Original();
  engine::Routine ShowToFingersNextFrame(engine::Handle<engine::Collider> coll);
};

}  // namespace game
