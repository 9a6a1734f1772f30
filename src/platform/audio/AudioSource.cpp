// SPDX-License-Identifier: MIT
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// Tracks the voices one component has started: voice_ for the main clip, 0 meaning none, and
// shots_ for the one-shots. Changed settings are stored first, then pushed through the AudioSystem
// to voices already started. An id can outlive its sound, so whether it still plays is asked of
// the system.
AudioSystem& Audio() { return Engine::Instance().Service<AudioSystem>(); }
}  // namespace

void AudioSource::Fields(FieldVisitor& f) {
  f("clip", clip_);
  f("loop", loop_);
  f("volume", volume_);
  f("playOnAwake", playOnAwake);
  f("mute", mute_);
  if (f.mode() == FieldVisitor::Mode::Read) volume_ = std::clamp(volume_, 0.f, 1.f);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::Usable(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource.") + what + ": the source on \"" +
               (gameObject() ? gameObject()->name() : std::string()) +
               "\" is disabled; nothing plays");
  return false;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ && Engine::Exists()) Audio().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (!Engine::Exists()) return;
  if (voice_) Audio().SetVolume(voice_, Effective());
  for (const auto& s : shots_) Audio().SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Passing the unchanged volume on pushes Effective() to every voice again; volume_ itself
  // survives muting, so unmuting restores it.
  SetVolume(volume_);
}

void AudioSource::Play() {
  if (!Usable("Play")) return;
  auto& audio = Audio();
  // The old voice must go before its id is overwritten, or nothing here could stop it any more.
  // Without a clip this still silences it.
  if (voice_) audio.Stop(this, voice_);
  voice_ = clip_ ? audio.Play(this, clip_, loop_, Effective(), false) : 0;
}

void AudioSource::Stop() {
  if (!Engine::Exists()) return;
  auto* audio = Engine::Instance().FindService<AudioSystem>();
  if (!audio) return;
  if (voice_) audio->Stop(this, voice_);
  // Clearing the ids makes a second call harmless, as when OnDestroy follows OnDisable.
  voice_ = 0;
  for (const auto& s : shots_) audio->Stop(this, s.voice);
  shots_.clear();
}

void AudioSource::Pause() {
  if (voice_ && Engine::Exists()) Audio().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_ && Engine::Exists()) Audio().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !Usable("PlayOneShot")) return;
  auto& audio = Audio();
  // Finished shots are dropped here, so the list does not grow with every call.
  std::erase_if(shots_, [&](const Shot& s) { return !audio.IsPlaying(s.voice); });
  // The scale is stored without the upper limit: at volume 0.5 and scale 3 the shot starts at 1,
  // and lowering the volume to 0.2 gives 0.6.
  const float scale = std::max(0.f, volumeScale);
  if (int v = audio.Play(this, clip, false, std::min(1.f, Effective(scale)), true))
    shots_.push_back({v, scale});
}

bool AudioSource::isPlaying() const {
  if (!voice_ || !Engine::Exists()) return false;
  auto* audio = Engine::Instance().FindService<AudioSystem>();
  return audio && audio->IsPlaying(voice_);
}

}  // namespace engine
