#pragma once
// The title screen ("Start"). When it starts it wires the start button (through the
// interstitial request, into the "Loading" scene with the Apartment as the next room) and
// the rate button (this game's store page), registers the intro with the advertising
// service's splash-complete hook, waits for the intro's end to start the title music, the
// welcome voice, the title animation and the canvas, and starts the privacy chain.
//
// Title animation: the four animals slide in from the sides (1 s), the board drops in with
// a bounce (1 s), then the start button grows in (0.5 s) and pulses for ever.

#include "engine/core/math.hpp"
#include "engine/motion/tween.hpp"
#include "engine/ui/button.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class Start_Anim : public engine::Component {
 public:
  /// The lion.
  engine::Handle<engine::GameObject> shizi_Tf;
  /// The rabbit.
  engine::Handle<engine::GameObject> tuzi_Tf;
  /// The cat.
  engine::Handle<engine::GameObject> mao_Tf;
  /// The deer.
  engine::Handle<engine::GameObject> lu_Tf;
  /// The title board.
  engine::Handle<engine::GameObject> ban_Tf;
  /// The start button; carries a MyCollButton.
  engine::Handle<engine::GameObject> startBtn_Tf;
  /// The UI button that opens this game's store page.
  engine::Handle<engine::Button> pingjia_Btn;
  /// The title's UI canvas, hidden until the intro is over.
  engine::Handle<engine::GameObject> canvasObj;

  /// Local x each animal slides in from: lion, rabbit, cat, deer.
  static constexpr float kLionFromX = -16, kRabbitFromX = -14, kCatFromX = 14, kDeerFromX = 16;
  /// World y the board drops from.
  static constexpr float kBoardFromY = 9;
  /// Scale the start button pulses down to.
  static constexpr float kPulseScale = 0.9f;

  static void declareFields(engine::Fields& f);

  void start() override;

  /// Remembers the Apartment as the next room and loads the "Loading" scene.
  void LoadScene();
  /// What a tap on the start button does: the interstitial request, then LoadScene.
  void OnStartPressed();
  /// Goes from the intro straight on as a tap on the start button would once the title is
  /// up: the intro ended now (the title's music and voice start as at its end), then
  /// OnStartPressed. Scripts use it ({"type": "command", "name": "startGame"}) instead of
  /// playing twenty seconds of intro and title. Empty when it ran, else why not: never
  /// before the privacy chain let the intro play, never twice.
  std::string StartWithoutIntro();
  /// Ends only the intro, as its own end does, and leaves the title coming up with its
  /// buttons for a script to tap ({"type": "command", "name": "skipIntro"}). Empty when it
  /// ran, else why not: never before the privacy chain let the intro play, never once the
  /// intro is over or the game is starting.
  std::string EndIntroNow();
  /// The music, the welcome voice, the title animation and the canvas; run when the intro
  /// is over.
  void OnIntroFinished();

 private:
  /// The intro ended now, refused (with why) while the privacy card or the splash is up.
  std::string FinishIntro();
  engine::Routine TitleAnim();
  void SlideIn(const engine::Handle<engine::GameObject>& animal, float fromX);

  // Where the editor placed each piece, taken at start before anything moves.
  float shiziX_ = 0, tuziX_ = 0, maoX_ = 0, luX_ = 0, banY_ = 0;
  engine::Vec3 startBtnScale_{1, 1, 1};
  engine::TweenHandle startBtnPulse_;
  bool titleStarted_ = false;
  bool started_ = false;
  bool startPressed_ = false;
};

}  // namespace game
