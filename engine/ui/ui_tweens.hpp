#pragma once
// Tweens of UI values: a rectangle's anchored position and size, a graphic's colour and
// alpha. Their target is the element's object, as for transform tweens, so
// tween::killTweensOf(&gameObject) stops them together with its moves and scales.

#include "engine/motion/tween.hpp"

namespace engine {

class Graphic;
class RectTransform;

namespace tween {

TweenHandle anchorPos(RectTransform& rt, Vec2 to, float duration);
TweenHandle anchorPosX(RectTransform& rt, float to, float duration);
TweenHandle anchorPosY(RectTransform& rt, float to, float duration);
TweenHandle sizeDelta(RectTransform& rt, Vec2 to, float duration);
/// The graphic's colour alpha (red, green and blue are left as they are).
TweenHandle fade(Graphic& g, float alpha, float duration);
TweenHandle color(Graphic& g, Color to, float duration);

}  // namespace tween
}  // namespace engine
