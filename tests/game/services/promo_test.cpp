// The cross-promotion widgets against a real promotion server on 127.0.0.1: what is asked
// and when (nothing without a server), the document read defensively, the slots and lists
// filled in order with fewer apps than places, the downloads that give up, and the taps that
// go through one parental gate.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/characters/BaseAdapter.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/frame_fixture.hpp"
#include "game/services/MoreApp.hpp"
#include "game/services/MyGameAdress.hpp"
#include "game/services/MyMoreApp.hpp"
#include "game/services/ServerData.hpp"
#include "support/hostile_json.hpp"
#include "support/promo_server.hpp"

namespace game {
namespace {

using testsupport::PromoMode;

// Eight entries go in and two come out. The others fall to an empty package id, a web host that is
// not allowed, an extra referrer parameter, an icon path that climbs with "..", a missing link,
// and an entry that is no object. One bad entry does not spoil the document, and the order is
// kept, so apps[1] is the eighth entry, /f.png.
TEST(PromoDocument, ReadsAppsInOrderAndLeavesOutWhatCouldNotBeOpenedSafely) {
  std::string error;
  auto d = ParseServerData(R"({"baseUrl":"https://p.example.org","more":"/m.png","apps":[
      {"icon":"/a.png","link":"market://details?id=com.good.one"},
      {"icon":"/b.png","link":"market://details?id="},
      {"icon":"/c.png","link":"https://elsewhere.example.com/"},
      {"icon":"/d.png","link":"market://details?id=com.x&referrer=child"},
      {"icon":"/../../etc/passwd","link":"market://details?id=com.path.up"},
      {"icon":"/e.png"},
      "not an app",
      {"icon":"/f.png","link":"market://details?id=com.good.two"}]})",
                           64, error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->baseUrl, "https://p.example.org");
  EXPECT_EQ(d->more, "/m.png");
  ASSERT_EQ(d->apps.size(), 2u);
  EXPECT_EQ(d->apps[0].link, "market://details?id=com.good.one");
  EXPECT_EQ(d->apps[1].icon, "/f.png");
}

TEST(PromoDocument, TextsThatAreNoDocumentAreRefusedWithTheirReason) {
  // The cases go from text that is no JSON to JSON of the wrong shape: an array at the top, no
  // "apps", and "apps" as an object. The last one nests arrays 100000 deep and must end in an
  // ordinary error, not in an exhausted stack.
  const std::pair<std::string, const char*> cases[] = {
      {"", "promotion document"},
      {"{\"apps\": [ {\"icon\": ", "promotion document"},
      {"[1,2,3]", "not an object"},
      {"{\"baseUrl\":\"x\"}", "/apps"},
      {"{\"apps\":{}}", "/apps"},
      {engine::test::nestedArrays(100000), "promotion document"},
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    std::string error;
    EXPECT_FALSE(ParseServerData(text, 64, error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST(PromoDocument, TenThousandAppsKeepOnlyTheFirstFew) {
  std::string error;
  // The second argument caps the apps that are kept. With 64 of 10000 the last one kept is app63,
  // which shows that the list is cut at its end and not sampled.
  auto d = ParseServerData(testsupport::promoDocument("http://h", 10000), 64, error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(d->apps.size(), 64u);
  EXPECT_EQ(d->apps[63].link, "market://details?id=com.promo.app63");
}

TEST(PromoRequests, AddressesOnlyWhenASettingNamesTheServer) {
  // Promo() gives access to settings shared by the whole process, so the test works on them
  // directly and puts this copy back at its end. Without that, later tests would start with a
  // server set.
  PromoSettings saved = Promo();
  Promo().server.clear();
  Promo().channelServer.clear();
  // An empty address means there is nothing to ask; no built-in server steps in when the settings
  // are blank.
  EXPECT_EQ(PromoDocumentUrl(PromoRequest::Default, "com.dollhouse.game", "android", "953"), "");
  EXPECT_EQ(PromoDocumentUrl(PromoRequest::Channel, "com.dollhouse.game", "bbk", ""), "");
  Promo().server = "https://promo.example.org";
  Promo().channelServer = "https://cp.example.org";
  // The two kinds of request differ in server and in path, and the stamp "953" ends up in _cache.
  // The channel request below is given an empty stamp and carries no _cache parameter at all.
  EXPECT_EQ(PromoDocumentUrl(PromoRequest::Default, "com.dollhouse.game", "android", "953"),
            "https://promo.example.org/appinfo/getStagekitInfo/?app_id=com.dollhouse.game&platform=android&_cache=953");
  EXPECT_EQ(PromoDocumentUrl(PromoRequest::Channel, "com.dollhouse.game", "360", ""),
            "https://cp.example.org/cp/getStagekitInfo?app_id=com.dollhouse.game&platform=360");
  // Whatever a value holds, it stays one query value.
  EXPECT_EQ(PromoDocumentUrl(PromoRequest::Channel, "a.b", "x&app_id=evil", ""),
            "https://cp.example.org/cp/getStagekitInfo?app_id=a.b&platform=x%26app_id%3Devil");
  Promo() = saved;
}

TEST(PromoRequests, TimeStampsAreWrittenAsTheServerExpects) {
  engine::platform::WallTime t;
  // PromoTimeStamp joins the numbers without padding, so 9:05:03 becomes "953". PromoLocalStamp
  // pads each part to two digits and counts hours to twelve: 13:05:03 gives "010503", and hour 0
  // is written as 12.
  t.hour = 9, t.minute = 5, t.second = 3;
  EXPECT_EQ(PromoTimeStamp(t), "953");
  t.hour = 23, t.minute = 59, t.second = 10;
  EXPECT_EQ(PromoTimeStamp(t), "235910");
  t.hour = 13, t.minute = 5, t.second = 3;
  EXPECT_EQ(PromoLocalStamp(t), "010503");
  t.hour = 0;
  EXPECT_EQ(PromoLocalStamp(t), "120503");
}

TEST(PromoRequests, ImagesComeOnlyFromTheDocumentsServerOrAnAllowedHost) {
  PromoSettings saved = Promo();
  ServerData d;
  d.baseUrl = "https://cdn.example.org/promo";
  // The last argument is the host the document came from. An image is accepted when its base
  // address has that same host, or when imageHosts lists it; the comparison ignores case, as
  // "CDN.example.org" shows.
  EXPECT_EQ(PromoImageUrl(d, "/a.png", "cdn.example.org"), "https://cdn.example.org/promo/a.png");
  EXPECT_EQ(PromoImageUrl(d, "/a.png", "cp.example.org"), "");
  Promo().imageHosts = {"CDN.example.org"};
  EXPECT_EQ(PromoImageUrl(d, "/a.png", "cp.example.org"), "https://cdn.example.org/promo/a.png");
  d.baseUrl = "https://cdn.example.org";
  EXPECT_EQ(PromoImageUrl(d, ".evil.example.com/a.png", "cdn.example.org"), "") << "a path cannot change the host";
  EXPECT_EQ(PromoImageUrl(d, "@evil.example.com/a.png", "cdn.example.org"), "");
  EXPECT_EQ(PromoImageUrl(d, ":443@evil.example.com/a.png", "cdn.example.org"), "");
  d.baseUrl = "file:///";
  EXPECT_EQ(PromoImageUrl(d, "etc/passwd", "cp.example.org"), "");
  Promo() = saved;
}

TEST(PromoRequests, TabletsAreKnownByModelOrShape) {
  auto& p = engine::platform::current();
  struct Case {
    const char* model;
    int w, h;
    bool pad;
  };
  // Either sign is enough. The model counts when it begins with "pad", whatever its case and after
  // leading blanks, so "iPad" does not match. The shape counts when it is squarer than a phone:
  // 2048 / 1536 is 1.33 and 1499 / 1000 is 1.499, while 1920 / 1080 is 1.78.
  const Case cases[] = {{"Phone X", 2340, 1080, false}, {"Phone X", 2048, 1536, true}, {"Pad 5", 2340, 1080, true},
                        {"  PAD pro ", 1920, 1080, true}, {"iPad", 1920, 1080, false}, {"", 1499, 1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    // The row without a model is passed as a single blank, which leaves the shape alone to decide.
    p.setDeviceModel(c.model[0] ? c.model : " ");
    p.setScreenSize(c.w, c.h);
    EXPECT_EQ(IsPadDevice(), c.pad);
  }
  // The platform outlives this test, so the model and the screen size are set back for the tests
  // that come after.
  p.setDeviceModel("");
  p.setScreenSize(1920, 1080);
}

TEST(PromoImages, OnlyPngsOfABoundedSizeBecomeSprites) {
  std::string error;
  auto s = PromoSprite(testsupport::pngBytes(12, 10), "icon", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->rect().width, 12);
  EXPECT_EQ(s->pivot().x, 0.f);
  EXPECT_EQ(s->pivot().y, 0.f);
  // The first two are judged by the size their header claims: 60000 x 60000 pixels at four bytes
  // each would need 14.4 GB. The last one is cut at 40 bytes, after the 8-byte signature and the
  // 25-byte header chunk, so its size reads well and the failure comes from the missing picture
  // data; the error then carries the name "icon".
  const std::pair<std::string, const char*> bad[] = {
      {testsupport::pngHeaderClaiming(60000, 60000), "more than"},
      {testsupport::pngHeaderClaiming(0, 10), "0 x 10"},
      {testsupport::pngBytes(600, 10), "600 x 10"},  // a real picture, wider than an icon may be
      {"GIF89a.....................", "not a PNG"},
      {testsupport::pngBytes(12, 10).substr(0, 40), "icon"},
  };
  for (const auto& [bytes, why] : bad) {
    error.clear();
    EXPECT_FALSE(PromoSprite(bytes, "icon", error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

// ------------------------------------------------------------------ widgets on a server

class PromoWidgets : public frametest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The settings are copied before the server starts and before they are changed. No server
    // address is set here, so a widget has nobody to ask until the test calls useServer().
    saved_ = Promo();
    ASSERT_TRUE(server.start());
    // Small values keep the retry tests short: a failed download is tried at most three times, and
    // the retries fall well within the game time that the tests step through.
    Promo().firstRetrySeconds = 2.f;
    Promo().maxTries = 3;
    Promo().timeoutSeconds = 2.0;
    // One frame is 0.1 s of game time. run() divides by the same number, so the two have to change
    // together.
    world().setFixedDelta(0.1f);
    engine::platform::current().setScreenSize(2340, 1080);
  }
  void TearDown() override {
    // The world goes first, so no widget is left running when the settings change under it. The
    // sprite and the factories below are static and would otherwise carry over into the next
    // test's world.
    FrameTest::TearDown();
    Promo() = saved_;
    MoreApp::AppItem::MoreAppSprite.reset();
    MoreApp::AppItem::routineFactory.reset();
    BaseAdapt::BaseAdapter::CoroutineFactory.reset();
    engine::platform::current().setScreenSize(1920, 1080);
  }
  void useServer() {
    // Both addresses lead to the same local server, so it answers whichever kind of request a
    // widget makes. Tests call this before they create the widget.
    Promo().server = server.base();
    Promo().channelServer = server.base();
  }
  // Steps frames (with a little real time for the server to answer) until `done` holds or
  // `gameSeconds` of game time have passed.
  template <class Pred>
  bool run(double gameSeconds, Pred done) {
    // run(20, ...) steps at most 200 frames. Game time does not wait for real time, so the loop
    // sleeps 2 ms a frame while a download is pending; without that the frames could be used up
    // before the server has answered. The condition is checked once more after the last step.
    int frames = int(gameSeconds / 0.1);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      step();
      if (engine::platform::web().pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void runFor(double gameSeconds) {
    run(gameSeconds, [] { return false; });
  }

  // A row of `n` slots (each with an image and a badge child) under a MyMoreApp.
  MyMoreApp* makeRow(int n) {
    engine::GameObject* root = world().createObject("MoreApps");
    engine::GameObject* row = world().createObject("phone", root);
    for (int i = 0; i < n; ++i) {
      engine::GameObject* slot = world().createObject("slot" + std::to_string(i), row);
      slot->addComponent<engine::UiImage>();
      world().createObject("badge", slot)->addComponent<engine::UiImage>();
      slots.push_back(slot);
    }
    // The component is added after the slots exist. phone and pad are the same row, so the tests
    // do not depend on what kind of device is detected.
    auto* m = root->addComponent<MyMoreApp>();
    m->phone = row;
    m->pad = row;
    return m;
  }
  bool slotShows(int i) {
    // makeRow() does not add recommendApp, so until the widget has dealt with a slot there is none
    // to find. Being active proves nothing alone, because a new slot starts out active.
    auto* s = slots[size_t(i)]->getComponent<recommendApp>();
    return slots[size_t(i)]->activeSelf() && s && s->count == 1;
  }

  testsupport::PromoServer server;
  std::vector<engine::GameObject*> slots;
  PromoSettings saved_;
};

TEST_F(PromoWidgets, WithoutAServerNothingIsAskedAndNothingShown) {
  MyMoreApp* row = makeRow(3);
  // 300 frames, far beyond the first retry at 2 s, so a request that is merely delayed would show
  // up as well.
  runFor(30);
  EXPECT_EQ(server.http.requests(), 0);
  EXPECT_EQ(engine::platform::web().pending(), 0u);
  EXPECT_EQ(row->Problem(), "no promotion server is set");
  for (auto* s : slots) EXPECT_FALSE(s->activeSelf());
}

TEST_F(PromoWidgets, AShortDocumentFillsTheFirstSlotsAndHidesTheRest) {
  useServer();
  server.apps = 2;
  MyMoreApp* row = makeRow(3);
  ASSERT_TRUE(run(20, [&] { return slotShows(0) && slotShows(1); })) << row->Problem();
  EXPECT_FALSE(slots[2]->activeSelf());
  EXPECT_EQ(slots[0]->getComponent<recommendApp>()->Link, "market://details?id=com.promo.app0");
  EXPECT_EQ(slots[1]->getComponent<recommendApp>()->Link, "market://details?id=com.promo.app1");
  EXPECT_TRUE(slots[0]->getComponent<recommendApp>()->moreApp) << "the badge is laid over the icon";
  // The slots share one document; they do not fetch it again for themselves.
  EXPECT_EQ(server.documentRequests, 1);
}

TEST_F(PromoWidgets, HostileAnswersLeaveTheRowEmptyAndStopAsking) {
  struct Case {
    PromoMode mode;
    int maxDocumentRequests;
    const char* problem;
  };
  // The number is the most document requests a case may cause. A missing page or a time-out may
  // pass, so these use up to the three tries allowed. A malformed text, a refused redirect or an
  // oversized answer would be the same next time, so one request ends the matter.
  const Case cases[] = {
      {PromoMode::NotFound, 3, "http error"},
      {PromoMode::Malformed, 1, "promotion document"},
      {PromoMode::RedirectAway, 1, "redirect refused"},
      {PromoMode::ManyApps, 1, "too large"},  // 10,000 apps is more than a document may be
      {PromoMode::Slow, 3, "timed out"},
  };
  useServer();
  // Time-outs run in real time. Three tries of 0.3 s take about 0.9 s, and the 3000 frames below,
  // at 2 ms each while a request is pending, leave enough room for them.
  Promo().timeoutSeconds = 0.3;
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    server.mode = c.mode;
    server.documentRequests = 0;
    slots.clear();
    MyMoreApp* row = makeRow(3);
    runFor(300);  // five minutes of game time
    EXPECT_LE(server.documentRequests.load(), c.maxDocumentRequests);
    // Without a lower bound a widget that never asked would pass as well.
    EXPECT_GE(server.documentRequests.load(), 1);
    EXPECT_NE(row->Problem().find(c.problem), std::string::npos) << row->Problem();
    for (auto* s : slots) EXPECT_FALSE(s->activeSelf());
    // The row is destroyed and one frame stepped before the next case, so an old row cannot add to
    // the next count. The slot pointers die with it, which is why each round clears them first.
    world().destroy(&row->gameObject());
    step();
  }
}

TEST_F(PromoWidgets, IconsTooLargeAreRefusedAndNotAskedForAgain) {
  useServer();
  for (PromoMode mode : {PromoMode::HugeImage, PromoMode::HugeDimensions}) {
    SCOPED_TRACE(int(mode));
    server.mode = PromoMode::Fair;
    slots.clear();
    server.imageRequests = 0;
    MyMoreApp* row = makeRow(2);
    // The wait ends as soon as the document is in, before another frame is stepped, so that the
    // server can change its behaviour between the document and the images.
    ASSERT_TRUE(run(10, [&] { return row->data.has_value(); }));
    server.mode = mode;  // the document was fine; its images are not
    runFor(60);
    // One try per image (badge and two icons): a retry cannot make them smaller.
    EXPECT_EQ(server.imageRequests.load(), 3);
    for (auto* s : slots) EXPECT_FALSE(s->activeSelf());
    world().destroy(&row->gameObject());
    step();
  }
}

// A panel with the two side lists and their view template ("target" with "moreapp").
class PromoPanel : public PromoWidgets {
 protected:
  MoreApp* makePanel(bool rightFirst = true) {
    engine::GameObject* tpl = world().createObject("AppView");
    tpl->addComponent<engine::RectTransform>();
    engine::GameObject* target = world().createObject("target", tpl);
    target->addComponent<engine::UiImage>();
    world().createObject("moreapp", target)->addComponent<engine::UiImage>();
    // The template itself stays hidden; the lists get a reference to it as adaptView.
    tpl->setActive(false);
    engine::GameObject* root = world().createObject("MoreApp");
    for (const char* side : {"l", "r"}) {
      engine::GameObject* list = world().createObject(side, root);
      list->addComponent<engine::RectTransform>();
      list->addComponent<BaseAdapt::BaseAdapter>()->adaptView = tpl;
    }
    world().createObject("ChristmasSV", root)->addComponent<engine::RectTransform>();
    // MoreApp comes last because it looks for its children when it wakes, so the lists and the
    // scroll view must already be there under these names.
    auto* panel = root->addComponent<MoreApp>();
    panel->m_ifRightFirst = rightFirst;
    return panel;
  }
  std::vector<std::string> links(const std::vector<std::shared_ptr<MoreApp::AppItem>>& list) {
    std::vector<std::string> out;
    // Cuts the store prefix off and leaves the package id, so that the expected lists stay
    // readable. The links must start with that prefix, and substr would throw on a shorter one.
    for (const auto& i : list) out.push_back(i->itemData.link.substr(DontDestory::kMarketPrefix.size()));
    return out;
  }
  bool allLoaded(MoreApp* p) {
    for (auto* l : {&p->l_apps, &p->r_apps})
      for (const auto& i : *l)
        if (!i->ifIconLoaded) return false;
    // Two empty lists would pass the loop above in the very first frame, so at least one app on
    // the right is required. The left list may stay empty when there are few apps.
    return !p->r_apps.empty();
  }
};

TEST_F(PromoPanel, TheMainListTakesTheFirstAppsAndTheOtherGoesOnAfterIt) {
  useServer();
  server.apps = 12;
  MoreApp* p = makePanel();
  ASSERT_TRUE(run(20, [&] { return allLoaded(p); })) << p->Problem();
  // Right: Default on a phone, 4 icons. Left: as many as fit in 1080 between no margins.
  EXPECT_EQ(links(p->r_apps), (std::vector<std::string>{"com.promo.app0", "com.promo.app1", "com.promo.app2",
                                                          "com.promo.app3"}));
  // Icons take 215 each, so 1080 / 215 = 5.02 gives five places. Four on the right and five on the
  // left use nine of the twelve apps, and app9 to app11 appear nowhere.
  EXPECT_EQ(links(p->l_apps), (std::vector<std::string>{"com.promo.app4", "com.promo.app5", "com.promo.app6",
                                                          "com.promo.app7", "com.promo.app8"}));
  for (const auto& item : p->r_apps) {
    auto* img = item->img_icon.get();
    ASSERT_TRUE(img);
    EXPECT_TRUE(img->gameObject().activeSelf());
    // Angles may be read back as 0 to 360, so a lean of -8 can arrive as 352. remainder folds it
    // back into -180 to 180 before the comparison.
    float lean = std::remainder(img->transform().localEulerAngles().z, 360.f);
    EXPECT_NEAR(lean, item->index % 2 == 0 ? 8.f : -8.f, 0.01f) << item->index;
  }
}

TEST_F(PromoPanel, FewerAppsThanPlacesShowEachAppOnce) {
  useServer();
  server.apps = 3;
  MoreApp* p = makePanel();
  ASSERT_TRUE(run(20, [&] { return allLoaded(p); })) << p->Problem();
  EXPECT_EQ(p->r_apps.size(), 3u);
  // The right list has four places and takes all three apps. The left one would go on at the
  // fourth, which does not exist, so it gets neither items nor views.
  EXPECT_TRUE(p->l_apps.empty()) << "the last app is not shown a second time";
  EXPECT_EQ(p->ba_l->viewList.size(), 0u);
}

TEST_F(PromoPanel, TheSeasonalListLoadsAnIconOnlyWhenItComesNearTheVisiblePart) {
  useServer();
  server.apps = 3;
  MoreApp* p = makePanel();
  p->m_ifChristmas = true;
  engine::GameObject* sv = world().find("MoreApp/ChristmasSV");
  ASSERT_TRUE(sv);
  engine::GameObject* viewport = world().createObject("Viewport", sv);
  viewport->addComponent<engine::RectTransform>();
  engine::GameObject* content = world().createObject("Content", viewport);
  content->addComponent<engine::RectTransform>();
  content->addComponent<BaseAdapt::BaseAdapter>()->adaptView = world().find("AppView");
  content->transform().setLocalPosition({0, -5000, 0});  // scrolled far away
  // The panel finds its children when it wakes: wake it again now that they exist.
  p->awake();
  ASSERT_TRUE(run(20, [&] { return p->ChristmasList.size() == 3u; })) << p->Problem();
  // Fifty more frames give an icon that is wrongly requested out of sight the time to load and be
  // noticed.
  runFor(5);
  EXPECT_FALSE(world().find("MoreApp/l")->activeSelf());
  EXPECT_FALSE(world().find("MoreApp/r")->activeSelf());
  EXPECT_TRUE(sv->activeSelf());
  EXPECT_EQ(p->viewportSize, 1061.f);
  for (const auto& item : p->ChristmasList) EXPECT_FALSE(item->ifIconLoaded) << "out of sight, not asked for";
  // Taking the count here leaves out whatever was asked for before scrolling. The difference below
  // is then exactly one request for each of the three icons.
  int before = server.imageRequests;
  content->transform().setLocalPosition({0, 0, 0});  // scrolled into view
  ASSERT_TRUE(run(20, [&] {
    for (const auto& item : p->ChristmasList)
      if (!item->ifIconLoaded) return false;
    return true;
  }));
  EXPECT_EQ(server.imageRequests - before, 3);
  for (const auto& item : p->ChristmasList)
    EXPECT_NEAR(std::remainder(item->img_icon->transform().localEulerAngles().z, 360.f), 0.f, 0.01f) << "upright";
}

TEST_F(PromoPanel, APlainListFillsItsPlacesInOrderAndHidesThoseWithoutAnApp) {
  useServer();
  server.apps = 2;
  // Four pre-built places, each a "target" with its "moreapp".
  engine::GameObject* root = world().createObject("MoreAppCount");
  engine::GameObject* content = world().createObject("Content", world().createObject("List", root));
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* place = world().createObject("place" + std::to_string(i), content);
    engine::GameObject* target = world().createObject("target", place);
    target->addComponent<engine::UiImage>();
    world().createObject("moreapp", target)->addComponent<engine::UiImage>();
  }
  auto* list = root->addComponent<MoreAppCount>();
  list->moreAppTf = root;
  auto loaded = [&] {
    // The list must hold the two apps it received, not four items for its four places; the size
    // check also keeps an empty list from counting as loaded.
    if (list->items.size() != 2u) return false;
    for (const auto& i : list->items)
      if (!i->ifIconLoaded) return false;
    return true;
  };
  ASSERT_TRUE(run(20, loaded)) << list->Problem();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(content->transform().child(i)->gameObject().activeSelf(), i < 2) << i;
  EXPECT_EQ(links(list->items), (std::vector<std::string>{"com.promo.app0", "com.promo.app1"}));
  for (const auto& item : list->items)
    EXPECT_NEAR(std::remainder(item->img_icon->transform().localEulerAngles().z, 360.f), 0.f, 0.01f) << "upright";
}

TEST_F(PromoPanel, APlainListWithoutPlacesMakesAsManyAsItShowsFromItsTemplate) {
  useServer();
  server.apps = 6;
  engine::GameObject* root = world().createObject("MoreAppCount");
  world().createObject("Content", world().createObject("List", root));
  auto* list = root->addComponent<MoreAppCount>();
  list->moreAppTf = root;
  // The panel wakes up too and talks to the same server, so this test does not check request
  // counts.
  makePanel();  // makes the view template "AppView"
  list->icon = world().find("AppView");
  // Six apps are on offer and four are wanted. Content starts without children, so the four
  // counted at the end were all made from the template.
  list->showappIconCount = 4;
  ASSERT_TRUE(run(20, [&] { return list->items.size() == 4u && list->items[3]->ifIconLoaded; })) << list->Problem();
  EXPECT_EQ(world().find("MoreAppCount/List/Content")->transform().childCount(), 4);
}

TEST_F(PromoPanel, LayoutCountsFollowTheScreenAndTheMargins) {
  MoreApp* p = makePanel();
  step();
  // The two margins come off the adapted height before dividing: 1080 - 100 - 100 = 880, and 880 /
  // 215 = 4.09 gives four. Without margins 1080 / 215 gives five. The Default layout ignores this
  // sum and goes by the kind of device.
  EXPECT_EQ(p->ShownIconCount(EAppIconLayout::ConstraitBetweenWidgets, {100, 100}), 4);  // floor(880 / 215)
  EXPECT_EQ(p->ShownIconCount(EAppIconLayout::ConstraitBetweenWidgets, {0, 0}), 5);
  EXPECT_EQ(p->ShownIconCount(EAppIconLayout::Default, {0, 0}), 4);
  MoreApp::ifPad = true;
  EXPECT_EQ(p->ShownIconCount(EAppIconLayout::Default, {0, 0}), 5);
  // ifPad is static and would outlive the test, so it is set back by hand.
  MoreApp::ifPad = false;
  // A 4:3 screen adapts to 1920 wide.
  engine::platform::current().setScreenSize(2048, 1536);
  // The adapted size is kept once it has been worked out, so it must be dropped after the screen
  // changes. The new height is 1920 * 1536 / 2048 = 1440.
  p->curAdaptedScreenSize.reset();
  EXPECT_NEAR(p->AdaptedScreenSize().y, 1440.f, 0.01f);
}

TEST(PromoSettingsFile, TheShippedFileNamesNoServer) {
  const auto& f = ShippedServerSettings();
  // With these names empty a game that runs on the shipped settings sends no promotion request, as
  // the widget test without a server shows.
  EXPECT_EQ(f.promotionServer, "");
  EXPECT_EQ(f.promotionChannelServer, "");
  EXPECT_EQ(f.versionLookupServer, "");
  EXPECT_TRUE(f.promotionImageHosts.empty());
}

TEST(PromoSettingsFile, OnlyHttpsHostsOrThisDeviceMayBeNamed) {
  const std::pair<const char*, bool> bases[] = {
      {"https://promo.example.org", true},      {"https://promo.example.org:8443", true},
      {"http://127.0.0.1:8080", true},          {"http://localhost:9", true},
      {"http://promo.example.org", false},      {"https://promo.example.org/path", false},
      {"https://user@promo.example.org", false}, {"ftp://promo.example.org", false},
      {"https://", false},                      {"https://a.org?x=1", false},
  };
  // ServerBaseProblem returns the reason for a refusal, and an empty text means the base is
  // accepted. A port is allowed, but a path, user information or a query is not, and plain http is
  // accepted just for this device.
  for (const auto& [base, ok] : bases) EXPECT_EQ(ServerBaseProblem(base).empty(), ok) << base;
  std::string error;
  auto f = ParseServerSettings(
      R"({"promotionServer":"http://promo.example.org","versionLookupServer":"https://lookup.example.org",
          "promotionImageHosts":["CDN.example.org","not a host/"],"storeId":"123"})",
      error);
  // The refused server is left blank and named in the error, while the rest of the file is still
  // read. Good hosts are stored in lower case, and the malformed one is dropped.
  EXPECT_EQ(f.promotionServer, "");
  EXPECT_NE(error.find("/promotionServer"), std::string::npos) << error;
  EXPECT_EQ(f.versionLookupServer, "https://lookup.example.org");
  EXPECT_EQ(f.promotionImageHosts, (std::vector<std::string>{"cdn.example.org"}));
  EXPECT_EQ(f.storeId, "123");
}

TEST(PromoSettingsFile, WebHostsArePlainHostNamesAndEveryProblemIsNamed) {
  std::string error;
  auto f = ParseServerSettings(
      R"({"promotionServer":"ftp://x.org","allowedWebHosts":["Help.Example.org"," www.example.org ",
          "a.org/x","user@b.org","c.org:8443",7,""],"promotionImageHosts":"cdn.example.org"})",
      error);
  EXPECT_EQ(f.allowedWebHosts, (std::vector<std::string>{"help.example.org", "www.example.org"}));
  EXPECT_TRUE(f.promotionImageHosts.empty());
  // The numbers are positions in the list as written, not among the hosts kept: 2 has a path, 3 a
  // user, 4 a port, 5 is a number and 6 is empty. A plain text in place of a list is reported and
  // gives no hosts.
  for (const char* named : {"/promotionServer", "/allowedWebHosts/2", "/allowedWebHosts/3", "/allowedWebHosts/4",
                            "/allowedWebHosts/5", "/allowedWebHosts/6", "/promotionImageHosts: not a list"})
    EXPECT_NE(error.find(named), std::string::npos) << named << " in: " << error;
  EXPECT_EQ(error.find("/allowedWebHosts/0"), std::string::npos) << error;

  // The shipped file names no web host: only store pages open.
  EXPECT_TRUE(ShippedServerSettings().allowedWebHosts.empty());
}

TEST(PromoGameTable, TheShippedTableOpensNothing) {
  MyGameAdress::Reset();
  const auto& games = MyGameAdress::MyAdress();
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(games.empty());
  for (const auto& [label, system] : games) EXPECT_FALSE(system.available()) << label;
  std::string error;
  auto t = MyGameAdress::Parse(
      R"({"games":{"Farm":{"ios":"","android":"com.maker.farm"},"Bad":{"android":"not an id; rm -rf"}}})", error);
  // One usable id is enough: "Farm" has an empty ios entry and is still available through its
  // android id. An id that is no package name makes its game unavailable, and the error gives the
  // path to it.
  EXPECT_TRUE(t["Farm"].available());
  EXPECT_FALSE(t["Bad"].available());
  EXPECT_NE(error.find("/games/Bad/android"), std::string::npos);
  MyGameAdress::Reset();
}

}  // namespace
}  // namespace game
