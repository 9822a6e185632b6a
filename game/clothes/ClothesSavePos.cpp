/*
 * Keeps the table of sprite name and position for each suit and body part, and turns it into JSON
 * and back. The table is read from the resources on first need, through DataInfo, and Piece
 * answers lookups from it. CreateJson goes the other way: it can take over a new table, then
 * writes the current one to a file through WriteFile. Parse accepts a document whole or not at
 * all, so a bad one never replaces a table already in memory.
 */
#include "game/clothes/ClothesSavePos.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include "game/frame/MyPath.hpp"

namespace game {

namespace {
// Positions are written to a tenth of a thousandth of a unit: a float's last digits would only
// make the document harder to read and to compare.
double tidy(float v) { return std::round(double(v) * 1e4) / 1e4; }
}  // namespace

engine::Json SerClothesPos::ToJson() const {
  engine::Json suits = engine::Json::object();
  for (const auto& [suit, parts] : AllClothesPos) {
    engine::Json s = engine::Json::object();
    for (BodyEnum part : engine::enumValues<BodyEnum>()) {
      auto it = parts.find(part);
      // A suit need not have every part; missing ones are left out of the document, and Parse does
      // not demand them.
      if (it == parts.end()) continue;
      s[engine::enumName(part)] = {{"sprName", it->second.sprName},
                                   {"clothesPos", {{"x", tidy(it->second.clothesPos.x)}, {"y", tidy(it->second.clothesPos.y)}}}};
    }
    suits[suit] = std::move(s);
  }
  return engine::Json{{"AllClothesPos", std::move(suits)}};
}

std::string SerClothesPos::Serialize() const { return ToJson().dump(1); }

// Stops at the first problem and puts the suit and part into the message. The table is built in a
// local, so the caller never sees a half-read one. error may be null.
std::optional<SerClothesPos> SerClothesPos::Parse(const std::string& text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<SerClothesPos> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The last argument turns exceptions off; malformed text gives a discarded value instead, tested
  // next.
  engine::Json doc = engine::Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object()) return fail("the document is not an object");
  auto all = doc.find("AllClothesPos");
  if (all == doc.end()) return fail("no \"AllClothesPos\"");
  if (!all->is_object()) return fail("\"AllClothesPos\" is not an object");
  SerClothesPos out;
  for (auto s = all->begin(); s != all->end(); ++s) {
    const std::string& suit = s.key();
    const std::string where = "suit \"" + suit + "\"";
    if (suit.empty()) return fail("a suit has an empty name");
    if (!s->is_object()) return fail(where + " is not an object");
    // Creates the entry even when the suit has no parts, so an empty suit survives being read and
    // written again.
    std::map<BodyEnum, ClothesPiese>& parts = out.AllClothesPos[suit];
    for (auto p = s->begin(); p != s->end(); ++p) {
      std::optional<BodyEnum> part = engine::enumParse<BodyEnum>(p.key());
      const std::string at = where + ", part \"" + p.key() + "\"";
      if (!part) return fail(at + " is not a body part (CLArm, CBody, CRArm, CLLeg, CRLeg)");
      if (!p->is_object()) return fail(at + " is not an object");
      ClothesPiese piece;
      auto name = p->find("sprName");
      if (name == p->end() || !name->is_string()) return fail(at + ": \"sprName\" is missing or not a string");
      piece.sprName = name->get<std::string>();
      auto pos = p->find("clothesPos");
      if (pos == p->end() || !pos->is_object()) return fail(at + ": \"clothesPos\" is missing or not an object");
      // Handles x and y with one set of checks, each key paired with the address of the float it
      // fills.
      for (auto [key, dst] : {std::pair{"x", &piece.clothesPos.x}, std::pair{"y", &piece.clothesPos.y}}) {
        auto v = pos->find(key);
        if (v == pos->end() || !v->is_number()) return fail(at + ": \"clothesPos\" has no number \"" + key + "\"");
        *dst = v->get<float>();
        // Tested after narrowing to float: 1e60 is a valid JSON number but does not fit a float.
        if (!std::isfinite(*dst)) return fail(at + ": \"clothesPos\" \"" + key + "\" is not a finite number");
      }
      parts[*part] = std::move(piece);
    }
  }
  return out;
}

void ClothesSavePos::declareFields(engine::Fields&) {}

// A failed read leaves dataInfo empty, so the next call tries again and logs again. The pointer
// returned leads into dataInfo and is null when there is no table.
SerClothesPos* ClothesSavePos::DataInfo() {
  if (!dataInfo) ReadJson();
  return dataInfo ? &*dataInfo : nullptr;
}

void ClothesSavePos::ReadJson() {
  std::optional<std::string> text = engine::Resources::instance().loadText(kResource, {".json"});
  if (!text) {
    engine::log::error("Resources里没有ClothesPosData衣服位置数据，序列化一个，放到Resources里");
    return;
  }
  std::string err;
  std::optional<SerClothesPos> doc = SerClothesPos::Parse(*text, &err);
  if (!doc) {
    engine::log::error("clothes positions \"{}\" cannot be read: {}; {}", kResource, err,
                       dataInfo ? "the document read before is kept" : "no suit can be drawn");
    return;
  }
  // Reached only with a fully parsed document; the early returns above leave the earlier table as
  // it was. Pointers obtained from Piece before this are no longer valid.
  dataInfo = std::move(doc);
}

bool ClothesSavePos::WriteFile(const SerClothesPos& info, const std::string& file, std::string* error) {
  namespace fs = std::filesystem;
  // Written beside the old file and renamed over it: a run stopped half-way leaves the old
  // document whole instead of a cut-off one.
  const std::string tmp = file + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << info.Serialize() << '\n';
    // Pushes buffered bytes out before the state is tested, so a write that fails late, on a full
    // disk for instance, is noticed. The block then closes the file before it is renamed.
    out.flush();
    if (!out) {
      if (error) *error = "cannot write \"" + tmp + "\"";
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  // The error_code form reports failure without throwing, which leaves room to remove the
  // temporary file.
  fs::rename(tmp, file, ec);
  if (ec) {
    if (error) *error = "cannot replace \"" + file + "\": " + ec.message();
    // Reuses ec, so the message above has to be built first.
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::string ClothesSavePos::CreateJson(const SerClothesPos* info) {
  // Takes effect in memory even if the writing below fails. With a null info, the table already
  // held, or read now, is written.
  if (info) dataInfo = *info;
  SerClothesPos* doc = DataInfo();
  if (!doc) {
    engine::log::error("clothes positions: there is no document to write");
    return {};
  }
  const std::string folder = MyPath::_MyPath();
  if (folder.empty()) return {};
  // Joined without a separator, so the folder must already end in one. An empty result tells the
  // caller that nothing was written.
  const std::string file = folder + kFileName;
  std::string err;
  if (!WriteFile(*doc, file, &err)) {
    engine::log::error("clothes positions: {}", err);
    return {};
  }
  return file;
}

// Uses find and not the index operator, so asking for an unknown suit or part does not add an
// empty one. The pointer stays good only until the table is replaced by ReadJson or CreateJson.
const ClothesPiese* ClothesSavePos::Piece(const std::string& suit, BodyEnum part) {
  SerClothesPos* doc = DataInfo();
  if (!doc) return nullptr;
  auto s = doc->AllClothesPos.find(suit);
  if (s == doc->AllClothesPos.end()) return nullptr;
  auto p = s->second.find(part);
  return p == s->second.end() ? nullptr : &p->second;
}

DH_REGISTER_COMPONENT(ClothesSavePos);

}  // namespace game
