// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

// Owns the clip cache and the one backend that plays, and hands out the voice ids that connect
// sources to it. A source's call comes in with an id, is passed to the backend and, while
// recording, is also noted in records_. The backend can be swapped at run time through Switch, but
// there is one from construction on, so the other methods use it without a null check. FrameBegin
// passes it the engine's unscaled time.
AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  if (engine.options().headless) {
    Log::Info("audio: headless, sound is off");
    backend_ = std::make_unique<SilentAudioBackend>();
    return;
  }
  std::string error;
  if (auto device = SdlMixerBackend::Open(error)) {
    backend_ = std::move(device);
    return;
  }
  Log::Info("audio: no sound device (" + error + "), sound is off");
  backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() {
  backend_->StopAll();
  // Members are destroyed in reverse order of declaration, which would take the clip cache first;
  // the explicit reset closes the backend while the cache still stands.
  backend_.reset();
}

void AudioSystem::FrameBegin(float) { backend_->Tick(engine_.unscaledTime()); }

void AudioSystem::Switch(std::unique_ptr<AudioBackend> backend, bool recording) {
  backend_->StopAll();
  backend_ = std::move(backend);
  // The new backend gets the current time before any voice starts on it. nextVoice_ is not reset,
  // so an id a source still holds from the old backend is never given to a new voice.
  backend_->Tick(engine_.unscaledTime());
  recording_ = recording;
  records_.clear();
}

void AudioSystem::UseRecordingBackend() { Switch(std::make_unique<SilentAudioBackend>(), true); }

void AudioSystem::UseSilentBackend() { Switch(std::make_unique<SilentAudioBackend>(), false); }

bool AudioSystem::UseDeviceBackend() {
  std::string error;
  auto device = SdlMixerBackend::Open(error);
  if (!device) {
    Log::Info("audio: no sound device (" + error + "), sound is off");
    // Failure switches too, so whatever played before is stopped in either case.
    Switch(std::make_unique<SilentAudioBackend>(), false);
    return false;
  }
  Switch(std::move(device), false);
  return true;
}

AudioClipPtr AudioSystem::FindClip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (name.empty()) return nullptr;
  auto file = Resources::Resolve(name, {".wav", ".ogg"});
  if (!file) return nullptr;
  auto clip = AudioClip::Load(*file, std::string(name));
  // Only successful loads are cached; a missing name is looked up on disk again at each call, so a
  // file added later is found.
  if (clip) clips_.emplace(std::string(name), clip);
  return clip;
}

AudioClipPtr AudioSystem::LoadClip(std::string_view name) {
  if (auto clip = FindClip(name)) return clip;
  if (!reportedMissing_.contains(name)) {
    // Only the key matters; the map serves as the set of names already reported.
    reportedMissing_.emplace(std::string(name), true);
    Log::Error("audio clip \"" + std::string(name) + "\" not found (looked for assets/resources/" +
               std::string(name) + ".wav and .ogg)");
  }
  return nullptr;
}

std::vector<AudioClipPtr> AudioSystem::LoadAllClips(std::string_view folder) {
  std::vector<AudioClipPtr> out;
  for (const auto& name : Resources::ListAll(folder, {".wav", ".ogg"}))
    if (auto clip = LoadClip(name)) out.push_back(clip);
  return out;
}

void AudioSystem::AddClip(std::string name, AudioClipPtr clip) {
  // Replaces a clip of the same name; sources holding the old one keep it. Null is ignored, so the
  // cache holds no empty entries.
  if (clip) clips_[std::move(name)] = std::move(clip);
}

std::string AudioSystem::NameOf(const AudioClipPtr& clip) const {
  if (clip && !clip->resource().empty() && clips_.contains(clip->resource()))
    return clip->resource();
  // Covers clips added under a name other than their resource. If one clip has several names, the
  // first in map order is returned.
  for (const auto& [name, c] : clips_)
    if (c == clip) return name;
  return "";
}

int AudioSystem::Play(const AudioSource* source, const AudioClipPtr& clip, bool loop, float volume,
                      bool oneShot) {
  if (!clip) return 0;
  // The id is used up even if the backend refuses the clip, so ids may have gaps. 0 is never
  // handed out by counting up from 1 and can stand for no voice.
  const int voice = nextVoice_++;
  if (!backend_->Play(voice, clip, loop, volume)) return 0;
  if (recording_) {
    AudioRecord r;
    r.kind = oneShot ? AudioRecord::Kind::OneShot : AudioRecord::Kind::Play;
    r.source = source;
    r.object = source && source->gameObject() ? source->gameObject()->name() : "";
    r.clip = clip->name();
    r.loop = loop;
    r.volume = volume;
    r.frame = engine_.frameCount();
    r.voice = voice;
    records_.push_back(std::move(r));
  }
  return voice;
}

// Finds the start record of a voice, newest first, skipping Stop entries that carry the same id.
// The pointer goes into records_ and is valid only until the next push_back or clear.
AudioRecord* AudioSystem::RecordOf(int voice) {
  if (!recording_ || voice == 0) return nullptr;
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->voice == voice && it->kind != AudioRecord::Kind::Stop) return &*it;
  return nullptr;
}

void AudioSystem::Stop(const AudioSource* source, int voice) {
  if (voice == 0) return;
  // Asked before stopping, since afterwards the answer would be lost. A voice that had already
  // ended gets no Stop record.
  const bool wasPlaying = backend_->IsPlaying(voice);
  backend_->Stop(voice);
  if (recording_ && wasPlaying) {
    AudioRecord r;
    r.kind = AudioRecord::Kind::Stop;
    r.source = source;
    r.object = source && source->gameObject() ? source->gameObject()->name() : "";
    // The name is copied out before push_back can move the records.
    if (const AudioRecord* played = RecordOf(voice)) r.clip = played->clip;
    r.frame = engine_.frameCount();
    r.voice = voice;
    records_.push_back(std::move(r));
  }
}

void AudioSystem::SetVolume(int voice, float volume) {
  if (voice == 0) return;
  // A voice that has ended keeps the last volume in its record.
  if (!backend_->IsPlaying(voice)) return;
  backend_->SetVolume(voice, volume);
  if (auto* r = RecordOf(voice)) r->volume = volume;
}

void AudioSystem::SetLoop(int voice, bool loop) {
  if (voice == 0) return;
  if (!backend_->IsPlaying(voice)) return;
  backend_->SetLoop(voice, loop);
  if (auto* r = RecordOf(voice)) r->loop = loop;
}

void AudioSystem::SetPaused(int voice, bool paused) {
  if (voice != 0) backend_->SetPaused(voice, paused);
}

bool AudioSystem::IsPlaying(int voice) const { return voice != 0 && backend_->IsPlaying(voice); }

}  // namespace engine
