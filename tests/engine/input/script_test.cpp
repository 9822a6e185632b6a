// Input scripts: every kind of load error, what each step feeds frame by frame, failures at
// run time, and the same result on every run.
#include "engine/input/script.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/physics/box_collider.hpp"
#include "input_fixture.hpp"

using namespace input_test;

namespace {

// ---------------------------------------------------------------------------- loading

struct ErrorCase {
  const char* text;
  const char* error;  // the whole message, or its start when it ends in "..."
};

// The name passed to parse is used just as the prefix of the message and no file is opened, so the
// table can hold scripts as plain text. Each case fails at load, before a world is involved.
TEST(ScriptLoad, EveryKindOfErrorNamesFilePathAndProblem) {
  const ErrorCase cases[] = {
      {R"({"steps": [)", "tour.json: /steps/0: parse error at line 1, column 12..."},
      {R"([])", "tour.json: /: expected an object with \"steps\", got a list"},
      {R"({})", "tour.json: /: missing field \"steps\" (the list of steps)"},
      {R"({"steps": [], "speed": 2})",
       "tour.json: /speed: unknown field for a script (allowed: version, comment, frameStep, screen, steps)"},
      {R"({"version": 2, "steps": []})", "tour.json: /version: must be from 1 to 1"},
      {R"({"steps": {}})", "tour.json: /steps: expected a list of steps, got an object"},
      {R"({"steps": [3]})", "tour.json: /steps/0: expected a step object {\"type\": ...}, got a whole number"},
      {R"({"steps": [{"at": [1, 2]}]})",
       "tour.json: /steps/0: missing field \"type\" (one of wait, tap, press, move, release, drag, cancel, parallel, "
       "screenshot, dump, quit, command)"},
      {R"({"steps": [{"type": 3}]})", "tour.json: /steps/0/type: expected a string, got a whole number"},
      {R"({"steps": [{"type": "wait", "frames": 1}, {"type": "tapp"}]})",
       "tour.json: /steps/1/type: unknown step type \"tapp\" (known: wait, tap, press, move, release, drag, cancel, "
       "parallel, screenshot, dump, quit, command)"},
      {R"({"steps": [{"type": "tap"}]})",
       "tour.json: /steps/0: missing field \"at\" (where to tap: [x, y] or {\"object\": path})"},
      {R"({"steps": [{"type": "tap", "at": "centre"}]})",
       "tour.json: /steps/0/at: expected a point [x, y] or {\"object\": path}, got a string"},
      {R"({"steps": [{"type": "press", "at": [1]}]})",
       "tour.json: /steps/0/at: expected a point [x, y] of two numbers, got a list of 1 value(s)"},
      {R"({"steps": [{"type": "move", "at": {"offset": [1, 2]}}]})",
       "tour.json: /steps/0/at: missing field \"object\" (a point is [x, y] or {\"object\": path})"},
      {R"({"steps": [{"type": "move", "at": {"object": "Lamp", "offset": "up"}}]})",
       "tour.json: /steps/0/at/offset: expected an offset [x, y] of two numbers, got a string"},
      {R"({"steps": [{"type": "tap", "at": [1, 2], "finger": "one"}]})",
       "tour.json: /steps/0/finger: expected a whole number, got a string"},
      {R"({"steps": [{"type": "tap", "at": [1, 2], "finger": -1}]})",
       "tour.json: /steps/0/finger: must be from 0 to 1000"},
      {R"({"steps": [{"type": "tap", "at": [1, 2], "fingr": 1}]})",
       "tour.json: /steps/0/fingr: unknown field for a tap (allowed: type, comment, at, finger, hold)"},
      {R"({"steps": [{"type": "command"}]})", "tour.json: /steps/0: missing field \"name\" (the command to run)"},
      {R"({"steps": [{"type": "command", "name": "switchRoom", "args": "Ice_Room"}]})",
       "tour.json: /steps/0/args: expected a list of strings, got a string"},
      {R"({"steps": [{"type": "command", "name": "switchRoom", "args": [9]}]})",
       "tour.json: /steps/0/args/0: expected a string, got a whole number"},
      {R"({"steps": [{"type": "wait"}]})",
       "tour.json: /steps/0: a wait needs exactly one of \"seconds\" and \"frames\""},
      {R"({"steps": [{"type": "wait", "seconds": 1, "frames": 2}]})",
       "tour.json: /steps/0: a wait needs exactly one of \"seconds\" and \"frames\""},
      {R"({"steps": [{"type": "wait", "seconds": -1}]})",
       "tour.json: /steps/0/seconds: must be a number of at least 0"},
      {R"({"steps": [{"type": "wait", "frames": 1.5}]})",
       "tour.json: /steps/0/frames: expected a whole number, got a number"},
      {R"({"steps": [{"type": "drag", "path": [[0, 0]], "duration": 1}]})",
       "tour.json: /steps/0/path: a drag path needs at least two points, got 1"},
      {R"({"steps": [{"type": "drag", "path": [[0, 0], [1, 1]]}]})",
       "tour.json: /steps/0: missing field \"duration\" (seconds from the first point to the last)"},
      {R"({"steps": [{"type": "drag", "path": [[0, 0], [1, "x"]], "duration": 1}]})",
       "tour.json: /steps/0/path/1: expected a point [x, y] of two numbers, got a list of 2 value(s)"},
      {R"({"steps": [{"type": "screenshot", "file": "/etc/x.png"}]})",
       "tour.json: /steps/0/file: \"/etc/x.png\" must be a relative path (it is written below the output folder)"},
      {R"({"steps": [{"type": "screenshot", "file": "shots/../../x.png"}]})",
       "tour.json: /steps/0/file: \"shots/../../x.png\" must stay inside the output folder (no \"..\" or \"\\\")"},
      {R"({"steps": [{"type": "dump"}]})", "tour.json: /steps/0: missing field \"file\" (a relative file name)"},
      {R"({"steps": [{"type": "parallel", "steps": []}]})",
       "tour.json: /steps/0/steps: a parallel group needs at least one step"},
      {R"({"steps": [{"type": "parallel", "steps": [{"type": "tap", "at": [0, 0]}, [{"type": "wait", "frames": 1}, {"type": "zoom"}]]}]})",
       "tour.json: /steps/0/steps/1/1/type: unknown step type \"zoom\" (known: wait, tap, press, move, release, drag, "
       "cancel, parallel, screenshot, dump, quit, command)"},
      {R"({"steps": [{"type": "quit", "now": true}]})",
       "tour.json: /steps/0/now: unknown field for a quit (allowed: type, comment)"},
  };
  for (const auto& c : cases) {
    std::string err;
    auto s = InputScript::parse(c.text, "tour.json", err);
    EXPECT_FALSE(s) << c.text;
    std::string want = c.error;
    // The size is checked first because size() - 3 is unsigned and would wrap around for a shorter
    // text. With a trailing "..." just the part before it has to match, which leaves the JSON
    // library's own wording out of the test.
    if (want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0) {
      want.resize(want.size() - 3);
      EXPECT_EQ(err.substr(0, want.size()), want) << c.text << "\n got: " << err;
      // A parser message could span lines; the error must stay on one line so that it can be
      // printed as it is.
      EXPECT_EQ(err.find('\n'), std::string::npos) << "one line";
    } else {
      EXPECT_EQ(err, want) << c.text;
    }
  }
}

TEST(ScriptLoad, MissingFileAndAGoodFile) {
  std::string err;
  EXPECT_FALSE(InputScript::load("/no/such/dir/tour.json", err));
  EXPECT_EQ(err, "/no/such/dir/tour.json: cannot open the script file");

  auto path = std::filesystem::temp_directory_path() / "dh-input-script-test.json";
  {
    // The inner block closes the stream, which writes its buffer to disk, before the script is
    // loaded below.
    std::ofstream out(path);
    out << R"({"comment": "a tour", "frameStep": 0.02, "steps": [{"type": "tap", "at": {"object": "Main/Lamp", "offset": [0, -20]}},
                {"type": "parallel", "steps": [{"type": "drag", "path": [[0, 0], [10, 0]], "duration": 0.5, "finger": 1},
                                               [{"type": "wait", "seconds": 0.1}, {"type": "release", "finger": 2}]]},
                {"type": "dump", "file": "out/state.json"}]})";
  }
  auto s = InputScript::load(path.string(), err);
  std::filesystem::remove(path);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->steps().size(), 3u);
  EXPECT_EQ(s->frameStep(), 0.02);
  EXPECT_EQ(s->steps()[0].at->object, "Main/Lamp");
  EXPECT_EQ(s->steps()[1].branches.size(), 2u);
  // A branch may be a single step object or a list of steps run one after another. The bare drag
  // makes a branch of one, while the list of a wait and a release makes a branch of two.
  EXPECT_EQ(s->steps()[1].branches[1].size(), 2u);
  EXPECT_EQ(s->steps()[2].file, "out/state.json");
  // Written back and read again, it is the same script.
  std::string text = s->toJson().dump();
  auto again = InputScript::parse(text, "again", err);
  ASSERT_TRUE(again) << err;
  // Compared as JSON values and not as text. The first script was itself read from hand-written
  // JSON, so this checks that a write and a read lose nothing that toJson() shows.
  EXPECT_EQ(again->toJson(), s->toJson());
}

TEST(ScriptLoad, TheExampleInTheFormatDocumentLoads) {
  // The directory macro has to come from the build. The path leads out of the tests into the
  // engine folder, so the document must stay where it is for this to pass.
  std::ifstream in(std::string(DH_TEST_SOURCE_DIR) + "/../engine/input/SCRIPTS.md");
  ASSERT_TRUE(in) << "engine/input/SCRIPTS.md";
  std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = doc.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // Skips the opening fence itself: three backticks, "json" and the newline are eight characters.
  // The first such block in the document is the one tested.
  start += 8;
  size_t end = doc.find("```", start);
  std::string err;
  auto s = InputScript::parse(doc.substr(start, end - start), "SCRIPTS.md", err);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->steps().back().type, ScriptStep::Type::Quit);
}

// ---------------------------------------------------------------------------- playing

/// Plays a script into a fresh world; one line per frame: what was fed before it, plus the
/// handler calls made before it.
struct PlayResult {
  Lines frames;
  bool failed = false, quit = false;
  std::string error;
};

// Runs a script at 60 frames a second. setUp fills the world before the first step, and may be
// left out. maxFrames bounds a script that does not finish, so a broken player gives a wrong
// result instead of a hang.
PlayResult play(const std::string& text, const std::function<void(World&)>& setUp = {}, int maxFrames = 200) {
  World w;
  w.setFixedDelta(1.f / 60);
  Input& in = w.service<Input>();
  if (setUp) setUp(w);
  std::string err;
  auto script = InputScript::parse(text, "t.json", err);
  EXPECT_TRUE(script) << err;
  PlayResult run;
  // A function that returns a value cannot use ASSERT, so the failed load is reported above and an
  // empty result is returned here.
  if (!script) return run;
  ScriptPlayer player(std::move(*script));
  std::string calls;
  // Handler calls are gathered in a string that is cleared before each player step, so a call
  // lands in the line of the frame it was made in.
  player.setScreenshotHandler([&](const std::string& f) { calls += " shot:" + f; });
  player.setDumpHandler([&](const std::string& f) { calls += " dump:" + f; });
  for (int i = 0; i < maxFrames && !player.done(); ++i) {
    calls.clear();
    // The player goes first, so that this world step consumes what it fed; frameInput() is then
    // read for the same frame.
    player.step(w);
    w.step(0);
    std::string line;
    for (const PointerInput& e : in.frameInput()) {
      if (!line.empty()) line += " ";
      line += std::string(pointerKindName(e.kind)) + "#" + std::to_string(e.finger);
      // Both kinds of cancel are printed without a position, as "cancel#4" or "cancelAll#0".
      if (e.kind != PointerInput::Kind::CancelAll && e.kind != PointerInput::Kind::Cancel)
        line += "(" + num(e.position.x) + "," + num(e.position.y) + ")";
    }
    // Handler text starts with a space and follows the input, so a frame with nothing but a dump
    // reads " dump:a.json". A frame in which nothing happened is an empty line and still counts.
    run.frames.push_back(line + calls);
  }
  run.failed = player.failed();
  run.quit = player.quitRequested();
  run.error = player.error();
  return run;
}

struct PlayCase {
  const char* name;
  const char* script;
  Lines frames;
};

TEST(ScriptPlay, WhatEachStepFeedsFrameByFrame) {
  // Times become frames at 1/60 s: a hold of 0.05 s is three frames, so the finger lifts in the
  // fourth. Heights flip on a 1080 screen: 240 becomes 840. The drag path is 200 + 200 = 400 long
  // over three frames, 133.333 each. After two frames it is 266.667 along, so 66.667 up the second
  // leg: 540 + 66.667 = 606.667. The screenshot after the parallel group waits for both branches,
  // then runs in the frame in which they end.
  const PlayCase cases[] = {
      {"a tap presses now and lifts on the next frame (design y is down, screen y is up)",
       R"({"steps": [{"type": "tap", "at": [960, 240]}]})",
       {"down#0(960,840)", "up#0(960,840)"}},
      {"a held tap",
       R"({"steps": [{"type": "tap", "at": [0, 0], "hold": 0.05, "finger": 3}]})",
       {"down#3(0,1080)", "", "", "up#3(0,1080)"}},
      {"waits in frames and in seconds agree at a fixed step",
       R"({"steps": [{"type": "wait", "frames": 3}, {"type": "press", "at": [1, 1]}, {"type": "wait", "seconds": 0.05}, {"type": "release"}]})",
       {"", "", "", "down#0(1,1079)", "", "", "up#0(1,1079)"}},
      {"press, move and release are instant",
       R"({"steps": [{"type": "press", "at": [10, 10]}, {"type": "move", "at": [20, 10]}, {"type": "wait", "frames": 1}, {"type": "release", "at": [30, 10]}]})",
       {"down#0(10,1070) move#0(20,1070)", "up#0(30,1070)"}},
      {"a drag moves along its path once a frame and lifts at the end",
       R"({"steps": [{"type": "drag", "path": [[0, 540], [200, 540], [200, 340]], "duration": 0.05, "finger": 2}]})",
       {"down#2(0,540)", "move#2(133.333,540)", "move#2(200,606.667)", "move#2(200,740) up#2(200,740)"}},
      {"two fingers drag side by side",
       R"({"steps": [{"type": "parallel", "steps": [
            {"type": "drag", "path": [[0, 0], [60, 0]], "duration": 0.0333333333, "finger": 1},
            [{"type": "wait", "frames": 1}, {"type": "tap", "at": [5, 5], "finger": 2}]]},
          {"type": "screenshot", "file": "both.png"}]})",
       {"down#1(0,1080)", "move#1(30,1080) down#2(5,1075)",
        "move#1(60,1080) up#1(60,1080) up#2(5,1075) shot:both.png"}},
      {"cancel one finger or all",
       R"({"steps": [{"type": "press", "at": [0, 0], "finger": 4}, {"type": "cancel", "finger": 4}, {"type": "cancel"}]})",
       {"down#4(0,1080) cancel#4 cancelAll#0"}},
      {"handlers run before the frame, in step order",
       R"({"steps": [{"type": "dump", "file": "a.json"}, {"type": "wait", "frames": 1}, {"type": "screenshot", "file": "b.png"}, {"type": "dump", "file": "c.json"}]})",
       {" dump:a.json", " shot:b.png dump:c.json"}},
      {"quit stops the script", R"({"steps": [{"type": "quit"}, {"type": "tap", "at": [0, 0]}]})", {""}},
  };
  for (const auto& c : cases) {
    PlayResult r = play(c.script);
    EXPECT_EQ(r.frames, c.frames) << c.name;
    EXPECT_FALSE(r.failed) << c.name << ": " << r.error;
  }
  // Asked separately because the table compares frames and failure alone, and a script that simply
  // ran out would look the same there.
  EXPECT_TRUE(play(R"({"steps": [{"type": "quit"}]})").quit);
}

TEST(ScriptPlay, PointsOnNamedObjectsUseTheirScreenPosition) {
  auto setUp = [](World& w) {
    GameObject* room = w.createObject("Main");
    GameObject* lamp = w.createObject("Lamp", room);
    // World (1, 2) is 100 pixels right of and 200 above the centre (960, 540). The offset is in
    // script coordinates with y down, so 20 lowers the screen height from 740 to 720. Both steps
    // are instant and share one frame.
    lamp->transform().setPosition({1, 2, 0});  // built-in camera: (1060, 740) on screen
  };
  PlayResult r = play(R"({"steps": [{"type": "press", "at": {"object": "Main/Lamp"}},
                              {"type": "move", "at": {"object": "Main/Lamp", "offset": [10, 20]}}]})",
                      setUp);
  EXPECT_EQ(r.frames, (Lines{"down#0(1060,740) move#0(1070,720)"}));
}

struct FailCase {
  const char* script;
  const char* error;
};

// These scripts load without error, since object names, finger state and command names are looked
// up when the step runs. play() also expects the load to succeed, so a check moved into the parser
// would fail here.
TEST(ScriptPlay, StepsThatCannotRunFailTheScriptWithTheirPath) {
  const FailCase cases[] = {
      {R"({"steps": [{"type": "wait", "frames": 1}, {"type": "tap", "at": {"object": "Nowhere/Lamp"}}]})",
       "t.json: /steps/1/at: no object \"Nowhere/Lamp\" in the world"},
      {R"({"steps": [{"type": "release", "finger": 2}]})",
       "t.json: /steps/0: finger 2 is released without \"at\" but was never placed"},
      {R"({"steps": [{"type": "drag", "path": [[0, 0], {"object": "Gone"}], "duration": 1}]})",
       "t.json: /steps/0/path/1: no object \"Gone\" in the world"},
      {R"({"steps": [{"type": "command", "name": "fly"}]})",
       "t.json: /steps/0: unknown command \"fly\" (known: echo)"},
      {R"({"steps": [{"type": "command", "name": "echo", "args": ["no"]}]})",
       "t.json: /steps/0: command \"echo\": told to fail"},
  };
  // A command reports success with an empty string and failure with its message. The expected
  // "known: echo" lists the registered names, so it holds while echo is the sole one registered
  // when this test runs.
  registerScriptCommand("echo", [](World&, const std::vector<std::string>& args) {
    return !args.empty() && args[0] == "no" ? std::string("told to fail") : std::string();
  });
  for (const auto& c : cases) {
    PlayResult r = play(c.script);
    EXPECT_TRUE(r.failed) << c.script;
    EXPECT_EQ(r.error, c.error);
    // The first case uses one frame for its wait and fails in the second. The drag would last
    // sixty frames, so this bound also shows that its missing second point is found at the start
    // and not on arrival.
    EXPECT_LE(r.frames.size(), 2u) << "it stops at once";
  }
}

TEST(ScriptPlay, ACommandRunsOnceInItsFrameWithItsArguments) {
  std::vector<std::pair<uint64_t, std::vector<std::string>>> calls;
  registerScriptCommand("note", [&](World& w, const std::vector<std::string>& args) {
    // Commands run inside the player's step, before the world steps, so the frame count is the
    // number of frames already finished: 2 after a wait of two.
    calls.emplace_back(w.time().frameCount, args);
    return std::string();
  });
  PlayResult r = play(R"({"steps": [{"type": "wait", "frames": 2},
    {"type": "command", "name": "note", "args": ["Ice_Room", "in"]}, {"type": "command", "name": "note"}]})");
  EXPECT_FALSE(r.failed) << r.error;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].second, (std::vector<std::string>{"Ice_Room", "in"}));
  // A command without "args" receives an empty list.
  EXPECT_TRUE(calls[1].second.empty());
  EXPECT_EQ(calls[0].first, 2u) << "after two frames of waiting";
  EXPECT_EQ(calls[1].first, calls[0].first) << "commands take no frame of their own";
  // Written back, the steps read the same.
  std::string err;
  auto script = InputScript::parse(R"({"steps": [{"type": "command", "name": "note", "args": ["a"]}]})", "c.json", err);
  ASSERT_TRUE(script) << err;
  // The step is written with the fields it was given and no defaults added, which lets it be
  // compared with the source text.
  EXPECT_EQ(script->toJson()["steps"][0], Json::parse(R"({"type": "command", "name": "note", "args": ["a"]})"));
}

// ---------------------------------------------------------------------------- determinism

/// A little room with two buttons that log their pointer events; the script taps, drags
/// with two fingers and cancels. Returns everything that happened, frame by frame.
Lines session(const std::string& text) {
  // The log is shared by all worlds in the process, so it has to be emptied here or the second run
  // would also contain the first one's lines.
  PointerLog::log().clear();
  World w;
  w.setFixedDelta(1.f / 60);
  Input& in = w.service<Input>();
  // World x -2 and 3 are pixels 760 and 1260. A box two units wide covers 200 pixels, so Lamp
  // spans 660 to 860 and Door 1160 to 1360.
  for (auto [name, x] : {std::pair{"Lamp", -2.f}, std::pair{"Door", 3.f}}) {
    GameObject* go = w.createObject(name);
    go->transform().setPosition({x, 0, 0});
    go->addComponent<BoxCollider>()->setSize({2, 2, 2});
    go->addComponent<PointerLog>();
  }
  std::string err;
  auto script = InputScript::parse(text, "session.json", err);
  EXPECT_TRUE(script) << err;
  if (!script) return {};
  ScriptPlayer player(std::move(*script));
  Lines out;
  // The bound keeps a player that does not finish from hanging the test. The frame number in each
  // line makes a shift by one frame visible, even between frames with the same touches.
  for (int i = 0; i < 500 && !player.done(); ++i) {
    player.step(w);
    w.step(0);
    out.push_back(std::to_string(i) + ": " + touchesText(in));
  }
  // Hook calls are appended after all the frames, so their order is compared but not the frame
  // each one fell in.
  for (const auto& l : PointerLog::log()) out.push_back(l);
  return out;
}

// Finger 1 starts on Lamp and ends over Door while finger 2 starts on Door five frames later, so
// the two overlap: one takes 24 frames, the other 5 + 15 = 20. Finger 3 goes down at x 700, still
// on Lamp, and is held when the cancel comes.
const char* kTour = R"({"steps": [
  {"type": "tap", "at": {"object": "Lamp"}},
  {"type": "wait", "seconds": 0.1},
  {"type": "parallel", "steps": [
    {"type": "drag", "path": [{"object": "Lamp"}, [1500, 300], {"object": "Door", "offset": [0, 40]}], "duration": 0.4, "finger": 1},
    [{"type": "wait", "frames": 5}, {"type": "drag", "path": [{"object": "Door"}, [100, 100]], "duration": 0.25, "finger": 2}]]},
  {"type": "press", "at": [700, 540], "finger": 3},
  {"type": "wait", "frames": 2},
  {"type": "cancel"},
  {"type": "wait", "frames": 2}
]})";

TEST(ScriptPlay, TheSameScriptGivesTheSameEventsEveryRun) {
  Lines first = session(kTour);
  Lines second = session(kTour);
  // Both runs are in one process, so this catches state left over between worlds as well as
  // results that vary by chance.
  EXPECT_EQ(first, second);
  // And the run did what it says: both buttons were pressed and released.
  auto count = [&](const std::string& what) { return std::count(first.begin(), first.end(), what); };
  // Finger 0 is the tap, which stays in place, so the full line is known: pixel 760 at the centre
  // height. Two equal but empty runs would pass the comparison above and fail here.
  EXPECT_EQ(count("Lamp.down#0(760,540)"), 1);
  EXPECT_EQ(count("Lamp.up#0(760,540)"), 1);
  // rfind with start 0 tests whether the line begins with the text, which leaves the position out
  // of the check.
  EXPECT_GT(
      std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.rfind("Door.down#2", 0) == 0; }),
      0);
  // Finger 1 lifts over Door, yet the release belongs to Lamp, where it went down.
  EXPECT_GT(
      std::count_if(first.begin(), first.end(), [](const std::string& l) { return l.rfind("Lamp.up#1", 0) == 0; }), 0);
}

}  // namespace
