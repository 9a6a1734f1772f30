// SPDX-License-Identifier: MIT
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace engine {
namespace {

// Rotation about x or y only shows as a mirror in a top-down 2D view.
float MirrorFactor(float degrees) { return std::cos(degrees * kDeg2Rad); }

}  // namespace

// The hierarchy lives in the GameObjects, so the parent is looked up through the owner and no link
// is stored here.
Transform* Transform::parent() const {
  return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkChanged();
}

// Scales first, then rotates, then offsets; the first two pairs are the turned x and y axes. With
// z at 90 and a scale of 2, x maps to (0, 2). A y angle of 180 makes sx negative, which mirrors x.
Affine2 Transform::LocalMatrix() const {
  float r = localEuler_.z * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  float sx = localScale_.x * MirrorFactor(localEuler_.y);
  float sy = localScale_.y * MirrorFactor(localEuler_.x);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, localPosition_.x, localPosition_.y};
}

Affine2 Transform::LocalToWorld() const {
  Affine2 m = LocalMatrix();
  // Ancestors multiply from the left, so a point passes through the nearest parent first and the
  // root last.
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Affine2 m = LocalToWorld();
  float z = localPosition_.z;
  for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition_.z;
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  // x and y go back through the parent's whole matrix; z is only summed by position(), so
  // subtraction undoes it: world z 3 under a parent at 5 stores -2.
  Vec2 local = p->InverseTransformPoint({world.x, world.y});
  SetLocalPosition({local.x, local.y, world.z - p->position().z});
}

Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler_;
  for (Transform* p = parent(); p; p = p->parent()) e += p->localEuler_;
  return e;
}

void Transform::SetEulerAngles(Vec3 world) {
  Transform* p = parent();
  // Undoes the sum in eulerAngles(): world 90 under a parent at 30 stores 60.
  SetLocalEulerAngles(p ? world - p->eulerAngles() : world);
}

// Reads the stored scales only, so a mirror made by a 180 degree rotation does not show in the
// sign.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent())
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = owner_->GetChild(index);
  return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_->FindPath(path);
  return g ? &g->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_->SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { owner_->SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { owner_->SetSiblingIndex(1 << 30); }

// Counters only go up, so a move anywhere along an unchanged parent chain raises the sum.
std::uint64_t Transform::version() const {
  std::uint64_t v = version_;
  for (Transform* p = parent(); p; p = p->parent()) v += p->version_;
  return v;
}

// Descendants are not touched here; their version() picks up the new count when it is asked for.
void Transform::MarkChanged() {
  ++version_;
  if (const unsigned layers = owner_ ? owner_->colliderLayers() : 0u) GameObject::NoteMoved(layers);
}

}  // namespace engine
