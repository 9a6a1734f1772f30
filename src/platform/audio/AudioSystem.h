// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Subsystem.h"

namespace engine {

class Engine;
class AudioSource;

/// One thing a recording AudioSystem heard.
struct AudioRecord {
  enum class Kind { Play, OneShot, Stop };
  Kind kind = Kind::Play;
  /// Which source (compare with your source's address; never dereference).
  const AudioSource* source = nullptr;
  /// The source's object name.
  std::string object;
  /// The clip's name ("GameLoginBg"); empty for Stop.
  std::string clip;
  /// Whether the voice loops (kept up to date while it plays).
  bool loop = false;
  /// The voice's volume 0..1 (kept up to date while it plays).
  float volume = 1;
  long frame = 0;
  int voice = 0;
};

/// The engine's sound: clips by resource name and the voices of the AudioSource components.
/// Without a sound device, or headless, it plays silently (one info line says so) but keeps
/// time, so isPlaying still ends when a clip would. Tests switch to the recording backend, which
/// is silent and lists every play, one-shot and stop. Reached with Engine::Service<AudioSystem>().
class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  void FrameBegin(float unscaledDt) override;

  /// The clip of a resource name ("Audio/GameLoginBg" -> assets/resources/Audio/GameLoginBg.wav
  /// or .ogg), loaded once and cached; a clip added with AddClip by that name. Nothing, with an
  /// error naming it (once per name), when it is missing or unreadable.
  AudioClipPtr LoadClip(std::string_view name);
  /// Like LoadClip but quiet when missing.
  AudioClipPtr FindClip(std::string_view name);
  /// Every clip under a folder, in name order.
  std::vector<AudioClipPtr> LoadAllClips(std::string_view folder);
  /// Makes a clip (generated, or from elsewhere) loadable under `name`.
  void AddClip(std::string name, AudioClipPtr clip);
  /// The name a clip is cached under ("" when it is not): what templates write for it.
  std::string NameOf(const AudioClipPtr& clip) const;

  /// Silent, listing what plays (see Recorded). Stops whatever plays.
  void UseRecordingBackend();
  /// Silent, keeping time.
  void UseSilentBackend();
  /// The sound device through SDL_mixer; false (and silent) when there is none.
  bool UseDeviceBackend();
  const char* BackendName() const { return backend_->Name(); }
  bool recording() const { return recording_; }
  const std::vector<AudioRecord>& Recorded() const { return records_; }
  void ClearRecorded() { records_.clear(); }

  // Used by AudioSource.
  /// Starts a voice; 0 when nothing plays.
  int Play(const AudioSource* source, const AudioClipPtr& clip, bool loop, float volume,
           bool oneShot);
  void Stop(const AudioSource* source, int voice);
  void SetVolume(int voice, float volume);
  void SetLoop(int voice, bool loop);
  void SetPaused(int voice, bool paused);
  bool IsPlaying(int voice) const;

 private:
  AudioRecord* RecordOf(int voice);
  void Switch(std::unique_ptr<AudioBackend> backend, bool recording);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  bool recording_ = false;
  std::vector<AudioRecord> records_;
  std::map<std::string, AudioClipPtr, std::less<>> clips_;
  std::map<std::string, bool, std::less<>> reportedMissing_;
  int nextVoice_ = 1;
};

}  // namespace engine
