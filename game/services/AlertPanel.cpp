/*
 * Keeps a queue of alerts and draws them one card at a time. The service finds or makes a single
 * view object and hands the request to it; the view builds a card for the alert at the front of
 * the queue. A tap takes the handler out, moves on to the next alert or closes, and only then runs
 * the handler.
 */
#include "game/services/AlertPanel.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/services/DrawnCard.hpp"

namespace game {
namespace {

constexpr int kAlertSortingOrder = 29500;  // over the privacy card, under the parental gate

}  // namespace

bool AlertPanel::show(const std::vector<std::string>& strings, std::function<void(int)> onButton) {
  // A title, a message and at least one caption are needed, so the button count in showNext (size
  // less 2) cannot fall below 1.
  if (strings.size() < 3) return false;
  AlertPanelView* v = view_.get();
  if (!v) {
    engine::World* w = engine::World::current();
    if (!w) return false;
    v = w->createObject("AlertPanel")->addComponent<AlertPanelView>();
    view_ = engine::Handle<AlertPanelView>(v);
  }
  v->Enqueue({strings, std::move(onButton)});
  return true;
}

void AlertPanelView::awake() { world().dontDestroyOnLoad(&gameObject()); }

void AlertPanelView::Enqueue(Alert a) {
  waiting_.push_back(std::move(a));
  if (!open_) showNext();
}

void AlertPanelView::showNext() {
  if (engine::GameObject* old = card_.get()) world().destroy(old);
  card_ = {};
  if (waiting_.empty()) {
    open_ = false;
    shown_.clear();
    return;
  }
  Alert a = std::move(waiting_.front());
  waiting_.pop_front();
  open_ = true;
  shown_ = a.strings;
  onButton_ = std::move(a.onButton);

  engine::World& w = world();
  engine::GameObject* card = w.createObject("Card", &gameObject());
  auto* canvas = card->addComponent<engine::Canvas>();
  canvas->sortingOrder = kAlertSortingOrder;
  canvas->matchWidthOrHeight = 1;
  card_ = engine::Handle<engine::GameObject>(card);
  drawncard::Veil(w, card, {0.1f, 0.12f, 0.2f, 0.6f});

  const size_t buttons = shown_.size() - 2;
  // Two buttons need 920, so the minimum of 1100 holds; three need 1340 and widen the panel.
  const float width = std::max(1100.f, 420.f * float(buttons) + 80.f);
  engine::GameObject* panel = drawncard::Node(w, "Panel", card, {0, 0}, {width, 640});
  drawncard::Image(*panel, "Art/UI/Gate/privacy_panel");
  const auto centre = engine::TextAnchor::MiddleCenter;
  drawncard::Label(w, panel, "Title", {0, 220}, {width - 160, 90}, 58, centre, shown_[0]);
  drawncard::Label(w, panel, "Message", {0, 40}, {width - 160, 260}, 40, centre, shown_[1]);
  for (size_t i = 0; i < buttons; ++i) {
    // Centres the row on 0: three buttons stand at -420, 0 and 420, two at -210 and 210. The step
    // leaves 40 between buttons 380 wide.
    const float x = (float(i) - float(buttons - 1) / 2) * 420.f;
    // The last caption is the one the alert is about (rate, update, OK): it gets the green.
    drawncard::Button(w, panel, "Button_" + std::to_string(i), {x, -210},
                      i + 1 == buttons ? "Art/UI/Gate/button_agree" : "Art/UI/Gate/button_more", shown_[i + 2], 40,
                      [self = engine::Handle<AlertPanelView>(this), i] {
                        if (AlertPanelView* v = self.get()) v->Tap(i);
                      });
  }
}

void AlertPanelView::Tap(size_t button) {
  // The first two strings are texts, so with three strings only button 0 passes.
  if (!open_ || button + 2 >= shown_.size()) return;
  // Taken out before showNext, which puts the next alert's handler in the same field.
  std::function<void(int)> handler = std::move(onButton_);
  onButton_ = {};
  const int index = -1 - int(button);
  showNext();
  // Runs last, so an alert the handler asks for finds the queue settled: it opens at once or waits
  // behind the one just shown.
  if (handler) handler(index);
}

DH_REGISTER_COMPONENT(AlertPanelView);

}  // namespace game
