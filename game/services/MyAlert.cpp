/*
 * Puts an alert on screen through the alert service in use and passes the tapped button's index to
 * the handler that was set for that alert.
 */
#include "game/services/MyAlert.hpp"

#include "engine/core/log.hpp"
#include "game/services/AlertPanel.hpp"

namespace game {

void MyAlert::AlertViewCallback::onButtonTapped(int index) {
  engine::log::info("Button tapped: {}", index);
  if (alertHandler) alertHandler(index);
}

engine::platform::AlertService* MyAlert::PluginInstance() {
  if (!_pluginInstance) {
    _pluginInstance = engine::platform::services().alert;
    // No native alert here: the game's own dialog stands in for it.
    if (!_pluginInstance) _pluginInstance = std::make_shared<AlertPanel>();
  }
  return _pluginInstance.get();
}

void MyAlert::ResetPlugin() { _pluginInstance.reset(); }

bool MyAlert::ShowAlertDialog(const std::vector<std::string>& strings) {
  if (strings.size() < 3) {
    engine::log::error("AlertView requires at least 3 strings");
    return false;
  }
  // CallBack is copied into a proxy here and the closure keeps that proxy alive, so setting
  // CallBack for a later alert leaves the handler of this one as it was.
  auto proxy = std::make_shared<AlertViewCallback>(CallBack);
  if (!PluginInstance()->show(strings, [proxy](int index) { proxy->onButtonTapped(index); })) {
    engine::log::warn("AlertView not supported on this platform");
    return false;
  }
  return true;
}

DH_REGISTER_COMPONENT(MyAlert);

}  // namespace game
