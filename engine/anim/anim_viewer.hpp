#pragma once
// A viewer for whoever draws the skeletons: `dollhouse --view-anim FILE`.
//
// In a window it shows the skeleton playing each of its animations in turn, named at the
// top left (looping ones for a few loops), until the window is closed. Headless it writes a
// strip of frames as one PNG instead: a row per animation, `framesPerAnimation` frames from
// its start to its end, each cell labelled with the animation's name and time.

#include <string>

#include "engine/anim/armature_data.hpp"
#include "engine/render/image.hpp"

namespace engine {

struct AnimViewerOptions {
  /// An armature file on disk ("assets/Anim/door.anim.json"), or a resource path ("Anim/door").
  std::string file;
  /// Write a strip of frames instead of opening a window.
  bool headless = false;
  /// Headless: the PNG to write; empty: "<armature name>.strip.png" in the working folder.
  std::string output;
  /// Headless: frames per animation (columns of the strip), at least 1.
  int framesPerAnimation = 8;
  /// Headless: size of one frame in pixels (square).
  int cellSize = 256;
  /// Windowed: stop after this many frames (for tests); -1 runs until the window closes.
  int maxFrames = -1;
};

/// Runs the viewer; returns the process exit code (0, or 1 after logging what went wrong).
int runAnimViewer(const AnimViewerOptions& options);

/// The armature a viewer shows: a file on disk or a resource path; null with `error` set.
std::shared_ptr<ArmatureData> loadArmatureForViewer(const std::string& file, std::string* error);

/// Draws the strip of frames of `data` into an image (needs a display backend: the headless
/// one works). Empty with `error` set on failure.
Image renderAnimationStrip(std::shared_ptr<ArmatureData> data, int framesPerAnimation, int cellSize, std::string* error);

}  // namespace engine
