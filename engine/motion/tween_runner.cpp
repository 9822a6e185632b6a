// [SECTION] index
//   1. Slots
//   2. Timeline arithmetic
//   3. Rendering a tween at a position (tweeners, sequences, their children)
//   4. Control: step (both ways), finish, kill, complete, restart, rewind, play, pause,
//      playBackwards, playForward
//   5. Building sequences
//   6. The runner service
//
// A tween is a pure function of its position on its own timeline (delay, then its loops),
// apart from the start values it reads once. Each frame the position moves on by the frame's
// time and the tween is rendered there; a sequence renders its children at the matching
// positions of its timeline. Because only positions are added up, the time a frame spends
// past the end of one loop or one step counts for the next, and nothing drifts.

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/motion/tween_impl.hpp"

namespace engine {

namespace motion_detail {

// ============================================================================
// 1. Slots
// ============================================================================

double TweenNode::fullLength() const {
  if (duration <= 0) return delay;  // a zero-length tween plays once, whatever its loops
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return double(delay) + duration * loops;
}

TweenPool& TweenPool::instance() {
  static TweenPool pool;
  return pool;
}

TweenNode& TweenPool::alloc(TweenRunner* runner) {
  uint32_t i;
  if (!free_.empty()) {
    i = free_.back();
    free_.pop_back();
  } else {
    i = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[i];
  if (!s.node) s.node = std::make_unique<TweenNode>();
  s.used = true;
  s.node->index = i;
  s.node->runner = runner;
  return *s.node;
}

void TweenPool::retire(TweenNode& n) {
  Slot& s = slots_[n.index];
  if (++s.generation == 0) s.generation = 1;
}

void TweenPool::release(TweenNode& n) {
  const uint32_t i = n.index;
  // Move the captured state out first: destroying a callback may run code that makes new
  // tweens (and grows the table), so the table must be consistent before that happens.
  TweenNode old = std::move(*slots_[i].node);
  *slots_[i].node = TweenNode{};
  slots_[i].used = false;
  free_.push_back(i);
}

// ============================================================================
// 2. Timeline arithmetic
// ============================================================================

namespace {

TweenPool& pool() { return TweenPool::instance(); }

/// Where `local` (seconds after the delay) falls: which loop, and how far into it. A point
/// exactly on a boundary belongs to the end of the earlier loop, so the last step of a tween
/// lands on its end and not on the start of a loop that never comes.
struct LoopPos {
  int64_t loop;
  double into;
};

LoopPos loopAt(const TweenNode& n, double local) {
  const double d = n.duration;
  if (d <= 0 || local <= 0) return {0, 0};
  int64_t k = static_cast<int64_t>(std::ceil(local / d)) - 1;
  if (k < 0) k = 0;
  if (n.loops >= 0 && k > n.loops - 1) k = std::max(0, n.loops - 1);
  return {k, std::clamp(local - double(k) * d, 0.0, d)};
}

/// Loops finished at timeline position `pos`.
int64_t loopsDoneAt(const TweenNode& n, double pos) {
  const double local = pos - n.delay;
  if (local < 0) return 0;
  if (n.duration <= 0) return 1;
  int64_t c = static_cast<int64_t>(std::floor(local / n.duration));
  if (n.loops >= 0 && c > n.loops) c = n.loops;
  return c;
}

bool isOdd(int64_t k) { return (k & 1) != 0; }

/// A guard over the top-level tween being worked on: a callback that kills, restarts,
/// rewinds or completes it makes the work in progress stop.
struct Guard {
  TweenNode& root;
  uint32_t serial;
  bool ok() const { return !root.killed && root.serial == serial; }
};

void call(const std::function<void()>& fn) {
  // A copy: the callback may replace itself or kill the tween that holds it.
  std::function<void()> f = fn;
  try {
    f();
  } catch (const std::exception& e) {
    log::error("tween: a callback threw: {}", e.what());
  } catch (...) {
    log::error("tween: a callback threw something that is not an exception");
  }
}

bool fire(TweenNode& n, std::function<void()> Callbacks::*which, const Guard& g) {
  if (n.cb && n.cb.get()->*which) call(n.cb.get()->*which);
  return g.ok();
}

}  // namespace

// ============================================================================
// 3. Rendering
// ============================================================================

namespace {

bool render(TweenNode& n, double p, bool withCallbacks, const Guard& g);
void seekBack(TweenNode& n, double p, const Guard& g);

bool startTweener(TweenNode& n, bool withCallbacks, const Guard& g) {
  n.started = true;
  if (n.value && n.targetAlive()) n.value->startUp(n.relative);
  if (n.speedBased) {
    const float dist = n.value ? n.value->distance() : 0.f;
    n.duration = n.speed > 0 ? double(dist) / n.speed : 0.0;
  }
  return !withCallbacks || fire(n, &Callbacks::onStart, g);
}

/// The eased fraction of a tweener at timeline position p.
float fractionAt(const TweenNode& n, double p) {
  const double local = p - n.delay;
  if (local < 0) return 0.f;
  if (n.duration <= 0) return 1.f;
  double frac;
  if (n.loops >= 0 && local >= n.duration * n.loops) {
    // The very end: exact, whatever rounding the sum of frame times had.
    const bool back = n.loopType == LoopType::Yoyo && isOdd(n.loops - 1);
    frac = back ? 0.0 : 1.0;
  } else {
    LoopPos lp = loopAt(n, local);
    frac = lp.into / n.duration;
    if (n.loopType == LoopType::Yoyo && isOdd(lp.loop)) frac = 1.0 - frac;
  }
  // A yoyo's way back retraces the way out: the same curve at the mirrored time.
  return evaluateEase(n.ease, static_cast<float>(frac));
}

bool renderTweener(TweenNode& n, double p, bool withCallbacks, const Guard& g) {
  const double old = n.pos;
  n.pos = p;
  if (p < n.delay) return true;  // still waiting; a from-value was written when it was set
  if (!n.started && !startTweener(n, withCallbacks, g)) return false;
  if (!n.targetAlive()) return true;  // its object is gone: nothing to write, nobody to tell
  if (n.value) n.value->apply(fractionAt(n, p));
  if (!withCallbacks) return true;
  if (!fire(n, &Callbacks::onUpdate, g)) return false;
  // A loop much shorter than a frame could finish many times in one step; a hundred
  // notices are plenty.
  const int64_t done = std::min(loopsDoneAt(n, p) - loopsDoneAt(n, old), int64_t{100});
  for (int64_t i = 0; i < done; ++i)
    if (!fire(n, &Callbacks::onStepComplete, g)) return false;
  return true;
}

/// Every child back at its start, latest first, so that where several children change the
/// same value the earliest one's start is what remains.
void resetChildren(TweenNode& seq, const Guard& g) {
  for (size_t i = seq.children.size(); i-- > 0;) {
    SeqChild& c = seq.children[i];
    if (c.node == 0) {
      c.fired = false;
      continue;
    }
    TweenNode& child = *pool().node(c.node);
    if (child.started) seekBack(child, 0, g);
    child.pos = 0;
    child.complete = false;
  }
}

/// Moves the children of `seq` from x0 to x1 on the sequence's own timeline.
bool passChildren(TweenNode& seq, double x0, double x1, bool withCallbacks, const Guard& g) {
  if (x1 >= x0) {
    for (size_t i = 0; i < seq.children.size(); ++i) {
      SeqChild& c = seq.children[i];
      if (c.node == 0) {
        if (!c.fired && c.start <= x1) {
          c.fired = true;
          if (withCallbacks && c.callback) {
            call(c.callback);
            if (!g.ok()) return false;
          }
        }
        continue;
      }
      if (c.start > x1) continue;
      TweenNode& child = *pool().node(c.node);
      const double target = std::clamp(x1 - c.start, 0.0, c.length);
      const bool atEnd = target >= c.length;
      if (child.started && child.pos == target && (child.complete || !atEnd)) continue;
      if (!render(child, target, withCallbacks, g)) return false;
      if (atEnd && !child.complete) {
        child.complete = true;
        if (withCallbacks && child.targetAlive() && !fire(child, &Callbacks::onComplete, g)) return false;
      }
    }
  } else {
    for (size_t i = seq.children.size(); i-- > 0;) {
      SeqChild& c = seq.children[i];
      if (c.node == 0) {
        // Going back over a call (or onto it) makes it due again on the way forward.
        if (c.start >= x1) c.fired = false;
        continue;
      }
      TweenNode& child = *pool().node(c.node);
      if (!child.started) continue;
      const double target = std::clamp(x1 - c.start, 0.0, c.length);
      if (child.pos == target) continue;
      seekBack(child, target, g);
      if (target < c.length) child.complete = false;
    }
  }
  return true;
}

/// The sequence timeline position of a point `x` seconds into loop k.
double mapLoop(const TweenNode& seq, int64_t k, double x) {
  const double d = seq.duration;
  double u = (seq.loopType == LoopType::Yoyo && isOdd(k)) ? d - x : x;
  if (seq.ease != Ease::Linear && d > 0) u = d * evaluateEase(seq.ease, static_cast<float>(u / d));
  return u;
}

bool renderSequence(TweenNode& n, double p, bool withCallbacks, const Guard& g) {
  const double old = n.pos;
  n.pos = p;
  if (p < n.delay) return true;
  if (!n.started) {
    n.started = true;
    if (withCallbacks && !fire(n, &Callbacks::onStart, g)) return false;
  }
  const double d = n.duration;
  if (d <= 0) {
    // Only calls and zero-length steps: they all happen at once.
    if (!passChildren(n, 0, 0, withCallbacks, g)) return false;
    return !withCallbacks || fire(n, &Callbacks::onUpdate, g);
  }
  const double a = std::max(old - n.delay, 0.0), b = p - n.delay;
  LoopPos from = loopAt(n, a), to = loopAt(n, b);
  if (n.loops >= 0 && b >= d * n.loops) to = {std::max(0, n.loops - 1), d};
  // Frames much longer than a loop skip the loops in between (their calls included).
  if (to.loop - from.loop > 100) from = {to.loop - 1, 0};
  int64_t done = loopsDoneAt(n, old);
  for (int64_t k = from.loop; k <= to.loop; ++k) {
    if (k > from.loop && n.loopType == LoopType::Restart) resetChildren(n, g);
    const double x0 = (k == from.loop) ? from.into : 0.0;
    const double x1 = (k == to.loop) ? to.into : d;
    if (!passChildren(n, mapLoop(n, k, x0), mapLoop(n, k, x1), withCallbacks, g)) return false;
    if (withCallbacks && x1 >= d && k + 1 > done) {
      done = k + 1;
      if (!fire(n, &Callbacks::onStepComplete, g)) return false;
    }
  }
  return !withCallbacks || fire(n, &Callbacks::onUpdate, g);
}

/// Moves a tween forward to p (with callbacks, or silently).
bool render(TweenNode& n, double p, bool withCallbacks, const Guard& g) {
  return n.isSequence() ? renderSequence(n, p, withCallbacks, g) : renderTweener(n, p, withCallbacks, g);
}

/// Moves a started tween back to p, without callbacks.
void seekBack(TweenNode& n, double p, const Guard& g) {
  if (!n.isSequence()) {
    n.pos = p;
    if (!n.targetAlive() || !n.value) return;
    n.value->apply(p <= n.delay ? 0.f : fractionAt(n, p));
    return;
  }
  // A sequence's state is the sum of its children's: rebuild it from the start.
  resetChildren(n, g);
  n.pos = 0;
  if (p > 0) render(n, p, false, g);
}

}  // namespace

// ============================================================================
// 4. Control
// ============================================================================

namespace {

void killTree(TweenNode& n) {
  if (n.killed) return;
  n.killed = true;
  pool().retire(n);
  for (const SeqChild& c : n.children)
    if (c.node) killTree(*pool().node(c.node));
}

void finish(TweenNode& n, const Guard& g) {
  if (!n.targetAlive()) {
    killTree(n);
    return;
  }
  n.complete = true;
  n.playing = false;
  if (!fire(n, &Callbacks::onComplete, g)) return;
  if (n.autoKill) killTree(n);
}

bool refuseNested(const TweenNode& n, const char* what) {
  if (!n.parent) return false;
  log::warn("tween: {}() on a tween inside a sequence does nothing; use the sequence", what);
  return true;
}

}  // namespace

void Core::holdThisFrame(TweenNode& n) {
  World& w = n.runner->world();
  n.holdFrame = w.inFrame() ? w.time().frameCount : 0;
}

TweenNode& Core::create(TweenRunner& r, NodeKind kind, std::unique_ptr<TweenValue> value, float duration) {
  TweenNode& n = pool().alloc(&r);
  n.kind = kind;
  n.value = std::move(value);
  n.duration = std::isfinite(duration) ? std::max(0.0, double(duration)) : 0.0;
  n.ease = kind == NodeKind::Sequence ? Ease::Linear : kDefaultEase;
  holdThisFrame(n);
  r.roots_.push_back(n.index);
  return n;
}

TweenRunner* Core::runnerFor(const Object* target) {
  World* w = nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(target)) {
    if (go->isDestroyed()) return nullptr;
    w = &go->world();
  } else if (auto* c = dynamic_cast<const Component*>(target)) {
    if (c->isDestroyed()) return nullptr;
    w = &c->world();
  } else {
    w = World::current();
  }
  return w ? &w->service<TweenRunner>() : nullptr;
}

namespace {

/// Back at the start after playing backwards: it waits there, paused, and says so.
void arriveAtStart(TweenNode& n, const Guard& g) {
  n.pos = 0;
  n.complete = false;
  n.playing = false;
  fire(n, &Callbacks::onRewind, g);
}

/// One backward step of a top-level tween. The values are rebuilt at the new position (a
/// sequence from its start, silently, as for a rewind): going back never runs the steps'
/// callbacks, and the call steps behind the new position count as passed. The delay lies
/// before the start values, so the way back ends where the delay ends; the tween is then
/// at position 0 with every call step due again (played forward, it waits its delay).
void stepBack(TweenNode& n, double dt, const Guard& g) {
  if (!n.awayFromStart()) {
    // Nothing was written yet (still in its delay, or never advanced): already there.
    n.pos = 0;
    n.playing = false;
    return;
  }
  const double target = n.pos - dt;
  const bool arrived = target <= n.delay;
  seekBack(n, arrived ? 0.0 : target, g);
  n.complete = false;
  if (!fire(n, &Callbacks::onUpdate, g)) return;
  if (arrived) arriveAtStart(n, g);
}

}  // namespace

void Core::stepRoot(TweenNode& n, double dt) {
  Guard g{n, n.serial};
  if (n.playPending) {
    n.playPending = false;
    if (!fire(n, &Callbacks::onPlay, g)) return;
  }
  if (n.backwards) {
    stepBack(n, dt, g);
    return;
  }
  if (n.complete) return;
  double target = n.pos + dt;
  // A speed-based tween learns its duration when it starts, so start it before measuring.
  if (!n.started && !n.isSequence() && target >= n.delay && !startTweener(n, true, g)) return;
  const double full = n.fullLength();
  const bool finished = target >= full;
  if (finished) target = full;
  if (!render(n, target, true, g)) return;
  if (finished) finish(n, g);
}

void Core::kill(TweenNode& n, bool complete) {
  if (n.killed || refuseNested(n, "kill")) return;
  if (complete && n.completing) {
    // Asked from a callback of the completion already under way: let it finish, then die.
    n.autoKill = true;
    return;
  }
  if (complete) Core::complete(n);
  killTree(n);
}

void Core::complete(TweenNode& n) {
  if (n.killed || n.complete || n.completing || refuseNested(n, "complete")) return;
  n.completing = true;
  n.backwards = false;
  ++n.serial;  // a step of this tween in flight (we may be inside its callback) stops
  Guard g{n, n.serial};
  bool ok = true;
  if (!n.started && !n.isSequence()) ok = startTweener(n, true, g);
  if (ok) {
    double target = n.fullLength();
    if (!std::isfinite(target)) target = double(n.delay) + n.duration * double(loopsDoneAt(n, n.pos) + 1);
    ok = render(n, std::max(target, n.pos), true, g);
  }
  n.completing = false;
  if (ok) finish(n, g);
}

namespace {
/// Back to position 0, paused and facing forward; true when its values had moved.
bool rewindQuietly(TweenNode& n, const Guard& g) {
  const bool moved = n.awayFromStart();
  if (n.started) seekBack(n, 0, g);
  n.pos = 0;
  n.complete = false;
  n.playing = false;
  n.backwards = false;
  return moved;
}
}  // namespace

void Core::rewind(TweenNode& n) {
  if (n.killed || refuseNested(n, "rewind")) return;
  ++n.serial;
  Guard g{n, n.serial};
  if (rewindQuietly(n, g)) fire(n, &Callbacks::onRewind, g);
}

void Core::restart(TweenNode& n) {
  if (n.killed || refuseNested(n, "restart")) return;
  ++n.serial;
  Guard g{n, n.serial};
  rewindQuietly(n, g);
  n.playing = true;
  n.playPending = true;
  holdThisFrame(n);
}

namespace {
/// Sets a paused tween playing: onPlay at its next step, first advanced by the next frame.
void resume(TweenNode& n) {
  if (n.playing) return;
  n.playing = true;
  n.playPending = true;
  Core::holdThisFrame(n);
}
}  // namespace

void Core::play(TweenNode& n) {
  if (n.killed || refuseNested(n, "play")) return;
  // Nothing is left to play in its direction: at its end going forward, at its start
  // going backwards.
  if (n.backwards ? n.pos <= 0 : n.complete) return;
  resume(n);
}

void Core::playBackwards(TweenNode& n) {
  if (n.killed || refuseNested(n, "playBackwards")) return;
  // Turning (or leaving the end) from a callback of this tween stops the step in flight,
  // as a restart does: a finish under way then neither stops nor auto-kills it.
  if (!n.backwards || n.complete) ++n.serial;
  n.backwards = true;
  if (!n.awayFromStart()) {
    // Already showing its start: nothing to play back (a delay under way is dropped).
    n.pos = 0;
    n.playing = false;
    return;
  }
  n.complete = false;
  resume(n);
}

void Core::playForward(TweenNode& n) {
  if (n.killed || refuseNested(n, "playForward")) return;
  if (n.backwards) ++n.serial;
  n.backwards = false;
  if (n.complete) return;
  resume(n);
}

void Core::pause(TweenNode& n) {
  if (n.killed || refuseNested(n, "pause")) return;
  n.playing = false;
}

void Core::freeTree(TweenNode& n) {
  // Children first; copy the list, since releasing the parent clears it.
  std::vector<uint32_t> kids;
  for (const SeqChild& c : n.children)
    if (c.node) kids.push_back(c.node);
  for (uint32_t k : kids) freeTree(*pool().node(k));
  if (!n.killed) {
    n.killed = true;
    pool().retire(n);
  }
  pool().release(n);
}

// ============================================================================
// 5. Building sequences
// ============================================================================

bool Core::addChild(TweenNode& seq, TweenNode* child, double at, bool prepend, std::function<void()> cb,
                    double interval) {
  if (seq.started || seq.pos > 0) {
    log::error("tween: a sequence cannot take new steps once it has started playing");
    return false;
  }
  if (seq.parent) {
    log::error("tween: add the steps of a sequence before putting it inside another one");
    return false;
  }
  double length = 0;
  if (child) {
    if (child == &seq || child->runner != seq.runner) {
      log::error("tween: a sequence cannot contain itself or a tween of another world");
      return false;
    }
    if (child->parent) {
      log::error("tween: this tween is already part of a sequence");
      return false;
    }
    if (child->started || child->pos > 0) {
      log::error("tween: only a tween that has not started yet can be put in a sequence");
      return false;
    }
    if (child->speedBased) {
      log::warn("tween: a speed-based tween cannot be in a sequence; its speed is used as a duration");
      child->speedBased = false;
      child->duration = double(child->speed);
    }
    if (child->loops < 0) {
      log::warn("tween: a tween inside a sequence cannot loop for ever; it plays once");
      child->loops = 1;
    }
    length = child->fullLength();
  } else if (!cb) {
    length = std::max(0.0, interval);
  }
  double start;
  if (prepend) {
    for (SeqChild& c : seq.children) c.start += length;
    start = 0;
    seq.duration += length;
  } else {
    start = at < 0 ? seq.duration : at;
    seq.duration = std::max(seq.duration, start + length);
  }
  seq.lastStart = start;
  if (child) {
    child->parent = &seq;
    child->playing = true;
    seq.children.push_back(SeqChild{child->index, start, length, {}, false});
  } else if (cb) {
    seq.children.push_back(SeqChild{0, start, 0, std::move(cb), false});
  }
  return true;
}

}  // namespace motion_detail

// ============================================================================
// 6. The runner service
// ============================================================================

using motion_detail::Core;
using motion_detail::TweenNode;
using motion_detail::TweenPool;

TweenRunner::TweenRunner(World& world) : world_(world) {
  system_ = world_.addSystem(Phase::Tweens, [this](World&) { step(); });
}

TweenRunner::~TweenRunner() {
  world_.removeSystem(Phase::Tweens, system_);
  // Nothing completes: the world is going away. Releasing may run destructors of captured
  // state that make tweens again, so go round until nothing is left.
  ++stepping_;
  for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
    std::vector<uint32_t> all = std::move(roots_);
    roots_.clear();
    for (uint32_t i : all) {
      TweenNode& n = *TweenPool::instance().node(i);
      if (!n.parent) Core::freeTree(n);
    }
  }
  --stepping_;
}

void TweenRunner::step() {
  const Time& tm = world_.time();
  const uint64_t frame = tm.frameCount;
  TweenPool& pool = TweenPool::instance();
  ++stepping_;
  // Tweens made during this loop (by callbacks) are appended and wait for the next frame.
  const size_t count = roots_.size();
  for (size_t i = 0; i < count; ++i) {
    // Each tween's node and value are blocks of their own: ask for those of the tweens a
    // little ahead (the node first, then its value, then what the value reads), so that
    // their memory arrives while this one runs instead of each waiting in turn.
    constexpr size_t kAhead = 4;
    if (i + 3 * kAhead < count) __builtin_prefetch(pool.node(roots_[i + 3 * kAhead]));
    if (i + 2 * kAhead < count)
      if (const TweenNode* a = pool.node(roots_[i + 2 * kAhead]); a && a->value) {
        __builtin_prefetch(a->value.get());
        __builtin_prefetch(reinterpret_cast<const char*>(a->value.get()) + 64);
      }
    if (i + kAhead < count)
      if (const TweenNode* a = pool.node(roots_[i + kAhead]); a && a->value) a->value->prefetch();
    TweenNode& n = *pool.node(roots_[i]);
    if (n.killed || n.parent) continue;
    if (!n.targetAlive()) {
      Core::kill(n, false);
      continue;
    }
    if (!n.playing) continue;
    double dt = n.holdFrame == frame ? 0.0 : double(n.unscaled ? tm.unscaledDeltaTime : tm.deltaTime);
    Core::stepRoot(n, dt * n.timeScale);
  }
  --stepping_;
  compact();
}

void TweenRunner::compact() {
  if (stepping_) return;
  TweenPool& pool = TweenPool::instance();
  std::vector<uint32_t> dead;
  std::erase_if(roots_, [&](uint32_t i) {
    TweenNode& n = *pool.node(i);
    if (n.killed) {
      dead.push_back(i);
      return true;
    }
    return n.parent != nullptr;  // now run by its sequence
  });
  ++stepping_;
  for (uint32_t i : dead) Core::freeTree(*pool.node(i));
  --stepping_;
}

size_t TweenRunner::activeCount() const {
  TweenPool& pool = TweenPool::instance();
  size_t n = 0;
  for (uint32_t i : roots_) {
    const TweenNode& t = *pool.node(i);
    if (!t.killed && !t.parent && t.targetAlive()) ++n;
  }
  return n;
}

template <class Pred, class Op>
int TweenRunner::forEachRoot(Pred pred, Op op) {
  TweenPool& pool = TweenPool::instance();
  // A snapshot: the operations run callbacks that may make or kill tweens.
  std::vector<TweenRef> refs;
  refs.reserve(roots_.size());
  for (uint32_t i : roots_) {
    const TweenNode& t = *pool.node(i);
    if (!t.killed && !t.parent) refs.push_back(pool.refOf(t));
  }
  int hits = 0;
  for (TweenRef r : refs) {
    TweenNode* t = pool.lookup(r);
    if (!t || t->parent || !pred(*t)) continue;
    op(*t);
    ++hits;
  }
  return hits;
}

namespace {
auto byId(const TweenId& id) {
  return [&id](const TweenNode& n) { return !id.empty() && n.id == id && n.targetAlive(); };
}
auto byTarget(const Object* target) {
  const ObjectId oid = target ? target->id() : ObjectId{};
  return [oid](const TweenNode& n) { return !oid.isNull() && n.hasTarget && n.target == oid; };
}
}  // namespace

std::vector<TweenHandle> TweenRunner::find(const TweenId& id) const {
  std::vector<TweenHandle> out;
  const_cast<TweenRunner*>(this)->forEachRoot(byId(id), [&](TweenNode& n) {
    out.emplace_back(TweenPool::instance().refOf(n));
  });
  return out;
}

int TweenRunner::kill(const TweenId& id, bool complete) {
  return forEachRoot(byId(id), [complete](TweenNode& n) { Core::kill(n, complete); });
}
int TweenRunner::restart(const TweenId& id) { return forEachRoot(byId(id), [](TweenNode& n) { Core::restart(n); }); }
int TweenRunner::rewind(const TweenId& id) { return forEachRoot(byId(id), [](TweenNode& n) { Core::rewind(n); }); }
int TweenRunner::play(const TweenId& id) { return forEachRoot(byId(id), [](TweenNode& n) { Core::play(n); }); }
int TweenRunner::pause(const TweenId& id) { return forEachRoot(byId(id), [](TweenNode& n) { Core::pause(n); }); }
int TweenRunner::complete(const TweenId& id) {
  return forEachRoot(byId(id), [](TweenNode& n) { Core::complete(n); });
}
int TweenRunner::playBackwards(const TweenId& id) {
  return forEachRoot(byId(id), [](TweenNode& n) { Core::playBackwards(n); });
}
int TweenRunner::playForward(const TweenId& id) {
  return forEachRoot(byId(id), [](TweenNode& n) { Core::playForward(n); });
}

int TweenRunner::killTweensOf(const Object* target, bool complete) {
  return forEachRoot(byTarget(target), [complete](TweenNode& n) { Core::kill(n, complete); });
}

std::vector<TweenHandle> TweenRunner::tweensOf(const Object* target) const {
  std::vector<TweenHandle> out;
  auto alive = [pred = byTarget(target)](const TweenNode& n) { return pred(n) && n.targetAlive(); };
  const_cast<TweenRunner*>(this)->forEachRoot(alive, [&](TweenNode& n) {
    out.emplace_back(TweenPool::instance().refOf(n));
  });
  return out;
}

void TweenRunner::killAll(bool complete) {
  forEachRoot([](const TweenNode&) { return true; }, [complete](TweenNode& n) { Core::kill(n, complete); });
}

}  // namespace engine
