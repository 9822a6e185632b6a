#pragma once
// What URLs the game may hand to the system. Store pages and web pages only: a URL comes from
// scene data or a server document, so anything else (local files, scripts, options for the
// opener program) is refused before it reaches the system.

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// Longest URL we pass on; store and web links are far shorter.
inline constexpr size_t kMaxUrlLength = 2048;

/// Why `url` may not be opened, or nullopt when it may. Accepts http://, https:// and
/// market:// URLs with a plain host, printable ASCII only, valid percent escapes.
std::optional<std::string> checkUrl(std::string_view url);

}  // namespace engine::platform
