/*
 * Turns the plain fields of a component into one tween, at most once in the component's life, and
 * lets bound listeners drive it afterwards. The start of the component or an earlier control call
 * builds it from the fields as they are at that moment, so later field changes do not reach a
 * tween that exists. The component keeps just a handle; the tween itself is run elsewhere and may
 * die first, so control calls go through a lookup that gives an empty, harmless handle then. Calls
 * by id skip the component's own tween and go to the runner of its world. Fades reach the colour
 * through reflection.
 */
#include "engine/motion/tween_animation.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/motion/tween_runner.hpp"

namespace engine {

namespace {

/// Reads a colour value the way field loading does; its errors become a LoadError.
struct ColorContext final : LoadContext {
  // No file is being read here, so a fixed word stands where the file name would be.
  ColorContext() { file_ = "fade"; }
  void resolveObject(const Json&, std::function<void(GameObject*)>) override { fail("a colour is not a reference"); }
};

/// The component a fade works on and its declared colour field. A sprite renderer first;
/// else any component declaring a colour named "color" (an image, a text). Reaching the
/// colour through its field declaration keeps the tween package free of the renderer.
struct ColorField {
  Component* component = nullptr;
  const FieldInfo* field = nullptr;
};

// With components Text, SpriteRenderer it skips past the text and returns the sprite; without a
// sprite the first match wins. An empty result means no component declares a field "color" of the
// colour kind; the kind test keeps out a field that merely shares the name.
ColorField findColorField(const GameObject& go) {
  ColorField any;
  for (Component* c : go.components()) {
    const TypeInfo* t = c->typeInfo();
    const FieldInfo* f = t ? t->field("color") : nullptr;
    if (!f || f->kind != FieldTraits<Color>::kind()) continue;
    if (t->name == "SpriteRenderer") return {c, f};
    if (!any.component) any = {c, f};
  }
  return any;
}

// Builds a fade of the alpha alone, out of a getter and a setter that pass the colour through its
// saved form. The field description is captured as a plain pointer, so the type's declarations
// must outlive the tween.
TweenHandle makeFade(const GameObject& go, float alpha, float duration) {
  const ColorField cf = findColorField(go);
  if (!cf.component) {
    log::warn(
        "TweenAnimation on \"{}\": a fade needs a sprite renderer (or another component with a colour) on "
        "the object; nothing will fade",
        go.path());
    return {};
  }
  // The tween's target is the object, as for every other kind (killTweensOf(object) stops
  // it); the colour component is held by handle in case it goes before its object.
  Handle<Component> comp(cf.component);
  const FieldInfo* field = cf.field;
  auto get = [comp, field] {
    Color c = Color::white();
    if (Component* p = comp.get()) {
      // A failed load must not throw into the runner's step; the fade then reads white instead,
      // dropping whatever the load left in the colour.
      try {
        ColorContext ctx;
        FieldTraits<Color>::load(c, field->save(*p), ctx);
      } catch (const LoadError&) {
        c = Color::white();
      }
    }
    return c;
  };
  auto set = [comp, field](Color c) {
    Component* p = comp.get();
    // The object can outlive the component, and the tween follows the object, so writes may still
    // come after the component has gone.
    if (!p) return;
    try {
      ColorContext ctx;
      field->load(*p, FieldTraits<Color>::save(c), ctx);
    } catch (const LoadError& e) {
      log::error("TweenAnimation fade: {}", e.what());
    }
  };
  return tween::fadeColor(&go, get, set, alpha, duration);
}

}  // namespace

void TweenAnimation::declareFields(Fields& f) {
  // These strings are the keys used in scene files: renaming one here cuts off the scenes that
  // already use it, even if the member keeps its name.
  f.field("kind", &TweenAnimation::kind)
      .field("endValue", &TweenAnimation::endValue)
      .field("endAlpha", &TweenAnimation::endAlpha)
      .field("rotateMode", &TweenAnimation::rotateMode)
      .field("waypoints", &TweenAnimation::waypoints)
      .field("pathType", &TweenAnimation::pathType)
      .field("closedPath", &TweenAnimation::closedPath)
      .field("orientToPath", &TweenAnimation::orientToPath)
      .field("lookAhead", &TweenAnimation::lookAhead)
      .field("duration", &TweenAnimation::duration)
      .field("speedBased", &TweenAnimation::speedBased)
      .field("delay", &TweenAnimation::delay)
      .field("ease", &TweenAnimation::ease)
      .field("loops", &TweenAnimation::loops)
      .field("loopType", &TweenAnimation::loopType)
      .field("relative", &TweenAnimation::relative)
      .field("id", &TweenAnimation::id)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .field("autoKill", &TweenAnimation::autoKill)
      .field("isFrom", &TweenAnimation::isFrom)
      .field("onComplete", &TweenAnimation::onComplete);
  // Makes the control methods reachable by name for editor-bound listeners; the names are stored
  // data too, so they need the same care.
  f.method("DORestart", &TweenAnimation::DORestart)
      .method("DORewind", &TweenAnimation::DORewind)
      .method("DOPlay", &TweenAnimation::DOPlay)
      .method("DOPause", &TweenAnimation::DOPause)
      .method("DOPlayBackwards", &TweenAnimation::DOPlayBackwards)
      .method("DOPlayForward", &TweenAnimation::DOPlayForward)
      .method("DOComplete", &TweenAnimation::DOComplete)
      .method("DOKill", &TweenAnimation::DOKill)
      .method("DORestartById", &TweenAnimation::DORestartById)
      .method("DORewindById", &TweenAnimation::DORewindById)
      .method("DOPlayById", &TweenAnimation::DOPlayById)
      .method("DOPauseById", &TweenAnimation::DOPauseById)
      .method("DOPlayBackwardsById", &TweenAnimation::DOPlayBackwardsById)
      .method("DOPlayForwardById", &TweenAnimation::DOPlayForwardById)
      .method("DOKillById", &TweenAnimation::DOKillById);
}

// Makes nothing if a control method already made the tween.
void TweenAnimation::start() { tweenHandle(); }

void TweenAnimation::onDestroy() {
  // The object may live on without this component: its tween goes with the component.
  tween_.kill();
}

TweenHandle TweenAnimation::tweenHandle() {
  // The flag is set before make() runs and stays set even if make() fails, so a fade without a
  // colour warns once instead of at each call.
  if (!made_ && !isDestroyed() && !gameObject().isDestroyed()) {
    made_ = true;
    tween_ = make();
  }
  // Hands out an empty handle for a dead tween, so callers can test the result directly.
  return tween_.isActive() ? tween_ : TweenHandle{};
}

TweenHandle TweenAnimation::make() {
  Transform& t = transform();
  // A negative, infinite or NaN duration becomes 0. The finite test has to come first, since max()
  // alone would let infinity through.
  const float d = std::isfinite(duration) ? std::max(0.f, duration) : 0.f;
  TweenHandle h;
  switch (kind) {
    case TweenAnimationKind::Move:
      h = tween::move(t, endValue, d);
      break;
    case TweenAnimationKind::LocalMove:
      h = tween::moveLocal(t, endValue, d);
      break;
    case TweenAnimationKind::Rotate:
      h = tween::rotate(t, endValue, d, rotateMode);
      break;
    case TweenAnimationKind::LocalRotate:
      h = tween::rotateLocal(t, endValue, d, rotateMode);
      break;
    case TweenAnimationKind::Scale:
      h = tween::scale(t, endValue, d);
      break;
    case TweenAnimationKind::Fade:
      h = makeFade(gameObject(), endAlpha, d);
      break;
    case TweenAnimationKind::Path:
    case TweenAnimationKind::LocalPath: {
      PathOptions o;
      o.type = pathType;
      o.closed = closedPath;
      o.orientToPath = orientToPath;
      o.lookAhead = lookAhead;
      h = kind == TweenAnimationKind::Path ? tween::path(t, waypoints, d, o) : tween::pathLocal(t, waypoints, d, o);
      break;
    }
  }
  if (!h) return {};
  // Timing first (speed and relative shape what from() writes), then the from-value.
  h.setDelay(delay).setEase(ease).setLoops(loops, loopType).setAutoKill(autoKill);
  // Reads the duration just passed as a speed: 5 then means 5 units per second.
  if (speedBased) h.setSpeedBased();
  if (relative) h.setRelative();
  if (!id.empty()) h.setId(id);
  // The tween holds a handle and not this, because it may complete after the component is gone.
  Handle<TweenAnimation> self(this);
  h.onComplete([self] {
    if (TweenAnimation* a = self.get()) a->onComplete.invoke();
  });
  // from() writes the start at once, so the object jumps there even when delayed or paused. At
  // (1,0,0) with endValue (0,2,0) it runs from (0,2,0) to (1,0,0), or from (1,2,0) when relative.
  if (isFrom) {
    if (kind == TweenAnimationKind::Path || kind == TweenAnimationKind::LocalPath)
      log::warn("TweenAnimation on \"{}\": a path cannot play from its end; isFrom is ignored", gameObject().path());
    else
      h.from();
  }
  // A new tween is born playing, so one that waits for DOPlay has to be paused here.
  if (!autoPlay) h.pause();
  return h;
}

TweenHandle TweenAnimation::liveFor(const char* what) {
  // Taken before tweenHandle(), which sets the flag: a tween that this very call tried to make and
  // could not is not reported as ended.
  const bool wasMade = made_;
  TweenHandle h = tweenHandle();
  if (!h && wasMade)
    log::warn("TweenAnimation on \"{}\": {} after its tween ended (autoKill is on, or it was killed)",
              gameObject().path(), what);
  return h;
}

void TweenAnimation::DORestart() { liveFor("DORestart").restart(); }
void TweenAnimation::DORewind() { liveFor("DORewind").rewind(); }
void TweenAnimation::DOPlay() { liveFor("DOPlay").play(); }
// Pausing, completing or killing a tween that has ended is harmless, so these three skip the
// warning. Called before start they still make the tween: DOKill then uses up the one that start
// would have made.
void TweenAnimation::DOPause() { tweenHandle().pause(); }
void TweenAnimation::DOPlayBackwards() { liveFor("DOPlayBackwards").playBackwards(); }
void TweenAnimation::DOPlayForward() { liveFor("DOPlayForward").playForward(); }
void TweenAnimation::DOComplete() { tweenHandle().complete(); }
void TweenAnimation::DOKill() { tweenHandle().kill(); }

// The calls by id use this component's own world, not the current one as the tween:: functions do,
// and they do not make this component's tween first.
void TweenAnimation::DORestartById(const std::string& tweenId) { world().service<TweenRunner>().restart(tweenId); }
void TweenAnimation::DORewindById(const std::string& tweenId) { world().service<TweenRunner>().rewind(tweenId); }
void TweenAnimation::DOPlayById(const std::string& tweenId) { world().service<TweenRunner>().play(tweenId); }
void TweenAnimation::DOPauseById(const std::string& tweenId) { world().service<TweenRunner>().pause(tweenId); }
void TweenAnimation::DOPlayBackwardsById(const std::string& tweenId) {
  world().service<TweenRunner>().playBackwards(tweenId);
}
void TweenAnimation::DOPlayForwardById(const std::string& tweenId) {
  world().service<TweenRunner>().playForward(tweenId);
}
void TweenAnimation::DOKillById(const std::string& tweenId) { world().service<TweenRunner>().kill(tweenId); }

}  // namespace engine

using engine::TweenAnimation;
DH_REGISTER_COMPONENT(TweenAnimation);
