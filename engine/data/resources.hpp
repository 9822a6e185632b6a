#pragma once
// Resources by path and by folder, through an index of the assets folder.
//
// A resource path is the file's path below the assets folder, with '/' separators and
// without its extension: "Sounds/click1" names assets/Sounds/click1.ogg. Folders list their
// resources in a stable order (sorted by path). Typed assets (sprites, clips, templates,
// text) are made by loaders that each module registers for its own type, and are cached.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/reflect.hpp"

namespace engine {

/// One file of the index.
struct ResourceEntry {
  std::string path;               ///< "Sounds/click1"
  std::string name;               ///< "click1"
  std::string extension;          ///< ".ogg" (lower case)
  std::filesystem::path file;     ///< absolute file path
};

class Resources {
 public:
  /// The process-wide index (rooted at the build's assets folder, or $DH_ASSETS_DIR).
  static Resources& instance();

  /// Re-roots the index and rescans.
  void setRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }
  void rescan();

  /// The entry for a resource path; with extensions given, only files with one of them
  /// (".svg", ".png"), tried in that order. Paths that leave the assets folder ("..") or are
  /// absolute are refused.
  const ResourceEntry* find(std::string_view path, const std::vector<std::string>& extensions = {}) const;
  /// Every resource directly in `folder` (not in subfolders), sorted by path.
  std::vector<const ResourceEntry*> listFolder(std::string_view folder, const std::vector<std::string>& extensions = {}) const;
  /// Every resource in `folder` and below, sorted by path.
  std::vector<const ResourceEntry*> listTree(std::string_view folder, const std::vector<std::string>& extensions = {}) const;
  /// The text of a text asset (.json, .txt, .csv, or the given extensions).
  std::optional<std::string> loadText(std::string_view path, const std::vector<std::string>& extensions = {".json", ".txt", ".csv"}) const;

  /// Registers how assets of type T are made from files with the given extensions.
  template <class T>
  void registerLoader(std::vector<std::string> extensions,
                      std::function<std::shared_ptr<T>(const ResourceEntry&, std::string& error)> make) {
    Loader l;
    l.extensions = std::move(extensions);
    l.make = [m = std::move(make)](const ResourceEntry& e, std::string& err) -> std::shared_ptr<void> {
      return m(e, err);
    };
    loaders_[std::type_index(typeid(T))] = std::move(l);
  }
  /// The asset of type T at `path` (cached), or null with `error` set.
  template <class T>
  std::shared_ptr<T> load(std::string_view path, std::string* error = nullptr) {
    return std::static_pointer_cast<T>(loadErased(std::type_index(typeid(T)), path, error));
  }
  /// Every asset of type T directly in `folder`, in path order.
  template <class T>
  std::vector<std::shared_ptr<T>> loadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    auto it = loaders_.find(std::type_index(typeid(T)));
    if (it == loaders_.end()) return out;
    std::string last;
    for (const ResourceEntry* e : listFolder(folder, it->second.extensions)) {
      // Two files of one resource ("a.ogg" and "a.wav") make one asset.
      if (e->path == last) continue;
      last = e->path;
      if (auto a = load<T>(e->path)) out.push_back(std::move(a));
    }
    return out;
  }
  template <class T>
  bool hasLoader() const { return loaders_.count(std::type_index(typeid(T))) != 0; }
  /// Drops the cached asset of type T at `path` when nothing outside the cache holds it, so
  /// that art no longer shown can be freed. True when it was dropped.
  template <class T>
  bool release(std::string_view path) {
    auto it = cache_.find(std::string(typeid(T).name()) + "|" + std::string(path));
    if (it == cache_.end() || it->second.use_count() > 1) return false;
    cache_.erase(it);
    return true;
  }
  /// True when the asset of type T at `path` is in the cache.
  template <class T>
  bool isCached(std::string_view path) const {
    return cache_.count(std::string(typeid(T).name()) + "|" + std::string(path)) != 0;
  }
  /// Drops cached assets (tests, and content reloads).
  void clearCache() { cache_.clear(); }
  /// How many assets the cache holds (memory reports).
  size_t cachedCount() const { return cache_.size(); }

 private:
  struct Loader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const ResourceEntry&, std::string&)> make;
  };
  std::shared_ptr<void> loadErased(std::type_index type, std::string_view path, std::string* error);

  std::filesystem::path root_;
  std::vector<ResourceEntry> entries_;  // sorted by path, then by extension
  std::unordered_map<std::type_index, Loader> loaders_;
  std::unordered_map<std::string, std::shared_ptr<void>> cache_;  // type name + '|' + path
};

/// A field that names an asset by resource path; loaded when the scene loads.
template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<T> asset;
  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static std::string kind() { return "asset"; }
  static Json save(const AssetRef<T>& a) { return a.path.empty() ? Json(nullptr) : Json(a.path); }
  /// null, or a resource path; a path that names no loadable asset fails the load.
  static void load(AssetRef<T>& a, const Json& j, LoadContext& c) {
    a = {};
    if (j.is_null()) return;
    if (!j.is_string()) c.fail("expected a resource path, got " + jsonTypeName(j));
    a.path = j.get<std::string>();
    std::string err;
    a.asset = Resources::instance().load<T>(a.path, &err);
    if (!a.asset) c.fail("asset \"" + a.path + "\": " + err);
  }
  static void copy(AssetRef<T>& d, const AssetRef<T>& s, CloneContext&) { d = s; }
};

}  // namespace engine
