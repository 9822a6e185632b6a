/*
 * Plays a character's reaction to a bite. start settles the effect and the character and then
 * subscribes to the title's event; each event brings one of two sounds, a chain of timed faces and
 * a pooled puff. A mouth without a character subscribes to nothing.
 */
#include "game/characters/Mouth.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/characters/Character.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/MyTitle.hpp"

namespace game {

void Mouth::declareFields(engine::Fields& f) {
  f.field("foodEffect", &Mouth::foodEffect).field("character", &Mouth::character);
}

void Mouth::start() {
  // An effect that is already set is kept; only an empty one gets the common puff.
  if (!foodEffect)
    if (MyGlobal* global = MonoSingleton<MyGlobal>::Instances()) foodEffect = global->Smoke_Food();
  if (!character) character = getComponentInParent<Character>(true);
  if (!character) return;
  MyTitle* title = getComponent<MyTitle>();
  if (!title) {
    engine::log::warn("{}: a mouth without a title is never fed", gameObject().path());
    return;
  }
  title->onEatFood.add(this, [this] { OnEatFood(); });
}

void Mouth::OnEatFood() {
  const bool first = world().random().range(0, 2) == 0;
  if (AudioManager* audio = MonoSingleton<AudioManager>::Instances())
    audio->PlaySound(first ? SoundType::eatFood1 : SoundType::eatFood2, true, false);

  if (Character* c = character.get()) {
    const engine::Handle<Character> who(c);
    // Each face starts the next as it ends: chi until 1 s, xiao until 1.6 s, then moren. The
    // handle is tested again at each step, since the character may go away in between.
    c->ChangeFaceAMinites(CharacterFace::chi, kChewSeconds, [who] {
      if (Character* c1 = who.get())
        c1->ChangeFaceAMinites(CharacterFace::xiao, kSmileSeconds, [who] {
          if (Character* c2 = who.get()) c2->ChangeFace(CharacterFace::moren);
        });
    });
  }

  const engine::GameObject* puff = foodEffect.get();
  if (!puff) return;
  engine::Vec3 at = transform().position();
  // The collider's centre is preferred; the mouth's own position serves when there is none.
  if (const engine::Collider* coll = getComponent<engine::Collider>()) at = coll->bounds().center;
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  // The puff is not parented to the mouth, so it does not follow a character that moves on.
  MonoSingleton<GameObjectPool>::Instances()->CreateObject(puff->name(), puff, at, engine::Quat::identity(),
                                                           global ? global->ActiveScene_Tf() : nullptr);
}

DH_REGISTER_COMPONENT(Mouth);

}  // namespace game
