#pragma once
// The desktop's native services: no adverts, store pages through the URL opener, and an
// orientation that a window cannot change but remembers. The alert and the consent dialog
// have no desktop system counterpart; the game draws those itself.

#include <string>

#include "engine/platform/services.hpp"

namespace engine::platform {

/// The advertising kit of a build without adverts. It shows nothing and answers as a kit that
/// always has an advert ready and the player closes it at once: the splash is over right
/// after init, every interstitial is closed, every rewarded video is closed with its reward
/// (nothing the game offers is held back behind an advert). Reports go through mainThread().
class NoAdsPlugin final : public AdsPlugin {
 public:
  void init(const AdsInit& init, std::weak_ptr<AdsListener> listener) override;
  void showProtocol() override;
  bool isAppBackground() override { return false; }
  bool isInterstitialReady() override { return true; }
  bool isRewardVideoReady() override { return true; }
  void showInterstitial() override;
  void showRewardVideo() override;
  void showBanner(int position, float widthFraction) override;
  void hideBanner(bool hidden) override;
  void setBannerPosition(int position) override;
  void removeBanner() override;
  void removeAds() override {}
  void cacheAds() override {}

  /// What the last init carried (tests read it).
  const AdsInit& lastInit() const { return init_; }
  bool inited() const { return inited_; }

 private:
  void report(void (AdsListener::*what)());
  std::weak_ptr<AdsListener> listener_;
  AdsInit init_;
  bool inited_ = false;
};

/// Store pages as "market://details?id=" links through the platform's URL opener.
class UrlStoreOpener final : public StoreOpener {
 public:
  OpenUrlResult openStorePage(const std::string& packageId, const std::string& storePackage, bool reviews) override;
};

/// A window's orientation: what the screen's shape says, unless the game asked for another
/// (which a window cannot follow; it is remembered so the game reads back what it set).
class DesktopOrientation final : public OrientationService {
 public:
  ScreenOrientationCode orientation() const override;
  void setOrientation(ScreenOrientationCode code) override;
  AutoRotations autoRotations() const override { return rotations_; }
  void setAutoRotations(const AutoRotations& allowed) override { rotations_ = allowed; }

 private:
  ScreenOrientationCode requested_ = ScreenOrientationCode::Unknown;
  AutoRotations rotations_;
};

}  // namespace engine::platform
