// SPDX-License-Identifier: MIT
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Draws a canvas element and tests it against the pointer. DrawGraphic has OnPopulateMesh build
// the mesh in local units, then applies tint, fade and greying to each vertex, moves it through
// the transform and passes the result to the RenderContext. Both the default mesh and Raycast rely
// on the RectTransform that Awake adds when the object lacks one.
RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const {
  GameObject* go = gameObject();
  return go ? go->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::Awake() {
  if (gameObject() && !rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::AddQuad(VertexHelper& vh, Rect r, Color c, Rect uv) const {
  UIVertex q[4] = {
      {{r.x, r.y, 0}, c, {uv.x, uv.y}},
      {{r.x, r.y + r.height, 0}, c, {uv.x, uv.y + uv.height}},
      {{r.x + r.width, r.y + r.height, 0}, c, {uv.x + uv.width, uv.y + uv.height}},
      {{r.x + r.width, r.y, 0}, c, {uv.x + uv.width, uv.y}},
  };
  vh.AddUIVertexQuad(q);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  RectTransform* rt = rectTransform();
  // Without a rectangle the mesh stays empty, and DrawGraphic then draws nothing.
  if (!rt) return;
  AddQuad(vh, rt->rect(), color_);
}

void Graphic::SetLayoutDirty() {
  if (GameObject* go = gameObject()) go->MarkHierarchyChanged();
}

bool Graphic::IsRaycastLocationValid(Vec2, Camera*) const { return true; }

bool Graphic::Raycast(Vec2 screenPoint, Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  // The rectangle is tested first, so overrides of IsRaycastLocationValid are asked here only
  // about points inside it.
  if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
  return IsRaycastLocationValid(screenPoint, eventCamera);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { crossFadeAlpha_ = Clamp01(alpha); }

void Graphic::DrawGraphic(RenderContext& ctx, float groupAlpha) {
  float alpha = groupAlpha * crossFadeAlpha_;
  // Invisible graphics leave before the cost of building a mesh.
  if (alpha <= 0 || !gameObject()) return;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  dirty_ = false;
  if (mesh_.vertices().empty()) return;
  auto tex = mainTexture();
  bool grey = material_.grey();
  if (tex && grey) tex = tex->Get(Pixels::Variant::Grey);
  Affine2 m = transform().LocalToWorld();
  std::vector<Vertex> verts;
  verts.reserve(mesh_.vertices().size());
  for (const UIVertex& v : mesh_.vertices()) {
    Color c = v.color * tint_;
    c.a *= alpha;
    // The texture's grey variant does not cover the vertex colour, so that is turned to its
    // luminance as well: pure red (1, 0, 0) becomes 0.299 in each channel.
    if (grey) {
      float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
      c = {l, l, l, c.a};
    }
    // The mesh's v starts at the bottom edge; the flip turns 0 there into 1.
    verts.push_back({m.Apply({v.position.x, v.position.y}), c, {v.uv0.x, 1 - v.uv0.y}});
  }
  std::vector<int> idx = mesh_.indices();
  ctx.DrawScreen(tex.get(), verts, idx);
}

void Graphic::Fields(FieldVisitor& f) {
  f("color", color_);
  f("raycastTarget", raycastTarget_);
  f("material", material_);
}

}  // namespace engine
