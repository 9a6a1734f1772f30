// SPDX-License-Identifier: MIT
#include "platform/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Keeps the registered canvases, lays out the root ones, draws them and tests pointer positions
// against them. DrawOverlay and RaycastAll both bring the layout up to date first, then walk each
// root canvas's object tree in the order rootCanvases gives. DrawNode and RaycastNode visit an
// object's own graphics before its children, so the depth counted while raycasting follows drawing
// order. Canvas group state passes down the recursion by value, so one branch does not affect its
// siblings.
Mask* EnabledMask(const GameObject* go) {
  auto* m = go->GetComponent<Mask>();
  return m && m->enabled() ? m : nullptr;
}

void SyncTree(GameObject* go) {
  if (auto* rt = RectTransform::Of(go)) rt->SyncChildren();
  for (auto& c : go->children()) SyncTree(c.get());
}

}  // namespace

CanvasSystem::CanvasSystem(Engine& engine) : engine_(engine) {
  engine_.Service<RenderSystem>().AddOverlay(this);
}

CanvasSystem::~CanvasSystem() {
  if (auto* rs = engine_.FindService<RenderSystem>()) rs->RemoveOverlay(this);
}

std::uint64_t CanvasSystem::AddCanvas(Canvas* c) {
  canvases_.push_back(c);
  // Serials only grow and are not reused after removal, so they can break ties in rootCanvases.
  return nextSerial_++;
}

void CanvasSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

std::vector<Canvas*> CanvasSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->gameObject() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Lowest first, so later canvases draw on top. Sorting orders 5, 0, 0 with serials 1, 2, 3 come
  // out as serials 2, 3, 1.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->serial() < b->serial();
  });
  return out;
}

void CanvasSystem::UpdateLayout() { Layout(false); }

void CanvasSystem::ForceLayout() { Layout(true); }

void CanvasSystem::Layout(bool force) {
  // Settings set straight into a group's or an element's fields count as a change of its tree.
  for (LayoutSettings* s : settings_) {
    std::size_t h = s->LayoutSettingsHash();
    // This loop must run before the one below, which reads the hierarchy versions that a changed
    // hash bumps.
    if (h == s->seenHash) continue;
    s->seenHash = h;
    if (auto* c = dynamic_cast<Component*>(s); c && c->gameObject())
      c->gameObject()->MarkHierarchyChanged();
  }
  canvasesLaidOut_ = 0;
  for (Canvas* c : rootCanvases()) {
    c->FitScreen();
    GameObject* go = c->gameObject();
    // The version before the pass: what the pass itself changes is looked at once more next
    // time, and then the tree is still.
    const std::uint64_t version = go->hierarchyVersion();
    if (!force && c->laidOutVersion() == version) continue;
    SyncTree(go);
    LayoutRebuilder::Rebuild(go);
    // If the pass starts at version 7 and raises it to 9, 7 is stored, so the next UpdateLayout
    // runs once more.
    c->SetLaidOutVersion(version);
    ++canvasesLaidOut_;
  }
}

void CanvasSystem::DrawOverlay(RenderContext& ctx) {
  UpdateLayout();
  graphicsDrawn_ = 0;
  for (Canvas* c : rootCanvases()) DrawNode(c->gameObject(), 1.f, ctx);
}

void CanvasSystem::DrawNode(GameObject* go, float alpha, RenderContext& ctx) {
  if (!go->activeSelf()) return;
  // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner group ignores
  // its parents.
  if (auto* cg = go->GetComponent<CanvasGroup>(); cg && cg->enabled())
    alpha = (cg->ignoreParentGroups() ? 1.f : alpha) * cg->alpha();
  Mask* mask = EnabledMask(go);
  for (auto& comp : go->components()) {
    auto* g = ComponentCast<Graphic>(comp.get());
    if (!g || !g->enabled()) continue;
    if (mask && !mask->showMaskGraphic()) continue;
    g->DrawGraphic(ctx, alpha);
    ++graphicsDrawn_;
  }
  // Set only when a clip will be pushed, which keeps push and pop paired. The mask's own graphics
  // are already drawn and are not cut by it.
  RectTransform* rt = mask ? RectTransform::Of(go) : nullptr;
  if (rt) ctx.PushClip(rt->worldRect());
  for (std::size_t i = 0; i < go->children().size(); ++i)
    DrawNode(go->children()[i].get(), alpha, ctx);
  if (rt) ctx.PopClip();
}

std::vector<RaycastResult> CanvasSystem::RaycastAll(Vec2 screen) {
  UpdateLayout();
  std::vector<RaycastResult> out;
  int depth = 0;
  for (Canvas* c : rootCanvases()) RaycastNode(c->gameObject(), screen, false, c, depth, out);
  // The depth counter runs on across canvases: after a canvas with 3 graphics, the next one starts
  // at 4, so its hits sort ahead.
  std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
    return a.depth > b.depth;
  });
  return out;
}

void CanvasSystem::RaycastNode(GameObject* go, Vec2 p, bool blocked, Canvas* root, int& depth,
                               std::vector<RaycastResult>& out) {
  if (!go->activeSelf()) return;
  if (auto* cg = go->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
    // The inherited state is cleared before the group's own setting applies, so a group that
    // ignores its parents can still turn hits off for its subtree.
    if (cg->ignoreParentGroups()) blocked = false;
    if (!cg->blocksRaycasts()) blocked = true;
  }
  for (auto& comp : go->components()) {
    auto* g = ComponentCast<Graphic>(comp.get());
    if (!g || !g->enabled()) continue;
    ++depth;
    if (blocked || !g->raycastTarget()) continue;
    if (!g->Raycast(p, root->worldCamera())) continue;
    RaycastResult r;
    r.gameObject = go;
    r.eventCamera = root->worldCamera();
    r.screenPosition = p;
    r.worldPosition = {p.x, p.y, go->transform().position().z};
    r.depth = depth;
    r.sortingOrder = root->sortingOrder();
    out.push_back(r);
  }
  // Outside the mask the children are skipped, but the mask object's own graphics have already
  // been tested.
  if (EnabledMask(go)) {
    RectTransform* rt = RectTransform::Of(go);
    if (rt && !rt->ContainsScreenPoint(p)) return;
  }
  for (std::size_t i = 0; i < go->children().size(); ++i)
    RaycastNode(go->children()[i].get(), p, blocked, root, depth, out);
}

}  // namespace engine
