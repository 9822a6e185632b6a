/*
 * Keeps one atomic process-wide debug flag and sets spdlog's global level to match it.
 */
#include "engine/core/log.hpp"

#include <atomic>

namespace engine::log {
namespace {
std::atomic<bool> gDebug{true};
}
void setDebugEnabled(bool enabled) {
  gDebug = enabled;
  spdlog::set_level(enabled ? spdlog::level::debug : spdlog::level::warn);
}
bool debugEnabled() { return gDebug; }
}  // namespace engine::log
