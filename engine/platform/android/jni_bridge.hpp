#pragma once
// Android only (not built on the desktop): the JNI plumbing the Android services share.
//
// The Java VM comes from JNI_OnLoad; the activity from DollhouseBridge.setActivity(), which
// the game's activity calls in onCreate. Every JNI call goes through env(), which attaches
// the calling thread when it must. Java exceptions are cleared and logged, never left
// pending (a pending exception aborts the next JNI call).

#include <jni.h>

#include <string>
#include <vector>

namespace engine::platform::android {

/// The JNI environment of this thread (attached on first use); null before JNI_OnLoad.
JNIEnv* env();
/// The current activity (a global reference), or null before setActivity.
jobject activity();
/// Loads a class by its dotted name through the activity's class loader (plugin classes are
/// not visible to the system loader from native threads). A local reference, or null.
jclass findClass(const char* dottedName);
/// Clears and logs a pending Java exception; true when there was one.
bool clearException(const char* where);
/// Java strings from and to UTF-8.
jstring toJava(const std::string& s);
std::string fromJava(jstring s);
jobjectArray toJava(const std::vector<std::string>& strings);

}  // namespace engine::platform::android
