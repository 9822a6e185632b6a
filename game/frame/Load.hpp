#pragma once
// A loading screen that shows one of several pictures, chosen anew each time it is shown.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class Load : public engine::Component {
 public:
  /// The pictures; one of them is shown.
  std::vector<engine::Handle<engine::GameObject>> objs;

  static void declareFields(engine::Fields& f);

  /// Hides every picture, then shows one chosen uniformly at random.
  void onEnable() override;
};

}  // namespace game
