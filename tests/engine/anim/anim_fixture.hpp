#pragma once
// A small skeleton written for the tests, and helpers to put it in a world.
//
//   root (0,0) ── arm (1,0) ── hand (2,0)
//   slots: body on root (two displays), hand on hand (drawn first: order -1)
//
//   swing  30 frames at 30/s (1 s), plays twice: arm rotates 0 →(linear)→ 90 at frame 15,
//          holds 90 (stepped) until 30 at frame 30; root moves x 0 → 3.
//   wave   0.5 s, for ever: arm -45 → 45; body shows display 1 and fades to alpha 0.
//   grow   10 frames: hand scale (1,1) →(in-quad)→ (2,3).
//   blink  no length: ends at its last key (0.2 s); body display 1 then -1.

#include <memory>
#include <string>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/armature_data.hpp"
#include "engine/core/world.hpp"

namespace animtest {

inline const char* kFigure = R"({
  "format": "dollhouse-armature", "version": 1, "name": "figure", "frameRate": 30,
  "defaultAnimation": "wave",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "position": [1, 0]},
    {"name": "hand", "parent": "arm", "position": [2, 0]}
  ],
  "slots": [
    {"name": "body", "bone": "root", "displays": [
      {"sprite": "Art/Anim/test/body"},
      {"sprite": "Art/Anim/test/body_happy", "offset": [0, 0.5], "rotation": 10, "scale": 2}
    ]},
    {"name": "hand", "bone": "hand", "order": -1, "color": "#ff000080", "displays": [{"sprite": "Art/Anim/test/hand"}]}
  ],
  "animations": [
    {"name": "swing", "frames": 30, "playCount": 2,
     "bones": {
       "arm": {"rotate": [{"frame": 0, "value": 0}, {"frame": 15, "value": 90, "curve": "stepped"}, {"frame": 30, "value": 30}]},
       "root": {"translate": [{"frame": 0, "x": 0}, {"frame": 30, "x": 3}]}
     }},
    {"name": "wave", "duration": 0.5, "playCount": 0,
     "bones": {"arm": {"rotate": [{"time": 0, "value": -45}, {"time": 0.5, "value": 45}]}},
     "slots": {"body": {"display": [{"time": 0, "index": 1}],
                        "color": [{"time": 0, "color": "#ffffffff"}, {"time": 0.5, "color": "#ffffff00"}]}}},
    {"name": "grow", "frames": 10,
     "bones": {"hand": {"scale": [{"frame": 0, "x": 1, "y": 1, "curve": "in-quad"}, {"frame": 10, "x": 2, "y": 3}]}}},
    {"name": "blink",
     "slots": {"body": {"display": [{"time": 0, "index": 1}, {"time": 0.2, "index": -1}]}}}
  ]
})";

inline std::shared_ptr<engine::ArmatureData> figureData() {
  static std::shared_ptr<engine::ArmatureData> d = engine::parseArmature(kFigure, "figure.anim.json");
  return d;
}

/// An object with an Armature of `data` and a player that starts nothing by itself.
inline engine::GameObject* spawn(engine::World& w, std::shared_ptr<engine::ArmatureData> data = figureData(),
                                 const std::string& name = "Figure", engine::GameObject* parent = nullptr) {
  engine::GameObject* go = w.createObject(name, parent);
  go->setActive(false);  // both components in place before either wakes
  auto* arm = go->addComponent<engine::Armature>();
  arm->data.asset = std::move(data);
  auto* p = go->addComponent<engine::AnimationPlayer>();
  p->autoPlay = false;
  go->setActive(true);
  return go;
}

inline engine::AnimationPlayer& player(engine::GameObject* go) { return *go->getComponent<engine::AnimationPlayer>(); }
inline engine::Armature& armature(engine::GameObject* go) { return *go->getComponent<engine::Armature>(); }

/// Bone `name`'s local rotation in the pose shown now (degrees, as keyed: not wrapped).
inline float rotationOf(engine::GameObject* go, const char* bone) {
  const engine::Armature& a = armature(go);
  return a.pose().bones[static_cast<size_t>(a.armatureData()->boneIndex(bone))].rotation;
}
inline engine::BonePose boneOf(engine::GameObject* go, const char* bone) {
  const engine::Armature& a = armature(go);
  return a.pose().bones[static_cast<size_t>(a.armatureData()->boneIndex(bone))];
}
inline engine::SlotPose slotOf(engine::GameObject* go, const char* slot) {
  const engine::Armature& a = armature(go);
  return a.pose().slots[static_cast<size_t>(a.armatureData()->slotIndex(slot))];
}

inline void steps(engine::World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(0);
}

}  // namespace animtest
