// SPDX-License-Identifier: MIT
#include "platform/anim/SkeletonAnimation.h"

#include <cmath>

#include "platform/anim/PoseQueue.h"
#include "platform/anim/SkeletonCache.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {
// Builds a figure as a tree of child objects from skeleton data and plays clips on it. `Build`
// makes the parts, `SetAnimation` puts an entry in `tracks_`, and `Update` advances the entries
// and reports completions but only marks the pose as due. `ApplyDuePose` does the posing later,
// called by the pose queue or by a method that needs current parts. `parts_`, the data's part list
// and the computed poses share one index, so tracks are cleared before the data is exchanged and
// the parts are rebuilt after it.
constexpr double kEps = 1e-5;
constexpr const char* kFillPhase = "_FillPhase";
constexpr const char* kFillColor = "_FillColor";

// Calls a setter only for a value that differs, so parts a clip leaves still cost a comparison and
// no transform change.
void SetIfChanged(Transform& t, Vec3 pos, Vec3 euler, Vec3 scale) {
  if (!(t.localPosition() == pos)) t.SetLocalPosition(pos);
  if (!(t.localEulerAngles() == euler)) t.SetLocalEulerAngles(euler);
  if (!(t.localScale() == scale)) t.SetLocalScale(scale);
}
}  // namespace

void SkeletonAnimation::Fields(FieldVisitor& f) {
  f("skeletonDataAsset", data_);
  f("animationName", animationName_);
  f("loop", loop_);
  f("timeScale", timeScale);
  f("unscaledTime", unscaledTime);
  f("sortingOrder", sortingOrder_);
  f("sortingLayer", sortingLayer_);
  f("color", color_);
}

void SkeletonAnimation::Awake() {
  // Skips the build when `SetSkeletonData` has already made the parts for this data.
  if (builtFor_ != data_.get() || !root_) Build();
  // An animation started before `Awake` wins over the configured one.
  if (!animationName_.empty() && tracks_.empty()) SetAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::OnDestroy() {
  // Lowered first, so that `ClearTracks` doesn't pose a figure that is going away.
  poseDue_ = false;
  ClearTracks();
}

void SkeletonAnimation::Build() {
  // Parts made before (or copied along when this figure was cloned) go.
  std::vector<GameObject*> old;
  // The old roots are gathered before any is destroyed, so the child list isn't changed while it
  // is walked. Renaming and hiding them keeps them from being found or drawn should they outlast
  // this call.
  if (root_) old.push_back(root_.get());
  for (const auto& ch : gameObject()->children())
    if (ch->name() == kPartsRootName && ch.get() != root_.get()) old.push_back(ch.get());
  for (GameObject* o : old) {
    o->SetName("[Skeleton:old]");
    o->SetActive(false);
    Destroy(o);
  }
  parts_.clear();
  root_ = nullptr;
  builtFor_ = data_.get();
  if (!data_) return;

  GameObject* root = GameObject::Create(kPartsRootName, gameObject());
  root->SetLayer(gameObject()->layer());
  root_ = root;
  const auto& defs = data_->parts();
  parts_.resize(defs.size());
  // Bones first (parents before children), then renderers in draw order: renderers that tie on
  // sorting order are drawn in the order they were made.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    GameObject* parent =
        defs[i].parent >= 0 ? parts_[static_cast<std::size_t>(defs[i].parent)].bone.get() : root;
    GameObject* bone = GameObject::Create(defs[i].name, parent);
    bone->SetLayer(gameObject()->layer());
    parts_[i].bone = bone;
  }
  for (int index : data_->drawOrder()) {
    const auto i = static_cast<std::size_t>(index);
    const SkeletonPart& def = defs[i];
    // A part without a picture is a bare bone; its `renderer` stays null, which is why the other
    // loops test for it.
    if (def.sprite.empty()) continue;
    Sprite sprite = Sprite::Load(def.sprite);
    GameObject* host = parts_[i].bone.get();
    // An off-centre pivot needs a child object, because posing overwrites the bone's own position.
    // With pivot (0.5, 0) and size (2, 4) the picture sits at (0, 2), which puts its bottom edge
    // on the bone.
    if (def.pivot.x != 0.5f || def.pivot.y != 0.5f) {
      const Vec2 size = def.size.x != 0 || def.size.y != 0 ? def.size : sprite.worldSize();
      host = GameObject::Create(def.name + "#picture", host);
      host->SetLayer(gameObject()->layer());
      host->transform().SetLocalPosition(
          {(0.5f - def.pivot.x) * size.x, (0.5f - def.pivot.y) * size.y, 0});
    }
    auto* sr = host->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    if (def.size.x != 0 || def.size.y != 0) sr->SetSize(def.size);
    parts_[i].renderer = sr;
  }
  // New renderers know nothing of the figure's sorting and fill, and the bones have no placement
  // until the setup pose is applied.
  ApplyRendererLooks();
  SetToSetupPose();
}

void SkeletonAnimation::ApplyRendererLooks() {
  for (auto& p : parts_)
    if (SpriteRenderer* sr = p.renderer.get()) {
      sr->SetSortingOrder(sortingOrder_);
      sr->SetSortingLayer(sortingLayer_);
      sr->SetFill(fillColor_, fillPhase_);
    }
}

void SkeletonAnimation::SetToSetupPose() {
  // Cancels a pending pose, which would otherwise overwrite the setup pose at the next draw. The
  // queue may still list the figure; `ApplyDuePose` then finds nothing due.
  poseDue_ = false;
  if (!data_) return;
  const auto& defs = data_->parts();
  for (std::size_t i = 0; i < parts_.size() && i < defs.size(); ++i) {
    const SkeletonPart& d = defs[i];
    if (GameObject* bone = parts_[i].bone.get())
      SetIfChanged(bone->transform(), {d.position.x, d.position.y, 0}, {0, 0, d.rotation},
                   {d.scale.x, d.scale.y, 1});
    if (SpriteRenderer* sr = parts_[i].renderer.get()) sr->SetColor(d.color * color_);
  }
}

// `trackTime` keeps growing and is mapped onto the clip here. At track time 5 a clip of length 2
// is read at 1 when looping and held at 2 when not. The zero-length case is answered first because
// `fmod` by zero gives NaN.
float SkeletonAnimation::ClipTime(const TrackEntry& e) const {
  if (e.duration <= 0) return 0;
  if (e.loop) return static_cast<float>(std::fmod(e.trackTime, static_cast<double>(e.duration)));
  return static_cast<float>(std::min(e.trackTime, static_cast<double>(e.duration)));
}

void SkeletonAnimation::PoseLater() {
  // The flag keeps the figure from being listed again while a pose is due.
  if (poseDue_) return;
  poseDue_ = true;
  Engine::Instance().Service<PoseQueue>().Add(this);
}

void SkeletonAnimation::ApplyDuePose() {
  if (!poseDue_) return;
  poseDue_ = false;
  ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
  if (!data_) return;
  bool any = false;
  for (const auto& e : tracks_) any = any || (e && e->clip);
  // With no clip playing the parts keep whatever pose they last had.
  if (!any) return;

  struct Pose {
    Vec2 position;
    float rotation;
    Vec2 scale;
    Color tint{};
    float alpha = 1;
  };
  const auto& defs = data_->parts();
  std::vector<Pose> pose(defs.size());
  // Every pose starts from the setup values, so a part that no current clip moves returns to them.
  for (std::size_t i = 0; i < defs.size(); ++i)
    pose[i] = {defs[i].position, defs[i].rotation, defs[i].scale};
  // Tracks are applied in rising order without blending: where two move the same channel of a
  // part, the higher track's value replaces the lower one's.
  for (const auto& e : tracks_) {
    if (!e || !e->clip) continue;
    const float t = ClipTime(*e);
    for (const auto& line : e->clip->timelines) {
      const auto v = line.Evaluate(t);
      const auto part = static_cast<std::size_t>(line.part);
      Pose& p = pose[part];
      const SkeletonPart& d = defs[part];
      // Position and rotation keys are offsets from the setup pose, scale keys are factors. A
      // setup rotation of 10 with a key of 20 gives 30; a setup scale of 2 with a key of 0.5 gives
      // 1.
      switch (line.channel) {
        case SkeletonChannel::Position:
          p.position = {d.position.x + v[0], d.position.y + v[1]};
          break;
        case SkeletonChannel::Rotation:
          p.rotation = d.rotation + v[0];
          break;
        case SkeletonChannel::Scale:
          p.scale = {d.scale.x * v[0], d.scale.y * v[1]};
          break;
        case SkeletonChannel::Color:
          p.tint = {v[0], v[1], v[2], v[3]};
          break;
        case SkeletonChannel::Alpha:
          p.alpha = v[0];
          break;
      }
    }
  }
  for (std::size_t i = 0; i < parts_.size() && i < pose.size(); ++i) {
    const Pose& p = pose[i];
    if (GameObject* bone = parts_[i].bone.get())
      SetIfChanged(bone->transform(), {p.position.x, p.position.y, 0}, {0, 0, p.rotation},
                   {p.scale.x, p.scale.y, 1});
    if (SpriteRenderer* sr = parts_[i].renderer.get()) {
      Color c = defs[i].color * p.tint * color_;
      // The alpha channel multiplies the alpha already in the colour, so a clip may animate both
      // tint and alpha.
      c.a *= p.alpha;
      sr->SetColor(c);
    }
  }
}

void SkeletonAnimation::Update() {
  if (tracks_.empty()) return;
  const float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale;
  for (auto& e : tracks_)
    if (e) e->trackTime += static_cast<double>(dt) * e->timeScale;
  // Marked before the handlers run: one that clears the tracks still leaves the figure in the pose
  // of this frame's time.
  PoseLater();

  // A handler may destroy this component, so `self` is tested after each one before any member is
  // touched.
  Ref<SkeletonAnimation> self = this;
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    // The copy keeps the entry alive while its handlers run, even if one of them replaces it.
    // Tracks are walked by index because handlers may also resize the list.
    std::shared_ptr<TrackEntry> e = tracks_[t];
    if (!e) continue;
    int due = 0;
    // A clip without length completes once per update when looping, as long as time advances, and
    // otherwise once in all.
    if (e->duration <= 0) {
      if (e->loop)
        due = dt > 0 ? 1 : 0;
      else
        due = e->completedLoops == 0 ? 1 : 0;
    } else if (e->loop) {
      // One long frame can finish several loops. With duration 0.5, track time 1.6 and one loop
      // counted, floor(3.2) - 1 gives two completions. `kEps` counts a loop whose summed time
      // falls just short through rounding.
      due = static_cast<int>(std::floor((e->trackTime + kEps) / e->duration)) - e->completedLoops;
    } else {
      due = e->completedLoops == 0 && e->trackTime + kEps >= e->duration ? 1 : 0;
    }
    for (int k = 0; k < due; ++k) {
      ++e->completedLoops;
      if (e->onComplete) {
        auto fn = e->onComplete;  // the handler may replace the entry (and so release this)
        fn(*e);
      }
      // Both listeners hear of this completion, even when the first replaced the entry.
      if (!self) return;
      Complete.Invoke(*e);
      // Completions still owed are dropped once the entry has left its track; the size test comes
      // first because clearing shortens the list.
      if (!self || t >= tracks_.size() || tracks_[t] != e) break;
    }
    if (!self) return;
  }
}

// Returns null and leaves the track as it was when the data, the clip or the track number is
// missing or out of range. All checks come before the first change.
std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name,
                                                            bool loop) {
  const std::string owner = gameObject() ? gameObject()->name() : std::string();
  if (!data_) {
    Log::Warning("SkeletonAnimation on \"" + owner + "\": no skeleton data, cannot play \"" +
                 std::string(name) + "\"");
    return nullptr;
  }
  const SkeletonClip* clip = data_->FindClip(name);
  if (!clip) {
    Log::Warning("SkeletonAnimation on \"" + owner + "\": skeleton \"" + data_->name() +
                 "\" has no animation \"" + std::string(name) + "\"");
    return nullptr;
  }
  if (track < 0 || track > 31) {
    Log::Warning("SkeletonAnimation on \"" + owner + "\": no track " + std::to_string(track));
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = track;
  e->animation = clip->name;
  e->loop = loop;
  e->duration = clip->duration;
  e->clip = clip;
  // Skipped tracks become null entries: starting track 2 on an empty list makes three slots, two
  // of them null. Loops over `tracks_` therefore test each entry.
  if (tracks_.size() <= static_cast<std::size_t>(track))
    tracks_.resize(static_cast<std::size_t>(track) + 1);
  // A caller may still hold the replaced entry; without its handler it can't report a completion
  // any more.
  if (auto& old = tracks_[static_cast<std::size_t>(track)]) old->onComplete = nullptr;
  tracks_[static_cast<std::size_t>(track)] = e;
  PoseLater();
  return e;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  ApplyDuePose();  // the figure stays as the tracks had it
  auto& e = tracks_[static_cast<std::size_t>(track)];
  if (e) e->onComplete = nullptr;
  // The slot is emptied rather than erased, so higher tracks keep their numbers. Empty slots at
  // the end are then trimmed, so `tracks_.empty()` means that no track is in use.
  e = nullptr;
  while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
}

void SkeletonAnimation::ClearTracks() {
  ApplyDuePose();  // the figure stays as the tracks had it
  for (auto& e : tracks_)
    if (e) e->onComplete = nullptr;
  tracks_.clear();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)];
}

// Speaks for track 0 only. A finished one-shot is still named, since `Update` doesn't remove
// entries.
std::string SkeletonAnimation::AnimationName() const {
  auto e = GetCurrent(0);
  return e ? e->animation : std::string();
}

bool SkeletonAnimation::SetSkeletonData(std::string_view resourceName) {
  auto data = Engine::Instance().Service<SkeletonCache>().Load(resourceName);
  // A failed load leaves the present skeleton and its tracks in place.
  if (!data) return false;
  SetSkeletonData(std::move(data));
  return true;
}

void SkeletonAnimation::SetSkeletonData(SkeletonDataPtr data) {
  // Must come before the exchange: it may apply a due pose, which needs the old data to match the
  // old parts and clips.
  ClearTracks();
  data_ = std::move(data);
  Build();
}

void SkeletonAnimation::SetSortingOrder(int order) {
  sortingOrder_ = order;
  ApplyRendererLooks();
}

void SkeletonAnimation::SetSortingLayer(int layer) {
  sortingLayer_ = layer;
  ApplyRendererLooks();
}

void SkeletonAnimation::SetFillPhase(float phase) {
  fillPhase_ = phase;
  // The block is kept in step with the member, which is what the renderers are given.
  block_.SetFloat(kFillPhase, phase);
  ApplyRendererLooks();
}

void SkeletonAnimation::SetFillColor(Color color) {
  fillColor_ = color;
  block_.SetColor(kFillColor, color);
  ApplyRendererLooks();
}

void SkeletonAnimation::SetPropertyBlock(const MaterialPropertyBlock& block) {
  block_ = block;
  // Replaces both fill values: a name missing from the new block resets to phase 0 or white
  // instead of keeping the old value.
  fillPhase_ = block.GetFloat(kFillPhase, 0);
  fillColor_ = block.GetColor(kFillColor, Color::White());
  ApplyRendererLooks();
}

void SkeletonAnimation::SetColor(Color c) {
  color_ = c;
  // A playing figure gets the colour with its next pose. Without a clip `ApplyPose` would return
  // early, so the colour is written directly over the setup colours.
  bool playing = false;
  for (const auto& e : tracks_) playing = playing || (e && e->clip);
  if (playing)
    PoseLater();
  else if (data_) {
    const auto& defs = data_->parts();
    for (std::size_t i = 0; i < parts_.size() && i < defs.size(); ++i)
      if (SpriteRenderer* sr = parts_[i].renderer.get()) sr->SetColor(defs[i].color * color_);
  }
}

GameObject* SkeletonAnimation::FindPart(std::string_view name) const {
  if (!data_) return nullptr;
  // Posing changes the parts behind a const method, so that the caller sees the bone where the
  // current clip time puts it.
  const_cast<SkeletonAnimation*>(this)->ApplyDuePose();
  const int i = data_->FindPart(name);
  return i >= 0 && static_cast<std::size_t>(i) < parts_.size()
             ? parts_[static_cast<std::size_t>(i)].bone.get()
             : nullptr;
}

// Lists renderers in draw order, leaving out parts without a picture. The pointers shouldn't be
// kept across a `Build`, which destroys the old parts.
std::vector<SpriteRenderer*> SkeletonAnimation::renderers() const {
  std::vector<SpriteRenderer*> out;
  if (!data_) return out;
  const_cast<SkeletonAnimation*>(this)->ApplyDuePose();
  for (int i : data_->drawOrder())
    if (static_cast<std::size_t>(i) < parts_.size())
      if (SpriteRenderer* sr = parts_[static_cast<std::size_t>(i)].renderer.get())
        out.push_back(sr);
  return out;
}

}  // namespace engine
