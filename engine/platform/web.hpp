#pragma once
// Web requests: HTTP GET of small documents and images, for the few places that may talk to
// a server a setting names (the cross-promotion list, the store version lookup).
//
//   auto id = platform::web().get(url, limits, [](const WebResponse& r) { ... });
//
// What every request keeps to, whoever asks:
//   - the answer arrives on the game thread, inside deliver(), which the frame loop calls
//     once a frame (deliverWebEachFrame); never on the thread that did the download;
//   - a body is never larger than the request's byte limit: the download stops as soon as it
//     would be, so a hostile server costs at most that much memory;
//   - a request never takes longer than its time limit, redirects included;
//   - a redirect is followed only to the request's own host or to a host the redirect
//     setting names, only over http or https, and only a few times;
//   - cancel() means the callback never runs, even when the download has finished already;
//   - nothing identifies the device or the child: no cookies, no referrer, a plain user
//     agent naming only the game, no headers of our own.
// No thread is started and nothing leaves the device until the first get().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::platform {

/// How a request ended.
enum class WebOutcome {
  Ok,               ///< a 2xx answer, body complete
  HttpError,        ///< the server answered with another status (404, 500, a 3xx without target)
  TooLarge,         ///< the body would have been larger than the byte limit
  TimedOut,         ///< the time limit ran out
  RedirectRefused,  ///< a redirect led to a host or scheme the policy does not allow
  TooManyRedirects, ///< more redirects than the limit
  BadUrl,           ///< the URL is not an http(s) URL we may fetch
  NetworkError,     ///< no connection, reset, bad TLS, ...
};
const char* webOutcomeName(WebOutcome o);

/// Limits of one request.
struct WebRequestLimits {
  /// Largest body accepted, in bytes.
  size_t maxBytes = size_t(1) << 20;
  /// Longest the whole request may take, redirects included, in seconds.
  double timeoutSeconds = 10.0;
  /// Most redirects followed.
  int maxRedirects = 3;
};

/// What a request brought back.
struct WebResponse {
  WebOutcome outcome = WebOutcome::NetworkError;
  int status = 0;        ///< HTTP status of the last answer; 0 when there was none
  std::string body;      ///< complete body when ok(); empty otherwise
  std::string error;     ///< why it failed, for the log; empty when ok()
  std::string finalUrl;  ///< the URL the body came from (after redirects)
  bool ok() const { return outcome == WebOutcome::Ok; }
};

using WebRequestId = std::uint64_t;
using WebCallback = std::function<void(const WebResponse&)>;

/// The user agent every request sends: the game's name and nothing about the device.
inline constexpr std::string_view kWebUserAgent = "dollhouse/1";

/// The lower-case host of an http(s) URL, or empty when `url` is not one.
std::string webUrlHost(std::string_view url);

/// The web-request service of a platform.
class WebRequests {
 public:
  virtual ~WebRequests() = default;

  /// Starts a GET of `url`. `done` runs exactly once, inside a later deliver(), unless the
  /// request is cancelled first. A URL that may not be fetched is answered with BadUrl the
  /// same way (never at once, so callers see one order of events). Returns the id to cancel.
  virtual WebRequestId get(const std::string& url, const WebRequestLimits& limits, WebCallback done) = 0;
  /// Drops a request: its callback will not run. False when it is unknown or delivered.
  virtual bool cancel(WebRequestId id) = 0;
  /// Runs the callbacks of finished requests on the calling thread; returns how many ran.
  /// An exception from a callback is logged and goes no further.
  virtual size_t deliver() = 0;
  /// Requests started and not yet delivered or cancelled.
  virtual size_t pending() const = 0;

  /// The hosts, besides a request's own, that a redirect may lead to (exact names, any case).
  /// A setting; empty by default.
  void setRedirectHosts(std::vector<std::string> hosts);
  const std::vector<std::string>& redirectHosts() const { return redirectHosts_; }
  /// Whether a redirect from a request to `fromHost` may go on to `toUrl`; the reason when not.
  std::string redirectRefusal(std::string_view fromHost, std::string_view toUrl) const;

 private:
  std::vector<std::string> redirectHosts_;
};

/// The process's web service; made on first use by makeDefaultWebRequests().
WebRequests& web();
/// Installs `service` as web() and returns the previous one. Main thread only.
std::unique_ptr<WebRequests> setWeb(std::unique_ptr<WebRequests> service);
/// The web service of the platform this build runs on: libcurl on the desktop
/// (desktop_web.cpp), HttpURLConnection on Android (android/android_web.cpp).
std::unique_ptr<WebRequests> makeDefaultWebRequests();
/// The libcurl implementation (desktop builds).
std::unique_ptr<WebRequests> makeCurlWebRequests();

/// Makes `world` run web().deliver() at the start of every frame (once per world, however
/// often it is asked).
void deliverWebEachFrame(World& world);

}  // namespace engine::platform
