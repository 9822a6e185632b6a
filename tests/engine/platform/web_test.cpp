// The web requests against a real HTTP server on 127.0.0.1: what arrives, what is refused,
// and that a hostile or slow server costs a bounded amount and never reaches the caller's
// thread.

#include "engine/platform/web.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "support/local_http.hpp"

namespace {

using engine::platform::WebOutcome;
using engine::platform::WebRequestLimits;
using engine::platform::WebResponse;
using namespace std::chrono_literals;

// Gives each test its own local server and its own request service. The routes are registered
// before the server starts, and each stands for one kind of server behaviour that the tests fetch
// by path.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = http.server;
    s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      // 5 shifted left by 20 is 5,242,880 bytes, far above the 65,536 byte limit set in the
      // outcome test.
      r.set_content(std::string(5u << 20, 'b'), "application/octet-stream");
    });
    // Has to outlast the half second limit in the outcome test, and still be sending when the
    // cancel test stops it.
    s.Get("/slow", testsupport::LocalHttp::drip(http, 100000, 50ms));
    s.Get("/to-ok", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
    // Redirects to the server's other host name, so the host comparison is tested without leaving
    // the machine.
    s.Get("/to-other", [this](const httplib::Request&, httplib::Response& r) {
      r.set_redirect(http.otherHostUrl("/ok"));
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    s.Get("/cookie", [this](const httplib::Request& q, httplib::Response& r) {
      // Runs on a server thread. The headers are stored before the answer is sent, so a test that
      // has received the answer finds them here.
      seen.push_back(q.headers);
      r.set_header("Set-Cookie", "child=1; Path=/");
      r.set_content("c", "text/plain");
    });
    // An ordinary page in spite of its name: the exception comes from the callback that the test
    // passes with the request.
    s.Get("/throws", [](const httplib::Request&, httplib::Response& r) { r.set_content("t", "text/plain"); });
    // A server that doesn't start ends the setup here, and GoogleTest then skips the test body.
    ASSERT_TRUE(http.start());
    web = engine::platform::makeCurlWebRequests();
  }

  // Fetches `url` and pumps until it is answered.
  WebResponse fetch(const std::string& url, WebRequestLimits limits = {}) {
    // An optional tells "no answer yet" from an answer that has an empty body.
    std::optional<WebResponse> got;
    web->get(url, limits, [&](const WebResponse& r) { got = r; });
    EXPECT_TRUE(testsupport::pumpWeb(*web, [&] { return got.has_value(); })) << url;
    // If no answer came, the check above has already failed the test. A default response lets the
    // caller finish its comparisons.
    return got.value_or(WebResponse{});
  }

  testsupport::LocalHttp http;
  // Declared after the server and so destroyed before it, which ends open transfers while the
  // server still exists.
  std::unique_ptr<engine::platform::WebRequests> web;
  std::vector<httplib::Headers> seen;
};

TEST_F(WebTest, EachServerBehaviourEndsInItsOwnOutcome) {
  struct Case {
    const char* path;
    WebOutcome outcome;
    int status;
    const char* body;
  };
  // The limits are tight so that "/big" fails on size and "/slow" on time, each without holding up
  // the test run.
  WebRequestLimits small;
  small.maxBytes = 64 * 1024;
  small.timeoutSeconds = 0.5;
  // Too large and timed out keep status 200, because the headers had arrived, but the partial body
  // is withheld. A refused redirect reports the 302 of the answer that asked for it, not a status
  // from the target.
  const Case cases[] = {
      {"/ok", WebOutcome::Ok, 200, "hello"},
      {"/missing", WebOutcome::HttpError, 404, ""},
      {"/big", WebOutcome::TooLarge, 200, ""},
      {"/slow", WebOutcome::TimedOut, 200, ""},
      {"/to-ok", WebOutcome::Ok, 200, "hello"},             // same host: followed
      {"/to-other", WebOutcome::RedirectRefused, 302, ""},  // other host, not allowed
      {"/to-file", WebOutcome::RedirectRefused, 302, ""},
      {"/loop", WebOutcome::TooManyRedirects, 302, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    WebResponse r = fetch(http.url(c.path), small);
    EXPECT_EQ(r.outcome, c.outcome) << engine::platform::webOutcomeName(r.outcome) << ": " << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    // Ties the two together in both directions: a failure must carry an error text and a success
    // must not.
    EXPECT_EQ(r.ok(), r.error.empty());
  }
}

TEST_F(WebTest, ARedirectToAnotherHostIsFollowedOnlyWhenTheSettingNamesIt) {
  // The mixed case is deliberate input: host names are compared without regard to case, so this
  // matches "localhost".
  web->setRedirectHosts({"LocalHost"});
  WebResponse r = fetch(http.url("/to-other"));
  EXPECT_EQ(r.outcome, WebOutcome::Ok) << r.error;
  EXPECT_EQ(r.body, "hello");
  // The final address is where the redirect led, not the one first asked for.
  EXPECT_EQ(r.finalUrl, http.otherHostUrl("/ok"));
  // The call replaces the list rather than adding to it, so an empty one withdraws the permission
  // for later requests.
  web->setRedirectHosts({});
  EXPECT_EQ(fetch(http.url("/to-other")).outcome, WebOutcome::RedirectRefused);
}

TEST_F(WebTest, UrlsThatAreNotPlainHttpAreRefusedWithoutAConnection) {
  int before = http.requests();
  // The last entry has a permitted scheme and is refused for the user name in front of the host.
  for (std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url", "",
                          "http://someone@127.0.0.1/ok"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(fetch(url).outcome, WebOutcome::BadUrl);
  }
  EXPECT_EQ(http.requests(), before);
}

TEST_F(WebTest, NothingIdentifyingIsSentAndCookiesAreNeverReturned) {
  ASSERT_TRUE(fetch(http.url("/cookie")).ok());
  // The first answer set a cookie. This second request would carry it back if the service kept
  // cookies.
  ASSERT_TRUE(fetch(http.url("/cookie")).ok());
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& h : seen) {
    EXPECT_EQ(h.count("Cookie"), 0u);
    EXPECT_EQ(h.count("Referer"), 0u);
    // Stops here if the header is missing, because the next line dereferences the result of
    // find().
    ASSERT_EQ(h.count("User-Agent"), 1u);
    EXPECT_EQ(h.find("User-Agent")->second, std::string(engine::platform::kWebUserAgent));
    // Compares against a list of permitted headers, so a newly added one fails here even if nobody
    // thought to forbid it by name.
    for (const auto& [k, v] : h) {
      // httplib adds the connection's own addresses; everything else is what we sent.
      if (k.rfind("REMOTE_", 0) == 0 || k.rfind("LOCAL_", 0) == 0) continue;
      EXPECT_TRUE(k == "Host" || k == "User-Agent" || k == "Accept") << "unexpected header " << k << ": " << v;
    }
  }
}

TEST_F(WebTest, AnswersArriveOnlyInsideDeliverOnTheCallingThread) {
  std::optional<std::thread::id> on;
  web->get(http.url("/ok"), {}, [&](const WebResponse&) { on = std::this_thread::get_id(); });
  // Give the download every chance to finish without delivering.
  for (int i = 0; i < 100 && web->pending() > 0; ++i) std::this_thread::sleep_for(5ms);
  // The loop above never calls deliver(), so a value here would mean that the callback had run on
  // a download thread.
  EXPECT_FALSE(on.has_value());
  ASSERT_TRUE(testsupport::pumpWeb(*web, [&] { return on.has_value(); }));
  EXPECT_EQ(*on, std::this_thread::get_id());
  // A delivered request no longer counts as pending.
  EXPECT_EQ(web->pending(), 0u);
}

TEST_F(WebTest, ACancelledRequestNeverCallsBackWhetherRunningOrAlreadyDone) {
  int calls = 0;
  WebRequestLimits longer;
  // Long enough that the slow request is still running when it is cancelled, instead of having
  // ended as timed out.
  longer.timeoutSeconds = 30;
  auto slow = web->get(http.url("/slow"), longer, [&](const WebResponse&) { ++calls; });
  auto done = web->get(http.url("/ok"), {}, [&](const WebResponse&) { ++calls; });
  std::this_thread::sleep_for(200ms);  // the quick one has finished by now, undelivered
  EXPECT_TRUE(web->cancel(slow));
  EXPECT_TRUE(web->cancel(done));
  // The first cancel already removed the request, so a second one finds nothing and returns false.
  EXPECT_FALSE(web->cancel(done));
  // Fifty rounds with 2 ms pauses give a late answer at least 100 ms to show up before the count
  // is checked.
  for (int i = 0; i < 50; ++i) {
    web->deliver();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(web->pending(), 0u);
  // Destroying the service with a slow transfer in flight ends it rather than waiting.
  web->get(http.url("/slow"), longer, [&](const WebResponse&) { ++calls; });
  // Nothing is delivered on destruction either, so the count stays at zero.
  web.reset();
  EXPECT_EQ(calls, 0);
}

TEST_F(WebTest, AThrowingHandlerStopsAtDeliverAndLaterAnswersStillArrive) {
  bool second = false;
  web->get(http.url("/throws"), {}, [](const WebResponse&) { throw std::runtime_error("handler fault"); });
  // Pending reaches zero although the callback threw, so the request is finished with and not
  // offered again.
  ASSERT_TRUE(testsupport::pumpWeb(*web, [&] { return web->pending() == 0; }));
  web->get(http.url("/ok"), {}, [&](const WebResponse& r) { second = r.ok(); });
  // The outer check catches an exception that escapes from the pump, and the inner one makes sure
  // the second answer really came.
  EXPECT_NO_THROW(EXPECT_TRUE(testsupport::pumpWeb(*web, [&] { return second; })));
}

TEST(WebUrlHost, NamesTheHostCurlWouldConnectTo) {
  using engine::platform::webUrlHost;
  // The host comes back in lower case and without the port, the form needed to compare it with a
  // list of hosts.
  EXPECT_EQ(webUrlHost("https://Promo.Example.org:8443/a?b=c"), "promo.example.org");
  EXPECT_EQ(webUrlHost("http://127.0.0.1/x"), "127.0.0.1");
  EXPECT_EQ(webUrlHost("market://details?id=a.b"), "");
  // An address with a user name gives no host at all instead of "b.org", in line with the fetch
  // test above, where such an address is a bad URL.
  EXPECT_EQ(webUrlHost("http://a@b.org/"), "");
}

}  // namespace
