#pragma once
// The world's tween runner: steps every tween in the Tweens phase of the frame, and answers
// the operations on ids and targets for that world. Game code rarely needs it directly:
// the tween:: functions find it through the world of their target.

#include <cstdint>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/motion/tween.hpp"

namespace engine {

namespace motion_detail {
struct TweenNode;
struct Core;
}  // namespace motion_detail

class TweenRunner : public WorldService {
 public:
  explicit TweenRunner(World& world);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  World& world() const { return world_; }
  /// Top-level tweens and sequences alive now (a sequence counts once).
  size_t activeCount() const;

  std::vector<TweenHandle> find(const TweenId& id) const;
  int kill(const TweenId& id, bool complete = false);
  int restart(const TweenId& id);
  int rewind(const TweenId& id);
  int play(const TweenId& id);
  int pause(const TweenId& id);
  int complete(const TweenId& id);
  int playBackwards(const TweenId& id);
  int playForward(const TweenId& id);
  int killTweensOf(const Object* target, bool complete = false);
  std::vector<TweenHandle> tweensOf(const Object* target) const;
  void killAll(bool complete = false);

 private:
  friend struct motion_detail::Core;
  void step();
  void compact();
  template <class Pred, class Op>
  int forEachRoot(Pred pred, Op op);

  World& world_;
  Connection system_;
  std::vector<uint32_t> roots_;  // slot indices of top-level tweens, in creation order
  int stepping_ = 0;
};

}  // namespace engine
