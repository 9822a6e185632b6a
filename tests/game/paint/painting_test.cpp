// A picture opened, coloured and finished the way a child does it: the building (pieces in
// their places and order, areas hit exactly where they are drawn, the box around the areas
// wherever the picture sits), fills by tap (a small wobble fills, a slide and a pinch never
// do, nor a wrong colour), the next colour, half-coloured pictures kept and restored, the
// finishing sequence, the spoken hints, and the build waiting for the painting to start.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/pinch_zoom.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "game/interaction/LimitedPos.hpp"
#include "game/services/MyFlurry.hpp"
#include "paint_fixture.hpp"

namespace painttest {
namespace {

using engine::Color;

bool near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f;
}
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(PaintTest, ThePictureIsBuiltFromItsDescriptionWithItsPaletteLine) {
  open("zz1");
  ASSERT_NE(svgs(), nullptr);
  ASSERT_TRUE(svgs()->built()) << svgs()->buildError();
  EXPECT_EQ(global()->selectPaintGoodsName, "zz1");
  EXPECT_EQ(global()->PaintSceneName, SceneNameType::Princess_Room);
  // The palette: the exact line of "zz1" (not the "zz10" line before it), three buttons shown.
  EXPECT_EQ(palette()->colorCount(), 3);
  EXPECT_TRUE(near(palette()->Button(1)->ThisColor(), kRed));
  EXPECT_TRUE(near(palette()->Button(3)->ThisColor(), kBlue));
  EXPECT_TRUE(palette()->Button(3)->visible());
  EXPECT_FALSE(palette()->Button(4)->visible());
  EXPECT_EQ(palette()->grid->constraintCount, 3);
  // Drawing order: items in order, the outline on top.
  EXPECT_EQ(renderer("col1_hook_0")->sortingOrder, 0);
  EXPECT_EQ(renderer("col3_right_1")->sortingOrder, 8);
  EXPECT_EQ(renderer("line")->sortingOrder, 9 + 10);
  // Areas and labels paired by colour and order; decorations have no fill.
  EXPECT_EQ(svgs()->plane_SVG.at(3).size(), 2u);
  EXPECT_EQ(piece("col3_right_0")->getComponent<game::FillColor>()->num_Obj.get(), piece("col3_right_1"));
  EXPECT_EQ(piece("dec0_dot_2")->getComponent<game::FillColor>(), nullptr);
  EXPECT_EQ(piece("col1_hook_1")->getComponent<engine::Collider>(), nullptr) << "labels are not hit";
  // Pixel places of a 1080-high screen: the peg stands 120 px right and 110 px up of the U.
  Vec3 d = piece("col2_peg_0")->transform().position() - piece("col1_hook_0")->transform().position();
  EXPECT_NEAR(d.x, 1.2f, 1e-4f);
  EXPECT_NEAR(d.y, 1.1f, 1e-4f);
  // The first colour is chosen and its areas pulse; the others rest white.
  EXPECT_EQ(global()->selectColorNum, 1);
  EXPECT_TRUE(piece("col1_hook_0")->getComponent<game::FillColor>()->hitTween.isActive());
  EXPECT_FALSE(piece("col2_peg_0")->getComponent<game::FillColor>()->hitTween.isActive());
  // Centred between the frame corners.
  const engine::Bounds box = svgs()->coll2D->bounds();
  EXPECT_NEAR(box.center.x, 0, 1e-3f);
  EXPECT_NEAR(box.center.y, 0, 1e-3f);
  EXPECT_NEAR(svgs()->startCenterPos.x, svgs()->transform().position().x, 1e-5f);
}

TEST_F(PaintTest, TheBoxAroundTheAreasIsRightWhereverThePictureSits) {
  // The paint book far down and to the left: every area lies at negative x and y.
  painter->transform().setPosition({-40, -30, 0});
  open("zz1");
  ASSERT_TRUE(svgs()->built()) << svgs()->buildError();
  engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (GameObject* a : svgs()->Areas()) {
    // Measured from the drawn pieces, not from colliders (filled areas have none).
    engine::Bounds b = a->getComponent<engine::VectorPictureRenderer>()->bounds();
    lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y)};
    hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y)};
  }
  const engine::Bounds box = svgs()->coll2D->bounds();
  EXPECT_NEAR(box.min().x, lo.x, 1e-3f);
  EXPECT_NEAR(box.min().y, lo.y, 1e-3f);
  EXPECT_NEAR(box.max().x, hi.x, 1e-3f);
  EXPECT_NEAR(box.max().y, hi.y, 1e-3f);
  EXPECT_NEAR(box.size().x, 8.0f, 1e-3f) << "from the left square (100 px) to the right one's end (900 px)";
}

TEST_F(PaintTest, ATapFillsExactlyTheAreaUnderTheFingerInTheChosenColour) {
  open("zz1");
  choose(2);
  // The U's mouth beside the peg lies inside both their boxes but in neither shape.
  tapAt(hookMouth());
  EXPECT_FALSE(filled("col1_hook_0"));
  EXPECT_FALSE(filled("col2_peg_0"));
  // The U's bottom is colour 1: another number ignores the tap, silently.
  const int paintSounds = playing("paint");
  tapAt(hookBottom());
  EXPECT_FALSE(filled("col1_hook_0"));
  EXPECT_EQ(playing("paint"), paintSounds);
  // The peg inside the U's mouth takes colour 2.
  tapAt(peg());
  EXPECT_TRUE(filled("col2_peg_0"));
  EXPECT_TRUE(near(tint("col2_peg_0"), kGreen));
  EXPECT_FALSE(piece("col2_peg_1")->activeSelf()) << "its number goes";
  EXPECT_FALSE(piece("col2_peg_0")->getComponent<engine::MeshCollider2D>()->enabled());
  EXPECT_FALSE(filled("col1_hook_0"));
  EXPECT_EQ(playing("paint"), paintSounds + 1);
  // Colour 2 is complete: its button goes, and the search goes up to colour 3.
  EXPECT_FALSE(palette()->Button(2)->visible());
  EXPECT_EQ(global()->selectColorNum, 3);
  EXPECT_EQ(playing("finishOneKind"), 1);
  const auto& saved = data().finishenArea.at("zz1");
  EXPECT_EQ(saved, std::vector<std::string>{"col2_peg_0"});
}

TEST_F(PaintTest, AWobblingFingerFillsButASlideOrAPinchNever) {
  open("zz1");
  choose(3);
  // A child's finger rolling a few pixels as it lifts still fills.
  tapAt(left(), {{2, -1}, {3, 1}});
  EXPECT_TRUE(filled("col3_left_0"));
  // A slide of 80 screen pixels (drags the picture) fills nothing.
  tapAt(right(), {{30, 0}, {60, 0}, {80, 0}});
  EXPECT_FALSE(filled("col3_right_0"));
  // Two fingers: one resting still on the area, the other pinching beside it.
  const Vec2 r = right();
  input().press(1, r);
  step();
  input().press(2, r + Vec2{300, 0});
  step();
  input().move(2, r + Vec2{500, 0});
  step();
  input().release(2, r + Vec2{500, 0});
  step();
  input().release(1, r);
  step(2);
  EXPECT_FALSE(filled("col3_right_0")) << "a finger that took part in a pinch is no tap";
  // The pinch zoomed the picture, within its limits.
  auto* zoom = svgs()->getComponent<engine::PinchZoom>();
  EXPECT_GE(svgs()->transform().localScale().x, zoom->minScale);
  EXPECT_LE(svgs()->transform().localScale().x, zoom->maxScale);
  // Two fingers landing on the area together are no tap either.
  const Vec2 r2 = right();
  input().press(1, r2);
  input().press(2, r2 + Vec2{4, 4});
  step();
  input().release(1, r2);
  input().release(2, r2 + Vec2{4, 4});
  step(2);
  EXPECT_FALSE(filled("col3_right_0"));
  // And a plain tap after all that does.
  tapAt(right());
  EXPECT_TRUE(filled("col3_right_0"));
}

TEST_F(PaintTest, AHalfColouredPictureIsKeptAndRestoredSilently) {
  const std::vector<std::string> unlocked = data().unlockSuites[SceneNameType::Princess_Room];
  open("zz1");
  choose(1);
  tapAt(hookBottom());
  choose(3);
  tapAt(left());
  ASSERT_TRUE(filled("col1_hook_0"));
  ASSERT_TRUE(filled("col3_left_0"));
  // Kept in the store at once (a phone may kill the game), not only at the next save.
  const std::string stored1 = stored("data");
  EXPECT_NE(stored1.find("col1_hook_0"), std::string::npos);
  EXPECT_NE(stored1.find("col3_left_0"), std::string::npos);
  // Back out with the back button: nothing unlocked, the painting gone.
  global()->back_Btn->getComponent<engine::Button>()->click();
  step(framesFor(3.2));
  EXPECT_EQ(painter->paintGlobal_Go.get(), nullptr);
  EXPECT_TRUE(room(SceneNameType::Princess_Room)->activeSelf());
  EXPECT_EQ(data().unlockSuites[SceneNameType::Princess_Room], unlocked);
  // Opened again: exactly those areas, in their palette colours, without a sound.
  const int paintSounds = playing("paint"), kindSounds = playing("finishOneKind");
  open("zz1");
  ASSERT_TRUE(svgs()->built());
  EXPECT_TRUE(filled("col1_hook_0"));
  EXPECT_TRUE(filled("col3_left_0"));
  EXPECT_FALSE(filled("col2_peg_0"));
  EXPECT_FALSE(filled("col3_right_0"));
  EXPECT_TRUE(near(tint("col1_hook_0"), kRed));
  EXPECT_TRUE(near(tint("col3_left_0"), kBlue));
  EXPECT_FALSE(piece("col1_hook_1")->activeSelf());
  EXPECT_FALSE(palette()->Button(1)->visible()) << "colour 1 was complete";
  EXPECT_TRUE(palette()->Button(3)->visible());
  EXPECT_EQ(global()->selectColorNum, 2) << "the lowest open colour";
  EXPECT_EQ(playing("paint"), paintSounds);
  EXPECT_EQ(playing("finishOneKind"), kindSounds);
  EXPECT_EQ(data().finishenArea.at("zz1").size(), 2u) << "a restore records nothing twice";
}

TEST_F(PaintTest, TheLastAreaFinishesThePictureUnlocksItsSuitAndLeaves) {
  data().unlockSuites[SceneNameType::Princess_Room] = {"g1", "g2"};
  open("zz1");
  choose(1);
  tapAt(hookBottom());
  tapAt(peg());  // colour 2 is chosen after colour 1
  ASSERT_EQ(global()->selectColorNum, 3);
  tapAt(left());
  EXPECT_FALSE(global()->finished());
  tapAt(right());
  ASSERT_TRUE(global()->finished());
  EXPECT_EQ(playing("allFinished"), 1);
  // Unlocked for good and the progress entry gone, in the store too.
  EXPECT_EQ(data().unlockSuites[SceneNameType::Princess_Room], (std::vector<std::string>{"g1", "g2", "zz1"}));
  EXPECT_EQ(data().finishenArea.count("zz1"), 0u);
  const std::string stored1 = stored("data");
  EXPECT_NE(stored1.find("\"zz1\""), std::string::npos);
  EXPECT_EQ(stored1.find("col3_right_0"), std::string::npos);
  EXPECT_EQ(painter->paintFinishedSuite, "zz1");
  EXPECT_TRUE(global()->win_Effect->activeSelf());
  auto events = game::MyFlurry::RecordedNames(game::MyFlurry::Record::Kind::Event);
  EXPECT_NE(std::find(events.begin(), events.end(), "公主房涂色完成3个"), events.end());
  // Inputs off: no collider, the back button dead, the picture going back to its start.
  for (engine::Collider2D* c : svgs()->gameObject().getComponentsInChildren<engine::Collider2D>(true))
    EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(global()->back_Btn->getComponent<engine::Button>()->interactable());
  step(framesFor(0.6));
  EXPECT_NEAR(svgs()->transform().position().x, svgs()->startCenterPos.x, 1e-3f);
  EXPECT_NEAR(svgs()->transform().localScale().x, svgs()->startScale.x, 1e-3f);
  // Still in the paint room until 4 s after the finish, then back to the room.
  step(framesFor(3.0));
  EXPECT_TRUE(room(SceneNameType::NumPaint)->activeSelf());
  ASSERT_NE(painter->paintGlobal_Go.get(), nullptr);
  step(framesFor(1.0) + framesFor(3.2));
  EXPECT_EQ(painter->paintGlobal_Go.get(), nullptr);
  EXPECT_TRUE(room(SceneNameType::Princess_Room)->activeSelf());
  EXPECT_FALSE(room(SceneNameType::NumPaint)->activeSelf());
}

TEST_F(PaintTest, TheFirstAreaEverFilledStartsTheZoomHintOnce) {
  ASSERT_TRUE(data().hitScale);
  open("zz1");
  // The how-to-paint voice greets a child who has never painted, a second after the room
  // is shown.
  step(framesFor(0.3));
  EXPECT_EQ(playing("howPaint_"), 1);
  choose(3);
  tapAt(left());
  EXPECT_FALSE(data().hitScale);
  EXPECT_EQ(stored("data").find("\"hitScale\":true"), std::string::npos);
  EXPECT_EQ(playing("zoomIn_"), 1);
  EXPECT_EQ(playing("howPaint_"), 0) << "one hint at a time";
  EXPECT_EQ(playing("finishOneKind"), 0) << "colour 3 is not complete yet";
  engine::Transform* hand = global()->transform().find("HitHands");
  ASSERT_NE(hand, nullptr);
  // The hand stays until the picture is zoomed by more than 0.2.
  step(framesFor(1.0));
  EXPECT_NE(global()->transform().find("HitHands"), nullptr);
  svgs()->transform().setLocalScale({1.3f, 1.3f, 1});
  step(framesFor(0.5));
  EXPECT_EQ(global()->transform().find("HitHands"), nullptr);
  // Never again.
  tapAt(right());
  step(framesFor(0.5));
  EXPECT_EQ(global()->transform().find("HitHands"), nullptr);
}

TEST_F(PaintTest, TheHowToPaintVoiceWaitsASecondAndNotForOneWhoLeft) {
  dd()->LoadSceneFakeAsync(SceneNameType::NumPaint, true);
  painter->StartPaint("zz1", SceneNameType::Princess_Room);
  step(framesFor(2.5) + 1);  // the paint room is shown
  ASSERT_TRUE(room(SceneNameType::NumPaint)->activeSelf());
  step(framesFor(0.5));
  EXPECT_EQ(playing("howPaint_"), 0) << "not before a second";
  // The player goes straight back out.
  global()->back_Btn->getComponent<engine::Button>()->click();
  step(framesFor(1.0));
  EXPECT_EQ(playing("howPaint_"), 0);
}

TEST_F(PaintTest, AHintHandleClearedByARoomSwitchNeverStopsAReusedPlayer) {
  game::SoundHandle hint = painter->PaintVoiceHint(game::SoundType::zoomIn_);
  ASSERT_TRUE(hint);
  game::AudioSourceItem* player = hint.player();
  // A room switch stops every sound: the player is idle, then taken for another sound.
  audio()->StopAllSound();
  game::SoundHandle other = audio()->PlaySound(game::SoundType::paint, true, false);
  ASSERT_EQ(other.player(), player) << "the same pooled player, reused";
  EXPECT_FALSE(painter->sourceItem) << "the hint's handle reads empty";
  painter->PaintVoiceHint(game::SoundType::howPaint_);
  EXPECT_TRUE(other) << "the new hint did not stop the unrelated sound";
  EXPECT_EQ(playing("paint"), 1);
  EXPECT_EQ(playing("howPaint_"), 1);
  // While a hint plays, the next one stops it.
  painter->PaintVoiceHint(game::SoundType::zoomIn_);
  EXPECT_EQ(playing("howPaint_"), 0);
  EXPECT_EQ(playing("zoomIn_"), 1);
}

TEST_F(PaintTest, ThePictureWaitsForThePaintingToStartHoweverLongTheRoomStaysHidden) {
  painter->StartPaint("zz1", SceneNameType::Princess_Room);  // the paint room is hidden
  step(framesFor(1.0));
  ASSERT_NE(svgs(), nullptr);
  EXPECT_FALSE(svgs()->built()) << "nothing listens yet";
  dd()->LoadSceneFakeAsync(SceneNameType::NumPaint, true);
  step(framesFor(3.0) + 2);
  step(framesFor(0.3));
  EXPECT_TRUE(svgs()->built()) << svgs()->buildError();
  EXPECT_EQ(global()->selectColorNum, 1);
}

TEST_F(PaintTest, AStaleChoiceOfAnEarlierPictureIsNeverUsed) {
  game::NumPaintGlobal::selectColor = Color{0.1f, 0.2f, 0.3f, 1};
  open("zz1");
  tapAt(hookBottom());
  EXPECT_TRUE(near(tint("col1_hook_0"), kRed)) << "the build chose colour 1";
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

TEST_F(PaintTest, AWideScreenGetsThePhoneLayoutAndItsStartingScales) {
  EXPECT_FALSE(game::NumberPaint::IsPad(1920, 1080)) << "16:9 (1.78) is a phone";
  EXPECT_TRUE(game::NumberPaint::IsPad(2048, 1536)) << "4:3 (1.33) is a tablet";
  open("g10");
  ASSERT_TRUE(svgs()->built()) << svgs()->buildError();
  EXPECT_FALSE(painter->ispadBg);
  EXPECT_FLOAT_EQ(palette()->transform().localPosition().x, game::NumPaintGlobal::kPhoneGridX);
  EXPECT_FLOAT_EQ(palette()->grid->spacing.x, game::NumPaintGlobal::kPhoneSpacing);
  EXPECT_TRUE(global()->board_phone->activeSelf());
  EXPECT_FALSE(global()->board_Pad->activeSelf());
  // "g10" starts larger on a phone, and zooms between 0.8 and 10 times that.
  auto* zoom = svgs()->getComponent<engine::PinchZoom>();
  EXPECT_NEAR(svgs()->transform().localScale().x, 1.4f, 1e-5f);
  EXPECT_NEAR(zoom->minScale, 1.12f, 1e-5f);
  EXPECT_NEAR(zoom->maxScale, 14.f, 1e-4f);
}

TEST_F(PaintTest, ATabletGetsItsLayoutAndPicturesOfTheLaterRoomsStartSmaller) {
  engine::platform::current().setScreenSize(2048, 1536);
  input().setScreenSize({2048, 1536});
  // Into the ice room first: the picture is opened from there.
  dd()->LoadSceneFakeAsync(SceneNameType::Ice_Room, true);
  step(framesFor(3.0) + 2);
  ASSERT_TRUE(room(SceneNameType::Ice_Room)->activeSelf());
  open("ice3", SceneNameType::Ice_Room);
  ASSERT_TRUE(svgs()->built()) << svgs()->buildError();
  EXPECT_TRUE(painter->ispadBg);
  EXPECT_FLOAT_EQ(palette()->transform().localPosition().x, game::NumPaintGlobal::kPadGridX);
  EXPECT_FLOAT_EQ(palette()->grid->spacing.x, game::NumPaintGlobal::kPadSpacing);
  EXPECT_TRUE(global()->board_Pad->activeSelf());
  EXPECT_FALSE(global()->board_phone->activeSelf());
  auto* zoom = svgs()->getComponent<engine::PinchZoom>();
  EXPECT_NEAR(svgs()->transform().localScale().x, 0.6f, 1e-5f);
  EXPECT_NEAR(zoom->minScale, 0.48f, 1e-5f);
  EXPECT_NEAR(zoom->maxScale, 6.f, 1e-4f);
}

}  // namespace
}  // namespace painttest

namespace painttest {
namespace {

TEST_F(PaintTest, ThePictureDraggedOutOfItsFrameComesBackAfterTheFingerLifts) {
  open("zz1");
  ASSERT_TRUE(svgs()->built());
  const float x0 = svgs()->transform().position().x;
  // A finger on the board beside the picture (the big catching box) drags it far right.
  const Vec2 from = screenOf({x0 - 6.f, -3.5f, 0});
  input().press(1, from);
  step();
  for (int i = 1; i <= 10; ++i) {
    input().move(1, from + Vec2{120.f * i, 0});
    step();
  }
  EXPECT_NEAR(svgs()->transform().position().x, x0 + 12.f, 0.05f) << "it follows the finger";
  input().release(1, from + Vec2{1200, 0});
  step(framesFor(1.0));
  // Pulled back until 2 units of it are inside the frame's right edge.
  const engine::Bounds box = svgs()->coll2D->bounds();
  const float right = global()->rightUp_Tf->transform().position().x;
  EXPECT_NEAR(right - box.min().x, game::LimitedPos::kKeepInside, 0.05f);
  EXPECT_FALSE(filled("col3_left_0")) << "a drag is no tap";
}

}  // namespace
}  // namespace painttest
