#pragma once
// The parental gate: what stands before every way out of the game (store pages, rating,
// links, the grown-up corner).
//
//   MonoSingleton<ParentalGate>::Instances()->Ask([] { OpenUrl::Open(link); });
//
// Ask() shows a panel over everything, drawn by the game: a multiplication whose numbers are
// spelt out as words in the game's language ("What is seven times eight?", "七乘以八等于多少？"),
// answered on a number pad. A reading grown-up passes it in seconds; a child of three to
// eight who cannot read the words, or multiply, does not. Each Ask shows a new task (never
// one with the previous task's answer), and there is no switch, setting or script command
// that skips it: the only way through is to tap the answer.
//
// Exactly one of the two callbacks runs, once, after the panel has closed: onPassed for the
// right answer confirmed with the tick key; onRefused for a wrong answer, or for the close
// key. An Ask while the gate is already open is refused at once (the open one is untouched).
//
// The pad is made for fingers that wobble and land two at a time:
//   - a key is taken by the first finger that goes down on it; while that finger is down,
//     every other finger is ignored, so two fingers on two digits enter one digit;
//   - the key is pressed when that finger is lifted still over the same key (with a little
//     slop around it), however much it wobbled on the way; lifted elsewhere, nothing;
//   - the keys have gaps between them, and a finger landing in a gap (a near miss between two
//     keys) presses neither rather than guessing.
// The dark veil under the panel covers the screen and keeps every touch from the house
// behind it while the gate is open.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace engine {
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class ParentalGate : public MonoSingleton<ParentalGate> {
 public:
  /// The keys of the pad.
  enum class Key { D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, Delete, Ok, Close, None };

  /// The smallest and largest factor of a task: every product is two digits or one of 9.
  static constexpr int kMinFactor = 3, kMaxFactor = 9;
  /// Most digits the entry takes (more than any answer has, so its length tells nothing).
  static constexpr size_t kMaxDigits = 3;

  static void declareFields(engine::Fields& f);

  /// Shows the gate; runs onPassed or onRefused (exactly one, once) when it closes.
  void Ask(std::function<void()> onPassed, std::function<void()> onRefused = {});
  /// Whether the panel is on screen, waiting for an answer.
  bool IsOpen() const { return open_; }

  /// The question as shown ("What is seven times eight?"): what a grown-up reads, and what a
  /// test or a tool reads to answer like one.
  const std::string& Question() const { return question_; }
  /// The digits entered so far.
  const std::string& Entered() const { return entered_; }
  /// The words of a number from one to nine in a language as DontDestory::MyLanguage() names
  /// it ("seven", "七"); empty outside that range.
  static std::string NumberWord(int n, const std::string& language);
  /// The question for a task in a language.
  static std::string QuestionFor(int a, int b, const std::string& language);

  /// The name of a key's object on the pad ("Key_7", "Key_Delete", "Key_OK", "Close"), which
  /// scripts tap.
  static const char* KeyName(Key k);
  /// Where the middle of a key is drawn, in design pixels (1920 x 1080, origin top left, as
  /// a script's "at" takes them): the panel is laid out on the design frame, so this holds
  /// on every screen.
  static engine::Vec2 KeyDesignPoint(Key k);
  /// The key whose area (with its slop) holds the screen point; Key::None between keys and
  /// off the pad. Only while open.
  Key KeyAt(engine::Vec2 screen);

  /// Survives scene loads, so a gate asked for just before a room change stays up.
  void awake() override;
  void update() override;

 private:
  void build();
  void newTask();
  void press(Key k);
  void finish(bool passed);
  void showEntry();
  void highlight(Key k);

  bool open_ = false;
  int a_ = 0, b_ = 0;
  int lastAnswer_ = -1;
  std::string question_;
  std::string entered_;
  std::function<void()> onPassed_, onRefused_;

  // The finger that holds a key, and that key.
  int finger_ = -1;
  Key held_ = Key::None;

  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::Text> title_, questionText_, entryText_;
  struct KeyView {
    Key key;
    engine::Handle<engine::GameObject> object;
    engine::Handle<engine::UiImage> image;
  };
  std::vector<KeyView> keys_;
};

}  // namespace game
