#pragma once
// Watches the title on its own object and says when a thing with a matching tag
// (CustomTitle) comes in or goes out; things without a tag are ignored.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "game/frame/CallBack.hpp"

namespace game {

class CustomTitleTarget : public engine::Component {
 public:
  /// The tag to match.
  std::string thisTitle;
  /// Called with true when a matching thing is put in, false when one is taken away.
  CallBack<bool> isTitleIn;

  static void declareFields(engine::Fields& f);

  /// Listens to the MyTitle of its object.
  void start() override;
};

}  // namespace game
