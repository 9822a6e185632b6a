#pragma once
// Timed steps: routines that wait, then call an action once.
//
//   startRoutine(DelayToInvoke::DelayToInvokeDo([this] { ShowBanner(); }, 0.6f));
//
// A routine does nothing until a component starts it; it then belongs to that component's
// object and stops without calling its action if the object is deactivated or destroyed
// first, so a delayed step of a room piece dies with the piece. Every wait, even of 0
// seconds, ends on a later frame, never in the frame it was started.

#include <functional>

#include "engine/core/routine.hpp"

namespace game {

class DelayToInvoke {
 public:
  using Action = std::function<void()>;

  /// Waits `delaySeconds` of game time (scaled), then calls `action`.
  static engine::Routine DelayToInvokeDo(Action action, float delaySeconds);
  /// Waits until the end of the current frame (after drawing), then calls `action`.
  static engine::Routine DelayToInvokeDoEndFrame(Action action);
  /// Waits until `func` returns true (tested once a frame, from the next frame on), then
  /// calls `action`. An empty `func` never holds.
  static engine::Routine DelayToInvokeDo(Action action, std::function<bool()> func);

  DelayToInvoke() = delete;
};

}  // namespace game
