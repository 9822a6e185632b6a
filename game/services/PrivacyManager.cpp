/*
 * Puts the consent question to the kit in use and hands the answer to whoever asked last. Init
 * keeps the callback, raises a counter and gives the kit a lambda holding that count; the kit's
 * report passes through the lambda to onPrivacyClosed, which runs the callback. The page calls go
 * straight to the same kit.
 */
#include "game/services/PrivacyManager.hpp"

#include "engine/core/log.hpp"
#include "game/services/PrivacyScreen.hpp"

namespace game::RuvoPlugin {
namespace {
std::unique_ptr<PrivacyManager>& slot() {
  static std::unique_ptr<PrivacyManager> instance;
  return instance;
}
}  // namespace

PrivacyManager& PrivacyManager::Instance() {
  auto& s = slot();
  if (!s) s = std::make_unique<PrivacyManager>();
  return *s;
}

void PrivacyManager::Reset() { slot().reset(); }

engine::platform::ConsentService* PrivacyManager::manager() {
  if (!manager_) {
    manager_ = engine::platform::services().consent;
    if (!manager_) manager_ = std::make_shared<PrivacyScreen>();
  }
  return manager_.get();
}

void PrivacyManager::Init(PrivacyType type, std::function<void(bool)> complete) {
  completeAction = std::move(complete);
  // The first Init takes 1 and a second takes 2, so a late answer to the first finds 2 in the
  // counter and is dropped.
  const int mine = ++*generation_;
  std::weak_ptr<int> gen = generation_;
  manager()->init(int(type), [gen, mine](bool traceable) {
    auto g = gen.lock();
    if (!g || *g != mine) return;  // this manager is gone, or was asked again since
    Instance().onPrivacyClosed(traceable);
  });
}

void PrivacyManager::onPrivacyClosed(bool traceable) {
  // One answer per dialog: a second report finds nothing to run.
  std::function<void(bool)> action = std::move(completeAction);
  // Emptied before the call, so an action that calls Init again keeps its new callback.
  completeAction = {};
  if (action) action(traceable);
}

void PrivacyManager::ShowPrivacy() { manager()->showPrivacy(); }
void PrivacyManager::ShowProtocol() { manager()->showProtocol(); }
void PrivacyManager::ShowAbout() { manager()->showAbout(); }

}  // namespace game::RuvoPlugin
