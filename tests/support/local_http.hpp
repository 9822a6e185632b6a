#pragma once
// A real HTTP server on 127.0.0.1 for tests and benchmarks of the web requests: handlers are
// registered on `server` before start(), it listens on a free port on its own thread, counts
// the requests it answered, and stops (without waiting on slow handlers that check
// stopping()) when it goes out of scope.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/web.hpp"

namespace testsupport {

class LocalHttp {
 public:
  httplib::Server server;

  LocalHttp() {
    server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
  }
  ~LocalHttp() { stop(); }
  LocalHttp(const LocalHttp&) = delete;
  LocalHttp& operator=(const LocalHttp&) = delete;

  /// Binds a free port and starts serving; false when no port could be bound.
  bool start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server.is_running();
  }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }
  /// True once stop() has begun: slow handlers end their drip then.
  bool stopping() const { return stopping_; }

  int port() const { return port_; }
  /// "http://127.0.0.1:<port>" + path.
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// The same server under another host name, for redirects to "other" hosts.
  std::string otherHostUrl(const std::string& path) const {
    return "http://localhost:" + std::to_string(port_) + path;
  }
  /// Requests answered so far (slow ones count when they end).
  int requests() const { return requests_; }

  /// A handler that sends `bytes` of body a few bytes at a time, one piece every `pause`,
  /// until done or the server stops: a slow server.
  static auto drip(LocalHttp& self, size_t bytes, std::chrono::milliseconds pause) {
    return [&self, bytes, pause](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [&self, bytes, pause, sent = size_t(0)](
                                                          size_t, httplib::DataSink& sink) mutable {
        if (self.stopping() || sent >= bytes) {
          sink.done();
          return true;
        }
        std::this_thread::sleep_for(pause);
        sink.write("x", 1);
        ++sent;
        return true;
      });
    };
  }

 private:
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
};

/// Calls web.deliver() until `done()` holds or `guardSeconds` of wall time pass (a guard
/// against a hang, not a measure); returns whether done() held.
template <class Pred>
bool pumpWeb(engine::platform::WebRequests& web, Pred done, double guardSeconds = 20.0) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    web.deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testsupport
