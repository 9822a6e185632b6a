/*
 * Converts field values from JSON and listeners and references back to it, and keeps the list of
 * component types that scene data names. Listener loading checks component and method names
 * against that list, so types must be registered before a scene is read; invoking looks the names
 * up again. Object references go through the load context, which may assign them later, so the
 * storage they will be written to must not move in the meantime.
 */
#include "engine/core/reflect.hpp"

#include <cstdio>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {

void LoadContext::fail(const std::string& what) const {
  throw LoadError(file_ + ": " + jsonPath() + ": " + what);
}

std::string LoadContext::jsonPath() const {
  std::string out;
  // Segments "speed" and "0" give "/speed/0"; with no segments the root is written as "/".
  for (const auto& p : path_) out += "/" + p;
  return out.empty() ? "/" : out;
}

// The wording completes messages of the form "expected ..., got ...".
std::string jsonTypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// out must have room for n floats, and n must be at most 4, the number of key names below. Values
// are written as they are read, so a failure part-way leaves the earlier ones changed.
void loadFloats(float* out, int n, const Json& j, LoadContext& c, const char* what) {
  if (j.is_array()) {
    // A list must match n exactly, while an object may carry extra keys, which are ignored.
    if (static_cast<int>(j.size()) != n) c.fail(std::string("expected ") + what + ", got a list of " + std::to_string(j.size()));
    for (int i = 0; i < n; ++i) {
      if (!j[static_cast<size_t>(i)].is_number()) c.fail(std::string("expected ") + what + " of numbers");
      out[i] = j[static_cast<size_t>(i)].get<float>();
    }
    return;
  }
  if (j.is_object()) {
    static const char* names[] = {"x", "y", "z", "w"};
    for (int i = 0; i < n; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) {
        // {"x": 1, "y": 2} therefore loads into a Vec3 as (1, 2, 0); a missing x, y or w is an
        // error.
        if (i == 2) { out[i] = 0; continue; }  // z may be left out
        c.fail(std::string("expected ") + what + ", missing \"" + names[i] + "\"");
      }
      if (!it->is_number()) c.fail(std::string("\"") + names[i] + "\" must be a number");
      out[i] = it->get<float>();
    }
    return;
  }
  c.fail(std::string("expected ") + what + ", got " + jsonTypeName(j));
}

void FieldTraits<Vec3>::load(Vec3& v, const Json& j, LoadContext& c) {
  // A two-element list is accepted for flat positions and sets z to 0, replacing any earlier
  // value.
  if (j.is_array() && j.size() == 2) {
    float xy[2];
    loadFloats(xy, 2, j, c, "[x, y]");
    v = {xy[0], xy[1], 0};
    return;
  }
  loadFloats(&v.x, 3, j, c, "[x, y, z]");
}

void FieldTraits<Color>::load(Color& v, const Json& j, LoadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Alpha starts at 255 so the six-digit form comes out opaque: "#ff8000" gives 255, 128, 0, 255
    // before the division.
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    if (s.size() == 7 && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b);
    else if (s.size() == 9 && s[0] == '#') n = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a);
    // n stays 0 when the length or the leading # is wrong, so those cases end in this error too.
    if (n < 3) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    v = {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, static_cast<float>(a) / 255.f};
    return;
  }
  if (j.is_array() && j.size() == 3) {
    loadFloats(&v.r, 3, j, c, "[r, g, b]");
    v.a = 1;
    return;
  }
  loadFloats(&v.r, 4, j, c, "[r, g, b, a]");
}

Json saveObjectRef(const Object* target) {
  // A handle whose target was destroyed resolves to null, so it is saved as JSON null.
  if (!target) return nullptr;
  if (auto* go = dynamic_cast<const GameObject*>(target)) return Json{{"ref", go->path()}};
  if (auto* c = dynamic_cast<const Component*>(target))
    return Json{{"ref", c->gameObject().path()}, {"component", c->typeName()}};
  return nullptr;
}

// ---------------------------------------------------------------------------- registry

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

// Keeps field names unique within a type. A derived type that declares a name already listed by
// its base replaces that entry in place, so the field order stays the same.
void Fields::replaceOrAdd(FieldInfo f) {
  for (auto& existing : t_.fields) {
    if (existing.name == f.name) {
      existing = std::move(f);
      return;
    }
  }
  t_.fields.push_back(std::move(f));
}

TypeRegistry& TypeRegistry::instance() {
  // Built on first use, so registrations that run during static initialisation work in whatever
  // order the source files are initialised.
  static TypeRegistry r;
  return r;
}

bool TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  for (const auto& t : types_) {
    if (t->name == info->name) {
      // Two classes registered under one name would make scene files ambiguous.
      log::error("component type \"{}\" registered twice; the second is ignored", info->name);
      return false;
    }
  }
  // Each TypeInfo has its own allocation, so pointers given out by find and all stay valid when
  // this vector grows.
  types_.push_back(std::move(info));
  return true;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

// ---------------------------------------------------------------------------- listeners

void Listeners::invoke() const {
  // Copy first: a listener may change this list (or destroy its owner).
  std::vector<ListenerBinding> bound = bindings;
  // From here on only the copies are used. A listener added during the call waits for the next
  // invoke, and one removed during it still runs this time.
  auto code = runtime_;
  for (const ListenerBinding& b : bound) {
    // Resolved just before each call, since an earlier listener may have destroyed this target.
    GameObject* go = b.target.get();
    if (!go) continue;
    const TypeInfo* t = TypeRegistry::instance().find(b.component);
    const MethodInfo* m = t ? t->method(b.method) : nullptr;
    if (!m) {
      log::error("listener: {}.{} does not exist (target \"{}\")", b.component, b.method, go->path());
      continue;
    }
    for (Component* c : go->components()) {
      if (c->typeInfo() == t || (c->typeInfo() && c->typeInfo()->method(b.method) == m)) {
        // The argument is converted inside the call, so one that does not fit the parameter throws
        // LoadError here. It is logged and the remaining listeners still run; other exceptions
        // leave invoke.
        try {
          m->call(*c, b.argument);
        } catch (const LoadError& e) {
          log::error("listener {}.{}: {}", b.component, b.method, e.what());
        }
        // Only the first match on the object is called. Leaving the loop also avoids stepping on
        // through a component list that the call may have changed.
        break;
      }
    }
  }
  for (const auto& fn : code) fn();
}

Json FieldTraits<Listeners>::save(const Listeners& l) {
  Json a = Json::array();
  for (const auto& b : l.bindings) {
    Json o{{"target", saveObjectRef(b.target.get())}, {"component", b.component}, {"method", b.method}};
    // Left out when null; load then leaves the argument null, so the binding survives a round
    // trip.
    if (!b.argument.is_null()) o["arg"] = b.argument;
    a.push_back(std::move(o));
  }
  return a;
}

void FieldTraits<Listeners>::load(Listeners& l, const Json& j, LoadContext& c) {
  if (!j.is_array()) c.fail("expected a list of listeners, got " + jsonTypeName(j));
  l.bindings.clear();
  // Sized once before reading: loading a target keeps a pointer to its handle for later
  // assignment, and growing the vector would move the handles.
  l.bindings.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    // Puts the entry's index in error paths, so a bad target in the third entry ends in
    // "/2/target".
    LoadContext::Scope s(c, i);
    const Json& e = j[i];
    if (!e.is_object()) c.fail("expected {\"target\", \"component\", \"method\"}, got " + jsonTypeName(e));
    for (const char* key : {"component", "method"}) {
      if (!e.contains(key) || !e[key].is_string()) c.fail(std::string("listener needs a string \"") + key + "\"");
    }
    ListenerBinding& b = l.bindings[i];
    b.component = e["component"].get<std::string>();
    b.method = e["method"].get<std::string>();
    // Checking names here makes a misspelt one fail the load instead of only being logged when the
    // event fires.
    const TypeInfo* t = TypeRegistry::instance().find(b.component);
    if (!t) c.fail("listener names unknown component type \"" + b.component + "\"");
    if (!t->method(b.method)) c.fail("component type \"" + b.component + "\" has no method \"" + b.method + "\"");
    // Not compared with the method's parameter type here; that happens when the listener is
    // invoked.
    if (e.contains("arg")) b.argument = e["arg"];
    {
      LoadContext::Scope st(c, "target");
      if (!e.contains("target")) c.fail("listener needs a \"target\"");
      FieldTraits<Handle<GameObject>>::load(b.target, e["target"], c);
    }
  }
}

void FieldTraits<Listeners>::copy(Listeners& d, const Listeners& s, CloneContext& cc) {
  // d and s must be different objects, or this would empty the source. Listeners added from code
  // are left as they are in d.
  d.bindings.clear();
  for (const auto& b : s.bindings) {
    ListenerBinding nb = b;
    // A target inside the copied tree becomes its copy; one outside stays the same object.
    FieldTraits<Handle<GameObject>>::copy(nb.target, b.target, cc);
    d.bindings.push_back(std::move(nb));
  }
}

}  // namespace engine
