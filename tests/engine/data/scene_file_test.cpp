/*
 * Loads scenes from JSON text and checks the objects, fields, references and listeners that come
 * out, the error messages, and the copying of templates. Prop carries fields of many kinds for a
 * scene to set, and records what it sees in awake and how often it is tapped. The fixture's load
 * drives a builder by steps until it is done, then either returns its error or hands the finished
 * roots to the world, so a failed load has nothing adopted. The shared Resources root points at
 * the fixtures folder during each test and is set to DH_ASSETS_DIR after it.
 */
#include <gtest/gtest.h>

#include "engine/data/dump.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"

using namespace engine;

namespace {

// Scene text may give a room by name or by number: "Princess_Room" and 1 load as the same value.
DH_ENUM(Room, Apartment = 0, Princess_Room = 1)

class Prop : public Component {
 public:
  float speed = 1;
  std::string label;
  Room room = Room::Apartment;
  // Filled from a "ref" that gives an object's id or its path; other instead takes the Prop found
  // on the object its ref leads to.
  Handle<GameObject> buddy;
  Handle<Prop> other;
  std::vector<int> numbers;
  std::map<Room, std::vector<std::string>> suites;
  Listeners onTap;
  // Not declared as a field below, so scene text cannot set it; only Tap changes it.
  int taps = 0;
  // -1 means awake has not run, 0 that it ran without a buddy, 1 that the reference was already in
  // place.
  int awakeSawBuddy = -1;
  void Tap() { ++taps; }
  void awake() override { awakeSawBuddy = buddy ? 1 : 0; }
  // The strings are the keys that scene text uses under "fields"; a key not listed here is an
  // error. method does the same for the names a listener may call.
  static void declareFields(Fields& f) {
    f.field("speed", &Prop::speed)
        .field("label", &Prop::label)
        .field("room", &Prop::room)
        .field("buddy", &Prop::buddy)
        .field("other", &Prop::other)
        .field("numbers", &Prop::numbers)
        .field("suites", &Prop::suites)
        .field("onTap", &Prop::onTap);
    f.method("Tap", &Prop::Tap);
  }
};

struct SceneFiles : ::testing::Test {
  void SetUp() override {
    Resources::instance().setRoot(std::string(DH_TEST_SOURCE_DIR) + "/engine/data/fixtures");
    addJsonSceneProvider(world);
  }
  void TearDown() override { Resources::instance().setRoot(DH_ASSETS_DIR); }
  std::string load(const std::string& text) {
    auto b = makeJsonSceneBuilder("test.json", text, 2);
    // step returns true when the builder is finished, whether it failed or not, so error is looked
    // at only after the loop.
    while (!b->step(world)) {
    }
    if (!b->error().empty()) return b->error();
    for (GameObject* r : b->takeRoots()) world.adopt(r);
    return "";
  }
  World world;
};

}  // namespace
// Makes the type known under the name "Prop", which the scene texts use in "type" and "component".
DH_REGISTER_COMPONENT(Prop);

TEST_F(SceneFiles, LoadsTreeFieldsReferencesAndListenersBeforeAwake) {
  std::string err = load(R"({"objects": [
    {"name": "Room", "transform": {"position": [1, 2, 3], "rotation": 90, "scale": 2},
     "children": [
       {"name": "Shelf", "id": "s1", "components": [{"type": "Prop", "fields": {
          "speed": 2.5, "label": "top", "room": "Princess_Room", "buddy": {"ref": "later"},
          "other": {"ref": "Room/Lamp"}, "numbers": [1, 2, 3],
          "suites": {"Princess_Room": ["a", "b"], "Apartment": []},
          "onTap": [{"target": {"ref": "Room/Lamp"}, "component": "Prop", "method": "Tap"}]}}]},
       {"name": "Lamp", "id": "later", "active": false, "components": [{"type": "Prop", "fields": {"room": 1}}]}
     ]}
  ]})");
  ASSERT_EQ(err, "");
  GameObject* shelf = world.find("Room/Shelf");
  ASSERT_NE(shelf, nullptr);
  auto* p = shelf->getComponent<Prop>();
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->room, Room::Princess_Room);
  EXPECT_EQ(p->buddy.get(), world.find("Room/Lamp")) << "a reference to an object defined later";
  EXPECT_EQ(p->awakeSawBuddy, 1) << "references are resolved before the scene wakes up";
  EXPECT_EQ(p->other.get(), world.find("Room/Lamp")->getComponent<Prop>());
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->suites[Room::Princess_Room], (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(world.find("Room/Lamp")->activeSelf());
  EXPECT_EQ(world.find("Room/Lamp")->getComponent<Prop>()->room, Room::Princess_Room);
  // Lamp is inactive, yet its method is still called.
  p->onTap.invoke();
  EXPECT_EQ(world.find("Room/Lamp")->getComponent<Prop>()->taps, 1);
  Vec3 pos = world.find("Room")->transform().position();
  EXPECT_EQ(pos, (Vec3{1, 2, 3}));
  // A single number for rotation turns about z.
  EXPECT_NEAR(world.find("Room")->transform().localEulerAngles().z, 90, 1e-3);

  Json d = dumpWorld(world);
  // Room, Shelf and Lamp in tree order, with the inactive Lamp included.
  ASSERT_EQ(d["objects"].size(), 3u);
  EXPECT_EQ(d["objects"][1]["path"], "Room/Shelf");
  EXPECT_EQ(d["objects"][1]["components"][0]["fields"]["room"], "Princess_Room");
  // Written as a path although the scene used the id "later".
  EXPECT_EQ(d["objects"][1]["components"][0]["fields"]["buddy"]["ref"], "Room/Lamp");
}

TEST_F(SceneFiles, EveryKindOfErrorNamesFileJsonPathAndProblem) {
  // The JSON paths count from 0 while columns count from 1: in the syntax case, column 28 is the
  // second of the two commas.
  struct Case {
    const char* what;
    const char* text;
    const char* expected;  // a part of the message
  } cases[] = {
      {"syntax", R"({"objects": [ {"name": "a",, } ]})", "test.json: /objects/0/name: parse error at line 1, column 28: syntax error"},
      {"unknown type", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "test.json: /objects/0/components/0: unknown component type \"Nope\""},
      {"unknown field", R"({"objects": [{"components": [{"type": "Prop", "fields": {"sped": 1}}]}]})",
       "test.json: /objects/0/components/0/fields/sped: unknown field of Prop"},
      {"wrong type", R"({"objects": [{"children": [{"components": [{"type": "Prop", "fields": {"speed": "fast"}}]}]}]})",
       "test.json: /objects/0/children/0/components/0/fields/speed: expected a number, got a string"},
      {"bad enum", R"({"objects": [{"components": [{"type": "Prop", "fields": {"room": "Attic"}}]}]})",
       "/objects/0/components/0/fields/room: \"Attic\" is not a value of Room"},
      {"dangling ref", R"({"objects": [{"components": [{"type": "Prop", "fields": {"buddy": {"ref": "ghost"}}}]}]})",
       "/objects/0/components/0/fields/buddy: reference \"ghost\" leads nowhere"},
      {"ref without component", R"({"objects": [{"name": "x"}, {"components": [{"type": "Prop", "fields": {"other": {"ref": "x"}}}]}]})",
       "has no component of the referenced type"},
      {"list element", R"({"objects": [{"components": [{"type": "Prop", "fields": {"numbers": [1, "two"]}}]}]})",
       "/fields/numbers/1: expected a whole number"},
      {"unknown member", R"({"objects": [{"nmae": "a"}]})", "/objects/0: unknown member \"nmae\""},
      {"missing template", R"({"objects": [{"template": "props/none"}]})", "/objects/0/template: template \"props/none\""},
      {"bad listener", R"({"objects": [{"components": [{"type": "Prop", "fields": {"onTap": [{"target": null, "component": "Prop", "method": "Fly"}]}}]}]})",
       "/fields/onTap/0: component type \"Prop\" has no method \"Fly\""},
  };
  for (const auto& c : cases) {
    size_t before = world.objectCount();
    std::string err = load(c.text);
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": got \"" << err << "\"";
    // The count is compared after one step, so clearing up may take until then but no longer.
    world.step(0);
    EXPECT_EQ(world.objectCount(), before) << c.what << ": a failed load leaves nothing behind";
  }
}

TEST_F(SceneFiles, TemplatesInstancesOverridesAndNamedScenes) {
  std::string err = load(R"({"objects": [
    {"template": "props/ball", "name": "Ball2", "transform": {"position": [5, 0, 0]},
     "overrides": [{"path": "Spot", "component": "Prop", "fields": {"label": "changed"}}]},
    {"name": "Holder", "children": [{"template": "props/ball"}]}
  ]})");
  ASSERT_EQ(err, "");
  GameObject* ball = world.find("Ball2");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->transform().position(), (Vec3{5, 0, 0}));
  auto* spot = world.find("Ball2/Spot")->getComponent<Prop>();
  EXPECT_EQ(spot->label, "changed");
  EXPECT_EQ(spot->buddy.get(), ball) << "references inside the template point into this copy";
  // The second copy has no overrides, so "plain" shows that the change to Ball2 did not reach the
  // template or its other copy.
  EXPECT_EQ(world.find("Holder/Ball/Spot")->getComponent<Prop>()->label, "plain");
  EXPECT_TRUE(world.find("Holder/Ball/Spot")->activeInHierarchy());

  // The template itself stays dormant and out of the scene.
  GameObject* tmpl = world.service<TemplateLibrary>().get("props/ball");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_TRUE(tmpl->isDormant());
  EXPECT_FALSE(tmpl->transform().find("Spot")->gameObject().activeInHierarchy());

  // Loading a named scene replaces the one before, so the earlier objects are gone.
  EXPECT_EQ(world.loadScene("Tiny"), "");
  EXPECT_EQ(world.activeScene().name(), "Tiny");
  EXPECT_NE(world.find("Only"), nullptr);
  EXPECT_EQ(world.find("Ball2"), nullptr);
}
