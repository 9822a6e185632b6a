#pragma once
// Particles: an emitter with a rate and bursts, particles with a lifetime, start speed, size
// and colour that change over their life, and an emission shape (a point, a circle, or the
// opaque pixels of a sprite). Every random draw comes from the world's Random, in emission
// order, so a seeded run repeats exactly.
//
// Time: the system advances by the world's scaled deltaTime in update(). Bursts fire on the
// first step at or after their time in the cycle (a burst at 0 fires on the first step after
// play(), so a shape set right after the system is made is the one it uses). With looping
// the cycle of `duration` seconds repeats, bursts included; without, emission stops at the
// end of the cycle and the system stops playing once its last particle has died. stop()
// ends emission and lets living particles finish; stop(true) removes them too. With the
// stop action Disable the object switches itself off once the system has stopped playing.

#include <memory>
#include <vector>

#include "engine/core/enum.hpp"
#include "engine/core/random.hpp"
#include "engine/data/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

DH_ENUM(ParticleShape, Point = 0, Circle = 1, Sprite = 2)
/// Which way a particle starts moving: any way, away from the shape's centre, or up.
DH_ENUM(ParticleDirection, Random = 0, Outward = 1, Up = 2)
/// Where particles live: in the world (they stay behind when the emitter moves) or in the
/// emitter's own space (they move with it).
DH_ENUM(ParticleSpace, World = 0, Local = 1)
/// What a system does once it has stopped playing (emission over, last particle gone):
/// nothing, or switch its object off, which is how a pooled effect gives itself back.
DH_ENUM(ParticleStopAction, None = 0, Disable = 1)

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  bool operator==(const ParticleBurst&) const = default;
};

template <>
struct FieldTraits<ParticleBurst> {
  static std::string kind() { return "particle burst"; }
  static Json save(const ParticleBurst& b) { return Json{{"time", b.time}, {"count", b.count}}; }
  /// {"time": seconds, "count": n}.
  static void load(ParticleBurst& b, const Json& j, LoadContext& c);
  static void copy(ParticleBurst& d, const ParticleBurst& s, CloneContext&) { d = s; }
};

class ParticleSystem : public Renderer {
 public:
  // ---- main ----
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  Vec2 startLifetime{1, 1};  ///< seconds, picked in [x, y]
  Vec2 startSpeed{1, 1};     ///< units per second, picked in [x, y]
  Vec2 startSize{0.2f, 0.2f};  ///< world units, picked in [x, y]
  Color startColor = Color::white();
  Vec2 gravity{0, 0};        ///< units per second squared
  int maxParticles = 1000;
  ParticleSpace simulationSpace = ParticleSpace::World;
  ParticleStopAction stopAction = ParticleStopAction::None;
  // ---- emission ----
  float rateOverTime = 10;  ///< particles per second
  std::vector<ParticleBurst> bursts;
  // ---- shape ----
  ParticleShape shape = ParticleShape::Point;
  float radius = 0.5f;      ///< circle radius
  AssetRef<Sprite> shapeSprite;
  float alphaThreshold = 0.5f;  ///< pixels of the shape sprite at least this opaque emit
  ParticleDirection direction = ParticleDirection::Random;
  // ---- over life (from birth to death) ----
  Vec2 sizeOverLife{1, 1};  ///< size multiplier at birth, at death
  Color colorOverLifeStart = Color::white();  ///< multiplied with startColor
  Color colorOverLifeEnd = Color::white();
  // ---- look ----
  AssetRef<Sprite> particleSprite;  ///< null: a soft round dot

  static void declareFields(Fields& f);

  struct Particle {
    Vec3 position;  ///< in the simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
  };

  void play();
  void stop(bool clearParticles = false);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  /// Emits `count` particles now, whether playing or not.
  void emit(int count);
  void clear() { particles_.clear(); }
  /// Advances by `dt` seconds (update() calls it with the world's deltaTime).
  void simulate(float dt);
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Size and colour of a particle now.
  float currentSize(const Particle& p) const;
  Color currentColor(const Particle& p) const;
  /// Emits from the opaque pixels of this sprite from now on.
  void setShapeSprite(std::shared_ptr<Sprite> s);

  void awake() override;
  /// A system switched on again after it stopped plays again when it plays on awake: a
  /// pooled effect taken out once more shows its particles afresh.
  void onEnable() override;
  void update() override;
  Bounds bounds() const override;
  void draw(RenderContext& ctx) override;
  bool hasContent() const override { return !particles_.empty(); }

 private:
  void spawn(Random& rng);
  const std::vector<uint32_t>& shapePixels();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  std::vector<bool> burstFired_;
  // Opaque pixels of the shape sprite (x | row << 16 in texture pixels), made on first use.
  const Sprite* shapeFor_ = nullptr;
  float thresholdFor_ = -1;
  std::vector<uint32_t> shapePixels_;
  bool warnedEmptyShape_ = false;
  std::vector<Vertex2D> verts_;
  std::vector<int> indices_;
};

}  // namespace engine
