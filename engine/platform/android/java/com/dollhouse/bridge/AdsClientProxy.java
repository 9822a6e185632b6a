// Android only: hands the advertising kit's reports to native code (engine/platform/android).
package com.dollhouse.bridge;

import com.ruvoland.stagekit.ads.AdsManager;

public final class AdsClientProxy implements AdsManager.IAdsClient {
    private final long owner;

    public AdsClientProxy(long owner) { this.owner = owner; }

    @Override public void OnPrivacyClosed() { nativeOnPrivacyClosed(owner); }
    @Override public void OnSplashComplete() { nativeOnSplashComplete(owner); }
    @Override public void OnInterstitialShow() { nativeOnInterstitialShow(owner); }
    @Override public void OnError(String errorMessage) { nativeOnError(owner, errorMessage); }
    @Override public void OnInterstitialClosed() { nativeOnInterstitialClosed(owner); }
    @Override public void OnRewardedShow() { nativeOnRewardedShow(owner); }
    @Override public void OnRewardedClosed() { nativeOnRewardedClosed(owner); }
    @Override public void OnRewarded() { nativeOnRewarded(owner); }
    @Override public void OnAdLoaded(String adType) { nativeOnAdLoaded(owner, adType); }

    private static native void nativeOnPrivacyClosed(long owner);
    private static native void nativeOnSplashComplete(long owner);
    private static native void nativeOnInterstitialShow(long owner);
    private static native void nativeOnError(long owner, String message);
    private static native void nativeOnInterstitialClosed(long owner);
    private static native void nativeOnRewardedShow(long owner);
    private static native void nativeOnRewardedClosed(long owner);
    private static native void nativeOnRewarded(long owner);
    private static native void nativeOnAdLoaded(long owner, String adType);
}
