/*
 * Loads an armature and shows its animations in a small scene of its own, either as one image of
 * still frames or live in a window, one animation after another. Both ways open the Display first,
 * then build a World and a ViewerScene, which measures the figure over its animations once and
 * fits the camera to that rectangle. The strip seeks the player to a set time for each cell and
 * steps the world by zero. The window steps by elapsed time and moves on once an animation has
 * completed or a loop has had its share.
 */
#include "engine/anim/anim_viewer.hpp"

// [SECTION] index
//   1. Loading what to show
//   2. The viewer's little scene: camera, figure, label, framing
//   3. Headless: the strip of frames
//   4. Windowed: each animation in turn

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/sdl/event_pump.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"
#include "engine/render/text.hpp"

namespace engine {

namespace fs = std::filesystem;

// ============================================================================
// 1. Loading what to show
// ============================================================================

std::shared_ptr<ArmatureData> loadArmatureForViewer(const std::string& file, std::string* error) {
  // The error_code overload does not throw, so a path that cannot be examined counts as "not a
  // file" and is tried as a resource path below.
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) {
    // A file on disk: perhaps one still being drawn, outside the assets. Its pictures are
    // still found through the assets.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only a LoadError becomes a message with a null result; any other exception passes on to the
    // caller.
    try {
      return parseArmature(ss.str(), file);
    } catch (const LoadError& e) {
      if (error) *error = e.what();
      return nullptr;
    }
  }
  std::string err;
  auto d = loadArmature(file, &err);
  // The test matches the loader's exact text. Since both disk and assets were tried by now, that
  // one message is widened to say so; any other is passed on as it is.
  if (!d && error) *error = "\"" + file + "\": " + (err == "no such resource" ? "no such file, nor an armature in the assets" : err);
  return d;
}

// ============================================================================
// 2. The viewer's little scene
// ============================================================================

namespace {

constexpr Color kBackground{0.99f, 0.96f, 0.89f, 1};
constexpr Color kInk{0.35f, 0.24f, 0.21f, 1};

// The objects are created in the World and only pointed to here, so this struct must not outlive
// the World it refers to.
struct ViewerScene {
  World& world;
  GameObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  GameObject* figure = nullptr;
  AnimationPlayer* player = nullptr;
  GameObject* label = nullptr;
  Rect content;  // world rectangle the figure takes over all its animations

  explicit ViewerScene(World& w, std::shared_ptr<ArmatureData> data) : world(w) {
    cameraObject = w.createObject("ViewerCamera");
    camera = cameraObject->addComponent<Camera>();
    camera->isMain = true;
    camera->backgroundColor = kBackground;
    figure = w.createObject(data->name.empty() ? "Armature" : data->name);
    // The figure stays inactive while it is put together, so that the player wakes with its data
    // assigned and autoPlay already off, and starts nothing by itself.
    figure->setActive(false);
    figure->addComponent<Armature>()->data.asset = data;
    player = figure->addComponent<AnimationPlayer>();
    player->autoPlay = false;
    figure->setActive(true);
    label = w.createObject("ViewerLabel");
    auto* r = label->addComponent<SpriteRenderer>();
    r->sortingOrder = 1 << 20;  // over any slot
    // Measuring comes last because it drives the player and reads the renderers of the active
    // figure.
    content = measure();
  }

  // The union of every drawn picture's bounds over a few poses of every animation.
  Rect measure() {
    // The first bounds seed the rectangle. Growing it from the zeros instead would pull the origin
    // into the content even when the figure stands far from it.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto take = [&] {
      for (SpriteRenderer* r : figure->getComponentsInChildren<SpriteRenderer>()) {
        if (!r->hasContent()) continue;
        const Bounds b = r->bounds();
        const Vec3 mn = b.min(), mx = b.max();
        if (!any) {
          x0 = mn.x, y0 = mn.y, x1 = mx.x, y1 = mx.y;
          any = true;
        } else {
          x0 = std::min(x0, mn.x), y0 = std::min(y0, mn.y), x1 = std::max(x1, mx.x), y1 = std::max(y1, mx.y);
        }
      }
    };
    player->reset();
    take();
    for (const std::string& name : player->animationNames()) {
      // This seek is made to learn the duration. Each seek clears the player's states, so the
      // pointer is dead after the next one and dur is copied out first.
      AnimationState* s = player->gotoAndStopByProgress(name, 0);
      const float dur = s ? s->duration() : 0.f;
      // Thirteen poses take in both ends: an animation of 2.4 s is sampled at 0, 0.2, 0.4 and so
      // on up to 2.4.
      for (int i = 0; i <= 12; ++i) {
        player->gotoAndStopByTime(name, dur * static_cast<float>(i) / 12.f);
        take();
      }
    }
    player->reset();
    // With nothing drawn, the content is a 2 by 2 square centred on the origin, so there is still
    // something to frame.
    if (!any) return {-1, -1, 2, 2};
    return {x0, y0, std::max(0.01f, x1 - x0), std::max(0.01f, y1 - y0)};
  }

  // Fits the figure in the camera's view with a margin, leaving room for the label on top.
  void frame() {
    const float aspect = std::max(0.1f, camera->aspect());
    const float halfH = content.height * 0.5f, halfW = content.width * 0.5f;
    // The half height must also be wide enough for the figure, hence halfW / aspect. For content 4
    // wide and 2 high at aspect 1 it is max(1, 2) * 1.18 + 0.25 = 2.61. The camera then sits 6% of
    // that, about 0.16, above the centre, which moves the figure down and frees space at the top.
    camera->orthographicSize = std::max(halfH, halfW / aspect) * 1.18f + 0.25f;
    const Vec2 c = content.center();
    cameraObject->transform().setPosition({c.x, c.y + camera->orthographicSize * 0.06f, -10});
    placeLabel();
  }

  // The label is a sprite in the world, so its margin of 8 pixels is converted to world units:
  // 0.125 at 64 pixels per unit. The corner moves with the camera's size and position, so this
  // must run after either changes.
  void placeLabel() {
    const float ppu = std::max(1.f, camera->pixelsPerUnit());
    const Rect view = camera->worldViewRect();
    const float margin = 8 / ppu;
    label->transform().setPosition({view.x + margin, view.yMax() - margin, 0});
  }

  // Call this after frame(): the sprite takes the camera's present pixels per unit, which makes
  // one texture pixel cover one screen pixel at that zoom. The pivot (0, 1) hangs the text from
  // its top left corner. A null texture clears the sprite.
  void setLabel(const std::string& text, float pointSize) {
    TextStyle style;
    style.pointSize = pointSize;
    std::shared_ptr<Texture2D> tex = text::render(text, style, kInk);
    const float ppu = std::max(1.f, camera->pixelsPerUnit());
    auto* r = label->getComponent<SpriteRenderer>();
    r->setSprite(tex ? Sprite::create(tex, Vec2{0, 1}, ppu, "viewer label") : nullptr);
    placeLabel();
  }
};

std::string timeText(float t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", static_cast<double>(t));
  return buf;
}

std::unique_ptr<Display> openDisplay(bool headless, int w, int h, const std::string& title, std::string* error) {
  DisplayOptions o;
  o.headless = headless;
  o.width = w;
  o.height = h;
  o.title = title;
  o.fit = FitMode::Expand;  // the whole window is the view: no bars around a figure
  // Art at its own pixel size: the cells are small, and sharp enough at any zoom shown here.
  o.setRasterScale = false;
  setSvgRasterScale(1);
  return Display::create(o, error);
}

}  // namespace

// ============================================================================
// 3. Headless: the strip of frames
// ============================================================================

Image renderAnimationStrip(std::shared_ptr<ArmatureData> data, int framesPerAnimation, int cellSize, std::string* error) {
  if (!data) {
    if (error) *error = "no armature";
    return {};
  }
  // Out-of-range requests are pulled in rather than refused: zero or negative frames give one
  // column, and cells stay within 32 to 2048 pixels.
  const int cols = std::max(1, framesPerAnimation);
  const int cell = std::clamp(cellSize, 32, 2048);
  std::unique_ptr<Display> display = openDisplay(true, cell, cell, "dollhouse viewer", error);
  if (!display) return {};

  World world;
  world.setFixedDelta(1.f / 60);
  ViewerScene scene(world, data);
  // Framed once for the whole strip, so all cells share one scale and position and can be compared
  // with each other.
  scene.frame();

  std::vector<std::string> rows = scene.player->animationNames();
  const bool setupOnly = rows.empty();
  if (setupOnly) rows.push_back("");  // no animations: one row of the setup pose
  // Four animations at 8 frames and 256 pixel cells make an image of 2048 by 1024.
  Image strip(cols * cell, static_cast<int>(rows.size()) * cell, toArgb(kBackground));
  for (size_t row = 0; row < rows.size(); ++row) {
    for (int col = 0; col < cols; ++col) {
      float t = 0;
      if (setupOnly) {
        scene.player->reset();
      } else {
        const AnimationData* a = data->animation(rows[row]);
        // Dividing by cols - 1 puts the last column exactly on the end: 1.4 s over 8 columns gives
        // 0, 0.2, up to 1.4. A single column shows the start and avoids dividing by zero.
        t = cols > 1 ? a->duration * static_cast<float>(col) / static_cast<float>(cols - 1) : 0.f;
        scene.player->gotoAndStopByTime(rows[row], t);
      }
      scene.setLabel((setupOnly ? std::string("setup pose") : rows[row] + "  " + timeText(t)), 14);
      display->beginFrame();
      // A zero step runs the world's frame without moving the pose just placed; the pixels are
      // then read before endFrame.
      world.step(0);
      Image shot = display->readPixels();
      display->endFrame();
      // The copy below takes exactly cell by cell pixels, so a frame of another size would be read
      // out of bounds or cut.
      if (shot.width != cell || shot.height != cell) {
        if (error) *error = "the display gave a " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + " frame";
        return {};
      }
      // Copied line by line because a strip line is cols cells wide. With 256 pixel cells, column
      // 2 of row 1 starts at pixel (512, 256).
      for (int y = 0; y < cell; ++y)
        std::copy_n(&shot.at(0, y), cell, &strip.at(col * cell, static_cast<int>(row) * cell + y));
    }
  }
  return strip;
}

// ============================================================================
// 4. Windowed: each animation in turn
// ============================================================================

namespace {

int runWindow(std::shared_ptr<ArmatureData> data, int maxFrames) {
  std::string err;
  std::unique_ptr<Display> display = openDisplay(false, 960, 720, "dollhouse: " + data->name + " (" + data->file + ")", &err);
  if (!display) {
    log::error("--view-anim: {}", err);
    return 1;
  }
  World world;
  ViewerScene scene(world, data);
  scene.frame();
  const std::vector<std::string> names = scene.player->animationNames();
  if (names.empty()) scene.setLabel(data->name + ": setup pose (no animations)", 22);

  size_t current = 0;
  bool ended = false;
  double shownFor = 0, endedFor = 0;
  // The handler runs inside world.step(), so it only sets a flag; the loop switches animations
  // after the frame is finished.
  scene.player->completed.add([&](const std::string&) { ended = true; });
  // A play count of 0 in the data loops without end and never raises completed. Any other count is
  // played once here, even if the data asks for three rounds.
  auto start = [&](size_t i) {
    current = i;
    ended = false;
    shownFor = endedFor = 0;
    // Loops loop (and are moved on from after a few rounds); the others play once.
    scene.player->play(names[i], data->animation(names[i])->playCount == 0 ? 0 : 1);
    scene.setLabel(names[i] + "   (" + std::to_string(i + 1) + " of " + std::to_string(names.size()) + ")", 22);
  };
  if (!names.empty()) start(0);

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  for (int frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
    sdl::PumpResult ev = sdl::pumpEvents({[&](const SDL_Event& e) { return display->handleEvent(e); }});
    if (ev.quit) break;
    if (ev.toggleFullscreen) display->toggleFullscreen();
    scene.frame();  // follows window resizes

    const auto now = clock::now();
    // The cap keeps a stall from skipping through an animation: after a 2 s pause the figure moves
    // on by 0.1 s.
    const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    display->beginFrame();
    world.step(dt);
    display->endFrame();

    if (names.empty()) continue;
    shownFor += dt;
    const AnimationData* a = data->animation(names[current]);
    // A looping animation plays a few loops; then (or after a one-off ends) a short pause.
    const double loopsFor = std::max(3.0, 3.0 * a->duration);
    // Loops are ended here since no completion comes for them. A 0.5 s loop runs for 3 s, six
    // rounds; a 2 s loop runs for 6 s, three rounds.
    if (!ended && a->playCount == 0 && shownFor >= loopsFor) ended = true;
    if (ended) endedFor += dt;
    // A finished one-off holds its last pose through the 0.8 s, while a loop keeps moving. With a
    // single animation the remainder is 0 and it starts again.
    if (ended && endedFor >= 0.8) start((current + 1) % names.size());
  }
  return 0;
}

}  // namespace

int runAnimViewer(const AnimViewerOptions& o) {
  std::string err;
  std::shared_ptr<ArmatureData> data = loadArmatureForViewer(o.file, &err);
  if (!data) {
    log::error("--view-anim: {}", err);
    return 1;
  }
  // Missing pictures are only warned about; the figure is still shown without them.
  for (const std::string& line : missingArmatureSprites(*data)) log::warn("--view-anim: {}", line);
  if (!o.headless) return runWindow(std::move(data), o.maxFrames);

  Image strip = renderAnimationStrip(data, o.framesPerAnimation, o.cellSize, &err);
  // A successful strip is at least 32 by 32 pixels, so an empty image can only mean failure.
  if (strip.empty()) {
    log::error("--view-anim: {}", err);
    return 1;
  }
  std::string out = o.output;
  // stem() drops just the last extension: "assets/Anim/door.anim.json" without an armature name is
  // written to "door.anim.strip.png".
  if (out.empty()) out = (data->name.empty() ? fs::path(o.file).stem().string() : data->name) + ".strip.png";
  if (!saveImagePng(strip, out, &err)) {
    log::error("--view-anim: {}", err);
    return 1;
  }
  // The one line a person running it wants to see, whatever the log level.
  std::printf("%s: %d animation(s), %d frame(s) each, written to %s\n", data->file.c_str(),
              static_cast<int>(data->animations.size()), std::max(1, o.framesPerAnimation), out.c_str());
  return 0;
}

}  // namespace engine
