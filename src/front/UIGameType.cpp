// SPDX-License-Identifier: MIT
#include "front/UIGameType.h"

#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/GameEnums.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "frame/UITool.h"
#include "front/UILobbyPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace game {
namespace {

// Lets the player choose a mode and a stage, then loads the game scene with that choice. OnEnter
// sees to the stage list first, and FindGameObj then looks up the controls, binds them and shows
// the first mode. RandomCheckPointList rebuilds the items for a mode and sets the game mode, while
// OnModChangeValueFunc turns a picked item into CurcheckPointIndex. StartGame passes that index to
// StartMgr, and the Start button stays off while Mod2 has no stage picked.
constexpr int kGameTypeStageIdBase = 100000;
// Entries 0 and 1 of the stage list serve Mod1 and Mod3, so the stages of Mod2 begin at the third
// entry.
constexpr std::size_t kGameTypeFirstStage = 2;
// Positions in FontList, which follows the order of the file names, so renaming a font file can
// swap the two looks.
constexpr std::size_t kGameTypeSelectedFont = 0;
constexpr std::size_t kGameTypeOtherFont = 1;

void SetGameMode(StartGameMoShi mode) {
  if (StartMgr::Inst) StartMgr::Inst->SetCurrentMoShi(static_cast<int>(mode));
}

// The text of an item's child found by name at any depth.
engine::Text* ItemText(engine::GameObject* go, const char* child) {
  engine::GameObject* c = go ? go->FindChild(child) : nullptr;
  return c ? c->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

UIGameType::UIGameType() : BasePanel(std::make_unique<game::UIType>(path)) {}

// The list has to be in UserMgr before FindGameObj runs, because the first mode's items are built
// from it there.
void UIGameType::OnEnter() {
  UserMgr::checkPointClass =
      LocalMgr::GetInstance().GetStringClass<CheckPointClass>(UserMgr::CheckPointListKey);
  if (!UserMgr::checkPointClass) {
    engine::Log::Warning("模式选择：没有关卡列表，按地图表重建");
    UserMgr::InitUserCheckPointData();
  }
  FindGameObj();
}

void UIGameType::FindGameObj() {
  // A template already held is not loaded again.
  if (!ItemGo) ItemGo = engine::Resources::LoadTemplate(ItemPath);
  if (!WuJinGo) WuJinGo = engine::Resources::LoadTemplate(WuJinPath);
  if (!JiaoChenGo) JiaoChenGo = engine::Resources::LoadTemplate(JiaoChenPath);
  FontList = UIFont::LoadAll(FontPath);
  // Too few fonts is only logged; ApplyFont then leaves the names as they are.
  if (FontList.size() < 2)
    engine::Log::Error("模式选择：字体目录 " + FontPath + " 需要两种字体，只有 " +
                       std::to_string(FontList.size()));
  ModList = UITool()->FindChildObject("ModList");
  CheckPointList = UITool()->FindChildObject("CheckPointList");
  if (CheckPointList)
    if (auto* c = CheckPointList->FindPath("Bg/ScrollView/Viewport/Content"))
      Content = &c->transform();
  StartBtn = UITool()->GetOrAddComponentInChildren<engine::Button>("StartGame");
  if (auto* close = UITool()->GetOrAddComponentInChildren<engine::Button>("Close"))
    close->onClick.Add(this, [this] { CloseBtnFunc(); });
  if (StartBtn) StartBtn->onClick.Add(this, [this] { StartGame(); });
  // Start is off until a mode fills its list, and it stays off if the content or the stage list is
  // absent.
  SetStartPressable(false);
  BandModToggle();
  // Called directly, so the first list doesn't depend on a toggle event.
  RandomCheckPointList("Mod1");
}

void UIGameType::BandModToggle() {
  modToggleList.clear();
  if (!ModList) return;
  for (const auto& child : ModList->children()) {
    auto* toggle = child->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    modToggleList.emplace_back(toggle);
    // The name is copied into the handler because it doubles as the mode key that
    // RandomCheckPointList compares.
    const std::string name = child->name();
    toggle->onValueChanged.Add(this, [this, name](bool on) {
      // A toggle that goes off is ignored, so the list is rebuilt only for the mode being switched
      // on.
      if (on) RandomCheckPointList(name);
    });
  }
  // The defence mode is not played in this game.
  if (modToggleList.size() >= 4)
    if (engine::Toggle* fourth = modToggleList[3].get()) fourth->SetInteractable(false);
}

// Each mode leaves its own index, Start state and game mode behind. Mod1 and Mod3 have one item
// and can be started at once, while Mod2 waits for a pick. An unknown name only empties the list.
void UIGameType::RandomCheckPointList(const std::string& modName) {
  currentMod_ = modName;
  pointToggleList.clear();
  if (!Content || !UserMgr::checkPointClass) return;
  for (const auto& child : Content->gameObject()->children()) {
    // Gone from the list and from the layout at once; destroyed at the end of the frame.
    child->SetActive(false);
    // Destruction is deferred, so the children can be walked while they are being removed.
    engine::Destroy(child.get());
  }
  const auto& points = UserMgr::checkPointClass->checkPointList;
  engine::GameObject* parent = Content->gameObject();
  auto place = [&](const std::shared_ptr<const engine::Template>& t,
                   const CheckPointData& point) -> engine::GameObject* {
    if (!t) return nullptr;
    engine::GameObject* item = engine::Instantiate(*t, parent);
    // OnModChangeValueFunc later finds the picked stage by this name, so it must match PreName.
    item->SetName(point.PreName);
    return item;
  };
  if (modName == "Mod1") {
    if (!points.empty())
      if (auto* item = place(JiaoChenGo, points[0]))
        if (auto* t = item->GetComponent<engine::Toggle>()) pointToggleList.emplace_back(t);
    CurcheckPointIndex = 0;
    SetStartPressable(true);
    SetGameMode(StartGameMoShi::JiaoCheng);
  } else if (modName == "Mod2") {
    // CurcheckPointIndex still holds the previous mode's value here, so Start must wait for a
    // stage.
    SetStartPressable(false);
    auto* group = parent->GetComponent<engine::ToggleGroup>();
    // The conditional yields a temporary vector that the const reference keeps alive for the loop.
    // Without a StartMgr it is empty and the items keep their own picture.
    const auto& pictures =
        StartMgr::Inst ? StartMgr::Inst->CheckPointList : std::vector<engine::Sprite>{};
    for (std::size_t i = kGameTypeFirstStage; i < points.size(); ++i) {
      const CheckPointData& point = points[i];
      engine::GameObject* item = place(ItemGo, point);
      // All items use the same template, so if one can't be made the rest can't either.
      if (!item) break;
      // An Id of 100003 gives stage 3.
      const int stage = point.Id - kGameTypeStageIdBase;
      if (auto* id = ItemText(item, "Id")) id->SetText(std::to_string(stage));
      if (auto* name = ItemText(item, "Name")) name->SetText(point.Name);
      // Stage 1 shows the first picture, 2 the second, 3 the third, 4 (and every multiple of
      // four) the fourth.
      const int pic = ((stage % 4) + 3) % 4;
      // Adding 3 instead of subtracting 1 keeps the picture index from going negative: stage 8
      // gives 0, then 3.
      if (auto* img = item->FindPath("Image"))
        if (auto* image = img->GetComponent<engine::Image>();
            image && static_cast<std::size_t>(pic) < pictures.size())
          image->SetSprite(pictures[static_cast<std::size_t>(pic)]);
      auto* toggle = item->GetComponent<engine::Toggle>();
      if (point.isOpen == 1) {
        if (toggle) toggle->SetInteractable(true);
        if (auto* bg = item->FindPath("Background"))
          if (auto* image = bg->GetComponent<engine::Image>())
            image->SetMaterial(engine::Material());
        if (auto* lock = item->FindPath("Lock")) lock->SetActive(false);
        // Only open stages join the group and the list, so a locked one gets no handler below.
        if (toggle) {
          toggle->SetGroup(group);
          pointToggleList.emplace_back(toggle);
        }
      } else if (toggle) {
        toggle->SetInteractable(false);
      }
    }
    SetGameMode(StartGameMoShi::ChuangGuan);
  } else if (modName == "Mod3") {
    if (points.size() > 1)
      if (auto* item = place(WuJinGo, points[1]))
        if (auto* t = item->GetComponent<engine::Toggle>()) pointToggleList.emplace_back(t);
    CurcheckPointIndex = EndlessIndex;
    SetStartPressable(true);
    SetGameMode(StartGameMoShi::WuJing);
  }
  // Handlers are added after the items are set up, so the setup itself can't trigger them.
  for (const auto& ref : pointToggleList) {
    engine::Toggle* toggle = ref.get();
    if (!toggle) continue;
    toggle->onValueChanged.Add(this, [this, toggle](bool on) { OnModChangeValueFunc(on, toggle); });
  }
}

// Switching an item off also disables Start. The index is looked up only for Mod2, since the other
// modes set theirs when their list is built.
void UIGameType::OnModChangeValueFunc(bool isOn, engine::Toggle* item) {
  if (!item) return;
  SetStartPressable(isOn);
  ApplyFont(item, isOn ? kGameTypeSelectedFont : kGameTypeOtherFont);
  if (!isOn || currentMod_ != "Mod2" || !UserMgr::checkPointClass) return;
  for (const auto& point : UserMgr::checkPointClass->checkPointList)
    if (point.PreName == item->gameObject()->name()) {
      CurcheckPointIndex = point.Id - kGameTypeStageIdBase;
      break;
    }
}

void UIGameType::ApplyFont(engine::Toggle* item, std::size_t font) {
  engine::Text* name = ItemText(item->gameObject(), "Name");
  // The bound check covers a folder with fewer than two fonts.
  if (name && font < FontList.size()) FontList[font].ApplyTo(name);
}

void UIGameType::SetStartPressable(bool on) {
  if (StartBtn) StartBtn->SetInteractable(on);
}

void UIGameType::StartGame() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::LoginGameBg);
  // The index is handed over before the scene load begins; the game mode was already set when the
  // list was built.
  if (StartMgr::Inst) StartMgr::Inst->GameSceenIndex = CurcheckPointIndex;
  // The manager is fetched before Pop, and no member of this panel is used after it.
  game::PanelMgr* mgr = PanelMgr();
  mgr->Pop();
  mgr->Push(std::make_unique<UISceneLoading>());
  engine::Engine::Instance().LoadSceneAsync(CommonText::GameSceneName);
  MusicHelper::GetInstance()->PlayMusic(CommonText::GameSceneBg, true);
}

void UIGameType::CloseBtnFunc() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  game::PanelMgr* mgr = PanelMgr();
  mgr->Pop();
  mgr->Push(std::make_unique<UILobbyPanel>());
}

}  // namespace game
