// The recorder: a session written down and replayed gives the very same frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/input/script_recorder.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "input_fixture.hpp"

using namespace input_test;

namespace {

// Nine significant digits are enough to tell any two different floats apart, so equal text here
// means equal values. The shared num() uses the stream default of six digits: it would print
// 683.1234 as 683.123 and hide a small replay error.
std::string exact(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

/// Everything a frame shows, with positions at full precision.
std::string frameText(const Input& in) {
  std::string out;
  for (const Touch& t : in.touches())
    out += std::to_string(t.fingerId) + ":" + enumName(t.phase) + "(" + exact(t.position.x) + "," +
           exact(t.position.y) + ") ";
  out += "| pointer " + std::to_string(in.pointerFinger()) + " (" + exact(in.pointerPosition().x) + "," +
         exact(in.pointerPosition().y) + ")" + (in.pointerWentDown() ? " down" : "") +
         (in.pointerWentUp() ? " up" : "");
  return out;
}

// The live session and the replays are both built from this, so a difference between their frames
// comes from the input and not from the scene. The world is declared before the input reference,
// which is initialised from it.
struct Room {
  World world;
  Input& input = world.service<Input>();
  explicit Room(Vec2 screen) {
    world.setFixedDelta(1.f / 60);
    input.setScreenSize(screen);
    input.setOrthographic({{0, 0}, 80, -100});
    GameObject* pad = world.createObject("pad");
    pad->addComponent<BoxCollider2D>()->setSize({4, 4});
    pad->addComponent<PointerLog>();
  }
};

/// What the player does before each frame: odd positions (touch coordinates are fractions
/// of pixels), a tap inside one frame, several moves per frame, two fingers, hovering, a
/// focus loss, and idle frames.
std::vector<std::vector<PointerInput>> playerSession() {
  using K = PointerInput::Kind;
  // Slots left unassigned stay empty lists but are still stepped and recorded, so the gaps between
  // events become part of the recording.
  std::vector<std::vector<PointerInput>> f(40);
  f[0] = {{K::Move, 0, {400.25f, 300.5f}}};
  f[2] = {{K::Down, 0, {683.1234f, 384.777f}}};
  f[3] = {{K::Move, 0, {690.5f, 380.1f}}, {K::Move, 0, {701.3f, 377.7f}}, {K::Down, 1, {100.0001f, 700.3333f}}};
  f[4] = {{K::Move, 1, {120.7f, 690.9f}}};
  // Two moves of one finger in the same frame, the case where a recording can keep just the last
  // one, together with a second finger going down.
  f[6] = {{K::Up, 0, {701.3f, 377.7f}}, {K::Move, 0, {800.1f, 200.2f}}};
  // The move after the release is hovering: finger 0 is the mouse, which still has a position when
  // nothing is pressed.
  f[7] = {{K::Down, 2, {683.5f, 384.5f}}, {K::Up, 2, {683.5f, 384.5f}}};  // a quick tap
  f[9] = {{K::CancelAll, 0, {}}};
  f[12] = {{K::Down, 3, {1.5f, 767.25f}}, {K::Move, 3, {2.5f, 760.f}}};
  f[20] = {{K::Up, 3, {3.75f, 751.125f}}};
  return f;
}

TEST(Recorder, RecordThenReplayGivesTheSameFrames) {
  const Vec2 screen{1366, 768};
  // The live session, recorded.
  PointerLog::log().clear();
  Room live(screen);
  InputRecorder rec;
  Lines liveFrames;
  for (const auto& events : playerSession()) {
    // Events are fed before the world steps and the frame is recorded after it, when the input
    // service shows what that step consumed.
    for (const auto& e : events) live.input.feed(e);
    live.world.step(0);
    rec.recordFrame(live.world);
    liveFrames.push_back(frameText(live.input));
  }
  // A copy, because log() returns the shared list and each replay below clears it.
  Lines livePointer = PointerLog::log();
  ASSERT_FALSE(livePointer.empty()) << "the pad was pressed";
  EXPECT_EQ(rec.frameCount(), 40u);

  // Written to a file and read back, as --record then --script do.
  auto path = (std::filesystem::temp_directory_path() / "dh-input-recording.json").string();
  std::string err;
  ASSERT_TRUE(rec.save(path, err)) << err;
  auto script = InputScript::load(path, err);
  // Removed before the assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(script) << err;
  // The step was set as a float, so the expected value is that float widened to double; 1.0 / 60
  // would be a different number and the exact comparison would fail.
  EXPECT_EQ(script->frameStep(), double(1.f / 60));
  EXPECT_EQ(script->screen(), screen);

  // Replayed twice into fresh worlds.
  for (int run = 0; run < 2; ++run) {
    PointerLog::log().clear();
    Room replay(screen);
    ScriptPlayer player(*script);
    Lines frames;
    // The player feeds the frame's input first and the world then consumes it, the same order as
    // in the live loop.
    while (!player.done()) {
      player.step(replay.world);
      replay.world.step(0);
      frames.push_back(frameText(replay.input));
    }
    EXPECT_FALSE(player.failed()) << player.error();
    // Compared separately so that a replay that ends early or late is reported as a length before
    // the full lists are printed.
    EXPECT_EQ(frames.size(), liveFrames.size()) << "run " << run;
    EXPECT_EQ(frames, liveFrames) << "run " << run;
    EXPECT_EQ(PointerLog::log(), livePointer) << "run " << run;
  }
}

TEST(Recorder, ScriptShapeWaitsInFramesOneMovePerFingerAndFrame) {
  Room live({1920, 1080});
  InputRecorder rec;
  live.input.press(1, {100, 1080});
  live.world.step(0);
  rec.recordFrame(live.world);
  live.input.move(1, {110, 1080});
  // Two moves of finger 1 in one frame become a single step at the last place, 120.
  live.input.move(1, {120, 1080});
  live.input.move(kMouseFinger, {5, 1075});
  live.world.step(0);
  rec.recordFrame(live.world);
  for (int i = 0; i < 3; ++i) {
    live.world.step(0);
    rec.recordFrame(live.world);
  }
  live.input.release(1, {120, 1080});
  live.input.cancelAll();
  live.world.step(0);
  rec.recordFrame(live.world);
  live.world.step(0);
  rec.recordFrame(live.world);

  // Seven frames give waits of 1 + 4 + 1 = 6, because the steps after a wait run in the next frame
  // and the first frame needs no wait. The wait of 4 is the move's own frame plus the three idle
  // ones. Heights are flipped against the 1080 screen: 1075 becomes 5. The mouse's move carries no
  // finger field.
  Json steps = rec.toJson()["steps"];
  Json expected = Json::parse(R"([
    {"type": "press", "finger": 1, "at": [100.0, 0.0]},
    {"type": "wait", "frames": 1},
    {"type": "move", "finger": 1, "at": [120.0, 0.0]},
    {"type": "move", "at": [5.0, 5.0]},
    {"type": "wait", "frames": 4},
    {"type": "release", "finger": 1, "at": [120.0, 0.0]},
    {"type": "cancel"},
    {"type": "wait", "frames": 1}
  ])");
  EXPECT_EQ(steps, engine::Json(expected)) << steps.dump(1);
}

}  // namespace
