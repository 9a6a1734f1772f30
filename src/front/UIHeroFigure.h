// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

/// A hero's animated figure on a panel: the parts of a skeleton figure drawn as UI images and
/// posed by one looping clip. UI draws in hierarchy order, so the part images sit side by side
/// under one child in the figure's draw order and take their pose from the bone chain each frame
/// (rotation and scale compose without shear, enough for the upright figures of the roster).
/// Fields: skeletonDataAsset (resource name), animationName ("stand"), pixelsPerUnit (300),
/// color. The clip runs on unscaled time, so a paused game does not freeze the lobby.
class UIHeroFigure : public engine::Component {
 public:
  static constexpr const char* kPartsRootName = "[Parts]";

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;

  /// Plays a clip of the figure from its start (an unknown name keeps the setup pose).
  void Play(const std::string& clip);
  const std::string& animationName() const { return animationName_; }
  const engine::SkeletonDataPtr& skeletonData() const { return data_; }
  /// The image drawing a part, or nullptr.
  engine::Image* PartImage(const std::string& part) const;

 private:
  void Build();
  void ApplyPose(float time);

  engine::SkeletonDataPtr data_;
  std::string animationName_ = "stand";
  float pixelsPerUnit_ = 300;
  engine::Color color_{};
  float time_ = 0;
  const engine::SkeletonData* builtFor_ = nullptr;
  std::vector<engine::Ref<engine::RectTransform>> pictures_;  // per part; empty for bones
};

}  // namespace game
