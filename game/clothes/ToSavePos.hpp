#pragma once
// Records a figure dressed by hand into the clothes position document: the suit is the one
// its "CBody" renderer shows, and each of the five pieces is the sprite its renderer shows and
// that renderer's local position (a renderer with no sprite is a piece the suit does not
// have). The game binary runs it as a tool (--save-clothes-pos); the written file is then
// copied into the resources as "ClothesPosData".

#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/clothes/ClothesSavePos.hpp"

namespace engine {
class World;
}

namespace game {

class ToSavePos : public engine::Component {
 public:
  static void declareFields(engine::Fields& f);

  /// The pieces a figure shows now, by part. Empty name when no "CBody" shows a suit.
  static std::map<BodyEnum, ClothesPiese> Pieces(engine::GameObject& figure, std::string* suit);
  /// Adds the figure to `doc`. False (and nothing added) when the figure shows no suit or the
  /// suit is already in the document; `error` says which.
  static bool Record(engine::GameObject& figure, SerClothesPos& doc, std::string* suit, std::string* error);

  /// What the tool did: the suit recorded and the file written, or why nothing was.
  struct Outcome {
    bool ok = false;
    std::string suit, file, error;
  };
  /// The tool: makes a copy of the template `figure` (a dressed doll, "Characters/mao"), records
  /// it and writes the document. The document grown is `docFile` when that file exists (a
  /// broken one is reported and left as it is), else the resource "ClothesPosData" (or a new
  /// one); it is written to `docFile`, or to the game's folder when `docFile` is empty.
  static Outcome RecordTemplate(engine::World& world, const std::string& figure, const std::string& docFile);

  /// At start: records this figure into ClothesSavePos's document and writes it.
  void start() override;
};

}  // namespace game
