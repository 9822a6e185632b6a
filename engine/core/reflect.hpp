#pragma once
// [SECTION] index
//   1. Load and clone contexts
//   2. Field traits: how one value type loads, saves and copies
//   3. Type registry and the field declaration builder
//   4. Editor-bound listeners
//
// Each component type declares its fields once, in a static function:
//
//   static void declareFields(engine::Fields& f) {
//     Base::declareFields(f);            // a derived type lists its base's fields first
//     f.field("speed", &Lamp::speed).field("target", &Lamp::target);
//     f.method("Toggle", &Lamp::Toggle); // callable from editor-bound listeners
//   }
//   DH_REGISTER_COMPONENT(Lamp)          // last line of lamp.cpp
//
// That one declaration drives scene loading, copying, validation and the state dump.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/json.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class GameObject;
template <class T> T* getComponentOf(GameObject* go);  // defined in game_object.hpp
std::string objectPath(const GameObject* go);

// ============================================================================
// 1. Load and clone contexts
// ============================================================================

/// A content error: the message names the file, the JSON path and the problem.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What field loading needs from the loader: error reporting with the JSON path, and
/// references to objects that may be defined later in the same file.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// Throws a LoadError naming the file, the current JSON path and `what`.
  [[noreturn]] void fail(const std::string& what) const;
  std::string jsonPath() const;
  const std::string& file() const { return file_; }

  /// RAII: appends one segment to the JSON path while a value is read.
  class Scope {
   public:
    Scope(LoadContext& c, std::string seg) : c_(c) { c_.path_.push_back(std::move(seg)); }
    Scope(LoadContext& c, size_t index) : c_(c) { c_.path_.push_back(std::to_string(index)); }
    ~Scope() { c_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& c_;
  };

  /// Asks for the object a reference names; `assign` runs once every object exists.
  /// A reference that leads nowhere fails the load.
  virtual void resolveObject(const Json& ref, std::function<void(GameObject*)> assign) = 0;

 protected:
  std::string file_;
  std::vector<std::string> path_;
};

/// Maps objects of a copied tree to their copies.
struct CloneContext {
  std::unordered_map<const Object*, Object*> map;
  /// The copy of `source` when it lies inside the copied tree, else `source` itself.
  Object* remap(const Object* source) const {
    auto it = map.find(source);
    return it == map.end() ? const_cast<Object*>(source) : it->second;
  }
};

// ============================================================================
// 2. Field traits
// ============================================================================

/// Specialise for each value type a field may have.
template <class T, class = void>
struct FieldTraits;

std::string jsonTypeName(const Json& j);

template <>
struct FieldTraits<bool> {
  static std::string kind() { return "bool"; }
  static Json save(bool v) { return v; }
  static void load(bool& v, const Json& j, LoadContext& c) {
    if (!j.is_boolean()) c.fail("expected true or false, got " + jsonTypeName(j));
    v = j.get<bool>();
  }
  static void copy(bool& d, const bool& s, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string kind() { return "int"; }
  static Json save(T v) { return v; }
  static void load(T& v, const Json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.fail("expected a whole number, got " + jsonTypeName(j));
    v = j.get<T>();
  }
  static void copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string kind() { return "float"; }
  static Json save(T v) { return v; }
  static void load(T& v, const Json& j, LoadContext& c) {
    if (!j.is_number()) c.fail("expected a number, got " + jsonTypeName(j));
    v = j.get<T>();
  }
  static void copy(T& d, const T& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static std::string kind() { return "string"; }
  static Json save(const std::string& v) { return v; }
  static void load(std::string& v, const Json& j, LoadContext& c) {
    if (j.is_null()) { v.clear(); return; }
    if (!j.is_string()) c.fail("expected a string, got " + jsonTypeName(j));
    v = j.get<std::string>();
  }
  static void copy(std::string& d, const std::string& s, CloneContext&) { d = s; }
};

template <NamedEnum E>
struct FieldTraits<E> {
  static std::string kind() { return "enum " + enumTable<E>().typeName; }
  static Json save(E v) { return enumName(v); }
  /// By name ("Princess_Room") or by value (1).
  static void load(E& v, const Json& j, LoadContext& c) {
    const EnumTableData& t = enumTable<E>();
    if (j.is_string()) {
      auto val = t.valueOf(j.get<std::string>());
      if (!val) c.fail("\"" + j.get<std::string>() + "\" is not a value of " + t.typeName);
      v = static_cast<E>(*val);
    } else if (j.is_number_integer()) {
      int64_t n = j.get<int64_t>();
      if (!t.nameOf(n)) c.fail(std::to_string(n) + " is not a value of " + t.typeName);
      v = static_cast<E>(n);
    } else {
      c.fail("expected a name or number of " + t.typeName + ", got " + jsonTypeName(j));
    }
  }
  static void copy(E& d, const E& s, CloneContext&) { d = s; }
};

void loadFloats(float* out, int n, const Json& j, LoadContext& c, const char* what);

template <>
struct FieldTraits<Vec2> {
  static std::string kind() { return "vec2"; }
  static Json save(Vec2 v) { return Json::array({v.x, v.y}); }
  static void load(Vec2& v, const Json& j, LoadContext& c) { loadFloats(&v.x, 2, j, c, "[x, y]"); }
  static void copy(Vec2& d, const Vec2& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Vec3> {
  static std::string kind() { return "vec3"; }
  static Json save(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
  static void load(Vec3& v, const Json& j, LoadContext& c);
  static void copy(Vec3& d, const Vec3& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Color> {
  static std::string kind() { return "color"; }
  static Json save(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
  /// [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void load(Color& v, const Json& j, LoadContext& c);
  static void copy(Color& d, const Color& s, CloneContext&) { d = s; }
};

template <>
struct FieldTraits<Quat> {
  static std::string kind() { return "euler"; }
  static Json save(Quat q) { Vec3 e = q.toEuler(); return Json::array({e.x, e.y, e.z}); }
  static void load(Quat& q, const Json& j, LoadContext& c) {
    Vec3 e;
    FieldTraits<Vec3>::load(e, j, c);
    q = Quat::euler(e);
  }
  static void copy(Quat& d, const Quat& s, CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string kind() { return "list of " + FieldTraits<T>::kind(); }
  static Json save(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::save(e));
    return a;
  }
  static void load(std::vector<T>& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) c.fail("expected a list, got " + jsonTypeName(j));
    v.clear();
    v.resize(j.size());  // sized once: references resolved later point into stable elements
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope s(c, i);
      FieldTraits<T>::load(v[i], j[i], c);
    }
  }
  static void copy(std::vector<T>& d, const std::vector<T>& s, CloneContext& cc) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::copy(d[i], s[i], cc);
  }
};

/// Map keys: strings, or enum values written by name.
template <class K>
struct MapKey;
template <>
struct MapKey<std::string> {
  static std::string toText(const std::string& k) { return k; }
  static std::string fromText(const std::string& s, LoadContext&) { return s; }
};
template <NamedEnum E>
struct MapKey<E> {
  static std::string toText(E k) { return enumName(k); }
  static E fromText(const std::string& s, LoadContext& c) {
    auto v = enumParse<E>(s);
    if (!v) c.fail("key \"" + s + "\" is not a value of " + enumTable<E>().typeName);
    return *v;
  }
};

template <class K, class V>
struct FieldTraits<std::map<K, V>> {
  static std::string kind() { return "map of " + FieldTraits<V>::kind(); }
  static Json save(const std::map<K, V>& m) {
    Json o = Json::object();
    for (const auto& [k, v] : m) o[MapKey<K>::toText(k)] = FieldTraits<V>::save(v);
    return o;
  }
  static void load(std::map<K, V>& m, const Json& j, LoadContext& c) {
    if (!j.is_object()) c.fail("expected an object (a map), got " + jsonTypeName(j));
    m.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      LoadContext::Scope s(c, it.key());
      K k = MapKey<K>::fromText(it.key(), c);
      FieldTraits<V>::load(m[k], it.value(), c);
    }
  }
  static void copy(std::map<K, V>& d, const std::map<K, V>& s, CloneContext& cc) {
    d.clear();
    for (const auto& [k, v] : s) FieldTraits<V>::copy(d[k], v, cc);
  }
};

/// Reference text for the dump: the target's path, or null.
Json saveObjectRef(const Object* target);

template <class T>
struct FieldTraits<Handle<T>> {
  static std::string kind() { return std::is_same_v<T, GameObject> ? "object reference" : "component reference"; }
  static Json save(const Handle<T>& h) { return saveObjectRef(h.get()); }
  /// null, or {"ref": "<id or path>"}; for a component type the target object must have one.
  static void load(Handle<T>& h, const Json& j, LoadContext& c) {
    h.reset();
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
      c.fail("expected null or {\"ref\": \"id or path\"}, got " + jsonTypeName(j));
    std::string where = c.jsonPath();
    std::string file = c.file();
    Handle<T>* target = &h;
    c.resolveObject(j, [target, where, file](GameObject* go) {
      if constexpr (std::is_same_v<T, GameObject>) {
        *target = Handle<T>(go);
      } else {
        T* comp = getComponentOf<T>(go);
        if (!comp)
          throw LoadError(file + ": " + where + ": the referenced object \"" + objectPath(go) +
                          "\" has no component of the referenced type");
        *target = Handle<T>(comp);
      }
    });
  }
  static void copy(Handle<T>& d, const Handle<T>& s, CloneContext& cc) {
    T* src = s.get();
    if (!src) { d = s; return; }
    d = Handle<T>(static_cast<T*>(cc.remap(src)));
  }
};

// ============================================================================
// 3. Type registry
// ============================================================================

struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<Json(const Component&)> save;
  std::function<void(Component&, const Json&, LoadContext&)> load;
  std::function<void(Component& dst, const Component& src, CloneContext&)> copy;
};

struct MethodInfo {
  std::string name;
  /// Kind of the one argument, or empty for none.
  std::string argKind;
  std::function<void(Component&, const Json& arg)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  uint8_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* field(std::string_view n) const;
  const MethodInfo* method(std::string_view n) const;
};

/// Collects fields and methods in declareFields.
class Fields {
 public:
  explicit Fields(TypeInfo& t) : t_(t) {}

  template <class C, class M>
  Fields& field(const char* name, M C::*member) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<M>::kind();
    f.save = [member](const Component& c) { return FieldTraits<M>::save(static_cast<const C&>(c).*member); };
    f.load = [member](Component& c, const Json& j, LoadContext& ctx) {
      FieldTraits<M>::load(static_cast<C&>(c).*member, j, ctx);
    };
    f.copy = [member](Component& d, const Component& s, CloneContext& cc) {
      FieldTraits<M>::copy(static_cast<C&>(d).*member, static_cast<const C&>(s).*member, cc);
    };
    replaceOrAdd(std::move(f));
    return *this;
  }

  template <class C>
  Fields& method(const char* name, void (C::*fn)()) {
    t_.methods.push_back(MethodInfo{name, "", [fn](Component& c, const Json&) { (static_cast<C&>(c).*fn)(); }});
    return *this;
  }

  template <class C, class A>
  Fields& method(const char* name, void (C::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    t_.methods.push_back(MethodInfo{name, FieldTraits<V>::kind(), [fn, name](Component& c, const Json& arg) {
                                      V v{};
                                      struct ArgContext : LoadContext {
                                        explicit ArgContext(std::string n) { file_ = "listener " + n; }
                                        void resolveObject(const Json&, std::function<void(GameObject*)>) override {
                                          fail("listener arguments cannot be object references");
                                        }
                                      } ctx{name};
                                      FieldTraits<V>::load(v, arg, ctx);
                                      (static_cast<C&>(c).*fn)(v);
                                    }});
    return *this;
  }

 private:
  void replaceOrAdd(FieldInfo f);
  TypeInfo& t_;
};

template <class T>
const TypeInfo*& typeInfoSlot() {
  static const TypeInfo* info = nullptr;
  return info;
}

/// The registered type of T, or null.
template <class T>
const TypeInfo* typeInfoOf() {
  return typeInfoSlot<T>();
}

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  template <class T>
  bool add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info->hooks = hookBitsOf<T>();
    Fields f(*info);
    if constexpr (requires(Fields& ff) { T::declareFields(ff); }) T::declareFields(f);
    typeInfoSlot<T>() = info.get();
    return insert(std::move(info));
  }
  const TypeInfo* find(std::string_view name) const;
  std::vector<const TypeInfo*> all() const;

 private:
  bool insert(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// ============================================================================
// 4. Editor-bound listeners
// ============================================================================

/// One listener set in the editor: call `method` of the `component` type on `target`.
struct ListenerBinding {
  Handle<GameObject> target;
  std::string component;
  std::string method;
  Json argument;  // null when the method takes none
};

/// An event whose listeners come from the scene file (target + method) and from code.
class Listeners {
 public:
  std::vector<ListenerBinding> bindings;

  /// Adds a listener from code; such listeners are not copied with the object.
  void addListener(std::function<void()> fn) { runtime_.push_back(std::move(fn)); }
  void removeAllListeners() { runtime_.clear(); }
  /// Calls the bound methods, then the code listeners, in order.
  void invoke() const;
  size_t listenerCount() const { return bindings.size() + runtime_.size(); }

 private:
  std::vector<std::function<void()>> runtime_;
};

template <>
struct FieldTraits<Listeners> {
  static std::string kind() { return "listeners"; }
  static Json save(const Listeners& l);
  /// A list of {"target": {"ref": ...}, "component": "Type", "method": "Name", "arg": value}.
  static void load(Listeners& l, const Json& j, LoadContext& c);
  static void copy(Listeners& d, const Listeners& s, CloneContext& cc);
};

}  // namespace engine

#define DH_REGISTER_COMPONENT(Type) \
  static const bool dhRegistered_##Type [[maybe_unused]] = ::engine::TypeRegistry::instance().add<Type>(#Type)
