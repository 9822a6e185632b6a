#pragma once
// The bridge to the consent kit: the consent dialog at first start and the privacy,
// protocol and about pages.
//
// The kit is the platform's ConsentService (engine/platform/services.hpp); where the platform
// has none (the desktop) the game's own privacy screen (PrivacyScreen) serves. The answer
// comes back once: `completeAction` runs once per Init and is then forgotten.

#include <functional>
#include <memory>

#include "engine/core/enum.hpp"
#include "engine/platform/services.hpp"

namespace game::RuvoPlugin {

class PrivacyManager {
 public:
  enum class PrivacyType { NORMAL = 1, SPECIAL = 2 };

  /// The one instance, made on first use.
  static PrivacyManager& Instance();
  /// Drops the instance (a new run, and tests).
  static void Reset();

  /// Run once when the consent dialog closes, with whether tracking is allowed.
  std::function<void(bool)> completeAction;

  /// Shows the consent dialog as needed; `complete` runs once with the answer.
  void Init(PrivacyType type, std::function<void(bool)> complete);
  void ShowPrivacy();
  void ShowProtocol();
  void ShowAbout();

  /// The consent kit in use (the platform's, else the game's own screen).
  engine::platform::ConsentService* manager();

 private:
  void onPrivacyClosed(bool traceable);
  std::shared_ptr<engine::platform::ConsentService> manager_;
  // Each Init's answer is told apart, so a report for an older Init runs nothing.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace game::RuvoPlugin
