// What a handle does: every operation looks the tween up by slot and generation first, so
// an empty handle, or one whose tween (or target) has died, does nothing.

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/motion/tween_impl.hpp"

namespace engine {

using motion_detail::AnyValue;
using motion_detail::Callbacks;
using motion_detail::Core;
using motion_detail::live;
using motion_detail::TweenNode;

namespace {

/// The node, if its timing may still be changed: not inside a sequence, and (for settings
/// that shape the timeline) not started yet.
TweenNode* timing(TweenRef r, const char* what, bool beforeStartOnly) {
  // The last argument is true for settings that cannot change once the tween runs, false for those
  // that can. The text in what just names the call in the warning.
  TweenNode* n = live(r);
  if (!n) return nullptr;
  // A sequence records the length of a step when it is added; a later change of delay or loops
  // would put the step out of line with that record.
  if (n->parent) {
    log::warn("tween: {}() on a tween inside a sequence does nothing; set it before adding the tween", what);
    return nullptr;
  }
  if (beforeStartOnly && n->started) {
    log::warn("tween: {}() after the tween has started does nothing", what);
    return nullptr;
  }
  return n;
}

// Allocates the callback block on first use, so a tween without callbacks carries just a null
// pointer. Unlike timing() it accepts started tweens and steps of a sequence.
Callbacks* callbacks(TweenRef r) {
  TweenNode* n = live(r);
  if (!n) return nullptr;
  if (!n->cb) n->cb = std::make_unique<Callbacks>();
  return n->cb.get();
}

void fromValue(TweenRef r, const AnyValue& v) {
  TweenNode* n = live(r);
  if (!n) return;
  // Once started, the start value has been read and used, so a new one would come too late.
  if (n->isSequence() || !n->value || n->started) {
    log::error("tween: from() needs a tween that has not started yet (and is not a sequence)");
    return;
  }
  // Fails on a type that cannot be converted, such as a Vec2 for a Vec3 tween, and on punches,
  // which take no start value.
  if (!n->value->setFrom(v)) log::error("tween: the value given to from() does not fit this tween");
}

}  // namespace

// ---- settings ----

template <class Self>
Self& TweenOps<Self>::setEase(Ease e) {
  // Uses live() and not timing(), so the ease can change at any time: it bends the values but not
  // the length.
  if (TweenNode* n = live(ref_)) {
    // Unset picks a default by kind: a sequence runs linearly, since its steps have eases of their
    // own.
    if (e == Ease::Unset) e = n->isSequence() ? Ease::Linear : kDefaultEase;
    n->ease = e;
  }
  return self();
}

template <class Self>
Self& TweenOps<Self>::setDelay(float seconds) {
  // The position counts the delay, so changing it midway would shift the tween; hence the limit to
  // before the start. Negative and non-finite values become 0.
  if (TweenNode* n = timing(ref_, "setDelay", true)) n->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  return self();
}

template <class Self>
Self& TweenOps<Self>::setLoops(int loops, LoopType type) {
  if (TweenNode* n = timing(ref_, "setLoops", false)) {
    // Any negative count means endless and is stored as -1; 0 becomes 1, so a tween has at least
    // one loop. Thus -5 gives -1, 0 gives 1 and 3 stays 3.
    n->loops = loops < 0 ? -1 : std::max(loops, 1);
    n->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenOps<Self>::setRelative(bool relative) {
  // Allowed inside a sequence, but not after the start, when the end has been worked out. It must
  // also come before from(), which reads the flag at once.
  if (TweenNode* n = live(ref_)) {
    if (n->started) log::warn("tween: setRelative() after the tween has started does nothing");
    else n->relative = relative;
  }
  return self();
}

template <class Self>
Self& TweenOps<Self>::setSpeedBased(bool speedBased) {
  TweenNode* n = timing(ref_, "setSpeedBased", true);
  // The equality test matters: a second call with true would find the duration already 0 and copy
  // that over the speed.
  if (!n || n->isSequence() || n->speedBased == speedBased) return self();
  if (speedBased) {
    // The number given as duration was meant as a speed. With 5 the speed becomes 5 and the
    // duration 0 until the tween starts and knows its distance; turning the setting off puts 5
    // back.
    n->speed = static_cast<float>(n->duration);
    n->duration = 0;
  } else {
    n->duration = double(n->speed);
  }
  n->speedBased = speedBased;
  return self();
}

template <class Self>
Self& TweenOps<Self>::setId(TweenId id) {
  if (TweenNode* n = live(ref_)) n->id = std::move(id);
  return self();
}

template <class Self>
Self& TweenOps<Self>::setTarget(const Object* target) {
  if (TweenNode* n = live(ref_)) {
    // The id is kept, not the pointer, so a destroyed target is noticed by lookup. Null removes
    // the tie, and the tween no longer dies with an object. What a transform tween writes to does
    // not change, since its accessor holds an id of its own.
    n->hasTarget = target != nullptr;
    n->target = target ? target->id() : ObjectId{};
  }
  return self();
}

template <class Self>
Self& TweenOps<Self>::setAutoKill(bool autoKill) {
  if (TweenNode* n = timing(ref_, "setAutoKill", false)) n->autoKill = autoKill;
  return self();
}

template <class Self>
Self& TweenOps<Self>::setUnscaled(bool unscaled) {
  if (TweenNode* n = timing(ref_, "setUnscaled", false)) n->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenOps<Self>::setTimeScale(float scale) {
  // A negative scale becomes 0 rather than reversing the tween; playBackwards() is for that. A
  // non-finite one falls back to normal speed.
  if (TweenNode* n = timing(ref_, "setTimeScale", false)) n->timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 1.f;
  return self();
}

// Turns the tween round: the given end becomes the start, and the value the target has now becomes
// the end. The start is written to the target at once.
template <class Self>
Self& TweenOps<Self>::from() {
  TweenNode* n = live(ref_);
  if (!n) return self();
  if (n->isSequence() || !n->value || n->started) {
    log::error("tween: from() needs a tween that has not started yet (and is not a sequence)");
  } else if (!n->value->flipFrom(n->relative)) {
    log::error("tween: this kind of tween has no from() form");
  }
  return self();
}

// Unlike from() without a value, these keep the given end: a move to 10 runs from 4 to 10 after
// from(4), and from 4 to 14 if it is relative.
template <class Self> Self& TweenOps<Self>::from(float v) { fromValue(ref_, v); return self(); }
template <class Self> Self& TweenOps<Self>::from(Vec2 v) { fromValue(ref_, v); return self(); }
template <class Self> Self& TweenOps<Self>::from(Vec3 v) { fromValue(ref_, v); return self(); }
template <class Self> Self& TweenOps<Self>::from(Color v) { fromValue(ref_, v); return self(); }
template <class Self> Self& TweenOps<Self>::from(Quat v) { fromValue(ref_, v); return self(); }

// ---- callbacks ----

template <class Self>
Self& TweenOps<Self>::onComplete(std::function<void()> fn) {
  // There is one slot per event, so a second call replaces the first function. TweenAnimation
  // fills this slot to invoke its listeners; setting another on its handle takes their place.
  if (Callbacks* c = callbacks(ref_)) c->onComplete = std::move(fn);
  return self();
}
template <class Self>
Self& TweenOps<Self>::onPlay(std::function<void()> fn) {
  if (Callbacks* c = callbacks(ref_)) c->onPlay = std::move(fn);
  return self();
}
template <class Self>
Self& TweenOps<Self>::onStart(std::function<void()> fn) {
  if (Callbacks* c = callbacks(ref_)) c->onStart = std::move(fn);
  return self();
}
template <class Self>
Self& TweenOps<Self>::onUpdate(std::function<void()> fn) {
  if (Callbacks* c = callbacks(ref_)) c->onUpdate = std::move(fn);
  return self();
}
template <class Self>
Self& TweenOps<Self>::onStepComplete(std::function<void()> fn) {
  if (Callbacks* c = callbacks(ref_)) c->onStepComplete = std::move(fn);
  return self();
}

template <class Self>
Self& TweenOps<Self>::onRewind(std::function<void()> fn) {
  if (Callbacks* c = callbacks(ref_)) c->onRewind = std::move(fn);
  return self();
}

// ---- control ----

template <class Self>
void TweenOps<Self>::kill(bool complete) {
  // The control calls pass steps of a sequence on as well; no parent is checked here.
  if (TweenNode* n = live(ref_)) Core::kill(*n, complete);
}
template <class Self>
void TweenOps<Self>::complete() {
  if (TweenNode* n = live(ref_)) Core::complete(*n);
}
template <class Self>
Self& TweenOps<Self>::pause() {
  if (TweenNode* n = live(ref_)) Core::pause(*n);
  return self();
}
template <class Self>
Self& TweenOps<Self>::play() {
  if (TweenNode* n = live(ref_)) Core::play(*n);
  return self();
}
template <class Self>
void TweenOps<Self>::restart() {
  if (TweenNode* n = live(ref_)) Core::restart(*n);
}
template <class Self>
void TweenOps<Self>::rewind() {
  if (TweenNode* n = live(ref_)) Core::rewind(*n);
}
template <class Self>
Self& TweenOps<Self>::playBackwards() {
  if (TweenNode* n = live(ref_)) Core::playBackwards(*n);
  return self();
}
template <class Self>
Self& TweenOps<Self>::playForward() {
  if (TweenNode* n = live(ref_)) Core::playForward(*n);
  return self();
}

// ---- queries ----

template <class Self>
bool TweenOps<Self>::isActive() const {
  // Turns false as soon as the target, or the target of an enclosing sequence, is destroyed,
  // without waiting for the runner to clear the tween away.
  return live(ref_) != nullptr;
}

template <class Self>
bool TweenOps<Self>::isPlaying() const {
  const TweenNode* n = live(ref_);
  if (!n) return false;
  const TweenNode* root = n;
  while (root->parent) root = root->parent;
  // Playing or paused is a matter for the outermost sequence. A step adds just its own end: in a
  // running sequence a finished step says false, while one still to come says true.
  return root->playing && !root->complete && !(n != root && n->complete);
}

template <class Self>
bool TweenOps<Self>::isComplete() const {
  const TweenNode* n = live(ref_);
  return n && n->complete;
}

template <class Self>
float TweenOps<Self>::elapsed() const {
  const TweenNode* n = live(ref_);
  // Includes the delay: half a second into the motion after a delay of 1 gives 1.5.
  return n ? static_cast<float>(n->pos) : 0.f;
}

template <class Self>
float TweenOps<Self>::duration(bool includeLoops) const {
  const TweenNode* n = live(ref_);
  if (!n) return 0.f;
  if (!includeLoops) return static_cast<float>(n->duration);
  // The full length counts the delay too: delay 1, duration 2 and 3 loops give 7, against 2
  // without loops. Endless tweens give -1. A speed-based tween reports a loop of 0 until it has
  // started.
  const double full = n->fullLength();
  return std::isfinite(full) ? static_cast<float>(full) : -1.f;
}

template <class Self>
int TweenOps<Self>::completedLoops() const {
  const TweenNode* n = live(ref_);
  if (!n) return 0;
  const double local = n->pos - n->delay;
  if (local < 0) return 0;
  // Keeps the division below away from zero; a tween without length has done its one loop or none.
  if (n->duration <= 0) return n->complete ? 1 : 0;
  // With delay 1, duration 2 and position 6, 5 seconds of motion make 2 whole loops. The cap that
  // follows stops a finite tween from counting past its last loop. Each leg of a yoyo counts as a
  // loop.
  int c = static_cast<int>(std::floor(local / n->duration));
  return n->loops >= 0 ? std::min(c, n->loops) : c;
}

template <class Self>
bool TweenOps<Self>::isBackwards() const {
  const TweenNode* n = live(ref_);
  if (!n) return false;
  while (n->parent) n = n->parent;  // a step goes the way its sequence goes
  return n->backwards;
}

// The bodies above live in this source file, so both handle types must be instantiated here or
// their callers will not link.
template class TweenOps<TweenHandle>;
template class TweenOps<Sequence>;

// ---- sequences ----

namespace {

// A dead sequence gives null silently, like other handle calls, but a live tween that is no
// sequence is logged as a mistake.
TweenNode* sequenceNode(TweenRef r) {
  TweenNode* n = live(r);
  if (n && !n->isSequence()) {
    log::error("tween: this handle is not a sequence");
    return nullptr;
  }
  return n;
}

// Reports a dead step, where other calls stay silent, because the sequence would quietly lack a
// part.
TweenNode* stepNode(TweenHandle t) {
  TweenNode* n = live(t.ref());
  if (!n) log::error("tween: the tween given to a sequence is empty or dead");
  return n;
}

}  // namespace

// A start of -1 tells addChild to place the step at the current end.
Sequence& Sequence::append(TweenHandle t) {
  if (TweenNode* s = sequenceNode(ref_))
    if (TweenNode* c = stepNode(t)) Core::addChild(*s, c, -1, false, {}, 0);
  return *this;
}

Sequence& Sequence::join(TweenHandle t) {
  // Starts together with the step added last: after appending A of 2 seconds and then B, a joined
  // C begins at 2, beside B.
  if (TweenNode* s = sequenceNode(ref_))
    if (TweenNode* c = stepNode(t)) Core::addChild(*s, c, s->lastStart, false, {}, 0);
  return *this;
}

// The clamp keeps a negative time from being read by addChild as "at the end".
Sequence& Sequence::insert(float seconds, TweenHandle t) {
  if (TweenNode* s = sequenceNode(ref_))
    if (TweenNode* c = stepNode(t)) Core::addChild(*s, c, std::max(0.f, seconds), false, {}, 0);
  return *this;
}

// Goes in at 0 and moves the existing steps later by its own length.
Sequence& Sequence::prepend(TweenHandle t) {
  if (TweenNode* s = sequenceNode(ref_))
    if (TweenNode* c = stepNode(t)) Core::addChild(*s, c, 0, true, {}, 0);
  return *this;
}

// A gap is a step with neither tween nor callback, just a length.
Sequence& Sequence::appendInterval(float seconds) {
  if (TweenNode* s = sequenceNode(ref_)) Core::addChild(*s, nullptr, -1, false, {}, seconds);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  if (TweenNode* s = sequenceNode(ref_)) Core::addChild(*s, nullptr, 0, true, {}, seconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  // An empty function must stop here, since addChild would get the same arguments as for an
  // interval of length 0.
  if (!fn) return *this;
  if (TweenNode* s = sequenceNode(ref_)) Core::addChild(*s, nullptr, -1, false, std::move(fn), 0);
  return *this;
}

// Clamped like insert(), so that a negative time means the beginning and not the end.
Sequence& Sequence::insertCallback(float seconds, std::function<void()> fn) {
  if (!fn) return *this;
  if (TweenNode* s = sequenceNode(ref_)) Core::addChild(*s, nullptr, std::max(0.f, seconds), false, std::move(fn), 0);
  return *this;
}

}  // namespace engine
