// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace game {

class BasePanel;
class PanelMgr;

/// Tells the player in a message box (UITipsPanel) when progress could not be saved and why,
/// when the store can only be read this run, and once after a damaged store was moved aside
/// at an earlier start. The store itself logs every failure.
class SaveNotice {
 public:
  /// Starts listening for failed saves; the main manager calls it when it is made. Notices of
  /// the start (a read-only store, a store moved aside) wait for Ready.
  static void Watch();
  /// The main manager's first panel is up: what waited is shown now, later failures at once.
  static void Ready();

  /// True for a message box this class pushed.
  static bool IsNotice(const BasePanel* panel);
  /// Replaces the panel under the notices on top of `panels` (or the top one, without notices)
  /// by `panel`, the notices staying above it: a start straight into a panel still tells.
  static void ReplaceBelowNotices(PanelMgr& panels, std::unique_ptr<BasePanel> panel);

  /// The player's message for a failed save, a store that takes no writes this run, and a
  /// damaged store kept aside at `keptAs`.
  static std::string SaveFailedText(const engine::StoreFailure& failure);
  static std::string ReadOnlyRunText(const engine::StoreFailure& failure);
  static std::string MovedAsideText(const std::string& keptAs);

 private:
  static void Show(const std::string& text);
};

}  // namespace game
