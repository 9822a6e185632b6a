/*
 * Turns text from the assets and from a server into checked settings, documents, addresses and
 * sprites, dropping what does not fit. The shipped settings are parsed once and seed the
 * changeable promotion settings, which the address, image and download functions read when they
 * run. The pieces form a chain: a document address is downloaded and parsed, its image paths
 * become addresses that are downloaded in turn, and the bytes become sprites. A link's path ends
 * at the opener, which checks it once more before asking the parental gate.
 */
#include "game/services/ServerData.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/json_read.hpp"
#include "engine/data/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/services/OpenUrl.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {
namespace {

// A store link we would ever open: the prefix and a package id, nothing after it.
bool isStoreLink(std::string_view link) {
  // The link must be longer than the prefix, so one without a package id fails before the id
  // check.
  constexpr std::string_view prefix = DontDestory::kMarketPrefix;
  return link.size() > prefix.size() && link.substr(0, prefix.size()) == prefix &&
         engine::platform::isValidApplicationId(link.substr(prefix.size()));
}

// An image path of the document: printable, no spaces, no way up or out of the base.
bool isPlainPath(std::string_view p) {
  if (p.empty() || p.size() > 512) return false;
  // The search is for substrings, so a name such as "a..b.png" is refused along with real parent
  // steps.
  if (p.find("..") != std::string_view::npos || p.find("://") != std::string_view::npos) return false;
  for (char c : p) {
    auto u = static_cast<unsigned char>(c);
    // Control characters, the space and bytes from 0x7f up fail, so a name outside ASCII has to
    // arrive percent-encoded. A '#' would cut off the rest of the address as a fragment.
    if (u <= 0x20 || u >= 0x7f || c == '\\' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '#') return false;
  }
  return true;
}

// Percent-encodes a query value (ids are checked already; this keeps it so whatever the
// setting holds).
std::string queryValue(std::string_view v) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char c : v) {
    // The unsigned cast keeps isalnum defined for bytes above 0x7f and keeps both table indexes
    // below within 0 to 15.
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '_' || c == '-' || c == '~') {
      out += c;
    } else {
      // High half first: '&' is 0x26 and becomes "%26", so it cannot start another parameter.
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

std::string lowerTrim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() points one past the last non-space character, so just the trailing spaces go. An
  // all-space string is already empty here and stays so.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool retryCannotHelp(engine::platform::WebOutcome o) {
  using engine::platform::WebOutcome;
  return o == WebOutcome::TooLarge || o == WebOutcome::RedirectRefused || o == WebOutcome::TooManyRedirects ||
         o == WebOutcome::BadUrl;
}

// Cancels the request of a fetch whose routine is stopped while it waits.
struct InFlight {
  engine::platform::WebRequestId id = 0;
  ~InFlight() {
    if (id) engine::platform::web().cancel(id);
  }
};

}  // namespace

std::string ServerBaseProblem(std::string_view base) {
  std::string_view rest;
  bool https = base.rfind("https://", 0) == 0;
  if (https) rest = base.substr(8);
  else if (base.rfind("http://", 0) == 0) rest = base.substr(7);
  else return "not an https address";
  if (rest.empty()) return "no host";
  // These characters leave out '/', '?', '@' and brackets. A trailing slash is refused too, which
  // lets PromoDocumentUrl append paths that begin with one.
  for (char c : rest)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':'))
      return "only a host and port may follow the scheme";
  // The characters alone do not prove a host, since ":80" passes them, so the URL parser decides.
  // The added slash ends the host part.
  std::string host = engine::platform::webUrlHost(std::string(base) + "/");
  if (host.empty()) return "not a host";
  if (!https && host != "127.0.0.1" && host != "localhost") return "plain http only to this device";
  return {};
}

ServerSettingsFile ParseServerSettings(std::string_view text, std::string& error) {
  ServerSettingsFile out;
  auto doc = engine::readJson(text, "servers", error);
  if (!doc) return out;
  if (!doc->is_object()) {
    error = "servers: / is not an object";
    return out;
  }
  auto str = [&](const char* key) -> std::string {
    auto it = doc->find(key);
    return it != doc->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // Every problem of the file is named, not only the last one.
  auto problem = [&](const std::string& what) { error += (error.empty() ? "" : "; ") + what; };
  // A missing, empty or non-string value counts as unset and passes silently; one that is present
  // but unusable is reported and then left unset.
  auto server = [&](const char* key) {
    std::string v = str(key);
    if (v.empty()) return v;
    if (std::string why = ServerBaseProblem(v); !why.empty()) {
      problem(std::string("servers: /") + key + ": " + why + "; left unset");
      return std::string();
    }
    return v;
  };
  out.promotionServer = server("promotionServer");
  out.promotionChannelServer = server("promotionChannelServer");
  out.versionLookupServer = server("versionLookupServer");
  out.storeId = str("storeId");
  auto hosts = [&](const char* key, std::vector<std::string>& into) {
    auto it = doc->find(key);
    if (it == doc->end()) return;
    if (!it->is_array()) {
      problem(std::string("servers: /") + key + ": not a list of host names; left empty");
      return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& h = (*it)[i];
      // An entry that is not a string becomes empty here and is reported like a bad name. The
      // index in the message is the position in the file, not in the list kept.
      const std::string name = h.is_string() ? lowerTrim(h.get<std::string>()) : std::string();
      // The whole entry must be the host: "a.org/x" or "user@a.org" would otherwise pass as
      // the host that the parser finds at its front.
      if (!name.empty() && engine::platform::webUrlHost("https://" + name + "/") == name)
        into.push_back(name);
      else
        problem(std::string("servers: /") + key + "/" + std::to_string(i) + ": not a plain host name; left out");
    }
  };
  hosts("promotionImageHosts", out.promotionImageHosts);
  hosts("allowedWebHosts", out.allowedWebHosts);
  return out;
}

const ServerSettingsFile& ShippedServerSettings() {
  // The static's initialiser runs once, on first use. When no text is loaded the settings are all
  // empty and nothing is logged here.
  static const ServerSettingsFile file = [] {
    std::string error;
    auto text = engine::Resources::instance().loadText("services/servers");
    ServerSettingsFile f = text ? ParseServerSettings(*text, error) : ServerSettingsFile{};
    if (!error.empty()) engine::log::warn("{}", error);
    return f;
  }();
  return file;
}

PromoSettings& Promo() {
  // The values are copied, so changing the returned settings leaves the shipped ones as they were.
  // What the file does not name keeps the defaults of PromoSettings.
  static PromoSettings s = [] {
    PromoSettings p;
    const auto& f = ShippedServerSettings();
    p.server = f.promotionServer;
    p.channelServer = f.promotionChannelServer;
    p.imageHosts = f.promotionImageHosts;
    return p;
  }();
  return s;
}

std::optional<ServerData> ParseServerData(std::string_view text, size_t maxApps, std::string& error) {
  auto doc = engine::readJson(text, "promotion document", error);
  if (!doc) return std::nullopt;
  if (!doc->is_object()) {
    error = "promotion document: / is not an object";
    return std::nullopt;
  }
  ServerData out;
  auto str = [&](const char* key) -> std::string {
    auto it = doc->find(key);
    return it != doc->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // Taken as it stands: PromoImageUrl checks the host of the finished address instead.
  out.baseUrl = str("baseUrl");
  out.more = str("more");
  if (!out.more.empty() && !isPlainPath(out.more)) {
    engine::log::warn("promotion document: /more is not a plain image path; no badge");
    out.more.clear();
  }
  auto apps = doc->find("apps");
  // A missing list fails the whole document, while an empty one is accepted and gives no apps.
  if (apps == doc->end() || !apps->is_array()) {
    error = "promotion document: /apps is missing or not a list";
    return std::nullopt;
  }
  size_t dropped = 0;
  // The limit counts kept apps, not entries read: with maxApps 2 and the entries bad, good, good,
  // good, the loop stops before the fourth.
  for (size_t i = 0; i < apps->size() && out.apps.size() < maxApps; ++i) {
    const auto& a = (*apps)[i];
    if (!a.is_object() || !a.contains("icon") || !a.contains("link") || !a["icon"].is_string() ||
        !a["link"].is_string()) {
      ++dropped;
      continue;
    }
    app item{a["icon"].get<std::string>(), a["link"].get<std::string>()};
    if (!isPlainPath(item.icon) || !isStoreLink(item.link)) {
      ++dropped;
      continue;
    }
    out.apps.push_back(std::move(item));
  }
  if (dropped) engine::log::warn("promotion document: {} apps left out (not an icon path and a store link)", dropped);
  // If the loop read all entries, kept plus dropped equals the size and cannot exceed this sum. In
  // the example above 4 > 2 + 1, so the limit cut the list short.
  if (apps->size() > maxApps + dropped)
    engine::log::debug("promotion document: {} apps, the first {} kept", apps->size(), out.apps.size());
  return out;
}

std::string PromoTimeStamp(const engine::platform::WallTime& utc) {
  return std::to_string(utc.hour) + std::to_string(utc.minute) + std::to_string(utc.second);
}

std::string PromoLocalStamp(const engine::platform::WallTime& local) {
  // Hours 0 and 12 both leave 0 and are written as 12: 00:05:09 gives "120509" and 13:05:09 gives
  // "010509".
  int h = local.hour % 12;
  if (h == 0) h = 12;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", h, local.minute, local.second);
  return buf;
}

std::string PromoDocumentUrl(PromoRequest kind, const std::string& packageId, const std::string& platform,
                             const std::string& stamp) {
  const PromoSettings& s = Promo();
  // The default address has a slash before its query and carries "_cache" even for an empty stamp;
  // the channel address has no such slash and leaves the parameter out when the stamp is empty.
  if (kind == PromoRequest::Default) {
    if (s.server.empty()) return {};
    return s.server + "/appinfo/getStagekitInfo/?app_id=" + queryValue(packageId) + "&platform=" +
           queryValue(platform) + "&_cache=" + queryValue(stamp);
  }
  if (s.channelServer.empty()) return {};
  std::string url = s.channelServer + "/cp/getStagekitInfo?app_id=" + queryValue(packageId) +
                    "&platform=" + queryValue(platform);
  if (!stamp.empty()) url += "&_cache=" + queryValue(stamp);
  return url;
}

bool IsPadDevice() {
  auto& p = engine::platform::current();
  if (lowerTrim(p.deviceModel()).rfind("pad", 0) == 0) return true;
  auto size = p.screenSize();
  // A height of 0 is ruled out before the division and does not count as a tablet. 1024 x 768
  // gives 1.33 and counts; 1920 x 1080 gives 1.78 and does not.
  return size.height > 0 && double(size.width) / double(size.height) < 1.5;
}

std::string PromoImageUrl(const ServerData& data, const std::string& path, const std::string& documentHost) {
  if (path.empty()) return {};
  std::string url = data.baseUrl + path;
  std::string host = engine::platform::webUrlHost(url);
  if (host.empty()) return {};
  // documentHost is compared exactly as given. An empty one matches nothing, since an empty host
  // has already returned.
  if (host == documentHost) return url;
  for (const auto& h : Promo().imageHosts)
    if (lowerTrim(h) == host) return url;
  return {};
}

std::shared_ptr<engine::Sprite> PromoSprite(const std::string& bytes, const std::string& what, std::string& error) {
  // The size is read from the PNG header before anything is decoded: a small file can
  // claim a picture of gigabytes.
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are 8 of signature, 4 of chunk length, 4 of "IHDR", then the width at 16 and the
  // height at 20. Testing the length first keeps the reads below inside the string.
  if (bytes.size() < 24 || !std::equal(sig, sig + 8, reinterpret_cast<const unsigned char*>(bytes.data())) ||
      bytes.compare(12, 4, "IHDR") != 0) {
    error = what + ": not a PNG picture";
    return nullptr;
  }
  // PNG stores numbers high byte first, so 00 00 01 00 is 256. Reading through unsigned bytes
  // avoids sign extension from 0x80 up.
  auto be32 = [&](size_t at) {
    auto b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
  };
  uint32_t w = be32(16), h = be32(20);
  // A negative setting would become a huge limit as an unsigned number, so it is held at 1 or
  // more.
  const auto side = uint32_t(std::max(1, Promo().maxImageSide));
  if (w == 0 || h == 0 || w > side || h > side) {
    error = what + ": picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
            std::to_string(side) + " on a side";
    return nullptr;
  }
  std::string why;
  engine::Image img = engine::decodeImage(bytes.data(), bytes.size(), what, &why);
  if (img.empty()) {
    error = why.empty() ? what + ": picture does not decode" : why;
    return nullptr;
  }
  return engine::Sprite::create(engine::Texture2D::fromImage(img), engine::Vec2{0.f, 0.f}, 100.f, what);
}

bool TakePictureTurn(engine::World& world) {
  static const engine::World* lastWorld = nullptr;
  static uint64_t lastFrame = 0;
  const uint64_t frame = world.time().frameCount;
  // The world is compared as well as the frame, since two worlds can be at the same count. The
  // null start value lets the first call succeed even on frame 0.
  if (lastWorld == &world && lastFrame == frame) return false;
  lastWorld = &world;
  lastFrame = frame;
  return true;
}

// The address and callback are taken by value because the routine uses them after its waits.
// pictureIn is a bare pointer, so that world has to outlive the routine.
engine::Routine FetchWithBackoff(std::string url, size_t maxBytes,
                                 std::function<void(const engine::platform::WebResponse&)> done,
                                 engine::World* pictureIn) {
  const PromoSettings& s = Promo();
  engine::platform::WebRequestLimits limits;
  limits.maxBytes = maxBytes;
  limits.timeoutSeconds = s.timeoutSeconds;
  const int tries = std::max(1, s.maxTries);
  float pause = std::max(0.f, s.firstRetrySeconds);
  // The request's callback holds its own reference, so writing an answer stays valid even if the
  // routine's frame is gone.
  auto answer = std::make_shared<std::optional<engine::platform::WebResponse>>();
  for (int attempt = 1;; ++attempt) {
    // Without the reset, the wait below would end at once on the answer of the previous try.
    answer->reset();
    InFlight flight;
    flight.id = engine::platform::web().get(url, limits, [answer](const auto& r) { *answer = r; });
    // The predicate holds a plain pointer: the answer lives in this routine's frame, and a
    // lambda that owns a shared pointer inside a co_await is mishandled by g++ 12.
    auto* got = answer.get();
    co_await engine::wait::until([got] { return got->has_value(); });
    // The answer is in, so the guard must have nothing left to cancel when it goes out of scope.
    flight.id = 0;
    if ((*answer)->ok() || retryCannotHelp((*answer)->outcome) || attempt >= tries) break;
    co_await engine::wait::seconds(pause);
    // With the defaults of 4 tries and 4 seconds the pauses are 4, 8 and 16; a fourth failure
    // leaves the loop before pausing again.
    pause *= 2;
  }
  // The predicate takes the turn in the act of testing it, so it must not be called just to look.
  // A failed answer has nothing to decode and goes on without using a turn.
  if (pictureIn && (*answer)->ok()) co_await engine::wait::until([pictureIn] { return TakePictureTurn(*pictureIn); });
  if (done) done(**answer);
}

bool OpenPromotedLink(const std::string& link) {
  if (!isStoreLink(link)) {
    engine::log::warn("promotion: refused to open a link that is not a store link");
    return false;
  }
  // The link is captured by value because the gate may answer after this call has returned. The
  // result true therefore says nothing about whether the gate was passed.
  MonoSingleton<ParentalGate>::Instances()->Ask([link] { OpenUrl::Open(link); });
  return true;
}

}  // namespace game
