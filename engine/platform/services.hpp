#pragma once
// [SECTION] index
//   1. Hand-over to the main thread
//   2. The native alert
//   3. The advertising plugin
//   4. The consent plugin
//   5. Store pages
//   6. Screen orientation
//   7. The set of services of a platform
//
// The services of the device that the game reaches through native plugins on Android: an
// alert dialog, the advertising kit, the privacy consent dialog, the store apps and the
// screen's orientation. The game talks only to these interfaces. A platform fills in what it
// has (the Android sources in engine/platform/android/ bridge each to its Java plugin); the
// desktop has no adverts (its plugin shows nothing and reports closing), opens store pages
// through the URL opener, and leaves the alert and the consent dialog to the game, which
// draws them itself and installs them here when the slot is empty.
//
// Threads. A plugin may report from its own thread. Every report reaches the game through
// mainThread(): the plugin posts it, and the game's frame drains the queue, so no handler of
// the game ever runs off the main thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine::platform {

// ============================================================================
// 1. Hand-over to the main thread
// ============================================================================

/// Work posted from any thread, run later on the main thread in the order posted.
class MainThreadQueue {
 public:
  /// Adds `fn` (any thread).
  void post(std::function<void()> fn);
  /// Runs everything posted before this call (main thread); work posted while it runs waits
  /// for the next drain. An exception from one piece is logged and the rest still run.
  /// Returns how many ran.
  size_t drain();
  /// Pieces waiting.
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

/// The process's queue to the main thread.
MainThreadQueue& mainThread();

// ============================================================================
// 2. The native alert
// ============================================================================

/// A dialog with a title, a message and buttons.
class AlertService {
 public:
  virtual ~AlertService() = default;
  /// Shows `strings` (title, message, then the button captions, at least three in all);
  /// `onButton` later runs once on the main thread with the tapped button's index. False
  /// when nothing could be shown (then `onButton` never runs).
  virtual bool show(const std::vector<std::string>& strings, std::function<void(int index)> onButton) = 0;
};

// ============================================================================
// 3. The advertising plugin
// ============================================================================

/// What the advertising plugin reports back; every call arrives on the main thread.
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnPrivacyClosed() {}
  virtual void OnSplashComplete() {}
  virtual void OnInterstitialShow() {}
  virtual void OnError(const std::string& errorMessage) { (void)errorMessage; }
  virtual void OnInterstitialClosed() {}
  virtual void OnRewardedShow() {}
  virtual void OnRewardedClosed() {}
  virtual void OnRewarded() {}
  virtual void OnAdLoaded(const std::string& adType) { (void)adType; }
};

/// What "init" passes to the plugin.
struct AdsInit {
  bool traceable = false;     ///< the player allowed tracking in the consent dialog
  std::string platform;       ///< the store channel's name
  bool test = false;
  int srcOrientation = 0;     ///< the orientation before the splash (ScreenOrientationCode)
  std::string localServer;
};

/// The advertising kit. Its promise to the game: OnSplashComplete once after init, and one
/// OnInterstitialClosed or OnRewardedClosed after each show.
class AdsPlugin {
 public:
  virtual ~AdsPlugin() = default;
  /// Starts the kit; reports go to `listener` while it lives.
  virtual void init(const AdsInit& init, std::weak_ptr<AdsListener> listener) = 0;
  virtual void showProtocol() = 0;
  virtual bool isAppBackground() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual bool isRewardVideoReady() = 0;
  virtual void showInterstitial() = 0;
  virtual void showRewardVideo() = 0;
  virtual void showBanner(int position, float widthFraction) = 0;
  virtual void hideBanner(bool hidden) = 0;
  virtual void setBannerPosition(int position) = 0;
  virtual void removeBanner() = 0;
  virtual void removeAds() = 0;
  virtual void cacheAds() = 0;
};

// ============================================================================
// 4. The consent plugin
// ============================================================================

/// The privacy consent dialog and the policy pages.
class ConsentService {
 public:
  virtual ~ConsentService() = default;
  /// Shows the consent dialog when the player has not answered yet; `onClosed` runs once, on
  /// the main thread, with whether tracking is allowed (at once when already answered).
  virtual void init(int privacyType, std::function<void(bool traceable)> onClosed) = 0;
  virtual void showPrivacy() = 0;
  virtual void showProtocol() = 0;
  virtual void showAbout() = 0;
};

// ============================================================================
// 5. Store pages
// ============================================================================

/// Opens a package's page in a store app.
class StoreOpener {
 public:
  virtual ~StoreOpener() = default;
  /// The page of `packageId` in the store app `storePackage` (empty: whichever store the
  /// system picks); `reviews` opens the page's reviews.
  virtual OpenUrlResult openStorePage(const std::string& packageId, const std::string& storePackage, bool reviews) = 0;
};

// ============================================================================
// 6. Screen orientation
// ============================================================================

/// The orientation codes the advertising kit speaks.
enum class ScreenOrientationCode : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

/// Which turns auto-rotation may follow.
struct AutoRotations {
  bool landscapeLeft = true, landscapeRight = true, portrait = true, portraitUpsideDown = true;
  bool operator==(const AutoRotations&) const = default;
};

class OrientationService {
 public:
  virtual ~OrientationService() = default;
  virtual ScreenOrientationCode orientation() const = 0;
  virtual void setOrientation(ScreenOrientationCode code) = 0;
  virtual AutoRotations autoRotations() const = 0;
  virtual void setAutoRotations(const AutoRotations& allowed) = 0;
};

// ============================================================================
// 7. The set of services of a platform
// ============================================================================

/// Each slot is empty when the platform has no such service.
struct NativeServices {
  std::shared_ptr<AlertService> alert;
  std::shared_ptr<AdsPlugin> ads;
  std::shared_ptr<ConsentService> consent;
  std::shared_ptr<StoreOpener> store;
  std::shared_ptr<OrientationService> orientation;
};

/// The services of the current platform (filled by the platform when it is made).
NativeServices& services();

}  // namespace engine::platform
