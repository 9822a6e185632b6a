/*
 * Turns the sprites and local positions of a hand-dressed figure into one entry of the clothes
 * position document and writes the document out. Pieces reads the figure, and Record checks the
 * result and adds it. Two entry points lead there: RecordTemplate works on a temporary copy of a
 * template, start on the figure that carries the component. Suits already in the document are
 * carried over, not overwritten.
 */
#include "game/clothes/ToSavePos.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/frame/MyPath.hpp"

namespace game {

void ToSavePos::declareFields(engine::Fields&) {}

std::map<BodyEnum, ClothesPiese> ToSavePos::Pieces(engine::GameObject& figure, std::string* suit) {
  if (suit) *suit = SetClothes::SuitShownBy(figure);
  std::map<BodyEnum, ClothesPiese> parts;
  // Each enum value gets an entry, and its name doubles as the name of the child to look for. A
  // missing child, renderer or sprite leaves the default piece: an empty name at 0, 0.
  for (BodyEnum part : engine::enumValues<BodyEnum>()) {
    ClothesPiese piece;
    if (engine::Transform* t = figure.transform().findDeep(engine::enumName(part))) {
      auto* sr = t->gameObject().getComponent<engine::SpriteRenderer>();
      if (sr && sr->getSprite()) {
        const std::string& path = sr->getSprite()->resourcePath();
        piece.sprName = path.empty() ? sr->getSprite()->name() : path.substr(path.find_last_of('/') + 1);
        const engine::Vec3 p = t->localPosition();
        piece.clothesPos = {p.x, p.y};
      }
    }
    parts[part] = piece;
  }
  return parts;
}

bool ToSavePos::Record(engine::GameObject& figure, SerClothesPos& doc, std::string* suitOut, std::string* error) {
  std::string suit;
  std::map<BodyEnum, ClothesPiese> parts = Pieces(figure, &suit);
  if (suitOut) *suitOut = suit;
  if (suit.empty()) {
    if (error) *error = "\"" + figure.name() + "\" shows no suit on a \"CBody\"";
    return false;
  }
  // An existing suit is refused rather than replaced; to record it again, its entry has to be
  // taken out of the document first.
  if (doc.AllClothesPos.count(suit)) {
    if (error) *error = "suit \"" + suit + "\" is recorded already";
    return false;
  }
  doc.AllClothesPos[suit] = std::move(parts);
  return true;
}

ToSavePos::Outcome ToSavePos::RecordTemplate(engine::World& world, const std::string& figure, const std::string& docFile) {
  Outcome out;
  SerClothesPos doc;
  std::error_code ec;
  // An existing file wins over the resource, so repeated runs on one file add suit after suit. A
  // failed existence check counts as no file, because the overload with an error code does not
  // throw.
  if (!docFile.empty() && std::filesystem::exists(docFile, ec)) {
    std::ifstream in(docFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string err;
    std::optional<SerClothesPos> read = SerClothesPos::Parse(text.str(), &err);
    if (!read) {
      // Returning here keeps WriteFile from replacing a file whose suits could not be taken over.
      out.error = "\"" + docFile + "\" cannot be read (" + err + "); it is left as it is";
      return out;
    }
    doc = std::move(*read);
  } else if (std::optional<std::string> text = engine::Resources::instance().loadText(ClothesSavePos::kResource, {".json"})) {
    std::string err;
    std::optional<SerClothesPos> read = SerClothesPos::Parse(*text, &err);
    if (!read) {
      out.error = std::string("the resource \"") + ClothesSavePos::kResource + "\" cannot be read (" + err + ")";
      return out;
    }
    doc = std::move(*read);
  }
  std::string err;
  engine::GameObject* copy = world.service<engine::TemplateLibrary>().instantiate(figure);
  if (!copy) {
    out.error = "no template \"" + figure + "\"";
    return out;
  }
  const bool recorded = Record(*copy, doc, &out.suit, &out.error);
  // The copy served only to be read, so it goes whether or not Record accepted the figure, before
  // the early return.
  world.destroy(copy);
  if (!recorded) return out;
  if (docFile.empty()) {
    const std::string folder = MyPath::_MyPath();
    if (folder.empty()) {
      out.error = "the game has no folder to write to";
      return out;
    }
    out.file = folder + ClothesSavePos::kFileName;
  } else {
    out.file = docFile;
  }
  if (!ClothesSavePos::WriteFile(doc, out.file, &out.error)) return out;
  out.ok = true;
  return out;
}

void ToSavePos::start() {
  ClothesSavePos* store = MonoSingleton<ClothesSavePos>::Instances();
  // Works on a copy, so a refused figure leaves the store's document as it was; CreateJson then
  // makes the extended copy the current one.
  SerClothesPos doc = store->DataInfo() ? *store->DataInfo() : SerClothesPos{};
  std::string suit, err;
  if (!Record(gameObject(), doc, &suit, &err)) {
    engine::log::error("{}: not recorded: {}", gameObject().path(), err);
    return;
  }
  const std::string file = store->CreateJson(&doc);
  if (!file.empty()) engine::log::info("suit \"{}\" recorded into {}", suit, file);
}

DH_REGISTER_COMPONENT(ToSavePos);

}  // namespace game
