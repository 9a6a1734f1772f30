// SPDX-License-Identifier: MIT
#include "frame/UITipsPanel.h"

#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/UITool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

// Shows one message and closes on its button. The text is kept in str because the label is only
// looked up in OnEnter, which writes the text and hooks up the click that pops the panel.
UITipsPanel::UITipsPanel(std::string s)
    : BasePanel(std::make_unique<game::UIType>(path)), str(std::move(s)) {}

void UITipsPanel::OnEnter() {
  text = UITool()->GetOrAddComponentInChildren<engine::Text>("Text");
  btn = UITool()->GetOrAddComponentInChildren<engine::Button>("Button");
  if (text) text->SetText(str);
  if (btn) {
    game::PanelMgr* mgr = PanelMgr();
    btn->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Pop();
    });
  }
}

}  // namespace game
