// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/CsvCtr.h"
#include "frame/GameEnums.h"
#include "online/NetworkMgr.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace game {

class PanelMgr;

/// The one long-lived manager: created in the log-in scene, kept across every scene load, it
/// carries the root canvas, holds the panel stack, the tables and (later) the server client,
/// the current mode and checkpoint, the shared picture lists, and handles the back key.
class StartMgr : public engine::Component {
 public:
  static StartMgr* Inst;
  static StartMgr* Instance() { return Inst; }
  static std::unique_ptr<game::CsvCtr> csvCtr;
  static game::CsvCtr* CsvCtr() { return csvCtr.get(); }
  static std::unique_ptr<game::NetworkMgr> networkMgr;
  static game::NetworkMgr* NetworkMgr() { return networkMgr.get(); }
  static float mTime;        // never changed; kept from the design
  static float currentTime;  // seconds counted while isTime
  static float MTime() { return mTime; }
  static float CunrrentTime() { return currentTime; }
  static void SetCunrrentTime(float) {}  // the setter does nothing

  StartMgr();
  ~StartMgr() override;

  std::unique_ptr<game::PanelMgr> panelMgr;
  /// MoShi: the mode of the next level.
  int CurrentMoShi = static_cast<int>(StartGameMoShi::ChuangGuan);
  int GetCurrentMoShi() const { return CurrentMoShi; }
  void SetCurrentMoShi(int value) {
    if (value != CurrentMoShi) CurrentMoShi = value;
  }
  bool IsDelectAllKey = false;  // Delect (sic): delete every key at start
  engine::TemplateRef NoviceGuidance;
  engine::TemplateRef AdMgrGo;

  // The shared picture lists: list, the array it was built from, the folder.
  std::vector<engine::Sprite> RoleImageList, RoleImage;
  std::string RoleImagePath = "UITexture/UiPanel/RoleImg";
  std::vector<engine::Sprite> RoleImageShowList, RoleImageShow;
  std::string RoleImageShowPath = "UITexture/UiPanel/RoleImgShow";
  std::vector<engine::Sprite> HeroImageList, HeroImage;
  std::string HeroImagePath = "UITexture/UiPanel/HeroImg";
  std::vector<engine::Sprite> HeroFullImageList, HeroFullImage;
  std::string HeroFullImagePath = "UITexture/UiPanel/HeroFullImg";
  std::vector<engine::Sprite> RoleDebrisList, RoleDebrisImg;
  std::string RoleDebrisPath = "UITexture/UiPanel/TenUi/Debris";
  std::vector<engine::Sprite> RoleQualityList, RoleQualityImg;
  std::string RoleQualityPath = "UITexture/UiPanel/RoleQuality";
  std::vector<engine::Sprite> RoleStarList, RoleStarImg;
  std::string RoleStarPath = "UITexture/UiPanel/TenUi/Star";
  std::vector<engine::Sprite> RoleLightList, RoleLightImg;
  std::string RoleLightPath = "UITexture/UiPanel/TenUi/Light";
  std::vector<engine::Sprite> RoleTagList, RoleTag;
  std::string RoleTagPath = "UITexture/UiPanel/TenUi/Tag";
  std::vector<engine::Sprite> RoleRebrisImgList, RoleRebrisImg;
  std::string RoleRebrisImgPath = "UITexture/UiPanel/TenUi/DebrisImg";
  std::vector<std::shared_ptr<const engine::Template>> HeroAnimList, HeroAnim;
  std::string HeroAnimPath = "UITexture/UiPanel/AnimHero";
  std::vector<engine::Sprite> CheckPointList, CheckPointImg;
  std::string CheckPointImgPath = "UITexture/UiPanel/UIGameType/Image";

  bool isTime = false;    // currentTime counts while set
  bool IsTiming = false;  // the back key was pressed once
  double CountDown = 0;   // when the back key was first pressed
  /// The back key's hint, on a canvas of its own above every panel.
  engine::Ref<engine::GameObject> QuitText;
  int GameSceenIndex = 0;  // Sceen (sic): map index of the next level

  /// A picture of a list by its name (the decimal text of an id or quality); empty when absent.
  static engine::Sprite FindPicture(const std::vector<engine::Sprite>& list,
                                    const std::string& name);
  static engine::Sprite FindPicture(const std::vector<engine::Sprite>& list, int id) {
    return FindPicture(list, std::to_string(id));
  }
  /// A template of a list (the animated hero figures) by its name; nullptr when absent.
  static std::shared_ptr<const engine::Template> FindTemplate(
      const std::vector<std::shared_ptr<const engine::Template>>& list, const std::string& name);
  /// How many times the picture lists were loaded this run (they load once).
  static int pictureLoads;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void LoadPictureLists();
  void BackKey();
  void FadeQuitText(float alpha);
};

}  // namespace game
