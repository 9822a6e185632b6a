#pragma once
// The analytics front: named events and timed events.
//
// Events stay on the device: each is kept in memory (Recorded(), for tests and the state
// dump) and written to the debug log. No build setting names an analytics server, so there
// is nowhere to send them, and nothing is sent.
//
// Timings use real time (seconds since start-up, from the current world's clock when there
// is one, so a fixed-step run is reproducible). One timing per name: starting a name that is
// already being timed restarts it, with a warning.

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class MyFlurry : public engine::Component {
 public:
  /// What one analytics call left behind.
  struct Record {
    enum class Kind { Event, TimerStart, TimerEnd };
    Kind kind = Kind::Event;
    std::string name;
    /// Seconds timed, for TimerEnd.
    double seconds = 0;
    bool operator==(const Record&) const = default;
  };

  /// Kept for the analytics set-up that other builds have; nothing reads it.
  inline static bool isFirebaseInit = false;
  /// Running timings: the real time at which each began.
  inline static std::map<std::string, double> timer_Dic;

  /// Marks the object to survive scene loads.
  void awake() override;

  /// A named event.
  static void LogEvent(const std::string& eventName);
  /// Starts timing `eventName`.
  static void StartTime(const std::string& eventName);
  /// Ends the timing of `eventName` and logs its seconds; a name never started is logged as
  /// an error and changes nothing.
  static void EndTime(const std::string& eventName);

  /// Every call recorded since the process started (or since ClearRecords).
  static const std::vector<Record>& Recorded() { return records(); }
  /// The names of the recorded events of one kind, in order.
  static std::vector<std::string> RecordedNames(Record::Kind kind);
  /// Forgets the records and the running timings (a new run, and tests).
  static void ClearRecords();

 private:
  static std::vector<Record>& records();
  static double Now();
};

}  // namespace game
