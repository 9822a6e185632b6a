// Android only: one HTTP GET for the native web requests (engine/platform/android/android_web.cpp).
// The native side keeps the queue, the redirect policy and the delivery on the game thread;
// this class does one exchange and nothing more: it follows no redirect, keeps no cache,
// sends only the user agent it is given (the game installs no CookieHandler, so no cookie is
// kept or sent), asks for the body uncompressed, and stops reading as soon as the body would
// be larger than the limit or the time is up.
package com.dollhouse.bridge;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.SocketTimeoutException;
import java.net.URL;

public final class WebFetch {
    public static final int ANSWERED = 0, TOO_LARGE = 1, TIMED_OUT = 2, FAILED = 3;

    public int kind = FAILED;
    public int status = 0;
    public byte[] body = new byte[0];
    public String location = "";
    public String error = "";

    private WebFetch() {}

    public static WebFetch get(String url, int maxBytes, int timeoutMs, String userAgent) {
        WebFetch r = new WebFetch();
        long deadline = System.nanoTime() + (long) timeoutMs * 1_000_000L;
        HttpURLConnection c = null;
        try {
            URL u = new URL(url);
            String scheme = u.getProtocol();
            if (!"http".equals(scheme) && !"https".equals(scheme)) {
                r.error = "not an http or https URL";
                return r;
            }
            c = (HttpURLConnection) u.openConnection();
            c.setInstanceFollowRedirects(false);
            c.setUseCaches(false);
            c.setConnectTimeout(Math.max(1, timeoutMs));
            c.setReadTimeout(Math.max(1, timeoutMs));
            c.setRequestProperty("User-Agent", userAgent);
            c.setRequestProperty("Accept-Encoding", "identity");
            r.status = c.getResponseCode();
            if (r.status >= 300 && r.status < 400) {
                String loc = c.getHeaderField("Location");
                if (loc != null) r.location = new URL(u, loc).toString();
                r.kind = ANSWERED;
                return r;
            }
            if (r.status < 200 || r.status >= 300) {
                r.kind = ANSWERED;  // the status says it all; the error body is not read
                return r;
            }
            if (c.getContentLengthLong() > maxBytes) {
                r.kind = TOO_LARGE;
                return r;
            }
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            try (InputStream in = c.getInputStream()) {
                byte[] buf = new byte[16384];
                int n;
                while ((n = in.read(buf)) > 0) {
                    if (out.size() + n > maxBytes) {
                        r.kind = TOO_LARGE;
                        return r;
                    }
                    out.write(buf, 0, n);
                    if (System.nanoTime() > deadline) {
                        r.kind = TIMED_OUT;
                        return r;
                    }
                }
            }
            r.body = out.toByteArray();
            r.kind = ANSWERED;
        } catch (SocketTimeoutException e) {
            r.kind = TIMED_OUT;
        } catch (IOException | IllegalArgumentException | ClassCastException e) {
            r.kind = FAILED;
            r.error = e.getClass().getSimpleName();
        } finally {
            if (c != null) c.disconnect();
        }
        return r;
    }
}
