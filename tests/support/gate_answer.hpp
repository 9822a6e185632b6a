#pragma once
// Answers the parental gate the way a grown-up does: by reading the question shown and
// multiplying. Tests use it to pass the gate only by tapping the answer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/services/ParentalGate.hpp"

namespace testsupport {

/// The number a number word stands for (English or Chinese, one to nine), or nullopt.
inline std::optional<int> numberOfWord(std::string_view w) {
  static const char* const kEnglish[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  static const char* const kChinese[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int i = 0; i < 9; ++i)
    if (w == kEnglish[i] || w == kChinese[i]) return i + 1;
  return std::nullopt;
}

/// The answer to a question as the gate shows it ("What is seven times eight?",
/// "七乘以八等于多少？"), or nullopt when it cannot be read.
inline std::optional<int> answerOfQuestion(const std::string& q) {
  std::string_view a, b;
  if (auto is = q.find("What is "), times = q.find(" times "); is == 0 && times != std::string::npos) {
    a = std::string_view(q).substr(8, times - 8);
    const size_t from = times + 7;
    b = std::string_view(q).substr(from, q.find('?') - from);
  } else if (auto mul = q.find("乘以"); mul != std::string::npos) {
    a = std::string_view(q).substr(0, mul);
    const size_t from = mul + std::string_view("乘以").size();
    b = std::string_view(q).substr(from, q.find("等") - from);
  }
  auto x = numberOfWord(a), y = numberOfWord(b);
  if (!x || !y) return std::nullopt;
  return *x * *y;
}

/// The screen centre of a key of the open gate, as drawn.
inline std::optional<engine::Vec2> gateKeyCentre(engine::World& w, game::ParentalGate::Key k) {
  std::string path = "Singleton of ParentalGate/ParentalGate/Panel/";
  if (k != game::ParentalGate::Key::Close) path += "Pad/";
  engine::GameObject* go = w.find(path + game::ParentalGate::KeyName(k));
  if (!go) return std::nullopt;
  w.service<engine::UiSystem>().updateCanvases();
  return engine::screenRectOf(*go->getComponent<engine::RectTransform>()).center();
}

/// Taps a key of the open gate with one finger, as a grown-up does; false when the key is not
/// on screen.
inline bool tapGateKey(engine::World& w, game::ParentalGate::Key k, const std::function<void()>& step, int finger = 1) {
  auto at = gateKeyCentre(w, k);
  if (!at) return false;
  engine::Input& input = w.service<engine::Input>();
  input.press(finger, *at);
  step();
  input.release(finger, *at);
  step();
  step();
  return true;
}

/// Reads the open gate's question, taps the answer plus `offset` and the tick key; false when
/// the gate is not open or its question cannot be read.
inline bool answerGate(engine::World& w, const std::function<void()>& step, int offset = 0) {
  game::ParentalGate* gate = game::ParentalGate::TryInstance();
  if (!gate || !gate->IsOpen()) return false;
  auto answer = answerOfQuestion(gate->Question());
  if (!answer) return false;
  for (char c : std::to_string(*answer + offset))
    if (!tapGateKey(w, game::ParentalGate::Key(int(game::ParentalGate::Key::D0) + (c - '0')), step)) return false;
  return tapGateKey(w, game::ParentalGate::Key::Ok, step);
}

}  // namespace testsupport
