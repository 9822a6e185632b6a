#pragma once
// Private to engine/motion. The tween node, the value interface and the table of slots
// that handles point into.
//
// Nodes live on the heap and keep their address for their whole life, so a reference held
// while a callback runs stays valid even if the callback makes new tweens. A killed node
// gets a new generation at once (its handles read empty) but is only given back to the
// free list when its runner compacts, outside any step.

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/motion/tween.hpp"
#include "engine/motion/tween_runner.hpp"

namespace engine::motion_detail {

/// A start value given to from(value).
using AnyValue = std::variant<float, Vec2, Vec3, Color, Quat>;

/// What a tweener changes: reads its start, writes the value at an eased fraction.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  /// Reads the start from the target unless one was given; resolves a relative end.
  virtual void startUp(bool relative) = 0;
  /// from(): the given end becomes the start (plus the current value when relative), the
  /// current value the end. Writes the start. False when this kind has no from form.
  virtual bool flipFrom(bool relative) = 0;
  /// from(value): an explicit start, written at once. False when the type does not fit.
  virtual bool setFrom(const AnyValue& v) = 0;
  /// Writes the value at fraction t (0 = start, 1 = end; eased, may overshoot).
  virtual void apply(float t) = 0;
  /// From start to end, for speed-based durations (valid after startUp).
  virtual float distance() const = 0;
  /// Asks for the memory the next apply() reads, a few tweens before it runs: a step of
  /// thousands of tweens waits on memory more than on arithmetic. Changes nothing.
  virtual void prefetch() const {}
};

struct Callbacks {
  std::function<void()> onComplete, onPlay, onStart, onUpdate, onStepComplete, onRewind;
};

/// One step of a sequence: a tween (node != 0) or a callback.
struct SeqChild {
  uint32_t node = 0;
  double start = 0;
  double length = 0;  // delay + duration × loops of the child
  std::function<void()> callback;
  bool fired = false;
};

enum class NodeKind : uint8_t { Tweener, Sequence };

struct TweenNode {
  uint32_t index = 0;
  TweenRunner* runner = nullptr;
  TweenNode* parent = nullptr;  // the sequence that runs it, or null for a top-level tween
  NodeKind kind = NodeKind::Tweener;

  // settings
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1 = endless
  float delay = 0;
  double duration = 0;  // one loop (a speed-based tween learns it when it starts)
  float speed = 0;     // units per second of a speed-based tween
  float timeScale = 1;
  bool unscaled = false;
  bool autoKill = true;
  bool speedBased = false;
  bool relative = false;
  bool hasTarget = false;
  ObjectId target;
  TweenId id;

  // state
  double pos = 0;  // on the tween's own timeline, delay included
  bool playing = true;
  bool started = false;   // start values read (tweener) / timeline entered (sequence)
  bool complete = false;  // reached its end (top level), or its end in the parent's loop
  bool killed = false;
  bool playPending = true;  // onPlay is due at the next step
  bool backwards = false;   // plays towards its start (top level only)
  bool completing = false;
  uint32_t serial = 0;      // bumped by restart, rewind and complete: a step in flight stops
  uint64_t holdFrame = 0;   // frame in which it (re)started: not advanced in that frame

  std::unique_ptr<TweenValue> value;  // tweener
  std::vector<SeqChild> children;     // sequence
  double lastStart = 0;               // sequence: where the step added last begins (for join)
  std::unique_ptr<Callbacks> cb;

  bool isSequence() const { return kind == NodeKind::Sequence; }
  bool endless() const { return loops < 0; }
  /// Whole timeline: delay plus every loop; infinite when endless.
  double fullLength() const;
  bool targetAlive() const { return !hasTarget || ObjectTable::instance().lookup(target) != nullptr; }
  /// Its values have moved from their start (what playing backwards would undo).
  bool awayFromStart() const { return started && (pos > delay || complete); }
};

/// Process-wide table of tween slots (main thread only), like the object table.
class TweenPool {
 public:
  static TweenPool& instance();
  TweenNode& alloc(TweenRunner* runner);
  /// Gives a killed node's slot back.
  void release(TweenNode& n);
  /// Marks the node's handles stale.
  void retire(TweenNode& n);
  TweenNode* lookup(TweenRef r) const {
    if (r.index == 0 || r.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[r.index];
    return (s.node && s.generation == r.generation && !s.node->killed) ? s.node.get() : nullptr;
  }
  TweenNode* node(uint32_t index) const { return slots_[index].node.get(); }
  TweenRef refOf(const TweenNode& n) const { return {n.index, slots_[n.index].generation}; }

 private:
  struct Slot {
    std::unique_ptr<TweenNode> node;
    uint32_t generation = 1;
    bool used = false;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is the empty handle
  std::vector<uint32_t> free_;
};

/// The runner's internals, shared by the handle operations and the makers.
struct Core {
  static TweenNode& create(TweenRunner& r, NodeKind kind, std::unique_ptr<TweenValue> value, float duration);
  static TweenRunner* runnerFor(const Object* target);
  static void kill(TweenNode& n, bool complete);
  static void complete(TweenNode& n);
  static void restart(TweenNode& n);
  static void rewind(TweenNode& n);
  static void play(TweenNode& n);
  static void pause(TweenNode& n);
  static void playBackwards(TweenNode& n);
  static void playForward(TweenNode& n);
  /// Adds `child` to sequence `seq` at `at` seconds; `at` < 0 means "at the end". With
  /// `prepend`, everything already there moves later by the child's length.
  static bool addChild(TweenNode& seq, TweenNode* child, double at, bool prepend, std::function<void()> cb,
                       double interval);
  static void stepRoot(TweenNode& n, double dt);
  static void freeTree(TweenNode& n);
  static void holdThisFrame(TweenNode& n);
};

/// The node behind a handle, or null when the handle is empty or dead (a dead target
/// counts as dead).
inline TweenNode* live(TweenRef r) {
  TweenNode* n = TweenPool::instance().lookup(r);
  if (!n || !n->targetAlive()) return nullptr;
  for (TweenNode* p = n->parent; p; p = p->parent)
    if (!p->targetAlive()) return nullptr;
  return n;
}

}  // namespace engine::motion_detail
