// Android only (not built on the desktop): the native services of services.hpp over the
// Java plugins, and the Android platform of platform.hpp.
//
// Each plugin report arrives on a Java thread through a small proxy class
// (java/com/dollhouse/bridge/*Proxy.java) that calls one of the native functions at the end of
// this file with the address of its C++ owner; the report is posted to mainThread() and
// reaches the game on its next frame.

#include <jni.h>

#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/platform/android/jni_bridge.hpp"
#include "engine/platform/services.hpp"

namespace engine::platform {
namespace android {
namespace {

// These dotted names go to findClass. The JNI signatures further down spell some of the same
// classes with slashes, so renaming or moving a Java class means changing both.
constexpr const char* kBridge = "com.dollhouse.bridge.DollhouseBridge";
constexpr const char* kAdsManager = "com.ruvoland.stagekit.ads.AdsManager";
constexpr const char* kAdsProxy = "com.dollhouse.bridge.AdsClientProxy";
constexpr const char* kPrivacyManager = "com.ruvoland.android.privacy.PrivacyManager";
constexpr const char* kPrivacyProxy = "com.dollhouse.bridge.PrivacyClosedProxy";
constexpr const char* kAlertPlugin = "com.dollhouse.alert.AlertViewPlugin";
constexpr const char* kAlertProxy = "com.dollhouse.bridge.AlertCallbackProxy";

// Calls a static method of the bridge class; returns false on any JNI failure.
template <class... A>
bool callBridgeBool(const char* name, const char* sig, A... args) {
  JNIEnv* e = env();
  jclass cls = findClass(kBridge);
  if (!e || !cls) return false;
  jmethodID m = e->GetStaticMethodID(cls, name, sig);
  // A missing method leaves m null and a Java exception pending. The call is then skipped, and the
  // class reference can still be deleted because JNI allows DeleteLocalRef while an exception is
  // pending.
  bool ok = m && e->CallStaticBooleanMethod(cls, m, args...);
  e->DeleteLocalRef(cls);
  // clearException stands first so that it runs even when ok is false; a pending exception left
  // behind would make the next JNI call illegal.
  return !clearException(name) && ok;
}

// Makes a Java proxy that carries the owner's address as a long and passes it back with each
// report. The native functions cast that long straight to a concrete type, so the pointer given
// here must be of exactly that type, not a base class, and the owner must stay alive while the
// proxy can still report. Returns a global reference, or null when the class is not found or the
// constructor throws.
jobject newProxy(const char* cls, void* owner) {
  JNIEnv* e = env();
  jclass c = findClass(cls);
  if (!e || !c) return nullptr;
  jmethodID ctor = e->GetMethodID(c, "<init>", "(J)V");
  // The "(J)V" constructor reads a 64-bit value from the variable arguments, so the address is
  // widened to jlong even where pointers have 32 bits.
  jobject local = e->NewObject(c, ctor, jlong(reinterpret_cast<intptr_t>(owner)));
  e->DeleteLocalRef(c);
  if (clearException(cls)) return nullptr;
  // A local reference is valid only on this thread and until control returns to Java; the global
  // one can be kept in a field and used later.
  jobject global = e->NewGlobalRef(local);
  e->DeleteLocalRef(local);
  return global;
}

// Passes no arguments to the method, so sig may only describe one without parameters; the banner
// calls that take values look up their methods themselves. A null obj is ignored, which lets
// callers skip the check for a kit that was never loaded.
void callVoid(jobject obj, const char* name, const char* sig = "()V") {
  JNIEnv* e = env();
  if (!e || !obj) return;
  jclass c = e->GetObjectClass(obj);
  if (jmethodID m = e->GetMethodID(c, name, sig)) e->CallVoidMethod(obj, m);
  e->DeleteLocalRef(c);
  clearException(name);
}

// False also stands for a null object, a missing method or an exception, so a readiness question
// asked before init, or without the kit, reads as not ready.
bool callBool(jobject obj, const char* name) {
  JNIEnv* e = env();
  if (!e || !obj) return false;
  jclass c = e->GetObjectClass(obj);
  jmethodID m = e->GetMethodID(c, name, "()Z");
  bool r = m && e->CallBooleanMethod(obj, m);
  e->DeleteLocalRef(c);
  return !clearException(name) && r;
}

// ---------------------------------------------------------------------------- adverts

class AndroidAds final : public AdsPlugin {
 public:
  void init(const AdsInit& in, std::weak_ptr<AdsListener> listener) override {
    listener_ = std::move(listener);
    JNIEnv* e = env();
    jclass c = findClass(kAdsManager);
    if (!e || !c) {
      // manager_ stays null from here, so on a first init without the kit the show calls do
      // nothing and the ready checks answer false.
      log::error("ads: the advertising kit {} is not in this build", kAdsManager);
      return;
    }
    jobject local = e->NewObject(c, e->GetMethodID(c, "<init>", "()V"));
    manager_ = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    // Made before the kit's init runs, since it is an argument of that call and reports may begin
    // as soon as the kit has it.
    proxy_ = newProxy(kAdsProxy, this);
    jstring platform = toJava(in.platform), server = toJava(in.localServer);
    // The arguments must follow this signature by position. The two booleans (traceable, test) and
    // the two strings (platform, server) share types, so swapping either pair would compile and
    // run with wrong values.
    jmethodID init = e->GetMethodID(c, "init",
                                    "(Landroid/app/Activity;Lcom/ruvoland/stagekit/ads/AdsManager$IAdsClient;ZLjava/lang/String;ZILjava/lang/String;)V");
    if (init)
      e->CallVoidMethod(manager_, init, activity(), proxy_, jboolean(in.traceable), platform, jboolean(in.test),
                        jint(in.srcOrientation), server);
    clearException("AdsManager.init");
    e->DeleteLocalRef(platform);
    e->DeleteLocalRef(server);
    e->DeleteLocalRef(c);
  }
  // The name is matched exactly, case included: a capital S here, while the consent kit's method
  // is looked up as showProtocol.
  void showProtocol() override { callVoid(manager_, "ShowProtocol"); }
  bool isAppBackground() override { return callBool(manager_, "isAppBackground"); }
  bool isInterstitialReady() override { return callBool(manager_, "isInterstitialReady"); }
  bool isRewardVideoReady() override { return callBool(manager_, "isRewardVideoReady"); }
  void showInterstitial() override { callVoid(manager_, "showInterstitial"); }
  void showRewardVideo() override { callVoid(manager_, "showRewardVideo"); }
  // Looks the method up itself because callVoid forwards no arguments; "(IF)V" must agree with the
  // jint and jfloat passed.
  void showBanner(int position, float width) override {
    JNIEnv* e = env();
    if (!e || !manager_) return;
    jclass c = e->GetObjectClass(manager_);
    if (jmethodID m = e->GetMethodID(c, "showBanner", "(IF)V")) e->CallVoidMethod(manager_, m, jint(position), jfloat(width));
    e->DeleteLocalRef(c);
    clearException("showBanner");
  }
  void hideBanner(bool hidden) override {
    JNIEnv* e = env();
    if (!e || !manager_) return;
    jclass c = e->GetObjectClass(manager_);
    if (jmethodID m = e->GetMethodID(c, "hideBanner", "(Z)V")) e->CallVoidMethod(manager_, m, jboolean(hidden));
    e->DeleteLocalRef(c);
    clearException("hideBanner");
  }
  void setBannerPosition(int position) override {
    JNIEnv* e = env();
    if (!e || !manager_) return;
    jclass c = e->GetObjectClass(manager_);
    if (jmethodID m = e->GetMethodID(c, "setBannerPosition", "(I)V")) e->CallVoidMethod(manager_, m, jint(position));
    e->DeleteLocalRef(c);
    clearException("setBannerPosition");
  }
  void removeBanner() override { callVoid(manager_, "removeBanner"); }
  void removeAds() override { callVoid(manager_, "removeAds"); }
  void cacheAds() override { callVoid(manager_, "cacheAds"); }

  /// A report from the proxy (any thread).
  void report(std::function<void(AdsListener&)> what) {
    // The task holds its own copy of the weak pointer and locks it only when it runs, so a
    // listener destroyed between the report and the next frame is skipped rather than called.
    mainThread().post([l = listener_, what = std::move(what)] {
      if (auto listener = l.lock()) what(*listener);
    });
  }

 private:
  // Weak, so the adverts do not keep the game's listener alive.
  std::weak_ptr<AdsListener> listener_;
  jobject manager_ = nullptr;
  jobject proxy_ = nullptr;
};

// ---------------------------------------------------------------------------- consent

class AndroidConsent final : public ConsentService {
 public:
  void init(int privacyType, std::function<void(bool)> onClosed) override {
    onClosed_ = std::move(onClosed);
    JNIEnv* e = env();
    jclass c = findClass(kPrivacyManager);
    if (!e || !c) {
      // No proxy is made on this path, so nothing will report a closed dialog and onClosed is not
      // run.
      log::error("consent: the privacy kit {} is not in this build", kPrivacyManager);
      return;
    }
    // The two string literals join into one signature. The manager comes from getInstance, not
    // from a constructor as in the adverts kit.
    jobject local = e->CallStaticObjectMethod(c, e->GetStaticMethodID(c, "getInstance", "()L" "com/ruvoland/android/privacy/PrivacyManager;"));
    manager_ = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    proxy_ = newProxy(kPrivacyProxy, this);
    jmethodID init = e->GetMethodID(c, "init", "(Landroid/app/Activity;Lcom/ruvoland/android/privacy/PrivacyManager$IPrivacyClosed;I)V");
    if (init) e->CallVoidMethod(manager_, init, activity(), proxy_, jint(privacyType));
    clearException("PrivacyManager.init");
    e->DeleteLocalRef(c);
  }
  void showPrivacy() override { callVoid(manager_, "showPrivacy"); }
  void showProtocol() override { callVoid(manager_, "showProtocol"); }
  void showAbout() override { callVoid(manager_, "showAbout"); }

  // Called on the Java thread that reports the closing; onClosed_ is taken and run only in the
  // posted task. The task captures this directly, so the service must still exist when the main
  // thread gets to it.
  void closed(bool traceable) {
    mainThread().post([this, traceable] {
      // One answer per dialog: a second report finds nothing to run.
      auto fn = std::move(onClosed_);
      // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing
      // this before the call also lets the handler call init again without its new callback being
      // wiped.
      onClosed_ = {};
      if (fn) fn(traceable);
    });
  }

 private:
  std::function<void(bool)> onClosed_;
  jobject manager_ = nullptr;
  jobject proxy_ = nullptr;
};

// ---------------------------------------------------------------------------- alert

class AndroidAlert final : public AlertService {
 public:
  bool show(const std::vector<std::string>& strings, std::function<void(int)> onButton) override {
    // Refused before any Java call or allocation, so onButton is simply dropped and will not run.
    if (strings.size() < 3) return false;
    JNIEnv* e = env();
    jclass c = findClass(kAlertPlugin);
    if (!e || !c) return false;
    // The plugin wants the activity in its static "mainActivity" before the first alert.
    if (jfieldID f = e->GetStaticFieldID(c, "mainActivity", "Landroid/app/Activity;")) e->SetStaticObjectField(c, f, activity());
    clearException("AlertViewPlugin.mainActivity");
    jobject plugin = e->CallStaticObjectMethod(c, e->GetStaticMethodID(c, "getInstance", "()Lcom/dollhouse/alert/AlertViewPlugin;"));
    // Each alert keeps the handler it was shown with: the proxy owns a heap copy.
    auto* handler = new std::function<void(int)>(std::move(onButton));
    // From here the handler has one of two ends: the tap function at the end of the file deletes
    // it, or the failure branch below does.
    jobject proxy = newProxy(kAlertProxy, handler);
    jobjectArray arr = toJava(strings);
    jmethodID m = e->GetMethodID(c, "showAlertView", "([Ljava/lang/String;Lcom/dollhouse/alert/AlertViewPlugin$AlertViewCallback;)V");
    if (m && plugin) e->CallVoidMethod(plugin, m, arr, proxy);
    // clearException comes first in the condition so that it is not skipped when the method or the
    // plugin is missing.
    const bool failed = clearException("showAlertView") || !m || !plugin;
    e->DeleteLocalRef(arr);
    e->DeleteLocalRef(c);
    if (plugin) e->DeleteLocalRef(plugin);
    if (failed) {
      delete handler;
      return false;
    }
    return true;
  }
};

// ---------------------------------------------------------------------------- store, orientation

class AndroidStore final : public StoreOpener {
 public:
  OpenUrlResult openStorePage(const std::string& packageId, const std::string& storePackage, bool reviews) override {
    // Checked before any Java string is made, so an invalid id never reaches the bridge.
    if (!isValidApplicationId(packageId)) return {"not a package id"};
    jstring id = toJava(packageId), store = toJava(storePackage);
    const bool ok = callBridgeBool("openStorePage", "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;Z)Z",
                                   activity(), id, store, jboolean(reviews));
    // callBridgeBool releases only the class it looked up; the strings made here are the caller's
    // to release. Native code that runs long without returning to Java would otherwise pile up
    // local references.
    env()->DeleteLocalRef(id);
    env()->DeleteLocalRef(store);
    return ok ? OpenUrlResult{} : OpenUrlResult{"no store app took the page"};
  }
};

class AndroidOrientation final : public OrientationService {
 public:
  // Asks Java on each call and keeps nothing. Java's number is cast unchanged, so the bridge must
  // use the values of ScreenOrientationCode; a failed lookup or an exception gives Unknown.
  ScreenOrientationCode orientation() const override {
    JNIEnv* e = env();
    jclass c = findClass(kBridge);
    if (!e || !c) return ScreenOrientationCode::Unknown;
    jint code = e->CallStaticIntMethod(c, e->GetStaticMethodID(c, "getOrientation", "(Landroid/app/Activity;)I"), activity());
    e->DeleteLocalRef(c);
    return clearException("getOrientation") ? ScreenOrientationCode::Unknown : ScreenOrientationCode(code);
  }
  void setOrientation(ScreenOrientationCode code) override {
    callBridgeBool("setOrientation", "(Landroid/app/Activity;I)Z", activity(), jint(code));
  }
  AutoRotations autoRotations() const override { return rotations_; }
  void setAutoRotations(const AutoRotations& r) override {
    // Stored here because autoRotations answers from this copy and does not ask Java. It holds the
    // last request even if the bridge call fails, and the defaults of AutoRotations before the
    // first one.
    rotations_ = r;
    callBridgeBool("setAutoRotations", "(Landroid/app/Activity;ZZZZ)Z", activity(), jboolean(r.landscapeLeft),
                   jboolean(r.landscapeRight), jboolean(r.portrait), jboolean(r.portraitUpsideDown));
  }

 private:
  AutoRotations rotations_;
};

}  // namespace
}  // namespace android

// Constructing the services makes no Java call; JNI is first used when a method such as init or
// show is called, so that is when the activity and the classes must be reachable.
NativeServices makeDefaultServices() {
  NativeServices s;
  s.ads = std::make_shared<android::AndroidAds>();
  s.consent = std::make_shared<android::AndroidConsent>();
  s.alert = std::make_shared<android::AndroidAlert>();
  s.store = std::make_shared<android::AndroidStore>();
  s.orientation = std::make_shared<android::AndroidOrientation>();
  return s;
}

}  // namespace engine::platform

// ---------------------------------------------------------------------------- reports from Java

using engine::platform::AdsListener;
using AdsOwner = engine::platform::android::AndroidAds;

// Java finds these functions by their exported names, built from package, class and method:
// DH_ADS_REPORT(nativeOnRewarded, OnRewarded) defines
// Java_com_dollhouse_bridge_AdsClientProxy_nativeOnRewarded. Renaming one side still compiles and
// fails only when Java calls the method.
#define DH_ADS_REPORT(javaName, call)                                                                      \
  extern "C" JNIEXPORT void JNICALL Java_com_dollhouse_bridge_AdsClientProxy_##javaName(JNIEnv*, jobject, \
                                                                                       jlong owner) {     \
    reinterpret_cast<AdsOwner*>(owner)->report([](AdsListener& l) { l.call(); });                         \
  }
DH_ADS_REPORT(nativeOnPrivacyClosed, OnPrivacyClosed)
DH_ADS_REPORT(nativeOnSplashComplete, OnSplashComplete)
DH_ADS_REPORT(nativeOnInterstitialShow, OnInterstitialShow)
DH_ADS_REPORT(nativeOnInterstitialClosed, OnInterstitialClosed)
DH_ADS_REPORT(nativeOnRewardedShow, OnRewardedShow)
DH_ADS_REPORT(nativeOnRewardedClosed, OnRewardedClosed)
DH_ADS_REPORT(nativeOnRewarded, OnRewarded)
#undef DH_ADS_REPORT

extern "C" JNIEXPORT void JNICALL Java_com_dollhouse_bridge_AdsClientProxy_nativeOnError(JNIEnv*, jobject, jlong owner, jstring msg) {
  // The text is copied out now because msg is a local reference, no longer valid when the posted
  // task runs.
  std::string m = engine::platform::android::fromJava(msg);
  reinterpret_cast<AdsOwner*>(owner)->report([m](AdsListener& l) { l.OnError(m); });
}

// Like nativeOnError, this carries a string, which the macro cannot pass; the lambda owns its
// copy.
extern "C" JNIEXPORT void JNICALL Java_com_dollhouse_bridge_AdsClientProxy_nativeOnAdLoaded(JNIEnv*, jobject, jlong owner, jstring type) {
  std::string t = engine::platform::android::fromJava(type);
  reinterpret_cast<AdsOwner*>(owner)->report([t](AdsListener& l) { l.OnAdLoaded(t); });
}

// The owner is the AndroidConsent whose init made the proxy, so the cast must name that class.
extern "C" JNIEXPORT void JNICALL Java_com_dollhouse_bridge_PrivacyClosedProxy_nativeOnPrivacyClosed(JNIEnv*, jobject, jlong owner,
                                                                                                     jboolean traceable) {
  reinterpret_cast<engine::platform::android::AndroidConsent*>(owner)->closed(traceable);
}

extern "C" JNIEXPORT void JNICALL Java_com_dollhouse_bridge_AlertCallbackProxy_nativeOnButtonTapped(JNIEnv*, jobject, jlong owner,
                                                                                                    jint index) {
  // One tap per alert: the handler is run on the main thread and freed there.
  auto* handler = reinterpret_cast<std::function<void(int)>*>(owner);
  // Captures the heap handler and the index by value, with no link to the AndroidAlert, so the
  // answer arrives even if that service is gone. The empty check matters because calling an empty
  // std::function throws, and the delete after it would be missed.
  engine::platform::mainThread().post([handler, index] {
    engine::log::info("Button tapped: {}", int(index));
    if (*handler) (*handler)(int(index));
    delete handler;
  });
}
