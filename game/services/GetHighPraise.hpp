#pragma once
// The rating prompt's entry point.
//
// The native alert that asks for a rating comes later; for now HighPraise() picks the texts
// the alert will show for the device language, logs that the prompt would be offered, and
// counts the offers (the room registry offers it once, on the second room entered from the
// Apartment).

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
