/*
 * Runs one painting from its layout to its exit. start and StartPaint may come in either order;
 * whichever is second queues the routine that raises InitPaint. FinishAllPaint locks the picture,
 * saves the unlock and schedules the exit, and the back button takes the same exit through
 * ShowInterstitialThenLeave. The flags named_, started_, initQueued_, finished_ and leaving_ are
 * set once and not cleared, so each of these steps happens a single time per painting.
 */
#include "game/paint/NumPaintGlobal.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/pinch_zoom.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/LimitedPos.hpp"
#include "game/paint/ColorBtn.hpp"
#include "game/paint/NumberPaint.hpp"
#include "game/paint/PaintInfo.hpp"
#include "game/paint/PaintSvgs.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/MyFlurry.hpp"

namespace game {

void NumPaintGlobal::declareFields(engine::Fields& f) {
  f.field("selectPaintGoodsName", &NumPaintGlobal::selectPaintGoodsName)
      .field("PaintSceneName", &NumPaintGlobal::PaintSceneName)
      .field("color_Str", &NumPaintGlobal::color_Str)
      .field("selectColorNum", &NumPaintGlobal::selectColorNum)
      .field("leftDown_Tf", &NumPaintGlobal::leftDown_Tf)
      .field("rightUp_Tf", &NumPaintGlobal::rightUp_Tf)
      .field("back_Btn", &NumPaintGlobal::back_Btn)
      .field("win_Effect", &NumPaintGlobal::win_Effect)
      .field("board_Pad", &NumPaintGlobal::board_Pad)
      .field("board_phone", &NumPaintGlobal::board_phone)
      .field("_hintColor", &NumPaintGlobal::_hintColor);
}

void NumPaintGlobal::awake() {
  auto bind = [this](engine::Handle<engine::GameObject>& h, const char* name) {
    // A reference already set in the template wins over the search by name.
    if (h) return;
    if (engine::Transform* t = FindHelper::FindChild(&transform(), name))
      h = engine::Handle<engine::GameObject>(&t->gameObject());
  };
  bind(leftDown_Tf, "LeftDown");
  bind(rightUp_Tf, "RightUp");
  bind(back_Btn, "Back_Btn");
  bind(win_Effect, "WinEffect");
}

void NumPaintGlobal::start() {
  // The layout choice was measured once by NumberPaint, so both agree on tablet or phone.
  const bool pad = MonoSingleton<NumberPaint>::Instances()->ispadBg;
  // 1. The palette's two columns stand either side of the picture, wider apart on a phone.
  if (ColorBtn* palette = GetColorBtn()) {
    engine::Transform& t = palette->transform();
    engine::Vec3 p = t.localPosition();
    t.setLocalPosition({pad ? kPadGridX : kPhoneGridX, p.y, p.z});
    if (engine::GridLayoutGroup* grid = palette->getComponent<engine::GridLayoutGroup>())
      grid->spacing.x = pad ? kPadSpacing : kPhoneSpacing;
  }
  // 2. The board of the layout.
  if (engine::GameObject* b = board_Pad.get()) b->setActive(pad);
  if (engine::GameObject* b = board_phone.get()) b->setActive(!pad);
  // 3. Back: through the interstitial request, then out. What was filled stays saved.
  if (engine::GameObject* b = back_Btn.get()) {
    if (auto* button = b->getComponent<engine::Button>()) {
      engine::Handle<NumPaintGlobal> self(this);
      button->onClick.addListener([self] {
        // A finished picture leaves by its own delayed call, so a back click is ignored from then
        // on.
        if (NumPaintGlobal* g = self.get(); g && !g->finished_) g->ShowInterstitialThenLeave();
      });
    }
  }
  if (engine::GameObject* w = win_Effect.get()) w->setActive(false);
  started_ = true;
  // Covers the case where StartPaint came before start; the opposite order is handled in
  // StartPaint. initQueued_ keeps the two from both raising InitPaint.
  if (named_ && !initQueued_) {
    initQueued_ = true;
    startRoutine(RaiseInitPaint());
  }
}

// A second call changes the name and room but does not queue another build.
void NumPaintGlobal::StartPaint(const std::string& goodsName, SceneNameType nameType) {
  selectPaintGoodsName = goodsName;
  PaintSceneName = nameType;
  named_ = true;
  if (started_ && !initQueued_) {
    initQueued_ = true;
    startRoutine(RaiseInitPaint());
  }
}

engine::Routine NumPaintGlobal::RaiseInitPaint() {
  co_await engine::wait::seconds(0.1f);
  InitPaint.raise();
}

// White stands for "not set", so the default is parsed on first use and kept in _hintColor. If
// parsing failed, the colour would stay white and be tried again at the next call.
engine::Color NumPaintGlobal::HintColor() {
  if (_hintColor == engine::Color::white()) _hintColor = paint::ParseHexColor("#767676").value_or(_hintColor);
  return _hintColor;
}

PaintSvgs* NumPaintGlobal::GetPaintSvgs() {
  if (!paintSvgs) paintSvgs = engine::Handle<PaintSvgs>(gameObject().getComponentInChildren<PaintSvgs>(true));
  return paintSvgs.get();
}

ColorBtn* NumPaintGlobal::GetColorBtn() {
  if (!colorBtn) colorBtn = engine::Handle<ColorBtn>(gameObject().getComponentInChildren<ColorBtn>(true));
  return colorBtn.get();
}

void NumPaintGlobal::LimtScale(float minScale, float maxScale) {
  if (engine::PinchZoom* zoom = gameObject().getComponentInChildren<engine::PinchZoom>(true)) {
    zoom->SetLimits(minScale, maxScale);
  } else {
    engine::log::error("{}: the painting has no pinch-zoom to limit", gameObject().path());
  }
}

// For Ocean_Room and 3 the result is "地中海房涂色完成3个"; a room without a case gets no label, just
// "涂色完成3个".
std::string NumPaintGlobal::FinishEventName(SceneNameType room, int unlockedCount) {
  std::string label;
  switch (room) {
    case SceneNameType::Princess_Room: label = "公主房"; break;
    case SceneNameType::Sports_Room: label = "运动房"; break;
    case SceneNameType::Ins_Room: label = "ins房"; break;
    case SceneNameType::Ocean_Room: label = "地中海房"; break;
    default: break;
  }
  return label + "涂色完成" + std::to_string(unlockedCount) + "个";
}

void NumPaintGlobal::FinishAllPaint() {
  if (finished_) return;
  // Set before anything else, so a repeated call stops above and FillColor rejects further taps.
  finished_ = true;
  // 1.
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::allFinished, true, false);
  // 2. Nothing more to tap, drag or leave by: the picture goes back to where it started.
  PaintSvgs* svgs = GetPaintSvgs();
  if (svgs) {
    // Disables colliders throughout the picture, including areas not filled, so none can be hit
    // while it moves back.
    for (engine::Collider2D* c : svgs->gameObject().getComponentsInChildren<engine::Collider2D>(true)) c->setEnabled(false);
    if (auto* zoom = svgs->getComponent<engine::PinchZoom>()) zoom->setEnabled(false);
    if (auto* limit = svgs->getComponent<LimitedPos>()) {
      // The position limit has to be off before the move below, or it could pull against the tween
      // on the way to startCenterPos.
      limit->limited = false;
      limit->MouseDown();  // stops a correction under way
    }
  }
  if (engine::GameObject* b = back_Btn.get())
    if (auto* button = b->getComponent<engine::Button>()) button->setInteractable(false);
  // 3.
  if (svgs) {
    move_Tween.kill();
    scale_Tween.kill();
    move_Tween = engine::tween::move(svgs->transform(), svgs->startCenterPos, 0.5f);
    scale_Tween = engine::tween::scale(svgs->transform(), svgs->startScale, 0.3f);
  }
  // 4.
  MonoSingleton<NumberPaint>::Instances()->paintFinishedSuite = selectPaintGoodsName;
  // 5.
  if (engine::GameObject* w = win_Effect.get()) w->setActive(true);
  // 6. Unlocked for good (once, even if a finished picture was opened again).
  SaveReadInfo* save = MonoSingleton<SaveReadInfo>::Instances();
  MyDataInfo& data = save->DataInfo();
  // Creates an empty list for a room with no unlocks yet. The reference is used again for the
  // event, so the count includes this suit: the second one in a room reports 2, and reopening a
  // finished picture does not raise it.
  std::vector<std::string>& list = data.unlockSuites[PaintSceneName];
  if (std::find(list.begin(), list.end(), selectPaintGoodsName) == list.end()) list.push_back(selectPaintGoodsName);
  // The per-area progress is dropped once the suit is unlocked, so the picture has no recorded
  // areas when opened again. Both changes come before CreateJson so that it works on the final
  // data.
  data.finishenArea.erase(selectPaintGoodsName);
  save->CreateJson();
  // 7.
  MyFlurry::LogEvent(FinishEventName(PaintSceneName, static_cast<int>(list.size())));
  // 8.
  engine::Handle<NumPaintGlobal> self(this);
  // The handle guards against the painting being destroyed during the wait.
  startRoutine(DelayToInvoke::DelayToInvokeDo(
      [self] {
        if (NumPaintGlobal* g = self.get()) g->ShowInterstitialThenLeave();
      },
      kLeaveAfterFinish));
}

void NumPaintGlobal::ShowInterstitialThenLeave() {
  // Back and the delayed exit both come through here. If back was pressed first and the picture is
  // then completed while the interstitial is pending, the delayed call ends at this check and the
  // scene is loaded once.
  if (leaving_) return;
  leaving_ = true;
  engine::Handle<NumPaintGlobal> self(this);
  MonoSingleton<AdPay>::Instances()->ShowInterstitial([self] {
    if (NumPaintGlobal* g = self.get()) g->LoadScene();
  });
}

// Reached from the interstitial's callback. The room is read from PaintSceneName before this
// object is handed over for destruction.
void NumPaintGlobal::LoadScene() {
  MonoSingleton<DontDestory>::Instances()->LoadSceneFakeAsync(PaintSceneName, false);
  world().destroy(&gameObject());
}

DH_REGISTER_COMPONENT(NumPaintGlobal);

}  // namespace game
