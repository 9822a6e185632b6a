/*
 * Fetches documents with libcurl on up to three worker threads per service and runs the callbacks
 * on whichever thread calls deliver(). get() puts a Job in live_ and queue_, a worker takes it and
 * fills its response in perform(), and finished_ holds it until deliver() hands it out. An id
 * leaves live_ on delivery or cancellation, which is what keeps a callback from running twice.
 * mutex_ guards the containers and stopping_, while the cancelled flag is atomic because a running
 * transfer polls it without the lock.
 */
#include "engine/platform/web.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/url.hpp"

namespace engine::platform {
namespace {

// Host names and schemes ignore case, so both sides of each comparison go through here. Only A to
// Z change, whatever the locale.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Scheme and host of a URL through curl's own parser, so that what we check is what curl
// will connect to.
struct ParsedUrl {
  std::string scheme, host;
};
// Fills out with a lower-case scheme and host; use them only when the result is true, since a
// refused scheme may leave them set. Flags of 0 mean curl does not guess a missing scheme, so
// "example.com/x" fails.
bool parseUrl(std::string_view url, ParsedUrl& out) {
  if (url.size() > kMaxUrlLength) return false;
  CURLU* u = curl_url();
  if (!u) return false;
  // A string_view need not end in a null character, and curl needs a C string.
  std::string text(url);
  bool ok = curl_url_set(u, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  char* host = nullptr;
  char* user = nullptr;
  if (ok) ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  if (ok) ok = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  // User information in a URL is how a link pretends to be another host.
  if (ok && curl_url_get(u, CURLUPART_USER, &user, 0) == CURLUE_OK) ok = false;
  if (ok) {
    out.scheme = lowerAscii(scheme);
    out.host = lowerAscii(host);
    ok = (out.scheme == "http" || out.scheme == "https") && !out.host.empty();
  }
  // curl_free accepts null, so every failure above can fall through to this one cleanup.
  curl_free(scheme);
  curl_free(host);
  curl_free(user);
  curl_url_cleanup(u);
  return ok;
}

// curl's global setup has to happen before transfers run on several threads; get() passes through
// this flag before it starts a worker.
std::once_flag gCurlInit;

using Clock = std::chrono::steady_clock;

// Shared by live_, queue_, finished_ and the worker. While perform() runs, only the worker touches
// response; passing the job to finished_ under the mutex makes the result visible to deliver().
struct Job {
  WebRequestId id = 0;
  std::string url;
  WebRequestLimits limits;
  WebCallback done;
  std::vector<std::string> redirectHosts;  // a copy: the setting may change meanwhile
  std::atomic<bool> cancelled{false};
  WebResponse response;
};

// State of a single hop. Each redirect gets a fresh one, so the body of a 3xx answer never mixes
// with the final body.
struct Transfer {
  Job* job;
  std::string body;
  bool tooLarge = false;
  Clock::time_point deadline;
};

// Curl calls this for each piece of the body, and a return other than n makes it fail the
// transfer. With a limit of 1000 and 900 bytes held, a piece of 200 is refused whole; one of 100
// still fits.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->job->limits.maxBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer: nothing beyond the limit is ever held
  }
  t->body.append(data, n);
  return n;
}

// A non-zero return aborts the transfer. Cancellation and the deadline give curl the same error
// code, so perform() looks at the flag and the clock to tell them apart.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  if (t->job->cancelled.load(std::memory_order_relaxed)) return 1;
  if (Clock::now() >= t->deadline) return 1;
  return 0;
}

bool hostAllowed(const std::vector<std::string>& hosts, std::string_view host) {
  for (const auto& h : hosts)
    if (lowerAscii(h) == host) return true;
  return false;
}

// One GET with its redirects, on a worker thread.
void perform(Job& job) {
  WebResponse& r = job.response;
  ParsedUrl first;
  if (!parseUrl(job.url, first)) {
    r.outcome = WebOutcome::BadUrl;
    r.error = "not an http or https URL that may be fetched";
    return;
  }
  const auto start = Clock::now();
  // A single deadline covers all hops: with a limit of 10 seconds and 4 spent on the first answer,
  // the next hop gets about 6.
  const auto deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(job.limits.timeoutSeconds));
  std::string url = job.url;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.outcome = WebOutcome::NetworkError;
    r.error = "could not start a transfer";
    return;
  }
  const std::string agent(kWebUserAgent);
  for (int redirects = 0;; ++redirects) {
    Transfer t{&job, {}, false, deadline};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The cast drops fractions, so 0.4 ms left becomes 0. Curl reads a timeout of 0 as no limit,
    // so that value must not reach the options below.
    if (left <= 0) {
      r.outcome = WebOutcome::TimedOut;
      r.error = "time limit reached";
      break;
    }
    // Resetting drops the options but keeps open connections for reuse. All options are set again
    // each round, which also replaces the pointers to the previous round's Transfer.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked here, below
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(left));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Lets curl give up early when the server announces a larger size; onBody covers answers that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.limits.maxBytes));
    // A local test server must not be sent through a proxy of the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = int(status);
    r.finalUrl = url;
    // Tested before the curl codes, because a cancelled transfer also ends as aborted by callback.
    // work() drops such a job, so this outcome is not delivered.
    if (job.cancelled.load()) {
      r.outcome = WebOutcome::NetworkError;
      r.error = "cancelled";
      break;
    }
    // A refusal by onBody reaches curl as a plain write error, so the flag has to be read before
    // the general failure branch.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      r.outcome = WebOutcome::TooLarge;
      r.error = "body larger than " + std::to_string(job.limits.maxBytes) + " bytes";
      break;
    }
    if (rc == CURLE_OPERATION_TIMEDOUT || (rc == CURLE_ABORTED_BY_CALLBACK && Clock::now() >= deadline)) {
      r.outcome = WebOutcome::TimedOut;
      r.error = "time limit reached";
      break;
    }
    if (rc != CURLE_OK) {
      r.outcome = WebOutcome::NetworkError;
      r.error = curl_easy_strerror(rc);
      break;
    }
    if (status >= 300 && status < 400) {
      char* location = nullptr;
      // Curl resolves a relative Location against the current URL, so this is the absolute address
      // it would have followed.
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (!location || !*location) {
        r.outcome = WebOutcome::HttpError;
        r.error = "redirect without a target";
        break;
      }
      // redirects counts those already followed. With a limit of 3, the fourth redirect finds it
      // at 3 and is refused, so at most four GETs are made; with 0 the first redirect is refused.
      if (redirects >= job.limits.maxRedirects) {
        r.outcome = WebOutcome::TooManyRedirects;
        r.error = "more than " + std::to_string(job.limits.maxRedirects) + " redirects";
        break;
      }
      ParsedUrl next;
      if (!parseUrl(location, next)) {
        r.outcome = WebOutcome::RedirectRefused;
        r.error = "redirect to a URL that is not http or https";
        break;
      }
      // Compared with the host first asked for, not that of the previous hop, so passing through a
      // listed host does not admit its neighbours.
      if (next.host != first.host && !hostAllowed(job.redirectHosts, next.host)) {
        r.outcome = WebOutcome::RedirectRefused;
        r.error = "redirect to host '" + next.host + "', which no setting allows";
        break;
      }
      // location belongs to the curl handle, so it is copied before the next round reuses the
      // handle.
      url = location;
      continue;
    }
    if (status < 200 || status >= 300) {
      r.outcome = WebOutcome::HttpError;
      r.error = "HTTP status " + std::to_string(status);
      break;
    }
    r.outcome = WebOutcome::Ok;
    // The body moves over only here, so a failed response keeps an empty one.
    r.body = std::move(t.body);
    break;
  }
  curl_easy_cleanup(curl);
}

class CurlWebRequests final : public WebRequests {
 public:
  CurlWebRequests() = default;
  // Setting the flags lets onProgress end running transfers instead of waiting out their time
  // limits. The lock is released before joining, because a worker needs it to finish. Callbacks
  // not yet delivered do not run.
  ~CurlWebRequests() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (auto& [id, job] : live_) job->cancelled = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
  }

  WebRequestId get(const std::string& url, const WebRequestLimits& limits, WebCallback done) override {
    std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto job = std::make_shared<Job>();
    // Counting starts at 1, so 0 is never handed out as an id.
    job->id = ++lastId_;
    job->url = url;
    job->limits = limits;
    job->limits.maxRedirects = std::max(0, limits.maxRedirects);
    job->done = std::move(done);
    job->redirectHosts = redirectHosts();
    {
      std::lock_guard lock(mutex_);
      live_[job->id] = job;
      queue_.push_back(job);
      // Threads are added only as live requests outnumber them: the first request starts one, a
      // second starts another only while the first is undelivered. The new thread waits in work()
      // until this lock is released.
      if (workers_.size() < kWorkers && workers_.size() < live_.size())
        workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
    return job->id;
  }

  // Works at every stage: a waiting job leaves the queue, a running one is stopped through its
  // flag, and a finished one is skipped by deliver().
  bool cancel(WebRequestId id) override {
    std::lock_guard lock(mutex_);
    auto it = live_.find(id);
    if (it == live_.end()) return false;
    it->second->cancelled = true;
    live_.erase(it);
    std::erase_if(queue_, [id](const std::shared_ptr<Job>& j) { return j->id == id; });
    return true;
  }

  size_t deliver() override {
    std::vector<std::shared_ptr<Job>> ready;
    {
      std::lock_guard lock(mutex_);
      // Taking the whole batch lets callbacks run without the lock, so they may call get() or
      // cancel(). Whatever finishes meanwhile waits for the next call.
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
      // One throwing handler must not cost the rest of the batch their answers; it still counts as
      // run.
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

  size_t pending() const override {
    std::lock_guard lock(mutex_);
    return live_.size();
  }

 private:
  static constexpr size_t kWorkers = 3;

  void work() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Tested before the queue is read, so jobs still waiting at shutdown are abandoned.
        if (stopping_) return;
        job = queue_.front();
        queue_.pop_front();
      }
      perform(*job);
      std::lock_guard lock(mutex_);
      // cancel() sets the flag under the same mutex, so a job cancelled before this point never
      // enters finished_.
      if (!job->cancelled) finished_.push_back(std::move(job));
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  WebRequestId lastId_ = 0;  // game thread only
  std::unordered_map<WebRequestId, std::shared_ptr<Job>> live_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> finished_;
  std::vector<std::thread> workers_;
};

std::unique_ptr<WebRequests>& slot() {
  static std::unique_ptr<WebRequests> s;
  return s;
}

// Runs the web callbacks at the start of each frame of the world it belongs to.
struct WebDelivery : WorldService {
  // web() is looked up each frame rather than captured, so a service installed later by setWeb()
  // is the one served.
  explicit WebDelivery(World& w) { w.addSystem(Phase::Input, [](World&) { web().deliver(); }); }
};

}  // namespace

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

void WebRequests::setRedirectHosts(std::vector<std::string> hosts) {
  for (auto& h : hosts) h = lowerAscii(h);
  redirectHosts_ = std::move(hosts);
}

// An empty result means the redirect is allowed.
std::string WebRequests::redirectRefusal(std::string_view fromHost, std::string_view toUrl) const {
  ParsedUrl p;
  if (!parseUrl(toUrl, p)) return "not an http or https URL";
  if (p.host == lowerAscii(fromHost) || hostAllowed(redirectHosts_, p.host)) return {};
  return "host '" + p.host + "' is not allowed";
}

// Also makes a new service after setWeb() was given null.
WebRequests& web() {
  auto& s = slot();
  if (!s) s = makeCurlWebRequests();
  return *s;
}

std::unique_ptr<WebRequests> setWeb(std::unique_ptr<WebRequests> service) {
  auto old = std::move(slot());
  slot() = std::move(service);
  return old;
}

std::unique_ptr<WebRequests> makeCurlWebRequests() { return std::make_unique<CurlWebRequests>(); }

void deliverWebEachFrame(World& world) { world.service<WebDelivery>(); }

}  // namespace engine::platform
