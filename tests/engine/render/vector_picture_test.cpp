// Vector pictures: the mesh read from the drawing's metadata (or its rectangle), errors in
// that metadata named, and the renderer's placement from the bottom-left corner, tint and
// drawing order.
#include <gtest/gtest.h>

#include "engine/data/resources.hpp"
#include "engine/render/render_service.hpp"
#include "engine/render/svg.hpp"
#include "engine/render/vector_picture.hpp"
#include "render_test_support.hpp"

namespace engine {
namespace {

using test::rgba;

std::shared_ptr<VectorPicture> loadPicture(const std::string& path) {
  std::string err;
  auto p = Resources::instance().load<VectorPicture>(path, &err);
  EXPECT_TRUE(p) << path << ": " << err;
  return p;
}

class VectorPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
};

TEST_F(VectorPictureTest, MeshComesFromTheMetadataInLocalUnitsYUp) {
  auto p = loadPicture("Art/Vector/frame");
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->hasOwnMesh());
  EXPECT_EQ(p->meshError(), "");
  EXPECT_NEAR(p->size().x, 1.f, 1e-4f);
  EXPECT_NEAR(p->size().y, 1.f, 1e-4f);
  EXPECT_EQ(p->sprite()->pivot(), (Vec2{0, 0}));
  ASSERT_EQ(p->mesh().vertices.size(), 8u);
  ASSERT_EQ(p->mesh().triangleCount(), 8);
  // SVG (0, 0) is the top-left corner: one unit up from the origin at the bottom-left.
  EXPECT_NEAR(p->mesh().vertices[0].x, 0.f, 1e-5f);
  EXPECT_NEAR(p->mesh().vertices[0].y, 1.f, 1e-5f);
  // The hole's corner (25, 75) in pixels, near the bottom.
  EXPECT_NEAR(p->mesh().vertices[7].x, 0.25f, 1e-5f);
  EXPECT_NEAR(p->mesh().vertices[7].y, 0.25f, 1e-5f);
}

TEST_F(VectorPictureTest, APictureWithoutMeshIsItsRectangle) {
  auto p = loadPicture("Art/Vector/plain");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->hasOwnMesh());
  EXPECT_EQ(p->meshError(), "");
  const Mesh2D& m = p->mesh();
  ASSERT_EQ(m.triangleCount(), 2);
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (Vec2 v : m.vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  EXPECT_NEAR(lo.x, 0, 1e-5f);
  EXPECT_NEAR(lo.y, 0, 1e-5f);
  EXPECT_NEAR(hi.x, 2, 1e-5f);
  EXPECT_NEAR(hi.y, 1, 1e-5f);
}

TEST_F(VectorPictureTest, BrokenMeshMetadataIsNamedAndTheRectangleStands) {
  struct Case {
    const char* what;
    const char* body;
    const char* inError;
  };
  const Case cases[] = {
      {"not JSON", "{\"v\":[0,0", "parse"},
      {"odd coordinates", "{\"v\":[0,0,1],\"t\":[0,0,0]}", "odd"},
      {"index beyond the vertices", "{\"v\":[0,0,1,0,1,1],\"t\":[0,1,3]}", "index"},
      {"negative index", "{\"v\":[0,0,1,0,1,1],\"t\":[0,-1,2]}", "index"},
      {"triangles not in threes", "{\"v\":[0,0,1,0,1,1],\"t\":[0,1]}", "three"},
      {"no triangle list", "{\"v\":[0,0,1,0,1,1]}", "\"t\""},
      {"a coordinate that is text", "{\"v\":[0,\"a\",1,0,1,1],\"t\":[0,1,2]}", "number"},
  };
  for (const Case& c : cases) {
    std::string svg = std::string("<svg width=\"10\" height=\"10\"><metadata id=\"mesh\">") + c.body + "</metadata></svg>";
    Mesh2D m;
    std::string err;
    EXPECT_FALSE(VectorPicture::parseMesh(svg, 10, m, err)) << c.what;
    EXPECT_NE(err.find(c.inError), std::string::npos) << c.what << ": " << err;
  }
  // Loaded from a file: the picture is still there, with its rectangle and the reason kept.
  auto p = loadPicture("Art/Vector/bad_mesh");
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->hasOwnMesh());
  EXPECT_NE(p->meshError().find("index"), std::string::npos) << p->meshError();
  EXPECT_EQ(p->mesh().triangleCount(), 2);
}

TEST_F(VectorPictureTest, MetadataWrittenWithXmlEscapesReads) {
  std::string svg = "<svg height=\"20\"><metadata id=\"mesh\">{&quot;v&quot;:[0,0,10,0,10,20],&quot;t&quot;:[0,1,2]}</metadata></svg>";
  Mesh2D m;
  std::string err;
  ASSERT_TRUE(VectorPicture::parseMesh(svg, VectorPicture::svgHeight(svg), m, err)) << err;
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_NEAR(m.vertices[2].y, 0.f, 1e-6f);  // pixel y 20 of a 20-high drawing is its bottom
  EXPECT_NEAR(m.vertices[0].y, 0.2f, 1e-6f);
}

TEST_F(VectorPictureTest, HeightComesFromTheAttributeOrTheViewBox) {
  EXPECT_FLOAT_EQ(VectorPicture::svgHeight("<svg width=\"5\" height=\"12.5px\">"), 12.5f);
  EXPECT_FLOAT_EQ(VectorPicture::svgHeight("<svg viewBox=\"0 0 30 40\">"), 40.f);
  EXPECT_FLOAT_EQ(VectorPicture::svgHeight("<svg data-height=\"3\" viewBox=\"0,0,30,44\">"), 44.f);
  EXPECT_FLOAT_EQ(VectorPicture::svgHeight("<rect/>"), 0.f);
}

class VectorRendererTest : public test::BackendTest {
 protected:
  void SetUp() override {
    Resources::instance().setRoot(test::fixturesDir());
    setSvgRasterScale(1);
  }
  VectorPictureRenderer* add(test::RenderWorld& rw, const std::string& path, Vec3 pos) {
    GameObject* go = rw.world.createObject("Piece");
    go->transform().setPosition(pos);
    auto* r = go->addComponent<VectorPictureRenderer>();
    EXPECT_TRUE(r->setPicturePath(path));
    return r;
  }
};
DH_BACKENDS(VectorRendererTest);

TEST_P(VectorRendererTest, DrawnUpAndRightOfItsOriginTintedAndInOrder) {
  test::RenderWorld rw(GetParam());
  // 50 px per unit; the frame is 1 x 1 unit with its bottom-left at the world origin.
  auto* frame = add(rw, "Art/Vector/frame", {0, 0, 0});
  rw.frame();
  EXPECT_TRUE(rw.at(160 + 6, 90 + 25, Color::white(), 8));    // left side of the frame
  EXPECT_TRUE(rw.at(160 + 25, 90 + 25, Color::black(), 8));   // the hole
  EXPECT_TRUE(rw.at(160 - 6, 90 + 25, Color::black(), 8));    // left of the origin: nothing
  EXPECT_TRUE(rw.at(160 + 25, 90 - 6, Color::black(), 8));    // below it: nothing
  frame->color = rgba(0, 255, 0);
  rw.frame();
  EXPECT_TRUE(rw.at(160 + 6, 90 + 25, rgba(0, 255, 0), 8));
  // The plain red rectangle over the frame's left side: the higher order is in front.
  auto* plain = add(rw, "Art/Vector/plain", {0, 0.3f, 0});
  plain->sortingOrder = 1;
  frame->sortingOrder = 0;
  rw.frame();
  EXPECT_TRUE(rw.at(160 + 6, 90 + 25, rgba(255, 0, 0), 8));
  frame->sortingOrder = 2;
  rw.frame();
  EXPECT_TRUE(rw.at(160 + 6, 90 + 25, rgba(0, 255, 0), 8));
  Bounds b = plain->bounds();
  EXPECT_NEAR(b.min().x, 0, 1e-4f);
  EXPECT_NEAR(b.min().y, 0.3f, 1e-4f);
  EXPECT_NEAR(b.max().x, 2, 1e-4f);
}

}  // namespace
}  // namespace engine
