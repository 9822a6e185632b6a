/*
 * Slides a board's panel into view and away again, by its two buttons or by a timer. start finds
 * the buttons, records where the panel rests and hides it; Press then leads to OpenBanshi or
 * CloseBanShi, at once or through AdPay. Opening and closing share one tween and one timer, so
 * each stops what is still running before it starts its own. A finished scene load puts everything
 * back without a slide.
 */
#include "game/characters/BanShi.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/services/AdPay.hpp"

namespace game {

void BanShi::declareFields(engine::Fields& f) {
  f.field("open_Btn", &BanShi::open_Btn)
      .field("close_Btn", &BanShi::close_Btn)
      .field("start_V3", &BanShi::start_V3)
      .field("clickOpenBtnCount", &BanShi::clickOpenBtnCount)
      .method("OpenBanshi", &BanShi::OpenBanshi)
      .method("CloseBanShi", &BanShi::CloseBanShi);
}

void BanShi::awake() {
  // The first board to wake stays the instance as long as its handle is valid.
  if (!instance) instance = engine::Handle<BanShi>(this);
}

// The panel is whatever holds the close button, so without that button there is no panel and
// opening or closing does nothing.
engine::Transform* BanShi::Panel() const {
  engine::Button* close = close_Btn.get();
  return close ? close->transform().parent() : nullptr;
}

void BanShi::start() {
  // Searches the whole subtree by name; a missing button is logged and stays null, which the later
  // uses check for.
  auto button = [this](const char* name) -> engine::Button* {
    engine::Transform* t = transform().findDeep(name);
    engine::Button* b = t ? t->gameObject().getComponent<engine::Button>() : nullptr;
    if (!b) engine::log::warn("{}: the board has no button \"{}\"", gameObject().path(), name);
    return b;
  };
  open_Btn = button("Open_Btn");
  close_Btn = button("Close_Btn");
  engine::Handle<BanShi> self(this);
  if (engine::Button* b = open_Btn.get()) b->onClick.addListener([self] {
      if (BanShi* s = self.get()) s->Press(true);
    });
  if (engine::Button* b = close_Btn.get()) b->onClick.addListener([self] {
      if (BanShi* s = self.get()) s->Press(false);
    });
  if (engine::Transform* panel = Panel()) {
    // Must be read before OutOfSight moves the panel, since each later position is worked out from
    // it.
    start_V3 = panel->localPosition();
    OutOfSight();
  }
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType room) { OnLoadSceneDone(room); });
  if (MonoSingleton<DontDestory>::Instances()->nextSceneName == SceneNameType::Apartment)
    if (engine::Button* b = open_Btn.get()) b->gameObject().setActive(false);
}

void BanShi::Press(bool opening) {
  // Played here and not in CloseBanShi, so a close by the timer makes no sound.
  if (!opening) MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::closeBanshi, true, false);
  ++clickOpenBtnCount;
  // The action may run after an advertisement, when the board may be gone.
  engine::Handle<BanShi> self(this);
  auto act = [self, opening] {
    if (BanShi* s = self.get()) opening ? s->OpenBanshi() : s->CloseBanShi();
  };
  // Opening and closing both count, and the count is raised before this test: starting from 0, the
  // first kFreePresses presses act at once and later ones go through ShowInterstitial.
  if (clickOpenBtnCount <= kFreePresses)
    act();
  else
    MonoSingleton<AdPay>::Instances()->ShowInterstitial(act);
}

void BanShi::OutOfSight() {
  // Measured from start_V3 and not from the present position, so repeated calls do not push the
  // panel further down.
  if (engine::Transform* panel = Panel()) panel->setLocalPosition(start_V3 - engine::Vec3(0, kOutOfSight, 0));
  open_ = false;
}

void BanShi::OpenBanshi() {
  engine::Transform* panel = Panel();
  if (!panel) return;
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::openBanshi, true, false);
  if (engine::Button* b = open_Btn.get()) b->gameObject().setActive(false);
  // A closing slide left running would pull the panel back and hide it on completion.
  panel_Tween.kill();
  panel->setLocalPosition(start_V3);
  panel_Tween = engine::tween::moveLocalY(*panel, start_V3.y + kRise, kSlide);
  open_ = true;
  MonoSingleton<MyGlobal>::Instances()->MoveY(true, kSlide);
  CloseBanshi_Coro();
}

// Starts the automatic close afresh, so opening again gives the full kAutoClose.
void BanShi::CloseBanshi_Coro() {
  if (closeBanshi_Corotine) stopRoutine(closeBanshi_Corotine);
  engine::Handle<BanShi> self(this);
  closeBanshi_Corotine = startRoutine(DelayToInvoke::DelayToInvokeDo(
      [self] {
        if (BanShi* s = self.get()) {
          // Cleared first, or CloseBanShi would stop the very routine that is calling it.
          s->closeBanshi_Corotine = {};
          s->CloseBanShi();
        }
      },
      kAutoClose));
}

void BanShi::CloseBanShi() {
  // A close by hand cancels the timer, which would otherwise close the board a second time.
  if (closeBanshi_Corotine) stopRoutine(closeBanshi_Corotine);
  closeBanshi_Corotine = {};
  engine::Transform* panel = Panel();
  engine::Button* close = close_Btn.get();
  if (!panel || !close) return;
  // Off until the slide ends, so another press cannot restart the close.
  close->setInteractable(false);
  close->setEnabled(false);
  MonoSingleton<MyGlobal>::Instances()->MoveY(false, kSlide);
  panel_Tween.kill();
  engine::Handle<BanShi> self(this);
  // The panel waits kCloseDelay before it moves, while MoveY above is called at once.
  panel_Tween = engine::tween::moveLocalY(*panel, start_V3.y, kSlide)
                    .setDelay(kCloseDelay)
                    .setEase(engine::Ease::OutQuad)
                    .onComplete([self] {
                      BanShi* s = self.get();
                      if (!s) return;
                      if (engine::Button* c = s->close_Btn.get()) {
                        c->setInteractable(true);
                        c->setEnabled(true);
                      }
                      if (engine::Button* o = s->open_Btn.get()) o->gameObject().setActive(true);
                      // The slide ends at start_V3, the resting place; this takes the panel from
                      // there to its hidden one.
                      s->OutOfSight();
                    });
}

void BanShi::OnLoadSceneDone(SceneNameType) { CloseBanshi_LoadScene(); }

// Resets the board at once for the new room, whatever state it was in.
void BanShi::CloseBanshi_LoadScene() {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  engine::Transform* room = global->ActiveScene_Tf();
  const bool hasGround = room && room->find("GroundLine");
  if (closeBanshi_Corotine) stopRoutine(closeBanshi_Corotine);
  closeBanshi_Corotine = {};
  panel_Tween.kill();
  global->MoveY(false, 0);
  // A close cut short above leaves this button off, so it is switched on again here.
  if (engine::Button* c = close_Btn.get()) {
    c->setInteractable(true);
    c->setEnabled(true);
  }
  // The board can be opened only in a room with a direct "GroundLine" match; with no active room
  // the button is hidden.
  if (engine::Button* o = open_Btn.get()) o->gameObject().setActive(hasGround);
  OutOfSight();
}

DH_REGISTER_COMPONENT(BanShi);

}  // namespace game
