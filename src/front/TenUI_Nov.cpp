// SPDX-License-Identifier: MIT
#include "front/TenUI_Nov.h"

#include <memory>

#include "collection/UIChouKaPanel.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "front/MaskBg.h"
#include "front/NoviceGuidance.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace game {

// Turns a click in the hole into the end of the ten-draw step. Awake finds the mask and registers
// the click, and Start opens the hole; OnClick then moves the step on, removes the overlay and
// swaps the top panel for a new draw panel.
void TenUI_Nov::Awake() {
  if (engine::GameObject* maskGo = gameObject()->FindChild("Mask"))
    mask = maskGo->GetComponent<MaskBg>();
  NoviceGuidance::AddTriggersListener(gameObject(), engine::EventTriggerType::PointerClick,
                                      [this](engine::PointerEventData& e) { OnClick(e); });
}

void TenUI_Nov::Start() {
  if (mask) mask->SetTarget(gameObject()->FindPath("Mask/Target_5"));
}

void TenUI_Nov::OnClick(engine::PointerEventData& e) {
  // A click whose raycast hit another object, such as the mask outside the hole, does not count.
  if (e.pointerCurrentRaycast.gameObject.get() != gameObject()) return;
  MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
  // Set before the push below: 5 is still under the draw panel's limit of 6, so its overlay can
  // appear.
  UserMgr::SetSetpIndex(5);
  // This destroys the overlay the handler belongs to, so the lines after it use no members.
  if (NoviceGuidance* guide = NoviceGuidance::Inst) guide->DestroyUI(NoviceGuidance::TenName);
  PanelMgr* panels = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr;
  if (!panels) return;
  panels->Pop();
  panels->Push(std::make_unique<UIChouKaPanel>());
}

}  // namespace game
