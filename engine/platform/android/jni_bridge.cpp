// Android only (not built on the desktop): see jni_bridge.hpp.
#include "engine/platform/android/jni_bridge.hpp"

#include "engine/core/log.hpp"

namespace engine::platform::android {
namespace {
// Filled in by JNI_OnLoad; the three globals below wait for setActivity, so findClass() answers
// null until both have run.
JavaVM* gVm = nullptr;
jobject gActivity = nullptr;
jobject gLoader = nullptr;
jmethodID gLoadClass = nullptr;
}  // namespace

JNIEnv* env() {
  if (!gVm) return nullptr;
  JNIEnv* e = nullptr;
  // A thread the VM already knows gets its environment here and skips the attach; only
  // JNI_EDETACHED leads to one.
  if (gVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) == JNI_EDETACHED) {
    // The NDK's jni.h declares the first argument JNIEnv**, the JDK's (which the desktop
    // build compiles these sources against as a check) void**.
#ifdef __ANDROID__
    if (gVm->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
#else
    if (gVm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
#endif
  }
  return e;
}

jobject activity() { return gActivity; }

bool clearException(const char* where) {
  JNIEnv* e = env();
  if (!e || !e->ExceptionCheck()) return false;
  e->ExceptionDescribe();
  // Must come before further JNI work: few calls are allowed while an exception is pending.
  e->ExceptionClear();
  log::error("android: a Java exception in {}", where);
  return true;
}

jclass findClass(const char* dottedName) {
  JNIEnv* e = env();
  if (!e || !gLoader) return nullptr;
  jstring name = toJava(dottedName);
  auto cls = static_cast<jclass>(e->CallObjectMethod(gLoader, gLoadClass, name));
  // Deleted by hand because an attached native thread has no Java frame whose return would free
  // its local references. DeleteLocalRef is allowed with an exception pending, so the check can
  // follow it.
  e->DeleteLocalRef(name);
  if (clearException(dottedName)) return nullptr;
  return cls;
}

jstring toJava(const std::string& s) { return env()->NewStringUTF(s.c_str()); }

std::string fromJava(jstring s) {
  if (!s) return {};
  JNIEnv* e = env();
  const char* chars = e->GetStringUTFChars(s, nullptr);
  // Copied before the release below, which ends the life of the characters.
  std::string out = chars ? chars : "";
  if (chars) e->ReleaseStringUTFChars(s, chars);
  return out;
}

jobjectArray toJava(const std::vector<std::string>& strings) {
  JNIEnv* e = env();
  jclass stringClass = e->FindClass("java/lang/String");
  jobjectArray arr = e->NewObjectArray(jsize(strings.size()), stringClass, nullptr);
  for (size_t i = 0; i < strings.size(); ++i) {
    jstring s = toJava(strings[i]);
    e->SetObjectArrayElement(arr, jsize(i), s);
    // The array now keeps the string reachable. Dropping the local reference on each pass keeps
    // the count constant, whatever the length of the vector.
    e->DeleteLocalRef(s);
  }
  e->DeleteLocalRef(stringClass);
  return arr;
}

}  // namespace engine::platform::android

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  engine::platform::android::gVm = vm;
  return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_dollhouse_bridge_DollhouseBridge_setActivity(JNIEnv* e, jclass, jobject act) {
  using namespace engine::platform::android;
  if (gActivity) e->DeleteGlobalRef(gActivity);
  // The argument is a local reference that dies when this call returns, so a global one is kept. A
  // later call replaces the activity and its loader.
  gActivity = e->NewGlobalRef(act);
  jclass actClass = e->GetObjectClass(act);
  jmethodID getLoader = e->GetMethodID(actClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = e->CallObjectMethod(act, getLoader);
  if (gLoader) e->DeleteGlobalRef(gLoader);
  gLoader = e->NewGlobalRef(loader);
  jclass loaderClass = e->FindClass("java/lang/ClassLoader");
  // A method ID is not a reference and needs no release. Looked up on the base class, it still
  // dispatches to the activity loader's own override.
  gLoadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
}
