#pragma once
// Shared by the render tests: headless displays on each backend, pixel checks with a
// tolerance, a temporary folder, and the fixtures folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/display.hpp"
#include "engine/render/image.hpp"

#include "support/temp_dir.hpp"

namespace engine::test {

inline std::string fixturesDir() { return std::string(DH_TEST_SOURCE_DIR) + "/engine/render/fixtures"; }


inline const char* backendName(RendererChoice c) { return c == RendererChoice::Software ? "software" : "opengl"; }

/// A headless display on exactly the backend asked for (fails the test otherwise).
inline std::unique_ptr<Display> openDisplay(RendererChoice c, int w = 320, int h = 180, FitMode fit = FitMode::Letterbox) {
  DisplayOptions o;
  o.headless = true;
  o.width = w;
  o.height = h;
  o.renderer = c;
  o.fit = fit;
  o.setRasterScale = false;
  std::string err;
  auto d = Display::create(o, &err);
  EXPECT_TRUE(d) << err;
  if (d) {
    EXPECT_EQ(d->rendererName(), backendName(c));
  }
  return d;
}

/// Colour as 0..255 channels, for messages.
inline std::string describe(Color c) {
  auto b = [](float v) { return std::to_string(int(std::lround(v * 255))); };
  return "(" + b(c.r) + ", " + b(c.g) + ", " + b(c.b) + ", " + b(c.a) + ")";
}

/// Every channel within `tol` (0..255 steps) of the expected colour.
inline testing::AssertionResult colorNear(Color got, Color want, int tol = 3) {
  auto d = [](float a, float b) { return std::fabs(a - b) * 255.f; };
  float worst = std::max({d(got.r, want.r), d(got.g, want.g), d(got.b, want.b), d(got.a, want.a)});
  if (worst <= float(tol) + 0.5f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got " << describe(got) << ", want " << describe(want) << " (tolerance " << tol << ")";
}

inline testing::AssertionResult pixelNear(Display& d, int x, int y, Color want, int tol = 3) {
  auto r = colorNear(d.readPixel(x, y), want, tol);
  if (!r) r << " at screen (" << x << ", " << y << ")";
  return r;
}

/// Pixel of an image with y from the bottom.
inline Color imagePixel(const Image& img, int x, int y) { return fromArgb(img.atBottomLeft(x, y)); }

/// Colour from 0..255 channels.
constexpr Color rgba(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

/// Every backend the tests run on.
class BackendTest : public testing::TestWithParam<RendererChoice> {};

inline std::string backendParamName(const testing::TestParamInfo<RendererChoice>& info) { return backendName(info.param); }

#define DH_BACKENDS(Suite) \
  INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::Values(::engine::RendererChoice::OpenGL, ::engine::RendererChoice::Software), \
                           ::engine::test::backendParamName)

}  // namespace engine::test

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine::test {

/// A headless display, a world, and an orthographic camera at (0, 0, -10). With the default
/// 320 x 180 display and size 1.8 the camera shows 50 pixels per unit, centred on the screen.
struct RenderWorld {
  std::unique_ptr<Display> display;
  World world;
  Camera* camera = nullptr;

  explicit RenderWorld(RendererChoice backend, int w = 320, int h = 180, float size = 1.8f) {
    display = openDisplay(backend, w, h);
    world.setFixedDelta(1.f / 60.f);
    GameObject* go = world.createObject("Main Camera");
    go->transform().setPosition({0, 0, -10});
    camera = go->addComponent<Camera>();
    camera->orthographicSize = size;
    camera->isMain = true;
    camera->backgroundColor = Color::black();
  }
  ~RenderWorld() {
    if (display && display->inFrame()) display->endFrame();
  }

  /// A sprite renderer on a new object at `pos`.
  SpriteRenderer* sprite(const std::string& path, Vec3 pos, GameObject* parent = nullptr, const std::string& name = "Sprite") {
    GameObject* go = world.createObject(name, parent);
    go->transform().setPosition(pos);
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(loadSprite(path));
    return r;
  }
  /// Runs one frame and leaves it open so that pixels can be read.
  void frame() {
    if (display->inFrame()) display->endFrame();
    display->beginFrame();
    world.step(0);
  }
  testing::AssertionResult at(int x, int y, Color want, int tol = 3) { return pixelNear(*display, x, y, want, tol); }
};

}  // namespace engine::test
