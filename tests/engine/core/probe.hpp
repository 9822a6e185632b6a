#pragma once
// A component that records every lifecycle hook into a shared log, so tests can assert the
// exact order. Optional actions run from inside a hook to test changes made while walking.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace probe {

inline std::vector<std::string>& log() {
  static std::vector<std::string> l;
  return l;
}

class Probe : public engine::Component {
 public:
  Probe() = default;
  /// The tag is given at construction so that the hooks run inside addComponent see it.
  explicit Probe(std::string t) : tag(std::move(t)) {}
  std::string tag = "p";
  int counter = 0;
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onEnableFn, onDisableFn, onDestroyFn;

  static void declareFields(engine::Fields& f) { f.field("tag", &Probe::tag).field("counter", &Probe::counter); }

  void awake() override { rec("awake"); if (onAwake) onAwake(*this); }
  void onEnable() override { rec("onEnable"); if (onEnableFn) onEnableFn(*this); }
  void start() override { rec("start"); if (onStart) onStart(*this); }
  void update() override { rec("update"); if (onUpdate) onUpdate(*this); }
  void lateUpdate() override { rec("lateUpdate"); }
  void onDisable() override { rec("onDisable"); if (onDisableFn) onDisableFn(*this); }
  void onDestroy() override { rec("onDestroy"); if (onDestroyFn) onDestroyFn(*this); }

 private:
  void rec(const char* hook) { log().push_back(tag + "." + hook); }
};

/// Log entries that start with `tag + "."`, or all when empty, with frame hooks removed
/// when `withFrameHooks` is false.
inline std::vector<std::string> filtered(bool withFrameHooks = true) {
  std::vector<std::string> out;
  for (const auto& e : log()) {
    bool frame = e.ends_with(".update") || e.ends_with(".lateUpdate");
    if (withFrameHooks || !frame) out.push_back(e);
  }
  return out;
}

}  // namespace probe
