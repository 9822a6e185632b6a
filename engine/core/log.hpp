#pragma once
// Logging for the whole program goes through spdlog. Debug lines can be switched off for the
// whole process at once (the game does so at start-up); warnings and errors always show.

#include <spdlog/spdlog.h>

namespace engine::log {

/// Turns debug and info lines on or off for the whole process.
void setDebugEnabled(bool enabled);
bool debugEnabled();

template <class... A> void debug(spdlog::format_string_t<A...> f, A&&... a) {
  if (debugEnabled()) spdlog::debug(f, std::forward<A>(a)...);
}
template <class... A> void info(spdlog::format_string_t<A...> f, A&&... a) {
  if (debugEnabled()) spdlog::info(f, std::forward<A>(a)...);
}
template <class... A> void warn(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::warn(f, std::forward<A>(a)...);
}
template <class... A> void error(spdlog::format_string_t<A...> f, A&&... a) {
  spdlog::error(f, std::forward<A>(a)...);
}

}  // namespace engine::log
