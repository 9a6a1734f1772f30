// SPDX-License-Identifier: MIT
#include "collection/UIChoukaOdds.h"

#include <cstdio>

#include "collection/ChoukaOdds.h"
#include "data/CsvCtr.h"
#include "data/LocalMgr.h"
#include "data/UserMgr.h"
#include "frame/CommonText.h"
#include "frame/MusicHelper.h"
#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

// Fills the odds box when it opens. OddsText sums the in-memory draw weights, has ChoukaOdds group
// them by quality and formats each group as one line with Percent, while OnEnter adds the pity
// rule and binds the close button. The texts are set once per opening, so later weight changes
// appear on the next one.
const char* QualityName(int quality) {
  switch (quality) {
    case 4:
      return "金色";
    case 3:
      return "紫色";
    case 2:
      return "蓝色";
    case 1:
      return "绿色";
    default:
      return "其他";
  }
}

}  // namespace

UIChoukaOdds::UIChoukaOdds() : BasePanel(std::make_unique<game::UIType>(path)) {}

std::string UIChoukaOdds::Percent(double chance) {
  char buf[32];
  // Takes a fraction, not a percentage: 0.125 becomes "12.50%".
  std::snprintf(buf, sizeof buf, "%.2f%%", chance * 100.0);
  return buf;
}

std::string UIChoukaOdds::OddsText() {
  // Without loaded tables the list stays blank.
  if (!StartMgr::csvCtr) return "";
  // The rows as the next ten-draw will read them: the weights in memory, the pity growth
  // included, over the total a ten-draw panel sums when it opens.
  const auto& rows = StartMgr::csvCtr->choukaData;
  std::string text;
  for (const ChoukaOdds::QualityChance& q : ChoukaOdds::ByQuality(rows, ChoukaOdds::Total(rows))) {
    if (!text.empty()) text += "\n";
    text += std::string(QualityName(q.quality)) + "角色　整卡 " + Percent(q.role) + "　碎片 " +
            Percent(q.debris);
  }
  return text;
}

void UIChoukaOdds::OnEnter() {
  OddsList = UITool()->GetOrAddComponentInChildren<engine::Text>("OddsList");
  PityText = UITool()->GetOrAddComponentInChildren<engine::Text>("PityText");
  if (OddsList) OddsList->SetText(OddsText());
  if (PityText) {
    // No stored draw record means no ten-draw yet, so the first-draw promise is added.
    bool firstToCome =
        !LocalMgr::GetInstance().GetStringClass<ChouKaNum>(UserMgr::CurrentUserChoukaNum);
    PityText->SetText(std::string(PityRule) +
                      (firstToCome ? std::string("\n") + FirstDrawRule : ""));
  }
  // Captured by value, so the click handler reads nothing from this panel.
  game::PanelMgr* mgr = PanelMgr();
  if (auto* close = UITool()->GetOrAddComponentInChildren<engine::Button>("CloseBtn"))
    close->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Pop();
    });
}

}  // namespace game
