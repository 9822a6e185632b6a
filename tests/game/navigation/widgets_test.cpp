// The language variants and the small widgets: hint pictures by language, sprite buttons
// that overlap, the pulsing logo, the hover enlargement, model buttons of both kinds and the
// one-finger drag.
#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/navigation/ModelButton.hpp"
#include "game/navigation/ModelDrag.hpp"
#include "game/navigation/SetHintLanguage.hpp"
#include "game/navigation/SpriteAlpha.hpp"
#include "game/navigation/SpriteButton.hpp"
#include "game/navigation/UIChange.hpp"
#include "engine/anim/armature.hpp"
#include "engine/anim/anim_fixture.hpp"
#include "game/navigation/SetLanguage_DB.hpp"
#include "widgets_fixture.hpp"

namespace widgettest {
namespace {

using engine::GameObject;
using game::DontDestory;

// ---------------------------------------------------------------------------- language

class Language : public WidgetTest {
 protected:
  /// A hint with `en` English and `zh` Chinese pictures, all shown at first.
  game::SetHintLanguage* hint(int en, int zh) {
    // The pictures become children of the hint, and both lists are filled before the caller takes
    // a step, so the component finds them complete when the world next runs. The counts are free,
    // which lets a test pass lists of unequal length.
    GameObject* go = world().createObject("Hint");
    auto* h = go->addComponent<game::SetHintLanguage>();
    for (int i = 0; i < en; ++i) h->englishs.emplace_back(world().createObject("en" + std::to_string(i), go));
    for (int i = 0; i < zh; ++i) h->chineses.emplace_back(world().createObject("zh" + std::to_string(i), go));
    return h;
  }
  // Reads the object's own flag, not whether its parents are shown. An empty list gives true for
  // either value of `shown`, so a check means something only when the hint was made with pictures
  // in that list.
  static bool allShown(const std::vector<engine::Handle<GameObject>>& list, bool shown) {
    for (const auto& h : list)
      if (h->activeSelf() != shown) return false;
    return true;
  }
};

// Both lists are checked in each case, so showing the right pictures is not enough: the other
// language's must be hidden too. Any Chinese locale, with underscore or hyphen, gives the Chinese
// pictures; French, which has none of its own, gets the English ones.
TEST_F(Language, EachHintShowsTheVariantOfTheSystemLanguage) {
  struct Case {
    const char* locale;
    bool chinese;
  };
  for (Case c : {Case{"en_US", false}, Case{"zh_CN", true}, Case{"zh_TW", true}, Case{"zh-Hant-HK", true},
                 Case{"fr_FR", false}}) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(engine::platform::current().setLanguageOverride(c.locale));
    // The order matters: first the locale, then the reset of the state held for the process, then
    // a new hint. A hint made before the reset could still be answered with the language of the
    // previous case.
    DontDestory::ResetProcessState();
    game::SetHintLanguage* h = hint(2, 2);
    step(2);
    EXPECT_TRUE(allShown(h->chineses, c.chinese));
    EXPECT_TRUE(allShown(h->englishs, !c.chinese));
  }
}

TEST_F(Language, ListsOfDifferentLengthsChangeNothingAndSaySo) {
  // The capture has to exist before the steps below, because the message comes while the world
  // runs and not when the hint is made.
  frametest::LogCapture log;
  ASSERT_TRUE(engine::platform::current().setLanguageOverride("zh_CN"));
  DontDestory::ResetProcessState();
  game::SetHintLanguage* h = hint(2, 1);
  step(2);
  // With two English pictures against one Chinese, even the English ones stay shown under a
  // Chinese system. The hint leaves both lists as they were instead of switching the part that
  // matches.
  EXPECT_TRUE(allShown(h->englishs, true));
  EXPECT_TRUE(allShown(h->chineses, true));
  EXPECT_TRUE(log.contains("中英文个数不一样"));
}

TEST_F(Language, AGrownUpsChoiceWinsOverTheSystemAndSwitchesShownHintsAtOnce) {
  game::SetHintLanguage* h = hint(1, 1);  // the system speaks English here
  step(2);
  ASSERT_TRUE(allShown(h->englishs, true));
  EXPECT_TRUE(DontDestory::SetLanguageChoice("zh"));
  EXPECT_TRUE(DontDestory::Iszh());
  EXPECT_EQ(DontDestory::MyLanguage(), "ChineseSimplified");
  // No step lies between the choice and this check, so the switch must reach hints already shown
  // inside the SetLanguageChoice call itself.
  EXPECT_TRUE(allShown(h->chineses, true));
  EXPECT_TRUE(allShown(h->englishs, false));
  // A later hint follows the choice too.
  game::SetHintLanguage* later = hint(1, 1);
  step(2);
  EXPECT_TRUE(allShown(later->chineses, true));
  // Back to the system's language.
  EXPECT_TRUE(DontDestory::SetLanguageChoice(""));
  // An empty choice means "follow the system", which is English in this test, so both the old hint
  // and the later one must turn back, again without a step.
  EXPECT_FALSE(DontDestory::Iszh());
  EXPECT_TRUE(allShown(h->englishs, true));
  EXPECT_TRUE(allShown(later->chineses, false));
  // Nonsense is refused and changes nothing.
  EXPECT_FALSE(DontDestory::SetLanguageChoice("klingon"));
  EXPECT_EQ(DontDestory::LanguageChoice(), "");
  EXPECT_FALSE(DontDestory::Iszh());
}

TEST_F(Language, ASkeletonSlotTakesItsLanguagesDisplayAFifthOfASecondAfterStartAndOnEveryChange) {
  ASSERT_TRUE(engine::platform::current().setLanguageOverride("zh_CN"));
  DontDestory::ResetProcessState();
  // The wait is measured in world time, so the step is fixed at 1/60 s to make the counts below
  // exact: 2 steps are 0.033 s, and 14 steps are 0.233 s, just past the fifth of a second.
  world().setFixedDelta(1.f / 60.f);
  GameObject* fig = animtest::spawn(world());
  engine::Armature& arm = animtest::armature(fig);
  ASSERT_EQ(arm.slotDisplay("body"), 0);
  // The figure is switched off while the component is added and filled in, so that it comes alive
  // with its slot name and both display numbers already set.
  fig->setActive(false);
  auto* lang = fig->addComponent<game::SetLanguage_DB>();
  lang->slotName = "body";
  lang->index_CH = 1;
  lang->index_EN = 0;
  fig->setActive(true);
  step(2);
  EXPECT_EQ(arm.slotDisplay("body"), 0) << "not yet: the skeleton may still be building";
  step(12);  // 0.23 s in all
  EXPECT_EQ(arm.slotDisplay("body"), 1);
  // Once the start delay is over, a change of language is applied within the call: the display
  // goes from 1 back to 0 with no step in between.
  DontDestory::SetLanguageChoice("en");
  EXPECT_EQ(arm.slotDisplay("body"), 0);
  // A slot the skeleton does not have changes nothing and says so.
  frametest::LogCapture log;
  lang->slotName = "hat";
  EXPECT_FALSE(lang->Apply(true));
  EXPECT_EQ(arm.slotDisplay("body"), 0);
  EXPECT_TRUE(log.contains("no slot hat"));
}

// ---------------------------------------------------------------------------- sprite buttons

class SpriteButtons : public WidgetTest {
 protected:
  /// A w x h sprite button at (x, y) drawn at `order`; its clicks land in `clicks`.
  game::SpriteButton* button(const std::string& name, float x, float y, int order, float w = 2, float h = 2) {
    // The sprite is centred on the object, so a button of width 2 at x = 1 covers x 0 to 2. The
    // listener keeps its own copy of `name`, because the reference passed in may be gone by the
    // time a click arrives.
    GameObject* go = world().createObject(name);
    go->transform().setPosition({x, y, 0});
    auto* sr = go->addComponent<engine::SpriteRenderer>();
    sr->setSprite(square(w, h));
    sr->sortingOrder = order;
    auto* b = go->addComponent<game::SpriteButton>();
    b->MyOnClick.addListener([this, name] { clicks.push_back(name); });
    return b;
  }
  // Takes world units and turns them into pixels through the camera. Finger down and finger up get
  // a step each, so the buttons see two separate events.
  void press(float x, float y) {
    input().press(0, at(x, y));
    step();
    input().release(0, at(x, y));
    step();
  }
  std::vector<std::string> clicks;
};

// Low covers x -1 to 1 and High 0 to 2. Far has the highest order, 50, yet must not win the press
// at 0.5: the order is compared only between buttons that lie under the finger.
TEST_F(SpriteButtons, OnlyTheTopMostButtonUnderTheFingerFires) {
  button("Low", 0, 0, 1);
  button("High", 1, 0, 5);        // overlaps Low on x [0, 1]
  button("Far", -6, 0, 50);       // drawn above both, elsewhere on the screen
  step();
  press(-0.5f, 0);  // Low alone
  press(0.5f, 0);   // both: High is in front
  press(1.8f, 0);   // High alone
  press(-6, 0.5f);  // Far
  press(-3, 0);     // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"Low", "High", "High", "Far"}));
}

// Three buttons on one spot with orders 9, 7 and 1. Taking away the front one, first by destroying
// it and then by hiding the next, must hand the press to the next order down; a step follows each
// change before the next press.
TEST_F(SpriteButtons, DestroyedAndHiddenButtonsNoLongerCoverTheOnesBelow) {
  button("Low", 0, 0, 1);
  game::SpriteButton* top = button("Top", 0, 0, 9);
  game::SpriteButton* cover = button("Cover", 0, 0, 7);
  step();
  press(0, 0);
  world().destroy(&top->gameObject());
  step();
  press(0, 0);
  cover->gameObject().setActive(false);
  step();
  press(0, 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Top", "Cover", "Low"}));
  // One made after the others is taken in too.
  button("Newer", 0, 0, 20);
  step();
  press(0, 0);
  EXPECT_EQ(clicks.back(), "Newer");
}

TEST_F(SpriteButtons, AButtonWithoutASpriteRendererSaysSoAndNeverFires) {
  frametest::LogCapture log;
  GameObject* go = world().createObject("Bare");
  auto* b = go->addComponent<game::SpriteButton>();
  int n = 0;
  b->MyOnClick.addListener([&] { ++n; });
  step();
  press(0, 0);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(log.contains("精灵参数为空"));
}

TEST_F(SpriteButtons, ItFiresWhenTheFingerGoesDownNotWhenItSlidesOn) {
  button("B", 0, 0, 1);
  step();
  // The button covers x -1 to 1, so the finger goes down two units outside its edge, then moves to
  // its middle and lifts there. Neither the arrival nor the lift may count as a click.
  input().press(0, at(-3, 0));
  step();
  input().move(0, at(0, 0));
  step(2);
  input().release(0, at(0, 0));
  step();
  EXPECT_TRUE(clicks.empty());
}

// ---------------------------------------------------------------------------- pulsing logo

TEST_F(WidgetTest, TheLogoPulsesBetweenAThirdAndFullFromZeroAt08ASecond) {
  GameObject* go = world().createObject("Logo");
  auto* img = go->addComponent<engine::UiImage>();
  auto* a = go->addComponent<game::SpriteAlpha>();
  a->Logo = engine::Handle<engine::UiImage>(img);
  const float dt = roomtest::kStep;
  // Rises from 0 to 1: 1.25 s at 0.8 a second.
  int up = 0;
  // The limit of 1000 steps ends the loop if the alpha never reaches 1, so a failure shows up in
  // the check below and not as a hang.
  while (a->alpha < 1 && up < 1000) {
    step();
    ++up;
  }
  EXPECT_NEAR(up * dt, 1.25f, 2 * dt);
  // The last step can carry `alpha` a little past 1, so the picture's colour is compared with the
  // value capped at 1.
  EXPECT_FLOAT_EQ(img->color.a, std::min(a->alpha, 1.f));
  EXPECT_FLOAT_EQ(img->color.r, 1.f);
  // Falls to 0.3 (0.7 at 0.8 a second), then rises again.
  float low = 1;
  int down = 0;
  for (; down < 1000; ++down) {
    step();
    low = std::min(low, a->alpha);
    // `change` turns true at the bottom, when the alpha starts to rise again. The step that turns
    // it is not counted in `down`, and the tolerance of two steps covers that.
    if (a->change) break;
  }
  EXPECT_NEAR(down * dt, 0.7f / 0.8f, 2 * dt);
  // The fall is noticed only after a step has passed 0.3, so the lowest value may lie below it by
  // up to one step's worth, 0.8 * dt.
  EXPECT_NEAR(low, 0.3f, 0.8f * dt + 1e-4f);
  const float before = a->alpha;
  step(3);
  EXPECT_GT(a->alpha, before);
}

// ---------------------------------------------------------------------------- hover

TEST_F(WidgetTest, AUiElementGrowsWhileThePointerIsOverIt) {
  // Screen and canvas reference share one size, so a canvas unit is a pixel. The 200 x 200 panel
  // in the middle covers x 400 to 600: the pointer at 500 is over it, and at 900 it is well clear.
  world().service<engine::UiSystem>().setScreenOverride(engine::Rect{0, 0, kScreenW, kScreenH});
  GameObject* canvas = world().createObject("Canvas", camObj);
  canvas->addComponent<engine::Canvas>()->referenceResolution = {kScreenW, kScreenH};
  GameObject* panel = world().createObject("Panel", canvas);
  engine::requireRectTransform(*panel).setSizeDelta({200, 200});
  panel->addComponent<engine::UiImage>();
  panel->addComponent<game::UIChange>();
  world().service<engine::UiSystem>().updateCanvases();
  step();
  input().move(0, {500, 250});
  step();
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(panel->transform().localScale().z, 1.2f);
  input().move(0, {900, 250});
  step();
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.f);
}

// ---------------------------------------------------------------------------- model buttons

class ModelButtons : public WidgetTest {
 protected:
  /// A 2 x 2 model button at (x, y, z) of the mode, with the collider of that mode.
  game::ModelButton* button(const std::string& name, game::_Space mode, float x, float y, float z = 0) {
    GameObject* go = world().createObject(name);
    // The object stays off until collider, mode and listener are in place. A button that woke
    // earlier would settle its collider by the default mode, and it replaces one of the wrong
    // kind.
    go->setActive(false);
    go->transform().setPosition({x, y, z});
    if (mode == game::_Space::_3D) {
      go->addComponent<engine::BoxCollider>()->setSize({2, 2, 1});
    } else {
      go->addComponent<engine::PolygonCollider2D>()->setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    }
    auto* b = go->addComponent<game::ModelButton>();
    b->_space = mode;
    b->MyOnClick.addListener([this, name] { clicks.push_back(name); });
    go->setActive(true);
    return b;
  }
  std::vector<std::string> clicks;
};

TEST_F(ModelButtons, ButtonsOfBothKindsAreFoundByTheirOwnTest) {
  game::ModelButton* flat = button("Flat", game::_Space::_2D, -3, 0);
  game::ModelButton* body = button("Body", game::_Space::_3D, 3, 0);
  step();
  // Flat covers x -4 to -2 and Body 2 to 4, so the first two taps land off-centre inside them and
  // the third hits neither. Afterwards both must have let go of their finger.
  tap(at(-3.5f, 0.5f));
  tap(at(3.5f, -0.5f));
  tap(at(0, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Flat", "Body"}));
  EXPECT_EQ(flat->FingerID, game::ModelButton::kNoFinger);
  EXPECT_EQ(body->FingerID, game::ModelButton::kNoFinger);
}

TEST_F(ModelButtons, AFlatButtonUnderABodyStillAnswersAndTheFrontFlatOneWins) {
  button("Flat", game::_Space::_2D, 0, 0, 0);
  button("FrontFlat", game::_Space::_2D, 1.5f, 0, -1);  // overlaps x [0.5, 1], nearer the camera
  GameObject* wall = world().createObject("Wall");
  wall->transform().setPosition({-0.5f, 0, -2});
  wall->addComponent<engine::BoxCollider>()->setSize({1, 1, 1});  // a 3D body in front
  step();
  // The wall covers x -1 to 0 in front of Flat, but a 3D body does not block the test for flat
  // buttons. At 0.7 both flat buttons lie under the finger, and z -1 beats z 0 because the camera
  // stands at z -10.
  tap(at(-0.5f, 0));
  tap(at(0.7f, 0));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Flat", "FrontFlat"}));
}

TEST_F(ModelButtons, OnlyTheFingerThatBeganOnItClicksItWherevertheFingerEnds) {
  button("B", game::_Space::_3D, 0, 0);
  step();
  // The resting finger comes first on purpose: a button that looked only at the first finger would
  // miss the second one. The click comes although the second finger lifts at (5, 2), far outside
  // the button.
  input().press(1, at(-5, 0));  // the first finger rests elsewhere
  step();
  input().press(2, at(0, 0));  // the second begins on the button, slides off, lifts
  step();
  input().move(2, at(5, 2));
  step();
  input().release(2, at(5, 2));
  step();
  EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
  input().release(1, at(-5, 0));
  step();
  EXPECT_EQ(clicks.size(), 1u) << "the resting finger began elsewhere";
  // A finger that slides onto the button and lifts there does nothing.
  input().press(1, at(-5, 0));
  step();
  input().move(1, at(0, 0));
  step();
  input().release(1, at(0, 0));
  step();
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ModelButtons, TwoFingersOnOneButtonClickOnceAndACancelledFingerNotAtAll) {
  button("B", game::_Space::_2D, 0, 0);
  step();
  // Both fingers land in the same step and lift in the same step, so the button must settle on one
  // of them; following both would give two clicks.
  input().press(1, at(-0.3f, 0));
  input().press(2, at(0.3f, 0));
  step();
  input().release(1, at(-0.3f, 0));
  input().release(2, at(0.3f, 0));
  step(2);
  EXPECT_EQ(clicks.size(), 1u);
  input().press(1, at(0, 0));
  step();
  // A cancel ends the touch without a lift, so the count stays at the one click from before.
  input().cancelAll();
  step(2);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ModelButtons, AButtonKeepsTheColliderOfItsModeAndGetsOneWhenMissing) {
  struct Case {
    game::_Space mode;
    bool has3D, has2D;
  };
  // The first two cases start with a collider of the other kind, which must be gone afterwards,
  // and the last two with none. In all four the button ends with exactly one collider, of its own
  // mode.
  for (Case c : {Case{game::_Space::_3D, false, true}, Case{game::_Space::_2D, true, false},
                 Case{game::_Space::_3D, false, false}, Case{game::_Space::_2D, false, false}}) {
    SCOPED_TRACE(int(c.mode));
    GameObject* go = world().createObject("M");
    go->setActive(false);
    if (c.has3D) go->addComponent<engine::BoxCollider>();
    if (c.has2D) go->addComponent<engine::BoxCollider2D>();
    auto* b = go->addComponent<game::ModelButton>();
    b->_space = c.mode;
    go->setActive(true);
    step();
    int n3 = 0, n2 = 0;
    for (engine::Collider* col : go->getComponents<engine::Collider>()) (col->is2D() ? n2 : n3)++;
    EXPECT_EQ(n3, c.mode == game::_Space::_3D ? 1 : 0);
    EXPECT_EQ(n2, c.mode == game::_Space::_2D ? 1 : 0);
    int n = 0;
    b->MyOnClick.addListener([&] { ++n; });
    tap(at(0, 0));
    EXPECT_EQ(n, 1) << "and the button can be tapped";
    // The next case puts its button on the same spot, so this one has to go first or it could take
    // the tap.
    world().destroy(go);
    step();
  }
}

// ---------------------------------------------------------------------------- drag

TEST_F(WidgetTest, AModelDragFollowsTheFingerThatPressedItAndIgnoresASecondOne) {
  GameObject* go = world().createObject("Knob");
  go->transform().setPosition({0, 0, 2});
  auto* d = go->addComponent<game::ModelDrag>();
  d->offset = {0.5f, 0, 0};
  step();
  // The knob was given no collider, yet after the first step it holds a 2D one and no 3D one; the
  // presses below depend on it.
  ASSERT_TRUE(d->box2D);
  EXPECT_FALSE(d->box);
  input().press(1, at(0, 0));
  step();
  EXPECT_TRUE(d->isClick);
  input().move(1, at(2, 1));
  step();
  // With the offset, the finger at x 2 has brought the knob to 2.5, so the second finger does land
  // on it. Had the knob followed that finger to -4, it would stand at -3.5.
  input().press(2, at(2.5f, 1));  // a second finger lands on it
  step();
  input().move(2, at(-4, -2));
  step();
  engine::Vec3 p = go->transform().position();
  EXPECT_NEAR(p.x, 2.5f, 1e-3f);
  EXPECT_NEAR(p.y, 1.f, 1e-3f);
  // Dragging changes x and y only; the depth of 2 set at the start must survive.
  EXPECT_FLOAT_EQ(p.z, 2.f);
  input().release(2, at(-4, -2));
  step();
  EXPECT_TRUE(d->isClick) << "the second finger's release lets nothing go";
  input().release(1, at(2, 1));
  step();
  EXPECT_FALSE(d->isClick);
  // The knob stands at x 2.5, so this finger starts off it. Sliding about afterwards must neither
  // pick the knob up nor move it.
  input().press(3, at(-3, 0));  // elsewhere
  step();
  input().move(3, at(-2, 0));
  step();
  EXPECT_NEAR(go->transform().position().x, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace widgettest
