/*
 * Decides whether a link may go to the platform's opener, and hands it over if so. Both ways in,
 * the static Open and the component's OpenURL, rest on Check, which answers with a reason to
 * refuse or nullopt. A click runs OpenURL, which checks, asks the gate and, once that is passed,
 * calls Open; Open checks again, so the host list in force at that later moment decides. That list
 * is one static vector shared by all instances, and SetAllowedWebHosts replaces it whole.
 */
#include "game/services/OpenUrl.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/url.hpp"
#include "engine/ui/button.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {
namespace {

constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr std::string_view kHttpsPrefix = "https://";

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

// A host name as a setting may give it: letters, digits, '-' and '.', not starting or ending
// with a dot or a dash.
bool isPlainHostName(std::string_view h) {
  // The empty test has to come first, since front() and back() on an empty view are undefined. 253
  // is the longest a DNS name can be in text form.
  if (h.empty() || h.size() > 253) return false;
  if (h.front() == '.' || h.front() == '-' || h.back() == '.' || h.back() == '-') return false;
  for (char c : h)
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '-' && c != '.') return false;
  // The loop lets single dots through, so an empty label as in "a..b" is caught here.
  return h.find("..") == std::string_view::npos;
}

// The options after a store link's package id: "&name=value" pairs of plain characters, so
// that nothing but the store's own switches can follow the id.
std::optional<std::string> checkStoreOptions(std::string_view tail) {
  // One option is taken per turn. For "&a=1&b=2", end is 3 after the '&' is dropped, the option is
  // "a=1", and tail becomes "&b=2", again starting with '&'.
  while (!tail.empty()) {
    if (tail.front() != '&') return "the package id is followed by something other than '&' options";
    tail.remove_prefix(1);
    const size_t end = tail.find('&');
    const std::string_view option = tail.substr(0, end);
    const size_t eq = option.find('=');
    // A lone "&" gives an empty option and stops here. An empty value, "&a=", passes; a second '='
    // falls to the value loop, which does not accept it.
    if (eq == std::string_view::npos || eq == 0) return "a store option is not of the form name=value";
    for (char c : option.substr(0, eq))
      if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') return "a store option has an odd name";
    for (char c : option.substr(eq + 1))
      if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_' && c != '.' && c != '-')
        return "a store option has an odd value";
    tail = end == std::string_view::npos ? std::string_view{} : tail.substr(end);
  }
  return std::nullopt;
}

// What goes into the log: printable ASCII only and not too long, since a refused link may
// come from a hostile server document.
std::string forLog(std::string_view link) {
  std::string out;
  // Works byte by byte, so a line break becomes '?' and a UTF-8 character turns into one '?' per
  // byte.
  for (char c : link.substr(0, 160)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (link.size() > 160) out += "...";
  return out;
}

}  // namespace

void OpenUrl::declareFields(engine::Fields& f) { f.field("url", &OpenUrl::url); }

std::vector<std::string>& OpenUrl::allowedHosts() {
  static std::vector<std::string> hosts;
  return hosts;
}

size_t OpenUrl::SetAllowedWebHosts(const std::vector<std::string>& hosts) {
  std::vector<std::string>& kept = allowedHosts();
  kept.clear();
  for (const std::string& h : hosts) {
    // A name with a port, such as "example.com:8080", is dropped too, because ':' is not a host
    // character.
    if (!isPlainHostName(h)) {
      engine::log::warn("OpenUrl: \"{}\" is not a plain host name; web pages there stay closed", forLog(h));
      continue;
    }
    // Stored in lower case because Check lowers the link's host before comparing. Duplicates are
    // kept and counted.
    kept.push_back(lowerAscii(h));
  }
  return kept.size();
}

std::optional<std::string> OpenUrl::Check(std::string_view link) {
  if (link.empty()) return "the link is empty";
  if (link.size() > engine::platform::kMaxUrlLength) return "the link is too long";

  if (link.starts_with(kMarketPrefix)) {
    std::string_view rest = link.substr(kMarketPrefix.size());
    const std::string_view id = rest.substr(0, rest.find('&'));
    if (!engine::platform::isValidApplicationId(id)) return "the store link names no valid package id";
    // What follows the id is either empty or starts with '&', because the id was cut at the first
    // '&'.
    if (auto why = checkStoreOptions(rest.substr(id.size()))) return why;
  } else if (link.size() > kHttpsPrefix.size() && lowerAscii(link.substr(0, kHttpsPrefix.size())) == kHttpsPrefix) {
    const std::string_view after = link.substr(kHttpsPrefix.size());
    // The authority ends at the first '/', '?' or '#', so an '@' later in the path or query does
    // not count as user information.
    const std::string_view authority = after.substr(0, after.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "the web link carries user information before its host";
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') return "the web link names an address, not a host";
    // The port is cut off for the comparison: "a.com:443" is looked up as "a.com".
    host = host.substr(0, host.find(':'));
    const std::string wanted = lowerAscii(host);
    bool allowed = false;
    for (const std::string& h : allowedHosts()) allowed = allowed || h == wanted;
    if (!allowed) return "the web link's host \"" + forLog(wanted) + "\" is not one the settings allow";
  } else {
    return "only store pages (market://details?id=...) and https pages of allowed hosts are opened";
  }
  // The general rules for anything handed to the system opener (characters, escapes, port).
  return engine::platform::checkUrl(link);
}

engine::platform::OpenUrlResult OpenUrl::Open(const std::string& link) {
  if (auto why = Check(link)) {
    engine::log::warn("OpenUrl: refused \"{}\": {}", forLog(link), *why);
    return {*why};
  }
  return engine::platform::current().openUrl(link);
}

void OpenUrl::OpenURL(const std::string& link) {
  // Refuse before asking, so that a grown-up is never asked to allow what would not open.
  if (auto why = Check(link)) {
    engine::log::warn("OpenUrl: refused \"{}\": {}", forLog(link), *why);
    return;
  }
  // The lambda owns a copy of the link, since the answer comes in a later frame. It calls the
  // static Open and does not capture this, so the component may be gone by then.
  MonoSingleton<ParentalGate>::Instances()->Ask([link] { Open(link); });
}

void OpenUrl::start() {
  engine::Button* button = gameObject().getComponent<engine::Button>();
  if (!button) {
    engine::log::warn("OpenUrl \"{}\": no Button on this object; nothing opens the link", gameObject().path());
    return;
  }
  // The listener holds a handle, not a bare pointer, and does nothing once the component is gone.
  // The url is read at the click, so a later change to it takes effect.
  button->onClick.addListener([self = engine::Handle<OpenUrl>(this)] {
    if (OpenUrl* o = self.get()) o->OpenURL(o->url);
  });
}

DH_REGISTER_COMPONENT(OpenUrl);

}  // namespace game
