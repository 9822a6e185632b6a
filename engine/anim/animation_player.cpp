/*
 * Plays an armature's animations as a list of states, each with its own time, weight, layer and
 * play count, and hands that list to the Armature as a pose. A starting call looks up the
 * animation, adds a state and shows it at once through refresh(). play() and the goto calls clear
 * the list first, while fadeIn() lets older states fade out beside the new one. AnimationSystem
 * holds the enabled players and advances them in the Tweens phase by the frame's delta time.
 * States point into the skeleton data kept in data_, so they are dropped when the armature brings
 * other data.
 */
#include "engine/anim/animation_player.hpp"

// [SECTION] index
//   1. States
//   2. Player: fields, lifecycle, lookup
//   3. Player: starting, seeking, stopping
//   4. Player: advancing and showing
//   5. System

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace engine {

// ============================================================================
// 1. States
// ============================================================================

float AnimationState::progress() const {
  // An animation without length counts as finished, which also avoids dividing by zero.
  const float d = data_->duration;
  return d > 0 ? static_cast<float>(time_ / d) : 1.f;
}

// ============================================================================
// 2. Player: fields, lifecycle, lookup
// ============================================================================

void AnimationPlayer::declareFields(Fields& f) {
  f.field("animation", &AnimationPlayer::animation)
      .field("playCount", &AnimationPlayer::playCount)
      .field("autoPlay", &AnimationPlayer::autoPlay)
      .field("timeScale", &AnimationPlayer::timeScale);
}

void AnimationPlayer::awake() {
  if (!autoPlay || !ensureData()) return;
  // A name set on the component wins over the skeleton's default; if both are empty, nothing
  // starts.
  const std::string& first = animation.empty() ? data_->defaultAnimation : animation;
  if (!first.empty()) play(first, playCount);
}

void AnimationPlayer::onEnable() {
  world().service<AnimationSystem>().add(this);
  registered_ = true;
}

void AnimationPlayer::onDisable() {
  if (!registered_) return;
  // findService may give null, and then there is no list to leave; the flag is cleared all the
  // same.
  if (auto* sys = world().findService<AnimationSystem>()) sys->remove(this);
  registered_ = false;
}

AnimationPlayer* AnimationPlayer::find(GameObject& go, bool includeInactive) {
  return go.getComponentInChildren<AnimationPlayer>(includeInactive);
}

// The handle is a cache, which is why a const method may fill it. It is looked up again whenever
// it is empty, so an Armature added later, or one replacing a destroyed one, is found.
Armature* AnimationPlayer::armature() const {
  if (Armature* a = armature_.get()) return a;
  auto* self = const_cast<AnimationPlayer*>(this);
  self->armature_ = gameObject().getComponent<Armature>();
  return armature_.get();
}

// Run this before using data_ to start or advance anything: it builds the armature if needed and
// takes over its present data. On false, data_ and the states stay as they were.
bool AnimationPlayer::ensureData() {
  Armature* a = armature();
  if (!a) {
    if (!warnedNoArmature_) log::warn("{}: AnimationPlayer needs an Armature on the same object", gameObject().path());
    warnedNoArmature_ = true;  // once: advance() asks every frame
    return false;
  }
  if (!a->armatureData()) a->build();
  std::shared_ptr<const ArmatureData> d = a->sharedData();
  if (!d) return false;
  // States point into the data; a new skeleton starts from nothing.
  if (d != data_) {
    states_.clear();
    data_ = std::move(d);
  }
  return true;
}

// Unlike the starting calls, this builds nothing: while neither the player nor the armature has
// data, the answer is false.
bool AnimationPlayer::hasAnimation(std::string_view name) const {
  if (data_) return data_->animation(name) != nullptr;
  Armature* a = armature();
  return a && a->armatureData() && a->armatureData()->animation(name);
}

std::vector<std::string> AnimationPlayer::animationNames() const {
  std::vector<std::string> out;
  const ArmatureData* d = data_ ? data_.get() : (armature() ? armature()->armatureData() : nullptr);
  if (d)
    for (const AnimationData& a : d->animations) out.push_back(a.name);
  return out;
}

bool AnimationPlayer::setSlotDisplay(std::string_view slot, int index) {
  Armature* a = armature();
  if (!a) {
    log::warn("{}: setSlotDisplay(\"{}\"): no Armature on this object", gameObject().path(), slot);
    return false;
  }
  return a->setSlotDisplay(slot, index);
}

// ============================================================================
// 3. Player: starting, seeking, stopping
// ============================================================================

uint64_t AnimationPlayer::frameNow() const { return world().time().frameCount; }

// The text in `what` names the public method for the log. The result points into data_ and is
// valid only while the player keeps that data.
const AnimationData* AnimationPlayer::findAnimation(std::string_view name, const char* what) {
  if (!ensureData()) {
    log::warn("{}: {}(\"{}\"): the armature has no data", gameObject().path(), what, name);
    return nullptr;
  }
  const AnimationData* a = data_->animation(name);
  if (!a) {
    std::string known;
    for (const AnimationData& x : data_->animations) known += (known.empty() ? "\"" : ", \"") + x.name + "\"";
    log::warn("{}: {}(\"{}\"): {} has no animation of that name (it has {})", gameObject().path(), what, name,
              data_->file, known.empty() ? "none" : known);
    return nullptr;
  }
  return a;
}

// A negative count takes the animation's own, 0 loops without end, and a positive one plays that
// many times. The list holds unique_ptrs, so the returned pointer survives growth of the vector,
// but not the removal of its state by a later play, seek, reset or finished fade.
AnimationState* AnimationPlayer::startState(const AnimationData& a, int count, int layer, std::string group) {
  auto s = std::make_unique<AnimationState>();
  s->data_ = &a;
  s->playCount_ = count < 0 ? a.playCount : count;
  s->layer_ = layer;
  s->group_ = std::move(group);
  // Both frame marks make advance() leave the new state's time and weight alone for the rest of
  // this frame.
  s->startFrame_ = frameNow();
  s->fadeFrame_ = s->startFrame_;
  lastAnimationName_ = a.name;
  states_.push_back(std::move(s));
  return states_.back().get();
}

AnimationState* AnimationPlayer::play(std::string_view name, int count) {
  const AnimationData* found = findAnimation(name, "play");
  if (!found) return nullptr;
  const AnimationData& a = *found;
  // Cleared only after the lookup succeeded, so an unknown name leaves what is playing untouched.
  states_.clear();
  AnimationState* s = startState(a, count, 0, "");
  // Placed at the end before refresh(), so the start pose does not flash up. Clearing fresh_ marks
  // the position as settled.
  if (timeScale < 0) {
    s->time_ = a.duration;  // backwards from the end
    s->fresh_ = false;
  }
  refresh();
  return s;
}

AnimationState* AnimationPlayer::fadeIn(std::string_view name, float fadeTime, int count, int layer, std::string_view group) {
  const AnimationData* found = findAnimation(name, "fadeIn");
  if (!found) return nullptr;
  const AnimationData& a = *found;
  const uint64_t now = frameNow();
  for (auto& sp : states_) {
    AnimationState& o = *sp;
    // Other layers and groups play on. A state already fading out keeps its earlier rate and is
    // not slowed down by a second fade.
    if (o.layer_ != layer || o.group_ != group || o.fadingOut_) continue;
    // A state caught halfway through its own fade in turns round from the weight it has reached.
    o.fadingIn_ = false;
    o.fadingOut_ = true;
    o.fadeFrame_ = now;
    // Each fades from where it is to nothing over the same time; at once without a fade.
    o.fadeOutRate_ = fadeTime > 0 ? o.weight_ / fadeTime : 0;
    if (fadeTime <= 0) o.weight_ = 0;
  }
  // With no fade time the old states are removed here, before the new pose is shown.
  std::erase_if(states_, [](const std::unique_ptr<AnimationState>& s) { return s->fadingOut_ && s->weight_ <= 0; });
  AnimationState* s = startState(a, count, layer, std::string(group));
  // Weight rises from 0 to 1 over fadeTime; without one the new state keeps its initial weight.
  if (fadeTime > 0) {
    s->weight_ = 0;
    s->fadingIn_ = true;
    s->fadeInRate_ = 1 / fadeTime;
  }
  if (timeScale < 0) {
    s->time_ = a.duration;
    s->fresh_ = false;
  }
  refresh();
  return s;
}

AnimationState* AnimationPlayer::goTo(std::string_view name, Position pos, float value, int count, bool stopped,
                                      const char* what) {
  const AnimationData* found = findAnimation(name, what);
  if (!found) return nullptr;
  const AnimationData& a = *found;
  states_.clear();
  AnimationState* s = startState(a, count, 0, "");
  // All three positions become seconds: frame 12 at 24 frames per second is 0.5 s, and progress
  // 0.25 of a 2 s animation is also 0.5 s. The clamp below keeps a value outside the animation at
  // its nearest end.
  double seconds = value;
  if (pos == Position::Frame) seconds = static_cast<double>(value) / a.frameRate;
  if (pos == Position::Progress) seconds = static_cast<double>(clamp01(value)) * a.duration;
  s->time_ = std::clamp(seconds, 0.0, static_cast<double>(a.duration));
  s->fresh_ = false;  // placed on purpose: a backward play goes back from here
  // A stopped state stays in the list and shows its pose; resumeAll() would set it playing from
  // there.
  s->paused_ = stopped;
  refresh();
  return s;
}

AnimationState* AnimationPlayer::gotoAndPlayByTime(std::string_view name, float seconds, int count) {
  return goTo(name, Position::Time, seconds, count, false, "gotoAndPlayByTime");
}

AnimationState* AnimationPlayer::gotoAndPlayByFrame(std::string_view name, int frame, int count) {
  return goTo(name, Position::Frame, static_cast<float>(frame), count, false, "gotoAndPlayByFrame");
}

AnimationState* AnimationPlayer::gotoAndPlayByProgress(std::string_view name, float progress, int count) {
  return goTo(name, Position::Progress, progress, count, false, "gotoAndPlayByProgress");
}

AnimationState* AnimationPlayer::gotoAndStopByTime(std::string_view name, float seconds) {
  return goTo(name, Position::Time, seconds, -1, true, "gotoAndStopByTime");
}

AnimationState* AnimationPlayer::gotoAndStopByFrame(std::string_view name, int frame) {
  return goTo(name, Position::Frame, static_cast<float>(frame), -1, true, "gotoAndStopByFrame");
}

AnimationState* AnimationPlayer::gotoAndStopByProgress(std::string_view name, float progress) {
  return goTo(name, Position::Progress, progress, -1, true, "gotoAndStopByProgress");
}

// Pauses all states of that name, fading ones too. Only their time halts: advance() still changes
// the weight of a paused state, so a fade runs to its end.
void AnimationPlayer::stop(std::string_view name) {
  for (auto& s : states_)
    if (s->name() == name) s->paused_ = true;
}

void AnimationPlayer::stopAll() {
  for (auto& s : states_) s->paused_ = true;
}

void AnimationPlayer::resumeAll() {
  for (auto& s : states_) s->paused_ = false;
}

// With no states the armature is given an empty list of inputs, which the viewer uses to show the
// setup pose.
void AnimationPlayer::reset() {
  states_.clear();
  refresh();
}

bool AnimationPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return !s->fadingOut_ && s->isPlaying(); });
}

// True only if at least one state is not fading out and all such states have completed; a player
// with no states is not completed.
bool AnimationPlayer::isCompleted() const {
  bool any = false;
  for (const auto& s : states_) {
    if (s->fadingOut_) continue;
    any = true;
    if (!s->completed_) return false;
  }
  return any;
}

// New states are added at the back, so the search from the back finds the latest one that is not
// on its way out.
AnimationState* AnimationPlayer::lastState() const {
  for (auto it = states_.rbegin(); it != states_.rend(); ++it)
    if (!(*it)->fadingOut_) return it->get();
  return nullptr;
}

std::string AnimationPlayer::currentAnimationName() const {
  const AnimationState* s = lastState();
  return s ? s->name() : std::string();
}

AnimationState* AnimationPlayer::state(std::string_view name) const {
  for (auto it = states_.rbegin(); it != states_.rend(); ++it)
    if (!(*it)->fadingOut_ && (*it)->name() == name) return it->get();
  return nullptr;
}

// ============================================================================
// 4. Player: advancing and showing
// ============================================================================

void AnimationPlayer::advanceTime(AnimationState& s, double d, std::vector<std::string>& done) {
  const double dur = s.data_->duration;
  // Names are collected and not raised here, because a handler could change states_ while
  // advance() is still walking through it. A state that is fading out completes silently.
  auto complete = [&](double at) {
    s.time_ = at;
    s.loopsDone_ = s.playCount_;
    s.completed_ = true;
    if (!s.fadingOut_) done.push_back(s.name());
  };
  if (d == 0) return;  // frozen where it is (a fresh state may still start from its end later)
  if (dur <= 0) {
    // Nothing to show over time: a counted play is over at its first step.
    s.fresh_ = false;
    // An endless play of an animation without length never completes.
    if (s.playCount_ > 0) complete(0);
    return;
  }
  if (s.fresh_ && d < 0 && s.time_ <= 0) s.time_ = dur;  // backwards from the end
  s.fresh_ = false;
  s.time_ += d;
  // Frame steps add up in floating point: a loop that ends within a few microseconds of its
  // length has ended.
  constexpr double kEps = 1e-5;
  if (d > 0 && s.time_ >= dur - kEps) {
    // One step can pass several rounds. With a length of 1, going from 0.9 by 1.3 gives 2.2: two
    // rounds passed and 0.2 left over. If two plays were asked for, it completes at 1 instead. The
    // lower bound of 1 guards against the quotient rounding to just under one.
    const int passed = std::max(1, static_cast<int>(std::floor((s.time_ + kEps) / dur)));
    if (s.playCount_ > 0 && s.loopsDone_ + passed >= s.playCount_) {
      complete(dur);
    } else {
      s.loopsDone_ += passed;
      // A time within kEps short of the end would turn slightly negative after the subtraction,
      // hence the floor at 0.
      s.time_ = std::max(0.0, s.time_ - passed * dur);
    }
  } else if (d < 0 && s.time_ <= kEps) {
    // The backward mirror: from 0.2 by -1.5 in a length of 1 gives -1.3, which is 1 + 1 = 2
    // rounds, and the time becomes 0.7. Reaching 0 exactly is one round and wraps to the end.
    const int passed = 1 + static_cast<int>(std::floor(std::max(0.0, -s.time_) / dur));
    if (s.playCount_ > 0 && s.loopsDone_ + passed >= s.playCount_) {
      complete(0);
    } else {
      s.loopsDone_ += passed;
      // A time just above 0 plus a whole length would pass the end, so it is capped there.
      s.time_ = std::min(dur, s.time_ + passed * dur);
    }
  }
}

void AnimationPlayer::advance(float dt) {
  if (!ensureData()) return;
  // A state started (or a fade begun) during this frame holds still until the next one.
  const bool inFrame = world().inFrame();
  const uint64_t now = frameNow();
  const double step = static_cast<double>(dt) * timeScale;
  // Fades take the size of the step, so they still move towards their goal when timeScale is
  // negative, and freeze when it is 0. A state's own timeScale_ does not touch them.
  const float fadeStep = static_cast<float>(std::fabs(step));
  std::vector<std::string> done;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    // Weight waits on fadeFrame_ and time on startFrame_: an older state told to fade out in this
    // frame keeps its weight but still moves on. When advance() is called outside a frame, nothing
    // is held back.
    if (!(inFrame && s.fadeFrame_ == now)) {
      if (s.fadingIn_) {
        s.weight_ += fadeStep * s.fadeInRate_;
        if (s.weight_ >= 1) {
          s.weight_ = 1;
          s.fadingIn_ = false;
        }
      } else if (s.fadingOut_) {
        s.weight_ = std::max(0.f, s.weight_ - fadeStep * s.fadeOutRate_);
      }
    }
    // Turned backwards before it ever moved: it starts from its end, and this frame already
    // shows that end (not one frame of the start).
    if (s.fresh_ && s.isPlaying() && step * s.timeScale_ < 0 && s.time_ <= 0) {
      s.time_ = s.data_->duration;
      s.fresh_ = false;
    }
    if (!(inFrame && s.startFrame_ == now) && s.isPlaying()) advanceTime(s, step * s.timeScale_, done);
  }
  // Removal waits until the loop is over, as erasing inside it would invalidate the iteration, and
  // comes before refresh() so that faded states are not posed.
  std::erase_if(states_, [](const std::unique_ptr<AnimationState>& s) { return s->fadingOut_ && s->weight_ <= 0; });
  refresh();
  // Handlers may start other animations here, hide this object or destroy it.
  Handle<AnimationPlayer> self(this);
  for (const std::string& name : done) {
    // `done` is a local, so the names outlive the player. The handle is asked before each raise
    // because the previous handler may have destroyed this object.
    if (!self.get()) break;
    completed.raise(name);
  }
}

void AnimationPlayer::refresh() {
  Armature* a = armature();
  if (!a) return;
  std::vector<PoseInput> inputs;
  inputs.reserve(states_.size());
  // The inputs keep the order in which the states were started, oldest first.
  for (const auto& s : states_) inputs.push_back({s->data_, static_cast<float>(s->time_), s->weight_, s->layer_});
  a->showPose(inputs);
}

// ============================================================================
// 5. System
// ============================================================================

AnimationSystem::AnimationSystem(World& world) : world_(world) {
  connection_ = world.addSystem(Phase::Tweens, [this](World& w) { step(w); });
}

// The callback captures this system, so it must be taken out of the world before the system is
// gone.
AnimationSystem::~AnimationSystem() { world_.removeSystem(Phase::Tweens, connection_); }

void AnimationSystem::add(AnimationPlayer* p) {
  // A player listed twice would advance twice in each frame.
  for (const auto& h : players_)
    if (h.get() == p) return;
  players_.emplace_back(p);
}

void AnimationSystem::remove(AnimationPlayer* p) {
  // Handles whose player no longer exists are swept out in the same pass.
  std::erase_if(players_, [p](const Handle<AnimationPlayer>& h) { return h.get() == p || !h.get(); });
}

// Counts live players only, since dead handles may stay in the list until the next step or
// removal.
size_t AnimationSystem::playerCount() const {
  return static_cast<size_t>(std::count_if(players_.begin(), players_.end(), [](const auto& h) { return h.get() != nullptr; }));
}

void AnimationSystem::step(World& w) {
  const float dt = w.time().deltaTime;
  // A snapshot: completion handlers may enable, disable or destroy players.
  const std::vector<Handle<AnimationPlayer>> snapshot = players_;
  // A player added by a handler waits for the next step. One destroyed meanwhile comes back null
  // from its handle, and one disabled is passed over.
  for (const auto& h : snapshot) {
    AnimationPlayer* p = h.get();
    if (p && p->isActiveAndEnabled()) p->advance(dt);
  }
  std::erase_if(players_, [](const Handle<AnimationPlayer>& h) { return !h.get(); });
}

DH_REGISTER_COMPONENT(AnimationPlayer);

}  // namespace engine
