// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

/// Plays clips on its object: one main clip (Play/Stop, looping or once) and any number of
/// overlapping one-shots. Sound runs in real time, not game time (a paused game keeps its
/// music). Disabling or destroying the source stops it. Fields: clip (resource name), loop
/// (false), volume (0..1, 1), playOnAwake (true: plays its clip whenever it is enabled), mute.
class AudioSource : public Component {
 public:
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const AudioClipPtr& clip() const { return clip_; }
  /// The clip for Play; the one playing goes on until Stop or Play.
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  /// Also changes the clip that is playing (switched off, it ends after the current pass).
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  /// 0..1 (clamped); the clip and one-shots playing follow at once.
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake = true;

  /// Starts the clip from its beginning (again, if it was playing). No clip: nothing plays.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever sounds, at volume() × volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  /// The main clip is playing (one-shots do not count).
  bool isPlaying() const;

 private:
  float Effective(float scale = 1) const { return mute_ ? 0 : volume_ * scale; }
  bool Usable(const char* what) const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  int voice_ = 0;
  struct Shot {
    int voice;
    float scale;
  };
  std::vector<Shot> shots_;
};

}  // namespace engine
