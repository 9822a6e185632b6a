/*
 * Fetches the promotion document, turns its apps into icon items and loads their pictures in
 * coroutines. Both panels start with StartPromoDocument, which stores the optional badge in a
 * shared static before it reports the data; LoadIcons then builds the items and IconRoutine fills
 * in a picture. MoreApp passes its items through list adapters, whose callback ties an item to a
 * game object, while MoreAppCount ties them itself. An item stays hidden until its picture has
 * arrived.
 */
#include "game/services/MoreApp.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "game/frame/FindHelper.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/services/AdPay.hpp"

namespace game {

// One badge picture for the items of both panel types: StartPromoDocument writes it and
// IconRoutine reads it.
std::shared_ptr<engine::Sprite> MoreApp::AppItem::MoreAppSprite;
// The component that runs the icon coroutines begun by LoadData. While it is empty, LoadData does
// nothing.
engine::Handle<engine::Component> MoreApp::AppItem::routineFactory;
bool MoreApp::ifPad = false;
std::string MoreApp::CACHE;
std::string MoreApp::PLATFORM;

namespace {

template <class T>
T* componentAt(engine::Transform& root, std::string_view path) {
  // A missing child and a missing component both give null, so callers can treat parts of the
  // layout as optional.
  engine::Transform* t = root.find(path);
  return t ? t->gameObject().getComponent<T>() : nullptr;
}

void setActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->setActive(on);
}

}  // namespace

// False means that no fetch was begun and `loaded` will not run. After true, `loaded` gets either
// the data with an empty problem or no data with the reason, but it is not called once the owner
// is gone.
bool StartPromoDocument(engine::Component& owner, bool wantBadge, std::string& documentHost,
                        std::function<void(std::optional<ServerData>, const std::string& problem)> loaded) {
  const std::string& pkg = engine::platform::current().applicationId();
  std::string url = PromoDocumentUrl(PromoRequest::Channel, pkg, MonoSingleton<AdPay>::Instances()->adPlatform, "");
  if (url.empty()) return false;
  documentHost = engine::platform::webUrlHost(url);
  engine::platform::deliverWebEachFrame(owner.world());
  // The answer comes frames later, when the owner may have been destroyed, so the callbacks hold a
  // handle and ask it again.
  engine::Handle<engine::Component> self(&owner);
  // A copy for the callback, which runs after this function has returned and should not lean on
  // the caller's reference.
  std::string host = documentHost;
  owner.startRoutine(FetchWithBackoff(url, Promo().maxDocumentBytes, [self, wantBadge, host, loaded](const auto& r) {
    engine::Component* o = self.get();
    if (!o) return;
    if (!r.ok()) {
      loaded(std::nullopt, std::string("promotion document: ") + engine::platform::webOutcomeName(r.outcome) + " (" +
                               r.error + ")");
      return;
    }
    std::string error;
    auto data = ParseServerData(r.body, Promo().maxApps, error);
    if (!data) {
      loaded(std::nullopt, error);
      return;
    }
    std::string badgeUrl = wantBadge ? PromoImageUrl(*data, data->more, host) : std::string();
    // No badge wanted, or no usable address for it: the data goes on at once without a second
    // fetch.
    if (badgeUrl.empty()) {
      loaded(std::move(data), {});
      return;
    }
    // The badge first, as the icons lay it over themselves; a badge that never arrives
    // leaves the icons without one rather than without icons.
    auto shared = std::make_shared<ServerData>(std::move(*data));
    o->startRoutine(FetchWithBackoff(badgeUrl, Promo().maxImageBytes, [self, shared, loaded](const auto& b) {
      if (!self.get()) return;
      std::string why;
      auto sprite = b.ok() ? PromoSprite(b.body, "promotion badge", why) : nullptr;
      if (!sprite) engine::log::warn("promotion badge not shown: {}", b.ok() ? why : b.error);
      // Assigned even when null, so a failed badge also clears one left by an earlier load, and
      // IconRoutine then keeps the badge node hidden.
      MoreApp::AppItem::MoreAppSprite = sprite;
      loaded(std::move(*shared), {});
    }, &o->world()));
  }));
  return true;
}

// ---------------------------------------------------------------- AppItem

void MoreApp::AppItem::Init() {
  // Obj must be set before this runs, since the other parts are found from it. Parts that are
  // missing stay null and are checked again where they are used.
  engine::GameObject* go = Obj.get();
  if (!go) return;
  rectTransform = go->getComponent<engine::RectTransform>();
  engine::Transform* target = go->transform().find("target");
  img_icon = target ? target->gameObject().getComponent<engine::UiImage>() : nullptr;
  if (target) {
    auto* b = target->gameObject().getComponent<engine::Button>();
    // A place without a button gets one, so that IconRoutine has something to hang the link on.
    btn_icon = b ? b : target->gameObject().addComponent<engine::Button>();
  }
  engine::Transform* badge = target ? target->find("moreapp") : nullptr;
  img_moreapp = badge ? badge->gameObject().getComponent<engine::UiImage>() : nullptr;
  // Badge and target start hidden; IconRoutine shows them when there is a picture to show.
  if (badge) setActive(&badge->gameObject(), false);
  if (target) setActive(&target->gameObject(), false);
  if (engine::Transform* parent = go->transform().parent())
    vlg_content = parent->gameObject().getComponent<engine::VerticalLayoutGroup>();
}

// Takes the item as a shared pointer to itself, because the coroutine must share ownership: the
// lists can be cleared while a picture is still loading.
void MoreApp::AppItem::LoadData(const std::shared_ptr<AppItem>& self) {
  engine::Component* runner = routineFactory.get();
  if (!runner) return;
  // Binding the same item again ends its earlier load, so two coroutines do not fill one item.
  if (IconCoroutine) runner->stopRoutine(IconCoroutine);
  IconCoroutine = runner->startRoutine(MoreApp::IconRoutine(self));
}

// Waits a frame, for a scrolling list also until the icon is near, then sets the badge, fetches
// the picture and shows it. The item is taken by value so that the coroutine's frame keeps it
// alive; the game objects it refers to can still vanish, which is why the handles are asked again
// after the waits.
engine::Routine MoreApp::IconRoutine(std::shared_ptr<AppItem> item) {
  co_await engine::wait::nextFrame();
  // Both outcomes are final: an item that has its picture, or has failed, is not fetched again.
  if (item->ifIconLoaded || item->ifIconFailed) co_return;
  if (item->ifChristmas) {
    // Lazy: an icon far below the visible part of the scrolling list waits until the list
    // has been scrolled near it.
    // A plain pointer: the routine's frame keeps the item (see FetchWithBackoff).
    AppItem* it = item.get();
    auto below = [it] {
      engine::GameObject* go = it->Obj.get();
      engine::RectTransform* vp = it->rts_viewport.get();
      // With the object or the viewport gone there is nothing to measure, so the wait ends instead
      // of going on for good.
      if (!go || !vp) return false;
      float spacing = 0;
      if (auto* v = it->vlg_content.get()) spacing = std::fabs(v->spacing);
      // The limit lies the viewport's size plus one more row below the viewport's position, so
      // loading begins before the icon scrolls in. At scale 1, with the viewport at y 0, a size of
      // 800 and a spacing of 20, it is -820 less ICON_SIZE.
      float limit = vp->transform().position().y - (AppItem::ICON_SIZE + spacing) * go->transform().lossyScale().y -
                    it->viewportSize * vp->transform().lossyScale().y;
      return go->transform().position().y < limit;
    };
    co_await engine::wait::whileTrue(below);
  }
  // The object may have been destroyed during the waits above.
  if (!item->Obj.get()) co_return;
  if (engine::UiImage* badge = item->img_moreapp.get()) {
    // Needs both the panel's setting and a badge that arrived; otherwise the node is switched off.
    bool show = item->ifShowMoreappIcon && AppItem::MoreAppSprite;
    if (show) {
      badge->setSprite(AppItem::MoreAppSprite);
      badge->setNativeSize();
    }
    setActive(&badge->gameObject(), show);
  }
  // Missing data and a refused host both give an empty address, and the item is then marked as
  // failed.
  std::string url = item->serverData ? PromoImageUrl(*item->serverData, item->itemData.icon, item->documentHost) : "";
  if (url.empty()) {
    engine::log::warn("promotion icon {}: on a host no setting allows; not shown", item->index);
    item->ifIconFailed = true;
    co_return;
  }
  std::shared_ptr<engine::Sprite> sprite;
  std::string problem;
  // Captures locals by reference, which holds because they live in the coroutine's frame and the
  // co_await below keeps that frame until the fetch is over.
  std::function<void(const engine::platform::WebResponse&)> onIcon = [&](const engine::platform::WebResponse& r) {
    if (r.ok()) sprite = PromoSprite(r.body, "promotion icon " + std::to_string(item->index), problem);
    else problem = r.error;
  };
  engine::World* world = item->Obj.get() ? &item->Obj->world() : nullptr;
  co_await FetchWithBackoff(std::move(url), Promo().maxImageBytes, std::move(onIcon), world);
  engine::UiImage* img = item->img_icon.get();
  // Checked after the download: the picture may have failed, or the view may have gone in the
  // meantime. Only the first case is logged.
  if (!sprite || !img || !item->Obj.get()) {
    if (!sprite) engine::log::warn("promotion icon {} not shown: {}", item->index, problem);
    item->ifIconFailed = true;
    co_return;
  }
  img->setSprite(sprite);
  img->setNativeSize();
  // Neighbours lean opposite ways: index 0 gets +SCALE_RANGE, index 1 gets -SCALE_RANGE. The
  // scrolling list and items with ifTilt off stand straight.
  float tilt = item->ifChristmas || !item->ifTilt ? 0.f : (item->index % 2 == 0 ? AppItem::SCALE_RANGE : -AppItem::SCALE_RANGE);
  img->transform().setLocalEulerAngles({0, 0, tilt});
  setActive(&img->gameObject(), true);
  if (engine::Button* b = item->btn_icon.get()) {
    // The listener gets its own copy of the link and so does not depend on the item's lifetime.
    std::string link = item->itemData.link;
    b->onClick.addListener([link] { OpenPromotedLink(link); });
  }
  item->ifIconLoaded = true;
}

// ---------------------------------------------------------------- MoreApp

void MoreApp::declareFields(engine::Fields& f) {
  f.field("m_ifShowMoreAppIcon", &MoreApp::m_ifShowMoreAppIcon)
      .field("m_ifShowAdTxt", &MoreApp::m_ifShowAdTxt)
      .field("m_ifChristmas", &MoreApp::m_ifChristmas)
      .field("m_defChristSize", &MoreApp::m_defChristSize)
      .field("m_christmasLayout", &MoreApp::m_christmasLayout)
      .field("m_christborderRange", &MoreApp::m_christborderRange)
      .field("m_ifRightFirst", &MoreApp::m_ifRightFirst)
      .field("m_ifShowSubList", &MoreApp::m_ifShowSubList)
      .field("m_llayout", &MoreApp::m_llayout)
      .field("m_lborderRange", &MoreApp::m_lborderRange)
      .field("m_rlayout", &MoreApp::m_rlayout)
      .field("m_rborderRange", &MoreApp::m_rborderRange)
      .field("viewportSize", &MoreApp::viewportSize);
}

void MoreApp::awake() {
  // Both runners are static, so the MoreApp that wakes last serves the others too.
  BaseAdapt::BaseAdapter::CoroutineFactory = engine::Handle<engine::Component>(this);
  AppItem::routineFactory = engine::Handle<engine::Component>(this);
  engine::Transform& t = transform();
  // A child that is not in the layout leaves its handle empty, and the fill methods skip it.
  ba_l = componentAt<BaseAdapt::BaseAdapter>(t, "l");
  ba_r = componentAt<BaseAdapt::BaseAdapter>(t, "r");
  rts_chiristas = componentAt<engine::RectTransform>(t, "ChristmasSV");
  sr_christmas = componentAt<engine::ScrollRect>(t, "ChristmasSV");
  rts_viewport = componentAt<engine::RectTransform>(t, "ChristmasSV/Viewport");
  rts_ba = componentAt<engine::RectTransform>(t, "ChristmasSV/Viewport/Content");
  ba_christmas = componentAt<BaseAdapt::BaseAdapter>(t, "ChristmasSV/Viewport/Content");
  if (engine::Transform* ad = t.find("ChristmasSV/ad")) txt_ad = &ad->gameObject();
  engine::Handle<MoreApp> self(this);
  // Set here, before start can lead to a list being filled, because the adapters bind items
  // through this callback. The handle makes a call after the panel's end do nothing.
  for (auto* a : {ba_l.get(), ba_r.get(), ba_christmas.get()})
    if (a)
      a->callback = [self](engine::GameObject* go, const BaseAdapt::Item& item, int pos) {
        if (MoreApp* s = self.get()) s->AppInfoDVCallback(go, item, pos);
      };
}

void MoreApp::showNothing(const std::string& why) {
  // An empty reason keeps the one already given (no server set).
  if (!why.empty()) {
    problem_ = why;
    engine::log::warn("promotion panel shows nothing: {}", why);
  }
  for (const char* name : {"l", "r", "ChristmasSV"})
    if (engine::Transform* c = transform().find(name)) setActive(&c->gameObject(), false);
}

void MoreApp::start() {
  // Must come before LoadIcons, since ShownIconCount chooses its fixed count by it.
  ifPad = IsPadDevice();
  CACHE = PromoLocalStamp(engine::platform::current().localTime());
  PLATFORM = "huawei";
  engine::Handle<MoreApp> self(this);
  bool asked = StartPromoDocument(*this, m_ifShowMoreAppIcon, documentHost_,
                                  [self](std::optional<ServerData> data, const std::string& problem) {
                                    MoreApp* s = self.get();
                                    if (!s) return;
                                    if (!data) return s->showNothing(problem);
                                    s->serverData = std::move(data);
                                    s->LoadIcons();
                                  });
  if (!asked) {
    // Stored directly and followed by an empty reason, so the lists are hidden without a warning:
    // having no server is a setting, not a failure.
    problem_ = "no promotion server is set";
    showNothing({});
  }
}

engine::Vec2 MoreApp::AdaptedScreenSize() {
  // Worked out on the first call and kept from then on.
  if (!curAdaptedScreenSize) {
    auto s = engine::platform::current().screenSize();
    // At least 1 each, so a screen size of zero cannot lead to a division by zero.
    float w = float(std::max(1, s.width)), h = float(std::max(1, s.height));
    // Screens narrower than 16:9 keep the standard width and grow in height: 1024 by 768 gives a
    // height of 0.75 times the width. Wider ones keep the standard height: 2:1 gives a width of
    // twice the height.
    if (w / h < 1.7777778f) curAdaptedScreenSize = engine::Vec2{StandardScreenResolution.x, StandardScreenResolution.x * h / w};
    else curAdaptedScreenSize = engine::Vec2{StandardScreenResolution.y * w / h, StandardScreenResolution.y};
  }
  return *curAdaptedScreenSize;
}

int MoreApp::ShownIconCount(EAppIconLayout layout, engine::Vec2 border) {
  // Counts only icons that fit whole: room for 3.9 gives 3. Borders larger than the screen give 0
  // rather than a negative count.
  if (layout == EAppIconLayout::ConstraitBetweenWidgets)
    return std::max(0, int(std::floor((AdaptedScreenSize().y - border.x - border.y) / AppItem::ICON_SIZE)));
  return ifPad ? 5 : 4;
}

void MoreApp::fillSide(BaseAdapt::BaseAdapter* adapter, std::vector<std::shared_ptr<AppItem>>& list,
                       EAppIconLayout layout, engine::Vec2 border, bool main, size_t mainCount, const char* key) {
  // Cleared before the early returns, so a side that is not filled has size 0 when LoadIcons reads
  // it.
  list.clear();
  if (!adapter || !serverData) return;
  if (!main && !m_ifShowSubList) return;
  const auto& apps = serverData->apps;
  // The secondary list goes on after the main one. With no apps left it stays empty
  // rather than showing the main list's last app a second time.
  const size_t first = main ? 0 : mainCount;
  // With 6 apps and 4 in the main list, the second list takes indexes 4 and 5; with only 4 apps it
  // ends here.
  if (first >= apps.size()) return;
  // Moves the list to the middle of the space between its borders: 100 at the top and 40 at the
  // bottom give -30, a little below the centre.
  if (auto* rect = adapter->gameObject().getComponent<engine::RectTransform>())
    rect->setAnchoredPosition(layout == EAppIconLayout::ConstraitBetweenWidgets
                                  ? engine::Vec2{0, (border.y - border.x) / 2}
                                  : engine::Vec2{0, 0});
  const size_t shown = size_t(ShownIconCount(layout, border));
  std::vector<BaseAdapt::Item> data;
  for (size_t k = first; k < apps.size() && k < first + shown; ++k) {
    auto item = std::make_shared<AppItem>();
    // Points into this panel's own document, which must stay in place while an icon coroutine may
    // still read it.
    item->serverData = &*serverData;
    item->itemData = apps[k];
    item->documentHost = documentHost_;
    item->ifShowMoreappIcon = m_ifShowMoreAppIcon;
    // The adapter carries only the list's key and the index, taken before the push so that it
    // matches the item's place. AppInfoDVCallback turns the pair back into the item.
    data.push_back(BaseAdapt::Item{{"list", key}, {"i", list.size()}});
    list.push_back(std::move(item));
  }
  // Comes after the list is complete, because the callback looks items up in it.
  adapter->Init(data, BaseAdapt::AdapterReloadType::Clear);
}

void MoreApp::fillChristmas() {
  ChristmasList.clear();
  engine::RectTransform* sv = rts_chiristas.get();
  if (sv) {
    if (m_christmasLayout == EAppIconLayout::ConstraitBetweenWidgets) {
      // x is the top border and y the bottom one. With 100 and 40 on a height of 1080, the view is
      // 940 high and sits at -30.
      float t = m_christborderRange.x, b = m_christborderRange.y;
      sv->setAnchoredPosition({0, (b - t) / 2});
      sv->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, AdaptedScreenSize().y - t - b);
      viewportSize = sv->size().y;
      if (auto* vp = rts_viewport.get()) viewportSize += vp->anchoredPosition().y + vp->sizeDelta().x;
    } else {
      sv->setSizeDelta(m_defChristSize);
      viewportSize = m_defChristSize.y;
    }
  }
  if (!ba_christmas.get() || !serverData) return;
  std::vector<BaseAdapt::Item> data;
  // Takes all the apps with no limit on the count: this list scrolls, and IconRoutine holds back
  // the distant icons.
  for (const auto& a : serverData->apps) {
    auto item = std::make_shared<AppItem>();
    item->serverData = &*serverData;
    item->itemData = a;
    item->documentHost = documentHost_;
    item->ifChristmas = true;
    item->ifTilt = false;
    item->ifShowMoreappIcon = m_ifShowMoreAppIcon;
    // The "far below" test in IconRoutine reads these copies, so the size has to be settled above
    // before the items are made.
    item->viewportSize = viewportSize;
    item->rts_viewport = rts_viewport;
    item->rtsba = rts_ba;
    item->sr_base = sr_christmas;
    data.push_back(BaseAdapt::Item{{"list", "c"}, {"i", ChristmasList.size()}});
    ChristmasList.push_back(std::move(item));
  }
  ba_christmas->Init(data, BaseAdapt::AdapterReloadType::Clear);
}

void MoreApp::LoadIcons() {
  if (!serverData) return;
  if (m_ifChristmas) {
    for (const char* name : {"l", "r"})
      if (engine::Transform* c = transform().find(name)) setActive(&c->gameObject(), false);
    fillChristmas();
  } else {
    // Picks which side is the main list; adapter, item list, layout, border and key must all swap
    // together.
    const bool right = m_ifRightFirst;
    BaseAdapt::BaseAdapter* mainba = right ? ba_r.get() : ba_l.get();
    BaseAdapt::BaseAdapter* subba = right ? ba_l.get() : ba_r.get();
    auto& mainList = right ? r_apps : l_apps;
    auto& subList = right ? l_apps : r_apps;
    fillSide(mainba, mainList, right ? m_rlayout : m_llayout, right ? m_rborderRange : m_lborderRange, true, 0,
             right ? "r" : "l");
    // Must follow the main side, whose filled size is where this list starts. If the main adapter
    // is missing that size is 0, and this list begins with the first app.
    fillSide(subba, subList, right ? m_llayout : m_rlayout, right ? m_lborderRange : m_rborderRange, false,
             mainList.size(), right ? "l" : "r");
  }
  if (engine::Transform* c = transform().find("ChristmasSV")) setActive(&c->gameObject(), m_ifChristmas);
  setActive(txt_ad.get(), m_ifShowAdTxt);
}

void MoreApp::AppInfoDVCallback(engine::GameObject* go, const BaseAdapt::Item& t, int pos) {
  // Data without both keys did not come from the fill methods and is ignored.
  if (!t.is_object() || !t.contains("list") || !t.contains("i")) return;
  std::string key = t["list"].get<std::string>();
  // A key other than "l" or "r" selects the scrolling list, which is filled with "c".
  auto& list = key == "l" ? l_apps : key == "r" ? r_apps : ChristmasList;
  size_t i = t["i"].get<size_t>();
  // Guards against an index from before the list was refilled with fewer items.
  if (i >= list.size()) return;
  const auto& item = list[i];
  // The order matters: Init finds its parts through Obj, and LoadData starts the coroutine that
  // uses those parts and the index.
  item->Obj = go;
  item->index = pos;
  item->Init();
  item->LoadData(item);
}

// ---------------------------------------------------------------- MoreAppCount

void MoreAppCount::declareFields(engine::Fields& f) {
  f.field("m_ifShowMoreAppIcon", &MoreAppCount::m_ifShowMoreAppIcon)
      .field("showappIconCount", &MoreAppCount::showappIconCount)
      .field("moreAppTf", &MoreAppCount::moreAppTf)
      .field("icon", &MoreAppCount::icon);
}

void MoreAppCount::awake() {
  // Its icons run on itself (below), so a panel elsewhere keeps its own runner.
  if (!AppItem::routineFactory.get()) AppItem::routineFactory = engine::Handle<engine::Component>(this);
}

void MoreAppCount::start() {
  ifPad = IsPadDevice();
  CACHE = PromoLocalStamp(engine::platform::current().localTime());
  engine::Handle<MoreAppCount> self(this);
  bool asked = StartPromoDocument(*this, m_ifShowMoreAppIcon, documentHost_,
                                  [self](std::optional<ServerData> data, const std::string& problem) {
                                    MoreAppCount* s = self.get();
                                    if (!s) return;
                                    if (!data) {
                                      s->problem_ = problem;
                                      engine::log::warn("promotion list shows nothing: {}", problem);
                                      return;
                                    }
                                    s->serverData = std::move(data);
                                    s->LoadIcons();
                                  });
  if (!asked) problem_ = "no promotion server is set";
  // Pre-built places show nothing until their app is known.
  if (engine::GameObject* root = moreAppTf.get())
    if (engine::Transform* content = FindHelper::FindChild(&root->transform(), "Content"))
      for (int i = 0; i < content->childCount(); ++i)
        if (engine::Transform* target = content->child(i)->find("target")) setActive(&target->gameObject(), false);
}

void MoreAppCount::LoadIcons() {
  items.clear();
  engine::GameObject* root = moreAppTf.get();
  engine::Transform* content = root ? FindHelper::FindChild(&root->transform(), "Content") : nullptr;
  if (!content || !serverData) return;
  const auto& apps = serverData->apps;
  std::vector<engine::GameObject*> views;
  // Pre-built places win over the template: with 5 places and 3 apps, the first three are used and
  // the last two hidden.
  if (content->childCount() > 0) {
    // One item per pre-built place; places beyond the apps are hidden, not left empty.
    for (int i = 0; i < content->childCount(); ++i) {
      engine::GameObject& c = content->child(i)->gameObject();
      if (size_t(i) < apps.size()) views.push_back(&c);
      else setActive(&c, false);
    }
  } else if (engine::GameObject* tpl = icon.get()) {
    // The smaller of the two counts: 8 apps and a setting of 5 make 5 copies. A negative setting
    // counts as 0.
    size_t n = std::min(apps.size(), size_t(std::max(0, showappIconCount)));
    for (size_t i = 0; i < n; ++i) views.push_back(world().instantiate(*tpl, &content->gameObject()));
  }
  // Both branches above add no more views than there are apps, so apps[i] stays in range.
  for (size_t i = 0; i < views.size(); ++i) {
    engine::GameObject* v = views[i];
    v->transform().setLocalScale({1, 1, 1});
    setActive(v, true);
    auto item = std::make_shared<AppItem>();
    item->serverData = &*serverData;
    item->itemData = apps[i];
    item->documentHost = documentHost_;
    item->ifShowMoreappIcon = m_ifShowMoreAppIcon;
    item->Obj = v;
    item->index = int(i);
    item->Init();
    items.push_back(item);
  }
  for (auto& item : items) {
    item->ifTilt = false;  // the plain list stands straight
    // Started on this component rather than through LoadData, so the shared routineFactory plays
    // no part in it.
    item->IconCoroutine = startRoutine(MoreApp::IconRoutine(item));
  }
}

DH_REGISTER_COMPONENT(MoreApp);
DH_REGISTER_COMPONENT(MoreAppCount);

}  // namespace game
