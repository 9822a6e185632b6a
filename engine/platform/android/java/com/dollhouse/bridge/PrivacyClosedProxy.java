// Android only: hands the consent dialog's answer to native code (engine/platform/android).
package com.dollhouse.bridge;

import com.ruvoland.android.privacy.PrivacyManager;

public final class PrivacyClosedProxy implements PrivacyManager.IPrivacyClosed {
    private final long owner;

    public PrivacyClosedProxy(long owner) { this.owner = owner; }

    @Override public void onPrivacyClosed(boolean traceable) { nativeOnPrivacyClosed(owner, traceable); }

    private static native void nativeOnPrivacyClosed(long owner, boolean traceable);
}
