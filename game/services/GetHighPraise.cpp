#include "game/services/GetHighPraise.hpp"

#include "engine/core/log.hpp"
#include "game/frame/DontDestory.hpp"

namespace game {

GetHighPraise::Texts GetHighPraise::TextsFor(std::string_view language) {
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
  engine::log::debug("求好评");
  last_ = TextsFor(DontDestory::MyLanguage());
  ++offers_;
  // The alert itself is not built yet: say what it would ask.
  engine::log::debug("rating prompt would be offered: \"{}\" ({} / {})", last_.title, last_.later, last_.rate);
}

}  // namespace game
