#pragma once
// Routines: C++20 coroutines resumed by the world's scheduler, once a frame at most.
//
//   Routine blink(Lamp* self) {
//     for (;;) { self->toggle(); co_await wait::seconds(0.5f); }
//   }
//   handle = startRoutine(blink(this));
//
// A routine belongs to the object of the component that started it: it stops, without
// running further, when that object is deactivated or destroyed (disabling only the
// component does not stop it). Every wait, even of 0 seconds, resumes on a later frame.
// The scheduler resumes ordinary waits after `update`, and end-of-frame waits after drawing.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;

namespace wait {
/// Seconds of scaled game time.
struct Seconds { float seconds; };
/// Seconds of real time, unaffected by the time scale.
struct RealSeconds { float seconds; };
struct NextFrame {};
/// After this frame has been drawn.
struct EndOfFrame {};
/// Until the predicate holds; tested once a frame.
struct Until { std::function<bool()> predicate; };
/// While the predicate holds; tested once a frame.
struct While { std::function<bool()> predicate; };

inline Seconds seconds(float s) { return {s}; }
inline RealSeconds realSeconds(float s) { return {s}; }
inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
inline Until until(std::function<bool()> p) { return {std::move(p)}; }
inline While whileTrue(std::function<bool()> p) { return {std::move(p)}; }
}  // namespace wait

/// Identifies a started routine. Empty when default-constructed.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While, Routine };

struct RoutineState;
class Routine;

namespace detail {
struct RoutinePromise;
}

/// The return type of a routine function. Move-only; does nothing until started.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  /// Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

/// What a suspended routine waits for; kept by the scheduler.
struct RoutineState {
  uint64_t id = 0;
  Routine::Handle coro{};
  RoutineScheduler* scheduler = nullptr;
  class Component* owner = nullptr;  // valid while the routine is alive: killed before it dies
  WaitKind kind = WaitKind::None;
  double until = 0;
  uint64_t frame = 0;  // frame in which the wait began
  bool waitBeganAtEndOfFrame = false;
  std::function<bool()> predicate;
  uint64_t waitFor = 0;
  bool running = false;
  bool finished = false;
};

namespace detail {

struct RoutinePromise {
  RoutineState* state = nullptr;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  // Each awaitable records what the routine waits for, then suspends.
  struct Suspend {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Suspend await_transform(wait::Seconds w);
  Suspend await_transform(wait::RealSeconds w);
  Suspend await_transform(wait::NextFrame);
  Suspend await_transform(wait::EndOfFrame);
  Suspend await_transform(wait::Until w);
  Suspend await_transform(wait::While w);
  /// Waits for another routine to finish (or be stopped).
  Suspend await_transform(RoutineHandle other);
  /// Starts a nested routine on the same owner and waits for it.
  Suspend await_transform(Routine nested);
};

}  // namespace detail

/// Drives every routine of one world.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Starts `routine` owned by `owner`; runs it to its first wait.
  RoutineHandle start(Component* owner, Routine routine);
  void stop(RoutineHandle handle);
  /// Stops every routine owned by a component.
  void stopAllOf(const Component* owner);
  bool isRunning(RoutineHandle handle) const;
  /// Resumes routines whose ordinary waits are over.
  void resumeFramePhase(double time, double realTime, uint64_t frame);
  /// Resumes routines that wait for the end of the frame.
  void resumeEndOfFramePhase(uint64_t frame);
  size_t count() const;

  // Used by the awaitables.
  double now = 0, realNow = 0;
  uint64_t frame = 0;
  bool inEndOfFramePhase = false;

 private:
  void resume(RoutineState& st);
  void finish(RoutineState& st);
  bool ready(const RoutineState& st) const;
  void compact();

  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::unordered_map<uint64_t, RoutineState*> byId_;  // live entries, for stop and waits
  uint64_t nextId_ = 1;
  int depth_ = 0;  // nested resume depth; compaction waits until it is 0
};

}  // namespace engine
