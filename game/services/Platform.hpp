#pragma once
// The store channels' names as the plugins and the cross-promotion server take them (the
// same names AdPay::AdPlatformName gives the Platform_GuoNei values).

#include <string_view>

namespace game {

class Platform {
 public:
  static constexpr std::string_view BBK = "bbk";
  static constexpr std::string_view Huawei = "huawei";
  static constexpr std::string_view Oppo = "oppo";
  static constexpr std::string_view Vivo = "vivo";
  static constexpr std::string_view Xiaomi = "xiaomi";
  static constexpr std::string_view Qihu = "360";
  static constexpr std::string_view Ali = "ali";
  static constexpr std::string_view QQ = "qq";

  Platform() = delete;
};

}  // namespace game
