/*
 * Turns presses on one picture area into fills and keeps the area's look in step with the chosen
 * number. The painting's OnHitPaintArea event starts or stops the pulse; pointer down, drag and up
 * gather the evidence for a tap, and the lift decides. A fill, tapped or restored, ends in
 * FillColor_, which reports back through the painting's _OnFillOne.
 */
#include "game/paint/FillColor.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/input/pinch_zoom.hpp"
#include "engine/physics/mesh_collider_2d.hpp"
#include "engine/render/vector_picture.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/paint/NumPaintGlobal.hpp"

namespace game {

namespace {

// The painting above the area comes first, so an area listens and reports to its own painting even
// while another one is the singleton.
NumPaintGlobal* globalOf(const engine::Component& c) {
  NumPaintGlobal* g = c.gameObject().getComponentInParent<NumPaintGlobal>(true);
  return g ? g : MonoSingleton<NumPaintGlobal>::Instances();
}

}  // namespace

void FillColor::declareFields(engine::Fields& f) {
  f.field("num_Obj", &FillColor::num_Obj).field("num", &FillColor::num).field("startTouchPos", &FillColor::startTouchPos);
}

void FillColor::awake() { Subscribe(); }

void FillColor::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  // The listener holds a handle, not a bare pointer, so an event raised after the area is gone
  // does nothing.
  engine::Handle<FillColor> self(this);
  globalOf(*this)->OnHitPaintArea.add(this, [self](int k) {
    if (FillColor* me = self.get()) me->OnHitPaintArea(k);
  });
}

// The hidden label is the filled state itself; there is no separate flag. An area without a label
// never counts as filled.
bool FillColor::filled() const {
  const engine::GameObject* label = num_Obj.get();
  return label && !label->activeSelf();
}

void FillColor::OnHitPaintArea(int k) {
  if (filled()) return;
  // Stopped before the reset to white, otherwise the old pulse would go on writing its own colour.
  // Areas of other numbers then stay white.
  hitTween.kill();
  auto* r = getComponent<engine::VectorPictureRenderer>();
  if (!r) return;
  r->color = engine::Color::white();
  if (k != num) return;
  engine::Handle<engine::VectorPictureRenderer> rh(r);
  hitTween = engine::tween::to<engine::Color>(
                 r, [rh] { return rh ? rh->color : engine::Color::white(); },
                 [rh](engine::Color c) {
                   if (auto* x = rh.get()) x->color = c;
                 },
                 globalOf(*this)->HintColor(), 0.5f)
                 .setEase(engine::Ease::InOutQuad)
                 .setLoops(-1, engine::LoopType::Yoyo);
}

void FillColor::onPointerDown(const engine::PointerEvent& e) {
  // The first finger on the area is the one whose lift may fill it.
  if (pressFinger_ >= 0) {
    pinched_ = true;
    return;
  }
  pressFinger_ = e.fingerId;
  startTouchPos = e.screenPosition;
  travel_ = 0;
  pinched_ = false;
  const engine::PinchZoom* zoom = gameObject().getComponentInParent<engine::PinchZoom>();
  // A second finger may land outside this area and send it no press, so the pinch count is noted
  // here and compared at the lift.
  pinchAtPress_ = zoom ? zoom->pinchCount() : 0;
}

void FillColor::onPointerDrag(const engine::PointerEvent& e) {
  if (e.fingerId != pressFinger_) return;
  // The farthest distance is kept, so a finger that slides away and returns to its start is still
  // no tap.
  travel_ = std::max(travel_, CameraUtil::DesignDistance(startTouchPos, e.screenPosition));
}

void FillColor::onPointerUp(const engine::PointerEvent& e) {
  if (e.fingerId != pressFinger_) return;
  // Released before the checks below, so a rejected lift still leaves the area ready for the next
  // press.
  pressFinger_ = -1;
  travel_ = std::max(travel_, CameraUtil::DesignDistance(startTouchPos, e.screenPosition));
  const engine::PinchZoom* zoom = gameObject().getComponentInParent<engine::PinchZoom>();
  if (pinched_ || (zoom && (zoom->pinchCount() != pinchAtPress_ || zoom->fingerCount() > 1))) return;
  if (travel_ >= CameraUtil::kTapSlop) return;
  // Lifted over this very area: the release point must still be inside its shape.
  auto* coll = getComponent<engine::MeshCollider2D>();
  if (!coll || !coll->enabled()) return;
  const engine::Vec3 w = CameraUtil::MainScreenToWorld(e.screenPosition, transform().position().z);
  if (!coll->overlapPoint(w.xy())) return;
  NumPaintGlobal* global = globalOf(*this);
  if (global->finished() || num != global->selectColorNum) return;
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::paint, true, false);
  FillColor_(NumPaintGlobal::selectColor, false);
}

// The pulse is killed first so that it cannot overwrite the fill colour. Hiding the label makes
// filled() true, which keeps later colour choices from resetting the area to white.
void FillColor::FillColor_(engine::Color color, bool isInit) {
  hitTween.kill();
  if (auto* r = getComponent<engine::VectorPictureRenderer>()) r->color = color;
  if (auto* coll = getComponent<engine::MeshCollider2D>()) coll->setEnabled(false);
  if (engine::GameObject* label = num_Obj.get()) label->setActive(false);
  NumPaintGlobal* global = globalOf(*this);
  if (!isInit) {
    std::vector<std::string>& done =
        MonoSingleton<SaveReadInfo>::Instances()->DataInfo().finishenArea[global->selectPaintGoodsName];
    // Each area name is stored once. It is recorded before the event below, so a listener sees the
    // list with this area in it; if one runs FinishAllPaint, which erases the list, nothing is
    // added back afterwards.
    if (std::find(done.begin(), done.end(), gameObject().name()) == done.end()) done.push_back(gameObject().name());
  }
  global->_OnFillOne(num, isInit);
}

DH_REGISTER_COMPONENT(FillColor);

}  // namespace game
