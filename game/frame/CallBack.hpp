#pragma once
// Completion callbacks. When one part of the game hands work to another and must be told
// when it is done (an interstitial request, a food flying into a mouth, a suit sliding into
// place) it passes one of these. Written CallBack<> for none, CallBack<T>, CallBack<T, V>
// and CallBack<T, V, U> for one to three arguments (t, v, u).
//
// An empty CallBack is allowed wherever one is taken; callers test it before calling.

#include <functional>

namespace game {

/// A completion callback taking up to three arguments and returning nothing.
template <class... Args>
requires(sizeof...(Args) <= 3) using CallBack = std::function<void(Args...)>;

}  // namespace game
