/*
 * Asks a store lookup server for the published version, saves it, and reminds the player when it
 * is newer than the running one. StartLookup runs GetVersion as a routine, which takes the version
 * out of the answer with VersionIn and compares it with IsNewer. HintNewVersion then shows the
 * alert, and its update button leads to the store page. The checker's object is temporary: it is
 * destroyed when the lookup ends or when there is nothing to look up.
 */
#include "game/services/MyVersionChecker.hpp"

#include <cctype>
#include <memory>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/web.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/services/MyAlert.hpp"
#include "game/services/ServerData.hpp"

namespace game {

VersionSettings& Versions() {
  // The shipped settings are copied once, on the first call. Callers get a reference to that copy,
  // so changes made through it last for the rest of the run.
  static VersionSettings s = [] {
    VersionSettings v;
    const auto& f = ShippedServerSettings();
    v.lookupServer = f.versionLookupServer;
    if (!f.storeId.empty()) v.storeId = f.storeId;
    return v;
  }();
  return s;
}

void MyVersionChecker::declareFields(engine::Fields& f) { f.field("lookUpAtStart", &MyVersionChecker::lookUpAtStart); }

void MyVersionChecker::start() {
  if (!lookUpAtStart) return;
  // The house may open more than once a run; the store is asked at most once.
  if (lookedUpThisRun_) {
    world().destroy(&gameObject());
    return;
  }
  // Set before the lookup starts, so one that fails or has no server to ask also uses up the run's
  // single attempt.
  lookedUpThisRun_ = true;
  StartLookup();
}

void MyVersionChecker::CheckVersion() { world().destroy(&gameObject()); }

std::string MyVersionChecker::LookupUrl() {
  const std::string& server = Versions().lookupServer;
  const std::string& id = Versions().storeId;
  if (server.empty() || id.empty()) return {};
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};  // store ids are numbers
  return server + "/lookup?id=" + id;
}

// Searches the text for the first quoted version key instead of parsing the JSON: {"version":
// "1.4.2"} gives 1.4.2. The result is empty when the key is absent, its value is not a string, or
// the value is empty, longer than 32 characters or holds anything but letters, digits, dots and
// hyphens.
std::string MyVersionChecker::VersionIn(std::string_view answer) {
  constexpr std::string_view key = "\"version\"";
  size_t at = answer.find(key);
  if (at == std::string_view::npos) return {};
  size_t i = at + key.size();
  while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
  if (i >= answer.size() || answer[i] != ':') return {};
  ++i;
  while (i < answer.size() && std::isspace(static_cast<unsigned char>(answer[i]))) ++i;
  if (i >= answer.size() || answer[i] != '"') return {};
  size_t end = answer.find('"', i + 1);
  if (end == std::string_view::npos) return {};
  std::string_view v = answer.substr(i + 1, end - i - 1);
  if (v.empty() || v.size() > 32) return {};
  for (char c : v)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return {};
  return std::string(v);
}

// Compares part by part as numbers, not as text: 1.10 is newer than 1.9 because 10 > 9. A missing
// part counts as 0, so 1.2 and 1.2.0 are equal and neither is newer.
bool MyVersionChecker::IsNewer(std::string_view a, std::string_view b) {
  // Cuts the first part off s and returns its leading number, so "3b.1" gives 3 and leaves "1".
  // The cap at 1000000 keeps a long run of digits from overflowing, and an empty view gives 0.
  auto next = [](std::string_view& s) {
    long n = 0;
    size_t i = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = std::min(n * 10 + (s[i++] - '0'), 1000000L);
    while (i < s.size() && s[i] != '.') ++i;
    s.remove_prefix(i < s.size() ? i + 1 : i);
    return n;
  };
  while (!a.empty() || !b.empty()) {
    long x = next(a), y = next(b);
    if (x != y) return x > y;
  }
  return false;
}

engine::Routine MyVersionChecker::GetVersion() {
  std::string url = LookupUrl();
  std::optional<std::string> found;
  if (!url.empty()) {
    // Capturing by reference works because found lives in the coroutine's frame, which stays
    // suspended at the co_await below while the answer comes in.
    std::function<void(const engine::platform::WebResponse&)> onAnswer = [&](const engine::platform::WebResponse& r) {
      if (r.ok()) found = VersionIn(r.body);
      else engine::log::warn("store version lookup failed: {}", r.error);
    };
    co_await FetchWithBackoff(std::move(url), Versions().maxAnswerBytes, std::move(onAnswer));
  }
  // An unset found means no good answer came; an empty string means an answer without a usable
  // version. Neither touches the save.
  if (found) {
    engine::log::debug("store version-----{}", *found);
    if (!found->empty()) {
      auto* save = MonoSingleton<SaveReadInfo>::Instances();
      // Any version read is saved, even one that is not newer; only the reminder depends on the
      // comparison.
      save->DataInfo().storeVersion_ios = *found;
      save->CreateJson();
      if (IsNewer(*found, Versions().currentVersion)) HintNewVersion::RemindUpdate();
    }
  }
  world().destroy(&gameObject());
}

bool MyVersionChecker::StartLookup() {
  if (LookupUrl().empty()) {
    // Nothing to ask: no server named, or no store id.
    world().destroy(&gameObject());
    return false;
  }
  engine::platform::deliverWebEachFrame(world());
  startRoutine(GetVersion());
  return true;
}

HintNewVersion::Texts HintNewVersion::TextsFor(bool chinese) {
  if (chinese) return {"新版本发布啦", "新功能，快去体验吧!", "稍后", "去更新"};
  return {"New Version Available", "A new version is available.Please update now.", "Later", "Update"};
}

void HintNewVersion::RemindUpdate() {
  last_ = TextsFor(DontDestory::Iszh());
  ++reminders_;
  engine::log::debug("update reminder: \"{}\" ({} / {})", last_.title, last_.later, last_.update);
  // Must come before ShowAlertDialog, which copies the handler when it is called.
  MyAlert::CallBack = &HintNewVersion::OnAlertButton;
  MyAlert::ShowAlertDialog({last_.title, last_.message, last_.later, last_.update});
}

// Gives the alert the void signature its handler needs and drops OnButton's result.
void HintNewVersion::OnAlertButton(int index) { OnButton(index); }

bool HintNewVersion::OnButton(int index) {
  // "Update" is the alert's second button; 1 is the other store's update button, which here
  // means the same (there is no other store's page to open).
  if (index != 1 && index != MyAlert::kSecondButton) return false;
  // The Android store page of this game (there is no iOS store id to open here).
  return OpenPromotedLink(std::string(DontDestory::kMarketPrefix) + engine::platform::current().applicationId());
}

void HintNewVersion::ResetReminders() {
  reminders_ = 0;
  last_ = {};
}

DH_REGISTER_COMPONENT(MyVersionChecker);
DH_REGISTER_COMPONENT(HintNewVersion);
DH_REGISTER_COMPONENT(GetNewVersion);

}  // namespace game
