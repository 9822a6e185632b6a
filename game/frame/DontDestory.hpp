#pragma once
// [SECTION] index
//   1. Process-wide values: language, day or night, the title registries
//   2. Room switching: the fake load, the return stack, camera positions
//   3. Store pages
//
// Room switching. All rooms live in "Main" and one is shown at a time. A switch
// (LoadSceneFakeAsync) raises the touch blocker, pushes or pops the return stack, remembers
// the camera's x for the room being left, raises GetMyData 1.5 s later (the old room is
// still the active one then, so its pieces store their state) and shows the loading
// overlay (the room object "Loading", whose Loading behaviour shows the new room at 2.5 s
// and lowers itself and the blocker at 3 s).
//
// The manager survives the loading of other engine scenes: the title screen stores the
// first room here before "Main" exists. Creating it switches off debug and info logging
// for the process (warnings and errors always show).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collider.hpp"
#include "game/frame/FoodEnum.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"
#include "game/frame/_MyTitleEnum.hpp"

namespace game {

class DontDestory : public MonoSingleton<DontDestory> {
 public:
  // ==========================================================================
  // 1. Process-wide values
  // ==========================================================================

  /// Whether the house shows day; changed by the weather switch, read by the darkness.
  inline static bool isDay = true;
  /// Colliders of every title, registered by the titles (the hit dispatcher searches them).
  inline static std::map<_MyTitleEnum, std::vector<engine::Handle<engine::Collider>>> AllTitleColl;
  /// Colliders of every food kind, registered by the food titles.
  inline static std::map<FoodEnum, std::vector<engine::Handle<engine::Collider>>> AllFoodTitleColl;

  /// The system language, read from the platform on first use and then kept, named as the
  /// texts are chosen by: "ChineseSimplified", "ChineseTraditional", "English", "French",
  /// ... ("Unknown" for a language without a name here).
  static const std::string& MyLanguage();
  /// Whether MyLanguage() is Chinese (simplified or traditional); kept after first use.
  static bool Iszh();
  /// A grown-up's choice of language over the system's (the grown-up corner): "zh" or "en";
  /// empty follows the system language, which is the default. Changing it re-decides
  /// MyLanguage() and Iszh() and raises MyEvent::LanguageChanged when Iszh() changes. Any
  /// other text is refused (false, logged). The choice is stored by the grown-up corner
  /// (GrownUpSettings) and read back on first use in a later run.
  static bool SetLanguageChoice(std::string_view choice);
  static const std::string& LanguageChoice() { return languageChoice; }
  /// The name MyLanguage() gives a platform language code and script.
  static std::string LanguageName(std::string_view code, bool traditionalChinese);
  /// Forgets the kept language and restores every process-wide value to its start (a new
  /// run of the game, and tests).
  static void ResetProcessState();

  // ==========================================================================
  // 2. Room switching
  // ==========================================================================

  /// The room shown when the latest switch was asked for.
  SceneNameType lastSceneName = SceneNameType::Apartment;
  /// The room the running or latest switch goes to.
  SceneNameType nextSceneName = SceneNameType::Apartment;
  /// The rooms to return to; the last one is the top.
  std::vector<SceneNameType> sceneNameLayer;
  /// The main camera's world x when each room was last left.
  std::map<SceneNameType, float> sceneCamPos;

  static void declareFields(engine::Fields& f);

  /// Marks the object to survive scene loads and switches off debug logging.
  void awake() override;

  /// Switches rooms: `inOrOut` true goes into `nextSceneName`; false goes back to the room
  /// on top of the return stack (or to `nextSceneName` when the stack is empty).
  void LoadSceneFakeAsync(SceneNameType nextSceneName, bool inOrOut);
  /// Hides every room but the overlay, makes `sceneName` the active room and shows it.
  void EnableScene(SceneNameType sceneName);
  /// Hides every room object except the loading overlay.
  void DisableAllScene();
  /// Shows the loading overlay.
  void ShowLoading();
  /// Remembers `nextName` as the next room and loads the engine scene "Loading".
  void AsyncLoad(SceneNameType nextName);

  /// Half the screen's width in world units.
  float HalfScreenWidth_World();
  /// True when a UI element is under the screen point (touches there are the UI's).
  static bool IsPointerOverGameObject(engine::Vec2 mousePosition);

  // ==========================================================================
  // 3. Store pages
  // ==========================================================================
  // There are no Android intents on this platform, so each opener asks the platform's URL
  // opener for the store page of the package; the store app named is noted in the log. Each
  // returns whether the page was handed to the system. Every link passes OpenUrl::Check
  // first (a store page of a valid package, or an https page of an allowed host). The
  // openers do not ask the parental gate themselves: their callers do.

  /// The store page of `appPkg` ("market://details?id=" + appPkg), meant for store `marketPkg`.
  static bool RateToOther(const std::string& appPkg, const std::string& marketPkg);
  /// The page of `appID` in the Huawei store.
  static bool OpenHuaweiMarket(const std::string& appID);
  /// A store link; on the huawei channel its package goes to the Huawei store.
  static bool OpenMarket_Link(const std::string& marketLink);
  /// The store page of a package id.
  static bool OpenMarket_BkgName(const std::string& BkgName);

  /// The prefix of every store link.
  static constexpr std::string_view kMarketPrefix = "market://details?id=";
  /// The Huawei store app.
  static constexpr std::string_view kHuaweiMarket = "com.huawei.appmarket";

 private:
  inline static std::optional<std::string> myLanguage;
  inline static std::optional<bool> iszh;
  inline static std::string languageChoice;
  inline static bool choiceLoaded = false;
  engine::Routine RaiseGetMyData();
};

}  // namespace game
