#pragma once
// The cross-promotion server's document and what every promotion widget shares: the
// settings that name the servers, the request addresses, reading a document a server may
// have made hostile, downloading with a few spaced tries, and turning a downloaded icon into
// a sprite without letting a huge picture in.
//
// Nothing is requested unless PromoSettings names a server: the shipped build names none.
// No identifier of the device or the child is sent: the requests carry the game's package
// id, the store channel and a cache-breaking time stamp, nothing else.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/web.hpp"

namespace engine {
class Sprite;
class Component;
class World;
}  // namespace engine

namespace game {

/// One promoted app of the document.
struct app {
  std::string icon;  ///< path after baseUrl of its icon
  std::string link;  ///< "market://details?id=" + its package id
};

/// The server document.
struct ServerData {
  std::string baseUrl;
  std::vector<app> apps;
  std::string more;  ///< path after baseUrl of the badge
};

/// Settings of the promotion and version servers. A server left empty is never asked.
struct PromoSettings {
  /// Base of the default promotion document ("https://host[:port]"), no trailing '/'.
  std::string server;
  /// Base of the channel promotion document ("/cp/getStagekitInfo").
  std::string channelServer;
  /// Hosts besides the document's own server that icons may be downloaded from.
  std::vector<std::string> imageHosts;
  /// Largest document accepted, in bytes.
  size_t maxDocumentBytes = 256 * 1024;
  /// Largest icon or badge file accepted, in bytes.
  size_t maxImageBytes = 512 * 1024;
  /// Longest side of an icon in pixels (icons are shown 215 pixels square); larger pictures
  /// are refused before decoding, which keeps the decoding on the game thread short.
  int maxImageSide = 256;
  /// Most apps taken from a document; the rest are ignored.
  size_t maxApps = 64;
  /// Time limit of one request, in seconds.
  double timeoutSeconds = 8.0;
  /// Tries of one download before it is given up.
  int maxTries = 4;
  /// Game seconds before the second try; each later pause is twice the one before.
  float firstRetrySeconds = 4.f;
};

/// The process's promotion settings: on first use, the servers named in the assets'
/// "services/servers.json" (which a publisher fills; empty as shipped).
PromoSettings& Promo();

/// The server settings a publisher writes into "services/servers.json":
///   { "promotionServer": "https://promo.example.org", "promotionChannelServer": "",
///     "promotionImageHosts": ["cdn.example.org"], "versionLookupServer": "", "storeId": "",
///     "allowedWebHosts": ["www.example.org"] }
/// `allowedWebHosts` are the hosts whose https pages the game's links may open (behind the
/// parental gate); none as shipped, so only store pages open.
/// A server must be "https://host[:port]" (plain http only for this device itself); one
/// that is not is left empty, with the reason in `error`.
struct ServerSettingsFile {
  std::string promotionServer, promotionChannelServer, versionLookupServer, storeId;
  std::vector<std::string> promotionImageHosts;
  std::vector<std::string> allowedWebHosts;
};
ServerSettingsFile ParseServerSettings(std::string_view text, std::string& error);
/// Whether `base` may name a server: https with a plain host, or http to 127.0.0.1 or
/// localhost; no path, query or user information. The reason when not.
std::string ServerBaseProblem(std::string_view base);
/// The file's settings, read once from the assets.
const ServerSettingsFile& ShippedServerSettings();

/// Reads a document. Apps whose link is not a valid store link, or whose icon is not a plain
/// path, are left out (with a warning); at most `maxApps` are kept. nullopt, with `error`
/// naming what was wrong, for a text that is not a document at all.
std::optional<ServerData> ParseServerData(std::string_view text, size_t maxApps, std::string& error);

/// The time stamp of the default request: UTC hour, minute and second as plain decimal
/// numbers one after another (9:05:03 gives "953").
std::string PromoTimeStamp(const engine::platform::WallTime& utc);
/// Local time as "hhmmss" on a 12-hour clock.
std::string PromoLocalStamp(const engine::platform::WallTime& local);

/// Which document a widget asks for.
enum class PromoRequest { Default, Channel };
/// The address of a document for the game's package id; empty when the setting that names
/// its server is empty (then nothing is asked). `platform` is the channel's name.
std::string PromoDocumentUrl(PromoRequest kind, const std::string& packageId, const std::string& platform,
                             const std::string& stamp);

/// Whether the device counts as a tablet: its model begins with "pad" (any case, spaces
/// trimmed) or its screen is less than 1.5 times as wide as high.
bool IsPadDevice();

/// The URL of an image of the document (baseUrl + path), or empty when its host is neither
/// the server the document came from nor one of Promo().imageHosts.
std::string PromoImageUrl(const ServerData& data, const std::string& path, const std::string& documentHost);

/// Makes a sprite (pivot at the lower left) of a downloaded PNG; null with `error` set for
/// anything else, or for a picture wider or higher than Promo().maxImageSide.
std::shared_ptr<engine::Sprite> PromoSprite(const std::string& bytes, const std::string& what, std::string& error);

/// Downloads `url` up to Promo().maxTries times, pausing Promo().firstRetrySeconds, then
/// twice that, and so on, of game time between tries, and calls `done` once with the last
/// answer. Answers a retry cannot change (too large, refused redirect, bad address) end it
/// at once. Run it on a component: stopping the routine cancels the request in flight.
/// With `pictureIn` set, a good answer waits for the frame's one picture turn in that world
/// before `done` runs (so that a dozen icons arriving at once are decoded one a frame).
engine::Routine FetchWithBackoff(std::string url, size_t maxBytes,
                                 std::function<void(const engine::platform::WebResponse&)> done,
                                 engine::World* pictureIn = nullptr);
/// Takes the one picture turn of the current frame of `world`; false when it is taken.
bool TakePictureTurn(engine::World& world);

/// Opens a promoted store link behind the parental gate: a tap asks the gate, and only a
/// passed gate hands the link to the link checker and opener. A link that is not a valid
/// store link asks nothing and opens nothing. Returns whether the gate was asked.
bool OpenPromotedLink(const std::string& link);

}  // namespace game
