/*
 * Locale names are cut into pieces that point into the caller's text and judged by shape alone,
 * with ASCII tests that do not depend on the process's own locale. parseLocale is the one parser:
 * languageCode puts the default on top of it, and localeFromEnvironment feeds it the variables'
 * values in turn. The environment comes in as a callable, so the same search runs on real or
 * made-up values.
 */
#include "engine/platform/language.hpp"

#include <cstdlib>
#include <vector>

namespace engine::platform {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char toLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char toUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool allOf(std::string_view s, bool (*pred)(char)) {
  for (char c : s)
    if (!pred(c)) return false;
  return !s.empty();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty pieces are kept: "a::b" gives three, and an empty input gives one empty piece. The views
// point into `s`, whose text has to outlive them.
std::vector<std::string_view> split(std::string_view s, bool (*isSep)(char)) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // One step past the end closes the last piece like the others; the size test comes first, so
  // s[i] is not read there.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || isSep(s[i])) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// A variable holding only blanks counts as unset, which lets the search go on to the next one.
std::optional<std::string> nonEmpty(const EnvLookup& env, const char* name) {
  auto v = env(name);
  if (v && !trim(*v).empty()) return v;
  return std::nullopt;
}

}  // namespace

std::optional<LocaleInfo> parseLocale(std::string_view name) {
  name = trim(name);
  // The codeset and the modifier say nothing about the language.
  if (auto cut = name.find_first_of(".@"); cut != std::string_view::npos) name = name.substr(0, cut);
  auto parts = split(name, [](char c) { return c == '_' || c == '-'; });
  if (parts.empty()) return std::nullopt;
  std::string_view lang = parts[0];
  // "C" and "POSIX" fail here too: one letter, five letters.
  if (lang.size() < 2 || lang.size() > 3 || !allOf(lang, isAlpha)) return std::nullopt;

  LocaleInfo info;
  for (char c : lang) info.language += toLower(c);
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view p = parts[i];
    // A script counts only before the region, and the first of each wins: "zh-Hant-TW" gives Hant
    // and TW, while "zh-TW-Hant" leaves the script empty.
    if (p.size() == 4 && allOf(p, isAlpha) && info.script.empty() && info.region.empty()) {
      info.script += toUpper(p[0]);
      for (char c : p.substr(1)) info.script += toLower(c);
    } else if (info.region.empty() &&
               ((p.size() == 2 && allOf(p, isAlpha)) || (p.size() == 3 && allOf(p, isDigit)))) {
      for (char c : p) info.region += toUpper(c);
    }
    // Anything else (variants, extensions) does not change the language; skip it.
  }
  return info;
}

std::string languageCode(std::string_view localeName) {
  auto info = parseLocale(localeName);
  return info ? info->language : std::string(kDefaultLanguage);
}

bool isTraditionalChinese(const LocaleInfo& locale) {
  if (locale.language != "zh") return false;
  // A script outweighs the region, so "zh-Hans-TW" is not traditional.
  if (!locale.script.empty()) return locale.script == "Hant";
  return locale.region == "TW" || locale.region == "HK" || locale.region == "MO";
}

EnvLookup systemEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    // Copied at once, because a later change to the environment may overwrite the text getenv
    // points to.
    return std::string(v);
  };
}

LocaleInfo localeFromEnvironment(const EnvLookup& env) {
  std::optional<std::string> locale = nonEmpty(env, "LC_ALL");
  if (!locale) locale = nonEmpty(env, "LC_MESSAGES");
  if (!locale) locale = nonEmpty(env, "LANG");
  std::optional<LocaleInfo> parsed = locale ? parseLocale(*locale) : std::nullopt;

  // gettext ignores LANGUAGE when the locale is the C locale; a locale that is simply unset
  // is not a request for untranslated text, so LANGUAGE still counts then.
  bool explicitC = locale && !parsed;
  if (!explicitC) {
    if (auto list = nonEmpty(env, "LANGUAGE")) {
      for (std::string_view entry : split(*list, [](char c) { return c == ':'; })) {
        if (auto info = parseLocale(entry)) return *info;
      }
    }
  }
  if (parsed) return *parsed;
  return LocaleInfo{std::string(kDefaultLanguage), {}, {}};
}

}  // namespace engine::platform
