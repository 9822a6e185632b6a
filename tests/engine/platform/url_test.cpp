/*
 * Checks which links may be opened and how an accepted one reaches an outside program. checkUrl()
 * gives nothing for a good link and a reason for a bad one. openUrl() applies that check before it
 * calls the platform's launcher, and spawnDetached() starts a real program. The OpenUrl tests put
 * a recorder in the launcher's place so that no browser opens, while the SpawnDetached tests start
 * real processes or fail to.
 */
#include "engine/platform/url.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/desktop_platform.hpp"
#include "tests/engine/platform/test_support.hpp"

namespace engine::platform {
namespace {

TEST(Url, AcceptsWebAndStoreLinks) {
  for (const char* url : {
           "https://example.com",
           "http://example.com/path/page.html?q=1&r=two#part",
           "market://details?id=com.dollhouse.game",
           "market://details?id=com.dollhouse.game&showAllReviews=true",
           "HTTPS://Example.COM/",
           "https://example.com:8443/x",
           "https://[::1]:8080/",
           "https://example.com/a%20b%E4%BD%A0",
           "https://example.com/(x)!$*+,;=~_.-@:",
       }) {
    SCOPED_TRACE(url);
    auto why = checkUrl(url);
    // GoogleTest evaluates the streamed part only when the check fails, which is exactly when
    // there is a reason to dereference.
    EXPECT_FALSE(why.has_value()) << *why;
  }
}

TEST(Url, RefusesEverythingElseWithAReason) {
  struct Case {
    // A std::string rather than a C string, for the row with a zero byte. Its length of 22 is 20
    // characters of address, the zero and "x"; a C string would end after 20 and look like a good
    // link.
    std::string url;
    // Just a part of the message is compared, so the wording around it can change freely.
    const char* reasonPart;
  };
  // Some rows fix the order of the checks: "--help" has no scheme either, yet the leading '-' is
  // what gets reported. Schemes are reported in lower case, so "JavaScript" appears as
  // 'javascript'. "%4" fails because an escape needs two hex digits, and ports 0 and 99999 lie
  // outside 1 to 65535. The last row exceeds the limit by its 20 character prefix.
  const Case cases[] = {
      {"", "empty"},
      {"file:///etc/passwd", "scheme 'file'"},
      {"javascript:alert(1)", "scheme 'javascript'"},
      {"JavaScript://example.com/%0Aalert(1)", "scheme 'javascript'"},
      {"itms-apps://itunes.apple.com/us/app/id1", "scheme 'itms-apps'"},
      {"ftp://example.com/", "scheme 'ftp'"},
      {"data:text/html,hello", "scheme 'data'"},
      {"mailto:kid@example.com", "scheme 'mailto'"},
      {"example.com", "no scheme"},
      {"://example.com", "no scheme"},
      {"https://exa mple.com", "space"},
      {"https://example.com/ ", "space"},
      {"https://example.com/\n", "control"},
      {"https://example.com/\tx", "control"},
      {std::string("https://example.com/\0x", 22), "control"},
      {"https://example.com/\x7f", "control"},
      {"https://example.com/\xc3\xa9", "non-ASCII"},
      {"-https://example.com", "starts with '-'"},
      {"--help", "starts with '-'"},
      {"-", "starts with '-'"},
      {"https://example.com/'x'", "character '''"},
      {"https://example.com/\"x\"", "character '\"'"},
      {"https://example.com/`id`", "character '`'"},
      {"https://example.com/a|b", "character '|'"},
      {"https://example.com/%zz", "percent"},
      {"https://example.com/%4", "percent"},
      {"http:example.com", "'//'"},
      {"https:/example.com", "'//'"},
      {"https://", "no host"},
      {"https:///path", "no host"},
      {"https://user:pw@example.com/", "user information"},
      {"https://-example.com/", "host starts"},
      {"https://exa_mple.com/", "host has a character"},
      {"https://example.com:0/", "port"},
      {"https://example.com:99999/", "port"},
      {"https://example.com:/", "port"},
      {"https://example.com:8x/", "port"},
      {"https://[::1/", "unclosed"},
      {"https://[::g]/", "IPv6"},
      {"https://example.com/" + std::string(kMaxUrlLength, 'a'), "longer than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto why = checkUrl(c.url);
    // Stops the row before the reason is dereferenced below.
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find(c.reasonPart), std::string::npos) << *why;
  }
}

// A platform whose program launcher records what it was asked to start.
struct RecordingPlatform {
  std::vector<std::vector<std::string>> calls;
  // Read at each launch, so a test can set it after construction. Its default has no error and
  // means success.
  OpenUrlResult answer;
  // The launcher keeps a pointer to this struct, so the struct must stay where it was built; a
  // copy would still record into the original. Being declared last, the platform is built after
  // the two members its launcher uses and destroyed before them.
  DesktopPlatform platform{DesktopPlatform::Options{
      {}, "/nonexistent", [this](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return answer;
      }}};
};

TEST(OpenUrl, HandsTheUrlToXdgOpenAsOneArgument) {
  RecordingPlatform r;
  // To a shell "&", "$(...)" and ";" would be syntax. Here they have to arrive unchanged inside
  // one argument.
  const std::string url = "https://example.com/a?x=1&y=$(reboot);z";
  OpenUrlResult res = r.platform.openUrl(url);
  EXPECT_TRUE(res.ok()) << res.error;
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0], (std::vector<std::string>{"xdg-open", url}));

  res = r.platform.openUrl("market://details?id=com.dollhouse.game");
  EXPECT_TRUE(res.ok());
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[1][1], "market://details?id=com.dollhouse.game");
}

TEST(OpenUrl, RefusedUrlsNeverReachTheLauncher) {
  RecordingPlatform r;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help",
                          "https://a b.com", "https://example.com/\x1b[2J"}) {
    SCOPED_TRACE(url);
    OpenUrlResult res = r.platform.openUrl(url);
    EXPECT_FALSE(res.ok());
    EXPECT_FALSE(res.error.empty());
  }
  // One recorder serves all the links, so a single empty list shows that none was launched.
  EXPECT_TRUE(r.calls.empty());
}

TEST(OpenUrl, LauncherFailureIsReported) {
  RecordingPlatform r;
  // A non-empty error marks the result as failed.
  r.answer = OpenUrlResult{"cannot start xdg-open: No such file or directory"};
  OpenUrlResult res = r.platform.openUrl("https://example.com/");
  EXPECT_FALSE(res.ok());
  EXPECT_EQ(res.error, r.answer.error);
  // One call means a failed launch is neither repeated nor tried with another program.
  EXPECT_EQ(r.calls.size(), 1u);
}

// The real launcher, with harmless programs instead of a browser.
TEST(SpawnDetached, StartsProgramsWithoutAShell) {
  test::TempDir tmp;
  ASSERT_FALSE(tmp.path().empty());
  // A shell would run the command substitution and make a file called "pwned".
  const std::string literal = tmp.sub("$(touch pwned);x");
  // Run in the temporary folder, so that is where a shell would have made its file.
  struct WorkingFolder {
    // Remembers the folder at construction, and the destructor returns to it even when an ASSERT
    // leaves the test early. It is declared after the temporary folder and so runs first, which
    // moves the process out of that folder before it is removed.
    std::filesystem::path before = std::filesystem::current_path();
    ~WorkingFolder() { std::filesystem::current_path(before); }
  } restore;
  std::filesystem::current_path(tmp.path());
  OpenUrlResult res = spawnDetached({"touch", literal});
  ASSERT_TRUE(res.ok()) << res.error;

  // The program runs on its own; wait for its file (a few seconds at most), then compare.
  for (int i = 0; i < 500 && !std::filesystem::exists(literal); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Checked before the absence of "pwned", because that absence means something only once the
  // program is known to have run.
  EXPECT_TRUE(std::filesystem::exists(literal));
  // A shell would carry out the substitution before starting touch, so its file would be there by
  // now.
  EXPECT_FALSE(std::filesystem::exists(tmp.sub("pwned")));
}

TEST(SpawnDetached, ReportsWhatCannotBeStarted) {
  OpenUrlResult res = spawnDetached({"/nonexistent/dollhouse-opener", "https://example.com"});
  EXPECT_FALSE(res.ok());
  // The program is started detached, yet a failure to start it still comes back to the caller with
  // the name in the message.
  EXPECT_NE(res.error.find("/nonexistent/dollhouse-opener"), std::string::npos) << res.error;
  // With no arguments, or an empty first one, there is no program to start, so both are refused.
  EXPECT_FALSE(spawnDetached({}).ok());
  EXPECT_FALSE(spawnDetached({""}).ok());
}

}  // namespace
}  // namespace engine::platform
