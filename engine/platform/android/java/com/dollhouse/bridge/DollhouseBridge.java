// Android only: the Java half of engine/platform/android. Store pages, web pages and the
// screen's orientation, called from native code with the game's activity.
package com.dollhouse.bridge;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.content.pm.ActivityInfo;
import android.net.Uri;
import android.os.Build;

import java.io.File;
import java.util.Locale;

public final class DollhouseBridge {
    private DollhouseBridge() {}

    /** Called by the game's activity in onCreate, before the game starts. */
    public static native void setActivity(Activity activity);

    /** The system's language as a BCP 47 tag ("zh-Hant-TW", "en-US"). */
    public static String localeTag() {
        return Locale.getDefault().toLanguageTag();
    }

    /** The app's private files folder: removed with the app, readable by no other app. */
    public static String filesDir(Context c) {
        File dir = c.getFilesDir();
        return dir == null ? "" : dir.getAbsolutePath();
    }

    /** The game's content as plain files (see AssetUnpacker); "" when it could not be made. */
    public static String unpackAssets(Context c) {
        return AssetUnpacker.unpack(c);
    }

    /** The model's name, read on the device only (the promotion row's tablet layout). */
    public static String deviceModel() {
        return Build.MODEL == null ? "" : Build.MODEL;
    }

    /** The page of a package in a store app (any store when the app is missing). */
    public static boolean openStorePage(Activity a, String packageId, String storePackage, boolean reviews) {
        String link = "market://details?id=" + packageId + (reviews ? "&showAllReviews=true" : "");
        Intent intent = new Intent(Intent.ACTION_VIEW, Uri.parse(link));
        intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        if (storePackage != null && !storePackage.isEmpty()) intent.setPackage(storePackage);
        try {
            a.startActivity(intent);
            return true;
        } catch (ActivityNotFoundException missingStore) {
            intent.setPackage(null);
            try {
                a.startActivity(intent);
                return true;
            } catch (ActivityNotFoundException none) {
                return false;
            }
        }
    }

    /** A link the native side has already checked (store page or an allowed https page). */
    public static boolean openUrl(Activity a, String url) {
        Uri uri = Uri.parse(url);
        String scheme = uri.getScheme() == null ? "" : uri.getScheme().toLowerCase(Locale.ROOT);
        if (!scheme.equals("https") && !scheme.equals("market")) return false;
        try {
            Intent intent = new Intent(Intent.ACTION_VIEW, uri);
            intent.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
            a.startActivity(intent);
            return true;
        } catch (ActivityNotFoundException none) {
            return false;
        }
    }

    // Orientation codes: 1 portrait, 2 portrait upside down, 3 landscape left, 4 landscape
    // right, 5 auto-rotation.
    private static boolean[] allowed = {true, true, true, true};

    public static int getOrientation(Activity a) {
        switch (a.getRequestedOrientation()) {
            case ActivityInfo.SCREEN_ORIENTATION_PORTRAIT: return 1;
            case ActivityInfo.SCREEN_ORIENTATION_REVERSE_PORTRAIT: return 2;
            case ActivityInfo.SCREEN_ORIENTATION_LANDSCAPE: return 3;
            case ActivityInfo.SCREEN_ORIENTATION_REVERSE_LANDSCAPE: return 4;
            case ActivityInfo.SCREEN_ORIENTATION_SENSOR:
            case ActivityInfo.SCREEN_ORIENTATION_FULL_SENSOR:
            case ActivityInfo.SCREEN_ORIENTATION_SENSOR_LANDSCAPE:
            case ActivityInfo.SCREEN_ORIENTATION_SENSOR_PORTRAIT: return 5;
            default: return 0;
        }
    }

    public static boolean setOrientation(final Activity a, int code) {
        final int wanted;
        switch (code) {
            case 1: wanted = ActivityInfo.SCREEN_ORIENTATION_PORTRAIT; break;
            case 2: wanted = ActivityInfo.SCREEN_ORIENTATION_REVERSE_PORTRAIT; break;
            case 3: wanted = ActivityInfo.SCREEN_ORIENTATION_LANDSCAPE; break;
            case 4: wanted = ActivityInfo.SCREEN_ORIENTATION_REVERSE_LANDSCAPE; break;
            case 5: wanted = sensorFor(allowed); break;
            default: return false;
        }
        a.runOnUiThread(() -> a.setRequestedOrientation(wanted));
        return true;
    }

    public static boolean setAutoRotations(Activity a, boolean left, boolean right, boolean up, boolean down) {
        allowed = new boolean[] {left, right, up, down};
        if (getOrientation(a) == 5) setOrientation(a, 5);
        return true;
    }

    private static int sensorFor(boolean[] r) {
        boolean land = r[0] || r[1], port = r[2] || r[3];
        if (land && !port) return ActivityInfo.SCREEN_ORIENTATION_SENSOR_LANDSCAPE;
        if (port && !land) return ActivityInfo.SCREEN_ORIENTATION_SENSOR_PORTRAIT;
        return ActivityInfo.SCREEN_ORIENTATION_FULL_SENSOR;
    }
}
