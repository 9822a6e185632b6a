#pragma once
// The alert dialog: a title, a message and buttons, and which button was tapped.
//
//   MyAlert::CallBack = [](int index) { ... };   // set just before each alert
//   MyAlert::ShowAlertDialog({"Title", "Message", "Later", "Rate it Now"});
//
// The dialog is the platform's native alert where there is one (Android); elsewhere the game
// draws it itself (AlertPanel). Each alert keeps the handler it was shown with. The indexes
// reported are the native dialog's: the first button -1, the second -2, the third -3.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/services.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class MyAlert : public MonoSingleton<MyAlert> {
 public:
  /// The index the first, second and third button report.
  static constexpr int kFirstButton = -1, kSecondButton = -2, kThirdButton = -3;

  /// The handler given to the next alert.
  inline static std::function<void(int)> CallBack;
  /// The native alert plugin's class (Android).
  static constexpr const char* pluginName = "com.dollhouse.alert.AlertViewPlugin";

  /// The proxy a shown alert reports through.
  class AlertViewCallback {
   public:
    explicit AlertViewCallback(std::function<void(int)> handler) : alertHandler(std::move(handler)) {}
    std::function<void(int)> alertHandler;
    /// Logs "Button tapped: " and the index, then runs the handler.
    void onButtonTapped(int index);
  };

  /// The alert service in use: the platform's, else the one the game draws.
  static engine::platform::AlertService* PluginInstance();

  /// Shows `strings` (title, message, button captions; at least three). Returns whether an
  /// alert is on screen.
  static bool ShowAlertDialog(const std::vector<std::string>& strings);

  /// Drops the game-drawn alert service (a new world, and tests).
  static void ResetPlugin();

 private:
  inline static std::shared_ptr<engine::platform::AlertService> _pluginInstance;
};

}  // namespace game
