#include "game/frame/Start_Anim.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/script.hpp"
#include "engine/platform/platform.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/GameStartAnim.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {

void Start_Anim::declareFields(engine::Fields& f) {
  f.field("shizi_Tf", &Start_Anim::shizi_Tf)
      .field("tuzi_Tf", &Start_Anim::tuzi_Tf)
      .field("mao_Tf", &Start_Anim::mao_Tf)
      .field("lu_Tf", &Start_Anim::lu_Tf)
      .field("ban_Tf", &Start_Anim::ban_Tf)
      .field("startBtn_Tf", &Start_Anim::startBtn_Tf)
      .field("pingjia_Btn", &Start_Anim::pingjia_Btn)
      .field("canvasObj", &Start_Anim::canvasObj);
  f.method("LoadScene", &Start_Anim::LoadScene);
}

namespace {
float localX(const engine::Handle<engine::GameObject>& h) {
  engine::GameObject* go = h.get();
  return go ? go->transform().localPosition().x : 0.f;
}
}  // namespace

void Start_Anim::start() {
  shiziX_ = localX(shizi_Tf);
  tuziX_ = localX(tuzi_Tf);
  maoX_ = localX(mao_Tf);
  luX_ = localX(lu_Tf);
  if (engine::GameObject* ban = ban_Tf.get()) banY_ = ban->transform().position().y;
  if (engine::GameObject* btn = startBtn_Tf.get()) startBtnScale_ = btn->transform().localScale();

  AdPay* ads = MonoSingleton<AdPay>::Instances();

  // 1. The start button goes through the interstitial request, which answers at once.
  MyCollButton* startButton = nullptr;
  if (engine::GameObject* btn = startBtn_Tf.get()) startButton = btn->getComponent<MyCollButton>();
  if (startButton) {
    startButton->OnMouseClick.add(this, [this] { OnStartPressed(); });
  } else {
    engine::log::warn("Start_Anim \"{}\": the start button has no MyCollButton; the game cannot be started", gameObject().path());
  }

  // 2. The rate button opens this game's own store page, once a grown-up has passed the
  // parental gate: a store page is a way out of the game.
  if (engine::Button* rate = pingjia_Btn.get()) {
    rate->onClick.addListener([] {
      MonoSingleton<ParentalGate>::Instances()->Ask(
          [] { DontDestory::OpenMarket_BkgName(engine::platform::current().applicationId()); });
    });
  }

  // 3. The intro starts once the splash advertisement is over.
  ads->OnSplashCallback([] { MonoSingleton<GameStartAnim>::Instances()->PlayAnim(); });

  // 4. The intro's end starts the title.
  MonoSingleton<GameStartAnim>::Instances()->animFinished.add(this, [this] { OnIntroFinished(); });

  // 5. Consent, then the splash.
  ads->InitPrivacy();
  started_ = true;
}

void Start_Anim::OnStartPressed() {
  startPressed_ = true;
  MonoSingleton<AdPay>::Instances()->ShowInterstitial([self = engine::Handle<Start_Anim>(this)] {
    if (Start_Anim* s = self.get()) s->LoadScene();
  });
}

std::string Start_Anim::EndIntroNow() {
  if (!started_) return "the title is not set up yet (wait one frame after launch)";
  if (startPressed_) return "the game is already starting";
  if (titleStarted_) return "the intro is already over: the title is up";
  return FinishIntro();
}

std::string Start_Anim::StartWithoutIntro() {
  if (!started_) return "the title is not set up yet (wait one frame after launch)";
  if (startPressed_) return "the game is already starting";
  if (!titleStarted_)
    if (std::string why = FinishIntro(); !why.empty()) return why;
  OnStartPressed();
  return {};
}

std::string Start_Anim::FinishIntro() {
  GameStartAnim* intro = world().findObjectOfType<GameStartAnim>(true);
  // The intro plays only after the privacy card was agreed to and the splash is over; the
  // title must not come up before that, whoever asks.
  if (!intro || !intro->PlayRequested()) return "the intro has not begun: the privacy card or the splash is still up";
  // The intro's own end: it hides itself and raises animFinished, which brings the title up.
  intro->FinishNow();
  OnIntroFinished();  // in case the intro had ended without telling (a no-op otherwise)
  return {};
}

void Start_Anim::LoadScene() { MonoSingleton<DontDestory>::Instances()->AsyncLoad(SceneNameType::Apartment); }

void Start_Anim::OnIntroFinished() {
  if (titleStarted_) return;  // one title animation, whatever the intro reports
  titleStarted_ = true;
  AudioManager* audio = MonoSingleton<AudioManager>::Instances();
  audio->PlayMusic(SoundType::apartment_Bg, true);
  audio->PlaySound(SoundType::welcome_, true, false);
  startRoutine(TitleAnim());
  if (engine::GameObject* canvas = canvasObj.get()) canvas->setActive(true);
}

void Start_Anim::SlideIn(const engine::Handle<engine::GameObject>& animal, float fromX) {
  engine::GameObject* go = animal.get();
  if (!go) return;
  go->setActive(true);
  const float placedX = go == shizi_Tf.get() ? shiziX_ : go == tuzi_Tf.get() ? tuziX_ : go == mao_Tf.get() ? maoX_ : luX_;
  engine::tween::moveLocalX(go->transform(), placedX, 1.f).from(fromX);
}

engine::Routine Start_Anim::TitleAnim() {
  SlideIn(shizi_Tf, kLionFromX);
  SlideIn(tuzi_Tf, kRabbitFromX);
  SlideIn(mao_Tf, kCatFromX);
  SlideIn(lu_Tf, kDeerFromX);
  co_await engine::wait::seconds(1.f);

  if (engine::GameObject* ban = ban_Tf.get()) {
    ban->setActive(true);
    engine::tween::moveY(ban->transform(), banY_, 1.f).from(kBoardFromY).setEase(engine::Ease::OutBounce);
  }
  co_await engine::wait::seconds(0.6f);

  if (engine::GameObject* btn = startBtn_Tf.get()) {
    btn->setActive(true);
    engine::Transform* t = &btn->transform();
    engine::Handle<engine::GameObject> h(btn);
    engine::tween::scale(*t, startBtnScale_, 0.5f).from(engine::Vec3{0, 0, 0}).onComplete([this, h] {
      engine::GameObject* b = h.get();
      if (!b) return;
      startBtnPulse_ = engine::tween::scale(b->transform(), kPulseScale, 0.5f)
                           .setEase(engine::Ease::InOutQuad)
                           .setLoops(-1, engine::LoopType::Yoyo);
    });
  }
}

namespace {
const bool startCommandAdded [[maybe_unused]] = [] {
  engine::registerScriptCommand("startGame", [](engine::World& w, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("takes no arguments");
    Start_Anim* title = w.findObjectOfType<Start_Anim>();
    if (!title) return std::string("no title in this scene");
    return title->StartWithoutIntro();
  });
  engine::registerScriptCommand("skipIntro", [](engine::World& w, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("takes no arguments");
    Start_Anim* title = w.findObjectOfType<Start_Anim>();
    if (!title) return std::string("no title in this scene");
    return title->EndIntroNow();
  });
  return true;
}();
}  // namespace

DH_REGISTER_COMPONENT(Start_Anim);

}  // namespace game
