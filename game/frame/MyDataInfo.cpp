#include "game/frame/MyDataInfo.hpp"

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/json_read.hpp"

namespace game {
namespace {

using engine::Json;
// The stored text is read into the sorted JSON type: a picture list of 100,000 entries
// must not cost a search of all members per member, and the order of the stored members
// means nothing to the reader.
using Doc = nlohmann::json;

// Collects what could not be read; a null sink just drops the notes.
struct Problems {
  std::vector<std::string>* out;
  void add(std::string what) const {
    if (out) out->push_back(std::move(what));
  }
};

std::string typeOf(const Doc& j) { return j.type_name(); }

bool readBool(const Doc& j, bool& v, const std::string& where, const Problems& p) {
  if (!j.is_boolean()) {
    p.add(where + ": expected true or false, got " + typeOf(j));
    return false;
  }
  v = j.get<bool>();
  return true;
}

bool readInt(const Doc& j, int& v, const std::string& where, const Problems& p) {
  if (!j.is_number_integer()) {
    p.add(where + ": expected a whole number, got " + typeOf(j));
    return false;
  }
  // Unsigned first: a huge unsigned number must not wrap into range when read as signed.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      p.add(where + ": " + std::to_string(u) + " is out of range");
      return false;
    }
    v = static_cast<int>(u);
    return true;
  }
  const int64_t s = j.get<int64_t>();
  if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) {
    p.add(where + ": " + std::to_string(s) + " is out of range");
    return false;
  }
  v = static_cast<int>(s);
  return true;
}

// A list of strings; entries that are not strings are left out and reported.
bool readStrings(const Doc& j, std::vector<std::string>& v, const std::string& where, const Problems& p) {
  if (j.is_null()) {
    v.clear();
    return true;
  }
  if (!j.is_array()) {
    p.add(where + ": expected a list, got " + typeOf(j));
    return false;
  }
  std::vector<std::string> out;
  out.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) {
      p.add(where + "[" + std::to_string(i) + "]: expected a string, got " + typeOf(j[i]));
      continue;
    }
    out.push_back(j[i].get<std::string>());
  }
  v = std::move(out);
  return true;
}

using Reader = std::function<void(MyDataInfo&, const Doc&, const std::string&, const Problems&)>;

// One reader per member, by its stored name.
const std::vector<std::pair<std::string_view, Reader>>& readers() {
  static const std::vector<std::pair<std::string_view, Reader>> table = {
      {"firstInGame",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) { readBool(j, d.firstInGame, w, p); }},
      {"OpenGameTimes", [](MyDataInfo& d, const Doc& j, const std::string& w,
                           const Problems& p) { readInt(j, d.OpenGameTimes, w, p); }},
      {"GetInRoom",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) { readInt(j, d.GetInRoom, w, p); }},
      {"unlockSuites",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) {
         if (!j.is_object()) {
           p.add(w + ": expected an object keyed by room, got " + typeOf(j));
           return;
         }
         std::map<SceneNameType, std::vector<std::string>> out;
         for (auto it = j.begin(); it != j.end(); ++it) {
           const std::string where = w + "." + it.key();
           auto room = engine::enumParse<SceneNameType>(it.key());
           if (!room) {
             p.add(where + ": \"" + it.key() + "\" is not a room");
             continue;
           }
           std::vector<std::string> suites;
           if (readStrings(it.value(), suites, where, p)) out[*room] = std::move(suites);
         }
         d.unlockSuites = std::move(out);
       }},
      {"finishenArea",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) {
         if (!j.is_object()) {
           p.add(w + ": expected an object keyed by picture, got " + typeOf(j));
           return;
         }
         std::map<std::string, std::vector<std::string>> out;
         for (auto it = j.begin(); it != j.end(); ++it) {
           std::vector<std::string> areas;
           if (readStrings(it.value(), areas, w + "." + it.key(), p)) out[it.key()] = std::move(areas);
         }
         d.finishenArea = std::move(out);
       }},
      {"hitScale",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) { readBool(j, d.hitScale, w, p); }},
      {"wentInScene",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) {
         if (!j.is_array()) {
           p.add(w + ": expected a list of room numbers, got " + typeOf(j));
           return;
         }
         std::vector<SceneNameType> out;
         for (size_t i = 0; i < j.size(); ++i) {
           const std::string where = w + "[" + std::to_string(i) + "]";
           int n = 0;
           if (!readInt(j[i], n, where, p)) continue;
           if (!engine::enumTable<SceneNameType>().nameOf(n)) {
             p.add(where + ": " + std::to_string(n) + " is not a room");
             continue;
           }
           out.push_back(static_cast<SceneNameType>(n));
         }
         d.wentInScene = std::move(out);
       }},
      {"InPaintSceneTimes", [](MyDataInfo& d, const Doc& j, const std::string& w,
                               const Problems& p) { readInt(j, d.InPaintSceneTimes, w, p); }},
      {"dateVersion",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) { readInt(j, d.dateVersion, w, p); }},
      {"isOpenedPrivacy", [](MyDataInfo& d, const Doc& j, const std::string& w,
                             const Problems& p) { readBool(j, d.isOpenedPrivacy, w, p); }},
      {"storeVersion_ios",
       [](MyDataInfo& d, const Doc& j, const std::string& w, const Problems& p) {
         if (j.is_null()) {
           d.storeVersion_ios.reset();
         } else if (j.is_string()) {
           d.storeVersion_ios = j.get<std::string>();
         } else {
           p.add(w + ": expected a string or null, got " + typeOf(j));
         }
       }},
  };
  return table;
}

// A map of lists as a JSON object in the map's order. The keys are already unique, so the
// members are appended straight to the ordered object's list: its own insert searches every
// member first, which made saving a large picture map quadratic.
template <class Map, class KeyName>
Json keyedLists(const Map& map, KeyName keyName) {
  Json out = Json::object();
  auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
  members.reserve(map.size());
  for (const auto& [key, names] : map) members.emplace_back(keyName(key), Json(names));
  return out;
}

}  // namespace

MyDataInfo MyDataInfo::NewDocument() {
  MyDataInfo d;
  d.hitScale = true;
  d.firstInGame = false;
  for (SceneNameType room :
       {SceneNameType::Princess_Room, SceneNameType::Sports_Room, SceneNameType::Ins_Room, SceneNameType::Ocean_Room})
    d.unlockSuites[room] = {};
  return d;
}

engine::Json MyDataInfo::ToJsonValue() const {
  // Members in declaration order: the stored text is compared and migrated by that order.
  Json o = Json::object();
  o["firstInGame"] = firstInGame;
  o["OpenGameTimes"] = OpenGameTimes;
  o["GetInRoom"] = GetInRoom;
  o["unlockSuites"] = keyedLists(unlockSuites, [](SceneNameType room) { return std::string(engine::enumName(room)); });
  o["finishenArea"] = keyedLists(finishenArea, [](const std::string& picture) { return picture; });
  o["hitScale"] = hitScale;
  Json went = Json::array();
  for (SceneNameType room : wentInScene) went.push_back(static_cast<int>(room));
  o["wentInScene"] = std::move(went);
  o["InPaintSceneTimes"] = InPaintSceneTimes;
  o["dateVersion"] = dateVersion;
  o["isOpenedPrivacy"] = isOpenedPrivacy;
  o["storeVersion_ios"] = storeVersion_ios ? Json(*storeVersion_ios) : Json(nullptr);
  return o;
}

std::string MyDataInfo::ToJson() const {
  // A picture or suite name that is not valid UTF-8 must not make the save throw: such bytes
  // are written as U+FFFD instead.
  return ToJsonValue().dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<MyDataInfo> MyDataInfo::FromJson(std::string_view text, std::vector<std::string>* problems) {
  const Problems p{problems};
  engine::JsonReadError readError;
  std::optional<Doc> doc = engine::readJsonAs<Doc>(text, readError);
  if (!doc) {
    p.add("the text is not JSON (" + readError.path + ": " + readError.problem + ")");
    return std::nullopt;
  }
  const Doc& j = *doc;
  if (!j.is_object()) {
    p.add("the text is JSON but not an object (" + typeOf(j) + ")");
    return std::nullopt;
  }
  MyDataInfo d;
  for (auto it = j.begin(); it != j.end(); ++it) {
    for (const auto& [name, read] : readers()) {
      if (it.key() != name) continue;
      // A null member means "no value": the constructor's value stands.
      if (!it.value().is_null() || name == "storeVersion_ios") read(d, it.value(), it.key(), p);
      break;
    }
  }
  return d;
}

}  // namespace game
