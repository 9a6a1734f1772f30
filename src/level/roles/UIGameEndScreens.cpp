// SPDX-License-Identifier: MIT
// The level end's screen animations. They run in unscaled time, as the game stands frozen
// behind them.
#include <initializer_list>

#include "frame/GameEnums.h"
#include "frame/StartMgr.h"
#include "level/roles/UIGameEnd.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

constexpr float kVictoryGrow = 0.5f;
constexpr float kVictoryPause = 0.5f;
constexpr float kButtonGrow = 0.1f;
constexpr float kDefeatDrop = 0.3f;
const engine::Vec3 kDefeatRest{0, 356, 0};
const engine::Vec3 kDefeatPunch{0, 125, 0};
constexpr float kDefeatPunchSeconds = 1;
constexpr int kDefeatVibrato = 10;

void Show(engine::GameObject* bg, std::initializer_list<const char*> names) {
  if (!bg) return;
  for (const char* name : names)
    if (engine::GameObject* go = bg->FindPath(name)) go->SetActive(true);
}

void GrowButtons(engine::Sequence& s, std::initializer_list<engine::Button*> buttons) {
  for (engine::Button* b : buttons)
    if (b) s.Append(engine::DOScale(b->transform(), 1.f, kButtonGrow));
}

}  // namespace

// "Bg" grows to full size, then shows its texts; half a second later the two buttons pop up.
void UIGameEnd::PlayVictoryAnimation() {
  engine::GameObject* bg = GameSuccessGo ? GameSuccessGo->FindPath("Bg") : nullptr;
  if (!bg) return;
  const bool stage = StartMgr::Inst && StartMgr::Inst->GetCurrentMoShi() ==
                                           static_cast<int>(StartGameMoShi::ChuangGuan);
  auto s = engine::Sequence::Create();
  s.Append(engine::DOScale(bg->transform(), 1.f, kVictoryGrow));
  s.AppendCallback([bg, stage] {
    Show(bg, {"Text", "Image", "GetMoneyNum"});
    if (stage) Show(bg, {"GetCJNum"});
  });
  s.AppendInterval(kVictoryPause);
  GrowButtons(s, {Submit_Btn, AD_Btn});
  s.SetTarget(GameSuccessGo).SetUpdate(true);
}

// "Bg" drops in and shakes, then shows its texts; the three buttons pop up one after another.
void UIGameEnd::PlayDefeatAnimation() {
  engine::GameObject* bg = GameFailGo ? GameFailGo->FindPath("Bg") : nullptr;
  if (!bg) return;
  auto s = engine::Sequence::Create();
  s.Append(engine::DOLocalMove(bg->transform(), kDefeatRest, kDefeatDrop)
               .SetEase(engine::Ease::InQuint));
  s.Append(engine::DOPunchPosition(bg->transform(), kDefeatPunch, kDefeatPunchSeconds,
                                   kDefeatVibrato, 0, false)
               .SetEase(engine::Ease::OutQuad));
  s.AppendCallback([bg] { Show(bg, {"Text", "Image", "GetMoneyNum"}); });
  GrowButtons(s, {Resurrection_Btn, AD_Btn, Submit_Btn});
  s.SetTarget(GameFailGo).SetUpdate(true);
}

}  // namespace game
