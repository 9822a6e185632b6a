#pragma once
// A fixed row of promotion slots (a phone row and a tablet row), filled in order from the
// server document: each slot shows an app's icon with the "more apps" badge over it, and a
// tap leads, behind the parental gate, to that app's store page.
//
// Without a promotion server set, nothing is asked and the slots stay hidden. A document
// that does not arrive or does not read leaves them hidden; one with fewer apps than slots
// shows only as many slots as it has apps. Every download gives up after a few spaced tries.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "game/services/ServerData.hpp"

namespace engine {
class UiImage;
class Sprite;
}  // namespace engine

namespace game {

/// One slot of the row; its first child shows the badge.
class recommendApp : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> sprite;
  /// The app's store link; empty until the document has arrived.
  std::string Link;
  /// 1 once the icon is shown.
  int count = 0;
  engine::Handle<engine::UiImage> image;
  engine::Handle<engine::UiImage> image2;
  std::string FlurryName;
  std::shared_ptr<engine::Sprite> moreApp;
  /// There will be no badge (none in the document, or its download gave up): the icon
  /// shows without waiting for one.
  bool noBadge = false;

  static void declareFields(engine::Fields& f);
  void start() override;
  void update() override;
  /// The slot's tap: the parental gate, then the store page. Nothing before the link is known.
  void OnClick();
};

class MyMoreApp : public engine::Component {
 public:
  std::optional<ServerData> data;
  engine::Handle<engine::GameObject> phone;
  engine::Handle<engine::GameObject> pad;
  std::vector<engine::Handle<recommendApp>> Apps;
  std::vector<engine::Handle<recommendApp>> App_pad;
  bool IsPad = false;
  bool isShowApps = false;
  std::string CACHE;
  std::string PLATFORM = "android";
  std::string Json;

  static void declareFields(engine::Fields& f);
  void start() override;
  void update() override;

  /// The slots in use (the tablet row or the phone row).
  const std::vector<engine::Handle<recommendApp>>& Slots() const { return IsPad ? App_pad : Apps; }
  /// Why the row shows nothing, for the dump and the log; empty while it works.
  const std::string& Problem() const { return problem_; }

 private:
  void hideSlots(size_t from);
  std::string documentHost_;
  std::string problem_;
};

}  // namespace game
