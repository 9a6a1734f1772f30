// SPDX-License-Identifier: MIT
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Engine.h"

namespace engine {
namespace {

// Keeps one table of layer names, seeded from this fixed list, and turns names into indices and
// bit masks. Define checks a new name against both the list and the table before writing it.
// GetMask resolves through NameToLayer, so a name counts as soon as it is defined.
constexpr std::array<std::string_view, Layers::kCount> kEngineLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

std::array<std::string, Layers::kCount>& LayerNames() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    for (std::size_t i = 0; i < kEngineLayers.size(); ++i) n[i] = kEngineLayers[i];
    return n;
  }();
  return names;
}

// A new engine knows only its own layers until the game names its own again.
StaticReset resetLayers{[] {
  auto& names = LayerNames();
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::string(kEngineLayers[i]);
}};

}  // namespace

bool Layers::Define(int layer, std::string_view name) {
  if (layer < 0 || layer >= kCount || name.empty()) return false;
  auto index = static_cast<std::size_t>(layer);
  if (!kEngineLayers[index].empty()) return false;
  int existing = NameToLayer(name);
  // Naming a layer again with its own name succeeds. With "Enemy" on 8, giving it to 9 fails,
  // while naming 8 "Boss" replaces it.
  if (existing >= 0 && existing != layer) return false;
  LayerNames()[index] = std::string(name);
  return true;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return "";
  return LayerNames()[static_cast<std::size_t>(layer)];
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace engine
