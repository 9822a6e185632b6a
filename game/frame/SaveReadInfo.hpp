#pragma once
// The keeper of the saved document. Every part of the game reads and changes the fields of
// the one in-memory document, MonoSingleton<SaveReadInfo>::Instances()->DataInfo(), and asks
// for a save with CreateJson() where it needs one.
//
// Storage: the text of the document under the preferences key "data", replaced whole by
// every save. It is written on the first run, on every CreateJson, and whenever this
// component is disabled (which includes the end of play and the unloading of its scene),
// when the application goes to the background and when it quits: a phone may kill a
// backgrounded game without warning.
//
// Nothing the store does loses progress:
//   - a stored text that does not read as the document starts a new document; the text is
//     left under "data" until the next save and a copy is kept under "data.unreadable" (then
//     "data.unreadable.2", ...), and the log says so;
//   - a document that reads only in part keeps what could be read, and the whole text is
//     kept the same way;
//   - when the store cannot be opened at start-up play goes on with a new document in
//     memory; the first save that finds the store readable again reads the stored document
//     and adds what was played meanwhile to it (a readable stored document is never replaced
//     by one made without reading it); a stored text that does not read is kept under
//     "data.unreadable" before it is replaced;
//   - when the store cannot be written the reason is logged once, and again when saving
//     works again; the document stays in memory and goes with the next save that can.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyDataInfo.hpp"

namespace game {

class SaveReadInfo : public MonoSingleton<SaveReadInfo> {
 public:
  /// Preferences key of the document.
  static constexpr std::string_view kDataKey = "data";
  /// Key under which a stored text that could not be read is kept.
  static constexpr std::string_view kUnreadableKey = "data.unreadable";

  /// The document, read from storage (and created on the first run) on first use.
  MyDataInfo& DataInfo();
  /// Replaces the in-memory document without saving.
  void DataInfo(MyDataInfo info);
  /// True once the document has been read (or set).
  bool HasDataInfo() const { return dataInfo.has_value(); }

  /// Saves the in-memory document, reading it first if need be. False when the store could
  /// not take it (logged; the document stays in memory).
  bool CreateJson();
  /// Makes `info` the in-memory document and saves it; null saves the in-memory one.
  bool CreateJson(const MyDataInfo* info);
  bool CreateJson(const MyDataInfo& info) { return CreateJson(&info); }

  /// Reads the stored document into memory, creating and saving a new one on the first run.
  void ReadJson();

  /// Brings an older document up to the current layout (version 2). Does not save.
  void Init() override;

  void onDisable() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

  /// What the state dump shows: the in-memory document, else the stored text, else null.
  static engine::Json DumpSection();

 private:
  bool Store(const std::string& text);
  /// Keeps `text` under the first free rescue key (or the one that already holds it).
  static void KeepUnreadable(const std::string& text, std::string_view why);

  /// The in-memory document; empty until first read.
  std::optional<MyDataInfo> dataInfo;
  /// False while the stored text may hold something this keeper has not read (the store was
  /// unavailable when reading); the first save that reaches the store then keeps a copy.
  bool storeRead_ = false;
  /// A failed save was reported and none has succeeded since: later failures stay quiet.
  bool saveFailReported_ = false;

 public:
  /// Adds to `stored` what `played` holds beyond it: suites, areas and visited rooms it
  /// lacks, the larger of each count, hints that either one cleared. The stored document
  /// wins everywhere else; `played` was made without reading it.
  static MyDataInfo Merge(MyDataInfo stored, const MyDataInfo& played);
};

}  // namespace game
