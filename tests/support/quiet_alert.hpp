#pragma once
// A native alert for tests that are not about alerts: it writes down what it was asked to
// show and shows nothing, so the rating prompt that a room visit offers does not cover the
// house the test is playing with. Install it in the platform's services and drop the alert
// the game picked before (MyAlert::ResetPlugin).

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/services.hpp"

namespace testsupport {

class QuietAlert final : public engine::platform::AlertService {
 public:
  bool show(const std::vector<std::string>& strings, std::function<void(int)>) override {
    shown.push_back(strings);
    return true;
  }
  std::vector<std::vector<std::string>> shown;
};

}  // namespace testsupport
