// SPDX-License-Identifier: MIT
#include "level/roles/RoleManage.h"

#include <utility>

#include "frame/LoadedObject.h"
#include "level/roles/FightLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace game {

// Keeps scene objects for reuse in two ways. In the keyed pool an object stays listed in
// PoolGameObj for good and counts as free while inactive; in the effect pools it leaves its list
// while shown, and a coroutine hides it and puts it back at the end. Awake publishes Inst, and
// Start fills the effect pools, so effect requests before Start get nullptr. The rest are searches
// by name that answer null or empty when nothing matches.
RoleManage* RoleManage::Inst = nullptr;
static engine::StaticReset resetRoleManage{[] { RoleManage::Inst = nullptr; }};
namespace {

// A reference can still resolve while its object is queued for destruction, so both states count
// as gone.
bool Gone(const engine::Ref<engine::GameObject>& ref) { return !ref || ref->destroyQueued(); }

// Holds a Ref through the wait, so an object destroyed meanwhile reads as null instead of leaving
// a dangling pointer.
engine::Routine PopAfter(RoleManage* manage, engine::Ref<engine::GameObject> obj, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (obj) manage->PopGameObjByFunc(obj.get());
}

/// Waits, then puts the effect back under the manager, hidden, at the end of its free list.
engine::Routine ReturnEffect(RoleManage* manage, engine::Ref<engine::GameObject> effect,
                             std::vector<engine::Ref<engine::GameObject>>* list, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // An effect destroyed while it was shown is not replaced: its pool stays one smaller from then
  // on.
  if (Gone(effect)) co_return;
  effect->SetParent(manage->gameObject());
  effect->SetActive(false);
  list->push_back(effect);
}

}  // namespace

void RoleManage::Awake() {
  Inst = this;
  SetFightLayers();
}

void RoleManage::OnDestroy() {
  // The test keeps a newer manager in place when it has already set Inst before the old one is
  // destroyed.
  if (Inst == this) Inst = nullptr;
}

void RoleManage::Start() {
  FillPool(bl_Die, kDieCount, bl_DieList);
  FillPool(EffectHit1, kHitCount, EffcetHit1List);
  FillPool(EffcetHit2, kHitCount, EffcetHit2List);
  FillPool(mAddHpEffect, kAddHpCount, AddHpEffect);
  FillPool(AddLv, kLevelUpCount, AddExpendEffect);
  // Keys are base names, so GetPicCommon has to be asked for the base name rather than the full
  // sprite name. Empty slots are skipped.
  for (const engine::Sprite& s : PicCommon)
    if (s) DicPicCommon.try_emplace(engine::Resources::BaseName(s.name()), s);
}

void RoleManage::Fields(engine::FieldVisitor& f) {
  f("SceneList", SceneList);
  f("PicCommon", PicCommon);
  f("roleSuiCongList", roleSuiCongList);
  f("YuanChengWeaPonList", YuanChengWeaPonList);
  f("WeaponDaoJuSpriteList", WeaponDaoJuSpriteList);
  f("WeaPonSpriteList", WeaPonSpriteList);
  f("bl_Die", bl_Die);
  f("EffectHit1", EffectHit1);
  f("EffcetHit2", EffcetHit2);
  f("mAddHpEffect", mAddHpEffect);
  f("AddLv", AddLv);
}

void RoleManage::FillPool(const engine::TemplateRef& tmpl, int count,
                          std::vector<engine::Ref<engine::GameObject>>& list) {
  // An unset template is skipped silently, while a set one that cannot be loaded is logged. Either
  // way the list stays empty and TakeEffect answers nullptr for that effect.
  if (!tmpl) return;
  const engine::Template* t = tmpl.get();
  if (!t) {
    engine::Log::Error("RoleManage: 特效模板 \"" + tmpl.name() + "\" 无法加载，该特效不显示");
    return;
  }
  list.reserve(list.size() + static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(*t, gameObject());
    go->SetActive(false);
    list.emplace_back(go);
  }
}

engine::GameObject* RoleManage::TakeKeyed(const std::string& key, const std::string& index) {
  std::shared_ptr<const engine::Template> tmpl;
  auto pool = PoolGameObj.find(key);
  if (pool != PoolGameObj.end()) {
    auto& list = pool->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (Gone(list[i])) {
        // Someone else destroyed it: drop it, and make a new one below.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      engine::GameObject* go = list[i].get();
      if (!go->activeSelf()) {
        // A freed object lies under the manager and may carry its last user's scale (a blood mark
        // is set to 0.8), so both are reset here. Position and rotation are left as they were; the
        // caller sets them.
        go->SetParent(nullptr);
        go->transform().SetLocalScale(engine::Vec3::One());
        go->SetActive(true);
        return go;
      }
    }
    if (auto k = KeyObj.find(key); k != KeyObj.end()) tmpl = k->second;
  } else if (auto k = KeyObj.find(key); k != KeyObj.end()) {
    tmpl = k->second;
  } else {
    // A failed load is not remembered, so the next request for the key tries again.
    tmpl = engine::Resources::LoadTemplate(key);
    if (tmpl) KeyObj.emplace(key, tmpl);
  }
  if (!tmpl) {
    engine::Log::Error("RoleManage: 对象池模板 \"" + key + "\" 不存在");
    return nullptr;
  }
  // The list is created after the template is known to exist. An empty list made earlier would
  // steer the next call into the branch that does not load.
  auto& list = PoolGameObj[key];
  engine::GameObject* go = engine::Instantiate(*tmpl, nullptr);
  go->transform().SetLocalScale(engine::Vec3::One());
  // The index goes into the name of a newly made object; a reused one keeps the name it got when
  // it was made.
  go->SetName(key + index);
  list.emplace_back(go);
  return go;
}

engine::GameObject* RoleManage::GetObjNoScript(const std::string& GameObjType,
                                               const std::string& Path) {
  auto& list = PoolGameObj[GameObjType];
  // Dead entries go first, so the loop below can dereference every reference left.
  std::erase_if(list, Gone);
  for (auto& ref : list) {
    if (!ref->activeSelf()) {
      ref->SetActive(true);
      return ref.get();
    }
  }
  // The pool key leaves out Path: the same type asked for under two paths shares one list, and a
  // free object from either path serves both.
  auto tmpl = engine::Resources::LoadTemplate(Path + GameObjType);
  if (!tmpl) {
    engine::Log::Error("RoleManage: 模板 \"" + Path + GameObjType + "\" 不存在");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*tmpl, nullptr);
  go->SetName(GameObjType);
  list.emplace_back(go);
  return go;
}

void RoleManage::POPGameObj(engine::GameObject* obj, float Time) {
  if (!obj) return;
  StartCoroutine(PopAfter(this, obj, Time));
}

void RoleManage::PopGameObjByFunc(engine::GameObject* obj) { Free(obj); }

void RoleManage::Free(engine::GameObject* obj) {
  if (!obj || obj->destroyQueued()) return;
  // Hiding is what frees a keyed object, since its list entry was never removed. No effect list is
  // touched here; effects go back through ReturnEffect.
  obj->SetActive(false);
  obj->SetParent(gameObject());
}

engine::GameObject* RoleManage::TakeEffect(std::vector<engine::Ref<engine::GameObject>>& list,
                                           float seconds) {
  while (!list.empty() && Gone(list.front())) list.erase(list.begin());
  if (list.empty()) return nullptr;
  // Copied before the erase, which destroys the list's own reference. Taking from the front and
  // returning to the back uses the effects in turn; with 40 made for a hit kind and 1 s of
  // showing, a 41st request within that second gets nullptr.
  engine::Ref<engine::GameObject> effect = list.front();
  list.erase(list.begin());
  effect->SetActive(true);
  // The coroutine writes to the list after this call has returned, so the list must be a member of
  // the manager, not a local.
  StartCoroutine(ReturnEffect(this, effect, &list, seconds));
  return effect.get();
}

engine::GameObject* RoleManage::GetEffectHit(int HitEffectIndex) {
  return TakeEffect(HitEffectIndex == 0 ? EffcetHit1List : EffcetHit2List, kEffectSeconds);
}

engine::GameObject* RoleManage::GetEffectDie() { return TakeEffect(bl_DieList, kEffectSeconds); }

engine::GameObject* RoleManage::GetEffectAdHp(engine::GameObject* ParentPos) {
  while (!AddHpEffect.empty() && Gone(AddHpEffect.front())) AddHpEffect.erase(AddHpEffect.begin());
  if (AddHpEffect.empty()) return nullptr;
  // The dead entries are already removed, so the front effect placed here is the one TakeEffect
  // takes next. It is attached while still hidden and appears in the right place. With no parent
  // it is shown where it lies.
  if (ParentPos) {
    engine::GameObject* effect = AddHpEffect.front().get();
    effect->SetParent(ParentPos, false);
    effect->transform().SetLocalPosition({0, 0, 0});
  }
  return TakeEffect(AddHpEffect, kEffectSeconds);
}

engine::GameObject* RoleManage::GetAddExpendEffect() {
  return TakeEffect(AddExpendEffect, kLevelUpSeconds);
}

engine::Sprite RoleManage::GetPicCommon(const std::string& Name) const {
  auto it = DicPicCommon.find(Name);
  return it == DicPicCommon.end() ? engine::Sprite() : it->second;
}

engine::GameObject* RoleManage::NewFromCache(const std::string& name) {
  const engine::Template* t = LoadedObject::getObject(name);
  if (!t) {
    engine::Log::Error("RoleManage: 资源缓存中没有模板 \"" + name + "\"");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(*t, nullptr);
  go->SetName(name);
  return go;
}

const engine::Template* RoleManage::GetYuanChengWeapon(const std::string& id) const {
  for (const auto& ref : YuanChengWeaPonList)
    if (engine::Resources::BaseName(ref.name()) == id) return ref.get();
  return nullptr;
}

namespace {
// Empty sprites are skipped before their name is read, and the first match in list order wins.
engine::Sprite FindByName(const std::vector<engine::Sprite>& list, const std::string& name) {
  for (const auto& s : list)
    if (s && engine::Resources::BaseName(s.name()) == name) return s;
  return {};
}
}  // namespace

engine::Sprite RoleManage::GetWeaPonspr(const std::string& ID) const {
  return FindByName(WeaponDaoJuSpriteList, ID);
}

engine::Sprite RoleManage::Getspr(const std::string& ID) const {
  return FindByName(WeaPonSpriteList, ID);
}

engine::SkeletonDataPtr RoleManage::GetSkeletonDataAsset(int id) const {
  // The whole name must equal the decimal id, so 12 finds "12" but not "012".
  const std::string name = std::to_string(id);
  for (const auto& data : roleSuiCongList)
    if (data && data->name() == name) return data;
  return nullptr;
}

}  // namespace game
