/*
 * Carries out a change of suit. Dress first lays the worn suit down as a pile through
 * SpawnFloorClothes, then puts the new one on the wearer, and lastly plays the sound and the smile
 * if the wearer is a Character. A pile that cannot be made does not stop the change: the new suit
 * still goes on.
 */
#include "game/clothes/ClothesDrop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/characters/Character.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/clothes/UndressedClothes.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/HitSth.hpp"

namespace game::clothes {

// Edges count: boxes spanning 0 to 1 and 1 to 2 on x overlap if their y ranges also meet.
bool Overlap2D(const engine::Collider& a, const engine::Collider& b) {
  const engine::Bounds ba = a.bounds(), bb = b.bounds();
  const engine::Vec3 amin = ba.min(), amax = ba.max(), bmin = bb.min(), bmax = bb.max();
  return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y;
}

UndressedClothes* SpawnFloorClothes(engine::Vec3 at, const std::string& suit) {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  engine::GameObject* tmpl = global->floorClothes.get();
  if (!tmpl) {
    engine::log::error("clothes: no \"FloorClothes\" template; the suit \"{}\" cannot be laid down", suit);
    return nullptr;
  }
  engine::GameObject* go = MonoSingleton<GameObjectPool>::Instances()->CreateObject(
      "floorClothes", tmpl, at, engine::Quat::identity(), global->ActiveScene_Tf());
  UndressedClothes* pile = go ? go->getComponent<UndressedClothes>() : nullptr;
  if (!pile) {
    engine::log::error("clothes: the \"FloorClothes\" template has no UndressedClothes");
    return nullptr;
  }
  // Set on every pile handed out, since one from the pool may still show an earlier suit.
  pile->SetClothes(suit);
  return pile;
}

bool CanShow(const SetClothes& wearer) { return !wearer.changeClothes.empty(); }

void Dress(SetClothes& wearer, const std::string& suit, engine::Collider2D* notOnto) {
  engine::Transform& tf = wearer.transform();
  // Must come before ChangeClothes, because the pile takes its suit from wearer.clothesName, which
  // should still name the old one.
  if (wearer.Wears()) {
    const engine::Vec3 p = tf.position();
    if (UndressedClothes* old = SpawnFloorClothes({p.x, p.y, p.z}, wearer.clothesName)) {
      // Recorded before the drop below, so that the chair already counts as a vessel the pile has
      // been in.
      if (notOnto) old->wasInVessels.push_back(engine::Handle<engine::Collider2D>(notOnto));
      // One unit toward the room's middle: it is moved there first, as the drop below only
      // looks for a place from that point and lets the pile fall where it stands.
      const engine::Vec2 to{p.x > 0 ? p.x - 1 : p.x + 1, p.y};
      // From x 3 the pile goes to 2, from x -3 to -2, and from exactly 0 to 1.
      old->transform().setPosition({to.x, to.y, p.z});
      MonoSingleton<HitSth>::Instances()->LastTfReInVessel(old->transform(), to);
    }
  }
  wearer.ChangeClothes(suit);
  if (Character* c = wearer.gameObject().getComponent<Character>()) {
    MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::changeClothes, true, false);
    // The face change ends a second later, when the character may be gone, so the callback holds a
    // handle and not the pointer.
    engine::Handle<Character> self(c);
    c->ChangeFaceAMinites(CharacterFace::xiao, 1.f, [self] {
      if (Character* alive = self.get()) alive->ChangeFace(CharacterFace::moren);
    });
  }
}

}  // namespace game::clothes
