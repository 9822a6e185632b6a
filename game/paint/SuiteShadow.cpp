/*
 * A tap sends the silhouette's name and room to the NumberPaint page, and the answer comes back
 * through that page's paintFinishedSuite. When the silhouette is enabled it compares that field
 * with its object's name. A match leads to Reward(), which picks the voice, clears the field and
 * plays the reveal; otherwise DicideShowHide() follows the saved unlockSuites list. PlaceAll() has
 * to see a silhouette while it is still under its holder, because the parent link is how an unset
 * unlockSuite gets filled.
 */
#include "game/paint/SuiteShadow.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/paint/NumberPaint.hpp"
#include "game/paint/PaintInfo.hpp"

namespace game {

void SuiteShadow::declareFields(engine::Fields& f) {
  f.field("suiteName", &SuiteShadow::suiteName).field("unlockSuite", &SuiteShadow::unlockSuite);
}

void SuiteShadow::PlaceAll(engine::GameObject& room) {
  for (SuiteShadow* s : room.getComponentsInChildren<SuiteShadow>(true)) {
    engine::GameObject& go = s->gameObject();
    engine::Transform* parent = go.transform().parent();
    // Recorded before the move below: afterwards the parent is no longer the holder, and awake()
    // would take the wrong object for an unset field.
    if (!s->unlockSuite && parent && parent != &room.transform())
      s->unlockSuite = engine::Handle<engine::GameObject>(&parent->gameObject());
    engine::GameObject* holder = s->unlockSuite.get();
    // Once beside its holder a silhouette is no longer below it, so a second call leaves it where
    // it is.
    if (holder && go.transform().isChildOf(&holder->transform()))
      go.transform().setParent(holder->transform().parent(), true);
    // Activated last, so that an onEnable() triggered here already finds the holder recorded and
    // can hide the silhouette again if the suit is unlocked.
    go.setActive(true);
  }
}

void SuiteShadow::awake() {
  // Replaces whatever the field held: the object's name is the key for both the saved list and
  // paintFinishedSuite.
  suiteName = gameObject().name();
  if (!unlockSuite)
    if (engine::Transform* p = transform().parent()) unlockSuite = engine::Handle<engine::GameObject>(&p->gameObject());
  MyCollButton* button = getComponent<MyCollButton>();
  if (!button) button = gameObject().addComponent<MyCollButton>();
  // The click handler holds a handle instead of the bare pointer, so a click arriving after the
  // silhouette is destroyed does nothing.
  engine::Handle<SuiteShadow> self(this);
  button->OnMouseClick.add(this, [self] {
    SuiteShadow* me = self.get();
    if (!me) return;
    ++MonoSingleton<SaveReadInfo>::Instances()->DataInfo().InPaintSceneTimes;
    me->LoadPaintScene();
  });
}

// The walk starts at the silhouette itself and the nearest object named like a SceneNameType value
// wins. Renaming a room object therefore drops its silhouettes through to the active room.
SceneNameType SuiteShadow::Room() const {
  for (const engine::Transform* t = &transform(); t; t = t->parent())
    if (auto room = engine::enumParse<SceneNameType>(t->gameObject().name())) return *room;
  return MonoSingleton<MyGlobal>::Instances()->ActiveScene_Enum;
}

bool SuiteShadow::Unlocked() const {
  const MyDataInfo& data = MonoSingleton<SaveReadInfo>::Instances()->DataInfo();
  auto it = data.unlockSuites.find(Room());
  if (it == data.unlockSuites.end()) return false;
  return std::find(it->second.begin(), it->second.end(), suiteName) != it->second.end();
}

void SuiteShadow::LoadPaintScene() {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  // Read before the load, because Room() can fall back on the active scene, which the load may
  // change.
  const SceneNameType from = Room();
  MonoSingleton<DontDestory>::Instances()->LoadSceneFakeAsync(SceneNameType::NumPaint, true);
  NumberPaint* painter = nullptr;
  // This lookup relies on the load having registered the paint room by the time it returns.
  auto it = global->allSceneObj.find(SceneNameType::NumPaint);
  if (it != global->allSceneObj.end())
    if (engine::GameObject* room = it->second.get()) {
      painter = room->getComponentInParent<NumberPaint>(true);
      if (!painter) painter = room->getComponentInChildren<NumberPaint>(true);
    }
  if (!painter) {
    engine::log::error("{}: the paint room has no NumberPaint; the picture cannot be opened", gameObject().path());
    return;
  }
  painter->StartPaint(suiteName, from);
}

void SuiteShadow::onEnable() {
  NumberPaint* painter = MonoSingleton<NumberPaint>::TryInstance();
  if (!painter) painter = world().findObjectOfType<NumberPaint>(true);
  if (!painter || painter->paintFinishedSuite != gameObject().name()) {
    DicideShowHide();
    return;
  }
  Reward(*painter);
}

// The end of the book is tested first and wins over the milestones: with t = 10, c = 10 gives
// allFinished, while with t = 20 it gives paint23_ and then praise. For t = 20, c = 6 or 19 gives
// paint56_ in Chinese and paint23_ otherwise, and c = 4 leaves all flags false, meaning praise
// alone.
SuiteShadow::Voice SuiteShadow::VoiceFor(int c, int t, bool chinese) {
  Voice v;
  if (c >= t) {
    v.allFinished = true;
    return v;
  }
  if (c == 3 || c == 10) v.spoken = true;
  if (c == 6 || c == 19) {
    v.spoken = true;
    v.paint56 = chinese;
  }
  return v;
}

// Counts only entries named "infos", so other .json files in the book do not add to it. A result
// of 0 makes VoiceFor() answer allFinished whatever c is.
int SuiteShadow::BookSize(const std::string& book) {
  int n = 0;
  for (const engine::ResourceEntry* e : engine::Resources::instance().listTree("Paint/" + book, {".json"}))
    if (e->name == "infos") ++n;
  return n;
}

void SuiteShadow::Reward(NumberPaint& book) {
  NumberPaint* painter = &book;
  const std::string finished = painter->paintFinishedSuite;
  const int t = BookSize(paint::Book(finished));
  const MyDataInfo& data = MonoSingleton<SaveReadInfo>::Instances()->DataInfo();
  auto it = data.unlockSuites.find(Room());
  // The finished suit is part of this count only if it was saved before the room is shown.
  const int c = it == data.unlockSuites.end() ? 0 : static_cast<int>(it->second.size());
  const Voice v = VoiceFor(c, t, DontDestory::Iszh());
  engine::Handle<NumberPaint> ph(painter);
  if (v.allFinished) {
    MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::allFinished_, true, false);
  } else if (v.spoken) {
    SoundHandle voice = painter->PaintVoiceHint(v.paint56 ? SoundType::paint56_ : SoundType::paint23_);
    // Without a voice there is no completion to wait for, so the praise has to start directly in
    // the other branch.
    if (voice) {
      voice->OnComplete.add([ph] {
        if (NumberPaint* p = ph.get()) p->BiaoYang();
      });
    } else {
      painter->BiaoYang();
    }
  } else {
    painter->BiaoYang();
  }
  // Cleared so that the next time the silhouette is enabled it follows the saved list instead of
  // repeating the reward.
  painter->paintFinishedSuite.clear();
  FinishedThisSuite();
}

void SuiteShadow::FinishedThisSuite() {
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::showSuit, true, false);
  // The camera to the suit, as far as the room's ends allow.
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  if (engine::Camera* cam = engine::Camera::main()) {
    const float half = MonoSingleton<DontDestory>::Instances()->HalfScreenWidth_World();
    float lo = global->leftRange ? global->leftRange->transform().position().x + half : -1e9f;
    float hi = global->rightDownRange ? global->rightDownRange->transform().position().x - half : 1e9f;
    // In a room narrower than the screen the limits cross, and std::clamp needs lo <= hi. Ends at
    // -5 and 5 with half = 8 give lo = 3 and hi = -3, so both become 0, the room's middle. Ends at
    // -20 and 20 give -12 and 12, and a suit at 15 puts the camera at 12.
    if (lo > hi) lo = hi = (lo + hi) / 2;
    engine::Vec3 p = cam->transform().position();
    cam->transform().setPosition({std::clamp(transform().position().x, lo, hi), p.y, p.z});
  }
  engine::GameObject* suit = unlockSuite.get();
  if (suit) {
    suit->setActive(true);
    // Active but at scale 0, the suit stays invisible until the tween in grow enlarges it.
    suit->transform().setLocalScale({0, 0, 0});
  }
  if (auto* r = getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
  engine::Handle<SuiteShadow> self(this);
  engine::Handle<engine::GameObject> suitH(suit);
  auto grow = [self, suitH] {
    SuiteShadow* me = self.get();
    if (!me) return;
    NumberPaint* painter = MonoSingleton<NumberPaint>::TryInstance();
    if (!painter) painter = me->world().findObjectOfType<NumberPaint>(true);
    std::string err;
    engine::GameObject* res =
        painter ? me->world().service<engine::TemplateLibrary>().get(painter->suiteStar, &err) : nullptr;
    if (res) {
      // Made without a parent, so hiding the silhouette below does not hide the burst.
      engine::GameObject* star = me->world().instantiate(*res, nullptr);
      star->transform().setPosition(me->transform().position());
      star->transform().setRotation(engine::Quat::identity());
      if (auto* ps = star->getComponentInChildren<engine::ParticleSystem>(true)) {
        if (auto* sr = me->getComponent<engine::SpriteRenderer>(); sr && sr->sprite) {
          ps->shape = engine::ParticleShape::Sprite;
          ps->setShapeSprite(sr->sprite.asset);
        }
      }
    } else {
      engine::log::error("{}: the star burst \"{}\" cannot be made: {}", me->gameObject().path(),
                         painter ? painter->suiteStar : std::string("?"), err);
    }
    // Reached with or without a star: a missing template costs only the burst, and the suit still
    // grows to full size in half a second.
    me->gameObject().setActive(false);
    if (engine::GameObject* s = suitH.get()) engine::tween::scale(s->transform(), 1.f, 0.5f);
  };
  // The silhouette stays (drawn off) until the burst, and goes with it.
  startRoutine(DelayToInvoke::DelayToInvokeDo(grow, kStarDelay));
}

void SuiteShadow::DicideShowHide() {
  const bool unlocked = Unlocked();
  if (engine::GameObject* suit = unlockSuite.get()) {
    suit->setActive(unlocked);
    // A reveal cut off before its growth began leaves the suit at scale 0; without this reset it
    // would be active yet invisible.
    if (unlocked && suit->transform().localScale().x == 0) suit->transform().setLocalScale({1, 1, 1});
  }
  gameObject().setActive(!unlocked);
}

DH_REGISTER_COMPONENT(SuiteShadow);

}  // namespace game
