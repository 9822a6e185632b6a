#pragma once
// Text in the world: a line (or wrapped lines) of text drawn at its object like a sprite,
// sorted like every renderer. The texture is remade only when the text, size, wrapping,
// alignment or raster scale change; colour changes are a tint and cost nothing.
//
// Units: `fontSize` is in design pixels and `pixelsPerUnit` design pixels make one world
// unit (100 by default, as for sprites); the texture itself is made at the display's
// raster scale (see svg.hpp) so text stays sharp on large screens.

#include <memory>
#include <string>

#include "engine/render/renderer.hpp"
#include "engine/render/text.hpp"

namespace engine {

class TextRenderer : public Renderer {
 public:
  std::string text;
  float fontSize = 36;
  Color color = Color::white();
  /// Wrap lines longer than this many world units; 0 wraps only at line breaks.
  float maxWidth = 0;
  TextAlignment alignment = TextAlignment::Center;
  /// Where the object's origin sits on the text block, from its bottom-left (0..1).
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  static void declareFields(Fields& f);

  /// The texture of the current text (made now if needed); null for empty text.
  Texture2D* texture();
  /// Size of the text block in world units.
  Vec2 size();

  Bounds bounds() const override;
  void draw(RenderContext& ctx) override;
  bool hasContent() const override { return !text.empty() && color.a > 0; }

 private:
  void rebuild();
  std::shared_ptr<Texture2D> tex_;
  std::string builtText_;
  float builtSize_ = -1, builtWrap_ = -1, builtScale_ = -1;
  TextAlignment builtAlign_ = TextAlignment::Left;
};

}  // namespace engine
