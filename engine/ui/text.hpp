#pragma once
// A UI text: one string set in the element's rectangle, through the render module's text
// facility (SDL_ttf, one font that covers Chinese and Latin).
//
// Sizes are canvas units: `fontSize` 48 on a 1920 x 1080 canvas is 48 design pixels, drawn
// with as many screen pixels as the canvas's scale gives, so text is sharp at any screen
// size. The glyphs are rendered once into a texture and drawn tinted by the colour; they are
// rendered again only when the string, the size, the wrap width, the alignment or the font
// change (not when the element is scaled or moved, which just stretches the texture).
//
// Layout in the rectangle: `alignment` places the block of lines (and aligns the lines among
// themselves left, centre or right). With `horizontalOverflow` Wrap, lines break at the
// rectangle's width (between words, and between any two Chinese characters); with Overflow
// they only break at '\n' and may run past the edges. With `verticalOverflow` Truncate, only
// the whole lines that fit in the rectangle's height are drawn, and always the first line
// (a label slightly too small for its font is still read, not silently blank); with
// Overflow all are.

#include <memory>
#include <string>

#include "engine/render/text.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

DH_ENUM(HorizontalWrapMode, Wrap = 0, Overflow = 1)
DH_ENUM(VerticalWrapMode, Truncate = 0, Overflow = 1)

class Text : public Graphic {
 public:
  std::string text;
  /// Font size in canvas units.
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// A font file; empty for the default font.
  std::string font;

  static void declareFields(Fields& f);

  void drawGraphic(UiDrawContext& ctx) override;

  /// Width and height the text needs, in canvas units (wrapped at the rectangle's width when
  /// wrapping is on).
  Vec2 preferredSize() const;
  /// The glyph texture for a scale of `canvasPixels` screen pixels per canvas unit (cached).
  std::shared_ptr<Texture2D> glyphs(float canvasPixels) const;
  /// Why the last rendering failed (no font, bad UTF-8); empty when it worked.
  const std::string& renderError() const { return error_; }

 private:
  TextStyle styleFor(float canvasPixels) const;

  struct CacheKey {
    std::string text;
    int pixelSize = 0;
    int wrap = 0;
    TextAlignment align = TextAlignment::Left;
    std::string font;
    bool operator==(const CacheKey&) const = default;
  };
  mutable CacheKey key_;
  mutable std::shared_ptr<Texture2D> texture_;
  mutable std::string error_;
  mutable bool reported_ = false;
};

}  // namespace engine
