#pragma once
// The store version lookup and the update reminder.
//
// `MyVersionChecker::GetVersion()` asks the store's lookup service for the game's current
// store version, keeps it in the saved document (`storeVersion_ios`) and, when it is newer
// than the version playing, reminds a grown-up with `HintNewVersion::RemindUpdate()`. It asks
// only when a setting names the lookup server and the game has a store id (neither is set
// in the shipped build: then nothing leaves the device). The reminder's "update" leads,
// behind the parental gate, to the game's Android store page.
// `GetNewVersion` is an empty behaviour kept for scenes that carry it.

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/MyConst.hpp"

namespace game {

/// Settings of the version lookup. Empty server: no lookup.
struct VersionSettings {
  /// Base of the lookup service ("https://host"), no trailing '/'.
  std::string lookupServer;
  /// The game's id in the store the lookup asks about (digits); the build's constant by
  /// default, empty in the shipped build.
  std::string storeId = MyConst::MyGameId.platformID;
  /// The version this build is ("0.1.0").
  std::string currentVersion = "0.1.0";
  /// Largest lookup answer read, in bytes.
  size_t maxAnswerBytes = 64 * 1024;
};
VersionSettings& Versions();

class MyVersionChecker : public MonoSingleton<MyVersionChecker> {
 public:
  /// Set in the scene: the checker looks up the store version when it starts (once a run;
  /// only when a lookup server and a store id are set, else it just removes itself).
  bool lookUpAtStart = false;

  static void declareFields(engine::Fields& f);
  void start() override;
  /// Removes the checker's object at once; no lookup is made.
  void CheckVersion();
  /// The lookup, as a routine on the checker; removes the checker's object at its end.
  engine::Routine GetVersion();
  /// Starts GetVersion() on this checker. False (and the object removed) when no lookup
  /// server or store id is set.
  bool StartLookup();

  /// The value of the first "version" key of a lookup answer: the characters between the
  /// quotes after the key and its colon. Empty when there is none, or when it does not look
  /// like a version (digits, letters, '.', '-', at most 32 of them).
  static std::string VersionIn(std::string_view answer);
  /// Whether dotted version `a` is newer than `b` (numeric parts compared in turn).
  static bool IsNewer(std::string_view a, std::string_view b);
  /// The lookup address, or empty when no server or store id is set.
  static std::string LookupUrl();
  /// Forgets that this run has looked up already (tests).
  static void ResetRun() { lookedUpThisRun_ = false; }

 private:
  inline static bool lookedUpThisRun_ = false;
};

class HintNewVersion : public engine::Component {
 public:
  struct Texts {
    std::string title, message, later, update;
  };
  static Texts TextsFor(bool chinese);
  /// Does nothing (kept for callers).
  static void HintVersion() {}
  /// The update reminder: the alert's texts in the game's language, with OnButton as its
  /// handler.
  static void RemindUpdate();
  /// The reminder's answer: "Update" (the alert's second button, -2; or 1 from a plugin that
  /// numbers it so) asks the parental gate, then opens the game's Android store page; "Later"
  /// and any other index do nothing. Returns whether the gate was asked.
  static bool OnButton(int index);
  /// OnButton as the alert's handler.
  static void OnAlertButton(int index);
  /// The reminders shown so far, and the texts of the last one.
  static int Reminders() { return reminders_; }
  static const Texts& LastTexts() { return last_; }
  static void ResetReminders();

 private:
  inline static int reminders_ = 0;
  inline static Texts last_;
};

class GetNewVersion : public engine::Component {};

}  // namespace game
