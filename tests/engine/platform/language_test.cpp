/*
 * Checks how a locale name becomes a language code and how the desktop picks its language. Table
 * tests feed names to the parser and fixed variable tables to the environment lookup, so their
 * results don't depend on the machine. The last test changes the process's real variables under a
 * guard and keeps asking one DesktopPlatform, so its steps build on each other and must stay in
 * order.
 */
#include "engine/platform/language.hpp"

#include <gtest/gtest.h>

#include "engine/platform/desktop_platform.hpp"
#include "tests/engine/platform/test_support.hpp"

namespace engine::platform {
namespace {

using test::EnvGuard;
using test::fakeEnv;

// One row drives both functions, which differ on unusable names: languageCode() falls back to "en"
// while parseLocale() gives nothing. A row such as "C" therefore expects code "en" with an empty
// region and script.
struct LocaleCase {
  const char* name;
  const char* code;    // languageCode()
  const char* region;  // parseLocale() region, "" when none or no locale
  const char* script;
};

TEST(Language, LocaleNamesGiveLanguageCodes) {
  const LocaleCase cases[] = {
      {"zh_CN.UTF-8", "zh", "CN", ""},
      {"en_US", "en", "US", ""},
      {"C", "en", "", ""},
      {"POSIX", "en", "", ""},
      {"", "en", "", ""},
      {"C.UTF-8", "en", "", ""},
      {"   ", "en", "", ""},
      {"zh_TW.Big5", "zh", "TW", ""},
      {"zh-Hant-HK", "zh", "HK", "Hant"},
      {"zh_Hans_CN", "zh", "CN", "Hans"},
      {"de_DE@euro", "de", "DE", ""},
      {"sr_RS.UTF-8@latin", "sr", "RS", ""},
      {"EN_gb", "en", "GB", ""},
      {"es-419", "es", "419", ""},
      {"yue_HK", "yue", "HK", ""},
      {" fr_FR ", "fr", "FR", ""},
      {"english", "en", "", ""},  // a word, not a code: nothing usable, so the default
      {"1234", "en", "", ""},
      {"z", "en", "", ""},
      {"zh_", "zh", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(languageCode(c.name), c.code);
    auto info = parseLocale(c.name);
    // A missing result is compared as an empty string, so this check can't tell "no locale" from
    // "a locale without a region". The next test pins that difference with has_value().
    EXPECT_EQ(info ? info->region : "", c.region);
    EXPECT_EQ(info ? info->script : "", c.script);
  }
}

TEST(Language, CLocaleAndGarbageParseToNothing) {
  // "-" and "_US" have nothing before the separator. A region alone is not enough to make a
  // locale.
  for (const char* name : {"C", "POSIX", "", "C.UTF-8", "1234", "-", "_US"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(parseLocale(name).has_value());
  }
}

TEST(Language, TraditionalChineseByScriptOrRegion) {
  struct Case {
    const char* name;
    bool traditional;
  };
  // A script decides when there is one: zh-Hant-CN is traditional despite CN, and zh-Hans-TW is
  // not despite TW. Without a script the regions TW, HK and MO decide. The en_TW row shows that
  // the language must be Chinese as well.
  const Case cases[] = {{"zh_TW", true},      {"zh_HK.UTF-8", true}, {"zh_MO", true},
                        {"zh-Hant", true},    {"zh-Hant-CN", true},  {"zh-Hans-TW", false},
                        {"zh_CN", false},     {"zh_SG", false},      {"zh", false},
                        {"en_TW", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = parseLocale(c.name);
    // Must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(isTraditionalChinese(*info), c.traditional);
  }
}

TEST(Language, EnvironmentPrecedence) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    const char* expected;
  };
  // LANGUAGE is a colon-separated list: in ":C:ja_JP:zh" the empty entry and C are passed over and
  // ja_JP gives "ja". A C inside LANGUAGE only skips that entry, but C in LC_ALL or LANG turns
  // LANGUAGE off and gives "en".
  const Case cases[] = {
      {"LANGUAGE wins over LANG", {{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}}, "zh"},
      {"LANGUAGE wins over LC_ALL", {{"LANGUAGE", "ja"}, {"LC_ALL", "de_DE.UTF-8"}}, "ja"},
      {"LC_ALL over LC_MESSAGES and LANG",
       {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "zh_CN"}}, "fr"},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "de_DE"}, {"LANG", "zh_CN"}}, "de"},
      {"LANG alone", {{"LANG", "zh_CN.UTF-8"}}, "zh"},
      {"nothing set", {}, "en"},
      {"empty variables count as unset", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "zh_CN"}},
       "zh"},
      {"an explicit C locale switches LANGUAGE off", {{"LANGUAGE", "zh"}, {"LC_ALL", "C"}}, "en"},
      {"POSIX in LANG as well", {{"LANGUAGE", "zh"}, {"LANG", "POSIX"}}, "en"},
      {"LANGUAGE alone still counts", {{"LANGUAGE", "zh_TW"}}, "zh"},
      {"first usable LANGUAGE entry", {{"LANGUAGE", ":C:ja_JP:zh"}, {"LANG", "en_US"}}, "ja"},
      {"no usable LANGUAGE entry", {{"LANGUAGE", "C"}, {"LANG", "de_DE"}}, "de"},
      {"C.UTF-8 is the C locale", {{"LANG", "C.UTF-8"}}, "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(localeFromEnvironment(fakeEnv(c.env)).language, c.expected);
  }
}

TEST(Language, DesktopReadsTheRealEnvironmentAndOverrideWins) {
  // The guard has to come before the first change and name each variable touched below, since it
  // restores just what it saved.
  EnvGuard env({"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"});
  env.unset("LANGUAGE");
  env.unset("LC_ALL");
  env.unset("LC_MESSAGES");
  env.set("LANG", "zh_CN.UTF-8");

  DesktopPlatform p;
  EXPECT_EQ(p.language(), "zh");
  EXPECT_TRUE(p.isChinese());
  EXPECT_FALSE(p.isTraditionalChinese());

  // LC_MESSAGES outranks the zh_CN still in LANG. The same object gives the new answer, so a
  // language cached at construction would fail here.
  env.set("LC_MESSAGES", "zh_TW.UTF-8");
  EXPECT_TRUE(p.isTraditionalChinese());

  // --lang beats the system.
  EXPECT_TRUE(p.setLanguageOverride("en"));
  EXPECT_EQ(p.language(), "en");
  EXPECT_FALSE(p.isChinese());

  // A name with no language is refused and the previous choice stays.
  EXPECT_FALSE(p.setLanguageOverride("C"));
  EXPECT_FALSE(p.setLanguageOverride("!!"));
  EXPECT_EQ(p.language(), "en");

  EXPECT_TRUE(p.setLanguageOverride("zh-Hant"));
  EXPECT_TRUE(p.isTraditionalChinese());

  // Clearing the override goes back to the system.
  EXPECT_TRUE(p.setLanguageOverride(""));
  // LC_MESSAGES still holds zh_TW.UTF-8 from above, which gives "zh".
  EXPECT_EQ(p.language(), "zh");

  // LC_ALL outranks the two Chinese values still set, so the C locale brings back the default
  // "en".
  env.set("LC_ALL", "C");
  EXPECT_EQ(p.language(), "en");
  EXPECT_FALSE(p.isChinese());
}

}  // namespace
}  // namespace engine::platform
