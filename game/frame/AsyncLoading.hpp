#pragma once
// The "Loading" scene's loader: it loads "Main" in the background with activation held
// back, counts a shown percentage up to the load's progress, and once the data is in counts
// the rest up one percent a frame before letting "Main" replace "Loading". The banner is up
// while it runs. Nothing on screen shows the counters.

#include <memory>

#include "engine/core/world.hpp"
#include "game/frame/MonoSingleton.hpp"

namespace game {

class AsyncLoading : public engine::Component {
 public:
  /// The load of "Main"; empty until the loader has started it.
  std::shared_ptr<engine::AsyncOperation> async;
  /// The load's progress in whole percent (100 once the data is in).
  int toProgress = 0;
  /// The percentage counted up so far.
  int showProgress = 0;

  /// The scene this loader brings in.
  static constexpr const char* kMainScene = "Main";

  static void declareFields(engine::Fields& f);

  void start() override;

 private:
  engine::Routine LoadMain();
};

}  // namespace game
