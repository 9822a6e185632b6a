// The silhouettes of locked suits in their rooms: shown instead of the suit while it is
// locked (standing beside its hidden holder), a tap opens the suit's picture, and back from a
// finished picture the suit appears: sound, the camera as far as the room allows, the star
// burst, the suit growing, and the voice by the room's count. Each silhouette reads its own
// room's list; a room without a list has nothing unlocked.
#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "game/interaction/MyCollButton.hpp"
#include "game/paint/PaintInfo.hpp"
#include "game/paint/SuiteShadow.hpp"
#include "paint_fixture.hpp"

namespace painttest {
namespace {

class SuiteShadowTest : public PaintTest {
 protected:
  /// A switched-off holder of the suit at world x in the Princess room, its silhouette as
  /// its child (as the room template has them), and the house set up over them.
  game::SuiteShadow* shadowAt(float x, const std::string& name = "zz1") {
    GameObject* r = room(SceneNameType::Princess_Room);
    holder = world().createObject(name, r);
    holder->transform().setPosition({x, 1, 0});
    holder->addComponent<engine::SpriteRenderer>()->setSprite(engine::loadSprite("Art/Paint/blob"));
    holder->setActive(false);
    GameObject* s = world().createObject(name, holder);
    s->addComponent<engine::SpriteRenderer>()->setSprite(engine::loadSprite("Art/Paint/blob"));
    s->addComponent<game::MyCollButton>();
    auto* shadow = s->addComponent<game::SuiteShadow>();
    game::SuiteShadow::PlaceAll(*r);
    step();
    return shadow;
  }
  GameObject* holder = nullptr;
};

TEST_F(SuiteShadowTest, ALockedSuitShowsItsSilhouetteBesideItsHiddenHolder) {
  game::SuiteShadow* shadow = shadowAt(3);
  EXPECT_EQ(shadow->suiteName, "zz1");
  EXPECT_EQ(shadow->unlockSuite.get(), holder);
  EXPECT_TRUE(shadow->gameObject().activeInHierarchy());
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(shadow->transform().parent(), &room(SceneNameType::Princess_Room)->transform());
  EXPECT_NEAR(shadow->transform().position().x, 3, 1e-5f) << "where it stood";
  // Unlocked (in its own room's list) and shown again: the suit instead.
  data().unlockSuites[SceneNameType::Princess_Room].push_back("zz1");
  room(SceneNameType::Princess_Room)->setActive(false);
  room(SceneNameType::Princess_Room)->setActive(true);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_FALSE(shadow->gameObject().activeSelf());
}

TEST_F(SuiteShadowTest, EachSilhouetteReadsItsOwnRoomsListAndAMissingListIsNoCrash) {
  data().unlockSuites.erase(SceneNameType::Princess_Room);
  data().unlockSuites[SceneNameType::Sports_Room] = {"zz1"};
  roomtest::RoomTest::global->ActiveScene_Enum = SceneNameType::Sports_Room;  // whatever the registry says
  game::SuiteShadow* shadow = shadowAt(3);
  EXPECT_EQ(shadow->Room(), SceneNameType::Princess_Room);
  EXPECT_FALSE(shadow->Unlocked());
  EXPECT_TRUE(shadow->gameObject().activeSelf());
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(SuiteShadowTest, ATapOpensThePictureOfTheSuit) {
  game::SuiteShadow* shadow = shadowAt(3);
  const int before = data().InPaintSceneTimes;
  shadow->getComponent<game::MyCollButton>()->OnMouseClick.raise();
  EXPECT_EQ(data().InPaintSceneTimes, before + 1);
  step(framesFor(3.0) + 2);
  step(framesFor(0.3));
  EXPECT_TRUE(room(SceneNameType::NumPaint)->activeSelf());
  ASSERT_NE(svgs(), nullptr);
  EXPECT_TRUE(svgs()->built()) << svgs()->buildError();
  EXPECT_EQ(global()->selectPaintGoodsName, "zz1");
  EXPECT_EQ(global()->PaintSceneName, SceneNameType::Princess_Room);
}

TEST_F(SuiteShadowTest, BackFromAFinishedPictureTheSuitAppearsWithItsReward) {
  // The third suit of a book of 24: the comment voice, then praise.
  data().unlockSuites[SceneNameType::Princess_Room] = {"g1", "g2", "zz1"};
  painter->paintFinishedSuite = "zz1";
  game::SuiteShadow* shadow = shadowAt(9);
  EXPECT_EQ(painter->paintFinishedSuite, "") << "taken by its silhouette";
  EXPECT_EQ(playing("showSuit"), 1);
  EXPECT_EQ(playing("paint23_"), 1);
  EXPECT_EQ(playing("biaoyang1") + playing("biaoyang2") + playing("biaoyang3"), 0) << "praise after the comment";
  // The camera goes to the suit only as far as the room's right end allows: the room's
  // right limit (10) less half the screen (9.6).
  EXPECT_NEAR(camObj->transform().position().x, 0.4f, 1e-4f);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_FLOAT_EQ(holder->transform().localScale().x, 0);
  EXPECT_FALSE(shadow->getComponent<engine::SpriteRenderer>()->enabled());
  // 0.8 s later: the burst shaped like the silhouette, the silhouette gone, the suit growing.
  step(framesFor(0.85));
  GameObject* star = nullptr;
  world().forEachObject([&](GameObject& go) {
    if (go.name() == "suiteStar" && go.activeInHierarchy()) star = &go;
  });
  ASSERT_NE(star, nullptr);
  EXPECT_NEAR(star->transform().position().x, 9, 1e-4f);
  auto* ps = star->getComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->shape, engine::ParticleShape::Sprite);
  EXPECT_EQ(ps->shapeSprite.get(), shadow->getComponent<engine::SpriteRenderer>()->sprite.get());
  EXPECT_FALSE(shadow->gameObject().activeSelf());
  step(framesFor(0.6));
  EXPECT_NEAR(holder->transform().localScale().x, 1, 1e-4f);
  // The comment ends by itself: then the praise.
  step(framesFor(8.0));
  EXPECT_EQ(playing("paint23_"), 0);
  // (The praise has started and may already be over; one was chosen.)
}

TEST_F(SuiteShadowTest, TheLastPictureOfTheBookEndsItWithoutPraise) {
  std::vector<std::string> all;
  for (int k = 1; k <= 24; ++k) all.push_back("zz" + std::to_string(k));
  data().unlockSuites[SceneNameType::Princess_Room] = all;
  painter->paintFinishedSuite = "zz1";
  shadowAt(0);
  EXPECT_EQ(playing("allFinished_"), 1);
  EXPECT_EQ(playing("paint23_") + playing("paint56_"), 0);
  EXPECT_EQ(playing("biaoyang1") + playing("biaoyang2") + playing("biaoyang3"), 0);
}

TEST_F(SuiteShadowTest, BackWithoutFinishingLeavesTheSilhouette) {
  game::SuiteShadow* shadow = shadowAt(3);
  shadow->getComponent<game::MyCollButton>()->OnMouseClick.raise();
  step(framesFor(3.5));
  global()->back_Btn->getComponent<engine::Button>()->click();
  step(framesFor(3.2));
  EXPECT_TRUE(room(SceneNameType::Princess_Room)->activeSelf());
  EXPECT_TRUE(shadow->gameObject().activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(playing("showSuit"), 0);
}

TEST_F(SuiteShadowTest, SuitsOpenFromTheStartAreCountedUnlocked) {
  game::MyDataInfo d = game::MyDataInfo::NewDocument();
  d.unlockSuites[SceneNameType::Princess_Room] = {"g9"};
  // The content's list (when the paint book's content is in): each is added once.
  auto start = game::paint::StartUnlocked();
  bool added = game::paint::AddStartUnlocked(d);
  EXPECT_EQ(added, !start.empty());
  for (const auto& [roomType, suits] : start)
    for (const std::string& s : suits)
      EXPECT_EQ(std::count(d.unlockSuites[roomType].begin(), d.unlockSuites[roomType].end(), s), 1) << s;
  EXPECT_EQ(d.unlockSuites[SceneNameType::Princess_Room].front(), "g9") << "what was there stays first";
  EXPECT_FALSE(game::paint::AddStartUnlocked(d)) << "nothing twice";
}

}  // namespace
}  // namespace painttest
