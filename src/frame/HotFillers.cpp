// SPDX-License-Identifier: MIT
#include "frame/HotFillers.h"

#include "frame/LoadedObject.h"
#include "platform/core/Engine.h"

namespace game {

// Each filler hands its lists to LoadedObject's static maps in Awake and then raises its isLinked
// flag, so a set flag means the hand-over is done. Fields binds the lists by name, and they must
// be filled before Awake reads them.
bool hot_Templates::isLinked = false;
bool hot_Sprite::isLinked = false;
bool hot_Audio::isLinked = false;

static engine::StaticReset resetHotFillers{
    [] { hot_Templates::isLinked = hot_Sprite::isLinked = hot_Audio::isLinked = false; }};

void hot_Templates::Awake() {
  for (auto* list : {&MoRi, &DaoJuTemplates, &ZombieTemplates, &UITemplates})
    LoadedObject::SetObject(*list);
  isLinked = true;
}

void hot_Templates::Fields(engine::FieldVisitor& f) {
  f("MoRi", MoRi);
  f("DaoJuTemplates", DaoJuTemplates);
  f("ZombieTemplates", ZombieTemplates);
  f("UITemplates", UITemplates);
}

void hot_Sprite::Awake() {
  LoadedObject::SetTexture(WuQiSprite);
  // Pictures share one map, so an item picture replaces a weapon picture with the same base name.
  LoadedObject::SetTexture(DauJuSprite);
  isLinked = true;
}

void hot_Sprite::Fields(engine::FieldVisitor& f) {
  f("WuQiSprite", WuQiSprite);
  f("DauJuSprite", DauJuSprite);
}

void hot_Audio::Awake() {
  LoadedObject::SetAudio(MoRiAudio);
  isLinked = true;
}

void hot_Audio::Fields(engine::FieldVisitor& f) { f("MoRiAudio", MoRiAudio); }

}  // namespace game
