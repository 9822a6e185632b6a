#pragma once
// A world with an Input service, and text forms of what it shows, for the input tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace input_test {

using namespace engine;
using Lines = std::vector<std::string>;

inline std::string num(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

/// "1:Began(10,20)" for each touch of the frame, separated by spaces; deltas when moving.
inline std::string touchesText(const Input& input) {
  std::string out;
  for (const Touch& t : input.touches()) {
    if (!out.empty()) out += " ";
    out +=
        std::to_string(t.fingerId) + ":" + enumName(t.phase) + "(" + num(t.position.x) + "," + num(t.position.y) + ")";
    if (t.phase == TouchPhase::Moved) out += "d(" + num(t.delta.x) + "," + num(t.delta.y) + ")";
  }
  return out;
}

/// Records pointer hooks into a shared log: "name.down#1(x,y)".
class PointerLog : public Component {
 public:
  static Lines& log() {
    static Lines l;
    return l;
  }
  void onPointerDown(const PointerEvent& e) override { rec("down", e); }
  void onPointerDrag(const PointerEvent& e) override { rec("drag", e); }
  void onPointerUp(const PointerEvent& e) override { rec("up", e); }
  std::vector<PointerEvent> events;

 private:
  void rec(const char* what, const PointerEvent& e) {
    events.push_back(e);
    log().push_back(gameObject().name() + "." + what + "#" + std::to_string(e.fingerId) + "(" +
                    num(e.screenPosition.x) + "," + num(e.screenPosition.y) + ")");
  }
};

class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    world.setFixedDelta(1.f / 60);
    PointerLog::log().clear();
  }
  void frame() { world.step(0); }
  static PointerInput down(int f, Vec2 p) { return {PointerInput::Kind::Down, f, p}; }
  static PointerInput mv(int f, Vec2 p) { return {PointerInput::Kind::Move, f, p}; }
  static PointerInput up(int f, Vec2 p) { return {PointerInput::Kind::Up, f, p}; }
  static PointerInput cancelAll() { return {PointerInput::Kind::CancelAll, 0, {}}; }

  World world;
  Input& input = world.service<Input>();
};

}  // namespace input_test
