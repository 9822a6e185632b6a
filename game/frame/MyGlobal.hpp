#pragma once
// [SECTION] index
//   1. The registry's fields
//   2. Lookups and helpers for other parts
//   3. The room-change handler
//
// The registry of "Main": the room objects and which one is shown, the shown room's bounds,
// the clothes sprites, the food templates and the recipe table, the character spots of each
// room, and a few shared effect templates. It also reacts to every room change
// (MyEvent::LoadSceneDone): room music, bounds, ground line, the camera position remembered
// for the room, the room-visit count behind the rating prompt, and analytics.
//
// Content it reads (all optional while the house is being drawn; a missing piece is logged
// once and left empty): the templates "FloorClothes", "DragedClothes", "Effect/Smoke_Food"
// and "Effect/Hotsmoke", the sprite folders "yifu_Floor" and "yifu", the template folder
// "Food", and the room children "Left", "Right" and "GroundLine".

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/data/resources.hpp"
#include "engine/motion/tween.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "game/frame/FoodEnum.hpp"
#include "game/frame/MonoSingleton.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {

class MyGlobal : public MonoSingleton<MyGlobal> {
 public:
  // ==========================================================================
  // 1. Fields
  // ==========================================================================

  /// One entry of the recipe table: two ingredient kinds, in this order, and the product.
  struct Recipe {
    std::vector<FoodEnum> ingredients;
    FoodEnum product = FoodEnum::other;
  };

  /// Parent of things while they are dragged: the main camera's object.
  engine::Handle<engine::GameObject> ondragParent;
  /// Depth of things while they are dragged.
  int ondragZPos = -10;
  /// The shown room's child "Left": its world x is the room's left bound.
  engine::Handle<engine::GameObject> leftRange;
  /// The shown room's child "Right": right bound (world x) and lowest position (world y).
  engine::Handle<engine::GameObject> rightDownRange;
  /// Clothes sprites by clothes key (a sprite's name up to its first "_"): those of
  /// "yifu_Floor" first, then those of "yifu". Only the paths are known at start; a picture
  /// is loaded when it is to be shown (ClothesSprite) and let go again once nothing shows it
  /// (TrimClothes), so the house never holds every suit's pictures at once.
  std::map<std::string, std::vector<engine::AssetRef<engine::Sprite>>> allClothes_Spr;
  /// Template of a piece of clothing being dragged ("DragedClothes").
  engine::Handle<engine::GameObject> dragedClothes_Obj;
  /// Camera that turns touch positions into world positions (scrolling, the big map).
  engine::Handle<engine::Camera> referenceCamera;
  /// Template of clothing lying on the floor ("FloorClothes").
  engine::Handle<engine::GameObject> floorClothes;
  /// The touch blocker under the main camera, raised while a room switch runs.
  engine::Handle<engine::Collider> LoadingMask;
  /// The room now shown.
  SceneNameType ActiveScene_Enum = SceneNameType::Apartment;
  /// The room root objects, each named exactly like its SceneNameType value.
  std::vector<engine::Handle<engine::GameObject>> sceneObj;
  /// Room objects by room, built from sceneObj.
  std::map<SceneNameType, engine::Handle<engine::GameObject>> allSceneObj;
  /// Food templates by the kind their food title names.
  std::map<FoodEnum, engine::Handle<engine::GameObject>> myFood;
  /// The recipe table, walked entry by entry (each food derives its own partner map).
  std::vector<Recipe> compoundTarget;
  /// Character spots of each room (the spots' objects); the spots register themselves.
  std::map<SceneNameType, std::vector<engine::Handle<engine::GameObject>>> characterPoints;
  /// Smoke over food ("Effect/Smoke_Food"), loaded on first use through Smoke_Food().
  engine::Handle<engine::GameObject> smoke_Food;
  /// Steam over hot food and pots ("Effect/Hotsmoke"), loaded on first use.
  engine::Handle<engine::GameObject> _hotSmoke_Effect;

  /// The ground line manager takes a room's "GroundLine" here when it exists; until then a
  /// room's ground line is only noted in the debug log.
  inline static std::function<void(engine::GameObject& groundLine)> InitGroundLine;

  /// Fills the recipe table.
  MyGlobal();

  static void declareFields(engine::Fields& f);

  /// The fourteen recipes, in table order.
  static std::vector<Recipe> RecipeTable();

  // ==========================================================================
  // 2. Lookups and helpers
  // ==========================================================================

  /// The first object of sceneObj named like ActiveScene_Enum, or null.
  engine::Transform* ActiveScene_Tf() const;
  /// The smoke template, loaded once; null (logged) when the content has none.
  engine::GameObject* Smoke_Food();
  /// The steam template, loaded once; null (logged) when the content has none.
  engine::GameObject* HotSmoke_Effect();

  /// Entry `index` of a suit's clothes sprites (0: floor picture, 1: wardrobe picture),
  /// loaded now if need be; null when the suit has no such entry.
  std::shared_ptr<engine::Sprite> ClothesSprite(const std::string& suit, std::size_t index);
  /// The first sprite of a suit whose name is exactly `spriteName`, loaded now if need be;
  /// null when the suit has none of that name.
  std::shared_ptr<engine::Sprite> ClothesSprite(const std::string& suit, const std::string& spriteName);
  /// Lets go of every clothes picture nothing shows any more (done at each room change).
  /// How many were let go.
  int TrimClothes();
  /// How many clothes pictures are loaded now.
  int LoadedClothes() const;
  /// The name of a clothes entry (its file name without the extension).
  static std::string ClothesEntryName(const engine::AssetRef<engine::Sprite>& ref);

  /// Moves the main camera down to y -1.3 (in-quad) or back to y 0 (out-quart) over
  /// `duration` seconds; a newer move replaces a running one.
  void MoveY(bool positive, float duration);

  /// Keeps a dropped thing inside the room: returns the x and y it must end at, and moves
  /// it there over 0.3 s when it lies outside. The moves go into the given handles (the
  /// good's horizontal and vertical moves), each killed first.
  engine::Vec2 Fit_InScreen(engine::Collider& coll, engine::Vec3 dropPos, engine::TweenHandle& moveX_Tween,
                            engine::TweenHandle& moveY_Tween);
  /// The same with the moves kept by the registry per object (for things without their own
  /// move handles).
  engine::Vec2 Fit_InScreen(engine::Collider& coll, engine::Vec3 dropPos);

  void awake() override;
  void start() override;

  // ==========================================================================
  // 3. The room-change handler
  // ==========================================================================

  /// Music, bounds, ground line, camera, visit count, rating prompt and analytics for the
  /// room just shown.
  void OnLoadSceneDone(SceneNameType nameType);

  /// The analytics names of a themed room: duration timer, exit and entry events. Empty
  /// for the Apartment, the overlay and the paint book.
  struct RoomEvents {
    std::string duration, exit, entry;
  };
  static RoomEvents AnalyticsNames(SceneNameType room);
  /// The music of a room: its name in lower case followed by "_Bg".
  static std::string MusicName(SceneNameType room);

 private:
  void LoadClothes();
  void LoadFood();
  engine::GameObject* LoadTemplate(const char* path);
  engine::Routine AnnounceActiveRoom();

  engine::TweenHandle camMoveY_;
  struct Moves {
    engine::TweenHandle x, y;
  };
  std::map<uint64_t, Moves> fitMoves_;  // by object id (index, generation)
};

}  // namespace game
