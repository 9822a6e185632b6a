#include "engine/platform/clock.hpp"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/desktop_platform.hpp"
#include "tests/engine/platform/test_support.hpp"

namespace engine::platform {
namespace {

TEST(Clock, BreakDownTable) {
  struct Case {
    std::int64_t epoch;
    int offset;
    WallTime expected;  // epochSeconds and utcOffsetSeconds are filled in below
  };
  const Case cases[] = {
      {0, 0, {1970, 1, 1, 0, 0, 0, 4}},
      {-1, 0, {1969, 12, 31, 23, 59, 59, 3}},
      {951782400, 0, {2000, 2, 29, 0, 0, 0, 2}},    // leap day of a century leap year
      {4102444800, 0, {2100, 1, 1, 0, 0, 0, 5}},    // 2100 is no leap year
      {4102444800 - 1, 0, {2099, 12, 31, 23, 59, 59, 4}},
      {1704126600, 8 * 3600, {2024, 1, 2, 0, 30, 0, 2}},        // Beijing crosses midnight
      {1735697700, -5 * 3600, {2024, 12, 31, 21, 15, 0, 2}},    // back across a new year
      {1735680907, 5 * 3600 + 1800, {2025, 1, 1, 3, 5, 7, 3}},  // half-hour zone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch);
    WallTime want = c.expected;
    want.epochSeconds = c.epoch;
    want.utcOffsetSeconds = c.offset;
    EXPECT_EQ(breakDownTime(c.epoch, c.offset), want);
  }
}

TEST(Clock, FixedTimeOffsetAndZone) {
  Clocks clocks;
  clocks.setFixedTime(1704126600);  // 2024-01-01 16:30:00 UTC, a Monday
  clocks.setUtcOffset(8 * 3600);
  EXPECT_EQ(clocks.epochSeconds(), 1704126600);
  EXPECT_EQ(clocks.epochSeconds(), 1704126600);  // stays put

  WallTime utc = clocks.utcNow();
  EXPECT_EQ(utc.hour, 16);
  EXPECT_EQ(utc.weekday, 1);
  EXPECT_EQ(utc.utcOffsetSeconds, 0);
  WallTime local = clocks.localNow();
  EXPECT_EQ(local.day, 2);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.minute, 30);
  EXPECT_EQ(local.epochSeconds, utc.epochSeconds);

  // An offset moves a fixed clock too: 21:35 local, the time the talking clock reads out.
  clocks.setTimeOffset(-(2 * 3600 + 55 * 60));
  local = clocks.localNow();
  EXPECT_EQ(local.hour, 21);
  EXPECT_EQ(local.minute, 35);
  EXPECT_EQ(local.day, 1);

  clocks.followSystemTime();
  const auto sysNow = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(clocks.epochSeconds()), static_cast<double>(sysNow), 5.0);
}

TEST(Clock, OffsetShiftsTheSystemClock) {
  Clocks clocks;
  clocks.setTimeOffset(86400);
  const auto sysNow = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(clocks.epochSeconds()), static_cast<double>(sysNow + 86400),
              5.0);
}

TEST(Clock, LocalTimeFollowsTheSystemZoneUnlessPinned) {
  test::EnvGuard env({"TZ"});
  env.set("TZ", "CST-8");  // POSIX form: eight hours east of UTC, no daylight saving
  ::tzset();
  Clocks clocks;
  clocks.setFixedTime(1704126600);
  EXPECT_EQ(clocks.localNow().utcOffsetSeconds, 8 * 3600);
  EXPECT_EQ(clocks.localNow().hour, 0);

  clocks.setUtcOffset(-3600);
  EXPECT_EQ(clocks.localNow().hour, 15);
  clocks.setUtcOffset(std::nullopt);
  EXPECT_EQ(clocks.localNow().hour, 0);

  env.set("TZ", "UTC0");
  ::tzset();
  EXPECT_EQ(clocks.localNow().utcOffsetSeconds, 0);
  EXPECT_EQ(clocks.localNow(), clocks.utcNow());
  env.unset("TZ");
  ::tzset();
}

TEST(Clock, RealtimeIsMonotonicAndReplaceable) {
  Clocks clocks;
  const double a = clocks.realtimeSinceStartup();
  const double b = clocks.realtimeSinceStartup();
  EXPECT_GE(a, 0.0);
  EXPECT_GE(b, a);

  double fake = 12.5;
  clocks.setRealtimeSource([&fake] { return fake; });
  EXPECT_DOUBLE_EQ(clocks.realtimeSinceStartup(), 12.5);
  fake = 13.0;
  EXPECT_DOUBLE_EQ(clocks.realtimeSinceStartup(), 13.0);
  // A fixed wall clock does not stop real time, and the other way round.
  clocks.setFixedTime(0);
  EXPECT_DOUBLE_EQ(clocks.realtimeSinceStartup(), 13.0);

  clocks.setRealtimeSource({});
  EXPECT_GE(clocks.realtimeSinceStartup(), b);
  EXPECT_EQ(clocks.epochSeconds(), 0);
}

TEST(Clock, PlatformExposesItsClocks) {
  DesktopPlatform p;
  p.clocks().setFixedTime(951782400);
  p.clocks().setUtcOffset(0);
  p.clocks().setRealtimeSource([] { return 3.25; });
  EXPECT_EQ(p.utcTime().month, 2);
  EXPECT_EQ(p.localTime().day, 29);
  EXPECT_DOUBLE_EQ(p.realtimeSinceStartup(), 3.25);
}

}  // namespace
}  // namespace engine::platform
