// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace game {

/// The process-wide maps of templates, pictures and clips by name, filled by the hot_* fillers
/// of the scenes.
class LoadedObject {
 public:
  static std::map<std::string, engine::TemplateRef, std::less<>> objectDic;
  static std::map<std::string, engine::AudioClipPtr, std::less<>> audioDic;
  static std::map<std::string, engine::Sprite, std::less<>> textureDic;

  /// Every asset goes in under its own name (a later one of the same name wins); an empty slot
  /// is logged and skipped.
  static void SetObject(const std::vector<engine::TemplateRef>& list);
  static void SetTexture(const std::vector<engine::Sprite>& list);
  static void SetAudio(const std::vector<engine::AudioClipPtr>& list);

  /// The template of that name, or nullptr (silently).
  static const engine::Template* getObject(std::string_view key);
  /// The picture of that name, or an empty sprite (logged).
  static engine::Sprite getTexture(std::string_view key);
  /// The clip of that name, or nullptr (logged).
  static engine::AudioClipPtr getAudio(std::string_view key);
};

}  // namespace game
