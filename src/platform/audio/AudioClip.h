// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace engine {

/// A sound: the encoded bytes of a .wav or .ogg file (or of a generated tone), its name and its
/// length. Clips are shared and never change; AudioSystem::LoadClip caches them by resource name.
class AudioClip {
 public:
  /// `name` is what the game calls the clip ("GameLoginBg"); `resource` where it came from.
  AudioClip(std::string name, std::string resource, std::string bytes, float lengthSeconds);

  /// A clip from a file (.wav or .ogg); nothing, with an error naming the file, when it is
  /// missing or not a sound. The name is the file's stem.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file,
                                         std::string resource = "");
  /// A clip from the bytes of a WAV or Ogg Vorbis file; nothing (with an error) when unreadable.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string bytes,
                                              std::string resource = "");
  /// A generated tone (16-bit mono WAV, 22050 Hz): `hz` falling to `hz * slide` over the length,
  /// faded out at the end; for tests and stand-ins.
  static std::shared_ptr<AudioClip> Tone(std::string name, float seconds, float hz, float slide = 1,
                                         float volume = 0.5f);

  const std::string& name() const { return name_; }
  const std::string& resource() const { return resource_; }
  /// Seconds of one play-through; 0 when it could not be told from the file.
  float length() const { return length_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string resource_;
  std::string bytes_;
  float length_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

/// Clips in templates and scenes are written as their resource name ("Audio/GameLoginBg");
/// a name that does not load is reported and leaves the field empty.
template <>
struct FieldCodec<AudioClipPtr> {
  static bool Read(const Json& j, AudioClipPtr& v, FieldContext& ctx);
  static Json Write(const AudioClipPtr& v, FieldContext&);
};

}  // namespace engine
