// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/MaterialPropertyBlock.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tweenable.h"

namespace engine {

class GameObject;
class SpriteRenderer;

/// One animation playing on a track.
struct TrackEntry {
  int trackIndex = 0;
  std::string animation;
  bool loop = false;
  float duration = 0;    ///< seconds of one pass
  double trackTime = 0;  ///< seconds played (all passes)
  float timeScale = 1;
  int completedLoops = 0;
  /// At the end of the clip (a looping one: at the end of every pass). Never after the entry
  /// was replaced or its track cleared.
  std::function<void(const TrackEntry&)> onComplete;
  /// The clip played (set by the player; owned by its SkeletonData).
  const SkeletonClip* clip = nullptr;
};

/// Plays the clips of a SkeletonData on the figure's parts. The parts are child objects (under
/// a child named "[Skeleton]", one per part, the tree of the data) drawn by SpriteRenderers in the
/// data's draw order, all at this component's sorting order. Clips play on tracks: a higher
/// track's keys override a lower one's; parts no track keys keep the setup pose, and when every
/// track is cleared the figure stays as it was. Time is scaled game time × timeScale (unscaled
/// with `unscaledTime`); completions are raised in this component's Update. The parts are put in
/// the pose of the tracks only when a frame is drawn or they are asked for (FindPart,
/// renderers): the same pose, worked out once, and not at all for frames nobody sees.
/// Fields: skeletonDataAsset (resource name), animationName and loop (played on track 0 when it
/// wakes), timeScale (1), unscaledTime, sortingOrder, sortingLayer, color.
class SkeletonAnimation : public Component, public ColorTweenable {
 public:
  static constexpr const char* kPartsRootName = "[Skeleton]";

  float timeScale = 1;
  bool unscaledTime = false;
  /// Raised at every completion, after the entry's own onComplete.
  Event<const TrackEntry&> Complete;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Plays clip `name` on `track` from its start, replacing what played there (which will not
  /// complete). An unknown name logs a warning naming the figure and the clip, changes nothing
  /// and returns nullptr.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  /// Stops every track (no completion); the pose stays as it is.
  void ClearTracks();
  void ClearTrack(int track);
  /// The entry playing on `track`, or nullptr.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  /// The clip on track 0 ("" when none).
  std::string AnimationName() const;
  /// Parts back to the setup pose.
  void SetToSetupPose();
  /// Puts the parts in the pose of the tracks now, if one is due (see PoseQueue).
  void ApplyDuePose();

  /// Swaps the figure: the parts are rebuilt and every track is cleared (no completion).
  /// False (with an error logged by the cache) when the data cannot be loaded.
  bool SetSkeletonData(std::string_view resourceName);
  void SetSkeletonData(SkeletonDataPtr data);
  const SkeletonDataPtr& skeletonData() const { return data_; }

  /// Drawing order of every part renderer (lower is drawn first).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer);

  /// Blends every drawn part towards the fill colour by `phase` (0 none .. 1 solid), a flash.
  void SetFillPhase(float phase);
  void SetFillColor(Color color);
  float fillPhase() const { return fillPhase_; }
  Color fillColor() const { return fillColor_; }
  /// The per-renderer values as a block ("_FillPhase", "_FillColor" and any others set).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block);

  /// Tint of the whole figure (multiplies every part's colour).
  Color color() const { return color_; }
  void SetColor(Color c);
  Color TweenColor() const override { return color_; }
  void SetTweenColor(Color c) override { SetColor(c); }

  /// The object of a part (its bone), or nullptr.
  GameObject* FindPart(std::string_view name) const;
  /// The part renderers, back to front.
  std::vector<SpriteRenderer*> renderers() const;

 private:
  struct PartView {
    Ref<GameObject> bone;
    Ref<SpriteRenderer> renderer;
  };

  void Build();
  void ApplyPose();
  /// The pose is worked out when it is next drawn or its parts are asked for.
  void PoseLater();
  void ApplyRendererLooks();
  float ClipTime(const TrackEntry& e) const;

  SkeletonDataPtr data_;
  std::string animationName_;
  bool loop_ = false;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  Color color_{};
  float fillPhase_ = 0;
  Color fillColor_ = Color::White();
  MaterialPropertyBlock block_;
  Ref<GameObject> root_;
  const SkeletonData* builtFor_ = nullptr;
  std::vector<PartView> parts_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  bool poseDue_ = false;
};

}  // namespace engine
