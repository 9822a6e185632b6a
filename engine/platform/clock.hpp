#pragma once
// Wall clocks (local and UTC) and the real-time clock since start. Both follow the system by
// default; tests pin the wall clock to a fixed moment or shift it, pin the time zone, and
// replace the real-time source, so that anything that reads the time is reproducible.

#include <cstdint>
#include <functional>
#include <optional>

namespace engine::platform {

/// A moment broken down into calendar fields, in UTC or in a local zone.
struct WallTime {
  int year = 1970;
  int month = 1;    ///< 1..12
  int day = 1;      ///< 1..31
  int hour = 0;     ///< 0..23
  int minute = 0;   ///< 0..59
  int second = 0;   ///< 0..59 (leap seconds are not represented)
  int weekday = 4;  ///< 0 = Sunday .. 6 = Saturday
  std::int64_t epochSeconds = 0;  ///< seconds since 1970-01-01 00:00 UTC, same for every zone
  int utcOffsetSeconds = 0;       ///< local minus UTC; 0 for UTC
  bool operator==(const WallTime&) const = default;
};

/// Breaks `epochSeconds` down in a zone `utcOffsetSeconds` east of UTC.
WallTime breakDownTime(std::int64_t epochSeconds, int utcOffsetSeconds);

/// The clocks of one platform. Meant for the main thread.
class Clocks {
 public:
  /// Seconds since 1970 UTC: the system clock, or the fixed time, plus the offset.
  std::int64_t epochSeconds() const;
  /// The current time in UTC.
  WallTime utcNow() const;
  /// The current time in the local zone (the system's, or the one set with setUtcOffset).
  WallTime localNow() const;
  /// Seconds of real time since the program started (monotonic, ignores fixed wall time).
  double realtimeSinceStartup() const;

  /// Stops the wall clock at `epochSeconds` (the offset still applies).
  void setFixedTime(std::int64_t epochSeconds);
  /// Shifts the wall clock by `seconds` from the system clock or the fixed time.
  void setTimeOffset(std::int64_t seconds);
  /// Back to the system clock, with no offset.
  void followSystemTime();
  /// Pins the local zone to `seconds` east of UTC; nullopt returns to the system zone.
  void setUtcOffset(std::optional<int> seconds);
  /// Replaces the real-time source; an empty function restores the steady clock.
  void setRealtimeSource(std::function<double()> source);

 private:
  std::optional<std::int64_t> fixedEpoch_;
  std::int64_t offset_ = 0;
  std::optional<int> utcOffset_;
  std::function<double()> realtime_;
};

}  // namespace engine::platform
