/*
 * Simulates and draws particles on the CPU. Each update() hands the frame's time to simulate(),
 * which first ages, moves and removes the living particles, then sends due bursts and the steady
 * rate through emit() to spawn(). They share one vector of particles, which draw() turns into a
 * single triangle list and bounds() into a box. play() raises both emitting_ and playing_; stop()
 * or the end of a cycle without looping lowers emitting_, and playing_ falls only once emission is
 * over and the vector is empty.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {

void FieldTraits<ParticleBurst>::load(ParticleBurst& b, const Json& j, LoadContext& c) {
  if (!j.is_object()) c.fail("expected {\"time\": seconds, \"count\": n}, got " + jsonTypeName(j));
  // Reset first, so a key left out means time 0 or count 10 and not whatever the burst held
  // before.
  b = {};
  if (auto it = j.find("time"); it != j.end()) {
    LoadContext::Scope s(c, "time");
    FieldTraits<float>::load(b.time, *it, c);
  }
  if (auto it = j.find("count"); it != j.end()) {
    LoadContext::Scope s(c, "count");
    FieldTraits<int>::load(b.count, *it, c);
    if (b.count < 0) c.fail("a burst cannot have a negative count");
  }
}

namespace {

// A soft white dot: the look of a particle when no sprite is given.
std::shared_ptr<Sprite> defaultDot() {
  // Built on first use and then shared by every system that has no sprite of its own.
  static std::shared_ptr<Sprite> s = [] {
    const int n = 32;
    auto t = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the dot
        // is symmetric.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque up to two thirds of the radius, then falling to 0 at the edge: d = 0.8 gives 0.6.
        float a = std::clamp((1.f - d) * 3.f, 0.f, 1.f);  // solid core, soft rim
        t->setPixel(x, y, Color{1, 1, 1, a});
      }
    t->setName("particle dot");
    t->apply();
    return Sprite::create(t, {0.5f, 0.5f}, float(n), "particle dot");
  }();
  return s;
}

Vec3 onUnitCircle(Random& rng) {
  float a = rng.range(0.f, 2 * kPi);
  return {std::cos(a), std::sin(a), 0};
}

}  // namespace

void ParticleSystem::declareFields(Fields& f) {
  Renderer::declareFields(f);
  f.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("stopAction", &ParticleSystem::stopAction)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("bursts", &ParticleSystem::bursts)
      .field("shape", &ParticleSystem::shape)
      .field("radius", &ParticleSystem::radius)
      .field("shapeSprite", &ParticleSystem::shapeSprite)
      .field("alphaThreshold", &ParticleSystem::alphaThreshold)
      .field("direction", &ParticleSystem::direction)
      .field("sizeOverLife", &ParticleSystem::sizeOverLife)
      .field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart)
      .field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd)
      .field("particleSprite", &ParticleSystem::particleSprite);
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

// A system that is still playing carries on with its cycle instead of starting over.
void ParticleSystem::onEnable() {
  if (playOnAwake && !playing_) play();
}

void ParticleSystem::update() {
  // Kept from before the step, so the stop action runs in the update where playing ends and not in
  // every idle one after it.
  const bool wasPlaying = playing_;
  simulate(world().time().deltaTime);
  // Only the frame loop switches the object off: a test or a tool stepping simulate() by
  // hand keeps its object.
  if (wasPlaying && !playing_ && stopAction == ParticleStopAction::Disable) gameObject().setActive(false);
}

// Starts the cycle over with every burst due again. Particles still alive are kept.
void ParticleSystem::play() {
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  if (clearParticles) particles_.clear();
  // With particles left, playing_ stays up and simulate() lowers it when the last one dies.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::setShapeSprite(std::shared_ptr<Sprite> s) {
  // The path has to be read before the move below empties s.
  shapeSprite.path = s ? s->resourcePath() : std::string();
  shapeSprite.asset = std::move(s);
  shape = ParticleShape::Sprite;
}

const std::vector<uint32_t>& ParticleSystem::shapePixels() {
  const Sprite* s = shapeSprite.get();
  // The scan covers the sprite's whole rectangle, so its result is reused until the sprite or the
  // threshold differs.
  if (s == shapeFor_ && alphaThreshold == thresholdFor_) return shapePixels_;
  shapeFor_ = s;
  thresholdFor_ = alphaThreshold;
  shapePixels_.clear();
  warnedEmptyShape_ = false;
  auto* tex = s ? dynamic_cast<Texture2D*>(s->texture().get()) : nullptr;
  if (!tex) return shapePixels_;
  IntRect r = s->rect();
  // Rounded up, so a pixel is never less opaque than asked: 0.5 gives 127.5, hence 128, and alpha
  // 127 does not emit.
  int limit = int(std::ceil(std::clamp(alphaThreshold, 0.f, 1.f) * 255.f));
  limit = std::max(limit, 1);  // fully clear pixels never emit
  // Packed with x in the low 16 bits and the row in the high 16, as spawn() unpacks it: x = 3, row
  // = 2 is stored as 131075.
  for (int row = r.y; row < r.y + r.height; ++row)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (tex->alphaAtRow(x, row) >= limit) shapePixels_.push_back(uint32_t(x) | (uint32_t(row) << 16));
  return shapePixels_;
}

// The order of the draws (place, direction, lifetime, size, speed) is part of the result: changing
// it changes every later particle of a seeded run.
void ParticleSystem::spawn(Random& rng) {
  // Position and outward direction in the emitter's own space.
  Vec3 local{}, out{};
  switch (shape) {
    case ParticleShape::Point:
      out = onUnitCircle(rng);
      break;
    case ParticleShape::Circle: {
      out = onUnitCircle(rng);
      // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
      // radius, within which a quarter of the disc lies.
      local = out * (radius * std::sqrt(rng.value()));
      break;
    }
    case ParticleShape::Sprite: {
      const Sprite* s = shapeSprite.get();
      if (!s) {
        out = onUnitCircle(rng);
        break;
      }
      const auto& px = shapePixels();
      IntRect r = s->rect();
      float ppu = s->pixelsPerUnit();
      float fx, frow;
      if (!px.empty()) {
        uint32_t p = px[size_t(rng.range(0, int(px.size())))];
        // A random place inside the chosen pixel, so particles do not line up on the pixel grid.
        fx = float(p & 0xFFFF) + rng.value();
        frow = float(p >> 16) + rng.value();
      } else if (s->texture() && !s->texture()->hasCpuPixels()) {
        fx = r.x + rng.value() * r.width;  // a render target: its whole rectangle
        frow = r.y + rng.value() * r.height;
      } else {
        if (!warnedEmptyShape_) log::warn("particles on \"{}\": the shape sprite has no opaque pixels; emitting from its pivot", gameObject().path());
        warnedEmptyShape_ = true;
        fx = r.x + s->pivot().x * r.width;
        // The pivot counts from the bottom but rows count from the top. This point becomes local
        // zero below, so its outward direction is random.
        frow = r.y + (1 - s->pivot().y) * r.height;
      }
      // Texture pixels to units around the pivot, with y flipped. For a 32 x 32 rectangle at 0,0
      // with a central pivot and 16 pixels per unit, pixel (24, 8) becomes (0.5, 0.5).
      local = {(fx - r.x - s->pivot().x * r.width) / ppu, (r.y + r.height - frow - s->pivot().y * r.height) / ppu, 0};
      float len = local.length();
      out = len > 1e-5f ? local / len : onUnitCircle(rng);
      break;
    }
  }
  Vec3 dir;
  switch (direction) {
    case ParticleDirection::Outward: dir = out; break;
    case ParticleDirection::Up: dir = {0, 1, 0}; break;
    default: dir = onUnitCircle(rng); break;
  }
  Particle p;
  // Kept above zero because currentSize() and currentColor() divide by it.
  p.lifetime = std::max(1e-3f, rng.range(startLifetime.x, startLifetime.y));
  p.size = std::max(0.f, rng.range(startSize.x, startSize.y));
  float speed = rng.range(startSpeed.x, startSpeed.y);
  // World particles take the emitter's transform once, at birth; local ones stay untransformed and
  // get it in draw() and bounds().
  if (simulationSpace == ParticleSpace::World) {
    p.position = transform().transformPoint(local);
    p.velocity = transform().transformDirection(dir) * speed;
  } else {
    p.position = local;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  Random& rng = world().random();
  // Particles over the limit are dropped, not postponed: with 990 alive and a limit of 1000,
  // emit(25) adds 10.
  for (int i = 0; i < count && int(particles_.size()) < std::max(0, maxParticles); ++i) spawn(rng);
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what is there first: newborns start this step at age 0.
  Vec3 g{gravity.x, gravity.y, 0};
  // Gravity is given in world directions, so the emitter's rotation is undone here: with the
  // emitter turned 90 degrees anticlockwise, (0, -9.8) becomes (-9.8, 0).
  if (simulationSpace == ParticleSpace::Local) g = transform().rotation().inverse().rotate(g);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // The dead go before emission, which frees their places under maxParticles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (emitting_) {
    float end = cycleTime_ + dt;
    float cycle = duration > 1e-4f ? duration : 1e-4f;
    // Whole cycles inside one long step still fire their bursts once each (up to a bound,
    // so that a stalled frame cannot spin here).
    for (int guard = 0; guard < 64; ++guard) {
      // Only the part of the step inside this cycle counts. With a cycle of 5, cycleTime_ 4.8 and
      // dt 0.5, this round covers 0.2 seconds and the next, when looping, the other 0.3.
      float stop = std::min(end, cycle);
      // The list of bursts is public and may change size during play; the flags must match it
      // before they are indexed.
      if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), false);
      for (size_t i = 0; i < bursts.size(); ++i) {
        if (!burstFired_[i] && bursts[i].time <= stop) {
          burstFired_[i] = true;
          emit(bursts[i].count);
        }
      }
      // Fractions of a particle carry over between steps: at rate 10 and 0.016 seconds a step, the
      // seventh step reaches 1.12, emits one and keeps 0.12.
      emitDebt_ += std::max(0.f, rateOverTime) * (stop - cycleTime_);
      int n = int(emitDebt_);
      emitDebt_ -= float(n);
      emit(n);
      // Ending exactly on the cycle's end completes it; a looping system then goes round again
      // with 0 seconds left and fires its bursts at time 0.
      if (end < cycle) {
        cycleTime_ = end;
        break;
      }
      if (!looping) {
        emitting_ = false;
        cycleTime_ = cycle;
        break;
      }
      end -= cycle;
      cycleTime_ = 0;
      burstFired_.assign(bursts.size(), false);
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::currentSize(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return p.size * lerp(sizeOverLife.x, sizeOverLife.y, t);
}

Color ParticleSystem::currentColor(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return startColor * lerp(colorOverLifeStart, colorOverLifeEnd, t);
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds(transform().position(), Vec3{});
  const bool local = simulationSpace == ParticleSpace::Local;
  const Mat4& m = transform().localToWorld();
  Vec3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
  for (const Particle& p : particles_) {
    Vec3 c = local ? m.transformPoint(p.position) : p.position;
    // Half the full size on both axes covers the quad of draw(), whose shorter side is smaller.
    // The transform's scale moves centres but does not enlarge particles, there as here.
    float h = currentSize(p) * 0.5f;
    mn = {std::min(mn.x, c.x - h), std::min(mn.y, c.y - h), std::min(mn.z, c.z)};
    mx = {std::max(mx.x, c.x + h), std::max(mx.y, c.y + h), std::max(mx.z, c.z)};
  }
  return Bounds((mn + mx) * 0.5f, mx - mn);
}

void ParticleSystem::draw(RenderContext& ctx) {
  std::shared_ptr<Sprite> look = particleSprite.asset ? particleSprite.asset : defaultDot();
  if (!look->texture()) return;
  Texture& tex = *look->texture();
  IntRect r = look->rect();
  float tw = float(tex.width()), th = float(tex.height());
  float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
  PointMap map = simulationSpace == ParticleSpace::Local ? ctx.worldToTarget.after(transform().localToWorld()) : ctx.worldToTarget;
  // Square particles keep the sprite's shape: the longer side is the particle's size.
  float aspect = r.height > 0 ? float(r.width) / float(r.height) : 1.f;
  // A 64 x 32 sprite has aspect 2, giving sx = 1 and sy = 0.5.
  float sx = aspect >= 1 ? 1.f : aspect, sy = aspect >= 1 ? 1.f / aspect : 1.f;
  verts_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    Color c = currentColor(p);
    if (c.a <= 0) continue;
    // Only the centre goes through the map, so quads stay upright however the camera or emitter is
    // turned.
    Vec2 centre = map(p.position);
    float h = currentSize(p) * 0.5f * ctx.pixelsPerUnit;
    float hx = h * sx, hy = h * sy;
    int base = int(verts_.size());
    verts_.push_back({{centre.x - hx, centre.y + hy}, c, {u0, v0}});
    verts_.push_back({{centre.x + hx, centre.y + hy}, c, {u1, v0}});
    verts_.push_back({{centre.x - hx, centre.y - hy}, c, {u0, v1}});
    verts_.push_back({{centre.x + hx, centre.y - hy}, c, {u1, v1}});
    // Two triangles sharing the top-right to bottom-left diagonal; base shifts them to this
    // particle's four vertices.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
  if (!verts_.empty()) ctx.painter.drawTriangles(&tex, verts_, indices_);
}

}  // namespace engine

using engine::ParticleSystem;
DH_REGISTER_COMPONENT(ParticleSystem);
