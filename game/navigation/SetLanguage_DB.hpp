#pragma once
// Picks the display of one slot of the skeleton on its object by language: `index_CH` when
// the game speaks Chinese, `index_EN` otherwise. It waits 0.2 s after it starts, so that the
// skeleton has built its slots; a language changed in the grown-up corner applies at once.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"

namespace game {

class SetLanguage_DB : public engine::Component {
 public:
  std::string slotName;
  int index_CH = 0;
  int index_EN = 0;

  static constexpr float kDelaySeconds = 0.2f;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Sets the slot's display for a language; false when there is no skeleton or no such slot.
  bool Apply(bool chinese);

 private:
  engine::Routine ApplyLater();
};

}  // namespace game
