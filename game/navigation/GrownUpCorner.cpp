/*
 * Builds the settings panel the first time it opens, then shows and hides that one tree. A tap on
 * a setting changes a member, applies it to the running game, saves it and calls refresh, which
 * redraws the panel from the members and the current language. ConfirmReset acts only while both
 * open_ and confirming_ are set. Opening switches the room's scroller off, and closing gives it
 * back the state it had. The gear asks for the corner and shows only in the Apartment.
 */
#include "game/navigation/GrownUpCorner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/GrownUpSettings.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/MoveCam.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {

namespace {

// Rescue slots of unreadable documents (SaveReadInfo keeps at most eight).
constexpr int kRescueSlots = 8;

const engine::Color kInk{0.35f, 0.24f, 0.21f, 1};
const engine::Color kButton{0.93f, 0.91f, 0.88f, 1};
const engine::Color kChosen{0.55f, 0.8f, 0.95f, 1};
const engine::Color kDanger{0.95f, 0.55f, 0.5f, 1};

// Anchors and pivot sit in the middle, so x and y lead from the parent's centre to this object's
// centre. Privacy, at x -230 and 420 wide, spans -440 to -20.
engine::RectTransform& place(engine::GameObject& go, float x, float y, float w, float h) {
  engine::RectTransform& rt = engine::requireRectTransform(go);
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setPivot({0.5f, 0.5f});
  rt.setSizeDelta({w, h});
  rt.setAnchoredPosition({x, y});
  return rt;
}

engine::Text* text(engine::World& w, engine::GameObject& parent, const char* name, float x, float y, float width,
                   float height, float size) {
  engine::GameObject* go = w.createObject(name, &parent);
  place(*go, x, y, width, height);
  engine::Text* t = go->addComponent<engine::Text>();
  t->fontSize = size;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = kInk;
  t->raycastTarget = false;
  return t;
}

// Rounds instead of cutting off, so a float product just under 70 still reads 70%.
std::string percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }

// Snaps to a whole tenth, so float errors do not pile up over many taps. From 0.73, a step up
// gives 0.83, rounded to 0.8; from 1 it gives 1.1, which the clamp brings back to 1.
float stepped(float v, int dir) {
  return std::clamp(std::round((v + float(dir) * GrownUpCorner::kVolumeStep) * 10.f) / 10.f, 0.f, 1.f);
}

}  // namespace

std::function<void()>& GrownUpCorner::privacyScreen() {
  static std::function<void()> show;
  return show;
}

void GrownUpCorner::declareFields(engine::Fields& f) {
  // For the state dump: what the corner shows.
  f.field("open", &GrownUpCorner::open_)
      .field("confirmingReset", &GrownUpCorner::confirming_)
      .field("musicVolume", &GrownUpCorner::musicVolume_)
      .field("soundVolume", &GrownUpCorner::soundVolume_)
      .field("language", &GrownUpCorner::language_);
}

// Takes the kept values so the members are right before the first opening. The listener ignores
// its flag because refresh asks for the language itself.
void GrownUpCorner::awake() {
  const GrownUpSettings s = GrownUpSettings::Load();
  musicVolume_ = s.musicVolume;
  soundVolume_ = s.soundVolume;
  language_ = DontDestory::LanguageChoice();
  MonoSingleton<MyEvent>::Instances()->LanguageChanged.add(this, [this](bool) { refresh(); });
}

void GrownUpCorner::AskToOpen() {
  if (open_) return;
  // The answer may come after this object is gone, so the callback holds a handle instead of a
  // bare pointer.
  engine::Handle<GrownUpCorner> self(this);
  MonoSingleton<ParentalGate>::Instances()->Ask([self] {
    if (GrownUpCorner* c = self.get()) c->Open();
  });
}

// Reads the volumes again from the sound manager, so the panel starts from what is in force now.
// refresh needs the tree that build makes, and runs before the root is activated so that no
// outdated text or question shows.
void GrownUpCorner::Open() {
  build();
  AudioManager* audio = MonoSingleton<AudioManager>::Instances();
  musicVolume_ = audio->musicVolume;
  soundVolume_ = audio->soundVolume;
  language_ = DontDestory::LanguageChoice();
  open_ = true;
  confirming_ = false;
  refresh();
  root_->setActive(true);
  // The room's scroller follows fingers on empty space even under a UI veil.
  MoveCam* scroller = MonoSingleton<MoveCam>::Instances();
  // Remembered for Close: the scroller may already have been off, and closing must not switch it
  // on then. Killing the camera's tween also stops a movement that had already begun.
  scrollerWasOn_ = scroller->canUse;
  scroller->canUse = false;
  scroller->camTween.kill();
}

void GrownUpCorner::Close() {
  // Without this return, closing a corner that is not open would write an outdated scrollerWasOn_
  // into the scroller.
  if (!open_) return;
  open_ = false;
  confirming_ = false;
  if (engine::GameObject* r = root_.get()) r->setActive(false);
  MonoSingleton<MoveCam>::Instances()->canUse = scrollerWasOn_;
}

// The saved settings are loaded whole, changed in one field and written back, so the other
// settings keep their stored values. An input of 1.2 is played, kept and shown as 1.
void GrownUpCorner::SetMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.f, 1.f);
  MonoSingleton<AudioManager>::Instances()->ChangeMusicVolume(musicVolume_);
  GrownUpSettings s = GrownUpSettings::Load();
  s.musicVolume = musicVolume_;
  s.Save();
  refresh();
}

void GrownUpCorner::SetSoundVolume(float v) {
  soundVolume_ = std::clamp(v, 0.f, 1.f);
  MonoSingleton<AudioManager>::Instances()->ChangeSoundVolume(soundVolume_);
  GrownUpSettings s = GrownUpSettings::Load();
  s.soundVolume = soundVolume_;
  s.Save();
  refresh();
}

void GrownUpCorner::SetLanguage(const std::string& choice) {
  // A choice that DontDestory turns down changes nothing here: no voices, no saved value, no new
  // mark on the buttons.
  if (!DontDestory::SetLanguageChoice(choice)) return;
  language_ = choice;
  // The voices of the new language.
  if (AudioManager* audio = AudioManager::TryInstance())
    audio->myAudioClip = AudioManager::BuildCatalogue(AudioManager::CatalogueFolders(DontDestory::Iszh()));
  GrownUpSettings s = GrownUpSettings::Load();
  s.language = choice;
  s.Save();
  refresh();
}

void GrownUpCorner::ShowPrivacy() {
  if (privacyScreen()) {
    privacyScreen()();
  } else {
    MonoSingleton<AdPay>::Instances()->ShowPrivacy();
  }
}

void GrownUpCorner::AskReset() {
  if (!open_) return;
  confirming_ = true;
  refresh();
}

void GrownUpCorner::CancelReset() {
  confirming_ = false;
  refresh();
}

void GrownUpCorner::ConfirmReset() {
  if (!open_ || !confirming_) return;  // never without the question first
  // On failure the question goes away but the panel stays open, so the grown-up can try again.
  if (!ResetProgress()) {
    CancelReset();
    return;
  }
  Close();
  // The house opens afresh from the new document: nothing the child made stays on screen.
  DontDestory* dd = MonoSingleton<DontDestory>::Instances();
  dd->sceneNameLayer.clear();
  dd->sceneCamPos.clear();
  dd->AsyncLoad(SceneNameType::Apartment);
}

bool GrownUpCorner::ResetProgress() {
  MyDataInfo fresh = MyDataInfo::NewDocument();
  SaveReadInfo* keeper = MonoSingleton<SaveReadInfo>::Instances();
  // Checked before the keeper gets the new document, so an unreachable store leaves the progress
  // in memory as it was.
  if (!PlayerPrefs::IsAvailable()) {
    engine::log::error("grown-up corner: the saved game cannot be reached; nothing was erased");
    return false;
  }
  keeper->DataInfo(fresh);
  keeper->Init();  // brought to the current layout, as a first run's document is
  // The rescued copies below are deleted only once this write succeeds, so a failed one leaves
  // them in place.
  if (!keeper->CreateJson()) {
    engine::log::error("grown-up corner: the new saved game could not be written; try again");
    return false;
  }
  for (int i = 1; i <= kRescueSlots; ++i) {
    // The first slot is the bare key and the later ones add their number: slot 2 ends in .2, slot
    // 8 in .8.
    const std::string key = std::string(SaveReadInfo::kUnreadableKey) + (i == 1 ? "" : "." + std::to_string(i));
    if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
  }
  engine::log::info("grown-up corner: the child's progress was erased");
  return true;
}

// A given label stays the same in both languages. With a null label, build adds the text itself
// and lists it in labels_, so that refresh can translate it.
engine::GameObject* GrownUpCorner::button(engine::GameObject& parent, const char* name, float x, float y, float w,
                                          float h, const char* label, std::function<void()> onClick) {
  engine::World& wd = world();
  engine::GameObject* go = wd.createObject(name, &parent);
  place(*go, x, y, w, h);
  go->addComponent<engine::UiImage>()->color = kButton;
  engine::Button* b = go->addComponent<engine::Button>();
  b->onClick.addListener(std::move(onClick));
  if (label) {
    engine::Text* t = text(wd, *go, "Label", 0, 0, w - 16, h, 40);
    t->text = label;
  }
  return go;
}

// Runs again only if the root was destroyed; otherwise later openings reuse the tree. Translated
// texts stay blank until refresh fills them.
void GrownUpCorner::build() {
  if (root_.get()) return;
  engine::World& w = world();
  engine::GameObject* root = w.createObject("GrownUpCorner", &gameObject());
  root->setActive(false);
  engine::Canvas* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->matchWidthOrHeight = 1;
  root_ = engine::Handle<engine::GameObject>(root);
  engine::Handle<GrownUpCorner> self(this);
  // Wraps an action for a button: the click finds the corner through its handle and does nothing
  // when it is gone.
  auto call = [self](auto fn) {
    return [self, fn] {
      if (GrownUpCorner* c = self.get()) fn(*c);
    };
  };

  engine::GameObject* veil = w.createObject("Veil", root);
  engine::RectTransform& vr = engine::requireRectTransform(*veil);
  vr.setAnchors({0, 0}, {1, 1});
  vr.setSizeDelta({0, 0});
  vr.setAnchoredPosition({0, 0});
  veil->addComponent<engine::UiImage>()->color = {0.12f, 0.08f, 0.16f, 0.72f};

  engine::GameObject* panel = w.createObject("Panel", root);
  place(*panel, 0, 0, 1180, 860);
  panel->addComponent<engine::UiImage>()->color = {1, 0.97f, 0.92f, 1};

  // Emptied because a rebuild after the root was destroyed would otherwise add to the handles of
  // dead texts.
  labels_.clear();
  auto label = [&](engine::Text* t, const char* en, const char* zh) { labels_.push_back({engine::Handle<engine::Text>(t), en, zh}); };
  label(text(w, *panel, "Title", 0, 360, 900, 90, 56), "For grown-ups", "家长设置");

  label(text(w, *panel, "MusicLabel", -360, 220, 360, 90, 44), "Music", "音乐");
  // Reads musicVolume_ at the tap, not while building, so taps add up: 1, 0.9, 0.8.
  button(*panel, "Music_Down", 20, 220, 110, 100, "-", call([](GrownUpCorner& c) { c.SetMusicVolume(stepped(c.musicVolume_, -1)); }));
  musicText_ = engine::Handle<engine::Text>(text(w, *panel, "MusicValue", 190, 220, 200, 90, 44));
  button(*panel, "Music_Up", 360, 220, 110, 100, "+", call([](GrownUpCorner& c) { c.SetMusicVolume(stepped(c.musicVolume_, 1)); }));

  label(text(w, *panel, "SoundLabel", -360, 90, 360, 90, 44), "Sounds", "音效");
  button(*panel, "Sound_Down", 20, 90, 110, 100, "-", call([](GrownUpCorner& c) { c.SetSoundVolume(stepped(c.soundVolume_, -1)); }));
  soundText_ = engine::Handle<engine::Text>(text(w, *panel, "SoundValue", 190, 90, 200, 90, 44));
  button(*panel, "Sound_Up", 360, 90, 110, 100, "+", call([](GrownUpCorner& c) { c.SetSoundVolume(stepped(c.soundVolume_, 1)); }));

  label(text(w, *panel, "LanguageLabel", -360, -40, 360, 90, 44), "Language", "语言");
  languageButtons_.clear();
  struct Choice {
    const char* name;
    const char* choice;
    float x;
    const char* label;
  };
  // A null label marks the one choice whose word is translated. The other two name themselves in
  // their own language, so a reader finds theirs even when the panel is in the wrong one.
  for (Choice c : {Choice{"Language_System", "", -40, nullptr}, Choice{"Language_zh", "zh", 190, "中文"},
                   Choice{"Language_en", "en", 410, "English"}}) {
    const std::string choice = c.choice;
    engine::GameObject* b = button(*panel, c.name, c.x, -40, 200, 100, c.label,
                                   call([choice](GrownUpCorner& g) { g.SetLanguage(choice); }));
    if (!c.label) label(text(w, *b, "Label", 0, 0, 190, 100, 36), "System", "系统");
    languageButtons_.push_back({choice, engine::Handle<engine::UiImage>(b->getComponent<engine::UiImage>())});
  }

  privacy_ = engine::Handle<engine::GameObject>(
      button(*panel, "Privacy", -230, -190, 420, 100, nullptr, call([](GrownUpCorner& c) { c.ShowPrivacy(); })));
  label(text(w, *privacy_, "Label", 0, 0, 400, 100, 40), "Privacy", "隐私");
  engine::GameObject* reset = button(*panel, "Reset", -230, -330, 420, 100, nullptr, call([](GrownUpCorner& c) { c.AskReset(); }));
  reset->getComponent<engine::UiImage>()->color = kDanger;
  label(text(w, *reset, "Label", 0, 0, 400, 100, 40), "Reset progress", "清除进度");
  button(*panel, "Close", 520, 360, 100, 100, "X", call([](GrownUpCorner& c) { c.Close(); }));

  // The question that asks again; its erase button stands far from "Reset progress".
  engine::GameObject* confirm = w.createObject("Confirm", root);
  confirm->setActive(false);
  engine::RectTransform& cr = engine::requireRectTransform(*confirm);
  cr.setAnchors({0, 0}, {1, 1});
  cr.setSizeDelta({0, 0});
  cr.setAnchoredPosition({0, 0});
  confirm->addComponent<engine::UiImage>()->color = {0.12f, 0.08f, 0.16f, 0.5f};
  engine::GameObject* box = w.createObject("Box", confirm);
  place(*box, 0, 0, 1000, 520);
  box->addComponent<engine::UiImage>()->color = {1, 0.97f, 0.92f, 1};
  label(text(w, *box, "Question", 0, 120, 920, 200, 44),
        "Erase everything the child has made and unlocked? This cannot be undone.", "清除孩子的全部进度？清除后无法恢复。");
  engine::GameObject* keep = button(*box, "Keep", -250, -150, 360, 110, nullptr, call([](GrownUpCorner& c) { c.CancelReset(); }));
  label(text(w, *keep, "Label", 0, 0, 340, 110, 40), "Keep", "保留");
  // Erase covers x 70 to 430 and y -205 to -95, while the Reset button covers x -440 to -20 and y
  // -380 to -280, so a second tap on the same spot cannot hit it.
  engine::GameObject* erase = button(*box, "Erase", 250, -150, 360, 110, nullptr, call([](GrownUpCorner& c) { c.ConfirmReset(); }));
  erase->getComponent<engine::UiImage>()->color = kDanger;
  label(text(w, *erase, "Label", 0, 0, 340, 110, 40), "Erase", "清除");
  confirm_ = engine::Handle<engine::GameObject>(confirm);
}

void GrownUpCorner::refresh() {
  if (!root_.get()) return;
  const bool zh = DontDestory::Iszh();
  for (const Label& l : labels_)
    if (engine::Text* t = l.text.get()) t->text = zh ? l.zh : l.en;
  if (engine::Text* t = musicText_.get()) t->text = percent(musicVolume_);
  if (engine::Text* t = soundText_.get()) t->text = percent(soundVolume_);
  for (const LanguageButton& b : languageButtons_)
    if (engine::UiImage* img = b.image.get()) img->color = b.choice == language_ ? kChosen : kButton;
  if (engine::GameObject* c = confirm_.get()) c->setActive(confirming_);
}

// ---------------------------------------------------------------------------- the gear

void GrownUpCorner_Btn::declareFields(engine::Fields&) {}

// The gear hides its own object outside the Apartment, and this handler is also what shows it
// again. Without a Button it still comes and goes, but cannot open the corner.
void GrownUpCorner_Btn::awake() {
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [this](SceneNameType t) { OnLoadSceneDone(t); });
  if (engine::Button* button = getComponent<engine::Button>()) {
    button->onClick.addListener([] { MonoSingleton<GrownUpCorner>::Instances()->AskToOpen(); });
  } else {
    engine::log::error("{}: the grown-up corner's gear has no Button; it cannot be tapped", gameObject().path());
  }
}

void GrownUpCorner_Btn::OnLoadSceneDone(SceneNameType nameType) { gameObject().setActive(nameType == SceneNameType::Apartment); }

DH_REGISTER_COMPONENT(GrownUpCorner);
DH_REGISTER_COMPONENT(GrownUpCorner_Btn);

}  // namespace game
