/*
 * Shows a slot's current display through a SpriteRenderer on the slot's object. attach must run
 * before show, which does nothing without a renderer. show takes the sprite from a cache held by
 * the armature, filled on first use, then sets colour and sorting and returns the shift that
 * corrects the pivot.
 */
#include "engine/anim/slot_visual.hpp"

#include <set>

#include "engine/anim/armature.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

// Gives this code access to the armature's sprite cache, indexed by slot and then by display.
struct SlotSprites {
  static std::vector<std::vector<std::shared_ptr<Sprite>>>& of(Armature& a) { return a.sprites_; }
};

namespace slotVisual {

void checkSprites(const ArmatureData& data, const std::string& where) {
  static std::set<std::string> warned;  // main thread only, like all of the engine
  if (!warned.insert(data.file).second) return;
  for (const std::string& line : missingArmatureSprites(data)) log::error("{}: {}; drawn as a placeholder", where, line);
}

void attach(Armature&, size_t, GameObject& slotObject) {
  if (!slotObject.getComponent<SpriteRenderer>()) slotObject.addComponent<SpriteRenderer>();
}

namespace {

std::shared_ptr<Sprite> spriteOf(Armature& a, size_t slot, int index, const DisplayData& d) {
  auto& all = SlotSprites::of(a);
  if (slot >= all.size()) all.resize(slot + 1);
  auto& mine = all[slot];
  if (index >= static_cast<int>(mine.size())) mine.resize(static_cast<size_t>(index) + 1);
  // Taken only after both resizes, which could move the elements; index must not be negative.
  std::shared_ptr<Sprite>& s = mine[static_cast<size_t>(index)];
  // Placeholders are cached too, so a missing picture is looked up once per entry.
  if (!s) {
    // Missing pictures were reported once by checkSprites; no line per armature here.
    s = Resources::instance().find(d.sprite, {".svg", ".png"}) ? loadSprite(d.sprite)
                                                                : Sprite::placeholder(d.sprite, "no such sprite");
  }
  return s;
}

}  // namespace

Vec2 show(Armature& a, size_t slot, GameObject& go, int index, const DisplayData* display, Color color, int sortingOrder,
          bool displayChanged) {
  auto* r = go.getComponent<SpriteRenderer>();
  if (!r) return {};
  Vec2 shift;
  if (display) {
    std::shared_ptr<Sprite> s = spriteOf(a, slot, index, *display);
    // The pointer comparison also restores the sprite if the renderer holds a different one while
    // the display is unchanged.
    if (displayChanged || r->sprite.get() != s.get()) r->setSprite(s);
    if (display->hasPivot && s) {
      const Vec2 size = s->size();
      // With a sprite pivot of 0.5, a display pivot of 0 and a width of 2, x shifts by 1.
      shift = {(s->pivot().x - display->pivot.x) * size.x, (s->pivot().y - display->pivot.y) * size.y};
    }
  } else if (displayChanged) {
    r->setSprite(nullptr);
  }
  r->color = color;
  r->sortingOrder = sortingOrder;
  r->sortingLayerName = a.sortingLayer;
  return shift;
}

}  // namespace slotVisual
}  // namespace engine
