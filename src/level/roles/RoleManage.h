// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace game {

/// The level's manager of pooled objects: the map templates, the common pictures, a keyed pool
/// (bullets, blood marks, pop-up icons, floating texts, the hero), five fixed effect pools with
/// timed return, and look-ups of weapon models, weapon pictures and skeletons by name. One per
/// level scene, on the object "RoleManage"; it owns every object it hands out (callers free them
/// with POPGameObj / PopGameObjByFunc, never destroy them).
class RoleManage : public engine::Component {
 public:
  /// The manager of the running level; set on creation, cleared when it goes.
  static RoleManage* Inst;

  // Filled on the scene object.
  /// The level's maps, by map index ("Map/Map0" .. "Map/Map16").
  std::vector<engine::TemplateRef> SceneList;
  /// Common pictures (level badges "level1", "level2", ...), found by picture name.
  std::vector<engine::Sprite> PicCommon;
  /// Survivor skeletons, named by role id.
  std::vector<engine::SkeletonDataPtr> roleSuiCongList;
  /// Ranged weapon models, named by weapon id (the template's base name).
  std::vector<engine::TemplateRef> YuanChengWeaPonList;
  /// Weapon item pictures and weapon pictures, named by id.
  std::vector<engine::Sprite> WeaponDaoJuSpriteList;
  std::vector<engine::Sprite> WeaPonSpriteList;
  /// Effect templates: death, hit kind 0, hit kind 1, healing, level-up.
  engine::TemplateRef bl_Die, EffectHit1, EffcetHit2, mAddHpEffect, AddLv;

  /// Pool sizes, made once at start (160 effects in all).
  static constexpr int kDieCount = 20;
  static constexpr int kHitCount = 40;
  static constexpr int kAddHpCount = 40;
  static constexpr int kLevelUpCount = 20;
  /// Seconds an effect is shown before it goes back to its pool.
  static constexpr float kEffectSeconds = 1.0f;
  static constexpr float kLevelUpSeconds = 0.5f;

  /// PicCommon by picture name (the first of two equal names counts).
  std::map<std::string, engine::Sprite, std::less<>> DicPicCommon;
  /// The keyed pool: every object ever handed out under a key; free while inactive.
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> PoolGameObj;
  /// The template loaded for each key.
  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> KeyObj;
  /// The free effects of each kind (an effect leaves its list while shown).
  std::vector<engine::Ref<engine::GameObject>> bl_DieList, EffcetHit1List, EffcetHit2List,
      AddHpEffect, AddExpendEffect;

  /// An object of key `GameObjType` from the keyed pool (loaded from resources under that path
  /// the first time), at the top level, scale 1, active, named key + index; its component T,
  /// or nullptr when the template is missing or has no T.
  template <class T>
  T* GetObj(const std::string& GameObjType, const std::string& index = "") {
    engine::GameObject* go = TakeKeyed(GameObjType, index);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// The object itself (for templates whose root carries no particular component).
  engine::GameObject* GetObjGameObject(const std::string& GameObjType,
                                       const std::string& index = "") {
    return TakeKeyed(GameObjType, index);
  }
  /// An object of key `GameObjType` without component look-up: a free one is only activated,
  /// otherwise a new one is made from the template at `Path` + `GameObjType`.
  engine::GameObject* GetObjNoScript(const std::string& GameObjType, const std::string& Path);
  /// After `Time` seconds of scaled time hides `obj` and puts it under the manager (freed).
  void POPGameObj(engine::GameObject* obj, float Time);
  /// Frees `obj` at once.
  void PopGameObjByFunc(engine::GameObject* obj);

  /// A hit effect: kind 0, or kind 1 for any other value; nullptr when the pool is dry. It goes
  /// back after 1 s; the caller places it.
  engine::GameObject* GetEffectHit(int HitEffectIndex);
  /// A death effect (back after 1 s), or nullptr.
  engine::GameObject* GetEffectDie();
  /// A healing effect attached to `ParentPos` at local position zero (back after 1 s), or nullptr.
  engine::GameObject* GetEffectAdHp(engine::GameObject* ParentPos);
  /// A level-up effect (back after 0.5 s), or nullptr.
  engine::GameObject* GetAddExpendEffect();

  /// The common picture of that name, or an empty sprite.
  engine::Sprite GetPicCommon(const std::string& Name) const;
  /// A new (not pooled) instance of the resource-cache template `GameObjType`, named so; its
  /// component T (the weapon), or nullptr when the template is missing.
  template <class T>
  T* GetWuQiObj(const std::string& GameObjType) {
    engine::GameObject* go = NewFromCache(GameObjType);
    return go ? go->GetComponent<T>() : nullptr;
  }
  /// Look-ups by name; nullptr / empty when absent.
  const engine::Template* GetYuanChengWeapon(const std::string& id) const;
  engine::Sprite GetWeaPonspr(const std::string& ID) const;
  engine::Sprite Getspr(const std::string& ID) const;
  engine::SkeletonDataPtr GetSkeletonDataAsset(int id) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::GameObject* TakeKeyed(const std::string& key, const std::string& index);
  engine::GameObject* NewFromCache(const std::string& name);
  void FillPool(const engine::TemplateRef& tmpl, int count,
                std::vector<engine::Ref<engine::GameObject>>& list);
  engine::GameObject* TakeEffect(std::vector<engine::Ref<engine::GameObject>>& list, float seconds);
  void Free(engine::GameObject* obj);
};

}  // namespace game
