// The camera moves the same at any frame rate: a swipe and its glide, and the creep while a
// thing is held near the screen's edge, run at 30, 60 and 120 frames a second.
#include <cmath>
#include <map>
#include <vector>

#include "game/interaction/DragMoveCam.hpp"
#include "touch_fixture.hpp"

namespace touchtest {
namespace {

constexpr int kRates[] = {30, 60, 120};

class FrameRate : public TouchTest {
 protected:
  /// Camera x at each multiple of 1/30 s since `start` (a frame at every rate), keyed by
  /// the multiple.
  using Path = std::map<int, float>;
  void keep(Path& path, int rate, int frameIndex) {
    if (frameIndex % (rate / 30) == 0) path[frameIndex / (rate / 30)] = camX();
  }
};

TEST_F(FrameRate, ASwipeAndItsGlideFollowTheSamePath) {
  // The finger crosses 15 units in half a second (7.5 to -7.5 through the still reference
  // camera), lifting as it arrives, then the camera glides.
  const auto fingerAt = [](double t) { return float(7.5 - 30.0 * t); };
  std::map<int, Path> paths;
  for (int rate : kRates) {
    SCOPED_TRACE(rate);
    world().setFixedDelta(1.f / float(rate));
    moveCam()->camTween.kill();
    setCamX(2);
    step();
    Path& path = paths[rate];
    input().press(1, ref(fingerAt(0)));
    step();
    keep(path, rate, 0);
    const int frames = rate / 2;
    for (int k = 1; k <= frames; ++k) {
      const engine::Vec2 p = ref(fingerAt(double(k) / rate));
      if (k < frames)
        input().move(1, p);
      else
        input().release(1, p);  // lifted in the frame it arrives
      step();
      keep(path, rate, k);
    }
    for (int k = frames + 1; k <= frames + rate; ++k) {
      step();
      keep(path, rate, k);
    }
  }
  const Path& at60 = paths[60];
  // At 60 a second it is the glide of old: five last steps (0.5 each) on, over 0.15 s.
  EXPECT_NEAR(at60.at(15), 17.f, 1e-3f) << "one to one while the finger is down";
  EXPECT_NEAR(at60.rbegin()->second, 19.5f, 1e-3f);
  for (int rate : {30, 120}) {
    SCOPED_TRACE(rate);
    ASSERT_EQ(paths[rate].size(), at60.size());
    for (const auto& [i, x] : at60) EXPECT_NEAR(paths[rate].at(i), x, 2e-3f) << "at " << i << "/30 s";
  }
}

TEST_F(FrameRate, TheEdgeCreepMovesAsFastAtEveryRate) {
  std::map<int, Path> paths;
  for (int rate : kRates) {
    SCOPED_TRACE(rate);
    world().setFixedDelta(1.f / float(rate));
    setCamX(0.1f);
    // A toy under 95 % of the screen's width, held there for half a second.
    engine::GameObject* go = world().createObject("Toy");
    go->transform().setPosition({0.1f + (950 - 500) / kPixelsPerUnit, 0, 0});
    go->addComponent<engine::BoxCollider>();
    auto* creep = go->addComponent<game::DragMoveCam>();
    creep->canMove = true;
    step();
    input().press(1, {950, 250});
    step();
    ASSERT_EQ(input().pressedObject(1), go);
    // The creep starts with the first drag frame, a frame after the press: the path is
    // measured from there.
    step();
    const float first = camX();
    Path& path = paths[rate];
    for (int k = 1; k <= rate / 2; ++k) {
      step();
      keep(path, rate, k);
    }
    for (auto& [i, x] : path) x -= first;
    input().release(1, {950, 250});
    step();
    world().destroy(go);
    step();
  }
  // 0.25 units a frame at 60 a second on this 1000-pixel screen: 15 units a second.
  for (int rate : kRates) {
    SCOPED_TRACE(rate);
    for (const auto& [i, x] : paths[rate]) EXPECT_NEAR(x, 15.f * float(i) / 30.f, 1e-3f) << "at " << i << "/30 s";
  }
}

}  // namespace
}  // namespace touchtest
