/*
 * Asks for consent to the privacy policy on a card built in code, and remembers the answer in
 * PlayerPrefs. PrivacyScreen decides whether to ask: init answers at once when Agreed() is true,
 * otherwise it hands its callback to a PrivacyScreenView and shows the consent page. The view is a
 * small state machine over Page; each button moves it through Show, and Agree closes the card
 * before the answer is stored and reported. The texts are picked by language name when the card is
 * built.
 */
#include "game/services/PrivacyScreen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/PlayerPrefs.hpp"
#include "game/services/DrawnCard.hpp"

namespace game {
namespace {

// [SECTION] index
//   1. Texts
//   2. The stored answer
//   3. The consent kit
//   4. The card

// ============================================================================ 1. Texts

bool chinese(const std::string& language) {
  // Names are matched whole; any other name, an empty one included, gets the English captions.
  return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

constexpr const char* kPolicyZh =
    "隐私政策\n"
    "娃娃屋是为三到八岁的孩子制作的游戏。\n"
    "• 游戏中没有广告。\n"
    "• 游戏不收集任何个人信息，也不读取设备的任何标识。\n"
    "• 游戏不会从本设备发送任何数据：孩子的游戏进度只保存在本设备上，卸载游戏即全部删除。\n"
    "• 应用商店和网页链接只有在家长回答问题之后才会打开。\n"
    "• 家长可以在家长区重置游戏进度。";

// The same policy in traditional characters (Taiwan, Hong Kong, Macau).
constexpr const char* kPolicyZhHant =
    "隱私政策\n"
    "娃娃屋是為三到八歲的孩子製作的遊戲。\n"
    "• 遊戲中沒有廣告。\n"
    "• 遊戲不收集任何個人資料，也不讀取裝置的任何識別碼。\n"
    "• 遊戲不會從本裝置傳送任何資料：孩子的遊戲進度只保存在本裝置上，移除遊戲即全部刪除。\n"
    "• 應用程式商店和網頁連結只有在家長回答問題之後才會開啟。\n"
    "• 家長可以在家長區重設遊戲進度。";

bool traditional(const std::string& language) { return language == "ChineseTraditional"; }

constexpr const char* kPolicyEn =
    "Privacy policy\n"
    "Dollhouse is a game made for children of three to eight.\n"
    "• It shows no adverts.\n"
    "• It collects no personal information and reads no identifier of the device.\n"
    "• It sends nothing from this device: your child's progress is kept only here, and removing "
    "the game removes all of it.\n"
    "• Store pages and web links open only after a grown-up has answered a question.\n"
    "• A grown-up can reset the progress in the grown-ups' corner.";

// ============================================================================ 2. The stored answer

bool& agreedBySetting() {
  // One flag for the whole process, shared by all PrivacyScreen objects. It starts false and is
  // not itself saved; init writes the stored answer on its behalf.
  static bool agreed = false;
  return agreed;
}

// The layout of the stored answer; a later policy that asks again raises it.
constexpr int kPolicyVersion = 1;

}  // namespace

std::string PrivacyScreen::Title(const std::string& language) {
  // Traditional has to be tested first, because chinese() is true for "ChineseTraditional" too and
  // would give the simplified title.
  if (traditional(language)) return "隱私政策";
  return chinese(language) ? "隐私政策" : "Privacy";
}

std::string PrivacyScreen::Summary(const std::string& language) {
  if (traditional(language))
    return "開始之前請家長閱讀：本遊戲沒有廣告，不收集也不傳送任何資料，遊戲進度只保存在本裝置上。";
  return chinese(language) ? "开始之前请家长阅读：本游戏没有广告，不收集也不发送任何信息，游戏进度只保存在本设备上。"
                           : "Before you play, a word for grown-ups: this game shows no adverts, collects nothing "
                             "and sends nothing; progress is kept only on this device.";
}

std::string PrivacyScreen::FullPolicy() { return std::string(kPolicyZh) + "\n\n" + kPolicyEn; }
std::string PrivacyScreen::FullPolicy(const std::string& language) {
  // The Chinese part comes first for every language: "English" gives the simplified text, a blank
  // line, then the English text, and "ChineseTraditional" changes only the first part.
  return std::string(traditional(language) ? kPolicyZhHant : kPolicyZh) + "\n\n" + kPolicyEn;
}
// No traditional branch is needed here, nor for "Back" and "OK": these words are written the same
// in both scripts.
std::string PrivacyScreen::AgreeCaption(const std::string& language) { return chinese(language) ? "同意" : "Agree"; }
std::string PrivacyScreen::ReadMoreCaption(const std::string& language) {
  if (traditional(language)) return "查看詳情";
  return chinese(language) ? "查看详情" : "Read more";
}
std::string PrivacyScreen::BackCaption(const std::string& language) { return chinese(language) ? "返回" : "Back"; }
std::string PrivacyScreen::OkCaption(const std::string& language) { return chinese(language) ? "好的" : "OK"; }

void PrivacyScreen::SetAgreedBySetting(bool agreed) { agreedBySetting() = agreed; }

bool PrivacyScreen::Agreed() {
  // The setting wins before the store is read, so it holds even over a stored answer that is false
  // or unreadable.
  if (agreedBySetting()) return true;
  const PlayerPrefs::ReadResult r = PlayerPrefs::Read(kConsentKey);
  // Any state but Found counts as not agreed, without a log line from here; on a first launch this
  // is the normal way out.
  if (r.state != PlayerPrefs::ReadState::Found) return false;
  // With exceptions turned off, malformed text gives a discarded value instead of throwing, and
  // the check below catches it.
  engine::Json j = engine::Json::parse(r.value, nullptr, false);
  // The order matters: the value must be an object before its key is looked up, and the key must
  // exist before its type is read. For example, {"agreed":1} fails the last test and is reported,
  // while {"agreed":false} passes and simply returns false.
  if (j.is_discarded() || !j.is_object() || !j.contains("agreed") || !j["agreed"].is_boolean()) {
    engine::log::error("privacy: the stored answer under \"{}\" cannot be read; the policy is shown again", kConsentKey);
    return false;
  }
  return j["agreed"].get<bool>();
}

bool PrivacyScreen::StoreAgreement() {
  engine::Json j = engine::Json::object();
  // Agreed() reads back only this field, and it must stay a boolean or the answer is taken for
  // unreadable.
  j["agreed"] = true;
  j["traceable"] = false;
  j["policy"] = kPolicyVersion;
  // A failed write is logged and returned, but init ignores the result, so play goes on in this
  // run and the card comes back at the next launch.
  const bool ok = PlayerPrefs::SetString(kConsentKey, j.dump());
  if (!ok) engine::log::warn("privacy: the agreement could not be stored; the policy will be shown again next time");
  return ok;
}

// ============================================================================ 3. The consent kit

PrivacyScreenView* PrivacyScreen::view() {
  // The view is made on first need and reused while the handle still finds it; once it is gone, a
  // new one is made in the current world. Callers must allow for null when there is no world.
  if (PrivacyScreenView* v = view_.get()) return v;
  engine::World* w = engine::World::current();
  if (!w) return nullptr;
  engine::GameObject* go = w->createObject("PrivacyScreen");
  PrivacyScreenView* v = go->addComponent<PrivacyScreenView>();
  view_ = engine::Handle<PrivacyScreenView>(v);
  return v;
}

void PrivacyScreen::init(int privacyType, std::function<void(bool)> onClosed) {
  (void)privacyType;  // one card for both variants: this game asks for nothing more in either
  if (Agreed()) {
    // Writes only when the key is missing, so an answer that is already stored, whatever it holds,
    // is not overwritten by the setting.
    if (agreedBySetting() && !PlayerPrefs::HasKey(kConsentKey)) StoreAgreement();
    if (onClosed) onClosed(false);
    return;
  }
  PrivacyScreenView* v = view();
  if (!v) {
    engine::log::error("privacy: no world to show the privacy screen in");
    return;
  }
  // Set before the card is shown, so a tap always finds its callback. The lambda owns onClosed and
  // does not capture this PrivacyScreen, so it can run after the screen object is gone. The answer
  // is stored first and reported second.
  v->onAgreed = [onClosed = std::move(onClosed)] {
    StoreAgreement();
    if (onClosed) onClosed(false);
  };
  v->Show(PrivacyScreenView::Page::Consent);
}

void PrivacyScreen::showPrivacy() {
  if (PrivacyScreenView* v = view()) {
    // Over an open consent card "Read more" does the same; otherwise the policy alone.
    v->Show(v->page() == PrivacyScreenView::Page::Consent ? PrivacyScreenView::Page::Policy
                                                          : PrivacyScreenView::Page::PolicyAgain);
  }
}
void PrivacyScreen::showProtocol() { showPrivacy(); }
void PrivacyScreen::showAbout() { showPrivacy(); }

// ============================================================================ 4. The card

namespace {

constexpr int kPrivacySortingOrder = 29000;  // under the parental gate, over the game

engine::Text* privacyText(engine::World& w, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                          engine::Vec2 size, float fontSize, engine::TextAnchor align, const std::string& text) {
  return drawncard::Label(w, parent, name, pos, size, fontSize, align, text);
}

engine::GameObject* privacyButton(engine::World& w, engine::GameObject* parent, const char* name, engine::Vec2 pos,
                                  const char* sprite, const std::string& caption, std::function<void()> onClick) {
  return drawncard::Button(w, parent, name, pos, sprite, caption, 48, std::move(onClick));
}

}  // namespace

// Keeps the card, and the callback waiting in onAgreed, alive when a new scene loads while the
// question is still open.
void PrivacyScreenView::awake() { world().dontDestroyOnLoad(&gameObject()); }

// Makes the card once and returns early on later calls in the same language. After a language
// change the old tree is retired and every handle is pointed at the new one. It leaves the page
// state alone; Show sets that afterwards.
void PrivacyScreenView::build() {
  const std::string& lang = DontDestory::MyLanguage();
  if (root_.get()) {
    if (lang == builtLanguage_) return;
    // A grown-up changed the language since the card was made: make it again in the new one.
    root_->setActive(false);
    root_->setName("Card (old)");  // gone at the end of the frame; the new card takes the name now
    world().destroy(root_.get());
    root_ = {};
  }
  builtLanguage_ = lang;
  engine::World& w = world();
  engine::GameObject* root = w.createObject("Card", &gameObject());
  // Kept inactive while its children are added; Show alone turns it on, so a half-built card is
  // not seen.
  root->setActive(false);
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = kPrivacySortingOrder;
  canvas->matchWidthOrHeight = 1;
  root_ = engine::Handle<engine::GameObject>(root);

  drawncard::Veil(w, root, {0.1f, 0.16f, 0.24f, 0.75f});

  engine::GameObject* panel = drawncard::Node(w, "Panel", root, {0, 0}, {1400, 900});
  drawncard::Image(*panel, "Art/UI/Gate/privacy_panel");

  engine::GameObject* consent = drawncard::Node(w, "Consent", panel, {0, 0}, {1400, 900});
  privacyText(w, consent, "Title", {0, 340}, {1000, 90}, 64, engine::TextAnchor::MiddleCenter, PrivacyScreen::Title(lang));
  privacyText(w, consent, "Summary", {0, 80}, {1160, 380}, 44, engine::TextAnchor::MiddleCenter, PrivacyScreen::Summary(lang));
  // The buttons hold a handle to the view, not a bare pointer, so a tap arriving after the view is
  // gone finds nothing and does nothing.
  privacyButton(w, consent, "Agree", {230, -300}, "Art/UI/Gate/button_agree", PrivacyScreen::AgreeCaption(lang),
                [self = engine::Handle<PrivacyScreenView>(this)] {
                  if (auto* s = self.get()) s->Agree();
                });
  privacyButton(w, consent, "ReadMore", {-230, -300}, "Art/UI/Gate/button_more", PrivacyScreen::ReadMoreCaption(lang),
                [self = engine::Handle<PrivacyScreenView>(this)] {
                  if (auto* s = self.get()) s->ReadMore();
                });
  consentPage_ = engine::Handle<engine::GameObject>(consent);

  engine::GameObject* policy = drawncard::Node(w, "Policy", panel, {0, 0}, {1400, 900});
  privacyText(w, policy, "Text", {50, 20}, {1180, 600}, 28, engine::TextAnchor::UpperLeft, PrivacyScreen::FullPolicy(lang));
  // "Back" and "OK" share the same spot at the foot of the policy page, so they must not be active
  // together; Show turns on at most one. Both call Back(), which tells the two cases apart by the
  // current page.
  backButton_ = engine::Handle<engine::GameObject>(
      privacyButton(w, policy, "Back", {0, -340}, "Art/UI/Gate/button_more", PrivacyScreen::BackCaption(lang),
                    [self = engine::Handle<PrivacyScreenView>(this)] {
                      if (auto* s = self.get()) s->Back();
                    }));
  okButton_ = engine::Handle<engine::GameObject>(
      privacyButton(w, policy, "OK", {0, -340}, "Art/UI/Gate/button_agree", PrivacyScreen::OkCaption(lang),
                    [self = engine::Handle<PrivacyScreenView>(this)] {
                      if (auto* s = self.get()) s->Back();
                    }));
  policyPage_ = engine::Handle<engine::GameObject>(policy);
}

void PrivacyScreenView::Show(Page page) {
  // Must come first: the handles used below are filled here, and a language change replaces them.
  // For Page::Policy the root, the policy page and "Back" then go on, while the consent page and
  // "OK" go off.
  build();
  page_ = page;
  if (auto* r = root_.get()) r->setActive(page != Page::Hidden);
  if (auto* c = consentPage_.get()) c->setActive(page == Page::Consent);
  if (auto* p = policyPage_.get()) p->setActive(page == Page::Policy || page == Page::PolicyAgain);
  // From the consent card "Back" returns to it; shown again from the privacy button, "OK" closes.
  if (auto* b = backButton_.get()) b->setActive(page == Page::Policy);
  if (auto* o = okButton_.get()) o->setActive(page == Page::PolicyAgain);
}

void PrivacyScreenView::Agree() {
  // Only the consent page can agree. Since the page becomes Hidden on the next line, a second tap
  // stops here and the callback cannot run twice.
  if (page_ != Page::Consent) return;
  Show(Page::Hidden);
  // Moved out and cleared before it runs, so a callback that opens the card again can set a new
  // onAgreed without losing it.
  std::function<void()> agreed = std::move(onAgreed);
  onAgreed = {};
  if (agreed) agreed();
}

void PrivacyScreenView::ReadMore() {
  if (page_ == Page::Consent) Show(Page::Policy);
}

void PrivacyScreenView::Back() {
  // Consent, "Read more", Policy, "Back" leads to Consent again, so reading the policy does not
  // get round the question. PolicyAgain closes the card instead, and on the other pages the call
  // does nothing.
  if (page_ == Page::Policy) Show(Page::Consent);
  else if (page_ == Page::PolicyAgain) Show(Page::Hidden);
}

DH_REGISTER_COMPONENT(PrivacyScreenView);

}  // namespace game
