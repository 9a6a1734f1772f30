// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace game {

/// Fills LoadedObject's template map from its lists when created.
class hot_Templates : public engine::Component {
 public:
  static bool isLinked;
  /// MoRi "doomsday" (the game's own templates), DaoJu items.
  std::vector<engine::TemplateRef> MoRi, DaoJuTemplates, ZombieTemplates, UITemplates;
  void Awake() override;
  void Fields(engine::FieldVisitor& f) override;
};

/// Fills LoadedObject's picture map: weapon pictures, then item pictures.
class hot_Sprite : public engine::Component {
 public:
  static bool isLinked;
  std::vector<engine::Sprite> WuQiSprite, DauJuSprite;  // WuQi weapons, DauJu (sic) items
  void Awake() override;
  void Fields(engine::FieldVisitor& f) override;
};

/// Fills LoadedObject's clip map.
class hot_Audio : public engine::Component {
 public:
  static bool isLinked;
  std::vector<engine::AudioClipPtr> MoRiAudio;
  void Awake() override;
  void Fields(engine::FieldVisitor& f) override;
};

}  // namespace game
