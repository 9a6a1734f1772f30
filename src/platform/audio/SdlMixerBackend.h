// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL_mixer: every voice on a mixer channel. Clips are decoded on first play and
/// kept until the backend closes.
class SdlMixerBackend : public AudioBackend {
 public:
  /// Opens the sound device; nothing (with `error` set) when there is none.
  static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
  ~SdlMixerBackend() override;

  const char* Name() const override { return "SDL_mixer"; }
  bool Play(int voice, const AudioClipPtr& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void SetLoop(int voice, bool loop) override;
  void SetPaused(int voice, bool paused) override;
  bool IsPlaying(int voice) const override;
  void StopAll() override;
  void Tick(double unscaledTime) override;

 private:
  SdlMixerBackend() = default;
  struct Voice {
    int channel;
    unsigned generation;
    Mix_Chunk* chunk;
    bool loop;
    float volume;
    std::uint32_t startedMs;
  };
  struct Decoded {
    AudioClipPtr clip;  // keeps the bytes the chunk was made from
    Mix_Chunk* chunk;
  };
  Mix_Chunk* Decode(const AudioClipPtr& clip);
  bool Owns(const Voice& v) const;
  int StartOnChannel(Mix_Chunk* chunk, bool loop);

  std::map<const AudioClip*, Decoded> decoded_;
  std::map<int, Voice> voices_;
  std::vector<unsigned> generations_;  // per channel, bumped by every start on it
  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerSample_ = 2;
};

}  // namespace engine
