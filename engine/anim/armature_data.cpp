/*
 * Parses armature JSON into an ArmatureData and registers the loader through which the resource
 * system does so by path. Reading runs in a fixed order, bones, slots, then animations, because
 * slots refer to bones and animations refer to both by name. The name maps grow together with the
 * lists, so the public lookups also serve as duplicate and reference checks while parsing. Scope
 * objects track the place in the document for messages, a failed check ends the parse, and the
 * loader turns the resulting LoadError into an error text and a null result.
 */
#include "engine/anim/armature_data.hpp"

// [SECTION] index
//   1. Lookups
//   2. Reading helpers (strict keys, numbers, vectors, curves, key times)
//   3. Bones, slots, animations
//   4. Resources loader

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/reflect.hpp"
#include "engine/data/resources.hpp"

namespace engine {

// ============================================================================
// 1. Lookups
// ============================================================================

int AnimationData::frameCount() const { return static_cast<int>(std::lround(duration * frameRate)); }

// The map is used only when it has as many entries as the list. Data assembled in code without
// filling the map falls back to a linear search, so names are found either way; -1 means there is
// no such bone.
int ArmatureData::boneIndex(std::string_view n) const {
  if (boneByName.size() == bones.size()) {
    auto it = boneByName.find(std::string(n));
    return it == boneByName.end() ? -1 : it->second;
  }
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

// Follows the same rule as boneIndex: a map whose size differs from the list is ignored and the
// list is searched instead.
int ArmatureData::slotIndex(std::string_view n) const {
  if (slotByName.size() == slots.size()) {
    auto it = slotByName.find(std::string(n));
    return it == slotByName.end() ? -1 : it->second;
  }
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the animations vector, so it holds only while that vector is neither
// changed nor destroyed. Null means the name is unknown.
const AnimationData* ArmatureData::animation(std::string_view n) const {
  if (animationByName.size() == animations.size()) {
    auto it = animationByName.find(std::string(n));
    return it == animationByName.end() ? nullptr : &animations[static_cast<size_t>(it->second)];
  }
  for (const AnimationData& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

// This is the inverse of drawOrder, found by a linear search: with drawOrder {2, 0, 1}, slot 0 has
// rank 1. A slot that is not listed gives -1.
int ArmatureData::drawRank(int slot) const {
  for (size_t i = 0; i < drawOrder.size(); ++i)
    if (drawOrder[i] == slot) return static_cast<int>(i);
  return -1;
}

// ============================================================================
// 2. Reading helpers
// ============================================================================

namespace {

constexpr const char* kFormatName = "dollhouse-armature";

class FileContext : public LoadContext {
 public:
  // file_ is inherited, so it cannot be set in the initialiser list and is assigned in the body.
  explicit FileContext(std::string file) { file_ = std::move(file); }
  void resolveObject(const Json&, std::function<void(GameObject*)>) override {
    fail("armature files hold no object references");
  }
};

std::string joinNames(std::initializer_list<const char*> names) {
  std::string out;
  for (const char* n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

// Run this before looking up or looping over keys, because the helpers below take for granted that
// they were given an object.
void requireObject(const Json& j, LoadContext& c, const char* what) {
  if (!j.is_object()) c.fail(std::string("expected ") + what + " (a JSON object), got " + jsonTypeName(j));
}

void requireList(const Json& j, LoadContext& c, const char* what) {
  if (!j.is_array()) c.fail(std::string("expected ") + what + " (a list), got " + jsonTypeName(j));
}

// Typos in hand-written files ("rotaion") would otherwise be silently ignored. Keys that
// start with '_' are notes for people and are skipped.
void checkKeys(const Json& obj, std::initializer_list<const char*> allowed, LoadContext& c) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (!k.empty() && k[0] == '_') continue;
    bool ok = false;
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) {
      // The scope is opened only on failure, so that the message points at the unknown key itself
      // and not just at the object holding it.
      LoadContext::Scope s(c, k);
      c.fail("unknown key \"" + k + "\"; expected one of: " + joinNames(allowed));
    }
  }
}

// The default is returned only when the key is absent and is not checked itself. A key that is
// present with null counts as a wrong type and fails.
float readNumber(const Json& obj, const char* key, float def, LoadContext& c) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  LoadContext::Scope s(c, key);
  if (!it->is_number()) c.fail("expected a number, got " + jsonTypeName(*it));
  const float v = it->get<float>();
  // A value that fits a double but not a float, such as 1e300, typically becomes infinite in the
  // conversion and is refused here.
  if (!std::isfinite(v)) c.fail("expected a finite number");
  return v;
}

int readInt(const Json& obj, const char* key, int def, LoadContext& c) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  LoadContext::Scope s(c, key);
  // A number written with a decimal point, such as 2.0, is stored as floating point and is
  // therefore refused, even though its value is whole.
  if (!it->is_number_integer()) c.fail("expected a whole number, got " + jsonTypeName(*it));
  return it->get<int>();
}

// An optional string that is absent and one that is written as "" both come back empty, so callers
// cannot tell them apart: a bone with parent "" is a root just like one without the key.
std::string readString(const Json& obj, const char* key, bool required, LoadContext& c) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) c.fail(std::string("missing \"") + key + "\"");
    return {};
  }
  LoadContext::Scope s(c, key);
  if (!it->is_string()) c.fail("expected a string, got " + jsonTypeName(*it));
  std::string v = it->get<std::string>();
  if (required && v.empty()) c.fail("must not be empty");
  return v;
}

// [x, y], or with `uniform` also a single number for both.
Vec2 readVec2(const Json& obj, const char* key, Vec2 def, bool uniform, LoadContext& c) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  LoadContext::Scope s(c, key);
  // A scale of 2 is read as (2, 2). Keys read without `uniform`, such as positions, must be given
  // as a pair.
  if (uniform && it->is_number()) {
    const float v = it->get<float>();
    return {v, v};
  }
  Vec2 v;
  // The two floats are written starting at v.x, which relies on y lying directly after x in Vec2.
  loadFloats(&v.x, 2, *it, c, uniform ? "[x, y] or one number" : "[x, y]");
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) c.fail("expected finite numbers");
  return v;
}

Color readColor(const Json& obj, const char* key, Color def, LoadContext& c) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  LoadContext::Scope s(c, key);
  Color col;
  FieldTraits<Color>::load(col, *it, c);
  // The test is written as a negated range so that NaN, for which both comparisons are false, is
  // refused as well.
  for (float ch : {col.r, col.g, col.b, col.a})
    if (!(ch >= 0 && ch <= 1)) c.fail("colour channels must lie in 0..1");
  return col;
}

Curve readCurve(const Json& key, LoadContext& c) {
  auto it = key.find("curve");
  if (it == key.end()) return Curve::linear();
  LoadContext::Scope s(c, "curve");
  if (it->is_string()) {
    const std::string name = it->get<std::string>();
    if (name == "linear") return Curve::linear();
    if (name == "stepped") return Curve::stepped();
    // The two built-in names are tested first, and findEase yields null for a name it does not
    // know, which leads on to the message listing the choices.
    if (EaseFunction f = findEase(name)) return Curve::named(f);
    std::string known;
    for (const std::string& n : easeNames()) known += (known.empty() ? "" : ", ") + n;
    c.fail("unknown curve \"" + name + "\"; expected \"linear\", \"stepped\", [x1, y1, x2, y2] or one of: " + known);
  }
  if (it->is_array()) {
    float p[4];
    loadFloats(p, 4, *it, c, "[x1, y1, x2, y2]");
    for (float v : p)
      if (!std::isfinite(v)) c.fail("expected finite numbers");
    // Keeping both x values in 0..1 stops the curve from running backwards in time. The y values
    // are left free, so a curve may overshoot its end values.
    if (p[0] < 0 || p[0] > 1 || p[2] < 0 || p[2] > 1)
      c.fail("the x of both bezier control points must lie in 0..1");
    return Curve::bezier(p[0], p[1], p[2], p[3]);
  }
  c.fail("expected a curve name or [x1, y1, x2, y2], got " + jsonTypeName(*it));
}

// A key sits at "frame" (frames of the animation's rate) or "time" (seconds), not both.
float readKeyTime(const Json& key, float frameRate, LoadContext& c) {
  const bool hasFrame = key.contains("frame"), hasTime = key.contains("time");
  // Equal flags cover both mistakes at once, either both keys being present or neither, and
  // hasFrame then picks the message.
  if (hasFrame == hasTime) c.fail(hasFrame ? "a key has \"frame\" or \"time\", not both" : "a key needs \"frame\" or \"time\"");
  const float v = hasFrame ? readNumber(key, "frame", 0, c) : readNumber(key, "time", 0, c);
  if (v < 0) {
    LoadContext::Scope s(c, hasFrame ? "frame" : "time");
    c.fail("must not be negative");
  }
  // Everything after this point works in seconds: frame 15 at 30 frames per second becomes 0.5.
  // Frames are read as plain numbers, so 7.5 is allowed. The caller has already made sure that the
  // rate is above 0.
  return hasFrame ? v / frameRate : v;
}

std::string describeTime(float t) {
  std::ostringstream ss;
  ss << t << " s";
  return ss.str();
}

// Reads a list of keys; `value` reads the payload of one key object.
template <class Key, class ReadValue>
std::vector<Key> readKeys(const Json& list, float frameRate, std::initializer_list<const char*> keys, LoadContext& c,
                          ReadValue value) {
  requireList(list, c, "a list of keys");
  std::vector<Key> out;
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope s(c, i);
    const Json& k = list[i];
    requireObject(k, c, "a key");
    checkKeys(k, keys, c);
    Key key;
    key.time = readKeyTime(k, frameRate, c);
    // Times are compared after conversion, so at 10 frames per second a key at frame 5 followed by
    // one at time 0.5 counts as a repeat. The strict order also lets readAnimation take the last
    // key as the latest.
    if (!out.empty() && key.time <= out.back().time)
      c.fail("keys must be in time order without repeats: this key at " + describeTime(key.time) +
             " does not come after the previous one at " + describeTime(out.back().time));
    // The time is already set here; the callback fills in only the value and, where the timeline
    // has one, the curve.
    value(key, k);
    out.push_back(std::move(key));
  }
  return out;
}

bool safeSpritePath(const std::string& p) {
  // Absolute paths, backslashes and colons are refused first. The loop below then refuses "." and
  // ".." parts and doubled slashes, so "Art/../x" and "Art//x" both fail.
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find(':') != std::string::npos) return false;
  std::stringstream ss(p);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// ============================================================================
// 3. Bones, slots, animations
// ============================================================================

void readBones(const Json& root, ArmatureData& a, LoadContext& c) {
  auto it = root.find("bones");
  if (it == root.end()) c.fail("missing \"bones\": an armature needs at least one bone");
  LoadContext::Scope s(c, "bones");
  requireList(*it, c, "the bones");
  if (it->empty()) c.fail("an armature needs at least one bone");
  // Bones become nested scene objects, and a transform asks its parent for its place: a
  // chain as long as the whole file would overflow the stack. One nesting limit for
  // everything read from a file.
  std::vector<int> chain;  // ancestors per bone
  chain.reserve(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    LoadContext::Scope si(c, i);
    const Json& b = (*it)[i];
    requireObject(b, c, "a bone");
    checkKeys(b, {"name", "parent", "position", "rotation", "scale"}, c);
    BoneData bone;
    bone.name = readString(b, "name", true, c);
    // The bone is not in the list yet, so a match can only be an earlier bone with the same name.
    if (a.boneIndex(bone.name) >= 0) {
      LoadContext::Scope sn(c, "name");
      c.fail("there is already a bone named \"" + bone.name + "\"");
    }
    const std::string parent = readString(b, "parent", false, c);
    if (!parent.empty()) {
      bone.parent = a.boneIndex(parent);
      if (bone.parent < 0) {
        LoadContext::Scope sp(c, "parent");
        // The bone is rejected either way; looking through the later entries only decides whether
        // the message speaks of a wrong order or an unknown name.
        bool later = false;
        for (size_t k = i + 1; k < it->size(); ++k)
          later = later || ((*it)[k].is_object() && (*it)[k].value("name", std::string()) == parent);
        c.fail(later ? "parent \"" + parent + "\" is listed after this bone; list parents before their children"
                     : "parent \"" + parent + "\" is not a bone of this armature");
      }
    }
    // A root has depth 0, its child 1 and its grandchild 2. The parent always has a smaller index
    // than this bone, so its entry in chain is already there.
    const int depth = bone.parent < 0 ? 0 : chain[static_cast<size_t>(bone.parent)] + 1;
    if (depth >= kMaxJsonDepth) {
      LoadContext::Scope sp(c, "parent");
      c.fail("bones nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    chain.push_back(depth);
    bone.position = readVec2(b, "position", {}, false, c);
    bone.rotation = readNumber(b, "rotation", 0, c);
    bone.scale = readVec2(b, "scale", {1, 1}, true, c);
    // The map entry must be made before the push: the list's size is then the index this bone will
    // get, and its name has not been moved away yet.
    a.boneByName.emplace(bone.name, static_cast<int>(a.bones.size()));
    a.bones.push_back(std::move(bone));
  }
}

void readSlots(const Json& root, ArmatureData& a, LoadContext& c) {
  auto it = root.find("slots");
  // Slots are optional: without the key the armature has bones but nothing to draw.
  if (it == root.end()) return;
  LoadContext::Scope s(c, "slots");
  requireList(*it, c, "the slots");
  for (size_t i = 0; i < it->size(); ++i) {
    LoadContext::Scope si(c, i);
    const Json& j = (*it)[i];
    requireObject(j, c, "a slot");
    checkKeys(j, {"name", "bone", "order", "color", "display", "displays"}, c);
    SlotData slot;
    slot.name = readString(j, "name", true, c);
    if (a.slotIndex(slot.name) >= 0) {
      LoadContext::Scope sn(c, "name");
      c.fail("there is already a slot named \"" + slot.name + "\"");
    }
    const std::string bone = readString(j, "bone", true, c);
    slot.bone = a.boneIndex(bone);
    if (slot.bone < 0) {
      LoadContext::Scope sb(c, "bone");
      c.fail("\"" + bone + "\" is not a bone of this armature");
    }
    // The order defaults to the slot's position in the file, so slots that give no order are drawn
    // in the order they are listed.
    slot.order = readInt(j, "order", static_cast<int>(i), c);
    slot.color = readColor(j, "color", Color::white(), c);
    if (auto d = j.find("displays"); d != j.end()) {
      LoadContext::Scope sd(c, "displays");
      requireList(*d, c, "the displays");
      for (size_t k = 0; k < d->size(); ++k) {
        LoadContext::Scope sk(c, k);
        const Json& dj = (*d)[k];
        requireObject(dj, c, "a display");
        checkKeys(dj, {"sprite", "offset", "rotation", "scale", "pivot"}, c);
        DisplayData disp;
        disp.sprite = readString(dj, "sprite", true, c);
        if (!safeSpritePath(disp.sprite)) {
          LoadContext::Scope sp(c, "sprite");
          c.fail("\"" + disp.sprite + "\" is not a resource path below the assets folder (like \"Art/Anim/door/panel\")");
        }
        disp.offset = readVec2(dj, "offset", {}, false, c);
        disp.rotation = readNumber(dj, "rotation", 0, c);
        disp.scale = readVec2(dj, "scale", {1, 1}, true, c);
        // Whether a pivot was written is kept apart from its value, because the default (0.5, 0.5)
        // looks the same as one written out in the file.
        disp.hasPivot = dj.contains("pivot");
        disp.pivot = readVec2(dj, "pivot", {0.5f, 0.5f}, false, c);
        slot.displays.push_back(std::move(disp));
      }
    }
    // A slot with displays starts on the first one, and a slot without displays starts hidden.
    slot.display = readInt(j, "display", slot.displays.empty() ? -1 : 0, c);
    // The size is cast to int because comparing -1 with an unsigned size would turn it into a huge
    // number. With 2 displays, the values -1, 0 and 1 pass.
    if (slot.display < -1 || slot.display >= static_cast<int>(slot.displays.size())) {
      LoadContext::Scope sd(c, "display");
      c.fail("display " + std::to_string(slot.display) + " does not exist: this slot has " +
             std::to_string(slot.displays.size()) + " display(s); use -1 for none");
    }
    a.slotByName.emplace(slot.name, static_cast<int>(a.slots.size()));
    a.slots.push_back(std::move(slot));
  }
}

// Fills `anim` but does not add it to the armature; the caller does that once the whole animation
// has been read without an error.
void readAnimation(const Json& j, ArmatureData& a, AnimationData& anim, LoadContext& c) {
  requireObject(j, c, "an animation");
  checkKeys(j, {"name", "frames", "duration", "frameRate", "playCount", "bones", "slots"}, c);
  anim.name = readString(j, "name", true, c);
  if (a.animation(anim.name)) {
    LoadContext::Scope sn(c, "name");
    c.fail("there is already an animation named \"" + anim.name + "\"");
  }
  // The animation's own rate wins over the armature's. It must be settled before the timelines are
  // read, because key frames are converted with it.
  anim.frameRate = readNumber(j, "frameRate", a.frameRate, c);
  if (anim.frameRate <= 0) {
    LoadContext::Scope sf(c, "frameRate");
    c.fail("must be above 0");
  }
  const bool hasFrames = j.contains("frames"), hasDuration = j.contains("duration");
  if (hasFrames && hasDuration) c.fail("an animation has \"frames\" or \"duration\", not both");
  // -1 marks that no length was given. It cannot be 0, since an animation of zero length is
  // allowed.
  float length = -1;
  if (hasFrames) {
    const int frames = readInt(j, "frames", 0, c);
    if (frames < 0) {
      LoadContext::Scope sf(c, "frames");
      c.fail("must not be negative");
    }
    // 45 frames at 30 per second give a length of 1.5 seconds.
    length = static_cast<float>(frames) / anim.frameRate;
  } else if (hasDuration) {
    length = readNumber(j, "duration", 0, c);
    if (length < 0) {
      LoadContext::Scope sd(c, "duration");
      c.fail("must not be negative");
    }
  }
  anim.playCount = readInt(j, "playCount", 1, c);
  if (anim.playCount < 0) {
    LoadContext::Scope sp(c, "playCount");
    c.fail("must be 0 (for ever) or more");
  }

  anim.boneTrack.clear();
  anim.slotTrack.clear();
  float lastKey = 0;
  auto noteKeys = [&](const auto& keys) {
    // Keys are in rising time order, so the last one of a timeline is enough to find the latest
    // time overall.
    if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time);
  };

  if (auto b = j.find("bones"); b != j.end()) {
    LoadContext::Scope sb(c, "bones");
    requireObject(*b, c, "timelines by bone name");
    for (auto it = b->begin(); it != b->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      LoadContext::Scope sk(c, it.key());
      BoneTimeline tl;
      tl.bone = a.boneIndex(it.key());
      if (tl.bone < 0) c.fail("\"" + it.key() + "\" is not a bone of this armature");
      requireObject(it.value(), c, "the timelines of a bone");
      checkKeys(it.value(), {"rotate", "translate", "scale"}, c);
      const Json& t = it.value();
      if (auto r = t.find("rotate"); r != t.end()) {
        LoadContext::Scope sr(c, "rotate");
        tl.rotate = readKeys<FloatKey>(*r, anim.frameRate, {"frame", "time", "value", "curve"}, c,
                                       [&](FloatKey& k, const Json& kj) {
                                         // The value is optional here, so a key holding nothing
                                         // but a time means 0.
                                         k.value = readNumber(kj, "value", 0, c);
                                         k.curve = readCurve(kj, c);
                                       });
      }
      if (auto r = t.find("translate"); r != t.end()) {
        LoadContext::Scope sr(c, "translate");
        tl.translate = readKeys<Vec2Key>(*r, anim.frameRate, {"frame", "time", "x", "y", "curve"}, c,
                                         [&](Vec2Key& k, const Json& kj) {
                                           k.value = {readNumber(kj, "x", 0, c), readNumber(kj, "y", 0, c)};
                                           k.curve = readCurve(kj, c);
                                         });
      }
      if (auto r = t.find("scale"); r != t.end()) {
        LoadContext::Scope sr(c, "scale");
        tl.scale = readKeys<Vec2Key>(*r, anim.frameRate, {"frame", "time", "x", "y", "curve"}, c,
                                     [&](Vec2Key& k, const Json& kj) {
                                       // A missing scale axis means 1, where a missing translate
                                       // axis means 0, so a key that gives one axis leaves the
                                       // other neutral.
                                       k.value = {readNumber(kj, "x", 1, c), readNumber(kj, "y", 1, c)};
                                       k.curve = readCurve(kj, c);
                                     });
      }
      noteKeys(tl.rotate);
      noteKeys(tl.translate);
      noteKeys(tl.scale);
      // The pair holds the bone's index and the position this timeline is about to take in
      // anim.bones, so it must be added before the push.
      if (tl.bone >= 0) anim.boneTrack.emplace_back(tl.bone, static_cast<int>(anim.bones.size()));
      anim.bones.push_back(std::move(tl));
    }
  }

  if (auto sl = j.find("slots"); sl != j.end()) {
    LoadContext::Scope ss(c, "slots");
    requireObject(*sl, c, "timelines by slot name");
    for (auto it = sl->begin(); it != sl->end(); ++it) {
      if (!it.key().empty() && it.key()[0] == '_') continue;
      LoadContext::Scope sk(c, it.key());
      SlotTimeline tl;
      tl.slot = a.slotIndex(it.key());
      if (tl.slot < 0) c.fail("\"" + it.key() + "\" is not a slot of this armature");
      // The reference is kept for checking display keys below. It stays valid because the slots
      // are not changed while animations are read.
      const SlotData& slot = a.slots[static_cast<size_t>(tl.slot)];
      requireObject(it.value(), c, "the timelines of a slot");
      checkKeys(it.value(), {"color", "display"}, c);
      const Json& t = it.value();
      if (auto r = t.find("color"); r != t.end()) {
        LoadContext::Scope sr(c, "color");
        tl.color = readKeys<ColorKey>(*r, anim.frameRate, {"frame", "time", "color", "curve"}, c,
                                      [&](ColorKey& k, const Json& kj) {
                                        // Colour and display keys must state their value, unlike
                                        // the bone keys, which fall back to a neutral one.
                                        if (!kj.contains("color")) c.fail("missing \"color\"");
                                        k.value = readColor(kj, "color", Color::white(), c);
                                        k.curve = readCurve(kj, c);
                                      });
      }
      if (auto r = t.find("display"); r != t.end()) {
        LoadContext::Scope sr(c, "display");
        // A display index cannot be blended, so "curve" is not among the accepted keys and writing
        // one is an error.
        tl.display = readKeys<DisplayKey>(*r, anim.frameRate, {"frame", "time", "index"}, c,
                                          [&](DisplayKey& k, const Json& kj) {
                                            if (!kj.contains("index")) c.fail("missing \"index\"");
                                            k.index = readInt(kj, "index", 0, c);
                                            if (k.index < -1 || k.index >= static_cast<int>(slot.displays.size())) {
                                              LoadContext::Scope si(c, "index");
                                              c.fail("display " + std::to_string(k.index) + " does not exist: slot \"" +
                                                     slot.name + "\" has " + std::to_string(slot.displays.size()) +
                                                     " display(s); use -1 for none");
                                            }
                                          });
      }
      noteKeys(tl.color);
      noteKeys(tl.display);
      if (tl.slot >= 0) anim.slotTrack.emplace_back(tl.slot, static_cast<int>(anim.slots.size()));
      anim.slots.push_back(std::move(tl));
    }
  }

  // Names are unique within a timeline list, so each bone and slot is listed once.
  auto bySource = [](const std::pair<int, int>& x, const std::pair<int, int>& y) { return x.first < y.first; };
  // Timelines arrive in the order of the JSON object's keys, not by index. If bone 1 is met before
  // bone 0, the pairs {(1, 0), (0, 1)} become {(0, 1), (1, 0)}: the pairs are sorted while the
  // timelines stay where they are.
  std::sort(anim.boneTrack.begin(), anim.boneTrack.end(), bySource);
  std::sort(anim.slotTrack.begin(), anim.slotTrack.end(), bySource);

  if (length < 0) {
    anim.duration = lastKey;  // no length given: it ends at its last key
  } else {
    anim.duration = length;
    // A key past the end could never be shown; that is a mistake in the file.
    if (lastKey > length + 1e-4f)
      c.fail("a key at " + describeTime(lastKey) + " lies after the end of the animation at " + describeTime(length) +
             (hasFrames ? " (" + std::to_string(anim.frameCount()) + " frames at " + std::to_string(anim.frameRate) + " per second)" : ""));
  }
}

void readAnimations(const Json& root, ArmatureData& a, LoadContext& c) {
  auto it = root.find("animations");
  if (it == root.end()) return;
  LoadContext::Scope s(c, "animations");
  requireList(*it, c, "the animations");
  for (size_t i = 0; i < it->size(); ++i) {
    LoadContext::Scope si(c, i);
    AnimationData anim;
    // The animation joins the list only after this call, so the duplicate name check inside
    // compares it with the earlier ones alone.
    readAnimation((*it)[i], a, anim, c);
    a.animationByName.emplace(anim.name, static_cast<int>(a.animations.size()));
    a.animations.push_back(std::move(anim));
  }
}

}  // namespace

std::shared_ptr<ArmatureData> parseArmature(const std::string& text, const std::string& fileLabel) {
  FileContext c(fileLabel);
  std::string readError;
  std::optional<Json> doc = readJson(text, fileLabel, readError);
  if (!doc) throw LoadError(readError);
  Json root = std::move(*doc);
  requireObject(root, c, "an armature");
  checkKeys(root, {"format", "version", "name", "frameRate", "defaultAnimation", "bones", "slots", "animations"}, c);
  // The format key may be left out, but if it is there it has to match exactly.
  if (root.contains("format") && readString(root, "format", false, c) != kFormatName) {
    LoadContext::Scope s(c, "format");
    c.fail(std::string("expected \"") + kFormatName + "\"");
  }
  // A file without a version is read as version 1.
  if (readInt(root, "version", 1, c) != 1) {
    LoadContext::Scope s(c, "version");
    c.fail("only version 1 is known");
  }
  auto a = std::make_shared<ArmatureData>();
  a->file = fileLabel;
  a->name = readString(root, "name", false, c);
  a->frameRate = readNumber(root, "frameRate", 30, c);
  if (a->frameRate <= 0) {
    LoadContext::Scope s(c, "frameRate");
    c.fail("must be above 0");
  }
  readBones(root, *a, c);
  readSlots(root, *a, c);
  readAnimations(root, *a, c);
  a->defaultAnimation = readString(root, "defaultAnimation", false, c);
  // This has to wait until the animations have been read. An empty name is accepted and means that
  // the armature has no default.
  if (!a->defaultAnimation.empty() && !a->animation(a->defaultAnimation)) {
    LoadContext::Scope s(c, "defaultAnimation");
    c.fail("\"" + a->defaultAnimation + "\" is not an animation of this armature");
  }
  a->drawOrder.resize(a->slots.size());
  for (size_t i = 0; i < a->slots.size(); ++i) a->drawOrder[i] = static_cast<int>(i);
  // The sort is stable, so slots of equal order keep their file order: orders {5, 0, 5} give the
  // draw order {1, 0, 2}, and slot 2 is drawn over slot 0.
  std::stable_sort(a->drawOrder.begin(), a->drawOrder.end(),
                   [&](int l, int r) { return a->slots[static_cast<size_t>(l)].order < a->slots[static_cast<size_t>(r)].order; });
  return a;
}

// ============================================================================
// 4. Resources loader
// ============================================================================

void registerArmatureLoader() {
  Resources& res = Resources::instance();
  // Registration is asked for both at start-up and by every loadArmature call, so a second request
  // must do nothing.
  if (res.hasLoader<ArmatureData>()) return;
  res.registerLoader<ArmatureData>({".json"}, [](const ResourceEntry& e, std::string& error) -> std::shared_ptr<ArmatureData> {
    static const std::string kSuffix = ".anim";
    // The loader is registered for plain ".json", so it also has to turn away other JSON files.
    // The path comes without that extension: "Anim/door.anim" passes, while "Anim/door" and a bare
    // ".anim" do not.
    if (e.path.size() <= kSuffix.size() || e.path.compare(e.path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
      error = "\"" + e.path + e.extension + "\" is not an armature file (armature files are named NAME.anim.json)";
      return nullptr;
    }
    std::ifstream in(e.file, std::ios::binary);
    if (!in) {
      error = "cannot read " + e.file.string();
      return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // A LoadError is caught here, so a broken file reaches the caller as a null result with a
    // message rather than as an exception.
    try {
      return parseArmature(ss.str(), e.path + e.extension);
    } catch (const LoadError& err) {
      error = err.what();
      return nullptr;
    }
  });
}

std::shared_ptr<ArmatureData> loadArmature(std::string_view path, std::string* error) {
  // Registering here as well makes the call work even if it runs before this unit's own start-up
  // registration.
  registerArmatureLoader();
  std::string p(path);
  // The suffix may be left out: "Anim/door" and "Anim/door.anim" load the same resource. The
  // length test comes first because subtracting 5 from a shorter unsigned size would wrap round.
  if (p.size() < 5 || p.compare(p.size() - 5, 5, ".anim") != 0) p += ".anim";
  return Resources::instance().load<ArmatureData>(p, error);
}

std::vector<std::string> missingArmatureSprites(const ArmatureData& data) {
  std::vector<std::string> out;
  // A sprite used by several displays is looked up and reported once, under the first slot that
  // names it.
  std::set<std::string> seen;
  for (const SlotData& s : data.slots)
    for (const DisplayData& d : s.displays)
      if (seen.insert(d.sprite).second && !Resources::instance().find(d.sprite, {".svg", ".png"}))
        out.push_back(data.file + ": slot \"" + s.name + "\": sprite \"" + d.sprite + "\" has no .svg or .png in the assets");
  return out;
}

// Registered at start-up so that scene files can name armatures as assets.
static const bool kArmatureLoaderRegistered [[maybe_unused]] = (registerArmatureLoader(), true);

}  // namespace engine
