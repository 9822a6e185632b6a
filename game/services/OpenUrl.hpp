#pragma once
// Every link the game hands to the system goes through here.
//
// Only two kinds of link ever leave the game:
//   - a store page, "market://details?id=" + a valid package id, optionally followed by plain
//     "&name=value" options ("&showAllReviews=true");
//   - an https page on a host that the setting AllowedWebHosts() names (none by default, so
//     a shipped build opens no web page at all until a publisher names its own host).
// Anything else (a shorter store link, another scheme, http, a host not named, user
// information, odd characters) is refused and logged, and never reaches the platform.
//
// Open() does not ask the parental gate: callers put it behind ParentalGate::Ask, since only
// they know what the grown-up is being asked to allow. The OpenUrl behaviour on a button does
// both: its click asks the gate, and a passed gate opens the button's link.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/platform/platform.hpp"

namespace game {

class OpenUrl : public engine::Component {
 public:
  /// The link of the button this behaviour sits on (set in the scene).
  std::string url;

  static void declareFields(engine::Fields& f);

  /// Why `link` may not be opened, or nullopt when it may (see the header comment).
  static std::optional<std::string> Check(std::string_view link);
  /// Hands `link` to the platform when Check() accepts it; otherwise logs and refuses it.
  static engine::platform::OpenUrlResult Open(const std::string& link);

  /// The hosts whose https pages may be opened (lower case, exact names). A setting of the
  /// build or the grown-up's configuration; empty by default.
  static const std::vector<std::string>& AllowedWebHosts() { return allowedHosts(); }
  /// Replaces the allowed hosts; names that are not plain host names are dropped with a
  /// warning. Returns how many were kept.
  static size_t SetAllowedWebHosts(const std::vector<std::string>& hosts);

  /// Asks the parental gate, then opens `link` when the grown-up passes it.
  void OpenURL(const std::string& link);
  /// Wires the click of a Button on the same object to OpenURL(url).
  void start() override;

 private:
  static std::vector<std::string>& allowedHosts();
};

}  // namespace game
