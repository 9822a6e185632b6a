/*
 * Shows a scrolling map in place of the house and restores the house afterwards. Opening has two
 * halves: ShowBigMap checks the conditions, and ContinueShow, run from an advertising callback,
 * saves the main camera's position, the scroller's switch and the canvases it disables, which
 * BackToScene puts back. While the map is shown, update follows one finger by its id: Down starts
 * the gesture, Held moves BMCam and measures the last step, and Up ends it as a tap or a glide.
 */
#include "game/navigation/BigMap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/navigation/MapItem.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/MyGameAdress.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {

// A function-local static, built on first use, so a catalogue can be set before any BigMap exists.
// While it is empty, PackageOf reads the app table.
BigMap::Catalogue& BigMap::catalogue() {
  static Catalogue c;
  return c;
}

std::optional<std::string> BigMap::PackageOf(const std::string& itemName) {
  if (catalogue()) return catalogue()(itemName);
  const auto& table = MyGameAdress::MyAdress();
  auto it = table.find(itemName);
  // An unknown key and an entry that is not available both give nullopt, so a caller cannot tell
  // them apart.
  if (it == table.end() || !it->second.available()) return std::nullopt;
  return it->second.android;
}

void BigMap::declareFields(engine::Fields& f) {
  f.field("download_SprZh", &BigMap::download_SprZh)
      .field("comingSoon_SprZh", &BigMap::comingSoon_SprZh)
      .field("back_Btn", &BigMap::back_Btn)
      .field("mainCamPos", &BigMap::mainCamPos)
      .field("BMCam", &BigMap::BMCam)
      .field("startRefPos", &BigMap::startRefPos)
      .field("lastRefPos", &BigMap::lastRefPos)
      .field("nowRefPos", &BigMap::nowRefPos)
      .field("disBetweenFrame", &BigMap::disBetweenFrame);
  f.method("ShowBigMap", &BigMap::ShowBigMap);
  f.method("BackToScene", &BigMap::BackToScene);
}

void BigMap::awake() {
  if (engine::Button* b = back_Btn.get()) {
    engine::Handle<BigMap> self(this);
    b->onClick.addListener([self] {
      if (BigMap* m = self.get()) m->BackToScene();
    });
  }
}

bool BigMap::IsShown() const { return gameObject().activeInHierarchy(); }

void BigMap::ShowBigMap() {
  if (IsShown()) return;
  MyGlobal* g = MonoSingleton<MyGlobal>::Instances();
  if (g->ActiveScene_Enum != SceneNameType::Apartment) {
    engine::log::warn("the big map opens only from the Apartment (now {})", engine::enumName(g->ActiveScene_Enum));
    return;
  }
  if (const engine::Collider* blocker = g->LoadingMask.get(); blocker && blocker->gameObject().activeInHierarchy()) {
    engine::log::debug("the big map: a room switch is running; not opened");
    return;
  }
  AdPay* ads = MonoSingleton<AdPay>::Instances();
  ads->ShowBannerAd(false, BannerPosition::TOP);
  engine::Handle<BigMap> self(this);
  // The map opens when the service calls back, which may be after this method has returned; the
  // handle covers a map that is gone by then.
  ads->ShowInterstitial([self] {
    if (BigMap* m = self.get()) m->ContinueShow();
  });
}

void BigMap::ContinueShow() {
  // Checked again because the map may have opened since the request. A second run would save the
  // parked position as mainCamPos and false as moveCamWasOn_, and closing would then leave the
  // house out of view with its scroller off.
  if (IsShown()) return;
  if (engine::Camera* cam = engine::Camera::main()) {
    mainCamPos = cam->transform().position();
    cam->transform().setPosition(kParkedCamera);
  }
  // The room's scroller would follow the same fingers and carry the parked camera away.
  MoveCam* scroller = MonoSingleton<MoveCam>::Instances();
  moveCamWasOn_ = scroller->canUse;
  scroller->canUse = false;
  scroller->camTween.kill();
  finger_ = -1;
  pressed_ = {};
  gameObject().setActive(true);
  // The house's UI would still be drawn over the map: what rides on the main camera (the map
  // button, the board's button) and the screen layers under the map's own (the room's
  // darkness at night). It is put away until the map closes; layers above the map's (the
  // parental gate) stay.
  hiddenCanvases_.clear();
  engine::Camera* cam = engine::Camera::main();
  int mapOrder = 0;
  // The highest order among the panel's canvases, and at least 0. With panel canvases at 10 and
  // 20, an overlay canvas at 15 is put away, while one at 20 or 30 stays.
  for (engine::Canvas* c : gameObject().getComponentsInChildren<engine::Canvas>()) mapOrder = std::max(mapOrder, c->sortingOrder);
  for (engine::Canvas* c : world().findObjectsOfType<engine::Canvas>()) {
    // Canvases that are already disabled are not listed, so closing the map does not switch on UI
    // that was off before it opened.
    if (!c->enabled() || c->getComponentInParent<BigMap>(true)) continue;
    const bool ridesOnCamera = c->renderMode == engine::CanvasRenderMode::ScreenSpaceCamera && c->worldCamera.get() == cam;
    const bool under = c->renderMode == engine::CanvasRenderMode::ScreenSpaceOverlay && c->sortingOrder < mapOrder;
    if (!ridesOnCamera && !under) continue;
    c->setEnabled(false);
    hiddenCanvases_.emplace_back(c);
  }
}

void BigMap::BackToScene() {
  // Without this check a call while the map is hidden would move the main camera to an old
  // mainCamPos, or to the origin if the map was never opened.
  if (!IsShown()) return;
  if (engine::Camera* cam = engine::Camera::main()) cam->transform().setPosition(mainCamPos);
  gameObject().setActive(false);
  MonoSingleton<MoveCam>::Instances()->canUse = moveCamWasOn_;
  for (const auto& h : hiddenCanvases_)
    if (engine::Canvas* c = h.get()) c->setEnabled(true);
  hiddenCanvases_.clear();
  MonoSingleton<AdPay>::Instances()->ShowBannerAd(false, BannerPosition::TOP);
}

// Drops the glide and the gesture, so that neither carries on into the next time the map is shown.
void BigMap::onDisable() {
  camTween.kill();
  finger_ = -1;
  pressed_ = {};
}

// Measured through the reference camera and not BMCam: Held moves BMCam, so points taken through
// it would shift with each scroll step and spoil the difference between two frames.
engine::Vec3 BigMap::RefPoint(engine::Vec2 screen) const {
  MyGlobal* g = MonoSingleton<MyGlobal>::Instances();
  if (engine::Camera* ref = g->referenceCamera.get()) {
    engine::Vec3 p = ref->screenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    return p;
  }
  return CameraUtil::MainScreenToWorld(screen, 0);
}

engine::GameObject* BigMap::TapTargetAt(engine::Vec2 screen) const {
  engine::GameObject* view = BMCam.get();
  engine::Camera* cam = view ? view->getComponent<engine::Camera>() : nullptr;
  if (!cam) return nullptr;
  const auto hit = world().service<engine::PhysicsWorld>().raycast(cam->screenPointToRay({screen.x, screen.y, 0}));
  if (!hit) return nullptr;
  // Climbs from the collider that was hit to the nearest object with a tap component, so the
  // collider may sit on a child of the piece.
  for (engine::Transform* t = &hit->collider->transform(); t; t = t->parent()) {
    engine::GameObject& go = t->gameObject();
    if (go.getComponent<MapItem>() || go.getComponent<BM_Back>() || go.getComponent<BM_HaoPing>()) return &go;
  }
  return nullptr;
}

void BigMap::update() {
  // While the parental gate is up its keys lie over the map: those fingers are the gate's.
  if (const ParentalGate* gate = ParentalGate::TryInstance(); gate && gate->IsOpen()) {
    // With finger_ at -1 the rest of a touch that began before the gate opened is ignored;
    // scrolling needs a new touch once the gate is closed.
    finger_ = -1;
    pressed_ = {};
    return;
  }
  const engine::Input& input = world().service<engine::Input>();
  for (const engine::Touch& t : input.touches()) {
    switch (t.phase) {
      case engine::TouchPhase::Began:
        if (finger_ < 0) Down(t);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (t.fingerId == finger_) Held(t);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Cancelled:
        if (t.fingerId == finger_) Up(t, t.phase == engine::TouchPhase::Cancelled);
        break;
    }
    if (!IsShown()) return;  // a tap closed the map
  }
}

void BigMap::Down(const engine::Touch& t) {
  finger_ = t.fingerId;
  camTween.kill();
  startRefPos = lastRefPos = nowRefPos = RefPoint(t.position);
  travel_ = 0;
  disBetweenFrame = 0;
  pressed_ = engine::Handle<engine::GameObject>(TapTargetAt(t.position));
  // lastRefPos is already this touch point, so the call neither scrolls nor yields a step; it only
  // counts travel between startPosition and position.
  Held(t);
}

void BigMap::Held(const engine::Touch& t) {
  engine::GameObject* view = BMCam.get();
  nowRefPos = RefPoint(t.position);
  travel_ = std::max(travel_, CameraUtil::DesignDistance(t.startPosition, t.position));
  if (view) {
    engine::Vec3 p = view->transform().position();
    // The view moves against the finger so that the map goes with it: a finger going from x 2 to
    // 2.5 moves BMCam by -0.5.
    p.x -= nowRefPos.x - lastRefPos.x;
    view->transform().setPosition(p);
  }
  const float dt = world().time().deltaTime;
  // Makes the glide independent of the frame rate: a leftward step of 0.4 in a frame of 1/30 s
  // gives perFrame 0.5 and disBetweenFrame 0.2. A dt of 0 leaves the step unscaled instead of
  // dividing by it.
  const float perFrame = dt > 0 ? kStepFrame / dt : 1.f;
  disBetweenFrame = (lastRefPos.x - nowRefPos.x) * perFrame;
  lastRefPos = nowRefPos;
}

// Ends the gesture as a tap or a glide. A Held call without movement sets disBetweenFrame to 0, so
// a finger that rests before lifting leaves no glide, while a lift without movement must skip Held
// to keep the last step.
void BigMap::Up(const engine::Touch& t, bool cancelled) {
  // The lift itself is no held frame; only a last move that came with it counts.
  if (!cancelled && (t.delta.x != 0 || t.delta.y != 0)) Held(t);
  finger_ = -1;
  engine::GameObject* pressed = pressed_.get();
  pressed_ = {};
  if (!cancelled && pressed && travel_ < CameraUtil::kTapSlop && TapTargetAt(t.position) == pressed) {
    disBetweenFrame = 0;
    if (MapItem* item = pressed->getComponent<MapItem>()) {
      item->OnTap();
    } else if (BM_Back* back = pressed->getComponent<BM_Back>()) {
      back->OnTap();
    } else if (BM_HaoPing* rate = pressed->getComponent<BM_HaoPing>()) {
      rate->OnTap();
    }
    return;
  }
  engine::GameObject* view = BMCam.get();
  if (!view) return;
  const float x = view->transform().position().x;
  // A step of 0.2 glides 1 unit further in 0.06 s. The duration takes the absolute value because a
  // rightward drag makes the step negative.
  camTween = engine::tween::moveX(view->transform(), x + disBetweenFrame * kGlideSteps,
                                  std::fabs(disBetweenFrame) * kGlideSecondsPerUnit);
}

DH_REGISTER_COMPONENT(BigMap);

}  // namespace game
