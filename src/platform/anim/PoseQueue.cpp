// SPDX-License-Identifier: MIT
#include "platform/anim/PoseQueue.h"

#include <algorithm>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace engine {

PoseQueue::PoseQueue(Engine& engine) : engine_(engine) {
  engine.Service<RenderSystem>().AddBeforeDraw(this, [this] { PoseAll(); });
}

// The engine may have let the drawing go first.
PoseQueue::~PoseQueue() {
  if (auto* render = engine_.FindService<RenderSystem>()) render->RemoveBeforeDraw(this);
}

void PoseQueue::Add(SkeletonAnimation* figure) {
  if (due_.size() >= sweepAt_) {
    std::erase_if(due_, [](const Ref<SkeletonAnimation>& r) { return !r; });
    sweepAt_ = std::max<std::size_t>(64, 2 * due_.size());
  }
  due_.emplace_back(figure);
}

void PoseQueue::PoseAll() {
  // A figure posed here may not list itself again meanwhile: posing runs no game code.
  for (auto& figure : due_)
    if (SkeletonAnimation* f = figure.get()) f->ApplyDuePose();
  due_.clear();
}

}  // namespace engine
