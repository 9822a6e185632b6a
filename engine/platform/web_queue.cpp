/*
 * Runs web requests through a queue and worker threads, leaving the HTTP exchange itself to
 * exchange(). get() queues a Job, work() passes it to perform(), which applies the time, redirect
 * and host rules around each exchange, and deliver() runs the callback on its caller's thread.
 * live_ lists what is neither delivered nor cancelled, and a callback runs only if its id is still
 * there. mutex_ guards the queue, the lists and stopping_; it is not held during an exchange or a
 * callback.
 */
#include "engine/platform/web_queue.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/url.hpp"

namespace engine::platform {
namespace {

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Scheme and host of a URL that checkUrl accepts (so no user information, no odd
// characters, a plain or bracketed host): the scheme before "://", the host up to the port,
// path, query or fragment.
struct ParsedUrl {
  std::string scheme, host;
};
bool parseUrl(std::string_view url, ParsedUrl& out) {
  if (checkUrl(url)) return false;
  size_t sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  out.scheme = lowerAscii(url.substr(0, sep));
  // checkUrl also accepts market URLs, which open a store page but cannot be fetched.
  if (out.scheme != "http" && out.scheme != "https") return false;
  std::string_view rest = url.substr(sep + 3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    // The brackets stay part of the host: "[::1]:80" gives "[::1]". Cutting at the first colon
    // would leave only "[".
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  out.host = lowerAscii(host);
  return !out.host.empty();
}

// Expects host in lower case and compares whole names, so a subdomain needs its own entry.
bool hostAllowed(const std::vector<std::string>& hosts, std::string_view host) {
  for (const auto& h : hosts)
    if (lowerAscii(h) == host) return true;
  return false;
}

std::unique_ptr<WebRequests>& slot() {
  static std::unique_ptr<WebRequests> s;
  return s;
}

// Runs the web callbacks at the start of each frame of the world it belongs to.
struct WebDelivery : WorldService {
  explicit WebDelivery(World& w) { w.addSystem(Phase::Input, [](World&) { web().deliver(); }); }
};

}  // namespace

// Held by shared pointers because the worker may still be using a job that cancel() has already
// taken out of live_.
struct QueuedWebRequests::Job {
  WebRequestId id = 0;
  std::string url;
  WebRequestLimits limits;
  WebCallback done;
  std::vector<std::string> redirectHosts;  // a copy: the setting may change meanwhile
  std::atomic<bool> cancelled{false};
  WebResponse response;
};

QueuedWebRequests::~QueuedWebRequests() { stopWorkers(); }

// Ends the workers and waits for them; jobs still queued or undelivered get no callback. A
// repeated call finds workers_ empty and does nothing more. The joins happen outside the lock,
// since a worker needs it to leave its loop.
void QueuedWebRequests::stopWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (auto& [id, job] : live_) job->cancelled = true;
  }
  wake_.notify_all();
  for (auto& t : workers_)
    if (t.joinable()) t.join();
  workers_.clear();
}

WebRequestId QueuedWebRequests::get(const std::string& url, const WebRequestLimits& limits, WebCallback done) {
  auto job = std::make_shared<Job>();
  job->id = ++lastId_;
  job->url = url;
  job->limits = limits;
  // A negative limit counts as 0, which refuses the first redirect.
  job->limits.maxRedirects = std::max(0, limits.maxRedirects);
  job->done = std::move(done);
  job->redirectHosts = redirectHosts();
  {
    std::lock_guard lock(mutex_);
    live_[job->id] = job;
    queue_.push_back(job);
    // Once stopping_ is set no thread may be added, as stopWorkers() could already be joining the
    // list. Otherwise a thread is added only while live requests outnumber the threads, up to
    // kWorkers.
    if (!stopping_ && workers_.size() < kWorkers && workers_.size() < live_.size())
      workers_.emplace_back([this] { work(); });
  }
  wake_.notify_one();
  return job->id;
}

bool QueuedWebRequests::cancel(WebRequestId id) {
  std::lock_guard lock(mutex_);
  auto it = live_.find(id);
  if (it == live_.end()) return false;
  // The flag reaches a job that is already running or finished; the erase below handles one still
  // waiting.
  it->second->cancelled = true;
  live_.erase(it);
  std::erase_if(queue_, [id](const std::shared_ptr<Job>& j) { return j->id == id; });
  return true;
}

size_t QueuedWebRequests::deliver() {
  std::vector<std::shared_ptr<Job>> ready;
  {
    std::lock_guard lock(mutex_);
    // Callbacks run on this private batch without the lock, so they may start or cancel requests.
    // Jobs finishing meanwhile wait for the next call.
    ready.swap(finished_);
  }
  size_t ran = 0;
  for (auto& job : ready) {
    {
      std::lock_guard lock(mutex_);
      // Cancelled after it finished, or by an earlier callback of this same batch.
      if (job->cancelled || live_.erase(job->id) == 0) continue;
    }
    if (!job->response.ok())
      log::debug("web: GET from {} failed: {} ({})", webUrlHost(job->url), webOutcomeName(job->response.outcome),
                 job->response.error);
    // An exception stays with its own job, so the others in the batch still get their answers. The
    // count includes handlers that threw.
    try {
      if (job->done) job->done(job->response);
    } catch (const std::exception& e) {
      log::error("web: the handler of a request to {} threw: {}", webUrlHost(job->url), e.what());
    } catch (...) {
      log::error("web: the handler of a request to {} threw", webUrlHost(job->url));
    }
    ++ran;
  }
  return ran;
}

size_t QueuedWebRequests::pending() const {
  std::lock_guard lock(mutex_);
  return live_.size();
}

void QueuedWebRequests::work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      // The condition is checked under the lock, so a job queued just before the wait is not
      // missed.
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = queue_.front();
      queue_.pop_front();
    }
    perform(*job);
    std::lock_guard lock(mutex_);
    // The flag is read under the mutex cancel() holds when setting it; a job cancelled during its
    // exchange is dropped here.
    if (!job->cancelled) finished_.push_back(std::move(job));
  }
}

// One GET with its redirects, on a worker thread.
void QueuedWebRequests::perform(Job& job) {
  WebResponse& r = job.response;
  ParsedUrl first;
  if (!parseUrl(job.url, first)) {
    r.outcome = WebOutcome::BadUrl;
    r.error = "not an http or https URL that may be fetched";
    return;
  }
  // A negative time limit becomes 0, so the first check in the loop answers TimedOut without an
  // exchange. The deadline is fixed once and shared by all redirects.
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(std::max(0.0, job.limits.timeoutSeconds)));
  std::string url = job.url;
  for (int redirects = 0;; ++redirects) {
    if (Clock::now() >= deadline) {
      r.outcome = WebOutcome::TimedOut;
      r.error = "time limit reached";
      return;
    }
    // Receives the deadline as a point in time, so later hops get only what is left, and the
    // cancel flag itself, which may change during the exchange.
    Exchange x = exchange(url, job.limits.maxBytes, deadline, job.cancelled);
    // Recorded before the outcome is decided, so a failure also carries the last status and URL.
    // For a refused redirect, finalUrl is the page that sent it.
    r.status = x.status;
    r.finalUrl = url;
    switch (x.kind) {
      case Exchange::Kind::TooLarge:
        r.outcome = WebOutcome::TooLarge;
        r.error = "body larger than " + std::to_string(job.limits.maxBytes) + " bytes";
        return;
      case Exchange::Kind::TimedOut:
        r.outcome = WebOutcome::TimedOut;
        r.error = "time limit reached";
        return;
      case Exchange::Kind::Failed:
        r.outcome = WebOutcome::NetworkError;
        r.error = x.error.empty() ? "no answer" : x.error;
        return;
      case Exchange::Kind::Answered:
        // Leaves only the switch; an answer goes on to the status checks below.
        break;
    }
    if (x.status >= 300 && x.status < 400) {
      if (x.location.empty()) {
        r.outcome = WebOutcome::HttpError;
        r.error = "redirect without a target";
        return;
      }
      // With a limit of 3, redirects is 0, 1 and 2 for the three followed, and the fourth is
      // refused.
      if (redirects >= job.limits.maxRedirects) {
        r.outcome = WebOutcome::TooManyRedirects;
        r.error = "more than " + std::to_string(job.limits.maxRedirects) + " redirects";
        return;
      }
      ParsedUrl next;
      // The target must be absolute here: "/list" has no scheme, fails parseUrl and ends as
      // RedirectRefused.
      if (!parseUrl(x.location, next)) {
        r.outcome = WebOutcome::RedirectRefused;
        r.error = "redirect to a URL that is not http or https";
        return;
      }
      // Measured against the original host, so each hop must return there or go to a listed host.
      if (next.host != first.host && !hostAllowed(job.redirectHosts, next.host)) {
        r.outcome = WebOutcome::RedirectRefused;
        r.error = "redirect to host '" + next.host + "', which no setting allows";
        return;
      }
      url = x.location;
      continue;
    }
    if (x.status < 200 || x.status >= 300) {
      r.outcome = WebOutcome::HttpError;
      r.error = "HTTP status " + std::to_string(x.status);
      return;
    }
    r.outcome = WebOutcome::Ok;
    r.body = std::move(x.body);
    return;
  }
}

const char* webOutcomeName(WebOutcome o) {
  switch (o) {
    case WebOutcome::Ok: return "ok";
    case WebOutcome::HttpError: return "http error";
    case WebOutcome::TooLarge: return "too large";
    case WebOutcome::TimedOut: return "timed out";
    case WebOutcome::RedirectRefused: return "redirect refused";
    case WebOutcome::TooManyRedirects: return "too many redirects";
    case WebOutcome::BadUrl: return "bad url";
    case WebOutcome::NetworkError: return "network error";
  }
  return "?";
}

std::string webUrlHost(std::string_view url) {
  ParsedUrl p;
  return parseUrl(url, p) ? p.host : std::string();
}

// Requests already started keep the list that get() copied for them.
void WebRequests::setRedirectHosts(std::vector<std::string> hosts) {
  for (auto& h : hosts) h = lowerAscii(h);
  redirectHosts_ = std::move(hosts);
}

std::string WebRequests::redirectRefusal(std::string_view fromHost, std::string_view toUrl) const {
  ParsedUrl p;
  if (!parseUrl(toUrl, p)) return "not an http or https URL";
  if (p.host == lowerAscii(fromHost) || hostAllowed(redirectHosts_, p.host)) return {};
  return "host '" + p.host + "' is not allowed";
}

WebRequests& web() {
  auto& s = slot();
  if (!s) s = makeDefaultWebRequests();
  return *s;
}

// The previous service goes to the caller with its requests; their callbacks then run only if
// deliver() is called on it.
std::unique_ptr<WebRequests> setWeb(std::unique_ptr<WebRequests> service) {
  auto old = std::move(slot());
  slot() = std::move(service);
  return old;
}

void deliverWebEachFrame(World& world) { world.service<WebDelivery>(); }

}  // namespace engine::platform
