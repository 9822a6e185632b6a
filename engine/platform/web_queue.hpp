#pragma once
// The part of a web-request service every platform shares: the queue and its worker
// threads, the limits, the redirect policy, cancellation and delivery on the game thread.
// A platform supplies only one HTTP exchange (one GET, no redirects followed) in exchange();
// the desktop's is libcurl (desktop_web.cpp), Android's is HttpURLConnection (android/android_web.cpp).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/platform/web.hpp"

namespace engine::platform {

class QueuedWebRequests : public WebRequests {
 public:
  using Clock = std::chrono::steady_clock;

  /// What one exchange brought back.
  struct Exchange {
    enum class Kind { Answered, TooLarge, TimedOut, Failed } kind = Kind::Failed;
    int status = 0;          ///< HTTP status when answered
    std::string body;        ///< the body when answered with 2xx (at most maxBytes)
    std::string location;    ///< the absolute redirect target of a 3xx; empty when none
    std::string error;       ///< why it failed
  };

  ~QueuedWebRequests() override;

  WebRequestId get(const std::string& url, const WebRequestLimits& limits, WebCallback done) final;
  bool cancel(WebRequestId id) final;
  size_t deliver() final;
  size_t pending() const final;

 protected:
  QueuedWebRequests() = default;
  /// Stops the workers; a subclass calls it first thing in its destructor, so that no
  /// exchange runs on a half-destroyed object.
  void stopWorkers();
  /// One GET of `url` (http or https, checked already), sending only the user agent
  /// kWebUserAgent, storing no cookies, following no redirect; a body larger than `maxBytes`
  /// ends it as TooLarge, reaching `deadline` (or `cancelled` turning true) as TimedOut.
  /// Runs on a worker thread.
  virtual Exchange exchange(const std::string& url, size_t maxBytes, Clock::time_point deadline,
                            const std::atomic<bool>& cancelled) = 0;
 private:
  struct Job;
  void work();
  void perform(Job& job);

  static constexpr size_t kWorkers = 3;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  WebRequestId lastId_ = 0;  // game thread only
  std::unordered_map<WebRequestId, std::shared_ptr<Job>> live_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> finished_;
  std::vector<std::thread> workers_;
};

}  // namespace engine::platform
