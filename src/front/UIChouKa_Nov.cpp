// SPDX-License-Identifier: MIT
#include "front/UIChouKa_Nov.h"

#include <memory>

#include "collection/TenUI.h"
#include "data/UserMgr.h"
#include "frame/ActionCallBack.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "front/MaskBg.h"
#include "front/NoviceGuidance.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// The hand of step 3: it presses (scales down), then slides to the squad slot, over and over.
constexpr float kHandPressScale = 0.8f, kHandPressSeconds = 0.5f;
// The slide ends at this local height, and with the press before it one round of the hand takes
// two seconds.
constexpr float kHandSlideToY = 80, kHandSlideSeconds = 1.5f;

}  // namespace

// The order of the children under "Mask" decides the step numbers, so moving a child there changes
// the tour. All steps start hidden and StartSetp shows the one that is due.
void UIChouKa_Nov::Awake() {
  maskGo = gameObject()->FindChild("Mask");
  engine::GameObject* maskObject = maskGo.get();
  if (maskObject) {
    mask = maskObject->GetComponent<MaskBg>();
    AnimGo = maskObject->FindPath("Step_3/Target_4/Shou");
    ShouGo = maskObject->FindPath("Step_1/Shou");
    for (int i = 0; i < maskObject->childCount(); ++i) {
      engine::GameObject* step = maskObject->GetChild(i);
      step->SetActive(false);
      SetpGo.emplace_back(step);
    }
  }
  SetpListCount = static_cast<int>(SetpGo.size());
  NoviceGuidance::AddTriggersListener(gameObject(), engine::EventTriggerType::PointerDown,
                                      [this](engine::PointerEventData& e) { OnPress(e); });
}

// The drop listener is registered under `this`, which is the key both OnDestroy and OnDragDone use
// to remove it.
void UIChouKa_Nov::Start() {
  StartSetp();
  ActionCallBack::NovSetpAction.Add(this, [this] { OnDragDone(); });
}

void UIChouKa_Nov::OnDestroy() { ActionCallBack::NovSetpAction.Remove(this); }

// Steps count from 1 while the list counts from 0, so step 3 is SetpGo[2]. A number outside the
// list gives null, which callers treat as nothing to show.
engine::GameObject* UIChouKa_Nov::Step(int step) const {
  if (step < 1 || step > SetpListCount) return nullptr;
  return SetpGo[static_cast<std::size_t>(step - 1)].get();
}

engine::GameObject* UIChouKa_Nov::StepChild(int step, const char* name) const {
  engine::GameObject* go = Step(step);
  return go ? go->FindPath(name) : nullptr;
}

void UIChouKa_Nov::CatchPresses(bool on) {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(on);
}

// The saved index wins over CurSetp only for 3, 4 and 5. Index 3 gives step 2, and 4 or 5 gives
// step 3; with any other value CurSetp stands, so a new overlay that finds index 2 begins again at
// step 1.
void UIChouKa_Nov::StartSetp() {
  const int index = UserMgr::GetSetpIndex();
  if (index == 3)
    CurSetp = 2;
  else if (index == 4 || index == 5)
    CurSetp = 3;
  engine::GameObject* step = Step(CurSetp);
  if (!step) return;
  step->SetActive(true);
  MaskBg* hole = mask;
  switch (CurSetp) {
    case 1:
      if (hole) hole->SetTarget(StepChild(1, "Target_1"));
      break;
    case 2:
      if (hole) hole->SetTarget(StepChild(2, "Target_3"));
      break;
    case 3:
      if (engine::GameObject* hand = AnimGo.get()) {
        // StartSetp can reach step 3 more than once, and killing the old loop first keeps two of
        // them from moving the same hand.
        handLoop_.Kill();
        handLoop_ = engine::Sequence::Create();
        handLoop_.Append(engine::DOScale(hand->transform(), kHandPressScale, kHandPressSeconds))
            .Append(engine::DOLocalMoveY(hand->transform(), kHandSlideToY, kHandSlideSeconds))
            .SetLoops(-1)
            .SetTarget(hand);
      }
      if (hole) hole->SetTarget(StepChild(3, "Target_4"));
      CatchPresses(false);  // the player drags the real card through the hole
      break;
    case 4:
      if (hole) hole->SetTarget(StepChild(4, "Target_5"));
      break;
    default:
      break;
  }
}

void UIChouKa_Nov::OnPress(engine::PointerEventData& e) {
  // Only a press on the overlay itself, which shows only through the hole, counts.
  if (e.pointerCurrentRaycast.gameObject.get() != gameObject()) return;
  switch (CurSetp) {
    case 1: {
      engine::GameObject* second = StepChild(1, "Target_2");
      // The active state of "Target_2" tells the two presses of step 1 apart. The first press
      // finds it active, moves the hole and the hand to it and switches it off; the second finds
      // it inactive and goes on to step 2.
      if (second && second->activeSelf()) {
        UserMgr::SetSetpIndex(2);
        if (mask) mask->SetTarget(second);
        second->SetActive(false);
        if (auto* hand = ShouGo ? engine::RectTransform::Of(ShouGo.get()) : nullptr)
          hand->SetAnchoredPosition({SecondTargetHandX, SecondTargetHandY});
        return;
      }
      // The index is saved before StartSetp runs, because StartSetp reads it back to choose the
      // step.
      UserMgr::SetSetpIndex(3);
      if (engine::GameObject* step = Step(1)) step->SetActive(false);
      CurSetp = 2;
      StartSetp();
      return;
    }
    case 2: {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      UserMgr::SetSetpIndex(4);
      if (engine::GameObject* step = Step(2)) step->SetActive(false);
      // Step 3 is set up now, while the overlay is being hidden, so it is ready when the overlay
      // is shown again.
      CurSetp = 3;
      StartSetp();
      // The overlay waits, hidden, behind the ten-draw; the draw panel's next push shows it.
      gameObject()->SetActive(false);
      if (PanelMgr* panels = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr) {
        // Nothing of this overlay is used once the panels start to change.
        panels->Pop();
        panels->Push(std::make_unique<TenUI>());  // the tour's ten-draw spends no free one
      }
      return;
    }
    case 4:
      UserMgr::SetSetpIndex(7);
      // The pointer is kept in a local because two calls are made on it, and no member is touched
      // after them.
      if (NoviceGuidance* guide = NoviceGuidance::Inst) {
        guide->DestroyUI(NoviceGuidance::ChouKaName);
        guide->DestroyInst();
      }
      return;
    default:
      return;  // step 3 waits for the drop
  }
}

// Runs once, since it removes its own listener first. StartSetp would go back to step 3 if the
// saved index were still 4 or 5, so step 4 opens only when the index has moved on by the time of
// the drop.
void UIChouKa_Nov::OnDragDone() {
  ActionCallBack::NovSetpAction.Remove(this);
  handLoop_.Kill();
  if (engine::GameObject* step = Step(3)) step->SetActive(false);
  CurSetp = 4;
  StartSetp();
  // Step 3 turned the root's raycast off, and the closing press of step 4 can't arrive until it is
  // on again.
  CatchPresses(true);
}

}  // namespace game
