/*
 * Builds tweens for UI values from a getter, a setter, an end value and a duration. Each is tied
 * to the component's object but reaches the component through a handle, so once the component is
 * gone the getter gives a default and the setter does nothing.
 */
#include "engine/ui/ui_tweens.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::tween {

// The functions hold handles, not pointers: the component may be removed on its own while
// its object (the tween's target) lives on.

TweenHandle anchorPos(RectTransform& rt, Vec2 to, float duration) {
  Handle<RectTransform> h(&rt);
  // Qualified because the parameter `to` hides the function of that name.
  return tween::to<Vec2>(
      &rt.gameObject(), [h] { return h ? h->anchoredPosition() : Vec2{}; },
      [h](Vec2 v) {
        if (h) h->setAnchoredPosition(v);
      },
      to, duration);
}

TweenHandle anchorPosX(RectTransform& rt, float to, float duration) {
  Handle<RectTransform> h(&rt);
  return tween::to<float>(
      &rt.gameObject(), [h] { return h ? h->anchoredPosition().x : 0.f; },
      [h](float v) {
        // Reads y afresh at each step, so an anchorPosY() tween can run on the same rectangle
        // without either undoing the other.
        if (h) h->setAnchoredPosition({v, h->anchoredPosition().y});
      },
      to, duration);
}

TweenHandle anchorPosY(RectTransform& rt, float to, float duration) {
  Handle<RectTransform> h(&rt);
  return tween::to<float>(
      &rt.gameObject(), [h] { return h ? h->anchoredPosition().y : 0.f; },
      [h](float v) {
        if (h) h->setAnchoredPosition({h->anchoredPosition().x, v});
      },
      to, duration);
}

TweenHandle sizeDelta(RectTransform& rt, Vec2 to, float duration) {
  Handle<RectTransform> h(&rt);
  return tween::to<Vec2>(
      &rt.gameObject(), [h] { return h ? h->sizeDelta() : Vec2{}; },
      [h](Vec2 v) {
        if (h) h->setSizeDelta(v);
      },
      to, duration);
}

TweenHandle fade(Graphic& g, float alpha, float duration) {
  Handle<Graphic> h(&g);
  return tween::fade(
      &g.gameObject(), [h] { return h ? h->color.a : 0.f; },
      [h](float a) {
        if (h) h->color.a = a;
      },
      alpha, duration);
}

TweenHandle color(Graphic& g, Color to, float duration) {
  Handle<Graphic> h(&g);
  return tween::to<Color>(
      &g.gameObject(), [h] { return h ? h->color : Color{}; },
      [h](Color c) {
        // Writes alpha as well, so a fade() on the same graphic at the same time would compete
        // with this for color.a.
        if (h) h->color = c;
      },
      to, duration);
}

}  // namespace engine::tween
