/*
 * Fills a row of slots with app icons and a shared badge taken from a downloaded document.
 * MyMoreApp::start picks the row and requests the document; its callback parses the answer and
 * raises isShowApps, and the next update hands each slot its link and starts the picture
 * downloads. Those callbacks only store the pictures in the slots, and each slot's own update
 * draws them once both the icon and the outcome for the badge are known. The downloads may
 * therefore finish in any order.
 */
#include "game/services/MyMoreApp.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"

namespace game {

void recommendApp::declareFields(engine::Fields& f) {
  f.field("Link", &recommendApp::Link)
      .field("count", &recommendApp::count)
      .field("FlurryName", &recommendApp::FlurryName)
      .field("noBadge", &recommendApp::noBadge);
}

void recommendApp::start() {
  image = gameObject().getComponent<engine::UiImage>();
  // Without a child, image2 stays an empty handle and update() draws the icon alone.
  if (transform().childCount() > 0) image2 = transform().child(0)->gameObject().getComponent<engine::UiImage>();
  auto* button = gameObject().getComponent<engine::Button>();
  if (!button) button = gameObject().addComponent<engine::Button>();
  engine::Handle<recommendApp> self(this);
  button->onClick.addListener([self] {
    if (recommendApp* s = self.get()) s->OnClick();
  });
}

void recommendApp::update() {
  // count makes the drawing happen once. An icon that arrives first waits here while moreApp is
  // null and noBadge is false; either a badge or noBadge releases it, so the icon never appears
  // and then gains a badge later.
  if (count != 0 || !sprite || (!moreApp && !noBadge)) return;
  if (engine::UiImage* img = image.get()) {
    img->setSprite(sprite);
    img->color = engine::Color::white();
  }
  if (engine::UiImage* badge = image2.get()) {
    // With noBadge set and no sprite the badge object is switched off, so its placeholder picture
    // does not cover the icon.
    badge->gameObject().setActive(moreApp != nullptr);
    if (moreApp) {
      badge->setSprite(moreApp);
      badge->setNativeSize();
    }
  }
  count = 1;
}

void recommendApp::OnClick() {
  if (Link.empty()) return;  // tapped before its app is known
  OpenPromotedLink(Link);
}

void MyMoreApp::declareFields(engine::Fields& f) {
  f.field("phone", &MyMoreApp::phone)
      .field("pad", &MyMoreApp::pad)
      .field("IsPad", &MyMoreApp::IsPad)
      .field("isShowApps", &MyMoreApp::isShowApps)
      .field("CACHE", &MyMoreApp::CACHE)
      .field("PLATFORM", &MyMoreApp::PLATFORM);
}

void MyMoreApp::start() {
  // This can only turn IsPad on; a value already set through the declared field is kept on other
  // devices.
  if (IsPadDevice()) IsPad = true;
  // Collects the slots in child order, which decides the app each one shows: child 0 gets apps[0].
  // A child without a recommendApp is given one, and a null row gives an empty list.
  auto slotsOf = [](engine::GameObject* row) {
    std::vector<engine::Handle<recommendApp>> out;
    if (!row) return out;
    for (int i = 0; i < row->transform().childCount(); ++i) {
      engine::GameObject& c = row->transform().child(i)->gameObject();
      recommendApp* slot = c.getComponent<recommendApp>();
      if (!slot) slot = c.addComponent<recommendApp>();
      out.emplace_back(slot);
    }
    return out;
  };
  engine::GameObject* phoneRow = phone.get();
  engine::GameObject* padRow = pad.get();
  if (IsPad) {
    // Both fields may name the same object, and that row must stay active because it is the one in
    // use.
    if (phoneRow && phoneRow != padRow) phoneRow->setActive(false);
    App_pad = slotsOf(padRow);
  } else {
    if (padRow && padRow != phoneRow) padRow->setActive(false);
    Apps = slotsOf(phoneRow);
  }

  auto& platform = engine::platform::current();
  CACHE = PromoTimeStamp(platform.utcTime());
  PLATFORM = "android";
  const std::string& pkg = platform.applicationId();
  // The size test comes first because size() - 6 is unsigned and would wrap round for a shorter
  // id. An id ending in "huawei" asks for the channel document, any other for the default one.
  const bool huawei = pkg.size() >= 6 && pkg.compare(pkg.size() - 6, 6, "huawei") == 0;
  std::string url = huawei ? PromoDocumentUrl(PromoRequest::Channel, pkg, "huawei", CACHE)
                           : PromoDocumentUrl(PromoRequest::Default, pkg, PLATFORM, CACHE);
  if (url.empty()) {
    // No server named: nothing leaves the device, and there is nothing to show.
    problem_ = "no promotion server is set";
    hideSlots(0);
    return;
  }
  documentHost_ = engine::platform::webUrlHost(url);
  engine::platform::deliverWebEachFrame(world());
  // The answer can arrive after this component is destroyed, so the callback goes through a handle
  // and stops when it is null.
  engine::Handle<MyMoreApp> self(this);
  startRoutine(FetchWithBackoff(url, Promo().maxDocumentBytes, [self](const engine::platform::WebResponse& r) {
    MyMoreApp* s = self.get();
    if (!s) return;
    if (!r.ok()) {
      s->problem_ = std::string("promotion document: ") + engine::platform::webOutcomeName(r.outcome) + " (" +
                    r.error + ")";
      engine::log::warn("{}", s->problem_);
      s->hideSlots(0);
      return;
    }
    s->Json = r.body;
    std::string error;
    s->data = ParseServerData(s->Json, Promo().maxApps, error);
    if (!s->data) {
      s->problem_ = error;
      engine::log::warn("{}", error);
      s->hideSlots(0);
      return;
    }
    // The callback only raises the flag; update() does the filling, and it also needs data, which
    // is set by now.
    s->isShowApps = true;
  }));
}

void MyMoreApp::hideSlots(size_t from) {
  const auto& slots = Slots();
  for (size_t i = from; i < slots.size(); ++i)
    if (recommendApp* s = slots[i].get()) s->gameObject().setActive(false);
}

void MyMoreApp::update() {
  if (!isShowApps || !data) return;
  // Lowered before the work starts, so one document fills the slots and starts the downloads once.
  isShowApps = false;
  const auto& slots = Slots();
  // A document with fewer apps than slots fills the first ones and hides the rest.
  hideSlots(data->apps.size());
  // With 5 slots and 3 apps, used is 3: slots 0 to 2 are filled and slots 3 and 4 were hidden
  // above. With more apps than slots, the extra apps are ignored.
  const size_t used = std::min(slots.size(), data->apps.size());
  engine::Handle<MyMoreApp> self(this);

  std::string badgeUrl = PromoImageUrl(*data, data->more, documentHost_);
  if (badgeUrl.empty()) {
    // No badge will be requested, so the slots must be told now or their icons would wait for one
    // indefinitely.
    for (size_t i = 0; i < used; ++i)
      if (recommendApp* s = slots[i].get()) s->noBadge = true;
  } else {
    startRoutine(FetchWithBackoff(badgeUrl, Promo().maxImageBytes, [self, used](const auto& r) {
      MyMoreApp* s = self.get();
      if (!s) return;
      std::string error;
      auto badge = r.ok() ? PromoSprite(r.body, "promotion badge", error) : nullptr;
      if (!badge) engine::log::warn("promotion badge not shown: {}", r.ok() ? error : r.error);
      for (size_t i = 0; i < used && i < s->Slots().size(); ++i)
        if (recommendApp* slot = s->Slots()[i].get()) {
          slot->moreApp = badge;
          // A failed or refused badge sets noBadge, which lets the icons show without it; a good
          // one leaves it false and moreApp releases them.
          slot->noBadge = badge == nullptr;
        }
    }, &world()));
  }
  for (size_t i = 0; i < used; ++i) {
    recommendApp* slot = slots[i].get();
    if (!slot) continue;
    // The link is set before the icon is requested, so a tap no longer depends on the picture
    // having arrived.
    slot->Link = data->apps[i].link;
    std::string iconUrl = PromoImageUrl(*data, data->apps[i].icon, documentHost_);
    if (iconUrl.empty()) {
      engine::log::warn("promotion icon {} is on a host no setting allows; slot hidden", i);
      slot->gameObject().setActive(false);
      continue;
    }
    engine::Handle<recommendApp> slotHandle(slot);
    startRoutine(FetchWithBackoff(iconUrl, Promo().maxImageBytes, [slotHandle, i](const auto& r) {
      recommendApp* s = slotHandle.get();
      if (!s) return;
      std::string error;
      auto icon = r.ok() ? PromoSprite(r.body, "promotion icon " + std::to_string(i), error) : nullptr;
      if (!icon) {
        engine::log::warn("promotion icon {} not shown: {}", i, r.ok() ? error : r.error);
        s->gameObject().setActive(false);  // an empty slot is not left to be tapped
        return;
      }
      s->sprite = icon;
    }, &world()));
  }
}

DH_REGISTER_COMPONENT(recommendApp);
DH_REGISTER_COMPONENT(MyMoreApp);

}  // namespace game
