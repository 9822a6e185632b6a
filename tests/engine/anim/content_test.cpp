// The game's own skeletons: every file loads, every picture exists, the animations the game
// plays are there, and the maker's intro runs as its chain of completion notices.
#include <gtest/gtest.h>

#include "anim_fixture.hpp"
#include "engine/data/resources.hpp"

using namespace engine;

namespace {

struct Expected {
  std::string path;
  std::vector<std::string> animations;
  bool loops;  // its animations play for ever (idle loops) rather than once
};

const std::vector<Expected>& expected() {
  static const std::vector<Expected> e = {
      {"Anim/intro_house", {"hd_1"}, false}, {"Anim/intro_star", {"hd"}, false}, {"Anim/intro_word", {"hd"}, false},
      {"Anim/lion", {"idle"}, true},         {"Anim/rabbit", {"idle"}, true},    {"Anim/cat", {"idle"}, true},
      {"Anim/deer", {"idle"}, true},         {"Anim/door", {"open", "close"}, false}, {"Anim/yilong", {"hd"}, false},
      // the fixtures' small skeletons: their actions (the idles loop under them)
      {"Anim/fx_parrot", {"flap", "nod"}, false}, {"Anim/fx_dragon", {"eat"}, false},
      {"Anim/fx_musicbox", {"play"}, true},
      // the pop-art room's lava lamp, speaker and jelly star (their idles and the lamp's glow loop)
      {"Anim/fx_lavalamp", {"switchOn"}, false}, {"Anim/fx_speaker", {"wobble", "hop"}, false},
      {"Anim/fx_jelly", {"squish", "wave", "land"}, false},
  };
  // the dolls' faces: each face holds until another one is asked for
  static const std::vector<Expected> all = [] {
    std::vector<Expected> v = e;
    for (const char* a : {"mao", "lu", "shizi", "tuzi", "houzi", "niao", "hema", "gou", "zhu", "yang", "baozi", "banma", "niu"})
      v.push_back({std::string("Anim/") + a + "_face", {"moren", "xiao", "chi", "shuijiao"}, true});
    return v;
  }();
  return all;
}

TEST(Content, EveryArmatureLoadsWithAllItsPictures) {
  Resources::instance().setRoot(DH_ASSETS_DIR);
  const auto files = Resources::instance().listFolder("Anim", {".json"});
  EXPECT_EQ(files.size(), expected().size()) << "a skeleton in assets/Anim without a check here";
  for (const ResourceEntry* f : files) {
    std::string err;
    auto a = loadArmature(f->path, &err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_EQ(missingArmatureSprites(*a), std::vector<std::string>{}) << f->path;
  }
  for (const Expected& e : expected()) {
    SCOPED_TRACE(e.path);
    auto a = loadArmature(e.path);
    ASSERT_NE(a, nullptr);
    for (const std::string& n : e.animations) {
      const AnimationData* anim = a->animation(n);
      ASSERT_NE(anim, nullptr) << n;
      EXPECT_GT(anim->duration, 0.f) << n;
      EXPECT_EQ(anim->playCount, e.loops ? 0 : 1) << n;
    }
  }
}

TEST(Content, TitleAnimalsIdleWithoutEverCompleting) {
  World w;
  w.setFixedDelta(1.f / 60);
  for (const char* name : {"Anim/lion", "Anim/rabbit", "Anim/cat", "Anim/deer"}) {
    SCOPED_TRACE(name);
    GameObject* go = w.createObject(name);
    go->setActive(false);
    go->addComponent<Armature>()->data.asset = loadArmature(name);
    auto* p = go->addComponent<AnimationPlayer>();
    go->setActive(true);
    EXPECT_EQ(p->currentAnimationName(), "idle") << "the idle loop is the default animation";
    int notices = 0;
    p->completed.add([&](const std::string&) { ++notices; });
    const BonePose head0 = go->getComponent<Armature>()->pose().bones[1];
    animtest::steps(w, 30);
    EXPECT_FALSE(go->getComponent<Armature>()->pose().bones[1] == head0) << "something moves";
    animtest::steps(w, 600);
    EXPECT_EQ(notices, 0);
    // The loop closes: its first and last frames are the same pose.
    ArmaturePose first, last;
    const ArmatureData& d = *go->getComponent<Armature>()->armatureData();
    const AnimationData* idle = d.animation("idle");
    PoseInput a{idle, 0, 1, 0}, b{idle, idle->duration, 1, 0};
    evaluatePose(d, std::span<const PoseInput>(&a, 1), {}, first);
    evaluatePose(d, std::span<const PoseInput>(&b, 1), {}, last);
    for (size_t i = 0; i < first.bones.size(); ++i) {
      EXPECT_NEAR(first.bones[i].rotation, last.bones[i].rotation, 1e-4) << d.bones[i].name;
      EXPECT_NEAR(first.bones[i].scale.y, last.bones[i].scale.y, 1e-5) << d.bones[i].name;
    }
  }
}

TEST(Content, DoorOpensAndClosesAndHoldsEachEnd) {
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* door = animtest::spawn(w, loadArmature("Anim/door"), "Door");
  AnimationPlayer& p = animtest::player(door);
  GameObject* panel = animtest::armature(door).boneObject("panel");
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.f) << "closed in the setup pose";
  std::vector<std::string> done;
  p.completed.add([&](const std::string& n) { done.push_back(n); });
  p.fadeIn("open", 0.2f, 1);
  animtest::steps(w, 40);
  EXPECT_EQ(done, std::vector<std::string>{"open"});
  EXPECT_NEAR(panel->transform().localScale().x, 0.22f, 1e-4) << "stays open";
  p.play("close", 1);
  animtest::steps(w, 30);
  EXPECT_EQ(done, (std::vector<std::string>{"open", "close"}));
  EXPECT_NEAR(panel->transform().localScale().x, 1.f, 1e-4);
  // Played backwards from its end, opening closes the door too.
  p.gotoAndPlayByProgress("open", 1, 1)->setTimeScale(-1);
  animtest::steps(w, 31);
  EXPECT_EQ(done.back(), "open");
  EXPECT_NEAR(panel->transform().localScale().x, 1.f, 1e-4);
}

// The title screen's intro: one player per stage, each on its own object. Each stage's
// completion notice hides it, shows the next one and plays it, as the intro behaviour does.
TEST(Content, IntroChainRunsHd1ThenHdThenHd) {
  World w;
  w.setFixedDelta(1.f / 60);
  GameObject* intro = w.createObject("GameStartAnim");
  GameObject* house = animtest::spawn(w, loadArmature("Anim/intro_house"), "house", intro);
  GameObject* star = animtest::spawn(w, loadArmature("Anim/intro_star"), "star", intro);
  GameObject* word = animtest::spawn(w, loadArmature("Anim/intro_word"), "word", intro);
  star->setActive(false);
  word->setActive(false);

  std::vector<std::string> chain;
  bool finished = false;
  animtest::player(house).completed.add([&](const std::string& n) {
    chain.push_back("house:" + n);
    house->setActive(false);
    star->setActive(true);
    animtest::player(star).play("hd", 1);
  });
  animtest::player(star).completed.add([&](const std::string& n) {
    chain.push_back("star:" + n);
    star->setActive(false);
    word->setActive(true);
    animtest::player(word).play("hd", 1);
  });
  animtest::player(word).completed.add([&](const std::string& n) {
    chain.push_back("word:" + n);
    word->setActive(false);
    intro->setActive(false);
    finished = true;
  });
  animtest::player(house).play("hd_1", 1);

  const float total = loadArmature("Anim/intro_house")->animation("hd_1")->duration +
                      loadArmature("Anim/intro_star")->animation("hd")->duration +
                      loadArmature("Anim/intro_word")->animation("hd")->duration;
  int frames = 0;
  while (!finished && frames < 60 * 20) {
    w.step(0);
    ++frames;
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"house:hd_1", "star:hd", "word:hd"}));
  EXPECT_TRUE(finished);
  // A stage started from the notice of the one before moves from the next frame on, so no
  // frame is lost between stages: the whole takes the three lengths.
  EXPECT_NEAR(frames / 60.f, total, 1.5f / 60);
  EXPECT_FALSE(intro->activeSelf());
}

TEST(Content, IntroStarEndsWhereTheNextStageBegins) {
  // Stage 1 leaves its star at (0, 2.6) at size 1.6; stage 2 starts it there.
  auto house = loadArmature("Anim/intro_house");
  auto star = loadArmature("Anim/intro_star");
  ArmaturePose end, begin;
  const AnimationData* hd1 = house->animation("hd_1");
  const AnimationData* hd = star->animation("hd");
  PoseInput a{hd1, hd1->duration, 1, 0}, b{hd, 0, 1, 0};
  evaluatePose(*house, std::span<const PoseInput>(&a, 1), {}, end);
  evaluatePose(*star, std::span<const PoseInput>(&b, 1), {}, begin);
  const BonePose& s1 = end.bones[static_cast<size_t>(house->boneIndex("star"))];
  const BonePose& s2 = begin.bones[static_cast<size_t>(star->boneIndex("star"))];
  EXPECT_NEAR(s1.position.y, s2.position.y, 1e-4);
  EXPECT_NEAR(s1.scale.x, s2.scale.x, 1e-4);
  EXPECT_NEAR(std::fmod(s1.rotation, 360.f), s2.rotation, 1e-3);
}

}  // namespace
