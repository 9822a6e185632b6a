/*
 * Turns a JSON description of input into a checked list of steps, writes such a list back as JSON,
 * and plays it frame by frame against a world's Input. Loading goes from text to Json to nested
 * steps, and a failed check comes back as one message with the JSON path. Playing walks the steps
 * with runners, one for the main list and one for each parallel branch, which keep their place
 * between frames. Call step once per frame until the script is done; a failure or a quit step
 * stops all runners.
 */
#include "engine/input/script.hpp"

// [SECTION] index
//   1. Loading and checking
//   2. Writing
//   3. Playing

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/core/reflect.hpp"

namespace engine {

// These names are the "type" values of the JSON format: readStep matches against them and stepJson
// writes them, so changing one breaks existing scripts.
const char* scriptStepTypeName(ScriptStep::Type t) {
  switch (t) {
    case ScriptStep::Type::Wait:
      return "wait";
    case ScriptStep::Type::Command:
      return "command";
    case ScriptStep::Type::Tap:
      return "tap";
    case ScriptStep::Type::Press:
      return "press";
    case ScriptStep::Type::Move:
      return "move";
    case ScriptStep::Type::Release:
      return "release";
    case ScriptStep::Type::Drag:
      return "drag";
    case ScriptStep::Type::Cancel:
      return "cancel";
    case ScriptStep::Type::Parallel:
      return "parallel";
    case ScriptStep::Type::Screenshot:
      return "screenshot";
    case ScriptStep::Type::Dump:
      return "dump";
    case ScriptStep::Type::Quit:
      return "quit";
  }
  return "?";
}

// ============================================================================
// 1. Loading and checking
// ============================================================================

namespace {

// Largest finger id a script may name, itself included.
constexpr int kMaxFinger = 1000;

// readStep finds a type by searching this list, so a type left out of it is refused as unknown
// even if the switches handle it.
const std::vector<ScriptStep::Type>& allTypes() {
  using T = ScriptStep::Type;
  static const std::vector<T> types{T::Wait,   T::Tap,      T::Press,      T::Move, T::Release, T::Drag,
                                    T::Cancel, T::Parallel, T::Screenshot, T::Dump, T::Quit, T::Command};
  return types;
}

// The table is built on first call, so registerScriptCommand also works from static initialisers
// that run before this file's own.
std::map<std::string, ScriptCommand>& commandTable() {
  static std::map<std::string, ScriptCommand> table;
  return table;
}

// Carries a failed check out of any depth of nested steps to fromJson, which turns it into the
// error text. Other exception types pass through that catch.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The JSON path being read, for messages.
class Reader {
 public:
  explicit Reader(std::string label) : label_(std::move(label)) {}
  // The path is read here, before the throw unwinds the Scope objects and empties it.
  [[noreturn]] void fail(const std::string& what) const { throw ScriptError(label_ + ": " + path() + ": " + what); }
  std::string path() const {
    std::string out;
    for (const auto& p : path_) out += "/" + p;
    return out.empty() ? "/" : out;
  }
  // Adds one path segment for its lifetime. It must be a named local, as a temporary would pop the
  // segment at once; nested scopes end in reverse order, so each removes its own segment.
  struct Scope {
    Scope(Reader& r, std::string seg) : r_(r) { r_.path_.push_back(std::move(seg)); }
    Scope(Reader& r, size_t i) : r_(r) { r_.path_.push_back(std::to_string(i)); }
    ~Scope() { r_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    Reader& r_;
  };

 private:
  std::string label_;
  std::vector<std::string> path_;
};

// Refuses misspelt fields instead of ignoring them. A tap with "hodl" as the first step fails at
// /steps/0/hodl, followed by the allowed names.
void allowOnly(Reader& r, const Json& o, std::initializer_list<const char*> names, const std::string& what) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    bool known = false;
    for (const char* n : names) known = known || it.key() == n;
    if (!known) {
      std::string list;
      for (const char* n : names) {
        if (!list.empty()) list += ", ";
        list += n;
      }
      Reader::Scope s(r, it.key());
      r.fail("unknown field for " + what + " (allowed: " + list + ")");
    }
  }
}

// Callers make sure that the field exists before calling this, and the same goes for readInt and
// readString.
double readNumber(Reader& r, const Json& o, const char* name, double min) {
  Reader::Scope s(r, name);
  const Json& j = o[name];
  if (!j.is_number()) r.fail("expected a number, got " + jsonTypeName(j));
  double v = j.get<double>();
  // NaN compares false with everything, so v < min alone would let it through.
  if (!std::isfinite(v) || v < min) r.fail("must be a number of at least " + std::to_string(static_cast<int>(min)));
  return v;
}

// Both bounds are inclusive; equal bounds, as used for the version, allow a single value.
int64_t readInt(Reader& r, const Json& o, const char* name, int64_t min, int64_t max) {
  Reader::Scope s(r, name);
  const Json& j = o[name];
  if (!j.is_number_integer()) r.fail("expected a whole number, got " + jsonTypeName(j));
  int64_t v = j.get<int64_t>();
  if (v < min || v > max) r.fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
  return v;
}

std::string readString(Reader& r, const Json& o, const char* name) {
  Reader::Scope s(r, name);
  const Json& j = o[name];
  if (!j.is_string()) r.fail("expected a string, got " + jsonTypeName(j));
  return j.get<std::string>();
}

/// Output files named by a script stay below the folder the caller chooses.
std::string readFile(Reader& r, const Json& o) {
  std::string f = readString(r, o, "file");
  Reader::Scope s(r, "file");
  if (f.empty()) r.fail("the file name is empty");
  if (f.find('\0') != std::string::npos) r.fail("the file name contains a NUL character");
  // Refuses paths that start at a root, and drive forms such as "C:x", which a colon in second
  // place gives away.
  if (f[0] == '/' || f[0] == '\\' || (f.size() > 1 && f[1] == ':'))
    r.fail("\"" + f + "\" must be a relative path (it is written below the output folder)");
  std::string part;
  std::istringstream parts(f);
  // Checks whole segments between slashes: "shots/../x" fails at its second segment, while "a..b"
  // passes because only a segment equal to ".." is refused. A backslash is refused anywhere, since
  // it would separate folders on Windows without being split here.
  while (std::getline(parts, part, '/')) {
    if (part == ".." || part.find('\\') != std::string::npos)
      r.fail("\"" + f + "\" must stay inside the output folder (no \"..\" or \"\\\")");
  }
  return f;
}

DesignPoint readPair(Reader& r, const Json& j, const char* what) {
  // The order of the tests matters: the elements are looked at only once the value is known to be
  // an array of two.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    r.fail(std::string("expected ") + what + " [x, y] of two numbers, got " +
           (j.is_array() ? "a list of " + std::to_string(j.size()) + " value(s)" : jsonTypeName(j)));
  DesignPoint p{j[0].get<double>(), j[1].get<double>()};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) r.fail("coordinates must be finite numbers");
  return p;
}

// Accepts two forms: [x, y] fills design, and an object with a path fills object and perhaps
// offset. The object path must not be empty, because pointJson and resolve take an empty one to
// mean a design point.
ScriptPoint readPoint(Reader& r, const Json& j) {
  ScriptPoint p;
  if (j.is_object()) {
    allowOnly(r, j, {"object", "offset"}, "a point");
    if (!j.contains("object")) r.fail("missing field \"object\" (a point is [x, y] or {\"object\": path})");
    p.object = readString(r, j, "object");
    if (p.object.empty()) {
      Reader::Scope s(r, "object");
      r.fail("the object path is empty");
    }
    if (j.contains("offset")) {
      Reader::Scope s(r, "offset");
      p.offset = readPair(r, j["offset"], "an offset");
    }
    return p;
  }
  if (!j.is_array()) r.fail("expected a point [x, y] or {\"object\": path}, got " + jsonTypeName(j));
  p.design = readPair(r, j, "a point");
  return p;
}

ScriptPoint readPointField(Reader& r, const Json& o, const char* name) {
  Reader::Scope s(r, name);
  return readPoint(r, o[name]);
}

// The last argument is a hint for the script's writer, shown in brackets after the name of the
// missing field.
void require(Reader& r, const Json& o, const char* name, const std::string& what) {
  if (!o.contains(name)) r.fail("missing field \"" + std::string(name) + "\" (" + what + ")");
}

std::vector<ScriptStep> readSteps(Reader& r, const Json& list);

// Checks and converts one step. Common fields come first, then the switch on the type applies its
// own list of allowed fields, so a field that is valid for one type is still refused on another.
// Parallel steps recurse through readStep and readSteps.
ScriptStep readStep(Reader& r, const Json& o) {
  using T = ScriptStep::Type;
  ScriptStep s;
  // Kept for errors during play, when the JSON is gone. The second step in the first branch of a
  // group at /steps/2 gets /steps/2/steps/0/1.
  s.where = r.path();
  if (!o.is_object()) r.fail("expected a step object {\"type\": ...}, got " + jsonTypeName(o));
  require(r, o, "type", "one of wait, tap, press, move, release, drag, cancel, parallel, screenshot, dump, quit, command");
  std::string type = readString(r, o, "type");
  bool found = false;
  for (T t : allTypes())
    if (type == scriptStepTypeName(t)) {
      s.type = t;
      found = true;
    }
  if (!found) {
    Reader::Scope sc(r, "type");
    r.fail("unknown step type \"" + type +
           "\" (known: wait, tap, press, move, release, drag, cancel, parallel, screenshot, dump, quit, command)");
  }
  if (o.contains("comment")) s.comment = readString(r, o, "comment");
  // The range applies to ids written in the script, not to the fallback, which is how cancel can
  // use -1 for "no finger named".
  auto finger = [&](int64_t fallback) {
    return o.contains("finger") ? static_cast<int>(readInt(r, o, "finger", 0, kMaxFinger)) : static_cast<int>(fallback);
  };
  switch (s.type) {
    case T::Wait:
      allowOnly(r, o, {"type", "comment", "seconds", "frames"}, "a wait");
      // Equal answers mean that both fields are present or neither is, and both cases are refused.
      if (o.contains("seconds") == o.contains("frames"))
        r.fail("a wait needs exactly one of \"seconds\" and \"frames\"");
      if (o.contains("seconds"))
        s.seconds = readNumber(r, o, "seconds", 0);
      else
        s.frames = readInt(r, o, "frames", 0, 100000000);
      break;
    case T::Tap:
      allowOnly(r, o, {"type", "comment", "at", "finger", "hold"}, "a tap");
      require(r, o, "at", "where to tap: [x, y] or {\"object\": path}");
      s.at = readPointField(r, o, "at");
      s.finger = finger(kMouseFinger);
      if (o.contains("hold")) s.seconds = readNumber(r, o, "hold", 0);
      break;
    case T::Press:
    case T::Move:
      allowOnly(r, o, {"type", "comment", "at", "finger"}, std::string("a ") + type);
      require(r, o, "at", "[x, y] or {\"object\": path}");
      s.at = readPointField(r, o, "at");
      s.finger = finger(kMouseFinger);
      break;
    case T::Release:
      allowOnly(r, o, {"type", "comment", "at", "finger"}, "a release");
      // Without "at", the finger is released at the last position the player recorded for it.
      if (o.contains("at")) s.at = readPointField(r, o, "at");
      s.finger = finger(kMouseFinger);
      break;
    case T::Drag: {
      allowOnly(r, o, {"type", "comment", "path", "duration", "finger"}, "a drag");
      require(r, o, "path", "a list of two or more points");
      require(r, o, "duration", "seconds from the first point to the last");
      {
        Reader::Scope sc(r, "path");
        const Json& p = o["path"];
        if (!p.is_array()) r.fail("expected a list of points, got " + jsonTypeName(p));
        if (p.size() < 2) r.fail("a drag path needs at least two points, got " + std::to_string(p.size()));
        for (size_t i = 0; i < p.size(); ++i) {
          Reader::Scope si(r, i);
          s.path.push_back(readPoint(r, p[i]));
        }
      }
      s.seconds = readNumber(r, o, "duration", 0);
      s.finger = finger(kMouseFinger);
      break;
    }
    case T::Cancel:
      allowOnly(r, o, {"type", "comment", "finger"}, "a cancel");
      // A negative finger makes the player cancel all input instead of one finger.
      s.finger = finger(-1);
      break;
    case T::Parallel: {
      allowOnly(r, o, {"type", "comment", "steps"}, "a parallel group");
      require(r, o, "steps", "the steps that run side by side");
      Reader::Scope sc(r, "steps");
      const Json& list = o["steps"];
      if (!list.is_array()) r.fail("expected a list, got " + jsonTypeName(list));
      if (list.empty()) r.fail("a parallel group needs at least one step");
      for (size_t i = 0; i < list.size(); ++i) {
        Reader::Scope si(r, i);
        // Each entry is one step or a list of steps run in order.
        // Built in place: a braced list would copy the step, and with it every step nested
        // inside it, once per level.
        if (list[i].is_array()) {
          // An empty inner list is accepted and gives a branch that is done as soon as it is
          // advanced.
          s.branches.push_back(readSteps(r, list[i]));
        } else {
          s.branches.emplace_back();
          s.branches.back().push_back(readStep(r, list[i]));
        }
      }
      break;
    }
    case T::Screenshot:
    case T::Dump:
      allowOnly(r, o, {"type", "comment", "file"}, std::string("a ") + type);
      require(r, o, "file", "a relative file name");
      s.file = readFile(r, o);
      break;
    case T::Quit:
      allowOnly(r, o, {"type", "comment"}, "a quit");
      break;
    case T::Command: {
      allowOnly(r, o, {"type", "comment", "name", "args"}, "a command");
      require(r, o, "name", "the command to run");
      s.command = readString(r, o, "name");
      if (s.command.empty()) {
        Reader::Scope sc(r, "name");
        r.fail("a command needs a name");
      }
      if (o.contains("args")) {
        Reader::Scope sc(r, "args");
        const Json& a = o["args"];
        if (!a.is_array()) r.fail("expected a list of strings, got " + jsonTypeName(a));
        for (size_t i = 0; i < a.size(); ++i) {
          Reader::Scope si(r, i);
          if (!a[i].is_string()) r.fail("expected a string, got " + jsonTypeName(a[i]));
          s.args.push_back(a[i].get<std::string>());
        }
      }
      break;
    }
  }
  return s;
}

std::vector<ScriptStep> readSteps(Reader& r, const Json& list) {
  if (!list.is_array()) r.fail("expected a list of steps, got " + jsonTypeName(list));
  std::vector<ScriptStep> out;
  for (size_t i = 0; i < list.size(); ++i) {
    Reader::Scope s(r, i);
    out.push_back(readStep(r, list[i]));
  }
  return out;
}


}  // namespace

// Returns the script and clears error, or returns nothing with error set. The script is filled
// locally, so a failed load never hands out a partly read one.
std::optional<InputScript> InputScript::fromJson(const Json& doc, const std::string& label, std::string& error) {
  Reader r(label);
  try {
    if (!doc.is_object()) r.fail("expected an object with \"steps\", got " + jsonTypeName(doc));
    allowOnly(r, doc, {"version", "comment", "frameStep", "screen", "steps"}, "a script");
    InputScript script;
    script.label_ = label;
    // Only the check matters here: the value must be 1 and is not stored.
    if (doc.contains("version")) readInt(r, doc, "version", 1, 1);
    if (doc.contains("comment")) script.comment = readString(r, doc, "comment");
    if (doc.contains("frameStep")) {
      double f = readNumber(r, doc, "frameStep", 0);
      // readNumber accepts its minimum, so zero has to be refused separately.
      if (f <= 0) {
        Reader::Scope s(r, "frameStep");
        r.fail("must be above 0");
      }
      script.frameStep_ = f;
    }
    if (doc.contains("screen")) {
      Reader::Scope s(r, "screen");
      DesignPoint p = readPair(r, doc["screen"], "a size");
      if (p.x <= 0 || p.y <= 0) r.fail("width and height must be above 0");
      script.screen_ = Vec2{float(p.x), float(p.y)};
    }
    if (!doc.contains("steps")) r.fail("missing field \"steps\" (the list of steps)");
    {
      Reader::Scope s(r, "steps");
      script.steps_ = readSteps(r, doc["steps"]);
    }
    error.clear();
    return script;
  } catch (const ScriptError& e) {
    error = e.what();
    return std::nullopt;
  }
}

// The label names the source at the start of error messages and stays with the script for errors
// during play.
std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& label, std::string& error) {
  std::optional<Json> doc = readJson(text, label, error);
  if (!doc) return std::nullopt;
  return fromJson(*doc, label, error);
}

// Reads the whole file in binary mode, so line endings reach the parser unchanged, and uses the
// file name as the label.
std::optional<InputScript> InputScript::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open the script file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = file + ": cannot read the script file";
    return std::nullopt;
  }
  return parse(text.str(), file, error);
}

// ============================================================================
// 2. Writing
// ============================================================================

namespace {

Json pairJson(DesignPoint p) { return Json::array({p.x, p.y}); }

// Mirrors readPoint. A zero offset is left out, which reads back the same as long as ScriptPoint's
// offset starts at zero.
Json pointJson(const ScriptPoint& p) {
  if (p.object.empty()) return pairJson(p.design);
  Json o = Json::object();
  o["object"] = p.object;
  if (p.offset.x != 0 || p.offset.y != 0) o["offset"] = pairJson(p.offset);
  return o;
}

Json stepsJson(const std::vector<ScriptStep>& steps);

// Mirrors readStep and must change with it, as readStep refuses any field it does not list. Fields
// that hold their default, such as the mouse finger, are left out to keep the output short.
Json stepJson(const ScriptStep& s) {
  using T = ScriptStep::Type;
  Json o = Json::object();
  o["type"] = scriptStepTypeName(s.type);
  if (!s.comment.empty()) o["comment"] = s.comment;
  switch (s.type) {
    case T::Wait:
      // A frame count of zero or more marks a wait in frames; a negative one means that seconds
      // holds the length.
      if (s.frames >= 0)
        o["frames"] = s.frames;
      else
        o["seconds"] = s.seconds;
      break;
    case T::Tap:
      if (s.at) o["at"] = pointJson(*s.at);
      if (s.finger != kMouseFinger) o["finger"] = s.finger;
      if (s.seconds > 0) o["hold"] = s.seconds;
      break;
    case T::Press:
    case T::Move:
    case T::Release:
      if (s.finger != kMouseFinger) o["finger"] = s.finger;
      if (s.at) o["at"] = pointJson(*s.at);
      break;
    case T::Drag: {
      Json path = Json::array();
      for (const ScriptPoint& p : s.path) path.push_back(pointJson(p));
      o["path"] = path;
      o["duration"] = s.seconds;
      if (s.finger != kMouseFinger) o["finger"] = s.finger;
      break;
    }
    case T::Cancel:
      if (s.finger >= 0) o["finger"] = s.finger;
      break;
    case T::Parallel: {
      Json list = Json::array();
      // A branch of one step is written as a bare object, and an empty or longer one as a list.
      // The reader takes both forms, so a one-step list comes back as the same branch.
      for (const auto& b : s.branches) list.push_back(b.size() == 1 ? stepJson(b[0]) : stepsJson(b));
      o["steps"] = list;
      break;
    }
    case T::Screenshot:
    case T::Dump:
      o["file"] = s.file;
      break;
    case T::Quit:
      break;
    case T::Command:
      o["name"] = s.command;
      if (!s.args.empty()) o["args"] = s.args;
      break;
  }
  return o;
}

Json stepsJson(const std::vector<ScriptStep>& steps) {
  Json list = Json::array();
  for (const ScriptStep& s : steps) list.push_back(stepJson(s));
  return list;
}

}  // namespace

// The label and each step's where are not written; loading sets them again from the source and the
// JSON path.
Json InputScript::toJson() const {
  Json o = Json::object();
  o["version"] = 1;
  if (!comment.empty()) o["comment"] = comment;
  if (frameStep_) o["frameStep"] = *frameStep_;
  if (screen_) o["screen"] = Json::array({screen_->x, screen_->y});
  o["steps"] = stepsJson(steps_);
  return o;
}

// ============================================================================
// 3. Playing
// ============================================================================

namespace {
// Times are sums of float frame steps: allow for their rounding.
constexpr double kTimeEps = 1e-6;

// Finds the point at fraction u of the path's length, so speed is even however the points are
// spaced. For (0,0), (10,0), (10,30) and u = 0.5 the goal is 20 of 40: the first segment uses up
// 10, and the other 10 of 30 lead to (10,10). The path must not be empty.
Vec2 alongPath(const std::vector<Vec2>& path, double u) {
  double total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).length();
  if (total <= 0) return path.back();
  double goal = std::clamp(u, 0.0, 1.0) * total;
  for (size_t i = 1; i < path.size(); ++i) {
    double len = (path[i] - path[i - 1]).length();
    // The len > 0 test skips repeated points, which would otherwise divide zero by zero when the
    // goal is 0.
    if (goal <= len && len > 0) return lerp(path[i - 1], path[i], static_cast<float>(goal / len));
    goal -= len;
  }
  // Reached when rounding leaves a little of the goal after the last segment.
  return path.back();
}
}  // namespace

// The runner points at the steps inside script_, not at the moved-from argument, so those steps
// must stay in place while the player runs.
ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) { main_.steps = &script_.steps(); }

// Keeps the first error only. Setting done_ also stops the loops in advance, so no further step
// starts in any branch.
void ScriptPlayer::fail(const std::string& where, const std::string& what) {
  if (failed_) return;
  failed_ = true;
  done_ = true;
  error_ = script_.label() + ": " + where + ": " + what;
  log::error("input script: {}", error_);
}

// Gives the screen position of a point at the moment of the call; on failure it ends the script
// and returns nothing, and the caller just has to return false.
std::optional<Vec2> ScriptPlayer::resolve(const ScriptPoint& p, const std::string& where, World& world, Input& input) {
  if (p.object.empty()) return input.designToScreen(p.design);
  GameObject* go = world.find(p.object);
  if (!go || go->isDestroyed()) {
    fail(where, "no object \"" + p.object + "\" in the world");
    return std::nullopt;
  }
  auto s = input.worldToScreen(go->transform().position());
  if (!s) {
    fail(where, "object \"" + p.object + "\" is not in front of the camera");
    return std::nullopt;
  }
  // The offset is in design pixels: scale it like them (and y points down).
  Vec2 o = input.designToScreen(p.offset) - input.designToScreen({0, 0});
  // Subtracting the image of the origin leaves the scale without the shift. If design x maps to 2x
  // + 100, an offset of 10 gives 120 - 100 = 20 screen pixels.
  return *s + o;
}

// Script time starts at zero on the first call, whatever the world's clock shows. calls_ grows
// only after advance, so all steps handled in one call see the same frame number.
void ScriptPlayer::step(World& world) {
  if (done_) return;
  Input& input = world.service<Input>();
  if (calls_ == 0) t0_ = world.time().unscaledTime;
  elapsed_ = world.time().unscaledTime - t0_;
  advance(main_, world, input);
  if (main_.done) done_ = true;
  ++calls_;
}

// Runs steps until one has to wait, so several instant steps, such as a press and a move, can
// happen in one frame. A step's time starts at the frame where it is reached: after a 0.25 s wait
// that ends at 0.3 s, the next step counts from 0.3. An empty list is done at once.
void ScriptPlayer::advance(Runner& r, World& world, Input& input) {
  while (!done_ && r.index < r.steps->size()) {
    const ScriptStep& s = (*r.steps)[r.index];
    if (!r.started) {
      r.started = true;
      r.phase = 0;
      r.startCall = calls_;
      r.startTime = elapsed_;
      r.children.clear();
    }
    if (!run(s, r, world, input)) return;  // waits for a later frame
    ++r.index;
    r.started = false;
  }
  if (r.index >= r.steps->size()) r.done = true;
}

// Returns true when the step is complete. False means either that it needs another frame or that
// it failed; advance tells these apart through done_. Steps that last keep their progress in
// r.phase, which advance resets to 0 before each step.
bool ScriptPlayer::run(const ScriptStep& s, Runner& r, World& world, Input& input) {
  using T = ScriptStep::Type;
  const std::string atWhere = s.where + "/at";
  switch (s.type) {
    case T::Wait:
      // A wait of 2 frames begun at call 5 ends at call 7; a wait of 0 ends in the call that
      // starts it.
      if (s.frames >= 0) return calls_ - r.startCall >= static_cast<uint64_t>(s.frames);
      return elapsed_ - r.startTime >= s.seconds - kTimeEps;

    case T::Tap:
      if (r.phase == 0) {
        auto p = resolve(*s.at, atWhere, world, input);
        if (!p) return false;
        input.press(s.finger, *p);
        lastPosition_[s.finger] = r.at = *p;
        r.phase = 1;
        return false;  // lifted on a later frame
      }
      if (s.seconds > 0 && elapsed_ - r.startTime < s.seconds - kTimeEps) return false;
      // Uses the position stored at the press, so an object that moved during the hold does not
      // shift the release.
      input.release(s.finger, r.at);
      return true;

    case T::Press:
    case T::Move: {
      auto p = resolve(*s.at, atWhere, world, input);
      if (!p) return false;
      if (s.type == T::Press)
        input.press(s.finger, *p);
      else
        input.move(s.finger, *p);
      lastPosition_[s.finger] = *p;
      return true;
    }

    case T::Release: {
      Vec2 p;
      if (s.at) {
        auto q = resolve(*s.at, atWhere, world, input);
        if (!q) return false;
        p = *q;
      } else {
        auto it = lastPosition_.find(s.finger);
        if (it == lastPosition_.end()) {
          fail(s.where, "finger " + std::to_string(s.finger) + " is released without \"at\" but was never placed");
          return false;
        }
        p = it->second;
      }
      input.release(s.finger, p);
      lastPosition_[s.finger] = p;
      return true;
    }

    case T::Drag: {
      // All points are resolved once, before the press. Objects named in the path are not followed
      // if they move later, and a missing one fails the step before the finger goes down.
      if (r.phase == 0) {
        r.path.clear();
        for (size_t i = 0; i < s.path.size(); ++i) {
          auto p = resolve(s.path[i], s.where + "/path/" + std::to_string(i), world, input);
          if (!p) return false;
          r.path.push_back(*p);
        }
        input.press(s.finger, r.path.front());
        r.last = r.path.front();
        lastPosition_[s.finger] = r.last;
        r.phase = 1;
        return false;
      }
      // A duration of 0 skips the division and finishes on the next frame, with one move to the
      // end and the release.
      double u = s.seconds > 0 ? (elapsed_ - r.startTime) / s.seconds : 1.0;
      bool end = u >= 1.0 - kTimeEps;
      // The last point is taken directly, so the drag ends exactly there and not a rounding error
      // away.
      Vec2 p = end ? r.path.back() : alongPath(r.path, u);
      // No move is sent while the position is unchanged, for instance between two equal points.
      if (!(p == r.last)) input.move(s.finger, p);
      r.last = p;
      lastPosition_[s.finger] = p;
      if (!end) return false;
      input.release(s.finger, p);
      return true;
    }

    case T::Cancel:
      if (s.finger >= 0)
        input.feed({PointerInput::Kind::Cancel, s.finger, {}});
      else
        input.cancelAll();
      return true;

    case T::Parallel: {
      if (r.phase == 0) {
        r.children.clear();
        for (const auto& branch : s.branches) {
          Runner c;
          // The runner points into the step's own branches, which outlive it because the script
          // holds them.
          c.steps = &branch;
          r.children.push_back(std::move(c));
        }
        r.phase = 1;
      }
      bool all = true;
      // Every unfinished branch gets its turn in each frame, in list order, and the group ends in
      // the frame where the last one does. Finished branches are not advanced again.
      for (Runner& c : r.children) {
        if (!c.done) advance(c, world, input);
        all = all && c.done;
      }
      return all;
    }

    case T::Screenshot:
      // A missing handler only logs a warning and the script goes on, so it can also be played
      // where no pictures are taken.
      if (screenshot_)
        screenshot_(s.file);
      else
        log::warn("input script {}: {}: no screenshot handler; \"{}\" not taken", script_.label(), s.where, s.file);
      return true;

    case T::Dump:
      if (dump_)
        dump_(s.file);
      else
        log::warn("input script {}: {}: no dump handler; \"{}\" not written", script_.label(), s.where, s.file);
      return true;

    case T::Quit:
      quit_ = true;
      // The step reports itself complete, but done_ ends the loops in advance, so steps after it
      // and the remaining branches do not run.
      done_ = true;
      return true;

    case T::Command: {
      auto& table = commandTable();
      auto it = table.find(s.command);
      if (it == table.end()) {
        std::string known;
        for (const auto& [name, fn] : table) known += (known.empty() ? "" : ", ") + name;
        fail(s.where, "unknown command \"" + s.command + "\" (known: " + (known.empty() ? "none" : known) + ")");
        return false;
      }
      // The command runs within this frame, and an empty result means success. Other text becomes
      // the script's error.
      std::string err = it->second(world, s.args);
      if (!err.empty()) {
        fail(s.where, "command \"" + s.command + "\": " + err);
        return false;
      }
      return true;
    }
  }
  return true;
}

// Registering a name again replaces the earlier command. Names are looked up when the step is
// played, so a script can be loaded before its commands are registered.
void registerScriptCommand(const std::string& name, ScriptCommand command) { commandTable()[name] = std::move(command); }

// The names come out sorted, because the table is a std::map.
std::vector<std::string> scriptCommandNames() {
  std::vector<std::string> out;
  for (const auto& [name, fn] : commandTable()) out.push_back(name);
  return out;
}

}  // namespace engine
