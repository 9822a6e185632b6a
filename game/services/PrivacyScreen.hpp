#pragma once
// The game's own privacy screen: the consent kit where the platform has none (the desktop).
//
// First launch: a card over everything with the policy in a few words in the game's
// language, "Agree" and "Read more". "Read more" shows the whole policy in Chinese and in
// English, with "Back". "Agree" stores the answer in the preferences store (key
// "privacyConsent") and closes the card; from then on the dialog is not shown again and the
// answer is given at once. The privacy button shows the whole policy again (with "OK").
//
// This game tracks nothing, so the answer it gives the advertising kit is always "not
// traceable"; agreeing accepts the policy. A stored answer that cannot be read is reported
// and the card is shown again (the player agrees once more; nothing else depends on it).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/platform/services.hpp"

namespace engine {
class GameObject;
}

namespace game {

class PrivacyScreenView;

class PrivacyScreen final : public engine::platform::ConsentService {
 public:
  /// The preferences key of the stored answer.
  static constexpr const char* kConsentKey = "privacyConsent";

  /// Shows the card unless the answer is stored (or given by the setting below); `onClosed`
  /// runs once with false (nothing is tracked), at once when already answered.
  void init(int privacyType, std::function<void(bool traceable)> onClosed) override;
  /// The whole policy, with "OK".
  void showPrivacy() override;
  void showProtocol() override;
  void showAbout() override;

  /// Whether the policy has been agreed to (stored, or by the setting).
  static bool Agreed();
  /// Stores the agreement, as a tap on "Agree" does.
  static bool StoreAgreement();
  /// The setting of a run started by a grown-up who has agreed already (kiosk and test runs,
  /// `--agree-privacy`): the card is not shown and the agreement is stored on first use.
  static void SetAgreedBySetting(bool agreed);

  /// The texts, by language as DontDestory::MyLanguage() names it.
  static std::string Title(const std::string& language);
  static std::string Summary(const std::string& language);
  /// The whole policy in both languages (Chinese in simplified characters).
  static std::string FullPolicy();
  /// The whole policy in both languages, its Chinese in the characters `language` reads.
  static std::string FullPolicy(const std::string& language);
  static std::string OkCaption(const std::string& language);
  static std::string AgreeCaption(const std::string& language);
  static std::string ReadMoreCaption(const std::string& language);
  static std::string BackCaption(const std::string& language);

 private:
  PrivacyScreenView* view();
  engine::Handle<PrivacyScreenView> view_;
};

/// The card itself, on its own object in the current world (kept across scene loads).
class PrivacyScreenView : public engine::Component {
 public:
  enum class Page { Hidden, Consent, Policy, PolicyAgain };

  void awake() override;
  /// Shows a page; Hidden closes the card.
  void Show(Page page);
  Page page() const { return page_; }
  /// The buttons, as a tap on them does.
  void Agree();
  void ReadMore();
  void Back();

  /// Runs once after "Agree".
  std::function<void()> onAgreed;

 private:
  void build();
  Page page_ = Page::Hidden;
  std::string builtLanguage_;
  engine::Handle<engine::GameObject> root_, consentPage_, policyPage_, backButton_, okButton_;
};

}  // namespace game
