// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace engine {

/// One drawn piece of a figure in its setup pose. Positions in world units relative to the
/// parent part, rotation in degrees, pivot 0..1 across the picture (0.5, 0.5 the centre).
struct SkeletonPart {
  std::string name;
  int parent = -1;     ///< index of the parent part, -1 for the root
  std::string sprite;  ///< picture resource name; empty: a bone that draws nothing
  Vec2 position{0, 0};
  float rotation = 0;
  Vec2 scale{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{0, 0};  ///< drawn size; (0, 0): the picture's own
  Color color{};
};

/// What a keyframed line of a clip changes. Position and rotation add to the setup pose, scale
/// multiplies it, colour and alpha multiply the part's colour.
enum class SkeletonChannel { Position, Rotation, Scale, Color, Alpha };

struct SkeletonKey {
  float time = 0;
  std::array<float, 4> value{};
};

struct SkeletonTimeline {
  int part = 0;
  SkeletonChannel channel = SkeletonChannel::Position;
  std::vector<SkeletonKey> keys;  ///< in time order
  /// The value at `time`, linear between keys, held before the first and after the last.
  std::array<float, 4> Evaluate(float time) const;
};

/// A named animation: a duration and keyframed part lines.
struct SkeletonClip {
  std::string name;
  float duration = 0;  ///< seconds
  std::vector<SkeletonTimeline> timelines;
};

/// A figure as data: parts, their draw order and named clips. Read from JSON
/// (assets/resources/<name>.json):
///   {"version": 1, "skeleton": true,
///    "parts": [{"name": "body", "sprite": "Figures/1000/body", "position": [0, 0.4],
///               "rotation": 0, "scale": [1, 1], "pivot": [0.5, 0.5], "size": [0.6, 0.8],
///               "color": "#ffffff"},
///              {"name": "head", "parent": "body", "sprite": "Figures/1000/head", ...}],
///    "animations": {"walk": {"duration": 0.6, "parts": {"head": {
///        "position": [[0, 0, 0], [0.3, 0, 0.05], [0.6, 0, 0]], "rotation": [[0, 0], [0.3, 8]],
///        "scale": [[0, 1, 1]], "color": [[0, "#ffffff"]], "alpha": [[0, 1], [0.6, 0.5]]}}}},
///    "drawOrder": ["head", "body"]}
/// A key is [time, values...]; a parent must come before its children; a clip without a
/// duration lasts until its last key. Parts are drawn in "drawOrder" (the first at the back;
/// parts it leaves out follow in list order), by default in list order.
class SkeletonData {
 public:
  static constexpr int kVersion = 1;

  /// Parses skeleton JSON; nothing (with `error` naming the place) when it is malformed.
  static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string name,
                                             std::string& error);

  /// The figure's name: the last element of its resource name ("Spine/1000" -> "1000").
  const std::string& name() const { return name_; }
  const std::string& resource() const { return resource_; }
  const std::vector<SkeletonPart>& parts() const { return parts_; }
  const std::vector<SkeletonClip>& clips() const { return clips_; }
  /// Part indexes, back to front.
  const std::vector<int>& drawOrder() const { return drawOrder_; }
  const SkeletonClip* FindClip(std::string_view name) const;
  int FindPart(std::string_view name) const;

 private:
  std::string name_;
  std::string resource_;
  std::vector<SkeletonPart> parts_;
  std::vector<SkeletonClip> clips_;
  std::vector<int> drawOrder_;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

/// Skeleton data fields are written as the resource name ("Spine/1000"); a name that does not
/// load is reported and leaves the field empty.
template <>
struct FieldCodec<SkeletonDataPtr> {
  static bool Read(const Json& j, SkeletonDataPtr& v, FieldContext& ctx);
  static Json Write(const SkeletonDataPtr& v, FieldContext&);
};

}  // namespace engine
