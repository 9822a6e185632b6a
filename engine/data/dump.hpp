#pragma once
// The state dump: every object's path, active flag, world position and declared fields.
// Sections added by the game (active room, return stack, saved document) go in through
// addDumpSection.

#include <functional>
#include <string>

#include "engine/core/json.hpp"
#include "engine/core/world.hpp"

namespace engine {

/// Adds a named section to every dump (e.g. "activeRoom"); the function makes its value.
void addDumpSection(std::string name, std::function<Json(World&)> make);
Json dumpWorld(World& world);
/// Writes the dump as indented JSON; returns an error text, empty on success.
std::string writeDump(World& world, const std::string& file);

}  // namespace engine
