// SPDX-License-Identifier: MIT
#include "game/GameRegistry.h"

#include "frame/CommonText.h"
#include "frame/DebugOverlay.h"
#include "frame/GamePermissionGate.h"
#include "frame/HotFillers.h"
#include "frame/MusicHelper.h"
#include "frame/SceneCtr.h"
#include "frame/StartMgr.h"
#include "front/MaskBg.h"
#include "front/NoviceGuidance.h"
#include "front/TenUI_Nov.h"
#include "front/UIChouKa_Nov.h"
#include "front/UIGuidManager.h"
#include "front/UIHeroFigure.h"
#include "front/UILobby_Nov.h"
#include "level/player/BulletCtr.h"
#include "level/player/DaoJuFresh.h"
#include "level/player/FreshFangZi.h"
#include "level/player/FreshRoom.h"
#include "level/player/GameUI.h"
#include "level/player/HeroAttackCtr.h"
#include "level/player/OutNpcComeBack.h"
#include "level/player/OutRoom.h"
#include "level/player/PaoWuXian.h"
#include "level/player/PlayerCtr.h"
#include "level/player/PlayerEndPoint.h"
#include "level/player/UIArrow.h"
#include "level/player/UIDaoJuIcon.h"
#include "level/player/Weapon.h"
#include "level/player/WeaponAttack.h"
#include "level/player/ZhongDianFollow.h"
#include "level/player/samples/ClickToMove.h"
#include "level/player/samples/CreateTiemap.h"
#include "level/player/samples/CustomMapProvider.h"
#include "level/player/samples/GridManager.h"
#include "level/player/samples/ImageTest.h"
#include "level/roles/ModelHurtFlashEffect.h"
#include "level/roles/MonsterRefreshCtr.h"
#include "level/roles/RoleControl.h"
#include "level/roles/RoleManage.h"
#include "level/roles/VisualField.h"
#include "level/roles/XueDisMiss.h"
#include "level/roles/ZombieInitBox.h"
#include "online/AdManager.h"
#include "online/GameLogin.h"
#include "online/UIPermissionPanel.h"
#include "platform/anim/RegisterAnimComponents.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/input/RegisterInputComponents.h"
#include "platform/nav/RegisterNavComponents.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/tween/RegisterTweenComponents.h"
#include "platform/ui/RegisterUiComponents.h"

namespace game {

// Gives the engine the game's vocabulary: names for the layers and a name for each component
// class. RegisterAllComponents is the single entry, and it calls RegisterGameLayers itself before
// it registers the platform's components and then the game's. Nothing is instantiated here; the
// calls only fill the layer table and the registry passed in. A new game component needs its
// header above and one Register line in the group it belongs to.
void RegisterGameLayers() {
  // Tags and layers share the names of the hero, the survivors and the zombies.
  engine::Layers::Define(6, CommonText::Player);
  // The first three names come from CommonText, so a change to one of those constants renames the
  // layer as well. The names below are literals, and code that looks them up must spell them the
  // same way.
  engine::Layers::Define(7, CommonText::Npc);
  engine::Layers::Define(8, CommonText::Enemy);
  engine::Layers::Define(9, "Weapon");
  engine::Layers::Define(10, "Item");
  engine::Layers::Define(11, "Wall");
  // The numbers run from 6 to 14 without a gap or a repeat. A new layer needs a number of its own,
  // since a number used twice would be given two names.
  engine::Layers::Define(12, "Trigger");
}

// Every game static is reset beside its declaration (engine::StaticReset in its source), so
// nothing here needs to know them.
void RegisterAllComponents(engine::ComponentRegistry& registry) {
  // Part of this call, so a caller that registers the components has the layers named too and
  // needs no second step.
  RegisterGameLayers();
  // Each platform module lists its own components behind one function, so an addition to a module
  // belongs there and not in the list below.
  engine::RegisterRenderComponents(registry);
  engine::RegisterTweenComponents(registry);
  engine::RegisterAudioComponents(registry);
  engine::RegisterAnimComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterInputComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterNavComponents(registry);

  // The template argument picks the class and the string is the name it is registered under. The
  // compiler checks the first but not the spelling of the second, and renaming a class leaves its
  // string as it was.
  registry.Register<hot_Templates>("hot_Templates");
  registry.Register<hot_Sprite>("hot_Sprite");
  registry.Register<hot_Audio>("hot_Audio");
  registry.Register<MusicHelper>("MusicHelper");
  // UILobbyPanel takes its figure templates and role pictures from this component through
  // StartMgr::Inst, and places none of them while Inst is null.
  registry.Register<StartMgr>("StartMgr");
  registry.Register<SceneCtr>("SceneCtr");
  registry.Register<test>("test");
  registry.Register<DebugOverlay>("DebugOverlay");
  registry.Register<GamePermissionGate>("GamePermissionGate");
  registry.Register<GameUI>("GameUI");
  // Other code reaches the hero through the static PlayerCtr::GetInstance, as UIGuidManager does
  // in each check; the registry is not involved in that.
  registry.Register<PlayerCtr>("PlayerCtr");
  registry.Register<RoleManage>("RoleManage");
  // Survivors, zombies, spawning and weapons.
  registry.Register<RoleControl>("RoleControl");
  registry.Register<VisualField>("VisualField");
  registry.Register<ZombieInitBox>("ZombieInitBox");
  registry.Register<MonsterRefreshCtr>("MonsterRefreshCtr");
  registry.Register<WeaponAttack>("WeaponAttack");
  registry.Register<BulletCtr>("BulletCtr");
  // The component name and the layer name "Weapon" are kept in separate tables, so the shared word
  // causes no clash.
  registry.Register<Weapon>("Weapon");
  registry.Register<PaoWuXian>("PaoWuXian");
  // The map's furnishings: refresh points, building lots, doors, room exits, keep-in areas and
  // the end point.
  registry.Register<DaoJuFresh>("DaoJuFresh");
  registry.Register<FreshFangZi>("FreshFangZi");
  registry.Register<FreshRoom>("FreshRoom");
  registry.Register<OutRoom>("OutRoom");
  registry.Register<OutNpcComeBack>("OutNpcComeBack");
  registry.Register<PlayerEndPoint>("PlayerEndPoint");
  registry.Register<UIArrow>("UIArrow");
  registry.Register<ZhongDianFollow>("ZhongDianFollow");
  // The test scene's sample components.
  registry.Register<ClickToMove>("ClickToMove");
  // The samples are registered without any condition, in the same registry as the game's own
  // components, so their names are taken and cannot serve for other classes.
  registry.Register<CustomMapProvider>("CustomMapProvider");
  registry.Register<GridManager>("GridManager");
  registry.Register<CreateTiemap>("CreateTiemap");
  registry.Register<ImageTest>("ImageTest");
  // Hit feedback.
  registry.Register<ModelHurtFlashEffect>("ModelHurtFlashEffect");
  registry.Register<XueDisMiss>("XueDisMiss");
  // Front end: lobby, mode selection, hero roster.
  registry.Register<UIHeroFigure>("UIHeroFigure");
  // Online services.
  registry.Register<AdManager>("AdManager");
  // A component despite the word Panel in its name. UILobbyPanel and UIGameType derive from
  // BasePanel and are constructed directly in code, so they have no entry here.
  registry.Register<UIPermissionPanel>("UIPermissionPanel");
  registry.Register<GameLogin>("GameLogin");
  // The hero's fight and pick-ups.
  registry.Register<HeroAttackCtr>("HeroAttackCtr");
  registry.Register<UIDaoJuIcon>("UIDaoJuIcon");
  // Novice tour: the guidance, its three overlays and their mask; the level's end-point pointer.
  registry.Register<NoviceGuidance>("NoviceGuidance");
  // This overlay holds a pointer to a MaskBg, so the two registrations belong together.
  registry.Register<UILobby_Nov>("UILobby_Nov");
  registry.Register<UIChouKa_Nov>("UIChouKa_Nov");
  registry.Register<TenUI_Nov>("TenUI_Nov");
  registry.Register<MaskBg>("MaskBg");
  // Its Fields method exposes just the arrow and the check interval; the label and the edge margin
  // are worked out in Start.
  registry.Register<UIGuidManager>("UIGuidManager");
}

}  // namespace game
