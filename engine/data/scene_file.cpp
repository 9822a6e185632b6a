/*
 * Turns JSON text into trees of game objects, in slices small enough to spread over frames.
 * Parsing checks the outer shape and flattens the nested nodes into one list, parents ahead of
 * children; each step then builds the next few entries of that list. References between objects
 * are only recorded while building and are resolved after the last node, once their targets exist.
 * A failure travels as an exception to the step, which stores its message and destroys the roots
 * built so far. Templates go through the same builder in a single call and are kept in a cache for
 * cloning.
 */
#include "engine/data/scene_file.hpp"

#include <unordered_set>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"

namespace engine {

namespace {

// ---------------------------------------------------------------------------- context

class FileContext : public LoadContext {
 public:
  explicit FileContext(std::string label) { file_ = std::move(label); }

  // A reference waiting for its target. The JSON path is stored as text because the scopes that
  // describe it are closed by the time the reference is resolved.
  struct Fixup {
    Json ref;
    std::function<void(GameObject*)> assign;
    std::string where;
  };
  std::vector<Fixup> fixups;
  std::unordered_map<std::string, Handle<GameObject>> ids;
  std::vector<GameObject*> roots;

  // Nothing is looked up here, since the target may stand further down the file than the field
  // that names it.
  void resolveObject(const Json& ref, std::function<void(GameObject*)> assign) override {
    fixups.push_back({ref, std::move(assign), jsonPath()});
  }

  // An id wins over a path. For "Room/Shelf/Box" with no such id, the roots named "Room" are tried
  // in order and "Shelf/Box" is searched below each; a root without that child does not end the
  // search, so a later root of the same name can still match. Without a slash the whole text is a
  // root's name.
  GameObject* lookup(const std::string& ref) const {
    if (auto it = ids.find(ref); it != ids.end()) return it->second.get();
    size_t slash = ref.find('/');
    std::string first = ref.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->isDestroyed() || r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().find(std::string_view(ref).substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  // Runs after the last node is built and while the roots are still held here, because lookup
  // walks them. The first reference without a target ends the load.
  void resolveAll() {
    for (auto& f : fixups) {
      std::string ref = f.ref["ref"].get<std::string>();
      GameObject* go = lookup(ref);
      if (!go) throw LoadError(file_ + ": " + f.where + ": reference \"" + ref + "\" leads nowhere");
      f.assign(go);
    }
    fixups.clear();
  }
};

// The JSON is pointed to, not copied, so the document it lies in must stay unchanged while the
// list is in use.
struct Node {
  const Json* json;
  std::string path;  // JSON path of the node, for messages
  int parent;        // index into the node list, -1 for roots
};

// Appends the nodes depth first. The list [A with child B, C] becomes A (parent -1), B (parent 0),
// C (parent -1), and B's path ends in "/0/children/0". A parent's index is thus lower than its
// children's, which buildNode relies on.
void flatten(const Json& list, const std::string& path, int parent, std::vector<Node>& out, const std::string& file) {
  if (!list.is_array()) throw LoadError(file + ": " + path + ": expected a list of objects, got " + jsonTypeName(list));
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = path + "/" + std::to_string(i);
    const Json& n = list[i];
    if (!n.is_object()) throw LoadError(file + ": " + p + ": expected an object, got " + jsonTypeName(n));
    int me = static_cast<int>(out.size());
    out.push_back({&n, p, parent});
    // The children of a template instance are not walked; buildNode rejects such a node when its
    // turn comes.
    if (n.contains("children") && !n.contains("template")) flatten(n["children"], p + "/children", me, out, file);
  }
}

const std::unordered_set<std::string> kNodeKeys = {"name", "id", "active", "tag", "layer", "transform",
                                                   "components", "children", "template", "overrides"};
// A key outside these sets stops the load, so a misspelt member is reported rather than ignored. A
// new member has to be added here as well as to the code that reads it.
const std::unordered_set<std::string> kComponentKeys = {"type", "enabled", "fields"};

// Members are applied one by one in the document's iteration order, and those not named keep the
// value the object already has. That lets an override move a template's child without restating
// its scale.
void applyTransform(GameObject* go, const Json& t, FileContext& c) {
  LoadContext::Scope s(c, "transform");
  if (!t.is_object()) c.fail("expected an object, got " + jsonTypeName(t));
  for (auto it = t.begin(); it != t.end(); ++it) {
    LoadContext::Scope k(c, it.key());
    const Json& v = it.value();
    if (it.key() == "position") {
      Vec3 p;
      FieldTraits<Vec3>::load(p, v, c);
      go->transform().setLocalPosition(p);
    } else if (it.key() == "rotation") {
      // A bare number is a turn about z, the usual case in 2D: 90 becomes the Euler angles (0, 0,
      // 90).
      if (v.is_number()) {
        go->transform().setLocalEulerAngles({0, 0, v.get<float>()});
      } else {
        Vec3 e;
        FieldTraits<Vec3>::load(e, v, c);
        go->transform().setLocalEulerAngles(e);
      }
    } else if (it.key() == "scale") {
      // A bare number scales all axes alike, so 2 becomes (2, 2, 2).
      if (v.is_number()) {
        float f = v.get<float>();
        go->transform().setLocalScale({f, f, f});
      } else {
        Vec3 sc;
        // With two numbers z is set to 1 after loading, so [2, 3] becomes (2, 3, 1) and a flat
        // scale leaves the depth as it is.
        if (v.is_array() && v.size() == 2) {
          FieldTraits<Vec3>::load(sc, v, c);
          sc.z = 1;
        } else {
          FieldTraits<Vec3>::load(sc, v, c);
        }
        go->transform().setLocalScale(sc);
      }
    } else {
      c.fail("unknown transform member (use position, rotation, scale)");
    }
  }
}

void applyFields(Component* comp, const TypeInfo& type, const Json& fields, FileContext& c) {
  LoadContext::Scope s(c, "fields");
  if (!fields.is_object()) c.fail("expected an object of fields, got " + jsonTypeName(fields));
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    LoadContext::Scope f(c, it.key());
    const FieldInfo* fi = type.field(it.key());
    // The pointer is used on the next line without another test, so this relies on fail leaving by
    // an exception. The checks throughout these helpers count on the same.
    if (!fi) c.fail("unknown field of " + type.name);
    fi->load(*comp, it.value(), c);
  }
}

// Adds the components in list order. For each one the type is checked before anything is created,
// then the enabled flag is set, then the fields are loaded, so field loading sees the flag already
// in place.
void addComponents(GameObject* go, const Json& list, FileContext& c) {
  LoadContext::Scope s(c, "components");
  if (!list.is_array()) c.fail("expected a list of components, got " + jsonTypeName(list));
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope e(c, i);
    const Json& cj = list[i];
    if (!cj.is_object()) c.fail("expected a component object, got " + jsonTypeName(cj));
    for (auto it = cj.begin(); it != cj.end(); ++it)
      if (!kComponentKeys.count(it.key())) c.fail("unknown member \"" + it.key() + "\" (use type, enabled, fields)");
    if (!cj.contains("type") || !cj["type"].is_string()) c.fail("a component needs a string \"type\"");
    std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) c.fail("unknown component type \"" + typeName + "\"");
    // A registered type may lack a create function; it is refused here with the file's path in the
    // message, before addComponent is asked for it.
    if (!type->create) c.fail("component type \"" + typeName + "\" cannot be created from a file");
    Component* comp = go->addComponent(typeName);
    if (cj.contains("enabled")) {
      LoadContext::Scope en(c, "enabled");
      bool on = true;
      FieldTraits<bool>::load(on, cj["enabled"], c);
      comp->setEnabled(on);
    }
    if (cj.contains("fields")) applyFields(comp, *type, cj["fields"], c);
  }
}

// Shared by nodes and overrides. It touches only what the JSON names, which is why a template
// instance keeps the template's tag or layer unless its node gives one.
void applyCommon(GameObject* go, const Json& n, FileContext& c) {
  if (n.contains("name")) {
    LoadContext::Scope s(c, "name");
    if (!n["name"].is_string()) c.fail("expected a string, got " + jsonTypeName(n["name"]));
    go->setName(n["name"].get<std::string>());
  }
  if (n.contains("active")) {
    LoadContext::Scope s(c, "active");
    bool a = true;
    FieldTraits<bool>::load(a, n["active"], c);
    go->setActive(a);
  }
  if (n.contains("tag")) {
    LoadContext::Scope s(c, "tag");
    std::string t;
    FieldTraits<std::string>::load(t, n["tag"], c);
    go->setTag(t);
  }
  if (n.contains("layer")) {
    LoadContext::Scope s(c, "layer");
    int l = 0;
    FieldTraits<int>::load(l, n["layer"], c);
    go->setLayer(l);
  }
  if (n.contains("transform")) applyTransform(go, n["transform"], c);
  if (n.contains("id")) {
    LoadContext::Scope s(c, "id");
    if (!n["id"].is_string()) c.fail("expected a string id");
    std::string id = n["id"].get<std::string>();
    // Ids are unique within one file. A template loads through a context of its own, so its ids
    // neither clash with those of the scene using it nor can be referred to from there.
    if (c.ids.count(id)) c.fail("id \"" + id + "\" is used twice");
    c.ids[id] = go;
  }
}

void applyOverrides(GameObject* inst, const Json& list, FileContext& c) {
  LoadContext::Scope s(c, "overrides");
  if (!list.is_array()) c.fail("expected a list of overrides, got " + jsonTypeName(list));
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope e(c, i);
    const Json& o = list[i];
    if (!o.is_object()) c.fail("expected an override object");
    // Without a path, or with an empty one, the override goes to the root of the instance.
    GameObject* target = inst;
    if (o.contains("path")) {
      if (!o["path"].is_string()) c.fail("\"path\" must be a string");
      std::string p = o["path"].get<std::string>();
      if (!p.empty()) {
        Transform* t = inst->transform().find(p);
        if (!t) c.fail("the template has no child \"" + p + "\"");
        target = &t->gameObject();
      }
    }
    if (o.contains("active") || o.contains("transform") || o.contains("name")) applyCommon(target, o, c);
    if (o.contains("component")) {
      if (!o["component"].is_string()) c.fail("\"component\" must be a string");
      std::string tn = o["component"].get<std::string>();
      const TypeInfo* type = TypeRegistry::instance().find(tn);
      if (!type) c.fail("unknown component type \"" + tn + "\"");
      Component* comp = nullptr;
      // The type must match exactly; a component of a derived type does not count. If the object
      // carries several of the type, the last one is taken.
      for (Component* cc : target->components())
        if (cc->typeInfo() == type) comp = cc;
      if (!comp) c.fail("\"" + target->path() + "\" has no " + tn + " to override");
      if (o.contains("fields")) applyFields(comp, *type, o["fields"], c);
    }
  }
}

// ---------------------------------------------------------------------------- builder

class JsonTreeBuilder {
 public:
  // Call parse once, then step until it returns true, then look at error, and only then takeRoots.
  // The world must outlive the builder.
  JsonTreeBuilder(World& w, std::string label) : world_(w), ctx_(std::move(label)) {}

  /// Parses; on a syntax error sets error_.
  bool parse(const std::string& text, bool singleNode) {
    // Depth, syntax and number range are all checked by the shared reader, and blamed on
    // this file: a template loaded while a scene builds reports its own name.
    std::optional<Json> doc = readJson(text, ctx_.file(), error_);
    if (!doc) return false;
    doc_ = std::move(*doc);
    try {
      if (singleNode) {
        if (!doc_.is_object()) throw LoadError(ctx_.file() + ": /: a template file holds one object");
        // Wrapping the single node in an array lets flatten serve both kinds of file. The node
        // list points into this copy, which is why it is a member and not a local.
        wrapper_ = Json::array({doc_});
        flatten(wrapper_, "", -1, nodes_, ctx_.file());
        // The wrapper gave the root the path "/0", an index the file itself does not have;
        // blanking it makes messages about the root start at the top of the document.
        nodes_[0].path = "";
      } else {
        if (!doc_.is_object()) throw LoadError(ctx_.file() + ": /: expected an object with \"objects\"");
        for (auto it = doc_.begin(); it != doc_.end(); ++it)
          if (it.key() != "objects" && it.key() != "scene")
            throw LoadError(ctx_.file() + ": /" + it.key() + ": unknown member (use \"objects\")");
        if (!doc_.contains("objects")) throw LoadError(ctx_.file() + ": /: missing \"objects\"");
        flatten(doc_["objects"], "/objects", -1, nodes_, ctx_.file());
      }
    } catch (const LoadError& e) {
      error_ = e.what();
      return false;
    }
    return true;
  }

  /// Builds up to `budget` nodes; true when done or failed.
  bool step(int budget) {
    // A failed parse leaves its message in error_, so a step after it reports done at once and
    // builds nothing.
    if (!error_.empty()) return true;
    try {
      // With 150 nodes and a budget of 64, three calls build 64, 64 and 22 nodes, and the third
      // also resolves the references and returns true. The position advances only after a node
      // succeeds.
      for (int k = 0; k < budget && next_ < nodes_.size(); ++k, ++next_) buildNode(next_);
      if (next_ < nodes_.size()) return false;
      ctx_.resolveAll();
    } catch (const LoadError& e) {
      error_ = e.what();
      discard();
    } catch (const std::exception& e) {
      error_ = ctx_.file() + ": " + e.what();
      discard();
    }
    return true;
  }

  // A file with no nodes counts as complete, which also avoids dividing by zero.
  float progress() const { return nodes_.empty() ? 1.f : static_cast<float>(next_) / static_cast<float>(nodes_.size()); }
  const std::string& error() const { return error_; }
  // Hands the trees over and forgets them, so a second call gives an empty list.
  std::vector<GameObject*> takeRoots() { return std::exchange(ctx_.roots, {}); }

 private:
  // Destroying the roots is enough, as each other node was built beneath one of them.
  void discard() {
    for (GameObject* r : ctx_.roots) world_.destroy(r);
    ctx_.roots.clear();
  }

  // Child paths are written relative to the node list: set the context's path segments.
  struct PathScope {
    // Splits "/objects/0/children/2" into "objects", "0", "children" and "2" and opens a scope for
    // each, so that a failure anywhere in the node carries its full path. An empty path opens
    // none.
    PathScope(FileContext& c, const std::string& p) : c_(c) {
      size_t start = 1;
      while (start <= p.size()) {
        size_t slash = p.find('/', start);
        std::string seg = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!seg.empty()) scopes_.emplace_back(std::make_unique<LoadContext::Scope>(c_, seg));
        if (slash == std::string::npos) break;
        start = slash + 1;
      }
    }
    FileContext& c_;
    std::vector<std::unique_ptr<LoadContext::Scope>> scopes_;
  };

  // Builds one node: the object or the template copy first, then the common members, then
  // overrides or components. The nodes must be built in list order, because a parent is fetched by
  // its index in built_.
  void buildNode(size_t i) {
    const Node& n = nodes_[i];
    const Json& j = *n.json;
    PathScope ps(ctx_, n.path);
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kNodeKeys.count(it.key())) ctx_.fail("unknown member \"" + it.key() + "\"");
    GameObject* parent = n.parent >= 0 ? built_[static_cast<size_t>(n.parent)].get() : nullptr;
    GameObject* go = nullptr;
    if (j.contains("template")) {
      LoadContext::Scope s(ctx_, "template");
      if (!j["template"].is_string()) ctx_.fail("expected a template path");
      std::string tp = j["template"].get<std::string>();
      std::string err;
      // This may read and build another file on the spot, within the current step. Its error text
      // already names that file and is appended to the message about this node.
      GameObject* tmpl = world_.service<TemplateLibrary>().get(tp, &err);
      if (!tmpl) ctx_.fail("template \"" + tp + "\": " + err);
      go = cloneDormant(*tmpl, parent);
    } else {
      go = parent ? world_.createObject("GameObject", parent) : world_.createDormantRoot("GameObject");
    }
    // Recorded before anything further can fail, so that discard reaches a half-built root.
    if (!parent) ctx_.roots.push_back(go);
    // One entry per node in the same order as nodes_, or the parent indices would point at the
    // wrong objects.
    built_.emplace_back(go);
    applyCommon(go, j, ctx_);
    if (j.contains("template")) {
      if (j.contains("components") || j.contains("children"))
        ctx_.fail("a template instance changes its template through \"overrides\"");
      if (j.contains("overrides")) applyOverrides(go, j["overrides"], ctx_);
    } else if (j.contains("components")) {
      addComponents(go, j["components"], ctx_);
    }
  }

  GameObject* cloneDormant(const GameObject& tmpl, GameObject* parent) {
    GameObject* copy = world_.cloneDormant(tmpl);
    // The world's clone call takes no parent, so the copy is attached in a second step.
    if (parent) copy->transform().setParent(&parent->transform(), false);
    return copy;
  }

  World& world_;
  FileContext ctx_;
  // Left alone once parse is done, because nodes_ holds pointers into it.
  Json doc_;
  Json wrapper_;
  std::vector<Node> nodes_;
  std::vector<Handle<GameObject>> built_;
  size_t next_ = 0;
  std::string error_;
};

// Puts off parsing until the first step, so creating a builder costs little. That first step
// parses the whole text and also builds the first batch of nodes.
class JsonSceneBuilder : public SceneBuilder {
 public:
  JsonSceneBuilder(std::string label, std::string text, int perStep)
      : label_(std::move(label)), text_(std::move(text)), perStep_(perStep) {}
  bool step(World& w) override {
    if (!tree_) {
      tree_ = std::make_unique<JsonTreeBuilder>(w, label_);
      // Returning true here means finished, not successful: the caller learns of the failure from
      // error().
      if (!tree_->parse(text_, false)) return true;
      text_.clear();
    }
    return tree_->step(perStep_);
  }
  float progress() const override { return tree_ ? tree_->progress() : 0.f; }
  const std::string& error() const override {
    // The function returns a reference, so before the first step it needs an empty string that
    // outlives the call.
    static const std::string none;
    return tree_ ? tree_->error() : none;
  }
  std::vector<GameObject*> takeRoots() override { return tree_ ? tree_->takeRoots() : std::vector<GameObject*>{}; }

 private:
  std::string label_, text_;
  int perStep_;
  std::unique_ptr<JsonTreeBuilder> tree_;
};

}  // namespace

std::unique_ptr<SceneBuilder> makeJsonSceneBuilder(std::string fileLabel, std::string text, int nodesPerStep) {
  return std::make_unique<JsonSceneBuilder>(std::move(fileLabel), std::move(text), nodesPerStep);
}

void addJsonSceneProvider(World& world) {
  world.addSceneProvider([](const std::string& name) -> std::unique_ptr<SceneBuilder> {
    const ResourceEntry* e = Resources::instance().find("scenes/" + name, {".json"});
    // Null tells the world that this provider has no scene of that name. Text that loads but is
    // malformed still gets a builder, and its error shows up in the steps.
    if (!e) return nullptr;
    auto text = Resources::instance().loadText(e->path, {".json"});
    if (!text) return nullptr;
    return makeJsonSceneBuilder("assets/" + e->path + ".json", std::move(*text));
  });
}

GameObject* TemplateLibrary::loadFromText(const std::string& key, const std::string& label, const std::string& text,
                                          std::string* error) {
  JsonTreeBuilder b(world_, label);
  // The step runs only if parsing succeeded, and its budget of 1 << 30 nodes, about a billion,
  // makes one call build the whole template.
  if (!b.parse(text, true) || (b.step(1 << 30), !b.error().empty())) {
    if (error) *error = b.error();
    return nullptr;
  }
  std::vector<GameObject*> roots = b.takeRoots();
  if (roots.empty()) return nullptr;
  // Replaces an earlier entry under the same key. Only successes are stored, so a failed template
  // is read again at the next request.
  cache_[key] = roots.front();
  return roots.front();
}

GameObject* TemplateLibrary::get(const std::string& path, std::string* error) {
  // A handle whose object has been destroyed counts as missing, and the template is loaded afresh.
  if (auto it = cache_.find(path); it != cache_.end() && it->second) return it->second.get();
  // "props/ball" and "props/ball.template" both read "props/ball.template.json", but the cache key
  // is the path as given, so each spelling has an entry of its own.
  std::string resPath = path.ends_with(".template") ? path : path + ".template";
  auto text = Resources::instance().loadText(resPath, {".json"});
  if (!text) {
    if (error) *error = "no template file \"" + resPath + ".json\"";
    return nullptr;
  }
  return loadFromText(path, "assets/" + resPath + ".json", *text, error);
}

// Unlike get, this reports failure to the log, and callers see only null.
GameObject* TemplateLibrary::instantiate(const std::string& path, GameObject* parent) {
  std::string err;
  GameObject* t = get(path, &err);
  if (!t) {
    log::error("template \"{}\": {}", path, err);
    return nullptr;
  }
  return world_.instantiate(*t, parent);
}

}  // namespace engine
