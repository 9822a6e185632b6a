#pragma once
// The event hub: the notices that cross subsystems. LoadSceneDone tells every listener which
// room has just been shown; GetMyData comes 1.5 s into every room switch while the room being
// left is still active; BackScene_Click comes when the back button is pressed.
//
// Each event offers add and remove to everyone; only the hub raises it, through the method
// named after the event with a leading underscore. Raising an event without handlers does
// nothing. Handlers run in the order they were added; a handler added with an owner is
// dropped once the owner is destroyed, so a room piece that goes away is never called.
//
// The hub survives the loading of other engine scenes from its start on.

#include "engine/core/event.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class MyEvent;

/// One event of the hub: anyone adds and removes handlers, only MyEvent raises.
template <class... Args>
class HubEvent {
 public:
  using Handler = typename engine::Event<Args...>::Fn;

  /// Adds a handler for as long as the hub lives.
  engine::Connection add(Handler fn) { return event_.add(std::move(fn)); }
  /// Adds a handler that is dropped once `owner` is destroyed.
  engine::Connection add(const engine::Object* owner, Handler fn) { return event_.add(owner, std::move(fn)); }
  /// Removes a handler; removing one twice or one never added does nothing.
  void remove(engine::Connection c) { event_.remove(c); }
  /// Handlers that would run now.
  size_t count() const { return event_.count(); }

 private:
  friend class MyEvent;
  void raise(Args... args) { event_.raise(args...); }
  engine::Event<Args...> event_;
};

class MyEvent : public MonoSingleton<MyEvent> {
 public:
  /// No one raises it; stools add their seating operation.
  HubEvent<> StoolAddChara;
  /// No one raises it; tables add their operation that puts a thing on them.
  HubEvent<> TableAddSth;
  /// The back button was pressed, before the room is left.
  HubEvent<> BackScene_Click;
  /// 1.5 s into a room switch, while the room being left is still active.
  HubEvent<> GetMyData;
  /// A room has just been shown.
  HubEvent<SceneNameType> LoadSceneDone;
  /// No one raises it; the loading overlay removes its close operation from it.
  HubEvent<> CloseInterstitialAds;
  /// A grown-up picked another language in the grown-up corner; the argument is the new
  /// DontDestory::Iszh(). Pictures and slots with two language variants switch at once.
  HubEvent<bool> LanguageChanged;

  void _StoolAddChara() { StoolAddChara.raise(); }
  void _TableAddSth() { TableAddSth.raise(); }
  void _BackScene_Click() { BackScene_Click.raise(); }
  void _GetMyData() { GetMyData.raise(); }
  void _LoadSceneDone(SceneNameType sceneNameType) { LoadSceneDone.raise(sceneNameType); }
  void _CloseInterstitialAds() { CloseInterstitialAds.raise(); }
  void _LanguageChanged(bool chinese) { LanguageChanged.raise(chinese); }

  /// Marks the hub's object to survive scene loads.
  void start() override;
};

}  // namespace game
