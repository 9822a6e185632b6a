#pragma once
// The ears of a scene: its volume is the master volume of every sound in the world.
// A scene has one; with none, sounds play at full volume, and with several the first one
// enabled counts (the others are reported once).

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

class AudioListener : public Component {
 public:
  /// Scene field: "volume".
  static void declareFields(Fields& f);

  /// 0..1: multiplies every source's volume.
  float volume() const { return volume_; }
  void setVolume(float volume);

  /// Takes its place among the world's listeners (the first enabled one counts).
  void onEnable() override;
  void onDisable() override;

 private:
  float volume_ = 1;
};

}  // namespace engine
