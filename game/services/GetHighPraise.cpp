/*
 * Shows the rating alert in the player's language and acts on the answer. HighPraise records the
 * offer and registers OnRatingButton, which lets a "rate" answer through to the parental gate and
 * from there to the store page.
 */
#include "game/services/GetHighPraise.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/services/MyAlert.hpp"
#include "game/services/OpenUrl.hpp"
#include "game/services/ParentalGate.hpp"

namespace game {

GetHighPraise::Texts GetHighPraise::TextsFor(std::string_view language) {
  // Plain "Chinese" counts as simplified; a language not named here gets the English texts.
  if (language == "Chinese" || language == "ChineseSimplified")
    return {"请给个好评吧", "有了大家的支持我们会更加努力的做出更多的精品游戏，动动小手给个好评吧，谢谢", "稍后提醒",
            "给好评"};
  if (language == "ChineseTraditional")
    return {"請給個好評吧", "有了大家的支持我們會更加努力的做出更多的精品遊戲，動動小手給個好評吧，謝謝", "稍後提醒",
            "給好評"};
  return {"Rate this game", "Rate this game please! We appreciate your comments as they means a lot to us!",
          "Remind Me Later", "Rate it Now"};
}

void GetHighPraise::HighPraise() {
  engine::log::info("求好评");
  last_ = TextsFor(DontDestory::MyLanguage());
  ++offers_;
  // Set before the dialog is shown, so that an answer finds this handler in place.
  MyAlert::CallBack = &GetHighPraise::OnRatingButton;
  MyAlert::ShowAlertDialog({last_.title, last_.message, last_.later, last_.rate});
}

bool GetHighPraise::OpenReviewPage() {
  const std::string& id = engine::platform::current().applicationId();
  if (id.ends_with("huawei")) return DontDestory::OpenHuaweiMarket(id);
  return OpenUrl::Open(std::string(DontDestory::kMarketPrefix) + id + "&showAllReviews=true").ok();
}

void GetHighPraise::OnRatingButton(int index) {
  // 1 is the other store's review button; here it means the same as "Rate it Now".
  if (index != 1 && index != MyAlert::kSecondButton) return;
  // The page opens from the gate's callback, not here, and its result is dropped.
  MonoSingleton<ParentalGate>::Instances()->Ask([] { OpenReviewPage(); });
}

}  // namespace game
