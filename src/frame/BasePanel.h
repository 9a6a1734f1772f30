// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "frame/UIType.h"

namespace game {

class PanelMgr;
class UIMgr;
class UITool;

/// A screen or pop-up on the panel stack. The stack sets the tool, itself and the screen maker
/// when the panel is pushed; the panel finds and fills its controls in OnEnter. A panel object
/// lives from its push to its pop and is never pushed again.
class BasePanel {
 public:
  explicit BasePanel(std::unique_ptr<game::UIType> type);
  virtual ~BasePanel();

  /// Does nothing here; a panel finds its controls and fills them.
  virtual void OnEnter() {}
  /// The screen stops taking touches (its canvas group stops blocking rays).
  virtual void OnPause();
  /// The screen takes touches again.
  virtual void OnResume();
  /// Destroys the screen.
  virtual void OnExit();

  void Initialize(std::unique_ptr<game::UITool> tool);
  void Initialize(PanelMgr* panelMgr);
  void Initialize(UIMgr* uiMgr);

  const game::UIType& UIType() const { return *type_; }
  game::UITool* UITool() const { return tool_.get(); }
  game::PanelMgr* PanelMgr() const { return panelMgr_; }
  game::UIMgr* UIMgr() const { return uiMgr_; }

 private:
  std::unique_ptr<game::UIType> type_;
  std::unique_ptr<game::UITool> tool_;
  game::PanelMgr* panelMgr_ = nullptr;
  game::UIMgr* uiMgr_ = nullptr;
};

}  // namespace game
