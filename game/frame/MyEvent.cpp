#include "game/frame/MyEvent.hpp"

namespace game {

void MyEvent::start() {
  // Listeners in "Main" subscribe to the hub made in "Start"; it must outlive that scene.
  world().dontDestroyOnLoad(&gameObject());
}

DH_REGISTER_COMPONENT(MyEvent);

}  // namespace game
