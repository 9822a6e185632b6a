#pragma once
// The map button of the house's UI: a click opens the big map. It is shown only in the
// Apartment (MyUI shows and hides it).

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"

namespace game {

class BigMap;

class BigMap_Btn : public engine::Component {
 public:
  engine::Handle<BigMap> bigMap;

  static void declareFields(engine::Fields& f);
  void awake() override;
  void OnClick();
};

}  // namespace game
