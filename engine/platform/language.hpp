#pragma once
// Turning locale names ("zh_CN.UTF-8", "en-US", "C") into the short language codes the game
// chooses its texts and voices by. The rules are plain string work so that every platform
// can feed its own locale name through them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// The language used when nothing usable is known ("C", "POSIX", empty or unreadable names).
inline constexpr std::string_view kDefaultLanguage = "en";

/// The parts of a locale name that the game cares about.
struct LocaleInfo {
  std::string language;  ///< lower case, two or three letters: "zh", "en", "yue"
  std::string region;    ///< upper case ("CN", "TW") or three digits; empty when absent
  std::string script;    ///< title case ("Hans", "Hant"); empty when absent
  bool operator==(const LocaleInfo&) const = default;
};

/// Parses "ll[_RR][.codeset][@modifier]" or a BCP 47 tag ("zh-Hant-TW"); nullopt for the C
/// locale, POSIX, empty strings and anything that does not start with a language.
std::optional<LocaleInfo> parseLocale(std::string_view name);

/// Language code of a locale name, `kDefaultLanguage` when the name carries none.
std::string languageCode(std::string_view localeName);

/// True when the locale is Chinese written with traditional characters (script Hant, or
/// Taiwan, Hong Kong or Macau without a script).
bool isTraditionalChinese(const LocaleInfo& locale);

/// Reads one environment variable; nullopt when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

/// The process environment through getenv.
EnvLookup systemEnvironment();

/// The message locale from the environment, in gettext's order: LANGUAGE (its first usable
/// entry of the colon list) unless the locale variables explicitly name the C locale, then
/// LC_ALL, LC_MESSAGES and LANG. Falls back to English.
LocaleInfo localeFromEnvironment(const EnvLookup& env);

}  // namespace engine::platform
