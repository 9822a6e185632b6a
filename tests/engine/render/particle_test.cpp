// Particles: rate, bursts, lifetime, size and colour over life, play and stop, sprite-shaped
// emission, determinism, and drawing.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

// Drives particle systems through time and checks their counts, positions, sizes, colours and
// pixels. Time moves in two ways: stepping the world advances every system in it by the fixed
// delta, while simulate() advances one system by a chosen amount. emit() adds particles at once,
// without waiting for the rate or a burst. A new system is already playing when this helper
// returns, so tests that need an exact set of particles call stop(true) before emitting by hand.
ParticleSystem* makeSystem(World& w, Vec3 pos = {}) {
  GameObject* go = w.createObject("Particles");
  go->transform().setPosition(pos);
  auto* ps = go->addComponent<ParticleSystem>();
  return ps;
}

TEST(Particles, RateEmitsSteadilyAndLifetimeEndsThem) {
  World w;
  w.setFixedDelta(0.25f);
  auto* ps = makeSystem(w);
  ps->rateOverTime = 4;  // one per 0.25 s step
  ps->startLifetime = {1, 1};
  EXPECT_TRUE(ps->isPlaying());  // play on awake
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    w.step(0);
    // The fifth step adds one particle and ends the first, which has then lived its full second,
    // so the count holds at rate times lifetime, 4 x 1.
    counts.push_back(ps->particleCount());
  }
  // Each lives 1 s = 4 steps: the count climbs to 4 and stays there.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4}));
  ps->stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // living particles finish
  // The youngest particle was born in the last step before stop(), so four steps of 0.25 s are
  // enough to outlive all of them.
  for (int i = 0; i < 4; ++i) w.step(0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->play();
  w.step(0);
  EXPECT_EQ(ps->particleCount(), 1);
  // With true, stop() also removes the living particles, so the system is finished at once instead
  // of fading out.
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(Particles, AOneShotThatDisablesItselfPlaysAgainWhenSwitchedOn) {
  World w;
  w.setFixedDelta(0.25f);
  auto* ps = makeSystem(w);
  ps->rateOverTime = 0;
  ps->bursts = {{0, 3}};
  ps->duration = 0.5f;
  ps->looping = false;
  ps->startLifetime = {0.5f, 0.5f};
  // The action waits for the last particle, not just for the end of emission; otherwise the object
  // would vanish with its particles still showing.
  ps->stopAction = ParticleStopAction::Disable;
  w.step(0);
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_TRUE(ps->gameObject().activeSelf()) << "still showing its particles";
  // The loop ends as soon as the object is off and allows at most 1 s, which covers the 0.5 s
  // duration and the 0.5 s lifetime.
  for (int i = 0; i < 4 && ps->gameObject().activeSelf(); ++i) w.step(0);
  EXPECT_FALSE(ps->gameObject().activeSelf()) << "its last particle gone, it switches off";
  EXPECT_EQ(ps->particleCount(), 0);
  // Switching the object on restarts the system's clock as well, which is why the burst at time 0
  // can fire a second time.
  ps->gameObject().setActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "taken out again, it plays afresh";
  w.step(0);
  EXPECT_EQ(ps->particleCount(), 3) << "its burst fires again";

  // Without the stop action the object stays on after its particles are gone.
  auto* keep = makeSystem(w);
  keep->rateOverTime = 0;
  keep->bursts = {{0, 1}};
  keep->duration = 0.25f;
  keep->looping = false;
  keep->startLifetime = {0.25f, 0.25f};
  for (int i = 0; i < 4; ++i) w.step(0);
  EXPECT_FALSE(keep->isPlaying());
  EXPECT_TRUE(keep->gameObject().activeSelf());
}

TEST(Particles, BurstsFireOncePerCycleAndOneShotSystemsEnd) {
  World w;
  w.setFixedDelta(0.1f);
  auto* ps = makeSystem(w);
  ps->rateOverTime = 0;
  ps->bursts = {{0, 20}, {0.5f, 5}};
  ps->duration = 1;
  ps->looping = false;
  // A lifetime of 5 s outlasts the whole test, so nothing dies and each count is the total emitted
  // so far.
  ps->startLifetime = {5, 5};
  ps->play();
  w.step(0);
  EXPECT_EQ(ps->particleCount(), 20);
  for (int i = 0; i < 4; ++i) w.step(0);  // t = 0.5
  EXPECT_EQ(ps->particleCount(), 25);
  // These steps take the clock from 0.5 s to 1.5 s, beyond the 1 s duration. A system that wrapped
  // round would fire its first burst again and reach 45.
  for (int i = 0; i < 10; ++i) w.step(0);  // past the end of the cycle: no more
  EXPECT_EQ(ps->particleCount(), 25);
  EXPECT_FALSE(ps->isEmitting());
  // Looping: every cycle bursts again, even when one step spans several cycles.
  ps->clear();
  ps->looping = true;
  ps->bursts = {{0, 3}};
  ps->play();
  ps->simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 3);
  // The clock goes from 0.1 to 2.6 s and passes the cycle starts at 1 and 2, so two bursts of 3
  // join the first 3.
  ps->simulate(2.5f);  // two more cycles start inside this step
  EXPECT_EQ(ps->particleCount(), 9);
  ps->maxParticles = 10;
  // Only one place is left under the limit of 10, so 49 of the 50 requested particles are dropped.
  ps->emit(50);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST(Particles, SizeAndColourFollowTheirLife) {
  World w;
  auto* ps = makeSystem(w);
  ps->playOnAwake = false;
  ps->startSpeed = {0, 0};
  ps->startLifetime = {2, 2};
  ps->startSize = {0.5f, 0.5f};
  ps->sizeOverLife = {1, 3};
  ps->startColor = Color{1, 0.5f, 1, 1};
  ps->colorOverLifeStart = Color{1, 1, 1, 1};
  ps->colorOverLifeEnd = Color{0, 1, 1, 0};
  // Clearing here makes the particle emitted next the only one, whatever playing on awake had
  // begun.
  ps->stop(true);
  ps->emit(1);
  ASSERT_EQ(ps->particleCount(), 1);
  const auto& p0 = ps->particles()[0];
  EXPECT_FLOAT_EQ(ps->currentSize(p0), 0.5f);
  EXPECT_EQ(ps->currentColor(p0), (Color{1, 0.5f, 1, 1}));
  ps->simulate(1);  // half its life
  const auto& p1 = ps->particles()[0];
  // Size over life is a factor on the start size: halfway from 1 to 3 is 2, and 0.5 x 2 = 1.
  EXPECT_FLOAT_EQ(ps->currentSize(p1), 1.0f);
  // The life colour at the halfway point is (0.5, 1, 1, 0.5), multiplied channel by channel with
  // the start colour (1, 0.5, 1, 1).
  EXPECT_EQ(ps->currentColor(p1), (Color{0.5f, 0.5f, 1, 0.5f}));
  EXPECT_EQ(p1.position, (Vec3{0, 0, 0}));
}

TEST(Particles, SpeedDirectionAndGravityMoveThem) {
  World w;
  auto* ps = makeSystem(w, {1, 2, 0});
  ps->playOnAwake = false;
  ps->direction = ParticleDirection::Up;
  ps->startSpeed = {2, 2};
  ps->startLifetime = {10, 10};
  ps->gravity = {0, -1};
  ps->stop(true);
  ps->emit(1);
  // Velocity changes before position, so one big step gives 2 - 1 = 1 up and y = 3. Moving first
  // would give 4, and exact integration 3.5, so the step size matters to the expected value.
  ps->simulate(1);
  Vec3 p = ps->particles()[0].position;
  EXPECT_NEAR(p.x, 1, 1e-5f);
  EXPECT_NEAR(p.y, 2 + 2 - 1, 1e-5f);  // v after the step (1 up) times 1 s
  // World space: moving the emitter leaves them behind; local space takes them along.
  ps->transform().setPosition({5, 2, 0});
  // The particle keeps the x = 1 it was born at although its emitter now stands at 5.
  EXPECT_NEAR(ps->bounds().center.x, 1, 1e-4f);
  ps->simulationSpace = ParticleSpace::Local;
  ps->clear();
  ps->emit(1);
  // Bounds are in world coordinates even for local particles, so the emitter's x of 5 is included.
  EXPECT_NEAR(ps->bounds().center.x, 5, 1e-4f);
}

TEST(Particles, SeededWorldsRepeatExactly) {
  auto run = [](uint64_t seed) {
    World w;
    // Seeding comes before the system is made, so every random draw it takes from the world
    // follows the seed.
    w.random().seed(seed);
    w.setFixedDelta(1.f / 30);
    auto* ps = makeSystem(w);
    ps->shape = ParticleShape::Circle;
    ps->radius = 2;
    ps->startSpeed = {0.5f, 3};
    ps->startLifetime = {0.5f, 2};
    ps->rateOverTime = 50;
    // 40 steps are about 1.33 s, longer than the shortest lifetimes of 0.5 s, so the result
    // depends on particles ending as well as on their birth.
    for (int i = 0; i < 40; ++i) w.step(0);
    std::vector<float> out;
    // The values are copied out because the world and its particles end with this call.
    for (const auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.lifetime, p.size});
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  // Equality is exact, with no tolerance: the same seed must give the same floats in the same
  // order.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

class ParticleShapeTest : public testing::Test {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
};

TEST_F(ParticleShapeTest, SpriteShapeEmitsOnlyFromOpaquePixels) {
  World w;
  for (const char* art : {"Art/ring", "Art/star"}) {
    auto sprite = loadSprite(art);
    // A placeholder would have a different outline, so the checks below would say nothing about
    // the real art.
    ASSERT_FALSE(sprite->isPlaceholder());
    auto* ps = makeSystem(w, {3, 1, 0});
    ps->playOnAwake = false;
    ps->startSpeed = {0, 0};
    ps->setShapeSprite(sprite);
    ps->emit(300);
    int inside = 0;
    for (const auto& p : ps->particles()) {
      // Subtracting the emitter's position gives sprite coordinates, which is enough because the
      // emitter is neither rotated nor scaled.
      Vec2 local{p.position.x - 3, p.position.y - 1};
      // Each particle lies on (within half a pixel of) an opaque pixel of the sprite.
      float a = 0;
      // Nine points around the particle are sampled and the highest alpha kept, so a particle on
      // the very edge of an opaque pixel is not judged by its transparent neighbour.
      for (float dx : {-0.005f, 0.f, 0.005f})
        for (float dy : {-0.005f, 0.f, 0.005f}) a = std::max(a, sprite->alphaAtLocal({local.x + dx, local.y + dy}));
      if (a >= 0.5f) ++inside;
    }
    EXPECT_EQ(inside, 300) << art;
    if (std::string(art) == "Art/ring") {
      for (const auto& p : ps->particles()) {
        float r = Vec2{p.position.x - 3, p.position.y - 1}.length();
        EXPECT_GT(r, 0.3f);  // nothing in the ring's hole
        EXPECT_LT(r, 0.5f);
      }
    }
    // Outward from the centre when asked.
    ps->clear();
    ps->direction = ParticleDirection::Outward;
    ps->startSpeed = {1, 1};
    ps->emit(20);
    for (const auto& p : ps->particles()) {
      Vec3 from{p.position.x - 3, p.position.y - 1, 0};
      // A positive dot product means the velocity points away from the emitter's centre.
      EXPECT_GT(from.dot(p.velocity), 0) << art;
    }
  }
}

TEST_F(ParticleShapeTest, FieldsLoadFromAScene) {
  World w;
  const std::string text = R"({"objects": [{"name": "Stars", "components": [{"type": "ParticleSystem", "fields": {
      "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}], "looping": false, "duration": 1,
      "shape": "Sprite", "shapeSprite": "Art/star", "direction": "Outward",
      "startColor": "#ffd700", "startSize": [0.1, 0.2]}}]}]})";
  // The provider answers for its own scene name alone and returns null for others. It holds the
  // text by reference, so the text must outlive the load.
  w.addSceneProvider([&](const std::string& n) -> std::unique_ptr<SceneBuilder> {
    return n == "S" ? makeJsonSceneBuilder("S.json", text) : nullptr;
  });
  ASSERT_EQ(w.loadScene("S"), "");
  auto* ps = w.find("Stars")->getComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->shape, ParticleShape::Sprite);
  // The scene gives the shape sprite as a path, and loading must turn it into a sprite.
  ASSERT_TRUE(ps->shapeSprite);
  EXPECT_EQ(ps->bursts, (std::vector<ParticleBurst>{{0, 12}}));
  w.setFixedDelta(0.1f);
  w.step(0);
  EXPECT_EQ(ps->particleCount(), 12);
  const std::string bad = R"({"objects": [{"name": "X", "components": [{"type": "ParticleSystem", "fields": {
      "bursts": [{"time": 0, "count": -3}]}}]}]})";
  // A second world keeps the failing scene apart from the one loaded above.
  World w2;
  w2.addSceneProvider([&](const std::string& n) -> std::unique_ptr<SceneBuilder> {
    return n == "B" ? makeJsonSceneBuilder("B.json", bad) : nullptr;
  });
  std::string err = w2.loadScene("B");
  // The message must name the field as well as the reason, so that a scene's author can find the
  // mistake.
  EXPECT_NE(err.find("bursts"), std::string::npos) << err;
  EXPECT_NE(err.find("negative"), std::string::npos) << err;
}

class ParticleDrawTest : public test::BackendTest {};
DH_BACKENDS(ParticleDrawTest);

TEST_P(ParticleDrawTest, ParticlesAreDrawnWithTheirColour) {
  test::RenderWorld rw(GetParam());
  auto* ps = makeSystem(rw.world, {0, 0, 0});
  ps->playOnAwake = false;
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};  // 50 px across
  ps->startLifetime = {10, 10};
  ps->startColor = rgba(255, 0, 0);
  ps->stop(true);
  ps->emit(1);
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 0), 2));
  // The particle covers x 135 to 185, so 190 is just outside it.
  EXPECT_TRUE(rw.at(160 + 30, 90, Color::black(), 0));
  // No particle is emitted after this change: the living one turns green because its colour is
  // worked out from startColor when drawn. Half alpha over black gives 128.
  ps->startColor = Color{0, 1, 0, 0.5f};
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(0, 128, 0), 3));
  EXPECT_EQ(rw.display->stats().drawCalls, 1);  // one batch for the whole system
}

}  // namespace
}  // namespace engine
