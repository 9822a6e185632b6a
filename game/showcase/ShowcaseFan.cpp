/*
 * Four small components work from their declared fields. The fan builds its mesh once on waking
 * and afterwards just turns, the mirror and the bounce do their setup in start, and the counter
 * changes when Count is called. The fan and the mirror do nothing to the renderer when a piece
 * they need is missing.
 */
#include "game/showcase/ShowcaseFan.hpp"

#include <cmath>

#include "engine/motion/tween.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text.hpp"

namespace game {

using namespace engine;

void ShowcaseFan::declareFields(Fields& f) {
  f.field("petals", &ShowcaseFan::petals).field("radius", &ShowcaseFan::radius).field("spinSpeed", &ShowcaseFan::spinSpeed);
}

void ShowcaseFan::awake() {
  auto* mr = getComponent<MeshRenderer>();
  if (!mr) return;
  auto mesh = std::make_shared<Mesh>();
  const Color palette[] = {{1, 0.4f, 0.5f, 1}, {1, 0.8f, 0.2f, 1}, {0.4f, 0.8f, 1, 1}, {0.6f, 0.9f, 0.4f, 1}};
  // A petal takes two rim points, a tip and a notch: 8 petals give n = 16, so 17 vertices with the
  // centre and 16 triangles. Fewer than 3 petals become 3.
  int n = std::max(3, petals) * 2;
  mesh->vertices.push_back({0, 0, 0});
  mesh->colors.push_back(Color::white());
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    float r = (i % 2 == 0) ? radius : radius * 0.45f;
    mesh->vertices.push_back({std::cos(a) * r, std::sin(a) * r, 0});
    // Halving i gives a tip and the notch after it the same colour; the palette starts again at
    // the fifth petal.
    mesh->colors.push_back(palette[(i / 2) % 4]);
  }
  for (int i = 0; i < n; ++i) {
    mesh->triangles.push_back(0);
    mesh->triangles.push_back(1 + i);
    // The modulo closes the ring: with n = 16, i = 15 gives the triangle 0, 16, 1.
    mesh->triangles.push_back(1 + (i + 1) % n);
  }
  mr->setMesh(mesh);
}

void ShowcaseFan::update() {
  Vec3 e = transform().localEulerAngles();
  // Scaling by the frame's time keeps the speed independent of the frame rate; 30 makes a full
  // turn in 12 seconds.
  e.z += spinSpeed * world().time().deltaTime;
  transform().setLocalEulerAngles(e);
}

void ShowcaseMirror::declareFields(Fields& f) {
  f.field("sourceCamera", &ShowcaseMirror::sourceCamera)
      .field("width", &ShowcaseMirror::width)
      .field("height", &ShowcaseMirror::height);
}

void ShowcaseMirror::start() {
  auto* mr = getComponent<MeshRenderer>();
  GameObject* camObj = sourceCamera.get();
  Camera* cam = camObj ? camObj->getComponent<Camera>() : nullptr;
  // The camera must already have its target here, as it is not looked up again later.
  if (!mr || !cam || !cam->targetTexture.asset) return;
  mr->setMesh(Mesh::quad(width, height));
  mr->setTexture(cam->targetTexture.asset);
}

void ShowcaseBounce::declareFields(Fields& f) {
  f.field("height", &ShowcaseBounce::height).field("seconds", &ShowcaseBounce::seconds);
}

void ShowcaseBounce::start() {
  float y = transform().localPosition().y;
  // The starting height is read once, and the object swings between it and y + height.
  tween::moveLocalY(transform(), y + height, seconds).setEase(Ease::OutQuad).setLoops(-1, LoopType::Yoyo);
}

void ShowcaseCounter::declareFields(Fields& f) {
  f.field("label", &ShowcaseCounter::label).field("count", &ShowcaseCounter::count);
  f.method("Count", &ShowcaseCounter::Count);
}

void ShowcaseCounter::Count() {
  ++count;
  GameObject* l = label.get();
  // The count has already gone up, even when there is no label to show it.
  if (auto* t = l ? l->getComponent<Text>() : nullptr) t->text = "Taps " + std::to_string(count);
}

}  // namespace game

using game::ShowcaseBounce;
using game::ShowcaseCounter;
using game::ShowcaseFan;
using game::ShowcaseMirror;
DH_REGISTER_COMPONENT(ShowcaseFan);
DH_REGISTER_COMPONENT(ShowcaseMirror);
DH_REGISTER_COMPONENT(ShowcaseBounce);
DH_REGISTER_COMPONENT(ShowcaseCounter);
