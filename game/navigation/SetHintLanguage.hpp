#pragma once
// Shows one of two pictures of the same hint: the Chinese one when the game speaks Chinese,
// the English one otherwise. Entry i of `englishs` and entry i of `chineses` are the same
// hint; two lists of different lengths are a scene fault, reported and left as they are.
//
// The choice is made when the behaviour starts, and made again whenever the language is
// changed in the grown-up corner (MyEvent::LanguageChanged).

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class SetHintLanguage : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> englishs;
  std::vector<engine::Handle<engine::GameObject>> chineses;

  static void declareFields(engine::Fields& f);

  void start() override;
  /// Shows the variants of `chinese` and hides the others; false (and an error) when the
  /// lists differ in length.
  bool Apply(bool chinese);
};

}  // namespace game
