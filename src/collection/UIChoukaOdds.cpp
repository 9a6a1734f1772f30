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

// Fills the odds box when the panel opens. OnEnter looks up the text fields, asks OddsColumns for
// the three columns and adds the pity sentence. OddsColumns walks the chances that ChoukaOdds
// works out from the loaded draw table and adds one line per quality to all three strings, so line
// n of one column belongs to line n of the others.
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

// Takes a fraction, not a percentage: 0.004 becomes 0.4 and prints as "0.40%". A chance as small
// as 0.00001 shows as "0.00%".
std::string UIChoukaOdds::Percent(double chance) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", chance * 100.0);
  return buf;
}

UIChoukaOdds::Columns UIChoukaOdds::OddsColumns() {
  Columns out;
  // Without the tables object the columns stay empty and the box opens with blank texts.
  if (!StartMgr::csvCtr) return out;
  // The rows as the next ten-draw will read them: the weights in memory, the pity growth
  // included, over the total a ten-draw panel sums when it opens.
  const auto& rows = StartMgr::csvCtr->choukaData;
  for (const ChoukaOdds::QualityChance& q : ChoukaOdds::ByQuality(rows, ChoukaOdds::Total(rows))) {
    // The break goes before each entry but the first, so no column ends in an empty line. Testing
    // the quality column is enough, because it is never empty after one entry.
    if (!out.quality.empty()) {
      out.quality += "\n";
      out.role += "\n";
      out.debris += "\n";
    }
    out.quality += std::string(QualityName(q.quality)) + "角色";
    out.role += Percent(q.role);
    out.debris += Percent(q.debris);
  }
  return out;
}

void UIChoukaOdds::OnEnter() {
  QualityColumn = UITool()->GetOrAddComponentInChildren<engine::Text>("QualityColumn");
  RoleColumn = UITool()->GetOrAddComponentInChildren<engine::Text>("RoleColumn");
  DebrisColumn = UITool()->GetOrAddComponentInChildren<engine::Text>("DebrisColumn");
  PityText = UITool()->GetOrAddComponentInChildren<engine::Text>("PityText");
  const Columns columns = OddsColumns();
  if (QualityColumn) QualityColumn->SetText(columns.quality);
  if (RoleColumn) RoleColumn->SetText(columns.role);
  if (DebrisColumn) DebrisColumn->SetText(columns.debris);
  if (PityText) {
    // True while no draw count record can be read; an unreadable record counts as absent too.
    bool firstToCome =
        !LocalMgr::GetInstance().GetStringClass<ChouKaNum>(UserMgr::CurrentUserChoukaNum);
    PityText->SetText(std::string(PityRule) +
                      (firstToCome ? std::string("\n") + FirstDrawRule : ""));
  }
  game::PanelMgr* mgr = PanelMgr();
  if (auto* close = UITool()->GetOrAddComponentInChildren<engine::Button>("CloseBtn"))
    close->onClick.Add(this, [mgr] {
      MusicHelper::GetInstance()->PlayEffect(CommonText::CommonClickBg);
      mgr->Pop();
    });
}

}  // namespace game
