// SPDX-License-Identifier: MIT
#include "frame/LoadedObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace game {

// Three static maps hold assets under the base name of their own names: the Set methods add to
// them and the get methods look them up. Entries outlive the component that supplied them and go
// only when overwritten or when the engine reset clears the maps. Lookups use the key exactly as
// given, so callers must pass a bare base name.
std::map<std::string, engine::TemplateRef, std::less<>> LoadedObject::objectDic;
std::map<std::string, engine::AudioClipPtr, std::less<>> LoadedObject::audioDic;
std::map<std::string, engine::Sprite, std::less<>> LoadedObject::textureDic;

// A new engine starts with empty maps (their assets belonged to the old one).
static engine::StaticReset resetLoadedObject{[] {
  LoadedObject::objectDic.clear();
  LoadedObject::audioDic.clear();
  LoadedObject::textureDic.clear();
}};

void LoadedObject::SetObject(const std::vector<engine::TemplateRef>& list) {
  for (const auto& t : list) {
    // Two ways to be empty: the reference itself may be unset, or it may be set and yield no
    // template.
    if (!t || !t.get()) {
      engine::Log::Warning("LoadedObject.SetObject,but objectTemp == null!");
      continue;
    }
    // Names that reduce to the same base name share one entry, even across separate calls and
    // different lists.
    objectDic[engine::Resources::BaseName(t.name())] = t;
  }
}

void LoadedObject::SetTexture(const std::vector<engine::Sprite>& list) {
  for (const auto& s : list) {
    if (!s) {
      engine::Log::Warning("LoadedObject.SetTexture,but textureTemp == null!");
      continue;
    }
    textureDic[engine::Resources::BaseName(s.name())] = s;
  }
}

void LoadedObject::SetAudio(const std::vector<engine::AudioClipPtr>& list) {
  for (const auto& c : list) {
    if (!c) {
      engine::Log::Warning("LoadedObject.SetAudio,but audioTemp == null!");
      continue;
    }
    audioDic[engine::Resources::BaseName(c->name())] = c;
  }
}

const engine::Template* LoadedObject::getObject(std::string_view key) {
  // The std::less<> comparator lets find take the string_view without building a std::string.
  auto it = objectDic.find(key);
  return it == objectDic.end() ? nullptr : it->second.get();
}

engine::Sprite LoadedObject::getTexture(std::string_view key) {
  auto it = textureDic.find(key);
  if (it != textureDic.end()) return it->second;
  engine::Log::Info("图片不存在？");
  engine::Log::Warning("LoadedObject.getTexture,but == null! key = " + std::string(key));
  return {};
}

engine::AudioClipPtr LoadedObject::getAudio(std::string_view key) {
  auto it = audioDic.find(key);
  if (it != audioDic.end()) return it->second;
  engine::Log::Warning("LoadedObject.getAudio,but == null! key = " + std::string(key));
  return nullptr;
}

}  // namespace game
