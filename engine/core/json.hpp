#pragma once
// The JSON type of the engine: keeps member order, so files and dumps read the way they
// were written.
#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
