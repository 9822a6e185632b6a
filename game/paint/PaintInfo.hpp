#pragma once
// A numbered picture as its description "Paint/<book>/<name>/infos" gives it, and the rules
// for reading the names of its pieces and the palette table.
//
// Description: {"width", "height", "line": {x, y, n}, "items": [{x, y, n}, ...]}. x, y are
// the piece's bottom-left corner in pixels of a 1080-high reference screen (x from the left
// edge, y from the bottom); n is the piece's file name, whose part before the first "." is
// its stem: the asset name and the name of its scene object.
//
// Stems of items: "<3 chars><colour number>_<free>_<kind>", kind "0" an area to fill, "1" the
// number label of an area, anything else a decoration that is only drawn.
//
// Palette table: one line a picture, "<name>,<ignored>.RRGGBB.RRGGBB..."; colour k of the
// picture is the k-th piece after the first. Characters after the sixth hex digit of a piece
// (a carriage return) do not count.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "game/frame/MyDataInfo.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

struct ItemInfo {
  float x = 0;
  float y = 0;
  std::string n;
};

struct Info {
  float width = 0;
  float height = 0;
  ItemInfo line;
  std::vector<ItemInfo> items;
};

/// What a piece's stem says.
struct PieceName {
  enum class Kind { Area, Label, Decoration };
  Kind kind = Kind::Decoration;
  int num = 0;  ///< colour number (areas and labels)
};

namespace paint {

/// Reads a description; nullopt with `error` naming the problem (and `label`) otherwise.
std::optional<Info> ParseInfo(std::string_view text, const std::string& label, std::string& error);
/// The file stem: the part of `n` before its first ".".
std::string Stem(const std::string& n);
/// The book of a picture: its name without its trailing decimal digits ("g23" -> "g").
std::string Book(const std::string& picture);
/// The resource folder of a picture: "Paint/<book>/<picture>".
std::string Folder(const std::string& picture);
/// Reads an item's stem; nullopt with `error` set when it has fewer than three fields, or
/// an area or label whose first field has no colour number after its three characters.
std::optional<PieceName> ParsePieceName(const std::string& stem, std::string& error);
/// The colours of `picture` in the palette table, colour 1 first; empty when no line is the
/// picture's. The line is the one whose name field is exactly the picture's name, so that
/// "g1" never takes the line of "g10".
std::vector<engine::Color> PaletteColors(std::string_view table, std::string_view picture);
/// The palette grid's constraint count for n colours: n for 1 to 3, else the upper half.
int ConstraintCount(int n);
/// "#RRGGBB" (or without "#"); nullopt when it is not six hex digits.
std::optional<engine::Color> ParseHexColor(std::string_view text);

/// The suits a new game finds open, by room, from "Paint/start_unlocked"
/// ({"Princess_Room": ["g1", ...], ...}); empty (logged) when it is missing or broken.
std::map<SceneNameType, std::vector<std::string>> StartUnlocked();
/// Adds the suits open from the start that the document's lists lack (they hang in the
/// rooms from the first visit, so they count as unlocked). True when something was added.
bool AddStartUnlocked(MyDataInfo& data);

}  // namespace paint
}  // namespace game
