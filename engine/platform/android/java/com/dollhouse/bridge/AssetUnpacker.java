// Android only: the game's content comes inside the APK, but the engine reads plain files.
// At the first start of each installed version the content is copied out of the APK into the
// app's private no-backup folder, and that folder is then handed to the engine as its assets.
package com.dollhouse.bridge;

import android.content.Context;
import android.content.pm.PackageInfo;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

public final class AssetUnpacker {
    private static final String TAG = "dollhouse";
    /** The folder inside the APK's assets the build puts the game's content in. */
    static final String PACKED = "game";
    private static final String STAMP = ".unpacked";

    private AssetUnpacker() {}

    /** The unpacked content folder, or "" when it could not be made (the reason is logged). */
    public static String unpack(Context c) {
        File base = c.getNoBackupFilesDir();
        File done = new File(base, "assets");
        String version = versionOf(c);
        if (version.equals(readStamp(new File(done, STAMP)))) return done.getAbsolutePath();
        // Copied next to the old content first, so a start that is cut short (the battery,
        // the child pressing home) never leaves a half folder that looks finished.
        File fresh = new File(base, "assets.new");
        try {
            deleteTree(fresh);
            copyTree(c.getAssets(), PACKED, fresh);
            writeStamp(new File(fresh, STAMP), version);
            deleteTree(done);
            if (!fresh.renameTo(done)) throw new IOException("cannot rename " + fresh + " to " + done);
            return done.getAbsolutePath();
        } catch (IOException e) {
            Log.e(TAG, "unpacking the game's content failed", e);
            deleteTree(fresh);
            return "";
        }
    }

    private static String versionOf(Context c) {
        try {
            PackageInfo info = c.getPackageManager().getPackageInfo(c.getPackageName(), 0);
            // A reinstall of the same version number during development still unpacks anew.
            return info.versionCode + "/" + info.lastUpdateTime;
        } catch (Exception e) {
            return "unknown";
        }
    }

    private static void copyTree(AssetManager am, String path, File to) throws IOException {
        String[] names = am.list(path);
        if (names == null || names.length == 0) {
            copyFile(am, path, to);
            return;
        }
        if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
        for (String name : names) copyTree(am, path + "/" + name, new File(to, name));
    }

    private static void copyFile(AssetManager am, String path, File to) throws IOException {
        byte[] buf = new byte[64 * 1024];
        try (InputStream in = am.open(path); OutputStream out = new FileOutputStream(to)) {
            int n;
            while ((n = in.read(buf)) > 0) out.write(buf, 0, n);
        }
    }

    private static String readStamp(File f) {
        if (!f.isFile()) return "";
        try (InputStream in = new FileInputStream(f)) {
            byte[] buf = new byte[256];
            int n = in.read(buf);
            return n > 0 ? new String(buf, 0, n, StandardCharsets.UTF_8) : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void writeStamp(File f, String version) throws IOException {
        try (OutputStream out = new FileOutputStream(f)) {
            out.write(version.getBytes(StandardCharsets.UTF_8));
        }
    }

    private static void deleteTree(File f) {
        File[] children = f.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        if (f.exists() && !f.delete()) Log.w(TAG, "cannot delete " + f);
    }
}
