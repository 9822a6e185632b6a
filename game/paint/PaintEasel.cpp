/*
 * Ties the visibility of a board object to an object in the room: the click listener added in
 * start activates the board, and disabling this component deactivates it. With no board set, start
 * logs an error and both paths do nothing.
 */
#include "game/paint/PaintEasel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/interaction/MyCollButton.hpp"

namespace game {

void PaintEasel::declareFields(engine::Fields& f) { f.field("board", &PaintEasel::board).method("Open", &PaintEasel::Open); }

void PaintEasel::start() {
  if (MyCollButton* b = getComponent<MyCollButton>()) b->OnMouseClick.add(this, [this] { Open(); });
  if (!board) engine::log::error("easel \"{}\": no drawing board to open", gameObject().path());
}

void PaintEasel::onDisable() {
  if (engine::GameObject* b = board.get()) b->setActive(false);
}

void PaintEasel::Open() {
  if (engine::GameObject* b = board.get()) b->setActive(true);
}

DH_REGISTER_COMPONENT(PaintEasel);

}  // namespace game
