#pragma once
// A named hook: a name and the listeners to call when something asks for that name (an
// animation's frame event, or a fixture's own code). A plain record kept in lists, written
// in the scene as {"name": "...", "actionEvent": [listeners]}.

#include <string>

#include "engine/core/reflect.hpp"

namespace game {

struct AnimationAction {
  std::string name;
  engine::Listeners actionEvent;

  /// Calls the listeners of actionEvent, the scene's first, in order.
  void InvokeAnimationAction() const { actionEvent.invoke(); }
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::AnimationAction> {
  static std::string kind() { return "animation action"; }
  static Json save(const game::AnimationAction& a) {
    return Json{{"name", a.name}, {"actionEvent", FieldTraits<Listeners>::save(a.actionEvent)}};
  }
  static void load(game::AnimationAction& a, const Json& j, LoadContext& c) {
    if (!j.is_object()) c.fail("expected {\"name\", \"actionEvent\"}, got " + jsonTypeName(j));
    a = {};
    if (j.contains("name")) {
      LoadContext::Scope s(c, "name");
      FieldTraits<std::string>::load(a.name, j["name"], c);
    }
    if (j.contains("actionEvent")) {
      LoadContext::Scope s(c, "actionEvent");
      FieldTraits<Listeners>::load(a.actionEvent, j["actionEvent"], c);
    }
  }
  static void copy(game::AnimationAction& d, const game::AnimationAction& s, CloneContext& cc) {
    d.name = s.name;
    FieldTraits<Listeners>::copy(d.actionEvent, s.actionEvent, cc);
  }
};

}  // namespace engine
