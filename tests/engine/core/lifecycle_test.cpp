/*
 * Pins down the exact order of component hooks as objects are created, activated, disabled,
 * destroyed and replaced by scene loads. Probe components write each hook to one shared log, and
 * the tests compare that log with a literal list. Adding a component or changing active state runs
 * hooks at once, while start, update and lateUpdate need a world.step. Many tests therefore clear
 * the log after their setup and then step a frame at a time.
 */
#include <gtest/gtest.h>

#include "probe.hpp"

using namespace engine;
using probe::Probe;
using Log = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The log is a static shared by the whole process, so entries of an earlier test would otherwise
  // show up in this one.
  void SetUp() override {
    probe::log().clear();
    world.setFixedDelta(1.f / 60);
  }
  // Passes the tag through the constructor because awake and onEnable can run inside addComponent,
  // too early for a tag assigned afterwards.
  Probe* probeOn(GameObject* go, std::string tag) {
    return go->addComponent<Probe>(std::move(tag));
  }
  World world;
};

TEST_F(Lifecycle, CreateAwakeEnableThenStartBeforeFirstUpdateNextFrame) {
  GameObject* a = world.createObject("a");
  probeOn(a, "a");
  EXPECT_EQ(probe::log(), (Log{"a.awake", "a.onEnable"}));
  world.step(0);
  EXPECT_EQ(probe::log(), (Log{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, ParentFirstOrderOnActivationAndDeactivation) {
  GameObject* root = world.createObject("root");
  // Deactivated before the probes are added, so their awake is held back until the whole tree is
  // switched on.
  root->setActive(false);
  GameObject* child = world.createObject("child", root);
  GameObject* grand = world.createObject("grand", child);
  probeOn(root, "r");
  probeOn(child, "c");
  probeOn(grand, "g");
  EXPECT_TRUE(probe::log().empty()) << "nothing runs under an inactive parent";
  EXPECT_FALSE(grand->activeInHierarchy());
  root->setActive(true);
  EXPECT_EQ(probe::log(), (Log{"r.awake", "r.onEnable", "c.awake", "c.onEnable", "g.awake", "g.onEnable"}));
  probe::log().clear();
  root->setActive(false);
  EXPECT_EQ(probe::log(), (Log{"r.onDisable", "c.onDisable", "g.onDisable"}));
  probe::log().clear();
  root->setActive(true);
  EXPECT_EQ(probe::log(), (Log{"r.onEnable", "c.onEnable", "g.onEnable"})) << "awake runs once only";
}

TEST_F(Lifecycle, DisabledComponentIsAwakenedButNotEnabledOrStarted) {
  GameObject* a = world.createObject("a");
  a->setActive(false);
  Probe* p = probeOn(a, "a");
  p->setEnabled(false);
  a->setActive(true);
  world.step(0);
  EXPECT_EQ(probe::log(), (Log{"a.awake"}));
  p->setEnabled(true);
  world.step(0);
  EXPECT_EQ(probe::log(), (Log{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame) {
  GameObject* a = world.createObject("a");
  Probe* spawner = probeOn(a, "s");
  int frame = 0;
  spawner->onUpdate = [&](Probe& self) {
    if (frame++ == 0) {
      // Created in the middle of s's update: b gets awake and onEnable right away, but its start
      // and first update wait for the next step.
      GameObject* b = self.world().createObject("b");
      probeOn(b, "b");
    }
  };
  world.step(0);
  EXPECT_EQ(probe::filtered(false), (Log{"s.awake", "s.onEnable", "s.start", "b.awake", "b.onEnable"}));
  probe::log().clear();
  world.step(0);
  // b.start comes before s.update although s is older, since pending starts run ahead of the
  // frame's updates.
  EXPECT_EQ(probe::log(), (Log{"b.start", "s.update", "b.update", "s.lateUpdate", "b.lateUpdate"}));
}

TEST_F(Lifecycle, DestroyReadsAsDestroyedAtOnceAndHooksRunAtEndOfFrame) {
  GameObject* a = world.createObject("a");
  GameObject* kid = world.createObject("kid", a);
  probeOn(a, "a");
  probeOn(kid, "k");
  world.step(0);
  probe::log().clear();
  Handle<GameObject> ha(a), hk(kid);
  // Added after a and kid, so its update runs last and both have already logged theirs. The log
  // was cleared before this, which is why x.awake and x.onEnable are in the expected list.
  Probe* killer = probeOn(world.createObject("killer"), "x");
  killer->onUpdate = [&](Probe&) {
    if (ha) world.destroy(ha.get());
    EXPECT_FALSE(ha) << "a destroyed object reads as gone at once";
    EXPECT_FALSE(hk) << "so does its subtree";
  };
  world.step(0);
  // a and kid updated before x destroyed them; they miss lateUpdate.
 Log expected{"x.awake", "x.onEnable", "x.start", "a.update", "k.update", "x.update", "x.lateUpdate", "a.onDisable", "k.onDisable", "a.onDestroy", "k.onDestroy"};
  EXPECT_EQ(probe::log(), expected);
  EXPECT_EQ(world.find("a"), nullptr);
}

TEST_F(Lifecycle, ObjectsCreatedActivatedAndDestroyedFromInsideHooks) {
  // awake of the parent creates a child; onEnable of the child deactivates a sibling;
  // onDestroy creates a new object, which survives.
  GameObject* root = world.createObject("root");
  root->setActive(false);
  GameObject* sib = world.createObject("sib", root);
  probeOn(sib, "sib");
  Probe* rp = probeOn(root, "r");
  rp->onAwake = [&](Probe& self) {
    GameObject* made = self.world().createObject("made", &self.gameObject());
    // Switched off while the probe is added and its callback assigned; the setActive(true) below
    // then runs awake and onEnable with the callback in place.
    made->setActive(false);
    Probe* mp = probeOn(made, "m");
    // Runs while root is still inside its own awake, so sib is switched off before activation
    // reaches it and never logs a hook.
    mp->onEnableFn = [sib](Probe&) { sib->setActive(false); };
    made->setActive(true);
  };
  rp->onDestroyFn = [&](Probe& self) { probeOn(self.world().createObject("phoenix"), "ph"); };
  root->setActive(true);
  EXPECT_EQ(probe::log(), (Log{"r.awake", "m.awake", "m.onEnable", "r.onEnable"}));
  EXPECT_FALSE(sib->activeInHierarchy());
  world.destroy(root);
  world.step(0);
  // Skips the four activation entries already checked above.
  Log tail(probe::log().begin() + 4, probe::log().end());
  // The whole subtree is disabled before the first onDestroy. The phoenix entries sit between
  // r.onDestroy and m.onDestroy because that object is created from inside root's hook.
  EXPECT_EQ(tail, (Log{"r.onDisable", "m.onDisable", "r.onDestroy", "ph.awake", "ph.onEnable", "m.onDestroy"}))
      << "sib was never awake so it gets no onDestroy";
  EXPECT_NE(world.find("phoenix"), nullptr);
  EXPECT_EQ(world.find("root"), nullptr);
}

TEST_F(Lifecycle, DestroyTwiceAndDestroyComponentAlone) {
  GameObject* a = world.createObject("a");
  Probe* p = probeOn(a, "a");
  Probe* q = probeOn(a, "q");
  world.step(0);
  probe::log().clear();
  world.destroy(p);
  world.destroy(p);
  EXPECT_EQ(a->getComponent<Probe>(), q) << "a destroyed component is not found";
  world.step(0);
  // p carries the tag "a". It was destroyed before the step, so it gets no update, and its two
  // closing hooks run once, after q's lateUpdate, despite the second destroy call.
  EXPECT_EQ(probe::log(), (Log{"q.update", "q.lateUpdate", "a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(a->components().size(), 1u);
}

TEST_F(Lifecycle, SceneLoadKeepsSurvivorsAndDestroysTheRest) {
  // Finishes in a single step: returning true reports the build as complete, and takeRoots then
  // hands over the objects by moving the list out.
  struct Builder : SceneBuilder {
    std::vector<GameObject*> roots;
    std::string err;
    bool step(World& w) override {
      GameObject* r = w.createDormantRoot("fresh");
      // Calls the static helper below, which hides the fixture's probeOn. Setting the tag after
      // addComponent is enough here because the root is dormant, so awake has not run yet.
      probeOn(r);
      roots.push_back(r);
      return true;
    }
    static void probeOn(GameObject* g) { g->addComponent<Probe>()->tag = "fresh"; }
    float progress() const override { return 1; }
    const std::string& error() const override { return err; }
    std::vector<GameObject*> takeRoots() override { return std::move(roots); }
  };
  world.addSceneProvider([](const std::string& n) -> std::unique_ptr<SceneBuilder> {
    // A null builder means this provider does not know the name, which is how the load of
    // "Nowhere" comes to fail.
    return n == "Next" ? std::make_unique<Builder>() : nullptr;
  });
  GameObject* keep = world.createObject("keep");
  probeOn(keep, "keep");
  world.dontDestroyOnLoad(keep);
  probeOn(world.createObject("old"), "old");
  probe::log().clear();
  EXPECT_EQ(world.loadScene("Next"), "");
  // The old scene is torn down completely before the new one awakens, and "keep" logs nothing
  // because it is neither disabled nor enabled again.
  EXPECT_EQ(probe::log(), (Log{"old.onDisable", "old.onDestroy", "fresh.awake", "fresh.onEnable"}));
  EXPECT_EQ(world.activeScene().name(), "Next");
  EXPECT_NE(world.find("keep"), nullptr);
  EXPECT_NE(world.find("fresh"), nullptr);
  EXPECT_NE(world.loadScene("Nowhere"), "");
  EXPECT_NE(world.find("fresh"), nullptr) << "a failed load keeps the current scene";
}

TEST_F(Lifecycle, AsyncLoadHoldsActivationAndReportsProgress) {
  // Needs four step calls, one root each, and reports steps / 4 as its progress, so the load
  // spreads over several frames.
  struct Slow : SceneBuilder {
    int steps = 0;
    std::vector<GameObject*> roots;
    std::string err;
    bool step(World& w) override {
      roots.push_back(w.createDormantRoot("part" + std::to_string(steps)));
      return ++steps == 4;
    }
    float progress() const override { return steps / 4.f; }
    const std::string& error() const override { return err; }
    std::vector<GameObject*> takeRoots() override { return std::move(roots); }
  };
  world.addSceneProvider([](const std::string&) { return std::make_unique<Slow>(); });
  auto op = world.loadSceneAsync("Big");
  op->allowSceneActivation = false;
  // Ten frames are more than the four build steps need, so what holds the load back after this is
  // the activation flag alone.
  for (int i = 0; i < 10; ++i) world.step(0);
  // The builder itself reports 4 / 4 = 1 by now; the operation stays at 0.9 until activation is
  // allowed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world.find("part0"), nullptr) << "built but not shown";
  bool completed = false;
  op->completed.add([&] { completed = true; });
  op->allowSceneActivation = true;
  world.step(0);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_NE(world.find("part3"), nullptr);
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveAndDisabled) {
  GameObject* hidden = world.createObject("hidden");
  probeOn(hidden, "h");
  hidden->setActive(false);
  GameObject* off = world.createObject("off");
  probeOn(off, "o")->setEnabled(false);
  GameObject* on = world.createObject("on");
  Probe* want = probeOn(on, "w");
  EXPECT_EQ(world.findObjectOfType<Probe>(), want);
  // Passing true also counts the probe on the inactive object and the disabled one: h, o and w
  // make three.
  EXPECT_EQ(world.findObjectsOfType<Probe>(true).size(), 3u);
}

TEST_F(Lifecycle, DisablingOnlyTheComponentSkipsUpdate) {
  GameObject* a = world.createObject("a");
  Probe* p = probeOn(a, "a");
  world.step(0);
  p->setEnabled(false);
  probe::log().clear();
  world.step(0);
  EXPECT_TRUE(probe::log().empty());
  p->setEnabled(true);
  world.step(0);
  EXPECT_EQ(probe::log(), (Log{"a.onEnable", "a.update", "a.lateUpdate"})) << "start runs once only";
}

}  // namespace
