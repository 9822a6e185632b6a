// The character strip: it fits its children and slides them apart and together.

#include "character_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/characters/FitScroll.hpp"

namespace handstest {
namespace {

// Checks how a strip sizes itself to its entries and shifts them when one leaves or arrives. SetUp
// builds the strip in the room, and entry() adds children that start at rest, with endPos equal to
// where they stand. RemoveCharacter and AddCharacter set new endPos values at once, while the
// anchored positions slide there over the following frames, so the tests check targets first and
// positions later.
class Strip : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    GameObject* go = world().createObject("ScrollRange", &roomTf()->gameObject());
    go->setActive(false);
    engine::requireRectTransform(*go).setSizeDelta({1, 3});
    strip = go->addComponent<game::FitScroll>();
    go->setActive(true);
  }
  /// An entry `width` wide standing at anchored x `x` in the strip.
  game::Goods* entry(const std::string& name, float x, float width) {
    GameObject* go = world().createObject(name, &strip->gameObject());
    go->setActive(false);
    engine::RectTransform& r = engine::requireRectTransform(*go);
    r.setSizeDelta({width, 2});
    r.setAnchoredPosition({x, -1.37f});
    auto* g = go->addComponent<game::Goods>();
    g->endPos = {x, -1.37f};
    go->setActive(true);
    return g;
  }
  static float x(game::Goods* g) { return g->gameObject().getComponent<engine::RectTransform>()->anchoredPosition().x; }
  float width() const { return strip->rect->rect().width; }
  game::FitScroll* strip = nullptr;
};

TEST_F(Strip, ItFitsTheWidthsOfItsChildren) {
  entry("a", -3, 2);
  entry("b", 0, 1.5f);
  step();
  // A gap of 0.2 lies before, between and after the entries, so two of them need three gaps: 2 +
  // 1.5 + 0.6 = 4.1.
  EXPECT_NEAR(width(), 2 + 1.5f + 3 * 0.2f, 1e-4);
}

TEST_F(Strip, ACharacterLeavingTheMiddleBringsItsNeighboursTogether) {
  game::Goods* a = entry("a", -3, 2);
  game::Goods* b = entry("b", 0, 2);
  game::Goods* c = entry("c", 3, 2);
  step();
  b->transform().setParent(roomTf());  // pulled out first, then the strip is told
  strip->RemoveCharacter(*b);
  // The leaver frees its width and one gap, 2 + 0.2 = 2.2. Each side closes half of it, so a goes
  // from -3 to -1.9.
  EXPECT_NEAR(a->endPos.x, -1.9f, 1e-4);
  EXPECT_NEAR(c->endPos.x, 1.9f, 1e-4);
  EXPECT_NEAR(width(), 4 + 3 * 0.2f, 1e-4) << "refitted to the two left";
  // The slide lasts 0.3 seconds, so halfway through a must be strictly between start and target.
  step(framesFor(0.15));
  EXPECT_GT(x(a), -3.f);
  EXPECT_LT(x(a), -1.9f) << "sliding";
  step(framesFor(0.15) + 1);
  EXPECT_NEAR(x(a), -1.9f, 1e-4);
  EXPECT_NEAR(x(c), 1.9f, 1e-4);
}

TEST_F(Strip, ACharacterArrivingMakesRoomOnBothSides) {
  game::Goods* a = entry("a", -1, 2);
  game::Goods* c = entry("c", 1, 2);
  game::Goods* b = entry("b", 0, 1);
  // The depth of 5 is there to show that AddCharacter flattens it to 0.
  b->transform().setLocalPosition({0, 0, 5});
  step();
  strip->AddCharacter(*b);
  EXPECT_FLOAT_EQ(b->transform().localPosition().z, 0.f);
  // Width 1 plus one gap makes 1.2, so each neighbour gives way by 0.6, from 1 to 1.6.
  EXPECT_NEAR(a->endPos.x, -1.6f, 1e-4);
  EXPECT_NEAR(c->endPos.x, 1.6f, 1e-4);
  EXPECT_NEAR(b->endPos.x, 0.f, 1e-6) << "the arriving one stays where it was put";
  step(framesFor(0.3) + 1);
  EXPECT_NEAR(x(c), 1.6f, 1e-4);
  EXPECT_NEAR(width(), 5 + 4 * 0.2f, 1e-4);
}

}  // namespace
}  // namespace handstest
