/*
 * Checks how a world copies object trees and how enums convert to and from text. The first test
 * builds a dormant tree whose Linker holds references into and out of that tree, instantiates it,
 * and compares the copy field by field with its source. The second copies an active object under a
 * parent and looks at its pose. The enum lookups at the end need no world.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "probe.hpp"

using namespace engine;

namespace {

// The values leave a gap between 1 and 5, so a lookup that took the value for a list index would
// fail for Sleepy.
DH_ENUM(Mood, Calm = 0, Happy = 1, Sleepy = 5)

class Linker : public Component {
 public:
  Handle<GameObject> inside;
  Handle<GameObject> outside;
  Handle<probe::Probe> probe;
  std::vector<Handle<GameObject>> list;
  std::map<Mood, float> weights;
  Mood mood = Mood::Calm;
  Color tint;
  // Left out of declareFields on purpose: the source is set to 7, while the copy must show this
  // initializer's 0.
  int notDeclared = 0;
  static void declareFields(Fields& f) {
    f.field("inside", &Linker::inside)
        .field("outside", &Linker::outside)
        .field("probe", &Linker::probe)
        .field("list", &Linker::list)
        .field("weights", &Linker::weights)
        .field("mood", &Linker::mood)
        .field("tint", &Linker::tint);
  }
};

}  // namespace
DH_REGISTER_COMPONENT(Linker);

TEST(Clone, CopiesTreeComponentsAndFieldsAndRemapsInsideReferences) {
  World w;
  GameObject* outsider = w.createObject("outsider");
  GameObject* tmpl = w.createDormantRoot("Toy");
  GameObject* arm = w.createObject("Arm", tmpl);
  arm->transform().setLocalPosition({1, 2, 0});
  GameObject* hidden = w.createObject("Hidden", tmpl);
  hidden->setActive(false);
  auto* pr = arm->addComponent<probe::Probe>();
  pr->tag = "arm";
  auto* l = tmpl->addComponent<Linker>();
  l->inside = arm;
  l->outside = outsider;
  l->probe = pr;
  // One entry for each case a reference can be in: inside the copied tree, outside it, and null.
  // Size and order must survive the copy.
  l->list = {arm, outsider, nullptr};
  l->weights = {{Mood::Happy, 2.f}, {Mood::Sleepy, 0.5f}};
  l->mood = Mood::Sleepy;
  l->tint = {1, 0, 0, 0.5f};
  l->notDeclared = 7;
  EXPECT_FALSE(arm->activeInHierarchy()) << "templates are dormant";

  // Empties the shared log so that the check further down sees just the hooks that instantiate
  // causes.
  probe::log().clear();
  GameObject* copy = w.instantiate(*tmpl);
  ASSERT_NE(copy, nullptr);
  auto* lc = copy->getComponent<Linker>();
  ASSERT_NE(lc, nullptr);
  GameObject* armCopy = &copy->transform().find("Arm")->gameObject();
  EXPECT_NE(armCopy, arm);
  EXPECT_EQ(lc->inside.get(), armCopy) << "a reference inside the copy points at the copy";
  EXPECT_EQ(lc->outside.get(), outsider) << "a reference outside keeps its target";
  EXPECT_EQ(lc->probe.get(), armCopy->getComponent<probe::Probe>());
  ASSERT_EQ(lc->list.size(), 3u);
  EXPECT_EQ(lc->list[0].get(), armCopy);
  EXPECT_EQ(lc->list[1].get(), outsider);
  EXPECT_FALSE(lc->list[2]);
  EXPECT_EQ(lc->weights, l->weights);
  EXPECT_EQ(lc->mood, Mood::Sleepy);
  EXPECT_EQ(lc->tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(lc->notDeclared, 0) << "only declared fields are copied";
  EXPECT_EQ(armCopy->getComponent<probe::Probe>()->tag, "arm");
  EXPECT_EQ(armCopy->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_FALSE(copy->transform().find("Hidden")->gameObject().activeSelf());
  EXPECT_TRUE(armCopy->activeInHierarchy());
  // Only the probe on Arm writes to the log, and its tag already reads "arm" in awake, so the
  // fields were copied before the hooks ran.
  EXPECT_EQ(probe::log(), (std::vector<std::string>{"arm.awake", "arm.onEnable"}));
  EXPECT_EQ(copy->scene(), &w.activeScene());
}

TEST(Clone, CopyUnderParentKeepsLocalPoseAndEnumsLoadByNameOrValue) {
  World w;
  GameObject* parent = w.createObject("parent");
  parent->transform().setLocalPosition({10, 0, 0});
  GameObject* src = w.createObject("src");
  src->transform().setLocalPosition({1, 1, 0});
  GameObject* c = w.instantiate(*src, parent);
  EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 1, 0}));
  // The local pose stays (1, 1, 0) and the parent adds its own: 10 + 1 = 11 in x, 0 + 1 = 1 in y.
  EXPECT_EQ(c->transform().position(), (Vec3{11, 1, 0}));
  EXPECT_EQ(c->transform().parent(), &parent->transform());

  EXPECT_EQ(enumName(Mood::Sleepy), "Sleepy");
  EXPECT_EQ(enumParse<Mood>("Happy"), Mood::Happy);
  EXPECT_FALSE(enumParse<Mood>("Angry"));
  EXPECT_EQ(enumValues<Mood>().size(), 3u);
}
