// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

/// Plays one looping background track and one-shot effects by clip name, and keeps the two
/// volumes. Lives on the persistent object "Global", made on first use.
class MusicHelper : public engine::Component {
 public:
  static MusicHelper* m_Instance;
  static MusicHelper* GetInstance();

  /// Starts the named track unless it is the one playing (which then goes on untouched).
  void PlayMusic(const std::string& filepath, bool loop);
  void StopMusic();
  bool IsMusicPlaying() const;
  /// Plays a clip once over any effect still sounding. `Sex` 1 or 2 appends "boy" or "girl" and
  /// then `ActionType` (or `value` when it is not 0); any other non-zero `Sex` plays nothing.
  void PlayEffect(const std::string& filepath, int Sex = 0, int value = 0,
                  const std::string& ActionType = "");
  /// A value above 1 is ignored; otherwise set on the source, kept and saved.
  void SetAudioBackgroundVolumns(float value);
  void SetAudioEffectVolumns(float value);
  float AudioBackGroundVolume() const { return audioBackGroundVolume; }
  float AudioSourceEffectValue() const { return audioSourceEffect; }

  engine::AudioSource* m_AudioBackGroundSource = nullptr;
  engine::AudioSource* m_AudioEffectSource = nullptr;
  std::string m_strMusicName;
  float audioBackGroundVolume = 0.5f;
  float audioSourceEffect = 0.5f;
  bool AudioMusic = true;
  bool AudioYinXiao = true;  // YinXiao: sound effects

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
