// SPDX-License-Identifier: MIT
#include "frame/StartMgr.h"

#include <iostream>

#include "data/SaveNotice.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "online/AdManager.h"
#include "online/LoginPanel.h"
#include "online/NetworkMgr.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteCache.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace game {
namespace {

// Boots the game and keeps its long-lived services. Awake builds the panel stack, the server
// client and the tables; Start then queues the device report, fills the picture lists and pushes
// the log-in panel. Broken tables make Awake request a quit, which Start checks before doing
// anything. After that, each update handles the back key and the running time count. Client and
// tables are static, so they outlive the component until the reset hook clears them for a new
// engine.
constexpr double kSecondPressWindow = 2.0;
constexpr float kQuitTextFade = 0.5f;

}  // namespace

StartMgr* StartMgr::Inst = nullptr;
std::unique_ptr<game::CsvCtr> StartMgr::csvCtr;
std::unique_ptr<game::NetworkMgr> StartMgr::networkMgr;
float StartMgr::mTime = 0.00001f;
float StartMgr::currentTime = 0;
int StartMgr::pictureLoads = 0;

// A new engine starts without a main manager or tables.
static engine::StaticReset resetStartMgr{[] {
  StartMgr::Inst = nullptr;
  StartMgr::csvCtr.reset();
  StartMgr::networkMgr.reset();
  StartMgr::mTime = 0.00001f;
  StartMgr::currentTime = 0;
  StartMgr::pictureLoads = 0;
}};

// Constructor and destructor are defined here because the header only forward-declares PanelMgr,
// and its unique_ptr needs the complete type to delete it.
StartMgr::StartMgr() = default;
StartMgr::~StartMgr() = default;

void StartMgr::Fields(engine::FieldVisitor& f) {
  f("IsDelectAllKey", IsDelectAllKey);
  f("NoviceGuidance", NoviceGuidance);
  f("AdMgrGo", AdMgrGo);
  f("QuitText", QuitText);
}

void StartMgr::Awake() {
  if (IsDelectAllKey) engine::Prefs::DeleteAll();
  if (UserMgr::GetSetpIndex() <= 5 && NoviceGuidance.get())
    engine::Instantiate(*NoviceGuidance.get(), gameObject());
  engine::DontDestroyOnLoad(gameObject());
  Inst = this;
  panelMgr = std::make_unique<game::PanelMgr>();
  networkMgr = std::make_unique<game::NetworkMgr>();
  SaveNotice::Watch();
  csvCtr = std::make_unique<game::CsvCtr>();
  if (!csvCtr->ok()) {
    // A broken table would run the game on half its data: stop here and say where.
    std::cerr << "dusktown: the configuration tables are broken:\n" << csvCtr->error() << "\n";
    engine::Engine::Instance().Quit(3);
    return;
  }
  // A borrowed pointer: csvCtr keeps ownership. It is set only once the tables have loaded without
  // error.
  UserMgr::Tables = csvCtr.get();
  MusicHelper::GetInstance()->PlayMusic(CommonText::GameLoginBg, true);
}

void StartMgr::Start() {
  // After broken tables Awake returned early and left UserMgr::Tables unset, so the log-in panel
  // must not be pushed.
  if (engine::Engine::Instance().quitRequested()) return;
  if (!AdManager::Inst && AdMgrGo.get()) engine::Instantiate(*AdMgrGo.get(), gameObject());
  // Sent once the launch panel is on the screen, together with its notice request: start-up
  // waits one time-out at most for the server, and never before the player sees the panel.
  networkMgr->AfterThisFrame([] {
    // The client is fetched again when the callback runs, since the static pointer may have been
    // reset by then.
    if (game::NetworkMgr* net = NetworkMgr()) net->OnUserDeviceInfo();
  });
  LoadPictureLists();
  UserMgr::CheckDay();
  panelMgr->Push(std::make_unique<LoginPanel>());
  SaveNotice::Ready();
}

void StartMgr::LoadPictureLists() {
  auto& cache = engine::Engine::Instance().Service<engine::SpriteCache>();
  bool loaded = false;
  auto fill = [&](std::vector<engine::Sprite>& list, std::vector<engine::Sprite>& array,
                  const std::string& path) {
    // A filled list is left alone, so a repeated call loads only the lists that are still empty.
    if (!list.empty()) return;
    array = cache.LoadAll(path);
    list = array;
    loaded = true;
  };
  fill(RoleImageList, RoleImage, RoleImagePath);
  fill(RoleImageShowList, RoleImageShow, RoleImageShowPath);
  fill(HeroImageList, HeroImage, HeroImagePath);
  fill(HeroFullImageList, HeroFullImage, HeroFullImagePath);
  fill(RoleDebrisList, RoleDebrisImg, RoleDebrisPath);
  fill(RoleQualityList, RoleQualityImg, RoleQualityPath);
  fill(RoleStarList, RoleStarImg, RoleStarPath);
  fill(RoleLightList, RoleLightImg, RoleLightPath);
  fill(RoleTagList, RoleTag, RoleTagPath);
  fill(RoleRebrisImgList, RoleRebrisImg, RoleRebrisImgPath);
  // Hero figures are templates rather than sprites, so they bypass fill but follow the same rule.
  if (HeroAnimList.empty()) {
    HeroAnim = engine::Resources::LoadAllTemplates(HeroAnimPath);
    HeroAnimList = HeroAnim;
    loaded = true;
  }
  fill(CheckPointList, CheckPointImg, CheckPointImgPath);
  // Counts calls that loaded something, not lists: a first call that fills them all adds 1.
  if (loaded) ++pictureLoads;
}

engine::Sprite StartMgr::FindPicture(const std::vector<engine::Sprite>& list,
                                     const std::string& name) {
  // Compares base names, so id 10003 finds the picture whose base name is "10003"; the first match
  // wins.
  for (const auto& s : list)
    if (engine::Resources::BaseName(s.name()) == name) return s;
  return {};
}

std::shared_ptr<const engine::Template> StartMgr::FindTemplate(
    const std::vector<std::shared_ptr<const engine::Template>>& list, const std::string& name) {
  for (const auto& t : list)
    if (t && engine::Resources::BaseName(t->source()) == name) return t;
  return nullptr;
}

void StartMgr::Update() {
  BackKey();
  if (isTime)
    currentTime += engine::Time::deltaTime();
  else
    currentTime = 0;
}

void StartMgr::BackKey() {
  double now = engine::Time::unscaledTime();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (QuitText) QuitText->transform().SetAsLastSibling();
    FadeQuitText(1);
    // A non-zero CountDown means an earlier press is still pending. Pressed at 10.0 s, a second
    // press at 11.5 s quits; without one, the first update past 12.0 s clears the state and fades
    // the hint out.
    if (CountDown != 0) {
      engine::Application::Quit();
    } else {
      CountDown = now;
      IsTiming = true;
    }
  }
  if (IsTiming && now - CountDown > kSecondPressWindow) {
    CountDown = 0;
    IsTiming = false;
    FadeQuitText(0);
  }
}

// The hint fades as a whole (its plate and its words), in unscaled time: a paused game shows it.
void StartMgr::FadeQuitText(float alpha) {
  auto* group = QuitText ? QuitText->GetComponent<engine::CanvasGroup>() : nullptr;
  // Without a canvas group only the hint is lost; the double press still quits.
  if (!group) return;
  engine::DOFade(group, alpha, kQuitTextFade).SetUpdate(true);
}

void StartMgr::OnDestroy() {
  // Clears the pointer only if it is still this object, so a newer instance stays registered.
  if (Inst == this) Inst = nullptr;
}

}  // namespace game
