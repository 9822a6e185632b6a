// Android only (not built on the desktop): the web requests over HttpURLConnection.
//
// The queue, the limits, the redirect policy, cancellation and delivery on the game thread
// are the shared ones (web_queue.cpp); one exchange is a call of the static
// com.dollhouse.bridge.WebFetch.get(url, maxBytes, timeoutMs, userAgent) on a worker thread
// (env() attaches it). A cancelled request runs on until its read ends or its time limit
// does, and its answer is dropped.

#include <jni.h>

#include <algorithm>

#include "engine/platform/android/jni_bridge.hpp"
#include "engine/platform/web_queue.hpp"

namespace engine::platform {
namespace {

constexpr const char* kWebFetch = "com.dollhouse.bridge.WebFetch";

class AndroidWebRequests final : public QueuedWebRequests {
 public:
  ~AndroidWebRequests() override { stopWorkers(); }

 protected:
  Exchange exchange(const std::string& url, size_t maxBytes, Clock::time_point deadline,
                    const std::atomic<bool>&) override {
    Exchange x;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      x.kind = Exchange::Kind::TimedOut;
      return x;
    }
    JNIEnv* e = android::env();
    jclass cls = e ? android::findClass(kWebFetch) : nullptr;
    if (!cls) {
      x.error = "no web bridge";
      return x;
    }
    jmethodID get =
        e->GetStaticMethodID(cls, "get", "(Ljava/lang/String;IILjava/lang/String;)Lcom/dollhouse/bridge/WebFetch;");
    jstring jurl = android::toJava(url);
    jstring jagent = android::toJava(std::string(kWebUserAgent));
    jint jmax = jint(std::min<size_t>(maxBytes, 0x7fffffff));
    jobject r = get ? e->CallStaticObjectMethod(cls, get, jurl, jmax, jint(std::min<long long>(left, 0x7fffffff)), jagent)
                    : nullptr;
    e->DeleteLocalRef(jurl);
    e->DeleteLocalRef(jagent);
    if (android::clearException("WebFetch.get") || !r) {
      e->DeleteLocalRef(cls);
      x.error = "the web bridge failed";
      return x;
    }
    int kind = e->GetIntField(r, e->GetFieldID(cls, "kind", "I"));
    x.status = e->GetIntField(r, e->GetFieldID(cls, "status", "I"));
    auto location = static_cast<jstring>(e->GetObjectField(r, e->GetFieldID(cls, "location", "Ljava/lang/String;")));
    auto error = static_cast<jstring>(e->GetObjectField(r, e->GetFieldID(cls, "error", "Ljava/lang/String;")));
    auto body = static_cast<jbyteArray>(e->GetObjectField(r, e->GetFieldID(cls, "body", "[B")));
    x.location = android::fromJava(location);
    x.error = android::fromJava(error);
    if (body) {
      jsize n = e->GetArrayLength(body);
      if (size_t(n) <= maxBytes) {
        x.body.resize(size_t(n));
        e->GetByteArrayRegion(body, 0, n, reinterpret_cast<jbyte*>(x.body.data()));
      } else {
        kind = 1;  // the Java side never sends more, but the limit is ours to keep
      }
    }
    for (jobject o : {static_cast<jobject>(location), static_cast<jobject>(error), static_cast<jobject>(body), r})
      if (o) e->DeleteLocalRef(o);
    e->DeleteLocalRef(cls);
    android::clearException("WebFetch fields");
    switch (kind) {
      case 0: x.kind = Exchange::Kind::Answered; break;
      case 1: x.kind = Exchange::Kind::TooLarge; break;
      case 2: x.kind = Exchange::Kind::TimedOut; break;
      default: x.kind = Exchange::Kind::Failed; break;
    }
    return x;
  }
};

}  // namespace

std::unique_ptr<WebRequests> makeDefaultWebRequests() { return std::make_unique<AndroidWebRequests>(); }

}  // namespace engine::platform
