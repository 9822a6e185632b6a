/*
 * Makes a click on the button object start the rating prompt.
 */
#include "game/services/HaoPingBtn.hpp"

#include "game/services/GetHighPraise.hpp"

namespace game {

void HaoPingBtn::awake() {
  OnMouseClick.add(this, [] { GetHighPraise::HighPraise(); });
}

DH_REGISTER_COMPONENT(HaoPingBtn);

}  // namespace game
