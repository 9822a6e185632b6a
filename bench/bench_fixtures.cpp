// The play fixtures.
//
// BM_BusyFixturesTenFingers: one frame of the furnished room with every kind of fixture
// running at once (colour lamps cycling, robots blinking, a water tap and a bathtub running,
// a football table, telescope, ornament and cabin doors kept moving, a cart pushed along
// its rail) while ten fingers drag toys across it: game logic only, nothing is drawn.
//
// BM_PhotoMemory: a child tapping the camera a hundred times. Prints the process's resident
// memory after the first photo and after the hundredth (MB), drawn by the real renderer
// offscreen; photos beyond the camera's limit reuse the oldest one's object and picture.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/anim/clip_player.hpp"
#include "engine/core/log.hpp"
#include "engine/render/display.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/fixtures/BathTub.hpp"
#include "game/fixtures/Driving_LightColor.hpp"
#include "game/fixtures/Fix_RobotBlink.hpp"
#include "game/fixtures/Ins_FlowerFloot.hpp"
#include "game/fixtures/KuangChe.hpp"
#include "game/fixtures/Rest_SpaceBarn.hpp"
#include "game/fixtures/TableFootball.hpp"
#include "game/fixtures/TakePicture.hpp"
#include "game/fixtures/Telescope.hpp"
#include "game/fixtures/WaterPool.hpp"
#include "game/interaction/MyCollButton.hpp"

#include "furnished_room.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

// Fingers 1 to 9 carry toys and finger 10 pushes the cart, hence the kFingers - 1 in the loops
// below.
constexpr int kFingers = 10;

// The constructor builds, activates and starts the fixtures, then puts the fingers down, so a
// finished BusyRoom is ready to be measured. The pointers kept here belong to components of the
// world's objects and are valid only as long as those objects are.
struct BusyRoom : benchroom::FurnishedRoomBase {
  std::vector<game::Telescope*> scopes;
  std::vector<game::TableFootball*> tables;
  std::vector<game::Rest_SpaceBarn*> barns;
  std::vector<game::Ins_FlowerFloot*> flowers;
  std::vector<game::Driving_LightColor*> lamps;
  std::vector<game::BathTub*> tubs;
  game::KuangChe* cart = nullptr;

  // Hands the object back inactive, so that components, children and fields can be set before it
  // wakes. The caller has to activate it afterwards, or it takes no part in the frame.
  GameObject* obj(const std::string& name, Vec3 at) {
    GameObject* go = world.createObject(name, room);
    go->setActive(false);
    go->transform().setPosition(at);
    return go;
  }

  BusyRoom() {
    for (int k = 0; k < 3; ++k) {
      // Gives x = -12, -4 and 4. The fixtures of a group sit at offsets 0 to 7, so a step of 8
      // puts the next lamp just past the previous tub.
      const float x = -12.f + 8.f * float(k);
      GameObject* lamp = obj("lamp", {x, 4, 5});
      box(lamp, {1, 1, 1});
      auto* lc = lamp->addComponent<game::Driving_LightColor>();
      lamps.push_back(lc);
      lc->light_SR = lamp->addComponent<engine::SpriteRenderer>();
      lc->lightColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
      GameObject* robot = obj("robot", {x + 1, -3, -3});
      auto* rb = robot->addComponent<game::Fix_RobotBlink>();
      rb->eye_SR = robot->addComponent<engine::SpriteRenderer>();
      GameObject* scope = obj("scope", {x + 2, 2, 5});
      box(scope, {1, 1, 1});
      scope->addComponent<game::MyCollButton>();
      world.createObject("tube", scope);
      scopes.push_back(scope->addComponent<game::Telescope>());
      GameObject* table = obj("table", {x + 3, -3, -3});
      box(table, {2, 1, 1});
      table->addComponent<game::MyCollButton>();
      auto* tf = table->addComponent<game::TableFootball>();
      for (int r = 0; r < 4; ++r) tf->rens.emplace_back(world.createObject("rod", table));
      world.createObject("ball", table);
      auto* clips = table->addComponent<engine::ClipPlayer>();
      engine::AnimClip roll;
      roll.name = "roll";
      roll.loop = true;
      // The track finds its object by the name "ball", the child created above. It moves from x =
      // 0 to 1 at half a second and back to 0 at one second; equal first and last keys let the
      // loop repeat without a jump.
      roll.tracks.push_back({"ball", engine::ClipProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1, {0, 0, 0}}}});
      clips->clips.push_back(roll);
      // Has to match the name given to the clip above.
      clips->clip = "roll";
      clips->playAutomatically = true;
      tables.push_back(tf);
      GameObject* barn = obj("barn", {x + 4, -2, -2});
      box(barn, {2, 2, 1});
      barn->addComponent<game::MyCollButton>();
      auto* b = barn->addComponent<game::Rest_SpaceBarn>();
      b->leftDoor = world.createObject("l", barn);
      b->rightDoor = world.createObject("r", barn);
      b->left_OpenPos = {-1, 0, 0};
      b->right_OpenPos = {1, 0, 0};
      world.createObject("Opened", barn);
      barns.push_back(b);
      GameObject* flower = obj("flower", {x + 5, 3, 5});
      box(flower, {1, 1, 1});
      flower->addComponent<game::MyCollButton>();
      flowers.push_back(flower->addComponent<game::Ins_FlowerFloot>());
      GameObject* tap = obj("tap", {x + 6, 1, 5});
      box(tap, {1, 1, 1});
      tap->addComponent<game::MyCollButton>();
      world.createObject("stream", tap);
      world.createObject("pool", tap);
      // Set while the tap is still inactive, so the water is already marked as open when the tap
      // wakes.
      tap->addComponent<game::WaterPool>()->isOpenWater = true;
      GameObject* tub = obj("tub", {x + 7, -2.5f, -2.5f});
      tub->addComponent<engine::BoxCollider2D>()->setSize({2, 1});
      tub->addComponent<game::Vessel>()->Mytitle = game::_MyTitleEnum::chair;
      world.createObject("Waterdrops", tub);
      world.createObject("Bubble", tub);
      tubs.push_back(tub->addComponent<game::BathTub>());
      // Activation comes last in the group, once the fields and children of all eight fixtures are
      // in place.
      for (GameObject* g : {lamp, robot, scope, table, barn, flower, tap, tub}) g->setActive(true);
    }
    // The rail ends stand at x = -15 and 15 with the cart midway; the finger that pushes it later
    // stays within 6 of the centre.
    GameObject* l = obj("railL", {-15, -3.5f, -3.5f});
    GameObject* r = obj("railR", {15, -3.5f, -3.5f});
    GameObject* c = obj("cart", {0, -3.5f, -3.5f});
    box(c, {1.5f, 1, 20});
    world.createObject("WheelL", c);
    world.createObject("WheelR", c);
    cart = c->addComponent<game::KuangChe>();
    cart->left_Tf = l;
    cart->right_Tf = r;
    for (GameObject* g : {l, r, c}) g->setActive(true);

    // Each toy is placed at the same point where its finger is pressed below; moving one without
    // the other would leave the finger without a toy.
    for (int f = 0; f < kFingers - 1; ++f) held.push_back(toy("held" + std::to_string(f), fingerStart(f), room));
    world.step(0);
    world.step(0);
    // Lamps and tubs are started after two steps, when the activated fixtures have already been
    // through a frame.
    for (auto* lamp : lamps) lamp->Toggle();
    for (auto* tub : tubs) tub->OpenCloseWater(true);
    // Finger ids start at 1, so index f presses id f + 1, and the moves in the benchmark must use
    // the same ids.
    for (int f = 0; f < kFingers - 1; ++f) input().press(f + 1, screenOf(fingerStart(f)));
    input().press(kFingers, screenOf({0, -3.5f, -3.5f}));  // the tenth finger pushes the cart
    // Lets the presses take effect before the caller checks what is held.
    world.step(0);
  }

  /// Keeps the one-shot fixtures moving: each is set off again once a second.
  void kick(int frame) {
    // The benchmark counts frames from 1, so the first kick comes at frame 60, then at 120 and so
    // on.
    if (frame % 60 != 0) return;
    for (auto* s : scopes) s->Swing();
    for (auto* t : tables) t->PlayTween();
    for (auto* b : barns) b->OpenCloseBarn();
    for (auto* f : flowers) f->bob.restart();
  }
};

void BM_BusyFixturesTenFingers(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  BusyRoom r;
  // A finger that missed its toy or the cart would make the frame cheaper and the figure
  // misleading, so the run ends with an error instead.
  if (r.heldToys() != kFingers - 1 || !r.cart->touchOn) {
    state.SkipWithError("not every finger holds its thing");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    r.kick(frame);
    for (int f = 0; f < kFingers - 1; ++f) r.input().move(f + 1, r.screenOf(BusyRoom::fingerAt(f, frame)));
    // The cart's finger swings between x = -6 and 6: it is near 6 at frame 63 and completes a
    // cycle in about 251 frames.
    r.input().move(kFingers, r.screenOf({6.f * std::sin(float(frame) / 40.f), -3.5f, -3.5f}));
    r.world.step(0);
  }
  state.counters["objects"] = double(r.world.objectCount());
  // Reads 10 when the nine toys and the cart are still held after the last frame.
  state.counters["held"] = double(r.heldToys() + (r.cart->touchOn ? 1 : 0));
}
BENCHMARK(BM_BusyFixturesTenFingers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Takes the second number of Linux's statm, the resident page count, and multiplies it by the page
// size: 25,600 pages of 4,096 bytes are 100 MB. If the file can't be read the count stays 0, and
// so does the result.
double residentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_PhotoMemory(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  engine::DisplayOptions o;
  o.headless = true;
  std::string error;
  // Created before the room and outside the loop, so it outlives the room whose pictures are drawn
  // with it.
  std::unique_ptr<engine::Display> display = engine::Display::create(o, &error);
  if (!display) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  // Declared outside the loop because the counters are filled in after the room is gone.
  double after1 = 0, after100 = 0;
  for (auto _ : state) {
    benchroom::FurnishedRoomBase r;
    GameObject* camGo = r.world.createObject("PhotoCam", r.room);
    camGo->transform().setPosition({0, 0, -10});
    auto* photoCam = camGo->addComponent<engine::Camera>();
    GameObject* tmpl = r.world.createObject("Photo");
    // The photo template stays inactive and serves only as the picture handed to the shooter.
    tmpl->setActive(false);
    r.world.createObject("Face", tmpl)->addComponent<engine::MeshRenderer>();
    GameObject* go = r.world.createObject("Camera", r.room);
    auto* shooter = go->addComponent<game::TakePicture>();
    shooter->takePictureCam = photoCam;
    shooter->picture = tmpl;
    r.world.step(0);
    for (int i = 1; i <= 100; ++i) {
      shooter->Shoot();
      // A step and a drawn frame follow each shot, so memory is read after the renderer has dealt
      // with that photo.
      r.world.step(0);
      display->beginFrame();
      r.world.service<engine::RenderService>().drawFrame();
      display->endFrame();
      // This first reading already includes what drawing the room once has allocated, so the
      // growth reported below covers photos 2 to 100.
      if (i == 1) after1 = residentMB();
    }
    // Read while the room and its photos still exist; after the closing brace they would have been
    // released.
    after100 = residentMB();
  }
  state.counters["rss_after_1_MB"] = after1;
  state.counters["rss_after_100_MB"] = after100;
  state.counters["growth_MB"] = after100 - after1;
  std::printf("photo memory: %.1f MB after 1 photo, %.1f MB after 100 (growth %.1f MB)\n", after1, after100,
              after100 - after1);
}
// One iteration is the whole series of 100 photos, room setup included. A second one in the same
// process would take its first reading on top of memory left from the earlier series.
BENCHMARK(BM_PhotoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
