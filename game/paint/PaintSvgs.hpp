#pragma once
// The numbered picture of the open painting: built from its description and pieces when the
// painting raises InitPaint, it restores the saved progress, chooses the next open colour as
// colours are completed, finds the picture finished, and shows the zoom hint the first time
// a child ever fills an area.
//
// Pieces are children of the picture object, placed by their pixel position on a 1080-high
// reference screen (1 pixel = 1/100 world unit at the house's zoom), drawn in the order of
// the description with the outline on top. Every area gets a mesh-shaped collider (its
// drawn shape, so a tap fills exactly the area under the finger even where areas interlock)
// and a FillColor. The picture gets a box around all its areas (for the frame limiter and
// the centring) and a large box behind them that catches pinches and drags anywhere.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/core/routine.hpp"
#include "game/paint/PaintInfo.hpp"

namespace engine {
class BoxCollider2D;
class VectorPictureRenderer;
}  // namespace engine

namespace game {

class PaintSvgs : public engine::Component {
 public:
  Info dataInfo;
  /// The area pieces of each colour, in description order.
  std::map<int, std::vector<engine::Handle<engine::VectorPictureRenderer>>> plane_SVG;
  /// The number labels of each colour, in description order.
  std::map<int, std::vector<engine::Handle<engine::VectorPictureRenderer>>> num_SVG;
  /// The box around the picture's areas.
  engine::Handle<engine::BoxCollider2D> coll2D;
  /// The picture's world position after centring; the finish moves it back there.
  engine::Vec3 startCenterPos{};
  /// The picture's starting local scale.
  engine::Vec3 startScale{1, 1, 1};

  /// Size of the box behind the areas that catches pinches and drags.
  static constexpr float kCatchBoxSize = 100.f;
  /// Design pixels per world unit at the house's zoom.
  static constexpr float kPixelsPerUnit = 100.f;

  static void declareFields(engine::Fields& f);

  void start() override;

  /// Builds the picture; false (logged, with the reason in buildError()) when its
  /// description or pieces break the rules, and the picture is then left empty.
  bool Inited();
  /// A colour's area was filled.
  void FillOne(int num, bool isInit);
  /// Chooses the open colour nearest to nowNum, upwards first.
  void HitNextArea(int nowNum);
  /// The zoom hint (voice and hand), until the picture's scale changes by more than 0.2.
  engine::Routine HintScale();

  /// The open colour HitNextArea chooses, given which colours are open (index k - 1 is
  /// colour k), or 0 when none is.
  static int NextArea(const std::vector<bool>& open, int nowNum);

  bool built() const { return built_; }
  const std::string& buildError() const { return buildError_; }
  /// Every area (its FillColor is on the same object).
  std::vector<engine::GameObject*> Areas() const;

 private:
  bool Fail(std::string why);
  engine::Routine Centre();
  engine::GameObject* MakePiece(const std::string& folder, const ItemInfo& item, int order, engine::Vec3 origin,
                                float unitsPerPixel);
  bool built_ = false;
  bool subscribed_ = false;
  std::string buildError_;
  engine::Handle<engine::GameObject> hand_;
};

}  // namespace game
