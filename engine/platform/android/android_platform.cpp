// Android only (not built on the desktop): see android_platform.hpp.
#include "engine/platform/android/android_platform.hpp"

#include <jni.h>

#include "engine/core/log.hpp"
#include "engine/platform/android/jni_bridge.hpp"

namespace engine::platform {
namespace android {
namespace {

constexpr const char* kBridge = "com.dollhouse.bridge.DollhouseBridge";

// Calls a static String method of the bridge; empty on any JNI failure (logged).
std::string callBridgeString(const char* name, const char* sig, jobject arg = nullptr) {
  JNIEnv* e = env();
  if (!e) return {};
  jclass cls = findClass(kBridge);
  if (!cls) return {};
  std::string out;
  if (jmethodID m = e->GetStaticMethodID(cls, name, sig)) {
    auto s = static_cast<jstring>(arg ? e->CallStaticObjectMethod(cls, m, arg) : e->CallStaticObjectMethod(cls, m));
    if (!clearException(name) && s) out = fromJava(s);
    if (s) e->DeleteLocalRef(s);
  } else {
    clearException(name);
  }
  e->DeleteLocalRef(cls);
  return out;
}

// Only the two kinds of link the base class lets through reach an intent; checked again here
// because an intent would open anything the system has an app for (tel:, intent:, file:).
bool isStoreOrWebLink(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  for (char& c : scheme) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const std::string rest = url.substr(scheme.size());
  return (scheme == "market" && rest.rfind("://details?id=", 0) == 0) || (scheme == "https" && rest.rfind("://", 0) == 0);
}

OpenUrlResult intentLauncher(const std::string& url) {
  JNIEnv* e = env();
  jobject act = activity();
  if (!e || !act) return {"the activity is not known yet"};
  jclass cls = findClass(kBridge);
  if (!cls) return {"the Java bridge is missing"};
  bool ok = false;
  if (jmethodID m = e->GetStaticMethodID(cls, "openUrl", "(Landroid/app/Activity;Ljava/lang/String;)Z")) {
    jstring s = toJava(url);
    ok = e->CallStaticBooleanMethod(cls, m, act, s);
    e->DeleteLocalRef(s);
  }
  const bool threw = clearException("openUrl");
  e->DeleteLocalRef(cls);
  if (threw) return {"the system refused the link"};
  return ok ? OpenUrlResult{} : OpenUrlResult{"no app on the device opens the link"};
}

}  // namespace

PathResult unpackedAssetsFolder() {
  jobject act = activity();
  if (!act) return {{}, "the activity is not known yet"};
  std::string path = callBridgeString("unpackAssets", "(Landroid/content/Context;)Ljava/lang/String;", act);
  if (path.empty() || path.front() != '/') return {{}, "the game's content could not be unpacked (see the Java log)"};
  return {path, {}};
}

AndroidPlatform::AndroidPlatform() : AndroidPlatform(LinkLauncher{}) {}

AndroidPlatform::AndroidPlatform(LinkLauncher launcher) : launcher_(std::move(launcher)) {
  if (!launcher_) launcher_ = intentLauncher;
}

std::optional<LocaleInfo> AndroidPlatform::systemLocale() const {
  // A BCP 47 tag ("zh-Hant-TW", "en-US"); parseLocale reads those as well as POSIX names.
  const std::string tag = callBridgeString("localeTag", "()Ljava/lang/String;");
  if (tag.empty()) return std::nullopt;
  return parseLocale(tag);
}

PathResult AndroidPlatform::systemDataFolder() const {
  jobject act = activity();
  if (!act) return {{}, "the activity is not known yet, so neither is its files folder"};
  std::string path = callBridgeString("filesDir", "(Landroid/content/Context;)Ljava/lang/String;", act);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path.front() != '/') return {{}, "the system gave no files folder for the app"};
  return {path, {}};
}

std::string AndroidPlatform::systemDeviceModel() const {
  return callBridgeString("deviceModel", "()Ljava/lang/String;");
}

OpenUrlResult AndroidPlatform::launchUrl(const std::string& url) {
  if (!isStoreOrWebLink(url)) return {"only store pages and https pages are opened"};
  return launcher_(url);
}

}  // namespace android
}  // namespace engine::platform
