// SPDX-License-Identifier: MIT
#include "data/SaveNotice.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "frame/PanelMgr.h"
#include "frame/StartMgr.h"
#include "frame/UITipsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace game {
namespace {

/// The message box of a save notice, told apart from every other by its class.
class SaveNoticePanel final : public UITipsPanel {
 public:
  using UITipsPanel::UITipsPanel;
};

std::string SaveProblemReason(const engine::StoreFailure& f) {
  switch (f.problem) {
    case engine::StoreProblem::ReadOnly:
      return "存档文件或它所在的文件夹是只读的";
    case engine::StoreProblem::Locked:
      return "存档正被另一个程序占用";
    case engine::StoreProblem::DiskFull:
      return "磁盘空间已满";
    case engine::StoreProblem::Damaged:
      return "存档文件已损坏";
    default:
      return "读写存档出错（" + f.detail + "）";
  }
}

int saveNoticeTag = 0;           // the owner of the store listener
bool noticesReady = false;       // the main manager's first panel is up
bool movedAsideWaiting = false;  // the moved-aside notice is among those waiting
std::vector<std::string> noticesWaiting;

bool NoticeShowing(const PanelMgr& panels) {
  return std::any_of(panels.stackPanel.begin(), panels.stackPanel.end(),
                     [](const auto& p) { return SaveNotice::IsNotice(p.get()); });
}

}  // namespace

// A new engine starts with nothing waiting to be told.
static engine::StaticReset resetSaveNotice{[] {
  noticesReady = movedAsideWaiting = false;
  noticesWaiting.clear();
}};

std::string SaveNotice::SaveFailedText(const engine::StoreFailure& failure) {
  return "保存失败：" + SaveProblemReason(failure) + "。刚才的进度没有保存。";
}

std::string SaveNotice::ReadOnlyRunText(const engine::StoreFailure& failure) {
  return "存档无法写入：" + SaveProblemReason(failure) + "。本次游戏的进度不会被保存。";
}

std::string SaveNotice::MovedAsideText(const std::string& keptAs) {
  return "存档文件已损坏，原来的进度保存在 " + keptAs + " 中，游戏为你开始了新的存档。";
}

bool SaveNotice::IsNotice(const BasePanel* panel) {
  return dynamic_cast<const SaveNoticePanel*>(panel) != nullptr;
}

void SaveNotice::ReplaceBelowNotices(PanelMgr& panels, std::unique_ptr<BasePanel> panel) {
  std::vector<std::string> texts;  // top first
  while (IsNotice(panels.Top())) {
    texts.push_back(static_cast<const UITipsPanel*>(panels.Top())->str);
    panels.Pop();
  }
  panels.Pop();
  // A save that fails while the panel opens waits to be told with the notices, as at start.
  const bool ready = noticesReady;
  noticesReady = false;
  panels.Push(std::move(panel));
  noticesReady = ready;
  for (auto text = texts.rbegin(); text != texts.rend(); ++text)
    panels.Push(std::make_unique<SaveNoticePanel>(*text));
  std::vector<std::string> waiting;
  waiting.swap(noticesWaiting);
  for (const std::string& text : waiting)
    if (std::find(texts.begin(), texts.end(), text) == texts.end())
      panels.Push(std::make_unique<SaveNoticePanel>(text));
}

void SaveNotice::Watch() {
  noticesReady = movedAsideWaiting = false;
  noticesWaiting.clear();
  engine::Prefs::WriteFailed.Remove(&saveNoticeTag);
  engine::Prefs::WriteFailed.Add(
      &saveNoticeTag, [](const engine::StoreFailure& failure) { Show(SaveFailedText(failure)); });
  if (const engine::StoreFailure& problem = engine::Prefs::OpenProblem())
    noticesWaiting.push_back(ReadOnlyRunText(problem));
  if (auto aside = engine::Prefs::MovedAside()) {
    noticesWaiting.push_back(MovedAsideText(aside->string()));
    movedAsideWaiting = true;
  }
}

void SaveNotice::Ready() {
  PanelMgr* panels = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr;
  if (!panels) return;
  noticesReady = true;
  std::vector<std::string> texts;
  texts.swap(noticesWaiting);
  for (const std::string& text : texts) panels->Push(std::make_unique<SaveNoticePanel>(text));
  // Told once: the next start says nothing more about it.
  if (movedAsideWaiting) engine::Prefs::ForgetMovedAside();
  movedAsideWaiting = false;
}

void SaveNotice::Show(const std::string& text) {
  PanelMgr* panels = StartMgr::Inst ? StartMgr::Inst->panelMgr.get() : nullptr;
  if (!noticesReady || !panels) {
    // A store that takes no writes this run is told once at start; its failed saves until
    // then need no boxes of their own.
    if (engine::Prefs::OpenProblem()) return;
    if (std::find(noticesWaiting.begin(), noticesWaiting.end(), text) == noticesWaiting.end())
      noticesWaiting.push_back(text);
    return;
  }
  // One notice at a time: failures while one is up are in the log already.
  if (NoticeShowing(*panels)) return;
  panels->Push(std::make_unique<SaveNoticePanel>(text));
}

}  // namespace game
