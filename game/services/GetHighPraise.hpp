#pragma once
// The rating prompt: an alert asking for a rating, in the device's language.
//
// It is offered automatically once (the room registry, on the second room entered from the
// Apartment; the saved counter keeps it from coming back), and by the rating buttons
// (HaoPingBtn, the big map's sign). "Rate it Now" leads to this game's store page, and only
// through the parental gate. This game runs on Android and the desktop, where the other
// store's review page (an "itms-apps" link with the store id, empty in this build) would
// open nothing or the wrong store: both buttons that ask for a review lead to the Android
// store page.

#include <string>
#include <string_view>

namespace game {

class GetHighPraise {
 public:
  /// The four texts of the rating alert.
  struct Texts {
    std::string title, message, later, rate;
    bool operator==(const Texts&) const = default;
  };

  /// Offers the rating prompt.
  static void HighPraise();
  /// What a tap on the alert's button `index` does (-1 later, -2 rate; 1 is the other
  /// store's review button).
  static void OnRatingButton(int index);
  /// The store page a review is written on: the Huawei store's for a package id ending in
  /// "huawei", else "market://details?id=" + id + "&showAllReviews=true". Opens it now
  /// (callers ask the gate first); returns whether it was handed on.
  static bool OpenReviewPage();

  /// The texts for a language as DontDestory::MyLanguage() names it ("ChineseSimplified",
  /// "ChineseTraditional", "Chinese", "English", ...).
  static Texts TextsFor(std::string_view language);

  /// Offers made since the process started (or since ResetOffers).
  static int OfferCount() { return offers_; }
  /// The texts of the latest offer.
  static const Texts& LastTexts() { return last_; }
  static void ResetOffers() {
    offers_ = 0;
    last_ = {};
  }

  GetHighPraise() = delete;

 private:
  inline static int offers_ = 0;
  inline static Texts last_;
};

}  // namespace game
