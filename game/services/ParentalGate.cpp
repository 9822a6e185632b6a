/*
 * Puts a multiplication on screen above the game and runs one of two callbacks according to the
 * typed answer. Ask builds the panel when there is none, draws a task and opens it; from then on
 * update follows one finger at a time, KeyAt turns its position into a key, and press edits the
 * entry or ends the question through finish. The flag open_ governs all of this: while it is
 * false, touches are ignored and KeyAt finds no key. Closing only hides the panel, so the next Ask
 * reuses it.
 */
#include "game/services/ParentalGate.hpp"

#include <array>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"

namespace game {
namespace {

// [SECTION] index
//   1. Texts
//   2. Layout of the panel (canvas units on the 1080-high canvas)
//   3. Asking and answering
//   4. Fingers on the pad
//   5. Building the panel

// ============================================================================ 1. Texts

enum class Script { English, Simplified, Traditional };

// A language that is not one of the three Chinese names gets the English texts, an empty string
// included.
Script scriptOf(const std::string& language) {
  if (language == "ChineseTraditional") return Script::Traditional;
  if (language == "Chinese" || language == "ChineseSimplified") return Script::Simplified;
  return Script::English;
}

// Indexed by the number itself. The entry for zero only keeps the positions right, as NumberWord
// refuses 0.
constexpr std::array<const char*, 10> kEnglishNumbers = {"zero", "one", "two",   "three", "four",
                                                          "five", "six", "seven", "eight", "nine"};
// One table serves both Chinese scripts, because these numerals are written the same in each.
constexpr std::array<const char*, 10> kChineseNumbers = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

std::string titleFor(Script s) {
  switch (s) {
    case Script::Simplified: return "请家长来回答";
    case Script::Traditional: return "請家長來回答";
    case Script::English: break;
  }
  return "For grown-ups";
}

// ============================================================================ 2. Layout

constexpr engine::Vec2 kPanelSize{1040, 960};
constexpr engine::Vec2 kKeySize{170, 120};
// The columns stand at x = -198, 0 and 198, so the outer keys end at 283, well inside the panel's
// half width of 520.
constexpr float kKeyColumnStep = 198;   // 28 between keys
constexpr float kKeyRowStep = 144;      // 24 between keys
// The y axis points up from the panel's middle: the rows stand at 70, -74, -218 and -362. The last
// row ends at -422, above the panel's lower edge at -480, so a fifth row would not fit.
constexpr float kFirstRowY = 70;
constexpr engine::Vec2 kClosePos{455, 415};
constexpr engine::Vec2 kCloseSize{110, 110};
// How far outside its drawing a key still takes a finger: well under half the gap, so a
// finger landing between two keys takes neither.
constexpr float kKeySlop = 8;
// In front of everything else the game draws, the loading overlay included.
constexpr int kSortingOrder = 30000;

struct KeySpot {
  ParentalGate::Key key;
  int column, row;
  const char* label;
  const char* sprite;
};

// Delete and Ok have an empty label, for which build creates no text; their pictures differ
// instead. Close is not in this table, as it stands off the grid, and build adds it separately.
constexpr std::array<KeySpot, 12> kPad = {{
    {ParentalGate::Key::D1, 0, 0, "1", "Art/UI/Gate/key"},
    {ParentalGate::Key::D2, 1, 0, "2", "Art/UI/Gate/key"},
    {ParentalGate::Key::D3, 2, 0, "3", "Art/UI/Gate/key"},
    {ParentalGate::Key::D4, 0, 1, "4", "Art/UI/Gate/key"},
    {ParentalGate::Key::D5, 1, 1, "5", "Art/UI/Gate/key"},
    {ParentalGate::Key::D6, 2, 1, "6", "Art/UI/Gate/key"},
    {ParentalGate::Key::D7, 0, 2, "7", "Art/UI/Gate/key"},
    {ParentalGate::Key::D8, 1, 2, "8", "Art/UI/Gate/key"},
    {ParentalGate::Key::D9, 2, 2, "9", "Art/UI/Gate/key"},
    {ParentalGate::Key::Delete, 0, 3, "", "Art/UI/Gate/key_delete"},
    {ParentalGate::Key::D0, 1, 3, "0", "Art/UI/Gate/key"},
    {ParentalGate::Key::Ok, 2, 3, "", "Art/UI/Gate/key_ok"},
}};

constexpr engine::Color kKeyUp = engine::Color::white();
constexpr engine::Color kKeyDown{0.72f, 0.72f, 0.8f, 1};

// Relies on D0 to D9 standing together and in order in the enum, as does the digit arithmetic in
// press.
bool isPadDigit(ParentalGate::Key k) { return k >= ParentalGate::Key::D0 && k <= ParentalGate::Key::D9; }

}  // namespace

void ParentalGate::declareFields(engine::Fields& f) {
  // For the state dump: what is on screen. The answer is not among them.
  f.field("open", &ParentalGate::open_).field("question", &ParentalGate::question_).field("entered", &ParentalGate::entered_);
}

// ============================================================================ 1. Texts

std::string ParentalGate::NumberWord(int n, const std::string& language) {
  if (n < 1 || n > 9) return {};
  return scriptOf(language) == Script::English ? kEnglishNumbers[size_t(n)] : kChineseNumbers[size_t(n)];
}

// A factor outside 1 to 9 would leave a blank in the sentence, since NumberWord returns an empty
// string for it.
std::string ParentalGate::QuestionFor(int a, int b, const std::string& language) {
  const std::string wa = NumberWord(a, language), wb = NumberWord(b, language);
  switch (scriptOf(language)) {
    case Script::Simplified: return wa + "乘以" + wb + "等于多少？";
    case Script::Traditional: return wa + "乘以" + wb + "等於多少？";
    case Script::English: break;
  }
  return "What is " + wa + " times " + wb + "?";
}

// build names the key objects with these strings, so a change here also changes what scripts have
// to tap. None gives an empty string, not a null pointer.
const char* ParentalGate::KeyName(Key k) {
  switch (k) {
    case Key::D0: return "Key_0";
    case Key::D1: return "Key_1";
    case Key::D2: return "Key_2";
    case Key::D3: return "Key_3";
    case Key::D4: return "Key_4";
    case Key::D5: return "Key_5";
    case Key::D6: return "Key_6";
    case Key::D7: return "Key_7";
    case Key::D8: return "Key_8";
    case Key::D9: return "Key_9";
    case Key::Delete: return "Key_Delete";
    case Key::Ok: return "Key_OK";
    case Key::Close: return "Close";
    case Key::None: break;
  }
  return "";
}

engine::Vec2 ParentalGate::KeyDesignPoint(Key k) {
  // Canvas units are design pixels here (the canvas matches the 1080 px height of the
  // design frame, and the panel stands in its middle); design y points down.
  if (k == Key::Close) return {960 + kClosePos.x, 540 - kClosePos.y};
  // Repeats the placement formula of build with y turned round, so the two must change together.
  // Key 7 is column 0, row 2: x = 960 - 198 = 762, y = 540 - (70 - 288) = 758.
  for (const KeySpot& spot : kPad)
    if (spot.key == k) return {960 + (float(spot.column) - 1) * kKeyColumnStep, 540 - (kFirstRowY - float(spot.row) * kKeyRowStep)};
  // None has no place on the pad; the negative point lies outside the design frame.
  return {-1, -1};
}

// ============================================================================ 3. Asking and answering

void ParentalGate::awake() { world().dontDestroyOnLoad(&gameObject()); }

void ParentalGate::Ask(std::function<void()> onPassed, std::function<void()> onRefused) {
  if (open_) {
    // One question at a time: the grown-up already asked stays asked, this one is refused.
    engine::log::info("ParentalGate: already open; the new request is refused");
    // Runs inside this call, before Ask returns.
    if (onRefused) onRefused();
    return;
  }
  // Must come before newTask, showEntry and highlight, which write through the handles that build
  // fills.
  build();
  onPassed_ = std::move(onPassed);
  onRefused_ = std::move(onRefused);
  entered_.clear();
  // No finger holds a key at the start. One that is already down when the gate opens can take a
  // key only with a new Began.
  finger_ = -1;
  held_ = Key::None;
  newTask();
  open_ = true;
  if (engine::GameObject* r = root_.get()) r->setActive(true);
  showEntry();
  highlight(Key::None);
  engine::log::info("ParentalGate: asked");
}

void ParentalGate::newTask() {
  engine::Random& random = world().random();
  // A new task every time: never the answer of the last one, so a grown-up's answer
  // watched by a child, or tapped again from memory, does not open the next gate.
  do {
    // Products are compared, not factors: after 3 times 8, a draw of 4 times 6 or 8 times 3 is
    // thrown away too, since both give 24. lastAnswer_ starts at -1, which no product equals, so
    // the first draw stands.
    a_ = random.range(kMinFactor, kMaxFactor + 1);
    b_ = random.range(kMinFactor, kMaxFactor + 1);
  } while (a_ * b_ == lastAnswer_);
  lastAnswer_ = a_ * b_;
  // Read for each task, and the title is set again with it, so a change of language shows at the
  // next Ask.
  const std::string& language = DontDestory::MyLanguage();
  question_ = QuestionFor(a_, b_, language);
  if (engine::Text* t = title_.get()) t->text = titleFor(scriptOf(language));
  if (engine::Text* t = questionText_.get()) t->text = question_;
}

void ParentalGate::press(Key k) {
  if (AudioManager* audio = AudioManager::TryInstance()) audio->PlaySound(SoundType::click1, true, false);
  if (isPadDigit(k)) {
    // The distance from D0 gives the character: D7 is 7 places on, hence '7'. Once three digits
    // are in, further ones are dropped.
    if (entered_.size() < kMaxDigits) entered_ += char('0' + (int(k) - int(Key::D0)));
    showEntry();
  } else if (k == Key::Delete) {
    if (!entered_.empty()) entered_.pop_back();
    showEntry();
  } else if (k == Key::Ok) {
    if (entered_.empty()) return;  // nothing typed yet: no answer to judge
    // The entry holds one to three digits here, so stoi can neither fail to parse nor overflow.
    // Values are compared, not texts: "056" is accepted for 7 times 8.
    finish(std::stoi(entered_) == a_ * b_);
  } else if (k == Key::Close) {
    finish(false);
  }
}

void ParentalGate::finish(bool passed) {
  // All state is reset before a callback runs, so an Ask made from inside one finds the gate
  // closed and is not refused. lastAnswer_ is kept on purpose for the next newTask to compare
  // with.
  open_ = false;
  finger_ = -1;
  held_ = Key::None;
  entered_.clear();
  question_.clear();
  if (engine::GameObject* r = root_.get()) r->setActive(false);
  // The callbacks leave this object before they run: one may ask the gate again at once.
  std::function<void()> passedCall = std::move(onPassed_), refusedCall = std::move(onRefused_);
  // A moved-from std::function is in an unspecified state, so both are emptied explicitly. The
  // locals keep the callback and its captures alive while it runs, even if it calls Ask and fills
  // these members anew.
  onPassed_ = {};
  onRefused_ = {};
  engine::log::info("ParentalGate: {}", passed ? "passed" : "refused");
  if (passed) {
    if (passedCall) passedCall();
  } else if (refusedCall) {
    refusedCall();
  }
}

void ParentalGate::showEntry() {
  // The question mark is only a placeholder on screen; entered_ stays empty, and Ok ignores it.
  if (engine::Text* t = entryText_.get()) t->text = entered_.empty() ? "?" : entered_;
}

void ParentalGate::highlight(Key k) {
  // Repaints the whole set, so at most one key looks pressed. No entry carries Key::None, so
  // passing None releases them all.
  for (KeyView& v : keys_)
    if (engine::UiImage* img = v.image.get()) img->color = v.key == k ? kKeyDown : kKeyUp;
}

// ============================================================================ 4. Fingers on the pad

ParentalGate::Key ParentalGate::KeyAt(engine::Vec2 screen) {
  if (!open_) return Key::None;
  engine::GameObject* root = root_.get();
  if (!root) return Key::None;
  // The hit test reads the keys' screen rectangles, so the layout is brought up to date first.
  if (engine::UiSystem* ui = engine::UiSystem::current()) ui->updateCanvases();
  const engine::Canvas* canvas = root->getComponent<engine::Canvas>();
  // The slop is given in canvas units but the rectangles are in screen units: at a scale factor of
  // 0.5, 8 becomes 4.
  const float slop = kKeySlop * (canvas ? canvas->scaleFactor() : 1.f);
  for (const KeyView& v : keys_) {
    engine::GameObject* go = v.object.get();
    if (!go) continue;
    const engine::RectTransform* rt = go->getComponent<engine::RectTransform>();
    if (!rt) continue;
    engine::Rect r = engine::screenRectOf(*rt);
    // Grows the area on all four sides: a 170 by 120 key takes touches over 186 by 136 canvas
    // units. Of the gaps of 28 and 24, strips of 12 and 8 stay dead, so the areas never overlap
    // and the order of keys_ does not matter.
    r = {r.x - slop, r.y - slop, r.width + 2 * slop, r.height + 2 * slop};
    if (r.contains(screen)) return v.key;
  }
  return Key::None;
}

void ParentalGate::update() {
  if (!open_) return;
  engine::Input* input = world().findService<engine::Input>();
  if (!input) return;
  // A copy: a press may close the gate and its callback may change anything.
  const std::vector<engine::Touch> touches = input->touches();
  for (const engine::Touch& t : touches) {
    // Tested again for each touch, because a press earlier in this loop may have closed the gate;
    // the frame's remaining touches are then left alone.
    if (!open_) return;
    if (finger_ < 0) {
      // Only a finger that has just gone down can take a key. One that landed in a gap and slides
      // onto a key is passed over until it is lifted and put down again.
      if (t.phase != engine::TouchPhase::Began) continue;
      const Key k = KeyAt(t.position);
      if (k == Key::None) continue;  // on the veil, the panel or between keys
      finger_ = t.fingerId;
      held_ = k;
      highlight(k);
      continue;
    }
    if (t.fingerId != finger_) continue;  // a second finger while one holds a key
    switch (t.phase) {
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // Sliding off the key removes the tint but not the hold: the finger still owns held_, and
        // sliding back tints it again.
        highlight(KeyAt(t.position) == held_ ? held_ : Key::None);
        break;
      case engine::TouchPhase::Ended: {
        const Key k = KeyAt(t.position);
        // The key is copied and the hold released before press, which may close the gate and run a
        // callback that opens it again. Clearing afterwards would wipe the state of that new
        // question.
        const Key was = held_;
        finger_ = -1;
        held_ = Key::None;
        highlight(Key::None);
        if (k == was) press(was);
        break;
      }
      // The touch was broken off, not lifted, so the key is let go without being pressed.
      case engine::TouchPhase::Cancelled:
        finger_ = -1;
        held_ = Key::None;
        highlight(Key::None);
        break;
      // A second Began from the holding finger changes nothing; the first key stays held.
      case engine::TouchPhase::Began:
        break;
    }
  }
}

// ============================================================================ 5. Building the panel

namespace {

// Anchors and pivot are all at the middle, so pos is the offset of the object's centre from its
// parent's centre. The layout constants and KeyDesignPoint count on this.
engine::RectTransform& gatePlace(engine::GameObject& go, engine::Vec2 pos, engine::Vec2 size) {
  engine::RectTransform& rt = engine::requireRectTransform(go);
  rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.setPivot({0.5f, 0.5f});
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return rt;
}

engine::UiImage* gateImage(engine::GameObject& go, const char* sprite) {
  engine::UiImage* img = go.addComponent<engine::UiImage>();
  // A null name asks for a plain image, as the veil does. When a picture cannot be loaded the
  // image component is still returned, so a key keeps its area and can be pressed.
  if (sprite) {
    if (auto s = engine::loadSprite(sprite)) {
      img->setSprite(s);
    } else {
      engine::log::warn("ParentalGate: no picture \"{}\"; a plain panel stands in", sprite);
    }
  }
  return img;
}

engine::Text* gateText(engine::World& w, engine::GameObject& parent, const char* name, engine::Vec2 pos,
                   engine::Vec2 size, float fontSize, engine::Color color) {
  engine::GameObject* go = w.createObject(name, &parent);
  gatePlace(*go, pos, size);
  engine::Text* t = go->addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = color;
  // Labels need not take touches: KeyAt tests the key's own rectangle, not what is drawn over it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

void ParentalGate::build() {
  // Does nothing while the panel exists. If its object has been destroyed the handle yields null,
  // and everything below is built afresh.
  if (root_.get()) return;
  engine::World& w = world();
  engine::GameObject* root = w.createObject("ParentalGate", &gameObject());
  // Kept hidden while it is put together; Ask shows it once the task has been written.
  root->setActive(false);
  engine::Canvas* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->matchWidthOrHeight = 1;  // the panel keeps its size against the screen's height
  root_ = engine::Handle<engine::GameObject>(root);

  // The veil: the whole screen, so no touch reaches the house while the gate is up.
  engine::GameObject* veil = w.createObject("Veil", root);
  engine::RectTransform& vr = engine::requireRectTransform(*veil);
  // Anchors in opposite corners with a size delta of zero stretch the veil to its parent's full
  // size, whatever the screen's shape.
  vr.setAnchors({0, 0}, {1, 1});
  vr.setSizeDelta({0, 0});
  vr.setAnchoredPosition({0, 0});
  gateImage(*veil, nullptr)->color = {0.12f, 0.08f, 0.16f, 0.72f};

  engine::GameObject* panel = w.createObject("Panel", root);
  gatePlace(*panel, {0, 0}, kPanelSize);
  gateImage(*panel, "Art/UI/Gate/panel");

  const engine::Color ink{0.35f, 0.24f, 0.21f, 1};
  title_ = engine::Handle<engine::Text>(gateText(w, *panel, "Title", {0, 400}, {900, 80}, 54, ink));
  questionText_ = engine::Handle<engine::Text>(gateText(w, *panel, "Question", {0, 312}, {960, 90}, 50, ink));
  engine::GameObject* entry = w.createObject("Entry", panel);
  gatePlace(*entry, {0, 212}, {360, 100});
  gateImage(*entry, "Art/UI/Gate/entry");
  entryText_ = engine::Handle<engine::Text>(gateText(w, *entry, "Digits", {0, 0}, {340, 90}, 68, ink));

  engine::GameObject* pad = w.createObject("Pad", panel);
  // A group of zero size in the panel's middle, so key positions count from the panel's centre,
  // just as KeyDesignPoint assumes.
  gatePlace(*pad, {0, 0}, {0, 0});
  // Drops the handles of an earlier panel, which would otherwise stay in the list beside the new
  // ones after a rebuild.
  keys_.clear();
  for (const KeySpot& spot : kPad) {
    engine::GameObject* key = w.createObject(KeyName(spot.key), pad);
    // Subtracting 1 from the column centres the three columns on the pad; higher row numbers go
    // down.
    gatePlace(*key, {(float(spot.column) - 1) * kKeyColumnStep, kFirstRowY - float(spot.row) * kKeyRowStep}, kKeySize);
    engine::UiImage* img = gateImage(*key, spot.sprite);
    if (spot.label[0]) gateText(w, *key, "Label", {0, 0}, kKeySize, 72, ink)->text = spot.label;
    // Both handles are needed: KeyAt measures the object, and highlight tints the image.
    keys_.push_back({spot.key, engine::Handle<engine::GameObject>(key), engine::Handle<engine::UiImage>(img)});
  }
  engine::GameObject* close = w.createObject(KeyName(Key::Close), panel);
  gatePlace(*close, kClosePos, kCloseSize);
  engine::UiImage* closeImg = gateImage(*close, "Art/UI/Gate/close");
  // Joins the same list as the pad keys, so the close key gets the same slop, tint and
  // press-on-lift handling.
  keys_.push_back({Key::Close, engine::Handle<engine::GameObject>(close), engine::Handle<engine::UiImage>(closeImg)});
}

DH_REGISTER_COMPONENT(ParentalGate);

}  // namespace game
