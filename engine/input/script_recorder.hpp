#pragma once
// Writes down what a player does, frame by frame, as an input script (script.hpp) that
// replays the session exactly: the same pointer events reach the Input service before the
// same frames. Positions are kept in design pixels with double precision, so on a screen
// of the recorded size each replayed position is the very float that was recorded.
//
//   InputRecorder rec;
//   loop { poll events into Input; world.step(dt); rec.recordFrame(world); }
//   rec.save("session.json", err);
//
// Timing is in frames ("wait": {"frames": n}); replay with the frame step the session ran
// at (written as "frameStep" when the world had a fixed step) to get the same game times.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/script.hpp"

namespace engine {

class InputRecorder {
 public:
  /// Takes the events the world's Input received before the frame that just ran. Call once
  /// per frame, right after World::step.
  void recordFrame(World& world);
  /// Frames recorded so far.
  uint64_t frameCount() const { return frames_.size(); }
  /// The recording as a script; its trailing wait covers the frames after the last event,
  /// so that `while (!player.done()) { player.step(w); w.step(dt); }` runs as many frames as
  /// were recorded.
  InputScript script(const std::string& label = "recording") const;
  Json toJson() const { return script().toJson(); }
  /// Writes the script as JSON; false with `error` set when the file cannot be written.
  bool save(const std::string& file, std::string& error) const;
  void clear() { frames_.clear(); }

 private:
  struct Event {
    PointerInput::Kind kind;
    int finger;
    DesignPoint at;
  };
  std::vector<std::vector<Event>> frames_;
  std::optional<double> frameStep_;
  std::optional<Vec2> screen_;
};

}  // namespace engine
