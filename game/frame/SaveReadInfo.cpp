#include "game/frame/SaveReadInfo.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/data/dump.hpp"
#include "game/frame/PlayerPrefs.hpp"

namespace game {

// ---------------------------------------------------------------------------- the document

MyDataInfo& SaveReadInfo::DataInfo() {
  if (!dataInfo) ReadJson();
  return *dataInfo;
}

void SaveReadInfo::DataInfo(MyDataInfo info) {
  if (dataInfo)
    *dataInfo = std::move(info);  // in place: references handed out earlier stay valid
  else
    dataInfo = std::move(info);
}

void SaveReadInfo::ReadJson() {
  PlayerPrefs::ReadResult stored = PlayerPrefs::Read(kDataKey);
  switch (stored.state) {
    case PlayerPrefs::ReadState::Unavailable:
      engine::log::error("saved game: the preferences store cannot be read; playing on with a new document in memory");
      DataInfo(MyDataInfo::NewDocument());
      storeRead_ = false;
      return;
    case PlayerPrefs::ReadState::Missing:
      // First run: the new document is stored at once, and that is what reading gives.
      storeRead_ = true;
      CreateJson(MyDataInfo::NewDocument());
      return;
    case PlayerPrefs::ReadState::Found:
      break;
  }
  storeRead_ = true;
  std::vector<std::string> problems;
  std::optional<MyDataInfo> read = MyDataInfo::FromJson(stored.value, &problems);
  std::string why;
  for (const std::string& p : problems) why += (why.empty() ? "" : "; ") + p;
  if (!read) {
    engine::log::error("saved game: the stored document cannot be read ({}); starting a new one", why);
    KeepUnreadable(stored.value, why);
    DataInfo(MyDataInfo::NewDocument());
    return;
  }
  if (!problems.empty()) {
    engine::log::error("saved game: parts of the stored document cannot be read and are left out: {}", why);
    KeepUnreadable(stored.value, why);
  }
  DataInfo(std::move(*read));
}

void SaveReadInfo::Init() {
  MyDataInfo& d = DataInfo();
  if (d.dateVersion <= 0) {
    d.dateVersion = 1;
    // Rooms that already have a list keep it: a document edited or half-migrated by hand
    // must not lose its suites.
    for (SceneNameType room :
         {SceneNameType::Space_Room, SceneNameType::Royal_Room, SceneNameType::Ice_Room, SceneNameType::Bopu_Room})
      d.unlockSuites.try_emplace(room);
  }
  if (d.dateVersion <= 1) {
    d.dateVersion = 2;
    d.isOpenedPrivacy = false;
    d.storeVersion_ios = "0.0.1";
  }
}

// ---------------------------------------------------------------------------- saving

bool SaveReadInfo::CreateJson() { return CreateJson(nullptr); }

bool SaveReadInfo::CreateJson(const MyDataInfo* info) {
  if (info) {
    if (!dataInfo || &*dataInfo != info) DataInfo(*info);
  } else if (!dataInfo) {
    ReadJson();  // reading may itself create and store the document (first run)
  }
  return Store(dataInfo->ToJson());
}

MyDataInfo SaveReadInfo::Merge(MyDataInfo stored, const MyDataInfo& played) {
  auto addMissing = [](std::vector<std::string>& into, const std::vector<std::string>& from) {
    for (const std::string& s : from)
      if (std::find(into.begin(), into.end(), s) == into.end()) into.push_back(s);
  };
  for (const auto& [room, suites] : played.unlockSuites) addMissing(stored.unlockSuites[room], suites);
  for (const auto& [picture, areas] : played.finishenArea) {
    // A picture the stored progress already finished does not come back as "in progress".
    bool finished = false;
    for (const auto& [room, suites] : stored.unlockSuites)
      finished = finished || std::find(suites.begin(), suites.end(), picture) != suites.end();
    if (!finished) addMissing(stored.finishenArea[picture], areas);
  }
  for (SceneNameType room : played.wentInScene)
    if (std::find(stored.wentInScene.begin(), stored.wentInScene.end(), room) == stored.wentInScene.end())
      stored.wentInScene.push_back(room);
  stored.OpenGameTimes = std::max(stored.OpenGameTimes, played.OpenGameTimes);
  stored.GetInRoom = std::max(stored.GetInRoom, played.GetInRoom);
  stored.InPaintSceneTimes = std::max(stored.InPaintSceneTimes, played.InPaintSceneTimes);
  stored.hitScale = stored.hitScale && played.hitScale;
  stored.firstInGame = stored.firstInGame && played.firstInGame;
  if (!stored.storeVersion_ios) stored.storeVersion_ios = played.storeVersion_ios;
  return stored;
}

bool SaveReadInfo::Store(const std::string& text) {
  if (!storeRead_) {
    // This keeper never read the store (it could not, or the document was handed in before
    // any read): whatever the store holds has not been seen. A readable stored document is
    // the child's real progress: it is read now and what was played meanwhile is added to
    // it. One that does not read is kept aside before it is replaced.
    PlayerPrefs::ReadResult old = PlayerPrefs::Read(kDataKey);
    if (old.state == PlayerPrefs::ReadState::Unavailable) {
      if (!saveFailReported_)
        engine::log::error("saved game: not saved, the preferences store is unavailable; the document stays in memory");
      saveFailReported_ = true;
      return false;
    }
    storeRead_ = true;
    if (old.state == PlayerPrefs::ReadState::Found && old.value != text) {
      std::vector<std::string> problems;
      std::optional<MyDataInfo> read = MyDataInfo::FromJson(old.value, &problems);
      if (read && dataInfo) {
        engine::log::warn("saved game: the store is readable again; its progress is kept and this play is added to it");
        if (!problems.empty()) KeepUnreadable(old.value, "parts of it could not be read");
        MyDataInfo merged = Merge(std::move(*read), *dataInfo);
        DataInfo(std::move(merged));
        Init();  // an older stored layout is brought up to date as a first read would
        return Store(dataInfo->ToJson());
      }
      KeepUnreadable(old.value, "this save replaces it and it could not be read");
    }
  }
  if (!PlayerPrefs::SetString(kDataKey, text)) {
    if (!saveFailReported_)
      engine::log::error("saved game: not saved; the document stays in memory and goes with the next save that can");
    saveFailReported_ = true;
    return false;
  }
  if (saveFailReported_) engine::log::warn("saved game: saving works again");
  saveFailReported_ = false;
  return true;
}

void SaveReadInfo::KeepUnreadable(const std::string& text, std::string_view why) {
  // A handful of rescue slots: a second bad text must not replace the first one's copy.
  constexpr int kSlots = 8;
  std::string key;
  for (int i = 1; i <= kSlots; ++i) {
    std::string candidate = std::string(kUnreadableKey) + (i == 1 ? "" : "." + std::to_string(i));
    PlayerPrefs::ReadResult r = PlayerPrefs::Read(candidate);
    if (r.state == PlayerPrefs::ReadState::Unavailable) {
      key.clear();  // never overwrite a slot we could not look past
      break;
    }
    if (r.state == PlayerPrefs::ReadState::Found && r.value == text) {
      engine::log::warn("saved game: a copy of that stored text is already kept under \"{}\"", candidate);
      return;
    }
    key = candidate;
    if (r.state == PlayerPrefs::ReadState::Missing) break;
    // Every slot taken: the last one is reused, so the oldest copies survive.
  }
  if (key.empty() || !PlayerPrefs::SetString(key, text)) {
    engine::log::error("saved game: could not keep a copy of the stored text ({})", why);
    return;
  }
  engine::log::warn("saved game: a copy of the stored text is kept under \"{}\" so it can be rescued ({})", key, why);
}

void SaveReadInfo::onDisable() {
  if (dataInfo) CreateJson();
}

void SaveReadInfo::onApplicationPause(bool paused) {
  if (paused && dataInfo) CreateJson();
}

void SaveReadInfo::onApplicationQuit() {
  if (dataInfo) CreateJson();
}

// ---------------------------------------------------------------------------- the dump

engine::Json SaveReadInfo::DumpSection() {
  if (SaveReadInfo* keeper = TryInstance(); keeper && keeper->HasDataInfo()) return keeper->dataInfo->ToJsonValue();
  // No keeper holds a document: show what is stored, without creating anything.
  PlayerPrefs::ReadResult stored = PlayerPrefs::Read(kDataKey);
  if (stored.state != PlayerPrefs::ReadState::Found) return nullptr;
  std::string error;
  std::optional<engine::Json> j = engine::readJson(stored.value, "the stored document", error);
  if (!j) return engine::Json(stored.value);
  return std::move(*j);
}

namespace {
const bool savedDumpSectionAdded [[maybe_unused]] = [] {
  engine::addDumpSection("savedDocument", [](engine::World&) { return SaveReadInfo::DumpSection(); });
  return true;
}();
}  // namespace

DH_REGISTER_COMPONENT(SaveReadInfo);

}  // namespace game
