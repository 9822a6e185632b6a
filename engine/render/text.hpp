#pragma once
// Text to texture through SDL_ttf, with one font that covers Chinese and Latin
// (WenQuanYi Micro Hei).
//
// The font file: the one set with setDefaultFontFile(), else a font shipped as the resource
// "Fonts/default" (.ttf, .ttc or .otf) in the assets, else the system file of the Debian
// package fonts-wqy-microhei. A missing font is reported once, when the first display opens,
// naming that package; text then renders as an empty texture (nothing drawn, no crash).
//
// Sizes are in pixels of the texture made: a caller that draws design pixels multiplies by
// the display's design scale first (the text renderer and the UI do).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

DH_ENUM(TextAlignment, Left = 0, Center = 1, Right = 2)

/// How a piece of text is set.
struct TextStyle {
  float pointSize = 32;  ///< font size in texture pixels (the font's em height)
  int wrapWidth = 0;     ///< wrap lines longer than this many pixels; 0: only at '\n'
  TextAlignment align = TextAlignment::Left;  ///< alignment of the lines among themselves
  std::string fontFile;  ///< empty: the default font
  int faceIndex = 0;     ///< face inside a .ttc collection
};

namespace text {

inline constexpr const char* kSystemFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kFontPackage = "fonts-wqy-microhei";

/// Uses this font file by default from now on (empty: back to the search above).
void setDefaultFontFile(std::string path);
/// The font file the default resolves to (it may not exist).
std::string defaultFontFile();
/// Whether the default font can be opened; `error` says why not, naming the package.
bool defaultFontAvailable(std::string* error = nullptr);
/// Logs a missing default font once per process (called when a display opens).
void reportMissingFontOnce();

/// Renders UTF-8 text into a new texture, in `color`. Empty text gives a 1x1 clear texture.
/// On failure (no font, bad UTF-8) the texture is 1x1 clear and `error` says why.
std::shared_ptr<Texture2D> render(std::string_view utf8, const TextStyle& style, Color color = Color::white(),
                                  std::string* error = nullptr);
/// Size in pixels the text would take on one line (no wrapping).
Vec2 measure(std::string_view utf8, const TextStyle& style);
/// Distance in pixels from one line's baseline to the next.
int lineSkip(const TextStyle& style);
/// True when the font has a glyph for this code point.
bool hasGlyph(char32_t codePoint, const TextStyle& style = {});

}  // namespace text
}  // namespace engine
