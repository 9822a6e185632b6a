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

namespace game {
namespace {

constexpr int kAlertSortingOrder = 29500;  // over the privacy card, under the parental gate

engine::GameObject* alertNode(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                              engine::Vec2 size) {
  engine::GameObject* go = w.createObject(name, parent);
  engine::RectTransform& rt = engine::requireRectTransform(*go);
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return go;
}

engine::Text* alertText(engine::World& w, engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                        float fontSize, const std::string& text) {
  engine::GameObject* go = alertNode(w, name, parent, pos, size);
  auto* t = go->addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = {0.35f, 0.24f, 0.21f, 1};
  t->raycastTarget = false;
  t->text = text;
  return t;
}

void alertSprite(engine::GameObject& go, const char* sprite, engine::Color color = engine::Color::white()) {
  auto* img = go.addComponent<engine::UiImage>();
  img->color = color;
  if (sprite)
    if (auto s = engine::loadSprite(sprite)) img->setSprite(s);
}

}  // namespace

bool AlertPanel::show(const std::vector<std::string>& strings, std::function<void(int)> onButton) {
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
  engine::GameObject* veil = w.createObject("Veil", card);
  engine::RectTransform& vr = engine::requireRectTransform(*veil);
  vr.setAnchors({0, 0}, {1, 1});
  vr.setSizeDelta({0, 0});
  alertSprite(*veil, nullptr, {0.1f, 0.12f, 0.2f, 0.6f});

  const size_t buttons = shown_.size() - 2;
  const float width = std::max(1100.f, 420.f * float(buttons) + 80.f);
  engine::GameObject* panel = alertNode(w, "Panel", card, {0, 0}, {width, 640});
  alertSprite(*panel, "Art/UI/Gate/privacy_panel");
  alertText(w, panel, "Title", {0, 220}, {width - 160, 90}, 58, shown_[0]);
  alertText(w, panel, "Message", {0, 40}, {width - 160, 260}, 40, shown_[1]);
  for (size_t i = 0; i < buttons; ++i) {
    const float x = (float(i) - float(buttons - 1) / 2) * 420.f;
    engine::GameObject* b = alertNode(w, "Button_" + std::to_string(i), panel, {x, -210}, {380, 120});
    // The last caption is the one the alert is about (rate, update, OK): it gets the green.
    alertSprite(*b, i + 1 == buttons ? "Art/UI/Gate/button_agree" : "Art/UI/Gate/button_more");
    b->addComponent<engine::Button>()->onClick.addListener([self = engine::Handle<AlertPanelView>(this), i] {
      if (AlertPanelView* v = self.get()) v->Tap(i);
    });
    alertText(w, b, "Label", {0, 4}, {360, 100}, 40, shown_[i + 2]);
  }
}

void AlertPanelView::Tap(size_t button) {
  if (!open_ || button + 2 >= shown_.size()) return;
  std::function<void(int)> handler = std::move(onButton_);
  onButton_ = {};
  const int index = -1 - int(button);
  showNext();
  if (handler) handler(index);
}

DH_REGISTER_COMPONENT(AlertPanelView);

}  // namespace game
