/*
 * Keeps two process-wide objects, both built on first use: the queue that carries work to the main
 * thread and the set of service slots.
 */
#include "engine/platform/services.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace engine::platform {

void MainThreadQueue::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(std::move(fn));
}

size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole list lets the work run unlocked. A piece that calls post() would otherwise
    // block on the mutex its own thread holds; now it lands in the next drain.
    now.swap(queue_);
  }
  for (auto& fn : now) {
    // A plugin's report must never take the frame loop down with it.
    try {
      fn();
    } catch (const std::exception& e) {
      log::error("platform: a report from a native service failed: {}", e.what());
    } catch (...) {
      log::error("platform: a report from a native service failed");
    }
  }
  return now.size();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

MainThreadQueue& mainThread() {
  static MainThreadQueue queue;
  return queue;
}

NativeServices makeDefaultServices();

NativeServices& services() {
  static NativeServices s = makeDefaultServices();
  return s;
}

}  // namespace engine::platform
