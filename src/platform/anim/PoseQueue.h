// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

namespace engine {

class Engine;
class SkeletonAnimation;

/// The figures whose parts wait to be put in their pose. A pose is what a figure looks like
/// (where its parts stand, their colours), read by nothing but drawing, so a figure that plays
/// on works out its pose only when a frame is drawn (headless: only for a screenshot), and when
/// asked for its parts. Clip times and completions go on every frame as before.
class PoseQueue : public Subsystem {
 public:
  explicit PoseQueue(Engine& engine);
  ~PoseQueue() override;

  /// `figure` has a pose due (it is listed once until posed).
  void Add(SkeletonAnimation* figure);
  /// Every due pose is put on its figure's parts: before each drawn frame.
  void PoseAll();

 private:
  Engine& engine_;
  std::vector<Ref<SkeletonAnimation>> due_;
  std::size_t sweepAt_ = 64;  // figures that went while due are dropped from the list at this size
};

}  // namespace engine
