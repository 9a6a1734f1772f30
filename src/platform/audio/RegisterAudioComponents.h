// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

class ComponentRegistry;

/// Registers "AudioSource".
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
