// One frame of a furnished room full of dolls, game logic only (no display, so nothing is
// drawn): the room of the fingers benchmark (shelves with things on them, flat decorations,
// a trash can) with the real dolls of the house standing in it, their faces playing, and ten
// fingers: three each carrying a doll (limbs swinging after the finger) and seven each
// carrying a toy over the shelves and the dolls' hands.
//
// Figures: time per frame ("Time"), the dolls in the room, the fingers holding something.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/fixtures/Toys.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/interaction/Trash.hpp"
#include "game/interaction/Vessel.hpp"

#include "furnished_room.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kFingers = 10;
constexpr int kDollFingers = 3;
const char* const kDolls[] = {"mao", "lu", "shizi", "tuzi", "houzi", "niao", "hema", "gou", "zhu", "yang", "baozi", "banma", "niu"};

struct FurnishedRoom : benchroom::FurnishedRoomBase {
  std::vector<game::Character*> dolls;

  game::Character* doll(const std::string& name, Vec3 at) {
    GameObject* d = world.service<engine::TemplateLibrary>().instantiate("Characters/" + name, room);
    if (!d) return nullptr;
    d->transform().setPosition(at);
    return d->getComponent<game::Character>();
  }

  FurnishedRoom() {
    // Every doll of the house, side by side on the floor: the first three are carried.
    engine::Resources::instance().setRoot(DH_ASSETS_DIR);
    int k = 0;
    for (const char* name : kDolls) {
      const float x = k < kDollFingers ? -7.f + 1.5f * float(k) : -13.f + 2.2f * float(k);
      if (game::Character* c = doll(name, {x, k < kDollFingers ? 1.5f : -3.3f, -3.3f})) dolls.push_back(c);
      ++k;
    }
    // Seven toys on the floor, one under each of the other fingers.
    for (int f = kDollFingers; f < kFingers; ++f) held.push_back(toy("held" + std::to_string(f), fingerStart(f), room));
    world.step(0);
    world.step(0);
    for (int f = 0; f < kFingers; ++f) input().press(f + 1, screenOf(grabAt(f)));
    world.step(0);
  }

  /// Where finger f first touches: a carried doll's body, or the toy under it.
  Vec3 grabAt(int f) const {
    if (f < kDollFingers) {
      Vec3 p = dolls[size_t(f)]->transform().position();
      return {p.x, p.y + 1.0f, 0};
    }
    return fingerStart(f);
  }

  int heldCount() const {
    int n = heldToys();
    for (int f = 0; f < kDollFingers && f < int(dolls.size()); ++f) n += dolls[size_t(f)]->touchOn ? 1 : 0;
    return n;
  }
};

void BM_DollsRoomTenFingers(benchmark::State& state) {
  engine::log::setDebugEnabled(false);
  FurnishedRoom r;
  if (r.dolls.size() != std::size(kDolls)) {
    state.SkipWithError("a doll's template did not load");
    return;
  }
  if (r.heldCount() != kFingers) {
    state.SkipWithError("not every finger holds its doll or toy");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int f = 0; f < kFingers; ++f) r.input().move(f + 1, r.screenOf(FurnishedRoom::fingerAt(f, frame)));
    r.world.step(0);
  }
  state.counters["dolls"] = double(r.dolls.size());
  state.counters["held"] = double(r.heldCount());
  state.counters["objects"] = double(r.world.objectCount());
}
BENCHMARK(BM_DollsRoomTenFingers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
