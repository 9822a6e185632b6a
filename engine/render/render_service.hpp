#pragma once
// The render service of a world: draws every enabled camera in the world's Draw phase, in
// camera depth order, each with its renderers sorted (see renderer.hpp), then the overlays
// (screen-space UI). Nothing is drawn while no display is open, so logic-only worlds run
// without one.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/world.hpp"
#include "engine/render/painter.hpp"

namespace engine {

class Camera;
class Renderer;

class RenderService : public WorldService {
 public:
  explicit RenderService(World& world);
  ~RenderService() override;

  /// Draws every camera and then the overlays (called from the Draw phase).
  void drawFrame();
  /// Draws one camera now, into its target or onto the screen.
  void renderCamera(Camera& camera);
  /// The renderers a camera would draw now, in drawing order (tests and tools).
  std::vector<Renderer*> drawList(Camera& camera);

  /// Enabled cameras in drawing order.
  std::vector<Camera*> cameras() const;
  /// The main camera: the first enabled one flagged or tagged main.
  Camera* mainCamera() const;

  /// Screen-space drawing after all cameras, lowest `order` first (UI canvases).
  using Overlay = std::function<void(Painter&)>;
  Connection addOverlay(int order, Overlay fn);
  void removeOverlay(Connection c);

  /// How many times a camera's renderers were sorted anew (the order is kept between frames
  /// while nothing changed it).
  uint64_t sortCount() const;

  /// Turns the automatic drawing in the Draw phase off (a caller draws by hand).
  void setAutoDraw(bool on) { autoDraw_ = on; }

  // Used by Camera.
  void addCamera(Camera* c);
  void removeCamera(Camera* c);

  struct OrderCache;

 private:
  /// The list drawList returns, into `out` (emptied first; its room is reused).
  void fillDrawList(Camera& camera, std::vector<Renderer*>& out);
  struct OverlayEntry {
    uint64_t id;
    int order;
    Overlay fn;
  };
  void drawCamera(Camera& camera, Painter& painter);

  World& world_;
  Connection system_;
  std::vector<Handle<Camera>> cameras_;  // in the order they were enabled
  std::vector<OverlayEntry> overlays_;
  uint64_t nextOverlay_ = 1;
  bool autoDraw_ = true;
  std::unique_ptr<OrderCache> orderCache_;
  std::unique_ptr<class RoleOfType> roles_;
};

}  // namespace engine
