// SPDX-License-Identifier: MIT
#include "front/UIHeroFigure.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Builds one UI image per drawable skeleton part and poses them all from a clip. Build makes the
// images in draw order but files them in pictures_ by part index, the index that ApplyPose and
// PartImage use. ApplyPose works in three passes: the setup pose with the clip's values laid over
// it, the parent chain composed into figure space, then the result written to the images.
// FigurePose is the value handed from pass to pass.
struct FigurePose {
  engine::Vec2 position;
  float rotation = 0;
  engine::Vec2 scale{1, 1};
  engine::Color tint{};
  float alpha = 1;
};

// A child pose in its parent's space carried into the figure's space.
FigurePose ComposeFigurePose(const FigurePose& parent, const FigurePose& local) {
  const float r = parent.rotation * engine::kDeg2Rad;
  // The parent's scale applies before its rotation. With a parent at (1, 0), turned 90 degrees and
  // scaled by 2, a child at (1, 0) becomes (2, 0), then (0, 2), and ends at (1, 2).
  const engine::Vec2 p{local.position.x * parent.scale.x, local.position.y * parent.scale.y};
  // Copying the local pose keeps the child's own tint and alpha; the parent's are not mixed in.
  FigurePose out = local;
  out.position = {parent.position.x + p.x * std::cos(r) - p.y * std::sin(r),
                  parent.position.y + p.x * std::sin(r) + p.y * std::cos(r)};
  out.rotation = parent.rotation + local.rotation;
  out.scale = {parent.scale.x * local.scale.x, parent.scale.y * local.scale.y};
  return out;
}

}  // namespace

void UIHeroFigure::Fields(engine::FieldVisitor& f) {
  f("skeletonDataAsset", data_);
  f("animationName", animationName_);
  f("pixelsPerUnit", pixelsPerUnit_);
  f("color", color_);
}

void UIHeroFigure::Awake() {
  // The parts are made only when the data differs from what they were built for. Posing at time 0
  // follows at once, so the images do not wait for the first Update to leave their unposed state.
  if (builtFor_ != data_.get()) Build();
  ApplyPose(0);
}

void UIHeroFigure::Play(const std::string& clip) {
  animationName_ = clip;
  time_ = 0;
  ApplyPose(0);
}

void UIHeroFigure::Build() {
  // A clone brings the parts of its original along: they are made again for this figure.
  for (const auto& ch : gameObject()->children())
    if (ch->name() == kPartsRootName) {
      // The old root gives up its name and is hidden before it is destroyed, so it cannot be taken
      // for the new root made under the same name below.
      ch->SetName("[Parts:old]");
      ch->SetActive(false);
      engine::Destroy(ch.get());
    }
  pictures_.clear();
  // Recorded before the null test, so a figure without data also counts as built and simply has no
  // pictures.
  builtFor_ = data_.get();
  if (!data_) return;
  engine::GameObject* root = engine::GameObject::Create(kPartsRootName, gameObject());
  root->SetLayer(gameObject()->layer());
  auto* rootRect = root->AddComponent<engine::RectTransform>();
  rootRect->SetSizeDelta({0, 0});
  const auto& defs = data_->parts();
  pictures_.resize(defs.size());
  for (int index : data_->drawOrder()) {
    const engine::SkeletonPart& def = defs[static_cast<std::size_t>(index)];
    if (def.sprite.empty()) continue;
    engine::Sprite sprite = engine::Sprite::Load(def.sprite);
    // One nonzero component is enough for the data's size to be used as given; only (0, 0) falls
    // back to the sprite's own size.
    const engine::Vec2 size = def.size.x != 0 || def.size.y != 0 ? def.size : sprite.worldSize();
    engine::GameObject* go = engine::GameObject::Create(def.name, root);
    go->SetLayer(gameObject()->layer());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetPivot(def.pivot);
    rect->SetSizeDelta({size.x * pixelsPerUnit_, size.y * pixelsPerUnit_});
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // The figure is decoration: clicks pass through to what lies behind it.
    image->SetRaycastTarget(false);
    pictures_[static_cast<std::size_t>(index)] = rect;
  }
}

void UIHeroFigure::Update() {
  if (!data_) return;
  time_ += engine::Time::unscaledDeltaTime();
  ApplyPose(time_);
}

void UIHeroFigure::ApplyPose(float time) {
  if (!data_) return;
  const auto& defs = data_->parts();
  std::vector<FigurePose> local(defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i)
    local[i] = {defs[i].position, defs[i].rotation, defs[i].scale};
  if (const engine::SkeletonClip* clip = data_->FindClip(animationName_)) {
    // The remainder makes the clip loop: time 2.5 in a clip of 1 second reads the keys at 0.5. A
    // clip without length stays at 0, since fmod by zero gives no number.
    const float t = clip->duration > 0 ? std::fmod(time, clip->duration) : 0.f;
    for (const auto& line : clip->timelines) {
      const auto v = line.Evaluate(t);
      const auto part = static_cast<std::size_t>(line.part);
      FigurePose& p = local[part];
      const engine::SkeletonPart& d = defs[part];
      // Position and rotation are offsets from the setup pose, scale is a factor on it, and color
      // and alpha stand by themselves. A setup rotation of 10 with a key of 15 gives 25. Each case
      // starts from the setup value d, so a second timeline for the same part and channel replaces
      // the first instead of adding to it.
      switch (line.channel) {
        case engine::SkeletonChannel::Position:
          p.position = {d.position.x + v[0], d.position.y + v[1]};
          break;
        case engine::SkeletonChannel::Rotation:
          p.rotation = d.rotation + v[0];
          break;
        case engine::SkeletonChannel::Scale:
          p.scale = {d.scale.x * v[0], d.scale.y * v[1]};
          break;
        case engine::SkeletonChannel::Color:
          p.tint = {v[0], v[1], v[2], v[3]};
          break;
        case engine::SkeletonChannel::Alpha:
          p.alpha = v[0];
          break;
      }
    }
  }
  // Parents come before their children in the data, so one pass carries every chain.
  std::vector<FigurePose> world(defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i)
    world[i] = defs[i].parent >= 0
                   ? ComposeFigurePose(world[static_cast<std::size_t>(defs[i].parent)], local[i])
                   : local[i];
  for (std::size_t i = 0; i < defs.size() && i < pictures_.size(); ++i) {
    engine::RectTransform* rect = pictures_[i].get();
    // Bones without a sprite have no picture; their pose has already served their children in the
    // pass above.
    if (!rect) continue;
    const FigurePose& p = world[i];
    rect->SetAnchoredPosition({p.position.x * pixelsPerUnit_, p.position.y * pixelsPerUnit_});
    rect->transform().SetLocalEulerAngles({0, 0, p.rotation});
    rect->transform().SetLocalScale({p.scale.x, p.scale.y, 1});
    if (auto* image = rect->gameObject()->GetComponent<engine::Image>()) {
      // Color and alpha come from the local pose while position, rotation and scale come from the
      // composed one, so fading a parent does not fade its children.
      engine::Color c = defs[i].color * local[i].tint * color_;
      c.a *= local[i].alpha;
      image->SetColor(c);
    }
  }
}

engine::Image* UIHeroFigure::PartImage(const std::string& part) const {
  if (!data_) return nullptr;
  const int index = data_->FindPart(part);
  // The negative index is ruled out before the cast, which would turn it into a huge unsigned
  // number.
  if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size()) return nullptr;
  engine::RectTransform* rect = pictures_[static_cast<std::size_t>(index)].get();
  return rect ? rect->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace game
