/*
 * Decides whether a URL may be opened, answering nullopt for yes and a readable reason for no.
 * checkUrl first tests length and every character, then the scheme against a fixed list, and last
 * cuts out the authority, which checkHost splits into host and port. The order matters: the later
 * steps slice the text knowing it is printable ASCII with whole percent escapes. Nothing is kept
 * between calls.
 */
#include "engine/platform/url.hpp"

#include <array>

namespace engine::platform {
namespace {

// checkUrl compares these with a lower-cased scheme, so an entry with a capital letter would never
// match.
constexpr std::array<std::string_view, 3> kAllowedSchemes = {"http", "https", "market"};

bool isUrlAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isUrlDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isUrlDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The characters RFC 3986 allows in a URL, less the single quote: openers are often shell
// scripts, and a quote is the one allowed character that has broken their quoting before.
bool isUrlChar(char c) {
  if (isUrlAlpha(c) || isUrlDigit(c)) return true;
  switch (c) {
    case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '[':
    case ']': case '@': case '!': case '$': case '&': case '(': case ')': case '*': case '+':
    case ',': case ';': case '=': case '%':
      return true;
    default:
      return false;
  }
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::optional<std::string> checkHost(std::string_view authority) {
  if (authority.empty()) return "URL has no host";
  // Only the authority is searched, so an '@' in a path or query still passes.
  if (authority.find('@') != std::string_view::npos)
    return "URL carries user information before the host";
  std::string_view host = authority;
  std::string_view port;
  bool hasPort = false;
  // An IPv6 address has colons of its own, so the port is looked for only after the ']'. For
  // "[::1]:80", close is 4, the address is "::1" and the port is "80".
  if (host.front() == '[') {
    auto close = host.find(']');
    if (close == std::string_view::npos) return "URL has an unclosed '[' in its host";
    for (char c : host.substr(1, close - 1))
      if (!isHex(c) && c != ':' && c != '.') return "URL has a malformed IPv6 host";
    if (close + 1 < host.size()) {
      if (host[close + 1] != ':') return "URL has a malformed host";
      hasPort = true;
      port = host.substr(close + 2);
    }
    host = host.substr(0, close + 1);
  } else {
    if (auto colon = host.find(':'); colon != std::string_view::npos) {
      hasPort = true;
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) return "URL has no host";
    if (host.front() == '-' || host.front() == '.') return "URL host starts with '-' or '.'";
    for (char c : host)
      if (!isUrlAlpha(c) && !isUrlDigit(c) && c != '-' && c != '.')
        return "URL host has a character other than letters, digits, '-' and '.'";
  }
  if (hasPort) {
    // Five digits at most keep value at 99999 or below, so the sum cannot overflow. An empty port,
    // as in "host:", leaves value at 0 and is refused by the range test.
    if (port.size() > 5) return "URL has an invalid port";
    int value = 0;
    for (char c : port) {
      if (!isUrlDigit(c)) return "URL has an invalid port";
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return "URL has an invalid port";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkUrl(std::string_view url) {
  if (url.empty()) return "URL is empty";
  if (url.size() > kMaxUrlLength) return "URL is longer than " + std::to_string(kMaxUrlLength);
  // The opener would read a leading '-' as one of its own options.
  if (url.front() == '-') return "URL starts with '-'";
  for (size_t i = 0; i < url.size(); ++i) {
    // Where char is signed, a byte such as 0xC3 would be negative and be reported as a control
    // character; the cast sends it to the non-ASCII answer.
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c == 0x7f) return "URL contains a space or a control character";
    if (c >= 0x80) return "URL contains a non-ASCII byte (percent-encode it)";
    if (!isUrlChar(url[i])) return std::string("URL contains the character '") + url[i] + "'";
    // The size test comes first so that the two reads stay inside the text: a URL ending in "%4"
    // is refused before the missing digit is read.
    if (url[i] == '%' && (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])))
      return "URL has a malformed percent escape";
  }

  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "URL has no scheme";
  const std::string_view schemeText = url.substr(0, colon);
  if (!isUrlAlpha(schemeText.front())) return "URL has a malformed scheme";
  for (char c : schemeText)
    if (!isUrlAlpha(c) && !isUrlDigit(c) && c != '+' && c != '-' && c != '.')
      return "URL has a malformed scheme";
  const std::string scheme = lower(schemeText);
  bool allowed = false;
  for (auto s : kAllowedSchemes) allowed = allowed || scheme == s;
  if (!allowed) return "URL scheme '" + scheme + "' is not one we open";

  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "URL has no '//' after its scheme";
  rest.remove_prefix(2);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  return checkHost(authority);
}

}  // namespace engine::platform
