/*
 * Walks the assets folder once into a sorted vector and answers path and folder queries from that
 * index, touching the disk again only to read a file. Lookups use binary search on the sort order,
 * folder listings use prefix matching, and typed loads go through a cache before a registered
 * loader runs. Setting the root rescans, which empties index and cache but keeps the loaders.
 */
#include "engine/data/resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string lower(std::string s) {
  // The cast to unsigned char matters because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

bool safeResourcePath(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The bound includes p.size() so that a trailing slash ends cleanly: for "a/" the second pass
  // starts at 2, takes an empty part and breaks. Parts are compared whole, so "a..b" passes.
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string_view part = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == ".." || part == ".") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool extensionAllowed(const ResourceEntry& e, const std::vector<std::string>& exts) {
  return exts.empty() || std::find(exts.begin(), exts.end(), e.extension) != exts.end();
}
}  // namespace

Resources& Resources::instance() {
  static Resources r = [] {
    Resources res;
    const char* env = std::getenv("DH_ASSETS_DIR");
    // An empty variable counts as unset and falls back to the built-in folder.
    res.setRoot(env && *env ? fs::path(env) : fs::path(DH_ASSETS_DIR));
    return res;
  }();
  return r;
}

void Resources::setRoot(const fs::path& root) {
  std::error_code ec;
  root_ = fs::weakly_canonical(root, ec);
  if (ec) root_ = root;
  rescan();
}

// Pointers returned by find() and the list methods point into entries_, so they dangle after this
// call. Assets held elsewhere live on through their shared_ptr.
void Resources::rescan() {
  entries_.clear();
  cache_.clear();
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    log::warn("resources: assets folder \"{}\" does not exist", root_.string());
    return;
  }
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file(ec)) continue;
    fs::path rel = fs::relative(it->path(), root_, ec);
    if (ec) continue;
    ResourceEntry e;
    e.file = it->path();
    e.extension = lower(rel.extension().string());
    fs::path noExt = rel;
    noExt.replace_extension();
    e.path = noExt.generic_string();
    // Templates keep their double extension out of the resource path: "props/ball.template.json"
    // is the resource "props/ball.template".
    e.name = noExt.filename().string();
    entries_.push_back(std::move(e));
  }
  // find() needs this order for its binary search, and loadAll() needs files of one resource to be
  // neighbours to skip duplicates.
  std::sort(entries_.begin(), entries_.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
    return a.path != b.path ? a.path < b.path : a.extension < b.extension;
  });
}

const ResourceEntry* Resources::find(std::string_view path, const std::vector<std::string>& extensions) const {
  if (!safeResourcePath(path)) return nullptr;
  auto lo = std::lower_bound(entries_.begin(), entries_.end(), path,
                             [](const ResourceEntry& e, std::string_view p) { return e.path < p; });
  if (extensions.empty()) return (lo != entries_.end() && lo->path == path) ? &*lo : nullptr;
  // The caller's order outranks the index order: with {".svg", ".png"}, an .svg wins although .png
  // sorts first.
  for (const std::string& ext : extensions) {
    for (auto it = lo; it != entries_.end() && it->path == path; ++it)
      if (it->extension == ext) return &*it;
  }
  return nullptr;
}

std::vector<const ResourceEntry*> Resources::listFolder(std::string_view folder, const std::vector<std::string>& exts) const {
  std::vector<const ResourceEntry*> out;
  if (!folder.empty() && !safeResourcePath(folder)) return out;
  // The added slash keeps "Sounds" from matching "Sounds2/x".
  std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  for (const auto& e : entries_) {
    if (e.path.compare(0, prefix.size(), prefix) != 0) continue;
    // A further slash means a subfolder: in "Sounds/ui/tap" the search starts at 7 and finds one
    // at 9.
    if (e.path.find('/', prefix.size()) != std::string::npos) continue;
    if (extensionAllowed(e, exts)) out.push_back(&e);
  }
  return out;
}

std::vector<const ResourceEntry*> Resources::listTree(std::string_view folder, const std::vector<std::string>& exts) const {
  std::vector<const ResourceEntry*> out;
  if (!folder.empty() && !safeResourcePath(folder)) return out;
  std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  for (const auto& e : entries_)
    if (e.path.compare(0, prefix.size(), prefix) == 0 && extensionAllowed(e, exts)) out.push_back(&e);
  return out;
}

// Reads afresh on each call, with bytes unchanged by binary mode. An empty file gives an empty
// string, not nullopt.
std::optional<std::string> Resources::loadText(std::string_view path, const std::vector<std::string>& extensions) const {
  const ResourceEntry* e = find(path, extensions);
  if (!e) return std::nullopt;
  std::ifstream in(e->file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path, std::string* error) {
  auto lit = loaders_.find(type);
  if (lit == loaders_.end()) {
    if (error) *error = std::string("no loader for this kind of asset (") + type.name() + ")";
    return nullptr;
  }
  // release() and isCached() build the same key, so its format must change in all three places.
  std::string key = std::string(type.name()) + "|" + std::string(path);
  if (auto cit = cache_.find(key); cit != cache_.end()) return cit->second;
  const ResourceEntry* e = find(path, lit->second.extensions);
  if (!e) {
    if (error) *error = "no such resource";
    return nullptr;
  }
  std::string err;
  std::shared_ptr<void> asset = lit->second.make(*e, err);
  if (!asset) {
    if (error) *error = err.empty() ? "could not be loaded" : err;
    return nullptr;
  }
  // Only successes are stored, so a failed load is tried again next time.
  cache_[key] = asset;
  return asset;
}

}  // namespace engine
