// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/GiftDataList.h"
#include "data/records/SystemData.h"
#include "frame/BasePanel.h"
#include "online/HttpCdkList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Slider;
class Template;
class Text;
class Toggle;
}  // namespace engine

namespace game {

/// The first panel: version, sound switch, user agreement and privacy policy, the server's
/// notice, the gift-code entry with its reward display, and the start button that leads to the
/// lobby. Entering it also readies the map list, the ad-free flag and the version record.
/// The gift-code half lives in LoginPanelCdk.cpp.
class LoginPanel : public BasePanel {
 public:
  static inline const std::string path = "Ui/UiLogin/UILogin";
  static inline const std::string ItemPath = "Ui/UiLogin/Item";
  static inline const std::string HeroItemPath = "Ui/UiLogin/HeroItem";
  static inline const std::string MoneyPath = "Ui/UiLogin/Money";
  static inline const std::string TenPath = "Ui/UiLogin/Ten";
  static inline const std::string AdOverPath = "Ui/UiLogin/AdOver";
  /// The shown version once the panel has readied the player data.
  static inline const std::string ShownVersion = "1.0";
  /// A gift-code reply of this type removes the ads for the player.
  static constexpr int AdFreeType = 64;

  LoginPanel();
  ~LoginPanel() override;
  void OnEnter() override;

  /// Readies the player data (map list, ad-free flag, version record) and the start button.
  void StartGames();
  /// Asks the server for the notice (entering asks once the panel has been drawn).
  void GetNoticeValue();
  /// The notice reply (isOk false: the request failed).
  void OnNoticeReply(bool isOk, const std::string& body);
  void UINoticeFunc();
  void UIGiftbagFunc();

  /// The gift-code confirm button.
  void OnGiftCodeSend();
  /// The gift-code reply (isOk false: the request failed) to the request for `code` (empty:
  /// not known). Everything a code gives is saved before the display opens; a code credited
  /// before is not credited again.
  void OnGiftCodeReply(bool isOk, const std::string& body, const std::string& code = "");

  // Controls.
  engine::Button* StartGame = nullptr;
  engine::Button* Affiche = nullptr;
  engine::Button* Giftbag = nullptr;
  engine::Button* BtnOKLiBao = nullptr;
  engine::Button* BtnOKDuiHuan = nullptr;
  // LiBao "gift pack": the code entry; DuiHuan "exchange": the rewards shown; YongHu and YinSi:
  // the user agreement and privacy policy links.
  engine::Ref<engine::GameObject> TextBox, UINotice, UILiBao, UIDuiHuan, UICommon, YongHu, YinSi;
  engine::Slider* SliderDownLoad = nullptr;
  engine::Text* TxtNeiRong = nullptr;
  engine::Text* NoticeTitle = nullptr;
  engine::Toggle* Audio = nullptr;
  engine::Text* Version = nullptr;

  // Gift codes.
  engine::GameObject* inputGo = nullptr;
  engine::InputField* inputLiBao = nullptr;
  std::string inputValue;
  engine::Ref<engine::GameObject> GiftContent;
  std::vector<HttpCdkList> giftList;
  std::vector<GiftDataList> indexList;
  int httpMoney = 0;
  int Card = 0;
  bool isClose = false;
  std::shared_ptr<const engine::Template> ItemGo, ItemGoHero, ItemMoney, ItemTen, adOver;

  // Notice and version.
  std::string GetNotice;
  std::string GetTitle;
  std::optional<SystemData> systemData;
  std::string httpV;

 private:
  void FindControls();
  void SetUpAudioSwitch();
  void SetUpGiftEntry();
  void StartGameClicked();
  void ShowVersion(const std::string& version);
  void ShowTextBox(bool on);

  // Gift codes (LoginPanelCdk.cpp).
  void CreditGifts();
  void CreditHero(int heroId);
  void CreditRole(int roleId, int fragments, int position);
  void OpenDisplay();
  void CloseDisplay();
  engine::Routine PayOut();
  engine::Routine ShowGifts();
  engine::GameObject* PlaceItem(const std::shared_ptr<const engine::Template>& t);
  void PlaceRoleItem(const HttpCdkList& gift);
  void PlaceHeroItem(int heroId);

  engine::RoutineHandle payOut_;
  bool closeBound_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace game
