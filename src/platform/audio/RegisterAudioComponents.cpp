// SPDX-License-Identifier: MIT
#include "platform/audio/RegisterAudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

// Ties the name "AudioSource" to its component class in the registry passed in.
void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
