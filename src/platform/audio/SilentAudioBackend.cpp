// SPDX-License-Identifier: MIT
#include <cmath>

#include "platform/audio/AudioBackend.h"

namespace engine {

// Stands in for a sound device by counting time instead of playing anything. Play stores a clip's
// length under its voice, Tick takes the passed unscaled time off each voice that isn't paused,
// and IsPlaying answers from what is left in voices_.
bool SilentAudioBackend::Play(int voice, const AudioClipPtr& clip, bool loop, float) {
  if (!clip) return false;
  voices_[voice] = Voice{clip->length(), clip->length(), loop};
  return true;
}

void SilentAudioBackend::SetLoop(int voice, bool loop) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.loop = loop;
}

void SilentAudioBackend::SetPaused(int voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

void SilentAudioBackend::Tick(double unscaledTime) {
  // A negative now_ means no tick has come yet, so the first one only sets the starting point.
  const double dt = now_ < 0 ? 0 : unscaledTime - now_;
  now_ = unscaledTime;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.left -= dt;
    if (v.left > 1e-9) {
      ++it;
    } else if (v.loop && v.length > 0) {
      // The overshoot carries into the next round: with length 2, a left of -0.5 becomes 1.5, and
      // so does -4.5.
      v.left = v.length + std::fmod(v.left, v.length);
      ++it;
    } else if (v.loop) {
      ++it;  // a looping clip of unknown length plays until stopped
    } else {
      it = voices_.erase(it);
    }
  }
}

}  // namespace engine
