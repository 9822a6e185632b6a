#pragma once
// The manager of the one open painting of the paint book: the root of the painting template
// "Paint/paintGlobal_Res". It knows which picture is open and which colour is chosen, carries
// the painting's three events, lays the screen out for a tablet or a phone, handles the back
// button and runs the finishing sequence.
//
// The picture is built (InitPaint) 0.1 s after both the picture was named (StartPaint) and
// the painting's components have started: the painting is made while the paint room is
// still hidden behind the loading overlay, and its components only start once the room is
// shown, so a fixed delay from StartPaint could come before the picture listens.

#include <string>

#include "engine/core/event.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/motion/tween.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace engine {
class Button;
}

namespace game {

class PaintSvgs;
class ColorBtn;

class NumPaintGlobal : public MonoSingleton<NumPaintGlobal> {
 public:
  /// The picture's name, which is also its suit's ("g23").
  std::string selectPaintGoodsName;
  /// The room the picture was opened from.
  SceneNameType PaintSceneName = SceneNameType::Princess_Room;
  /// The palette table's resource path.
  std::string color_Str = "Paint/colors";
  /// The colour now chosen, shared by every painting; red before any choice.
  inline static engine::Color selectColor{1, 0, 0, 1};
  /// The number (from 1) of the colour now chosen.
  int selectColorNum = 0;
  /// Lower-left and upper-right corners of the painting frame ("LeftDown", "RightUp").
  engine::Handle<engine::GameObject> leftDown_Tf;
  engine::Handle<engine::GameObject> rightUp_Tf;
  /// The back button ("Back_Btn").
  engine::Handle<engine::GameObject> back_Btn;
  /// Shown when the picture is finished ("WinEffect").
  engine::Handle<engine::GameObject> win_Effect;
  /// Boards behind the picture for the tablet and the phone layout.
  engine::Handle<engine::GameObject> board_Pad;
  engine::Handle<engine::GameObject> board_phone;
  /// The colour the areas of the chosen number pulse towards; white means "not set".
  engine::Color _hintColor = engine::Color::white();

  /// Raised after an area of colour `num` was filled (isInit: restored from saved progress).
  engine::Event<int, bool> OnFillOne;
  /// Raised when colour `num` becomes the chosen one.
  engine::Event<int> OnHitPaintArea;
  /// Raised once to build the picture.
  engine::Event<> InitPaint;

  /// Position x and horizontal spacing of the palette grid on a tablet and a phone.
  static constexpr float kPadGridX = -607, kPhoneGridX = -779;
  static constexpr float kPadSpacing = 1025, kPhoneSpacing = 1368;
  /// Seconds from the finished picture to leaving.
  static constexpr float kLeaveAfterFinish = 4.f;

  static void declareFields(engine::Fields& f);

  /// Binds the frame corners, back button and win effect not set in the template to the
  /// descendants of those names.
  void awake() override;
  /// Lays out the screen, wires the back button, and builds the picture if it is named.
  void start() override;

  /// Names the picture and the room it belongs to; the picture builds 0.1 s after this and
  /// the painting's start, whichever comes later.
  void StartPaint(const std::string& goodsName, SceneNameType nameType);
  void _OnFillOne(int num, bool isInit) {
    if (OnFillOne.count() > 0) OnFillOne.raise(num, isInit);
  }
  void _OnHitPaintArea(int num) {
    if (OnHitPaintArea.count() > 0) OnHitPaintArea.raise(num);
  }
  /// The pulse colour (#767676 when none is set).
  engine::Color HintColor();
  PaintSvgs* GetPaintSvgs();
  ColorBtn* GetColorBtn();
  /// Sets the zoom limits of the picture's pinch-zoom.
  void LimtScale(float minScale, float maxScale);
  /// The picture is complete: celebrate, unlock its suit, and leave 4 s later.
  void FinishAllPaint();
  /// Back to the room the picture came from; the painting is destroyed.
  void LoadScene();

  /// True once FinishAllPaint ran.
  bool finished() const { return finished_; }
  /// The analytics name of a finished picture: room label, "涂色完成", count, "个".
  static std::string FinishEventName(SceneNameType room, int unlockedCount);

 private:
  engine::Routine RaiseInitPaint();
  void ShowInterstitialThenLeave();
  engine::Handle<PaintSvgs> paintSvgs;
  engine::Handle<ColorBtn> colorBtn;
  engine::TweenHandle move_Tween;
  engine::TweenHandle scale_Tween;
  bool named_ = false;
  bool started_ = false;
  bool initQueued_ = false;
  bool finished_ = false;
  bool leaving_ = false;
};

}  // namespace game
