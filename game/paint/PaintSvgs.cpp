/*
 * Builds the chosen picture out of its description and then follows the filling of it. InitPaint
 * leads to Inited, which checks every name and count before it makes a piece, links each area to a
 * number label, replays saved fills and selects a colour. OnFillOne leads to FillOne, which
 * retires the button of a finished colour, moves the selection on and reports the end once no
 * button is visible. The maps plane_SVG and num_SVG, keyed by colour number, are shared by these
 * steps. start has to run before InitPaint is raised, or nothing is built.
 */
#include "game/paint/PaintSvgs.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/data/resources.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/input/pinch_zoom.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/mesh_collider_2d.hpp"
#include "engine/render/vector_picture.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/SaveReadInfo.hpp"
#include "game/interaction/CameraUtil.hpp"
#include "game/interaction/LimitedPos.hpp"
#include "game/paint/ColorBtn.hpp"
#include "game/paint/ColorBtnItem.hpp"
#include "game/paint/FillColor.hpp"
#include "game/paint/NumPaintGlobal.hpp"
#include "game/paint/NumberPaint.hpp"

namespace game {

namespace {

// The painting this component hangs in comes first; the singleton serves only when no parent holds
// one.
NumPaintGlobal* globalOf(const engine::Component& c) {
  NumPaintGlobal* g = c.gameObject().getComponentInParent<NumPaintGlobal>(true);
  return g ? g : MonoSingleton<NumPaintGlobal>::Instances();
}

}  // namespace

void PaintSvgs::declareFields(engine::Fields& f) {
  f.field("startCenterPos", &PaintSvgs::startCenterPos).field("startScale", &PaintSvgs::startScale);
}

void PaintSvgs::start() {
  // A second start would add the listeners again, and each fill would then be handled twice.
  if (subscribed_) return;
  subscribed_ = true;
  NumPaintGlobal* global = globalOf(*this);
  // The listeners hold a handle instead of `this`, so an event raised after the picture is gone
  // finds it empty and does nothing.
  engine::Handle<PaintSvgs> self(this);
  global->InitPaint.add(this, [self] {
    if (PaintSvgs* me = self.get()) me->Inited();
  });
  global->OnFillOne.add(this, [self](int num, bool isInit) {
    if (PaintSvgs* me = self.get()) me->FillOne(num, isInit);
  });
  // The frame limiter pauses while fingers hold the picture and pulls it back after.
  if (auto* zoom = getComponent<engine::PinchZoom>()) {
    zoom->OnGestureBegin.add(this, [self] {
      if (PaintSvgs* me = self.get())
        if (auto* l = me->getComponent<LimitedPos>()) l->MouseDown();
    });
    zoom->OnGestureEnd.add(this, [self] {
      if (PaintSvgs* me = self.get())
        if (auto* l = me->getComponent<LimitedPos>()) l->MouseUp();
    });
  }
}

// Returns false every time, so that Inited can log, clean up and leave in one statement. The maps
// are emptied because their handles point at the destroyed pieces; HitNextArea then sees no areas
// and returns.
bool PaintSvgs::Fail(std::string why) {
  buildError_ = std::move(why);
  engine::log::error("paint book: the picture \"{}\" cannot be built: {}", globalOf(*this)->selectPaintGoodsName,
                     buildError_);
  // Nothing half-built stays: the player leaves with the back button.
  for (int i = transform().childCount() - 1; i >= 0; --i) world().destroy(&transform().child(i)->gameObject());
  plane_SVG.clear();
  num_SVG.clear();
  return false;
}

// On a picture that cannot be loaded it returns null but leaves the new object under this one; the
// caller must go on to Fail, which removes it.
engine::GameObject* PaintSvgs::MakePiece(const std::string& folder, const ItemInfo& item, int order, engine::Vec3 origin,
                                         float unitsPerPixel) {
  const std::string stem = paint::Stem(item.n);
  engine::GameObject* go = world().createObject(stem, &gameObject());
  // Its offset from the picture's origin is its pixel place in world units, at the
  // picture's own z.
  const engine::Vec3 s = transform().lossyScale();
  (void)origin;
  // Divided by the world scale because the parent's scale multiplies it again. With 0.01 units a
  // pixel and a scale of 2, x = 500 is 5 units away and is stored as 2.5.
  go->transform().setLocalPosition({item.x * unitsPerPixel / s.x, item.y * unitsPerPixel / s.y, 0});
  auto* r = go->addComponent<engine::VectorPictureRenderer>();
  r->sortingOrder = order;
  if (!r->setPicturePath(folder + "/" + stem)) return nullptr;
  return go;
}

bool PaintSvgs::Inited() {
  // A repeated InitPaint leaves a finished picture alone. After a failure built_ is still false,
  // so the next call tries again from the start.
  if (built_) return true;
  NumPaintGlobal* global = globalOf(*this);
  const std::string p = global->selectPaintGoodsName;
  const std::string folder = paint::Folder(p);
  buildError_.clear();
  // 2. The description, and every stem read before anything is made.
  std::optional<std::string> text = engine::Resources::instance().loadText(folder + "/infos", {".json"});
  if (!text) return Fail("there is no description \"" + folder + "/infos\"");
  std::string err;
  std::optional<Info> info = paint::ParseInfo(*text, folder + "/infos", err);
  if (!info) return Fail(err);
  dataInfo = std::move(*info);
  // Runs parallel to dataInfo.items: names[i] is read again when piece i is made.
  std::vector<std::optional<PieceName>> names;
  std::map<int, int> areas, labels;
  for (const ItemInfo& item : dataInfo.items) {
    names.push_back(paint::ParsePieceName(paint::Stem(item.n), err));
    if (!names.back()) return Fail(err);
    if (names.back()->kind == PieceName::Kind::Area) ++areas[names.back()->num];
    if (names.back()->kind == PieceName::Kind::Label) ++labels[names.back()->num];
  }
  if (areas.empty()) return Fail("it has no area to fill");
  ColorBtn* palette = global->GetColorBtn();
  // A missing palette counts as no colours, so the first area fails the check below. Past that
  // loop the palette is therefore never null, which the restoring of saved fills relies on.
  const int colours = palette ? palette->colorCount() : 0;
  for (const auto& [k, n] : areas) {
    // The pairing further down takes label h for area h of the same colour without a range check;
    // this test keeps that index valid. Three areas with two labels are refused.
    if (labels[k] < n) return Fail("colour " + std::to_string(k) + " has " + std::to_string(n) + " areas but " +
                                   std::to_string(labels[k]) + " number labels");
    if (k > colours)
      return Fail("colour " + std::to_string(k) + " is not in its palette line (" + std::to_string(colours) +
                  " colours)");
  }
  // 3-7. Pieces at their pixel place on a 1080-high screen, whatever the real screen.
  const engine::Vec2 screen = CameraUtil::ScreenSize();
  const float z = transform().position().z;
  // The world height of the screen at the picture's depth, shared out over 1080 pixels. A view
  // 10.8 units high gives 0.01 units a pixel on a screen of 1080 or 2160 rows alike.
  const float unitsPerPixel =
      (CameraUtil::MainScreenToWorld({0, screen.y}, z).y - CameraUtil::MainScreenToWorld({0, 0}, z).y) / 1080.f;
  const engine::Vec3 origin = transform().position();
  const int count = static_cast<int>(dataInfo.items.size());
  // Items take the orders 0 to count - 1, so the outline is drawn over all of them: with 30 items
  // it gets 40.
  if (!MakePiece(folder, dataInfo.line, count + 10, origin, unitsPerPixel))
    return Fail("its outline \"" + dataInfo.line.n + "\" cannot be shown");
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = MakePiece(folder, dataInfo.items[i], i, origin, unitsPerPixel);
    if (!go) return Fail("its piece \"" + dataInfo.items[i].n + "\" cannot be shown");
    engine::Handle<engine::VectorPictureRenderer> r(go->getComponent<engine::VectorPictureRenderer>());
    // Within a colour, areas and labels keep the order of the description, and that order alone
    // decides which label belongs to which area. Decorations enter neither map.
    if (names[i]->kind == PieceName::Kind::Area) plane_SVG[names[i]->num].push_back(r);
    else if (names[i]->kind == PieceName::Kind::Label) num_SVG[names[i]->num].push_back(r);
  }
  // 8. Colliders, fills, and what was filled before.
  const MyDataInfo& data = MonoSingleton<SaveReadInfo>::Instances()->DataInfo();
  auto saved = data.finishenArea.find(p);
  std::vector<std::pair<FillColor*, engine::Color>> restore;
  bool any = false;
  engine::Vec2 lo{}, hi{};
  for (auto& [k, list] : plane_SVG) {
    for (size_t h = 0; h < list.size(); ++h) {
      engine::GameObject& area = list[h]->gameObject();
      auto* coll = area.addComponent<engine::MeshCollider2D>();
      const engine::Bounds b = coll->bounds();
      // The box takes the areas' extent on every side, wherever the picture sits.
      if (!any) {
        // The first area sets both corners; growing from the zero start values would stretch the
        // box to the world origin.
        lo = b.min().xy();
        hi = b.max().xy();
        any = true;
      } else {
        lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y)};
        hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y)};
      }
      auto* fill = area.addComponent<FillColor>();
      fill->num_Obj = engine::Handle<engine::GameObject>(&num_SVG[k][h]->gameObject());
      fill->num = k;
      // Saved areas are known by object name, which is the stem. They are only collected here and
      // filled after the loop, when every area has its collider and its label linked.
      if (saved != data.finishenArea.end() &&
          std::find(saved->second.begin(), saved->second.end(), area.name()) != saved->second.end())
        if (ColorBtnItem* b = palette->Button(k)) restore.emplace_back(fill, b->ThisColor());
    }
  }
  // No step after this one can fail the build.
  built_ = true;
  for (auto& [fill, colour] : restore) fill->FillColor_(colour, true);
  // 9-10. The box around the areas, and the catching box.
  const engine::Vec3 P = transform().position();
  const engine::Vec3 sc = transform().lossyScale();
  auto* box = gameObject().addComponent<engine::BoxCollider2D>();
  // Turns the world extent into local units. Areas from x = 2 to 6, with the picture at 1 and
  // scale 2, give the offset (4 - 1) / 2 = 1.5 and the width 4 / 2 = 2.
  box->setOffset({((lo.x + hi.x) / 2 - P.x) / sc.x, ((lo.y + hi.y) / 2 - P.y) / sc.y});
  box->setSize({(hi.x - lo.x) / sc.x, (hi.y - lo.y) / sc.y});
  // The object carries two box colliders; this handle keeps the one around the areas, whose centre
  // Centre needs.
  coll2D = engine::Handle<engine::BoxCollider2D>(box);
  auto* catcher = gameObject().addComponent<engine::BoxCollider2D>();
  catcher->setSize({kCatchBoxSize, kCatchBoxSize});
  // 11. The starting scale.
  const bool pad = MonoSingleton<NumberPaint>::Instances()->ispadBg;
  const SceneNameType from = MonoSingleton<DontDestory>::Instances()->lastSceneName;
  const bool lateRoom = from == SceneNameType::Space_Room || from == SceneNameType::Royal_Room ||
                        from == SceneNameType::Ice_Room || from == SceneNameType::Bopu_Room;
  if (pad) {
    if (lateRoom) startScale = {0.6f, 0.6f, 0.6f};
  } else {
    // The room is tested last and wins: "g23" opened from Ice_Room starts at 0.85, not 1.4. With
    // no case met, startScale keeps the value of its field.
    if (p == "g23" || p == "g10") startScale = {1.4f, 1.4f, 1.4f};
    if (lateRoom) startScale = {0.85f, 0.85f, 0.85f};
  }
  // Applied after the pieces and boxes are in place, so that they all scale together. The zoom
  // limits follow from it: 0.85 allows 0.68 to 8.5.
  transform().setLocalScale(startScale);
  // 12.
  global->LimtScale(startScale.x * 0.8f, startScale.x * 10.f);
  // 13.
  startRoutine(Centre());
  // 14.
  HitNextArea(1);
  return true;
}

// Moves the picture so that the middle of its areas, not its own origin, lies midway between the
// two frame corners. It runs after the starting scale is set, so the bounds it reads include that
// scale.
engine::Routine PaintSvgs::Centre() {
  co_await engine::wait::seconds(0.1f);
  NumPaintGlobal* global = globalOf(*this);
  engine::GameObject* a = global->leftDown_Tf.get();
  engine::GameObject* b = global->rightUp_Tf.get();
  engine::BoxCollider2D* box = coll2D.get();
  if (!a || !b || !box) {
    engine::log::error("paint book: the picture has no frame corners or no box to centre it with");
    startCenterPos = transform().position();
    co_return;
  }
  const engine::Vec3 A = a->transform().position(), B = b->transform().position();
  const engine::Bounds bounds = box->bounds();
  const engine::Vec3 pos = transform().position();
  const engine::Vec3 target{(A.x + B.x) / 2, (A.y + B.y) / 2, pos.z};
  // With corners at x = -4 and 6 the middle is 1; a box centred on 3 moves the picture by -2. Its
  // depth stays.
  transform().setPosition(pos + engine::Vec3{target.x - bounds.center.x, target.y - bounds.center.y, 0});
  startCenterPos = transform().position();
}

// Looks upwards from nowNum, itself included, and then back down; 0 means no colour is open. With
// 2 and 4 open, 3 gives 4; with only 1 open, 3 gives 1. The clamp keeps a number outside 1 to n
// from indexing past the list.
int PaintSvgs::NextArea(const std::vector<bool>& open, int nowNum) {
  const int n = static_cast<int>(open.size());
  if (n == 0) return 0;
  nowNum = std::clamp(nowNum, 1, n);
  for (int k = nowNum; k <= n; ++k)
    if (open[k - 1]) return k;
  for (int k = nowNum; k >= 1; --k)
    if (open[k - 1]) return k;
  return 0;
}

void PaintSvgs::HitNextArea(int nowNum) {
  NumPaintGlobal* global = globalOf(*this);
  ColorBtn* palette = global->GetColorBtn();
  if (!palette || plane_SVG.empty()) return;
  // The map is sorted, so its last key is the highest colour number that has an area. Entry k - 1
  // stands for colour k.
  std::vector<bool> open(plane_SVG.rbegin()->first);
  for (int k = 1; k <= static_cast<int>(open.size()); ++k) {
    ColorBtnItem* b = palette->Button(k);
    open[k - 1] = b && b->visible();
  }
  const int k = NextArea(open, nowNum);
  if (k == 0) return;
  // Not null here: a number is marked open only if its button exists. The selection is stored
  // before the hit is announced, so code that runs from the call finds the new colour.
  ColorBtnItem* b = palette->Button(k);
  NumPaintGlobal::selectColor = b->ThisColor();
  global->selectColorNum = k;
  global->_OnHitPaintArea(k);
}

// Counts on the label of the filled area being inactive already, since active labels are what
// tells it that a colour is unfinished. With isInit set it plays no sound, and saves only for the
// hint flag.
void PaintSvgs::FillOne(int num, bool isInit) {
  SaveReadInfo* save = MonoSingleton<SaveReadInfo>::Instances();
  MyDataInfo& data = save->DataInfo();
  NumPaintGlobal* global = globalOf(*this);
  // 1. The first area a child ever fills: the zoom hint, once per game.
  if (data.hitScale) {
    // Cleared before the save so that the stored data has it off too. This save covers the fill as
    // well, hence the other branch is skipped.
    data.hitScale = false;
    save->CreateJson();
    startRoutine(HintScale());
  } else if (!isInit) {
    // Kept as it is filled: a child who leaves mid-picture, or a phone that kills the
    // game, finds the picture as it was left.
    save->CreateJson();
  }
  // 2.
  auto labels = num_SVG.find(num);
  if (labels != num_SVG.end())
    for (const auto& l : labels->second)
      if (l && l->gameObject().activeSelf()) return;
  // 3-5.
  if (!isInit) MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::finishOneKind, true, false);
  ColorBtn* palette = global->GetColorBtn();
  // Has to come before HitNextArea, which begins its search at this same number and would select
  // the finished colour again while its button is visible.
  if (ColorBtnItem* b = palette ? palette->Button(num) : nullptr) b->gameObject().setActive(false);
  HitNextArea(num);
  // 6-7.
  if (palette)
    for (const auto& b : palette->colorBtns)
      if (b && b->visible()) return;
  // Reached when no button is visible any more, or when there is no palette.
  global->FinishAllPaint();
}

// Speaks the zoom hint and shows a hand until the player changes the scale. The voice is asked for
// first, so it plays even if the hand cannot be loaded.
engine::Routine PaintSvgs::HintScale() {
  const float r = transform().localScale().x;
  MonoSingleton<NumberPaint>::Instances()->PaintVoiceHint(SoundType::zoomIn_);
  std::string err;
  NumPaintGlobal* global = globalOf(*this);
  engine::GameObject* res = world().service<engine::TemplateLibrary>().get("Hand/HitHands", &err);
  if (!res) {
    engine::log::error("paint book: the hint hand \"Hand/HitHands\" cannot be loaded: {}", err);
    co_return;
  }
  // Hangs under the painting and not under the picture, so zooming the picture does not scale the
  // hand.
  engine::GameObject* hand = world().instantiate(*res, &global->gameObject());
  hand->transform().setPosition({0, 0, transform().position().z});
  hand->transform().setRotation(engine::Quat::identity());
  hand_ = engine::Handle<engine::GameObject>(hand);
  for (;;) {
    co_await engine::wait::seconds(0.2f);
    // Either direction counts: from 0.85 the hand goes once the scale is below 0.65 or above 1.05.
    // There is no time limit.
    if (std::fabs(r - transform().localScale().x) > 0.2f) {
      if (engine::GameObject* h = hand_.get()) world().destroy(h);
      co_return;
    }
  }
}

// Ordered by colour number and, within a colour, as in the description; pieces already gone are
// left out.
std::vector<engine::GameObject*> PaintSvgs::Areas() const {
  std::vector<engine::GameObject*> out;
  for (const auto& [k, list] : plane_SVG)
    for (const auto& r : list)
      if (r) out.push_back(&r->gameObject());
  return out;
}

DH_REGISTER_COMPONENT(PaintSvgs);

}  // namespace game
