#pragma once
// A promotion server on 127.0.0.1 that can play fair or hostile, for the promotion tests and
// the hostile-server benchmark. It serves the document at both request paths, small PNG
// icons under /img/, the badge at /more.png, and can be switched to: answer 404 for ever,
// answer slowly, send malformed JSON, list 10,000 apps, send a 50 MB image, redirect
// everything to another host name, or send the largest icons the game accepts.

#include <atomic>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/render/image.hpp"
#include "support/local_http.hpp"
#include "support/temp_dir.hpp"

namespace testsupport {

enum class PromoMode { Fair, NotFound, Slow, Malformed, ManyApps, HugeImage, RedirectAway, HugeDimensions, LargestIcons };

/// A PNG of w x h pixels of one colour, as bytes.
inline std::string pngBytes(int w, int h, uint32_t argb = 0xff3080ffu) {
  engine::test::TempDir dir("dh-png");
  engine::Image img(w, h, argb);
  std::string path = dir.sub("p.png");
  if (!engine::saveImagePng(img, path)) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// A PNG header that claims a picture of w x h (no pixel data follows).
inline std::string pngHeaderClaiming(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {w, h})
    for (int sh = 24; sh >= 0; sh -= 8) s += char((v >> sh) & 0xff);
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string(4, '\0');
  return s;
}

/// A document of `n` apps with icons /img/<i>.png and links to com.promo.app<i>.
inline std::string promoDocument(const std::string& baseUrl, int n, bool badge = true) {
  std::string s = "{\"baseUrl\":\"" + baseUrl + "\",\"more\":\"" + (badge ? "/more.png" : "") + "\",\"apps\":[";
  for (int i = 0; i < n; ++i) {
    if (i) s += ',';
    s += "{\"icon\":\"/img/" + std::to_string(i) + ".png\",\"link\":\"market://details?id=com.promo.app" +
         std::to_string(i) + "\"}";
  }
  return s + "]}";
}

class PromoServer {
 public:
  LocalHttp http;
  std::atomic<PromoMode> mode{PromoMode::Fair};
  std::atomic<int> apps{6};
  std::atomic<int> documentRequests{0};
  std::atomic<int> imageRequests{0};

  PromoServer() {
    icon_ = pngBytes(8, 8);
    largest_ = pngBytes(256, 256, 0xffc04080u);
    auto doc = [this](const httplib::Request&, httplib::Response& r) {
      ++documentRequests;
      switch (mode.load()) {
        case PromoMode::NotFound: r.status = 404; return;
        case PromoMode::Malformed: r.set_content("{\"baseUrl\": \"x\", \"apps\": [ {\"icon\": ", "application/json"); return;
        case PromoMode::ManyApps: r.set_content(promoDocument(base(), 10000), "application/json"); return;
        case PromoMode::RedirectAway: r.set_redirect(http.otherHostUrl("/cp/getStagekitInfo")); return;
        default: r.set_content(promoDocument(base(), apps.load()), "application/json"); return;
      }
    };
    http.server.Get("/cp/getStagekitInfo", [this, doc](const httplib::Request& q, httplib::Response& r) {
      if (mode == PromoMode::Slow) {
        ++documentRequests;
        return LocalHttp::drip(http, 1 << 20, std::chrono::milliseconds(40))(q, r);
      }
      doc(q, r);
    });
    http.server.Get("/appinfo/getStagekitInfo/", [this, doc](const httplib::Request& q, httplib::Response& r) {
      if (mode == PromoMode::Slow) {
        ++documentRequests;
        return LocalHttp::drip(http, 1 << 20, std::chrono::milliseconds(40))(q, r);
      }
      doc(q, r);
    });
    auto image = [this](const httplib::Request&, httplib::Response& r) {
      ++imageRequests;
      switch (mode.load()) {
        case PromoMode::NotFound: r.status = 404; return;
        case PromoMode::HugeImage: r.set_content(std::string(50u << 20, '\x7f'), "image/png"); return;
        case PromoMode::HugeDimensions: r.set_content(pngHeaderClaiming(60000, 60000), "image/png"); return;
        case PromoMode::LargestIcons: r.set_content(largest_, "image/png"); return;
        default: r.set_content(icon_, "image/png"); return;
      }
    };
    http.server.Get(R"(/img/(\d+)\.png)", image);
    http.server.Get("/more.png", image);
  }

  bool start() { return http.start(); }
  /// "http://127.0.0.1:<port>", what the promotion setting names.
  std::string base() const { return "http://127.0.0.1:" + std::to_string(http.port()); }
  const std::string& icon() const { return icon_; }

 private:
  std::string icon_;
  std::string largest_;  // icons as large as the setting lets in
};

}  // namespace testsupport
