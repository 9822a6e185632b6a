/*
 * Plays keyframed clips on a transform hierarchy and converts those clips to and from JSON.
 * Loading checks each clip, and sampling and looping lean on those checks: keys in time order, a
 * length above zero. Play picks a clip and poses its targets at time 0; update then advances the
 * clock once per frame and hands the time to Apply, which samples each track and writes the result
 * to a transform. The playing clip is held as a pointer into the player's own clip list, so update
 * looks it up there before use.
 */
#include "engine/anim/clip_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Times outside the keys hold the first or last value. In between, the two neighbouring keys are
// blended linearly: with x = 10 at 1 s and x = 20 at 3 s, t = 1.5 gives u = 0.25 and x = 12.5.
Vec3 ClipTrack::sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The early returns leave t strictly between the first and last key times, so both the found key
  // and the one before it exist. This needs keys sorted by time.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const ClipKey& k) { return v < k.time; });
  const ClipKey& b = *it;
  const ClipKey& a = *(it - 1);
  const float span = b.time - a.time;
  const float u = span > 0 ? (t - a.time) / span : 1.f;
  return a.value + (b.value - a.value) * u;
}

Json FieldTraits<AnimClip>::save(const AnimClip& c) {
  Json tracks = Json::array();
  for (const ClipTrack& tr : c.tracks) {
    Json keys = Json::array();
    for (const ClipKey& k : tr.keys) keys.push_back(Json::array({k.time, k.value.x, k.value.y, k.value.z}));
    tracks.push_back({{"path", tr.path}, {"property", std::string(enumName(tr.property))}, {"keys", keys}});
  }
  return {{"name", c.name}, {"length", c.length}, {"loop", c.loop}, {"tracks", tracks}};
}

void FieldTraits<AnimClip>::load(AnimClip& c, const Json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a clip is an object, got " + jsonTypeName(j));
  // Start from defaults, so optional entries missing from the JSON don't keep values from an
  // earlier load.
  c = AnimClip{};
  auto num = [&](const Json& v, const char* what) {
    if (!v.is_number()) ctx.fail(std::string(what) + " must be a number, got " + jsonTypeName(v));
    return v.get<float>();
  };
  {
    LoadContext::Scope s(ctx, "name");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      ctx.fail("a clip needs a name");
    c.name = j["name"].get<std::string>();
  }
  if (j.contains("length")) {
    LoadContext::Scope s(ctx, "length");
    c.length = num(j["length"], "the length");
    // Written as a negation so that NaN is refused too; update divides by this length with fmod
    // when looping.
    if (!(c.length > 0)) ctx.fail("the length must be above 0");
  }
  if (j.contains("loop")) {
    LoadContext::Scope s(ctx, "loop");
    if (!j["loop"].is_boolean()) ctx.fail("loop must be true or false");
    c.loop = j["loop"].get<bool>();
  }
  if (!j.contains("tracks")) return;
  LoadContext::Scope ts(ctx, "tracks");
  const Json& tracks = j["tracks"];
  if (!tracks.is_array()) ctx.fail("tracks must be a list");
  for (size_t i = 0; i < tracks.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    const Json& t = tracks[i];
    if (!t.is_object()) ctx.fail("a track is an object");
    ClipTrack tr;
    if (t.contains("path")) {
      if (!t["path"].is_string()) ctx.fail("path must be a string");
      tr.path = t["path"].get<std::string>();
    }
    if (t.contains("property")) {
      LoadContext::Scope ps(ctx, "property");
      FieldTraits<ClipProperty>::load(tr.property, t["property"], ctx);
    }
    LoadContext::Scope ks(ctx, "keys");
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) ctx.fail("a track needs a list of keys");
    for (size_t k = 0; k < t["keys"].size(); ++k) {
      LoadContext::Scope s2(ctx, k);
      const Json& key = t["keys"][k];
      if (!key.is_array() || key.size() != 4) ctx.fail("a key is [time, x, y, z]");
      ClipKey ck{num(key[0], "time"), {num(key[1], "x"), num(key[2], "y"), num(key[3], "z")}};
      // Relies on the length having been read before the tracks.
      if (ck.time < 0 || ck.time > c.length) ctx.fail("the key's time lies outside the clip");
      // Equal times are allowed and make the value jump at that moment.
      if (!tr.keys.empty() && ck.time < tr.keys.back().time) ctx.fail("keys must be in time order");
      tr.keys.push_back(ck);
    }
    c.tracks.push_back(std::move(tr));
  }
}

void ClipPlayer::declareFields(Fields& f) {
  f.field("clips", &ClipPlayer::clips).field("clip", &ClipPlayer::clip).field("playAutomatically", &ClipPlayer::playAutomatically);
}

void ClipPlayer::start() {
  if (playAutomatically) Play();
}

bool ClipPlayer::Play() {
  if (clip.empty()) {
    if (clips.empty()) return false;
    return Play(clips.front().name);
  }
  return Play(clip);
}

// The first clip of that name wins, and playing it again restarts it. An unknown name leaves the
// current clip running.
bool ClipPlayer::Play(const std::string& name) {
  for (const AnimClip& c : clips)
    if (c.name == name) {
      playing_ = &c;
      time_ = 0;
      startedFrame_ = world().time().frameCount;
      Apply(c, 0);
      return true;
    }
  log::warn("{}: no clip \"{}\" to play", gameObject().path(), name);
  return false;
}

// Targets stay in the pose last applied.
void ClipPlayer::Stop() { playing_ = nullptr; }

void ClipPlayer::update() {
  if (!playing_) return;
  // The list may have changed since (a scene reload): play only what is still there.
  const AnimClip* c = nullptr;
  for (const AnimClip& a : clips)
    if (&a == playing_) c = &a;
  if (!c) {
    playing_ = nullptr;
    return;
  }
  // Play has already posed this frame at time 0; adding its delta time would skip the clip's
  // opening pose.
  if (world().time().frameCount == startedFrame_) return;
  time_ += world().time().deltaTime;
  if (time_ >= c->length) {
    if (c->loop) {
      // Keeps the overshoot, so loops don't drift: 2.25 s into a 2 s clip continues at 0.25 s.
      time_ = std::fmod(time_, c->length);
    } else {
      // Lands exactly on the end pose however far the frame overshot.
      Apply(*c, c->length);
      playing_ = nullptr;
      return;
    }
  }
  Apply(*c, time_);
}

void ClipPlayer::Apply(const AnimClip& c, float t) {
  for (const ClipTrack& tr : c.tracks) {
    Transform* target = tr.path.empty() ? &transform() : transform().find(tr.path);
    // A path that finds nothing skips only its own track.
    if (!target) continue;
    const Vec3 v = tr.sample(t);
    switch (tr.property) {
      case ClipProperty::LocalPosition: target->setLocalPosition(v); break;
      case ClipProperty::LocalEuler: target->setLocalEulerAngles(v); break;
      case ClipProperty::LocalScale: target->setLocalScale(v); break;
    }
  }
}

DH_REGISTER_COMPONENT(ClipPlayer);

}  // namespace engine
