/*
 * Runs coroutines in step with the frame loop. A co_await passes through await_transform, which
 * writes the kind of wait, its start frame and its condition into the routine's RoutineState; the
 * scheduler reads that state later to decide when to resume. start() runs a routine to its first
 * wait, the two phase methods resume those whose wait is over, and finish() ends one. An ended
 * entry stays listed until compact() removes it once no resume is on the stack, so loops and
 * references stay valid while routines start and stop one another.
 */
#include "engine/core/routine.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace detail {

// Called while the exception is still being handled, so the bare throw can rethrow it to learn its
// type. When this returns, the coroutine goes to its final suspend point, where resume() sees
// done() and finishes it.
void RoutinePromise::unhandled_exception() {
  // Content code must not take the frame loop down: log and end the routine.
  try {
    throw;
  } catch (const std::exception& e) {
    log::error("routine ended by an exception: {}", e.what());
  } catch (...) {
    log::error("routine ended by an unknown exception");
  }
}

namespace {
// Setting kind also tells resume() that the routine stopped at a wait and not at its end. The old
// predicate is dropped so that nothing it captured outlives its wait.
void beginWait(RoutineState* st, WaitKind kind) {
  st->kind = kind;
  st->frame = st->scheduler->frame;
  st->waitBeganAtEndOfFrame = st->scheduler->inEndOfFramePhase;
  st->predicate = nullptr;
}
}  // namespace

RoutinePromise::Suspend RoutinePromise::await_transform(wait::Seconds w) {
  beginWait(state, WaitKind::Seconds);
  state->until = state->scheduler->now + w.seconds;
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(wait::RealSeconds w) {
  beginWait(state, WaitKind::RealSeconds);
  state->until = state->scheduler->realNow + w.seconds;
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(wait::NextFrame) {
  beginWait(state, WaitKind::NextFrame);
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(wait::EndOfFrame) {
  beginWait(state, WaitKind::EndOfFrame);
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(wait::Until w) {
  beginWait(state, WaitKind::Until);
  state->predicate = std::move(w.predicate);
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(wait::While w) {
  beginWait(state, WaitKind::While);
  state->predicate = std::move(w.predicate);
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(RoutineHandle other) {
  beginWait(state, WaitKind::Routine);
  state->waitFor = other.id;
  return {};
}
RoutinePromise::Suspend RoutinePromise::await_transform(Routine nested) {
  // Copy what we need first: starting the nested routine may grow the scheduler's list.
  RoutineState* self = state;
  // The child runs to its first wait inside start() and may even finish there; the parent still
  // resumes on a later frame. An invalid nested routine gives id 0, which isRunning() reports as
  // not running, so that wait ends on the next frame.
  RoutineHandle child = self->scheduler->start(self->owner, std::move(nested));
  beginWait(self, WaitKind::Routine);
  self->waitFor = child.id;
  return {};
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
  for (auto& st : routines_) {
    if (st->coro) st->coro.destroy();
  }
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto st = std::make_unique<RoutineState>();
  st->id = nextId_++;
  st->coro = routine.release();
  st->scheduler = this;
  st->owner = owner;
  st->coro.promise().state = st.get();
  RoutineState& ref = *st;
  byId_[ref.id] = &ref;
  routines_.push_back(std::move(st));
  if (owner) ++owner->routineCount_;
  // Taken before resume(): if the routine ends at once, compact() may free the state behind ref.
  RoutineHandle h{ref.id};
  resume(ref);
  return h;
}

void RoutineScheduler::resume(RoutineState& st) {
  if (st.finished || st.running) return;
  ++depth_;
  st.running = true;
  // Cleared so that a routine which comes back without having recorded a wait is recognised below
  // and finished.
  st.kind = WaitKind::None;
  st.coro.resume();
  st.running = false;
  --depth_;
  if (st.coro.done() || st.kind == WaitKind::None) finish(st);
  if (depth_ == 0) compact();
}

void RoutineScheduler::finish(RoutineState& st) {
  if (st.finished) return;
  st.finished = true;
  if (st.owner) {
    --st.owner->routineCount_;
    st.owner = nullptr;
  }
  // A routine that stops itself (its object deactivated from inside it) is still running
  // here; its frame is destroyed later, in compact().
  if (!st.running && st.coro) {
    st.coro.destroy();
    st.coro = {};
  }
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (!handle) return;
  if (auto it = byId_.find(handle.id); it != byId_.end()) finish(*it->second);
}

void RoutineScheduler::stopAllOf(const Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (auto& st : routines_) {
    if (st->owner == owner) finish(*st);
  }
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  if (!handle) return false;
  auto it = byId_.find(handle.id);
  return it != byId_.end() && !it->second->finished;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const auto& st) { return !st->finished; }));
}

bool RoutineScheduler::ready(const RoutineState& st) const {
  if (st.frame >= frame) return false;  // never in the frame the wait began
  switch (st.kind) {
    case WaitKind::Seconds: return now >= st.until;
    case WaitKind::RealSeconds: return realNow >= st.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: return st.predicate && st.predicate();
    case WaitKind::While: return !st.predicate || !st.predicate();
    case WaitKind::Routine: return !isRunning(RoutineHandle{st.waitFor});
    default: return false;
  }
}

void RoutineScheduler::resumeFramePhase(double time, double realTime, uint64_t frameNo) {
  now = time;
  realNow = realTime;
  frame = frameNo;
  inEndOfFramePhase = false;
  // A depth above 0 keeps nested resumes from compacting, which would shift the indexes this loop
  // uses.
  ++depth_;
  // Routines started while this phase runs are not resumed before the next frame: their
  // wait began in this frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& st = *routines_[i];
    if (st.finished || st.kind == WaitKind::EndOfFrame) continue;
    if (ready(st)) resume(st);
  }
  --depth_;
  compact();
}

void RoutineScheduler::resumeEndOfFramePhase(uint64_t frameNo) {
  frame = frameNo;
  inEndOfFramePhase = true;
  ++depth_;
  size_t n = routines_.size();
  // A wait begun in an update of frame 7 resumes at the end of frame 7. If the routine then waits
  // for the end of the frame again, the flag holds it until frame 8.
  for (size_t i = 0; i < n; ++i) {
    RoutineState& st = *routines_[i];
    if (st.finished || st.kind != WaitKind::EndOfFrame) continue;
    // A wait for the end of the frame that began during this phase is for the next frame.
    if (st.frame < frameNo || (st.frame == frameNo && !st.waitBeganAtEndOfFrame)) resume(st);
  }
  --depth_;
  inEndOfFramePhase = false;
  compact();
}

void RoutineScheduler::compact() {
  if (depth_ != 0) return;
  auto it = std::remove_if(routines_.begin(), routines_.end(), [this](std::unique_ptr<RoutineState>& st) {
    if (!st->finished || st->running) return false;
    // With the id gone, handles still held elsewhere simply report that the routine is not
    // running.
    byId_.erase(st->id);
    if (st->coro) {
      st->coro.destroy();
      st->coro = {};
    }
    return true;
  });
  routines_.erase(it, routines_.end());
}

}  // namespace engine
