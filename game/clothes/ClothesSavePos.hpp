#pragma once
// The clothes position document: for every suit, the sprite and the local position of each of
// its five worn pieces on a character. Read once, from the text resource "ClothesPosData",
// on the first dressing; written by the recording tool (ToSavePos) to "ClothesPosData.json"
// in the game's own folder, from where it is copied into the resources.
//
//   {"AllClothesPos": {"<suit>": {"CLArm": {"sprName": "<suit>_LArm", "clothesPos": {"x": -0.8, "y": 0.3}},
//                                 "CBody": {...}, "CRArm": {...}, "CLLeg": {...}, "CRLeg": {...}}}}
//
// A piece a suit does not have is {"sprName": "", "clothesPos": {"x": 0, "y": 0}}.
//
// A broken document is never half taken: Parse names what is wrong (the suit, the part and
// the key) and gives nothing, and the reader keeps the document it had.

#include <map>
#include <optional>
#include <string>

#include "engine/core/json.hpp"
#include "engine/core/math.hpp"
#include "game/frame/BodyEnum.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

/// One worn piece: the exact sprite name ("" for none) and its renderer's local position.
struct ClothesPiese {
  std::string sprName;
  engine::Vec2 clothesPos{};

  bool operator==(const ClothesPiese&) const = default;
};

/// The whole document in memory.
struct SerClothesPos {
  std::map<std::string, std::map<BodyEnum, ClothesPiese>> AllClothesPos;

  /// The document as JSON (suits in name order, parts in BodyEnum order).
  engine::Json ToJson() const;
  std::string Serialize() const;
  /// Reads a document; on any fault, nothing and `error` names the fault.
  static std::optional<SerClothesPos> Parse(const std::string& text, std::string* error);

  bool operator==(const SerClothesPos&) const = default;
};

class ClothesSavePos : public MonoSingleton<ClothesSavePos> {
 public:
  static constexpr const char* kResource = "ClothesPosData";
  static constexpr const char* kFileName = "ClothesPosData.json";

  /// The document; absent until read, and when there is none (or it is broken).
  std::optional<SerClothesPos> dataInfo;

  static void declareFields(engine::Fields& f);

  /// The document, read with ReadJson when absent; null when there is none.
  SerClothesPos* DataInfo();
  /// Loads the text resource "ClothesPosData". Missing: logged, the document stays absent.
  /// Broken: logged with what is wrong, and the document held before (if any) is kept.
  void ReadJson();
  /// Makes `info` the document when given (else the current one, read if absent) and writes
  /// it to the game's folder as "ClothesPosData.json", replacing the old file only once the
  /// new one is complete. The path written, or empty (logged) when nothing could be written.
  std::string CreateJson(const SerClothesPos* info = nullptr);
  /// The same to a file of the caller's choosing.
  static bool WriteFile(const SerClothesPos& info, const std::string& file, std::string* error);

  /// The record of one piece, or null when the document, the suit or the part is missing.
  const ClothesPiese* Piece(const std::string& suit, BodyEnum part);
};

}  // namespace game
