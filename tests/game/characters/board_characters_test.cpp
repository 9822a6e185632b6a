// Characters and the board: into the strip when the room is left or when dropped on the open
// board, out of it by a rise of the finger, and back into the room where they were.

#include "character_fixture.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/button.hpp"
#include "game/characters/BanShi.hpp"
#include "game/characters/FitScroll.hpp"

namespace handstest {
namespace {

using game::SceneNameType;

class BoardCharacters : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The board at the bottom of the view: its drop area "Ban" 12 x 1.6 at y -3.2 (kept
    // off the sliding panel here, so that it stays in view in world units), the list inside.
    GameObject* go = world().createObject("BanShi");
    go->setActive(false);
    board = go->addComponent<game::BanShi>();
    world().createObject("Open_Btn", go)->addComponent<engine::Button>();
    GameObject* panel = world().createObject("Panel", go);
    world().createObject("Close_Btn", panel)->addComponent<engine::Button>();
    ban = world().createObject("Ban", go);
    ban->transform().setPosition({0, -3.2f, 0});
    box(ban, {12.f, 1.6f, 1.f});
    GameObject* renwu = world().createObject("RenWu", ban);
    scroll = renwu->addComponent<engine::ScrollRect>();
    GameObject* list = world().createObject("ScrollRange", renwu);
    list->transform().setPosition({0, -3.2f, 0});
    strip = list->addComponent<game::FitScroll>();
    go->setActive(true);
    step();
  }
  std::vector<engine::Handle<GameObject>>& points(SceneNameType r) { return global->characterPoints[r]; }
  Transform* list() { return &strip->transform(); }
  void go(SceneNameType next, bool in = true) {
    dd()->LoadSceneFakeAsync(next, in);
    step(framesFor(3.0) + 1);
  }

  game::BanShi* board = nullptr;
  GameObject* ban = nullptr;
  engine::ScrollRect* scroll = nullptr;
  game::FitScroll* strip = nullptr;
};

TEST_F(BoardCharacters, LeavingTheRoomPutsItInTheStripAndComingBackTakesItOut) {
  CharacterParts a = walker("mao", -3);
  CharacterParts b = walker("gou", 2);
  go(SceneNameType::Apartment);
  EXPECT_EQ(a.go->transform().parent(), list());
  EXPECT_EQ(b.go->transform().parent(), list());
  EXPECT_EQ(points(SceneNameType::Princess_Room).size(), 2u);
  EXPECT_TRUE(a.character->ignoreUI);
  // Ordered by where they stood.
  EXPECT_LT(a.go->transform().siblingIndex(), b.go->transform().siblingIndex());

  go(SceneNameType::Princess_Room, false);
  EXPECT_EQ(a.go->transform().parent(), roomTf());
  EXPECT_EQ(b.go->transform().parent(), roomTf());
  EXPECT_NEAR(a.go->transform().position().x, -3.f, 1e-4);
  EXPECT_EQ(list()->childCount(), 0);
  EXPECT_FALSE(a.character->ignoreUI);
}

TEST_F(BoardCharacters, DroppedOnTheOpenBoardItGoesIntoTheStrip) {
  CharacterParts p = walker("mao", -3);
  carry(p, {1, -3.0f, 0});
  EXPECT_EQ(p.go->transform().parent(), list());
  EXPECT_TRUE(p.character->ignoreUI);
  EXPECT_FALSE(p.character->canMove);
}

TEST_F(BoardCharacters, ASidewaysDragScrollsTheStripAndARiseOfOneUnitTakesItOutWithItsVoice) {
  CharacterParts p = walker("mao", -3);
  carry(p, {1, -3.0f, 0});
  ASSERT_EQ(p.go->transform().parent(), list());
  step(framesFor(1.0));
  const Vec3 at = p.go->transform().position();
  press(3, at);
  EXPECT_TRUE(scroll->enabled()) << "the list scrolls under the finger";
  dragAlong(3, at, at + Vec3(2.f, 0.5f, 0), 10);
  EXPECT_EQ(p.go->transform().parent(), list()) << "a sideways drag never takes it out";
  EXPECT_NEAR(p.go->transform().position().x, at.x, 1e-3);
  drag(3, at + Vec3(2.f, 1.1f, 0));  // risen one unit: it may move now
  EXPECT_EQ(p.go->transform().parent(), list());
  drag(3, at + Vec3(2.f, 1.3f, 0));  // the next frame takes it out
  EXPECT_NE(p.go->transform().parent(), list());
  EXPECT_EQ(playing("mao"), 1) << "its voice";
  EXPECT_FALSE(p.character->ignoreUI);
  EXPECT_FALSE(scroll->enabled());
  dragAlong(3, at + Vec3(2.f, 1.3f, 0), {-4, 1, 0}, 10);
  lift(3, {-4, 1, 0});
  step(framesFor(1.5));
  EXPECT_EQ(p.go->transform().parent(), roomTf()) << "let go in the room";
  EXPECT_TRUE(scroll->enabled()) << "no finger holds anything: the list scrolls again";
}

}  // namespace
}  // namespace handstest
