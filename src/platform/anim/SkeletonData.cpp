// SPDX-License-Identifier: MIT
#include "platform/anim/SkeletonData.h"

#include <algorithm>

#include "platform/anim/SkeletonCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

/// Reads [x, y] (or a single number for both) into `out`.
bool ReadVec2(const Json& j, Vec2& out) {
  if (j.is_number()) {
    out = {j.get<float>(), j.get<float>()};
    return true;
  }
  // Writes two floats starting at out.x, so x and y must sit next to each other in Vec2.
  return ReadFloats(j, &out.x, 2);
}

bool ReadColor(const Json& j, Color& out) {
  FieldContext ctx;
  return FieldCodec<Color>::Read(j, out, ctx);
}

// Ties a channel's JSON name to its enum value and to the count of numbers after the time in a
// key. ReadKey enforces that width for every channel but colour, which has its own forms.
struct ChannelInfo {
  const char* key;
  SkeletonChannel channel;
  int width;
};
constexpr ChannelInfo kChannels[] = {
    {"position", SkeletonChannel::Position, 2}, {"rotation", SkeletonChannel::Rotation, 1},
    {"scale", SkeletonChannel::Scale, 2},       {"color", SkeletonChannel::Color, 4},
    {"alpha", SkeletonChannel::Alpha, 1},
};

// Reads one [time, values...] key. Slots the channel does not use stay zero. On false the key may
// be half filled, so the caller must drop it.
bool ReadKey(const Json& j, const ChannelInfo& info, SkeletonKey& key) {
  if (!j.is_array() || j.empty() || !j[0].is_number()) return false;
  key.time = j[0].get<float>();
  if (key.time < 0) return false;
  if (info.channel == SkeletonChannel::Color) {
    Color c;
    // Colour comes in two forms: [0, "#ffffff"] hands over the second element alone, while [0.3,
    // 1, 0, 0, 1] has its time stripped and [1, 0, 0, 1] read as the colour.
    if (j.size() == 2 && ReadColor(j[1], c)) {
      key.value = {c.r, c.g, c.b, c.a};
      return true;
    }
    Json rest = Json::array();
    for (std::size_t i = 1; i < j.size(); ++i) rest.push_back(j[i]);
    if (!ReadColor(rest, c)) return false;
    key.value = {c.r, c.g, c.b, c.a};
    return true;
  }
  // The extra one is the time: a position key such as [0.3, 0, 0.05] needs exactly 2 + 1 elements.
  if (j.size() != static_cast<std::size_t>(info.width) + 1) return false;
  for (int i = 0; i < info.width; ++i) {
    if (!j[static_cast<std::size_t>(i) + 1].is_number()) return false;
    key.value[static_cast<std::size_t>(i)] = j[static_cast<std::size_t>(i) + 1].get<float>();
  }
  return true;
}

}  // namespace

std::array<float, 4> SkeletonTimeline::Evaluate(float time) const {
  // A timeline without keys gives four zeros.
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above guarantee a key on both sides, so hi is never begin or end and hi - 1 is
  // valid. With keys at 0, 0.3 and 0.6, time 0.45 gives lo 0.3, hi 0.6 and k 0.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const SkeletonKey& k) { return t < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float k = span > 0 ? (time - lo->time) / span : 1;
  std::array<float, 4> out{};
  // Rotation is blended as a plain number, not the short way round: halfway from 350 to 10 is 180.
  for (std::size_t i = 0; i < 4; ++i) out[i] = lo->value[i] + (hi->value[i] - lo->value[i]) * k;
  return out;
}

// Works in a fixed order: header, parts, clips, draw order. The later sections name parts, and
// FindPart can turn those names into indexes only once the parts are stored. The first fault fills
// error and drops everything read so far.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string name,
                                                  std::string& error) {
  const std::string where = name;
  // The false argument makes a syntax error come back as a discarded value instead of an
  // exception.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = where + ": not a JSON object";
    return nullptr;
  }
  if (!j.value("skeleton", false) || !j.contains("parts")) {
    error = where + ": not skeleton data (needs \"skeleton\": true and \"parts\")";
    return nullptr;
  }
  const int version = j.value("version", 0);
  // A missing version reads as 0 and is refused here.
  if (version < 1 || version > kVersion) {
    error = where + ": version " + std::to_string(version) + " is not supported (expected " +
            std::to_string(kVersion) + ")";
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->resource_ = name;
  data->name_ = Resources::BaseName(name);

  const Json& parts = j["parts"];
  if (!parts.is_array()) {
    error = where + ": parts must be a list";
    return nullptr;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Json& p = parts[i];
    const std::string at = where + ": parts[" + std::to_string(i) + "]";
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      error = at + ": needs a name";
      return nullptr;
    }
    SkeletonPart part;
    part.name = p["name"].get<std::string>();
    // Names must be unique because parents, clips and the draw order refer to parts by name, and
    // FindPart stops at the first match.
    if (data->FindPart(part.name) >= 0) {
      error = at + ": part \"" + part.name + "\" is listed twice";
      return nullptr;
    }
    if (p.contains("parent") && !p["parent"].is_null()) {
      const std::string parent = p["parent"].is_string() ? p["parent"].get<std::string>() : "";
      // Only parts already stored can be found, so a parent's index is always lower than its
      // child's and a cycle cannot form.
      part.parent = data->FindPart(parent);
      if (part.parent < 0 && !parent.empty()) {
        error = at + ".parent: \"" + parent + "\" is not an earlier part";
        return nullptr;
      }
    }
    if (p.contains("sprite") && p["sprite"].is_string())
      part.sprite = p["sprite"].get<std::string>();
    bool ok = true;
    const char* bad = "";
    // Once ok is false the later calls do nothing, so bad keeps the first field that failed. An
    // absent key leaves the default from SkeletonPart.
    auto vec = [&](const char* key, Vec2& out) {
      if (ok && p.contains(key) && !ReadVec2(p[key], out)) ok = false, bad = key;
    };
    vec("position", part.position);
    vec("scale", part.scale);
    vec("pivot", part.pivot);
    vec("size", part.size);
    if (ok && p.contains("rotation")) {
      if (p["rotation"].is_number())
        part.rotation = p["rotation"].get<float>();
      else
        ok = false, bad = "rotation";
    }
    if (ok && p.contains("color") && !ReadColor(p["color"], part.color)) ok = false, bad = "color";
    if (!ok) {
      // bad is set only for a key that p contains, which makes this lookup valid.
      error = at + "." + bad + ": cannot read " + p[bad].dump();
      return nullptr;
    }
    data->parts_.push_back(std::move(part));
  }

  if (j.contains("animations")) {
    const Json& anims = j["animations"];
    if (!anims.is_object()) {
      error = where + ": animations must be an object of named clips";
      return nullptr;
    }
    for (auto it = anims.begin(); it != anims.end(); ++it) {
      const std::string at = where + ": animations." + it.key();
      const Json& a = it.value();
      if (!a.is_object()) {
        error = at + ": must be an object";
        return nullptr;
      }
      SkeletonClip clip;
      clip.name = it.key();
      // Latest key time over all channels of the clip, used as its length when no duration is
      // given: channels ending at 0.3 and 0.6 give 0.6.
      float lastKey = 0;
      if (a.contains("parts")) {
        if (!a["parts"].is_object()) {
          error = at + ".parts: must be an object of part names";
          return nullptr;
        }
        for (auto pt = a["parts"].begin(); pt != a["parts"].end(); ++pt) {
          const int part = data->FindPart(pt.key());
          if (part < 0) {
            error = at + ".parts." + pt.key() + ": no such part";
            return nullptr;
          }
          if (!pt.value().is_object()) {
            error = at + ".parts." + pt.key() + ": must be an object of channels";
            return nullptr;
          }
          for (auto ch = pt.value().begin(); ch != pt.value().end(); ++ch) {
            const std::string chAt = at + ".parts." + pt.key() + "." + ch.key();
            const ChannelInfo* info = nullptr;
            for (const auto& s : kChannels)
              if (ch.key() == s.key) info = &s;
            if (!info) {
              error = chAt + ": unknown channel (position, rotation, scale, color, alpha)";
              return nullptr;
            }
            if (!ch.value().is_array() || ch.value().empty()) {
              error = chAt + ": must be a list of keys";
              return nullptr;
            }
            SkeletonTimeline line;
            line.part = part;
            line.channel = info->channel;
            for (std::size_t k = 0; k < ch.value().size(); ++k) {
              SkeletonKey key;
              if (!ReadKey(ch.value()[k], *info, key)) {
                error = chAt + "[" + std::to_string(k) + "]: cannot read " + ch.value()[k].dump();
                return nullptr;
              }
              // Evaluate's binary search depends on this order. Equal times pass: with two keys at
              // 0.3 between others, the value jumps there to the second one's.
              if (!line.keys.empty() && key.time < line.keys.back().time) {
                error = chAt + "[" + std::to_string(k) + "]: keys must be in time order";
                return nullptr;
              }
              lastKey = std::max(lastKey, key.time);
              line.keys.push_back(key);
            }
            clip.timelines.push_back(std::move(line));
          }
        }
      }
      // A given duration wins over the key times, whether shorter or longer, and zero is accepted.
      if (a.contains("duration")) {
        if (!a["duration"].is_number() || a["duration"].get<float>() < 0) {
          error = at + ".duration: must be a number of seconds";
          return nullptr;
        }
        clip.duration = a["duration"].get<float>();
      } else {
        clip.duration = lastKey;
      }
      data->clips_.push_back(std::move(clip));
    }
  }
  if (j.contains("drawOrder")) {
    const Json& order = j["drawOrder"];
    if (!order.is_array()) {
      error = where + ": drawOrder must be a list of part names";
      return nullptr;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int part = order[i].is_string() ? data->FindPart(order[i].get<std::string>()) : -1;
      if (part < 0) {
        error = where + ": drawOrder[" + std::to_string(i) + "]: no such part " + order[i].dump();
        return nullptr;
      }
      // A repeated name keeps its first place: ["head", "body", "head"] draws head, then body.
      if (std::find(data->drawOrder_.begin(), data->drawOrder_.end(), part) ==
          data->drawOrder_.end())
        data->drawOrder_.push_back(part);
    }
  }
  // Adds the parts not yet listed, so each index ends up in the order exactly once. With parts
  // body, head, arm and a drawOrder of ["head"], the result is 1, 0, 2.
  for (int i = 0; i < static_cast<int>(data->parts_.size()); ++i)
    if (std::find(data->drawOrder_.begin(), data->drawOrder_.end(), i) == data->drawOrder_.end())
      data->drawOrder_.push_back(i);
  return data;
}

// The pointer refers into clips_, so it is valid only while this SkeletonData lives; a holder must
// keep the data too.
const SkeletonClip* SkeletonData::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

// Gives the index into parts_, or -1. Parse also calls it while the list is still growing.
int SkeletonData::FindPart(std::string_view name) const {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].name == name) return static_cast<int>(i);
  return -1;
}

// False means only that the JSON has the wrong type. A name that fails to load returns true with v
// empty and an entry in ctx.errors.
bool FieldCodec<SkeletonDataPtr>::Read(const Json& j, SkeletonDataPtr& v, FieldContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return false;
  const auto name = j.get<std::string>();
  // Without an engine there is no cache to ask, so the name is reported as not found.
  v = Engine::Exists() ? Engine::Instance().Service<SkeletonCache>().Load(name) : nullptr;
  if (!v) ctx.errors.push_back(ctx.where + ": skeleton data \"" + name + "\" not found");
  return true;
}

// Empty data becomes JSON null, which Read turns back into an empty pointer.
Json FieldCodec<SkeletonDataPtr>::Write(const SkeletonDataPtr& v, FieldContext&) {
  if (!v) return nullptr;
  return v->resource();
}

}  // namespace engine
