/*
 * Turns the live state of a world into one JSON document and saves it to disk. Other code
 * registers named callbacks in a process-wide list; dumpWorld runs them against the given world,
 * then walks the objects of the loaded scenes, and writeDump puts the result in a file.
 */
#include "engine/data/dump.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {
std::vector<std::pair<std::string, std::function<Json(World&)>>>& sections() {
  static std::vector<std::pair<std::string, std::function<Json(World&)>>> s;
  return s;
}

// Widening to double before scaling matters: 0.1f is about 0.10000000149, which scales to
// 100000.00149, rounds to 100000 and comes back as 0.1.
Json rounded(float v) {
  // Six decimals keep dumps of two identical runs byte-identical and readable.
  return std::round(static_cast<double>(v) * 1e6) / 1e6;
}
}  // namespace

// Registering a name again replaces its function but keeps its place in the list.
void addDumpSection(std::string name, std::function<Json(World&)> make) {
  for (auto& s : sections()) {
    if (s.first == name) {
      s.second = std::move(make);
      return;
    }
  }
  sections().emplace_back(std::move(name), std::move(make));
}

Json dumpWorld(World& world) {
  Json out = Json::object();
  out["scene"] = world.activeScene().name();
  out["frame"] = world.time().frameCount;
  out["time"] = world.time().time;
  // A callback must not call addDumpSection: growing the vector would invalidate this loop.
  for (auto& [name, make] : sections()) out[name] = make(world);
  Json objects = Json::array();
  world.forEachObject([&](GameObject& go) {
    Json o = Json::object();
    o["path"] = go.path();
    o["active"] = go.activeInHierarchy();
    Vec3 p = go.transform().position();
    o["position"] = Json::array({rounded(p.x), rounded(p.y), rounded(p.z)});
    Json comps = Json::array();
    for (Component* c : go.components()) {
      Json cj = Json::object();
      cj["type"] = c->typeName();
      cj["enabled"] = c->enabled();
      // Components without type info get no "fields" entry at all.
      if (const TypeInfo* t = c->typeInfo()) {
        Json fields = Json::object();
        for (const FieldInfo& f : t->fields) fields[f.name] = f.save(*c);
        cj["fields"] = std::move(fields);
      }
      comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    objects.push_back(std::move(o));
  });
  out["objects"] = std::move(objects);
  return out;
}

std::string writeDump(World& world, const std::string& file) {
  Json d = dumpWorld(world);
  std::error_code ec;
  std::filesystem::path p(file);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string tmp = file + ".tmp";
  {
    // The inner scope closes the stream before the rename, so the old dump stays until the new one
    // is written.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write \"" + tmp + "\"";
    // Names that are not UTF-8 are shown as U+FFFD rather than stop the dump.
    out << d.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    if (!out) return "writing \"" + tmp + "\" failed";
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) return "cannot replace \"" + file + "\": " + ec.message();
  return {};
}

}  // namespace engine
