// SPDX-License-Identifier: MIT
#include "online/LoginPanel.h"

#include "data/GameSavedFile.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UISceneLoading.h"
#include "frame/UITool.h"
#include "front/UILobbyPanel.h"
#include "online/HttpClass.h"
#include "online/NetworkMgr.h"
#include "online/ServerReply.h"
#include "online/records/HttpNoticeData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {
namespace {

// Runs the launch screen from its first frame to the lobby. OnEnter loads the templates, finds the
// controls, wires them, readies the saved data through StartGames and leaves the notice request
// for after the frame. The start button works without the server, while the notice and gift
// buttons stay hidden until a readable notice reply arrives. The handlers share the control
// references and `inputValue`, so FindControls has to run before any of the set-up steps. Pressing
// start replaces this panel with the loading panel and then with the lobby.
constexpr const char* kLaunchMusicVolumeKey = "AudioBackGroundVolume";

// Effects and music switch together between full and silent. A volume in between is not
// remembered: off and on again gives 1.
void SetLaunchSound(bool on) {
  MusicHelper* music = MusicHelper::GetInstance();
  music->SetAudioEffectVolumns(on ? 1.f : 0.f);
  music->SetAudioBackgroundVolumns(on ? 1.f : 0.f);
}

// Both overloads pass over a control that is absent, so callers can show or hide without testing
// first.
void ShowLaunchObject(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void ShowLaunchObject(engine::Button* button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

}  // namespace

LoginPanel::LoginPanel() : BasePanel(std::make_unique<game::UIType>(path)) {}

LoginPanel::~LoginPanel() {
  // The display's routines run on the main manager; they must not outlive the panel.
  if (payOut_ && StartMgr::Inst) StartMgr::Inst->StopCoroutine(payOut_);
}

void LoginPanel::OnEnter() {
  systemData = LocalMgr::GetInstance().GetStringClass<SystemData>(GameSavedFile::SystemData);
  // The templates are loaded up front and kept for PlaceItem, which the reward display calls much
  // later; PlaceItem places nothing when its template is null.
  ItemGo = engine::Resources::LoadTemplate(ItemPath);
  ItemGoHero = engine::Resources::LoadTemplate(HeroItemPath);
  ItemMoney = engine::Resources::LoadTemplate(MoneyPath);
  ItemTen = engine::Resources::LoadTemplate(TenPath);
  adOver = engine::Resources::LoadTemplate(AdOverPath);
  FindControls();

  // Looks for the button inside `box`, so the box must already have been found. The handler holds
  // its own reference to the box, and ShowLaunchObject tests it again at the click.
  auto hideOnClick = [this](const char* button, engine::Ref<engine::GameObject> box) {
    engine::GameObject* owner = box.get();
    engine::GameObject* go = owner ? owner->FindChild(button) : nullptr;
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr)
      b->onClick.Add(this, [box] {
        MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
        ShowLaunchObject(box, false);
      });
  };
  hideOnClick("YongHuClose", YongHu);
  hideOnClick("YinSiClose", YinSi);
  ShowLaunchObject(YongHu, false);
  ShowLaunchObject(YinSi, false);

  // The text of the saved record, or of the build when nothing is saved, stands only until
  // StartGames below replaces it.
  ShowVersion(systemData ? systemData->version : std::string(DUSK_VERSION));
  ShowLaunchObject(TextBox, false);
  ShowLaunchObject(StartGame, false);
  // These two stay hidden until OnNoticeReply has read a reply; StartGame and TextBox are shown
  // again by StartGames within this call.
  ShowLaunchObject(Affiche, false);
  ShowLaunchObject(Giftbag, false);
  SetUpAudioSwitch();
  SetUpGiftEntry();
  StartGames();
  // The notice is asked for once the panel is on the screen, so a slow server never keeps it
  // from showing.
  if (game::NetworkMgr* net = StartMgr::NetworkMgr()) {
    // The queued call can outlive the panel. The weak pointer expires with `alive_`, so
    // GetNoticeValue is not run on a destroyed panel.
    std::weak_ptr<char> alive = alive_;
    net->AfterThisFrame([this, alive] {
      if (!alive.expired()) GetNoticeValue();
    });
  }
}

void LoginPanel::FindControls() {
  game::UITool* tool = UITool();
  auto find = [tool](const char* name) {
    return engine::Ref<engine::GameObject>(tool->FindChildObject(name));
  };
  StartGame = tool->GetOrAddComponentInChildren<engine::Button>("StartGame");
  Affiche = tool->GetOrAddComponentInChildren<engine::Button>("Affiche");
  Giftbag = tool->GetOrAddComponentInChildren<engine::Button>("Giftbag");
  BtnOKLiBao = tool->GetOrAddComponentInChildren<engine::Button>("BtnOKLiBao");
  BtnOKDuiHuan = tool->GetOrAddComponentInChildren<engine::Button>("BtnOKDuiHuan");
  TextBox = find("TextBox");
  UINotice = find("UINotice");
  UILiBao = find("UILiBao");
  UIDuiHuan = find("UIDuiHuan");
  UICommon = find("UICommon");
  YongHu = find("YongHu");
  YinSi = find("YinSi");
  SliderDownLoad = tool->GetOrAddComponentInChildren<engine::Slider>("UISlider");
  TxtNeiRong = tool->GetOrAddComponentInChildren<engine::Text>("TxtNeiRong");
  NoticeTitle = tool->GetOrAddComponentInChildren<engine::Text>("NoticeTitle");
  Audio = tool->GetOrAddComponentInChildren<engine::Toggle>("Audio");
  Version = tool->GetOrAddComponentInChildren<engine::Text>("Version");
}

void LoginPanel::ShowVersion(const std::string& version) {
  if (Version) Version->SetText("当前版本：V" + version);
}

void LoginPanel::ShowTextBox(bool on) { ShowLaunchObject(TextBox, on); }

void LoginPanel::SetUpAudioSwitch() {
  if (!Audio) return;
  // The switch on means sound off. A stored music volume decides where it starts.
  if (engine::Prefs::HasKey(kLaunchMusicVolumeKey)) {
    // Only a stored volume of exactly 1 counts as sound on. With 0.5 stored, the switch starts on
    // and both volumes are set to 0. With nothing stored, switch and volumes are left as they are.
    if (engine::Prefs::GetFloat(kLaunchMusicVolumeKey) != 1.f) {
      // The switch is set without notifying, so the volumes are changed by the explicit call that
      // follows and not through a listener.
      Audio->SetIsOnWithoutNotify(true);
      SetLaunchSound(false);
    } else {
      Audio->SetIsOnWithoutNotify(false);
    }
  }
  // The value is inverted because the switch on means silence.
  Audio->onValueChanged.Add(this, [](bool on) { SetLaunchSound(!on); });
}

void LoginPanel::SetUpGiftEntry() {
  ShowLaunchObject(UICommon, false);
  ShowLaunchObject(UINotice, false);
  ShowLaunchObject(UILiBao, false);
  ShowLaunchObject(UIDuiHuan, false);
  if (engine::GameObject* entry = UILiBao.get()) {
    game::UITool::AddTriggersListener(
        entry, engine::EventTriggerType::PointerClick, [this](engine::PointerEventData& e) {
          engine::GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
          // Only a click on the UILiBao object itself closes the entry. A click that lands on
          // something inside it, such as the input field, has another object under the pointer and
          // leaves it open.
          if (!hit || hit->name() != "UILiBao") return;
          ShowLaunchObject(UILiBao, false);
          ShowTextBox(true);
        });
    // Without an entry object `inputGo` stays null, so no input field is wired and `inputValue`
    // stays empty; OnGiftCodeSend answers an empty code with a tip.
    inputGo = entry->FindPath("Bg/InputField");
  }
  // The rewards are placed as children of this box, and CloseDisplay empties it again.
  if (engine::GameObject* display = UIDuiHuan.get()) GiftContent = display->FindPath("Bg/Box");
  inputLiBao = inputGo ? inputGo->GetComponent<engine::InputField>() : nullptr;
  if (inputLiBao) {
    engine::GameObject* tip = inputGo->FindPath("TipImage");
    engine::Ref<engine::GameObject> tipRef(tip);
    inputLiBao->onValueChanged.Add(this, [this, tipRef](const std::string& value) {
      // OnGiftCodeSend reads this copy and not the field, so it has to follow each change. The
      // hint image shows only while the text is empty.
      inputValue = value;
      if (tipRef) tipRef->SetActive(value.empty());
    });
  }
}

void LoginPanel::StartGames() {
  UserMgr::checkPointClass =
      LocalMgr::GetInstance().GetStringClass<CheckPointClass>(UserMgr::CheckPointListKey);
  // A player with no saved map list gets a new one here, before the start button can be pressed.
  if (!UserMgr::checkPointClass) UserMgr::InitUserCheckPointData();
  UserMgr::HasAd = LocalMgr::GetInstance().GetAdPlayCtrl();
  if (SliderDownLoad) SliderDownLoad->gameObject()->SetActive(false);
  ShowLaunchObject(StartGame, true);
  ShowTextBox(true);
  // No version comes from the server in this game: the record always shows 1.0.
  systemData = SystemData{ShownVersion};
  LocalMgr::GetInstance().SetStringClass(GameSavedFile::SystemData, *systemData);
  ShowVersion(systemData->version);

  if (StartGame) StartGame->onClick.Add(this, [this] { StartGameClicked(); });
  // The log text is copied into the handler, which runs long after this function has returned.
  auto showBox = [this](const char* button, engine::Ref<engine::GameObject> box, const char* log) {
    if (auto* b = UITool()->GetOrAddComponentInChildren<engine::Button>(button))
      b->onClick.Add(this, [box, log = std::string(log)] {
        MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
        engine::Log::Info(log);
        ShowLaunchObject(box, true);
      });
  };
  showBox("AgrBtn", YongHu, "用户协议");
  showBox("PriBtn", YinSi, "隐私政策");
}

void LoginPanel::GetNoticeValue() {
  game::NetworkMgr* net = StartMgr::NetworkMgr();
  if (!net) return;
  // Sign and time are taken from one stamp so that they belong together in the request.
  const NetworkMgr::Stamp stamp = NetworkMgr::NewStamp();
  HttpNoticeData request;
  request.id = 1;
  request.sign = stamp.sign;
  request.time = stamp.time;
  // The callback has run when HttpPost returns (or, sent together with others, when they
  // have all come back).
  net->HttpPost(HttpClass::announce, &request, "POST",
                [this](bool isOk, const std::string& text) { OnNoticeReply(isOk, text); });
}

// A failed or unreadable reply returns before either button is shown, leaving the rest of the
// panel usable.
void LoginPanel::OnNoticeReply(bool isOk, const std::string& body) {
  if (!isOk) return;
  std::optional<ServerReply> reply = ServerReply::Parse(body);
  if (!reply) {
    engine::Log::Warning("公告回复无法读取");
    return;
  }
  // Data that is null, a list or a plain value is treated as an empty object, so both texts come
  // out empty instead of the lookups failing.
  const engine::Json data =
      reply->data.is_object() ? engine::Json(reply->data) : engine::Json::object();
  // Missing and null members give "", strings are taken without their quotes, and other values are
  // written as JSON: the number 5 gives "5".
  auto asText = [&data](const char* key) -> std::string {
    if (!data.contains(key) || data[key].is_null()) return "";
    return data[key].is_string() ? data[key].get<std::string>() : data[key].dump();
  };
  GetNotice = asText("content");
  GetTitle = asText("title");
  UINoticeFunc();
  UIGiftbagFunc();
}

void LoginPanel::UINoticeFunc() {
  ShowLaunchObject(Affiche, true);
  // A server with no notice set sends empty texts: the panel's own welcome stays then.
  if (TxtNeiRong && !GetNotice.empty()) TxtNeiRong->SetText(GetNotice);
  if (NoticeTitle && !GetTitle.empty()) NoticeTitle->SetText(GetTitle);
  if (Affiche)
    Affiche->onClick.Add(this, [this] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      ShowLaunchObject(UINotice, true);
      // TextBox is hidden while the notice is open, and the notice's own button brings it back.
      ShowTextBox(false);
    });
  engine::GameObject* ok = UINotice ? UINotice->FindPath("Box/BtnOKNotice") : nullptr;
  if (auto* b = ok ? ok->GetComponent<engine::Button>() : nullptr)
    b->onClick.Add(this, [this] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      ShowLaunchObject(UINotice, false);
      ShowTextBox(true);
    });
}

void LoginPanel::UIGiftbagFunc() {
  ShowLaunchObject(Giftbag, true);
  if (Giftbag)
    Giftbag->onClick.Add(this, [this] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      ShowLaunchObject(UILiBao, true);
      // TextBox stays hidden through the code entry and the reward display. A click on the entry's
      // background or CloseDisplay shows it again.
      ShowTextBox(false);
    });
  if (BtnOKLiBao) BtnOKLiBao->onClick.Add(this, [this] { OnGiftCodeSend(); });
}

void LoginPanel::StartGameClicked() {
  MusicHelper::GetInstance()->PlayEffect(CommonText::StartGameUIBg);
  if (game::NetworkMgr* net = StartMgr::NetworkMgr()) net->OnRoleAndHeroNum();
  // The manager is fetched before the first Pop, which may end this panel's life; everything after
  // it uses the local pointer and no member.
  game::PanelMgr* mgr = PanelMgr();
  mgr->Pop();
  // The loading panel covers the scene change and is popped once LoadScene has returned, so the
  // lobby panel takes its place and does not stack on top of it.
  mgr->Push(std::make_unique<UISceneLoading>());
  engine::Engine::Instance().LoadScene(CommonText::GameLobby);
  mgr->Pop();
  mgr->Push(std::make_unique<UILobbyPanel>());
  engine::Log::Info("进入选择界面");
}

}  // namespace game
