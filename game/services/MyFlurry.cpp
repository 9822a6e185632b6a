/*
 * Keeps analytics calls as an in-memory list of records and measures named spans of time.
 * StartTime stores a clock reading under the name in timer_Dic; EndTime takes it out again and
 * records the difference. Records and timings are static, so the logging calls need no instance of
 * the component.
 */
#include "game/services/MyFlurry.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace game {

std::vector<MyFlurry::Record>& MyFlurry::records() {
  // Built on first use, so a call made during another file's static initialisation still finds a
  // ready list.
  static std::vector<Record> r;
  return r;
}

double MyFlurry::Now() {
  if (engine::World* w = engine::World::current()) return w->time().realtimeSinceStartup;
  return engine::platform::current().realtimeSinceStartup();
}

void MyFlurry::awake() { world().dontDestroyOnLoad(&gameObject()); }

void MyFlurry::LogEvent(const std::string& eventName) {
  records().push_back({Record::Kind::Event, eventName, 0});
  engine::log::debug("----------------{}", eventName);
}

void MyFlurry::StartTime(const std::string& eventName) {
  if (timer_Dic.count(eventName))
    engine::log::warn("analytics: timing \"{}\" was already running; it starts again now", eventName);
  timer_Dic[eventName] = Now();
  records().push_back({Record::Kind::TimerStart, eventName, 0});
}

void MyFlurry::EndTime(const std::string& eventName) {
  auto it = timer_Dic.find(eventName);
  if (it == timer_Dic.end()) {
    engine::log::error("fireBase 时间 键名不存在: {}", eventName);
    return;
  }
  const double seconds = Now() - it->second;
  // Removing the entry sends a second EndTime for the same name to the error above. A start at
  // 12.0 and an end at 15.5 record 3.5 once.
  timer_Dic.erase(it);
  records().push_back({Record::Kind::TimerEnd, eventName, seconds});
  engine::log::debug("END  $$$$$$$$$$$$$$$$$$$$$$$$$$结束 {} {}", eventName, seconds);
}

std::vector<std::string> MyFlurry::RecordedNames(Record::Kind kind) {
  std::vector<std::string> out;
  for (const Record& r : records())
    if (r.kind == kind) out.push_back(r.name);
  return out;
}

void MyFlurry::ClearRecords() {
  records().clear();
  timer_Dic.clear();
}

DH_REGISTER_COMPONENT(MyFlurry);

}  // namespace game
