#pragma once
// The alert dialog the game draws where the platform has no native one (the desktop): a
// card over everything with the title, the message and one wide button per caption, side
// by side. A tap on a button closes the card and reports the button's index (-1, -2, -3 for
// the first, second and third, as the native dialog does). An alert asked for while one is
// open waits for it to close.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/services.hpp"

namespace engine {
class GameObject;
}

namespace game {

class AlertPanelView;

class AlertPanel final : public engine::platform::AlertService {
 public:
  bool show(const std::vector<std::string>& strings, std::function<void(int)> onButton) override;

 private:
  engine::Handle<AlertPanelView> view_;
};

class AlertPanelView : public engine::Component {
 public:
  struct Alert {
    std::vector<std::string> strings;
    std::function<void(int)> onButton;
  };

  void awake() override;
  /// Shows `a` now, or after the alerts before it.
  void Enqueue(Alert a);
  /// Whether a card is on screen.
  bool IsOpen() const { return open_; }
  /// What the card on screen shows (title, message, captions).
  const std::vector<std::string>& Shown() const { return shown_; }
  /// A tap on the button of this position (0 for the first).
  void Tap(size_t button);

 private:
  void showNext();
  bool open_ = false;
  std::vector<std::string> shown_;
  std::function<void(int)> onButton_;
  std::deque<Alert> waiting_;
  engine::Handle<engine::GameObject> card_;
};

}  // namespace game
