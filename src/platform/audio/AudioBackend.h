// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace engine {

/// Where sound goes. Voices are named by ids the AudioSystem hands out (> 0).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  /// Starts `clip` as voice `voice`; false when it cannot play.
  virtual bool Play(int voice, const AudioClipPtr& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void StopAll() = 0;
  /// Once a frame, with the engine's unscaled time.
  virtual void Tick(double /*unscaledTime*/) {}
};

/// Plays nothing but keeps time: a voice plays for its clip's length (in unscaled engine time),
/// a looping one until stopped. Used without a sound device, headless, and by tests.
class SilentAudioBackend : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  bool Play(int voice, const AudioClipPtr& clip, bool loop, float volume) override;
  void Stop(int voice) override { voices_.erase(voice); }
  void SetVolume(int, float) override {}
  void SetLoop(int voice, bool loop) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) const override;
  void StopAll() override { voices_.clear(); }
  void Tick(double unscaledTime) override;

 private:
  struct Voice {
    double left;  // seconds still to play (loops: of the current pass)
    double length;
    bool loop;
    bool paused = false;
  };
  std::map<int, Voice> voices_;
  double now_ = -1;
};

}  // namespace engine
