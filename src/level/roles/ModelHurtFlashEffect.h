// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/anim/MaterialPropertyBlock.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

/// Makes a skeletal figure flash in a flat colour for a moment when it is hurt: `flashCount`
/// times the fill colour for `interval` seconds, then the figure for `interval` seconds. It
/// sits on the figure's object ("Body" of the role templates); the role's controller calls
/// Flash when the role takes a blow. Per-renderer values are used, so other figures keep their
/// look and values set by others on this one survive.
class ModelHurtFlashEffect : public engine::Component {
 public:
  /// Flashes used when `flashCount` is negative.
  static constexpr int DefaultFlashCount = 1;

  engine::Color flashColor = engine::Color::White();
  int flashCount = 1;
  /// Seconds the colour is on, and then off (one frame at 60 per second).
  float interval = 1.0f / 60.0f;
  std::string fillPhaseProperty = "_FillPhase";
  std::string fillColorProperty = "_FillColor";

  /// Starts one flash sequence.
  void Flash();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine FlashRoutine();
  engine::MaterialPropertyBlock mpb;
  engine::Ref<engine::SkeletonAnimation> meshRenderer;
};

}  // namespace game
