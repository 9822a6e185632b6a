/*
 * Turns the platform's data folder into a path prefix, so that a caller can append a bare file
 * name.
 */
#include "game/frame/MyPath.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"

namespace game {

std::string MyPath::_MyPath() {
  engine::platform::PathResult folder = engine::platform::current().ensureDataFolder();
  if (!folder.ok()) {
    engine::log::error("no folder to keep the game's files in: {}", folder.error);
    return {};
  }
  return folder.path + "/";
}

}  // namespace game
