// Mesh renderers: textured triangles, vertex colours, bounds, sorting with sprites, and
// meshes that cannot be drawn.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/svg.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

// Draws meshes on each backend and compares single screen pixels with expected colours. The helper
// places a mesh on a new object in the RenderWorld, the test sets texture, tint or order on the
// returned renderer, and frame() must run before a pixel is read or a change shows. Positions
// follow from 50 pixels per unit around screen centre (160, 90), so 2 x 1 units cover x 110 to 210
// and y 65 to 115.
class MeshTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
  MeshRenderer* addMesh(test::RenderWorld& rw, std::shared_ptr<Mesh> m, Vec3 pos) {
    GameObject* go = rw.world.createObject("Mesh");
    go->transform().setPosition(pos);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(std::move(m));
    return r;
  }
};
DH_BACKENDS(MeshTest);

TEST_P(MeshTest, TexturedQuadShowsTheTextureTheRightWayUp) {
  test::RenderWorld rw(GetParam());
  auto* r = addMesh(rw, Mesh::quad(2, 1), {0, 0, 0});
  // Top half blue, bottom half yellow: a texture that shows up/down and left/right.
  auto tex = std::make_shared<Texture2D>(20, 10);
  // Each texel covers 5 x 5 screen pixels, so the sample at (135, 75) falls in column 5, row 2,
  // which is yellow, well away from any colour edge.
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) tex->setPixel(x, y, y >= 5 ? rgba(0, 0, 255) : (x < 10 ? rgba(255, 255, 0) : rgba(255, 0, 0)));
  tex->apply();
  tex->setFilter(FilterMode::Point);
  r->setTexture(tex);
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90 + 15, rgba(0, 0, 255), 2));
  EXPECT_TRUE(rw.at(160 - 25, 90 - 15, rgba(255, 255, 0), 2));
  EXPECT_TRUE(rw.at(160 + 25, 90 - 15, rgba(255, 0, 0), 2));
  // x = 215 lies 5 pixels past the quad's right edge at 210, so only the background may show.
  EXPECT_TRUE(rw.at(160 + 55, 90, Color::black(), 0));
  // Tinted and faded.
  r->color = Color{1, 1, 1, 0.5f};
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90 + 15, rgba(0, 0, 128), 3));
}

TEST_P(MeshTest, VertexColoursBlendAcrossATriangle) {
  test::RenderWorld rw(GetParam());
  auto m = std::make_shared<Mesh>();
  m->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  m->colors = {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255)};
  m->triangles = {0, 1, 2};
  auto* r = addMesh(rw, m, {0, 0, 0});
  rw.frame();
  // Near each corner its own colour dominates; the centroid mixes all three.
  EXPECT_TRUE(rw.at(160 - 45, 90 - 48, rgba(255, 0, 0), 40));
  EXPECT_TRUE(rw.at(160 + 45, 90 - 48, rgba(0, 255, 0), 40));
  EXPECT_TRUE(rw.at(160, 90 + 45, rgba(0, 0, 255), 40));
  // The centroid is at y = -1/3, about 17 pixels below the centre. Each corner weighs one third
  // there, giving 255 / 3 = 85 per channel.
  EXPECT_TRUE(rw.at(160, 90 - 17, rgba(85, 85, 85), 12));
  Bounds b = r->bounds();
  EXPECT_EQ(b.center, (Vec3{0, 0, 0}));
  // Extents are half sizes: the triangle spans 2 units in x and y and is flat in z.
  EXPECT_EQ(b.extents, (Vec3{1, 1, 0}));
}

TEST_P(MeshTest, MeshesSortWithSprites) {
  test::RenderWorld rw(GetParam());
  auto* sprite = rw.sprite("Art/red_square", {0, 0, 0});
  auto* mesh = addMesh(rw, Mesh::quad(0.5f, 0.5f), {0, 0, 0});
  mesh->color = rgba(0, 255, 0);
  // Both objects share one position, so the sorting order alone decides which covers the other.
  mesh->sortingOrder = 1;
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(0, 255, 0), 0));
  mesh->sortingOrder = -1;
  rw.frame();
  EXPECT_TRUE(rw.at(160, 90, rgba(255, 0, 0), 0));
  // The draw list runs back to front, so the mesh with order -1 comes before the sprite that
  // covers it.
  EXPECT_EQ(rw.world.service<RenderService>().drawList(*rw.camera), (std::vector<Renderer*>{mesh, sprite}));
}

TEST_P(MeshTest, BrokenMeshesAreNotDrawn) {
  struct Case {
    const char* what;
    // Each case damages a fresh quad in one way, and the text in problem must appear in the
    // reported reason.
    std::function<void(Mesh&)> spoil;
    const char* problem;
  } cases[] = {
      {"index out of range", [](Mesh& m) { m.triangles[2] = 9; }, "index 9"},
      {"partial triangle", [](Mesh& m) { m.triangles.pop_back(); }, "whole triangles"},
      {"uv count", [](Mesh& m) { m.uv.pop_back(); }, "texture coordinates"},
      {"colour count", [](Mesh& m) { m.colors = {Color::white()}; }, "colours"},
  };
  test::RenderWorld rw(GetParam());
  for (const auto& c : cases) {
    auto m = Mesh::quad(1, 1);
    c.spoil(*m);
    EXPECT_NE(m->problem().find(c.problem), std::string::npos) << c.what << ": " << m->problem();
    auto* r = addMesh(rw, m, {0, 0, 0});
    r->color = rgba(0, 255, 0);
    rw.frame();
    // The renderer is tinted green, so a mesh that was drawn after all would show against the
    // black background.
    EXPECT_TRUE(rw.at(160, 90, Color::black(), 0)) << c.what;
    // Removing the object keeps one case's mesh from being in the world during the next.
    rw.world.destroy(&r->gameObject());
  }
  EXPECT_EQ(Mesh::quad(1, 1)->problem(), "");
}

}  // namespace
}  // namespace engine
