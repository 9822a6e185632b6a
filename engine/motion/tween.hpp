#pragma once
// [SECTION] index
//   1. Tween ids and options
//   2. Handles (TweenHandle, Sequence) and what they can do
//   3. Making tweens: transforms, values through getter and setter, sequences
//   4. Working on every tween of an id or of a target
//
// A tween changes one value over time: it reads where the value starts when it starts (after
// its delay), and writes the eased value every frame until it lands exactly on its end.
// Tweens are run by the world's TweenRunner in the Tweens phase of the frame (after update
// and routines, before lateUpdate), on game time (scaled) unless asked to use real time.
//
//   moveX_Tween = tween::moveX(transform(), 3.f, 0.3f).setEase(Ease::OutBounce)
//                     .onComplete([this] { landed(); });
//   tween::sequence().append(tween::moveLocalY(t, downY, 0.3f))
//                    .append(tween::moveLocalY(t, upY, 1.f).setEase(Ease::InOutQuad))
//                    .pause().setAutoKill(false);
//
// Rules the runner keeps:
// - Every tween may have a target (an object or a component; transform tweens have the
//   transform's object). When the target is destroyed the tween is killed without
//   completing, and its handle reads as empty from that moment. Unlike a routine, a tween
//   goes on while its object is inactive: only destruction stops it.
// - A handle is an id plus a generation; a killed or finished (auto-killed) tween's handle
//   reads as empty, and every operation on an empty handle does nothing.
// - Time is kept as a position on the tween's own timeline, so the part of a frame that
//   finishes one loop, or one step of a sequence, is spent on the next: nothing drifts.
// - A tween made during a frame starts at that frame's time: it is first advanced by the
//   next frame.
// - Callbacks come in this order: onPlay (when it begins playing: made, resumed,
//   restarted), onStart (once, when the delay is over and the start value was read),
//   onUpdate (each step after the start), onStepComplete (each loop done), onComplete.
//   A callback may kill or restart its own tween or any other, and may destroy targets.
// - A tween (or sequence) can be played backwards and forwards again (playBackwards,
//   playForward). Going backwards it retraces its timeline towards its start, loops and
//   yoyos included, and the delay is not waited for on the way back. The callbacks of each
//   direction:
//     forward:   onPlay, onStart (once in the tween's life), onUpdate, onStepComplete,
//                onComplete when it reaches its end (then auto-kill, if on);
//     backwards: onPlay, onUpdate, onRewind when it is back at its start; it then stays,
//                paused at its start, whatever its auto-kill (so it can be played forward
//                again). Sequence callback steps run only going forward.
//   A finished tween can be played backwards only if it is still alive (auto-kill off),
//   or from its own onComplete: turning it there, like restarting it there, comes before
//   the auto-kill, so onComplete → playBackwards and onRewind → playForward ping-pong.
//   rewind() also raises onRewind when the tween had moved from its start; restart()
//   and complete() do not, and both set the direction back to forward.
// - A tween added to a sequence is run by the sequence: its own play, pause, kill and
//   timing settings are no longer used (a warning says so).
// - Main thread only, like the rest of the world.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/ease.hpp"
#include "engine/motion/path.hpp"

namespace engine {

class Transform;
class World;
class TweenRunner;

// ============================================================================
// 1. Ids and options
// ============================================================================

/// How a tween with several loops goes round: from the start again, or back and forth.
DH_ENUM(LoopType, Restart = 0, Yoyo = 1)

/// How a rotation to Euler angles goes: the shortest way (Fast), or by lerping the angles
/// as numbers from the current ones, so that 720 turns twice (FastBeyond360).
DH_ENUM(RotateMode, Fast = 0, FastBeyond360 = 1)

/// A name for a group of tweens: a string, a whole number or an object (compared by its
/// id, so a destroyed object never matches a new one). The object form is explicit, so that
/// tween::kill(thing) cannot be mistaken for killing the tweens *of* a thing
/// (tween::killTweensOf).
class TweenId {
 public:
  TweenId() = default;
  template <class I, class = std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
  TweenId(I v) : v_(static_cast<int64_t>(v)) {}
  TweenId(const char* s) : v_(std::string(s ? s : "")) {}
  TweenId(std::string s) : v_(std::move(s)) {}
  TweenId(std::string_view s) : v_(std::string(s)) {}
  explicit TweenId(const Object* o) : v_(o ? o->id() : ObjectId{}) {}

  /// True when no id was given.
  bool empty() const { return v_.index() == 0; }
  bool operator==(const TweenId&) const = default;

 private:
  std::variant<std::monostate, int64_t, std::string, ObjectId> v_;
};

// ============================================================================
// 2. Handles
// ============================================================================

/// The slot and generation of a tween; {0, 0} is empty.
struct TweenRef {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const TweenRef&) const = default;
};

/// What every tween handle can do. `Self` is the handle type that the setters return, so
/// that chains keep their type (a Sequence stays a Sequence).
template <class Self>
class TweenOps {
 public:
  // ---- settings (best made right after creation, before the first frame) ----
  /// The curve; Unset means the default (out-quad).
  Self& setEase(Ease e);
  /// Seconds to wait before starting (also before the first loop after a restart).
  Self& setDelay(float seconds);
  /// Number of loops; -1 loops for ever. A tween inside a sequence cannot loop for ever.
  Self& setLoops(int loops, LoopType type = LoopType::Restart);
  /// The end is taken as an offset from the start value (or, before from(), from the
  /// current value).
  Self& setRelative(bool relative = true);
  /// The duration given at creation is read as units (or degrees) per second; the real
  /// duration is the distance over that speed, known when the tween starts.
  Self& setSpeedBased(bool speedBased = true);
  Self& setId(TweenId id);
  /// The tween dies (without completing) when `target` is destroyed. Null clears it.
  Self& setTarget(const Object* target);
  /// When false, a finished tween stays alive and can be restarted; kill it when done.
  Self& setAutoKill(bool autoKill);
  /// Runs on real (unscaled) time instead of game time.
  Self& setUnscaled(bool unscaled = true);
  /// Multiplies this tween's time (1 is normal speed).
  Self& setTimeScale(float scale);
  /// Makes this a "from" tween: the value given at creation becomes the start and the
  /// current value the end. The start is written at once, and stays during the delay. With
  /// setRelative() first, the start is the current value plus the given one.
  Self& from();
  /// An explicit start value, written at once (also during the delay); the end stays.
  Self& from(float start);
  Self& from(Vec2 start);
  Self& from(Vec3 start);
  Self& from(Color start);
  Self& from(Quat start);

  // ---- callbacks (each replaces the previous one of its kind) ----
  Self& onComplete(std::function<void()> fn);
  Self& onPlay(std::function<void()> fn);
  Self& onStart(std::function<void()> fn);
  Self& onUpdate(std::function<void()> fn);
  Self& onStepComplete(std::function<void()> fn);
  /// When the tween is back at its start: played backwards to it, or rewound.
  Self& onRewind(std::function<void()> fn);

  // ---- control ----
  /// Stops the tween for good. With `complete` it first jumps to its end and runs
  /// onComplete. Killing an empty or dead handle does nothing.
  void kill(bool complete = false);
  /// Jumps to the end (for endless loops: the end of the current loop) and runs onComplete;
  /// the tween is killed unless auto-kill is off.
  void complete();
  Self& pause();
  /// Resumes a paused tween; does nothing to a finished one (use restart()).
  Self& play();
  /// Back to the start values, delay included, and playing.
  void restart();
  /// Back to the start values, paused.
  void rewind();
  /// Plays towards the start from where the tween is (its end, once finished); then it
  /// stays, paused, at its start and raises onRewind. At its start already: only turns.
  Self& playBackwards();
  /// Plays towards the end from where the tween is (after playBackwards, or paused).
  /// Does nothing to a finished tween.
  Self& playForward();

  // ---- queries ----
  /// The tween exists: not killed, not auto-killed after finishing, target not destroyed.
  bool isActive() const;
  /// Active, not paused and not finished.
  bool isPlaying() const;
  /// Active and finished (only possible with auto-kill off).
  bool isComplete() const;
  /// Seconds of its timeline played so far, delay included.
  float elapsed() const;
  /// Seconds of one loop, or of all loops with the delay (-1 when endless). A speed-based
  /// tween knows it once it has started.
  float duration(bool includeLoops = true) const;
  /// Loops finished so far.
  int completedLoops() const;
  /// The last direction asked for is backwards (playing or not).
  bool isBackwards() const;
  explicit operator bool() const { return isActive(); }

  /// Forgets the tween (the tween itself goes on).
  void reset() { ref_ = {}; }
  TweenRef ref() const { return ref_; }
  friend bool operator==(const TweenOps& a, const TweenOps& b) { return a.ref_ == b.ref_; }

 protected:
  TweenOps() = default;
  explicit TweenOps(TweenRef r) : ref_(r) {}
  Self& self() { return static_cast<Self&>(*this); }
  TweenRef ref_;
};

/// A handle to any tween or sequence. Keep it in a field; it never dangles.
class TweenHandle : public TweenOps<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenRef r) : TweenOps(r) {}
};

/// A timeline of tweens, intervals and callbacks, itself a tween (it can loop, be delayed,
/// paused, restarted). It is built in the frame it is made; once it has started playing it
/// no longer takes new steps. Its own ease is linear unless set. A callback step runs each
/// time the timeline passes it going forward (in a yoyo loop, not on the way back). Steps
/// that change the same value hand it on: each one reads its start when its turn comes.
class Sequence : public TweenOps<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenRef r) : TweenOps(r) {}
  operator TweenHandle() const { return TweenHandle(ref_); }

  /// Adds `t` at the end.
  Sequence& append(TweenHandle t);
  /// Adds `t` at the start of the step added last, so that both run together.
  Sequence& join(TweenHandle t);
  /// Adds `t` at `seconds` from the start of the timeline.
  Sequence& insert(float seconds, TweenHandle t);
  /// Adds `t` at the start, moving everything else later.
  Sequence& prepend(TweenHandle t);
  /// A wait at the end.
  Sequence& appendInterval(float seconds);
  /// A wait at the start, moving everything else later.
  Sequence& prependInterval(float seconds);
  /// A call at the end.
  Sequence& appendCallback(std::function<void()> fn);
  /// A call at `seconds` from the start.
  Sequence& insertCallback(float seconds, std::function<void()> fn);
};

extern template class TweenOps<TweenHandle>;
extern template class TweenOps<Sequence>;

// ============================================================================
// 3. Making tweens
// ============================================================================

/// How a path tween runs; start from the defaults and change what you need.
struct PathOptions {
  PathType type = PathType::Linear;
  /// After the last waypoint the path goes on back to where it began.
  bool closed = false;
  /// 2D: sets the object's z angle so that its x axis points the way it travels (backwards
  /// on the way back of a yoyo, or when played backwards); its x and y angles are kept.
  bool orientToPath = false;
  /// How far ahead the orientation aims, as a fraction of the whole path (0.0001 to 0.5).
  float lookAhead = 0.01f;
};

namespace tween {

// ---- moves ----
/// World position.
TweenHandle move(Transform& t, Vec3 to, float duration);
TweenHandle moveX(Transform& t, float to, float duration);
TweenHandle moveY(Transform& t, float to, float duration);
TweenHandle moveZ(Transform& t, float to, float duration);
/// Local position.
TweenHandle moveLocal(Transform& t, Vec3 to, float duration);
TweenHandle moveLocalX(Transform& t, float to, float duration);
TweenHandle moveLocalY(Transform& t, float to, float duration);
TweenHandle moveLocalZ(Transform& t, float to, float duration);

// ---- paths ----
/// Moves along a path that begins at the position the object has when the tween starts
/// (after its delay) and passes through every waypoint in order, in world space. The ease
/// is applied to the distance along the path, so a linear path tween has an even speed.
/// With setRelative() the waypoints are offsets from that start; with setSpeedBased() the
/// duration is read as units per second. from(Vec3) gives the start explicitly (written at
/// once); a path has no from() form. No waypoints (or one that is not a number) gives an
/// empty handle and an error in the log.
TweenHandle path(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});
/// The same in the parent's space: local positions, and local rotation when oriented.
TweenHandle pathLocal(Transform& t, std::vector<Vec3> waypoints, float duration, PathOptions options = {});

// ---- rotations ----
/// World rotation to Euler angles (degrees).
TweenHandle rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
/// World rotation to a quaternion, the shortest way.
TweenHandle rotate(Transform& t, Quat to, float duration);
TweenHandle rotateLocal(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle rotateLocal(Transform& t, Quat to, float duration);
/// Swings the local rotation by `punch` degrees and back to where it was: `vibrato` full
/// swings over the duration, falling to nothing; `elasticity` (0..1) scales the swings to
/// the other side of the start. Its ease is linear unless set.
TweenHandle punchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);

// ---- scales (local scale) ----
TweenHandle scale(Transform& t, Vec3 to, float duration);
TweenHandle scale(Transform& t, float uniform, float duration);
TweenHandle scaleX(Transform& t, float to, float duration);
TweenHandle scaleY(Transform& t, float to, float duration);
TweenHandle scaleZ(Transform& t, float to, float duration);
/// As punchRotation, on the local scale.
TweenHandle punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
/// As punchRotation, on the local position.
TweenHandle punchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
/// Breathes for ever between the current scale and `to`: `halfPeriod` seconds each way,
/// in-out-quad, endless yoyo.
TweenHandle pulse(Transform& t, Vec3 to, float halfPeriod);
TweenHandle pulse(Transform& t, float uniform, float halfPeriod);

// ---- values through a getter and a setter ----
// The getter is read when the tween starts; the setter is called every step. With a
// target, the tween dies with it, so the functions may use the target freely.
template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;
/// The value types a getter/setter tween can run on.
template <class T>
concept TweenValueType = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                         std::is_same_v<T, Color>;

/// A float, Vec2, Vec3 or Color tween.
template <TweenValueType T>
TweenHandle to(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end, float duration);
template <TweenValueType T>
TweenHandle to(const Object* target, std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set,
               T end, float duration);
/// An alpha through its getter and setter (sprite, image, cover).
TweenHandle fade(Getter<float> getAlpha, Setter<float> setAlpha, float to, float duration);
TweenHandle fade(const Object* target, Getter<float> getAlpha, Setter<float> setAlpha, float to, float duration);
/// The alpha of a colour reached through its getter and setter; red, green and blue are
/// read fresh every step and left as they are.
TweenHandle fadeColor(const Object* target, Getter<Color> getColor, Setter<Color> setColor, float alpha,
                      float duration);

// ---- sequences ----
/// A new, empty sequence (playing; pause() it to start it later).
Sequence sequence();
/// The same, in a given world.
Sequence sequence(World& world);

/// A routine wait that ends when the tween is finished, killed or dead.
wait::Until waitFor(TweenHandle t);

// ============================================================================
// 4. Every tween of an id or a target (in the current world; the counts are of tweens hit)
// ============================================================================

/// Tweens with this id that are not part of a sequence.
std::vector<TweenHandle> find(const TweenId& id);
int kill(const TweenId& id, bool complete = false);
int restart(const TweenId& id);
int rewind(const TweenId& id);
int play(const TweenId& id);
int pause(const TweenId& id);
int complete(const TweenId& id);
int playBackwards(const TweenId& id);
int playForward(const TweenId& id);
/// Kills the tweens whose target is `target` (not the ones of its children or components).
int killTweensOf(const Object* target, bool complete = false);
std::vector<TweenHandle> tweensOf(const Object* target);
/// Kills every tween of the current world.
void killAll(bool complete = false);

}  // namespace tween

}  // namespace engine
