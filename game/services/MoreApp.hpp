#pragma once
// The promotion panel: a main and a secondary column of app icons (right and left of the
// screen) or, in the seasonal layout, one scrolling column, built with the list adapter and
// each icon downloaded when its view is bound (in the scrolling column only once it comes
// near the visible part). A tap on an icon asks the parental gate before the store page.
// `MoreAppCount` is the same with a plain list of a fixed number of icons.
//
// As with every promotion widget: no server set, no request and nothing shown; a document
// that fails or does not read shows nothing; fewer apps than places shows fewer icons; every
// download gives up after a few spaced tries, and a picture too large is never decoded.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/enum.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"
#include "game/characters/BaseAdapter.hpp"
#include "game/services/ServerData.hpp"

namespace engine {
class UiImage;
class Button;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
class Sprite;
}  // namespace engine

namespace game {

/// How a side list of the panel is sized: a fixed count (5 on tablets, 4 on phones), or as
/// many icons as fit between its margins.
DH_ENUM(EAppIconLayout, Default = 0, ConstraitBetweenWidgets = 1)

class MoreApp : public engine::Component {
 public:
  using EAppIconLayout = game::EAppIconLayout;

  /// One shown app: its view, its data, and its icon's download.
  struct AppItem {
    static std::shared_ptr<engine::Sprite> MoreAppSprite;
    static engine::Handle<engine::Component> routineFactory;
    static constexpr float ICON_SIZE = 215.f;
    static constexpr float SCALE_RANGE = 8.f;  ///< degrees of tilt about the screen axis

    engine::Handle<engine::GameObject> Obj;
    engine::Handle<engine::RectTransform> rectTransform;
    const ServerData* serverData = nullptr;
    app itemData;
    std::string documentHost;
    engine::Handle<engine::RectTransform> rtsba;
    engine::Handle<engine::ScrollRect> sr_base;
    int index = 0;
    bool ifChristmas = false;
    /// Side-list icons lean left and right in turn; the scrolling and plain lists do not.
    bool ifTilt = true;
    bool ifShowMoreappIcon = false;
    float viewportSize = 0;
    engine::Handle<engine::RectTransform> rts_viewport;
    bool ifIconLoaded = false;
    /// The download gave up (or the picture was refused): the item stays hidden.
    bool ifIconFailed = false;
    engine::Handle<engine::UiImage> img_icon;
    engine::Handle<engine::Button> btn_icon;
    engine::Handle<engine::UiImage> img_moreapp;
    engine::Handle<engine::VerticalLayoutGroup> vlg_content;
    engine::RoutineHandle IconCoroutine;

    /// Finds "target" and its "moreapp" on the view and hides both.
    void Init();
    /// Starts (again) the icon's download routine on routineFactory.
    void LoadData(const std::shared_ptr<AppItem>& self);
  };

  static constexpr const char* PAD_MATCH = "pad";
  static constexpr const char* TIME_FORMAT = "hhmmss";
  static bool ifPad;
  static std::string CACHE;
  static std::string PLATFORM;
  static constexpr engine::Vec2 StandardScreenResolution{1920, 1080};

  std::optional<engine::Vec2> curAdaptedScreenSize;
  std::optional<ServerData> serverData;
  engine::Handle<BaseAdapt::BaseAdapter> ba_l, ba_r, ba_christmas;
  engine::Handle<engine::RectTransform> rts_chiristas;
  engine::Handle<engine::ScrollRect> sr_christmas;
  engine::Handle<engine::RectTransform> rts_viewport, rts_ba;
  std::vector<std::shared_ptr<AppItem>> l_apps, r_apps;
  engine::Handle<engine::GameObject> txt_ad;
  bool m_ifShowMoreAppIcon = true;
  bool m_ifShowAdTxt = false;
  bool m_ifChristmas = false;
  engine::Vec2 m_defChristSize{207, 1061};
  EAppIconLayout m_christmasLayout = EAppIconLayout::Default;
  engine::Vec2 m_christborderRange{0, 0};
  bool m_ifRightFirst = true;
  bool m_ifShowSubList = true;
  EAppIconLayout m_llayout = EAppIconLayout::ConstraitBetweenWidgets;
  engine::Vec2 m_lborderRange{0, 0};
  EAppIconLayout m_rlayout = EAppIconLayout::Default;
  engine::Vec2 m_rborderRange{0, 0};
  std::vector<std::shared_ptr<AppItem>> ChristmasList;
  float viewportSize = 0;

  static void declareFields(engine::Fields& f);
  void awake() override;
  void start() override;

  /// Builds the lists from serverData (called when the document has arrived).
  void LoadIcons();
  /// The screen size scaled to the 1920 x 1080 standard (computed once).
  engine::Vec2 AdaptedScreenSize();
  /// How many icons a side list shows with a layout and its margins (top, bottom).
  int ShownIconCount(EAppIconLayout layout, engine::Vec2 border);
  /// The adapters' binding: ties view `go` to the item the data names.
  void AppInfoDVCallback(engine::GameObject* go, const BaseAdapt::Item& t, int pos);
  /// The document's host (icons may come from it).
  const std::string& DocumentHost() const { return documentHost_; }
  /// Why the panel shows nothing; empty while it works.
  const std::string& Problem() const { return problem_; }
  /// Runs the download of one item's icon (started by AppItem::LoadData).
  static engine::Routine IconRoutine(std::shared_ptr<AppItem> item);

 private:
  void fillSide(BaseAdapt::BaseAdapter* adapter, std::vector<std::shared_ptr<AppItem>>& list, EAppIconLayout layout,
                engine::Vec2 border, bool main, size_t mainCount, const char* key);
  void fillChristmas();
  void showNothing(const std::string& why);
  std::string documentHost_;
  std::string problem_;
};

/// A plain list of a fixed number of promotion icons.
class MoreAppCount : public engine::Component {
 public:
  using AppItem = MoreApp::AppItem;
  static constexpr const char* PAD_MATCH = "pad";
  static constexpr const char* TIME_FORMAT = "hhmmss";
  bool ifPad = false;
  std::string CACHE;
  std::string PLATFORM = "huawei";
  std::optional<ServerData> serverData;
  bool m_ifShowMoreAppIcon = true;
  int showappIconCount = 4;
  engine::Handle<engine::GameObject> moreAppTf;
  engine::Handle<engine::GameObject> icon;
  std::vector<std::shared_ptr<AppItem>> items;

  static void declareFields(engine::Fields& f);
  void awake() override;
  void start() override;
  void LoadIcons();
  const std::string& Problem() const { return problem_; }

 private:
  std::string documentHost_;
  std::string problem_;
};

/// Starts the shared part of both widgets: the channel document, then the badge (when
/// wanted), then `loaded`. False, with nothing asked, when no server is set.
bool StartPromoDocument(engine::Component& owner, bool wantBadge, std::string& documentHost,
                        std::function<void(std::optional<ServerData>, const std::string& problem)> loaded);

}  // namespace game
