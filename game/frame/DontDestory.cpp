/*
 * Settles the game's language, moves the player between the rooms of the house, opens store pages
 * and gives dumps and scripts access to the switching state. The language is worked out on first
 * demand and kept in static values until a new choice or a reset clears them. A room switch first
 * records where it comes from and where it goes, then starts the delayed storing of the old room
 * and brings up the overlay; EnableScene completes it later by making one room active. Store pages
 * go out through the platform's store service or OpenUrl, and a failure is logged and returned as
 * false.
 */
#include "game/frame/DontDestory.hpp"

#include "engine/input/script.hpp"

#include "engine/core/log.hpp"
#include "engine/data/dump.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/GrownUpSettings.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/frame/SceneProperty.hpp"
#include "game/services/AdPay.hpp"
#include "game/services/OpenUrl.hpp"

namespace game {

using engine::GameObject;

// ---------------------------------------------------------------------------- process-wide

std::string DontDestory::LanguageName(std::string_view code, bool traditionalChinese) {
  // Chinese is settled before the table because one code covers two scripts; for every other code
  // the flag is ignored.
  if (code == "zh") return traditionalChinese ? "ChineseTraditional" : "ChineseSimplified";
  static const std::map<std::string_view, const char*> kNames = {
      {"en", "English"},   {"fr", "French"},  {"de", "German"},      {"es", "Spanish"}, {"it", "Italian"},
      {"ja", "Japanese"},  {"ko", "Korean"},  {"pt", "Portuguese"},  {"ru", "Russian"}, {"ar", "Arabic"},
      {"nl", "Dutch"},     {"sv", "Swedish"}, {"tr", "Turkish"},     {"th", "Thai"},    {"vi", "Vietnamese"},
      {"pl", "Polish"},    {"id", "Indonesian"}};
  // The match is exact: "en" gives "English", while a code with a region such as "en-US" gives
  // "Unknown".
  if (auto it = kNames.find(code); it != kNames.end()) return it->second;
  return "Unknown";
}

const std::string& DontDestory::MyLanguage() {
  if (!choiceLoaded) {
    // A grown-up's choice from an earlier run, once per run.
    choiceLoaded = true;
    languageChoice = GrownUpSettings::Load().language;
  }
  if (!myLanguage) {
    // A stored "zh" means simplified here; the traditional name can only come from the platform
    // branch below, which an empty choice leads to.
    if (languageChoice == "zh") {
      myLanguage = "ChineseSimplified";
    } else if (languageChoice == "en") {
      myLanguage = "English";
    } else {
      const engine::platform::Platform& p = engine::platform::current();
      myLanguage = LanguageName(p.language(), p.isTraditionalChinese());
    }
  }
  return *myLanguage;
}

bool DontDestory::Iszh() {
  if (!iszh) {
    const std::string& lang = MyLanguage();
    iszh = lang == "Chinese" || lang == "ChineseSimplified" || lang == "ChineseTraditional";
  }
  return *iszh;
}

bool DontDestory::SetLanguageChoice(std::string_view choice) {
  if (choice != "" && choice != "zh" && choice != "en") {
    engine::log::warn("language choice \"{}\" is none of zh, en or empty (the system's); kept {}", choice,
                      languageChoice.empty() ? "the system's" : languageChoice);
    return false;
  }
  // Has to come before the caches are cleared. It keeps the old answer for the comparison below,
  // and it makes sure a stored choice has already been read, so that reading cannot replace the
  // new choice afterwards.
  const bool before = Iszh();
  choiceLoaded = true;
  languageChoice = std::string(choice);
  // Both caches go together because iszh is derived from myLanguage; clearing only one would leave
  // the two disagreeing.
  myLanguage.reset();
  iszh.reset();
  const bool after = Iszh();
  // Only a move into or out of Chinese is announced. Going from "en" to the system's choice on a
  // French device changes MyLanguage() to "French" but raises nothing. TryInstance is used so that
  // no hub is made just to be told.
  if (before != after) {
    if (MyEvent* hub = MonoSingleton<MyEvent>::TryInstance()) hub->_LanguageChanged(after);
  }
  return true;
}

// The stored choice itself is not erased: with choiceLoaded false, the next MyLanguage() reads it
// from GrownUpSettings again.
void DontDestory::ResetProcessState() {
  myLanguage.reset();
  iszh.reset();
  languageChoice.clear();
  choiceLoaded = false;
  isDay = true;
  AllTitleColl.clear();
  AllFoodTitleColl.clear();
}

// ---------------------------------------------------------------------------- lifecycle

void DontDestory::declareFields(engine::Fields& f) {
  f.field("lastSceneName", &DontDestory::lastSceneName)
      .field("nextSceneName", &DontDestory::nextSceneName)
      .field("sceneNameLayer", &DontDestory::sceneNameLayer)
      .field("sceneCamPos", &DontDestory::sceneCamPos);
}

void DontDestory::awake() {
  world().dontDestroyOnLoad(&gameObject());
  // A shipped game keeps its chatter out of the device log.
  engine::log::setDebugEnabled(false);
}

// ---------------------------------------------------------------------------- switching

void DontDestory::LoadSceneFakeAsync(SceneNameType next, bool inOrOut) {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  const SceneNameType active = global->ActiveScene_Enum;
  // 1-2. Where we come from, and the touch blocker up.
  lastSceneName = active;
  // Raised at once rather than with the overlay, since the overlay may have to wait for an
  // interstitial and touches must not reach the old room meanwhile.
  if (engine::Collider* mask = global->LoadingMask.get()) mask->gameObject().setActive(true);

  // 3. Where we go: forward pushes the room we leave; back pops the room we came from.
  if (inOrOut) {
    nextSceneName = next;
    sceneNameLayer.push_back(active);
  } else if (sceneNameLayer.empty()) {
    nextSceneName = next;
  } else {
    // The stack outranks the argument: with only Apartment on it, going back leads to Apartment
    // whatever room was passed, and the stack is then empty.
    nextSceneName = sceneNameLayer.back();
    sceneNameLayer.pop_back();
  }

  // 4. The camera's place in the room we leave.
  if (engine::Camera* cam = engine::Camera::main()) sceneCamPos[active] = cam->transform().position().x;

  // 5. The room we leave stores its state while it is still the active one.
  startRoutine(RaiseGetMyData());

  // 6. The overlay; only a forward switch out of the first visits goes through the
  //    advertising service.
  const MyDataInfo& data = MonoSingleton<SaveReadInfo>::Instances()->DataInfo();
  // Example: with firstInGame false and GetInRoom at 1, going forward to Ice_Room asks for an
  // interstitial, while going back, or forward to NumPaint, shows the overlay straight away.
  if (data.firstInGame) {
    ShowLoading();
  } else if (next != SceneNameType::NumPaint && inOrOut && data.GetInRoom > 0) {
    // The callback can run after this manager has been destroyed, so it holds a handle instead of
    // this and does nothing once the handle is empty.
    engine::Handle<DontDestory> self(this);
    MonoSingleton<AdPay>::Instances()->ShowInterstitial([self] {
      if (DontDestory* d = self.get()) d->ShowLoading();
    });
  } else {
    ShowLoading();
  }
}

// Runs on the manager's object, not on a room's, so hiding rooms does not stop it. The wait counts
// from the switch request, not from the moment the overlay appears.
engine::Routine DontDestory::RaiseGetMyData() {
  co_await engine::wait::seconds(1.5f);
  MonoSingleton<MyEvent>::Instances()->_GetMyData();
}

// The overlay is itself an entry in allSceneObj and is still running the switch when rooms change,
// so it is left out. Entries whose object is gone are passed over.
void DontDestory::DisableAllScene() {
  for (auto& [type, h] : MonoSingleton<MyGlobal>::Instances()->allSceneObj)
    if (type != SceneNameType::Loading)
      if (GameObject* room = h.get()) room->setActive(false);
}

void DontDestory::EnableScene(SceneNameType sceneName) {
  DisableAllScene();
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  // Set before the room is activated, so that pieces waking up in it already find their own room
  // as the active one.
  global->ActiveScene_Enum = sceneName;
  auto it = global->allSceneObj.find(sceneName);
  // Covers both a room that was never entered in the table and one whose object is gone. The other
  // rooms are already hidden by then and stay so.
  if (it == global->allSceneObj.end() || !it->second) {
    engine::log::error("DontDestory: there is no room object \"{}\" to show", engine::enumName(sceneName));
    return;
  }
  it->second->setActive(true);
}

void DontDestory::ShowLoading() {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  auto it = global->allSceneObj.find(SceneNameType::Loading);
  if (it == global->allSceneObj.end() || !it->second) {
    engine::log::error("DontDestory: there is no loading overlay \"Loading\" to show");
    return;
  }
  it->second->setActive(true);
}

void DontDestory::AsyncLoad(SceneNameType nextName) {
  // Kept on this object, which survives the scene load, so the target can still be read
  // afterwards.
  nextSceneName = nextName;
  world().loadScene("Loading");
}

float DontDestory::HalfScreenWidth_World() { return MonoSingleton<SceneProperty>::Instances()->HalfScreenWidth_World(); }

bool DontDestory::IsPointerOverGameObject(engine::Vec2 mousePosition) {
  return engine::UiSystem::isPointerOverGameObject(mousePosition);
}

// ---------------------------------------------------------------------------- store pages

bool DontDestory::RateToOther(const std::string& appPkg, const std::string& marketPkg) {
  const std::string url = std::string(kMarketPrefix) + appPkg;
  // The store app is the platform's business (an intent on Android, the URL opener here);
  // the link is checked as every other link is.
  engine::platform::OpenUrlResult r;
  // A refused link goes no further than the log. The store service receives the package and store
  // names themselves, and url then serves only the check and the messages; without that service
  // the URL opener takes the link, which carries no store name.
  if (auto why = OpenUrl::Check(url)) {
    r.error = *why;
  } else if (auto store = engine::platform::services().store) {
    r = store->openStorePage(appPkg, marketPkg, false);
  } else {
    r = OpenUrl::Open(url);
  }
  if (!r.ok()) {
    engine::log::warn("store page {} (store {}) cannot be opened: {}", url, marketPkg, r.error);
    return false;
  }
  engine::log::debug("store page {} opened (meant for the store {})", url, marketPkg);
  return true;
}

bool DontDestory::OpenHuaweiMarket(const std::string& appID) { return RateToOther(appID, std::string(kHuaweiMarket)); }

namespace {
bool onHuawei() {
  // Asking for the service here would make one; a build without it is not on huawei.
  AdPay* ads = AdPay::TryInstance();
  // A service that has not registered itself yet is looked for in the current world; finding none
  // in either place counts as another channel.
  if (!ads && engine::World::current()) ads = engine::World::current()->findObjectOfType<AdPay>(true);
  return ads && ads->platform_GuoNei == Platform_GuoNei::huawei;
}

bool openUrl(const std::string& url) {
  engine::platform::OpenUrlResult r = OpenUrl::Open(url);
  if (!r.ok()) engine::log::warn("store page {} cannot be opened: {}", url, r.error);
  return r.ok();
}
}  // namespace

bool DontDestory::OpenMarket_Link(const std::string& marketLink) {
  // Example: on huawei, the prefix followed by com.example.app sends com.example.app to the Huawei
  // store. The bare prefix or an https page goes to openUrl unchanged, as does every link on other
  // channels.
  if (onHuawei()) {
    // Only a real store link carries a package after its prefix; anything else is opened as
    // it is rather than cut blindly.
    if (marketLink.starts_with(kMarketPrefix) && marketLink.size() > kMarketPrefix.size())
      return RateToOther(marketLink.substr(kMarketPrefix.size()), std::string(kHuaweiMarket));
    engine::log::warn("store link \"{}\" names no package; opened as it is", marketLink);
  }
  return openUrl(marketLink);
}

bool DontDestory::OpenMarket_BkgName(const std::string& BkgName) {
  if (onHuawei()) return RateToOther(BkgName, std::string(kHuaweiMarket));
  return openUrl(std::string(kMarketPrefix) + BkgName);
}

// ---------------------------------------------------------------------------- the dump

namespace {
// Goes through TryInstance and a search, so that taking a dump or running a script never creates a
// manager as a side effect.
DontDestory* findManager(engine::World& w) {
  if (DontDestory* d = DontDestory::TryInstance()) return d;
  return w.findObjectOfType<DontDestory>(true);
}

// The constant exists for its initializer, which does the registering once during static
// initialization; its value is not read.
const bool dumpSectionsAdded [[maybe_unused]] = [] {
  // Listed from the bottom of the stack up, so the last entry is the room a switch back would lead
  // to.
  engine::addDumpSection("returnStack", [](engine::World& w) -> engine::Json {
    engine::Json out = engine::Json::array();
    if (DontDestory* d = findManager(w))
      for (SceneNameType t : d->sceneNameLayer) out.push_back(std::string(engine::enumName(t)));
    return out;
  });
  engine::addDumpSection("cameraPositions", [](engine::World& w) -> engine::Json {
    engine::Json out = engine::Json::object();
    if (DontDestory* d = findManager(w))
      for (auto& [t, x] : d->sceneCamPos) out[std::string(engine::enumName(t))] = x;
    return out;
  });
  // Scripts switch rooms the way a door does: {"type": "command", "name": "switchRoom",
  // "args": ["Ice_Room"]} goes in, with "out" as a second argument it goes back.
  engine::registerScriptCommand("switchRoom", [](engine::World& w, const std::vector<std::string>& args) {
    // The returned text is the reason for a refusal; an empty string means the switch was started.
    if (args.empty() || args.size() > 2) return std::string("needs a room name and optionally \"in\" or \"out\"");
    auto room = engine::enumParse<SceneNameType>(args[0]);
    if (!room) return "\"" + args[0] + "\" is not a room";
    bool inOrOut = true;
    if (args.size() == 2) {
      if (args[1] != "in" && args[1] != "out") return "\"" + args[1] + "\" is neither \"in\" nor \"out\"";
      inOrOut = args[1] == "in";
    }
    DontDestory* d = findManager(w);
    if (!d) return std::string("no room switcher in this scene (the house is not loaded)");
    // With "out" the room name must still be a valid one, but it is used only when the return
    // stack is empty.
    d->LoadSceneFakeAsync(*room, inOrOut);
    return std::string();
  });
  return true;
}();
}  // namespace

DH_REGISTER_COMPONENT(DontDestory);

}  // namespace game
