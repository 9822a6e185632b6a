/*
 * Turns a picture's description, its piece names and the palette table into plain values, and
 * merges the suits open from the start into the player's data. ParseInfo checks the outline and
 * each item through readItem and gives up at the first problem; ParsePieceName later reads the
 * stems that Stem cuts from the file names. Both hand back an error text, while StartUnlocked logs
 * its own problems and carries on with what it could read. No state is kept between calls.
 */
#include "game/paint/PaintInfo.hpp"

#include <cctype>

#include "engine/core/json.hpp"
#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/data/resources.hpp"
#include <algorithm>

namespace game::paint {

namespace {

// Fills `out` before the stem is checked, so a false result can leave it written; ParseInfo then
// drops the whole Info.
bool readItem(const engine::Json& j, ItemInfo& out, const std::string& where, std::string& error) {
  if (!j.is_object()) {
    error = where + " is not an object";
    return false;
  }
  for (const char* key : {"x", "y"}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) {
      error = where + ": \"" + key + "\" must be a number";
      return false;
    }
  }
  auto n = j.find("n");
  if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) {
    error = where + ": \"n\" must be the piece's file name";
    return false;
  }
  out.x = j["x"].get<float>();
  out.y = j["y"].get<float>();
  out.n = n->get<std::string>();
  // The stem names a resource: keep it inside the picture's folder.
  std::string stem = Stem(out.n);
  // "a/b.svg" leaves the stem "a/b" and is refused for its slash; "../x.svg" is cut at its first
  // dot to an empty stem and is refused by the first test.
  if (stem.empty() || stem.find('/') != std::string::npos || stem.find('\\') != std::string::npos ||
      stem.find("..") != std::string::npos) {
    error = where + ": \"n\" (\"" + out.n + "\") must be a plain file name";
    return false;
  }
  return true;
}

}  // namespace

std::optional<Info> ParseInfo(std::string_view text, const std::string& label, std::string& error) {
  std::string readError;
  std::optional<engine::Json> j = engine::readJson(text, label, readError);
  if (!j) {
    error = readError;
    return std::nullopt;
  }
  if (!j->is_object()) {
    error = label + ": the description is not a JSON object";
    return std::nullopt;
  }
  Info info;
  // Both sizes are optional: a missing or non-numeric one leaves the field at 0 and is no error.
  for (auto [key, dst] : {std::pair{"width", &info.width}, std::pair{"height", &info.height}}) {
    auto it = j->find(key);
    if (it != j->end() && it->is_number()) *dst = it->get<float>();
  }
  auto line = j->find("line");
  if (line == j->end()) {
    error = label + ": no \"line\"";
    return std::nullopt;
  }
  if (!readItem(*line, info.line, label + ": \"line\"", error)) return std::nullopt;
  auto items = j->find("items");
  if (items == j->end() || !items->is_array()) {
    error = label + ": \"items\" must be a list";
    return std::nullopt;
  }
  // Sized first so that each item is read into its own slot: index i stays the item's place in the
  // list, which PaintSvgs uses as drawing order. An empty list passes here.
  info.items.resize(items->size());
  for (size_t i = 0; i < items->size(); ++i)
    if (!readItem((*items)[i], info.items[i], label + ": item " + std::to_string(i), error)) return std::nullopt;
  return info;
}

// Without a dot, find gives npos and substr returns the whole name; "a.b.c" gives "a".
std::string Stem(const std::string& n) { return n.substr(0, n.find('.')); }

// Walks back from the end over digits only, so digits inside the name stay: "a1b23" gives "a1b". A
// name made of digits alone has an empty book.
std::string Book(const std::string& picture) {
  size_t end = picture.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(picture[end - 1]))) --end;
  return picture.substr(0, end);
}

std::string Folder(const std::string& picture) { return "Paint/" + Book(picture) + "/" + picture; }

// "abc12_x_0" splits into "abc12", "x" and "0": an area of colour 12. A decoration returns before
// its first field is looked at, so that field may hold anything and num stays 0.
std::optional<PieceName> ParsePieceName(const std::string& stem, std::string& error) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t us = stem.find('_', start);
    // Empty fields are kept, so "abc1__0" still has its kind in the third place.
    fields.push_back(stem.substr(start, us == std::string::npos ? std::string::npos : us - start));
    if (us == std::string::npos) break;
    start = us + 1;
  }
  if (fields.size() < 3) {
    error = "piece \"" + stem + "\" has fewer than three fields separated by \"_\"";
    return std::nullopt;
  }
  PieceName p;
  if (fields[2] == "0") p.kind = PieceName::Kind::Area;
  else if (fields[2] == "1") p.kind = PieceName::Kind::Label;
  else return p;
  const std::string& f = fields[0];
  bool digits = f.size() > 3;
  for (size_t i = 3; i < f.size(); ++i) digits = digits && std::isdigit(static_cast<unsigned char>(f[i]));
  // At most twelve characters means at most nine digits, so the largest number, 999999999, fits an
  // int and stoi cannot overflow.
  if (!digits || f.size() > 12) {
    error = "piece \"" + stem + "\": \"" + f + "\" is not three characters and a colour number";
    return std::nullopt;
  }
  p.num = std::stoi(f.substr(3));
  if (p.num < 1) {
    error = "piece \"" + stem + "\": colour numbers start at 1";
    return std::nullopt;
  }
  return p;
}

std::optional<engine::Color> ParseHexColor(std::string_view t) {
  if (!t.empty() && t[0] == '#') t.remove_prefix(1);
  if (t.size() < 6) return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    if (c >= '0' && c <= '9') v[i] = c - '0';
    else if (c >= 'a' && c <= 'f') v[i] = c - 'a' + 10;
    else return std::nullopt;
  }
  // Two hex digits make one channel: "FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0. Alpha
  // is 1 whatever follows the sixth digit.
  return engine::Color{(v[0] * 16 + v[1]) / 255.f, (v[2] * 16 + v[3]) / 255.f, (v[4] * 16 + v[5]) / 255.f, 1.f};
}

// For "g1" the line "g1,x.FF0000.00FF00" gives red, then green: the text before the first dot is
// skipped and each dot opens one colour. The first line with the name wins, even if it holds no
// colours.
std::vector<engine::Color> PaletteColors(std::string_view table, std::string_view picture) {
  std::vector<engine::Color> out;
  if (picture.empty()) return out;
  size_t pos = 0;
  while (pos <= table.size()) {
    size_t nl = table.find('\n', pos);
    std::string_view line = table.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // After the last line the position goes one past the end, which stops the loop; a last line
    // without a newline is still read.
    pos = nl == std::string_view::npos ? table.size() + 1 : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t comma = line.find(',');
    if (comma == std::string_view::npos || line.substr(0, comma) != picture) continue;
    std::string_view field = line.substr(comma + 1);
    // Cut at the next comma, so later columns of the line add no colours.
    field = field.substr(0, field.find(','));
    size_t dot = field.find('.');
    while (dot != std::string_view::npos) {
      size_t next = field.find('.', dot + 1);
      std::string_view piece = field.substr(dot + 1, next == std::string_view::npos ? std::string_view::npos : next - dot - 1);
      // A piece that is no colour still takes its number's place, so the colours after it
      // keep their numbers; it shows as white.
      out.push_back(ParseHexColor(piece).value_or(engine::Color::white()));
      dot = next;
    }
    return out;
  }
  return out;
}

// 5 colours give 2 + 1 = 3, 4 give 2, and 0 gives 0.
int ConstraintCount(int n) {
  if (n >= 1 && n <= 3) return n;
  return n / 2 + n % 2;
}

// List entries that are not strings are skipped without a log, and a room gets an entry only once
// it has a suit to put in it.
std::map<SceneNameType, std::vector<std::string>> StartUnlocked() {
  std::map<SceneNameType, std::vector<std::string>> out;
  const char* path = "Paint/start_unlocked";
  std::optional<std::string> text = engine::Resources::instance().loadText(path, {".json"});
  if (!text) return out;  // a house without a paint book opens nothing
  std::string err;
  std::optional<engine::Json> j = engine::readJson(*text, path, err);
  if (!j || !j->is_object()) {
    engine::log::error("{}", j ? std::string(path) + ": not a JSON object" : err);
    return out;
  }
  for (auto it = j->begin(); it != j->end(); ++it) {
    std::optional<SceneNameType> room = engine::enumParse<SceneNameType>(it.key());
    if (!room || !it->is_array()) {
      engine::log::error("{}: \"{}\" is not a room with a list of suits; left out", path, it.key());
      continue;
    }
    for (const engine::Json& s : *it)
      if (s.is_string()) out[*room].push_back(s.get<std::string>());
  }
  return out;
}

// Appends only, so the existing order stays and a second run adds nothing and returns false.
// Writing the save is left to the caller.
bool AddStartUnlocked(MyDataInfo& data) {
  bool added = false;
  for (const auto& [room, suits] : StartUnlocked()) {
    std::vector<std::string>& list = data.unlockSuites[room];
    for (const std::string& s : suits)
      if (std::find(list.begin(), list.end(), s) == list.end()) {
        list.push_back(s);
        added = true;
      }
  }
  return added;
}

}  // namespace game::paint
