#pragma once
// Scene and template files.
//
// A scene file ("scenes/<Name>.json") is {"objects": [node, ...]}; a template file
// ("<folder>/<name>.template.json") is one node. A node is
//   {"name": "Shelf", "id": "shelf1", "active": true, "tag": "", "layer": 0,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] or z, "scale": [x, y, z] or s},
//    "components": [{"type": "Vessel", "enabled": true, "fields": {...}}],
//    "children": [node, ...]}
// or a template instance
//   {"template": "props/ball", "name": "Ball2", "active": true, "transform": {...},
//    "overrides": [{"path": "Arm", "component": "Probe", "fields": {...}}]}
// Object references in fields are {"ref": "<id>"} (an "id" of the same file) or
// {"ref": "<path>"} ("Room/Shelf", from the file's roots). Every error names the file,
// the JSON path and the problem, and the load fails without leaving objects behind.

#include <memory>
#include <string>

#include "engine/core/json.hpp"
#include "engine/core/world.hpp"

namespace engine {

/// Builds a scene from JSON text a few nodes at a time (for background loading).
std::unique_ptr<SceneBuilder> makeJsonSceneBuilder(std::string fileLabel, std::string text, int nodesPerStep = 64);

/// Adds the provider that loads "scenes/<name>.json" from the resources.
void addJsonSceneProvider(World& world);

/// Templates of one world: dormant trees loaded from template files on first use.
class TemplateLibrary : public WorldService {
 public:
  explicit TemplateLibrary(World& w) : world_(w) {}
  /// The dormant root of a template ("props/ball" or "props/ball.template"), or null with
  /// `error` set. Loading does not place anything in a scene.
  GameObject* get(const std::string& path, std::string* error = nullptr);
  /// Builds a template from text (tests and tools).
  GameObject* loadFromText(const std::string& key, const std::string& label, const std::string& text, std::string* error);
  /// A live copy of a template under `parent` (or in the active scene).
  GameObject* instantiate(const std::string& path, GameObject* parent = nullptr);

 private:
  World& world_;
  std::unordered_map<std::string, Handle<GameObject>> cache_;
};

}  // namespace engine
