#include "game/frame/DelayToInvoke.hpp"

namespace game {

// The parameters are taken by value: a coroutine keeps its own copies in its frame, so the
// action outlives the caller's stack.

engine::Routine DelayToInvoke::DelayToInvokeDo(Action action, float delaySeconds) {
  co_await engine::wait::seconds(delaySeconds);
  if (action) action();
}

engine::Routine DelayToInvoke::DelayToInvokeDoEndFrame(Action action) {
  co_await engine::wait::endOfFrame();
  if (action) action();
}

engine::Routine DelayToInvoke::DelayToInvokeDo(Action action, std::function<bool()> func) {
  co_await engine::wait::until(std::move(func));
  if (action) action();
}

}  // namespace game
