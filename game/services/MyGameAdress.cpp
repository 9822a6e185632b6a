/*
 * Loads a table of games from a JSON asset on first use and lets a button open a game's store page
 * from it. The table sits in one optional that MyAdress, SetTable and Reset share; an unset
 * optional means not read yet, which differs from a table that was read and came out empty. A
 * button looks up its label when the tap comes, and also at start if it may have to hide.
 */
#include "game/services/MyGameAdress.hpp"

#include <optional>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/button.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/services/ServerData.hpp"

namespace game {
namespace {

std::optional<std::map<std::string, MySystem>>& table() {
  static std::optional<std::map<std::string, MySystem>> t;
  return t;
}

}  // namespace

std::map<std::string, MySystem> MyGameAdress::Parse(const std::string& text, std::string& error) {
  std::map<std::string, MySystem> out;
  auto doc = engine::readJson(text, "MyGameAdress", error);
  if (!doc) return out;
  // A root that is not an object yields end() here and falls into the same error as a missing
  // games key.
  auto games = doc->is_object() ? doc->find("games") : doc->end();
  if (!doc->is_object() || games == doc->end() || !games->is_object()) {
    error = "MyGameAdress: /games is missing or not an object";
    return out;
  }
  for (auto it = games->begin(); it != games->end(); ++it) {
    MySystem s;
    const auto& v = it.value();
    if (v.is_object()) {
      if (v.contains("ios") && v["ios"].is_string()) s.ios = v["ios"].get<std::string>();
      if (v.contains("android") && v["android"].is_string()) s.android = v["android"].get<std::string>();
    }
    if (!s.android.empty() && !engine::platform::isValidApplicationId(s.android)) {
      // Each bad id overwrites error, so with several of them only the last is reported. Clearing
      // the id makes available() false while the entry and its ios link stay.
      error = "MyGameAdress: /games/" + it.key() + "/android is not a package id; the game counts as coming soon";
      s.android.clear();
    }
    out[it.key()] = std::move(s);
  }
  return out;
}

const std::map<std::string, MySystem>& MyGameAdress::MyAdress() {
  auto& t = table();
  if (!t) {
    std::string error;
    auto text = engine::Resources::instance().loadText("services/MyGameAdress");
    if (!text) error = "MyGameAdress: services/MyGameAdress.json is missing; no games to open";
    // A missing file also stores a table, an empty one, so later calls neither try the asset again
    // nor repeat the warning until Reset.
    t = text ? Parse(*text, error) : std::map<std::string, MySystem>{};
    if (!error.empty()) engine::log::warn("{}", error);
  }
  return *t;
}

void MyGameAdress::SetTable(std::map<std::string, MySystem> t) { table() = std::move(t); }
void MyGameAdress::Reset() { table().reset(); }

void MoreApp_Btn::declareFields(engine::Fields& f) {
  f.field("itemName", &MoreApp_Btn::itemName).field("hideWhileComingSoon", &MoreApp_Btn::hideWhileComingSoon);
}

void MoreApp_Btn::start() {
  if (hideWhileComingSoon) {
    const auto& games = MyGameAdress::MyAdress();
    auto it = games.find(itemName);
    if (it == games.end() || !it->second.available()) {
      gameObject().setActive(false);
      return;
    }
  }
  auto* button = gameObject().getComponent<engine::Button>();
  if (!button) return;
  // The listener holds a handle instead of this, so a tap after the component is gone finds null
  // and does nothing.
  engine::Handle<MoreApp_Btn> self(this);
  button->onClick.addListener([self] {
    if (MoreApp_Btn* s = self.get()) s->OnClick();
  });
}

bool MoreApp_Btn::OnClick() {
  const auto& games = MyGameAdress::MyAdress();
  auto it = games.find(itemName);
  if (it == games.end() || !it->second.available()) {
    engine::log::debug("game '{}' is coming soon; nothing to open", itemName);
    return false;
  }
  return OpenPromotedLink(std::string(DontDestory::kMarketPrefix) + it->second.android);
}

DH_REGISTER_COMPONENT(MoreApp_Btn);

}  // namespace game
