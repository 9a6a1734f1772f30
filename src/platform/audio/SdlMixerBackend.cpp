// SPDX-License-Identifier: MIT
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Plays voices on SDL_mixer channels and keeps track of which voice still holds which channel.
// Play decodes a clip once, starts the chunk on a free channel and remembers the channel together
// with its generation number. The mixer reuses channels by itself, so the other methods check Owns
// before touching one. Tick has to run regularly: it removes finished voices and restarts those
// whose looping was switched on during a single play.
constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..128, rounding down: 0.5 becomes 64.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME); }

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// While it lives, the ALSA library (when SDL uses it) keeps its messages to itself: probing a
/// machine without a sound card prints a dozen lines to the terminal, and the one log line that
/// says sound is off is all the player needs. Looked up at run time, so nothing links ALSA.
class QuietAlsa {
 public:
  // dlopen returns the same library instance that SDL loads later, so the handler set here applies
  // to SDL's probing as well. Without the library both pointers stay null and nothing is done.
  QuietAlsa() {
    lib_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (lib_) set_ = reinterpret_cast<SetHandler>(dlsym(lib_, "snd_lib_error_set_handler"));
    if (set_) set_(&DropAlsaMessage);
  }
  ~QuietAlsa() {
    if (set_) set_(nullptr);  // back to ALSA's own handler
    if (lib_) dlclose(lib_);
  }
  // A copy would restore the handler and close the library a second time.
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* lib_ = nullptr;
  SetHandler set_ = nullptr;
};

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
  // Must come before SDL is initialised, as the probing starts there; it lasts until Open returns.
  QuietAlsa quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the subsystem is shut down, which balances the successful init above.
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  Uint16 format = 0;
  // The device may run with other values than those requested; SetLoop needs the real ones to turn
  // bytes into time.
  Mix_QuerySpec(&b->frequency_, &format, &b->channels_);
  b->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  b->generations_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  return b;
}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  // Chunks are freed after playback is halted and before the mixer closes.
  for (auto& [clip, d] : decoded_) Mix_FreeChunk(d.chunk);
  decoded_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::Decode(const AudioClipPtr& clip) {
  // The entry shares ownership of the clip, so its address cannot be taken by another clip while
  // the entry exists.
  if (auto it = decoded_.find(clip.get()); it != decoded_.end() && it->second.clip == clip)
    return it->second.chunk;
  SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
  // The 1 makes the mixer close rw, on failure too. The chunk comes out in the device's format,
  // which the timing in SetLoop relies on.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("audio clip \"" + clip->name() + "\" cannot be decoded: " + Mix_GetError());
    return nullptr;
  }
  if (auto it = decoded_.find(clip.get()); it != decoded_.end()) Mix_FreeChunk(it->second.chunk);
  decoded_[clip.get()] = Decoded{clip, chunk};
  return chunk;
}

int SdlMixerBackend::StartOnChannel(Mix_Chunk* chunk, bool loop) {
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: make room and try once more.
    const int n = Mix_AllocateChannels(static_cast<int>(generations_.size()) * 2);
    // Growth doubles the channels, 16 to 32 for instance; new ones start at generation 0 and
    // sounds on the old ones go on.
    generations_.resize(static_cast<std::size_t>(n), 0);
    ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  // Takes the channel away from any voice that held it before. If voice 5 ended on channel 3 at
  // generation 1 and voice 9 starts there, the count is 2 and Stop(5) leaves voice 9 alone.
  if (ch >= 0) ++generations_[static_cast<std::size_t>(ch)];
  return ch;
}

bool SdlMixerBackend::Play(int voice, const AudioClipPtr& clip, bool loop, float volume) {
  if (!clip) return false;
  Mix_Chunk* chunk = Decode(clip);
  if (!chunk) return false;
  const int ch = StartOnChannel(chunk, loop);
  if (ch < 0) {
    Log::Warning("audio: no free channel for \"" + clip->name() + "\"");
    return false;
  }
  // A channel keeps the volume of its previous sound, so it is set for every start.
  Mix_Volume(ch, MixVolume(volume));
  voices_[voice] =
      Voice{ch, generations_[static_cast<std::size_t>(ch)], chunk, loop, volume, SDL_GetTicks()};
  return true;
}

bool SdlMixerBackend::Owns(const Voice& v) const {
  return v.channel >= 0 && static_cast<std::size_t>(v.channel) < generations_.size() &&
         generations_[static_cast<std::size_t>(v.channel)] == v.generation &&
         Mix_GetChunk(v.channel) == v.chunk;
}

void SdlMixerBackend::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (Owns(it->second)) Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

void SdlMixerBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Stored even if the channel is lost, because Tick uses it when it restarts the voice.
  it->second.volume = volume;
  if (Owns(it->second)) Mix_Volume(it->second.channel, MixVolume(volume));
}

void SdlMixerBackend::SetLoop(int voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  Voice& v = it->second;
  v.loop = loop;
  if (!Owns(v) || !Mix_Playing(v.channel)) return;
  if (!loop) {
    // Let the pass that is sounding finish, then stop.
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(bytesPerSample_ * channels_);
    const double passMs =
        frameBytes && frequency_ ? 1000.0 * v.chunk->alen / frameBytes / frequency_ : 0;
    if (passMs > 0) {
      // Both are unsigned 32-bit milliseconds, so the difference stays right when the tick counter
      // wraps.
      const double elapsed = SDL_GetTicks() - v.startedMs;
      // At 44100 Hz, 16-bit stereo, a chunk of 352800 bytes lasts 2000 ms. After 4500 ms the
      // current pass is 500 ms in, 1500 are left, and the channel expires in 1501.
      const double left = passMs - std::fmod(elapsed, passMs);
      Mix_ExpireChannel(v.channel, static_cast<int>(left) + 1);
    }
  }
  // Turned on while playing once: Tick starts it again when this pass ends.
}

void SdlMixerBackend::SetPaused(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Owns(it->second)) return;
  if (paused)
    Mix_Pause(it->second.channel);
  else
    Mix_Resume(it->second.channel);
}

bool SdlMixerBackend::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !Owns(it->second)) return false;
  // Mix_Playing also counts paused channels, hence the second test.
  return Mix_Playing(it->second.channel) && !Mix_Paused(it->second.channel);
}

void SdlMixerBackend::StopAll() {
  Mix_HaltChannel(-1);
  voices_.clear();
}

void SdlMixerBackend::Tick(double) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // Paused voices count as sounding here, so they are kept and can be resumed.
    const bool sounding = Owns(v) && Mix_Playing(v.channel);
    if (sounding) {
      ++it;
      continue;
    }
    if (v.loop) {
      // Looping was switched on after a single play started: go round again.
      const int ch = StartOnChannel(v.chunk, true);
      if (ch >= 0) {
        Mix_Volume(ch, MixVolume(v.volume));
        v.channel = ch;
        v.generation = generations_[static_cast<std::size_t>(ch)];
        // SetLoop measures passes from this moment, so it has to follow the restart.
        v.startedMs = SDL_GetTicks();
        ++it;
        continue;
      }
    }
    // Reached by finished single plays and by loops that found no channel; erase returns the next
    // voice, so the walk goes on.
    it = voices_.erase(it);
  }
}

}  // namespace engine
