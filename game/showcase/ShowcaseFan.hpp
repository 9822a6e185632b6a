#pragma once
// Showcase pieces: small behaviours that let the showcase scene use engine features that
// have no content of the game's own yet (a coloured mesh, a mirror from a camera target,
// a bouncing toy). They are not used by the game's rooms.
#include "engine/core/world.hpp"

namespace game {

/// Builds a flower-shaped triangle fan with coloured petals on the MeshRenderer beside it.
class ShowcaseFan : public engine::Component {
 public:
  int petals = 8;
  float radius = 1.f;
  float spinSpeed = 30.f;  ///< degrees per second
  static void declareFields(engine::Fields& f);
  void awake() override;
  void update() override;
};

/// Shows what a camera renders into its target on the MeshRenderer beside it (a mirror).
class ShowcaseMirror : public engine::Component {
 public:
  engine::Handle<engine::GameObject> sourceCamera;
  float width = 2.f;
  float height = 2.f;
  static void declareFields(engine::Fields& f);
  void start() override;
};

/// Bounces its object up and down for ever with a tween.
class ShowcaseBounce : public engine::Component {
 public:
  float height = 1.f;
  float seconds = 0.6f;
  static void declareFields(engine::Fields& f);
  void start() override;
};

}  // namespace game

namespace game {

/// Counts taps on a button and shows the count in a UI text.
class ShowcaseCounter : public engine::Component {
 public:
  engine::Handle<engine::GameObject> label;
  int count = 0;
  static void declareFields(engine::Fields& f);
  void Count();
};

}  // namespace game
