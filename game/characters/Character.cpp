#include "game/characters/Character.hpp"

#include "game/clothes/ClothesSavePos.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/frame/BodyEnum.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/data/scene_file.hpp"
#include "engine/motion/ease.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/characters/BanShi.hpp"
#include "game/characters/FitScroll.hpp"
#include "game/characters/CharacterHand.hpp"
#include "game/characters/CharacterPoint.hpp"
#include "game/characters/CharacterThroughDoorPoint.hpp"
#include "game/characters/FoodTitle.hpp"
#include "game/clothes/ClothesSavePos.hpp"
#include "game/clothes/SetClothes.hpp"
#include "game/frame/BodyEnum.hpp"
#include "game/frame/DelayToInvoke.hpp"
#include "game/frame/DontDestory.hpp"
#include "game/frame/GameObjectPool.hpp"
#include "game/frame/MyConst.hpp"
#include "game/frame/MyEvent.hpp"
#include "game/frame/MyGlobal.hpp"
#include "game/interaction/CollOfMyTitle.hpp"
#include "game/interaction/HitSth.hpp"
#include "game/interaction/MyTitle.hpp"
#include "game/interaction/TouchFrame.hpp"
#include "game/navigation/DoorType.hpp"

namespace game {

void Character::declareFields(engine::Fields& f) {
  Goods::declareFields(f);
  f.field("last_V3", &Character::last_V3)
      .field("lArm_Hand", &Character::lArm_Hand)
      .field("rArm_Hand", &Character::rArm_Hand)
      .field("LLeg_Tf", &Character::LLeg_Tf)
      .field("ban_Coll", &Character::ban_Coll)
      .field("RLeg_Tf", &Character::RLeg_Tf)
      .field("body_Coll", &Character::body_Coll)
      .field("characterPoint", &Character::characterPoint)
      .field("face_UAC", &Character::face_UAC)
      .field("isThroughDoor", &Character::isThroughDoor)
      .field("dragMoveCam", &Character::dragMoveCam)
      .method("ResetArmRotate", &Character::ResetArmRotate)
      .method("ResetLimbsRotate", &Character::ResetLimbsRotate)
      .method("JianYing", &Character::JianYing)
      .method("KillThisTween", &Character::KillThisTween);
}

void Character::EditorDefaults() {
  Goods::EditorDefaults();
  hitTitles = {_MyTitleEnum::justCharacter, _MyTitleEnum::chair, _MyTitleEnum::rock};
  ignoreUI = true;
}

void Character::awake() {
  Goods::awake();
  // Every character can be dressed; a doll made without a suit holder gets one.
  if (!getComponent<SetClothes>()) gameObject().addComponent<SetClothes>();
  // A character keeps its finger: in the board a sideways drag scrolls the strip and a rise
  // takes it out, so the finger must never be handed to the room's scroller.
  holdsSwipes = true;
  // Found again at start; looked up here too so that a character made this frame already
  // offers its hands to a thing dragged over it.
  FindParts(false);
  if (BanShi* board = MonoSingleton<BanShi>::TryInstance())
    if (engine::Transform* ban = board->transform().findDeep("Ban")) ban_Coll = ban->gameObject().getComponent<engine::Collider>();
  MyEvent* hub = MonoSingleton<MyEvent>::Instances();
  hub->LoadSceneDone.add(this, [this](SceneNameType room) { OnLoadSceneDone(room); });
  hub->BackScene_Click.add(this, [this] { ReleaseHeld(); });
  hub->GetMyData.add(this, [this] {
    // The room being left is still shown. A character a finger still holds is let go first,
    // as the back button does, so that it is never remembered hanging from the camera.
    if (!gameObject().activeInHierarchy()) return;
    ReleaseHeld();
    engine::Transform* parent = transform().parent();
    if (parent && parent->gameObject().name() == "ScrollRange") return;
    // One dropped on the open door leaves with the player: a place left in the doorway would
    // call it back there whenever this room is entered again, as if it had never gone.
    if (isThroughDoor) return;
    PutBackBan();
  });
}

void Character::start() {
  Goods::start();
  // Its place in the board's strip, for one that starts there.
  if (auto* r = getComponent<engine::RectTransform>()) endPos = r->anchoredPosition();
  FindParts(true);
  if (!dragMoveCam) dragMoveCam = getComponent<DragMoveCam>();
  if (SetClothes* clothes = Clothes()) {
    clothes->forHitColl = body_Coll;
    if (engine::Transform* cbody = transform().find("Body/CBody"))
      clothes->clothesName = SetClothes::SuitShownBy(cbody->gameObject());
    clothes->undressClothes.add(this, [this] { UndressPieces(); });
    clothes->changeClothes.add(this, [this](const std::string& suit) { DressPieces(suit); });
  }
  ChangeFace(CharacterFace::moren);
  MyOnTouchDown.add(this, [this] { OnTouchDown(); });
  MyOnTouchUp.add(this, [this] { OnTouchUp(); });
  for (MyTitle* title : gameObject().getComponentsInChildren<MyTitle>(true)) {
    title->onChildAdded.add(this, [this](engine::Transform* thing) {
      engine::Transform* parent = transform().parent();
      if (thing && parent && parent->gameObject().name() == "ScrollRange")
        if (engine::Collider* c = thing->gameObject().getComponent<engine::Collider>()) c->setEnabled(false);
    });
    title->onChildRemoved.add(this, [](engine::Transform* thing) {
      if (!thing) return;
      if (engine::Collider* c = thing->gameObject().getComponent<engine::Collider>()) c->setEnabled(true);
    });
  }
  if (engine::Transform* head = transform().find("Head"))
    if (MyTitle* t = head->gameObject().getComponent<MyTitle>())
      t->onChildAdded.add(this, [this](engine::Transform* thing) { PutSthInHead(thing); });
  std::string err;
  characterPoint = world().service<engine::TemplateLibrary>().get("CharacterPoint", &err);
  if (!characterPoint) engine::log::warn("{}: no place template \"CharacterPoint\" ({})", gameObject().path(), err);
}

void Character::onEnable() {
  Goods::onEnable();
  RegisterTitles();
  // A timed face whose wait was cut short by the character being hidden (its room left
  // mid-meal) ends now, as it is seen again: otherwise the face, and whatever chain was to
  // follow it, would never come back.
  if (faceReturnPending_) FinishFaceReturn();
}

void Character::onDisable() {
  Goods::onDisable();
  UnregisterTitles();
}

SetClothes* Character::Clothes() { return getComponent<SetClothes>(); }

void Character::UndressPieces() {
  for (BodyEnum part : engine::enumValues<BodyEnum>())
    if (engine::Transform* piece = transform().findDeep(engine::enumName(part)))
      if (auto* sr = piece->gameObject().getComponent<engine::SpriteRenderer>()) sr->setSprite(nullptr);
}

void Character::DressPieces(const std::string& suit) {
  ClothesSavePos* positions = MonoSingleton<ClothesSavePos>::Instances();
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  for (BodyEnum part : engine::enumValues<BodyEnum>()) {
    engine::Transform* piece = transform().findDeep(engine::enumName(part));
    if (!piece) continue;
    const ClothesPiese* record = positions->Piece(suit, part);
    if (!record) {
      engine::log::warn("{}: the clothes positions have no {} of suit \"{}\"", gameObject().path(), engine::enumName(part), suit);
      continue;
    }
    if (auto* sr = piece->gameObject().getComponent<engine::SpriteRenderer>())
      sr->setSprite(global->ClothesSprite(suit, record->sprName));
    piece->setLocalPosition({record->clothesPos.x, record->clothesPos.y, 0});
  }
  if (engine::GameObject* smoke = global->Smoke_Food()) {
    const engine::Vec3 at = body_Coll ? body_Coll->transform().position() : transform().position();
    MonoSingleton<GameObjectPool>::Instances()->CreateObject(smoke->name(), smoke, at, engine::Quat::identity());
  }
}

void Character::FindParts(bool warn) {
  auto handOf = [this, warn](const char* name) -> CharacterHand* {
    engine::Transform* arm = transform().findDeep(name);
    if (!arm) {
      if (warn) engine::log::warn("{}: no \"{}\" in the character", gameObject().path(), name);
      return nullptr;
    }
    CharacterHand* hand = arm->gameObject().getComponent<CharacterHand>();
    if (!hand && warn) engine::log::warn("{}: \"{}\" has no hand", gameObject().path(), name);
    return hand;
  };
  lArm_Hand = handOf("LArm");
  rArm_Hand = handOf("RArm");
  engine::Transform* l = transform().findDeep("LLeg");
  engine::Transform* r = transform().findDeep("RLeg");
  LLeg_Tf = l ? &l->gameObject() : nullptr;
  RLeg_Tf = r ? &r->gameObject() : nullptr;
  body_Coll.reset();
  if (engine::Transform* body = transform().find("Body")) body_Coll = body->gameObject().getComponent<engine::Collider>();
  face_UAC.reset();
  if (engine::Transform* head = transform().find("Head")) face_UAC = engine::AnimationPlayer::find(head->gameObject());
}

void Character::RegisterTitles() {
  for (MyTitle* title : gameObject().getComponentsInChildren<MyTitle>(true))
    for (engine::Collider* c : title->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::Add(title->Mytitle, *c);
  for (FoodTitle* food : gameObject().getComponentsInChildren<FoodTitle>(true))
    for (engine::Collider* c : food->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::AddFood(food->foodType, *c);
}

void Character::UnregisterTitles() {
  for (MyTitle* title : gameObject().getComponentsInChildren<MyTitle>(true))
    for (engine::Collider* c : title->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::Remove(title->Mytitle, *c);
  for (FoodTitle* food : gameObject().getComponentsInChildren<FoodTitle>(true))
    for (engine::Collider* c : food->gameObject().getComponents<engine::Collider>())
      CollOfMyTitle::RemoveFood(food->foodType, *c);
}

void Character::CancelFaceReturn() {
  if (changeFace_Coro) stopRoutine(changeFace_Coro);
  changeFace_Coro = {};
  faceReturnPending_ = false;
  faceReturn_ = {};
}

void Character::FinishFaceReturn() {
  changeFace_Coro = {};
  faceReturnPending_ = false;
  CallBack<> done = std::move(faceReturn_);
  faceReturn_ = {};
  if (done) done();  // may start the next face of a chain
}

void Character::ChangeFace(CharacterFace face) {
  CancelFaceReturn();
  currentFace_ = face;
  if (engine::AnimationPlayer* player = face_UAC.get()) player->play(engine::enumName(face));
}

void Character::ChangeFaceAMinites(CharacterFace face, float delayTime, CallBack<> endOfChange) {
  ChangeFace(face);
  if (delayTime < 0) delayTime = world().random().range(2.f, 4.f);
  faceReturn_ = std::move(endOfChange);
  faceReturnPending_ = true;
  // A hidden character keeps the face it was given until it is shown again (see onEnable).
  if (!gameObject().activeInHierarchy()) return;
  engine::Handle<Character> self(this);
  changeFace_Coro = startRoutine(DelayToInvoke::DelayToInvokeDo(
      [self] {
        if (Character* c = self.get()) c->FinishFaceReturn();
      },
      delayTime));
}

void Character::TurnArm(engine::Transform& arm, bool left, float z, float seconds) {
  engine::TweenHandle& slot = left ? lArm_Tween : rArm_Tween;
  float& to = left ? lArmTurnTo_ : rArmTurnTo_;
  if (slot.isActive() && to == z) return;
  slot.kill();
  slot = engine::tween::rotateLocal(arm, engine::Vec3(0, 0, z), seconds);
  to = z;
}

void Character::TurnLeg(bool left, float z, float seconds) {
  engine::GameObject* leg = (left ? LLeg_Tf : RLeg_Tf).get();
  engine::TweenHandle& slot = left ? LLeg_Tween : RLeg_Tween;
  slot.kill();
  if (leg) slot = engine::tween::rotateLocal(leg->transform(), engine::Vec3(0, 0, z), seconds);
}

bool Character::ArmHolds(bool left) const {
  const CharacterHand* hand = (left ? lArm_Hand : rArm_Hand).get();
  return hand && hand->isHold;
}

Character::Swing Character::SwingFor(float dx, float dy) {
  return Swing{std::clamp(200.f * dy - 100.f * dx, -90.f, 45.f), std::clamp(-200.f * dy - 100.f * dx, -45.f, 90.f),
               std::clamp(-80.f * dx + 130.f * dy, -80.f, 80.f), std::clamp(-80.f * dx - 130.f * dy, -80.f, 80.f)};
}

void Character::OnTouchDrag() {
  if (InBoard() && !DragInBoard()) return;
  engine::Vec3 p = transform().position();
  Swing s = SwingFor(p.x - last_V3.x, p.y - last_V3.y);
  // Every drag frame aims each limb anew. A tween restarted every frame would never take its
  // first step (a tween made in a frame first moves in the next one), and a finger never
  // moves evenly, so the limbs are moved here at once by the part of the way a fresh turn of
  // kSwingTime would cover in this frame: they chase the finger's motion and settle on it.
  const float dt = world().time().deltaTime;
  const float part = engine::evaluateEase(engine::kDefaultEase, std::min(1.f, dt / kSwingTime));
  auto aim = [part](engine::Transform& limb, engine::TweenHandle& slot, float target) {
    slot.kill();
    float z = limb.localEulerAngles().z;
    if (z > 180.f) z -= 360.f;
    limb.setLocalRotation(engine::Quat::euler({0, 0, z + (target - z) * part}));
  };
  // An arm that holds something keeps its pose: the thing stays where the child put it.
  if (CharacterHand* h = lArm_Hand.get(); h && !h->isHold) aim(h->transform(), lArm_Tween, s.lArm);
  if (CharacterHand* h = rArm_Hand.get(); h && !h->isHold) aim(h->transform(), rArm_Tween, s.rArm);
  if (engine::GameObject* l = LLeg_Tf.get()) aim(l->transform(), LLeg_Tween, s.lLeg);
  if (engine::GameObject* r = RLeg_Tf.get()) aim(r->transform(), RLeg_Tween, s.rLeg);
  last_V3 = {p.x, p.y};
}

void Character::ResetArmRotate() {
  lArm_Tween.kill();
  rArm_Tween.kill();
  for (bool left : {true, false}) {
    if (ArmHolds(left)) continue;
    if (CharacterHand* hand = (left ? lArm_Hand : rArm_Hand).get()) TurnArm(hand->transform(), left, 0, kResetTime);
  }
}

void Character::ResetLimbsRotate() {
  ResetArmRotate();
  TurnLeg(true, 0, kResetTime);
  TurnLeg(false, 0, kResetTime);
}

void Character::SetBodyVesselCanUse(bool canUse) {
  for (MyTitle* title : gameObject().getComponentsInChildren<MyTitle>(true))
    for (engine::Collider* c : title->gameObject().getComponents<engine::Collider>()) c->setEnabled(canUse);
}

void Character::SetChildCanDrag(bool canDrag) {
  for (TouchItem* item : gameObject().getComponentsInChildren<TouchItem>(true)) {
    if (item == this) continue;
    for (engine::Collider* c : item->gameObject().getComponents<engine::Collider>()) c->setEnabled(canDrag);
  }
}

void Character::PutSthInHead(engine::Transform* stuff) {
  if (!stuff || stuff->gameObject().name() != "huazhuang") return;
  MonoSingleton<AudioManager>::Instances()->PlaySound(SoundType::huaZhuang, true, false);
  engine::Transform* mouth = transform().find("Mouth");
  engine::GameObject* smoke = MonoSingleton<MyGlobal>::Instances()->Smoke_Food();
  if (!mouth || !smoke) return;
  MonoSingleton<GameObjectPool>::Instances()->CreateObject(smoke->name(), smoke, mouth->position(), engine::Quat::identity());
}

void Character::JianYing(bool isJianying) {
  for (engine::SpriteRenderer* sr : gameObject().getComponentsInChildren<engine::SpriteRenderer>(true))
    sr->color = isJianying ? engine::Color::black() : engine::Color::white();
}

// ---------------------------------------------------------------------------- the board

namespace {
/// The entry's place in the list: its UI rectangle's anchored position (its local x and y
/// when it has none).
engine::Vec2 AnchoredOf(engine::GameObject& go) {
  if (auto* r = go.getComponent<engine::RectTransform>()) return r->anchoredPosition();
  engine::Vec3 p = go.transform().localPosition();
  return {p.x, p.y};
}
void SetAnchored(engine::GameObject& go, engine::Vec2 v) {
  if (auto* r = go.getComponent<engine::RectTransform>()) {
    r->setAnchoredPosition(v);
    return;
  }
  engine::Vec3 p = go.transform().localPosition();
  go.transform().setLocalPosition({v.x, v.y, p.z});
}
float WidthOf(engine::GameObject& go) {
  auto* r = go.getComponent<engine::RectTransform>();
  return r ? r->rect().width : 0.f;
}
void ShowEntryImage(engine::GameObject& go, bool on) {
  if (auto* img = go.getComponent<engine::UiImage>()) img->setEnabled(on);
}
}  // namespace

engine::Transform* Character::BoardList() const {
  BanShi* board = MonoSingleton<BanShi>::TryInstance();
  return board ? board->transform().findDeep("ScrollRange") : nullptr;
}

bool Character::InBoard() const {
  engine::Transform* parent = transform().parent();
  return parent && parent->gameObject().name() == "ScrollRange";
}

void Character::SetListScrolling(bool on) {
  engine::Transform* list = BoardList();
  engine::Transform* view = list ? list->parent() : nullptr;
  if (!view) return;
  if (auto* scroll = view->gameObject().getComponent<engine::ScrollRect>()) scroll->setEnabled(on);
}

void Character::PutInBanShi(engine::Transform& parent) {
  engine::Transform& tf = transform();
  tf.setParent(&parent, true);
  const int n = parent.childCount();
  if (n < 2) {
    tf.setLocalPosition({0, -1.37f, 0});
    endPos = AnchoredOf(gameObject());
  } else {
    // The last entry that is not this one.
    engine::Transform* last = nullptr;
    for (int i = n - 1; i >= 0 && !last; --i)
      if (parent.child(i) != &tf) last = parent.child(i);
    Goods* lastGoods = last ? last->gameObject().getComponent<Goods>() : nullptr;
    const float x = tf.position().x;
    if (last && lastGoods && x > last->position().x) {
      tf.setAsLastSibling();
      endPos = {lastGoods->endPos.x + 0.5f * WidthOf(last->gameObject()) + 0.1f, lastGoods->endPos.y};
    } else {
      for (int i = 0; i < n; ++i) {
        engine::Transform* c = parent.child(i);
        Goods* g = c->gameObject().getComponent<Goods>();
        if (c == &tf || !g || c->position().x < x) continue;
        tf.setSiblingIndex(i);
        endPos = {g->endPos.x - 0.5f * WidthOf(c->gameObject()) - 0.1f, g->endPos.y};
        break;
      }
    }
    SetAnchored(gameObject(), endPos);
  }
  ShowEntryImage(gameObject(), true);
  if (FitScroll* fit = parent.gameObject().getComponent<FitScroll>()) fit->AddCharacter(*this);
}

bool Character::DragInBoard() {
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = false;
  if (!canMove) {
    // A sideways drag scrolls the list; a rise of one unit takes the character out.
    if (touchPos.y - startTouchPos.y < 1.f) return false;
    canMove = true;
    return true;
  }
  ignoreUI = false;
  std::string voice = gameObject().name();
  for (char& ch : voice) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  if (auto v = engine::enumParse<SoundType>(voice))
    MonoSingleton<AudioManager>::Instances()->PlaySound(*v, true, false);
  else
    engine::log::warn("{}: no voice \"{}\" in the sound catalogue", gameObject().path(), voice);
  engine::Transform* list = transform().parent();
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  if (engine::GameObject* dragParent = global->ondragParent.get()) transform().setParent(&dragParent->transform(), true);
  KillTweens();
  if (FitScroll* fit = list ? list->gameObject().getComponent<FitScroll>() : nullptr) fit->RemoveCharacter(*this);
  SetListScrolling(false);
  engine::Vec3 p = transform().position();
  p.z = static_cast<float>(global->ondragZPos);
  transform().setPosition(p);
  ShowEntryImage(gameObject(), false);
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = true;
  return true;
}

// ---------------------------------------------------------------------------- touch

void Character::OnTouchDown() {
  KillTweens();
  engine::Transform& tf = transform();
  engine::tween::scale(tf, 1.2f, 0.1f);
  ChangeFace(CharacterFace::xiao);
  if (engine::Transform* parent = tf.parent()) {
    if (MyTitle* title = parent->gameObject().getComponent<MyTitle>()) {
      title->itemCount = std::max(title->itemCount - 1, 0);
      title->onChildRemoved.raise(&tf);
    }
  }
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  if (InBoard()) {
    // In the board: the finger scrolls the list until it rises (see DragInBoard).
    if (BanShi* board = MonoSingleton<BanShi>::TryInstance()) board->CloseBanshi_Coro();
    canMove = false;
    SetListScrolling(true);
  } else {
    canMove = true;
    if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = true;
    engine::GameObject* dragParent = global->ondragParent.get();
    if (dragParent) {
      tf.setParent(&dragParent->transform());
    } else if (engine::Transform* room = global->ActiveScene_Tf()) {
      tf.setParent(room);
    }
    engine::Vec3 p = tf.position();
    p.z = static_cast<float>(global->ondragZPos);
    tf.setPosition(p);
  }
  engine::Vec3 p = tf.position();
  // Replaces the turn a seat or bed may just have started as it let go.
  rotateTween.kill();
  rotateTween = engine::tween::rotateLocal(tf, engine::Vec3(0, 0, 0), 0.2f);
  ThisSortingOrder(MyConst::DragAddSorting);
  last_V3 = {p.x, p.y};
}

void Character::OnTouchUp() {
  KillTweens();
  engine::Transform& tf = transform();
  ThisSortingOrder(0);
  engine::tween::scale(tf, 1.f, 0.1f);
  if (MonoSingleton<TouchFrame>::Instances()->fingerCount <= 0) SetListScrolling(true);
  ResetLimbsRotate();
  ChangeFace(CharacterFace::moren);
  if (DragMoveCam* cam = dragMoveCam.get()) cam->canMove = false;
  canMove = false;
  if (!ban_Coll)  // the board may have woken after this character
    if (BanShi* board = MonoSingleton<BanShi>::TryInstance())
      if (engine::Transform* b = board->transform().findDeep("Ban")) ban_Coll = b->gameObject().getComponent<engine::Collider>();
  engine::Collider* ban = ban_Coll.get();
  engine::Collider* own = this_Coll();
  // Overlap as the child sees it, on the screen: the carried character is far in front of
  // the board in depth.
  auto overlapsOnScreen = [](const engine::Bounds& a, const engine::Bounds& b) {
    return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y && b.min().y <= a.max().y;
  };
  if (ban && own && ban->enabled() && ban->gameObject().activeInHierarchy() &&
      overlapsOnScreen(own->bounds(), ban->bounds())) {
    // Dropped on the open board.
    if (BanShi* board = MonoSingleton<BanShi>::TryInstance()) board->CloseBanshi_Coro();
    if (!InBoard())
      if (engine::Transform* list = BoardList()) {
        SetChildCanDrag(false);
        ignoreUI = true;
        PutInBanShi(*list);
      }
    return;
  }
  SetChildCanDrag(true);
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  if (engine::Transform* room = global->ActiveScene_Tf()) tf.setParent(room);
  engine::Collider* coll = this_Coll();
  if (coll && DontDestory::AllTitleColl.count(_MyTitleEnum::door)) {
    if (engine::Collider* door = hitSth()->_HitDoor(*coll)) {
      DoorType* type = door->gameObject().getComponentInParent<DoorType>(true);
      if (type && type->isDoorOpen) {
        isThroughDoor = true;
        MonoSingleton<DontDestory>::Instances()->LoadSceneFakeAsync(type->nextSceneNameType, true);
      }
    }
  }
  HitVessel();
}

void Character::ReleaseHeld() {
  if (FingerID < 0) return;
  canMove = false;
  // The touch frame lowers its finger count and raises the touch-up, as a lifting finger.
  MonoSingleton<TouchFrame>::Instances()->Release(*this);
}

// ---------------------------------------------------------------------------- rooms

void Character::PutBackBan() {
  KillTweens();
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  engine::Transform& tf = transform();
  engine::Transform* parent = tf.parent();
  engine::GameObject* pointObj = nullptr;
  if (engine::GameObject* t = characterPoint.get()) {
    pointObj = world().instantiate(*t, parent ? &parent->gameObject() : nullptr);
  } else {
    pointObj = world().createObject("CharacterPoint", parent ? &parent->gameObject() : nullptr);
  }
  pointObj->setActive(true);
  CharacterPoint* point = pointObj->getComponent<CharacterPoint>();
  if (!point) point = pointObj->addComponent<CharacterPoint>();
  pointObj->transform().setPosition(tf.position());
  pointObj->transform().setLocalRotation(tf.localRotation());
  pointObj->transform().setLocalScale(tf.localScale());
  global->characterPoints[global->ActiveScene_Enum].emplace_back(pointObj);

  point->characterName = gameObject().name();
  point->sortingOrder = ThisSortingOrder();
  ThisSortingOrder(0);
  point->face = currentFace_;
  if (engine::AnimationPlayer* face = face_UAC.get())
    if (auto shown = engine::enumParse<CharacterFace>(face->lastAnimationName())) point->face = *shown;
  ChangeFace(CharacterFace::moren);
  SetChildCanDrag(false);
  ignoreUI = true;
  engine::Collider* body = body_Coll.get();
  point->body_Coll = body ? body->enabled() : true;
  SetBodyVesselCanUse(true);

  point->body_Rotate = tf.localRotation();
  if (CharacterHand* h = lArm_Hand.get()) point->LArm_Rotate = h->transform().localRotation();
  if (CharacterHand* h = rArm_Hand.get()) point->RArm_Rotate = h->transform().localRotation();
  if (engine::GameObject* l = LLeg_Tf.get()) point->LLeg_Rotate = l->transform().localRotation();
  if (engine::GameObject* r = RLeg_Tf.get()) point->RLeg_Rotate = r->transform().localRotation();

  ResetLimbsRotate();
  tf.setLocalRotation(engine::Quat::identity());
  // Without a board in the house the character stays where it was, hidden with its room,
  // until its place calls it back.
  if (engine::Transform* list = BoardList()) PutInBanShi(*list);
}

void Character::PutBackScene(CharacterPoint& point) {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  point.characterName.clear();
  auto& list = global->characterPoints[global->ActiveScene_Enum];
  std::erase_if(list, [&point](const engine::Handle<engine::GameObject>& h) { return !h || h.get() == &point.gameObject(); });

  canMove = true;
  KillTweens();
  // The rest turns the room switch started must not undo the pose brought back below.
  lArm_Tween.kill();
  rArm_Tween.kill();
  LLeg_Tween.kill();
  RLeg_Tween.kill();
  engine::Transform& tf = transform();
  engine::Transform& ptf = point.transform();
  engine::Transform* strip = InBoard() ? tf.parent() : nullptr;
  tf.setParent(ptf.parent());
  if (FitScroll* fit = strip ? strip->gameObject().getComponent<FitScroll>() : nullptr) fit->RemoveCharacter(*this);
  ShowEntryImage(gameObject(), false);
  tf.setPosition(ptf.position());
  tf.setLocalScale(ptf.localScale());
  tf.setLocalRotation(ptf.localRotation());
  ThisSortingOrder(point.sortingOrder);
  ChangeFace(point.face);
  SetChildCanDrag(true);
  ignoreUI = false;
  SetBodyVesselCanUse(point.body_Coll);

  tf.setLocalRotation(point.body_Rotate);
  if (CharacterHand* h = lArm_Hand.get()) h->transform().setLocalRotation(point.LArm_Rotate);
  if (CharacterHand* h = rArm_Hand.get()) h->transform().setLocalRotation(point.RArm_Rotate);
  if (engine::GameObject* l = LLeg_Tf.get()) l->transform().setLocalRotation(point.LLeg_Rotate);
  if (engine::GameObject* r = RLeg_Tf.get()) r->transform().setLocalRotation(point.RLeg_Rotate);
  world().destroy(&point.gameObject());
}

void Character::OnLoadSceneDone(SceneNameType room) {
  if (isThroughDoor) {
    isThroughDoor = false;
    ArriveThroughDoor(room);
    return;
  }
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  for (const engine::Handle<engine::GameObject>& h : global->characterPoints[room]) {
    engine::GameObject* go = h.get();
    CharacterPoint* point = go ? go->getComponent<CharacterPoint>() : nullptr;
    if (point && point->characterName == gameObject().name()) {
      PutBackScene(*point);
      return;
    }
  }
}

void Character::ArriveThroughDoor(SceneNameType room) {
  MyGlobal* global = MonoSingleton<MyGlobal>::Instances();
  engine::Transform* roomTf = nullptr;
  if (auto it = global->allSceneObj.find(room); it != global->allSceneObj.end() && it->second)
    roomTf = &it->second->transform();
  // The marker of the room just left; with several, the last one in the room wins.
  const SceneNameType from = MonoSingleton<DontDestory>::Instances()->lastSceneName;
  CharacterThroughDoorPoint* arrival = nullptr;
  if (roomTf)
    for (CharacterThroughDoorPoint* p : roomTf->gameObject().getComponentsInChildren<CharacterThroughDoorPoint>(true))
      if (std::find(p->lastSceneName.begin(), p->lastSceneName.end(), from) != p->lastSceneName.end()) arrival = p;
  if (!arrival) {
    // No marker for the way it came: it takes its own place in this room if it has one.
    // Otherwise it would stay behind in the hidden room it walked out of, lost to the child:
    // it goes onto the board instead, as if the room had been left with it standing there.
    engine::log::warn("{}: {} has no door marker for the way from {}", gameObject().path(), engine::enumName(room),
                      engine::enumName(from));
    OnLoadSceneDone(room);
    if (!InBoard() && !gameObject().activeInHierarchy()) IntoBoardAfterDoor();
    return;
  }
  for (const engine::Handle<engine::GameObject>& h : global->characterPoints[room]) {
    engine::GameObject* go = h.get();
    CharacterPoint* point = go ? go->getComponent<CharacterPoint>() : nullptr;
    if (!point || point->characterName != gameObject().name()) continue;
    point->characterName.clear();
    go->setActive(false);
    if (engine::Transform* seat = go->transform().parent())
      if (MyTitle* t = seat->gameObject().getComponent<MyTitle>()) t->itemCount = std::max(t->itemCount - 1, 0);
  }
  SetChildCanDrag(true);
  KillTweens();
  engine::Transform& tf = transform();
  engine::Transform* list = InBoard() ? tf.parent() : nullptr;
  tf.setParent(arrival->transform().parent());
  if (FitScroll* fit = list ? list->gameObject().getComponent<FitScroll>() : nullptr) fit->RemoveCharacter(*this);
  ShowEntryImage(gameObject(), false);
  tf.setPosition(arrival->transform().position());
  tf.setLocalScale({1, 1, 1});
  ThisSortingOrder(arrival->sortingOrder);
  ignoreUI = false;
}

void Character::IntoBoardAfterDoor() {
  engine::Transform* list = BoardList();
  if (!list) return;  // no board in the house: it waits where it is for its room
  KillTweens();
  engine::Transform& tf = transform();
  ThisSortingOrder(0);
  ChangeFace(CharacterFace::moren);
  SetChildCanDrag(false);
  ignoreUI = true;
  canMove = false;
  SetBodyVesselCanUse(true);
  ResetLimbsRotate();
  tf.setLocalRotation(engine::Quat::identity());
  tf.setLocalScale({1, 1, 1});
  PutInBanShi(*list);
}

DH_REGISTER_COMPONENT(Character);

}  // namespace game
