#pragma once
// Input scripts: timed steps (taps, presses, moves, releases, drags with several fingers,
// waits, screenshots, state dumps, quit) played into a world's Input service, one frame at a
// time. The format is described in engine/input/SCRIPTS.md.
//
//   std::string err;
//   auto script = InputScript::load("tour.json", err);      // null + err on a bad file
//   ScriptPlayer player(std::move(*script));
//   player.setScreenshotHandler([&](const std::string& f) { ... });
//   while (!player.done()) { player.step(world); world.step(dt); }
//
// The player acts only through PointerInput records and counts frames, so with a fixed
// frame step the same script always gives the same run. InputRecorder (script_recorder.hpp)
// writes a session down in the same format.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/input/input.hpp"

namespace engine {

/// A point of a script: design pixels (1920 x 1080, top left, y down), or the screen
/// position of a named object plus an offset in design pixels.
struct ScriptPoint {
  DesignPoint design;  ///< used when `object` is empty
  std::string object;  ///< object path for World::find ("Main/Apartment/Lamp")
  DesignPoint offset;  ///< added to an object's point
};

struct ScriptStep {
  enum class Type { Wait, Tap, Press, Move, Release, Drag, Cancel, Parallel, Screenshot, Dump, Quit, Command };
  Type type = Type::Wait;
  std::string where;  ///< JSON path of the step ("/steps/3"), for messages
  std::string comment;
  int finger = kMouseFinger;                      ///< tap, press, move, release, drag; cancel: -1 for all
  std::optional<ScriptPoint> at;                  ///< tap, press, move; release (optional)
  std::vector<ScriptPoint> path;                  ///< drag: two or more points
  double seconds = 0;                             ///< wait (when frames < 0), tap hold, drag duration
  int64_t frames = -1;                            ///< wait in frames, when >= 0
  std::string file;                               ///< screenshot, dump: a relative path
  std::vector<std::vector<ScriptStep>> branches;  ///< parallel: sequences run side by side
  std::string command;                            ///< command: the registered command's name
  std::vector<std::string> args;                  ///< command: its arguments
};

/// The step type's name in the file ("wait", "tap", ...).
const char* scriptStepTypeName(ScriptStep::Type t);

/// A command a script can run by name ({"type": "command", "name": ..., "args": [...]}):
/// the game registers the operations a script may ask for (switching rooms, say), so a
/// script can reach states no tap sequence reaches quickly. Returns an error text, or an
/// empty string when the command ran.
using ScriptCommand = std::function<std::string(World& world, const std::vector<std::string>& args)>;
/// Registers a command under `name` (a later registration replaces an earlier one).
void registerScriptCommand(const std::string& name, ScriptCommand command);
/// The names of the registered commands, sorted.
std::vector<std::string> scriptCommandNames();

/// A checked script.
class InputScript {
 public:
  InputScript() = default;
  /// Reads and checks a file. On failure returns null and sets `error` to one line naming
  /// the file, the JSON path and the problem.
  static std::optional<InputScript> load(const std::string& file, std::string& error);
  /// The same for text; `label` stands for the file name in messages.
  static std::optional<InputScript> parse(const std::string& text, const std::string& label, std::string& error);
  static std::optional<InputScript> fromJson(const Json& doc, const std::string& label, std::string& error);

  /// Writes the script back in the file format.
  Json toJson() const;
  const std::vector<ScriptStep>& steps() const { return steps_; }
  std::vector<ScriptStep>& steps() { return steps_; }
  const std::string& label() const { return label_; }
  void setLabel(std::string l) { label_ = std::move(l); }
  /// The fixed frame step the script was made with ("frameStep"), if it says.
  std::optional<double> frameStep() const { return frameStep_; }
  void setFrameStep(std::optional<double> s) { frameStep_ = s; }
  /// The screen size it was recorded on ("screen"), if it says; for information.
  std::optional<Vec2> screen() const { return screen_; }
  void setScreen(std::optional<Vec2> s) { screen_ = s; }
  std::string comment;

 private:
  std::vector<ScriptStep> steps_;
  std::string label_ = "script";
  std::optional<double> frameStep_;
  std::optional<Vec2> screen_;
};

/// Plays a script into a world's Input service. Not copyable or movable: hold it in place
/// (or in a unique_ptr).
class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script);
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Called with the file named by a screenshot step (a relative path; the caller picks the
  /// folder). It runs before the next frame, so it sees the frame drawn last.
  void setScreenshotHandler(std::function<void(const std::string& file)> fn) { screenshot_ = std::move(fn); }
  /// Called with the file named by a dump step.
  void setDumpHandler(std::function<void(const std::string& file)> fn) { dump_ = std::move(fn); }

  /// Runs the steps due before the next frame and feeds their input. Call once per frame,
  /// right before World::step.
  void step(World& world);
  /// All steps have run, a quit step was reached, or the script failed.
  bool done() const { return done_; }
  bool quitRequested() const { return quit_; }
  /// A step could not run (an object it names is missing, say); error() says which.
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  /// How many times step() has run.
  uint64_t framesPlayed() const { return calls_; }
  const InputScript& script() const { return script_; }

 private:
  struct Runner {
    const std::vector<ScriptStep>* steps = nullptr;
    size_t index = 0;
    bool started = false;
    int phase = 0;
    uint64_t startCall = 0;
    double startTime = 0;
    Vec2 at, last;
    std::vector<Vec2> path;
    std::vector<Runner> children;
    bool done = false;
  };
  void advance(Runner& r, World& world, Input& input);
  bool run(const ScriptStep& s, Runner& r, World& world, Input& input);
  std::optional<Vec2> resolve(const ScriptPoint& p, const std::string& where, World& world, Input& input);
  void fail(const std::string& where, const std::string& what);

  InputScript script_;
  Runner main_;
  std::function<void(const std::string&)> screenshot_, dump_;
  std::map<int, Vec2> lastPosition_;
  uint64_t calls_ = 0;
  double t0_ = 0, elapsed_ = 0;
  bool done_ = false, quit_ = false, failed_ = false;
  std::string error_;
};

}  // namespace engine
