// Cost of one food release over a crowded table: twenty foods lying on it and two dolls at
// it. The release runs what a finger's lift runs for food: the mouth test, the combine search
// through the food registry (partner kinds in recipe order, every registered food of each),
// the head test and, when nothing takes it, the drop search. Each iteration is one release;
// the food (and its partner, when a dish was made) are put back between iterations, off the
// clock, with the dish given back to the pool.
//
// Cases:
//   NoPartner  - a slice of bread let go just above the table: every tomato, egg, apple and
//                beef on it is tested and none touches it; it drops onto the table.
//   Partner    - a tomato let go on an egg (the egg is the last of the twenty foods in
//                registry order): the search finds it and the dish is started.
// Figure: "Time" per iteration = the cost of one release; "cooked" = share of releases that
// started a dish (1 and 0, so each case measures what it says).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/characters/CantEatTitle.hpp"
#include "game/characters/Character.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/characters/Food.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyGroundLine.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/interaction/Vessel.hpp"

namespace {

using namespace engine;
using game::_MyTitleEnum;
using game::FoodEnum;

struct Table {
  World world;
  GameObject* room = nullptr;
  game::Vessel* table = nullptr;
  game::Food* dropped = nullptr;
  game::Food* egg = nullptr;
  Vec3 releaseAt{};

  explicit Table(FoodEnum droppedKind) {
    world.setFixedDelta(1.f / 60.f);
    GameObject* g = world.createObject("MyGlobal");
    auto* global = g->addComponent<game::MyGlobal>();
    room = world.createObject("Princess_Room");
    global->sceneObj.emplace_back(room);
    global->ActiveScene_Enum = game::SceneNameType::Princess_Room;
    GameObject* left = world.createObject("Left", room);
    left->transform().setPosition({-30, -4.8f, 0});
    GameObject* right = world.createObject("Right", room);
    right->transform().setPosition({30, -4.8f, 0});
    global->leftRange = Handle<GameObject>(left);
    global->rightDownRange = Handle<GameObject>(right);
    GameObject* line = world.createObject("GroundLine", room);
    world.createObject("P0", line)->transform().setPosition({-30, -3, 0});
    world.createObject("P1", line)->transform().setPosition({30, -3, 0});
    game::MonoSingleton<game::MyGroundLine>::Instances()->InitGroundLine(line->transform());
    for (const auto& r : game::MyGlobal::RecipeTable()) {
      GameObject* t = world.createObject(std::string(enumName(r.product)) + "Template");
      t->setActive(false);
      t->addComponent<SpriteRenderer>();
      global->myFood[r.product] = Handle<GameObject>(t);
    }

    GameObject* tg = world.createObject("Table", room);
    tg->transform().setPosition({0, -2, 0});
    tg->addComponent<BoxCollider2D>()->setSize({12, 0.6f});
    table = tg->addComponent<game::Vessel>();
    table->Mytitle = _MyTitleEnum::rock;
    table->XPointCount = 2;
    table->YPointCount = 1;
    world.createObject("p0", tg)->transform().setLocalPosition({-6, 0.3f, 0});
    world.createObject("p1", tg)->transform().setLocalPosition({6, 0.3f, 0});

    // Two dolls at the table, arms, heads and mouths registered.
    for (float x : {-7.f, 7.f}) doll(x);
    // Twenty foods: partners of the tomato first (so the search walks them), the egg last.
    const FoodEnum kinds[] = {FoodEnum::tomato, FoodEnum::beef,   FoodEnum::cheese, FoodEnum::bread,
                              FoodEnum::apple,  FoodEnum::grape,  FoodEnum::carrot, FoodEnum::vegetable,
                              FoodEnum::tomato, FoodEnum::beef,   FoodEnum::cheese, FoodEnum::bread,
                              FoodEnum::apple,  FoodEnum::grape,  FoodEnum::carrot, FoodEnum::vegetable,
                              FoodEnum::hay,    FoodEnum::flower, FoodEnum::water};
    for (int i = 0; i < 19; ++i) food(kinds[i], {-5.5f + 0.55f * float(i), -1.7f, 0}, &tg->transform());
    egg = food(FoodEnum::egg, {5.4f, -1.7f, 0}, &tg->transform());
    releaseAt = droppedKind == FoodEnum::tomato ? Vec3{5.45f, -1.6f, -10} : Vec3{5.45f, -1.0f, -10};
    if (droppedKind != FoodEnum::tomato) egg->transform().setPosition({20, 20, 0});  // nothing to pair with
    dropped = food(droppedKind, releaseAt, &room->transform());
    world.step(0);
  }

  void doll(float x) {
    GameObject* go = world.createObject("Doll", room);
    go->setActive(false);
    go->transform().setPosition({x, -1, -1});
    go->addComponent<BoxCollider>()->setSize({1.2f, 3, 1});
    go->addComponent<SortingGroup>();
    go->addComponent<game::Character>();
    for (auto [n, ax] : {std::pair{"LArm", -0.8f}, std::pair{"RArm", 0.8f}}) {
      GameObject* a = world.createObject(n, go);
      a->transform().setLocalPosition({ax, 0.3f, 0});
      a->addComponent<BoxCollider>()->setSize({0.6f, 0.6f, 1});
      auto* t = a->addComponent<game::MyTitle>();
      t->Mytitle = _MyTitleEnum::characters_hand;
      t->maxCount = 1;
      a->addComponent<game::CharacterHand>();
    }
    GameObject* head = world.createObject("Head", go);
    head->transform().setLocalPosition({0, 1.2f, 0});
    head->addComponent<BoxCollider>()->setSize({1, 1, 1});
    head->addComponent<game::MyTitle>()->Mytitle = _MyTitleEnum::characters_Tou;
    GameObject* mouth = world.createObject("Mouth", go);
    mouth->transform().setLocalPosition({0, 0.9f, 0});
    mouth->addComponent<BoxCollider>()->setSize({0.3f, 0.2f, 1});
    mouth->addComponent<game::MyTitle>()->Mytitle = _MyTitleEnum::character_Mouth;
    mouth->addComponent<game::CantEatTitle>();
    world.createObject("Body", go);
    go->setActive(true);
  }

  game::Food* food(FoodEnum kind, Vec3 pos, Transform* parent) {
    GameObject* go = world.createObject(std::string(enumName(kind)), &parent->gameObject());
    go->setActive(false);
    go->transform().setPosition(pos);
    go->addComponent<SpriteRenderer>();
    go->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 20});
    go->addComponent<game::FoodTitle>()->foodType = kind;
    auto* f = go->addComponent<game::Food>();
    f->EditorDefaults();
    go->getComponent<BoxCollider>()->setSize({0.5f, 0.5f, 20});
    go->setActive(true);
    return f;
  }

  /// Back to the state before the release: both foods where they were, touchable, no dish.
  void reset() {
    for (game::Food* f : {dropped, egg}) {
      // Every tween of both (the shrinking and the dish it would make, the reappearance).
      tween::killTweensOf(&f->gameObject());
      f->KillTweens();
      f->transform().setLocalScale({1, 1, 1});
      if (Collider* c = f->this_Coll()) c->setEnabled(true);
    }
    dropped->transform().setParent(&room->transform(), false);
    dropped->transform().setPosition(releaseAt);
    world.step(0);
    for (auto& [key, list] : game::MonoSingleton<game::GameObjectPool>::Instances()->cache)
      for (auto& h : list)
        if (GameObject* o = h.get()) o->setActive(false);
    table->itemCount = 0;
  }
};

void runRelease(benchmark::State& state, FoodEnum kind) {
  Table t(kind);
  double cooked = 0, releases = 0;
  for (auto _ : state) {
    t.dropped->OnTouchUp();
    benchmark::DoNotOptimize(t.dropped->transform().parent());
    state.PauseTiming();
    releases += 1;
    if (!t.dropped->this_Coll()->enabled()) cooked += 1;  // the dish was started
    t.reset();
    state.ResumeTiming();
  }
  // Share of releases that started a dish: 1 for Partner, 0 for NoPartner.
  state.counters["cooked"] = releases > 0 ? cooked / releases : 0;
}

void BM_FoodRelease_NoPartner(benchmark::State& s) { runRelease(s, FoodEnum::bread); }
void BM_FoodRelease_Partner(benchmark::State& s) { runRelease(s, FoodEnum::tomato); }

BENCHMARK(BM_FoodRelease_NoPartner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FoodRelease_Partner)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
