/*
 * Cycles through a list of objects by showing one at a time from an endless routine.
 */
#include "game/paint/HintScale.hpp"

#include "engine/core/log.hpp"

namespace game {

void HintScale::declareFields(engine::Fields& f) { f.field("hands", &HintScale::hands).field("index", &HintScale::index); }

void HintScale::start() {
  if (hands.empty()) {
    engine::log::error("{}: a hint hand without frames", gameObject().path());
    return;
  }
  startRoutine(Frames());
}

void HintScale::HideAll() {
  for (auto& h : hands)
    if (engine::GameObject* go = h.get()) go->setActive(false);
}

engine::Routine HintScale::Frames() {
  const int n = static_cast<int>(hands.size());
  // Wraps a preset index of either sign into 0..n-1: with three frames, 4 becomes 1 and -1 becomes
  // 2. The modulo needs n above zero, which the empty check in start ensures.
  index = ((index % n) + n) % n;
  HideAll();
  if (engine::GameObject* go = hands[index].get()) go->setActive(true);
  ++index;
  co_await engine::wait::seconds(kFrameSeconds);
  for (;;) {
    HideAll();
    if (index >= n) index = 0;
    if (engine::GameObject* go = hands[index].get()) go->setActive(true);
    ++index;
    if (index >= n) index = 0;
    co_await engine::wait::seconds(kFrameSeconds);
  }
}

DH_REGISTER_COMPONENT(HintScale);

}  // namespace game
