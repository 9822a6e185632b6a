#pragma once
// Helpers shared by the platform tests: a temporary folder and a guard that restores the
// environment variables a test changes.

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/language.hpp"
#include "support/temp_dir.hpp"

namespace engine::platform::test {

using engine::test::TempDir;


/// Saves the named variables and puts them back (set or unset) when it goes.
class EnvGuard {
 public:
  explicit EnvGuard(std::vector<std::string> names) {
    for (auto& n : names) {
      const char* v = ::getenv(n.c_str());
      saved_[n] = v ? std::optional<std::string>(v) : std::nullopt;
    }
  }
  ~EnvGuard() {
    for (auto& [n, v] : saved_) {
      if (v)
        ::setenv(n.c_str(), v->c_str(), 1);
      else
        ::unsetenv(n.c_str());
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  void set(const std::string& n, const std::string& v) { ::setenv(n.c_str(), v.c_str(), 1); }
  void unset(const std::string& n) { ::unsetenv(n.c_str()); }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

/// An environment made of a fixed table, for resolution rules that must not see the real one.
inline EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace engine::platform::test
