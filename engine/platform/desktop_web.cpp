// The desktop's web requests: one HTTP exchange through libcurl; the queue, limits and
// redirect policy are shared (web_queue.cpp).

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/web_queue.hpp"

namespace engine::platform {
namespace {

// Shared by all instances: libcurl's global setup runs once per process, however many request
// objects are made.
std::once_flag gCurlInit;

// The state of one exchange, living on its stack; libcurl hands a pointer to it to both callbacks.
struct Transfer {
  size_t maxBytes;
  const std::atomic<bool>* cancelled;
  QueuedWebRequests::Clock::time_point deadline;
  std::string body;
  bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Reaching the limit exactly is allowed. With a limit of 1000 and 900 bytes held, a block of 100
  // is kept and one of 200 is refused whole.
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer: nothing beyond the limit is ever held
  }
  t->body.append(data, n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero return aborts the transfer with the same code for both causes; exchange() tells
  // them apart by the cancelled flag.
  if (t->cancelled->load(std::memory_order_relaxed)) return 1;
  if (QueuedWebRequests::Clock::now() >= t->deadline) return 1;
  return 0;
}

class CurlWebRequests final : public QueuedWebRequests {
 public:
  CurlWebRequests() { std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); }); }
  // Workers call the virtual exchange(), so they must stop while this class still exists; the base
  // destructor would be too late.
  ~CurlWebRequests() override { stopWorkers(); }

 protected:
  Exchange exchange(const std::string& url, size_t maxBytes, Clock::time_point deadline,
                    const std::atomic<bool>& cancelled) override {
    Exchange x;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Less than a millisecond left rounds to 0, which libcurl would take as no time limit at all.
    if (left <= 0) {
      x.kind = Exchange::Kind::TimedOut;
      return x;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
      x.error = "could not start a transfer";
      return x;
    }
    Transfer t{maxBytes, &cancelled, deadline, {}, false};
    const std::string agent(kWebUserAgent);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which do not suit worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are checked by the queue
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(left));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(left));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress calls are off by default; without this onProgress never runs and a cancel goes
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Refuses early when the server announces a larger size; onBody covers bodies of unannounced
    // length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    // A local test server must not be sent through a proxy of the environment.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    x.status = int(status);
    // Tested first, because a block refused by onBody surfaces as a plain write error and would
    // otherwise count as Failed.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
      x.kind = Exchange::Kind::TooLarge;
    } else if (rc == CURLE_OPERATION_TIMEDOUT || (rc == CURLE_ABORTED_BY_CALLBACK && !cancelled.load())) {
      x.kind = Exchange::Kind::TimedOut;
    } else if (rc != CURLE_OK) {
      x.kind = Exchange::Kind::Failed;
      x.error = cancelled.load() ? "cancelled" : curl_easy_strerror(rc);
    } else {
      x.kind = Exchange::Kind::Answered;
      // Set to the absolute address libcurl would have followed. The handle owns the memory, so it
      // is copied into x before the cleanup.
      char* location = nullptr;
      if (status >= 300 && status < 400 && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
          location)
        x.location = location;
      x.body = std::move(t.body);
    }
    curl_easy_cleanup(curl);
    return x;
  }
};

}  // namespace

std::unique_ptr<WebRequests> makeCurlWebRequests() { return std::make_unique<CurlWebRequests>(); }
std::unique_ptr<WebRequests> makeDefaultWebRequests() { return makeCurlWebRequests(); }

}  // namespace engine::platform
