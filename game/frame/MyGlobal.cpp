#include "game/frame/MyGlobal.hpp"
#include "game/paint/PaintInfo.hpp"
#include "game/paint/SuiteShadow.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/log.hpp"
#include "engine/data/dump.hpp"
#include "engine/data/scene_file.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/services/GetHighPraise.hpp"
#include "game/services/MyFlurry.hpp"

namespace game {

using engine::GameObject;
using engine::Transform;

void MyGlobal::declareFields(engine::Fields& f) {
  f.field("ondragParent", &MyGlobal::ondragParent)
      .field("ondragZPos", &MyGlobal::ondragZPos)
      .field("leftRange", &MyGlobal::leftRange)
      .field("rightDownRange", &MyGlobal::rightDownRange)
      .field("allClothes_Spr", &MyGlobal::allClothes_Spr)
      .field("dragedClothes_Obj", &MyGlobal::dragedClothes_Obj)
      .field("referenceCamera", &MyGlobal::referenceCamera)
      .field("floorClothes", &MyGlobal::floorClothes)
      .field("LoadingMask", &MyGlobal::LoadingMask)
      .field("ActiveScene_Enum", &MyGlobal::ActiveScene_Enum)
      .field("sceneObj", &MyGlobal::sceneObj)
      .field("allSceneObj", &MyGlobal::allSceneObj)
      .field("myFood", &MyGlobal::myFood)
      .field("characterPoints", &MyGlobal::characterPoints)
      .field("smoke_Food", &MyGlobal::smoke_Food)
      .field("_hotSmoke_Effect", &MyGlobal::_hotSmoke_Effect);
}

std::vector<MyGlobal::Recipe> MyGlobal::RecipeTable() {
  using F = FoodEnum;
  return {
      {{F::tomato, F::tomato}, F::tomatoSauce},       {{F::tomato, F::egg}, F::tomatoOmelette},
      {{F::tomato, F::beef}, F::tomatoBeef},          {{F::tomato, F::cheese}, F::tomatoCheese},
      {{F::tomato, F::bread}, F::sandwich},           {{F::vegetable, F::egg}, F::vegetableEgg},
      {{F::vegetable, F::sausage}, F::kebab_vegetable}, {{F::vegetable, F::beef}, F::steak},
      {{F::egg, F::bread}, F::eggsToast},             {{F::carrot, F::sausage}, F::kebab_carrot},
      {{F::apple, F::apple}, F::jam_apple},           {{F::apple, F::bread}, F::applePie},
      {{F::grape, F::grape}, F::jam_grape},           {{F::beef, F::bread}, F::hamburger},
  };
}

MyGlobal::MyGlobal() : compoundTarget(RecipeTable()) {}

// ---------------------------------------------------------------------------- creation

GameObject* MyGlobal::LoadTemplate(const char* path) {
  std::string err;
  GameObject* t = world().service<engine::TemplateLibrary>().get(path, &err);
  if (!t) engine::log::warn("MyGlobal: template \"{}\" is not in the content yet ({})", path, err);
  return t;
}

void MyGlobal::LoadClothes() {
  engine::Resources& res = engine::Resources::instance();
  for (const char* folder : {"yifu_Floor", "yifu"}) {
    std::set<std::string> seen;
    for (const engine::ResourceEntry* e : res.listFolder(folder, {".svg", ".png"})) {
      // An SVG and a PNG of one name are one picture (the loader prefers the SVG).
      if (!seen.insert(e->path).second) continue;
      // The resource path is the sprite's name as the content names it ("yifu/shirt_01").
      const std::string key = e->name.substr(0, e->name.find('_'));
      allClothes_Spr[key].push_back(engine::AssetRef<engine::Sprite>{e->path, nullptr});
    }
  }
}

std::string MyGlobal::ClothesEntryName(const engine::AssetRef<engine::Sprite>& ref) {
  return ref.path.substr(ref.path.find_last_of('/') + 1);
}

namespace {
std::shared_ptr<engine::Sprite> loadClothesEntry(engine::AssetRef<engine::Sprite>& ref) {
  if (!ref.asset) ref.asset = engine::loadSprite(ref.path);
  return ref.asset;
}
}  // namespace

std::shared_ptr<engine::Sprite> MyGlobal::ClothesSprite(const std::string& suit, std::size_t index) {
  auto it = allClothes_Spr.find(suit);
  if (it == allClothes_Spr.end() || index >= it->second.size()) return nullptr;
  return loadClothesEntry(it->second[index]);
}

std::shared_ptr<engine::Sprite> MyGlobal::ClothesSprite(const std::string& suit, const std::string& spriteName) {
  auto it = allClothes_Spr.find(suit);
  if (it == allClothes_Spr.end() || spriteName.empty()) return nullptr;
  for (engine::AssetRef<engine::Sprite>& ref : it->second)
    if (ClothesEntryName(ref) == spriteName) return loadClothesEntry(ref);
  return nullptr;
}

int MyGlobal::TrimClothes() {
  engine::Resources& res = engine::Resources::instance();
  int n = 0;
  for (auto& [suit, refs] : allClothes_Spr)
    for (engine::AssetRef<engine::Sprite>& ref : refs) {
      // A picture made in code is not in the cache and could not be loaded again: it stays.
      if (!ref.asset || !res.isCached<engine::Sprite>(ref.path)) continue;
      std::shared_ptr<engine::Sprite> held = std::move(ref.asset);
      // Held by the cache and here only: nothing shows it. Otherwise a renderer still does,
      // and it stays where it is.
      if (held.use_count() > 2) {
        ref.asset = std::move(held);
        continue;
      }
      held.reset();
      if (res.release<engine::Sprite>(ref.path)) ++n;
    }
  return n;
}

int MyGlobal::LoadedClothes() const {
  int n = 0;
  for (const auto& [suit, refs] : allClothes_Spr)
    for (const engine::AssetRef<engine::Sprite>& ref : refs)
      if (ref.asset || engine::Resources::instance().isCached<engine::Sprite>(ref.path)) ++n;
  return n;
}

void MyGlobal::LoadFood() {
  // A food template is keyed by the kind its food title component names. That component
  // belongs to the food itself; a template without one (or content made before it exists)
  // cannot be keyed and is left out, with a note in the log.
  engine::Resources& res = engine::Resources::instance();
  engine::TemplateLibrary& lib = world().service<engine::TemplateLibrary>();
  int unkeyed = 0;
  for (const engine::ResourceEntry* e : res.listFolder("Food", {".json"})) {
    if (!e->path.ends_with(".template")) continue;
    std::string err;
    GameObject* t = lib.get(e->path, &err);
    if (!t) {
      engine::log::error("MyGlobal: food template \"{}\" cannot be read: {}", e->path, err);
      continue;
    }
    std::optional<FoodEnum> kind;
    for (engine::Component* c : t->components()) {
      if (c->typeName() != "FoodTitle" || !c->typeInfo()) continue;
      for (const engine::FieldInfo& fi : c->typeInfo()->fields) {
        if (fi.name != "foodType") continue;
        engine::Json v = fi.save(*c);
        if (v.is_string()) kind = engine::enumParse<FoodEnum>(v.get<std::string>());
      }
    }
    if (!kind) {
      ++unkeyed;
      continue;
    }
    if (myFood.count(*kind)) {
      // Two templates of one kind: the content is inconsistent; the first one is kept.
      engine::log::error("MyGlobal: food templates \"{}\" and \"{}\" are both of kind {}; the second is left out",
                         myFood[*kind] ? myFood[*kind]->name() : std::string("?"), e->path, engine::enumName(*kind));
      continue;
    }
    myFood[*kind] = engine::Handle<GameObject>(t);
  }
  if (unkeyed)
    engine::log::warn("MyGlobal: {} food template(s) have no FoodTitle with a foodType and are not keyed", unkeyed);
}

void MyGlobal::awake() {
  // 1. The drag parent and the floor clothes.
  if (engine::Camera* cam = engine::Camera::main()) ondragParent = engine::Handle<GameObject>(&cam->gameObject());
  floorClothes = engine::Handle<GameObject>(LoadTemplate("FloorClothes"));

  // 2. Rooms by name.
  allSceneObj.clear();
  for (const engine::Handle<GameObject>& h : sceneObj) {
    GameObject* room = h.get();
    if (!room) continue;
    std::optional<SceneNameType> type = engine::enumParse<SceneNameType>(room->name());
    if (!type) {
      engine::log::error("MyGlobal: room object \"{}\" is not named after a room; left out", room->path());
      continue;
    }
    if (allSceneObj.count(*type)) {
      engine::log::error("MyGlobal: two room objects are named \"{}\"; the first one is kept", room->name());
      continue;
    }
    allSceneObj[*type] = h;
  }
  // The suits hanging in the rooms from the first visit count as unlocked (a document from
  // before they were listed gets them too); silhouettes stand beside their holders.
  paint::AddStartUnlocked(MonoSingleton<SaveReadInfo>::Instances()->DataInfo());
  for (auto& [type, h] : allSceneObj)
    if (GameObject* room = h.get()) SuiteShadow::PlaceAll(*room);

  // 3-5. Clothes sprites, the dragged-clothes template, food templates.
  allClothes_Spr.clear();
  LoadClothes();
  dragedClothes_Obj = engine::Handle<GameObject>(LoadTemplate("DragedClothes"));
  myFood.clear();
  LoadFood();

  // 6. One empty spot list per room.
  characterPoints.clear();
  for (SceneNameType t : engine::enumValues<SceneNameType>()) characterPoints[t];

  // 7. The room-change handler.
  engine::Handle<MyGlobal> self(this);
  MonoSingleton<MyEvent>::Instances()->LoadSceneDone.add(this, [self](SceneNameType t) {
    if (MyGlobal* g = self.get()) g->OnLoadSceneDone(t);
  });
}

void MyGlobal::start() {
  if (engine::Camera* cam = engine::Camera::main()) {
    // A camera placed after the registry in the scene is awake only by now.
    if (!ondragParent) ondragParent = engine::Handle<GameObject>(&cam->gameObject());
    Transform* mask = FindHelper::FindChild(&cam->transform(), "LoadingMask");
    engine::Collider* coll = mask ? mask->gameObject().getComponent<engine::Collider>() : nullptr;
    if (!coll) engine::log::warn("MyGlobal: the main camera has no \"LoadingMask\" collider; switches cannot block touches");
    LoadingMask = engine::Handle<engine::Collider>(coll);
  }
  startRoutine(AnnounceActiveRoom());
}

engine::Routine MyGlobal::AnnounceActiveRoom() {
  co_await engine::wait::nextFrame();
  MonoSingleton<MyEvent>::Instances()->_LoadSceneDone(ActiveScene_Enum);
}

// ---------------------------------------------------------------------------- lookups

Transform* MyGlobal::ActiveScene_Tf() const {
  const std::string name(engine::enumName(ActiveScene_Enum));
  for (const engine::Handle<GameObject>& h : sceneObj)
    if (GameObject* go = h.get(); go && go->name() == name) return &go->transform();
  return nullptr;
}

GameObject* MyGlobal::Smoke_Food() {
  if (!smoke_Food) smoke_Food = engine::Handle<GameObject>(LoadTemplate("Effect/Smoke_Food"));
  return smoke_Food.get();
}

GameObject* MyGlobal::HotSmoke_Effect() {
  if (!_hotSmoke_Effect) _hotSmoke_Effect = engine::Handle<GameObject>(LoadTemplate("Effect/Hotsmoke"));
  return _hotSmoke_Effect.get();
}

void MyGlobal::MoveY(bool positive, float duration) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  camMoveY_.kill();
  camMoveY_ = engine::tween::moveY(cam->transform(), positive ? -1.3f : 0.f, duration)
                  .setEase(positive ? engine::Ease::InQuad : engine::Ease::OutQuart);
}

engine::Vec2 MyGlobal::Fit_InScreen(engine::Collider& coll, engine::Vec3 dropPos, engine::TweenHandle& moveX_Tween,
                                    engine::TweenHandle& moveY_Tween) {
  GameObject* left = leftRange.get();
  GameObject* right = rightDownRange.get();
  if (!left || !right) {
    // No room bounds known yet: nothing to keep the thing inside of.
    engine::log::warn("MyGlobal: Fit_InScreen for \"{}\" before any room bounds are known", coll.gameObject().path());
    return {dropPos.x, dropPos.y};
  }
  const float e = coll.bounds().extents.x;
  const float leftX = left->transform().position().x;
  const engine::Vec3 rd = right->transform().position();
  Transform& t = coll.transform();
  float x = dropPos.x;
  if (leftX > dropPos.x - e)
    x = leftX + e;
  else if (rd.x < dropPos.x + e)
    x = rd.x - e;
  if (x != dropPos.x) {
    moveX_Tween.kill();
    moveX_Tween = engine::tween::moveX(t, x, 0.3f);
  }
  float y = dropPos.y;
  if (dropPos.y < rd.y) {
    moveY_Tween.kill();
    moveY_Tween = engine::tween::moveY(t, rd.y, 0.3f);
    y = rd.y;
  }
  return {x, y};
}

engine::Vec2 MyGlobal::Fit_InScreen(engine::Collider& coll, engine::Vec3 dropPos) {
  // Forget the moves of things that are gone or have landed.
  for (auto it = fitMoves_.begin(); it != fitMoves_.end();)
    it = (!it->second.x && !it->second.y) ? fitMoves_.erase(it) : std::next(it);
  const engine::ObjectId id = coll.gameObject().id();
  Moves& m = fitMoves_[(uint64_t(id.index) << 32) | id.generation];
  return Fit_InScreen(coll, dropPos, m.x, m.y);
}

// ---------------------------------------------------------------------------- room change

std::string MyGlobal::MusicName(SceneNameType room) {
  std::string s(engine::enumName(room));
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s + "_Bg";
}

MyGlobal::RoomEvents MyGlobal::AnalyticsNames(SceneNameType room) {
  switch (room) {
    case SceneNameType::Princess_Room: return {"公主房时长", "公主房退出", "公主房进入"};
    case SceneNameType::Sports_Room: return {"运动房时长", "运动房退出", "运动房进入"};
    case SceneNameType::Ins_Room: return {"ins房时长", "ins房退出", "ins房进入"};
    case SceneNameType::Ocean_Room: return {"地中海时长", "地中海退出", "地中海进入"};
    case SceneNameType::Space_Room: return {"科幻房时长", "科幻房退出", "科幻房进入"};
    case SceneNameType::Royal_Room: return {"宫廷房时长", "宫廷房退出", "宫廷房进入"};
    case SceneNameType::Ice_Room: return {"冰雪房时长", "冰雪房退出", "冰雪房进入"};
    case SceneNameType::Bopu_Room: return {"波普房时长", "波普房退出", "波普房进入"};
    default: return {};
  }
}

void MyGlobal::OnLoadSceneDone(SceneNameType nameType) {
  // The pictures of suits that were only shown in the room just left are let go.
  TrimClothes();
  // 1. Music; the paint book keeps the music of the room it was opened from.
  if (nameType != SceneNameType::NumPaint) {
    const std::string music = MusicName(nameType);
    AudioManager* audio = MonoSingleton<AudioManager>::Instances();
    engine::AudioSource* player = audio->musicAudioSource.get();
    const engine::AudioClip* clip = player ? player->clip() : nullptr;
    if (!clip || clip->name() != music) {
      if (std::optional<SoundType> id = engine::enumParse<SoundType>(music))
        audio->PlayMusic(*id, true);
      else
        engine::log::warn("MyGlobal: room {} has no music \"{}\"", engine::enumName(nameType), music);
    }
  }

  // 2-3. Bounds; a room without them skips the rest.
  Transform* room = ActiveScene_Tf();
  Transform* left = room ? room->find("Left") : nullptr;
  if (!left || left->parent() != room) return;
  leftRange = engine::Handle<GameObject>(&left->gameObject());
  Transform* right = room->find("Right");
  if (right && right->parent() == room)
    rightDownRange = engine::Handle<GameObject>(&right->gameObject());
  else
    engine::log::error("MyGlobal: room \"{}\" has \"Left\" but no \"Right\"; the previous right bound is kept",
                       room->gameObject().path());

  // 4. The ground line.
  if (Transform* ground = room->find("GroundLine"); ground && ground->parent() == room) {
    if (InitGroundLine)
      InitGroundLine(ground->gameObject());
    else
      engine::log::debug("MyGlobal: ground line of {} found; no ground line manager yet", engine::enumName(nameType));
  }

  DontDestory* dd = MonoSingleton<DontDestory>::Instances();

  // 5. The camera position remembered for the room. Then the view is kept inside the room's
  // bounds: on a first visit the camera still stands where the last room left it (the far
  // end of the wide Apartment shows nothing of a narrower room), and a room may have been
  // left while pulled past an end.
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Vec3 p = cam->transform().position();
    if (auto it = dd->sceneCamPos.find(nameType); it != dd->sceneCamPos.end()) p.x = it->second;
    if (right && right->parent() == room) {
      const float h = dd->HalfScreenWidth_World();
      const float lo = left->position().x + h;
      const float hi = right->position().x - h;
      // A room narrower than the screen is shown from its middle.
      p.x = lo <= hi ? std::clamp(p.x, lo, hi) : (lo + hi) / 2;
    }
    if (p.x != cam->transform().position().x) cam->transform().setPosition(p);
  }

  // 6-7. Visits from the Apartment, and the rating prompt on the second.
  const SceneNameType last = dd->lastSceneName;
  SaveReadInfo* save = MonoSingleton<SaveReadInfo>::Instances();
  if (last == SceneNameType::Apartment && nameType != SceneNameType::Apartment) {
    ++save->DataInfo().GetInRoom;
    save->CreateJson();
  }
  if (nameType != SceneNameType::Apartment && nameType != SceneNameType::NumPaint &&
      save->DataInfo().GetInRoom == 2) {
    GetHighPraise::HighPraise();
    ++save->DataInfo().GetInRoom;
    save->CreateJson();
  }

  // 8. Analytics.
  if (last != nameType) {
    const RoomEvents left = AnalyticsNames(last);
    if (!left.exit.empty()) {
      MyFlurry::LogEvent(left.exit);
      MyFlurry::EndTime(left.duration);
    }
  }
  if (last != SceneNameType::NumPaint) {
    const RoomEvents entered = AnalyticsNames(nameType);
    if (!entered.entry.empty()) {
      MyFlurry::LogEvent(entered.entry);
      MyFlurry::StartTime(entered.duration);
    }
  }
}

// ---------------------------------------------------------------------------- the dump

namespace {
const bool dumpSectionAdded [[maybe_unused]] = [] {
  engine::addDumpSection("activeRoom", [](engine::World& w) -> engine::Json {
    if (MyGlobal* g = MyGlobal::TryInstance() ? MyGlobal::TryInstance() : w.findObjectOfType<MyGlobal>(true)) return std::string(engine::enumName(g->ActiveScene_Enum));
    return nullptr;
  });
  return true;
}();
}  // namespace

DH_REGISTER_COMPONENT(MyGlobal);

}  // namespace game
