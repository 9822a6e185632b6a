#pragma once
// The free drawing board: a raw image of the interface that a finger draws on in the colour
// and size of the chosen brush (MyPainter, Brush). A brush of transparent white (1, 1, 1, 0)
// erases, and rubs audibly while a finger presses with it.
//
// Strokes. A press paints one round dab under the finger; each drag event paints a dab where
// the finger is now and fills the way from the finger's previous point with dabs every
// `_brushLerpSize` screen pixels, so a fast finger still draws an unbroken line. Every finger
// on the board draws its own stroke (two fingers are two lines, never one line jumping
// between them), the first drag of a stroke continues from where the finger went down, and
// the room stops scrolling while any finger draws and scrolls again when the last one
// lifts. The texture is sent to the screen once per pointer event, however many dabs the
// event painted.

#include <map>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/reflect.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/ui_events.hpp"
#include "game/audio/AudioSourceItem.hpp"

namespace game {

class Paint : public engine::Component,
              public engine::UiPointerDownHandler,
              public engine::UiPointerUpHandler,
              public engine::UiDragHandler {
 public:
  /// Drawing is allowed.
  bool canDraw = true;
  /// Cleared when the board is created; not otherwise used.
  bool isStartEraser = false;
  /// While true the board ignores pointers; cleared when the board is created.
  bool isEndEraser = false;
  /// For listeners; never raised.
  engine::Event<> eraserStartEvent;
  engine::Event<> eraserEndEvent;
  /// The image that shows the drawing (the RawImage on this object when not set).
  engine::Handle<engine::RawImage> uiTex;
  /// The drawing, made when the board starts: the size of the board's rectangle.
  std::shared_ptr<engine::Texture2D> MyTex;
  int mWidth = 0;
  int mHeight = 0;
  /// Radius of the current brush, texture pixels.
  int brushSize = 50;
  /// Step, screen pixels, at which a drag is filled in between two pointer events.
  float _brushLerpSize = 0.5f;
  /// The current brush colour; (1, 1, 1, 0) erases.
  engine::Color choosedColor = engine::Color::white();
  /// The looping eraser sound while an eraser stroke is down.
  SoundHandle sourceItem;
  /// A stroke is in progress (of the finger of the latest event).
  bool startDraw = false;
  /// That stroke has a previous point.
  bool twoPoints = false;
  /// That stroke's previous pointer position, screen pixels.
  engine::Vec2 lastPos{};

  static constexpr engine::Color kEraser{1, 1, 1, 0};

  static void declareFields(engine::Fields& f);

  /// Makes the transparent texture of the rectangle's size and shows it.
  void start() override;
  /// A board switched off mid-stroke ends its strokes: the rubbing stops, the room scrolls.
  void onDisable() override;

  void onUiPointerDown(engine::UiPointerEvent& e) override;
  void onDrag(engine::UiPointerEvent& e) override;
  void onUiPointerUp(engine::UiPointerEvent& e) override;

  /// Paints one dab at a screen position and sends the texture to the screen.
  void CheckPoint(engine::Vec2 pScreenPos);

  /// Dabs painted since the board started (the ones that landed on it).
  long dabCount() const { return dabs_; }
  /// Fingers drawing now.
  int strokeCount() const { return static_cast<int>(strokes_.size()); }

 private:
  struct Stroke {
    bool twoPoints = false;
    engine::Vec2 lastPos{};
  };
  /// One dab, without sending the texture; false when the point is off the board.
  bool Dab(engine::Vec2 screen);
  void Upload();
  void EndAllStrokes();
  void StopEraser();
  void CameraScrolls(bool on);
  void LetGoOfTheRoom(int finger);

  std::map<int, Stroke> strokes_;
  bool stoppedCamera_ = false;
  long dabs_ = 0;
};

}  // namespace game
