/*
 * Keeps one process-wide list of layer names, where a name's index is its drawing rank. Both the
 * settings loader and direct callers replace the list through set(), which keeps "Default" in it.
 */
#include "engine/render/sorting_layers.hpp"

#include <algorithm>
#include <set>

#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"

namespace engine {

namespace {

std::vector<std::string>& list() {
  static std::vector<std::string> l{"Default"};
  return l;
}

}  // namespace

void SortingLayers::set(std::vector<std::string> names) {
  // Turns {"Sky", "Front"} into {"Default", "Sky", "Front"}; value() needs the entry for its
  // fallback to end.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  list() = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() { return list(); }

int SortingLayers::value(std::string_view name) {
  const auto& l = list();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return int(i);
  static std::set<std::string, std::less<>> warned;
  // insert() reports true for a new name only, so repeated lookups stay quiet.
  if (warned.insert(std::string(name)).second)
    log::warn("sorting layer \"{}\" is not defined; drawn as \"Default\"", name);
  return value("Default");
}

bool SortingLayers::loadFromResources() {
  auto text = Resources::instance().loadText("Settings/SortingLayers", {".json"});
  // No settings file is not an error; the current list stays.
  if (!text) return true;
  std::string readError;
  Json j = readJson(*text, "Settings/SortingLayers.json", readError).value_or(Json());
  if (!readError.empty()) log::error("{}", readError);
  if (!j.is_array()) {
    log::error("Settings/SortingLayers.json: expected a list of layer names; keeping the current layers");
    return false;
  }
  // Names gather here first, so a bad entry halfway leaves the current layers untouched.
  std::vector<std::string> names;
  for (const auto& e : j) {
    if (!e.is_string()) {
      log::error("Settings/SortingLayers.json: every entry must be a name; keeping the current layers");
      return false;
    }
    names.push_back(e.get<std::string>());
  }
  set(std::move(names));
  return true;
}

}  // namespace engine
