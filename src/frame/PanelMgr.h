// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "frame/UIMgr.h"
#include "platform/core/Event.h"

namespace game {

class BasePanel;

/// The stack of panels, owned by the main manager. Push pauses the panel below and shows the
/// new one; Pop destroys the top panel's screen and resumes the one below.
class PanelMgr {
 public:
  PanelMgr();
  ~PanelMgr();

  void Push(std::unique_ptr<BasePanel> nextpanel);
  /// The top panel's OnExit runs while it is still on the stack, then it leaves and the panel
  /// below resumes. Popping an empty stack does nothing.
  void Pop();
  /// Takes `panel` off the stack wherever it sits: its OnExit runs and it leaves. The panels
  /// above it stay as they are (a message box over it keeps its touches); when it was the top,
  /// the panel below resumes. A panel that is not on the stack is left alone.
  void Remove(BasePanel* panel);

  BasePanel* Top() const { return stackPanel.empty() ? nullptr : stackPanel.back().get(); }
  std::size_t Count() const { return stackPanel.size(); }

  /// Raised after every push with the new panel (the novice guidance listens).
  static engine::Event<BasePanel*> PanelPushed;

  std::vector<std::unique_ptr<BasePanel>> stackPanel;  // the top is the back
  game::UIMgr UIMgr;

 private:
  // Popped panels are kept to the end of the frame: a panel may pop itself from its own handler.
  std::vector<std::unique_ptr<BasePanel>> retired_;
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  BasePanel* exiting_ = nullptr;  // the panel whose OnExit runs
  void RetireLater(std::unique_ptr<BasePanel> panel);
};

}  // namespace game
