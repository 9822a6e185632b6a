// A child let loose in each furnished room: up to four fingers at once pressing anywhere,
// mostly on toys, dragging them about at random, letting go, sometimes all touches being
// cancelled (a phone call, the notification shade), sometimes the back button tapped and the
// room entered again. Seeded, so a failure replays. Afterwards, once everything has settled,
// nothing is lost, held, stuck in the air or out of the room, and every count agrees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/frames.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/Food.hpp"
#include "game/fixtures/Cup.hpp"
#include "game/fixtures/ToiletPaper.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/interaction/Vessel.hpp"
#include "game/startup/startup_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::SceneNameType;

using testsupport::kFrame;
using testsupport::framesFor;

class MonkeyBase : public startuptest::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    world().setFixedDelta(kFrame);
  }

  engine::Input& input() { return world().service<engine::Input>(); }
  game::MyGlobal* global() { return game::MonoSingleton<game::MyGlobal>::Instances(); }

  void enter(SceneNameType room) {
    dd()->LoadSceneFakeAsync(room, true);
    step(framesFor(3.0) + 2);
    ASSERT_EQ(global()->ActiveScene_Enum, room);
  }

  /// The room's toys to keep. A toilet-paper sheet is no such toy: its holder makes sheets
  /// from the pool and a sheet thrown away goes back to the pool for good, so sheets are
  /// held to the holder's own rule (expectSheetsAccountedFor) instead.
  std::vector<game::Toys*> toysOf(GameObject* room) {
    std::vector<game::Toys*> out;
    world().forEachObject([&](GameObject& go) {
      if (go.getComponent<game::ToiletPaperItem>()) return;
      if (auto* t = go.getComponent<game::Toys>(); t && go.transform().isChildOf(&room->transform())) out.push_back(t);
    });
    return out;
  }

  /// Every toilet-paper holder of the room: the sheets it made and that were not thrown away
  /// are all still in the room, free and at rest (or held by a doll), no more than its limit,
  /// and while it may make more, one hangs on it for the next child's pull.
  void expectSheetsAccountedFor(GameObject* roomObj, bool shown) {
    const float left = roomObj->transform().find("Left")->position().x;
    const float right = roomObj->transform().find("Right")->position().x;
    world().forEachObject([&](GameObject& hg) {
      auto* holder = hg.getComponent<game::ToiletPaper>();
      if (!holder || !hg.transform().isChildOf(&roomObj->transform())) return;
      SCOPED_TRACE(hg.path());
      int out = 0;
      world().forEachObject([&](GameObject& go) {
        auto* sheet = go.getComponent<game::ToiletPaperItem>();
        if (!sheet || sheet->toiltePaper.get() != holder || !go.activeSelf()) return;  // the template, or pooled
        SCOPED_TRACE(go.path());
        ++out;
        auto* toy = go.getComponent<game::Toys>();
        ASSERT_NE(toy, nullptr);
        EXPECT_FALSE(toy->touchOn);
        EXPECT_EQ(toy->FingerID, -1);
        if (heldByDoll(go)) return;
        EXPECT_TRUE(go.transform().isChildOf(&roomObj->transform())) << "a sheet in the room stays in the room";
        EXPECT_EQ(go.activeInHierarchy(), shown);
        const Vec3 p = go.transform().position();
        EXPECT_GE(p.x, left - 0.01f);
        EXPECT_LE(p.x, right + 0.01f);
      });
      EXPECT_EQ(out, holder->createdCount) << "every sheet made and not thrown away is somewhere to be found";
      EXPECT_LE(holder->createdCount, holder->maxCount);
      // (a holder in a room never entered has not started: it has made none yet; once
      // started it always has one out, since a sheet thrown away while none hangs makes one)
      if (holder->createdCount > 0 && holder->createdCount < holder->maxCount) {
        GameObject* hanging = holder->createdPaper.get();
        ASSERT_NE(hanging, nullptr) << "a sheet hangs ready while more may be made (" << holder->createdCount << " out)";
        EXPECT_TRUE(hanging->activeSelf());
        EXPECT_EQ(hanging->transform().parent(), &hg.transform()) << "on the holder";
      }
    });
  }

  static bool heldByDoll(const GameObject& go) {
    for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
      if (t->gameObject().getComponent<game::Character>()) return true;
    return false;
  }

  /// Once everything has settled: every toy of `roomObj` is still there, free, inside the
  /// room and (in the room shown) active and still; every vessel's count is what it holds;
  /// the camera is inside the room shown.
  void expectAtRest(GameObject* roomObj, const std::vector<game::Toys*>& toys,
                    std::map<const game::Toys*, engine::Handle<GameObject>>& alive, bool shown = true) {
    SCOPED_TRACE(roomObj->name());
    expectSheetsAccountedFor(roomObj, shown);
    const float left = roomObj->transform().find("Left")->position().x;
    const float right = roomObj->transform().find("Right")->position().x;
    const float floorLow = roomObj->transform().find("Right")->position().y;
    for (game::Toys* t : toys) {
      ASSERT_NE(alive[t].get(), nullptr) << "a toy was destroyed";
      const GameObject& go = t->gameObject();
      SCOPED_TRACE(go.path());
      EXPECT_TRUE(go.activeSelf()) << "every toy is back (from the trash too)";
      EXPECT_FALSE(t->touchOn);
      EXPECT_EQ(t->FingerID, -1);
      // One given to a doll goes wherever the doll goes (onto the board too), in its hand
      // or on its head.
      if (heldByDoll(go)) continue;
      EXPECT_EQ(go.activeInHierarchy(), shown);
      const Vec3 p = go.transform().position();
      EXPECT_GE(p.x, left - 0.01f);
      EXPECT_LE(p.x, right + 0.01f);
      EXPECT_GE(p.y, floorLow - 0.01f) << "not below the room";
      EXPECT_LE(p.y, 5.4f) << "not above the room";
      EXPECT_TRUE(go.transform().isChildOf(&roomObj->transform())) << "still in its room";
      if (!shown) continue;
      // At rest: nothing moves any more.
      const Vec3 before = p;
      step(10);
      EXPECT_NEAR(go.transform().position().x, before.x, 1e-4f);
      EXPECT_NEAR(go.transform().position().y, before.y, 1e-4f);
    }

    // Every vessel's count is what it holds, and within its limit.
    world().forEachObject([&](GameObject& go) {
      for (game::Vessel* v : go.getComponents<game::Vessel>()) {
        if (!go.transform().isChildOf(&roomObj->transform())) continue;
        int held = 0;
        // Everything that can be carried counts: toys, the house's foods, cups, pots, dolls. A
        // cooked dish lies where its partner lay without being counted in (it is pooled, and
        // goes when eaten).
        for (int i = 0; i < v->transform().childCount(); ++i) {
          GameObject& c = v->transform().child(i)->gameObject();
          if (!c.getComponent<game::Goods>()) continue;
          if (auto* f = c.getComponent<game::Food>(); f && !f->canRebuild) continue;
          ++held;
        }
        EXPECT_GE(v->itemCount, 0) << go.path();
        if (v->maxCount >= 0) {
          EXPECT_LE(v->itemCount, v->maxCount) << go.path();
        }
        EXPECT_EQ(v->itemCount, held) << go.path() << ": its count and the toys it holds";
      }
    });

    if (!shown) return;
    // The camera came back inside the room: the screen's edges are within its bounds, or at
    // most one edge-creep step past them, where creeping with a dragged thing stops (0.35 for
    // a finger at the screen's edge, a little more for these fingers, which stray up to 40
    // pixels beyond it).
    const float camX = engine::Camera::main()->transform().position().x;
    const float h = dd()->HalfScreenWidth_World();
    const float step = 0.35f + 40.f / (input().screenSize().x / 2) + 1e-3f;
    EXPECT_GE(camX, left + h - step);
    EXPECT_LE(camX, right - h + step);
  }
};

class Monkey : public MonkeyBase, public ::testing::WithParamInterface<const char*> {};
class HouseMonkey : public MonkeyBase {};

/// A finger of the monkey: down for a number of frames, wandering at its own speed.
struct Finger {
  bool down = false;
  Vec2 at;
  Vec2 velocity;
  int framesLeft = 0;
  float speed = 0;  ///< pixels a frame, at most, in x and in y

  /// Puts finger `id` down at `p` for `frames` frames, heading off at random.
  void press(engine::Input& in, int id, Vec2 p, int frames, float maxSpeed, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0, 1);
    speed = maxSpeed;
    down = true;
    at = p;
    velocity = {(unit(rng) - 0.5f) * speed, (unit(rng) - 0.5f) * speed};
    framesLeft = frames;
    in.press(id, at);
  }
  /// One frame of a finger that is down: lifted when its time is up, else moved on, now
  /// and then turning, sometimes up to 40 pixels past the screen's edge.
  void moveOn(engine::Input& in, int id, Vec2 screen, std::mt19937& rng) {
    if (--framesLeft <= 0) {
      in.release(id, at);
      down = false;
      return;
    }
    std::uniform_real_distribution<float> unit(0, 1);
    if (unit(rng) < 0.05f) velocity = {(unit(rng) - 0.5f) * speed, (unit(rng) - 0.5f) * speed};
    at = {std::clamp(at.x + velocity.x, -40.f, screen.x + 40), std::clamp(at.y + velocity.y, -40.f, screen.y + 40)};
    in.move(id, at);
  }
};

TEST_P(Monkey, RandomFingersLoseNothingAndLeaveEveryThingAtRestInTheRoom) {
  const SceneNameType room = engine::enumParse<SceneNameType>(GetParam()).value();
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);
  ASSERT_NO_FATAL_FAILURE(enter(room));
  GameObject* roomObj = world().find(GetParam());
  ASSERT_NE(roomObj, nullptr);
  const std::vector<game::Toys*> toys = toysOf(roomObj);
  ASSERT_GE(toys.size(), 5u);
  std::map<const game::Toys*, engine::Handle<GameObject>> alive;
  for (game::Toys* t : toys) alive[t] = engine::Handle<GameObject>(&t->gameObject());

  const Vec2 screen = input().screenSize();
  ASSERT_GT(screen.x, 0);
  const Vec2 backButton = input().designToScreen({111, 111});
  // DH_MONKEY_SEED=n explores other runs by hand; the suite always plays the same one.
  const char* seedText = std::getenv("DH_MONKEY_SEED");
  const unsigned seed = unsigned(std::hash<std::string>{}(GetParam()) & 0xffffffu) + (seedText ? unsigned(std::atoi(seedText)) : 0u);
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  Finger fingers[4];
  int leaves = 0, cancels = 0, pickups = 0;

  for (int frame = 0; frame < framesFor(40); ++frame) {
    const bool switching = global()->LoadingMask.get() && global()->LoadingMask->gameObject().activeSelf();
    if (!switching && global()->ActiveScene_Enum != room) {
      ASSERT_NO_FATAL_FAILURE(enter(room));  // back in, as a child would after the back button
      continue;
    }
    // Twice in the run every touch is cancelled, and twice the back button is tapped by
    // another finger while these may still hold things.
    if (frame == framesFor(9) || frame == framesFor(27)) {
      input().cancelAll();
      for (Finger& f : fingers) f.down = false;
      ++cancels;
    } else if (leaves < 2 && frame >= framesFor(leaves == 0 ? 15 : 33) && !switching) {
      input().press(9, backButton);
      step();
      input().release(9, backButton);
      ++leaves;
    }
    for (int id = 0; id < 4; ++id) {
      Finger& f = fingers[id];
      if (!f.down) {
        if (unit(rng) > 0.03f) continue;
        // Mostly on a toy (on screen or not), otherwise anywhere.
        Vec2 at{unit(rng) * screen.x, unit(rng) * screen.y};
        if (unit(rng) < 0.7f) {
          game::Toys* t = toys[std::min(toys.size() - 1, size_t(unit(rng) * float(toys.size())))];
          if (alive[t].get() && t->gameObject().activeInHierarchy())
            if (auto* box = t->gameObject().getComponent<engine::BoxCollider>()) at = screenOf(box->bounds().center);
        }
        f.press(input(), id + 1, at, 5 + int(unit(rng) * 150), 80, rng);
      } else {
        f.moveOn(input(), id + 1, screen, rng);
      }
    }
    step();
    for (game::Toys* t : toys)
      if (alive[t].get() && t->touchOn) ++pickups;
  }
  for (int id = 0; id < 4; ++id)
    if (fingers[id].down) input().release(id + 1, fingers[id].at);
  step();
  if (global()->ActiveScene_Enum != room || global()->LoadingMask->gameObject().activeSelf()) {
    step(framesFor(3.5));
    if (global()->ActiveScene_Enum != room) {
      ASSERT_NO_FATAL_FAILURE(enter(room));
    }
  }
  step(framesFor(6));  // falls, bounces, trash comebacks and the camera's bounce back

  SCOPED_TRACE(::testing::Message() << pickups << " frames of held toys, " << leaves << " trips out, " << cancels
                                    << " cancels");
  EXPECT_GT(pickups, 300) << "the fingers found the toys";
  EXPECT_EQ(leaves, 2);
  EXPECT_EQ(cancels, 2);
  EXPECT_EQ(game::MonoSingleton<game::TouchFrame>::Instances()->fingerCount, 0) << "nothing is still held";

  expectAtRest(roomObj, toys, alive);
}

// The same child let loose on the whole house for two minutes: in the Apartment most presses
// land on a door (so doors open and lead in), in a themed room now and then on the back
// button, some presses anywhere, and fingers drag whatever they caught. At every frame one
// room is shown and the way back leads to the Apartment; at the end every room is as a room
// at rest must be.
TEST_F(HouseMonkey, RandomTapsAndDragsThroughTheWholeHouseKeepEveryRoomWhole) {
  useSceneFiles();
  ASSERT_EQ(world().loadScene("Main"), "");
  step(framesFor(3.0) + 2);
  game::MyGlobal* g = global();
  std::vector<GameObject*> rooms;
  std::map<GameObject*, std::vector<game::Toys*>> toysIn;
  std::map<const game::Toys*, engine::Handle<GameObject>> alive;
  std::vector<GameObject*> doors;
  for (SceneNameType r : engine::enumValues<SceneNameType>()) {
    if (r == SceneNameType::Loading) continue;
    GameObject* obj = world().find(engine::enumName(r));
    ASSERT_NE(obj, nullptr) << engine::enumName(r);
    rooms.push_back(obj);
    toysIn[obj] = toysOf(obj);
    for (game::Toys* t : toysIn[obj]) alive[t] = engine::Handle<GameObject>(&t->gameObject());
    if (r != SceneNameType::Apartment && r != SceneNameType::NumPaint) {
      GameObject* door = world().find("Apartment/Door_" + engine::enumName(r));
      ASSERT_NE(door, nullptr) << engine::enumName(r);
      doors.push_back(door);
    }
  }

  const Vec2 screen = input().screenSize();
  const Vec2 backButton = input().designToScreen({111, 111});
  const char* seedText = std::getenv("DH_MONKEY_SEED");
  const unsigned seed = 20261223u + (seedText ? unsigned(std::atoi(seedText)) : 0u);
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0, 1);
  Finger fingers[4];
  std::map<SceneNameType, int> visits;

  for (int frame = 0; frame < framesFor(120); ++frame) {
    for (int id = 0; id < 4; ++id) {
      Finger& f = fingers[id];
      if (!f.down) {
        if (unit(rng) > 0.02f) continue;
        Vec2 at{unit(rng) * screen.x, unit(rng) * screen.y};
        const float aim = unit(rng);
        if (g->ActiveScene_Enum == SceneNameType::Apartment && aim < 0.6f) {
          GameObject* door = doors[std::min(doors.size() - 1, size_t(unit(rng) * float(doors.size())))];
          at = screenOf(door->transform().position() + Vec3{0, 2.8f, 0});
        } else if (g->ActiveScene_Enum != SceneNameType::Apartment && aim < 0.08f) {
          at = backButton;
        } else if (aim < 0.7f) {
          const auto& ts = toysIn[g->ActiveScene_Tf() ? &g->ActiveScene_Tf()->gameObject() : nullptr];
          if (!ts.empty()) {
            game::Toys* t = ts[std::min(ts.size() - 1, size_t(unit(rng) * float(ts.size())))];
            if (auto* box = t->gameObject().getComponent<engine::BoxCollider>()) at = screenOf(box->bounds().center);
          }
        }
        // Taps are quick; drags wander for up to two seconds.
        const bool tapOnly = unit(rng) < 0.5f;
        f.press(input(), id + 1, at, tapOnly ? 1 : 5 + int(unit(rng) * 120), 60, rng);
      } else {
        f.moveOn(input(), id + 1, screen, rng);
      }
    }
    step();

    int shown = 0;
    for (GameObject* r : rooms) shown += r->activeSelf() ? 1 : 0;
    ASSERT_EQ(shown, 1) << "frame " << frame << ": exactly one room is shown";
    GameObject* active = world().find(engine::enumName(g->ActiveScene_Enum));
    ASSERT_TRUE(active && active->activeSelf()) << "frame " << frame << ": the room shown is the active one";
    // Doors lead only out of the Apartment, so the way back holds only it (twice when two
    // doors were tapped before the first switch raised its blocker: the switch allows a
    // second request while one runs). A suit's silhouette leads on from a themed room into
    // the paint book: that room is then the last on the way back.
    const std::vector<SceneNameType>& way = dd()->sceneNameLayer;
    for (size_t i = 0; i < way.size(); ++i) {
      if (way[i] == SceneNameType::Apartment) continue;
      const bool painting =
          dd()->nextSceneName == SceneNameType::NumPaint || g->ActiveScene_Enum == SceneNameType::NumPaint;
      ASSERT_TRUE(painting && i + 1 == way.size()) << "frame " << frame << ": " << engine::enumName(way[i]);
    }
    if (g->ActiveScene_Enum != SceneNameType::Apartment && !g->LoadingMask->gameObject().activeSelf()) {
      ASSERT_FALSE(dd()->sceneNameLayer.empty()) << "frame " << frame << ": a way back from a themed room";
    }
    ++visits[g->ActiveScene_Enum];
  }
  for (int id = 0; id < 4; ++id)
    if (fingers[id].down) input().release(id + 1, fingers[id].at);
  step(framesFor(3.5));  // a switch still running ends
  step(framesFor(6));

  EXPECT_GE(visits.size(), 3u) << "the child got around";
  // The music is the room's own, and plays (no door leads to the paint book, which would keep
  // the music of the room it was opened from).
  ASSERT_NE(g->ActiveScene_Enum, SceneNameType::NumPaint);
  std::string music = engine::enumName(g->ActiveScene_Enum) + "_Bg";
  std::transform(music.begin(), music.end(), music.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  music.replace(music.size() - 3, 3, "_Bg");
  const engine::AudioSource* player = game::MonoSingleton<game::AudioManager>::Instances()->musicAudioSource.get();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->clip(), nullptr);
  EXPECT_EQ(player->clip()->name(), music);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(g->LoadingMask->gameObject().activeSelf()) << "the blocker is down";
  EXPECT_EQ(game::MonoSingleton<game::TouchFrame>::Instances()->fingerCount, 0);
  for (GameObject* r : rooms) {
    if (toysIn[r].empty()) continue;
    ASSERT_NO_FATAL_FAILURE(expectAtRest(r, toysIn[r], alive, r->activeSelf()));
  }
}

INSTANTIATE_TEST_SUITE_P(ThemedRooms, Monkey,
                         ::testing::Values("Princess_Room", "Sports_Room", "Ins_Room", "Ocean_Room", "Space_Room",
                                           "Royal_Room", "Ice_Room", "Bopu_Room"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
