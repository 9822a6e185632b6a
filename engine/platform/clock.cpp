/*
 * Supplies wall time and real time, and splits epoch seconds into calendar fields. Both utcNow()
 * and localNow() read epochSeconds(), where a fixed time and the offset take effect, and pass the
 * result to breakDownTime(). Real time has its own source and is untouched by those settings.
 */
#include "engine/platform/clock.hpp"

#include <chrono>
#include <ctime>

namespace engine::platform {
namespace {

// Taken during static initialisation, which is as close to the program's start as we get.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// The system zone's offset at a given moment. localtime_r and tm_gmtoff exist on glibc and
// on Android's bionic alike.
int systemUtcOffset(std::int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  // A moment that cannot be converted is treated as UTC.
  if (!localtime_r(&t, &tm)) return 0;
  // Includes daylight saving as it stands at that moment, so the offset can differ between two
  // dates in one zone.
  return static_cast<int>(tm.tm_gmtoff);
}

}  // namespace

WallTime breakDownTime(std::int64_t epochSeconds, int utcOffsetSeconds) {
  using namespace std::chrono;
  const sys_seconds local{seconds{epochSeconds + utcOffsetSeconds}};
  // Rounds down, not towards zero, which matters before 1970: at -1 with offset 0 the day is
  // 1969-12-31 and the remainder 86399 s, giving 23:59:59.
  const sys_days day = floor<days>(local);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> hms{local - day};
  WallTime w;
  w.year = static_cast<int>(ymd.year());
  w.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  w.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  w.hour = static_cast<int>(hms.hours().count());
  w.minute = static_cast<int>(hms.minutes().count());
  w.second = static_cast<int>(hms.seconds().count());
  w.weekday = static_cast<int>(weekday{day}.c_encoding());
  // The unshifted input, so one moment has the same value in every zone.
  w.epochSeconds = epochSeconds;
  w.utcOffsetSeconds = utcOffsetSeconds;
  return w;
}

std::int64_t Clocks::epochSeconds() const {
  std::int64_t base = fixedEpoch_ ? *fixedEpoch_
                                  : std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
  return base + offset_;
}

WallTime Clocks::utcNow() const { return breakDownTime(epochSeconds(), 0); }

WallTime Clocks::localNow() const {
  // Read once, so that the zone offset and the fields belong to the same second.
  const std::int64_t now = epochSeconds();
  return breakDownTime(now, utcOffset_ ? *utcOffset_ : systemUtcOffset(now));
}

double Clocks::realtimeSinceStartup() const {
  // An empty std::function tests false, which falls through to the steady clock.
  if (realtime_) return realtime_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
}

void Clocks::setFixedTime(std::int64_t epochSeconds) { fixedEpoch_ = epochSeconds; }
void Clocks::setTimeOffset(std::int64_t seconds) { offset_ = seconds; }
// Leaves a pinned zone and a replaced real-time source in place.
void Clocks::followSystemTime() {
  fixedEpoch_.reset();
  offset_ = 0;
}
void Clocks::setUtcOffset(std::optional<int> seconds) { utcOffset_ = seconds; }
void Clocks::setRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

}  // namespace engine::platform
