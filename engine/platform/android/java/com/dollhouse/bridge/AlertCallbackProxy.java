// Android only: hands the tapped alert button to native code (engine/platform/android).
package com.dollhouse.bridge;

import com.dollhouse.alert.AlertViewPlugin;

public final class AlertCallbackProxy implements AlertViewPlugin.AlertViewCallback {
    private final long owner;
    private boolean tapped;

    public AlertCallbackProxy(long owner) { this.owner = owner; }

    @Override public synchronized void onButtonTapped(int index) {
        // The native handler is freed after its one tap.
        if (tapped) return;
        tapped = true;
        nativeOnButtonTapped(owner, index);
    }

    private static native void nativeOnButtonTapped(long owner, int index);
}
